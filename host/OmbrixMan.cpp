// The manager (program mode, registration of the form edit components, the creation event),
// the form edit component, and the saved form files.
#include "host/OmbrixMan.h"

#include <algorithm>

#include "framework/core/Filer.h"
#include "framework/core/SysUtils.h"
#include "framework/ui/Forms.h"
#include "host/FormsLst.h"
#include "host/HostConsts.h"
#include "host/IdeIntf.h"

namespace ombrix {

using namespace fw;

TOmbrixManager* OmbrixManager = nullptr;

FW_PUBLISHED(TOmbrixManager) {
  p.Property("Mode", &TOmbrixManager::Mode, &TOmbrixManager::SetProgramMode).Default(pmRun);
  p.Event("GlobalOnCreateNewObject", &TOmbrixManager::GlobalOnCreateNewObject);
}

FW_PUBLISHED(TOmbrixFormEdit) {
  p.Property("GlobalNotify", &TOmbrixFormEdit::FGlobalNotify).Default(false);
  p.Property("AllowDesignMode", &TOmbrixFormEdit::FAllowDesignMode).Default(true);
  p.Property("UseLogon", &TOmbrixFormEdit::FUseLogon).Default(false);
  p.Property("UserName", &TOmbrixFormEdit::FUserName);
  // Read from a file when there, never written: no saved form holds it in the clear.
  p.Property("Password", &TOmbrixFormEdit::FPassword).Stored(false);
  p.Event("OnCreateNewObject", &TOmbrixFormEdit::OnCreateNewObject);
}

namespace {

TForm* FormOf(const TOmbrixFormEdit* Edit) { return dyn_cast<TForm>(Edit->Owner()); }

// The global list, made here when no IDE made it (design mode without an IDE).
TFormInfoList* NeedFormInfoList() {
  if (!FormInfoList) FormInfoList = new TFormInfoList;
  return FormInfoList;
}

void SetHookEnabled(bool Value) {
  if (FormInfoList) FormInfoList->SetEnabled(Value);
}

}  // namespace

// ---- TOmbrixManager ---------------------------------------------------------------------------

TOmbrixManager::TOmbrixManager(TComponent* AOwner) : TComponent(AOwner) {}

TOmbrixManager::~TOmbrixManager() {
  SetHookEnabled(false);
  // The edit components hear of it through free notification and forget this manager.
  FFormEdits.clear();
  if (OmbrixManager == this) OmbrixManager = nullptr;
}

TOmbrixFormEdit* TOmbrixManager::FormEdits(int Index) const {
  if (Index < 0 || Index >= FormEditCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FFormEdits[size_t(Index)];
}

void TOmbrixManager::NotifyCreate(TOmbrixFormEdit* Edit) {
  if (!Edit) return;
  FFormEdits.push_back(Edit);
  Edit->FreeNotification(this);
}

void TOmbrixManager::NotifyDestroy(TOmbrixFormEdit* Edit) {
  auto Found = std::find(FFormEdits.begin(), FFormEdits.end(), Edit);
  if (Found != FFormEdits.end()) FFormEdits.erase(Found);
}

bool TOmbrixManager::IsRegistered(const TOmbrixFormEdit* Edit) const {
  return std::find(FFormEdits.begin(), FFormEdits.end(), Edit) != FFormEdits.end();
}

// A registered edit component that is destroyed without unregistering every time it
// registered leaves no stale entry behind.
void TOmbrixManager::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove)
    FFormEdits.erase(std::remove(FFormEdits.begin(), FFormEdits.end(), AComponent), FFormEdits.end());
}

// ---- Program mode -----------------------------------------------------------------------------

void TOmbrixManager::SetProgramMode(TProgramMode Value) {
  if (Value == FMode) return;
  TComponentGuard Self(this);
  if (IOmbrixIde* Ide = OmbrixIde()) Ide->ModeChange();
  if (!Self.Alive()) return;
  FMode = Value;
  if (Value == pmDesign) EnterDesignMode();
  else ReturnToRunMode();
  if (IOmbrixIde* Ide = OmbrixIde()) Ide->ModeChanged();
}

