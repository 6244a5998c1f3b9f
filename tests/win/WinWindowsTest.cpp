// Window records: creation and destruction with their message sequences, relations and
// z-order, geometry with the classic non-client metrics, window data, stale handles.
#include "WinTestSupport.h"

namespace fw::test {
namespace {

using TWindows = TWinTest;

// Checks the window calls against classic Win32 behaviour. A test creates windows, mostly of the
// recording class, acts on them, and compares return values, rectangles or the logged messages.
// ClearSeen comes right before the measured action, so that creation messages don't count. Bounds
// takes left, top, width and height, while a braced TRect holds edges, and the expected numbers
// are worked out from the fixed frame and caption sizes.
constexpr DWORD kSizeable = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

TEST_F(TWindows, CreationSendsTheClassicSequence) {
  const HWND W = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(10, 10, 300, 200));
  ASSERT_TRUE(IsWindow(W));
  const std::vector<UINT> Msgs = SeenMessages(W);
  // Keeps the first occurrence of each message, so a message repeated during creation doesn't
  // disturb the comparison.
  std::vector<UINT> Firsts;
  for (UINT M : Msgs)
    if (std::find(Firsts.begin(), Firsts.end(), M) == Firsts.end()) Firsts.push_back(M);
  const std::vector<UINT> Expected{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                   WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
  // Guards the begin() + 7 below, which would run past the end of a shorter list. The 7 has to
  // match the size of Expected.
  ASSERT_GE(Firsts.size(), Expected.size());
  EXPECT_EQ(std::vector<UINT>(Firsts.begin(), Firsts.begin() + 7), Expected);
  EXPECT_EQ(GetWindowTextString(W), "");
}

TEST_F(TWindows, CreateFailsWhenAskedTo) {
  for (UINT Refused : {WM_NCCREATE, WM_CREATE}) {
    HWND Made = nullptr;
    const WNDPROC Proc = MakeWindowProc([&, Refused](HWND H, UINT M, WPARAM W, LPARAM L) -> LRESULT {
      // The failed CreateWindow returns null, so the procedure is the one place where the handle
      // can be caught for the IsWindow check.
      Made = H;
      // The two messages refuse differently: WM_NCCREATE with FALSE, WM_CREATE with -1. A 0 from
      // WM_CREATE would let the creation go on.
      if (M == Refused) return M == WM_CREATE ? -1 : FALSE;
      return DefWindowProc(H, M, W, L);
    });
    WNDCLASS C;
    C.lpfnWndProc = Proc;
    C.lpszClassName = "Refusing";
    ASSERT_TRUE(RegisterClass(&C));
    EXPECT_EQ(CreateWindow("Refusing", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_FALSE(IsWindow(Made)) << "a refused window must not survive";
    // Unregistering succeeds only if no window of the class is left, so it also checks the
    // cleanup. It comes before FreeObjectInstance because the class still points at Proc.
    EXPECT_TRUE(UnregisterClass("Refusing", nullptr));
    FreeObjectInstance(Proc);
  }
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindow("TestWnd", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr)
      << "a child needs a parent";
}

TEST_F(TWindows, DestroySendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  const HWND P = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  const HWND C = Create(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), P);
  const HWND G = Create(WS_CHILD | WS_VISIBLE, Bounds(1, 1, 10, 10), C);
  ClearSeen();
  ASSERT_TRUE(DestroyWindow(P));
  std::vector<std::pair<HWND, UINT>> Order;
  // Reads the whole log instead of Seen, because the order between different windows is what
  // counts. WM_DESTROY runs down the tree as P, C, G, and WM_NCDESTROY comes back up as G, C, P.
  for (const TSeen& S : Log())
    if (S.Msg == WM_DESTROY || S.Msg == WM_NCDESTROY) Order.emplace_back(S.Wnd, S.Msg);
  const std::vector<std::pair<HWND, UINT>> Expected{{P, WM_DESTROY},   {C, WM_DESTROY},
                                                    {G, WM_DESTROY},   {G, WM_NCDESTROY},
                                                    {C, WM_NCDESTROY}, {P, WM_NCDESTROY}};
  EXPECT_EQ(Order, Expected);
  for (HWND H : {P, C, G}) EXPECT_FALSE(IsWindow(H));
  EXPECT_FALSE(DestroyWindow(P)) << "destroying twice fails";
}

TEST_F(TWindows, DestroyInsideDestroyHandlersIsSafe) {
  const HWND P = Create(WS_POPUP, Bounds(0, 0, 100, 100));
  const HWND C = Create(WS_CHILD, Bounds(0, 0, 10, 10), P);
  const HWND Owned = Create(WS_POPUP, Bounds(0, 0, 10, 10), P);
  // Returning false lets DefWindowProc run as usual, so the nested calls are the only difference
  // from a normal destruction. They arrive while the outer DestroyWindow(P) is still at work.
  OnMessage(C, [&](UINT M, WPARAM, LPARAM, LRESULT&) {
    if (M == WM_DESTROY) {
      DestroyWindow(C);   // itself, again
      DestroyWindow(P);   // its parent, already being destroyed
    }
    return false;
  });
  EXPECT_TRUE(DestroyWindow(P));
  EXPECT_FALSE(IsWindow(P));
  EXPECT_FALSE(IsWindow(C));
  EXPECT_FALSE(IsWindow(Owned)) << "owned windows go with their owner";
  // Dispatches whatever is still queued after the windows are gone.
  Pump();
}

TEST_F(TWindows, StaleAndUnknownHandlesFailQuietly) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50));
  DestroyWindow(W);
  const HWND Bogus = reinterpret_cast<HWND>(UINT_PTR(0x12345678));
  // Three kinds of bad handle: one that was valid, one that was not obtained from any call, and
  // null. Null has a meaning of its own in some calls, so those expectations depend on H.
  for (HWND H : {W, Bogus, static_cast<HWND>(nullptr)}) {
    RECT R{1, 2, 3, 4};
    POINT P{5, 6};
    EXPECT_FALSE(GetWindowRect(H, &R));
    EXPECT_FALSE(GetClientRect(H, &R));
    EXPECT_FALSE(ClientToScreen(H, &P));
    EXPECT_EQ(SetWindowLongPtr(H, GWL_USERDATA, 5), 0);
    EXPECT_EQ(GetWindowLongPtr(H, GWL_STYLE), 0);
    EXPECT_FALSE(SetWindowPos(H, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(ShowWindow(H, SW_SHOW));
    EXPECT_FALSE(IsWindowVisible(H));
    EXPECT_EQ(SendMessage(H, WM_USER, 0, 0), 0);
    // Both sides are booleans: a bad handle must give no DC, while null must give one.
    EXPECT_EQ(GetWindowDC(H) == nullptr, H != nullptr) << "0 is the screen";
    EXPECT_EQ(SetCapture(H), nullptr);
    // With a null window the timer belongs to no window and is still created, so the result is
    // nonzero just for null.
    EXPECT_EQ(SetTimer(H, 1, 10, nullptr) == 0, H != nullptr);
    EXPECT_EQ(BeginPaint(H, nullptr), nullptr);
    EXPECT_FALSE(SetWindowText(H, "x"));
    EXPECT_EQ(GetParent(H), nullptr);
    EXPECT_EQ(SetParent(H, nullptr), nullptr);
    // Null is left out because PostMessage then posts to the thread's own queue instead of
    // failing.
    if (H) {
      EXPECT_FALSE(PostMessage(H, WM_USER, 0, 0));
    }
  }
  KillTimer(nullptr, 1);
  EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(Bogus), 0, 0), CLR_INVALID);
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(Bogus)));
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(Bogus), GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(UnhookWindowsHookEx(reinterpret_cast<HHOOK>(Bogus)));
  // A new window may reuse the slot; the old handle still names nothing.
  const HWND Reused = Create(WS_POPUP, Bounds(0, 0, 5, 5));
  EXPECT_NE(Reused, W);
  EXPECT_FALSE(IsWindow(W));
}

