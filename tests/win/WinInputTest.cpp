// Input: the WH_MOUSE hook on the road of every mouse message, capture, the clipped cursor,
// routing to client and non-client messages, double clicks, disabled windows, focus and keys.
#include "WinTestSupport.h"

namespace fw::test {
namespace {

using TInput = TWinTest;

// Injects mouse and keyboard events, reads the queue with Pump or PeekMessage, and checks which
// window procedures were called. Injection moves the cursor and the async key state at once, while
// mouse hooks, routing and the queue's key state wait until a message is read, so those
// expectations come after a read. The hook tests share HookSeen, HookAnswer and TheHook:
// RecordingHook fills the first, returns the second when it is nonzero, and otherwise chains
// through the third. TInputHooked resets all three before each of its tests.
struct THookRecord {
  WPARAM Msg;
  MOUSEHOOKSTRUCT Info;
};
std::vector<THookRecord> HookSeen;
LRESULT HookAnswer = 0;
HHOOK TheHook = nullptr;

// LParam may be cast like this just because the hook is installed as WH_MOUSE. The structure is
// copied into HookSeen, so tests can inspect it long after the call. A nonzero HookAnswer ends the
// chain here and swallows the message.
LRESULT RecordingHook(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION) HookSeen.push_back({WParam, *reinterpret_cast<MOUSEHOOKSTRUCT*>(LParam)});
  return HookAnswer ? HookAnswer : CallNextHookEx(TheHook, Code, WParam, LParam);
}

class TInputHooked : public TInput {
protected:
  // The base SetUp goes first because it makes the fresh window system the hook is installed in.
  // The null module goes with a hook procedure and thread of this process.
  void SetUp() override {
    TInput::SetUp();
    HookSeen.clear();
    HookAnswer = 0;
    TheHook = SetWindowsHookExA(WH_MOUSE, &RecordingHook, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(TheHook);
  }
  // Undoes SetUp in reverse: the hook goes while the window system it belongs to still stands.
  void TearDown() override {
    UnhookWindowsHookEx(TheHook);
    TInput::TearDown();
  }
};

TEST_F(TInputHooked, ANonZeroHookResultKeepsTheClickFromItsWindow) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(100, 100, 200, 100));
  Pump();
  ClearSeen();
  HookAnswer = 1;
  // The popup has no frame, so its client origin is (100, 100) and the point is well inside the
  // client area.
  Click(150, 130);
  Pump();
  EXPECT_EQ(Count(W, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Count(W, WM_LBUTTONUP), 0);
  ASSERT_GE(HookSeen.size(), 2u);
  // A click ends with the press and then the release, so the press is the last record but one,
  // whatever moves came before it.
  const THookRecord& Down = HookSeen[HookSeen.size() - 2];
  EXPECT_EQ(Down.Msg, WPARAM(WM_LBUTTONDOWN));
  EXPECT_EQ(Down.Info.hwnd, W);
  EXPECT_EQ(Down.Info.pt, Point(150, 130)) << "screen coordinates";
  EXPECT_EQ(Down.Info.wHitTestCode, UINT(HTCLIENT));

  HookAnswer = 0;
  HookSeen.clear();
  Click(160, 140);
  Pump();
  // ClearSeen has not run since the blocked click, so a count of 1 also shows that the first press
  // never arrived late.
  EXPECT_EQ(Count(W, WM_LBUTTONDOWN), 1) << "a zero result lets the click through";
  for (const TSeen& S : Seen(W))
    if (S.Msg == WM_LBUTTONDOWN) {
      // The window procedure gets client coordinates where the hook got screen ones: 160 - 100 =
      // 60 and 140 - 100 = 40.
      EXPECT_EQ(GET_X_LPARAM(S.LParam), 60);
      EXPECT_EQ(GET_Y_LPARAM(S.LParam), 40);
      EXPECT_TRUE(S.WParam & MK_LBUTTON);
    }
}

TEST_F(TInputHooked, HookSeesNonClientHitCodes) {
  const HWND W = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
  Pump();
  HookAnswer = 1;   // keep DefWindowProc from starting a drag
  // The window spans 100 to 400 across and 100 to 300 down. (200, 110) is ten pixels below the top
  // edge, in the caption, and (101, 200) is one pixel inside the left border.
  Click(200, 110);
  Click(101, 200);
  Pump();
  // Each click passes the hook as move, press and release, so two clicks make six records and the
  // presses are at indexes 1 and 4.
  ASSERT_EQ(HookSeen.size(), 6u);
  EXPECT_EQ(HookSeen[1].Msg, WPARAM(WM_NCLBUTTONDOWN));
  EXPECT_EQ(HookSeen[1].Info.wHitTestCode, UINT(HTCAPTION));
  EXPECT_EQ(HookSeen[4].Info.wHitTestCode, UINT(HTLEFT));
  EXPECT_EQ(HookSeen[4].Info.hwnd, W);
}

// A message may be peeked at many times but is removed once. Calling the hook just on removal
// keeps it to one call per message, as the same move read twice here shows.
TEST_F(TInputHooked, PeekingWithoutRemovingDoesNotCallTheHook) {
  Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  HookSeen.clear();
  InjectMouseMove(10, 10);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(HookSeen.empty());
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(HookSeen.size(), 1u);
}

TEST_F(TInput, HooksChainNewestFirstAndMayUnhookThemselves) {
  Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  std::vector<int> Order;
  // Both handles are declared before the lambdas, which capture them by reference: each handle
  // gets its value after its lambda is made, and is read when a message is pumped.
  HHOOK Older = nullptr, Newer = nullptr;
  Older = SetWindowsHookCallback(WH_MOUSE, [&](int C, WPARAM W, LPARAM L) {
    Order.push_back(1);
    return CallNextHookEx(Older, C, W, L);
  });
  Newer = SetWindowsHookCallback(WH_MOUSE, [&](int C, WPARAM W, LPARAM L) {
    Order.push_back(2);
    UnhookWindowsHookEx(Newer);                 // gone, yet it may still pass the message on
    return CallNextHookEx(Newer, C, W, L);
  });
  InjectMouseMove(5, 5);
  Pump();
  // Newer runs first and unhooks itself, yet CallNextHookEx with its dead handle must still reach
  // Older. The second move then finds Older alone.
  EXPECT_EQ(Order, (std::vector<int>{2, 1}));
  Order.clear();
  InjectMouseMove(6, 6);
  Pump();
  EXPECT_EQ(Order, (std::vector<int>{1}));
  EXPECT_TRUE(UnhookWindowsHookEx(Older));
  EXPECT_FALSE(UnhookWindowsHookEx(Older));
  EXPECT_EQ(SetWindowsHookExA(WH_MOUSE, &RecordingHook, nullptr, 12345), nullptr)
      << "only this thread's hooks";
}

// A key the keyboard hook takes makes no character, whether its text is translated from the key
// or arrives separately after it; the next key's text comes through again.
TEST_F(TInput, AKeyTheKeyboardHookTakesMakesNoCharacter) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  SetFocus(W);
  // The lambda refers to Hook inside Hook's own initializer. That works because it runs during
  // Pump, after the assignment.
  HHOOK Hook = SetWindowsHookCallback(WH_KEYBOARD, [&](int C, WPARAM Key, LPARAM L) -> LRESULT {
    if (C == HC_ACTION && Key == 'A') return 1;
    return CallNextHookEx(Hook, C, Key, L);
  });
  ClearSeen();
  // With Translate the character would be made from the key itself; with Separate it comes through
  // InjectChar. The hook sees keys, not characters, so in the second round the injected 'a' has to
  // be dropped along with its key.
  for (TKeyText Text : {TKeyText::Translate, TKeyText::Separate}) {
    InjectKey('A', true, Text);
    if (Text == TKeyText::Separate) InjectChar('a');
    InjectKey('A', false, Text);
  }
  InjectKey('B', true, TKeyText::Separate);
  InjectChar('b');
  InjectKey('B', false, TKeyText::Separate);
  Pump();
  std::vector<WPARAM> Chars;
  for (const TSeen& S : Seen(W))
    if (S.Msg == WM_CHAR) Chars.push_back(S.WParam);
  // One character and one WM_KEYDOWN remain, both from B, so the suppression does not outlast the
  // key that was taken.
  EXPECT_EQ(Chars, std::vector<WPARAM>{WPARAM('b')});
  EXPECT_EQ(Count(W, WM_KEYDOWN), 1);
  UnhookWindowsHookEx(Hook);
}

