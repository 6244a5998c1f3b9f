// Timers and the clock they run on: real monotonic milliseconds, or a manual clock that
// tests advance by hand. WM_TIMER is made when a timer is due and nothing else is queued.
#include <algorithm>
#include <chrono>

#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

// Keeps timers in a flat vector and makes WM_TIMER on demand by comparing their due times with
// GetTickCount. SetTimer adds or re-arms an entry, TakeTimerMessage picks the longest overdue one
// for the queue and re-arms it, and DispatchTimerProc runs its callback. Under the manual clock
// time moves only through AdvanceClock, so a test decides when a timer falls due.
constexpr UINT kMinimumElapse = 10;   // USER_TIMER_MINIMUM

struct TTimer {
  HWND Wnd = nullptr;
  UINT_PTR Id = 0;
  UINT Elapse = 0;
  TIMERPROC Proc = nullptr;
  DWORD Next = 0;
};

struct TClock {
  TClockMode Mode = TClockMode::Real;
  DWORD Manual = 1000;
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
};

TClock& Clock() {
  static TClock C;
  return C;
}

struct TTimerState {
  std::vector<TTimer> Timers;
  // Starts at 1 because SetTimer returns 0 for failure.
  UINT_PTR NextThreadId = 1;
};

TTimerState& TimerState() {
  static TTimerState S;
  return S;
}

// The signed difference survives the 32-bit wrap: Next 0xFFFFFFF0 and Now 0x10 are 32 ms apart, so
// the timer is due. This needs gaps below 2^31 ms, hence the upper clamp in SetTimer.
bool IsDue(const TTimer& T, DWORD Now) { return LONG(Now - T.Next) >= 0; }

TTimer* FindTimer(HWND Wnd, UINT_PTR Id) {
  for (TTimer& T : TimerState().Timers)
    if (T.Wnd == Wnd && T.Id == Id) return &T;
  return nullptr;
}

}  // namespace

bool HasDueTimer() {
  const DWORD Now = GetTickCount();
  for (const TTimer& T : TimerState().Timers)
    if (IsDue(T, Now)) return true;
  return false;
}

DWORD MsUntilNextTimer() {
  const DWORD Now = GetTickCount();
  DWORD Best = INFINITE;
  for (const TTimer& T : TimerState().Timers) {
    if (IsDue(T, Now)) return 0;
    Best = std::min(Best, T.Next - Now);
  }
  return Best;
}

bool TakeTimerMessage(MSG& Msg, TWindow* Filter, UINT Min, UINT Max, bool Remove) {
  if (!((Min == 0 && Max == 0) || (WM_TIMER >= Min && WM_TIMER <= Max))) return false;
  const DWORD Now = GetTickCount();
  TTimer* Best = nullptr;
  for (TTimer& T : TimerState().Timers) {
    if (!IsDue(T, Now) || (Filter && T.Wnd != Filter->Handle)) continue;
    if (!Best || LONG(T.Next - Best->Next) < 0) Best = &T;
  }
  if (!Best) return false;
  Msg = {Best->Wnd, WM_TIMER, Best->Id, LPARAM(reinterpret_cast<UINT_PTR>(Best->Proc)), Now, {}};
  GetCursorPos(&Msg.pt);
  // Counts from now, not from the missed time: an interval of 100 due at 1000 but taken at 1350 is
  // next due at 1450.
  if (Remove) Best->Next = Now + Best->Elapse;   // one WM_TIMER however late we are
  return true;
}

bool DispatchTimerProc(const MSG& Msg) {
  const TTimer* T = FindTimer(Msg.hwnd, Msg.wParam);
  // The timer may have been killed or given another callback since the message was taken; a stale
  // pointer must not be called.
  if (!T || !T->Proc || LPARAM(reinterpret_cast<UINT_PTR>(T->Proc)) != Msg.lParam) return false;
  // Copied because the callback may set or kill timers, which can move the vector's elements under
  // T.
  const TIMERPROC Proc = T->Proc;
  TCallOutScope Scope;
  Proc(Msg.hwnd, WM_TIMER, Msg.wParam, GetTickCount());
  return true;
}

void KillWindowTimers(HWND Wnd) {
  auto& All = TimerState().Timers;
  All.erase(std::remove_if(All.begin(), All.end(), [Wnd](const TTimer& T) { return T.Wnd == Wnd; }),
            All.end());
}

void ResetTimers() { TimerState() = TTimerState(); }

}  // namespace detail

using namespace detail;

UINT_PTR SetTimer(HWND Wnd, UINT_PTR Id, UINT ElapseMs, TIMERPROC Proc) {
  if (Wnd && !FindWindowRec(Wnd)) return 0;
  const UINT Elapse = std::clamp<UINT>(ElapseMs, kMinimumElapse, 0x7FFFFFFF);
  TTimerState& S = TimerState();
  // Without a window, Id counts only if it names an existing thread timer; otherwise a fresh one
  // is handed out.
  if (!Wnd && !FindTimer(nullptr, Id)) Id = S.NextThreadId++;
  TTimer* T = FindTimer(Wnd, Id);
  if (!T) {
    S.Timers.push_back({Wnd, Id, 0, nullptr, 0});
    T = &S.Timers.back();
  }
  T->Elapse = Elapse;
  T->Proc = Proc;
  // Setting an existing timer again restarts its full interval.
  T->Next = GetTickCount() + Elapse;
  return Wnd ? (Id ? Id : 1) : Id;
}

BOOL KillTimer(HWND Wnd, UINT_PTR Id) {
  auto& All = TimerState().Timers;
  const auto It = std::find_if(All.begin(), All.end(),
                               [&](const TTimer& T) { return T.Wnd == Wnd && T.Id == Id; });
  if (It == All.end()) return FALSE;
  All.erase(It);
  return TRUE;
}

DWORD GetTickCount() {
  const TClock& C = Clock();
  if (C.Mode == TClockMode::Manual) return C.Manual;
  const auto Elapsed = std::chrono::steady_clock::now() - C.Start;
  return DWORD(1000 + std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed).count());
}

void SetClockMode(TClockMode Mode) {
  TClock& C = Clock();
  if (C.Mode == Mode) return;
  // Read before the mode changes, so time does not jump. Returning to real time at 5000 puts Start
  // 4000 ms back, and GetTickCount adds its base of 1000.
  const DWORD Now = GetTickCount();
  C.Mode = Mode;
  if (Mode == TClockMode::Manual) {
    C.Manual = Now;
  } else {
    C.Start = std::chrono::steady_clock::now() - std::chrono::milliseconds(Now - 1000);
  }
}

TClockMode GetClockMode() { return Clock().Mode; }

void AdvanceClock(DWORD Ms) {
  if (Clock().Mode == TClockMode::Manual) Clock().Manual += Ms;
}

}  // namespace fw
