// Image file formats of the emulated windowing layer: BMP/DIB read and written by hand, PNG
// through libpng. Sections: byte access, DIB headers, pixel decoding, BMP writing, PNG.
#include "framework/win/ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <unordered_map>

namespace fw {

// Byte access

namespace {

// Converts between pixel images and the BMP, packed DIB and PNG formats. Decoding a bitmap runs
// through DecodeDibAt, which reads and checks the header, checks the pixel data and only then
// allocates the image and fills it through a TDibTarget. EncodeBmp picks or takes a palette,
// writes the headers and packs the rows bottom-up, while PNG work is left to libpng with its
// errors turned into messages. Functions that can fail return false with a text in Error and leave
// the output image or bytes as they were. SavePngFile encodes in memory before it touches the
// disk.
uint16_t Le16(const uint8_t* P) { return uint16_t(P[0] | (P[1] << 8)); }
// Built from single bytes, so the result depends neither on the machine's byte order nor on P
// being aligned.
uint32_t Le32(const uint8_t* P) {
  return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24);
}

void Put16(std::vector<uint8_t>& Out, uint32_t V) {
  Out.push_back(uint8_t(V));
  Out.push_back(uint8_t(V >> 8));
}
// Low half first, and Put16 writes the low byte first, so 0x11223344 is stored as 44 33 22 11.
void Put32(std::vector<uint8_t>& Out, uint32_t V) {
  Put16(Out, V & 0xFFFF);
  Put16(Out, V >> 16);
}

// Packs a pixel as 0x00RRGGBB, the layout the decoders here produce; the top byte stays zero.
uint32_t Rgb(uint32_t R, uint32_t G, uint32_t B) { return (R << 16) | (G << 8) | B; }

// DIB headers

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;
constexpr uint32_t kCoreHeaderSize = 12, kInfoHeaderSize = 40;

// One colour channel of a bit-field pixel: where it sits and how wide it is.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;

  // For the mask 0x7C00 there are 10 zero bits below and 17 above, so Shift is 10 and Bits is 32 -
  // 17 - 10 = 5. A zero mask leaves Bits at 0, and Extract then yields 0.
  explicit TChannel(uint32_t AMask = 0) : Mask(AMask) {
    if (Mask == 0) return;
    Shift = std::countr_zero(Mask);
    Bits = 32 - std::countl_zero(Mask) - Shift;
  }
  // The channel scaled to 0..255.
  uint32_t Extract(uint32_t Pixel) const {
    if (Bits == 0) return 0;
    const uint32_t V = (Pixel & Mask) >> Shift;
    // Wider channels keep their top eight bits.
    if (Bits >= 8) return V >> (Bits - 8);
    const uint32_t Max = (1u << Bits) - 1;
    // Narrow channels are scaled with rounding so that the largest value reaches 255: of five
    // bits, 31 gives 255 and 16 gives (4080 + 15) / 31 = 132.
    return (V * 255 + Max / 2) / Max;
  }
};

// What the header of a device-independent bitmap says, checked for sanity.
struct TDibInfo {
  int Width = 0, Height = 0;
  bool TopDown = false;
  int Bpp = 0;
  uint32_t Compression = kBiRgb;
  TChannel Red, Green, Blue;
  size_t PaletteOffset = 0;  // from the start of the header
  size_t PaletteEntrySize = 4;
  size_t PaletteCount = 0;  // entries in the file
  size_t HeadersEnd = 0;    // header, masks and palette: where the pixels may start
};

// Returns false so that a caller can set the message and give up in one statement.
bool Fail(std::string& Error, std::string Text) {
  Error = std::move(Text);
  return false;
}

// Width and height are unsigned 16-bit values here, so there is no sign to mark a top-down image.
// Palette entries are three bytes, without the reserved fourth, and their number follows from the
// depth alone.
void ReadCoreHeader(const uint8_t* D, TDibInfo& Info) {
  Info.Width = Le16(D + 4);
  Info.Height = Le16(D + 6);
  Info.Bpp = Le16(D + 10);
  Info.PaletteEntrySize = 3;
  Info.PaletteCount = Info.Bpp <= 8 ? (size_t(1) << Info.Bpp) : 0;
}

