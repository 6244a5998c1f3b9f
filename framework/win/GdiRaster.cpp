// The pixel level of the GDI: brush patterns resolved to pixels, span fills with the common
// raster operations specialised, and clipping of rectangles and regions to a target.
#include "framework/win/GdiRaster.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace fw::detail {

// Writes pixels for fills, combining paint and destination by a ternary raster code. A brush is
// first resolved by TPaint::FromBrush into nothing, one colour or a repeating pattern. FillRect
// and FillRegion cut the shape to the target's clip, then pass it down as rectangles to FillBlock
// and as rows to FillSpan. Clipping happens in the upper calls, so FillSpan trusts its coordinates
// to lie on the surface. After drawing, the touched box is reported through MarkDrawn.
uint8_t Rop2ToRop3(int Rop2) {
  // A binary operation minus one is a four-entry truth table whose bit P * 2 + D gives the result.
  const unsigned Table = unsigned(std::clamp(Rop2, R2_BLACK, R2_WHITE) - 1);
  uint8_t Code = 0;
  for (unsigned I = 0; I < 8; ++I) {
    const unsigned P = (I >> 2) & 1, D = I & 1;
    // Spreads that table over eight entries, ignoring the source bit. R2_COPYPEN is 13, so Table
    // is 12, set where P is 1; entries 4 to 7 are set and the code is 0xF0, kRopPatCopy.
    if ((Table >> ((P << 1) | D)) & 1) Code |= uint8_t(1u << I);
  }
  return Code;
}

// ---- Paint --------------------------------------------------------------------------------

namespace {

bool HatchBit(int Hatch, int X, int Y) {
  switch (Hatch) {
    case HS_HORIZONTAL: return Y == 7;
    case HS_VERTICAL: return X == 7;
    case HS_FDIAGONAL: return X == Y;
    case HS_BDIAGONAL: return X + Y == 7;
    case HS_CROSS: return X == 7 || Y == 7;
    case HS_DIAGCROSS: return X == Y || X + Y == 7;
    default: return false;
  }
}

int Wrap(int V, int N) {
  // The remainder takes the sign of V, so columns left of the origin need the correction: Wrap(-3,
  // 8) gets -3 and returns 5.
  const int M = V % N;
  return M < 0 ? M + N : M;
}

}  // namespace

TPaint TPaint::Null() { return {}; }

TPaint TPaint::Solid(uint32_t Pixel) {
  TPaint P;
  P.FKind = TKind::Solid;
  P.FColor = Pixel;
  return P;
}

TPaint TPaint::FromBrush(const TBrushData& Brush, const TDcState& S, TPoint SurfaceOrigin) {
  const COLORREF Color = Brush.DcColor ? S.DcBrushColor : Brush.Color;
  if (Brush.Style == BS_SOLID) return Solid(ColorRefToPixel(Color));
  TPaint P;
  P.FKind = TKind::Pattern;
  P.FOriginX = SurfaceOrigin.X;
  P.FOriginY = SurfaceOrigin.Y;
  if (Brush.Style == BS_HATCHED) {
    P.FWidth = P.FHeight = 8;
    P.FPixels.resize(64);
    const bool Opaque = S.BkMode == OPAQUE;
    // In OPAQUE mode the mask stays empty and MaskRow returns null, so the background colour is
    // painted as well.
    if (!Opaque) P.FMask.resize(64);
    for (int Y = 0; Y < 8; ++Y)
      for (int X = 0; X < 8; ++X) {
        const bool On = HatchBit(Brush.Hatch, X, Y);
        P.FPixels[size_t(Y * 8 + X)] = ColorRefToPixel(On ? Color : S.BkColor);
        if (!Opaque) P.FMask[size_t(Y * 8 + X)] = On;
      }
    return P;
  }
  if ((Brush.Style == BS_PATTERN || Brush.Style == BS_DIBPATTERN) && Brush.Pattern &&
      Brush.Pattern->Width > 0 && Brush.Pattern->Height > 0) {
    const TBitmapData& B = *Brush.Pattern;
    // Surface() is not const, hence the cast; the shared pattern is only read here.
    auto& Src = const_cast<TBitmapData&>(B);
    const TSurface Surface = Src.Surface();
    P.FWidth = B.Width;
    P.FHeight = B.Height;
    P.FPixels.resize(size_t(B.Width) * size_t(B.Height));
    const bool Mono = B.BitsPixel == 1;
    for (int Y = 0; Y < B.Height; ++Y)
      for (int X = 0; X < B.Width; ++X) {
        uint32_t Px = Surface.Row(Y)[X];
        // A monochrome pattern has no colours of its own: set pixels take the DC's background
        // colour and clear ones its text colour.
        if (Mono) Px = ColorRefToPixel((Px & 0xFFFFFF) ? S.BkColor : S.TextColor);
        P.FPixels[size_t(Y * B.Width + X)] = Px;
      }
    return P;
  }
  // BS_NULL and patterns without usable pixels end here, and the fills then leave the surface
  // untouched.
  return Null();
}

