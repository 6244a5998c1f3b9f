// The thread message queue: sent messages go straight to the window procedure, posted ones
// wait in order; reading takes posted messages, then input, WM_QUIT, WM_PAINT and WM_TIMER.
#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

#include "framework/win/Presenter.h"
#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

// Builds the message loop on one function-local queue state. PeekMessage looks for one message per
// call, trying its sources in a fixed order, and GetMessage repeats it, letting the presenter pump
// events or sleeping between tries. SendMessage and DispatchMessage skip the queue and end in
// SendTo. LastTime and LastPos are noted when a posted, input or timer message is read, and
// GetMessageTime and GetMessagePos give them back. The state has no lock, so these calls belong on
// one thread.
struct TQueueState {
  std::deque<MSG> Posted;
  bool QuitPosted = false;
  int ExitCode = 0;
  DWORD LastTime = 0;
  TPoint LastPos;
  IPresenter* Presenter = nullptr;
  HWND MainWindow = nullptr;
};

TQueueState& Queue() {
  static TQueueState S;
  return S;
}

// The hWnd filter of PeekMessage: -1 asks for thread messages only.
inline const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(INT_PTR(-1));

bool InRange(UINT Msg, UINT Min, UINT Max) {
  return (Min == 0 && Max == 0) || (Msg >= Min && Msg <= Max);
}

// A null hwnd marks a thread message, which passes both a null Filter and kThreadMessagesOnly.
// Rejected messages keep their place, so a filtered read can overtake older ones.
bool TakePosted(MSG& Msg, HWND Filter, UINT Min, UINT Max, bool Remove) {
  auto& Posted = Queue().Posted;
  for (auto It = Posted.begin(); It != Posted.end();) {
    if (It->hwnd && !FindWindowRec(It->hwnd)) {   // its window is gone: drop it
      It = Posted.erase(It);
      continue;
    }
    const bool WindowOk = !Filter || (Filter == kThreadMessagesOnly ? !It->hwnd : It->hwnd == Filter);
    if (WindowOk && InRange(It->message, Min, Max)) {
      // Copy first: the erase invalidates It.
      Msg = *It;
      if (Remove) Posted.erase(It);
      return true;
    }
    ++It;
  }
  return false;
}

// Ignores filters, so it can be true while GetMessage finds nothing that fits. Posted messages of
// dead windows count too until TakePosted drops them.
bool AnyMessageReady() {
  const TQueueState& Q = Queue();
  return !Q.Posted.empty() || HasPendingInput() || Q.QuitPosted || FindWindowToPaint(nullptr) ||
         HasDueTimer();
}

void Remember(const MSG& Msg) {
  Queue().LastTime = Msg.time;
  Queue().LastPos = Msg.pt;
}

}  // namespace

// The presenter survives the reset; the main window handle, the posted messages and a pending quit
// do not.
void ResetQueue() {
  IPresenter* Presenter = Queue().Presenter;
  Queue() = TQueueState();
  Queue().Presenter = Presenter;
}

}  // namespace detail

using namespace detail;

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return SendTo(FindWindowRec(Wnd), Msg, WParam, LParam);
}

// A null Wnd makes a thread message. Time and cursor position are stamped here, so GetMessageTime
// later tells when the message was posted, not when it was read.
BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Wnd && !FindWindowRec(Wnd)) return FALSE;
  MSG M{Wnd, Msg, WParam, LParam, GetTickCount(), {}};
  GetCursorPos(&M.pt);
  Queue().Posted.push_back(M);
  return TRUE;
}

BOOL PostThreadMessage(DWORD ThreadId, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (ThreadId != GetCurrentThreadId()) return FALSE;
  return PostMessage(nullptr, Msg, WParam, LParam);
}

// A flag instead of a queued message, so posted messages and input that pass the filter are read
// first. A second call before that read just replaces the exit code.
void PostQuitMessage(int ExitCode) {
  Queue().QuitPosted = true;
  Queue().ExitCode = ExitCode;
}

