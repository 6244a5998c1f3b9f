// The windows of the OLE container stand-in: inserting an object from a file, the object's
// properties, and the read-only window of its Open verb.
#include <algorithm>

#include "framework/controls/DialogsDetail.h"
#include "framework/controls/DlgConsts.h"
#include "framework/controls/OleCtnrsDetail.h"
#include "framework/core/Utf8.h"

namespace fw::olectnrs_detail {

using namespace dialogs_detail;

namespace {

// At this cap binary data fills 16384 rows of the hex dump, which bounds the text the memo has to
// hold.
constexpr size_t ViewerMaxBytes = 256 * 1024;

// Judges only the first Count bytes; Count must not exceed the size of Data. One U+FFFD, the
// replacement character, or one control character below 0x20 other than tab, line feed and
// carriage return makes the answer false. No bytes at all count as text.
bool IsText(const std::vector<uint8_t>& Data, size_t Count) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data.data()), Count);
  for (char32_t C : DecodeUtf8(Bytes))
    if (C == 0xFFFD || (C < 0x20 && C != '\t' && C != '\n' && C != '\r')) return false;
  return true;
}

// Each row is an offset, sixteen hex pairs and the same bytes as characters. With Count 18 the
// second row starts with 00000010 and holds two pairs and fourteen blanks.
std::string HexDump(const std::vector<uint8_t>& Data, size_t Count) {
  std::string Out;
  for (size_t Row = 0; Row < Count; Row += 16) {
    std::string Hex, Chars;
    for (size_t I = Row; I < Row + 16; ++I) {
      if (I < Count) {
        Hex += IntToHex(Data[I], 2) + " ";
        // Line breaks and bytes outside printable ASCII become dots, so the data cannot break up a
        // row.
        Chars += Data[I] >= 0x20 && Data[I] < 0x7F ? char(Data[I]) : '.';
      } else {
        // Three blanks equal a pair and its space, which keeps the character column of a short
        // last row in line.
        Hex += "   ";
      }
    }
    Out += IntToHex(uint32_t(Row), 8) + "  " + Hex + " " + Chars + "\n";
  }
  return Out;
}

// The insert window: a file name, typed or browsed for, and whether to show it as an icon.
class TInsertObjectForm : public TDialogForm {
  FW_COMPONENT(TInsertObjectForm, TDialogForm)
public:
  explicit TInsertObjectForm(TComponent* AOwner) : TDialogForm(AOwner) {}

  // Has to run before ShowModal: the handlers use the fields set here and reach the container
  // through Client.
  void Build(TOleContainer* AContainer) {
    SetClient(AContainer);
    SetClientWidth(364);
    SetClientHeight(122);
    FFileEdit = AddControl<TEdit>(this, this, "FileEdit", Bounds(8, 24, 260, 21));
    FFileEdit->SetText(AContainer->SourceDoc());
    AddLabel(this, this, "FileLabel", SInsertFileLabel, {8, 8}, FFileEdit);
    AddButton(this, this, "BrowseButton", SInsertBrowse, Bounds(276, 22, 80, 25), mrNone)->OnClick =
        Bind<&TInsertObjectForm::BrowseClick>(this);
    FIconCheck = AddControl<TCheckBox>(this, this, "IconCheck", Bounds(8, 56, 200, 17));
    FIconCheck->SetCaption(SInsertAsIcon);
    FIconCheck->SetChecked(AContainer->Iconic());
    // mrNone leaves the closing to OKClick, which can refuse; Cancel has no handler and relies on
    // mrCancel.
    TButton* OK = AddButton(this, this, "OKButton", SOKButton, Bounds(192, 89, 80, 25), mrNone);
    OK->SetDefault(true);
    OK->OnClick = Bind<&TInsertObjectForm::OKClick>(this);
    AddButton(this, this, "CancelButton", SCancelButton, Bounds(276, 89, 80, 25), mrCancel)->SetCancel(true);
    SetActiveControl(FFileEdit);
  }

  void BrowseClick(TObject*) {
    TOwned<TOpenDialog> Dialog = MakeOwned<TOpenDialog>();
    Dialog->SetOptions({ofFileMustExist, ofHideReadOnly, ofNoChangeDir});
    Dialog->SetFileName(Trim(FFileEdit->Text()));
    TComponentGuard Alive(this);
    // Execute runs a message loop in which this form may be destroyed, so the edit is touched only
    // while the guard reports the form alive.
    if (Dialog->Execute() && Alive.Alive()) FFileEdit->SetText(Dialog->FileName());
  }