const uint32_t* TPaint::PatternRow(int Y) const {
  return FPixels.data() + size_t(Wrap(Y - FOriginY, FHeight)) * size_t(FWidth);
}

const uint8_t* TPaint::MaskRow(int Y) const {
  if (FMask.empty()) return nullptr;
  return FMask.data() + size_t(Wrap(Y - FOriginY, FHeight)) * size_t(FWidth);
}

int TPaint::PatternIndex(int X) const { return Wrap(X - FOriginX, FWidth); }

// ---- Fills --------------------------------------------------------------------------------

namespace {

// The C library's wide fill runs with vector stores; pixels and wide characters are both
// 32 bits here, and a plain loop stores one pixel at a time.
void FillPixels(uint32_t* P, size_t N, uint32_t C) {
  if constexpr (sizeof(wchar_t) == sizeof(uint32_t))
    std::wmemset(reinterpret_cast<wchar_t*>(P), static_cast<wchar_t>(C), N);
  else
    std::fill_n(P, N, C);
}

}  // namespace

namespace {

// Tiles a pattern row over Count pixels starting at pattern index Phase: one period is written
// pixel by pixel, then the filled part is copied onto what follows, doubling each time. Every
// copy starts at a multiple of the period, so the phase holds; pattern brushes fill at the speed
// of memcpy instead of one branch per pixel.
void CopyPatternRow(uint32_t* Dst, size_t Count, const uint32_t* Pat, size_t Width, size_t Phase) {
  const size_t First = std::min(Count, Width);
  for (size_t X = 0; X < First; ++X) {
    Dst[X] = Pat[Phase];
    if (++Phase == Width) Phase = 0;
  }
  for (size_t Done = First; Done < Count;) {
    const size_t Chunk = std::min(Done, Count - Done);
    std::memcpy(Dst + Done, Dst, Chunk * sizeof(uint32_t));
    Done += Chunk;
  }
}

}  // namespace

