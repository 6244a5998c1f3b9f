// Tests of the image codecs: sample bitmaps written independently (tests/data/images), round
// trips for each depth, damaged files refused, PNG encode/decode and the atomic file save.
#include "framework/win/ImageCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace fw {
namespace {

// The patterns tests/data/images/make_images.py paints with.
uint32_t Pattern(int X, int Y) {
  // Red depends on X alone, green on Y alone and blue on their product, so swapped axes, flipped
  // rows or exchanged channels show up. Pixel (1, 2) gives 60, 160 and 100, that is 0x3CA064.
  return (uint32_t((X * 50 + 10) & 255) << 16) | (uint32_t((Y * 70 + 20) & 255) << 8) |
         uint32_t((X * Y * 30 + 40) & 255);
}
// Entry 1 is 37, 91 and 202, or 0x255BCA. For larger indices the blue term turns negative and the
// mask wraps it: I = 5 gives 255 - 265 = -10, which becomes 246.
uint32_t PaletteEntry(int I) {
  return (uint32_t((I * 37) & 255) << 16) | (uint32_t((I * 91) & 255) << 8) | uint32_t((255 - I * 53) & 255);
}
int PatternIndex(int X, int Y, int N) { return (X + 2 * Y) % N; }

// A channel reduced to Bits and widened again, as a 16-bit pixel holds it.
uint32_t Quantized(uint32_t V, int Bits) {
  // Adding Max / 2 rounds to nearest. With 5 bits, 200 is cut to 25 and widened to (25 * 255 + 15)
  // / 31 = 206, while 0 and 255 come back unchanged.
  const uint32_t Max = (1u << Bits) - 1, Q = V >> (8 - Bits);
  return (Q * 255 + Max / 2) / Max;
}
// The red part is shifted but not masked, so C must have a zero top byte, as the 0xRRGGBB pixels
// here do.
uint32_t Quantized(uint32_t C, int RBits, int GBits, int BBits) {
  return (Quantized(C >> 16, RBits) << 16) | (Quantized((C >> 8) & 255, GBits) << 8) |
         Quantized(C & 255, BBits);
}

// A missing file is reported with EXPECT, because ASSERT returns void and cannot be used in a
// function with a result. The caller then gets an empty vector and goes on.
std::vector<uint8_t> ReadSample(const std::string& Name) {
  const std::string Path = std::string(OMBRIX_SOURCE_DIR) + "/tests/data/images/" + Name;
  std::ifstream In(Path, std::ios::binary);
  EXPECT_TRUE(In.good()) << "missing sample " << Path << " (tests/data/images/make_images.py makes it)";
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The standard fixes the output of mt19937, so a seed gives the same pixels on every platform. The
// mask keeps the top byte zero, which the round trips need because the formats tested store no
// such byte for a plain colour.
TPixelImage RandomImage(int Width, int Height, uint32_t Seed) {
  std::mt19937 Rng(Seed);
  TPixelImage Image{Width, Height, std::vector<uint32_t>(size_t(Width) * Height)};
  for (uint32_t& P : Image.Pixels) P = Rng() & 0xFFFFFF;
  return Image;
}

// Writes the low byte first, the order BMP fields use: 64 becomes 40 00 00 00. There is no bounds
// check, so At + 3 must lie inside D.
void Poke32(std::vector<uint8_t>& D, size_t At, uint32_t V) {
  for (int I = 0; I < 4; ++I) D[At + I] = uint8_t(V >> (8 * I));
}
// The bytes are widened to uint32_t before shifting. As plain int, a byte of 128 or more moved up
// by 24 bits would reach the sign bit.
uint32_t Le32At(const std::vector<uint8_t>& D, size_t At) {
  return uint32_t(D[At]) | (uint32_t(D[At + 1]) << 8) | (uint32_t(D[At + 2]) << 16) |
         (uint32_t(D[At + 3]) << 24);
}
// Only the low 16 bits of V are stored, so the two bytes that follow in the header stay as they
// were.
void Poke16(std::vector<uint8_t>& D, size_t At, uint32_t V) {
  D[At] = uint8_t(V), D[At + 1] = uint8_t(V >> 8);
}

TEST(DecodeBmp, ReadsTheSampleFilesOfEveryLayout) {
  struct TCase {
    const char* File;
    int Width, Height, Bpp;
    size_t PaletteSize;
    std::function<uint32_t(int, int)> Expected;
  };
  const auto Indexed = [](int N) {
    // N is captured by copy because the returned function outlives this call. That capture is also
    // why Expected is a std::function and not a plain function pointer.
    return [N](int X, int Y) { return PaletteEntry(PatternIndex(X, Y, N)); };
  };
  // Coordinates in Expected count from the top row, so the bottom-up and top-down 24-bit files
  // must decode to the same picture. The palette size is the file's own: pal8.bmp has 6 entries,
  // although 8 bits could address 256.
  const TCase Cases[] = {
      {"rgb24.bmp", 5, 3, 24, 0, Pattern},
      {"rgb24_topdown.bmp", 5, 3, 24, 0, Pattern},
      {"rgb32.bmp", 3, 2, 32, 0, Pattern},
      {"rgb16_555.bmp", 4, 2, 16, 0, [](int X, int Y) { return Quantized(Pattern(X, Y), 5, 5, 5); }},
      {"bf16_565.bmp", 4, 2, 16, 0, [](int X, int Y) { return Quantized(Pattern(X, Y), 5, 6, 5); }},
      {"v5_bf32.bmp", 3, 2, 32, 0, Pattern},
      {"pal1.bmp", 11, 3, 1, 2, Indexed(2)},
      {"pal4.bmp", 7, 3, 4, 16, Indexed(16)},
      {"pal8.bmp", 5, 4, 8, 6, Indexed(6)},
      {"core_pal4.bmp", 5, 2, 4, 16, Indexed(16)},
      {"core24.bmp", 3, 2, 24, 0, Pattern},
  };
  for (const TCase& C : Cases) {
    const std::vector<uint8_t> File = ReadSample(C.File);
    TBmpImage Bmp;
    std::string Error;
    ASSERT_TRUE(DecodeBmp(File.data(), File.size(), Bmp, Error)) << C.File << ": " << Error;
    // The size is asserted before the loops, which index Pixels by the expected width and height.
    // A smaller image would otherwise be read past its end.
    ASSERT_EQ(Bmp.Image.Width, C.Width) << C.File;
    ASSERT_EQ(Bmp.Image.Height, C.Height) << C.File;
    EXPECT_EQ(Bmp.BitsPerPixel, C.Bpp) << C.File;
    EXPECT_EQ(Bmp.Palette.size(), C.PaletteSize) << C.File;
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X)
        ASSERT_EQ(Bmp.Image.Pixels[size_t(Y) * C.Width + X], C.Expected(X, Y))
            << C.File << " at " << X << "," << Y;
  }
}

TEST(DecodeBmp, ExpandsRunLengthDataAndClipsWhatFallsOutside) {
  struct TCase {
    const char* File;
    int Width;
    std::vector<std::vector<int>> Rows;  // palette indices, top row first
  };
  // The numbers are indices and PaletteEntry turns them into colours: 7 stands for 0x037D8C. Each
  // row must list at least Width values, since the loop below does not check the length.
  const TCase Cases[] = {
      {"rle8.bmp", 6, {{7, 7, 7, 7, 7, 7}, {0, 0, 0, 6, 6, 6}, {5, 5, 0, 0, 0, 0}, {1, 1, 1, 2, 3, 4}}},
      {"rle4.bmp", 7, {{9, 10, 11, 12, 14, 14, 14}, {1, 2, 1, 2, 1, 3, 4}}},
  };
  for (const TCase& C : Cases) {
    const std::vector<uint8_t> File = ReadSample(C.File);
    TBmpImage Bmp;
    std::string Error;
    ASSERT_TRUE(DecodeBmp(File.data(), File.size(), Bmp, Error)) << C.File << ": " << Error;
    ASSERT_EQ(Bmp.Image.Width, C.Width);
    ASSERT_EQ(Bmp.Image.Height, int(C.Rows.size()));
    for (size_t Y = 0; Y < C.Rows.size(); ++Y)
      for (int X = 0; X < C.Width; ++X)
        ASSERT_EQ(Bmp.Image.Pixels[Y * C.Width + X], PaletteEntry(C.Rows[Y][X]))
            << C.File << " at " << X << "," << Y;
  }
}

TEST(EncodeBmp, RoundTripsEveryBitDepth) {
  for (int Bpp : {1, 4, 8, 16, 24, 32}) {
    TBmpImage Source;
    Source.BitsPerPixel = Bpp;
    // At 24 bits, 13 pixels take 39 bytes and are padded to 40, so a wrong row stride shifts the
    // rows after the first. The seed differs for each depth.
    Source.Image = RandomImage(13, 7, 1000 + Bpp);  // odd width: row padding in every depth
    if (Bpp <= 8) {
      for (int I = 0; I < (1 << Bpp); ++I) Source.Palette.push_back(PaletteEntry(I * 3 + 1));
      // Replaces the random colours with palette colours. Otherwise the encoder would have to pick
      // the nearest entry and the exact comparison below would fail.
      for (size_t I = 0; I < Source.Image.Pixels.size(); ++I)
        Source.Image.Pixels[I] = Source.Palette[(I * 7 + I / 5) % Source.Palette.size()];
    }
    const std::vector<uint8_t> File = EncodeBmp(Source);
    // This has to hold before the header is skipped further down: with an empty file, size() - 14
    // would wrap round to a huge length.
    ASSERT_FALSE(File.empty()) << Bpp;
    TBmpImage Back;
    std::string Error;
    ASSERT_TRUE(DecodeBmp(File.data(), File.size(), Back, Error)) << Bpp << ": " << Error;
    EXPECT_EQ(Back.BitsPerPixel, Bpp);
    // At 16 bits and more the source has no palette, so here the check means that the decoder must
    // not invent one.
    EXPECT_EQ(Back.Palette, Source.Palette) << Bpp;
    ASSERT_EQ(Back.Image.Width, 13);
    ASSERT_EQ(Back.Image.Height, 7);
    for (size_t I = 0; I < Source.Image.Pixels.size(); ++I) {
      // A 16-bit pixel keeps 5 bits per channel, so a channel value of 200 is expected back as
      // 206. The other depths must return the pixels unchanged.
      const uint32_t Want = Bpp == 16 ? Quantized(Source.Image.Pixels[I], 5, 5, 5) : Source.Image.Pixels[I];
      ASSERT_EQ(Back.Image.Pixels[I], Want) << Bpp << " bits, pixel " << I;
    }
    // A resource holds the same bitmap without the file header.
    TBmpImage Dib;
    // The 14 bytes skipped contain the offset of the pixels, so DecodeDib has to work out their
    // position from the info header and the palette. The result is compared with Back, not Source,
    // because 16 bits lose precision.
    ASSERT_TRUE(DecodeDib(File.data() + 14, File.size() - 14, Dib, Error)) << Bpp << ": " << Error;
    EXPECT_EQ(Dib.Image.Pixels, Back.Image.Pixels) << Bpp;
  }
}

TEST(EncodeBmp, WithoutPaletteMakesOneOrMapsToTheNearestColour) {
  TBmpImage Few;
  Few.BitsPerPixel = 4;
  // Three pixels with two distinct colours and no palette given. The encoder is expected to store
  // just those two entries, not the 16 that a depth of 4 bits allows.
  Few.Image = {3, 1, {0x123456, 0xABCDEF, 0x123456}};
  std::vector<uint8_t> File = EncodeBmp(Few);
  TBmpImage Back;
  std::string Error;
  ASSERT_TRUE(DecodeBmp(File.data(), File.size(), Back, Error)) << Error;
  EXPECT_EQ(Back.Image.Pixels, Few.Image.Pixels) << "two colours fit a 4-bit palette exactly";
  EXPECT_EQ(Back.Palette.size(), 2u);

  TBmpImage Many;
  Many.BitsPerPixel = 1;
  // Four distinct colours cannot fit into 1 bit, so each goes to the nearer end: 0x10 is 16 steps
  // from black, and 0xF0 is 15 steps from white.
  Many.Image = {4, 1, {0x000000, 0x101010, 0xF0F0F0, 0xFFFFFF}};
  File = EncodeBmp(Many);
  // Back still holds the first picture, so this also requires DecodeBmp to replace the earlier
  // contents and not add to them.
  ASSERT_TRUE(DecodeBmp(File.data(), File.size(), Back, Error)) << Error;
  EXPECT_EQ(Back.Image.Pixels, (std::vector<uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF}))
      << "nearest of black and white";

