// Shared by the framework/win tests: a fresh window system per test on the manual clock, a
// window class whose procedure records what it receives, and pumping and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "framework/win/Windows.h"

namespace fw::test {

// One message as a window procedure saw it.
struct TSeen {
  HWND Wnd;
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
};

class TWinTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A window of the recording class "TestWnd" (DefWindowProc does the rest).
  HWND Create(DWORD Style, TRect Bounds, HWND Parent = nullptr, DWORD ExStyle = 0,
              const char* Text = "", LPCSTR Class = "TestWnd");
  // Runs the message loop until nothing is left (WM_PAINT included), at most Limit messages.
  int Pump(int Limit = 100000);
  // Gives Wnd its own handling of messages; returning true skips DefWindowProc.
  void OnMessage(HWND Wnd, std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> Handler);

  std::vector<TSeen> Seen(HWND Wnd) const;     // what Wnd received, in order
  std::vector<UINT> SeenMessages(HWND Wnd) const;
  int Count(HWND Wnd, UINT Msg) const;
  void ClearSeen() { Log().clear(); }

  static std::vector<TSeen>& Log();
  static std::map<HWND, std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>>& Handlers();
  static LRESULT TestProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
};

// Screen pixels as COLORREF (0x00BBGGRR), for comparing with what was drawn.
COLORREF ScreenColor(int X, int Y);
// True when every pixel of R on the screen has Color.
bool ScreenRectIs(const TRect& R, COLORREF Color);
std::vector<uint32_t> ScreenCopy();

void Click(int X, int Y, TMouseButtonId Button = TMouseButtonId::Left);

}  // namespace fw::test
