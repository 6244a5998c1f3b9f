// Dialogs for pictures: the open dialog with a preview of the picture file selected in it.
#pragma once

#include <memory>

#include "framework/controls/Dialogs.h"

namespace fw {

class TPanel;
class TImage;
class TLabel;

// An open dialog for picture files: its filter lists the picture formats registered with
// TPicture, and a column on the right of the window shows the selected file's picture with its
// size ("(None)" for a file that is no picture the framework can read).
//
// Controls, besides those of TOpenDialog: PicturePanel, PreviewImage, PictureLabel.
class TOpenPictureDialog : public TOpenDialog {
  FW_COMPONENT(TOpenPictureDialog, TOpenDialog)
public:
  explicit TOpenPictureDialog(TComponent* AOwner);
  ~TOpenPictureDialog() override;

  // The picture shown in the preview while the dialog shows; empty otherwise.
  TPicture* ImagePicture() const { return FPicture.get(); }

protected:
  void DoSelectionChange() override;
  void DoFolderChange() override;
  int ExtraWidth() const override;
  void BuildExtra(TCustomForm* Form, const TRect& Area) override;
  void ReleaseExtra() override;

private:
  void ShowPreview(const std::string& FileName);

  std::unique_ptr<TPicture> FPicture;
  TPanel* FPicturePanel = nullptr;   // these belong to the dialog's window while it shows
  TImage* FImage = nullptr;
  TLabel* FPictureLabel = nullptr;
};

}  // namespace fw
