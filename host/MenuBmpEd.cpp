// The menu bar's bitmap editor dialog: its layout, the item tree and the bitmap of the chosen
// item, loaded from a bitmap file or cleared.
#include "host/MenuBmpEd.h"

#include "components/MainMenu97.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ExtDlgs.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Menus.h"
#include "host/HostConsts.h"
#include "properties/PEditConsts.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TMenuBmpEditor) {
  p.Field("ItemTree", &TMenuBmpEditor::ItemTree);
  p.Field("NoMenuLabel", &TMenuBmpEditor::NoMenuLabel);
  p.Field("PreviewPanel", &TMenuBmpEditor::PreviewPanel);
  p.Field("Preview", &TMenuBmpEditor::Preview);
  p.Field("PreviewLabel", &TMenuBmpEditor::PreviewLabel);
  p.Field("LoadButton", &TMenuBmpEditor::LoadButton);
  p.Field("ClearButton", &TMenuBmpEditor::ClearButton);
  p.Field("OKButton", &TMenuBmpEditor::OKButton);
  p.Field("CancelButton", &TMenuBmpEditor::CancelButton);
  p.Method<&TMenuBmpEditor::ItemTreeChange>("ItemTreeChange");
  p.Method<&TMenuBmpEditor::LoadButtonClick>("LoadButtonClick");
  p.Method<&TMenuBmpEditor::ClearButtonClick>("ClearButtonClick");
}

namespace {

const char* const MenuBmpEditorLayout = R"(object MenuBmpEditor: TMenuBmpEditor
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Menu item bitmaps'
  ClientHeight = 262
  ClientWidth = 400
  Position = poScreenCenter
  object ItemTree: TTreeView
    Left = 8
    Top = 8
    Width = 222
    Height = 246
    HideSelection = False
    ReadOnly = True
    OnChange = ItemTreeChange
  end
  object NoMenuLabel: TLabel
    Left = 8
    Top = 8
    Width = 222
    Height = 48
    AutoSize = False
    Caption = 'The menu bar has no menu: there are no items to give bitmaps to.'
    Visible = False
    WordWrap = True
  end
  object PreviewPanel: TPanel
    Left = 240
    Top = 8
    Width = 152
    Height = 112
    BevelOuter = bvLowered
    object Preview: TImage
      Left = 1
      Top = 1
      Width = 150
      Height = 110
      Align = alClient
      Center = True
      Proportional = True
    end
  end
  object PreviewLabel: TLabel
    Left = 240
    Top = 126
    Caption = '(None)'
  end
  object LoadButton: TButton
    Left = 240
    Top = 148
    Width = 75
    Height = 25
    Caption = 'Load...'
    Enabled = False
    OnClick = LoadButtonClick
  end
  object ClearButton: TButton
    Left = 317
    Top = 148
    Width = 75
    Height = 25
    Caption = 'Clear'
    Enabled = False
    OnClick = ClearButtonClick
  end
  object OKButton: TButton
    Left = 240
    Top = 229
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object CancelButton: TButton
    Left = 317
    Top = 229
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
  end
end)";

}  // namespace

TMenuBmpEditor::TMenuBmpEditor(TComponent* AOwner)
    : TForm(AOwner), FBitmaps(std::make_unique<TMenuItemBitmaps>()) {}

TMenuBmpEditor::~TMenuBmpEditor() {
  if (FBar) FBar->RemoveFreeNotification(this);
}

void TMenuBmpEditor::LoadBar(TMainMenu97* Bar, TMenuItemBitmaps* Bitmaps) {
  if (FBar) FBar->RemoveFreeNotification(this);
  FBar = Bar;
  if (FBar) FBar->FreeNotification(this);
  FBitmaps->Assign(Bitmaps);
  ItemTree->Items()->Clear();
  FNodeNames.clear();
  TMainMenu* Menu = Bar ? Bar->Menu() : nullptr;
  // Depth first, as the tree counts its nodes' absolute indexes.
  auto AddItems = [&](auto& Self, TTreeNode* Parent, TMenuItem* Item) -> void {
    for (int I = 0; I < Item->Count(); ++I) {
      TMenuItem* Child = Item->Items(I);
      FNodeNames.push_back(Child->Name());
      Self(Self, ItemTree->Items()->AddChild(Parent, StripHotkey(Child->Caption())), Child);
    }
  };
  if (Menu) AddItems(AddItems, nullptr, Menu->Items());
  ItemTree->FullExpand();
  ItemTree->SetVisible(Menu != nullptr);
  NoMenuLabel->SetVisible(Menu == nullptr);
  ShowSelected();
}

std::string TMenuBmpEditor::SelectedName() const {
  TTreeNode* Node = ItemTree->Selected();
  const int Index = Node ? Node->AbsoluteIndex() : -1;
  return Index >= 0 && Index < int(FNodeNames.size()) ? FNodeNames[size_t(Index)] : std::string();
}

void TMenuBmpEditor::ShowSelected() {
  const std::string Name = SelectedName();
  TBitmap* Bitmap = Name.empty() ? nullptr : FBitmaps->Bitmap(Name);
  Preview->Picture()->SetGraphic(Bitmap);
  if (Bitmap) PreviewLabel->SetCaption(Format(SBitmapSize, Bitmap->Width(), Bitmap->Height()));
  else PreviewLabel->SetCaption(ItemTree->Selected() && Name.empty() ? SUnnamedMenuItem : SNoBitmap);
  LoadButton->SetEnabled(!Name.empty());
  ClearButton->SetEnabled(Bitmap != nullptr);
}

void TMenuBmpEditor::ItemTreeChange(TObject*, TTreeNode*) { ShowSelected(); }

// The file is read into a bitmap of its own first, so one that cannot be read changes nothing.
void TMenuBmpEditor::LoadButtonClick(TObject*) {
  const std::string Name = SelectedName();
  if (Name.empty()) return;
  std::unique_ptr<TOpenPictureDialog> Dialog(new TOpenPictureDialog(nullptr));
  Dialog->SetFilter(SBitmapFilter);
  if (!Dialog->Execute()) return;
  TBitmap Bitmap;
  Bitmap.LoadFromFile(Dialog->FileName());
  FBitmaps->SetBitmap(Name, &Bitmap);
  ShowSelected();
}

void TMenuBmpEditor::ClearButtonClick(TObject*) {
  const std::string Name = SelectedName();
  if (Name.empty()) return;
  FBitmaps->ClearBitmap(Name);
  ShowSelected();
}

void TMenuBmpEditor::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != FBar) return;
  FBar = nullptr;
  if (FormState().Contains(fsModal)) SetModalResult(mrCancel);
}

void RegisterMenuBmpEd() {
  if (!FindLayout(TMenuBmpEditor::StaticClass())) RegisterLayout(TMenuBmpEditor::StaticClass(), MenuBmpEditorLayout);
  RegisterClass(TMenuBmpEditor::StaticClass());
}

}  // namespace ombrix
