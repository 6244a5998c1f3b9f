// Input: the input queue that injection fills, its translation into window messages when the
// queue is read (hit testing, capture, double clicks, hooks, activation), cursors and key state.
#include <array>
#include <cstdlib>
#include <deque>

#include "framework/win/Screen.h"
#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

// Order matters to nobody here, but the first three kinds are the mouse ones and share the mouse
// route; Key and Char go to the keyboard route.
enum class TEventKind : uint8_t { Move, Button, Wheel, Key, Char };

// A snapshot taken at injection. The message is built only when the queue is read, so its target
// follows the capture, focus and window layout of that moment, not of the injection.
struct TInputEvent {
  TEventKind Kind = TEventKind::Move;
  // Names the event for EraseEvent. Routing can run window code that reads the queue itself, so a
  // position in the deque may no longer mean the same event afterwards.
  uint64_t Seq = 0;
  TPoint Pos;                       // cursor position when the event happened
  TMouseButtonId Button = TMouseButtonId::Left;
  bool Down = false;
  int Delta = 0;
  int Vk = 0;
  TKeyText Text = TKeyText::Translate;
  char32_t Ch = 0;
  DWORD Time = 0;
  WPARAM MouseKeys = 0;             // MK_* right after the event
  bool Alt = false;
  bool WasDown = false;             // the key was already down: an auto-repeat
};

// The last button press taken from the queue, against which the next press is compared. The window
// is kept as a handle, so nothing is dereferenced if it has gone since.
struct TLastClick {
  bool Valid = false;
  HWND Wnd = nullptr;
  TMouseButtonId Button = TMouseButtonId::Left;
  bool Client = true;
  DWORD Time = 0;
  TPoint Pos;
};

struct TInputState {
  std::deque<TInputEvent> Events;
  uint64_t NextSeq = 1;
  TPoint Cursor{kDefaultScreenWidth / 2, kDefaultScreenHeight / 2};
  bool Clipped = false;
  TRect Clip;
  // Key state as of the latest injection: bit 0x80 means down, bit 0x01 is the toggle.
  std::array<BYTE, 256> Async{};
  // The same layout, but as of the last event removed from the queue, so it can lag behind Async
  // while events wait.
  std::array<BYTE, 256> Sync{};
  HCURSOR Current = nullptr;
  int ShowCount = 0;
  UINT DoubleClickTime = 500;
  TLastClick LastClick;
  // A keyboard hook took a key press whose text comes separately: that text is dropped too,
  // as a key the hook swallows never reaches the translation that would make its character.
  bool DropText = false;
};

// The initializer calls LoadCursor, which must not call In() itself: that would re-enter the
// static while it is still being built.
TInputState& In() {
  static TInputState S = [] {
    TInputState Initial;
    Initial.Current = LoadCursor(nullptr, IDC_ARROW);
    return Initial;
  }();
  return S;
}

// A message made from an event, with what the hook and the router need to know.
struct TRouted {
  MSG Msg;
  TWindow* Target = nullptr;
  LRESULT Hit = HTCLIENT;
  bool Mouse = false;
  bool DoubleClick = false;
  bool Client = true;
};

bool IsMouseEvent(const TInputEvent& E) {
  return E.Kind == TEventKind::Move || E.Kind == TEventKind::Button ||
         E.Kind == TEventKind::Wheel;
}

int ButtonVk(TMouseButtonId B) {
  switch (B) {
    case TMouseButtonId::Left: return VK_LBUTTON;
    case TMouseButtonId::Right: return VK_RBUTTON;
    default: return VK_MBUTTON;
  }
}

UINT ButtonDownMsg(TMouseButtonId B, bool Client) {
  switch (B) {
    case TMouseButtonId::Left: return Client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
    case TMouseButtonId::Right: return Client ? WM_RBUTTONDOWN : WM_NCRBUTTONDOWN;
    default: return Client ? WM_MBUTTONDOWN : WM_NCMBUTTONDOWN;
  }
}

bool IsDown(const std::array<BYTE, 256>& Keys, int Vk) { return Keys[size_t(Vk & 0xFF)] & 0x80; }

// Reads Async, so an injector has to update the key state first if the flags are to include its
// own event.
WPARAM MouseKeysNow() {
  const auto& K = In().Async;
  WPARAM Keys = 0;
  if (IsDown(K, VK_LBUTTON)) Keys |= MK_LBUTTON;
  if (IsDown(K, VK_RBUTTON)) Keys |= MK_RBUTTON;
  if (IsDown(K, VK_MBUTTON)) Keys |= MK_MBUTTON;
  if (IsDown(K, VK_SHIFT)) Keys |= MK_SHIFT;
  if (IsDown(K, VK_CONTROL)) Keys |= MK_CONTROL;
  return Keys;
}

