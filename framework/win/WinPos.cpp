// Window positions: SetWindowPos and what it sends and invalidates, showing and hiding,
// minimising and maximising, enabling, and the coordinate queries.
#include <algorithm>

#include "framework/win/NonClient.h"
#include "framework/win/WinState.h"

namespace fw {
namespace detail {

// Changes where windows are, how they stack and whether they show, and answers queries about it.
// Geometry changes funnel into SetWindowPosCore, which lets the window adjust the request, updates
// the record, recomputes the client area, invalidates what changed, handles activation and then
// reports the result. EnterState adds the minimised and maximised states on top, and ShowWindow
// and SetWindowPlacement build on both. W->Client is relative to the window's own top left corner.
// Messages sent on the way can destroy the window, so records are looked up again by handle.
MINMAXINFO QueryMinMaxInfo(TWindow* W) {
  const TNcFrame F = NcFrameOf(W->Style, W->ExStyle);
  const bool TopLevel = IsTopLevel(W);
  const TRect Area = TopLevel ? LocalBounds(Wm().Desktop) : W->Parent->Client;
  MINMAXINFO Info{};
  // A maximised window overhangs the area by its frame: with an area of 800 by 600 and a frame of
  // 4, it gets 808 by 608 at (-4,-4).
  Info.ptMaxSize = {Area.Width() + 2 * F.X, Area.Height() + 2 * F.Y};
  Info.ptMaxPosition = {-F.X, -F.Y};
  Info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  Info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  // The defaults are filled in first, so the handler needs to change just the fields it cares
  // about.
  SendTo(W, WM_GETMINMAXINFO, 0, LPARAM(&Info));
  return Info;
}

// With both old rectangles the full form of WM_NCCALCSIZE is sent, otherwise the single-rectangle
// form. Either way rgrc[0] goes in as the window rectangle and comes back as the client rectangle
// in the same coordinates.
void RecalcClient(TWindow* W, const TRect* OldRect, const TRect* OldClient, WINDOWPOS* Pos) {
  const HWND H = W->Handle;
  NCCALCSIZE_PARAMS P{};
  P.rgrc[0] = W->Rect;
  if (OldRect && OldClient) {
    P.rgrc[1] = *OldRect;
    // The stored client is window-relative, while the message wants it in the coordinates of the
    // window rectangle.
    P.rgrc[2] = OldClient->Offset(OldRect->Left, OldRect->Top);
    P.lppos = Pos;
    SendTo(W, WM_NCCALCSIZE, TRUE, LPARAM(&P));
  } else {
    SendTo(W, WM_NCCALCSIZE, FALSE, LPARAM(&P.rgrc[0]));
  }
  if (!FindWindowRec(H)) return;
  const TRect L = LocalBounds(W);
  TRect C = P.rgrc[0].Offset(-W->Rect.Left, -W->Rect.Top);
  // Keeps the client inside the window and never inverted. Left and Top are fixed first, as they
  // are the lower limits for Right and Bottom: in a window 50 high, a Top of 24 with a Bottom of
  // 20 gives Bottom 24, an empty client.
  C.Left = std::clamp(C.Left, 0, L.Right);
  C.Top = std::clamp(C.Top, 0, L.Bottom);
  C.Right = std::clamp(C.Right, C.Left, L.Right);
  C.Bottom = std::clamp(C.Bottom, C.Top, L.Bottom);
  W->Client = C;
  TreeChanged();
}

// Returns FALSE for a root window or one destroyed during WM_WINDOWPOSCHANGING; destruction later
// on still gives TRUE. Callers must therefore look W up again whatever the result.
BOOL SetWindowPosCore(TWindow* W, HWND InsertAfter, int X, int Y, int Cx, int Cy, UINT Flags) {
  if (IsRoot(W)) return FALSE;
  const HWND H = W->Handle;
  WINDOWPOS Pos{H, InsertAfter, X, Y, Cx, Cy, Flags};
  if (!(Flags & SWP_NOSENDCHANGING)) {
    SendTo(W, WM_WINDOWPOSCHANGING, 0, LPARAM(&Pos));
    if (!FindWindowRec(H)) return FALSE;
  }
  // The handler may have edited Pos, so flags and geometry are taken from it from here on.
  Flags = Pos.flags;
  const TRect OldRect = W->Rect;
  const TRect OldClient = W->Client;
  TRect NewRect = OldRect;
  if (!(Flags & SWP_NOMOVE)) NewRect = Bounds(Pos.x, Pos.y, OldRect.Width(), OldRect.Height());
  if (!(Flags & SWP_NOSIZE))
    NewRect = Bounds(NewRect.Left, NewRect.Top, std::max(0, Pos.cx), std::max(0, Pos.cy));
  const bool Moved = NewRect.TopLeft() != OldRect.TopLeft();
  const bool Sized = NewRect.Width() != OldRect.Width() || NewRect.Height() != OldRect.Height();
  const bool Show = (Flags & SWP_SHOWWINDOW) && !(W->Style & WS_VISIBLE);
  const bool Hide = (Flags & SWP_HIDEWINDOW) && (W->Style & WS_VISIBLE);
  const bool Frame = Flags & SWP_FRAMECHANGED;
  const bool WasShown = IsShown(W);
  // Has to be captured before the order, rectangle or style changes, as it is compared with the
  // new area below.
  const TRegionData OldBase = WasShown ? WindowBase(W) : TRegionData();

  bool Reordered = false;
  if (!(Flags & SWP_NOZORDER)) {
    const size_t Before = ZIndex(W);
    const DWORD BandBefore = W->ExStyle & WS_EX_TOPMOST;
    UnlinkChild(W);
    InsertChild(W->Parent, W, Pos.hwndInsertAfter);
    // Inserting may put the window back where it was, so index and topmost band are compared to
    // see whether the order really changed.
    Reordered = ZIndex(W) != Before || (W->ExStyle & WS_EX_TOPMOST) != BandBefore;
  }
  // A request without effect ends here, with no repaint and no WM_WINDOWPOSCHANGED.
  if (!Moved && !Sized && !Show && !Hide && !Frame && !Reordered) return TRUE;
  // Rectangle and style are stored before RecalcClient, which works from W->Rect.
  W->Rect = NewRect;
  if (Show) W->Style |= WS_VISIBLE;
  if (Hide) W->Style &= ~WS_VISIBLE;
  TreeChanged();
  if (Sized || Frame) {
    RecalcClient(W, &OldRect, &OldClient, &Pos);
    if (!FindWindowRec(H)) return TRUE;
  }

  const bool NowShown = IsShown(W);
  if (!(Flags & SWP_NOREDRAW)) {
    const TRegionData NewBase = NowShown ? WindowBase(W) : TRegionData();
    // Repaints what the window no longer covers. Moving a 100 by 100 window 10 to the right frees
    // a strip 10 wide on its left; hiding it frees the whole old area, since NewBase is then
    // empty.
    InvalidateScreenRegion(OldBase.Subtract(NewBase));
    if (NowShown) {
      if (Moved || Sized || Frame || !WasShown) {
        InvalidateTree(W, nullptr);
      } else if (Reordered) {
        // After a pure restack the old content still holds, so just the newly uncovered parts are
        // repainted.
        const TRegionData Exposed = NewBase.Subtract(OldBase);
        InvalidateTree(W, &Exposed);
      }
    }
  }
  if (IsTopLevel(W) && !(Flags & SWP_NOACTIVATE) && NowShown &&
      (Show || (Reordered && (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST))))
    ActivateTopLevel(W, WA_ACTIVE, false);
  if (Hide && Wm().Active == H) ActivateNextTopLevel(W);

  W = FindWindowRec(H);
  if (!W) return TRUE;
  // Read back from the record, because handlers may have moved the window again in the meantime.
  Pos.x = W->Rect.Left;
  Pos.y = W->Rect.Top;
  Pos.cx = W->Rect.Width();
  Pos.cy = W->Rect.Height();
  // Adds the NOMOVE and NOSIZE flags by outcome: a move to the present position is reported with
  // SWP_NOMOVE.
  Pos.flags = Flags | (Moved ? 0 : SWP_NOMOVE) | (Sized ? 0 : SWP_NOSIZE);
  SendTo(W, WM_WINDOWPOSCHANGED, 0, LPARAM(&Pos));
  return TRUE;
}

namespace {

// Lines minimised windows up from the left along the bottom edge. With two other minimised
// siblings, a Cx of 160, a Cy of 24 and an area 600 high, the result starts at (320,576).
TRect MinimizedRectOf(TWindow* W) {
  const TRect Area = IsTopLevel(W) ? LocalBounds(Wm().Desktop) : W->Parent->Client;
  const int Cx = GetSystemMetrics(SM_CXMINIMIZED);
  const int Cy = GetSystemMetrics(SM_CYMINIMIZED);
  int Slot = 0;
  for (const TWindow* S : W->Parent->Children)
    if (S != W && (S->Style & WS_MINIMIZE)) ++Slot;
  return Bounds(Slot * Cx, Area.Height() - Cy, Cx, Cy);
}

// State is WS_MINIMIZE, WS_MAXIMIZE or 0 for normal.
void EnterState(TWindow* W, DWORD State) {
  const DWORD Current = W->Style & (WS_MINIMIZE | WS_MAXIMIZE);
  if (Current == State) return;
  // Saved just when leaving the normal state, so going from maximised to minimised does not
  // overwrite the rectangle to restore.
  if (!Current) W->NormalRect = W->Rect;
  // The new style must be in place before QueryMinMaxInfo, which derives the frame size from it.
  W->Style = (W->Style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | State;
  TRect Target = W->NormalRect;
  if (State == WS_MAXIMIZE) {
    const MINMAXINFO Info = QueryMinMaxInfo(W);
    Target = Bounds(Info.ptMaxPosition.X, Info.ptMaxPosition.Y, Info.ptMaxSize.X,
                    Info.ptMaxSize.Y);
  } else if (State == WS_MINIMIZE) {
    Target = W->MinimizedRect = MinimizedRectOf(W);
  }
  // SWP_FRAMECHANGED has the client area recomputed even if the rectangle stays the same, and
  // SWP_NOSENDCHANGING keeps handlers from altering Target.
  SetWindowPosCore(W, nullptr, Target.Left, Target.Top, Target.Width(), Target.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOSENDCHANGING);
}

}  // namespace
}  // namespace detail

using namespace detail;

BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Cx, int Cy, UINT Flags) {
  TWindow* W = FindWindowRec(Wnd);
  return W ? SetWindowPosCore(W, InsertAfter, X, Y, Cx, Cy, Flags) : FALSE;
}

BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint) {
  return SetWindowPos(Wnd, nullptr, X, Y, Width, Height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is absent, so raising a shown top-level window also activates it if its place in
// the order changes.
BOOL BringWindowToTop(HWND Wnd) {
  return SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window was visible before the call, not whether the call worked.
BOOL ShowWindow(HWND Wnd, int Command) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W || IsRoot(W)) return FALSE;
  const BOOL WasVisible = (W->Style & WS_VISIBLE) ? TRUE : FALSE;
  bool Activate = IsTopLevel(W);
  switch (Command) {
    case SW_HIDE:
      if (!WasVisible) return FALSE;
      SendTo(W, WM_SHOWWINDOW, FALSE, 0);
      if ((W = FindWindowRec(Wnd)))
        SetWindowPosCore(W, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return WasVisible;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT: EnterState(W, 0); break;
    case SW_SHOWMAXIMIZED: EnterState(W, WS_MAXIMIZE); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      EnterState(W, WS_MINIMIZE);
      Activate = false;
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: Activate = false; break;
    // SW_SHOW lands here: the state stays as it is and a top-level window is activated.
    default: break;
  }
  if (!(W = FindWindowRec(Wnd))) return WasVisible;
  // Comes after the state change, so a hidden window first appears at its final place and size.
  if (!WasVisible) {
    SendTo(W, WM_SHOWWINDOW, TRUE, 0);
    if (!(W = FindWindowRec(Wnd))) return WasVisible;
    SetWindowPosCore(W, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(W = FindWindowRec(Wnd))) return WasVisible;
  }
  if (Activate && IsShown(W)) ActivateTopLevel(W, WA_ACTIVE, true);
  // An active window that ends up minimised passes activation on to another one.
  if ((W = FindWindowRec(Wnd)) && (W->Style & WS_MINIMIZE) && Wm().Active == Wnd)
    ActivateNextTopLevel(W);
  return WasVisible;
}

BOOL IsWindowVisible(HWND Wnd) {
  const TWindow* W = FindWindowRec(Wnd);
  return W && IsShown(W) ? TRUE : FALSE;
}

BOOL IsIconic(HWND Wnd) {
  const TWindow* W = FindWindowRec(Wnd);
  return W && (W->Style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND Wnd) {
  const TWindow* W = FindWindowRec(Wnd);
  return W && (W->Style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND Wnd, BOOL Enable) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W || IsRoot(W)) return FALSE;
  const BOOL WasDisabled = (W->Style & WS_DISABLED) ? TRUE : FALSE;
  // Nothing to change means no messages: enabling an enabled window compares true with true and
  // returns FALSE.
  if (bool(Enable) == !WasDisabled) return WasDisabled;
  if (Enable) {
    W->Style &= ~WS_DISABLED;
  } else {
    W->Style |= WS_DISABLED;
    // Lets the window end modes such as mouse capture, which it could not finish once disabled.
    // The handler may destroy it, hence the new lookup below.
    SendTo(W, WM_CANCELMODE, 0, 0);
  }
  if ((W = FindWindowRec(Wnd))) SendTo(W, WM_ENABLE, Enable ? TRUE : FALSE, 0);
  return WasDisabled;
}

BOOL IsWindowEnabled(HWND Wnd) {
  const TWindow* W = FindWindowRec(Wnd);
  return W && !(W->Style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL LockWindowUpdate(HWND Wnd) {
  TWindowManager& M = Wm();
  if (Wnd) {
    // One window at a time can hold the lock; locking the same one again succeeds.
    if (!FindWindowRec(Wnd) || (M.Locked && M.Locked != Wnd)) return FALSE;
    M.Locked = Wnd;
    return TRUE;
  }
  TWindow* Old = FindWindowRec(M.Locked);
  M.Locked = nullptr;
  // No record is kept here of what was held back, so the whole tree is repainted.
  if (Old) InvalidateTree(Old, nullptr);
  return TRUE;
}

// ---- Coordinates --------------------------------------------------------------------------

BOOL GetWindowRect(HWND Wnd, RECT* Rect) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !Rect) return FALSE;
  *Rect = ScreenRect(W);
  return TRUE;
}

BOOL GetClientRect(HWND Wnd, RECT* Rect) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !Rect) return FALSE;
  *Rect = {0, 0, W->Client.Width(), W->Client.Height()};
  return TRUE;
}

