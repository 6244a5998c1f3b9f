// The default window procedure: non-client calculation, hit testing and painting, cursors,
// erasing, text, closing, and the caption drag, frame sizing and caption button tracking.
#include <algorithm>
#include <cstring>

#include "framework/win/NonClient.h"
#include "framework/win/WinGdi.h"
#include "framework/core/Utf8.h"

namespace fw {
namespace detail {
namespace {

// ---- Move, size and button tracking ---------------------------------------------------------
// Started by a press on the caption, the frame or a caption button; the input queue feeds it
// the mouse until the button comes up, so the tracking needs no modal loop.

enum class TTrackKind { None, Move, Size, Button };

// The one record of the drag or button press in progress; a default-constructed value means idle.
// It holds a handle rather than a TWindow pointer, so users look the window up again and notice
// when it has been destroyed.
struct TTrack {
  TTrackKind Kind = TTrackKind::None;
  HWND Wnd = nullptr;
  LRESULT Hit = HTNOWHERE;
  TPoint Start;
  TRect StartRect;                    // parent client coordinates
  // Filled only for TTrackKind::Size; moves and button presses leave them at their defaults.
  TPoint MinTrack, MaxTrack;
  // The button state last painted, which lets mouse moves repaint only when the pointer crosses
  // the button's edge.
  bool Pushed = false;
};

TTrack& Track() {
  static TTrack T;
  return T;
}

// Copies what it still needs, then clears the state before releasing the capture or sending
// anything, so code reached from those calls already sees no track active.
void EndTrack() {
  TTrack& T = Track();
  const HWND H = T.Wnd;
  const bool Sizing = T.Kind == TTrackKind::Move || T.Kind == TTrackKind::Size;
  T = TTrack();
  if (Wm().Capture == H) ReleaseCapture();
  if (Sizing)
    if (TWindow* W = FindWindowRec(H)) SendTo(W, WM_EXITSIZEMOVE, 0, 0);
}

// A track still running is ended first, because there is only one record. The fields are filled
// before SetCapture and the first message, so handlers that call back find a complete state.
void BeginTrack(TWindow* W, TTrackKind Kind, LRESULT Hit, TPoint Screen) {
  if (Track().Kind != TTrackKind::None) EndTrack();
  TTrack& T = Track();
  T.Kind = Kind;
  T.Wnd = W->Handle;
  T.Hit = Hit;
  T.Start = Screen;
  T.StartRect = W->Rect;
  if (Kind == TTrackKind::Size) {
    const MINMAXINFO Info = QueryMinMaxInfo(W);
    T.MinTrack = Info.ptMinTrackSize;
    T.MaxTrack = Info.ptMaxTrackSize;
  }
  SetCapture(T.Wnd);
  // Looked up again by handle, since W could be stale if a handler destroyed the window during the
  // capture change.
  if (TWindow* Self = FindWindowRec(T.Wnd)) {
    if (Kind == TTrackKind::Button) {
      T.Pushed = true;
      NcPaintButton(Self, Hit, true);
    } else {
      SendTo(Self, WM_ENTERSIZEMOVE, 0, 0);
    }
  }
}

// Button rectangles are relative to the window's corner, so the screen point is shifted first:
// with the origin at (100, 50), screen (310, 60) is tested as (210, 10).
bool ButtonUnder(TWindow* W, LRESULT Hit, TPoint Screen) {
  const TPoint O = WindowOrigin(W);
  return NcButtonRect(W, Hit).Contains({Screen.X - O.X, Screen.Y - O.Y});
}

// Resizes from the starting rectangle and keeps the opposite edge fixed. Dragging the left edge of
// 100..300 by 150 with a minimum width of 120 gives width 50, clamped to 120, so Left becomes 180
// and Right stays 300.
TRect SizedRect(const TTrack& T, int DX, int DY) {
  TRect R = T.StartRect;
  const LRESULT H = T.Hit;
  const bool Left = H == HTLEFT || H == HTTOPLEFT || H == HTBOTTOMLEFT;
  const bool Right = H == HTRIGHT || H == HTTOPRIGHT || H == HTBOTTOMRIGHT;
  const bool Top = H == HTTOP || H == HTTOPLEFT || H == HTTOPRIGHT;
  const bool Bottom = H == HTBOTTOM || H == HTBOTTOMLEFT || H == HTBOTTOMRIGHT;
  // std::clamp needs Lo <= Hi; raising Hi to Lo makes the minimum win when the limits conflict.
  auto Clamp = [](int V, int Lo, int Hi) { return std::clamp(V, Lo, std::max(Lo, Hi)); };
  if (Left) R.Left = R.Right - Clamp(R.Width() - DX, T.MinTrack.X, T.MaxTrack.X);
  if (Right) R.Right = R.Left + Clamp(R.Width() + DX, T.MinTrack.X, T.MaxTrack.X);
  if (Top) R.Top = R.Bottom - Clamp(R.Height() - DY, T.MinTrack.Y, T.MaxTrack.Y);
  if (Bottom) R.Bottom = R.Top + Clamp(R.Height() + DY, T.MinTrack.Y, T.MaxTrack.Y);
  return R;
}

void MoveTracked(TWindow* W, const TRect& Wanted, UINT Notify, WPARAM Edge) {
  // WM_MOVING and WM_SIZING carry screen coordinates and may change the rectangle.
  const TPoint Parent = W->Parent ? ClientOrigin(W->Parent) : TPoint{};
  TRect Screen = Wanted.Offset(Parent.X, Parent.Y);
  SendTo(W, Notify, Edge, LPARAM(&Screen));
  // The handler may have destroyed the window or ended the track, so W must not be used until this
  // lookup succeeds.
  if (!FindWindowRec(Track().Wnd)) return;
  const TRect R = Screen.Offset(-Parent.X, -Parent.Y);
  // A move passes SWP_NOSIZE, so a WM_MOVING handler can shift the window but a changed size in
  // its rectangle is ignored.
  SetWindowPosCore(W, nullptr, R.Left, R.Top, R.Width(), R.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | (Notify == WM_MOVING ? SWP_NOSIZE : 0));
}

// Any hit other than close or minimize is taken as the maximize button; PressNonClient starts
// button tracks for just these three codes.
WPARAM CommandForButton(const TWindow* W, LRESULT Hit) {
  if (Hit == HTCLOSE) return SC_CLOSE;
  if (Hit == HTMINBUTTON) return SC_MINIMIZE;
  return (W->Style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
}

// Consulted only on release: a button whose command is not allowed can still be tracked and
// painted as pressed, but posts nothing.
bool CommandAllowed(const TWindow* W, LRESULT Hit) {
  if (Hit == HTCLOSE) return !(W->Class->Style & CS_NOCLOSE);
  if (Hit == HTMINBUTTON) return W->Style & WS_MINIMIZEBOX;
  return W->Style & WS_MAXIMIZEBOX;
}

}  // namespace

bool SysTrackActive() { return Track().Kind != TTrackKind::None; }

void SysTrackMouseMove(TPoint Screen) {
  TTrack& T = Track();
  TWindow* W = FindWindowRec(T.Wnd);
  if (!W || Wm().Capture != T.Wnd) {   // the window or the capture went away meanwhile
    T = TTrack();
    return;
  }
  // Offsets are measured from the press point, not from the previous move, so clamping or a
  // handler's adjustments do not accumulate.
  const int DX = Screen.X - T.Start.X, DY = Screen.Y - T.Start.Y;
  switch (T.Kind) {
    case TTrackKind::Move: MoveTracked(W, T.StartRect.Offset(DX, DY), WM_MOVING, 0); break;
    // Maps the hit code to the WMSZ_ edge number; both run in the same order, so HTLEFT (10) gives
    // 1 and HTBOTTOMRIGHT (17) gives 8.
    case TTrackKind::Size: MoveTracked(W, SizedRect(T, DX, DY), WM_SIZING, WPARAM(T.Hit - HTLEFT + 1)); break;
    case TTrackKind::Button: {
      const bool Inside = ButtonUnder(W, T.Hit, Screen);
      if (Inside != T.Pushed) {
        T.Pushed = Inside;
        NcPaintButton(W, T.Hit, Inside);
      }
      break;
    }
    case TTrackKind::None: break;
  }
}

// The command is posted, not sent, so it is handled after EndTrack has cleared the state.
// Releasing outside the button abandons the press.
void SysTrackButtonUp(TPoint Screen) {
  TTrack& T = Track();
  TWindow* W = FindWindowRec(T.Wnd);
  if (W && T.Kind == TTrackKind::Button) {
    const LRESULT Hit = T.Hit;
    NcPaintButton(W, Hit, false);
    if (ButtonUnder(W, Hit, Screen) && CommandAllowed(W, Hit))
      PostMessage(W->Handle, WM_SYSCOMMAND, CommandForButton(W, Hit), PointToLParam(Screen.X, Screen.Y));
  }
  EndTrack();
}

// Undoes a move or resize by restoring the starting rectangle; a button is painted released and no
// command is posted.
void SysTrackCancel() {
  TTrack& T = Track();
  if (T.Kind == TTrackKind::None) return;
  TWindow* W = FindWindowRec(T.Wnd);
  if (W && (T.Kind == TTrackKind::Move || T.Kind == TTrackKind::Size)) {
    const TRect R = T.StartRect;
    SetWindowPosCore(W, nullptr, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (W && T.Kind == TTrackKind::Button) {
    NcPaintButton(W, T.Hit, false);
  }
  EndTrack();
}

// Drops the track when the tracked window is W or lies inside it, with no repainting or messages
// to a window that is going away.
void SysTrackWindowGone(TWindow* W) {
  TTrack& T = Track();
  if (T.Kind == TTrackKind::None) return;
  TWindow* Tracked = FindWindowRec(T.Wnd);
  if (!Tracked || IsInside(W, Tracked)) T = TTrack();
}

void ApplyCursorForHit(TWindow* W, LRESULT Hit) {
  LPCSTR Id = IDC_ARROW;
  switch (Hit) {
    case HTCLIENT:
      // Without a class cursor the current one is left alone, and the WM_SETCURSOR case reports
      // FALSE.
      if (W->Class->Cursor) SetCursor(W->Class->Cursor);
      return;
    case HTLEFT:
    case HTRIGHT: Id = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: Id = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: Id = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: Id = IDC_SIZENESW; break;
    default: break;
  }
  SetCursor(LoadCursor(nullptr, Id));
}

namespace {

LRESULT EraseBackground(TWindow* W, HDC Dc) {
  const HBRUSH Brush = W->Class->Background;
  // Zero tells the caller that the background has not been erased.
  if (!Brush) return 0;
  const TRect Client{0, 0, W->Client.Width(), W->Client.Height()};
  return FillRect(Dc, &Client, Brush) ? 1 : 0;
}

// Max counts the terminating zero, so at most Max - 1 bytes of text are copied. The result is the
// number of bytes without the terminator.
LRESULT CopyText(const TWindow* W, WPARAM Max, LPARAM Buffer) {
  if (!Buffer || Max == 0) return 0;
  auto* Out = reinterpret_cast<char*>(Buffer);
  size_t N = std::min(W->Text.size(), size_t(Max) - 1);
  // Backs up only when the text is cut. For bytes 61 C3 A9 and Max 3, N starts at 2, byte 2 is a
  // continuation, so N drops to 1 and only 61 is copied.
  while (N > 0 && N < W->Text.size() && IsUtf8Continuation(W->Text[N]))
    --N;   // never split a UTF-8 sequence
  std::memcpy(Out, W->Text.data(), N);
  Out[N] = 0;
  return LRESULT(N);
}

// A maximized window can be neither moved nor sized by dragging; a minimized one can still be
// moved.
void PressNonClient(TWindow* W, LRESULT Hit, TPoint Screen) {
  const bool Sizeable = (W->Style & WS_THICKFRAME) && !(W->Style & (WS_MAXIMIZE | WS_MINIMIZE));
  if (Hit == HTCAPTION && !(W->Style & WS_MAXIMIZE)) {
    BeginTrack(W, TTrackKind::Move, Hit, Screen);
  } else if (Hit >= HTLEFT && Hit <= HTBOTTOMRIGHT && Sizeable) {
    BeginTrack(W, TTrackKind::Size, Hit, Screen);
  } else if (Hit == HTCLOSE || Hit == HTMAXBUTTON || Hit == HTMINBUTTON) {
    // An empty rectangle means there is no such button to press.
    if (!NcButtonRect(W, Hit).IsEmpty()) BeginTrack(W, TTrackKind::Button, Hit, Screen);
  }
}

LRESULT SysCommand(TWindow* W, WPARAM Command) {
  const HWND H = W->Handle;
  // The low four bits of a system command are reserved by Windows and must be masked: 0xF063 still
  // compares equal to SC_CLOSE, 0xF060.
  switch (Command & 0xFFF0) {
    case SC_CLOSE: SendTo(W, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(H, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(H, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(H, SW_RESTORE); break;
    default: break;
  }
  return 0;
}

// Edits the proposed size in place, before it is applied. Minimized, maximized and child windows
// are exempt, and the minimum wins over a smaller maximum.
void ClampToTrackSize(TWindow* W, WINDOWPOS* Pos) {
  if (!Pos || (Pos->flags & SWP_NOSIZE) || !ClampsToTrackSize(W->Style) ||
      (W->Style & (WS_MINIMIZE | WS_MAXIMIZE)) || IsChildStyle(W))
    return;
  const MINMAXINFO Info = QueryMinMaxInfo(W);
  Pos->cx = std::clamp(Pos->cx, int(Info.ptMinTrackSize.X),
                       std::max(Info.ptMinTrackSize.X, Info.ptMaxTrackSize.X));
  Pos->cy = std::clamp(Pos->cy, int(Info.ptMinTrackSize.Y),
                       std::max(Info.ptMinTrackSize.Y, Info.ptMaxTrackSize.Y));
}

// WM_MOVE and WM_SIZE originate here, so a window procedure that keeps WM_WINDOWPOSCHANGED to
// itself does not get them from this path. A frame change sends both, as the client area may have
// changed even when the outer rectangle has not.
void AnnounceNewPosition(TWindow* W, const WINDOWPOS* Pos) {
  const HWND H = W->Handle;
  const bool Frame = Pos->flags & SWP_FRAMECHANGED;
  if (!(Pos->flags & SWP_NOMOVE) || Frame)
    SendTo(W, WM_MOVE, 0, PointToLParam(W->Rect.Left + W->Client.Left, W->Rect.Top + W->Client.Top));
  // The WM_MOVE handler may have destroyed the window.
  if (!(W = FindWindowRec(H))) return;
  if (!(Pos->flags & SWP_NOSIZE) || Frame) {
    const WPARAM Kind = (W->Style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                        : (W->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                   : SIZE_RESTORED;
    SendTo(W, WM_SIZE, Kind, MAKELPARAM(WORD(W->Client.Width()), WORD(W->Client.Height())));
  }
}

}  // namespace
}  // namespace detail

using namespace detail;

LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return 0;
  switch (Msg) {
    case WM_NCCREATE: {
      const auto* Create = reinterpret_cast<const CREATESTRUCT*>(LParam);
      // lpszName may carry an integer resource id instead of a pointer, which must not be read as
      // a string.
      if (Create && Create->lpszName && !IS_INTRESOURCE(Create->lpszName)) W->Text = Create->lpszName;
      // Returning FALSE here would make window creation fail.
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      auto* R = reinterpret_cast<RECT*>(LParam);   // rgrc[0] when WParam is TRUE
      if (!R) return 0;
      *R = (W->Style & WS_MINIMIZE) ? TRect{R->Left, R->Top, R->Left, R->Top}
                                    : NcClientRect(W->Style, W->ExStyle, *R);
      return 0;
    }
    case WM_NCHITTEST: return NcHitTest(W, {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
    case WM_NCPAINT:
      if (IsShown(W)) NcPaint(W);
      return 0;
    case WM_NCACTIVATE:
      W->CaptionActive = WParam != 0;
      if (IsShown(W) && NcCaptionHeight(W->Style, W->ExStyle)) NcPaint(W);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(WParam) != WA_INACTIVE) {
        const TWindow* Focus = FindWindowRec(Wm().Focus);
        // Focus already on this window or one inside it is kept.
        if (!Focus || !IsInside(W, Focus)) SetFocus(Wnd);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (IsChildStyle(W))
        if (const LRESULT R = SendTo(W->Parent, WM_MOUSEACTIVATE, WParam, LParam)) return R;
      return MA_ACTIVATE;
    case WM_SETCURSOR: {
      if (IsChildStyle(W) && SendTo(W->Parent, WM_SETCURSOR, WParam, LParam)) return TRUE;
      // A parent asked on behalf of a child lets the child set its own cursor.
      if (WParam != WPARAM(Wnd) || !(W = FindWindowRec(Wnd))) return FALSE;
      // The cast to SHORT restores the sign: HTERROR is -2, which LOWORD alone would yield as
      // 65534.
      const LRESULT Hit = SHORT(LOWORD(DWORD_PTR(LParam)));
      if (Hit == HTERROR) return FALSE;
      ApplyCursorForHit(W, Hit);
      return Hit == HTCLIENT && !W->Class->Cursor ? FALSE : TRUE;
    }
    case WM_ERASEBKGND: return EraseBackground(W, reinterpret_cast<HDC>(WParam));
    case WM_PAINT: {
      PAINTSTRUCT Paint;
      // The empty BeginPaint and EndPaint pair validates the update region; otherwise WM_PAINT
      // would keep coming back.
      BeginPaint(Wnd, &Paint);
      EndPaint(Wnd, &Paint);
      return 0;
    }
    case WM_SETTEXT:
      W->Text = LParam ? reinterpret_cast<LPCSTR>(LParam) : "";
      if (IsShown(W) && NcCaptionHeight(W->Style, W->ExStyle)) NcPaint(W);
      return TRUE;
    case WM_GETTEXT: return CopyText(W, WParam, LParam);
    case WM_GETTEXTLENGTH: return LRESULT(W->Text.size());
    case WM_CLOSE: DestroyWindow(Wnd); return 0;
    case WM_SYSCOMMAND: return SysCommand(W, WParam);
    case WM_NCLBUTTONDOWN:
      PressNonClient(W, LRESULT(WParam), {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
      return 0;
    case WM_NCLBUTTONDBLCLK:
      if (WParam == WPARAM(HTCAPTION)) {
        if (W->Style & WS_MAXIMIZEBOX) ShowWindow(Wnd, (W->Style & WS_MAXIMIZE) ? SW_RESTORE : SW_MAXIMIZE);
      } else {   // a quick second press anywhere else is just another press
        PressNonClient(W, LRESULT(WParam), {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)});
      }
      return 0;
    case WM_WINDOWPOSCHANGING: ClampToTrackSize(W, reinterpret_cast<WINDOWPOS*>(LParam)); return 0;
    case WM_WINDOWPOSCHANGED:
      if (LParam) AnnounceNewPosition(W, reinterpret_cast<const WINDOWPOS*>(LParam));
      return 0;
    case WM_MOUSEWHEEL:
      if (IsChildStyle(W)) return SendTo(W->Parent, Msg, WParam, LParam);
      return 0;
    case WM_CANCELMODE:
      if (Wm().Capture == Wnd) ReleaseCapture();
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of LParam is set while Alt is down, so F4 alone does not close the window.
      if (WParam == WPARAM(VK_F4) && (DWORD(LParam) & (1u << 29)))
        PostMessage(TopLevelOf(W)->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(WParam), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(reinterpret_cast<HDC>(WParam), GetSysColor(COLOR_WINDOW));
      // A system colour brush belongs to the system, so the receiver must not delete it.
      return LRESULT(GetSysColorBrush(COLOR_WINDOW));
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    default: return 0;
  }
}

}  // namespace fw
