// Bitmaps: size and pixels, colour depths, BMP files of every depth, damaged files, atomic
// saving, resources, transparency, and the "Data" of a bitmap property in streams.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "GraphicsTestSupport.h"
#include "core/CoreTestSupport.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"
#include "framework/win/ImageCodec.h"

namespace graphics_bitmap_test {
using namespace fw;
using fw::test::FillBitmap;
using fw::test::HexOf;
using fw::test::PixelAt;
using fw::test::PixelsOf;
using fw::test::TGraphicsTest;

class TBitmapTest : public TGraphicsTest {};

// Pixel values as 0xRRGGBB, for comparing with ScanLine and PixelAt. The canvas and
// TransparentColor take the cl colours instead.
constexpr uint32_t White = 0xFFFFFF, Red = 0xFF0000, Blue = 0x0000FF;

std::string SaveToString(TGraphic& Graphic) {
  TStringStream Stream;
  Graphic.SaveToStream(&Stream);
  return Stream.DataString();
}

// The stream starts at the first byte, and an error raised by the load passes through to the
// caller.
void LoadFromString(TGraphic& Graphic, const std::string& Bytes) {
  TStringStream Stream(Bytes);
  Graphic.LoadFromStream(&Stream);
}

// A picture of Colors distinct colours in stripes.
void Stripes(TBitmap& Bitmap, int Colors) {
  // At 24 bits a row is 57 bytes padded to 60; at 1 bit it is 3 bytes padded to 4.
  Bitmap.SetSize(19, 7);   // an odd width exercises the row padding
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < Bitmap.Width(); ++X) {
      const uint32_t I = uint32_t((X + Y * Bitmap.Width()) % Colors);
      // Two colours have to be pure black and white, which one bit can hold unchanged. Otherwise
      // the factor is 8 times an odd number, so its products still differ after the cut to 24 bits
      // for all the indexes used here.
      Bitmap.ScanLine(Y)[X] = Colors == 2 ? (I ? White : 0) : ((I * 0x2E5BF8u) & 0xFFFFFF);
    }
}

TEST_F(TBitmapTest, BitmapSizeKeepsWhatFitsAndWhitensTheRest) {
  TBitmap Bitmap;
  EXPECT_TRUE(Bitmap.Empty());
  EXPECT_EQ(Bitmap.Handle(), nullptr);
  FillBitmap(Bitmap, 4, 3, Red);
  ASSERT_NE(Bitmap.Handle(), nullptr);
  // From 4 by 3 to 6 by 2: the upper left 4 by 2 stay red, and columns 4 and 5 are new and white.
  Bitmap.SetSize(6, 2);
  EXPECT_EQ(PixelAt(Bitmap, 3, 1), Red);
  EXPECT_EQ(PixelAt(Bitmap, 5, 1), White);
  // A zero width empties the bitmap but keeps the height, and even row 0 then has no pixels to
  // return.
  Bitmap.SetWidth(0);
  EXPECT_TRUE(Bitmap.Empty());
  EXPECT_EQ(Bitmap.Height(), 2);
  EXPECT_THROW(Bitmap.ScanLine(0), EInvalidGraphic);
}

TEST_F(TBitmapTest, BitmapRefusesImpossibleSizesAndRows) {
  TBitmap Bitmap;
  EXPECT_THROW(Bitmap.SetSize(-1, 5), EInvalidGraphic);
  EXPECT_THROW(Bitmap.SetSize(kMaxImageSide + 1, 1), EInvalidGraphic);
  // 900 million pixels would take about 3.6 GB at four bytes each; the request has to end in the
  // graphic error, not in a failed allocation.
  EXPECT_THROW(Bitmap.SetSize(30000, 30000), EInvalidGraphic);
  Bitmap.SetSize(3, 3);
  EXPECT_THROW(Bitmap.ScanLine(3), EInvalidGraphic);
  EXPECT_THROW(Bitmap.ScanLine(-1), EInvalidGraphic);
  EXPECT_THROW(Bitmap.SetPixelFormat(pfCustom), EInvalidGraphic);
}