  TBmpImage Broken;
  Broken.Image = {4, 4, std::vector<uint32_t>(15)};
  EXPECT_TRUE(EncodeBmp(Broken).empty()) << "pixel count does not match the size";
  EXPECT_TRUE(EncodeBmp(TBmpImage{}).empty());
}

// Offsets into a file with a 40-byte info header.
constexpr size_t kOffBits = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22, kBpp = 28, kCompression = 30,
                 kColorsUsed = 46;

// Each case starts from a file that decodes and changes as little as possible, so the refusal
// comes from the named damage. The table keeps pointers to the three samples, which therefore have
// to outlive it.
TEST(DecodeBmp, RefusesDamagedAndHostileFiles) {
  const std::vector<uint8_t> Pal8 = ReadSample("pal8.bmp"), Rgb24 = ReadSample("rgb24.bmp"),
                             Rle8 = ReadSample("rle8.bmp");
  struct TCase {
    const char* Name;
    const std::vector<uint8_t>* Base;
    std::function<void(std::vector<uint8_t>&)> Damage;
  };
  // Several values sit on arithmetic edges. 32768 by 32768 is 2^30 pixels, which at four bytes
  // each makes 2^32 and wraps to 0 in 32 bits. A negative height means top-down, but INT_MIN has
  // no positive counterpart in an int. The palette cut leaves 10 bytes, two and a half entries of
  // four bytes.
  const TCase Cases[] = {
      {"no signature", &Rgb24, [](auto& D) { D[0] = 'X'; }},
      {"file header cut", &Rgb24, [](auto& D) { D.resize(10); }},
      {"info header cut", &Rgb24, [](auto& D) { D.resize(30); }},
      {"palette cut", &Pal8, [](auto& D) { D.resize(14 + 40 + 10); }},
      {"last pixel row cut", &Rgb24, [](auto& D) { D.pop_back(); }},
      {"header size absurd", &Rgb24, [](auto& D) { Poke32(D, kHeaderSize, 0xFFFFFFF0); }},
      {"header size unknown", &Rgb24, [](auto& D) { Poke32(D, kHeaderSize, 64); }},
      {"width zero", &Rgb24, [](auto& D) { Poke32(D, kWidth, 0); }},
      {"width negative", &Rgb24, [](auto& D) { Poke32(D, kWidth, uint32_t(-5)); }},
      {"width over 32768", &Rgb24, [](auto& D) { Poke32(D, kWidth, 32769); }},
      {"height of INT_MIN", &Rgb24, [](auto& D) { Poke32(D, kHeight, 0x80000000u); }},
      {"width*height overflows 32 bits", &Rgb24,
       [](auto& D) { Poke32(D, kWidth, 32768), Poke32(D, kHeight, 32768); }},
      {"pixels far past the end", &Rgb24,
       [](auto& D) { Poke32(D, kWidth, 30000), Poke32(D, kHeight, 2000); }},
      {"pixel offset past the end", &Rgb24, [](auto& D) { Poke32(D, kOffBits, uint32_t(D.size())); }},
      {"pixel offset wraps around", &Rgb24, [](auto& D) { Poke32(D, kOffBits, 0xFFFFFFFF); }},
      {"pixel offset inside the header", &Rgb24, [](auto& D) { Poke32(D, kOffBits, 20); }},
      {"palette of 2^32-1 colours", &Pal8, [](auto& D) { Poke32(D, kColorsUsed, 0xFFFFFFFF); }},
      {"palette larger than the file", &Pal8, [](auto& D) { Poke32(D, kColorsUsed, 256); }},
      {"bit depth 7", &Rgb24, [](auto& D) { Poke16(D, kBpp, 7); }},
      {"bit depth 0", &Rgb24, [](auto& D) { Poke16(D, kBpp, 0); }},
      {"JPEG inside", &Rgb24, [](auto& D) { Poke32(D, kCompression, 4); }},
      {"RLE8 with 24 bits", &Rgb24, [](auto& D) { Poke32(D, kCompression, 1); }},
      {"bit fields cut off", &Pal8,
       [](auto& D) { Poke16(D, kBpp, 32), Poke32(D, kCompression, 3), D.resize(14 + 40 + 4); }},
      {"RLE top-down", &Rle8, [](auto& D) { Poke32(D, kHeight, uint32_t(-4)); }},
      {"RLE data cut before the last row", &Rle8, [](auto& D) { D.resize(D.size() - 4); }},
      {"RLE literal past the end", &Rle8,
       [](auto& D) { D.resize(D.size() - 4), D.push_back(0), D.push_back(200); }},
  };
  for (const TCase& C : Cases) {
    // The damage is done to a copy, since several cases share one base file.
    std::vector<uint8_t> D = *C.Base;
    C.Damage(D);
    TBmpImage Out;
    // Error is new for every case, so a message found below was written by this very call.
    std::string Error;
    EXPECT_FALSE(DecodeBmp(D.data(), D.size(), Out, Error)) << C.Name;
    EXPECT_FALSE(Error.empty()) << C.Name << ": a refusal says why";
  }
  // Every shorter prefix of a valid file is refused: no read can reach past the end.
  for (const auto* Base : {&Pal8, &Rgb24, &Rle8}) {
    // Length stops one short of the full file, and 0 is included, where data() of the empty vector
    // may be null. Each prefix gets a vector of its own size, so reading too far leaves the
    // vector's contents and does not quietly find the rest of the file.
    for (size_t Length = 0; Length < Base->size(); ++Length) {
      const std::vector<uint8_t> Cut(Base->begin(), Base->begin() + std::ptrdiff_t(Length));
      TBmpImage Out;
      std::string Error;
      EXPECT_FALSE(DecodeBmp(Cut.data(), Cut.size(), Out, Error)) << "prefix of " << Length << " bytes";
    }
  }
}