TEST_F(TInput, CaptureRoutesTheMouseToTheCapturingWindowOutsideIt) {
  const HWND A = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  const HWND B = Create(WS_POPUP | WS_VISIBLE, Bounds(200, 0, 100, 100));
  Pump();
  SetCapture(A);
  EXPECT_EQ(GetCapture(), A);
  ClearSeen();
  // The point lies over B, but A holds the capture and gets both the move and the press. A's
  // client origin is (0, 0), so x stays 250, beyond A's width of 100.
  InjectMouseMove(250, 50);
  InjectMouseButton(TMouseButtonId::Left, true);
  Pump();
  EXPECT_EQ(Count(B, WM_MOUSEMOVE), 0);
  ASSERT_EQ(Count(A, WM_MOUSEMOVE), 1);
  for (const TSeen& S : Seen(A))
    if (S.Msg == WM_MOUSEMOVE) {
      EXPECT_EQ(GET_X_LPARAM(S.LParam), 250) << "client coordinates of A";
    }
  EXPECT_EQ(Count(A, WM_LBUTTONDOWN), 1);
  SetCapture(B);
  // No Pump comes between, so the loser of the capture must be told within SetCapture or
  // ReleaseCapture itself.
  EXPECT_EQ(Count(A, WM_CAPTURECHANGED), 1);
  ReleaseCapture();
  EXPECT_EQ(Count(B, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(GetCapture(), nullptr);
  InjectMouseButton(TMouseButtonId::Left, false);
  Pump();
  EXPECT_EQ(Count(B, WM_LBUTTONUP), 1) << "without capture the window under the cursor gets it";
}

TEST_F(TInput, ClipCursorClampsTheCursor) {
  const RECT Clip{100, 100, 200, 150};
  ClipCursor(&Clip);
  InjectMouseMove(500, 10);
  POINT P;
  GetCursorPos(&P);
  // The right and bottom edges are exclusive: x 500 is clamped to 200 - 1 = 199, and y 10 is
  // raised to the top edge, 100. No Pump is needed, as injection sets the cursor directly.
  EXPECT_EQ(P, Point(199, 100));
  RECT Got;
  GetClipCursor(&Got);
  EXPECT_EQ(Got, Clip);
  ClipCursor(nullptr);
  InjectMouseMove(500, 10);
  GetCursorPos(&P);
  EXPECT_EQ(P, Point(500, 10));
  InjectMouseMove(-5, 100000);
  GetCursorPos(&P);
  EXPECT_EQ(P, Point(0, ScreenHeight() - 1)) << "the screen bounds the cursor";
}

TEST_F(TInput, DoubleClicksNeedTheClassStyleTimeAndDistance) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  struct TCase {
    DWORD Gap;
    int Shift;
    bool Double;
  } Cases[] = {{100, 0, true}, {100, 2, true}, {600, 0, false}, {100, 3, false}};
  for (const TCase& C : Cases) {
    // The long pause keeps a case's first click from pairing with the last click of the case
    // before.
    AdvanceClock(10000);
    ClearSeen();
    Click(50, 50);
    AdvanceClock(C.Gap);
    Click(50 + C.Shift, 50);
    Pump();
    EXPECT_EQ(Count(W, WM_LBUTTONDBLCLK), C.Double ? 1 : 0) << "gap " << C.Gap << " shift " << C.Shift;
    // WM_LBUTTONDBLCLK takes the place of the second WM_LBUTTONDOWN, so a pair gives one press
    // message and two separate clicks give two.
    EXPECT_EQ(Count(W, WM_LBUTTONDOWN), C.Double ? 1 : 2);
  }
  AdvanceClock(10000);
  ClearSeen();
  Click(50, 50);
  Click(50, 50);
  Click(50, 50);
  Pump();
  EXPECT_EQ(Count(W, WM_LBUTTONDBLCLK), 1) << "a third click starts over";
}

TEST_F(TInput, DisabledWindowsGetNoMouseInputButAreStillFound) {
  const HWND Top = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  const HWND Child = Create(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), Top);
  Pump();
  EnableWindow(Child, FALSE);
  EXPECT_FALSE(IsWindowEnabled(Child));
  EXPECT_EQ(WindowFromPoint({20, 20}), Child);
  ClearSeen();
  Click(20, 20);
  Pump();
  EXPECT_EQ(Count(Child, WM_LBUTTONDOWN), 0);
  // The click on a disabled child is lost; it does not fall through to the enabled parent.
  EXPECT_EQ(Count(Top, WM_LBUTTONDOWN), 0);
  EnableWindow(Top, FALSE);
  // The child's own flag is enabled again, so just the disabled parent can be what stops this
  // click.
  EnableWindow(Child, TRUE);
  Click(20, 20);
  Pump();
  EXPECT_EQ(Count(Child, WM_LBUTTONDOWN), 0) << "a disabled top-level window disables its children";
}

