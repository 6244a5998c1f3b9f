// The menu bar's bitmap editor dialog: the items of the bar's menu as a tree by caption, the
// bitmap kept for the chosen item, and loading or clearing it; OK keeps the edits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace fw {
class TTreeNode;
}  // namespace fw

namespace ombrix {

class TMainMenu97;
class TMenuItemBitmaps;

// Edits a copy of a menu bar's bitmaps; the caller writes it back when the dialog ends with OK.
// Load... and Clear work on the item chosen in the tree and are enabled only for a named item
// (the bitmaps are keyed by name). Without a menu the tree is empty and NoMenuLabel says so.
class TMenuBmpEditor : public fw::TForm {
  FW_COMPONENT(TMenuBmpEditor, fw::TForm)
public:
  explicit TMenuBmpEditor(fw::TComponent* AOwner);
  ~TMenuBmpEditor() override;

  // Lists Bar's menu and starts from a copy of Bitmaps. The bar is watched: when it goes while
  // the dialog shows, Bar() turns nullptr and the dialog ends with mrCancel.
  void LoadBar(TMainMenu97* Bar, TMenuItemBitmaps* Bitmaps);
  TMainMenu97* Bar() const { return FBar; }
  // The bitmaps as edited.
  TMenuItemBitmaps* Bitmaps() const { return FBitmaps.get(); }
  // The name of the source item chosen in the tree; empty when none is or it has no name.
  std::string SelectedName() const;

  fw::TTreeView* ItemTree = nullptr;
  fw::TLabel* NoMenuLabel = nullptr;
  fw::TPanel* PreviewPanel = nullptr;
  fw::TImage* Preview = nullptr;
  fw::TLabel* PreviewLabel = nullptr;
  fw::TButton* LoadButton = nullptr;
  fw::TButton* ClearButton = nullptr;
  fw::TButton* OKButton = nullptr;
  fw::TButton* CancelButton = nullptr;

  void ItemTreeChange(fw::TObject* Sender, fw::TTreeNode* Node);
  void LoadButtonClick(fw::TObject* Sender);
  void ClearButtonClick(fw::TObject* Sender);

protected:
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  void ShowSelected();

  TMainMenu97* FBar = nullptr;                  // kept with free notification
  std::unique_ptr<TMenuItemBitmaps> FBitmaps;
  std::vector<std::string> FNodeNames;          // the item name of each node, by absolute index
};

// Registers the dialog's class and layout with the stream.
void RegisterMenuBmpEd();

}  // namespace ombrix
