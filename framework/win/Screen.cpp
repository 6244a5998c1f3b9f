// The framebuffer behind the screen and the dirty rectangle presenters read.
// Resizing reallocates it and tells the window manager, which repaints everything.
#include "framework/win/Screen.h"

#include <vector>

#include "framework/win/WinState.h"

namespace fw {
namespace {

// Holds one 32-bit framebuffer and the rectangle that changed since a presenter last asked.
// Drawing code writes through the surface handed out here and reports changes by marking them
// dirty; taking the dirty rectangle empties it. A size change replaces the pixels, so a surface
// obtained earlier must be fetched again afterwards.
struct TFrameBuffer {
  std::vector<uint32_t> Pixels;
  int Width = 0;
  int Height = 0;
  TRect Dirty;
};

TFrameBuffer& Frame() {
  static TFrameBuffer F = [] {
    TFrameBuffer B;
    B.Width = kDefaultScreenWidth;
    B.Height = kDefaultScreenHeight;
    B.Pixels.assign(size_t(B.Width) * size_t(B.Height), 0);
    B.Dirty = {0, 0, B.Width, B.Height};
    return B;
  }();
  return F;
}

void Reallocate(int Width, int Height) {
  TFrameBuffer& F = Frame();
  F.Width = Width;
  F.Height = Height;
  F.Pixels.assign(size_t(Width) * size_t(Height), 0);
  F.Dirty = {0, 0, Width, Height};
}

}  // namespace

TSurface ScreenSurface() {
  TFrameBuffer& F = Frame();
  return {F.Pixels.data(), F.Width, F.Height, F.Width};
}

int ScreenWidth() { return Frame().Width; }
int ScreenHeight() { return Frame().Height; }

uint32_t ScreenPixel(int X, int Y) {
  const TFrameBuffer& F = Frame();
  if (X < 0 || Y < 0 || X >= F.Width || Y >= F.Height) return 0;
  return F.Pixels[size_t(Y) * size_t(F.Width) + size_t(X)];
}

void SetScreenSize(int Width, int Height) {
  // Accepts 1 to 16384 per side and silently ignores anything else.
  if (Width <= 0 || Height <= 0 || Width > 16384 || Height > 16384) return;
  // An unchanged size keeps the current pixels and skips the window manager call.
  if (Width == Frame().Width && Height == Frame().Height) return;
  // Must come before ScreenResized, so that the repaint finds the new size and buffer.
  Reallocate(Width, Height);
  detail::ScreenResized();
}

TRect TakeScreenDirtyRect() {
  TFrameBuffer& F = Frame();
  // Marks are stored unclipped, so {-10, 0, 50, 20} is cut to {0, 0, 50, 20} here.
  const TRect R = IntersectRect(F.Dirty, {0, 0, F.Width, F.Height});
  F.Dirty = {};
  return R;
}

void MarkScreenDirty(const TRect& R) {
  TFrameBuffer& F = Frame();
  F.Dirty = UnionRect(F.Dirty, R);
}

namespace detail {
void ResetScreen() {
  if (Frame().Width != kDefaultScreenWidth || Frame().Height != kDefaultScreenHeight)
    Reallocate(kDefaultScreenWidth, kDefaultScreenHeight);
  else
    std::fill(Frame().Pixels.begin(), Frame().Pixels.end(), 0u);
  Frame().Dirty = {0, 0, kDefaultScreenWidth, kDefaultScreenHeight};
}
}  // namespace detail

}  // namespace fw