TEST_F(TInput, TransparentHitTestPassesToTheWindowBeneath) {
  const HWND Top = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  const HWND Below = Create(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 100), Top);
  const HWND Glass = Create(WS_CHILD | WS_VISIBLE, Bounds(20, 20, 100, 100), Top);
  // Returning true skips DefWindowProc, so R becomes the answer to WM_NCHITTEST; other messages
  // get the default handling.
  OnMessage(Glass, [](UINT M, WPARAM, LPARAM, LRESULT& R) {
    if (M != WM_NCHITTEST) return false;
    R = HTTRANSPARENT;
    return true;
  });
  EXPECT_EQ(WindowFromPoint({50, 50}), Below);
  // Glass reaches to 120 and Below to 110, so (115, 115) is in Glass alone and passing through it
  // lands on the parent.
  EXPECT_EQ(WindowFromPoint({115, 115}), Top);
  EXPECT_EQ(ChildWindowFromPoint(Top, {50, 50}), Glass) << "no hit testing there";
  EXPECT_EQ(ChildWindowFromPoint(Top, {5, 5}), Top);
  EXPECT_EQ(ChildWindowFromPoint(Top, {500, 5}), nullptr);
  ShowWindow(Glass, SW_HIDE);
  EXPECT_EQ(ChildWindowFromPointEx(Top, {50, 50}, CWP_SKIPINVISIBLE), Below);
}