BOOL ClientToScreen(HWND Wnd, POINT* Point) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !Point) return FALSE;
  const TPoint O = ClientOrigin(W);
  Point->X += O.X;
  Point->Y += O.Y;
  return TRUE;
}

BOOL ScreenToClient(HWND Wnd, POINT* Point) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !Point) return FALSE;
  const TPoint O = ClientOrigin(W);
  Point->X -= O.X;
  Point->Y -= O.Y;
  return TRUE;
}

// A null handle stands for the desktop, and one offset serves for all points. From an origin of
// (110,130) to one of (10,30), each point moves by (100,100). The offset is also returned, X in
// the low word and Y in the high word, so 0 can mean either failure or equal origins.
int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count) {
  const TWindow* F = From ? FindWindowRec(From) : Wm().Desktop;
  const TWindow* T = To ? FindWindowRec(To) : Wm().Desktop;
  if (!F || !T) return 0;
  const TPoint A = ClientOrigin(F), B = ClientOrigin(T);
  const int DX = A.X - B.X, DY = A.Y - B.Y;
  for (UINT I = 0; Points && I < Count; ++I) {
    Points[I].X += DX;
    Points[I].Y += DY;
  }
  return MAKELONG(WORD(SHORT(DX)), WORD(SHORT(DY)));
}

