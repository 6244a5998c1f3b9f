// Device contexts on the screen: visible regions, the window DC's origin, the screen DC over
// everything, the invalidation of what moving, hiding and destroying uncover, the caret.
#include "WinTestSupport.h"

namespace fw::test {
namespace {

using TPaint = TWinTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Paints through GetDC, outside any WM_PAINT, so what reaches the screen depends on the window's
// visible region and not on its update region. The colour lasts until the window next repaints
// itself, so tests pump pending paints before they call this.
void FillClient(HWND W, COLORREF Color) {
  const HDC Dc = GetDC(W);
  RECT R;
  GetClientRect(W, &R);
  const HBRUSH B = CreateSolidBrush(Color);
  FillRect(Dc, &R, B);
  DeleteObject(B);
  ReleaseDC(W, Dc);
}

TEST_F(TPaint, DrawingIntoACoveredWindowLeavesTheWindowAboveAlone) {
  const HWND Below = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  const HWND Above = Create(WS_POPUP | WS_VISIBLE, Bounds(50, 50, 100, 100));
  Pump();
  FillClient(Below, kRed);
  EXPECT_TRUE(ScreenRectIs(Bounds(0, 0, 200, 50), kRed));
  EXPECT_TRUE(ScreenRectIs(Bounds(50, 50, 100, 100), GetSysColor(COLOR_WINDOW)))
      << "the window above is untouched";
  // The upper window covers 50 to 149 on both axes, so x = 49 and x = 150 are the nearest pixels
  // of the lower window on either side of it.
  EXPECT_EQ(ScreenColor(49, 100), kRed);
  EXPECT_EQ(ScreenColor(150, 100), kRed);
  const HDC Dc = GetDC(Below);
  EXPECT_EQ(GetPixel(Dc, 60, 60), CLR_INVALID) << "covered pixels are not visible to the DC";
  EXPECT_EQ(GetPixel(Dc, 10, 10), kRed);
  ReleaseDC(Below, Dc);
  (void)Above;
}

TEST_F(TPaint, ClipChildrenKeepsTheParentOffItsChildren) {
  for (const bool Clip : {false, true}) {
    const HWND Parent = Create(WS_POPUP | WS_VISIBLE | (Clip ? WS_CLIPCHILDREN : 0), Bounds(0, 0, 200, 200));
    Create(WS_CHILD | WS_VISIBLE, Bounds(20, 20, 50, 50), Parent);
    Pump();
    FillClient(Parent, kBlue);
    EXPECT_EQ(ScreenColor(30, 30), Clip ? GetSysColor(COLOR_WINDOW) : kBlue) << "clip " << Clip;
    EXPECT_EQ(ScreenColor(100, 100), kBlue);
    // The parent is destroyed and the desktop pumped, so the second pass starts with no window of
    // the first left on the screen.
    DestroyWindow(Parent);
    Pump();
  }
}

TEST_F(TPaint, ClipChildrenLeavesTheParentsFrameWhereChildrenCannotShow) {
  // A child reaching past the client area shows only inside it: the frame beside it stays the
  // parent's to paint (scroll bars and borders painted through the window DC).
  const HWND Parent = Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_THICKFRAME, Bounds(0, 0, 200, 200));
  // The child starts at client (-10, -10) and is 60 wide, so only client pixels 0 to 49 of it can
  // show. Cutting its whole rectangle out of the parent's DC would leave part of the frame
  // unpainted.
  Create(WS_CHILD | WS_VISIBLE, Bounds(-10, -10, 60, 60), Parent);
  Pump();
  const int Frame = GetSystemMetrics(SM_CXFRAME);
  HDC Dc = GetWindowDC(Parent);
  HBRUSH Blue = CreateSolidBrush(kBlue);
  RECT All{0, 0, 200, 200};
  FillRect(Dc, &All, Blue);
  DeleteObject(Blue);
  ReleaseDC(Parent, Dc);
  // Frame - 1 is the last column of the left frame. Frame + 5 is a row level with the visible part
  // of the child, since a popup without a caption has the same kind of frame at the top.
  EXPECT_EQ(ScreenColor(Frame - 1, Frame + 5), kBlue) << "the frame beside the child";
  EXPECT_NE(ScreenColor(Frame + 5, Frame + 5), kBlue) << "the child itself";
}

TEST_F(TPaint, ClipSiblingsKeepsAChildOffTheSiblingsAboveIt) {
  const HWND Parent = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  const HWND Low = Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, Bounds(0, 0, 100, 100), Parent);
  const HWND High = Create(WS_CHILD | WS_VISIBLE, Bounds(50, 50, 100, 100), Parent);
  Pump();
  FillClient(Low, kRed);
  // High was created later and so lies above Low; (75, 75) is in the overlap, which runs from 50
  // to 99 on both axes.
  EXPECT_EQ(ScreenColor(75, 75), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(ScreenColor(25, 25), kRed);
  // The style is read when a DC is asked for, so the change shows in the next FillClient with no
  // move or repaint of the window.
  SetWindowLong(Low, GWL_STYLE, GetWindowLong(Low, GWL_STYLE) & ~WS_CLIPSIBLINGS);
  FillClient(Low, kRed);
  EXPECT_EQ(ScreenColor(75, 75), kRed) << "without the style it paints over its sibling";
  (void)High;
}

TEST_F(TPaint, WindowRegionClipsTheWindowAndItsChildren) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  const HWND Child = Create(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 100, 100), W);
  // The region is in window coordinates and keeps pixels 10 to 39. The window owns the region
  // after this call, so the test does not delete it.
  SetWindowRgn(W, CreateRectRgn(10, 10, 40, 40), TRUE);
  Pump();
  // The child covers all of its parent, so without the parent's region its fill would also colour
  // (5, 5) and (50, 50).
  FillClient(Child, kRed);
  EXPECT_EQ(ScreenColor(20, 20), kRed);
  EXPECT_EQ(ScreenColor(5, 5), GetSysColor(COLOR_BACKGROUND)) << "outside the region is the desktop";
  EXPECT_EQ(ScreenColor(50, 50), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(TPaint, WindowDcOriginIsTheOuterCorner) {
  const HWND W = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 50, 300, 200));
  Pump();
  const HDC Window = GetWindowDC(W);
  SetPixel(Window, 0, 0, kRed);
  ReleaseDC(W, Window);
  EXPECT_EQ(ScreenColor(100, 50), kRed);
  const HDC Client = GetDC(W);
  SetPixel(Client, 0, 0, kBlue);
  SetPixel(Client, -1, -1, kBlue);   // outside the client: clipped
  ReleaseDC(W, Client);
  // The caption adds to the vertical offset only, so the client's first pixel is at (100 + CX, 50
  // + CY) on the screen, and the pixel up and left of it still belongs to the frame.
  const int CX = GetSystemMetrics(SM_CXFRAME), CY = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(ScreenColor(100 + CX, 50 + CY), kBlue);
  EXPECT_NE(ScreenColor(100 + CX - 1, 50 + CY - 1), kBlue);
}