TEST_F(TWindows, SystemMetricsHaveTheClassicValues) {
  const std::pair<int, int> Metrics[] = {
      {SM_CXFRAME, 4},    {SM_CYFRAME, 4},     {SM_CYCAPTION, 19},  {SM_CXBORDER, 1},
      {SM_CXDLGFRAME, 3}, {SM_CYSMCAPTION, 15}, {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16},
      {SM_CXCURSOR, 32},  {SM_CXDOUBLECLK, 4}, {SM_CYMENU, 19},     {SM_CXEDGE, 2},
      {SM_CXSCREEN, 1280}, {SM_CYSCREEN, 800}};
  for (const auto& [Index, Value] : Metrics) EXPECT_EQ(GetSystemMetrics(Index), Value) << Index;
}

TEST_F(TWindows, ClientAreaFollowsTheClassicFrameMetrics) {
  struct TCase {
    DWORD Style, ExStyle;
    TRect Client;   // relative to the outer corner of a 200x100 window
  } Cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
      {WS_POPUP | WS_DLGFRAME, 0, {3, 3, 197, 97}},
      {WS_POPUP | WS_THICKFRAME, 0, {4, 4, 196, 96}},
      {WS_POPUP | WS_CAPTION, 0, {3, 3 + 19, 197, 97}},
      {WS_OVERLAPPEDWINDOW, 0, {4, 4 + 19, 196, 96}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 3 + 15, 197, 97}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 98}},
      {WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, {2, 2, 198, 98}},
  };
  for (const TCase& C : Cases) {
    const HWND W = Create(C.Style, Bounds(100, 50, 200, 100), nullptr, C.ExStyle);
    RECT Window, Client;
    GetWindowRect(W, &Window);
    GetClientRect(W, &Client);
    POINT Origin{0, 0};
    ClientToScreen(W, &Origin);
    // GetClientRect starts at 0,0, so the client origin is taken to the screen and the window
    // corner subtracted. With WS_BORDER the origin is (101, 51) and the corner (100, 50), giving
    // (1, 1); the 198x98 client then ends at (199, 99).
    const TRect Got{Origin.X - Window.Left, Origin.Y - Window.Top,
                    Origin.X - Window.Left + Client.Right, Origin.Y - Window.Top + Client.Bottom};
    EXPECT_EQ(Got, C.Client) << "style " << std::hex << C.Style << " ex " << C.ExStyle;
    // The way back, from client size to window size. For WS_OVERLAPPEDWINDOW 192x73 grows by 8 and
    // 27 to 200x100. Only the size is compared, since the adjusted corner moves away from 0,0.
    RECT Adjusted = {0, 0, C.Client.Width(), C.Client.Height()};
    AdjustWindowRectEx(&Adjusted, C.Style, FALSE, C.ExStyle);
    EXPECT_EQ(Adjusted.Width(), 200);
    EXPECT_EQ(Adjusted.Height(), 100);
    DestroyWindow(W);
  }
}

