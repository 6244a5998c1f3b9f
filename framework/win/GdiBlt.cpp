// Block transfers: PatBlt, BitBlt/StretchBlt with any ternary raster operation, TransparentBlt,
// MaskBlt and the DIB blits; monochrome sources take the destination's text/back colours.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/win/GdiRaster.h"

namespace fw {
namespace detail {

// Combines source, pattern and destination pixels under a raster operation code. The blit calls
// pack their arguments into a job; BlitFromDc works out whether a source is needed, ReadSource
// copies it into a block, and Blit clips, scales and combines that block span by span. PatBlt has
// no source and goes straight to FillRect. The DIB calls turn their data into a temporary bitmap
// selected into a memory DC, then follow the same path as a blit between two DCs.
std::shared_ptr<TBitmapData> BitmapFromDib(const void* Bits, const BITMAPINFO* Info);  // GdiBitmaps.cpp

namespace {

// Bits of the code are indexed by pattern * 4 + source * 2 + destination. The source is irrelevant
// when the bits with source 1 equal those with source 0: 0xCC gives 0x33 against 0, so it is used;
// 0xF0 gives 0x30 on both sides, so it is not.
bool UsesSource(uint8_t Code) { return ((Code >> 2) & 0x33) != (Code & 0x33); }
// The same test on the two halves of the code: 0xF0 compares 0x0F with 0 and uses the pattern,
// 0xCC compares 0x0C with 0x0C and does not.
bool UsesPattern(uint8_t Code) { return ((Code >> 4) & 0x0F) != (Code & 0x0F); }

// The source of a blit: a copy of the needed block, already in the destination's terms
// (monochrome converted to colours and back), so reading it never aliases the destination.
struct TSourceBlock {
  std::vector<uint32_t> Pixels;
  int Width = 0, Height = 0;
  uint32_t At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
};

bool IsMonoTarget(const TDc& Dc) {
  return Dc.Kind == TDcKind::Memory && Dc.S.Bitmap && Dc.S.Bitmap->BitsPixel == 1;
}

TSourceBlock ReadSource(TDc& Src, int X, int Y, int Width, int Height, const TDc& Dest) {
  TSourceBlock B;
  B.Width = Width;
  B.Height = Height;
  // Pixels that fall outside the source surface keep this 0, without any colour conversion.
  B.Pixels.assign(size_t(Width) * size_t(Height), 0);
  TTarget T;
  PrepareTarget(Src, T);
  // The source's clip region plays no part in reading; only the edges of its surface limit what is
  // copied.
  if (T.Surface.IsEmpty()) return B;
  const TPoint O = T.ToSurface(X, Y);
  const bool SrcMono = IsMonoTarget(Src), DestMono = IsMonoTarget(Dest);
  const uint32_t Fore = ColorRefToPixel(Dest.S.TextColor), Back = ColorRefToPixel(Dest.S.BkColor);
  const uint32_t SrcBack = ColorRefToPixel(Src.S.BkColor);
  for (int Row = 0; Row < Height; ++Row) {
    const int SY = O.Y + Row;
    if (SY < 0 || SY >= T.Surface.Height) continue;
    const uint32_t* In = T.Surface.Row(SY);
    uint32_t* Out = B.Pixels.data() + size_t(Row) * size_t(Width);
    for (int Col = 0; Col < Width; ++Col) {
      const int SX = O.X + Col;
      if (SX < 0 || SX >= T.Surface.Width) continue;
      uint32_t P = In[SX] & 0xFFFFFF;
      // White source bits take the destination's background colour and black ones its text colour.
      // In the other direction a pixel turns white only where it exactly equals the source DC's
      // background colour.
      if (SrcMono && !DestMono) P = P ? Back : Fore;
      else if (!SrcMono && DestMono) P = P == SrcBack ? 0xFFFFFF : 0;
      Out[Col] = P;
    }
  }
  return B;
}

// The callers fill this by position, so the order of the fields from X to Rop must not change.
struct TBlitJob {
  int X, Y, Width, Height;          // destination, logical; negative sizes mirror
  int SrcX, SrcY, SrcWidth, SrcHeight;
  uint8_t Rop = kRopSrcCopy;
  const TBitmapData* Mask = nullptr;   // MaskBlt: white picks Rop, black BackRop
  int MaskX = 0, MaskY = 0;
  uint8_t BackRop = kRopSrcCopy;
  bool Keyed = false;               // TransparentBlt: source pixels equal to Key are skipped
  uint32_t Key = 0;
};

// Stretches Source over the destination rectangle (nearest pixel), mirroring where the
// signs of the two sizes differ, and combines it with pattern and destination.
void Blit(TDc& Dest, const TSourceBlock* Source, const TBlitJob& B) {
  TTarget T;
  if (!PrepareTarget(Dest, T)) return;
  // Two negative sizes cancel out: -10 to -10 copies straight, -10 to 10 mirrors.
  const bool MirrorX = (B.Width < 0) != (B.SrcWidth < 0);
  const bool MirrorY = (B.Height < 0) != (B.SrcHeight < 0);
  const int DW = std::abs(B.Width), DH = std::abs(B.Height);
  const int SW = std::abs(B.SrcWidth), SH = std::abs(B.SrcHeight);
  // A negative size extends back from the origin: X = 20 with Width = -5 covers 15 to 20.
  const TRect D = T.ToSurface(TRect{std::min(B.X, B.X + B.Width), std::min(B.Y, B.Y + B.Height),
                                    std::max(B.X, B.X + B.Width), std::max(B.Y, B.Y + B.Height)});
  // Box only limits what is drawn. Scaling is measured from D, so clipping does not shift the
  // image.
  const TRect Box = IntersectRect(D, T.Clip->Bounds());
  if (Box.IsEmpty() || DW == 0 || DH == 0) return;
  // The brush is realised only if an operation in use reads the pattern. Its origin follows the DC
  // and not the rectangle, so neighbouring blits line up.
  const TPaint Pattern =
      (UsesPattern(B.Rop) || (B.Mask && UsesPattern(B.BackRop))) && Dest.S.Brush
          ? TPaint::FromBrush(*Dest.S.Brush, Dest.S, {T.Device.X + Dest.S.BrushOrg.X, T.Device.Y + Dest.S.BrushOrg.Y})
          : TPaint::Solid(0);
  TBitmapData* MaskData = const_cast<TBitmapData*>(B.Mask);
  const TSurface MaskSurface = MaskData ? MaskData->Surface() : TSurface{};
  const bool Straight = Source && DW == SW && DH == SH && !MirrorX && !MirrorY;
  auto SourceCol = [&](int X) {
    // The product is taken in 64 bits. With SW = 4 and DW = 8, offset 5 maps to column 2, or to 4
    // - 1 - 2 = 1 when mirrored.
    const int I = int(int64_t(X - D.Left) * SW / DW);
    return MirrorX ? SW - 1 - I : I;
  };
  T.Clip->ForEachSpan(Box, [&](int X0, int X1, int Y) {
    uint32_t* Row = T.Surface.Row(Y);
    const int DY = Y - D.Top;
    int SY = Source ? int(int64_t(DY) * SH / DH) : 0;
    if (MirrorY) SY = SH - 1 - SY;
    const uint32_t* SrcRow = Source ? Source->Pixels.data() + size_t(SY) * size_t(SW) : nullptr;
    // Plain unscaled copies take whole spans. memcpy is allowed because the source block is
    // separate memory.
    if (Straight && B.Rop == kRopSrcCopy && !B.Mask && !B.Keyed) {
      std::memcpy(Row + X0, SrcRow + (X0 - D.Left), size_t(X1 - X0) * sizeof(uint32_t));
      return;
    }
    const uint32_t* Pat = Pattern.IsSolid() ? nullptr : Pattern.PatternRow(Y);
    int PI = Pat ? Pattern.PatternIndex(X0) : 0;
    for (int X = X0; X < X1; ++X) {
      const uint32_t S = SrcRow ? SrcRow[Straight ? X - D.Left : SourceCol(X)] : 0;
      const uint32_t P = Pat ? Pat[PI] : Pattern.Color();
      // The pattern index must advance before the key test below, or each skipped pixel would
      // shift the rest of the pattern.
      if (Pat && ++PI == Pattern.PatternWidth()) PI = 0;
      if (B.Keyed && S == B.Key) continue;
      uint8_t Rop = B.Rop;
      if (MaskData) {
        // The mask is addressed in destination pixels and is not stretched. Positions outside it
        // count as black and so use BackRop.
        const int MX = B.MaskX + (X - D.Left), MY = B.MaskY + DY;
        const bool White = MX >= 0 && MY >= 0 && MX < MaskSurface.Width && MY < MaskSurface.Height &&
                           (MaskSurface.Row(MY)[MX] & 0xFFFFFF);
        if (!White) Rop = B.BackRop;
      }
      Row[X] = Rop == kRopSrcCopy ? S : ApplyRop3(Rop, P, S, Row[X]);
    }
  });
  MarkDrawn(T, Box);
}

BOOL BlitFromDc(HDC Dest, HDC Src, TBlitJob Job) {
  TDc* D = FindDc(Dest);
  if (!D) return FALSE;
  // Either half of a masked operation may read the source, and a keyed one needs it for the
  // comparison.
  const bool NeedsSource = UsesSource(Job.Rop) || (Job.Mask && UsesSource(Job.BackRop)) || Job.Keyed;
  // Src is not even looked up here, so operations such as BLACKNESS work with a null source DC.
  if (!NeedsSource) {
    Blit(*D, nullptr, Job);
    return TRUE;
  }
  TDc* S = FindDc(Src);
  if (!S) return FALSE;
  // The block is read unmirrored from its top-left corner: SrcX = 10 with SrcWidth = -4 reads 4
  // columns from 6. Blit takes the mirroring from the signs left in Job.
  const int SX = std::min(Job.SrcX, Job.SrcX + Job.SrcWidth);
  const int SY = std::min(Job.SrcY, Job.SrcY + Job.SrcHeight);
  const int SW = std::abs(Job.SrcWidth), SH = std::abs(Job.SrcHeight);
  // The copy is limited to 2^26 pixels. A larger source fails, while an empty one succeeds and
  // draws nothing.
  if (SW == 0 || SH == 0 || int64_t(SW) * SH > (int64_t(1) << 26)) return SW && SH ? FALSE : TRUE;
  const TSourceBlock Block = ReadSource(*S, SX, SY, SW, SH, *D);
  Blit(*D, &Block, Job);
  return TRUE;
}

}  // namespace
}  // namespace detail

using namespace detail;

BOOL PatBlt(HDC Dc, int X, int Y, int Width, int Height, DWORD Rop) {
  TDc* D = FindDc(Dc);
  const uint8_t Code = Rop3Code(Rop);
  if (!D || UsesSource(Code)) return FALSE;
  TTarget T;
  // With nothing to draw on, or no brush, the call still reports success.
  if (!PrepareTarget(*D, T) || !D->S.Brush) return TRUE;
  const TRect R = T.ToSurface(TRect{std::min(X, X + Width), std::min(Y, Y + Height),
                                    std::max(X, X + Width), std::max(Y, Y + Height)});
  const TPaint Paint = TPaint::FromBrush(
      *D->S.Brush, D->S, {T.Device.X + D->S.BrushOrg.X, T.Device.Y + D->S.BrushOrg.Y});
  // A null brush is replaced by a pattern of 0, so the operation still runs on the destination.
  FillRect(T, R, Paint.IsNull() ? TPaint::Solid(0) : Paint, Code);
  return TRUE;
}

BOOL BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, DWORD Rop) {
  return BlitFromDc(Dest, Src, {X, Y, Width, Height, XSrc, YSrc, Width, Height, Rop3Code(Rop)});
}