  // The object is made here, so that a file that cannot be read keeps the window open.
  void OKClick(TObject*) {
    if (!Container()) return;
    const std::string Name = Trim(FFileEdit->Text());
    TComponentGuard Alive(this);
    if (Name.empty() || !FileExists(ExpandFileName(Name))) {
      MessageDlg(Format(SInsertNoFile, Name), mtWarning, {mbOK}, 0);
      return;
    }
    if (!Alive.Alive() || !Container()) return;
    // Only EOleError becomes a message that leaves the window open; other exceptions pass on to
    // the caller.
    try {
      Container()->CreateObjectFromFile(Name, FIconCheck->Checked());
    } catch (const EOleError& E) {
      MessageDlg(E.Message(), mtError, {mbOK}, 0);
      return;
    }
    // Creating the object may run code that ends this form, so the guard is asked again before the
    // form is touched.
    if (Alive.Alive()) SetModalResult(mrOk);
  }

private:
  // The cast holds because Build sets the client to a TOleContainer; a null client stays null.
  TOleContainer* Container() const { return static_cast<TOleContainer*>(Client()); }

  TEdit* FFileEdit = nullptr;
  TCheckBox* FIconCheck = nullptr;
};

FW_PUBLISHED(TInsertObjectForm) {}

std::string GroupedDigits(uint64_t Value) {
  std::string Digits = std::to_string(Value);
  // Works from the right, so an insertion does not shift the places still to come: 1234567 becomes
  // 1234,567 at I = 4 and 1,234,567 at I = 1. Stopping at 0 keeps a separator from leading 123.
  for (int I = int(Digits.size()) - 3; I > 0; I -= 3) Digits.insert(size_t(I), 1, ThousandSeparator);
  return Digits;
}

}  // namespace

std::string ContentText(const std::vector<uint8_t>& Data, size_t MaxBytes) {
  const size_t Count = std::min(Data.size(), MaxBytes);
  // The length is passed explicitly because the bytes carry no terminator.
  if (IsText(Data, Count)) return std::string(reinterpret_cast<const char*>(Data.data()), Count);
  return HexDump(Data, Count);
}

TForm* CreateViewer(TOleContainer* Container) {
  // The holder frees the form if a later step throws; release then hands it to the caller. The
  // memo gets its own text, so the viewer does not follow later changes of the object.
  TOwned<TForm> Viewer = MakeOwned<TForm>();
  Viewer->SetCaption(ExtractFileName(Container->SourceDoc()));
  Viewer->SetBounds(0, 0, 480, 360);
  Viewer->SetPosition(poScreenCenter);
  auto* Memo = AddControl<TMemo>(Viewer.get(), Viewer.get(), "ContentMemo", Bounds(0, 0, 100, 100));
  Memo->SetAlign(alClient);
  Memo->SetReadOnly(true);
  // Unwrapped lines and a fixed-pitch font keep the columns of a hex dump aligned.
  Memo->SetWordWrap(false);
  Memo->SetScrollBars(ssBoth);
  Memo->Font()->SetName("Courier New");
  Memo->Lines()->SetText(ContentText(Container->ObjectData(), ViewerMaxBytes));
  return Viewer.release();
}

bool RunInsertDialog(TOleContainer* Container) {
  TOwned<TInsertObjectForm> Form = MakeOwned<TInsertObjectForm>();
  Form->SetCaption(SInsertObjectTitle);
  Form->Build(Container);
  return Form->ShowModal() == mrOk;
}

void RunPropertiesDialog(TOleContainer* Container) {
  TOwned<TDialogForm> Form = MakeOwned<TDialogForm>();
  TDialogForm* F = Form.get();
  F->SetCaption(Format(SObjectPropsTitle, Container->OleClassName()));
  F->SetClientWidth(340);
  F->SetClientHeight(110);
  const std::pair<const char*, std::string> Rows[] = {
      {SObjectTypeLabel, Container->OleClassName()},
      {SObjectFileLabel, Container->SourceDoc()},
      {SObjectSizeLabel, Format(SObjectSize, GroupedDigits(Container->ObjectData().size()))},
  };
  const char* Names[] = {"TypeLabel", "FileLabel", "SizeLabel"};
  for (int I = 0; I < 3; ++I) {
    AddLabel(F, F, (std::string(Names[I]) + "Caption").c_str(), Rows[I].first, {8, 10 + I * 22});
    TLabel* Value = AddControl<TLabel>(F, F, Names[I], Bounds(56, 10 + I * 22, 276, 16));
    // A fixed width keeps a long path inside the window, and an ampersand in a file name shows as
    // itself.
    Value->SetAutoSize(false);
    Value->SetShowAccelChar(false);
    Value->SetCaption(Rows[I].second);
  }
  TButton* OK = AddButton(F, F, "OKButton", SOKButton, Bounds(252, 78, 80, 25), mrOk);
  OK->SetDefault(true);
  OK->SetCancel(true);
  F->ShowModal();
}

}  // namespace fw::olectnrs_detail