TEST_F(TWindows, GeometryQueriesAndMapping) {
  const HWND Top = Create(kSizeable, Bounds(100, 100, 400, 300));
  const HWND Child = Create(WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(10, 20, 100, 50), Top);
  RECT R;
  GetWindowRect(Child, &R);
  // Child positions count from the parent's client area, which starts 4 right of and 4 + 19 = 23
  // below its outer corner. The child's own corner is therefore at (114, 143).
  EXPECT_EQ(R, Bounds(100 + 4 + 10, 100 + 23 + 20, 100, 50));
  GetClientRect(Child, &R);
  EXPECT_EQ(R, Bounds(0, 0, 98, 48));
  POINT P{0, 0};
  ScreenToClient(Child, &P);
  // The child's 1 pixel border puts its client origin at (115, 144), so the screen origin lies at
  // the negative of that.
  EXPECT_EQ(P, Point(-115, -144));
  POINT Pts[2] = {{0, 0}, {5, 5}};
  const int Delta = MapWindowPoints(Child, Top, Pts, 2);
  // Position (10, 20) plus the border of 1 gives a shift of (11, 21), which takes (5, 5) to (16,
  // 26).
  EXPECT_EQ(Pts[0], Point(11, 21));
  EXPECT_EQ(Pts[1], Point(16, 26));
  // The shift comes back packed, x in the low word and y in the high one. The SHORT casts keep the
  // sign when a shift is negative.
  EXPECT_EQ(SHORT(LOWORD(DWORD(Delta))), 11);
  EXPECT_EQ(SHORT(HIWORD(DWORD(Delta))), 21);
  MoveWindow(Top, 0, 0, 400, 300, TRUE);
  GetWindowRect(Child, &R);
  EXPECT_EQ(R.TopLeft(), Point(4 + 10, 23 + 20)) << "children move with their parent";
}

