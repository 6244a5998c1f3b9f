// The screen (size, cursors, the forms and data modules, the active form and control), data
// modules, and the program's start and end: the globals, class registration, the presenter.
#include "framework/ui/Forms.h"

#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/ui/UiConsts.h"
#include "framework/ui/UiReg.h"
#include "framework/win/Presenter.h"

namespace fw {

namespace {

// Items are compared by address only, which lets RemoveForm look for a TCustomForm* in the list of
// TForm* as well. An item that is not in the list leaves it unchanged.
template <class T> void Erase(std::vector<T*>& List, const void* Item) {
  List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

// Keeps the most recently activated item first and the others in their order: moving C in [A, B,
// C] gives [C, A, B]. An item that is not listed is not added, so a null form changes nothing.
template <class T> void MoveToFront(std::vector<T*>& List, T* Item) {
  auto It = std::find(List.begin(), List.end(), Item);
  if (It == List.end() || It == List.begin()) return;
  List.erase(It);
  List.insert(List.begin(), Item);
}

// The negative test must come first: cast to size_t, -1 would become a huge number.
template <class T> T* Item(const std::vector<T*>& List, int Index) {
  if (Index < 0 || size_t(Index) >= List.size()) throw EListError(Format(SListIndexError, Index));
  return List[size_t(Index)];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TScreen

FW_PUBLISHED(TScreen) {}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TScreen::~TScreen() = default;

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

// Back to crDefault, the window under the mouse is asked to show its cursor again.
void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  // The qualified name is needed because the member SetCursor hides the free function of the same
  // name.
  if (Value != crDefault) {
    ::fw::SetCursor(Cursors(Value));
    return;
  }
  // The message claims a mouse move over the client area, so the window chooses its cursor now and
  // not at the next real move.
  TPoint P;
  GetCursorPos(&P);
  if (HWND Wnd = WindowFromPoint(P))
    SendMessage(Wnd, WM_SETCURSOR, WPARAM(Wnd), MAKELPARAM(WORD(HTCLIENT), WORD(WM_MOUSEMOVE)));
}

// Entries set through SetCursors win, even over crDefault and the standard shapes. An index nobody
// knows falls back to the arrow; crNone without a handle gives null, which Windows shows as no
// cursor.
HCURSOR TScreen::Cursors(TCursor Index) const {
  for (const auto& [Cursor, Handle] : FCursorMap)
    if (Cursor == Index) return Handle;
  if (Index == crDefault) return LoadCursor(nullptr, IDC_ARROW);
  if (HCURSOR Standard = CursorHandle(Index)) return Standard;
  return Index == crNone ? nullptr : LoadCursor(nullptr, IDC_ARROW);
}

void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
  for (auto& [Cursor, Existing] : FCursorMap)
    if (Cursor == Index) {
      // There is one entry per index. The handle replaced here is not destroyed.
      Existing = Handle;
      return;
    }
  FCursorMap.emplace_back(Index, Handle);
}

TForm* TScreen::Forms(int Index) const { return Item(FForms, Index); }
TCustomForm* TScreen::CustomForms(int Index) const { return Item(FCustomForms, Index); }
TDataModule* TScreen::DataModules(int Index) const { return Item(FDataModules, Index); }

// Names match without regard to case, and forms are searched before data modules. Since SetActive
// moves forms to the front, the most recently active of two forms with the same name is found.
TComponent* TScreen::FindRoot(std::string_view Name) const {
  for (TCustomForm* F : FCustomForms)
    if (SameText(F->Name(), Name)) return F;
  for (TDataModule* M : FDataModules)
    if (SameText(M->Name(), Name)) return M;
  return nullptr;
}

// A form is listed as a custom form by TCustomForm's constructor and as a form by TForm's: in
// the base class's constructor the object does not know yet that it is a TForm.
void TScreen::AddForm(TCustomForm* AForm) { FCustomForms.push_back(AForm); }
void TScreen::AddForm(TForm* AForm) { FForms.push_back(AForm); }

// Clears every place where the screen may still hold the form, so that no pointer to it is left
// once it is gone.
void TScreen::RemoveForm(TCustomForm* AForm) {
  Erase(FCustomForms, AForm);
  Erase(FForms, AForm);
  Erase(FSaveFocusedList, AForm);
  if (FFocusedForm == AForm) FFocusedForm = nullptr;
  if (FActiveCustomForm == AForm) FActiveCustomForm = nullptr;
  if (FActiveForm == AForm) {
    // Cleared before the event, so a handler that asks for the active form does not get the one
    // being removed.
    FActiveForm = nullptr;
    if (OnActiveFormChange.Assigned()) OnActiveFormChange(this);
  }
  if (FActiveControl && GetParentForm(FActiveControl) == AForm) FActiveControl = nullptr;
}

void TScreen::AddDataModule(TDataModule* AModule) { FDataModules.push_back(AModule); }
void TScreen::RemoveDataModule(TDataModule* AModule) { Erase(FDataModules, AModule); }

// Both changes are worked out before any field is written, and both events wait until all fields
// and lists are up to date, so a handler sees one consistent state. A custom form that is not a
// TForm leaves no active form.
void TScreen::SetActive(TCustomForm* Form, TWinControl* Control) {
  const bool ControlChanged = FActiveControl != Control;
  TForm* NewActiveForm = dyn_cast<TForm>(Form);
  const bool FormChanged = FActiveForm != NewActiveForm;
  FActiveControl = Control;
  // Asks for the notice that lets Notification drop the pointer if the control is destroyed while
  // active.
  if (Control) Control->FreeNotification(this);
  FActiveCustomForm = Form;
  MoveToFront(FCustomForms, Form);
  FActiveForm = NewActiveForm;
  if (NewActiveForm) MoveToFront(FForms, NewActiveForm);
  if (ControlChanged && OnActiveControlChange.Assigned()) OnActiveControlChange(this);
  if (FormChanged && OnActiveFormChange.Assigned()) OnActiveFormChange(this);
}

void TScreen::SetFocusedForm(TCustomForm* Form) { FFocusedForm = Form; }

void TScreen::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActiveControl) FActiveControl = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TDataModule

FW_PUBLISHED(TDataModule) {
  p.Property("OldCreateOrder", &TDataModule::FOldCreateOrder);
  p.Event("OnCreate", &TDataModule::OnCreate);
  p.Event("OnDestroy", &TDataModule::OnDestroy);
}

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) { Screen->AddDataModule(this); }