BOOL PeekMessage(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax, UINT RemoveFlags) {
  if (!Msg) return FALSE;
  TWindow* Filter = nullptr;
  // The value -1 names no window, so it skips the lookup and leaves Filter null. The steps below
  // therefore test Wnd again.
  if (Wnd && Wnd != kThreadMessagesOnly && !(Filter = FindWindowRec(Wnd))) return FALSE;
  CollectDeadWindows();
  const bool Remove = RemoveFlags & PM_REMOVE;
  TQueueState& Q = Queue();
  // Posted messages are looked at again after the input: what reading it consumed (a
  // tracked drag, say) may have posted something.
  if (TakePosted(*Msg, Wnd, FilterMin, FilterMax, Remove) ||
      (Wnd != kThreadMessagesOnly && TakeInputMessage(*Msg, Filter, FilterMin, FilterMax, Remove)) ||
      TakePosted(*Msg, Wnd, FilterMin, FilterMax, Remove)) {
    Remember(*Msg);
    return TRUE;
  }
  // The filter is not consulted, so a read limited to one window or range gets WM_QUIT as well.
  // Without PM_REMOVE the flag stays set for the next call.
  if (Q.QuitPosted) {
    *Msg = {nullptr, WM_QUIT, WPARAM(Q.ExitCode), 0, GetTickCount(), {}};
    if (Remove) Q.QuitPosted = false;
    return TRUE;
  }
  if (Wnd == kThreadMessagesOnly) return FALSE;
  // WM_PAINT is made from the windows' paint state and nothing is cleared here, even with
  // PM_REMOVE.
  if (InRange(WM_PAINT, FilterMin, FilterMax))
    if (TWindow* W = FindWindowToPaint(Filter)) {
      *Msg = {W->Handle, WM_PAINT, 0, 0, GetTickCount(), {}};
      GetCursorPos(&Msg->pt);
      return TRUE;
    }
  if (TakeTimerMessage(*Msg, Filter, FilterMin, FilterMax, Remove)) {
    Remember(*Msg);
    return TRUE;
  }
  CaretTick();
  return FALSE;
}

BOOL GetMessage(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax) {
  // Minus one is nonzero, so a loop that tests only for truth would carry on; callers must tell it
  // from the 0 of WM_QUIT.
  if (!Msg) return -1;
  for (;;) {
    if (PeekMessage(Msg, Wnd, FilterMin, FilterMax, PM_REMOVE))
      return Msg->message == WM_QUIT ? FALSE : TRUE;
    // What waits now does not pass the filter: wait for more, in short steps when something
    // is already pending, as it may be taken by nothing but time.
    const DWORD Next = std::min(MsUntilNextTimer(), MsUntilCaretBlink());
    // With Next at 500, a pending message the filter rejects gives steps of 10 ms; with nothing
    // pending the wait is the full 500.
    const DWORD Step = AnyMessageReady() ? std::min<DWORD>(Next, 10) : Next;
    if (IPresenter* P = Queue().Presenter) {
      P->Present();
      P->PumpEvents(Step);
      continue;
    }
    // Headless, nothing arrives but time: none on the manual clock, none without timers.
    if (GetClockMode() == TClockMode::Manual || Step == INFINITE) return -1;
    // A due timer that the filter rejects makes Step 0; the minimum of 1 ms keeps the loop from
    // spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max<DWORD>(Step, 1)));
  }
}

LRESULT DispatchMessage(const MSG* Msg) {
  if (!Msg) return 0;
  // A timer with a callback does not reach the window procedure, even if DispatchTimerProc finds
  // the timer gone.
  if (Msg->message == WM_TIMER && Msg->lParam) {
    DispatchTimerProc(*Msg);
    return 0;
  }
  return SendTo(FindWindowRec(Msg->hwnd), Msg->message, Msg->wParam, Msg->lParam);
}

BOOL InSendMessage() { return FALSE; }

DWORD GetMessageTime() { return Queue().LastTime; }

// Negative positions are kept as 16-bit two's complement: X = -5 becomes 0xFFFB in the low word.
DWORD GetMessagePos() {
  const TPoint P = Queue().LastPos;
  return DWORD(MAKELONG(WORD(SHORT(P.X)), WORD(SHORT(P.Y))));
}

LPARAM GetMessageExtraInfo() { return 0; }

BOOL GetInputState() { return HasPendingInput() ? TRUE : FALSE; }

// Waits once at most, so false can also mean that a caret blink ended the wait before TimeoutMs.
bool MsgWaitForInput(DWORD TimeoutMs) {
  if (AnyMessageReady()) return true;
  const DWORD Wait = std::min({TimeoutMs, MsUntilNextTimer(), MsUntilCaretBlink()});
  if (IPresenter* P = Queue().Presenter) {
    P->Present();
    P->PumpEvents(Wait);
    return AnyMessageReady();
  }
  if (GetClockMode() == TClockMode::Manual || Wait == INFINITE) return AnyMessageReady();
  std::this_thread::sleep_for(std::chrono::milliseconds(Wait));
  return AnyMessageReady();
}

BOOL WaitMessage() { return MsgWaitForInput(INFINITE) ? TRUE : FALSE; }

// ---- Presenter ----------------------------------------------------------------------------

IPresenter* CurrentPresenter() { return Queue().Presenter; }
void SetPresenter(IPresenter* Presenter) { Queue().Presenter = Presenter; }
void SetPresenterMainWindow(HWND Wnd) { Queue().MainWindow = Wnd; }
HWND GetPresenterMainWindow() { return Queue().MainWindow; }

// ---- Reset --------------------------------------------------------------------------------

void ResetWindowSystem() {
  ResetHooks();
  ResetTimers();
  ResetInput();
  ResetCaret();
  ResetQueue();
  ResetScreen();
  ResetWindows();
  SysTrackCancel();
  ResetGdi();
  ResetSysColors();
}

}  // namespace fw
