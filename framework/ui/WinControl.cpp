// TWinControl: the children lists, the window made on demand (creation parameters, the window
// class, the object's window procedure), showing, destroying and remaking the window.
#include "framework/ui/Controls.h"

#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/ui/Forms.h"
#include "framework/ui/UiConsts.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// The control whose window is being made: its window's first message finds it here.
TWinControl* CreationControl = nullptr;

// Messages handled: how deep the window procedures are nested, so that the canvases' contexts
// are given back when the outermost one returns.
int MessageDepth = 0;
std::vector<TControlCanvas*>& CanvasesWithContexts() {
  static std::vector<TControlCanvas*> List;
  return List;
}

void FreeDeviceContexts() {
  auto& List = CanvasesWithContexts();
  for (size_t I = List.size(); I-- > 0;)
    if (I < List.size() && List[I]->LockCount() == 0) List[I]->FreeHandle();
}

}  // namespace

namespace controls_detail {

void CanvasGotContext(TControlCanvas* Canvas) { CanvasesWithContexts().push_back(Canvas); }

void CanvasLostContext(TControlCanvas* Canvas) {
  auto& List = CanvasesWithContexts();
  List.erase(std::remove(List.begin(), List.end(), Canvas), List.end());
}

}  // namespace controls_detail

FW_PUBLISHED(TWinControl) {}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TBrush* TWinControl::MakeBrush() const {
  FBrush = std::make_unique<TBrush>();
  FBrush->SetColor(Color());
  return FBrush.get();
}

TWinControl::~TWinControl() {
  Destroying();
  if (Parent()) {
    RemoveFocus(true);
    SetParent(nullptr);
  }
  if (FHandle) DestroyWindowHandle();
  DestroyChildren();
  if (FObjectInstance) FreeObjectInstance(FObjectInstance);
}

// A parent deletes its children, whoever owns them; each is out of the lists before it goes.
void TWinControl::DestroyChildren() {
  for (TWinControl* C : FTabList) C->FTabIndex = -1;
  FTabList.clear();
  while (!FWinControls.empty() || !FControls.empty()) {
    TControl* C = nullptr;
    if (!FWinControls.empty()) {
      C = FWinControls.back();
      FWinControls.pop_back();
    } else {
      C = FControls.back();
      FControls.pop_back();
    }
    C->FParent = nullptr;
    Free(C);
  }
}

// ---- Children -----------------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
  const size_t N = FControls.size();
  if (Index < 0 || size_t(Index) >= N + FWinControls.size())
    throw EListError(Format(SListIndexError, Index));
  return size_t(Index) < N ? FControls[size_t(Index)] : FWinControls[size_t(Index) - N];
}

void TWinControl::InsertControl(TControl* AControl) {
  if (auto* Win = dyn_cast<TWinControl>(AControl)) {
    FWinControls.push_back(Win);
    Win->FTabIndex = int(FTabList.size());
    FTabList.push_back(Win);
  } else {
    FControls.push_back(AControl);
  }
  AControl->FParent = this;
  if (AControl->NeedsAlignment()) ++FAlignedCount;
  // A control being read gets its parent's colour, font and hints when its own are read.
  if (!AControl->IsLoading()) {
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (auto* Win = dyn_cast<TWinControl>(AControl)) Win->UpdateControlState();
    else if (HandleAllocated()) AControl->Invalidate();
    AlignControl(AControl);
  }
  Perform(CM_CONTROLCHANGE, ObjectToWParam(AControl), 1);
}

namespace {

// Takes Item out of List looking from the end: children mostly go last made first, so a parent
// losing all its children one by one stays linear.
template <class T, class U> void EraseFromBack(std::vector<T*>& List, U* Item) {
  auto It = std::find(List.rbegin(), List.rend(), Item);
  if (It != List.rend()) List.erase(std::next(It).base());
}

}  // namespace

