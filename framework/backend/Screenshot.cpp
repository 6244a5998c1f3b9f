// Reading the screen back into pixel images and PNG files.
// A window is captured by its outer rectangle clipped to the screen.
#include "framework/backend/Screenshot.h"

#include <algorithm>

#include "framework/win/Screen.h"
#include "framework/win/WinUser.h"

namespace fw {

// Copies part of the in-memory screen into a pixel image, row by row. Window and whole-screen
// captures both end in CaptureRect, which clips first so that the copy stays inside the surface: a
// window from x 700 to 900 on a screen 800 wide gives an image 100 wide.
TPixelImage CaptureRect(const TRect& ScreenRect) {
  const TSurface S = ScreenSurface();
  const TRect R = IntersectRect(ScreenRect, S.Bounds());
  TPixelImage Image;
  if (R.IsEmpty()) return Image;
  Image.Width = R.Width();
  Image.Height = R.Height();
  Image.Pixels.resize(size_t(Image.Width) * size_t(Image.Height));
  for (int Y = 0; Y < Image.Height; ++Y) {
    const uint32_t* Row = S.Row(R.Top + Y) + R.Left;
    std::copy(Row, Row + Image.Width, Image.Pixels.begin() + std::ptrdiff_t(Y) * Image.Width);
  }
  return Image;
}

TPixelImage CaptureScreen() { return CaptureRect(ScreenSurface().Bounds()); }

TPixelImage CaptureWindow(HWND Wnd) {
  RECT R;
  if (!GetWindowRect(Wnd, &R)) return {};
  return CaptureRect(R);
}

bool SaveScreenPng(const std::string& Path, std::string& Error) {
  return SavePngFile(Path, CaptureScreen(), Error);
}

bool SaveWindowPng(HWND Wnd, const std::string& Path, std::string& Error) {
  const TPixelImage Image = CaptureWindow(Wnd);
  // Covers both an unknown handle and a window entirely off screen, so neither reaches the PNG
  // writer.
  if (Image.Pixels.empty()) {
    Error = "no such window on the screen";
    return false;
  }
  return SavePngFile(Path, Image, Error);
}

}  // namespace fw
