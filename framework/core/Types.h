// Geometry value types shared by every layer: points, sizes and rectangles in pixels.
// Rectangles are half-open: Right and Bottom lie just outside, as in the windowing API.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fw {

// Pixel arithmetic on rectangles saturates at the int range instead of overflowing: a rectangle
// made of hostile values (a damaged file) must give a wrong size, not undefined behaviour.
constexpr int SaturateToInt(int64_t Value) {
  return int(std::clamp<int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

using NativeInt = std::intptr_t;      // pointer-sized integer: holds object identities
using NativeUInt = std::uintptr_t;

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return SaturateToInt(int64_t(Right) - Left); }
  int Height() const { return SaturateToInt(int64_t(Bottom) - Top); }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  TRect Offset(int DX, int DY) const {
    return {SaturateToInt(int64_t(Left) + DX), SaturateToInt(int64_t(Top) + DY),
            SaturateToInt(int64_t(Right) + DX), SaturateToInt(int64_t(Bottom) + DY)};
  }
  TRect Inflate(int DX, int DY) const {
    return {SaturateToInt(int64_t(Left) - DX), SaturateToInt(int64_t(Top) - DY),
            SaturateToInt(int64_t(Right) + DX), SaturateToInt(int64_t(Bottom) + DY)};
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int X, int Y) { return {X, Y}; }
inline TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
inline TRect Bounds(int Left, int Top, int Width, int Height) {
  return {Left, Top, SaturateToInt(int64_t(Left) + Width), SaturateToInt(int64_t(Top) + Height)};
}

// The common part of two rectangles; empty (all zero) when they do not overlap.
inline TRect IntersectRect(const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  return R.IsEmpty() ? TRect{} : R;
}

// The smallest rectangle holding both; an empty operand is ignored.
inline TRect UnionRect(const TRect& A, const TRect& B) {
  if (A.IsEmpty()) return B;
  if (B.IsEmpty()) return A;
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

}  // namespace fw
