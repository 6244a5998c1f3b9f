// The SDL2 presenter on SDL's offscreen driver: SDL events become queue input, text arrives
// once, resizing the window resizes the screen, closing it closes the main window.
#include <gtest/gtest.h>

#ifdef OMBRIX_HAVE_SDL
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "framework/backend/Screenshot.h"
#include "framework/backend/SdlKeys.h"
#include "framework/backend/SdlPresenter.h"
#include "framework/win/Screen.h"
#include "framework/win/Windows.h"
#include "support/UiTestSupport.h"
#endif

namespace fw {
namespace {

#ifdef OMBRIX_HAVE_SDL

// Feeds made-up SDL events to the presenter and checks both ends: the messages that reach a window
// and the pixels that the desktop window shows. The fixture starts the presenter, installs it and
// creates a main window whose procedure records each message in this list. Tests push events and
// call Pump, which moves them into the message queue, dispatches them and presents the result. The
// list is shared by all tests of the fixture and emptied at the end of its setup, so counts cover
// what the test itself caused.
std::vector<MSG> Seen;
LRESULT Recording(HWND H, UINT M, WPARAM W, LPARAM L) {
  Seen.push_back({H, M, W, L, 0, {}});
  // WM_CLOSE is recorded but goes no further, because the default handling would destroy the
  // window and a test could not go on using it.
  return M == WM_CLOSE ? 0 : DefWindowProc(H, M, W, L);
}

void UseOffscreenSdl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // No EGL: the presenter renders in software anyway, and the GL stack would leave its
  // allocations behind at exit for the leak checker.
  setenv("SDL_VIDEO_EGL_DRIVER", "ombrix-no-egl", 1);
}

class TSdl : public ::testing::Test {
protected:
  void SetUp() override {
    UseOffscreenSdl();
    ResetWindowSystem();
    SetClockMode(TClockMode::Manual);
    // The offscreen driver must be chosen before this call, since SDL reads the variable when its
    // video part starts.
    ASSERT_TRUE(Presenter.Start()) << Presenter.Error();
    SetPresenter(&Presenter);
    WNDCLASS C;
    C.lpfnWndProc = &Recording;
    C.lpszClassName = "SdlTest";
    C.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    RegisterClass(&C);
    Main = CreateWindow("SdlTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    // Key messages go to the window with the focus, so without this the keyboard test would record
    // none.
    SetFocus(Main);
    // Names the window that is to get WM_CLOSE when the desktop window is closed.
    SetPresenterMainWindow(Main);
    Pump();
    Seen.clear();
  }
  void TearDown() override {
    // Presenter is a member of the fixture and dies with it, so the window system must let go of
    // the pointer first.
    SetPresenter(nullptr);
    ResetWindowSystem();
    SetClockMode(TClockMode::Real);
  }
  // The order is needed: SDL events have to be in the queue before it is drained, and the painting
  // done while dispatching has to be finished before it is presented.
  void Pump() {
    Presenter.PumpEvents(0);
    MSG M;
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessage(&M);
    }
    Presenter.Present();
  }
  int Count(UINT Msg) const {
    int N = 0;
    for (const MSG& M : Seen) N += M.message == Msg;
    return N;
  }
  TSdlPresenter Presenter;
  HWND Main = nullptr;
};

// SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it and
// a negative number on an error, so just 1 is accepted.
void Push(SDL_Event E) { ASSERT_EQ(SDL_PushEvent(&E), 1) << SDL_GetError(); }

// The pixels the desktop window shows that differ from the screen, as "x,y" of the first.
std::string FirstDifference(const TPixelImage& Shown) {
  const TPixelImage Screen = CaptureScreen();
  if (Shown.Width != Screen.Width || Shown.Height != Screen.Height) return "the sizes differ";
  // Pixels are stored row by row, so the index gives both coordinates: in a picture 640 wide,
  // index 1290 is reported as "10,2".
  for (size_t I = 0; I < Shown.Pixels.size(); ++I)
    if (Shown.Pixels[I] != Screen.Pixels[I])
      return std::to_string(I % size_t(Shown.Width)) + "," + std::to_string(I / size_t(Shown.Width));
  return "";
}

// Does no range check; the caller must pass a picture that is not empty and a point inside it.
uint32_t ShownAt(const TPixelImage& Shown, int X, int Y) {
  return Shown.Pixels[size_t(Y) * size_t(Shown.Width) + size_t(X)];
}

// The first thing a program does with the window system, in a process of its own: nothing
// else may have touched it before.
TEST(TSdlFirstPaint, TheWholeDesktopShowsBeforeAnyWindowWasThere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports its result through its exit code. It leaves by _Exit, which skips static
  // destructors and exit handlers, so cleaning up cannot change that code.
  EXPECT_EXIT(
      {
        UseOffscreenSdl();
        TSdlPresenter Presenter;
        if (!Presenter.Start()) std::_Exit(2);
        SetPresenter(&Presenter);
        MSG M;
        while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
        Presenter.Present();
        const TPixelImage Shown = Presenter.ReadBack();
        const uint32_t Desktop = ColorRefToPixel(GetSysColor(COLOR_BACKGROUND));
        bool AllDesktop = !Shown.Pixels.empty();
        for (uint32_t P : Shown.Pixels) AllDesktop = AllDesktop && P == Desktop;
        SetPresenter(nullptr);
        std::_Exit(AllDesktop ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "")
      << "exit code 1: some of the desktop window is not the desktop colour; 2: SDL did not start";
}

TEST_F(TSdl, MouseEventsReachTheWindowUnderThePointer) {
  SDL_Event E{};
  E.type = SDL_MOUSEMOTION;
  E.motion.x = 40;
  E.motion.y = 50;
  Push(E);
  E = {};
  E.type = SDL_MOUSEBUTTONDOWN;
  E.button.button = SDL_BUTTON_LEFT;
  E.button.x = 40;
  E.button.y = 50;
  Push(E);
  // The button and its position are still in E from the press, so the type is all that changes.
  E.type = SDL_MOUSEBUTTONUP;
  Push(E);
  Pump();
  // Exactly one: the button events carry a position too, but must not add a move of their own.
  EXPECT_EQ(Count(WM_MOUSEMOVE), 1);
  EXPECT_EQ(Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Count(WM_LBUTTONUP), 1);
  POINT P;
  GetCursorPos(&P);
  EXPECT_EQ(P, Point(40, 50));
}

TEST_F(TSdl, KeysAndTextGiveEachCharacterOnce) {
  SDL_Event E{};
  E.type = SDL_KEYDOWN;
  E.key.keysym.sym = SDLK_a;
  Push(E);
  E = {};
  E.type = SDL_TEXTINPUT;
  // One text event with two characters in UTF-8: "a" and U+00E9, which takes the two bytes C3 A9.
  std::snprintf(E.text.text, sizeof E.text.text, "a\xC3\xA9");
  Push(E);
  E = {};
  E.type = SDL_KEYUP;
  E.key.keysym.sym = SDLK_a;
  Push(E);
  E.type = SDL_KEYDOWN;
  E.key.keysym.sym = SDLK_BACKSPACE;
  Push(E);
  Pump();
  std::vector<WPARAM> Chars;
  for (const MSG& M : Seen)
    if (M.message == WM_CHAR) Chars.push_back(M.wParam);
  // The key press of "a" must not add a second "a" to the one from the text event. Backspace has
  // no text event, so its character 8 has to come from the key press.
  EXPECT_EQ(Chars, (std::vector<WPARAM>{'a', 0xE9, 8}));
  EXPECT_EQ(Count(WM_KEYDOWN), 2);
  EXPECT_EQ(SdlKeyToVirtualKey(SDLK_F5), VK_F5);
  EXPECT_EQ(SdlKeyToVirtualKey(SDLK_LEFTBRACKET), VK_OEM_4);
}

TEST_F(TSdl, ResizingTheWindowResizesTheScreenAndClosingClosesTheMainWindow) {
  SDL_Event E{};
  E.type = SDL_WINDOWEVENT;
  E.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  E.window.data1 = 800;
  E.window.data2 = 600;
  Push(E);
  Pump();
  EXPECT_EQ(ScreenWidth(), 800);
  EXPECT_EQ(ScreenHeight(), 600);
  E = {};
  E.type = SDL_QUIT;
  Push(E);
  Pump();
  // The recording procedure keeps the main window alive, so the test can go on after the close.
  EXPECT_EQ(Count(WM_CLOSE), 1);
  SetScreenSize(640, 480);
  Presenter.Present();   // the desktop window follows a screen resized by the program
  // Presenting takes up the changed area, so nothing is left to show after the resize.
  EXPECT_TRUE(TakeScreenDirtyRect().IsEmpty());
}

TEST_F(TSdl, WhatAWindowUncoversShowsWhatLiesBeneath) {
  const HWND Below = CreateWindow("#32770", "", WS_POPUP | WS_VISIBLE, 300, 300, 200, 200, nullptr, nullptr,
                                  nullptr, nullptr);
  const HWND Top = CreateWindowEx(WS_EX_TOPMOST, "SdlTest", "", WS_POPUP | WS_VISIBLE, 250, 250, 150, 150,
                                  nullptr, nullptr, nullptr, nullptr);
  Pump();
  const uint32_t Desktop = ColorRefToPixel(GetSysColor(COLOR_BACKGROUND));
  const uint32_t Face = ColorRefToPixel(GetSysColor(COLOR_BTNFACE));
  // Must differ from both colours underneath, or stale pixels of the top window could pass for
  // uncovered ones.
  const uint32_t TopColor = ScreenPixel(260, 260);
  ASSERT_NE(TopColor, Desktop);
  ASSERT_NE(TopColor, Face);
  struct TStep {
    const char* What;
    std::function<void()> Do;
    // The top window first covers 250 to 400 both ways, so moving it frees (260, 260) over the
    // desktop and (350, 350) over the lower window. Shrinking it from 150 to 40 at (600, 100)
    // frees (700, 200), and hiding it frees (610, 110).
    TPoint DesktopAt, BelowAt;   // uncovered points
  } Steps[] = {
      {"moved", [&] { MoveWindow(Top, 600, 100, 150, 150, TRUE); }, {260, 260}, {350, 350}},
      {"resized", [&] { MoveWindow(Top, 600, 100, 40, 40, TRUE); }, {700, 200}, {350, 350}},
      {"hidden", [&] { ShowWindow(Top, SW_HIDE); }, {610, 110}, {350, 350}},
  };
  for (const TStep& S : Steps) {
    S.Do();
    Pump();
    const TPixelImage Shown = Presenter.ReadBack();
    ASSERT_FALSE(Shown.Pixels.empty());
    EXPECT_EQ(FirstDifference(Shown), "") << S.What << ": the desktop window shows stale pixels";
    EXPECT_EQ(ShownAt(Shown, S.DesktopAt.X, S.DesktopAt.Y), Desktop) << S.What;
    EXPECT_EQ(ShownAt(Shown, S.BelowAt.X, S.BelowAt.Y), Face) << S.What;
  }
  DestroyWindow(Below);
}

TEST_F(TSdl, APostFromAnotherThreadEndsThePresentersWait) {
  using namespace std::chrono;
  const HWND Target = Main;
  std::thread Poster([Target] {
    std::this_thread::sleep_for(milliseconds(100));
    PostMessage(Target, WM_USER, 0, 0);
  });
  const auto Start = steady_clock::now();
  // The post comes after about 0.1 seconds and the timeout is 20. The limit of 10 below tells the
  // two apart even on a slow machine.
  const bool Ready = MsgWaitForInput(20000);
  const auto Waited = steady_clock::now() - Start;
  Poster.join();
  EXPECT_TRUE(Ready);
  EXPECT_LT(Waited, seconds(10)) << "the presenter was woken, not left to its timeout";
  MSG M;
  // The wait reports that there is input but leaves it in the queue, so the message must still be
  // there to take.
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, UINT(WM_USER));
  EXPECT_EQ(M.hwnd, Main);
}

TEST(TSdlTitle, TheDesktopWindowFollowsTheApplicationTitle) {
  UseOffscreenSdl();
  test::TUiEnvironment World;
  TSdlPresenter Presenter;
  ASSERT_TRUE(Presenter.Start()) << Presenter.Error();
  EXPECT_EQ(Presenter.WindowTitle(), Application->Title()) << "from the start";
  SetPresenter(&Presenter);
  Application->SetTitle("Orders of 2027");
  // The new title reaches the desktop window by the time of the next present.
  Presenter.Present();
  EXPECT_EQ(Presenter.WindowTitle(), "Orders of 2027");
  SetPresenter(nullptr);
}

TEST_F(TSdl, WaitingReturnsWhenInputArrives) {
  SDL_Event E{};
  E.type = SDL_MOUSEMOTION;
  E.motion.x = 5;
  E.motion.y = 5;
  Push(E);
  // The event is pushed before the wait begins, so this covers input that is already there, not a
  // wake-up in mid-wait.
  EXPECT_TRUE(MsgWaitForInput(1000));
  MSG M;
  EXPECT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, UINT(WM_MOUSEMOVE));
}

#else

TEST(TSdl, NotBuilt) { GTEST_SKIP() << "built without SDL2"; }

#endif

}  // namespace
}  // namespace fw
