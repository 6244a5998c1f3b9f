// The timer component: a hidden window of its own that receives the windowing layer's timer
// messages and fires OnTimer.
#include "framework/controls/ExtCtrls.h"

#include "framework/graphics/GraphicsConsts.h"
#include "framework/ui/Forms.h"

namespace fw {

namespace {

// Turns WM_TIMER messages into OnTimer calls through a window made only when the timer first has
// to run. The setters and Loaded all go through UpdateTimer, which stops the running timer and
// starts it again if it is enabled with a nonzero interval.
constexpr UINT_PTR TimerId = 1;

}  // namespace

FW_PUBLISHED(TTimer) {
  p.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  p.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000u);
  p.Event("OnTimer", &TTimer::OnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  // Must exist before UpdateTimer, which installs it as the window procedure.
  FObjectInstance = MakeObjectInstance(this, &TTimer::WndProc);
  UpdateTimer();
}

TTimer::~TTimer() {
  if (FWindowHandle) {
    // The window goes before its procedure is freed, because DestroyWindow still sends messages
    // through it.
    KillTimer(FWindowHandle, TimerId);
    DestroyWindow(FWindowHandle);
  }
  FreeObjectInstance(FObjectInstance);
}

void TTimer::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (FInterval == Value) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

// A message-only window: it is never shown and never among the windows a form lists.
void TTimer::UpdateTimer() {
  if (FWindowHandle) KillTimer(FWindowHandle, TimerId);
  // A stopped timer keeps its window for the next start.
  if (!FEnabled || FInterval == 0) return;
  if (!FWindowHandle || !IsWindow(FWindowHandle)) {
    FWindowHandle = CreateWindowEx(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!FWindowHandle) throw EOutOfResources(SOutOfResources);
    SetWindowLongPtr(FWindowHandle, GWL_WNDPROC, LONG_PTR(FObjectInstance));
  }
  if (!SetTimer(FWindowHandle, TimerId, FInterval, nullptr)) throw EOutOfResources(SOutOfResources);
}

void TTimer::Timer() {
  if (!IsDesigning() && OnTimer.Assigned()) OnTimer(this);
}

void TTimer::WndProc(TMessage& Message) {
  if (Message.Msg != WM_TIMER) {
    Message.Result = DefWindowProc(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  try {
    Timer();
  } catch (...) {
    // Handled here, since an exception must not leave a window procedure and unwind through the
    // system's code.
    Application->HandleException(this);
  }
}

}  // namespace fw