bool ReadInfoHeader(const uint8_t* D, size_t Size, uint32_t HeaderSize, TDibInfo& Info, size_t& MasksEnd,
                    std::string& Error) {
  // Held in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits; its
  // magnitude is then capped at INT_MAX below.
  const int64_t Height = int32_t(Le32(D + 8));
  Info.Width = int32_t(Le32(D + 4));
  Info.TopDown = Height < 0;
  Info.Height = static_cast<int>(std::min<int64_t>(std::abs(Height), INT_MAX));
  Info.Bpp = Le16(D + 14);
  Info.Compression = Le32(D + 16);
  MasksEnd = HeaderSize;
  const bool Fields = Info.Compression == kBiBitfields || Info.Compression == kBiAlphaBitfields;
  if (Fields) {
    // Version 2 and later headers hold the masks; the plain info header is followed by them.
    const size_t MaskAt = kInfoHeaderSize;
    if (HeaderSize == kInfoHeaderSize) {
      // The alpha variant has a fourth mask, which is stepped over but not read. MasksEnd must
      // count it, or the palette and pixels would be looked for too early.
      MasksEnd = HeaderSize + (Info.Compression == kBiAlphaBitfields ? 16 : 12);
      if (MasksEnd > Size) return Fail(Error, "bit-field masks past the end of the data");
    }
    // Offset 40 serves both layouts: just behind a plain header, or inside a longer one.
    Info.Red = TChannel(Le32(D + MaskAt));
    Info.Green = TChannel(Le32(D + MaskAt + 4));
    Info.Blue = TChannel(Le32(D + MaskAt + 8));
  } else if (Info.Bpp == 16) {
    // Without masks in the data, 16-bit pixels are five bits per channel with the top bit unused.
    Info.Red = TChannel(0x7C00), Info.Green = TChannel(0x03E0), Info.Blue = TChannel(0x001F);
  } else {
    Info.Red = TChannel(0xFF0000), Info.Green = TChannel(0xFF00), Info.Blue = TChannel(0xFF);
  }
  const uint32_t ColorsUsed = Le32(D + 32);
  // A nonzero count in the header wins, even at depths that need no palette, so that the entries
  // are skipped on the way to the pixels. Zero means a full palette up to 8 bits, such as 16
  // entries at 4 bits, and none above.
  Info.PaletteCount = ColorsUsed != 0 ? ColorsUsed : (Info.Bpp <= 8 ? (size_t(1) << Info.Bpp) : 0);
  return true;
}

// Runs before anything is sized from the header. The later shifts by Bpp, the row sizes and the
// choice of decoder rely on the values it lets through.
bool CheckFormat(const TDibInfo& Info, std::string& Error) {
  if (Info.Width <= 0 || Info.Height <= 0)
    return Fail(Error, "bitmap size " + std::to_string(Info.Width) + " x " + std::to_string(Info.Height) +
                           " is empty or negative");
  if (Info.Width > kMaxImageSide || Info.Height > kMaxImageSide)
    return Fail(Error, "bitmap size " + std::to_string(Info.Width) + " x " + std::to_string(Info.Height) +
                           " exceeds " + std::to_string(kMaxImageSide) + " per side");
  // Multiplied in 64 bits, since two sides that pass on their own may have a product too large for
  // an int.
  if (int64_t(Info.Width) * Info.Height > kMaxImagePixels)
    return Fail(Error,
                "bitmap of " + std::to_string(int64_t(Info.Width) * Info.Height) + " pixels is too large");
  const int B = Info.Bpp;
  if (B != 1 && B != 4 && B != 8 && B != 16 && B != 24 && B != 32)
    return Fail(Error, "unsupported bit depth " + std::to_string(B));
  switch (Info.Compression) {
    case kBiRgb: break;
    case kBiRle8:
      if (B != 8) return Fail(Error, "RLE8 compression needs 8 bits per pixel");
      break;
    case kBiRle4:
      if (B != 4) return Fail(Error, "RLE4 compression needs 4 bits per pixel");
      break;
    case kBiBitfields:
    case kBiAlphaBitfields:
      if (B != 16 && B != 32) return Fail(Error, "bit-field compression needs 16 or 32 bits per pixel");
      break;
    default: return Fail(Error, "unsupported compression " + std::to_string(Info.Compression));
  }
  if (Info.TopDown && (Info.Compression == kBiRle8 || Info.Compression == kBiRle4))
    return Fail(Error, "a top-down bitmap cannot be run-length compressed");
  return true;
}

