// The IDE object's file and form commands: a new form, saving the selected form, opening a
// saved form file (with its source beside it), running the selected form, the debug line of
// every command.
#include "ide/OmIde.h"

#include <filesystem>

#include "framework/controls/ComCtrls.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/ListBoxes.h"
#include "framework/core/Filer.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "host/OmbrixMan.h"
#include "ide/IdeConsts.h"
#include "properties/PEdit.h"

namespace ombrix {

using namespace fw;

namespace {

TShowSourceProc ShowSource = nullptr;

// A new plain form, owned by the application and never its main form.
TForm* NewPlainForm() {
  TForm* Form = nullptr;
  Application->CreateOwnedForm(TForm::StaticClass(), &Form);
  return Form;
}

}  // namespace

void SetShowSourceProc(TShowSourceProc Proc) { ShowSource = Proc; }

void TIde::RefreshBrowserList() {
  if (IOmbrixIde* Seam = OmbrixIde()) Seam->RefreshList();
}

// The first "." of the whole name cuts it (a dotted folder cuts there), as saved form files
// were named; the file is then looked for without regard to the case of its name.
std::string SourceFileBeside(const std::string& FileName) {
  const size_t Dot = FileName.find('.');
  if (Dot == std::string::npos) return {};
  namespace fs = std::filesystem;
  const fs::path Wanted(FileName.substr(0, Dot + 1) + SSourceExtension);
  std::error_code Error;
  if (fs::is_regular_file(Wanted, Error)) return Wanted.string();
  const fs::path Folder = Wanted.has_parent_path() ? Wanted.parent_path() : fs::path(".");
  if (!fs::is_directory(Folder, Error)) return {};
  const std::string Leaf = Wanted.filename().string();
  for (const fs::directory_entry& Entry : fs::directory_iterator(Folder, Error))
    if (SameText(Entry.path().filename().string(), Leaf) && Entry.is_regular_file(Error))
      return Entry.path().string();
  return {};
}

// Makes Form designable at once: its record, its place in the work area in MDI editing, its
// entry in the form info list with the design mouse, shown.
void TIde::DesignNewForm(TForm* Form) {
  InitForm(Form);
  if (GetMdiMode())
    if (TWinControl* Frame = GetParentFrame()) Form->SetParent(Frame);
  if (!FormInfoList) FormInfoList = new TFormInfoList;
  TFormInfo* Info = FormInfoList->AddWinControl(Form);
  if (OmbrixIde()) Info->OnMouseEvent = OmbrixIde()->DesignMouseEvent();
  Form->Show();
}

void TIde::SpyComponent(TComponent* Component, bool ShowInspector) {
  if (!Manager || Manager->Mode() == pmRun) PropertiesComp->Form()->SetParent(nullptr);
  if (ShowInspector) this->ShowInspector(true);
  PropertiesComp->SpyComp(Component);
}

void* TIde::FileNew(TCmdParams) {
  ++NewFormCount;
  TForm* Form = NewPlainForm();
  while (Application->FindComponent(SNewFormBase + IntToStr(NewFormCount))) ++NewFormCount;
  Form->SetName(SNewFormBase + IntToStr(NewFormCount));
  auto* Edit = Create<TOmbrixFormEdit>(Form);
  Edit->SetTag(NativeInt(reinterpret_cast<intptr_t>(Edit)));
  Edit->SetAllowDesignMode(true);
  Form->SetPosition(poScreenCenter);
  DesignNewForm(Form);
  SpyComponent(Form, !SmartDesignActive);
  RefreshBrowserList();
  return Form;
}

TForm* TIde::SelectedForm() const {
  auto* Tree = Browser ? dyn_cast<TTreeView>(Browser->FindComponent(SBrowserTreeName)) : nullptr;
  TTreeNode* Node = Tree ? Tree->Selected() : nullptr;
  return Node ? dyn_cast<TForm>(static_cast<TObject*>(Node->Data())) : nullptr;
}

// The file keeps the form as it runs: its design state is taken off while it is written.
void* TIde::FileSave(TCmdParams) {
  TForm* Form = SelectedForm();
  if (!Form) return nullptr;
  if (FormInfoList) FormInfoList->SetEnabled(false);
  TWinControl* Parent = Form->Parent();
  ResetForm(Form);
  const bool WasVisible = Form->Visible();
  Form->Hide();
  struct TRedesign {
    TIde* Ide;
    TForm* Form;
    TWinControl* Parent;
    bool Visible;
    ~TRedesign() {
      Form->SetVisible(Visible);
      Ide->InitForm(Form);
      Form->SetParent(Parent);
      Form->Show();
      if (FormInfoList) FormInfoList->SetEnabled(true);
    }
  } Redesign{this, Form, Parent, WasVisible};
  TOmbrixManager::SaveForm(Form);
  return Form;
}

void* TIde::OpenFile(TCmdParams) {
  auto* Dialog = MainElement<TOpenDialog>("OpenDlg");
  if (!Dialog || !Dialog->Execute()) return nullptr;
  const std::string FileName = Dialog->FileName();
  TForm* Form = NewPlainForm();
  try {
    ReadComponentResFile(FileName, Form);
  } catch (...) {
    // Nobody could reach a half-read form: it goes, and with it whatever the read left.
    Free(Form);
    throw;
  }
  DesignNewForm(Form);
  const std::string Source = SourceFileBeside(FileName);
  if (!Source.empty() && ShowSource) ShowSource(Source, GetMdiMode());
  RefreshBrowserList();
  SpyComponent(Form, !SmartDesignActive);
  return Form;
}

void* TIde::TestSelectedForm(TCmdParams) {
  if (TForm* Form = SelectedForm()) (IDE ? IDE : this)->TestForm(Form);
  return nullptr;
}

void TIde::DebugProc(TObject* Sender) {
  auto* Command = dyn_cast<TCmdRef>(Sender);
  auto* List = MainElement<TListBox>("ListBox1");
  if (!Command || !List) return;
  List->Items()->Add("Sender : " + Command->SenderText + ", Actions: " + Command->ActionText +
                     ", ID: " + IntToStr(Command->Id));
}

}  // namespace ombrix