// Right and bottom edges are exclusive: on a screen 800 wide the largest X is 799. An empty area
// returns P unchanged, because std::clamp needs a lower bound no greater than the upper one.
TPoint ClampCursor(TPoint P) {
  const TInputState& S = In();
  TRect Area{0, 0, ScreenWidth(), ScreenHeight()};
  if (S.Clipped) Area = IntersectRect(Area, S.Clip);
  if (Area.IsEmpty()) return P;
  return {std::clamp(P.X, Area.Left, Area.Right - 1), std::clamp(P.Y, Area.Top, Area.Bottom - 1)};
}

// Stamps what all events share. Alt is read after the injector has updated Async, so the press of
// Alt itself already counts as made with Alt down.
void Push(TInputEvent E) {
  TInputState& S = In();
  E.Seq = S.NextSeq++;
  E.Time = GetTickCount();
  E.Alt = IsDown(S.Async, VK_MENU);
  S.Events.push_back(E);
}

// ---- Hit testing --------------------------------------------------------------------------

bool Skipped(const std::vector<HWND>& Skip, const TWindow* W) {
  return std::find(Skip.begin(), Skip.end(), W->Handle) != Skip.end();
}

// Visible children with their rectangles, cached until TreeStamp moves on. Whatever changes a
// child's order, rectangle or visibility must also change TreeStamp, or hit testing goes on using
// the old list.
const std::vector<TWindow::THitEntry>& HitEntries(TWindow* Parent) {
  if (Parent->HitStamp != Wm().TreeStamp) {
    Parent->HitEntries.clear();
    for (TWindow* C : Parent->Children)
      if (C->Style & WS_VISIBLE) Parent->HitEntries.push_back({C->Rect, C});
    Parent->HitStamp = Wm().TreeStamp;
  }
  return Parent->HitEntries;
}

// The deepest visible window under P by geometry alone; children before their parent.
TWindow* DeepestAt(TWindow* Parent, TPoint ParentClientOrigin, TPoint P,
                   const std::vector<HWND>& Skip) {
  const TPoint Local{P.X - ParentClientOrigin.X, P.Y - ParentClientOrigin.Y};
  // The first entry that contains the point wins, so the children must be listed front to back.
  for (const TWindow::THitEntry& E : HitEntries(Parent)) {
    if (!E.Rect.Contains(Local)) continue;
    TWindow* C = E.Child;
    const TRect R = E.Rect.Offset(ParentClientOrigin.X, ParentClientOrigin.Y);
    // Region coordinates start at the window's own top left corner, not at its client area.
    if (C->HasRegion && !C->Region.Contains(P.X - R.Left, P.Y - R.Top)) continue;
    // Skipping a window also leaves out its whole subtree, since the recursion below is never
    // reached for it.
    if (!Skip.empty() && Skipped(Skip, C)) continue;
    // Client is relative to the window rectangle: with R.Left 100 and Client.Left 8, the children
    // are placed from X 108.
    const TPoint Origin{R.Left + C->Client.Left, R.Top + C->Client.Top};
    // Children are tried only when P lies in the client area, so a point on the frame belongs to C
    // itself. C is also the answer when none of its children takes the point.
    if (!C->Children.empty() && C->Client.Offset(R.Left, R.Top).Contains(P))
      if (TWindow* D = DeepestAt(C, Origin, P, Skip)) return D;
    return C;
  }
  return nullptr;
}

// The window under P as the classic API finds it: the deepest one, asked with WM_NCHITTEST;
// one answering HTTRANSPARENT passes the point to the window beneath it.
TWindow* HitTestScreen(TPoint P, LRESULT& Hit) {
  TWindow* Desktop = Wm().Desktop;
  std::vector<HWND> Skip;
  // Window code answers each attempt and may destroy or rearrange windows, so the search restarts
  // from the desktop each time, and the bound keeps it from running forever.
  for (int Attempt = 0; Attempt < 256; ++Attempt) {
    TWindow* Candidate = DeepestAt(Desktop, {0, 0}, P, Skip);
    if (!Candidate) break;
    const HWND H = Candidate->Handle;
    Hit = SendTo(Candidate, WM_NCHITTEST, 0, PointToLParam(P.X, P.Y));
    // The window was destroyed while answering, so Candidate must not be touched again. It needs
    // no entry in Skip.
    if (!FindWindowRec(H)) continue;
    if (Hit != HTTRANSPARENT) return Candidate;
    Skip.push_back(H);
  }
  // With no taker the desktop gets the point as client area. Callers use the result without a null
  // check, so Desktop has to exist by then.
  Hit = HTCLIENT;
  return Desktop;
}