TEST_F(TBitmapTest, BitmapFilesRoundTripAtEveryDepth) {
  struct Case { TPixelFormat Format; int Colors; int Bits; };
  // The colour counts fit the palettes of the low depths, so reducing loses nothing there. The
  // 15-bit format is stored as 16 bits per pixel.
  const Case Cases[] = {{pf1bit, 2, 1},   {pf4bit, 16, 4},   {pf8bit, 200, 8},
                        {pf15bit, 500, 16}, {pf24bit, 133, 24}, {pf32bit, 133, 32}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Bits);
    TBitmap Source;
    Stripes(Source, C.Colors);
    const std::vector<uint32_t> Pixels = PixelsOf(Source);
    // Setting the format changes the pixels in memory at once, so they are read before and after:
    // Pixels is what was drawn, Reduced what the depth kept.
    Source.SetPixelFormat(C.Format);
    const std::vector<uint32_t> Reduced = PixelsOf(Source);
    // A channel loses three of its eight bits here, hence the limit of 7.
    if (C.Bits == 16) {
      // Five bits a channel: each channel comes back within the step of its 5-bit value.
      for (size_t I = 0; I < Pixels.size(); ++I)
        for (int Shift = 0; Shift < 24; Shift += 8)
          EXPECT_LE(std::abs(int((Reduced[I] >> Shift) & 0xFF) - int((Pixels[I] >> Shift) & 0xFF)), 7);
    } else {
      EXPECT_EQ(Reduced, Pixels) << "colours the depth holds are kept";
    }
    const std::string File = SaveToString(Source);
    // 54 is the 14-byte file header plus the 40-byte info header. It is an assertion because byte
    // 28 is read below.
    ASSERT_GT(File.size(), 54u);
    EXPECT_EQ(File.substr(0, 2), "BM");
    EXPECT_EQ(uint8_t(File[28]), C.Bits) << "bits per pixel in the file header";

    TBitmap Copy;
    LoadFromString(Copy, File);
    EXPECT_EQ(Copy.Width(), 19);
    EXPECT_EQ(Copy.Height(), 7);
    EXPECT_EQ(Copy.PixelFormat(), C.Format);
    EXPECT_EQ(PixelsOf(Copy), Reduced) << "what the bitmap showed is what the file holds";
    // Files of up to 8 bits carry a palette, deeper ones store the colours directly.
    EXPECT_EQ(Copy.Palette().empty(), C.Bits > 8);
  }
}

TEST_F(TBitmapTest, ReducingTheDepthMapsPixelsToWhatTheFileCanHold) {
  TBitmap Bitmap;
  FillBitmap(Bitmap, 4, 1, 0x202020);
  Bitmap.ScanLine(0)[1] = 0xE0E0E0;
  // A strong red has no obvious side in black and white, so the test asks just that it becomes one
  // of the two.
  Bitmap.ScanLine(0)[2] = 0xF00000;
  Bitmap.SetMonochrome(true);
  EXPECT_TRUE(Bitmap.Monochrome());
  EXPECT_EQ(Bitmap.PixelFormat(), pf1bit);
  EXPECT_EQ(PixelAt(Bitmap, 0, 0), 0u);
  EXPECT_EQ(PixelAt(Bitmap, 1, 0), White);
  for (int X = 0; X < 4; ++X) {
    const uint32_t P = PixelAt(Bitmap, X, 0);
    EXPECT_TRUE(P == 0 || P == White) << X;
  }
  // Leaving monochrome gives the device format, whatever the format was before.
  Bitmap.SetMonochrome(false);
  EXPECT_EQ(Bitmap.PixelFormat(), pfDevice);
}

TEST_F(TBitmapTest, DamagedBitmapFilesRaiseAndLeaveTheBitmapAsItWas) {
  TBitmap Good;
  Stripes(Good, 16);
  // An 8-bit file has a palette, which the palette case below needs.
  Good.SetPixelFormat(pf8bit);
  const std::string File = SaveToString(Good);
  // Returns a copy of the file with Bytes bytes at Offset replaced, low byte first as BMP stores
  // numbers; File itself stays intact for the next case.
  auto Patched = [&](size_t Offset, uint32_t Value, int Bytes) {
    std::string S = File;
    for (int I = 0; I < Bytes; ++I) S[Offset + size_t(I)] = char(Value >> (8 * I));
    return S;
  };
  struct Case { const char* What; std::string Bytes; };
  // Offsets in the file: 10 is where the pixels start, 18 the width, 28 the bits per pixel and 46
  // the number of palette colours.
  const Case Cases[] = {
      {"not a bitmap", "GIF89a but not really an image at all"},
      {"only a file header", File.substr(0, 14)},
      {"cut in half", File.substr(0, File.size() / 2)},
      {"wrong magic", "XX" + File.substr(2)},
      {"huge width", Patched(18, 1000000, 4)},
      {"bits per pixel 7", Patched(28, 7, 2)},
      {"pixels beyond the end", Patched(10, 0x7FFFFFF0, 4)},
      {"palette larger than allowed", Patched(46, 100000, 4)},
  };
  TBitmap Bitmap;
  // One bitmap serves all cases. Its size and colour differ from the 19 by 7 file, so a load that
  // failed halfway would leave a trace.
  FillBitmap(Bitmap, 2, 2, Red);
  for (const Case& C : Cases) {
    try {
      LoadFromString(Bitmap, C.Bytes);
      ADD_FAILURE() << C.What << ": no error";
    } catch (const EInvalidGraphic& E) {
      // Whatever the damage, the message is the same.
      EXPECT_EQ(E.Message(), "Bitmap image is not valid") << C.What;
    }
    EXPECT_EQ(Bitmap.Width(), 2) << C.What;
    EXPECT_EQ(PixelAt(Bitmap, 1, 1), Red) << C.What;
  }
}