TEST_F(TInput, FocusChangesSendKillThenSetAndKeysGoToTheFocus) {
  const HWND Top = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  const HWND A = Create(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  const HWND B = Create(WS_CHILD | WS_VISIBLE, Bounds(60, 0, 50, 50), Top);
  Pump();
  SetFocus(A);
  ClearSeen();
  EXPECT_EQ(SetFocus(B), A);
  ASSERT_EQ(Count(A, WM_KILLFOCUS), 1);
  ASSERT_EQ(Count(B, WM_SETFOCUS), 1);
  // Each message names the other window: the loser learns who gains the focus, the gainer who lost
  // it. back() relies on these being the last messages either window received.
  EXPECT_EQ(Seen(A).back().WParam, WPARAM(B));
  EXPECT_EQ(Seen(B).back().WParam, WPARAM(A));
  EXPECT_EQ(GetFocus(), B);
  InjectKey(VK_SHIFT, true);
  InjectKey(VK_F5, true);
  InjectKey(VK_F5, false);
  Pump();
  // Shift and F5 each make a WM_KEYDOWN; Shift is still held, so there is one WM_KEYUP. A negative
  // GetKeyState means the key is down, and the plain VK_SHIFT also marks the left key.
  EXPECT_EQ(Count(B, WM_KEYDOWN), 2);
  EXPECT_EQ(Count(B, WM_KEYUP), 1);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  EXPECT_GE(GetKeyState(VK_F5), 0);
  InjectKey(VK_SHIFT, false);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "the queue's key state moves when messages are read";
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
  Pump();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  InjectKey(VK_MENU, true);
  InjectKey('X', true);
  Pump();
  EXPECT_EQ(Count(B, WM_SYSKEYDOWN), 2) << "keys with Alt are system keys";
  InjectKey('X', false);
  InjectKey(VK_MENU, false);
  DestroyWindow(B);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(TInput, ClickActivatesTheTopLevelWindowAndRaisesIt) {
  const HWND A = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(0, 0, 300, 300));
  const HWND B = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 300));
  Pump();
  EXPECT_EQ(GetActiveWindow(), B);
  ClearSeen();
  // (50, 50) is in A alone, since B starts at (100, 100). B was created last and is active until
  // this click.
  Click(50, 50);
  Pump();
  EXPECT_EQ(GetActiveWindow(), A);
  EXPECT_EQ(GetTopWindow(nullptr), A);
  EXPECT_EQ(Count(A, WM_MOUSEACTIVATE), 1);
  EXPECT_EQ(Count(B, WM_NCACTIVATE), 1);
  EXPECT_EQ(GetFocus(), A) << "activation focuses the window";
}

