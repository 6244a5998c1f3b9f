// Hints: the hint window, and the application's hint timer that shows the hint of the control
// the mouse rests on after HintPause and hides it after HintHidePause, on leaving or a click.
#include "framework/ui/Forms.h"

#include "framework/win/WinGdi.h"

namespace fw {

namespace {

constexpr UINT_PTR HintTimerId = 1;
constexpr int HintCursorHeight = 20;   // the hint goes below the arrow's tip by this much

// The part of a hint before '|' (the part after it is for a status bar).
std::string ShortHint(const std::string& Hint) { return Hint.substr(0, Hint.find('|')); }

// The control whose hint shows over Control: the nearest one with ShowHint, if it has a hint.
TControl* HintControlOf(TControl* Control) {
  while (Control && !Control->ShowHint()) Control = Control->Parent();
  if (Control && (Control->IsDesigning() || ShortHint(Control->Hint()).empty())) return nullptr;
  return Control;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// THintWindow

FW_PUBLISHED(THintWindow) {}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clInfoBk);
  Font()->SetColor(clInfoText);
  SetVisible(false);
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  Params.WndParent = nullptr;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& AHint) {
  Canvas()->SetFont(Font());
  const TSize Size = controls_detail::TextBlockExtent(Canvas(), AHint, MaxWidth);
  return {0, 0, Size.cx + 6, Size.cy + 4};
}

void THintWindow::ActivateHint(TRect Rect, const std::string& AHint) {
  SetCaption(AHint);
  const int ScreenRight = Screen->Width(), ScreenBottom = Screen->Height();
  if (Rect.Right > ScreenRight) Rect = Rect.Offset(ScreenRight - Rect.Right, 0);
  if (Rect.Bottom > ScreenBottom) Rect = Rect.Offset(0, ScreenBottom - Rect.Bottom);
  if (Rect.Left < 0) Rect = Rect.Offset(-Rect.Left, 0);
  if (Rect.Top < 0) Rect = Rect.Offset(0, -Rect.Top);
  SetBoundsRect(Rect);
  SetWindowPos(Handle(), HWND_TOPMOST, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
  Update();
}

void THintWindow::ReleaseHandle() { DestroyHandle(); }

void THintWindow::Paint() {
  TRect R = ClientRect();
  R = {R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
  Canvas()->SetFont(Font());
  controls_detail::DrawCanvasText(Canvas(), Caption(), R, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ---------------------------------------------------------------------------------------------
// The application's hints

void TApplication::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  if (!Value) CancelHint();
}

// Every mouse move over a control: resting on a new control with a hint starts the wait; moving
// out of the shown hint's area hides it.
void TApplication::HintMouseMessage(TControl* Control, const TMessage& Message) {
  if (!FShowHint) return;
  TControl* NewHintControl = HintControlOf(Control);
  if (NewHintControl != FHintControl) {
    CancelHint();
    FHintControl = NewHintControl;
    if (FHintControl) SetTimer(FHandle, HintTimerId, UINT(FHintPause), nullptr);
    return;
  }
  if (FHintActive && FHintControl) {
    const TPoint P = FHintControl->ScreenToClient(
        Control->ClientToScreen({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}));
    if (!FHintCursorRect.Contains(P)) CancelHint();
  }
}

// A press or a key hides the hint; it comes back only after the mouse went to another control.
void TApplication::IsHintMsg(const MSG& Msg) {
  switch (Msg.message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN:
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      if (FHintControl) {
        KillTimer(FHandle, HintTimerId);
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHintActive = false;
      }
      break;
    default:
      break;
  }
}

void TApplication::CancelHint() {
  if (FHandle) KillTimer(FHandle, HintTimerId);
  if (FHintWindow) FHintWindow->ReleaseHandle();
  FHintActive = false;
  FHintControl = nullptr;
}

void TApplication::HintTimerExpired() {
  KillTimer(FHandle, HintTimerId);
  if (FHintActive) {
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintActive = false;
    return;
  }
  ActivateHint();
}

// The hint of the control the mouse rests on, below the cursor; the control may change what it
// says or refuse it through CM_HINTSHOW.
void TApplication::ActivateHint() {
  if (!FHintControl) return;
  TPoint CursorPos;
  GetCursorPos(&CursorPos);
  THintInfo Info;
  Info.HintControl = FHintControl;
  Info.HintStr = ShortHint(FHintControl->Hint());
  Info.CursorPos = FHintControl->ScreenToClient(CursorPos);
  Info.CursorRect = FHintControl->ClientRect();
  Info.HintMaxWidth = Screen->Width();
  Info.HintColor = FHintColor;
  Info.HintPos = {CursorPos.X, CursorPos.Y + HintCursorHeight};
  TComponentGuard Alive(FHintControl);
  if (FHintControl->Perform(CM_HINTSHOW, 0, ObjectToLParam(&Info)) != 0 || !Alive.Alive() ||
      Info.HintStr.empty())
    return;
  if (!FHintWindow) FHintWindow = new THintWindow(this);
  FHintWindow->SetColor(Info.HintColor);
  TRect R = FHintWindow->CalcHintRect(Info.HintMaxWidth, Info.HintStr);
  FHintWindow->ActivateHint(R.Offset(Info.HintPos.X, Info.HintPos.Y), Info.HintStr);
  FHintActive = true;
  FHintCursorRect = Info.CursorRect;
  SetTimer(FHandle, HintTimerId, UINT(Info.HideTimeout > 0 ? Info.HideTimeout : FHintHidePause), nullptr);
}

}  // namespace fw