bool IsDoubleClick(const TInputEvent& E, const TWindow* Target, bool Client) {
  const TLastClick& L = In().LastClick;
  // The class style matters for client clicks only; a double click on the frame is recognized for
  // any class.
  if (Client && !(Target->Class->Style & CS_DBLCLKS)) return false;
  if (!L.Valid || L.Wnd != Target->Handle || L.Button != E.Button || L.Client != Client)
    return false;
  // Unsigned subtraction stays right when the tick count wraps: 0x00000010 minus 0xFFFFFFF0 gives
  // 32 ms.
  if (E.Time - L.Time > In().DoubleClickTime) return false;
  // The metric is the full width of the area, so half of it is allowed to each side: a metric of 4
  // accepts up to 2 pixels either way.
  return std::abs(E.Pos.X - L.Pos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(E.Pos.Y - L.Pos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// Builds the message without changing the input state, but the hit test sends WM_NCHITTEST, so
// window code can run even when a message is only peeked at.
bool RouteMouse(const TInputEvent& E, TRouted& R) {
  TWindow* Capture = FindWindowRec(Wm().Capture);
  R.Mouse = true;
  if (E.Kind == TEventKind::Wheel) {
    TWindow* Focus = FindWindowRec(Wm().Focus);
    // The wheel follows the focus, and falls back to the window under the cursor when nothing has
    // it. Its coordinates stay in screen space, and capture plays no part.
    R.Target = Focus ? Focus : HitTestScreen(E.Pos, R.Hit);
    R.Msg = {R.Target->Handle, WM_MOUSEWHEEL, MAKEWPARAM(WORD(E.MouseKeys), WORD(SHORT(E.Delta))),
             PointToLParam(E.Pos.X, E.Pos.Y), E.Time, E.Pos};
    // Undoes what the fallback hit test may have stored, so hooks see a wheel message as a client
    // one.
    R.Hit = HTCLIENT;
    return true;
  }
  // Capture bypasses the hit test and makes the message a client one even when the cursor is
  // outside the window, so client coordinates can be negative.
  if (Capture) {
    R.Target = Capture;
    R.Hit = HTCLIENT;
  } else {
    R.Target = HitTestScreen(E.Pos, R.Hit);
  }
  R.Client = Capture || R.Hit == HTCLIENT;
  UINT Msg;
  if (E.Kind == TEventKind::Move) {
    Msg = R.Client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
  } else {
    // For each button the down, up and double-click messages are consecutive, in client and frame
    // versions alike: WM_LBUTTONDOWN is 0x201, up 0x202, double click 0x203.
    const UINT DownMsg = ButtonDownMsg(E.Button, R.Client);
    if (E.Down) {
      R.DoubleClick = IsDoubleClick(E, R.Target, R.Client);
      Msg = R.DoubleClick ? DownMsg + 2 : DownMsg;
    } else {
      Msg = DownMsg + 1;
    }
  }
  // Client messages carry key flags and client coordinates; frame messages carry the hit code and
  // screen coordinates.
  if (R.Client) {
    const TPoint O = ClientOrigin(R.Target);
    R.Msg = {R.Target->Handle, Msg, E.MouseKeys, PointToLParam(E.Pos.X - O.X, E.Pos.Y - O.Y),
             E.Time, E.Pos};
  } else {
    R.Msg = {R.Target->Handle, Msg, WPARAM(R.Hit), PointToLParam(E.Pos.X, E.Pos.Y), E.Time, E.Pos};
  }
  return true;
}

// Packs the flags of a key message: repeat count 1, bit 24 extended key, 29 Alt, 30 previously
// down, 31 released. A plain release without Alt gives 0xC0000001. The extended test uses the
// sided code, so right Ctrl keeps its mark although the message says VK_CONTROL.
LPARAM KeyLParam(const TInputEvent& E) {
  static constexpr int Extended[] = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_PRIOR, VK_NEXT,
                                     VK_END,  VK_HOME, VK_INSERT, VK_DELETE, VK_DIVIDE, VK_RCONTROL,
                                     VK_RMENU};
  DWORD L = 1;
  if (std::find(std::begin(Extended), std::end(Extended), E.Vk) != std::end(Extended))
    L |= 1u << 24;
  if (E.Text == TKeyText::Separate) L |= 1u << 25;   // the presenter sends the text itself
  if (E.Alt) L |= 1u << 29;
  if (E.WasDown || !E.Down) L |= 1u << 30;
  if (!E.Down) L |= 1u << 31;
  // Going through LONG sign-extends a release, so its LPARAM is negative on 64-bit builds too.
  return LPARAM(LONG(L));
}

int GenericVk(int Vk) {
  switch (Vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return Vk;
  }
}

// Keys go to the focus window, or else the active one. With neither there is no message, and the
// reader then drops the event but still records the key state.
bool RouteKeyboard(const TInputEvent& E, TRouted& R) {
  TWindowManager& M = Wm();
  TWindow* Target = FindWindowRec(M.Focus);
  if (!Target) Target = FindWindowRec(M.Active);
  if (!Target) return false;
  R.Target = Target;
  if (E.Kind == TEventKind::Char) {
    R.Msg = {Target->Handle, E.Alt ? WM_SYSCHAR : WM_CHAR, WPARAM(E.Ch), 1, E.Time, E.Pos};
    return true;
  }
  const int Vk = GenericVk(E.Vk);
  const bool Ctrl = IsDown(In().Async, VK_CONTROL);
  // Ctrl together with Alt, as AltGr produces, counts as ordinary typing; F10 is a system key even
  // without Alt.
  const bool Sys = (E.Alt && !Ctrl) || Vk == VK_F10;
  const UINT Msg = E.Down ? (Sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (Sys ? WM_SYSKEYUP : WM_KEYUP);
  R.Msg = {Target->Handle, Msg, WPARAM(Vk), KeyLParam(E), E.Time, E.Pos};
  return true;
}

bool Route(const TInputEvent& E, TRouted& R) {
  return IsMouseEvent(E) ? RouteMouse(E, R) : RouteKeyboard(E, R);
}

// A zero range means any message. The window filter compares handles exactly, so messages for
// children of Filter do not match.
bool Matches(const MSG& M, const TWindow* Filter, UINT Min, UINT Max) {
  if (Filter && M.hwnd != Filter->Handle) return false;
  return (Min == 0 && Max == 0) || (M.message >= Min && M.message <= Max);
}

// The toggle flips only on the change from up to down, so auto-repeat leaves it alone. From 0x00 a
// press gives 0x81, the release 0x01, and the next press 0x80.
void SetKey(std::array<BYTE, 256>& Keys, int Vk, bool Down) {
  BYTE& K = Keys[size_t(Vk & 0xFF)];
  if (Down && !(K & 0x80)) K ^= 0x01;   // toggles on each press
  K = BYTE((K & 0x01) | (Down ? 0x80 : 0));
}

void SetKeyWithAggregate(std::array<BYTE, 256>& Keys, int Vk, bool Down) {
  SetKey(Keys, Vk, Down);
  const int Generic = GenericVk(Vk);
  if (Generic == Vk) return;
  // The right-hand code directly follows the left-hand one for all three modifiers, so Left + 1 is
  // the other side. Releasing left Shift while right Shift is held therefore keeps VK_SHIFT down.
  const int Left = Generic == VK_SHIFT ? VK_LSHIFT : Generic == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
  SetKey(Keys, Generic, IsDown(Keys, Left) || IsDown(Keys, Left + 1));
}

// Runs as an event leaves the queue, so that GetKeyState agrees with the message being handled
// rather than with later input.
void UpdateSyncState(const TInputEvent& E) {
  auto& Sync = In().Sync;
  if (E.Kind == TEventKind::Button) SetKey(Sync, ButtonVk(E.Button), E.Down);
  if (E.Kind == TEventKind::Key) SetKeyWithAggregate(Sync, E.Vk, E.Down);
}

void RememberClick(const TInputEvent& E, const TRouted& R) {
  TLastClick& L = In().LastClick;
  // A double click clears the record, so a quick third press starts a new pair instead of making
  // another double click.
  if (R.DoubleClick) {
    L.Valid = false;
    return;
  }
  L = {true, R.Target->Handle, E.Button, R.Client, E.Time, E.Pos};
}

// Returns false when the event is already gone, which tells the reader that someone else took it.
bool EraseEvent(uint64_t Seq) {
  auto& Events = In().Events;
  for (auto It = Events.begin(); It != Events.end(); ++It)
    if (It->Seq == Seq) {
      Events.erase(It);
      return true;
    }
  return false;
}

// What a removed mouse message still goes through before it is handed out: the hooks, the
// disabled check, click activation and WM_SETCURSOR. False when it is swallowed on the way.
bool DeliverMouse(const TInputEvent& E, TRouted& R) {
  // Recorded before anything can swallow the press, so a press eaten by a hook or by activation
  // can still be the first half of a double click.
  if (E.Kind == TEventKind::Button && E.Down) RememberClick(E, R);
  MOUSEHOOKSTRUCTEX Info{};
  Info.pt = E.Pos;
  Info.hwnd = R.Target->Handle;
  Info.wHitTestCode = UINT(R.Hit);
  Info.dwExtraInfo = 0;
  // The cast to WORD keeps the sign out of the upper bits before the shift: a delta of -120
  // becomes 0xFF880000.
  Info.mouseData = E.Kind == TEventKind::Wheel ? DWORD(WORD(SHORT(E.Delta))) << 16 : 0;
  const HWND H = R.Target->Handle;
  if (HasHooks(WH_MOUSE) && CallHooks(WH_MOUSE, HC_ACTION, R.Msg.message, LPARAM(&Info)))
    return false;
  // Each call into hooks or window procedures may destroy the target, so it is looked up again by
  // handle. The disabled check comes after the hooks, which thus see clicks on disabled windows as
  // well.
  TWindow* Target = FindWindowRec(H);
  if (!Target || !IsEnabledChain(Target)) return false;
  // Sampled before activation runs window code, so a capture taken during it does not suppress
  // WM_SETCURSOR.
  const bool Captured = Wm().Capture != nullptr;
  if (E.Kind == TEventKind::Button && E.Down) {
    TWindow* Top = TopLevelOf(Target);
    if (Top && IsTopLevel(Top) && !(Top->ExStyle & WS_EX_NOACTIVATE) && Wm().Active != Top->Handle) {
      const LRESULT A = SendTo(Target, WM_MOUSEACTIVATE, WPARAM(Top->Handle),
                               MAKELPARAM(WORD(R.Hit), WORD(R.Msg.message)));
      if (A == MA_ACTIVATE || A == MA_ACTIVATEANDEAT)
        if (TWindow* T = FindWindowRec(Top->Handle)) ActivateTopLevel(T, WA_CLICKACTIVE, true);
      // The eating answers discard the press itself; for MA_ACTIVATEANDEAT the activation has been
      // done by now.
      if (A == MA_ACTIVATEANDEAT || A == MA_NOACTIVATEANDEAT) return false;
    }
  }
  if (!Captured && E.Kind != TEventKind::Wheel)
    if (TWindow* T = FindWindowRec(H))
      SendTo(T, WM_SETCURSOR, WPARAM(H), MAKELPARAM(WORD(R.Hit), WORD(R.Msg.message)));
  // The cursor handler may have destroyed the window, and then the message has no receiver left.
  return FindWindowRec(H) != nullptr;
}

// System move or size tracking takes the mouse while it runs; Escape cancels it.
bool TrackerWants(const TInputEvent& E) {
  return IsMouseEvent(E) || (E.Kind == TEventKind::Key && E.Down && E.Vk == VK_ESCAPE);
}

// Expects events that passed TrackerWants, so a key here can only be Escape going down. Other
// buttons, presses and the wheel are swallowed without effect while tracking runs.
void FeedTracker(const TInputEvent& E) {
  if (E.Kind == TEventKind::Move)
    SysTrackMouseMove(E.Pos);
  else if (E.Kind == TEventKind::Button && !E.Down && E.Button == TMouseButtonId::Left)
    SysTrackButtonUp(E.Pos);
  else if (E.Kind == TEventKind::Key)
    SysTrackCancel();
}

}  // namespace

// Events count even if reading them would yield no message, such as a key with no window to
// receive it.
bool HasPendingInput() { return !In().Events.empty(); }

// Walks the queue from the oldest event until one becomes a message that passes the filter.
// Peeking leaves the queue and key state as they are and skips hooks and activation; removing runs
// all of that and may discard events on the way.
bool TakeInputMessage(MSG& Msg, TWindow* Filter, UINT Min, UINT Max, bool Remove) {
  TInputState& S = In();
  size_t I = 0;
  while (I < S.Events.size()) {
    // A copy, because routing and hooks can run nested loops that change the deque under a
    // reference.
    const TInputEvent E = S.Events[I];
    if (SysTrackActive() && TrackerWants(E)) {
      if (!Remove) {
        ++I;
        continue;
      }
      EraseEvent(E.Seq);
      UpdateSyncState(E);
      FeedTracker(E);
      continue;
    }
    TRouted R;
    const bool Routed = Route(E, R);
    // Events outside the filter stay queued in order for a later read.
    if (Routed && !Matches(R.Msg, Filter, Min, Max)) {
      ++I;
      continue;
    }
    if (!Remove) {
      if (!Routed) {
        ++I;
        continue;
      }
      Msg = R.Msg;
      return true;
    }
    if (!EraseEvent(E.Seq)) {   // taken by a nested loop while we were routing it
      // The positions have shifted, so the scan starts over from the front.
      I = 0;
      continue;
    }
    // Done before the hooks and window code run, so they already see this key or button in its new
    // state.
    UpdateSyncState(E);
    // The flag stays set here, so all text up to the next key press is dropped, even when one key
    // yields several characters.
    if (E.Kind == TEventKind::Char && S.DropText) continue;
    // Cleared before the hook is asked, which may set it again for this very press.
    if (E.Kind == TEventKind::Key && E.Down) S.DropText = false;
    if (!Routed) continue;
    if (R.Mouse) {
      if (!DeliverMouse(E, R)) continue;
    } else if (E.Kind == TEventKind::Key && HasHooks(WH_KEYBOARD) &&
               CallHooks(WH_KEYBOARD, HC_ACTION, R.Msg.wParam, R.Msg.lParam)) {
      S.DropText = E.Down && E.Text == TKeyText::Separate;
      continue;
    }
    Msg = R.Msg;
    return true;
  }
  return false;
}

// Drops queued events, key states, clipping and click memory, and restarts the sequence numbers. A
// fresh state has no cursor, so the arrow is put back by hand.
void ResetInput() {
  TInputState& S = In();
  const HCURSOR Arrow = LoadCursor(nullptr, IDC_ARROW);
  S = TInputState();
  S.Current = Arrow;
}

}  // namespace detail

using namespace detail;

// ---- Injection ----------------------------------------------------------------------------

void InjectMouseMove(int X, int Y) {
  TInputState& S = In();
  const TPoint To = ClampCursor({X, Y});
  if (To == S.Cursor) return;   // the mouse did not move
  S.Cursor = To;
  // Only a move at the very end is updated, so a move never slips past a click or key. Its
  // MouseKeys remain right, because any button or key change would have queued an event after it.
  if (!S.Events.empty() && S.Events.back().Kind == TEventKind::Move) {
    S.Events.back().Pos = S.Cursor;      // moves coalesce, as the classic queue does
    S.Events.back().Time = GetTickCount();
    return;
  }
  TInputEvent E;
  E.Kind = TEventKind::Move;
  E.Pos = S.Cursor;
  E.MouseKeys = MouseKeysNow();
  Push(E);
}

void InjectMouseButton(TMouseButtonId Button, bool Down) {
  TInputState& S = In();
  // Comes before MouseKeysNow, so a left press carries MK_LBUTTON and its release no longer does.
  SetKey(S.Async, ButtonVk(Button), Down);
  TInputEvent E;
  E.Kind = TEventKind::Button;
  E.Pos = S.Cursor;
  E.Button = Button;
  E.Down = Down;
  E.MouseKeys = MouseKeysNow();
  Push(E);
}

void InjectMouseWheel(int Delta) {
  TInputEvent E;
  E.Kind = TEventKind::Wheel;
  E.Pos = In().Cursor;
  E.Delta = Delta;
  E.MouseKeys = MouseKeysNow();
  Push(E);
}

void InjectKey(int VirtualKey, bool Down, TKeyText Text) {
  if (VirtualKey <= 0 || VirtualKey > 0xFE) return;
  TInputState& S = In();
  int Vk = VirtualKey;
  // A modifier given without a side counts as the left one. The generic state is computed from the
  // two sides, so setting it alone would be lost at the next sided event.
  if (Vk == VK_SHIFT) Vk = VK_LSHIFT;
  if (Vk == VK_CONTROL) Vk = VK_LCONTROL;
  if (Vk == VK_MENU) Vk = VK_LMENU;
  TInputEvent E;
  E.Kind = TEventKind::Key;
  E.Pos = S.Cursor;
  E.Vk = Vk;
  E.Down = Down;
  E.Text = Text;
  // Must be read before the state changes on the next line, or each press would look like an
  // auto-repeat.
  E.WasDown = IsDown(S.Async, Vk);
  SetKeyWithAggregate(S.Async, Vk, Down);
  Push(E);
}

// Leaves the key state alone. The code point later goes into wParam whole, not split into
// surrogates.
void InjectChar(char32_t CodePoint) {
  TInputEvent E;
  E.Kind = TEventKind::Char;
  E.Pos = In().Cursor;
  E.Ch = CodePoint;
  Push(E);
}

// ---- Hit testing --------------------------------------------------------------------------

HWND WindowFromPoint(POINT Point) {
  LRESULT Hit;
  return HitTestScreen(Point, Hit)->Handle;
}

// Looks at direct children by geometry alone and sends no messages. Point is in the parent's
// client coordinates: outside the client area the result is null, inside it but on no child the
// parent itself.
HWND ChildWindowFromPointEx(HWND ParentWnd, POINT Point, UINT Flags) {
  TWindow* P = FindWindowRec(ParentWnd);
  if (!P) return nullptr;
  if (!TRect{0, 0, P->Client.Width(), P->Client.Height()}.Contains(Point)) return nullptr;
  for (TWindow* C : P->Children) {
    if ((Flags & CWP_SKIPINVISIBLE) && !(C->Style & WS_VISIBLE)) continue;
    if ((Flags & CWP_SKIPDISABLED) && (C->Style & WS_DISABLED)) continue;
    if ((Flags & CWP_SKIPTRANSPARENT) && (C->ExStyle & WS_EX_TRANSPARENT)) continue;
    if (!C->Rect.Contains(Point)) continue;
    if (C->HasRegion && !C->Region.Contains(Point.X - C->Rect.Left, Point.Y - C->Rect.Top))
      continue;
    return C->Handle;
  }
  return ParentWnd;
}

// CWP_ALL skips nothing, so hidden and disabled children are found too.
HWND ChildWindowFromPoint(HWND ParentWnd, POINT Point) {
  return ChildWindowFromPointEx(ParentWnd, Point, CWP_ALL);
}

// ---- Cursor -------------------------------------------------------------------------------

BOOL ClipCursor(const RECT* Rect) {
  TInputState& S = In();
  S.Clipped = Rect != nullptr;
  if (Rect) S.Clip = *Rect;
  // A cursor left outside the new area is pulled in as a mouse move, so windows get a message for
  // it.
  const TPoint Clamped = ClampCursor(S.Cursor);
  if (Clamped != S.Cursor) InjectMouseMove(Clamped.X, Clamped.Y);
  return TRUE;
}

BOOL GetClipCursor(RECT* Rect) {
  if (!Rect) return FALSE;
  const TInputState& S = In();
  const TRect Screen{0, 0, ScreenWidth(), ScreenHeight()};
  *Rect = S.Clipped ? IntersectRect(S.Clip, Screen) : Screen;
  return TRUE;
}

BOOL GetCursorPos(POINT* Point) {
  if (!Point) return FALSE;
  *Point = In().Cursor;
  return TRUE;
}

// Goes through injection, so it obeys clipping and queues a move, unless the cursor is already
// there.
BOOL SetCursorPos(int X, int Y) {
  InjectMouseMove(X, Y);
  return TRUE;
}

namespace {

// A cursor's place in this table determines its handle, so reordering entries changes the handles.
constexpr WORD kCursorIds[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                               32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};

// Handles are computed, not allocated, so the same cursor has the same handle on each load. Adding
// 1 keeps the index part from being zero.
HCURSOR CursorFor(size_t Index) {
  return reinterpret_cast<HCURSOR>(
      UINT_PTR((uint64_t(1) << 32) | (uint64_t(THandleKind::Cursor) << kHandleIndexBits) |
               (Index + 1)));
}

}  // namespace

// Knows only the numeric system identifiers; a cursor named by a string gives null, and the
// instance is ignored.
HCURSOR LoadCursor(HINSTANCE, LPCSTR Name) {
  if (!Name || !IS_INTRESOURCE(Name)) return nullptr;
  const WORD Id = WORD(UINT_PTR(Name));
  for (size_t I = 0; I < std::size(kCursorIds); ++I)
    if (kCursorIds[I] == Id) return CursorFor(I);
  return nullptr;
}

int GetCursorResourceId(HCURSOR Cursor) {
  for (size_t I = 0; I < std::size(kCursorIds); ++I)
    if (CursorFor(I) == Cursor) return kCursorIds[I];
  return 0;
}

HCURSOR SetCursor(HCURSOR Cursor) {
  TInputState& S = In();
  const HCURSOR Old = S.Current;
  S.Current = Cursor;
  return Old;
}

HCURSOR GetCursor() { return In().Current; }

// Calls nest: after two hides the count is -2, and it takes two shows to return to 0.
int ShowCursor(BOOL Show) { return Show ? ++In().ShowCount : --In().ShowCount; }

UINT GetDoubleClickTime() { return In().DoubleClickTime; }

// Zero restores the default of 500 ms.
BOOL SetDoubleClickTime(UINT Ms) {
  In().DoubleClickTime = Ms ? Ms : 500;
  return TRUE;
}

// ---- Keyboard state -----------------------------------------------------------------------

SHORT GetKeyState(int VirtualKey) {
  const BYTE K = In().Sync[size_t(VirtualKey & 0xFF)];
  // The upper bits make the result negative while the key is down, which callers test with < 0;
  // bit 0 is the toggle. A state of 0x81 returns 0xFF81.
  return SHORT(((K & 0x80) ? 0xFF80 : 0) | (K & 0x01));
}

SHORT GetAsyncKeyState(int VirtualKey) {
  // Reports only whether the key is down now, without the toggle.
  return SHORT((In().Async[size_t(VirtualKey & 0xFF)] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* KeyState) {
  if (!KeyState) return FALSE;
  // Copies all 256 states, so the buffer must hold that many bytes.
  std::copy(In().Sync.begin(), In().Sync.end(), KeyState);
  return TRUE;
}

namespace {

// The character a US keyboard gives for a key, or 0.
char32_t CharForKey(int Vk, bool Shift, bool Caps, bool Ctrl) {
  if (Ctrl) {
    // Ctrl with a letter gives its control code: Ctrl+C is 'C' - 'A' + 1 = 3.
    if (Vk >= 'A' && Vk <= 'Z') return char32_t(Vk - 'A' + 1);
    if (Vk == VK_BACK) return 0x7F;
    if (Vk == VK_RETURN) return '\n';
    return 0;
  }
  switch (Vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: break;
  }
  // Letter key codes equal the capital letters. Shift and Caps Lock cancel each other, so both
  // together give a small letter.
  if (Vk >= 'A' && Vk <= 'Z') return char32_t((Shift != Caps) ? Vk : Vk - 'A' + 'a');
  // The string is indexed by the digit, starting with 0: Shift+2 picks '@'.
  if (Vk >= '0' && Vk <= '9') return Shift ? char32_t(")!@#$%^&*("[Vk - '0']) : char32_t(Vk);
  if (Vk >= VK_NUMPAD0 && Vk <= VK_NUMPAD9) return char32_t('0' + Vk - VK_NUMPAD0);
  struct TOem { int Vk; char Plain, Shifted; };
  static constexpr TOem Oem[] = {{VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'},
                                 {VK_OEM_COMMA, ',', '<'},  {VK_OEM_MINUS, '-', '_'},
                                 {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                                 {VK_OEM_3, '`', '~'},      {VK_OEM_4, '[', '{'},
                                 {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},
                                 {VK_OEM_7, '\'', '"'},     {VK_OEM_102, '\\', '|'}};
  for (const TOem& O : Oem)
    if (O.Vk == Vk) return char32_t(Shift ? O.Shifted : O.Plain);
  return 0;
}

}  // namespace

BOOL TranslateMessage(const MSG* Msg) {
  if (!Msg || (Msg->message != WM_KEYDOWN && Msg->message != WM_SYSKEYDOWN)) return FALSE;
  // Ctrl with Alt held is not treated as Ctrl, so AltGr does not produce control codes. The state
  // read is that of the message being handled, not of later input.
  const bool Ctrl = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
  const char32_t Ch = CharForKey(int(Msg->wParam), GetKeyState(VK_SHIFT) < 0,
                                 GetKeyState(VK_CAPITAL) & 1, Ctrl);
  if (!Ch) return TRUE;
  const bool TextSeparate = DWORD(Msg->lParam) & (1u << 25);
  // Printable text arrives as its own Char event, and making it here too would double it. Control
  // characters such as Backspace and Enter are still made here.
  if (TextSeparate && Ch >= 32 && Ch != 0x7F) return TRUE;
  PostMessage(Msg->hwnd, Msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, WPARAM(Ch),
              Msg->lParam);
  return TRUE;
}

BOOL MessageBeep(UINT) { return TRUE; }

}  // namespace fw
