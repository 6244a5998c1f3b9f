// The message queue: posted order and filters, WM_PAINT and WM_TIMER made only when nothing
// else waits, timers on the manual clock, WM_QUIT, and key translation into characters.
#include "WinTestSupport.h"

#include <chrono>
#include <thread>

namespace fw::test {
namespace {

using TQueue = TWinTest;

// Fills the queue by posting, invalidating, setting timers or injecting keys, then reads it and
// checks what comes out and in which order. Posted messages are stored, while WM_PAINT and
// WM_TIMER come up at a read that finds nothing posted. Time stands still until AdvanceClock moves
// it, except in the test with a second thread, which switches to the real clock. Where the order
// matters, tests call PeekMessage themselves, since Pump would dispatch everything.
TEST_F(TQueue, PostedMessagesComeInOrderAndFiltersPickAmongThem) {
  const HWND A = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  const HWND B = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  PostMessage(A, WM_USER + 1, 0, 0);
  PostMessage(B, WM_USER + 2, 0, 0);
  PostMessage(nullptr, WM_USER + 3, 0, 0);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, B, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(M.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(M.hwnd, nullptr);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_USER + 2);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(TQueue, MessagesForDestroyedWindowsAreDropped) {
  const HWND A = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  PostMessage(A, WM_USER, 0, 0);
  DestroyWindow(A);
  MSG M;
  // The post came before DestroyWindow, so the message was queued for a live window and must
  // vanish with it.
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(TQueue, PaintFollowsInvalidateOnlyWhenTheQueueIsEmpty) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(10, 10, 100, 100));
  Pump();
  ClearSeen();
  InvalidateRect(W, nullptr, TRUE);
  PostMessage(W, WM_USER, 0, 0);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_USER) << "posted messages go before WM_PAINT";
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_PAINT);
  EXPECT_EQ(M.hwnd, W);
  // Even PM_REMOVE does not take WM_PAINT away, because it stands for the update region and not
  // for a queued entry. Dispatching it lets DefWindowProc paint and validate, which is what stops
  // it.
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_PAINT) << "WM_PAINT stays until the window is validated";
  DispatchMessage(&M);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  // One erase, since InvalidateRect was called with TRUE.
  EXPECT_EQ(Count(W, WM_ERASEBKGND), 1);
  EXPECT_TRUE(ScreenRectIs(Bounds(10, 10, 100, 100), GetSysColor(COLOR_WINDOW)));
}

TEST_F(TQueue, ValidateRectAndUpdateWindowSettleTheUpdateRegion) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  RECT R{10, 10, 20, 30};
  InvalidateRect(W, &R, FALSE);
  RECT Update;
  EXPECT_TRUE(GetUpdateRect(W, &Update, FALSE));
  EXPECT_EQ(Update, R);
  // A null rectangle validates the whole window, not just the part invalidated above.
  ValidateRect(W, nullptr);
  EXPECT_FALSE(GetUpdateRect(W, &Update, FALSE));
  ClearSeen();
  InvalidateRect(W, nullptr, FALSE);
  UpdateWindow(W);
  // No message is read between UpdateWindow and this count, so WM_PAINT must have gone straight to
  // the window procedure, past the queue.
  EXPECT_EQ(Count(W, WM_PAINT), 1) << "sent straight away";
  EXPECT_EQ(Count(W, WM_ERASEBKGND), 0) << "not asked to erase";
  MSG M;
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(TQueue, TimersFireOnTheManualClockWhenNothingElseWaits) {
  const HWND W = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  EXPECT_EQ(SetTimer(W, 7, 100, nullptr), 7u);
  MSG M;
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  // 99 ms is one short of the interval. The next millisecond makes the timer due, but the posted
  // WM_USER is still read first.
  AdvanceClock(99);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  AdvanceClock(1);
  PostMessage(W, WM_USER, 0, 0);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_USER);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_TIMER);
  EXPECT_EQ(M.wParam, 7u);
  // Ten intervals pass in one step and yield a single WM_TIMER; missed ticks are not made up.
  AdvanceClock(1000);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) << "late timers fire once";
  EXPECT_TRUE(KillTimer(W, 7));
  // The second KillTimer finds no such timer and says so.
  EXPECT_FALSE(KillTimer(W, 7));
  AdvanceClock(1000);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
}

// A timer procedure has no parameter for the caller's own data, so the count lives outside the
// test, which resets it before use.
int TimerProcCalls = 0;
void CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++TimerProcCalls; }

