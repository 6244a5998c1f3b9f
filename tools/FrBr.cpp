// The project browser.
#include "tools/FrBr.h"

#include <unordered_set>

#include "components/Wordcap.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ImgList.h"
#include "framework/core/SysUtils.h"
#include "framework/ui/Menus.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "ide/OmIde.h"
#include "properties/ImgLst.h"
#include "shell/CtrInt.h"
#include "shell/OmPref.h"
#include "tools/ToolsConsts.h"

namespace ombrix {

using namespace fw;

// Builds a tree of the application, its designed forms and its data modules, and runs commands on
// the object behind the selected node. RefreshList clears the tree and makes a new watcher before
// it adds nodes; AddNode stores the object in the node and has it watched, so ObjectDestroyed can
// take out nodes whose object goes. The commands get their target from SelectedObject, and
// deletion first clears what the hook list and the IDE hold, then rebuilds the tree.
FW_PUBLISHED(TFormBrowser) {
  p.Field("ListObject", &TFormBrowser::ListObject);
  p.Field("StatusBar1", &TFormBrowser::StatusBar1);
  p.Field("PopupMenu1", &TFormBrowser::PopupMenu1);
  p.Field("Test1", &TFormBrowser::Test1);
  p.Field("Show1", &TFormBrowser::Show1);
  p.Field("Delete1", &TFormBrowser::Delete1);
  p.Field("Refresh1", &TFormBrowser::Refresh1);
  p.Field("MSOfficeCaption1", &TFormBrowser::MSOfficeCaption1);
  p.Method<&TFormBrowser::FormCreate>("FormCreate");
  p.Method<&TFormBrowser::FormClose>("FormClose");
  p.Method<&TFormBrowser::ListObjectClick>("ListObjectClick");
  p.Method<&TFormBrowser::Test1Click>("Test1Click");
  p.Method<&TFormBrowser::Show1Click>("Show1Click");
  p.Method<&TFormBrowser::Delete1Click>("Delete1Click");
  p.Method<&TFormBrowser::Refresh1Click>("Refresh1Click");
}

// F9 and F5 are the shortcuts 120 and 116.
FW_LAYOUT(TFormBrowser, R"(object FormBrowser: TFormBrowser
  Left = 0
  Top = 0
  Width = 248
  Height = 354
  Caption = 'Window Browse Objects'
  OnClose = FormClose
  OnCreate = FormCreate
  object ListObject: TTreeView
    Left = 0
    Top = 0
    Width = 240
    Height = 308
    Align = alClient
    Font.Name = 'Arial'
    Font.Height = -11
    HideSelection = False
    Indent = 27
    PopupMenu = PopupMenu1
    ReadOnly = True
    RightClickSelect = True
    SortType = stText
    OnClick = ListObjectClick
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 308
    Width = 240
    Height = 19
    Panels = <>
  end
  object PopupMenu1: TPopupMenu
    object Test1: TMenuItem
      Caption = '&Test selected'
      Enabled = False
      ShortCut = 120
      OnClick = Test1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Show1: TMenuItem
      Caption = 'Show'
      Enabled = False
      OnClick = Show1Click
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object Delete1: TMenuItem
      Caption = '&Delete'
      Enabled = False
      OnClick = Delete1Click
    end
    object N3: TMenuItem
      Caption = '-'
    end
    object Refresh1: TMenuItem
      Caption = 'Refresh'
      ShortCut = 116
      OnClick = Refresh1Click
    end
  end
  object MSOfficeCaption1: TMSOfficeCaption
    AppNameText.Visible = False
    CaptionText.Font.Style = []
    CompanyText.Caption = 'Window'
    CompanyText.Font.Style = [fsBold, fsItalic]
  end
end)")

namespace {

// Image indexes of the shared image list.
constexpr int RootImage = 0;
// Stands in for a component whose class the global class lookup does not find.
constexpr int UnknownClassImage = 1;
constexpr int GroupImage = 2;

// The designer marks its own objects by storing the object itself in its Tag.
bool IsDesignerOwn(const TComponent* Component) { return Component->Tag() == NativeInt(Component); }

int ClassImage(const TComponent* Component) {
  TControlRef* Ref = nullptr;
  // Both the result and the pointer are tested, so a class found without a reference also falls
  // back to the unknown image.
  return GlobalFindClass(Component->ClassName(), Ref) && Ref ? Ref->ImageIndex : UnknownClassImage;
}

void EnableCommand(int Id, bool Enabled) {
  if (!IDE || !IDE->CmdManager) return;
  // Commands are looked up by the decimal text of their id; an id that is not in the list is
  // passed over silently.
  const int Index = IDE->CmdManager->Commands()->IndexOf(std::to_string(Id));
  if (Index >= 0) IDE->CmdManager->GetCmdByIndex(Index)->SetEnabled(Enabled);
}

void SpyComponent(TComponent* Component) {
  if (IOmbrixIde* Ide = OmbrixIde()) Ide->SpyComponent(Component, false);
}

// Component and every windowed control inside it, by parentage and by ownership.
void CollectWindowed(TComponent* Component, std::unordered_set<const TComponent*>& Found) {
  auto* Control = dyn_cast<TWinControl>(Component);
  // A control can be reached both as a child and as an owned component. The failed insert ends the
  // second visit, which also keeps the recursion from running in circles. Components without a
  // window are neither collected nor entered.
  if (!Control || !Found.insert(Control).second) return;
  for (int I = 0; I < Control->ControlCount(); ++I) CollectWindowed(Control->Controls(I), Found);
  for (int I = 0; I < Control->ComponentCount(); ++I) CollectWindowed(Control->Components(I), Found);
}

// Frees every entry of the form info list that belongs to one of Controls.
void RemoveHookEntries(const std::unordered_set<const TComponent*>& Controls) {
  if (!FormInfoList) return;
  // Counting down keeps the indexes still to come valid when an entry is removed. The range test
  // covers a removal that takes out more than one entry.
  for (int I = FormInfoList->Count() - 1; I >= 0; --I) {
    if (I >= FormInfoList->Count()) continue;
    TWinControl* Control = FormInfoList->Items(I)->Control();
    if (Controls.count(Control)) FormInfoList->RemoveFormInfo(Control);
  }
}

}  // namespace

TFormBrowser::TFormBrowser(TComponent* AOwner)
    : TForm(AOwner) {}

// No node is tidied while the form takes its components down.
TFormBrowser::~TFormBrowser() { FWatch.reset(); }

// Marks this window as the designer's own, the state IsDesignerOwn tests.
void TFormBrowser::FormCreate(TObject*) { SetTag(NativeInt(this)); }

void TFormBrowser::FormClose(TObject*, TCloseAction&) {
  if (IDE) IDE->Refresh();
}

// ---- The tree -----------------------------------------------------------------------------------

TTreeNode* TFormBrowser::AddNode(TTreeNode* Parent, const std::string& Text, TComponent* Object,
                                 int Image) {
  // Object may be null, as for the forms group; such a node carries no data and is not watched.
  // FWatch must exist before a node with an object is added.
  TTreeNode* Node = ListObject->Items()->AddChildObject(Parent, Text, Object);
  Node->SetImageIndex(Image);
  // The same image serves both states, so the icon does not change when the node is selected.
  Node->SetSelectedIndex(Image);
  if (Object) FWatch->Watch(Object);
  return Node;
}

void TFormBrowser::RefreshList() {
  // The collection is made with the main window, after this window.
  TImageList* Images = ImageCollect ? ImageCollect->ImgList : nullptr;
  // Images is null while there is no collection, and the tree then has no icons until a later
  // refresh.
  ListObject->SetImages(Images);
  ListObject->SetStateImages(Images);
  TTreeNodes* Nodes = ListObject->Items();
  Nodes->BeginUpdate();
  Nodes->Clear();
  // The old watcher is replaced only after the nodes it served are cleared, and before the first
  // AddNode call needs the new one.
  FWatch = std::make_unique<TComponentWatcher>([this](TComponent* C) { ObjectDestroyed(C); });
  TTreeNode* Root = AddNode(nullptr, Application->Title() + ": " + ExtractFileName(Application->ExeName()),
                            Application, RootImage);
  // The group node carries no object, so the popup commands find nothing to act on there.
  TTreeNode* Forms = AddNode(Root, SBrowserForms, nullptr, GroupImage);
  if (FormInfoList)
    for (int I = 0; I < FormInfoList->Count(); ++I)
      if (auto* Form = dyn_cast<TForm>(FormInfoList->Items(I)->Control()))
        AddComponents(Form, AddNode(Forms, Form->Name(), Form, GroupImage));
  if (IDE && IDE->ShowDataModule()) {
    // Added without data or an image index, and not through AddNode, since there is no object to
    // watch.
    TTreeNode* Modules = ListObject->Items()->AddChild(Root, SBrowserDataModules);
    for (int I = 0; I < Screen->DataModuleCount(); ++I) {
      TDataModule* Module = Screen->DataModules(I);
      if (!IsDesignerOwn(Module)) AddComponents(Module, AddNode(Modules, Module->Name(), Module, GroupImage));
    }
  }
  // Expanding before EndUpdate keeps it within the same batch of changes as the rebuild.
  ListObject->FullExpand();
  Nodes->EndUpdate();
}

// The components Root owns, descending into owned windowed controls, all under Parent.
void TFormBrowser::AddComponents(TComponent* Root, TTreeNode* Parent) {
  for (int I = 0; I < Root->ComponentCount(); ++I) {
    TComponent* Component = Root->Components(I);
    AddComponentNode(Component, Parent);
    // What an owned windowed control owns goes under the same Parent, not under that control's
    // node; nesting in the tree comes from AddComponentNode, which follows child controls.
    if (dyn_cast<TWinControl>(Component) != nullptr) AddComponents(Component, Parent);
  }
}

// A windowed control's node holds its child controls too, so a control in a container shows
// under its form and again under the container.
void TFormBrowser::AddComponentNode(TComponent* Component, TTreeNode* Parent) {
  if (IsDesignerOwn(Component) || Component->ClassName() == SIdeClassName) return;
  TTreeNode* Node = AddNode(Parent, Component->Name() + ": " + Component->ClassName(), Component,
                            ClassImage(Component));
  if (auto* Container = dyn_cast<TWinControl>(Component))
    for (int I = 0; I < Container->ControlCount(); ++I) AddComponentNode(Container->Controls(I), Node);
}

// A node never outlives the object it carries.
void TFormBrowser::ObjectDestroyed(TComponent* Object) {
  // One object can have several nodes, so the scan goes on after a match. Deleting a node takes
  // its children along, hence the fresh range test before each access.
  TTreeNodes* Nodes = ListObject->Items();
  for (int I = Nodes->Count() - 1; I >= 0; --I)
    if (I < Nodes->Count() && Nodes->Item(I)->Data() == Object) Nodes->Delete(Nodes->Item(I));
}

// ---- Commands -----------------------------------------------------------------------------------

TComponent* TFormBrowser::SelectedObject() const {
  TTreeNode* Node = ListObject->Selected();
  // The root does carry an object, the application, so testing the data alone would offer it to
  // the commands; the test for a parent node keeps it out.
  return Node && Node->Parent() ? static_cast<TComponent*>(Node->Data()) : nullptr;
}

void TFormBrowser::ListObjectClick(TObject*) {
  TTreeNode* Node = ListObject->Selected();
  auto* Object = Node ? static_cast<TComponent*>(Node->Data()) : nullptr;
  bool HasObject = Object != nullptr;
  const bool IsForm = HasObject && dyn_cast<TForm>(Object) != nullptr;
  // Saving needs the IDE and its manager besides a form; testing needs the form alone.
  EnableCommand(OmPref::ID_MNU_FILESAVE, IDE && IDE->Manager && IsForm);
  EnableCommand(OmPref::ID_MNU_TESTSELECTED, IsForm);
  if (HasObject) {
    SpyComponent(Object);
    if (Node->Parent()) {
      auto* Control = dyn_cast<TControl>(Object);
      // The caption names what the command would do next, so a visible control gets "Hide".
      Show1->SetCaption(Control && Control->Visible() ? SBrowserHide : SBrowserShow);
      // A form is not attached as a control; it is only shown in the inspector.
      if (Control && !IsForm && IDE) IDE->AttachControl(Control);
    } else {
      // The root's object has been shown in the inspector by now; clearing the flag keeps Delete
      // disabled for it.
      HasObject = false;
    }
  }
  Delete1->SetEnabled(HasObject && CanDelete(Object));
  Show1->SetEnabled(IsForm);
  Test1->SetEnabled(IsForm);
}

void TFormBrowser::Test1Click(TObject*) {
  // The type is tested again here because the menu item's state dates from the last click, while
  // the selection can also move by keyboard.
  if (auto* Form = dyn_cast<TForm>(SelectedObject()); Form && IDE) IDE->TestForm(Form);
}

void TFormBrowser::Show1Click(TObject*) {
  auto* Control = dyn_cast<TControl>(SelectedObject());
  if (!Control) return;
  Control->SetVisible(!Control->Visible());
  // Visible is read back after the change, so the caption follows the state the control really
  // took.
  Show1->SetCaption(Control->Visible() ? SBrowserHide : SBrowserShow);
}

// The root (the application) and the group nodes are never deleted.
void TFormBrowser::Delete1Click(TObject*) {
  TComponent* Object = SelectedObject();
  // CanDelete is asked again, since the item's enabled state may belong to an earlier selection.
  if (!Object || !CanDelete(Object)) return;
  // Has to run while Object is still alive, because it walks the controls inside it.
  ForgetDeleted(Object);
  // The form info list stays disabled while the object is destroyed and is enabled again before
  // the tree is rebuilt from it.
  if (FormInfoList) FormInfoList->SetEnabled(false);
  // Detaches the IDE from its controls before one of them may be destroyed.
  if (IDE) IDE->DetachAll();
  delete Object;
  // Gives the inspector a null component in place of the one just destroyed.
  SpyComponent(nullptr);
  if (FormInfoList) FormInfoList->SetEnabled(true);
  RefreshList();
}

// What the hook and the IDE hold of Object and what is inside it goes before Object does.
void TFormBrowser::ForgetDeleted(TComponent* Object) {
  std::unordered_set<const TComponent*> Windowed;
  // The set is complete before anything is removed. For an object without a window, such as a
  // menu, it stays empty and there is nothing to forget.
  CollectWindowed(Object, Windowed);
  RemoveHookEntries(Windowed);
  if (IDE)
    for (const TComponent* Control : Windowed)
      if (auto* Form = dyn_cast<TForm>(const_cast<TComponent*>(Control))) IDE->ForgetForm(Form);
}

bool TFormBrowser::CanDelete(const TComponent* Object) {
  if (Object == Application->MainForm()) return false;
  // Walks from the IDE up through its owners. If the IDE is owned by a form and that form by the
  // application, all three are refused. With no IDE the loop does not run and only the main form
  // is protected.
  for (const TComponent* C = IDE; C; C = C->Owner())
    if (C == Object) return false;
  return true;
}

void TFormBrowser::Refresh1Click(TObject*) { RefreshList(); }

void RegisterFrBr() { RegisterClasses({TFormBrowser::StaticClass()}); }

}  // namespace ombrix