TEST_F(TPaint, ScreenDcDrawsOverEverything) {
  Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Create(WS_POPUP | WS_VISIBLE, Bounds(50, 50, 100, 100), nullptr, WS_EX_TOPMOST);
  Pump();
  const HDC Screen = GetDC(nullptr);
  // A window's DC would be clipped by the windows above it, but the screen DC covers even the
  // topmost one, so one fill blackens both windows and the desktop between them.
  PatBlt(Screen, 0, 0, 200, 200, BLACKNESS);
  ReleaseDC(nullptr, Screen);
  EXPECT_TRUE(ScreenRectIs(Bounds(0, 0, 200, 200), RGB(0, 0, 0)));
  const HDC Desktop = GetDC(GetDesktopWindow());
  PatBlt(Desktop, 0, 0, 10, 10, WHITENESS);
  ReleaseDC(GetDesktopWindow(), Desktop);
  EXPECT_EQ(ScreenColor(5, 5), RGB(255, 255, 255)) << "the desktop's DC is the screen's";
}

TEST_F(TPaint, HidingMovingAndDestroyingRepaintWhatTheyUncover) {
  const HWND Below = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 300));
  // The lower window paints itself red and fills only rcPaint, so red on the screen proves that a
  // WM_PAINT reached it for that spot. BeginPaint validates the area; without it WM_PAINT would
  // keep coming.
  OnMessage(Below, [&](UINT M, WPARAM, LPARAM, LRESULT&) {
    if (M != WM_PAINT) return false;
    PAINTSTRUCT P;
    const HDC Dc = BeginPaint(Below, &P);
    const HBRUSH B = CreateSolidBrush(kRed);
    FillRect(Dc, &P.rcPaint, B);
    DeleteObject(B);
    EndPaint(Below, &P);
    return true;
  });
  const HWND Above = Create(WS_POPUP | WS_VISIBLE, Bounds(100, 100, 50, 50));
  Pump();
  EXPECT_EQ(ScreenColor(120, 120), GetSysColor(COLOR_WINDOW));
  ClearSeen();
  // The move uncovers pixels 100 to 149 and covers 200 to 249, so (120, 120) watches the old place
  // and (220, 220) the new one. A single WM_PAINT is enough for the lower window.
  MoveWindow(Above, 200, 200, 50, 50, TRUE);
  Pump();
  EXPECT_EQ(ScreenColor(120, 120), kRed) << "the old place is repainted by the window below";
  EXPECT_EQ(ScreenColor(220, 220), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Count(Below, WM_PAINT), 1);
  ShowWindow(Above, SW_HIDE);
  Pump();
  EXPECT_EQ(ScreenColor(220, 220), kRed);
  // SW_SHOWNA shows the window without activating it.
  ShowWindow(Above, SW_SHOWNA);
  Pump();
  EXPECT_EQ(ScreenColor(220, 220), GetSysColor(COLOR_WINDOW));
  DestroyWindow(Above);
  Pump();
  EXPECT_EQ(ScreenColor(220, 220), kRed);
  DestroyWindow(Below);
  Pump();
  EXPECT_EQ(ScreenColor(220, 220), GetSysColor(COLOR_BACKGROUND)) << "the desktop repaints itself";
}