BOOL GetWindowPlacement(HWND Wnd, WINDOWPLACEMENT* Placement) {
  const TWindow* W = FindWindowRec(Wnd);
  if (!W || !Placement) return FALSE;
  const bool Iconic = W->Style & WS_MINIMIZE, Zoomed = W->Style & WS_MAXIMIZE;
  Placement->flags = 0;
  Placement->showCmd = Iconic ? SW_SHOWMINIMIZED : Zoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  Placement->ptMinPosition = W->MinimizedRect.TopLeft();
  Placement->ptMaxPosition = {0, 0};
  // NormalRect is the saved rectangle while minimised or maximised; in the normal state W->Rect is
  // the current one.
  Placement->rcNormalPosition = (Iconic || Zoomed) ? W->NormalRect : W->Rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND Wnd, const WINDOWPLACEMENT* Placement) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W || !Placement) return FALSE;
  const TRect& R = Placement->rcNormalPosition;
  // A minimised or maximised window stays put and just remembers R, which EnterState applies on
  // return to normal. Otherwise R is set before ShowWindow, so a following maximise saves the new
  // position as the one to restore.
  if (W->Style & (WS_MINIMIZE | WS_MAXIMIZE))
    W->NormalRect = R;
  else
    SetWindowPosCore(W, nullptr, R.Left, R.Top, R.Width(), R.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(Wnd, int(Placement->showCmd));
  return TRUE;
}

}  // namespace fw