TEST(DecodeBmp, RunLengthJumpsFarOutsideAreHarmless) {
  std::vector<uint8_t> D = ReadSample("rle8.bmp");
  const size_t Pixels = Le32At(D, kOffBits);
  // Keeps the headers and the palette and drops the original run-length data, which the
  // hand-written codes below replace.
  D.resize(Pixels);
  // 0, 2 is the escape for a move, followed by the distance right and down. Three moves of 255 put
  // the position at column 765 of an image 6 pixels wide.
  for (int I = 0; I < 3; ++I) D.insert(D.end(), {0, 2, 255, 0});  // jump right, far past the edge
  // 255, 3 is a run of 255 pixels with index 3, and 0, 0 ends the row. 0, 2, 0, 255 moves down 255
  // rows and 0, 1 ends the bitmap.
  D.insert(D.end(), {255, 3, 0, 0, 0, 2, 0, 255, 0, 1});          // run off the edge, jump down, end
  TBmpImage Out;
  std::string Error;
  ASSERT_TRUE(DecodeBmp(D.data(), D.size(), Out, Error)) << Error;
  // Pixels that no code reaches are expected to have palette index 0. Running outside the picture
  // is clipped and still succeeds, unlike data that breaks off, which is refused.
  for (uint32_t P : Out.Image.Pixels) EXPECT_EQ(P, PaletteEntry(0)) << "nothing lands inside";
}