void TOmbrixManager::EnterDesignMode() {
  IOmbrixIde* Ide = OmbrixIde();
  if (Ide) Ide->StartIDE();
  NeedFormInfoList();
  TForm* First = nullptr;
  // By index: the IDE's calls may register further edit components meanwhile.
  for (size_t I = 0; I < FFormEdits.size(); ++I) {
    if (!FFormEdits[I]->AllowDesignMode()) continue;
    TForm* Form = PrepareForDesign(FFormEdits[I]);
    if (!First) First = Form;
  }
  if (Ide && First) Ide->SpyComponent(First, !Ide->SmartDesignActive());
  if (Ide) Ide->GetWin(false);
  NeedFormInfoList()->SetEnabled(true);
  if (!Ide) return;
  const bool Smart = Ide->SmartDesignActive();
  if (!Smart) Ide->ShowInspector(true);
  Ide->RefreshList();
  if (!Smart) Ide->ShowMainWindow(true);
  Ide->ShowBrowser(!Ide->MainWindowMdi() && !Smart);
  Ide->Refresh();
}

// Marks the edit component as the designer's own, hooks its form and makes its design record;
// the form, or nullptr when the component is not on one.
TForm* TOmbrixManager::PrepareForDesign(TOmbrixFormEdit* Edit) {
  TForm* Form = FormOf(Edit);
  if (!Form) return nullptr;
  IOmbrixIde* Ide = OmbrixIde();
  Edit->SetTag(NativeInt(Edit));
  TFormInfo* Entry = NeedFormInfoList()->AddWinControl(Form);
  if (Ide) {
    Entry->OnMouseEvent = Ide->DesignMouseEvent();
    Ide->InitForm(Form);
  }
  Form->Invalidate();
  if (Ide && Ide->GetMdiMode() && !Form->Parent()) Form->SetParent(Ide->GetParentFrame());
  return Form;
}

void TOmbrixManager::ReturnToRunMode() {
  IOmbrixIde* Ide = OmbrixIde();
  SetHookEnabled(false);
  for (size_t I = 0; I < FFormEdits.size(); ++I) {
    TForm* Form = FormOf(FFormEdits[I]);
    if (!Form) continue;
    if (Ide) Ide->ResetForm(Form);
    Form->Invalidate();
  }
  delete FormInfoList;
  FormInfoList = new TFormInfoList;
  if (!Ide) return;
  Ide->ShowInspector(false);
  Ide->ShowBrowser(false);
  Ide->ShowMainWindow(false);
  if (Ide->SmartDesignActive()) Ide->EndSmartDesign();
}

// ---- The creation event -----------------------------------------------------------------------

TOmbrixFormEdit* TOmbrixManager::OwnEditOf(const TForm* Form) const {
  if (!Form) return nullptr;
  for (auto It = FFormEdits.rbegin(); It != FFormEdits.rend(); ++It)
    if ((*It)->Owner() == Form) return *It;
  return nullptr;
}

void TOmbrixManager::WhenCreateNewObject(TObject*, TControl*& Control, TForm*& Form) {
  // The handlers may show windows of their own and must get the mouse as usual.
  SetHookEnabled(false);
  TComponentGuard Self(this);
  if (GlobalOnCreateNewObject.Assigned()) {
    const TOnCreateNewObject Handler = GlobalOnCreateNewObject;
    Handler(this, Control, Form);
  }
  // Handlers may free edit components or this manager: each is looked at afresh.
  const TOmbrixFormEdit* Own = Self.Alive() ? OwnEditOf(Form) : nullptr;
  for (size_t I = 0; Self.Alive() && I < FFormEdits.size(); ++I) {
    TOmbrixFormEdit* Edit = FFormEdits[I];
    if ((Edit != Own && !Edit->GlobalNotify()) || !Edit->OnCreateNewObject.Assigned()) continue;
    const TOnCreateNewObject Handler = Edit->OnCreateNewObject;
    Handler(Edit, Control, Form);
  }
  SetHookEnabled(true);
}

// ---- Saved form files -------------------------------------------------------------------------