BOOL StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                int SrcWidth, int SrcHeight, DWORD Rop) {
  return BlitFromDc(Dest, Src, {X, Y, Width, Height, XSrc, YSrc, SrcWidth, SrcHeight, Rop3Code(Rop)});
}

// Negative sizes are refused, so this call never mirrors. The key is compared after ReadSource's
// colour conversion, on 24-bit pixel values.
BOOL TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
                    int SrcWidth, int SrcHeight, UINT TransparentColor) {
  if (Width < 0 || Height < 0 || SrcWidth < 0 || SrcHeight < 0) return FALSE;
  TBlitJob Job{X, Y, Width, Height, XSrc, YSrc, SrcWidth, SrcHeight, kRopSrcCopy};
  Job.Keyed = true;
  Job.Key = ColorRefToPixel(TransparentColor & 0xFFFFFF);
  return BlitFromDc(Dest, Src, Job);
}

// Rop carries two codes: the top byte applies where the mask is black, the next where it is white.
// 0xAACC0020 copies the source under white and leaves the destination alone under black.
BOOL MaskBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc,
             HBITMAP Mask, int XMask, int YMask, DWORD Rop) {
  TBlitJob Job{X, Y, Width, Height, XSrc, YSrc, Width, Height, Rop3Code(Rop)};
  if (Mask) {
    const TGdiObject* M = FindGdi(Mask, TGdiType::Bitmap);
    if (!M) return FALSE;
    // The job borrows this pointer without owning it, so the mask bitmap must stay alive until the
    // blit returns.
    Job.Mask = M->Bitmap.get();
    Job.MaskX = XMask;
    Job.MaskY = YMask;
    Job.BackRop = uint8_t(Rop >> 24);
  }
  return BlitFromDc(Dest, Src, Job);
}