TEST(Png, EncodeDecodeRoundTripIsExactAndReproducible) {
  const TPixelImage Image = RandomImage(37, 19, 5);
  std::vector<uint8_t> A, B;
  std::string Error;
  ASSERT_TRUE(EncodePng(Image, A, Error)) << Error;
  ASSERT_TRUE(EncodePng(Image, B, Error)) << Error;
  // A time stamp or an uninitialised byte in the output would make the two results differ.
  EXPECT_EQ(A, B) << "the same pixels give the same bytes";
  TPixelImage Back;
  ASSERT_TRUE(DecodePng(A.data(), A.size(), Back, Error)) << Error;
  EXPECT_EQ(Back.Width, 37);
  EXPECT_EQ(Back.Height, 19);
  EXPECT_EQ(Back.Pixels, Image.Pixels);

  EXPECT_FALSE(EncodePng(TPixelImage{}, A, Error));
  EXPECT_FALSE(EncodePng(TPixelImage{2, 2, {1, 2, 3}}, A, Error)) << "pixel count does not match";
  EXPECT_FALSE(Error.empty());
}

TEST(Png, DecodesOtherColourTypesAndDropsAlpha) {
  const std::vector<uint8_t> Rgba = ReadSample("rgba.png"), Gray = ReadSample("gray.png");
  TPixelImage Image;
  std::string Error;
  ASSERT_TRUE(DecodePng(Rgba.data(), Rgba.size(), Image, Error)) << Error;
  // Asserted first because the loop indexes all 3 x 2 pixels.
  ASSERT_EQ(Image.Pixels.size(), 6u);
  // The colours must equal Pattern exactly, so alpha is left out and not blended in, and the top
  // byte of each pixel is zero.
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) EXPECT_EQ(Image.Pixels[size_t(Y) * 3 + X], Pattern(X, Y)) << X << "," << Y;
  ASSERT_TRUE(DecodePng(Gray.data(), Gray.size(), Image, Error)) << Error;
  // A grey level is repeated in all three channels, so level 0x55 comes back as 0x555555.
  EXPECT_EQ(Image.Pixels, (std::vector<uint32_t>{0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}));
}