TEST_F(TPaint, BeginPaintClipsToTheUpdateRegionAndValidates) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  RECT Part{10, 10, 20, 20};
  InvalidateRect(W, &Part, FALSE);
  PAINTSTRUCT P;
  const HDC Dc = BeginPaint(W, &P);
  EXPECT_EQ(P.rcPaint, Part);
  EXPECT_FALSE(P.fErase);
  // The fill asks for the whole client, but the DC is clipped to the update region, so only pixels
  // 10 to 19 turn black and (25, 25) keeps its colour.
  PatBlt(Dc, 0, 0, 100, 100, BLACKNESS);
  EndPaint(W, &P);
  EXPECT_EQ(ScreenColor(15, 15), RGB(0, 0, 0));
  EXPECT_EQ(ScreenColor(25, 25), GetSysColor(COLOR_WINDOW)) << "outside the update region";
  RECT Update;
  EXPECT_FALSE(GetUpdateRect(W, &Update, FALSE));
  InvalidateRect(W, nullptr, TRUE);
  ClearSeen();
  // No WM_PAINT is dispatched here: BeginPaint itself sends WM_ERASEBKGND, because the area was
  // invalidated with erase set to TRUE. The earlier BeginPaint had nothing to erase.
  BeginPaint(W, &P);
  EndPaint(W, &P);
  EXPECT_EQ(Count(W, WM_ERASEBKGND), 1);
}

TEST_F(TPaint, RedrawWindowReachesChildrenAsAsked) {
  const HWND P = Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 200, 200));
  const HWND C = Create(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), P);
  Pump();
  ClearSeen();
  InvalidateRect(P, nullptr, TRUE);
  Pump();
  EXPECT_EQ(Count(C, WM_PAINT), 0) << "a clip-children parent keeps its children valid";
  // RDW_ALLCHILDREN reaches the child in spite of WS_CLIPCHILDREN, and RDW_UPDATENOW paints before
  // the call returns, so the counts hold without a Pump. The parent's count of 2 is one paint from
  // the Pump above and one from here.
  RedrawWindow(P, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(Count(C, WM_PAINT), 1);
  EXPECT_EQ(Count(P, WM_PAINT), 2);
  SetWindowLong(P, GWL_STYLE, GetWindowLong(P, GWL_STYLE) & ~WS_CLIPCHILDREN);
  ClearSeen();
  InvalidateRect(P, nullptr, TRUE);
  Pump();
  EXPECT_EQ(Count(C, WM_PAINT), 1) << "otherwise children in the area are invalid too";
  ClearSeen();
  // The parent no longer has WS_CLIPCHILDREN, so a plain invalidation would reach the child;
  // RDW_NOCHILDREN holds it back.
  RedrawWindow(P, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  Pump();
  EXPECT_EQ(Count(C, WM_PAINT), 0);
}

TEST_F(TPaint, ResizingTheScreenRepaintsEverything) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50));
  Pump();
  ClearSeen();
  SetScreenSize(640, 480);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  // WM_DISPLAYCHANGE is sent during the resize and is counted before the Pump, while the repaint
  // waits in the queue until the Pump below.
  EXPECT_EQ(Count(W, WM_DISPLAYCHANGE), 1);
  Pump();
  EXPECT_EQ(Count(W, WM_PAINT), 1);
  EXPECT_EQ(ScreenColor(100, 100), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(ScreenColor(10, 10), GetSysColor(COLOR_WINDOW));
}