void TWinControl::RemoveControl(TControl* AControl) {
  Perform(CM_CONTROLCHANGE, ObjectToWParam(AControl), 0);
  if (auto* Win = dyn_cast<TWinControl>(AControl)) {
    Win->RemoveFocus(true);
    Win->DestroyHandle();
    EraseFromBack(FWinControls, Win);
    if (Win->FTabIndex >= 0) {
      FTabList.erase(FTabList.begin() + Win->FTabIndex);
      NumberTabList(size_t(Win->FTabIndex));
      Win->FTabIndex = -1;
    }
  } else {
    if (HandleAllocated() && !IsDestroying())
      AControl->InvalidateControl(AControl->IsVisibleOrDesigned(), false);
    EraseFromBack(FControls, AControl);
  }
  AControl->FParent = nullptr;
  if (AControl->NeedsAlignment()) --FAlignedCount;
  if (!IsDestroying()) Realign();
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  const auto Hit = [&](TControl* C) {
    return C->IsVisibleOrDesigned() && (C->Enabled() || AllowDisabled) && C->BoundsRect().Contains(Pos) &&
           C->Perform(CM_HITTEST, 0, PointToLParam(Pos.X - C->Left(), Pos.Y - C->Top())) != 0;
  };
  if (AllowWinControls)
    for (size_t I = FWinControls.size(); I-- > 0;)
      if (Hit(FWinControls[I])) return FWinControls[I];
  for (size_t I = FControls.size(); I-- > 0;)
    if (Hit(FControls[I])) return FControls[I];
  return nullptr;
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  while (Control && Control != this) Control = Control->Parent();
  return Control == this;
}

TControl* TWinControl::FindChildControl(std::string_view ControlName) const {
  for (int I = 0; I < ControlCount(); ++I)
    if (SameText(Controls(I)->Name(), ControlName)) return Controls(I);
  return nullptr;
}

// The root yields its non-visual components first (TComponent's part), then every control
// yields its children that the root owns.
void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TControl::GetChildren(Proc, Root);
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    if (C->Owner() == Root) Proc(C);
  }
}

void TWinControl::Broadcast(TMessage& Message) {
  for (int I = 0; I < ControlCount(); ++I) {
    TWndMethod Proc = Controls(I)->WindowProc();
    Proc(Message);
    if (Message.Result != 0) return;
  }
}

void TWinControl::ShowControl(TControl*) {
  if (Parent()) Parent()->ShowControl(this);
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage Message{Msg, 0, 0, 0};
  Broadcast(Message);
}

// ---- The window -----------------------------------------------------------------------------------

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (Parent()) Parent()->HandleNeeded();
  CreateHandle();
}

void TWinControl::SetParentWindow(HWND Value) {
  if (FParentWindow == Value) return;
  if (FHandle && FParentWindow && Value) {
    ::fw::SetParent(FHandle, Value);
    FParentWindow = Value;
    return;
  }
  DestroyHandle();
  FParentWindow = Value;
  UpdateControlState();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = Text();
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(csAcceptsControls)) {
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (!IsDesigning() && !Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WndParent = Parent() ? Parent()->FHandle : FParentWindow;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WindowClass.lpfnWndProc = WNDPROC(&DefWindowProc);
  Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  Params.WindowClass.hbrBackground = nullptr;
  Params.WinClassName = ClassName();
}

// The class's procedure is InitWndProc: the first message of a new window puts the object's
// own procedure in its place and goes on to it.
void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  if (!Params.WndParent && (Params.Style & WS_CHILD))
    throw EInvalidOperation(Format(SParentRequired, Name()));
  FDefWndProc = Params.WindowClass.lpfnWndProc;
  const WNDPROC Init(&TWinControl::InitWndProc);
  WNDCLASS Existing;
  const bool Registered = GetClassInfo(nullptr, Params.WinClassName.c_str(), &Existing);
  if (!Registered || !(Existing.lpfnWndProc == Init)) {
    if (Registered) UnregisterClass(Params.WinClassName.c_str(), nullptr);
    Params.WindowClass.lpfnWndProc = Init;
    Params.WindowClass.lpszClassName = Params.WinClassName.c_str();
    ::fw::RegisterClass(&Params.WindowClass);
  }
  if (!FObjectInstance) FObjectInstance = MakeObjectInstance(this, &TWinControl::MainWndProc);
  TWinControl* Outer = CreationControl;
  CreationControl = this;
  try {
    CreateWindowHandle(Params);
  } catch (...) {
    CreationControl = Outer;
    throw;
  }
  CreationControl = Outer;
  if (!FHandle) throw EOutOfResources(Format(SWindowCreate, Name()));
  UpdateBounds();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  CreateWindowEx(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style,
                 Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr,
                 nullptr, Params.Param);
}

