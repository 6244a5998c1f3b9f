// The floating window of toolbars (its frame, caption drag, close button and frame sizing) and
// how floating toolbars follow their form's window: shown and hidden with it, kept just above it.
#include "framework/toolbars/TB97.h"

#include <algorithm>

#include "framework/toolbars/TB97Detail.h"
#include "framework/ui/Forms.h"

namespace fw {

using namespace toolbars_detail;

namespace {

DWORD FloatingStyle(bool CloseButton, bool Resizable) {
  return WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | (CloseButton ? WS_SYSMENU : 0) |
         (Resizable ? WS_THICKFRAME : 0);
}

TPoint PointOf(LPARAM LParam) { return {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}; }

}  // namespace

// ---- TFloatingWindowParent97 ------------------------------------------------------------------

FW_PUBLISHED(TFloatingWindowParent97) {}

// The desktop as parent window marks a top-level window that shows without a parent control;
// the window itself is made without an owner (see CreateParams).
TFloatingWindowParent97::TFloatingWindowParent97(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csAcceptsControls});
  SetVisible(false);
  SetParentWindow(GetDesktopWindow());
}

TFloatingWindowParent97::~TFloatingWindowParent97() = default;

void TFloatingWindowParent97::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  const bool Close = !FToolbar || FToolbar->CloseButton();
  const bool Resizable = FToolbar && FToolbar->Resizable();
  Params.Style = (Params.Style & WS_DISABLED) | FloatingStyle(Close, Resizable);
  Params.ExStyle = WS_EX_TOOLWINDOW;
  Params.WndParent = nullptr;
  Params.WindowClass.style = CS_DBLCLKS;
  Params.WindowClass.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
}

void TFloatingWindowParent97::WndProc(TMessage& Message) {
  if (FToolbar && HandleAllocated() && FToolbar->DragMessage(Message, Handle())) return;
  switch (Message.Msg) {
    case WM_NCLBUTTONDOWN:
      if (FToolbar && Message.WParam == WPARAM(HTCAPTION)) {
        FToolbar->BeginDrag(PointOf(Message.LParam), true);
        return;
      }
      break;
    case WM_NCLBUTTONDBLCLK:
      if (FToolbar && Message.WParam == WPARAM(HTCAPTION)) {
        FToolbar->DockToPreferred();
        return;
      }
      break;
    case WM_CLOSE:
      if (FToolbar) FToolbar->UserClose();
      return;
    case WM_SIZING:
      WMSizing(Message);
      return;
    case WM_GETMINMAXINFO:
      TWinControl::WndProc(Message);
      WMGetMinMaxInfo(Message);
      return;
    case WM_MOUSEACTIVATE:
      // Working with a floating toolbar leaves its form active.
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_NCACTIVATE:
      // The caption looks active while its form is, whoever asks.
      Message.WParam = CaptionActive();
      break;
    default: break;
  }
  TWinControl::WndProc(Message);
}

void TFloatingWindowParent97::WMSizing(TMessage& Message) {
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  if (FToolbar && R) FToolbar->SizeFloatingTo(*R, Message.WParam);
  Message.Result = TRUE;
}

bool TFloatingWindowParent97::CaptionActive() const {
  const HWND Active = GetActiveWindow();
  if (!Active) return false;
  if (HandleAllocated() && Active == const_cast<TFloatingWindowParent97*>(this)->Handle()) return true;
  TCustomForm* Form = FToolbar ? FToolbar->HomeForm() : nullptr;
  return Form && Form->HandleAllocated() && Active == GetAncestor(Form->Handle(), GA_ROOT);
}

// The frame may be dragged as narrow or as low as any layout could be: the sizing snaps it to
// one (the system's smallest window would not fit a small toolbar).
void TFloatingWindowParent97::WMGetMinMaxInfo(TMessage& Message) {
  auto* Info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  if (!Info || !FToolbar) return;
  const TRect Frame = FloatingFrame(FToolbar->CloseButton(), FToolbar->Resizable());
  Info->ptMinTrackSize = {Frame.Width() + 2 * FloatingBorder + 1, Frame.Height() + 2 * FloatingBorder + 1};
}

