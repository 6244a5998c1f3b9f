// Helpers of the graphics tests: a fresh windowing layer per test and short ways to make and
// read bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/win/WinUser.h"

namespace fw::test {

// Each test starts from a fresh windowing layer (system colours, handles).
class TGraphicsTest : public ::testing::Test {
protected:
  void SetUp() override { ResetWindowSystem(); }
  void TearDown() override { ResetWindowSystem(); }
};

// A bitmap of one colour (a 0x00RRGGBB pixel value).
inline void FillBitmap(TBitmap& Bitmap, int Width, int Height, uint32_t Pixel) {
  Bitmap.SetSize(Width, Height);
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) Bitmap.ScanLine(Y)[X] = Pixel;
}

inline uint32_t PixelAt(const TBitmap& Bitmap, int X, int Y) { return Bitmap.ScanLine(Y)[X] & 0xFFFFFF; }

// Every pixel of a bitmap, for comparing two whole images.
inline std::vector<uint32_t> PixelsOf(const TBitmap& Bitmap) {
  std::vector<uint32_t> Pixels;
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < Bitmap.Width(); ++X) Pixels.push_back(PixelAt(Bitmap, X, Y));
  return Pixels;
}

// The bytes of a binary property in a text form, without the blanks between them.
inline std::string HexOf(const std::string& Text, const std::string& Property) {
  const size_t Start = Text.find(Property + " = {");
  if (Start == std::string::npos) return {};
  std::string Hex;
  for (size_t I = Text.find('{', Start) + 1; I < Text.size() && Text[I] != '}'; ++I)
    if (!std::isspace(static_cast<unsigned char>(Text[I]))) Hex += Text[I];
  return Hex;
}

}  // namespace fw::test