// OnCreate fires here and not in the constructor, where the derived part of the module would not
// exist yet.
void TDataModule::AfterConstruction() {
  TComponent::AfterConstruction();
  DoCreate();
}

// The flag lets OnDestroy fire at most once, whether this method or the destructor gets there
// first. It is set before the handler runs, so a nested call returns at once.
void TDataModule::BeforeDestruction() {
  if (FDestroyFired) return;
  FDestroyFired = true;
  TComponent::BeforeDestruction();
  DoDestroy();
}

TDataModule::~TDataModule() {
  // As for forms: a plain delete cannot run a handler of the module's own, gone, part.
  if (!FDestroyFired) {
    FDestroyFired = true;
    if (!(OnDestroy.Assigned() && OnDestroy.Method().Data == static_cast<void*>(this))) DoDestroy();
  }
  Destroying();
  // The test matters: merely using Screen would create a new one if the old one is already
  // deleted.
  if (ScreenExists()) Screen->RemoveDataModule(this);
  // The owned components go last, so an OnDestroy handler can still use them.
  DestroyComponents();
}

void TDataModule::DoCreate() {
  if (!OnCreate.Assigned()) return;
  try {
    OnCreate(this);
  } catch (...) {
    Application->HandleException(this);
  }
}

// This can run inside the destructor, where an exception that escaped would end the program; it is
// handed to the application instead.
void TDataModule::DoDestroy() {
  if (!OnDestroy.Assigned()) return;
  try {
    OnDestroy(this);
  } catch (...) {
    Application->HandleException(this);
  }
}

// Where the designer showed the module: kept beside the published part, as other
// implementations write it.
void TDataModule::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // Field refers to the member itself, so the inner functions remain usable after Define has
  // returned. The final true has the value written even when it is zero.
  const auto Define = [Filer](const char* Name, int& Field) {
    Filer->DefineProperty(
        Name, [&Field](TReader* Reader) { Field = Reader->ReadInteger(); },
        [&Field](TWriter* Writer) { Writer->WriteInteger(Field); }, true);
  };
  Define("Left", FDesignOffset.X);
  Define("Top", FDesignOffset.Y);
  Define("Height", FDesignSize.Y);
  Define("Width", FDesignSize.X);
}

// ---------------------------------------------------------------------------------------------
// The globals

namespace {

TApplication* GApplication = nullptr;
TScreen* GScreen = nullptr;
bool GStarting = false;
bool GLibrariesRegistered = false;

}  // namespace

// Made on first use and without an owner, so DoneApplication has to delete it.
TScreen* TScreenGlobal::Get() {
  if (!GScreen) GScreen = new TScreen(nullptr);
  return GScreen;
}

TApplication* TApplicationGlobal::Get() {
  if (!GApplication) InitApplication();
  return GApplication;
}

bool ApplicationExists() { return GApplication != nullptr; }
bool ScreenExists() { return GScreen != nullptr; }

void InitApplication() {
  if (GApplication) return;
  FW_ASSERT(!GStarting, "the application was used while it was being made");
  GStarting = true;
  // Once per program: the class registry outlives DoneApplication.
  if (!GLibrariesRegistered) {
    GLibrariesRegistered = true;
    RegisterLinkedLibraries();
  }
  Screen.Get();
  try {
    GApplication = new TApplication(nullptr);
  } catch (...) {
    GStarting = false;
    throw;
  }
  GStarting = false;
  SetFindGlobalComponent([](std::string_view Name) -> TComponent* {
    return ScreenExists() ? GScreen->FindRoot(Name) : nullptr;
  });
  forms_detail::StartPresenter();
}

// The application goes first, while the screen still exists, so modules destroyed along with it
// can take themselves off the screen's lists.
void DoneApplication() {
  if (GApplication) {
    Free(GApplication);
    GApplication = nullptr;
  }
  if (GScreen) {
    delete GScreen;
    GScreen = nullptr;
  }
  SetFindGlobalComponent(nullptr);
  forms_detail::StopPresenter();
}

}  // namespace fw