bool ReadDibHeader(const uint8_t* D, size_t Size, TDibInfo& Info, std::string& Error) {
  // Four bytes are enough to read the size field; the rest of the header is touched only after
  // that size is found to be known and present.
  if (Size < 4) return Fail(Error, "bitmap header cut off");
  const uint32_t HeaderSize = Le32(D);
  const bool Known = HeaderSize == kCoreHeaderSize || HeaderSize == kInfoHeaderSize || HeaderSize == 52 ||
                     HeaderSize == 56 || HeaderSize == 108 || HeaderSize == 124;
  if (!Known) return Fail(Error, "unsupported bitmap header of " + std::to_string(HeaderSize) + " bytes");
  if (HeaderSize > Size) return Fail(Error, "bitmap header cut off");
  size_t MasksEnd = HeaderSize;
  if (HeaderSize == kCoreHeaderSize) {
    ReadCoreHeader(D, Info);
  } else if (!ReadInfoHeader(D, Size, HeaderSize, Info, MasksEnd, Error)) {
    return false;
  }
  if (!CheckFormat(Info, Error)) return false;
  Info.PaletteOffset = MasksEnd;
  // Compared before multiplying, so an absurd colour count cannot overflow.
  if (Info.PaletteCount > (Size - MasksEnd) / Info.PaletteEntrySize)
    return Fail(Error,
                "palette of " + std::to_string(Info.PaletteCount) + " colours past the end of the data");
  Info.HeadersEnd = MasksEnd + Info.PaletteCount * Info.PaletteEntrySize;
  return true;
}

// Pixel decoding

// Writes decoded pixels into the image; rows arrive in file order.
class TDibTarget {
public:
  TDibTarget(const TDibInfo& Info, TBmpImage& Out) : FInfo(Info), FOut(Out) {}

  // Files usually store the bottom row first: at height 10, file row 0 lands in image row 9 unless
  // the bitmap is top-down. FileRow must lie within the image, which callers ensure.
  uint32_t* Row(int64_t FileRow) {
    const int64_t Y = FInfo.TopDown ? FileRow : FInfo.Height - 1 - FileRow;
    return FOut.Image.Pixels.data() + Y * FInfo.Width;
  }
  uint32_t Color(uint32_t Index) const { return Index < FLookup.size() ? FLookup[Index] : 0; }

  // The palette as colours, padded with black so that any index of the depth is valid.
  void LoadPalette(const uint8_t* P, size_t Count, size_t EntrySize) {
    // Entries beyond what the depth can address are ignored: at 4 bits, at most 16 are kept.
    const size_t Kept = std::min(Count, size_t(1) << FInfo.Bpp);
    for (size_t I = 0; I < Kept; ++I, P += EntrySize) FOut.Palette.push_back(Rgb(P[2], P[1], P[0]));
    // Only the lookup copy is padded; the palette handed to the caller keeps just the entries
    // found in the data.
    FLookup = FOut.Palette;
    FLookup.resize(size_t(1) << FInfo.Bpp, 0);
  }

private:
  const TDibInfo& FInfo;
  TBmpImage& FOut;
  std::vector<uint32_t> FLookup;
};

void DecodeRow(const TDibInfo& Info, const uint8_t* Src, uint32_t* Dst, const TDibTarget& Target) {
  const int W = Info.Width;
  switch (Info.Bpp) {
    case 1:
      // The leftmost pixel is the highest bit: X = 10 reads byte 1, shifted down by 5.
      for (int X = 0; X < W; ++X) Dst[X] = Target.Color((Src[X >> 3] >> (7 - (X & 7))) & 1);
      break;
    case 4:
      // Even columns take the high half of the byte, odd ones the low half.
      for (int X = 0; X < W; ++X) Dst[X] = Target.Color((Src[X >> 1] >> ((X & 1) ? 0 : 4)) & 0xF);
      break;
    case 8:
      for (int X = 0; X < W; ++X) Dst[X] = Target.Color(Src[X]);
      break;
    case 24:
      for (int X = 0; X < W; ++X, Src += 3) Dst[X] = Rgb(Src[2], Src[1], Src[0]);
      break;
    default: {  // 16 and 32: through the channel masks
      const bool Wide = Info.Bpp == 32;
      for (int X = 0; X < W; ++X) {
        const uint32_t P = Wide ? Le32(Src + 4 * X) : Le16(Src + 2 * X);
        Dst[X] = Rgb(Info.Red.Extract(P), Info.Green.Extract(P), Info.Blue.Extract(P));
      }
    }
  }
}

// Rows are padded to four bytes: 3 pixels at 24 bits are 72 bits, which rounds up to 3 words, or
// 12 bytes.
size_t RowBytes(const TDibInfo& Info) { return ((size_t(Info.Width) * Info.Bpp + 31) / 32) * 4; }

