// The window manager's state: the record table, deferred freeing of destroyed records,
// sending to a record, and the walks over the parent chain and the sibling order.
#include "framework/win/WinState.h"

#include <algorithm>

#include "framework/win/Screen.h"

namespace fw::detail {

// Holds the one TWindowManager and answers questions about the window tree below its roots.
// FindWindowRec turns handles into live records, SendTo calls their procedures inside a
// TCallOutScope, and CollectDeadWindows frees destroyed records once no scope is open. Screen
// positions are summed from parent-relative rectangles, while InsertChild and UnlinkChild edit the
// sibling vectors that define the z-order. Those two do not call TreeChanged, so the caller has
// to.
void InitDesktop(TWindowManager& M);   // WinWindows.cpp

TWindowManager& Wm() {
  // InitDesktop receives the manager as an argument because a call to Wm() from inside this
  // initialiser would re-enter it.
  static TWindowManager* Manager = [] {
    auto* M = new TWindowManager;      // lives for the process: windows may outlive statics
    InitDesktop(*M);
    return M;
  }();
  return *Manager;
}

TWindow* FindWindowRec(HWND Wnd) {
  if (!Wnd) return nullptr;
  TWindow* W = Wm().Windows.Find(HandleValue(Wnd));
  return W && !W->Dead ? W : nullptr;
}

void CollectDeadWindows() {
  TWindowManager& M = Wm();
  if (M.CallOutDepth == 0 && !M.Graveyard.empty()) M.Graveyard.clear();
}

LRESULT SendTo(TWindow* W, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!W || W->Dead) return 0;
  // The procedure may destroy its own window; the open scope keeps CollectDeadWindows from freeing
  // the record meanwhile.
  TCallOutScope Scope;
  return CallWindowProc(W->Proc, W->Handle, Msg, WParam, LParam);
}

// ---- Tree ---------------------------------------------------------------------------------

bool IsRoot(const TWindow* W) { return W->Parent == nullptr; }

bool IsTopLevel(const TWindow* W) { return W->Parent && W->Parent == Wm().Desktop; }

// Judged by the parent chain alone; the WS_CHILD bit is not read.
bool IsChildStyle(const TWindow* W) { return W->Parent && !IsRoot(W->Parent) && !IsTopLevel(W); }

bool IsShown(const TWindow* W) {
  for (; W; W = W->Parent)
    if (!(W->Style & WS_VISIBLE)) return false;
  return true;
}

// Stops before the root, whose own WS_DISABLED bit is not looked at.
bool IsEnabledChain(const TWindow* W) {
  for (; W && W->Parent; W = W->Parent)
    if (W->Style & WS_DISABLED) return false;
  return true;
}

bool IsInside(const TWindow* Ancestor, const TWindow* W) {
  for (; W; W = W->Parent)
    if (W == Ancestor) return true;
  return false;
}

TWindow* TopLevelOf(TWindow* W) {
  while (W && W->Parent && !IsRoot(W->Parent) && W->Parent != Wm().Desktop) W = W->Parent;
  return W;
}

// Ancestors add their client offset, W does not. A child at 10 in a parent at 100 whose client
// starts at 4 gives 114.
TPoint WindowOrigin(const TWindow* W) {
  int X = 0, Y = 0;
  for (const TWindow* P = W; P; P = P->Parent) {
    X += P->Rect.Left;
    Y += P->Rect.Top;
    if (P != W) {
      X += P->Client.Left;
      Y += P->Client.Top;
    }
  }
  return {X, Y};
}

TPoint ClientOrigin(const TWindow* W) {
  const TPoint O = WindowOrigin(W);
  return {O.X + W->Client.Left, O.Y + W->Client.Top};
}

TRect ScreenRect(const TWindow* W) {
  const TPoint O = WindowOrigin(W);
  return Bounds(O.X, O.Y, W->Rect.Width(), W->Rect.Height());
}

// Client is already relative to the outer corner; using ClientOrigin here would add its offset
// twice.
TRect ClientScreenRect(const TWindow* W) {
  const TPoint O = WindowOrigin(W);
  return W->Client.Offset(O.X, O.Y);
}

size_t ZIndex(const TWindow* W) {
  const auto& Siblings = W->Parent->Children;
  return size_t(std::find(Siblings.begin(), Siblings.end(), W) - Siblings.begin());
}

// W->Parent stays set until InsertChild replaces it.
void UnlinkChild(TWindow* W) {
  if (!W->Parent) return;
  auto& Siblings = W->Parent->Children;
  Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), W), Siblings.end());
}

// Top-level windows keep two bands: always-on-top ones above all others.
void InsertChild(TWindow* Parent, TWindow* W, HWND InsertAfter) {
  auto& Siblings = Parent->Children;
  const bool Banded = Parent == Wm().Desktop;
  if (Banded && InsertAfter == HWND_TOPMOST) W->ExStyle |= WS_EX_TOPMOST;
  if (Banded && (InsertAfter == HWND_NOTOPMOST || InsertAfter == HWND_BOTTOM))
    W->ExStyle &= ~WS_EX_TOPMOST;
  const bool Topmost = Banded && (W->ExStyle & WS_EX_TOPMOST);
  size_t BandStart = 0, BandEnd = Siblings.size();
  if (Banded) {
    size_t FirstNormal = 0;
    while (FirstNormal < Siblings.size() && (Siblings[FirstNormal]->ExStyle & WS_EX_TOPMOST))
      ++FirstNormal;
    if (Topmost)
      BandEnd = FirstNormal;
    else
      BandStart = FirstNormal;
  }
  size_t Pos = BandStart;
  if (InsertAfter == HWND_BOTTOM) {
    Pos = BandEnd;
  } else if (InsertAfter != HWND_TOP && InsertAfter != HWND_TOPMOST &&
             InsertAfter != HWND_NOTOPMOST) {
    TWindow* After = FindWindowRec(InsertAfter);
    // The clamp keeps W in its band: with two topmost windows, a normal one placed after index 0
    // asks for 1 and gets 2. An unusable InsertAfter leaves it at the top of its band.
    if (After && After->Parent == Parent && After != W)
      Pos = std::clamp(ZIndex(After) + 1, BandStart, BandEnd);
  }
  // W must be unlinked beforehand, or it would be listed twice.
  Siblings.insert(Siblings.begin() + std::ptrdiff_t(Pos), W);
  W->Parent = Parent;
}

void TreeChanged() { ++Wm().TreeStamp; }

}  // namespace fw::detail
