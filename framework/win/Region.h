// Regions of the emulated windowing layer: pixel sets kept as y-x banded rectangles.
// Every drawing call clips through them, so the set operations are linear sweeps over bands.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/core/Types.h"

namespace fw {

// How a polygon's inside is found: odd crossings (Alternate) or a non-zero winding number.
enum class TFillMode { Alternate, Winding };

// A set of pixels as y-x banded rectangles: sorted by Top then Left; rectangles of one band
// share Top and Bottom, neither overlap nor touch; vertically adjacent bands with the same
// spans are merged. This form is canonical, so operator== compares pixel sets.
class TRegionData {
public:
  TRegionData() = default;               // empty
  explicit TRegionData(const TRect& R);  // empty when R is empty

  // Shapes. A shape covers the pixels whose centres lie inside it, so a rectangle from
  // (Left,Top) to (Right,Bottom) covers the columns Left..Right-1 and rows Top..Bottom-1.
  static TRegionData FromRects(const std::vector<TRect>& Rects);  // union of arbitrary rects
  // The mask pixels >= Threshold, the mask's top left pixel at (OriginX, OriginY).
  static TRegionData FromMask(int Width, int Height, const uint8_t* Mask, int Stride, int OriginX,
                              int OriginY, uint8_t Threshold = 128);
  static TRegionData Ellipse(const TRect& R);
  static TRegionData RoundRect(const TRect& R, int EllipseW, int EllipseH);
  static TRegionData Polygon(const std::vector<TPoint>& Points, TFillMode Mode);
  // Several closed figures filled together, as a path with many figures is.
  static TRegionData PolyPolygon(const std::vector<std::vector<TPoint>>& Figures, TFillMode Mode);

  // Queries
  bool IsEmpty() const { return FRects.empty(); }
  TRect Bounds() const { return FBounds; }  // {} when empty
  const std::vector<TRect>& Rects() const { return FRects; }
  bool Contains(int X, int Y) const;
  bool Intersects(const TRect& R) const;

  // Set operations
  TRegionData Union(const TRegionData& B) const;
  TRegionData Intersect(const TRegionData& B) const;
  TRegionData Intersect(const TRect& R) const;  // clips bands in place of a full sweep
  TRegionData Subtract(const TRegionData& B) const;
  TRegionData Xor(const TRegionData& B) const;
  void Offset(int DX, int DY);

  friend bool operator==(const TRegionData& A, const TRegionData& B) { return A.FRects == B.FRects; }

  // Calls Fn(x0, x1, y) for each horizontal run [x0,x1) of pixels on row y inside both the
  // region and Clip, rows top to bottom and left to right within a row.
  template <class F>
  void ForEachSpan(const TRect& Clip, F&& Fn) const;

private:
  class TBandBuilder;
  enum class TOp : uint8_t { Union, Intersect, Subtract, Xor };

  static TRegionData Combine(const TRegionData& A, const TRegionData& B, TOp Op);
  size_t FirstBandBelow(int Y) const;  // first rect whose Bottom > Y

  std::vector<TRect> FRects;
  TRect FBounds;
};

template <class F>
void TRegionData::ForEachSpan(const TRect& Clip, F&& Fn) const {
  const TRect Area = IntersectRect(Clip, FBounds);
  if (Area.IsEmpty()) return;
  const size_t Count = FRects.size();
  size_t BandStart = FirstBandBelow(Area.Top);
  while (BandStart < Count && FRects[BandStart].Top < Area.Bottom) {
    const int Top = FRects[BandStart].Top;
    size_t BandEnd = BandStart + 1;
    while (BandEnd < Count && FRects[BandEnd].Top == Top) ++BandEnd;
    const int Y0 = std::max(Top, Area.Top);
    const int Y1 = std::min(FRects[BandStart].Bottom, Area.Bottom);
    for (int Y = Y0; Y < Y1; ++Y) {
      for (size_t I = BandStart; I < BandEnd; ++I) {
        const TRect& S = FRects[I];
        if (S.Right <= Area.Left) continue;
        if (S.Left >= Area.Right) break;
        Fn(std::max(S.Left, Area.Left), std::min(S.Right, Area.Right), Y);
      }
    }
    BandStart = BandEnd;
  }
}

}  // namespace fw