TEST_F(TWindows, RelationsAndZOrder) {
  const HWND Top = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 300));
  const HWND A = Create(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  const HWND B = Create(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), Top);
  // A popup's parent argument names its owner. A is a child window, so ownership moves up to its
  // top-level window.
  const HWND Owned = Create(WS_POPUP, Bounds(0, 0, 10, 10), A);
  EXPECT_EQ(GetParent(A), Top);
  EXPECT_EQ(GetParent(Owned), Top) << "the owner is the top-level window";
  EXPECT_EQ(GetWindow(Owned, GW_OWNER), Top);
  EXPECT_EQ(GetAncestor(Top, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetAncestor(A, GA_ROOT), Top);
  EXPECT_TRUE(IsChild(Top, A));
  EXPECT_FALSE(IsChild(A, Top));
  EXPECT_FALSE(IsChild(GetDesktopWindow(), Top));
  EXPECT_EQ(GetWindow(Top, GW_CHILD), B) << "the newest child is on top";
  EXPECT_EQ(GetWindow(B, GW_HWNDNEXT), A);
  EXPECT_EQ(GetWindow(A, GW_HWNDPREV), B);
  // Siblings from the top down start as B, A. HWND_TOP makes that A, B, HWND_BOTTOM turns it back
  // to B, A, and inserting B after A ends with A, B, the order the enumeration below expects.
  SetWindowPos(A, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(Top), A);
  SetWindowPos(A, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(Top, GW_CHILD), B);
  SetWindowPos(B, A, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(A, GW_HWNDNEXT), B) << "insert-after places below the given sibling";
  std::vector<HWND> Found;
  // The callback has to be a plain function pointer, so the lambda captures nothing and the vector
  // travels through LPARAM. Returning TRUE keeps the enumeration going.
  EnumChildWindows(Top, [](HWND H, LPARAM L) {
    reinterpret_cast<std::vector<HWND>*>(L)->push_back(H);
    return TRUE;
  }, LPARAM(&Found));
  EXPECT_EQ(Found, (std::vector<HWND>{A, B}));
  // SetParent returns the previous parent, and a null new parent means the desktop.
  EXPECT_EQ(SetParent(B, nullptr), Top);
  EXPECT_EQ(GetAncestor(B, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(SetParent(Top, A), nullptr) << "no cycles";
}

TEST_F(TWindows, TopmostWindowsStayAboveOthers) {
  const HWND OnTop = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 10, 10), nullptr, WS_EX_TOPMOST);
  const HWND Normal = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 10, 10));
  EXPECT_EQ(GetTopWindow(nullptr), OnTop);
  // Raises Normal among the ordinary windows, which still leaves it below the topmost one.
  BringWindowToTop(Normal);
  EXPECT_EQ(GetTopWindow(nullptr), OnTop);
  // Joining the topmost group puts Normal above OnTop and sets the style bit; HWND_NOTOPMOST below
  // undoes both.
  SetWindowPos(Normal, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), Normal);
  EXPECT_TRUE(GetWindowLong(Normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(Normal, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), OnTop);
  EXPECT_FALSE(GetWindowLong(Normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(TWindows, SetWindowPosSendsChangingAndChangedWithSizeAndMove) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  ClearSeen();
  // Position and size both change, so one call must produce each of the five messages exactly
  // once.
  SetWindowPos(W, nullptr, 5, 6, 70, 80, SWP_NOZORDER);
  EXPECT_EQ(Count(W, WM_WINDOWPOSCHANGING), 1);
  EXPECT_EQ(Count(W, WM_NCCALCSIZE), 1);
  EXPECT_EQ(Count(W, WM_WINDOWPOSCHANGED), 1);
  EXPECT_EQ(Count(W, WM_SIZE), 1);
  EXPECT_EQ(Count(W, WM_MOVE), 1);
  for (const TSeen& S : Seen(W))
    if (S.Msg == WM_SIZE) {
      // WM_SIZE carries the client size. This popup has no frame, so that equals the window size.
      EXPECT_EQ(S.LParam, MAKELPARAM(70, 80));
    }
  ClearSeen();
  // The zero width and height are ignored because of SWP_NOSIZE, so the window stays 70x80 for the
  // next step.
  SetWindowPos(W, nullptr, 9, 9, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  EXPECT_EQ(Count(W, WM_SIZE), 0) << "a pure move sends no WM_SIZE";
  EXPECT_EQ(Count(W, WM_MOVE), 1);
  ClearSeen();
  SetWindowPos(W, nullptr, 9, 9, 70, 80, SWP_NOZORDER);
  EXPECT_EQ(Count(W, WM_WINDOWPOSCHANGED), 0) << "nothing changed";

  // The procedure may change the position on the way.
  OnMessage(W, [](UINT M, WPARAM, LPARAM L, LRESULT&) {
    // LParam points at the values SetWindowPos goes on to use, so writing cx overrides the 50
    // asked for. The handler returns false, so default handling still follows.
    if (M == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(L)->cx = 33;
    return false;
  });
  SetWindowPos(W, nullptr, 0, 0, 50, 50, SWP_NOZORDER);
  RECT R;
  GetWindowRect(W, &R);
  EXPECT_EQ(R.Width(), 33);
}

TEST_F(TWindows, TopLevelWindowsKeepTheMinimumTrackSize) {
  // 20x10 is below the minimum in both directions, so both sides must be raised.
  const HWND W = Create(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 20, 10));
  RECT R;
  GetWindowRect(W, &R);
  EXPECT_EQ(R.Width(), GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(R.Height(), GetSystemMetrics(SM_CYMINTRACK));
  const HWND Child = Create(WS_CHILD, Bounds(0, 0, 3, 2), W);
  GetWindowRect(Child, &R);
  EXPECT_EQ(R.Width(), 3) << "children are not clamped";
}

TEST_F(TWindows, ShowHideMinimizeMaximize) {
  const HWND W = Create(WS_OVERLAPPEDWINDOW, Bounds(50, 50, 300, 200));
  // ShowWindow returns whether the window was visible before, not whether the call worked: FALSE
  // here, TRUE for the maximize below.
  EXPECT_FALSE(ShowWindow(W, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(W));
  EXPECT_EQ(GetActiveWindow(), W) << "showing a top-level window activates it";
  EXPECT_TRUE(ShowWindow(W, SW_MAXIMIZE));
  EXPECT_TRUE(IsZoomed(W));
  RECT R;
  GetWindowRect(W, &R);
  // Maximizing pushes the 4 pixel frame out on each side, so a 1280x800 screen gives a 1288x808
  // window.
  EXPECT_EQ(R, (TRect{-4, -4, ScreenWidth() + 4, ScreenHeight() + 4})) << "the frame is off screen";
  ShowWindow(W, SW_RESTORE);
  GetWindowRect(W, &R);
  // The position from before the maximize has to be remembered for this.
  EXPECT_EQ(R, Bounds(50, 50, 300, 200));
  ShowWindow(W, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(W));
  GetClientRect(W, &R);
  EXPECT_TRUE(R.IsEmpty());
  ShowWindow(W, SW_RESTORE);
  EXPECT_FALSE(IsIconic(W));
  ClearSeen();
  EXPECT_TRUE(ShowWindow(W, SW_HIDE));
  EXPECT_EQ(Count(W, WM_SHOWWINDOW), 1);
  EXPECT_FALSE(IsWindowVisible(W));
  const HWND Child = Create(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 5, 5), W);
  EXPECT_FALSE(IsWindowVisible(Child)) << "visibility needs visible ancestors";
}

TEST_F(TWindows, WindowLongsTextPropsAndRegions) {
  const HWND W = Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, Bounds(0, 0, 100, 60), nullptr, 0, "Title");
  EXPECT_EQ(GetWindowTextString(W), "Title");
  EXPECT_TRUE(SetWindowText(W, "Grüße"));
  char Small[4];
  // Four bytes hold three characters and the terminator. The third byte would be the first half of
  // the two-byte "ü", so the copy stops after "Gr" and returns 2.
  EXPECT_EQ(GetWindowText(W, Small, 4), 2);
  EXPECT_STREQ(Small, "Gr") << "truncation never splits a UTF-8 sequence";
  // The length counts bytes: three single-byte letters and two two-byte ones make 7.
  EXPECT_EQ(GetWindowTextLength(W), 7);
  // A real address checks that a full pointer-sized value survives the round trip.
  SetWindowLongPtr(W, GWL_USERDATA, LONG_PTR(&Small));
  EXPECT_EQ(GetWindowLongPtr(W, GWL_USERDATA), LONG_PTR(&Small));
  ClearSeen();
  SetWindowLong(W, GWL_STYLE, GetWindowLong(W, GWL_STYLE) | WS_CLIPCHILDREN);
  EXPECT_EQ(Count(W, WM_STYLECHANGING), 1);
  EXPECT_EQ(Count(W, WM_STYLECHANGED), 1);
  EXPECT_TRUE(GetWindowLong(W, GWL_STYLE) & WS_CLIPCHILDREN);
  // Set, read and removed under three spellings, because property names ignore case.
  EXPECT_TRUE(SetProp(W, "Owner", HANDLE(&Small)));
  EXPECT_EQ(GetProp(W, "owner"), HANDLE(&Small));
  EXPECT_EQ(RemoveProp(W, "OWNER"), HANDLE(&Small));
  EXPECT_EQ(GetProp(W, "Owner"), nullptr);

  // GetWindowRgn copies into an existing region, so one is created first. ERROR means that the
  // window has no region yet.
  const HRGN Mine = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(GetWindowRgn(W, Mine), ERROR);
  // The window owns the region from here on, so the test deletes only Mine.
  SetWindowRgn(W, CreateEllipticRgn(0, 0, 100, 60), TRUE);
  EXPECT_EQ(GetWindowRgn(W, Mine), COMPLEXREGION);
  // The ellipse fills the 100x60 window but misses its corners, so (0, 0) is outside and the
  // centre (50, 30) inside.
  EXPECT_FALSE(PtInRegion(Mine, 0, 0));
  EXPECT_TRUE(PtInRegion(Mine, 50, 30));
  EXPECT_EQ(WindowFromPoint({1, 1}), GetDesktopWindow()) << "outside the region is not the window";
  EXPECT_EQ(WindowFromPoint({50, 30}), W);
  DeleteObject(Mine);
}

TEST_F(TWindows, ClassesRegisterCaseInsensitivelyAndStayWhileUsed) {
  WNDCLASS C;
  C.lpfnWndProc = &DefWindowProc;
  C.lpszClassName = "MyClass";
  C.style = CS_DBLCLKS;
  const ATOM Atom = RegisterClass(&C);
  ASSERT_NE(Atom, 0);
  EXPECT_EQ(RegisterClass(&C), 0) << "already registered";
  // Found despite the different case; GetClassName below must still return the spelling used at
  // registration.
  const HWND W = CreateWindow("MYCLASS", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(W);
  // The atom stands in for the class name. This second window is kept too, so the class has two
  // users when UnregisterClass is tried.
  EXPECT_TRUE(CreateWindow(MAKEINTATOM(Atom), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  char Name[16];
  GetClassName(W, Name, 16);
  EXPECT_STREQ(Name, "MyClass");
  EXPECT_EQ(GetClassLong(W, GCL_STYLE), CS_DBLCLKS);
  EXPECT_FALSE(UnregisterClass("MyClass", nullptr)) << "windows still use it";
  // A built-in class, available without being registered by the test.
  EXPECT_TRUE(CreateWindow("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace fw::test
