// Icons: made from bitmaps, drawn through their mask, read from hand-made .ico files of other
// depths, written and read back, and damaged files refused.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "framework/core/Streams.h"

namespace graphics_icon_test {
using namespace fw;
using fw::test::FillBitmap;
using fw::test::PixelAt;
using fw::test::TGraphicsTest;

class TIconTest : public TGraphicsTest {};

constexpr uint32_t Red = 0xFF0000, Blue = 0x0000FF, Green = 0x00FF00;

void Put(std::string& S, uint32_t V, int Bytes) {
  for (int I = 0; I < Bytes; ++I) S += char(V >> (8 * I));
}

// A 1-bit icon of 8 x 2 pixels as another program writes it: a two-colour palette (blue,
// red), colour rows alternating red and blue pixels, and a mask leaving the last column clear.
std::string OneBitIconFile() {
  std::string Image;
  Put(Image, 40, 4);
  Put(Image, 8, 4);
  Put(Image, 4, 4);     // twice the height: colours and mask
  Put(Image, 1, 2);
  Put(Image, 1, 2);
  for (int I = 0; I < 6; ++I) Put(Image, 0, 4);
  Put(Image, 0x0000FF, 4);   // palette entry 0: blue (B, G, R, 0)
  Put(Image, 0xFF0000, 4);   // palette entry 1: red
  for (int Row = 0; Row < 2; ++Row) Put(Image, 0xAA, 4);   // 10101010: red, blue, ...
  for (int Row = 0; Row < 2; ++Row) Put(Image, 0x01, 4);   // last pixel transparent
  std::string File;
  Put(File, 0, 2);
  Put(File, 1, 2);
  Put(File, 1, 2);
  File += char(8);
  File += char(2);
  File += char(2);
  File += char(0);
  Put(File, 1, 2);
  Put(File, 1, 2);
  Put(File, uint32_t(Image.size()), 4);
  Put(File, 22, 4);
  return File + Image;
}

TEST_F(TIconTest, IconReadsAPaletteIconWithItsMask) {
  TIcon Icon;
  TStringStream Stream(OneBitIconFile());
  Icon.LoadFromStream(&Stream);
  ASSERT_EQ(Icon.Width(), 8);
  ASSERT_EQ(Icon.Height(), 2);
  EXPECT_EQ(PixelAt(*Icon.Image(), 0, 0), Red);
  EXPECT_EQ(PixelAt(*Icon.Image(), 1, 1), Blue);
  EXPECT_FALSE(Icon.IsTransparentAt(0, 0));
  EXPECT_TRUE(Icon.IsTransparentAt(7, 0));
  EXPECT_TRUE(Icon.IsTransparentAt(7, 1));
}

TEST_F(TIconTest, IconDrawsOnlyItsOpaquePixels) {
  TBitmap Source;
  FillBitmap(Source, 3, 3, Green);
  Source.ScanLine(1)[1] = Red;
  Source.SetTransparent(true);   // green, the bottom-left colour, is left out
  TIcon Icon;
  Icon.Assign(&Source);
  EXPECT_TRUE(Icon.IsTransparentAt(0, 0));
  EXPECT_FALSE(Icon.IsTransparentAt(1, 1));

  TBitmap Target;
  FillBitmap(Target, 6, 6, Blue);
  Target.Canvas()->Draw(2, 2, &Icon);
  EXPECT_EQ(PixelAt(Target, 2, 2), Blue);
  EXPECT_EQ(PixelAt(Target, 3, 3), Red);
  EXPECT_EQ(PixelAt(Target, 4, 4), Blue);
  Target.Canvas()->StretchDraw({0, 0, 6, 6}, &Icon);
  EXPECT_EQ(PixelAt(Target, 2, 2), Red);
  EXPECT_EQ(PixelAt(Target, 0, 0), Blue);
}

TEST_F(TIconTest, IconFilesRoundTripWithTheirMask) {
  TBitmap Source;
  FillBitmap(Source, 5, 4, Green);
  Source.ScanLine(0)[4] = Red;
  Source.ScanLine(2)[1] = Blue;
  Source.SetTransparent(true);
  TIcon Icon;
  Icon.Assign(&Source);
  TStringStream Out;
  Icon.SaveToStream(&Out);
  ASSERT_EQ(Out.DataString().substr(0, 4), std::string("\0\0\1\0", 4));

  TIcon Copy;
  TStringStream In(Out.DataString());
  Copy.LoadFromStream(&In);
  ASSERT_EQ(Copy.Width(), 5);
  ASSERT_EQ(Copy.Height(), 4);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 5; ++X) {
      EXPECT_EQ(Copy.IsTransparentAt(X, Y), Icon.IsTransparentAt(X, Y)) << X << "," << Y;
      EXPECT_EQ(PixelAt(*Copy.Image(), X, Y), PixelAt(*Icon.Image(), X, Y)) << X << "," << Y;
    }
  EXPECT_THROW(Copy.SetWidth(9), EInvalidGraphic);
}

TEST_F(TIconTest, DamagedIconFilesRaise) {
  const std::string Good = OneBitIconFile();
  std::string NoEntries = Good;
  NoEntries[4] = 0;
  std::string OffsetOutside = Good;
  OffsetOutside[18] = char(0x7F);
  std::string OddHeight = Good;
  OddHeight[22 + 8] = 3;
  for (const std::string& Bytes : {std::string("\0\0\1\0", 4), NoEntries, OffsetOutside, OddHeight,
                                   Good.substr(0, Good.size() - 3), std::string("BM not an icon")}) {
    TIcon Icon;
    TStringStream Stream(Bytes);
    EXPECT_THROW(Icon.LoadFromStream(&Stream), EInvalidGraphic) << Bytes.size();
    EXPECT_TRUE(Icon.Empty());
  }
}

}  // namespace graphics_icon_test
