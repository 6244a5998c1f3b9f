// Pixel images of the emulated windowing layer and the file formats they are read from and
// written to: device-independent bitmaps (BMP files and resources) and PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// Limits on what a decoder accepts: larger files are refused before anything is allocated.
constexpr int kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = int64_t(1) << 26;  // 256 MiB of pixels

// 32-bit pixels 0x00RRGGBB (XRGB8888, the screen's format), rows top-down.
struct TPixelImage {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
};

// A bitmap as a BMP file holds it: its pixels, its colour depth and, up to 8 bits, its palette.
struct TBmpImage {
  TPixelImage Image;
  int BitsPerPixel = 24;          // as in the file: 1, 4, 8, 16, 24, 32
  std::vector<uint32_t> Palette;  // for 1/4/8 bits, 0x00RRGGBB
};

// BMP. The decoders take BITMAPCOREHEADER, BITMAPINFOHEADER and its V2..V5 successors,
// bottom-up and top-down rows, BI_RGB, BI_BITFIELDS, RLE8 and RLE4. Damaged files are refused
// with a reason in Error.
// DecodeBmp takes the bytes of a file, BITMAPFILEHEADER included; DecodeDib those of a resource,
// which starts with the bitmap header and has the pixels right after the palette.
bool DecodeBmp(const uint8_t* Data, size_t Size, TBmpImage& Out, std::string& Error);
bool DecodeDib(const uint8_t* Data, size_t Size, TBmpImage& Out, std::string& Error);
// Writes a bottom-up BI_RGB file of BitsPerPixel 1, 4, 8, 16 (5-5-5), 24 or 32 bits (any other
// depth as 24). Up to 8 bits, colours map to the nearest palette entry; an empty palette is
// made from the image's colours when they fit, else a standard one. Empty when the image is
// empty or its pixel count does not match its size.
std::vector<uint8_t> EncodeBmp(const TBmpImage& Bmp);

// PNG. Written as 8-bit RGB at a fixed compression level and without time stamps, so the same
// pixels always give the same bytes; read from any PNG, its alpha dropped. SavePngFile replaces
// the file atomically (a temporary file beside it, flushed, then renamed over it).
bool EncodePng(const TPixelImage& Image, std::vector<uint8_t>& Out, std::string& Error);
bool DecodePng(const uint8_t* Data, size_t Size, TPixelImage& Out, std::string& Error);
bool SavePngFile(const std::string& Path, const TPixelImage& Image, std::string& Error);

}  // namespace fw