bool CheckUncompressedSize(const TDibInfo& Info, size_t Available, std::string& Error) {
  // The last row counts with its padding, so data that lacks only those final bytes is refused as
  // well.
  const size_t Needed = RowBytes(Info) * size_t(Info.Height);
  if (Needed <= Available) return true;
  return Fail(Error, "pixel data cut off: " + std::to_string(Needed) + " bytes needed, " +
                         std::to_string(Available) + " present");
}

void DecodeUncompressed(const TDibInfo& Info, const uint8_t* Pixels, TDibTarget& Target) {
  const size_t Stride = RowBytes(Info);
  for (int Y = 0; Y < Info.Height; ++Y) DecodeRow(Info, Pixels + size_t(Y) * Stride, Target.Row(Y), Target);
}

// Run-length data: runs, end of line, end of bitmap, a jump, literal pixels. Pixels that fall
// outside the bitmap are dropped; data that ends before the last row is an error. Without a
// target the data is only checked, so that a damaged stream is refused before the pixels of
// what may be a large bitmap are allocated.
bool DecodeRle(const TDibInfo& Info, const uint8_t* Data, size_t Size, TDibTarget* Target,
               std::string& Error) {
  const bool Four = Info.Compression == kBiRle4;
  int64_t X = 0, Y = 0;
  const auto Put = [&](uint32_t Index) {
    // X moves on even when the pixel is dropped, so an overlong run does not spill into the next
    // row.
    if (Target != nullptr && X < Info.Width && Y < Info.Height) Target->Row(Y)[X] = Target->Color(Index);
    ++X;
  };
  size_t P = 0;
  while (Y < Info.Height) {
    // P grows only after the bytes it passes were checked, so Size - P cannot wrap below zero.
    if (Size - P < 2) return Fail(Error, "run-length data ends before the last row");
    const uint8_t Count = Data[P], Value = Data[P + 1];
    P += 2;
    if (Count > 0) {
      // A 4-bit run alternates the two halves of Value: count 5 with 0x12 gives 1, 2, 1, 2, 1.
      for (int I = 0; I < Count; ++I) Put(Four ? ((I & 1) ? Value & 0xF : Value >> 4) : Value);
    } else if (Value == 0) {
      X = 0, ++Y;
    } else if (Value == 1) {
      // Ending early is valid; pixels not yet written keep the colour the image was filled with.
      return true;
    } else if (Value == 2) {
      if (Size - P < 2) return Fail(Error, "run-length jump cut off");
      // The jump is relative and both bytes are unsigned, so it moves only right and in file
      // order. It may leave the bitmap, which Put and the loop condition handle.
      X += Data[P], Y += Data[P + 1];
      P += 2;
    } else {
      const size_t Bytes = Four ? (Value + 1) / 2 : Value;
      // Literals are padded to an even length: 5 pixels at 4 bits take 3 bytes, and 4 are
      // consumed. Without the padding the next pair would be read one byte off.
      const size_t Padded = (Bytes + 1) & ~size_t(1);
      if (Size - P < Padded) return Fail(Error, "run-length literal cut off");
      for (int I = 0; I < Value; ++I) {
        const uint8_t B = Data[P + (Four ? I / 2 : I)];
        Put(Four ? ((I & 1) ? B & 0xF : B >> 4) : B);
      }
      P += Padded;
    }
  }
  return true;
}

// Decodes a DIB whose header starts at D; PixelOffset (from D) is where the pixels start,
// or SIZE_MAX to take them right after the palette, as packed resources store them.
bool DecodeDibAt(const uint8_t* D, size_t Size, size_t PixelOffset, TBmpImage& Out, std::string& Error) {
  TDibInfo Info;
  if (D == nullptr) return Fail(Error, "no bitmap data");
  if (!ReadDibHeader(D, Size, Info, Error)) return false;
  if (PixelOffset == SIZE_MAX) PixelOffset = Info.HeadersEnd;
  // Checked against the start of the palette, so only an offset into the header or masks is
  // refused here.
  if (PixelOffset < Info.PaletteOffset) return Fail(Error, "pixel data offset points into the bitmap header");
  if (PixelOffset >= Size) return Fail(Error, "pixel data offset past the end of the data");

  const uint8_t* Pixels = D + PixelOffset;
  const size_t Available = Size - PixelOffset;
  const bool Rle = Info.Compression == kBiRle8 || Info.Compression == kBiRle4;
  // The data is checked before the pixel buffer is allocated, so a short input with a huge claimed
  // size costs no memory.
  if (Rle ? !DecodeRle(Info, Pixels, Available, nullptr, Error)
          : !CheckUncompressedSize(Info, Available, Error))
    return false;

  // Built aside and moved into Out at the end, so a failed call leaves the caller's image alone.
  TBmpImage Result;
  Result.BitsPerPixel = Info.Bpp;
  Result.Image.Width = Info.Width;
  Result.Image.Height = Info.Height;
  TDibTarget Target(Info, Result);
  // Has to come before the fill below, which looks up colour 0.
  if (Info.Bpp <= 8) Target.LoadPalette(D + Info.PaletteOffset, Info.PaletteCount, Info.PaletteEntrySize);
  // Run-length data may skip pixels; those show palette entry 0.
  Result.Image.Pixels.assign(size_t(Info.Width) * Info.Height, Info.Bpp <= 8 ? Target.Color(0) : 0);
  // The result is not looked at, because the same bytes passed the check above.
  if (Rle)
    DecodeRle(Info, Pixels, Available, &Target, Error);
  else
    DecodeUncompressed(Info, Pixels, Target);
  Out = std::move(Result);
  return true;
}