void FillSpan(const TSurface& S, int X0, int X1, int Y, const TPaint& Paint, uint8_t Rop) {
  if (X0 >= X1 || Paint.IsNull()) return;
  uint32_t* Row = S.Row(Y);
  if (Paint.IsSolid()) {
    const uint32_t C = Paint.Color();
    switch (Rop) {
      case kRopPatCopy: FillPixels(Row + X0, size_t(X1 - X0), C); return;
      case kRopBlackness: FillPixels(Row + X0, size_t(X1 - X0), 0); return;
      case kRopWhiteness: FillPixels(Row + X0, size_t(X1 - X0), 0xFFFFFF); return;
      case kRopNop: return;
      case kRopPatInvert:
        for (int X = X0; X < X1; ++X) Row[X] = (Row[X] ^ C) & 0xFFFFFF;
        return;
      case kRopDstInvert:
        for (int X = X0; X < X1; ++X) Row[X] = ~Row[X] & 0xFFFFFF;
        return;
      default:
        for (int X = X0; X < X1; ++X) Row[X] = ApplyRop3(Rop, C, 0, Row[X]);
        return;
    }
  }
  const uint32_t* Pat = Paint.PatternRow(Y);
  const uint8_t* Mask = Paint.MaskRow(Y);
  const int Width = Paint.PatternWidth();
  int I = Paint.PatternIndex(X0);
  if (!Mask && Rop == kRopPatCopy) {
    CopyPatternRow(Row + X0, size_t(X1 - X0), Pat, size_t(Width), size_t(I));
    return;
  }
  for (int X = X0; X < X1; ++X) {
    if (!Mask || Mask[I]) Row[X] = Rop == kRopPatCopy ? Pat[I] : ApplyRop3(Rop, Pat[I], 0, Row[X]);
    if (++I == Width) I = 0;
  }
}

namespace {

void FillBlock(const TSurface& S, const TRect& Part, const TPaint& Paint, uint8_t Rop) {
  if (Part.IsEmpty()) return;
  if (Paint.IsSolid() && Rop == kRopPatCopy) {   // most fills: one colour, copied
    for (int Y = Part.Top; Y < Part.Bottom; ++Y)
      FillPixels(S.Row(Y) + Part.Left, size_t(Part.Width()), Paint.Color());
    return;
  }
  for (int Y = Part.Top; Y < Part.Bottom; ++Y) FillSpan(S, Part.Left, Part.Right, Y, Paint, Rop);
}

// Fills the part of Box inside Area, rectangle by rectangle: the bands are sorted by Top, so
// the walk stops below the box.
void FillInside(const TSurface& S, const TRegionData& Area, const TRect& Box, const TPaint& Paint,
                uint8_t Rop) {
  for (const TRect& R : Area.Rects()) {
    if (R.Top >= Box.Bottom) break;
    FillBlock(S, IntersectRect(R, Box), Paint, Rop);
  }
}

}  // namespace

void FillRect(const TTarget& T, const TRect& R, const TPaint& Paint, uint8_t Rop) {
  if (!T.Clip || Paint.IsNull() || R.IsEmpty()) return;
  const TRect Box = IntersectRect(R, T.Clip->Bounds());
  if (Box.IsEmpty()) return;
  // Box is cut to the clip's bounds alone; FillInside does the exact clipping against each
  // rectangle. MarkDrawn receives the whole box, which can cover more than was painted.
  FillInside(T.Surface, *T.Clip, Box, Paint, Rop);
  MarkDrawn(T, Box);
}

void FillRegion(const TTarget& T, const TRegionData& Shape, const TPaint& Paint, uint8_t Rop) {
  if (!T.Clip || Paint.IsNull() || Shape.IsEmpty()) return;
  const TRect Box = IntersectRect(Shape.Bounds(), T.Clip->Bounds());
  if (Box.IsEmpty()) return;
  // A shape of one rectangle equals its bounds, so the region intersection below can be skipped.
  if (Shape.Rects().size() == 1) {
    FillRect(T, Box, Paint, Rop);
    return;
  }
  FillInside(T.Surface, Shape.Intersect(*T.Clip), Box, Paint, Rop);
  MarkDrawn(T, Box);
}

void PlotPixel(const TTarget& T, int X, int Y, uint32_t Pixel, uint8_t Rop) {
  // The clip test also guards the row access that follows, so it has to come first.
  if (!T.Clip || !T.Clip->Contains(X, Y)) return;
  uint32_t& D = T.Surface.Row(Y)[X];
  D = Rop == kRopPatCopy ? Pixel : ApplyRop3(Rop, Pixel, 0, D);
  if (T.Screen) MarkScreenDirty({X, Y, X + 1, Y + 1});
}

}  // namespace fw::detail
