// Speed of the windowing layer: repainting a 1280x800 screen of 500 captioned child windows
// (against a memset of the framebuffer), and a mouse move through queue, hook and 1,000 windows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/win/Windows.h"

namespace fw {
namespace {

// 500 children with a caption and text on a full-screen parent, 25 columns by 20 rows.
HWND MakeCaptionedGrid() {
  ResetWindowSystem();
  SetClockMode(TClockMode::Manual);
  const HWND Parent = CreateWindowEx(0, "#32770", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                     ScreenWidth(), ScreenHeight(), nullptr, nullptr, nullptr, nullptr);
  const int Cols = 25, Rows = 20, W = ScreenWidth() / Cols, H = ScreenHeight() / Rows;
  for (int I = 0; I < Cols * Rows; ++I) {
    const std::string Text = "Window " + std::to_string(I + 1);
    CreateWindowEx(0, "#32770", Text.c_str(), WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                   (I % Cols) * W, (I / Cols) * H, W, H, Parent, nullptr, nullptr, nullptr);
  }
  MSG M;
  while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  return Parent;
}

constexpr UINT kRepaintAll = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;

// The baseline: one memset over the whole framebuffer.
void BM_MemsetScreen(benchmark::State& State) {
  const TSurface S = ScreenSurface();
  int Value = 0;
  for (auto _ : State) {
    std::memset(S.Pixels, Value++ & 0xFF, size_t(S.Width) * size_t(S.Height) * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetScreen)->Unit(benchmark::kMillisecond);

// Everything repainted synchronously: frames and captions (WM_NCPAINT), backgrounds
// (WM_ERASEBKGND) and WM_PAINT, parents before children.
void BM_Repaint500CaptionedWindows(benchmark::State& State) {
  const HWND Parent = MakeCaptionedGrid();
  for (auto _ : State) RedrawWindow(Parent, nullptr, nullptr, kRepaintAll | RDW_UPDATENOW);
  ResetWindowSystem();
}
BENCHMARK(BM_Repaint500CaptionedWindows)->Unit(benchmark::kMillisecond);

// The same through the message queue, as an application's loop does it.
void BM_Repaint500CaptionedWindowsThroughQueue(benchmark::State& State) {
  const HWND Parent = MakeCaptionedGrid();
  MSG M;
  for (auto _ : State) {
    RedrawWindow(Parent, nullptr, nullptr, kRepaintAll);
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  }
  ResetWindowSystem();
}
BENCHMARK(BM_Repaint500CaptionedWindowsThroughQueue)->Unit(benchmark::kMillisecond);

// After a window moved every visible region is computed again before painting.
void BM_Repaint500AfterTreeChange(benchmark::State& State) {
  const HWND Parent = MakeCaptionedGrid();
  const HWND First = GetWindow(Parent, GW_CHILD);
  int Shift = 0;
  for (auto _ : State) {
    SetWindowPos(First, nullptr, Shift ^= 1, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    RedrawWindow(Parent, nullptr, nullptr, kRepaintAll | RDW_UPDATENOW);
  }
  ResetWindowSystem();
}
BENCHMARK(BM_Repaint500AfterTreeChange)->Unit(benchmark::kMillisecond);

LRESULT PassOnHook(int Code, WPARAM WParam, LPARAM LParam) {
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

// 1,000 windows: Parents top-level windows sharing them as children in a grid.
void BM_MouseMoveThroughQueue(benchmark::State& State) {
  ResetWindowSystem();
  SetClockMode(TClockMode::Manual);
  const int Parents = int(State.range(0)), PerParent = 1000 / Parents;
  const int Band = ScreenHeight() / Parents;
  for (int P = 0; P < Parents; ++P) {
    const HWND Top = CreateWindowEx(0, "#32770", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, P * Band,
                                    ScreenWidth(), Band, nullptr, nullptr, nullptr, nullptr);
    const int Cols = std::max(1, PerParent / std::max(1, Band / 20));
    const int W = ScreenWidth() / Cols, H = std::max(1, Band / ((PerParent + Cols - 1) / Cols));
    for (int I = 0; I < PerParent; ++I)
      CreateWindowEx(0, "#32770", "", WS_CHILD | WS_VISIBLE, (I % Cols) * W, (I / Cols) * H, W, H, Top,
                     nullptr, nullptr, nullptr);
  }
  MSG M;
  while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  const HHOOK Hook = SetWindowsHookExA(WH_MOUSE, &PassOnHook, nullptr, GetCurrentThreadId());
  int X = 1, Y = 1;
  int64_t Moves = 0;
  for (auto _ : State) {
    X = (X * 7 + 13) % ScreenWidth();
    Y = (Y * 5 + 11) % ScreenHeight();
    InjectMouseMove(X, Y);
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
    ++Moves;
  }
  State.SetItemsProcessed(Moves);
  UnhookWindowsHookEx(Hook);
  ResetWindowSystem();
}
BENCHMARK(BM_MouseMoveThroughQueue)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fw