TEST_F(TPaint, LockWindowUpdateHoldsDrawingBackUntilUnlocked) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  ASSERT_TRUE(LockWindowUpdate(W));
  // The fill is dropped from the screen while the lock holds, even though GetDC and FillRect are
  // called as usual.
  FillClient(W, kRed);
  EXPECT_EQ(ScreenColor(10, 10), GetSysColor(COLOR_WINDOW));
  const HDC Dc = GetDCEx(W, nullptr, DCX_LOCKWINDOWUPDATE);
  PatBlt(Dc, 0, 0, 5, 5, BLACKNESS);
  ReleaseDC(W, Dc);
  EXPECT_EQ(ScreenColor(1, 1), RGB(0, 0, 0)) << "drag feedback may still draw";
  // Unlocking makes the window repaint at the next Pump, which also wipes the black mark drawn
  // during the lock.
  LockWindowUpdate(nullptr);
  Pump();
  EXPECT_EQ(ScreenColor(1, 1), GetSysColor(COLOR_WINDOW));
}

TEST_F(TPaint, ViewportOriginAndClipRectsPaintWindowlessChildren) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
  Pump();
  const HDC Dc = GetDC(W);
  const int Saved = SaveDC(Dc);
  // Paint a windowless child at (50, 50) sized 20x20 the way a parent does.
  SetViewportOrgEx(Dc, 50, 50, nullptr);
  // The clip is given in logical coordinates, so it must come after the origin: (0, 0, 20, 20)
  // then means client pixels 50 to 69. Set before the origin, it would have clipped the client's
  // own corner.
  IntersectClipRect(Dc, 0, 0, 20, 20);
  // The fill starts outside the child on purpose and is far too large, so the 20x20 black square
  // comes from the clip alone.
  PatBlt(Dc, -10, -10, 100, 100, BLACKNESS);
  RECT Box;
  EXPECT_EQ(GetClipBox(Dc, &Box), SIMPLEREGION);
  // GetClipBox answers in logical coordinates, so the shifted origin does not show in the box.
  EXPECT_EQ(Box, Bounds(0, 0, 20, 20));
  RestoreDC(Dc, Saved);
  PatBlt(Dc, 0, 0, 5, 5, BLACKNESS);
  ReleaseDC(W, Dc);
  EXPECT_TRUE(ScreenRectIs(Bounds(50, 50, 20, 20), RGB(0, 0, 0)));
  EXPECT_EQ(ScreenColor(49, 55), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(ScreenColor(70, 55), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(ScreenColor(2, 2), RGB(0, 0, 0)) << "RestoreDC put the origin and clip back";
}

TEST_F(TPaint, TheCaretBlinksAndStepsAsideWhileItsWindowPaints) {
  const HWND W = Create(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
  Pump();
  // The caret is drawn by inverting pixels, and the exclusive or with 0xFFFFFF flips all three
  // colour bytes. Inverting twice gives the old colour back, so the caret needs no saved
  // background.
  const COLORREF Back = GetSysColor(COLOR_WINDOW), Inverted = Back ^ 0xFFFFFF;
  ASSERT_TRUE(CreateCaret(W, nullptr, 2, 12));
  SetCaretPos(10, 10);
  EXPECT_EQ(ScreenColor(10, 10), Back) << "created hidden";
  ShowCaret(W);
  // A caret 2 wide and 12 high at (10, 10) covers columns 10 and 11 and rows 10 to 21, so (11, 21)
  // is its last pixel and (12, 10) is just past it.
  EXPECT_EQ(ScreenColor(11, 21), Inverted);
  EXPECT_EQ(ScreenColor(12, 10), Back);
  AdvanceClock(GetCaretBlinkTime());
  Pump();
  EXPECT_EQ(ScreenColor(10, 10), Back) << "blinked off";
  AdvanceClock(GetCaretBlinkTime());
  Pump();
  EXPECT_EQ(ScreenColor(10, 10), Inverted) << "and on again";
  // The erase repaints the ground beneath a shown caret. If the caret were not taken off first and
  // put back after, its pixels would be wiped and the next inversion would draw it when it should
  // vanish.
  InvalidateRect(W, nullptr, TRUE);
  Pump();
  EXPECT_EQ(ScreenColor(10, 10), Inverted) << "painting kept the caret whole";
  // Moving a shown caret restores the old place and draws the new one at once, with no Pump.
  SetCaretPos(50, 50);
  EXPECT_EQ(ScreenColor(10, 10), Back);
  EXPECT_EQ(ScreenColor(50, 50), Inverted);
  HideCaret(W);
  EXPECT_EQ(ScreenColor(50, 50), Back);
  ShowCaret(W);
  DestroyCaret();
  EXPECT_EQ(ScreenColor(50, 50), Back);
  EXPECT_FALSE(ShowCaret(W));
}

}  // namespace
}  // namespace fw::test