std::string SavedFormFileName(const std::string& FormName) {
  return ExtractFilePath(Application->ExeName()) + FormName + ".QSF";
}

namespace {

// Only a component name may become part of a file name: anything else ("../../outside", a
// separator, an empty name) could reach files outside the program's folder.
bool IsFormName(const std::string& Name) { return IsValidIdent(Name); }

}  // namespace

bool TOmbrixManager::FormSavedAvailable(const std::string& Name) {
  return IsFormName(Name) && FileExists(SavedFormFileName(Name));
}

void TOmbrixManager::SaveForm(TForm* Form) {
  if (!Form) return;
  WriteComponentResFile(SavedFormFileName(Form->Name()), Form);
}

namespace {

// Frees the form's children and then what else it owns, first one first, so that the file's
// components take their places. A container takes its own children with it; the counts taken
// at the start only bound the passes.
void EmptyForm(TForm* Form) {
  for (int I = Form->ControlCount(); I > 0 && Form->ControlCount() > 0; --I) Free(Form->Controls(0));
  for (int I = Form->ComponentCount(); I > 0 && Form->ComponentCount() > 0; --I)
    Free(Form->Components(0));
}

// Applies ShowMode; false when the form was freed while it was shown modally.
bool ApplyShowMode(TForm* Form, TShowMode ShowMode) {
  switch (ShowMode) {
    case smHide:
      Form->Hide();
      return true;
    case smShow:
      Form->Show();
      return true;
    case smModal: {
      TComponentGuard Guard(Form);
      Form->Hide();
      Form->ShowModal();
      return Guard.Alive();
    }
    case smDefault:
      break;
  }
  return true;
}

}  // namespace

TForm* TOmbrixManager::LoadForm(const std::string& Name, TClass FormClass, TShowMode ShowMode) {
  if (!IsFormName(Name)) throw EInvalidOperation(Format(SLoadFormName, Name));
  const std::string FileName = SavedFormFileName(Name);
  if (!FileExists(FileName)) return nullptr;
  if (!FormClass || !FormClass->InheritsFrom(TForm::StaticClass()))
    throw EInvalidOperation(Format(SLoadFormClass, FormClass ? FormClass->Name : "nil", Name));
  auto* Form = static_cast<TForm*>(CreateComponent(FormClass, Application));
  try {
    EmptyForm(Form);
    ReadComponentResFile(FileName, Form);
  } catch (...) {
    // Nobody could reach a half-read form: it goes, and with it whatever the read left.
    Free(Form);
    throw;
  }
  return ApplyShowMode(Form, ShowMode) ? Form : nullptr;
}

// ---- TOmbrixFormEdit --------------------------------------------------------------------------

TOmbrixFormEdit::TOmbrixFormEdit(TComponent* AOwner) : TComponent(AOwner) {
  if (!dyn_cast<TForm>(AOwner)) throw EInvalidOperation(SFormEditOwner);
  if (!ApplicationExists()) return;
  TApplication* App = Application;
  for (int I = 0; I < App->ComponentCount() && !FManager; ++I)
    FManager = dyn_cast<TOmbrixManager>(App->Components(I));
  if (!FManager) {
    FManager = Create<TOmbrixManager>(App);
    OmbrixManager = FManager;
  }
  FManager->NotifyCreate(this);
}

TOmbrixFormEdit::~TOmbrixFormEdit() {
  if (FManager) FManager->NotifyDestroy(this);
}

void TOmbrixFormEdit::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FManager) FManager = nullptr;
}

TForm* TOmbrixFormEdit::OwnerForm() const { return FormOf(this); }

bool TOmbrixFormEdit::FormSavedAvailable() const {
  const TForm* Form = OwnerForm();
  return Form && TOmbrixManager::FormSavedAvailable(Form->Name());
}

void TOmbrixFormEdit::SaveForm() const { TOmbrixManager::SaveForm(OwnerForm()); }

TForm* TOmbrixFormEdit::LoadForm(TShowMode ShowMode) const {
  const TForm* Form = OwnerForm();
  return Form ? TOmbrixManager::LoadForm(Form->Name(), Form->ClassType(), ShowMode) : nullptr;
}

}  // namespace ombrix