TEST(Png, RefusesDamagedData) {
  std::vector<uint8_t> Good;
  std::string Error;
  ASSERT_TRUE(EncodePng(RandomImage(8, 8, 9), Good, Error));
  std::vector<uint8_t> BadCrc = Good;
  // The signature and the IHDR chunk take 8 + 25 = 33 bytes, and the length and type of the next
  // chunk 8 more, so its data begins at offset 41.
  BadCrc[45] ^= 0xFF;  // inside the image data
  // Width 65536 in the header, with its checksum mended so that only the size is wrong.
  std::vector<uint8_t> Huge = Good;
  // PNG numbers are stored high byte first, and the width is at offsets 16 to 19: 0, 1, 0, 0 reads
  // as 65536.
  Huge[16] = 0, Huge[17] = 1, Huge[18] = 0, Huge[19] = 0;
  // The checksum covers the 4-byte chunk type and the 13 bytes of header data, 17 bytes from
  // offset 12, and is stored right behind them at 29. Without this repair the file would be
  // refused for its checksum and the size limit would not be tested.
  const uLong Crc = crc32(0, Huge.data() + 12, 17);
  for (int I = 0; I < 4; ++I) Huge[29 + I] = uint8_t(Crc >> (24 - 8 * I));
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> Cases = {
      {"cut in the signature", {Good.begin(), Good.begin() + 5}},
      {"cut in the data", {Good.begin(), Good.begin() + std::ptrdiff_t(Good.size() / 2)}},
      {"wrong checksum", BadCrc},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
      {"too wide", Huge},
  };
  for (const auto& [Name, Data] : Cases) {
    TPixelImage Out;
    EXPECT_FALSE(DecodePng(Data.data(), Data.size(), Out, Error)) << Name;
    EXPECT_FALSE(Error.empty()) << Name;
  }
}

