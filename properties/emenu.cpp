/*
 * Runs a modal dialog that changes a menu in place. EditMenuItems creates the form, LoadMenu
 * copies the item tree into the tree view, and each node carries a pointer to its menu item. The
 * buttons add an item to the menu and to the tree together, then show it in the embedded
 * inspector. The dialog's Tag holds the edited menu, so LoadMenu has to run before the buttons are
 * used. FDesignChanged gathers changes until the form closes.
 */
#include "properties/emenu.h"

#include <memory>
#include <utility>

#include "framework/controls/Buttons.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"
#include "framework/ui/Menus.h"
#include "properties/DesignChange.h"
#include "properties/PEdit.h"
#include "properties/Naming.h"
#include "properties/PEditConsts.h"

namespace ombrix {

using namespace fw;

TFrmMenu* FrmMenu = nullptr;

FW_PUBLISHED(TFrmMenu) {
  p.Field("Label1", &TFrmMenu::Label1);
  p.Field("Edit1", &TFrmMenu::Edit1);
  p.Field("BitBtn1", &TFrmMenu::BitBtn1);
  p.Field("BitBtn2", &TFrmMenu::BitBtn2);
  p.Field("MenuEdit", &TFrmMenu::MenuEdit);
  p.Field("PComp", &TFrmMenu::PComp);
  p.Method<&TFrmMenu::FormCreate>("FormCreate");
  p.Method<&TFrmMenu::FormClose>("FormClose");
  p.Method<&TFrmMenu::Edit1Change>("Edit1Change");
  p.Method<&TFrmMenu::BitBtn1Click>("BitBtn1Click");
  p.Method<&TFrmMenu::BitBtn2Click>("BitBtn2Click");
  p.Method<&TFrmMenu::MenuEditClick>("MenuEditClick");
}

namespace {

const char* const MenuEditorLayout = R"(object FrmMenu: TFrmMenu
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Menu editor'
  ClientHeight = 335
  ClientWidth = 454
  Position = poScreenCenter
  OnClose = FormClose
  OnCreate = FormCreate
  object Label1: TLabel
    Left = 9
    Top = 6
    Caption = 'Caption'
  end
  object Edit1: TEdit
    Left = 9
    Top = 22
    Width = 196
    Height = 21
    OnChange = Edit1Change
  end
  object BitBtn1: TBitBtn
    Left = 9
    Top = 50
    Width = 83
    Height = 25
    Caption = 'Add menu'
    Enabled = False
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 9
    Top = 80
    Width = 83
    Height = 25
    Caption = 'Add sub item'
    Enabled = False
    OnClick = BitBtn2Click
  end
  object MenuEdit: TTreeView
    Left = 214
    Top = 17
    Width = 237
    Height = 316
    HideSelection = False
    Indent = 19
    OnClick = MenuEditClick
  end
  object PComp: TPropertiesComponent
    AutoShow = False
  end
end)";

// Walks the items depth first: the node just made for Child becomes the parent of Child's own
// items. With File holding Open and Save, followed by Edit, the nodes are made in the order File,
// Open, Save, Edit.
void AddNodes(TTreeNodes* Nodes, TTreeNode* Parent, TMenuItem* Item) {
  for (int I = 0; I < Item->Count(); ++I) {
    TMenuItem* Child = Item->Items(I);
    AddNodes(Nodes, Nodes->AddChildObject(Parent, Child->Caption(), Child), Child);
  }
}

}  // namespace

TFrmMenu::TFrmMenu(TComponent* AOwner) : TForm(AOwner) { FrmMenu = this; }

TFrmMenu::~TFrmMenu() {
  if (FrmMenu == this) FrmMenu = nullptr;
}

void TFrmMenu::FormCreate(TObject*) {
  TFrmProperties* Window = PComp->Form();
  Window->ListComp->SetEnabled(false);
  Window->SetTag(NativeInt(Window));
  // The tag is the form itself only until LoadMenu stores the menu there; EditedMenu must not be
  // called earlier.
  SetTag(NativeInt(this));
  PComp->OnPropertyChanged = [this](TComponent*&, TEProperty*) { FDesignChanged = true; };
}

void TFrmMenu::FormClose(TObject*, TCloseAction&) {
  PComp->Form()->Hide();
  // The flag is read and cleared in one step, so closing again without new changes reports
  // nothing.
  if (std::exchange(FDesignChanged, false)) DesignChanged();
}

void TFrmMenu::LoadMenu(TMenu* Menu) {
  MenuEdit->Items()->Clear();
  AddNodes(MenuEdit->Items(), nullptr, Menu->Items());
  SetTag(NativeInt(Menu));
  MenuEdit->FullExpand();
}

TMenu* TFrmMenu::EditedMenu() const { return reinterpret_cast<TMenu*>(Tag()); }

void TFrmMenu::Edit1Change(TObject*) { BitBtn1->SetEnabled(!Trim(Edit1->Text()).empty()); }

// The item belongs to the menu's owner, not to this dialog. It is not yet part of the menu: the
// caller adds it at the right level.
TMenuItem* TFrmMenu::NewItem() {
  TMenu* Menu = EditedMenu();
  auto* Item = new TMenuItem(Menu->Owner());
  Item->SetCaption(Edit1->Text());
  // Named below the form, as the designer names what it creates; unnamed without a namer.
  Item->SetName(NewComponentName(Menu->Owner(), SMenuBaseName));
  FDesignChanged = true;
  return Item;
}

void TFrmMenu::ShowItem(TMenuItem* Item) {
  PComp->SpyComp(Item);
  if (!PComp->Form()->Visible()) PComp->Show();
}

void TFrmMenu::BitBtn1Click(TObject*) {
  TMenuItem* Item = NewItem();
  EditedMenu()->Items()->Add(Item);
  MenuEdit->Items()->AddObject(nullptr, Edit1->Text(), Item);
  MenuEdit->FullExpand();
  ShowItem(Item);
}

void TFrmMenu::BitBtn2Click(TObject*) {
  TTreeNode* Node = MenuEdit->Selected();
  // Tested before NewItem, so that no item is created without a place to put it.
  if (!Node) return;
  TMenuItem* Item = NewItem();
  // Node data is a menu item for nodes from AddNodes and from both add buttons, which the cast
  // relies on.
  static_cast<TMenuItem*>(Node->Data())->Add(Item);
  MenuEdit->Items()->AddChildObject(Node, Edit1->Text(), Item);
  MenuEdit->FullExpand();
  ShowItem(Item);
}

void TFrmMenu::MenuEditClick(TObject*) {
  TTreeNode* Node = MenuEdit->Selected();
  BitBtn2->SetEnabled(Node != nullptr);
  if (Node) ShowItem(static_cast<TMenuItem*>(Node->Data()));
}

void EditMenuItems(TObject* Instance, const TPropInfo*, std::string&) {
  auto* Menu = dyn_cast<TMenu>(Instance);
  if (!Menu) return;
  std::unique_ptr<TFrmMenu> Dialog(Create<TFrmMenu>(Application));
  Dialog->LoadMenu(Menu);
  // Items go straight into the menu while the dialog is open, so the modal result is not looked at
  // and Text stays as it was.
  Dialog->ShowModal();
}

void RegisterEmenu() {
  if (!FindLayout(TFrmMenu::StaticClass())) RegisterLayout(TFrmMenu::StaticClass(), MenuEditorLayout);
  RegisterClass(TFrmMenu::StaticClass());
}

}  // namespace ombrix
