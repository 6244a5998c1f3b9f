// Window procedures as values: identity, object instances with TMessage, subclassing through
// SetWindowLong and CallWindowProc, and freeing an instance while it runs.
#include "WinTestSupport.h"

namespace fw::test {
namespace {

using TProcs = TWinTest;

class TCounter {
public:
  // The result is twice the WParam, so a caller can tell that both the argument and the result
  // passed through the instance: 21 comes back as 42.
  void WndProc(TMessage& M) {
    ++Calls;
    Last = M.Msg;
    M.Result = LRESULT(M.WParam) * 2;
  }
  int Calls = 0;
  UINT Last = 0;
};

TEST_F(TProcs, ProceduresCompareEqualToThemselvesAndSurviveLongs) {
  const WNDPROC A(&DefWindowProc), B(&DefWindowProc);
  EXPECT_EQ(A, B) << "one function, one identity";
  TCounter Counter;
  // The instance binds this object to its method and behaves like an ordinary window procedure. It
  // refers to Counter, so Counter must outlive it or the instance must be freed first.
  const WNDPROC Instance = MakeObjectInstance(&Counter, &TCounter::WndProc);
  EXPECT_FALSE(Instance == A);
  EXPECT_EQ(WNDPROC(LONG_PTR(Instance)), Instance);
  EXPECT_EQ(WNDPROC(LONG(Instance)), Instance) << "fits a 32-bit window long too";
  EXPECT_EQ(CallWindowProc(Instance, nullptr, WM_USER, 21, 0), 42);
  EXPECT_EQ(Counter.Last, WM_USER);
  FreeObjectInstance(Instance);
  EXPECT_FALSE(IsWindowProcAlive(Instance));
  // The old value may still be held somewhere, such as in a window, so calling it must be
  // harmless. Calls stays at 1, which shows that the object was not touched.
  EXPECT_EQ(CallWindowProc(Instance, nullptr, WM_USER, 21, 0), 0) << "a freed instance does nothing";
  EXPECT_EQ(Counter.Calls, 1);
  const WNDPROC Other = MakeObjectInstance(&Counter, &TCounter::WndProc);
  EXPECT_FALSE(Other == Instance) << "a reused slot gets a new identity";
  FreeObjectInstance(Other);
}

TEST_F(TProcs, SubclassSeesMessagesFirstAndChainsToTheOldProcedure) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50));
  std::vector<std::string> Trace;
  WNDPROC Old;
  // Old is captured by reference because it becomes known only when SetWindowLongPtr below
  // returns. No message may reach Sub before then.
  const WNDPROC Sub = MakeWindowProc([&](HWND H, UINT M, WPARAM P, LPARAM L) -> LRESULT {
    if (M == WM_USER) Trace.push_back("sub");
    return CallWindowProc(Old, H, M, P, L);
  });
  Old = WNDPROC(SetWindowLongPtr(W, GWLP_WNDPROC, LONG_PTR(Sub)));
  EXPECT_EQ(Old, WNDPROC(&TWinTest::TestProc));
  EXPECT_EQ(WNDPROC(GetWindowLongPtr(W, GWLP_WNDPROC)), Sub);
  ClearSeen();
  SendMessage(W, WM_USER, 0, 0);
  ASSERT_EQ(Trace.size(), 1u);
  EXPECT_EQ(Count(W, WM_USER), 1) << "the old procedure still got it, after the subclass";
  // Restoring through the 32-bit long takes the subclass out of the chain.
  SetWindowLong(W, GWL_WNDPROC, LONG(Old));
  SendMessage(W, WM_USER, 0, 0);
  EXPECT_EQ(Trace.size(), 1u);
  // Seen was not cleared, so the count grows from 1 to 2 while Trace stays at 1: the second
  // message went straight to the old procedure.
  EXPECT_EQ(Count(W, WM_USER), 2);
  // Freed only after the window has stopped using it.
  FreeObjectInstance(Sub);
}

TEST_F(TProcs, InstanceFreedWhileRunningFinishesItsCall) {
  const HWND W = Create(WS_POPUP, Bounds(0, 0, 10, 10));
  WNDPROC Self;
  int After = 0;
  Self = MakeWindowProc([&](HWND H, UINT M, WPARAM P, LPARAM L) -> LRESULT {
    if (M == WM_USER) {
      // Freeing ends the identity at once, but the closure has to live until this call returns,
      // since the lines after it still use the captured After. The window is then given
      // DefWindowProc, so the next WM_USER gets 0 instead of 7.
      FreeObjectInstance(Self);           // e.g. the object is being destroyed
      SetWindowLongPtr(H, GWLP_WNDPROC, LONG_PTR(WNDPROC(&DefWindowProc)));
      ++After;                            // still running safely
      return 7;
    }
    return DefWindowProc(H, M, P, L);
  });
  SetWindowLongPtr(W, GWLP_WNDPROC, LONG_PTR(Self));
  EXPECT_EQ(SendMessage(W, WM_USER, 0, 0), 7);
  EXPECT_EQ(After, 1);
  EXPECT_FALSE(IsWindowProcAlive(Self));
  EXPECT_EQ(SendMessage(W, WM_USER, 0, 0), 0);
}

// The ui layer's way: a shared start procedure hands each new window to its object's
// instance, which then sees every message from WM_NCCREATE on.
class TControlLike {
public:
  void WndProc(TMessage& M) {
    Seen.push_back(M.Msg);
    M.Result = DefWindowProc(Handle, M.Msg, M.WParam, M.LParam);
  }
  HWND Handle = nullptr;
  WNDPROC Instance;
  std::vector<UINT> Seen;
};

// InitWndProc runs inside CreateWindow and finds its object here, so this must be set before the
// window is created.
TControlLike* CreationControl = nullptr;

// Runs for a window's first message only, because it replaces itself with the instance. Handle is
// set first, since WndProc passes it to DefWindowProc while CreateWindow has not yet returned. The
// message is then forwarded by hand, or the object would miss WM_NCCREATE.
LRESULT InitWndProc(HWND H, UINT M, WPARAM P, LPARAM L) {
  TControlLike* C = CreationControl;
  C->Handle = H;
  SetWindowLongPtr(H, GWLP_WNDPROC, LONG_PTR(C->Instance));
  return CallWindowProc(C->Instance, H, M, P, L);
}

TEST_F(TProcs, ObjectInstanceTakesOverFromTheFirstMessage) {
  TControlLike Control;
  Control.Instance = MakeObjectInstance(&Control, &TControlLike::WndProc);
  WNDCLASS C;
  C.lpfnWndProc = &InitWndProc;
  C.lpszClassName = "InitProcClass";
  RegisterClass(&C);
  CreationControl = &Control;
  const HWND W =
      CreateWindow("InitProcClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(W);
  EXPECT_EQ(Control.Handle, W);
  ASSERT_FALSE(Control.Seen.empty());
  EXPECT_EQ(Control.Seen.front(), WM_NCCREATE);
  EXPECT_EQ(WNDPROC(GetWindowLongPtr(W, GWLP_WNDPROC)), Control.Instance);
  SendMessage(W, WM_USER + 1, 0, 0);
  EXPECT_EQ(Control.Seen.back(), WM_USER + 1);
  DestroyWindow(W);
  // The instance is freed after DestroyWindow, so the messages sent during destruction still reach
  // the object.
  FreeObjectInstance(Control.Instance);
}

}  // namespace
}  // namespace fw::test
