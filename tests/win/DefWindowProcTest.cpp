// The default window procedure: non-client hit testing, caption drag, frame sizing, the
// caption buttons, erasing with the class brush and painting the caption.
#include "WinTestSupport.h"

#include <string>
#include <vector>

namespace fw::test {
namespace {

using TDefProc = TWinTest;

// Right and bottom are exclusive, so the last pixel inside is (399, 299). The literal coordinates
// in the tests below are worked out from these numbers and have to change with them.
constexpr TRect kFrame = {100, 100, 400, 300};   // 300 x 200 at (100, 100)

HWND MakeForm() {
  return CreateWindowEx(0, "TestWnd", "Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrame.Left,
                        kFrame.Top, kFrame.Width(), kFrame.Height(), nullptr, nullptr, nullptr, nullptr);
}

// The stop at the midpoint gives the tracking an intermediate move before the final one: (200,
// 110) to (260, 150) passes through (230, 130). Nothing is pumped here, so callers pump before
// they check the result.
void Drag(TPoint From, TPoint To) {
  InjectMouseMove(From.X, From.Y);
  InjectMouseButton(TMouseButtonId::Left, true);
  InjectMouseMove((From.X + To.X) / 2, (From.Y + To.Y) / 2);
  InjectMouseMove(To.X, To.Y);
  InjectMouseButton(TMouseButtonId::Left, false);
}

TEST_F(TDefProc, HitTestFindsFrameCaptionButtonsAndClient) {
  const HWND W = MakeForm();
  // Corners reach further along the edges than the frame is thick: (101, 115) is 15 rows down yet
  // still HTTOPLEFT, and (110, 298) is still HTBOTTOMLEFT. (99, 200) lies one pixel outside the
  // window.
  struct TCase {
    TPoint At;
    LRESULT Hit;
  } Cases[] = {
      {{250, 200}, HTCLIENT},      {{250, 112}, HTCAPTION},     {{102, 200}, HTLEFT},
      {{397, 200}, HTRIGHT},       {{250, 101}, HTTOP},         {{250, 298}, HTBOTTOM},
      {{101, 101}, HTTOPLEFT},     {{101, 115}, HTTOPLEFT},     {{398, 298}, HTBOTTOMRIGHT},
      {{110, 298}, HTBOTTOMLEFT},  {{398, 101}, HTTOPRIGHT},    {{99, 200}, HTNOWHERE},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(SendMessage(W, WM_NCHITTEST, 0, PointToLParam(C.At.X, C.At.Y)), C.Hit)
        << C.At.X << "," << C.At.Y;
  // The buttons sit at the right end of the caption: close, then maximise and minimise.
  const int Top = 100 + 4 + 2 + 7;
  // The terms are frame 4, margin 2 and half a 16-pixel button, giving x = 386 and y = 113.
  EXPECT_EQ(SendMessage(W, WM_NCHITTEST, 0, PointToLParam(400 - 4 - 2 - 8, Top)), HTCLOSE);
  // A 2-pixel gap separates close from maximise, so this centre is 18 to the left, at 368.
  EXPECT_EQ(SendMessage(W, WM_NCHITTEST, 0, PointToLParam(400 - 4 - 2 - 16 - 2 - 8, Top)), HTMAXBUTTON);
  // Minimise adjoins maximise without a gap, so it is only 16 further left, at 352.
  EXPECT_EQ(SendMessage(W, WM_NCHITTEST, 0, PointToLParam(400 - 4 - 2 - 16 - 2 - 16 - 8, Top)), HTMINBUTTON);
}

TEST_F(TDefProc, DraggingTheCaptionMovesTheWindow) {
  const HWND W = MakeForm();
  Pump();
  // Drops what creation and activation sent, so the counts below belong to the drag alone.
  ClearSeen();
  Drag({200, 110}, {260, 150});
  Pump();
  RECT R;
  GetWindowRect(W, &R);
  // The pointer travelled (60, 40), which takes the origin from (100, 100) to (160, 140) and
  // leaves the size alone.
  EXPECT_EQ(R, Bounds(160, 140, 300, 200));
  EXPECT_EQ(Count(W, WM_ENTERSIZEMOVE), 1);
  EXPECT_EQ(Count(W, WM_EXITSIZEMOVE), 1);
  EXPECT_GE(Count(W, WM_MOVING), 1);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Count(W, WM_LBUTTONUP), 0) << "the tracking took the mouse";

  // Escape puts the window back.
  InjectMouseMove(220, 150);
  InjectMouseButton(TMouseButtonId::Left, true);
  InjectMouseMove(400, 400);
  // The button is still down here, so Escape ends a live drag. The window returns to where this
  // second drag began, (160, 140), and not to where it was created.
  InjectKey(VK_ESCAPE, true);
  Pump();
  GetWindowRect(W, &R);
  EXPECT_EQ(R, Bounds(160, 140, 300, 200));
  InjectMouseButton(TMouseButtonId::Left, false);
  InjectKey(VK_ESCAPE, false);
  Pump();
}

TEST_F(TDefProc, DraggingTheFrameSizesWithinTheMinimumTrackSize) {
  const HWND W = MakeForm();
  Pump();
  Drag({398, 298}, {448, 318});
  Pump();
  RECT R;
  GetWindowRect(W, &R);
  // The corner follows the pointer's travel of (50, 20): right 400 + 50, bottom 300 + 20.
  EXPECT_EQ(R, (TRect{100, 100, 450, 320}));
  // Unclamped, the left edge would land at 499, beyond the right edge at 450, so the minimum width
  // has to stop it.
  Drag({101, 200}, {500, 200});
  Pump();
  GetWindowRect(W, &R);
  EXPECT_EQ(R.Width(), GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(R.Right, 450) << "the opposite edge stays";
}

TEST_F(TDefProc, TheCloseButtonClosesOnlyWhenReleasedOverIt) {
  const HWND W = MakeForm();
  Pump();
  const TPoint Close{400 - 4 - 2 - 8, 100 + 4 + 2 + 7};
  Drag(Close, {250, 200});
  Pump();
  EXPECT_TRUE(IsWindow(W)) << "released elsewhere";
  ClearSeen();
  Click(Close.X, Close.Y);
  Pump();
  EXPECT_EQ(Count(W, WM_CLOSE), 1);
  EXPECT_FALSE(IsWindow(W)) << "WM_CLOSE destroys by default";
}

TEST_F(TDefProc, CloseCanBeRefusedAndMaximiseToggles) {
  const HWND W = MakeForm();
  // Returning true marks WM_CLOSE as handled, which keeps it from the default procedure that would
  // destroy the window. Other messages pass through.
  OnMessage(W, [](UINT M, WPARAM, LPARAM, LRESULT&) { return M == WM_CLOSE; });
  Pump();
  Click(400 - 4 - 2 - 8, 100 + 4 + 2 + 7);
  Pump();
  EXPECT_TRUE(IsWindow(W));
  Click(400 - 4 - 2 - 16 - 2 - 8, 100 + 4 + 2 + 7);
  Pump();
  EXPECT_TRUE(IsZoomed(W));
  RECT R;
  GetWindowRect(W, &R);
  // The maximised window has its caption at the top of the screen, so y = 10 falls on it. Two
  // presses at one spot with no pump between them count as a double click.
  InjectMouseMove(300, 10);
  InjectMouseButton(TMouseButtonId::Left, true);
  InjectMouseButton(TMouseButtonId::Left, false);
  InjectMouseButton(TMouseButtonId::Left, true);
  InjectMouseButton(TMouseButtonId::Left, false);
  Pump();
  EXPECT_FALSE(IsZoomed(W)) << "a double click on the caption restores";
  GetWindowRect(W, &R);
  EXPECT_EQ(R, Bounds(100, 100, 300, 200));
}

TEST_F(TDefProc, CaptionAndFrameAreDrawnInTheActivationColours) {
  const HWND A = MakeForm();
  Pump();
  EXPECT_EQ(ScreenColor(150, 108), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(ScreenColor(100, 100), GetSysColor(COLOR_3DLIGHT)) << "the raised outer edge";
  EXPECT_EQ(ScreenColor(399, 299), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(ScreenColor(250, 200), GetSysColor(COLOR_WINDOW)) << "erased with the class brush";
  // Placed clear of the first window, which ends at (400, 300), so its caption stays visible and
  // can be sampled after it loses activation.
  const HWND B = CreateWindowEx(0, "TestWnd", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 500, 200,
                                100, nullptr, nullptr, nullptr, nullptr);
  Pump();
  EXPECT_EQ(GetActiveWindow(), B);
  EXPECT_EQ(ScreenColor(150, 108), GetSysColor(COLOR_INACTIVECAPTION));
  (void)A;
}

TEST_F(TDefProc, TheCaptionShowsTheWindowText) {
  const HWND W = MakeForm();
  Pump();
  // Counts caption-text pixels in a strip that ends at x = 250, well left of the buttons.
  auto TextPixels = [] {
    int N = 0;
    for (int Y = 106; Y < 120; ++Y)
      for (int X = 106; X < 250; ++X) N += ScreenColor(X, Y) == GetSysColor(COLOR_CAPTIONTEXT);
    return N;
  };
  const int Short = TextPixels();
  // Makes sure the short title was drawn at all, since the comparison below would otherwise pass
  // against a blank caption.
  EXPECT_GT(Short, 10);
  SetWindowText(W, "A much longer caption text");
  // There is no Pump() after SetWindowText, so the repaint must have happened inside that call.
  EXPECT_GT(TextPixels(), Short) << "WM_SETTEXT repaints the caption at once";
}

// The button-text pixels of the window's caption bar as rows of '#' and '.', cut to their box.
std::vector<std::string> CaptionGlyphs(HWND Wnd, int CaptionHeight) {
  RECT R;
  GetWindowRect(Wnd, &R);
  const COLORREF Ink = GetSysColor(COLOR_BTNTEXT);
  // Starts inside out, so the first matching pixel sets the box and later ones widen it. With no
  // match the loops below do not run and the result is empty.
  TRect Box{R.Right, R.Bottom, R.Left, R.Top};
  for (int Y = R.Top; Y < R.Top + 3 + CaptionHeight; ++Y)
    for (int X = R.Left; X < R.Right; ++X)
      if (ScreenColor(X, Y) == Ink) Box = UnionRect(Box, Bounds(X, Y, 1, 1));
  std::vector<std::string> Rows;
  for (int Y = Box.Top; Y < Box.Bottom; ++Y) {
    std::string Row;
    for (int X = Box.Left; X < Box.Right; ++X) Row += ScreenColor(X, Y) == Ink ? '#' : '.';
    Rows.push_back(Row);
  }
  return Rows;
}

TEST_F(TDefProc, TheCloseButtonShowsTheClassicCrossOnNormalAndSmallCaptions) {
  const int Index = COLOR_BTNTEXT;
  const COLORREF Ink = RGB(255, 0, 255);   // apart from the frame's dark shadow
  // CaptionGlyphs takes every pixel of this colour in its strip, so a frame sharing it would
  // stretch the box past the cross.
  SetSysColors(1, &Index, &Ink);
  struct TCase {
    DWORD ExStyle;
    int CaptionMetric;
    std::vector<std::string> Cross;
  } Cases[] = {
      {0, SM_CYCAPTION,
       {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}},
      {WS_EX_TOOLWINDOW, SM_CYSMCAPTION, {"##..##", ".####.", "..##..", ".####.", "##..##"}},
  };
  for (const TCase& C : Cases) {
    // Without minimise and maximise box styles the cross is the only button glyph, so the box
    // closes around it alone.
    const HWND W = Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, Bounds(50, 50, 160, 80), nullptr,
                          C.ExStyle);
    Pump();
    EXPECT_EQ(CaptionGlyphs(W, GetSystemMetrics(C.CaptionMetric)), C.Cross)
        << (C.ExStyle ? "small caption" : "caption");
    DestroyWindow(W);
    Pump();
  }
}

TEST_F(TDefProc, ClientEdgesFollowTheClientAreaTheProcedureChose) {
  // A procedure that keeps a 19-pixel band (a menu bar, say) above its client area.
  const HWND W = CreateWindowEx(WS_EX_CLIENTEDGE, "TestWnd", "", WS_POPUP, 0, 0, 100, 80, nullptr,
                                nullptr, nullptr, nullptr);
  // Installed after creation, so the first client area was computed without the band. The
  // SWP_FRAMECHANGED below forces a new WM_NCCALCSIZE.
  OnMessage(W, [W](UINT M, WPARAM P, LPARAM L, LRESULT& R) {
    if (M != WM_NCCALCSIZE) return false;
    R = DefWindowProc(W, M, P, L);
    // The default has already taken off the 2-pixel client edge, so the client top becomes 2 + 19
    // = 21. The cast holds for either value of wParam, because NCCALCSIZE_PARAMS begins with the
    // same rectangle.
    reinterpret_cast<RECT*>(L)->Top += 19;
    return true;
  });
  SetWindowPos(W, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  Pump();
  POINT Origin{0, 0};
  ClientToScreen(W, &Origin);
  EXPECT_EQ(Origin, Point(2, 2 + 19));
  // The two edge rows lie directly above the client top at 21, below the band, and not at the
  // window's own top.
  EXPECT_EQ(ScreenColor(10, 19), GetSysColor(COLOR_BTNSHADOW)) << "the sunken edge sits on the client";
  EXPECT_EQ(ScreenColor(10, 20), GetSysColor(COLOR_3DDKSHADOW));
  // A point in the band is neither client area nor a sizing frame or caption, which this popup
  // lacks.
  EXPECT_EQ(SendMessage(W, WM_NCHITTEST, 0, PointToLParam(10, 10)), HTBORDER);
}

}  // namespace
}  // namespace fw::test
