// TApplication: creating forms, the message loop with its idle handling, the keys offered to
// controls before dispatch, the mouse-enter tracking and the exception handler.
#include "framework/ui/Forms.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

#include "framework/backend/Backend.h"
#include "framework/core/Streams.h"
#include "framework/ui/UiConsts.h"
#include "framework/win/Presenter.h"

namespace fw {

namespace {

std::string RunningExecutable() {
  char Path[PATH_MAX];
  const ssize_t N = readlink("/proc/self/exe", Path, sizeof(Path) - 1);
  return N > 0 ? std::string(Path, size_t(N)) : std::string();
}

bool IsMouseMessage(UINT Msg) {
  return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) || (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK);
}

constexpr const char* ApplicationWindowClass = "TApplication";

// The icon compiled into the library (registered by RegisterUiLibrary), shown until the host sets
// its own.
void LoadDefaultIcon(TIcon* Icon) {
  TResourceStream Stream("MAINICON");
  Icon->LoadFromStream(&Stream);
}

}  // namespace

FW_PUBLISHED(TApplication) {}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), FIcon(std::make_unique<TIcon>()) {
  FExeName = RunningExecutable();
  FTitle = ChangeFileExt(ExtractFileName(FExeName), "");
  LoadDefaultIcon(FIcon.get());
  WNDCLASS Class;
  Class.lpfnWndProc = WNDPROC(&DefWindowProc);
  Class.lpszClassName = ApplicationWindowClass;
  ::fw::RegisterClass(&Class);
  FHandle = CreateWindowEx(WS_EX_TOOLWINDOW, ApplicationWindowClass, FTitle.c_str(), WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, nullptr, nullptr);
  FObjectInstance = MakeObjectInstance(this, &TApplication::WndProc);
  if (FHandle) SetWindowLongPtr(FHandle, GWL_WNDPROC, LONG_PTR(FObjectInstance));
  SetPresenterTitle(FTitle);
}

void TApplication::SetTitle(const std::string& Value) {
  FTitle = Value;
  if (FHandle) SetWindowText(FHandle, FTitle.c_str());
  SetPresenterTitle(FTitle);
}

TApplication::~TApplication() {
  Destroying();
  CancelHint();
  DestroyForms();
  if (FHandle) DestroyWindow(FHandle);
  FreeObjectInstance(FObjectInstance);
}

// Everything the application owns goes, last made first, while the application is whole.
void TApplication::DestroyForms() {
  FMainForm = nullptr;
  DestroyComponents();
  FHintWindow = nullptr;
}

void TApplication::SetIcon(TIcon* Value) { FIcon->Assign(Value); }

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMainForm) FMainForm = nullptr;
  if (AComponent == FHintWindow) FHintWindow = nullptr;
}

void TApplication::ControlDestroyed(TControl* Control) {
  if (Control == FMouseControl) FMouseControl = nullptr;
  if (Control == FHintControl) CancelHint();
}

// ---- Forms ------------------------------------------------------------------------------------

// The reference is set before the form's AfterConstruction (its layout and OnCreate) runs, and
// cleared again when that fails.
void TApplication::CreateFormInstance(TClass InstanceClass, TClass ReferenceClass, TMainFormRule Rule,
                                      const TSetReference& SetReference) {
  if (!InstanceClass || !InstanceClass->InheritsFrom(TComponent::StaticClass()))
    throw EInvalidOperation(Format(SNotFormClass, InstanceClass ? InstanceClass->Name : "nil"));
  if (!InstanceClass->InheritsFrom(ReferenceClass))
    throw EInvalidOperation(Format(SWrongReferenceClass, InstanceClass->Name, ReferenceClass->Name));
  if (!InstanceClass->Construct)
    throw EComponentError(std::string("Cannot create an instance of ") + InstanceClass->Name);
  TComponent* Instance = InstanceClass->Construct(this);
  SetReference(Instance);
  try {
    Instance->AfterConstruction();
  } catch (...) {
    SetReference(nullptr);
    Free(Instance);
    throw;
  }
  if (!FMainForm && Rule == TMainFormRule::FirstBecomesMain)
    if (auto* Form = dyn_cast<TCustomForm>(Instance)) {
      FMainForm = Form;
      Form->HandleNeeded();
      SetPresenterMainWindow(Form->Handle());
    }
}

// ---- The message loop -----------------------------------------------------------------------------

void TApplication::Run() {
  if (!FMainForm) return;
  FMainForm->Show();
  while (!FTerminated && FMainForm) HandleMessage();
}

void TApplication::Terminate() { FTerminated = true; }

