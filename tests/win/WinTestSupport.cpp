// Shared by the framework/win tests: the fixture, the recording window class and helpers.
// Each test starts from ResetWindowSystem, so tests never see each other's windows.
#include "WinTestSupport.h"

namespace fw::test {

// Records what windows of the test class receive, and lets a test step in. The window procedure is
// a plain function with no fixture instance, so the log and the per-window handlers are static and
// outlive each test, which is why SetUp empties both. TestProc logs a message, offers it to the
// window's handler and falls back to DefWindowProc; the query helpers filter that log.
std::vector<TSeen>& TWinTest::Log() {
  static std::vector<TSeen> L;
  return L;
}

std::map<HWND, std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>>& TWinTest::Handlers() {
  static std::map<HWND, std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>> H;
  return H;
}

LRESULT TWinTest::TestProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Logged before any handling, so messages sent from inside a handler come after their cause, and
  // swallowed ones are still recorded.
  Log().push_back({Wnd, Msg, WParam, LParam});
  auto It = Handlers().find(Wnd);
  if (It != Handlers().end()) {
    auto Handler = It->second;   // a copy: the handler may replace itself
    LRESULT Result = 0;
    if (Handler(Msg, WParam, LParam, Result)) return Result;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}

void TWinTest::SetUp() {
  ResetWindowSystem();
  SetClockMode(TClockMode::Manual);
  Log().clear();
  Handlers().clear();
  WNDCLASS C;
  C.style = CS_DBLCLKS;
  C.lpfnWndProc = &TestProc;
  C.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Win32 takes a system colour index plus one in place of a brush, which keeps null free to mean
  // no brush.
  C.hbrBackground = reinterpret_cast<HBRUSH>(UINT_PTR(COLOR_WINDOW + 1));
  C.lpszClassName = "TestWnd";
  RegisterClass(&C);
  // A quiet desktop: painted once, so tests start from a known screen.
  Pump();
}

void TWinTest::TearDown() {
  // Handlers go first: they may hold references to the finished test's locals, and the reset must
  // not run them.
  Handlers().clear();
  ResetWindowSystem();
  SetClockMode(TClockMode::Real);
}

HWND TWinTest::Create(DWORD Style, TRect B, HWND Parent, DWORD ExStyle, const char* Text,
                      LPCSTR Class) {
  return CreateWindowEx(ExStyle, Class, Text, Style, B.Left, B.Top, B.Width(), B.Height(), Parent,
                        nullptr, nullptr, nullptr);
}

int TWinTest::Pump(int Limit) {
  MSG M;
  int N = 0;
  // The limit is tested first, so a message beyond it stays queued instead of being removed
  // undispatched.
  while (N < Limit && PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&M);
    DispatchMessage(&M);
    ++N;
  }
  return N;
}

void TWinTest::OnMessage(HWND Wnd, std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> Handler) {
  Handlers()[Wnd] = std::move(Handler);
}

std::vector<TSeen> TWinTest::Seen(HWND Wnd) const {
  std::vector<TSeen> Out;
  for (const TSeen& S : Log())
    if (S.Wnd == Wnd) Out.push_back(S);
  return Out;
}

std::vector<UINT> TWinTest::SeenMessages(HWND Wnd) const {
  std::vector<UINT> Out;
  for (const TSeen& S : Seen(Wnd)) Out.push_back(S.Msg);
  return Out;
}

int TWinTest::Count(HWND Wnd, UINT Msg) const {
  int N = 0;
  for (const TSeen& S : Log()) N += S.Wnd == Wnd && S.Msg == Msg;
  return N;
}

COLORREF ScreenColor(int X, int Y) { return PixelToColorRef(ScreenPixel(X, Y)); }

// Right and Bottom are exclusive, and an empty R gives true.
bool ScreenRectIs(const TRect& R, COLORREF Color) {
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X)
      if (ScreenColor(X, Y) != Color) return false;
  return true;
}

std::vector<uint32_t> ScreenCopy() {
  const TSurface S = ScreenSurface();
  return {S.Pixels, S.Pixels + size_t(S.Width) * size_t(S.Height)};
}

void Click(int X, int Y, TMouseButtonId Button) {
  // The button calls take no coordinates, so the move has to place the pointer first.
  InjectMouseMove(X, Y);
  InjectMouseButton(Button, true);
  InjectMouseButton(Button, false);
}

}  // namespace fw::test