LRESULT TWinControl::InitWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWinControl* Control = CreationControl;
  if (!Control) return DefWindowProc(Wnd, Msg, WParam, LParam);   // made by someone else
  CreationControl = nullptr;
  Control->FHandle = Wnd;
  controls_detail::RegisterWindow(Wnd, Control);
  SetWindowLongPtr(Wnd, GWL_WNDPROC, LONG_PTR(Control->FObjectInstance));
  return CallWindowProc(Control->FObjectInstance, Wnd, Msg, WParam, LParam);
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  CreateWnd();
  if (Parent())
    SetWindowPos(FHandle, Parent()->PrecedingWindow(this), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The window of the next sibling above Control that has one: Control's window goes just below
// it, so that windows keep the order of the children list whenever they are made.
HWND TWinControl::PrecedingWindow(TWinControl* Control) const {
  auto It = std::find(FWinControls.begin(), FWinControls.end(), Control);
  if (It != FWinControls.end())
    for (++It; It != FWinControls.end(); ++It)
      if ((*It)->FHandle) return (*It)->FHandle;
  return HWND_TOP;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TWinControl* C : FWinControls) C->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() { DestroyWindowHandle(); }

void TWinControl::DestroyWindowHandle() {
  FControlState.Include(csDestroyingHandle);
  const HWND Wnd = FHandle;
  DestroyWindow(Wnd);
  FControlState.Exclude(csDestroyingHandle);
  if (FHandle == Wnd) {   // the window refused or was gone: forget it all the same
    controls_detail::UnregisterWindow(Wnd);
    FHandle = nullptr;
  }
  FShowing = false;
}

void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  controls_detail::UnregisterWindow(FHandle);
  FHandle = nullptr;
  FShowing = false;
}

void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  const bool WasFocused = Focused();
  DestroyHandle();
  UpdateControlState();
  if (WasFocused && FHandle) ::fw::SetFocus(FHandle);
}

// ---- Showing --------------------------------------------------------------------------------------

// Makes the windows of this control and its children that should be on screen and shows or
// hides this one's window to match.
void TWinControl::UpdateShowing() {
  const bool ShowControl = IsVisibleOrDesigned() && !ControlState().Contains(csReadingState) && !IsLoading();
  if (ShowControl) {
    if (!FHandle) CreateHandle();
    for (size_t I = 0; I < FWinControls.size(); ++I) FWinControls[I]->UpdateShowing();
  }
  if (FHandle && FShowing != ShowControl) {
    FShowing = ShowControl;
    try {
      Perform(CM_SHOWINGCHANGED, 0, 0);
    } catch (...) {
      FShowing = !ShowControl;
      throw;
    }
  }
}

// Only a chain of shown parents ending in a form (or a foreign window) puts controls on screen.
void TWinControl::UpdateControlState() {
  TWinControl* Control = this;
  while (Control->Parent()) {
    Control = Control->Parent();
    if (!Control->Showing()) return;
  }
  if (dyn_cast<TCustomForm>(Control) || Control->FParentWindow) UpdateShowing();
}

void TWinControl::ShowingChanged() {
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                   (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// ---- The window procedure -----------------------------------------------------------------------

void TWinControl::MainWndProc(TMessage& Message) {
  ++MessageDepth;
  try {
    TWndMethod Proc = WindowProc();   // the handler may replace WindowProc or free this
    Proc(Message);
  } catch (...) {
    Application->HandleException(this);
  }
  if (--MessageDepth == 0) FreeDeviceContexts();
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (!FHandle) {
    TControl::DefaultHandler(Message);
    return;
  }
  Message.Result = CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

// ---- Streaming ------------------------------------------------------------------------------------

void TWinControl::ReadState(TReader* Reader) {
  DisableAlign();
  try {
    TControl::ReadState(Reader);
  } catch (...) {
    FAlignLevel = std::max(0, FAlignLevel - 1);
    throw;
  }
  FixupTabList();
  --FAlignLevel;   // the pass runs in Loaded, when the whole tree has been read
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
  if (Parent() || FParentWindow) UpdateControlState();
}

// Puts the windowed children in the tab order their stream gave them: each at its read
// position when that is free and in range, the rest in the free places in list order.
void TWinControl::FixupTabList() {
  const size_t Count = FWinControls.size();
  std::vector<TWinControl*> List(Count, nullptr);
  std::vector<TWinControl*> Unplaced;
  for (TWinControl* C : FWinControls) {
    const int J = C->FTabOrder;
    if (J >= 0 && size_t(J) < Count && !List[size_t(J)]) List[size_t(J)] = C;
    else Unplaced.push_back(C);
    C->FTabOrder = -1;
  }
  size_t Next = 0;
  for (TWinControl* C : Unplaced) {
    while (List[Next]) ++Next;
    List[Next] = C;
  }
  FTabList = std::move(List);
  NumberTabList(0);
}

}  // namespace fw
