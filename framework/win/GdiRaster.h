// Internal to framework/win: the pixel level under every drawing call. Fills of rectangles,
// regions and spans with a colour or a brush pattern through a ternary raster operation.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/win/GdiState.h"

namespace fw::detail {

constexpr uint8_t kRopPatCopy = 0xF0;
constexpr uint8_t kRopSrcCopy = 0xCC;
constexpr uint8_t kRopPatInvert = 0x5A;
constexpr uint8_t kRopDstInvert = 0x55;
constexpr uint8_t kRopBlackness = 0x00;
constexpr uint8_t kRopWhiteness = 0xFF;
constexpr uint8_t kRopNop = 0xAA;

// The ternary code (pattern, source, destination) of a binary raster operation.
uint8_t Rop2ToRop3(int Rop2);
inline uint8_t Rop3Code(DWORD Rop) { return uint8_t(Rop >> 16); }

// Evaluates a ternary raster operation on 0x00RRGGBB pixels: bit P*4 + S*2 + D of Code
// says what each bit of the result is.
inline uint32_t ApplyRop3(uint8_t Code, uint32_t P, uint32_t S, uint32_t D) {
  uint32_t R = 0;
  if (Code & 0x01) R |= ~P & ~S & ~D;
  if (Code & 0x02) R |= ~P & ~S & D;
  if (Code & 0x04) R |= ~P & S & ~D;
  if (Code & 0x08) R |= ~P & S & D;
  if (Code & 0x10) R |= P & ~S & ~D;
  if (Code & 0x20) R |= P & ~S & D;
  if (Code & 0x40) R |= P & S & ~D;
  if (Code & 0x80) R |= P & S & D;
  return R & 0xFFFFFF;
}

// What a fill paints: one colour, or a pattern repeating from the brush origin; pixels of a
// hatch's background are left alone in TRANSPARENT mode.
class TPaint {
public:
  static TPaint Null();
  static TPaint Solid(uint32_t Pixel);
  // The DC's brush (or Brush) resolved against its text and background colours.
  static TPaint FromBrush(const TBrushData& Brush, const TDcState& S, TPoint SurfaceOrigin);

  bool IsNull() const { return FKind == TKind::Null; }
  bool IsSolid() const { return FKind == TKind::Solid; }
  uint32_t Color() const { return FColor; }
  // The pattern's row for surface row Y, and the index of surface column X in it.
  const uint32_t* PatternRow(int Y) const;
  const uint8_t* MaskRow(int Y) const;    // nullptr: every pixel paints
  int PatternIndex(int X) const;
  int PatternWidth() const { return FWidth; }

private:
  enum class TKind : uint8_t { Null, Solid, Pattern };
  TKind FKind = TKind::Null;
  uint32_t FColor = 0;
  std::vector<uint32_t> FPixels;
  std::vector<uint8_t> FMask;
  int FWidth = 0, FHeight = 0;
  int FOriginX = 0, FOriginY = 0;
};

void FillSpan(const TSurface& S, int X0, int X1, int Y, const TPaint& Paint, uint8_t Rop);
// Fills the part of a surface rectangle or region inside the target's clip.
void FillRect(const TTarget& T, const TRect& SurfaceRect, const TPaint& Paint, uint8_t Rop);
void FillRegion(const TTarget& T, const TRegionData& SurfaceShape, const TPaint& Paint,
                uint8_t Rop);
void PlotPixel(const TTarget& T, int X, int Y, uint32_t Pixel, uint8_t Rop);

}  // namespace fw::detail