namespace {

BOOL BlitDib(HDC Dc, TBlitJob Job, const void* Bits, const BITMAPINFO* Info) {
  TDc* D = FindDc(Dc);
  auto Data = BitmapFromDib(Bits, Info);
  if (!D || !Data) return FALSE;
  auto Holder = std::make_unique<TGdiObject>();
  Holder->Type = TGdiType::Bitmap;
  Holder->Bitmap = Data;
  const HBITMAP B = static_cast<HBITMAP>(AddGdi(std::move(Holder)));
  const HDC Mem = CreateCompatibleDC(Dc);
  SelectObject(Mem, B);
  const BOOL Ok = BlitFromDc(Dc, Mem, Job);
  // The DC goes first, so the bitmap is no longer selected anywhere when it is deleted.
  DeleteDC(Mem);
  DeleteObject(B);
  return Ok;
}

}  // namespace

int StretchDIBits(HDC Dc, int XDest, int YDest, int DestWidth, int DestHeight, int XSrc, int YSrc,
                  int SrcWidth, int SrcHeight, const void* Bits, const BITMAPINFO* Info, UINT,
                  DWORD Rop) {
  if (!Info) return 0;
  // Source coordinates of a bottom-up DIB count from its bottom row.
  const int Height = std::abs(Info->bmiHeader.biHeight);
  // The converted bitmap is top-down, so the row is counted again from the top: for height 100,
  // YSrc 0 and SrcHeight 20 it starts at row 80.
  const int SY = Info->bmiHeader.biHeight > 0 ? Height - YSrc - SrcHeight : YSrc;
  const TBlitJob Job{XDest, YDest, DestWidth, DestHeight, XSrc, SY, SrcWidth, SrcHeight, Rop3Code(Rop)};
  return BlitDib(Dc, Job, Bits, Info) ? std::abs(SrcHeight) : 0;
}

int SetDIBitsToDevice(HDC Dc, int XDest, int YDest, DWORD Width, DWORD Height, int XSrc, int YSrc,
                      UINT, UINT Lines, const void* Bits, const BITMAPINFO* Info, UINT Usage) {
  return StretchDIBits(Dc, XDest, YDest, int(Width), int(Height), XSrc, YSrc, int(Width),
                       int(Height), Bits, Info, Usage, SRCCOPY)
             ? int(Lines)
             : 0;
}

}  // namespace fw
