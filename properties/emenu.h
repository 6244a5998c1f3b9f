// The menu editor dialog: the item tree of a menu, items added at the top level or below the
// chosen item, and an embedded inspector showing the item chosen or added.
#pragma once

#include <string>

#include "framework/controls/Forward.h"
#include "framework/core/TypInfo.h"
#include "framework/ui/Forms.h"

namespace fw {
class TBitBtn;
class TTreeView;
class TMenu;
class TMenuItem;
}  // namespace fw

namespace ombrix {

class TPropertiesComponent;

class TFrmMenu : public fw::TForm {
  FW_COMPONENT(TFrmMenu, fw::TForm)
public:
  explicit TFrmMenu(fw::TComponent* AOwner);
  ~TFrmMenu() override;

  // Fills the tree with Menu's items and makes it the menu edited (the dialog's Tag).
  void LoadMenu(fw::TMenu* Menu);
  fw::TMenu* EditedMenu() const;

  fw::TLabel* Label1 = nullptr;
  fw::TEdit* Edit1 = nullptr;
  fw::TBitBtn* BitBtn1 = nullptr;
  fw::TBitBtn* BitBtn2 = nullptr;
  fw::TTreeView* MenuEdit = nullptr;
  TPropertiesComponent* PComp = nullptr;

  void FormCreate(fw::TObject* Sender);
  void FormClose(fw::TObject* Sender, fw::TCloseAction& Action);
  void Edit1Change(fw::TObject* Sender);
  void BitBtn1Click(fw::TObject* Sender);
  void BitBtn2Click(fw::TObject* Sender);
  void MenuEditClick(fw::TObject* Sender);

private:
  fw::TMenuItem* NewItem();
  void ShowItem(fw::TMenuItem* Item);

  // Items were added or written through PComp: the designer hears of it when the dialog closes.
  bool FDesignChanged = false;
};

// The dialog while it shows; nullptr otherwise.
extern TFrmMenu* FrmMenu;

// The menu items editor: Instance is the menu whose item tree is edited, in a modal dialog.
void EditMenuItems(fw::TObject* Instance, const fw::TPropInfo* PropInfo, std::string& Text);

// Registers the dialog's class and layout with the stream.
void RegisterEmenu();

}  // namespace ombrix
