// The source viewer: Pascal source with syntax colours in a rich edit, the caret's line and
// column in the status bar, and a find dialog (Ctrl+F or the toolbar's find button).
#pragma once

#include <string>

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace fw {
class TDock97;
class TToolbar97;
class TToolbarButton97;
}  // namespace fw

namespace ombrix {

class TFrmEdit : public fw::TForm {
  FW_COMPONENT(TFrmEdit, fw::TForm)
public:
  explicit TFrmEdit(fw::TComponent* AOwner);
  ~TFrmEdit() override;

  // Replaces the editor's content by the file's source in syntax colours and shows the viewer,
  // inside the IDE's frame while the IDE edits in MDI mode. File errors are raised.
  void ShowSourceFile(const std::string& FileName);

  // Handlers
  void FormCreate(fw::TObject* Sender);
  void FormResize(fw::TObject* Sender);
  void FormKeyDown(fw::TObject* Sender, fw::WORD& Key, fw::TShiftState Shift);
  // "Line: %3d   Col: %3d" of the selection start, one-based, in the first status panel.
  void EditorSelectionChange(fw::TObject* Sender);
  // Selects the first occurrence of the find text, counting case, from the start of the text
  // whatever the dialog's options; nothing when it is absent.
  void FindDialog1Find(fw::TObject* Sender);
  // Opens the find dialog.
  void ToolbarButton971Click(fw::TObject* Sender);

  // Components
  fw::TPageControl* PageControl1 = nullptr;
  fw::TTabSheet* TabSheet1 = nullptr;
  fw::TRichEdit* Editor = nullptr;
  fw::TDock97* Dock971 = nullptr;
  fw::TToolbar97* ToolbarFind = nullptr;
  fw::TToolbarButton97* ToolbarButton971 = nullptr;
  fw::TToolbar97* Toolbar971 = nullptr;
  fw::TListBox* ListMsg = nullptr;
  fw::TStatusBar* StatusBar = nullptr;
  fw::TFindDialog* FindDialog1 = nullptr;
};

// The IDE's viewer; nullptr while there is none.
extern TFrmEdit* FrmEdit;

// Registers the viewer's class with the stream.
void RegisterFEdit();

}  // namespace ombrix