TEST_F(TBitmapTest, DamagedBitmapFilesOnDiskRaise) {
  const std::string Dir = std::string(OMBRIX_SOURCE_DIR) + "/tests/data/graphics/";
  for (const char* Name : {"truncated.bmp", "zero-width.bmp", "huge-dimensions.bmp"}) {
    TBitmap Bitmap;
    EXPECT_THROW(Bitmap.LoadFromFile(Dir + Name), EInvalidGraphic) << Name;
  }
}

TEST_F(TBitmapTest, BitmapFilesAreSavedAtomically) {
  fw::test::TTempDir Dir;
  const std::string Name = Dir / "glyph.bmp";
  TBitmap Bitmap;
  FillBitmap(Bitmap, 3, 2, Blue);
  Bitmap.SaveToFile(Name);
  const std::string Before = fw::test::TTempDir::ReadFile(Name);

  FillBitmap(Bitmap, 5, 5, Red);
  // The hook returns an error number for a step, or 0 to let it go on. This one acts as a full
  // disk at the write.
  SetAtomicFaultHook([](TAtomicStep Step) { return Step == TAtomicStep::Write ? ENOSPC : 0; });
  EXPECT_THROW(Bitmap.SaveToFile(Name), fw::Exception);
  // The hook is set outside the bitmap and would go on failing later saves, so it has to be
  // removed before anything else is written.
  SetAtomicFaultHook({});
  EXPECT_EQ(fw::test::TTempDir::ReadFile(Name), Before) << "a failed save keeps the old file";
  // The old file is alone in the folder, so the failed save left no temporary file behind.
  EXPECT_EQ(fw::test::TTempDir::ListFolder(Dir.Path()), "glyph.bmp");

  TBitmap Loaded;
  Loaded.LoadFromFile(Name);
  EXPECT_EQ(Loaded.Width(), 3);
  EXPECT_EQ(PixelAt(Loaded, 2, 1), Blue);
  // A file that is missing raises the open error, not the one for a bad image.
  EXPECT_THROW(Loaded.LoadFromFile(Dir / "missing.bmp"), EFOpenError);
}

TEST_F(TBitmapTest, LoadFromResourceNameFindsRegisteredBitmaps) {
  TBitmap Source;
  FillBitmap(Source, 2, 3, Red);
  Source.ScanLine(0)[1] = Blue;
  // Static, because registration is given a bare pointer and a length, and the bytes then stay
  // valid after the test returns.
  static const std::string File = SaveToString(Source);
  // 14 bytes is the file header with the "BM" mark, so a loader has to recognise the info header
  // at the very start.
  static const std::string Dib = File.substr(14);   // resources may hold the bare DIB
  RegisterResource("GR_TEST_GLYPH", File.data(), File.size());
  RegisterResource("GR_TEST_DIB", Dib.data(), Dib.size());
  static const char NotAnImage[] = "hello";
  RegisterResource("GR_TEST_TEXT", NotAnImage, sizeof NotAnImage);

  // The second name is in lower case while it was registered in upper case, so the lookup must
  // ignore case.
  for (const char* Name : {"GR_TEST_GLYPH", "gr_test_dib"}) {
    TBitmap Bitmap;
    Bitmap.LoadFromResourceName(nullptr, Name);
    EXPECT_EQ(Bitmap.Width(), 2) << Name;
    EXPECT_EQ(PixelsOf(Bitmap), PixelsOf(Source)) << Name;
  }
  TBitmap Bitmap;
  EXPECT_THROW(Bitmap.LoadFromResourceName(nullptr, "GR_TEST_NONE"), EResNotFound);
  EXPECT_THROW(Bitmap.LoadFromResourceName(nullptr, "GR_TEST_TEXT"), EInvalidGraphic);
}

TEST_F(TBitmapTest, TransparentColourIsTheBottomLeftPixelUntilFixed) {
  TBitmap Bitmap;
  // With no pixels there is no corner to read, so the answer is clDefault.
  EXPECT_EQ(Bitmap.TransparentColor(), clDefault);
  FillBitmap(Bitmap, 3, 3, White);
  // Row 0 is the top, so the bottom left pixel of a 3 by 3 bitmap is in row 2.
  Bitmap.ScanLine(2)[0] = Red;
  EXPECT_EQ(Bitmap.TransparentMode(), tmAuto);
  EXPECT_EQ(Bitmap.TransparentColor(), clRed);
  // Setting a colour also switches the mode to fixed; going back to automatic reads the corner
  // pixel again and drops the blue.
  Bitmap.SetTransparentColor(clBlue);
  EXPECT_EQ(Bitmap.TransparentMode(), tmFixed);
  EXPECT_EQ(Bitmap.TransparentColor(), clBlue);
  Bitmap.SetTransparentMode(tmAuto);
  EXPECT_EQ(Bitmap.TransparentColor(), clRed);
}

