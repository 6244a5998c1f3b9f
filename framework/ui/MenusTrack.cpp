// Menus: the tracking session of a popup menu or a form's menu bar. Popup windows of our own
// class show the levels and a hidden window holds the mouse capture. The session's own mouse and
// keyboard hooks take every mouse message and key before anything else sees them (so input
// reaches the menu whichever loop retrieves it, even one nested in a handler), and a modal loop
// dispatches the other messages and runs the application's idle handling while the queue is
// empty.
//
// Sections: the popup window class · the tracker (levels, the bar, input, the loop) · the entry
// points.
#include <algorithm>

#include "framework/ui/Forms.h"
#include "framework/ui/MenusDetail.h"
#include "framework/win/WinGdi.h"

namespace fw::menus_detail {

namespace {

class TMenuTracker;
TMenuTracker* GTracker = nullptr;   // the session running; one at a time

// ---- The popup window class ---------------------------------------------------------------------

constexpr char PopupClassName[] = "OmbrixMenuPopup";

LRESULT PopupWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// Registered on first use and again after the window system was reset.
void EnsurePopupClass() {
  WNDCLASS Class;
  if (GetClassInfo(nullptr, PopupClassName, &Class)) return;
  Class = {};
  Class.style = CS_SAVEBITS;
  Class.lpfnWndProc = WNDPROC(&PopupWndProc);
  Class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  Class.lpszClassName = PopupClassName;
  RegisterClass(&Class);
}

HWND CreatePopupWindow(const TRect& Bounds) {
  EnsurePopupClass();
  return CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, PopupClassName, "", WS_POPUP | WS_CLIPSIBLINGS,
                        Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height(), nullptr, nullptr, nullptr,
                        nullptr);
}

TRect ScreenBounds() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Where a popup of Size goes when asked for at Pos: flipped to the other side of (FlipX, FlipY)
// where it would leave the screen (so the mouse stays off its items), pushed back on when that
// fails too.
TRect PlacePopup(TPoint Pos, TSize Size, TPopupAlignment Alignment, int FlipX, int FlipY) {
  const TRect S = ScreenBounds();
  int X = Pos.X, Y = Pos.Y;
  if (Alignment == paRight) X -= Size.cx;
  else if (Alignment == paCenter) X -= Size.cx / 2;
  if (X + Size.cx > S.Right) X = FlipX - Size.cx;
  if (Y + Size.cy > S.Bottom) Y = FlipY - Size.cy;
  X = std::clamp(X, S.Left, std::max(S.Left, S.Right - Size.cx));
  Y = std::clamp(Y, S.Top, std::max(S.Top, S.Bottom - Size.cy));
  return Bounds(X, Y, Size.cx, Size.cy);
}

// The accelerator a key types: its letter or digit; '\0' for other keys.
char AcceleratorOfKey(WORD Key) {
  return (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9') ? char(Key) : '\0';
}

constexpr LPARAM KeyUpBit = LPARAM(1) << 31;

// ---- The tracker ------------------------------------------------------------------------------

// One session. It is a component only to hear, by free notification, of the menu, the form and
// the items it shows going away while handlers run.
class TMenuTracker : public TComponent {
public:
  TMenuTracker(TMenu* Menu, TTrackButton Button) : TComponent(nullptr), FMenu(Menu), FTrackButton(Button) {
    Menu->FreeNotification(this);
    GTracker = this;
  }
  ~TMenuTracker() override {
    CloseFrom(0);
    if (FMouseHook) UnhookWindowsHookEx(FMouseHook);
    if (FKeyHook) UnhookWindowsHookEx(FKeyHook);
    if (FCaptureWnd) DestroyWindow(FCaptureWnd);
    GTracker = nullptr;
  }

  // Setting out
  void OpenPopup(TMenuItem* Root, TPoint Pos, TPopupAlignment Alignment) {
    TPopupLayout Layout = LayoutPopup(Root);
    const TRect Bounds = PlacePopup(Pos, Layout.Size, Alignment, Pos.X, Pos.Y);
    OpenLevel(Root, Bounds, std::move(Layout));
  }
  void TrackBarOf(TCustomForm* Form) {
    FForm = Form;
    Form->FreeNotification(this);
    FMinLevels = 0;
  }
  void SetBarHot(int Index, bool Open, bool SelectFirst);

  // The modal loop; the item chosen (alive), or nullptr.
  TMenuItem* Run();

  // Notices
  void Cancel() {
    FDone = true;
    FChosen = nullptr;
  }
  bool Tracks(const TMenu* Menu) const { return FMenu == Menu; }
  void MenuChanged(bool Rebuild);
  bool BarState(const TCustomForm* Form, int& Hot, bool& Open) const {
    if (!FForm || FForm != Form) return false;
    Hot = FBarHot;
    Open = FBarOpen;
    return true;
  }
  bool PaintLevel(HWND Wnd);
  TRect ItemScreenRect(const TMenuItem* Item) const;

  // Input, from the session's hooks: true when the message is taken
  LRESULT MouseHook(UINT Msg, const MOUSEHOOKSTRUCT& Info);
  LRESULT KeyHook(WORD Key, LPARAM KeyData);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  struct TLevel {
    TMenuItem* Parent = nullptr;   // nullptr once it went away
    HWND Wnd = nullptr;
    TPopupLayout Layout;
    TRect Bounds;                  // screen
    int Hot = -1;
  };

  // Levels
  void OpenLevel(TMenuItem* Parent, const TRect& Bounds, TPopupLayout Layout);
  void CloseFrom(int Level);
  void SetHot(int Level, int Index);
  void OpenSubMenu(int Level, bool SelectFirst);
  bool Prepare(TMenuItem* Item);
  void Activate(int Level, int Index, bool SelectFirst);
  void Choose(TMenuItem* Item);
  int LevelAt(TPoint P) const;
  int ItemAt(int Level, TPoint P) const;
  TMenuItem* HotItem(int Level) const;
  int Deepest() const { return int(FLevels.size()) - 1; }

  // The bar
  TMainMenu* BarMenu() const { return static_cast<TMainMenu*>(FMenu); }
  bool BarAt(TPoint P, int& Index) const;
  TRect BarItemScreenRect(int Index) const;
  void ActivateBarItem(int Index, bool SelectFirst);
  void StepBar(int Direction);

  // Input
  void MouseMove(TPoint P);
  void ButtonDown(TPoint P);
  void ButtonUp(TPoint P, bool Right);
  void KeyDown(WORD Key);
  void CharTyped(char Key);
  bool StillValid() const;

  TMenu* FMenu;                      // nullptr once it went away
  TTrackButton FTrackButton;
  std::vector<TLevel> FLevels;
  int FMinLevels = 1;                // a popup closes with its first level; a bar stays
  TCustomForm* FForm = nullptr;      // the form whose bar is tracked
  int FBarHot = -1;
  bool FBarOpen = false;
  HWND FCaptureWnd = nullptr;
  HHOOK FMouseHook = nullptr;
  HHOOK FKeyHook = nullptr;
  TMenuItem* FChosen = nullptr;
  bool FDone = false;
};

// ---- Levels -----------------------------------------------------------------------------------

void TMenuTracker::OpenLevel(TMenuItem* Parent, const TRect& Bounds, TPopupLayout Layout) {
  TLevel Level;
  Level.Parent = Parent;
  Level.Layout = std::move(Layout);
  Level.Bounds = Bounds;
  Level.Wnd = CreatePopupWindow(Bounds);
  if (!Level.Wnd) return;
  Parent->FreeNotification(this);
  FLevels.push_back(std::move(Level));
  SetWindowPos(FLevels.back().Wnd, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void TMenuTracker::CloseFrom(int Level) {
  while (int(FLevels.size()) > std::max(Level, 0)) {
    TLevel L = std::move(FLevels.back());
    FLevels.pop_back();
    if (L.Parent) RemoveFreeNotification(L.Parent);
    DestroyWindow(L.Wnd);
  }
}

TMenuItem* TMenuTracker::HotItem(int Level) const {
  if (Level < 0 || Level >= int(FLevels.size())) return nullptr;
  const TLevel& L = FLevels[size_t(Level)];
  if (!L.Parent || L.Hot < 0 || L.Hot >= L.Parent->Count()) return nullptr;
  return L.Parent->Items(L.Hot);
}

void TMenuTracker::SetHot(int Level, int Index) {
  TLevel& L = FLevels[size_t(Level)];
  if (L.Hot == Index) return;
  for (int I : {L.Hot, Index})
    if (I >= 0 && I < int(L.Layout.Items.size())) InvalidateRect(L.Wnd, &L.Layout.Items[size_t(I)], FALSE);
  L.Hot = Index;
}

// A parent item hears its click before its sub-menu opens, so that its handler can bring the
// sub-items up to date; false when the session or the item is gone or has nothing to show.
bool TMenuTracker::Prepare(TMenuItem* Item) {
  TComponentGuard Alive(Item);
  Item->Click();
  return !FDone && Alive.Alive() && Item->IsReachable() && HasSubMenu(Item);
}

void TMenuTracker::OpenSubMenu(int Level, bool SelectFirst) {
  TMenuItem* Item = HotItem(Level);
  if (!Item || !Item->Enabled() || !HasSubMenu(Item)) return;
  CloseFrom(Level + 1);
  if (!Prepare(Item) || HotItem(Level) != Item) return;
  const TLevel& L = FLevels[size_t(Level)];
  const TRect Row = L.Layout.Items[size_t(L.Hot)].Offset(L.Bounds.Left, L.Bounds.Top);
  TPopupLayout Layout = LayoutPopup(Item);
  const TPoint At{L.Bounds.Right - 3, Row.Top - 3};
  const TRect Bounds = PlacePopup(At, Layout.Size, paLeft, L.Bounds.Left + 3, Row.Bottom + 3);
  OpenLevel(Item, Bounds, std::move(Layout));
  if (SelectFirst) SetHot(Deepest(), NextSelectable(Item, -1, 1));
}

// An item picked by the keyboard or the mouse: a sub-menu opens, a command is chosen.
void TMenuTracker::Activate(int Level, int Index, bool SelectFirst) {
  SetHot(Level, Index);
  TMenuItem* Item = HotItem(Level);
  if (!Item || !Item->Enabled()) return;
  if (HasSubMenu(Item)) OpenSubMenu(Level, SelectFirst);
  else Choose(Item);
}

void TMenuTracker::Choose(TMenuItem* Item) {
  FChosen = Item;
  Item->FreeNotification(this);
  FDone = true;
}

int TMenuTracker::LevelAt(TPoint P) const {
  for (int L = Deepest(); L >= 0; --L)
    if (FLevels[size_t(L)].Bounds.Contains(P)) return L;
  return -1;
}

int TMenuTracker::ItemAt(int Level, TPoint P) const {
  const TLevel& L = FLevels[size_t(Level)];
  if (!L.Parent) return -1;
  const TPoint Local{P.X - L.Bounds.Left, P.Y - L.Bounds.Top};
  for (int I = 0; I < int(L.Layout.Items.size()) && I < L.Parent->Count(); ++I)
    if (L.Layout.Items[size_t(I)].Contains(Local)) return L.Parent->Items(I)->IsLine() ? -1 : I;
  return -1;
}

bool TMenuTracker::PaintLevel(HWND Wnd) {
  for (const TLevel& L : FLevels) {
    if (L.Wnd != Wnd) continue;
    PAINTSTRUCT Paint;
    const HDC Dc = BeginPaint(Wnd, &Paint);
    if (L.Parent) PaintPopup(Dc, L.Parent, L.Layout, L.Hot);
    EndPaint(Wnd, &Paint);
    return true;
  }
  return false;
}

TRect TMenuTracker::ItemScreenRect(const TMenuItem* Item) const {
  for (const TLevel& L : FLevels) {
    const int I = L.Parent ? L.Parent->IndexOf(Item) : -1;
    if (I >= 0 && I < int(L.Layout.Items.size()) && !L.Layout.Items[size_t(I)].IsEmpty())
      return L.Layout.Items[size_t(I)].Offset(L.Bounds.Left, L.Bounds.Top);
  }
  return {};
}

void TMenuTracker::MenuChanged(bool Rebuild) {
  for (TLevel& L : FLevels) {
    if (!L.Parent) continue;
    if (Rebuild) {
      L.Layout = LayoutPopup(L.Parent);
      L.Bounds = Bounds(L.Bounds.Left, L.Bounds.Top, L.Layout.Size.cx, L.Layout.Size.cy);
      SetWindowPos(L.Wnd, nullptr, 0, 0, L.Bounds.Width(), L.Bounds.Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (L.Hot >= L.Parent->Count() || (L.Hot >= 0 && !L.Parent->Items(L.Hot)->Visible())) L.Hot = -1;
    }
    InvalidateRect(L.Wnd, nullptr, FALSE);
  }
  if (FForm) RedrawBar(FForm, FBarHot, FBarOpen);
}

void TMenuTracker::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FChosen) FChosen = nullptr;
  if (AComponent == FMenu || AComponent == FForm) {
    // The items go with the menu: nothing of them may be touched any more.
    FMenu = nullptr;
    FForm = nullptr;
    for (TLevel& L : FLevels) L.Parent = nullptr;
    Cancel();
    return;
  }
  for (int L = 0; L < int(FLevels.size()); ++L)
    if (FLevels[size_t(L)].Parent == AComponent) {
      FLevels[size_t(L)].Parent = nullptr;
      CloseFrom(L);
      if (L < FMinLevels) Cancel();
      return;
    }
}

// ---- The bar ------------------------------------------------------------------------------------

TRect TMenuTracker::BarItemScreenRect(int Index) const {
  if (!FForm || !FMenu || Index < 0) return {};
  const std::vector<TRect> Items = LayoutBar(BarMenu(), MenuBarRect(FForm));
  if (Index >= int(Items.size()) || Items[size_t(Index)].IsEmpty()) return {};
  RECT Window;
  GetWindowRect(FForm->Handle(), &Window);
  return Items[size_t(Index)].Offset(Window.Left, Window.Top);
}

bool TMenuTracker::BarAt(TPoint P, int& Index) const {
  Index = -1;
  if (!FForm || !FMenu || !FForm->HandleAllocated()) return false;
  RECT Window;
  GetWindowRect(FForm->Handle(), &Window);
  const TRect Bar = MenuBarRect(FForm);
  if (!Bar.Offset(Window.Left, Window.Top).Contains(P)) return false;
  const std::vector<TRect> Items = LayoutBar(BarMenu(), Bar);
  for (int I = 0; I < int(Items.size()); ++I)
    if (Items[size_t(I)].Offset(Window.Left, Window.Top).Contains(P)) Index = I;
  return true;
}

void TMenuTracker::SetBarHot(int Index, bool Open, bool SelectFirst) {
  CloseFrom(0);
  FBarHot = Index;
  FBarOpen = false;
  TMenuItem* Item = FMenu && Index >= 0 && Index < FMenu->Items()->Count() ? FMenu->Items()->Items(Index) : nullptr;
  if (Open && Item && Item->Enabled() && HasSubMenu(Item) && Prepare(Item) && FForm) {
    const TRect Row = BarItemScreenRect(Index);
    TPopupLayout Layout = LayoutPopup(Item);
    const TRect Bounds = PlacePopup({Row.Left, Row.Bottom}, Layout.Size, paLeft, Row.Right, Row.Top);
    OpenLevel(Item, Bounds, std::move(Layout));
    FBarOpen = true;
    if (SelectFirst) SetHot(0, NextSelectable(Item, -1, 1));
  }
  if (FForm) RedrawBar(FForm, FBarHot, FBarOpen);
}

void TMenuTracker::ActivateBarItem(int Index, bool SelectFirst) {
  if (!FMenu || Index < 0 || Index >= FMenu->Items()->Count()) return;
  TMenuItem* Item = FMenu->Items()->Items(Index);
  if (HasSubMenu(Item)) SetBarHot(Index, true, SelectFirst);
  else if (Item->Enabled()) Choose(Item);
}

void TMenuTracker::StepBar(int Direction) {
  if (!FMenu) return;
  const int Next = NextSelectable(FMenu->Items(), FBarHot, Direction);
  if (Next >= 0) SetBarHot(Next, FBarOpen, true);
}

// ---- Input --------------------------------------------------------------------------------------

LRESULT TMenuTracker::MouseHook(UINT Msg, const MOUSEHOOKSTRUCT& Info) {
  if (FDone) return 0;
  const TPoint P{Info.pt.X, Info.pt.Y};
  switch (Msg) {
    case WM_MOUSEMOVE: case WM_NCMOUSEMOVE: MouseMove(P); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
      ButtonDown(P);
      break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: ButtonUp(P, false); break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: ButtonUp(P, true); break;
    default: break;
  }
  return 1;
}

LRESULT TMenuTracker::KeyHook(WORD Key, LPARAM KeyData) {
  if (FDone) return 0;
  if (KeyData & KeyUpBit) return 1;
  if (const char Accelerator = AcceleratorOfKey(Key)) CharTyped(Accelerator);
  else KeyDown(Key);
  return 1;
}

void TMenuTracker::MouseMove(TPoint P) {
  const int L = LevelAt(P);
  if (L >= 0) {
    const int I = ItemAt(L, P);
    if (I < 0) {
      if (L == Deepest()) SetHot(L, -1);
      return;
    }
    if (I == FLevels[size_t(L)].Hot) return;
    CloseFrom(L + 1);
    SetHot(L, I);
    OpenSubMenu(L, false);
    return;
  }
  int Bar;
  if (BarAt(P, Bar)) {
    if (Bar >= 0 && Bar != FBarHot) SetBarHot(Bar, FBarOpen, false);
    return;
  }
  if (!FLevels.empty()) SetHot(Deepest(), -1);
}

// A press outside the menus ends the session and goes nowhere else.
void TMenuTracker::ButtonDown(TPoint P) {
  if (LevelAt(P) >= 0) return;
  int Bar;
  if (BarAt(P, Bar)) {
    if (Bar >= 0 && Bar == FBarHot && FBarOpen) Cancel();
    else if (Bar >= 0) SetBarHot(Bar, true, false);
    return;
  }
  Cancel();
}

void TMenuTracker::ButtonUp(TPoint P, bool Right) {
  if (Right && FTrackButton == tbLeftButton) return;
  const int L = LevelAt(P);
  if (L >= 0) {
    const int I = ItemAt(L, P);
    if (I < 0) return;
    TMenuItem* Item = FLevels[size_t(L)].Parent->Items(I);
    if (!HasSubMenu(Item) && Item->Enabled()) Choose(Item);
    return;
  }
  int Bar;
  if (BarAt(P, Bar) && Bar >= 0 && Bar == FBarHot && !FBarOpen) ActivateBarItem(Bar, false);
}

void TMenuTracker::KeyDown(WORD Key) {
  const int D = Deepest();
  switch (Key) {
    case VK_ESCAPE:
      if (int(FLevels.size()) > FMinLevels) {
        CloseFrom(D);
        if (FLevels.empty() && FForm) {
          FBarOpen = false;
          RedrawBar(FForm, FBarHot, FBarOpen);
        }
      } else {
        Cancel();
      }
      break;
    case VK_MENU:
    case VK_F10: Cancel(); break;
    case VK_UP:
    case VK_DOWN:
      if (D >= 0 && FLevels[size_t(D)].Parent)
        SetHot(D, NextSelectable(FLevels[size_t(D)].Parent, FLevels[size_t(D)].Hot, Key == VK_DOWN ? 1 : -1));
      else if (FForm && Key == VK_DOWN)
        ActivateBarItem(FBarHot, true);
      break;
    case VK_RIGHT: {
      TMenuItem* Item = HotItem(D);
      if (Item && Item->Enabled() && HasSubMenu(Item)) OpenSubMenu(D, true);
      else if (FForm) StepBar(1);
      break;
    }
    case VK_LEFT:
      if (D >= 1) CloseFrom(D);
      else if (FForm) StepBar(-1);
      break;
    case VK_RETURN:
      if (D >= 0) Activate(D, FLevels[size_t(D)].Hot, true);
      else if (FForm) ActivateBarItem(FBarHot, true);
      break;
    default: break;
  }
}

// An accelerator: the item it names opens or runs; when several items share it, each press
// only moves to the next of them.
void TMenuTracker::CharTyped(char Key) {
  const int D = Deepest();
  TMenuItem* Parent = D >= 0 ? FLevels[size_t(D)].Parent : (FForm && FMenu ? FMenu->Items() : nullptr);
  if (!Parent) return;
  const int Current = D >= 0 ? FLevels[size_t(D)].Hot : FBarHot;
  const int First = FindAccelerator(Parent, Key, Current);
  if (First < 0) {
    MessageBeep(0);
    return;
  }
  const bool Unique = FindAccelerator(Parent, Key, First) == First;
  if (D >= 0) {
    if (Unique) Activate(D, First, true);
    else SetHot(D, First);
  } else {
    if (Unique) ActivateBarItem(First, true);
    else SetBarHot(First, false, false);
  }
}

bool TMenuTracker::StillValid() const {
  if (!FMenu || GetCapture() != FCaptureWnd) return false;
  if (FForm && (!FForm->HandleAllocated() || !IsWindowVisible(FForm->Handle()))) return false;
  return !ApplicationExists() || !Application->Terminated();
}

// ---- The loop -------------------------------------------------------------------------------------

TMenuItem* TMenuTracker::Run() {
  if (FLevels.empty() && !FForm) return nullptr;
  FCaptureWnd = CreatePopupWindow({});
  SetCapture(FCaptureWnd);
  FMouseHook = SetWindowsHookCallback(WH_MOUSE, [](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
    if (Code < 0 || !GTracker) return 0;
    return GTracker->MouseHook(UINT(WParam), *reinterpret_cast<const MOUSEHOOKSTRUCT*>(LParam));
  });
  FKeyHook = SetWindowsHookCallback(WH_KEYBOARD, [](int Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
    return Code < 0 || !GTracker ? 0 : GTracker->KeyHook(WORD(WParam), LParam);
  });
  while (!FDone) {
    if (!StillValid()) {
      Cancel();
      break;
    }
    MSG Msg;
    if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      Application->HandleMessage();
      continue;
    }
    if (Msg.message == WM_QUIT) {
      PostQuitMessage(int(Msg.wParam));
      Cancel();
    } else if (Msg.message != WM_CHAR && Msg.message != WM_SYSCHAR) {
      // Text typed while the menu is open is its accelerators (taken from the keys): it does
      // not reach the controls.
      TranslateMessage(&Msg);
      DispatchMessage(&Msg);
    }
  }
  CloseFrom(0);
  if (GetCapture() == FCaptureWnd) ReleaseCapture();
  if (FForm) RedrawBar(FForm, -1, false);
  return FChosen;
}

LRESULT PopupWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      if (GTracker && GTracker->PaintLevel(Wnd)) return 0;
      break;
    default: break;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

}  // namespace

// ---- The entry points -----------------------------------------------------------------------------

TMenuItem* TrackPopup(TPopupMenu* Menu, TPoint Pos, TPopupAlignment Alignment, TTrackButton Button) {
  if (GTracker || !HasSubMenu(Menu->Items())) return nullptr;
  TMenuTracker Tracker(Menu, Button);
  Tracker.OpenPopup(Menu->Items(), Pos, Alignment);
  return Tracker.Run();
}

TMenuItem* TrackBar(TCustomForm* Form, TMainMenu* Menu, int Index, TBarStart Start, bool OpenAtStart) {
  if (GTracker || !Form->HandleAllocated()) return nullptr;
  TMenuTracker Tracker(Menu, tbLeftButton);
  Tracker.TrackBarOf(Form);
  Tracker.SetBarHot(Index, Start == TBarStart::Mouse || OpenAtStart, Start == TBarStart::Keyboard);
  return Tracker.Run();
}

void MenuChangedWhileTracking(TMenu* Menu, bool Rebuild) {
  if (GTracker && GTracker->Tracks(Menu)) GTracker->MenuChanged(Rebuild);
}

void MenuGoing(TMenu* Menu) {
  if (GTracker && GTracker->Tracks(Menu)) GTracker->Cancel();
}

bool TrackedBarState(const TCustomForm* Form, int& Hot, bool& Open) {
  return GTracker && GTracker->BarState(Form, Hot, Open);
}

TRect TrackedItemRect(const TMenuItem* Item) { return GTracker ? GTracker->ItemScreenRect(Item) : TRect{}; }

}  // namespace fw::menus_detail

namespace fw {

bool MenuTracking() { return menus_detail::GTracker != nullptr; }

void CancelMenuTracking() {
  if (menus_detail::GTracker) menus_detail::GTracker->Cancel();
}

}  // namespace fw
