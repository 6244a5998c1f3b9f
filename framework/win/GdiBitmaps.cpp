// Bitmaps: device-dependent (32-bit or monochrome) and DIB sections whose pixel memory the
// caller reaches directly, and the row conversions of GetDIBits/SetDIBits.
#include <algorithm>
#include <cstring>

#include "framework/win/GdiRaster.h"
#include "framework/win/ImageCodec.h"

namespace fw {
namespace detail {
namespace {

// Keeps bitmaps as 32-bit pixels whatever their nominal depth and converts them to and from packed
// scan lines. The creation calls check the size, allocate zeroed storage and register it as a GDI
// object. The transfer calls move one scan at a time through ReadScan and WriteScan, reversing the
// row order when the header's height is positive. Monochrome is a property of the bitmap rather
// than of its storage: its pixels are still whole words, kept as plain black or white.
bool SizeAllowed(int Width, int Height) {
  return Width >= 0 && Height >= 0 && Width <= kMaxImageSide && Height <= kMaxImageSide &&
         int64_t(Width) * Height <= kMaxImagePixels;
}

HBITMAP AddBitmap(std::shared_ptr<TBitmapData> Data) {
  auto O = std::make_unique<TGdiObject>();
  O->Type = TGdiType::Bitmap;
  O->Bitmap = std::move(Data);
  return static_cast<HBITMAP>(AddGdi(std::move(O)));
}

// Zero sizes are raised to 1, so a bitmap holds at least one pixel. Store has one 32-bit word per
// pixel even when BitsPixel is 1, and starts out black.
std::shared_ptr<TBitmapData> NewBitmapData(int Width, int Height, int BitsPixel) {
  auto D = std::make_shared<TBitmapData>();
  D->Width = std::max(1, Width);
  D->Height = std::max(1, Height);
  D->BitsPixel = BitsPixel;
  D->Store.assign(size_t(D->Width) * size_t(D->Height), 0);
  return D;
}

// DIB rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
// bytes.
size_t DibStride(int Width, int Bits) { return size_t((Width * Bits + 31) / 32) * 4; }

// The weights add up to 1000, so white gives 255 and the result stays within a byte.
uint32_t Luminance(uint32_t P) {
  return (((P >> 16) & 0xFF) * 299 + ((P >> 8) & 0xFF) * 587 + (P & 0xFF) * 114) / 1000;
}

// Pure green has luminance 149 and becomes white; pure red has 76 and becomes black.
uint32_t ToMono(uint32_t P) { return Luminance(P) >= 128 ? 0xFFFFFF : 0; }

uint32_t QuadToPixel(const RGBQUAD& Q) {
  return (uint32_t(Q.rgbRed) << 16) | (uint32_t(Q.rgbGreen) << 8) | Q.rgbBlue;
}

// One DIB scan line to pixels, or pixels to a scan line, for 1, 24 and 32 bits.
void ReadScan(const uint8_t* Src, int Bits, int Width, const RGBQUAD* Table, uint32_t* Out) {
  for (int X = 0; X < Width; ++X) {
    switch (Bits) {
      case 1: {
        // The highest bit is the leftmost pixel: X = 10 reads byte 1 shifted right by 5.
        const bool On = (Src[X / 8] >> (7 - X % 8)) & 1;
        Out[X] = Table ? QuadToPixel(Table[On]) : (On ? 0xFFFFFF : 0);
        break;
      }
      case 24: Out[X] = uint32_t(Src[X * 3]) | (uint32_t(Src[X * 3 + 1]) << 8) | (uint32_t(Src[X * 3 + 2]) << 16); break;
      default: {
        uint32_t V;
        // Copying the bytes puts no alignment demand on Src. The top byte is then dropped, as
        // pixels are compared as 24-bit values elsewhere.
        std::memcpy(&V, Src + X * 4, 4);
        Out[X] = V & 0xFFFFFF;
      }
    }
  }
}

void WriteScan(const uint32_t* In, int Bits, int Width, uint8_t* Dst) {
  for (int X = 0; X < Width; ++X) {
    switch (Bits) {
      case 1:
        // Only this pixel's bit changes, so padding bits after Width keep what the buffer held
        // before.
        if (ToMono(In[X])) Dst[X / 8] |= uint8_t(0x80 >> (X % 8));
        else Dst[X / 8] &= uint8_t(~(0x80 >> (X % 8)));
        break;
      case 24:
        Dst[X * 3] = uint8_t(In[X]);
        Dst[X * 3 + 1] = uint8_t(In[X] >> 8);
        Dst[X * 3 + 2] = uint8_t(In[X] >> 16);
        break;
      default: {
        const uint32_t V = In[X] & 0xFFFFFF;
        std::memcpy(Dst + X * 4, &V, 4);
      }
    }
  }
}

// Height may have either sign, positive meaning bottom-up, but neither dimension may be zero.
// Callers rely on this check before they compute strides or allocate.
bool SupportedDib(const BITMAPINFO* Info) {
  if (!Info) return false;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  const int Bits = H.biBitCount;
  return H.biWidth > 0 && H.biHeight != 0 && (Bits == 1 || Bits == 24 || Bits == 32) &&
         (H.biCompression == BI_RGB || (Bits == 32 && H.biCompression == BI_BITFIELDS)) &&
         SizeAllowed(H.biWidth, std::abs(H.biHeight));
}

}  // namespace

// A DIB's pixels as a 32-bit bitmap (used by StretchDIBits and SetDIBitsToDevice).
std::shared_ptr<TBitmapData> BitmapFromDib(const void* Bits, const BITMAPINFO* Info) {
  if (!Bits || !SupportedDib(Info)) return nullptr;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  const int Height = std::abs(H.biHeight);
  auto D = NewBitmapData(H.biWidth, Height, 32);
  const auto* Src = static_cast<const uint8_t*>(Bits);
  const size_t Stride = DibStride(H.biWidth, H.biBitCount);
  for (int Scan = 0; Scan < Height; ++Scan) {
    // In a bottom-up DIB the first scan is the lowest row: with Height 10, scan 0 goes to row 9.
    const int Row = H.biHeight > 0 ? Height - 1 - Scan : Scan;
    ReadScan(Src + size_t(Scan) * Stride, H.biBitCount, H.biWidth,
             H.biBitCount == 1 ? Info->bmiColors : nullptr,
             D->Store.data() + size_t(Row) * size_t(D->Width));
  }
  return D;
}

}  // namespace detail

using namespace detail;

HBITMAP CreateBitmap(int Width, int Height, UINT, UINT BitsPerPixel, const void* Bits) {
  if (!SizeAllowed(Width, Height)) return nullptr;
  if (BitsPerPixel != 1 && BitsPerPixel != 24 && BitsPerPixel != 32) return nullptr;
  auto D = NewBitmapData(Width, Height, BitsPerPixel == 1 ? 1 : 32);
  if (Bits) {
    // Device-dependent rows are WORD aligned.
    const size_t Stride = (size_t(D->Width) * BitsPerPixel + 15) / 16 * 2;
    // WORD alignment can give a shorter row than a DIB has: 3 pixels at 24 bits take (72 + 15) /
    // 16 * 2 = 10 bytes here, against 12 from DibStride.
    const auto* Src = static_cast<const uint8_t*>(Bits);
    for (int Y = 0; Y < D->Height; ++Y)
      ReadScan(Src + size_t(Y) * Stride, int(BitsPerPixel), D->Width, nullptr,
               D->Store.data() + size_t(Y) * size_t(D->Width));
  }
  return AddBitmap(std::move(D));
}

HBITMAP CreateCompatibleBitmap(HDC Dc, int Width, int Height) {
  const TDc* D = FindDc(Dc);
  if (!D || !SizeAllowed(Width, Height)) return nullptr;
  // A memory DC that still holds the default stock bitmap does not count as monochrome, so it
  // yields a 32-bit bitmap.
  const bool Mono = D->Kind == TDcKind::Memory && D->S.Bitmap && D->S.Bitmap->BitsPixel == 1 &&
                    D->S.BitmapHandle != StockObject(kDefaultBitmapStock);
  return AddBitmap(NewBitmapData(Width, Height, Mono ? 1 : 32));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* Info, UINT, void** Bits, HANDLE, DWORD) {
  // Only 32 bits are accepted because the caller gets a pointer straight into Store, with no
  // conversion step between.
  if (!SupportedDib(Info) || Info->bmiHeader.biBitCount != 32) return nullptr;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  auto D = NewBitmapData(H.biWidth, std::abs(H.biHeight), 32);
  D->Dib = true;
  D->BottomUp = H.biHeight > 0;
  // The pointer must be taken before D is moved into the object, which leaves D empty.
  if (Bits) *Bits = D->Store.data();
  return AddBitmap(std::move(D));
}

int GetDIBits(HDC, HBITMAP Bitmap, UINT StartScan, UINT Lines, void* Bits, BITMAPINFO* Info, UINT) {
  TGdiObject* O = FindGdi(Bitmap, TGdiType::Bitmap);
  if (!O || !Info) return 0;
  TBitmapData& B = *O->Bitmap;
  BITMAPINFOHEADER& H = Info->bmiHeader;
  // A null Bits is a query: only the header is filled in. A bit count set by the caller is kept,
  // so biSizeImage fits the requested format; 10 pixels at 24 bits give 32 bytes a row.
  if (!Bits) {
    H.biWidth = B.Width;
    H.biHeight = B.Height;
    H.biPlanes = 1;
    if (H.biBitCount == 0) H.biBitCount = WORD(B.BitsPixel);
    H.biCompression = BI_RGB;
    H.biSizeImage = DWORD(DibStride(B.Width, H.biBitCount) * size_t(B.Height));
    return B.Height;
  }
  if (H.biBitCount != 1 && H.biBitCount != 24 && H.biBitCount != 32) return 0;
  // The table matches the bits WriteScan sets, 0 for black and 1 for white. The second entry lies
  // beyond the one bmiColors names, so the caller's buffer needs room for two.
  if (H.biBitCount == 1) {
    Info->bmiColors[0] = {0, 0, 0, 0};
    (&Info->bmiColors[0])[1] = {255, 255, 255, 0};
  }
  // Pixels are limited to the narrower of the two widths, while the stride follows the header's
  // width, so rows keep the spacing the caller laid out.
  const int Width = std::min(int(H.biWidth), B.Width);
  const size_t Stride = DibStride(int(H.biWidth), H.biBitCount);
  const TSurface S = B.Surface();
  auto* Dst = static_cast<uint8_t*>(Bits);
  int Done = 0;
  // Done counts from the start of the buffer and Scan from the start of the bitmap: with StartScan
  // 5, scan 5 is written at offset 0.
  for (UINT Scan = StartScan; Scan < StartScan + Lines && int(Scan) < B.Height; ++Scan, ++Done) {
    const int Row = H.biHeight > 0 ? B.Height - 1 - int(Scan) : int(Scan);
    WriteScan(S.Row(Row), H.biBitCount, Width, Dst + size_t(Done) * Stride);
  }
  return Done;
}

int SetDIBits(HDC, HBITMAP Bitmap, UINT StartScan, UINT Lines, const void* Bits,
              const BITMAPINFO* Info, UINT) {
  TGdiObject* O = FindGdi(Bitmap, TGdiType::Bitmap);
  if (!O || !Bits || !SupportedDib(Info)) return 0;
  TBitmapData& B = *O->Bitmap;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  const int Width = std::min(int(H.biWidth), B.Width);
  const int Height = std::abs(H.biHeight);
  const size_t Stride = DibStride(int(H.biWidth), H.biBitCount);
  const TSurface S = B.Surface();
  const auto* Src = static_cast<const uint8_t*>(Bits);
  // A whole DIB row is decoded here first, since it may be wider than the bitmap row that receives
  // it.
  std::vector<uint32_t> Scan(size_t(H.biWidth));
  int Done = 0;
  for (UINT I = StartScan; I < StartScan + Lines && int(I) < Height; ++I, ++Done) {
    const int Row = H.biHeight > 0 ? Height - 1 - int(I) : int(I);
    // Rows below the bitmap are skipped but still counted, so the source offset keeps step and the
    // result is the number of scans consumed.
    if (Row >= B.Height) continue;
    ReadScan(Src + size_t(Done) * Stride, H.biBitCount, int(H.biWidth),
             H.biBitCount == 1 ? Info->bmiColors : nullptr, Scan.data());
    uint32_t* Out = S.Row(Row);
    for (int X = 0; X < Width; ++X) Out[X] = B.BitsPixel == 1 ? ToMono(Scan[size_t(X)]) : Scan[size_t(X)];
  }
  return Done;
}

}  // namespace fw