constexpr size_t kFileHeaderSize = 14;

}  // namespace

bool DecodeBmp(const uint8_t* Data, size_t Size, TBmpImage& Out, std::string& Error) {
  if (Data == nullptr || Size < kFileHeaderSize)
    return Fail(Error, "file too short for a bitmap file header");
  if (Data[0] != 'B' || Data[1] != 'M') return Fail(Error, "not a bitmap file (no 'BM' signature)");
  const uint32_t PixelOffset = Le32(Data + 10);
  // Also keeps the subtraction below from wrapping, since the stored offset counts from the start
  // of the file and DecodeDibAt counts from the DIB header.
  if (PixelOffset < kFileHeaderSize) return Fail(Error, "pixel data offset points into the file header");
  return DecodeDibAt(Data + kFileHeaderSize, Size - kFileHeaderSize, PixelOffset - kFileHeaderSize, Out,
                     Error);
}

// SIZE_MAX stands for "no offset given": there is no file header here to supply one.
bool DecodeDib(const uint8_t* Data, size_t Size, TBmpImage& Out, std::string& Error) {
  return DecodeDibAt(Data, Size, SIZE_MAX, Out, Error);
}

// BMP writing

namespace {

uint32_t ColorDistance(uint32_t A, uint32_t B) {
  const int DR = int((A >> 16) & 0xFF) - int((B >> 16) & 0xFF);
  const int DG = int((A >> 8) & 0xFF) - int((B >> 8) & 0xFF);
  const int DB = int(A & 0xFF) - int(B & 0xFF);
  // Left squared because distances are only compared. The largest, 3 * 255 * 255 = 195075, fits
  // easily.
  return uint32_t(DR * DR + DG * DG + DB * DB);
}

// A palette for an image that brings none: its own colours when they fit, else black and
// white, the sixteen standard colours or a 3-3-2 colour cube.
std::vector<uint32_t> DefaultPalette(const TPixelImage& Image, int Bpp) {
  const size_t Capacity = size_t(1) << Bpp;
  std::vector<uint32_t> Own;
  std::unordered_map<uint32_t, bool> Seen;
  for (uint32_t P : Image.Pixels) {
    // The top byte is masked off so that it cannot make equal colours look different. Colours are
    // kept in the order of their first appearance.
    if (Seen.emplace(P & 0xFFFFFF, true).second) Own.push_back(P & 0xFFFFFF);
    // One colour too many settles the matter, so the rest of a large image need not be scanned.
    if (Own.size() > Capacity) break;
  }
  if (Own.size() <= Capacity) return Own;
  if (Bpp == 1) return {0x000000, 0xFFFFFF};
  if (Bpp == 4)
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
            0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<uint32_t> Cube;
  // The index bits are RRRGGGBB. Index 73 is 010 010 01, which gives red 2 * 255 / 7 = 72, green
  // 72 and blue 255 / 3 = 85.
  for (uint32_t I = 0; I < 256; ++I)
    Cube.push_back(Rgb((I >> 5) * 255 / 7, ((I >> 2) & 7) * 255 / 7, (I & 3) * 255 / 3));
  return Cube;
}

// Maps colours to palette indices: exact entries first, else the nearest, remembered.
class TPaletteIndex {
public:
  // Keeps a reference, so the palette must outlive this object. It must hold from 1 to 256
  // entries, because indices are bytes and the search starts from entry 0.
  explicit TPaletteIndex(const std::vector<uint32_t>& Palette) : FPalette(Palette) {
    // Walked backwards so that the first of several equal colours has the last word and its index
    // is used.
    for (size_t I = Palette.size(); I-- > 0;) FIndex[Palette[I]] = uint8_t(I);
  }
  uint8_t operator()(uint32_t Color) {
    Color &= 0xFFFFFF;
    const auto It = FIndex.find(Color);
    if (It != FIndex.end()) return It->second;
    size_t Best = 0;
    for (size_t I = 1; I < FPalette.size(); ++I)
      if (ColorDistance(FPalette[I], Color) < ColorDistance(FPalette[Best], Color)) Best = I;
    // Storing the answer spares later pixels of this colour the search through the palette.
    return FIndex[Color] = uint8_t(Best);
  }

private:
  const std::vector<uint32_t>& FPalette;
  std::unordered_map<uint32_t, uint8_t> FIndex;
};

// Dst must be zeroed beforehand, since the 1-bit and 4-bit cases only set bits. Index may be null
// above 8 bits, where it is not used.
void EncodeRow(const uint32_t* Src, int Width, int Bpp, TPaletteIndex* Index, uint8_t* Dst) {
  for (int X = 0; X < Width; ++X) {
    const uint32_t P = Src[X];
    switch (Bpp) {
      case 1: Dst[X >> 3] |= uint8_t(((*Index)(P)&1) << (7 - (X & 7))); break;
      case 4: Dst[X >> 1] |= uint8_t(((*Index)(P)&0xF) << ((X & 1) ? 0 : 4)); break;
      case 8: Dst[X] = (*Index)(P); break;
      case 16: {
        // Keeps the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, packed as 0x7E08.
        const uint32_t V = (((P >> 19) & 0x1F) << 10) | (((P >> 11) & 0x1F) << 5) | ((P >> 3) & 0x1F);
        Dst[2 * X] = uint8_t(V), Dst[2 * X + 1] = uint8_t(V >> 8);
        break;
      }
      default: {  // 24 and 32
        uint8_t* D = Dst + X * (Bpp / 8);
        D[0] = uint8_t(P), D[1] = uint8_t(P >> 8), D[2] = uint8_t(P >> 16);
        if (Bpp == 32) D[3] = 0;
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const TBmpImage& Bmp) {
  const TPixelImage& Image = Bmp.Image;
  // An empty result is the only sign of failure here, as there is no error text.
  if (Image.Width <= 0 || Image.Height <= 0 || Image.Width > kMaxImageSide || Image.Height > kMaxImageSide ||
      Image.Pixels.size() != size_t(Image.Width) * size_t(Image.Height))
    return {};
  const int B = Bmp.BitsPerPixel;
  // Any other depth, 0 included, is written as 24 bits.
  const int Bpp = (B == 1 || B == 4 || B == 8 || B == 16 || B == 32) ? B : 24;
  std::vector<uint32_t> Palette;
  if (Bpp <= 8) {
    Palette = Bmp.Palette.empty() ? DefaultPalette(Image, Bpp) : Bmp.Palette;
    // Surplus entries are cut off, because an index could not address them at this depth.
    Palette.resize(std::min(Palette.size(), size_t(1) << Bpp));
    // TPaletteIndex needs at least one entry to fall back on.
    if (Palette.empty()) Palette.push_back(0);
  }
  const size_t RowBytes = ((size_t(Image.Width) * Bpp + 31) / 32) * 4;
  const size_t PixelOffset = kFileHeaderSize + kInfoHeaderSize + Palette.size() * 4;
  const size_t ImageBytes = RowBytes * size_t(Image.Height);

  std::vector<uint8_t> Out;
  Out.reserve(PixelOffset + ImageBytes);
  Out.push_back('B'), Out.push_back('M');
  Put32(Out, uint32_t(PixelOffset + ImageBytes));
  Put32(Out, 0);
  Put32(Out, uint32_t(PixelOffset));
  Put32(Out, kInfoHeaderSize);
  Put32(Out, uint32_t(Image.Width));
  Put32(Out, uint32_t(Image.Height));  // positive: bottom-up
  Put16(Out, 1);
  Put16(Out, uint32_t(Bpp));
  Put32(Out, kBiRgb);
  Put32(Out, uint32_t(ImageBytes));
  Put32(Out, 3780), Put32(Out, 3780);  // 96 dots per inch
  Put32(Out, uint32_t(Palette.size()));
  Put32(Out, 0);
  for (uint32_t C : Palette) Put32(Out, C & 0xFFFFFF);  // blue, green, red, reserved

  std::optional<TPaletteIndex> Index;
  // Created once the palette is final, since the index refers to it instead of copying it.
  if (Bpp <= 8) Index.emplace(Palette);
  // Zeroes the pixel area, which clears the row padding and meets EncodeRow's need for blank
  // bytes.
  Out.resize(PixelOffset + ImageBytes, 0);
  for (int Y = 0; Y < Image.Height; ++Y) {
    // The header's positive height promises the bottom row first, so the source is read from its
    // last row up.
    const uint32_t* Src = Image.Pixels.data() + size_t(Image.Height - 1 - Y) * Image.Width;
    EncodeRow(Src, Image.Width, Bpp, Index ? &*Index : nullptr,
              Out.data() + PixelOffset + size_t(Y) * RowBytes);
  }
  return Out;
}

// PNG

namespace {

constexpr int kPngCompressionLevel = 6;

// Where libpng's complaint goes; it is read after the jump back out of libpng.
struct TPngError {
  char Message[256] = "PNG error";
};

// libpng requires that an error handler does not return, hence the jump, which lands at the setjmp
// in WritePngRows. Longer messages are cut to the buffer.
void OnPngError(png_structp Png, png_const_charp Message) {
  auto* State = static_cast<TPngError*>(png_get_error_ptr(Png));
  std::snprintf(State->Message, sizeof State->Message, "%s", Message != nullptr ? Message : "PNG error");
  png_longjmp(Png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp Png, png_bytep Data, png_size_t Length) {
  auto* Out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(Png));
  bool Stored = true;
  // An exception must not travel through libpng's C frames, so it is caught here and reported as a
  // PNG error.
  try {
    Out->insert(Out->end(), Data, Data + Length);
  } catch (...) {
    Stored = false;
  }
  // Raised after the catch block has ended, because jumping out of the handler would leave the
  // exception unfinished.
  if (!Stored) png_error(Png, "out of memory while writing PNG");
}

// The bytes go to a vector, so there is nothing to flush.
void OnPngFlush(png_structp) {}

// The part of the writer that libpng may jump out of: nothing here needs destroying.
bool WritePngRows(png_structp Png, png_infop Info, png_bytep* Rows, int Width, int Height,
                  std::vector<uint8_t>* Out) {
  // Set before the calls below, any of which may fail and jump back here; setjmp then returns
  // nonzero.
  if (setjmp(png_jmpbuf(Png))) return false;
  png_set_write_fn(Png, Out, OnPngWrite, OnPngFlush);
  png_set_IHDR(Png, Info, png_uint_32(Width), png_uint_32(Height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(Png, kPngCompressionLevel);
  png_set_filter(Png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_write_info(Png, Info);
  png_write_image(Png, Rows);
  png_write_end(Png, nullptr);
  return true;
}

// The pixel count must match the sides exactly, because EncodePng indexes Pixels by row and column
// without further checks.
bool ValidImage(const TPixelImage& Image, std::string& Error) {
  if (Image.Width <= 0 || Image.Height <= 0) return Fail(Error, "image is empty");
  if (Image.Width > kMaxImageSide || Image.Height > kMaxImageSide) return Fail(Error, "image too large");
  if (Image.Pixels.size() != size_t(Image.Width) * size_t(Image.Height))
    return Fail(Error, "image holds " + std::to_string(Image.Pixels.size()) + " pixels, not " +
                           std::to_string(size_t(Image.Width) * size_t(Image.Height)));
  return true;
}

}  // namespace

bool EncodePng(const TPixelImage& Image, std::vector<uint8_t>& Out, std::string& Error) {
  if (!ValidImage(Image, Error)) return false;
  const size_t W = size_t(Image.Width), H = size_t(Image.Height);
  // The buffers belong to this function and not to WritePngRows, so a jump there cannot skip their
  // destructors.
  std::vector<uint8_t> Rgb(W * H * 3);
  std::vector<png_bytep> Rows(H);
  for (size_t Y = 0; Y < H; ++Y) {
    // Row pointers into the one buffer, the form png_write_image takes.
    Rows[Y] = Rgb.data() + Y * W * 3;
    for (size_t X = 0; X < W; ++X) {
      const uint32_t P = Image.Pixels[Y * W + X];
      Rows[Y][3 * X] = uint8_t(P >> 16), Rows[Y][3 * X + 1] = uint8_t(P >> 8),
                  Rows[Y][3 * X + 2] = uint8_t(P);
    }
  }
  TPngError State;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &State, OnPngError, OnPngWarning);
  if (Png == nullptr) return Fail(Error, "cannot start the PNG writer");
  png_infop Info = png_create_info_struct(Png);
  std::vector<uint8_t> Bytes;
  const bool Ok = Info != nullptr && WritePngRows(Png, Info, Rows.data(), Image.Width, Image.Height, &Bytes);
  // Runs on success and failure alike, and copes with a null Info.
  png_destroy_write_struct(&Png, &Info);
  if (!Ok) return Fail(Error, State.Message);
  Out = std::move(Bytes);
  return true;
}

bool DecodePng(const uint8_t* Data, size_t Size, TPixelImage& Out, std::string& Error) {
  if (Data == nullptr || Size == 0) return Fail(Error, "no PNG data");
  png_image Img;
  std::memset(&Img, 0, sizeof Img);
  Img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&Img, Data, Size)) return Fail(Error, Img.message);
  // The header has been read at this point but no pixels, so an oversized image is refused before
  // its buffer is allocated.
  if (Img.width == 0 || Img.height == 0 || Img.width > png_uint_32(kMaxImageSide) ||
      Img.height > png_uint_32(kMaxImageSide) || int64_t(Img.width) * Img.height > kMaxImagePixels) {
    png_image_free(&Img);
    return Fail(Error, "PNG size " + std::to_string(Img.width) + " x " + std::to_string(Img.height) +
                           " is not accepted");
  }
  // libpng converts whatever the file holds, grey, palette or 16-bit, to four bytes per pixel in
  // this order.
  Img.format = PNG_FORMAT_RGBA;
  const size_t W = Img.width, H = Img.height;
  std::vector<uint8_t> Rgba(W * H * 4);
  if (!png_image_finish_read(&Img, nullptr, Rgba.data(), png_int_32(W * 4), nullptr)) {
    // Copied out before the image is released.
    const std::string Message = Img.message;
    png_image_free(&Img);
    return Fail(Error, Message);
  }
  TPixelImage Result;
  Result.Width = int(W), Result.Height = int(H);
  Result.Pixels.resize(W * H);
  // The alpha byte is dropped without blending, so a transparent pixel shows its stored colour.
  for (size_t I = 0; I < W * H; ++I) Result.Pixels[I] = Rgb(Rgba[4 * I], Rgba[4 * I + 1], Rgba[4 * I + 2]);
  Out = std::move(Result);
  return true;
}

namespace {

// Reads errno, so it must be called before another system call can change it.
std::string SystemError(const std::string& What, const std::string& Path) {
  return What + " '" + Path + "': " + std::strerror(errno);
}

bool WriteAll(int Fd, const uint8_t* Data, size_t Size) {
  while (Size > 0) {
    const ssize_t N = ::write(Fd, Data, Size);
    // A signal arrived before anything was written; the same bytes are tried again.
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return false;
    // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round starts
    // at the remaining 5904.
    Data += N, Size -= size_t(N);
  }
  return true;
}

}  // namespace

bool SavePngFile(const std::string& Path, const TPixelImage& Image, std::string& Error) {
  std::vector<uint8_t> Bytes;
  if (!EncodePng(Image, Bytes, Error)) return false;
  // The new file is written beside the old one and renamed over it, so a reader sees either.
  std::string Temp = Path + ".XXXXXX";
  // mkstemp replaces the X's inside Temp with the name it chose. Sitting in the same directory,
  // the file can be renamed over Path without crossing file systems.
  const int Fd = ::mkstemp(Temp.data());
  if (Fd < 0) return Fail(Error, SystemError("cannot create a temporary file for", Path));
  std::string Problem;
  // mkstemp creates a file only its owner can open, so the usual read permission for others is
  // added. The steps form a chain: the first failure skips the rest, and the flush comes before
  // the rename so that the new name does not appear ahead of its data.
  if (::fchmod(Fd, 0644) != 0)
    Problem = SystemError("cannot set the permissions of", Temp);
  else if (!WriteAll(Fd, Bytes.data(), Bytes.size()))
    Problem = SystemError("cannot write", Temp);
  else if (::fsync(Fd) != 0)
    Problem = SystemError("cannot flush", Temp);
  // Closed on every path, but an earlier problem keeps its message.
  if (::close(Fd) != 0 && Problem.empty()) Problem = SystemError("cannot close", Temp);
  if (Problem.empty() && ::rename(Temp.c_str(), Path.c_str()) != 0)
    Problem = SystemError("cannot replace", Path);
  // After any failure the temporary file is removed, and the old file at Path is still in place.
  if (!Problem.empty()) {
    ::unlink(Temp.c_str());
    return Fail(Error, Problem);
  }
  return true;
}

}  // namespace fw
