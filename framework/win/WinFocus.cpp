// Activation, keyboard focus and mouse capture, with the messages that announce each change
// (WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_CAPTURECHANGED).
#include "framework/win/WinState.h"

namespace fw {
namespace detail {

// Moves activation, focus and capture between windows by storing the new handle in the shared
// window manager first and sending the messages afterwards, so a handler that asks who is active
// already gets the new answer. Handlers may destroy windows or change the state again, which is
// why handles are looked up again between messages. Setting the focus first activates the window's
// top level, and a window that goes away gives up capture, then focus, then activation.
void ActivateTopLevel(TWindow* W, WORD How, bool BringToTop) {
  TWindowManager& M = Wm();
  W = TopLevelOf(W);
  if (!W || !IsTopLevel(W)) return;
  const HWND NewH = W->Handle;
  if (BringToTop && ZIndex(W) != 0)
    SetWindowPosCore(W, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (M.Active == NewH) return;
  const HWND OldH = M.Active;
  M.Active = NewH;
  if (TWindow* Old = FindWindowRec(OldH)) {
    SendTo(Old, WM_NCACTIVATE, FALSE, 0);
    SendTo(FindWindowRec(OldH), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), LPARAM(NewH));
  }
  // A handler of the outgoing window may have activated something else or destroyed the new
  // window; the activating half is then dropped.
  if (M.Active != NewH || !FindWindowRec(NewH)) return;
  SendTo(FindWindowRec(NewH), WM_NCACTIVATE, TRUE, 0);
  SendTo(FindWindowRec(NewH), WM_ACTIVATE, MAKEWPARAM(How, 0), LPARAM(OldH));
}

void ActivateNextTopLevel(TWindow* Except) {
  TWindowManager& M = Wm();
  // The first usable child in order takes over, and passing false for BringToTop leaves the order
  // as it is.
  for (TWindow* T : M.Desktop->Children) {
    if (T == Except || !(T->Style & WS_VISIBLE) || (T->Style & (WS_DISABLED | WS_MINIMIZE)) ||
        T->Destroying)
      continue;
    ActivateTopLevel(T, WA_ACTIVE, false);
    return;
  }
  const HWND OldH = M.Active;
  M.Active = nullptr;
  if (TWindow* Old = FindWindowRec(OldH)) {
    SendTo(Old, WM_NCACTIVATE, FALSE, 0);
    SendTo(FindWindowRec(OldH), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  }
  TWindow* Focus = FindWindowRec(M.Focus);
  if (Focus && Except && IsInside(Except, Focus)) SetFocus(nullptr);
}

void ForgetWindowInput(TWindow* W) {
  TWindowManager& M = Wm();
  const HWND H = W->Handle;
  SysTrackWindowGone(W);
  if (TWindow* C = FindWindowRec(M.Capture); C && IsInside(W, C)) ReleaseCapture();
  if (TWindow* F = FindWindowRec(M.Focus); F && IsInside(W, F)) {
    M.Focus = nullptr;
    SendTo(F, WM_KILLFOCUS, 0, 0);
  }
  // Looked up again by handle, because the capture and focus messages above can destroy the
  // window.
  if (TWindow* Self = FindWindowRec(H); Self && M.Active == H) ActivateNextTopLevel(Self);
}

}  // namespace detail

using namespace detail;

HWND SetActiveWindow(HWND Wnd) {
  const HWND Old = Wm().Active;
  TWindow* W = FindWindowRec(Wnd);
  // Null also comes back when nothing was active before, so null alone does not prove a failure.
  if (!W) return nullptr;
  ActivateTopLevel(W, WA_ACTIVE, true);
  return Old;
}

HWND GetActiveWindow() { return FindWindowRec(Wm().Active) ? Wm().Active : nullptr; }

BOOL SetForegroundWindow(HWND Wnd) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return FALSE;
  ActivateTopLevel(W, WA_ACTIVE, true);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetFocus(HWND Wnd) {
  TWindowManager& M = Wm();
  if (Wnd) {
    TWindow* W = FindWindowRec(Wnd);
    if (!W || IsRoot(W)) return nullptr;
    TWindow* Top = TopLevelOf(W);
    if (!IsTopLevel(Top)) return nullptr;
    if (M.Active != Top->Handle) ActivateTopLevel(Top, WA_ACTIVE, false);
    // Activation runs handlers that may destroy Wnd.
    if (!FindWindowRec(Wnd)) return nullptr;
  }
  // Read only after activation, since a WM_ACTIVATE handler may have set the focus itself. If it
  // already chose Wnd, the next line returns without a second pair of messages.
  const HWND Old = M.Focus;
  if (Old == Wnd) return Old;
  M.Focus = Wnd;
  if (TWindow* O = FindWindowRec(Old)) SendTo(O, WM_KILLFOCUS, WPARAM(Wnd), 0);
  // If the WM_KILLFOCUS handler moved the focus elsewhere, Wnd never held it as far as messages go
  // and gets no WM_SETFOCUS.
  if (M.Focus == Wnd && Wnd)
    if (TWindow* W = FindWindowRec(Wnd)) SendTo(W, WM_SETFOCUS, WPARAM(Old), 0);
  return FindWindowRec(Old) ? Old : nullptr;
}

HWND GetFocus() { return FindWindowRec(Wm().Focus) ? Wm().Focus : nullptr; }

HWND SetCapture(HWND Wnd) {
  TWindowManager& M = Wm();
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return nullptr;
  const HWND Old = M.Capture;
  if (Old == Wnd) return Old;
  M.Capture = Wnd;
  if (TWindow* O = FindWindowRec(Old)) SendTo(O, WM_CAPTURECHANGED, 0, LPARAM(Wnd));
  return FindWindowRec(Old) ? Old : nullptr;
}

BOOL ReleaseCapture() {
  TWindowManager& M = Wm();
  const HWND Old = M.Capture;
  if (!Old) return TRUE;
  // Cleared before the message, so a handler that releases again finds no capture and returns at
  // once.
  M.Capture = nullptr;
  if (TWindow* O = FindWindowRec(Old)) SendTo(O, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return FindWindowRec(Wm().Capture) ? Wm().Capture : nullptr; }

}  // namespace fw