namespace toolbars_detail {

TRect FloatingFrame(bool CloseButton, bool Resizable) {
  RECT R{};
  AdjustWindowRectEx(&R, FloatingStyle(CloseButton, Resizable), FALSE, WS_EX_TOOLWINDOW);
  return R;
}

// ---- Following forms ----------------------------------------------------------------------------

namespace {

// The window property that holds the form window's own procedure once it is followed.
constexpr const char FollowedProcProp[] = "Ombrix.TB97.FormProc";

LRESULT FollowedFormProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  const WNDPROC Own(LONG_PTR(reinterpret_cast<uintptr_t>(GetProp(Wnd, FollowedProcProp))));
  TWinControl* Form = FindControl(Wnd);
  if (Msg == WM_NCDESTROY) RemoveProp(Wnd, FollowedProcProp);
  const LRESULT Result = CallWindowProc(Own, Wnd, Msg, WParam, LParam);
  if (Msg == WM_WINDOWPOSCHANGED) {
    const auto* Pos = reinterpret_cast<const WINDOWPOS*>(LParam);
    FormWindowChanged(Form, Pos && !(Pos->flags & SWP_NOZORDER));
  } else if (Msg == WM_NCDESTROY || Msg == WM_NCACTIVATE) {
    FormWindowChanged(Form, false);
  }
  return Result;
}

}  // namespace

bool FormShowsFloatingToolbars(TCustomForm* Form) {
  if (!Form) return true;
  return Form->HandleAllocated() && IsWindowVisible(Form->Handle()) && !IsIconic(Form->Handle());
}

// The form's own procedure is kept in a property of its window, so a window made anew (or a
// handle used again) is never taken for one already followed, and the procedure put in front
// never needs taking out: it goes with the window.
void WatchFormWindow(TCustomForm* Form) {
  if (!Form || !Form->HandleAllocated()) return;
  const HWND Wnd = Form->Handle();
  if (GetProp(Wnd, FollowedProcProp)) return;
  const LONG_PTR Own = GetWindowLongPtr(Wnd, GWL_WNDPROC);
  SetProp(Wnd, FollowedProcProp, HANDLE(uintptr_t(Own)));
  SetWindowLongPtr(Wnd, GWL_WNDPROC, LONG_PTR(WNDPROC(&FollowedFormProc)));
}

void FormWindowChanged(TWinControl* Form, bool Reordered) {
  if (!Form || Form->IsDestroying()) return;
  const std::vector<TToolbar97*> Toolbars = LiveToolbars();   // updating may make windows
  for (TToolbar97* T : Toolbars) {
    const auto& Live = LiveToolbars();
    if (std::find(Live.begin(), Live.end(), T) == Live.end()) continue;
    if (!T->Floating() || T->HomeForm() != Form) continue;
    T->UpdateFloatingWindow(Reordered ? TToolbar97::TRaise::Yes : TToolbar97::TRaise::No);
    TFloatingWindowParent97* W = T->FloatingWindowParent();
    if (W->HandleAllocated() && IsWindowVisible(W->Handle())) SendMessage(W->Handle(), WM_NCACTIVATE, 0, 0);
  }
}

void PlaceAboveForm(HWND Wnd, TCustomForm* Form) {
  HWND InsertAfter = HWND_TOP;
  if (Form && Form->HandleAllocated()) {
    const HWND Above = GetWindow(GetAncestor(Form->Handle(), GA_ROOT), GW_HWNDPREV);
    if (Above == Wnd) return;
    if (Above) InsertAfter = Above;
  }
  SetWindowPos(Wnd, InsertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace toolbars_detail
}  // namespace fw
