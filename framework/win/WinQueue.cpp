// The thread message queue: sent messages go straight to the window procedure, posted ones
// wait in order; reading takes posted messages, then input, WM_QUIT, WM_PAINT and WM_TIMER.
// Other threads may post: their messages wait in a locked inbox that wakes a waiting reader.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "framework/win/Presenter.h"
#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

struct TQueueState {
  std::deque<MSG> Posted;
  bool QuitPosted = false;
  int ExitCode = 0;
  DWORD LastTime = 0;
  TPoint LastPos;
  IPresenter* Presenter = nullptr;
  HWND MainWindow = nullptr;
  std::string Title;
};

TQueueState& Queue() {
  static TQueueState S;
  return S;
}

// Messages posted from threads other than the queue's, until the queue's thread reads them.
// Windows are checked then, as for any message whose window may have gone since it was posted.
struct TInbox {
  std::mutex Mutex;
  std::condition_variable Arrived;
  std::deque<MSG> Messages;             // under Mutex
  IPresenter* Presenter = nullptr;      // under Mutex: woken when a message arrives
  std::atomic<bool> Pending{false};     // Messages is not empty; read without the lock
  std::atomic<std::thread::id> Owner{std::this_thread::get_id()};   // the queue's thread
};

TInbox& Inbox() {
  static TInbox& I = *new TInbox;      // lives for the process: threads may post at exit
  return I;
}

bool OnQueueThread() { return std::this_thread::get_id() == Inbox().Owner.load(); }

void PostFromOtherThread(const MSG& Msg) {
  TInbox& I = Inbox();
  std::lock_guard<std::mutex> Lock(I.Mutex);
  I.Messages.push_back(Msg);
  I.Pending = true;
  I.Arrived.notify_all();
  if (I.Presenter) I.Presenter->Wake();
}

// Moves what other threads posted behind the messages already queued.
void TakeInbox() {
  TInbox& I = Inbox();
  if (!I.Pending.load(std::memory_order_acquire)) return;
  std::deque<MSG> Arrived;
  {
    std::lock_guard<std::mutex> Lock(I.Mutex);
    Arrived.swap(I.Messages);
    I.Pending = false;
  }
  TPoint Pos;
  GetCursorPos(&Pos);
  for (MSG& M : Arrived) {
    M.time = GetTickCount();
    M.pt = Pos;
    Queue().Posted.push_back(M);
  }
}

// Headless, on the real clock: nothing but time and other threads can bring a message.
void WaitForOtherThreads(DWORD TimeoutMs) {
  TInbox& I = Inbox();
  std::unique_lock<std::mutex> Lock(I.Mutex);
  const auto Posted = [&I] { return !I.Messages.empty(); };
  if (TimeoutMs == INFINITE)
    I.Arrived.wait(Lock, Posted);
  else
    I.Arrived.wait_for(Lock, std::chrono::milliseconds(TimeoutMs), Posted);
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

bool AnyMessageReady() {
  TakeInbox();
  const TQueueState& Q = Queue();
  return !Q.Posted.empty() || HasPendingInput() || Q.QuitPosted || FindWindowToPaint(nullptr) ||
         HasDueTimer();
}

void Remember(const MSG& Msg) {
  Queue().LastTime = Msg.time;
  Queue().LastPos = Msg.pt;
}

}  // namespace

// The thread that resets the window system owns the queue from then on.
void ResetQueue() {
  IPresenter* Presenter = Queue().Presenter;
  std::string Title = std::move(Queue().Title);
  Queue() = TQueueState();
  Queue().Presenter = Presenter;
  Queue().Title = std::move(Title);
  TInbox& I = Inbox();
  std::lock_guard<std::mutex> Lock(I.Mutex);
  I.Messages.clear();
  I.Pending = false;
  I.Owner = std::this_thread::get_id();
}

}  // namespace detail

using namespace detail;

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return SendTo(FindWindowRec(Wnd), Msg, WParam, LParam);
}

BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!OnQueueThread()) {
    PostFromOtherThread({Wnd, Msg, WParam, LParam, 0, {}});
    return TRUE;
  }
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
  if (Wnd && Wnd != kThreadMessagesOnly && !(Filter = FindWindowRec(Wnd))) return FALSE;
  CollectDeadWindows();
  TakeInbox();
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
  if (Q.QuitPosted) {
    *Msg = {nullptr, WM_QUIT, WPARAM(Q.ExitCode), 0, GetTickCount(), {}};
    if (Remove) Q.QuitPosted = false;
    return TRUE;
  }
  if (Wnd == kThreadMessagesOnly) return FALSE;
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
  if (!Msg) return -1;
  for (;;) {
    if (PeekMessage(Msg, Wnd, FilterMin, FilterMax, PM_REMOVE))
      return Msg->message == WM_QUIT ? FALSE : TRUE;
    // What waits now does not pass the filter: wait for more, in short steps when something
    // is already pending, as it may be taken by nothing but time.
    const DWORD Next = std::min(MsUntilNextTimer(), MsUntilCaretBlink());
    const DWORD Step = AnyMessageReady() ? std::min<DWORD>(Next, 10) : Next;
    if (IPresenter* P = Queue().Presenter) {
      P->Present();
      P->PumpEvents(Step);
      continue;
    }
    // Headless on the manual clock nothing can arrive while we wait.
    if (GetClockMode() == TClockMode::Manual) return -1;
    WaitForOtherThreads(std::max<DWORD>(Step, 1));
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

bool MsgWaitForInput(DWORD TimeoutMs) {
  if (AnyMessageReady()) return true;
  const DWORD Wait = std::min({TimeoutMs, MsUntilNextTimer(), MsUntilCaretBlink()});
  if (IPresenter* P = Queue().Presenter) {
    P->Present();
    P->PumpEvents(Wait);
    return AnyMessageReady();
  }
  if (GetClockMode() == TClockMode::Manual) return AnyMessageReady();
  WaitForOtherThreads(Wait);
  return AnyMessageReady();
}

BOOL WaitMessage() { return MsgWaitForInput(INFINITE) ? TRUE : FALSE; }

// ---- Presenter ----------------------------------------------------------------------------

IPresenter* CurrentPresenter() { return Queue().Presenter; }
void SetPresenter(IPresenter* Presenter) {
  Queue().Presenter = Presenter;
  std::lock_guard<std::mutex> Lock(Inbox().Mutex);
  Inbox().Presenter = Presenter;
}
void SetPresenterMainWindow(HWND Wnd) { Queue().MainWindow = Wnd; }
HWND GetPresenterMainWindow() { return Queue().MainWindow; }
void SetPresenterTitle(const std::string& Title) { Queue().Title = Title; }
const std::string& GetPresenterTitle() { return Queue().Title; }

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