TEST_F(TQueue, TimerProceduresRunFromDispatch) {
  TimerProcCalls = 0;
  // Without a window the requested id 0 is not used: the system picks a nonzero one and returns
  // it, and KillTimer needs that value.
  const UINT_PTR Id = SetTimer(nullptr, 0, 50, &CountingTimerProc);
  EXPECT_NE(Id, 0u);
  AdvanceClock(50);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  DispatchMessage(&M);
  EXPECT_EQ(TimerProcCalls, 1);
  M.lParam = LPARAM(0x1234);   // a forged procedure is never called
  // The timer is still set here, so the changed lParam alone is the reason nothing is called.
  DispatchMessage(&M);
  EXPECT_EQ(TimerProcCalls, 1);
  KillTimer(nullptr, Id);
}

TEST_F(TQueue, DestroyingAWindowKillsItsTimers) {
  const HWND W = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  SetTimer(W, 1, 10, nullptr);
  DestroyWindow(W);
  AdvanceClock(100);
  MSG M;
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(TQueue, QuitEndsGetMessageAndHeadlessWaitsNeverBlock) {
  PostMessage(nullptr, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG M;
  // WM_QUIT waits until posted messages have been read, even though PostQuitMessage does not pass
  // through PostMessage.
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), TRUE);
  EXPECT_EQ(M.message, WM_USER);
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), FALSE);
  EXPECT_EQ(M.message, WM_QUIT);
  EXPECT_EQ(M.wParam, 3u);
  // The quit was used up by the call before, so this one meets an empty queue and returns -1
  // instead of blocking for good.
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), -1) << "nothing can arrive: no presenter, no timer";
  EXPECT_FALSE(MsgWaitForInput(1000));
}

TEST_F(TQueue, PostsFromAnotherThreadWakeAHeadlessWaitAndAreCheckedWhenRead) {
  // The poster sleeps for 50 real milliseconds, so the reader has to be able to wait in real time.
  SetClockMode(TClockMode::Real);
  const HWND Live = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  const HWND Gone = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  DestroyWindow(Gone);
  std::thread Poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int I = 0; I < 100; ++I) PostMessage(Gone, WM_USER, 0, 0);   // dropped when read
    for (int I = 0; I < 100; ++I) PostMessage(Live, WM_USER + 1, WPARAM(I), 0);
  });
  std::vector<WPARAM> Got;
  MSG M;
  // The comparison with TRUE matters: GetMessage may return -1, which a plain truth test would
  // take for success. A failure or a quit ends the loop early, and the size check below reports
  // it.
  while (Got.size() < 100 && GetMessage(&M, nullptr, 0, 0) == TRUE) {
    EXPECT_EQ(M.hwnd, Live);
    Got.push_back(M.wParam);
  }
  // The join must come before the ASSERT below, which returns from the test on failure; destroying
  // a thread that is still joinable would end the whole program.
  Poster.join();
  for (size_t I = 0; I < Got.size(); ++I) ASSERT_EQ(Got[I], I) << "the order of posting holds";
  EXPECT_EQ(Got.size(), 100u);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(TQueue, TranslateMessageMakesCharactersFromKeys) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 10, 10));
  SetFocus(W);
  Pump();
  ClearSeen();
  struct TCase {
    std::vector<int> Keys;   // pressed in order, released in reverse
    std::vector<WPARAM> Chars;
  } Cases[] = {
      {{'A'}, {'a'}},
      {{VK_SHIFT, 'A'}, {'A'}},
      {{VK_SHIFT, '1'}, {'!'}},
      {{VK_OEM_2}, {'/'}},
      {{VK_RETURN}, {13}},
      {{VK_CONTROL, 'C'}, {3}},
      {{VK_LEFT}, {}},
  };
  for (const TCase& C : Cases) {
    for (int K : C.Keys) InjectKey(K, true);
    // Releasing in reverse keeps a modifier down until the key it modifies is up.
    for (auto It = C.Keys.rbegin(); It != C.Keys.rend(); ++It) InjectKey(*It, false);
    Pump();
    std::vector<WPARAM> Chars;
    for (const TSeen& S : Seen(W))
      if (S.Msg == WM_CHAR) Chars.push_back(S.WParam);
    EXPECT_EQ(Chars, C.Chars) << "key " << C.Keys.back();
    ClearSeen();
  }
  // A presenter that sends text separately gets no doubled printable characters.
  InjectKey('A', true, TKeyText::Separate);
  InjectChar(U'ä');
  InjectKey('A', false, TKeyText::Separate);
  // Backspace still makes its control character, 8, from the key, although printable text in this
  // mode comes just from InjectChar.
  InjectKey(VK_BACK, true, TKeyText::Separate);
  Pump();
  std::vector<WPARAM> Chars;
  for (const TSeen& S : Seen(W))
    if (S.Msg == WM_CHAR) Chars.push_back(S.WParam);
  EXPECT_EQ(Chars, (std::vector<WPARAM>{U'ä', 8}));
}

}  // namespace
}  // namespace fw::test