TEST_F(TInput, SetCursorFollowsTheClassCursorAndTheFrame) {
  const HWND Top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
  WNDCLASS C;
  C.lpfnWndProc = &DefWindowProc;
  C.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  C.lpszClassName = "EditLike";
  RegisterClass(&C);
  CreateWindow("EditLike", "", WS_CHILD | WS_VISIBLE, 150, 100, 50, 30, Top, nullptr, nullptr, nullptr);
  Pump();
  struct TCase {
    TPoint At;
    // The window spans (100, 100) to (400, 300), so points a pixel or two inside an edge hit a
    // border or corner. (260, 240) falls in the child, placed at (150, 100) in client coordinates,
    // which start below the caption.
    LPCSTR Cursor;
  } Cases[] = {{{200, 200}, IDC_ARROW},   {{101, 200}, IDC_SIZEWE},  {{200, 101}, IDC_SIZENS},
               {{101, 101}, IDC_SIZENWSE}, {{398, 101}, IDC_SIZENESW}, {{200, 112}, IDC_ARROW},
               {{260, 240}, IDC_IBEAM}};
  for (const TCase& C : Cases) {
    // Clearing the cursor makes each case prove that its own move set it, rather than finding the
    // one left by the case before.
    SetCursor(nullptr);
    InjectMouseMove(C.At.X, C.At.Y);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, C.Cursor)) << C.At.X << "," << C.At.Y;
  }
  EXPECT_EQ(GetCursorResourceId(LoadCursor(nullptr, IDC_HAND)), 32649);
  EXPECT_EQ(LoadCursor(nullptr, "custom"), nullptr);
}

TEST_F(TInput, WheelGoesToTheFocusAndUpTheParents) {
  const HWND Top = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  const HWND Child = Create(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  SetFocus(Child);
  Pump();
  ClearSeen();
  // The pointer is outside Child, so what Child receives can come just from its having the focus.
  InjectMouseMove(150, 150);
  InjectMouseWheel(-WHEEL_DELTA);
  Pump();
  ASSERT_EQ(Count(Child, WM_MOUSEWHEEL), 1);
  EXPECT_EQ(Count(Top, WM_MOUSEWHEEL), 1) << "DefWindowProc passes it to the parent";
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Seen(Child).back().WParam), -WHEEL_DELTA);
}

}  // namespace
}  // namespace fw::test