TEST_F(TBitmapTest, AssignCopiesABitmapThatThenLivesOnItsOwn) {
  TBitmap Source;
  Stripes(Source, 16);
  Source.SetPixelFormat(pf4bit);
  Source.SetTransparent(true);
  Source.SetTransparentColor(clRed);
  TBitmap Copy;
  Copy.Assign(&Source);
  EXPECT_EQ(PixelsOf(Copy), PixelsOf(Source));
  EXPECT_EQ(Copy.PixelFormat(), pf4bit);
  EXPECT_EQ(Copy.Palette(), Source.Palette());
  EXPECT_TRUE(Copy.Transparent());
  EXPECT_EQ(Copy.TransparentColor(), clRed);
  // Writing through ScanLine after the copy is the critical case: if the two shared pixels, the
  // change would show in Copy.
  Source.ScanLine(0)[0] = 0x123450;
  EXPECT_NE(PixelAt(Copy, 0, 0), 0x123450u);
  Copy.Assign(nullptr);
  EXPECT_TRUE(Copy.Empty());
}

TEST_F(TBitmapTest, DrawingOnTheCanvasChangesTheBitmap) {
  struct TCounter {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
  } Counter;
  // Declared after Counter and so destroyed before it, which keeps the handler's target alive as
  // long as the bitmap.
  TBitmap Bitmap;
  Bitmap.SetSize(4, 4);
  // Clears what SetSize may have set, and the handler is attached after it too, so the flag and
  // the count below come from the drawing alone.
  Bitmap.SetModified(false);
  Bitmap.SetOnChange(Bind<&TCounter::Changed>(&Counter));
  Bitmap.Canvas()->SetPixels(1, 1, clRed);
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), Red) << "the canvas draws into the bitmap's pixels";
  EXPECT_EQ(Counter.Count, 1);
  EXPECT_TRUE(Bitmap.Modified());
  Bitmap.SetSize(8, 8);   // new pixels: the canvas follows
  Bitmap.Canvas()->SetPixels(7, 7, clBlue);
  EXPECT_EQ(PixelAt(Bitmap, 7, 7), Blue);
  // The pixel drawn before the resize must still be there in the enlarged bitmap.
  EXPECT_EQ(PixelAt(Bitmap, 1, 1), Red);
}

// A component with a bitmap property, as a button's glyph.
class TGlyphButton : public TComponent {
  FW_COMPONENT(TGlyphButton, TComponent)
public:
  // The bitmap is made here and not replaced afterwards, so Glyph does not return null, and a
  // loader can fill the bitmap in place.
  explicit TGlyphButton(TComponent* AOwner) : TComponent(AOwner), FGlyph(std::make_unique<TBitmap>()) {}
  TBitmap* Glyph() const { return FGlyph.get(); }
  // Copies the picture into the button's own bitmap; the caller keeps Value, and null empties the
  // glyph.
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }

private:
  std::unique_ptr<TBitmap> FGlyph;
};

FW_PUBLISHED(TGlyphButton) { p.Property("Glyph", &TGlyphButton::Glyph, &TGlyphButton::SetGlyph); }

TEST_F(TBitmapTest, BitmapPropertyStreamsItsFileAsDataWithTheSizeFirst) {
  TGlyphButton Button(nullptr);
  Button.SetName("Button1");
  EXPECT_EQ(ComponentToText(&Button), "object Button1: TGlyphButton\nend\n")
      << "an empty glyph writes nothing";
  FillBitmap(*Button.Glyph(), 2, 2, Red);
  // A fixed depth makes the size of the stored file predictable.
  Button.Glyph()->SetPixelFormat(pf24bit);
  const std::string Text = ComponentToText(&Button);
  const std::string Hex = HexOf(Text, "Glyph.Data");
  // 4 bytes of size (70 = 0x46: a 54-byte header and 2 rows of 8 bytes), then "BM".
  EXPECT_EQ(Hex.substr(0, 12), "46000000424D") << Text;

  TGlyphButton Copy(nullptr);
  // Copy starts with an empty glyph, so equal pixels can come just from the text.
  TextToComponent(Text, &Copy);
  EXPECT_EQ(PixelsOf(*Copy.Glyph()), PixelsOf(*Button.Glyph()));
}

}  // namespace graphics_bitmap_test