TEST(Png, SaveFileReplacesAtomicallyAndReportsFailures) {
  namespace fs = std::filesystem;
  const fs::path Dir = fs::path(OMBRIX_BINARY_DIR) / "ImageCodecTest-save";
  // Clears what an aborted run may have left, since a failed ASSERT returns before the cleanup at
  // the end. Stray files would also upset the count of directory entries below.
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  const std::string Path = (Dir / "shot.png").string();
  std::string Error;
  ASSERT_TRUE(SavePngFile(Path, RandomImage(4, 3, 1), Error)) << Error;
  // Differs from the first image in size as well as content, so reading it back proves that the
  // old file was replaced as a whole.
  const TPixelImage Second = RandomImage(5, 6, 2);
  ASSERT_TRUE(SavePngFile(Path, Second, Error)) << Error;

  std::ifstream In(Path, std::ios::binary);
  const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  TPixelImage Back;
  ASSERT_TRUE(DecodePng(Bytes.data(), Bytes.size(), Back, Error)) << Error;
  EXPECT_EQ(Back.Pixels, Second.Pixels) << "the second save replaced the first";
  // The only entry may be shot.png itself; a temporary file left beside it would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1)
      << "no temporary file left";

  // The parent directory does not exist, and saving must fail without creating it. The message has
  // to contain the path, which the search for "missing" checks.
  EXPECT_FALSE(SavePngFile((Dir / "missing" / "shot.png").string(), Second, Error));
  EXPECT_NE(Error.find("missing"), std::string::npos) << Error;
  EXPECT_FALSE(SavePngFile(Path, TPixelImage{}, Error));
  fs::remove_all(Dir);
}

}  // namespace
}  // namespace fw