void TApplication::ProcessMessages() {
  MSG Msg;
  while (ProcessMessage(Msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG Msg;
  if (!ProcessMessage(Msg)) Idle();
}

// One message from the queue; false when none was waiting. Nothing it raises gets out: a
// broken handler must not end the loop that called it.
bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  try {
    if (Msg.message == WM_QUIT) {
      FTerminated = true;
      return true;
    }
    bool Handled = false;
    if (OnMessage.Assigned()) OnMessage(Msg, Handled);
    if (!Handled) {
      IsHintMsg(Msg);
      if (!IsKeyMsg(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessage(&Msg);
      }
    }
    if (IsMouseMessage(Msg.message)) TrackMouseControl();
  } catch (...) {
    HandleException(this);
  }
  return true;
}

// The queue is empty: the mouse-enter tracking, OnIdle, then waiting for input through the
// presenter (which returns at once when nothing can ever arrive in a test run).
void TApplication::Idle() {
  TrackMouseControl();
  bool Done = true;
  try {
    if (OnIdle.Assigned()) OnIdle(this, Done);
  } catch (...) {
    HandleException(this);
  }
  if (Done) MsgWaitForInput(INFINITE);
}

// Keys go first to the control they are for as CN_ messages, which turn Tab, Enter, Escape and
// arrows into dialog keys of the form; a key used that way is not dispatched.
bool TApplication::IsKeyMsg(MSG& Msg) {
  if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
  HWND Wnd = GetCapture();
  if (!Wnd) {
    Wnd = Msg.hwnd;
    while (Wnd && !FindControl(Wnd)) Wnd = GetParent(Wnd);
    if (!Wnd) return false;
  }
  if (!FindControl(Wnd)) return false;
  return SendMessage(Wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

// CM_MOUSELEAVE and CM_MOUSEENTER for the controls the mouse moves between.
void TApplication::TrackMouseControl() {
  TPoint P;
  GetCursorPos(&P);
  TControl* Target = GetCapture() ? FMouseControl : FindDragTarget(P, true);
  if (Target == FMouseControl) return;
  if (TControl* Old = FMouseControl) {
    FMouseControl = nullptr;
    if (Old == FHintControl) CancelHint();
    Old->Perform(CM_MOUSELEAVE, 0, ObjectToLParam(Old));
  }
  FMouseControl = Target;
  if (Target) Target->Perform(CM_MOUSEENTER, 0, ObjectToLParam(Target));
}

void TApplication::WndProc(TMessage& Message) {
  try {
    if (Message.Msg == WM_TIMER) {
      HintTimerExpired();
      return;
    }
    Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
  } catch (...) {
    HandleException(this);
  }
}

// ---- Exceptions -----------------------------------------------------------------------------------

void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr Current = std::current_exception();
  if (!Current) return;
  const auto Report = [&](const Exception& E) {
    if (OnException.Assigned()) {
      try {
        OnException(Sender, E);
        return;
      } catch (...) {
        std::fprintf(stderr, "%s\n", Format(SExceptionIn, "OnException", E.Message()).c_str());
      }
    }
    ShowException(E);
  };
  try {
    std::rethrow_exception(Current);
  } catch (const Exception& E) {
    Report(E);
  } catch (const std::exception& E) {
    Report(Exception(E.what()));
  } catch (...) {
    Report(Exception(SUnknownException));
  }
}

// A person sees the message in a box; a headless run (tests, servers) writes it out instead of
// waiting for a click that never comes.
void TApplication::ShowException(const Exception& E) {
  std::string Text = E.Message();
  if (!Text.empty() && Text.back() != '.') Text += '.';
  if (forms_detail::IsHeadless()) {
    std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), Text.c_str());
    return;
  }
  MessageBox(Text, FTitle, MB_OK | MB_ICONSTOP);
}

// ---- Message boxes ----------------------------------------------------------------------------

namespace {
TMessageBoxProc GMessageBoxProc = nullptr;
}  // namespace

void SetMessageBoxProc(TMessageBoxProc Proc) { GMessageBoxProc = Proc; }

std::vector<int> MessageBoxAnswers(UINT Flags) {
  switch (Flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int MessageBoxDefault(UINT Flags) {
  const std::vector<int> Answers = MessageBoxAnswers(Flags);
  const size_t Index = (Flags & MB_DEFMASK) >> 8;
  return Answers[Index < Answers.size() ? Index : 0];
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  const std::string Title = !Caption.empty() ? Caption : !FTitle.empty() ? FTitle : std::string(SMsgDlgError);
  if (GMessageBoxProc) return GMessageBoxProc(Text, Title, Flags);
  std::fprintf(stderr, "%s: %s\n", Title.c_str(), Text.c_str());
  return MessageBoxDefault(Flags);
}

void ShowMessage(const std::string& Msg) { Application->MessageBox(Msg, "", MB_OK); }

// ---- The presenter ----------------------------------------------------------------------------

namespace forms_detail {

void StartPresenter() { InitBackend(); }

void StopPresenter() { ShutdownBackend(); }

bool IsHeadless() { return ActiveBackend() == TBackendKind::Headless; }

}  // namespace forms_detail

}  // namespace fw
