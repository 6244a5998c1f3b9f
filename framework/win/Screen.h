// The one screen: a 32-bit framebuffer that device contexts draw into and presenters show.
// Pixels are 0x00RRGGBB, rows top-down; GDI colours (COLORREF 0x00BBGGRR) convert at the write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/win/WinTypes.h"

namespace fw {

constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 800;

// A block of 32-bit pixels: the screen or a bitmap. Stride is in pixels and may be negative
// (bottom-up bitmaps), so rows are always reached through Row().
struct TSurface {
  uint32_t* Pixels = nullptr;     // row 0
  int Width = 0;
  int Height = 0;
  std::ptrdiff_t Stride = 0;
  uint32_t* Row(int Y) const { return Pixels + std::ptrdiff_t(Y) * Stride; }
  TRect Bounds() const { return {0, 0, Width, Height}; }
  bool IsEmpty() const { return !Pixels || Width <= 0 || Height <= 0; }
};

constexpr uint32_t ColorRefToPixel(COLORREF C) {
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}
constexpr COLORREF PixelToColorRef(uint32_t P) {
  return ((P & 0xFF) << 16) | (P & 0xFF00) | ((P >> 16) & 0xFF);
}

TSurface ScreenSurface();
int ScreenWidth();
int ScreenHeight();
uint32_t ScreenPixel(int X, int Y);        // 0x00RRGGBB; 0 outside the screen
// Resizes the framebuffer (contents cleared); every window is repainted.
void SetScreenSize(int Width, int Height);

// What changed since the last call, for presenters that show only dirty parts.
TRect TakeScreenDirtyRect();
void MarkScreenDirty(const TRect& R);

}  // namespace fw
