// The picture open dialog: the open dialog with a preview column that loads the selected file
// through TPicture as the selection moves.
#include "framework/controls/ExtDlgs.h"

#include "framework/controls/DialogsDetail.h"
#include "framework/controls/DlgConsts.h"
#include "framework/controls/ExtCtrls.h"

namespace fw {

using namespace dialogs_detail;

namespace {

// Adds a preview column to the open dialog and refills it as the selection moves. BuildExtra
// creates the controls, DoSelectionChange and DoFolderChange send a file name or an empty one to
// ShowPreview, and ReleaseExtra forgets the controls. FPicture belongs to the dialog object and
// outlives them, so it is emptied separately.
constexpr int PreviewWidth = 150;

}  // namespace

FW_PUBLISHED(TOpenPictureDialog) {}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner)
    : TOpenDialog(AOwner), FPicture(std::make_unique<TPicture>()) {
  SetFilter(GraphicFilter(nullptr));
}

TOpenPictureDialog::~TOpenPictureDialog() = default;

int TOpenPictureDialog::ExtraWidth() const { return PreviewWidth; }

void TOpenPictureDialog::BuildExtra(TCustomForm* Form, const TRect& Area) {
  // Panel and image are squares set by the column's width: at 150 the panel is 150 x 150, the
  // image inside it 146 x 146, and the label starts 6 pixels below the panel.
  FPicturePanel = AddControl<TPanel>(Form, Form, "PicturePanel", Bounds(Area.Left, Area.Top + 16, Area.Width(), Area.Width()));
  FPicturePanel->SetBevelOuter(bvLowered);
  FPicturePanel->SetCaption("");
  FImage = AddControl<TImage>(Form, FPicturePanel, "PreviewImage", Bounds(2, 2, Area.Width() - 4, Area.Width() - 4));
  FImage->SetCenter(true);
  FImage->SetProportional(true);
  FImage->SetStretch(true);
  FPictureLabel = AddControl<TLabel>(Form, Form, "PictureLabel", Bounds(Area.Left, Area.Top + Area.Width() + 22, Area.Width(), 16));
  FPictureLabel->SetAutoSize(false);
  FPictureLabel->SetAlignment(taCenter);
  ShowPreview(FileExists(FileName()) ? FileName() : std::string());
}

void TOpenPictureDialog::ReleaseExtra() {
  FPicturePanel = nullptr;
  FImage = nullptr;
  FPictureLabel = nullptr;
  FPicture->Assign(nullptr);
}

// A file that is no picture the framework reads (or no file) shows as "(None)".
void TOpenPictureDialog::ShowPreview(const std::string& Name) {
  // Emptied first, so that an empty name or a failed load cannot leave the previous file's picture
  // showing.
  FPicture->Assign(nullptr);
  if (!Name.empty()) {
    try {
      FPicture->LoadFromFile(Name);
    } catch (const Exception&) {
      FPicture->Assign(nullptr);
    }
  }
  const bool Shown = FPicture->Graphic() && !FPicture->Graphic()->Empty();
  // The controls exist only between BuildExtra and ReleaseExtra, hence the null checks.
  if (FImage) FImage->SetPicture(FPicture.get());
  if (FPictureLabel) FPictureLabel->SetCaption(Shown ? Format(SPictureSize, FPicture->Width(), FPicture->Height()) : SPictureNone);
}

void TOpenPictureDialog::DoSelectionChange() {
  ShowPreview(FileName());
  TOpenDialog::DoSelectionChange();
}

void TOpenPictureDialog::DoFolderChange() {
  // The file selected in the old folder no longer applies, so the preview is cleared.
  if (FImage) ShowPreview({});
  TOpenDialog::DoFolderChange();
}

}  // namespace fw
