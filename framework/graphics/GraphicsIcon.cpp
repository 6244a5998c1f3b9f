// Icons: a colour image with a transparency mask, read from and written to .ico files, and
// drawn as the classic icon is (the mask ANDed in, then the image XORed over it).
#include <cstring>

#include "framework/core/Streams.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsConsts.h"
#include "framework/graphics/GraphicsDetail.h"
#include "framework/win/ImageCodec.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Decodes icon and cursor files into a colour image and a mask, keeps the two as a pair of equally
// sized bitmaps, and encodes them back as a file with one 32-bit image. Loading picks one
// directory entry, decodes it as PNG or DIB, and hands pixels and transparency flags to SetParts,
// which also serves assignment from a bitmap. SetParts stores transparent pixels as black in the
// image and white in the mask, and Draw depends on that pairing when it combines the two with the
// target.
constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t DirHeaderSize = 6, DirEntrySize = 16, InfoHeaderSize = 40;

// Put together byte by byte, so the position in the file needs no alignment and the host's byte
// order does not matter.
uint16_t Get16(const uint8_t* P) { return uint16_t(P[0] | (P[1] << 8)); }
uint32_t Get32(const uint8_t* P) {
  return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16) | (uint32_t(P[3]) << 24);
}
void Put16(std::vector<uint8_t>& Out, uint32_t V) {
  Out.push_back(uint8_t(V));
  Out.push_back(uint8_t(V >> 8));
}
void Put32(std::vector<uint8_t>& Out, uint32_t V) {
  Put16(Out, V);
  Put16(Out, V >> 16);
}

// DIB rows are padded to whole 32-bit units: 33 pixels of 1 bit give (33 + 31) / 32 = 2 units, or
// 8 bytes.
size_t RowBytes(size_t Width, size_t Bits) { return (Width * Bits + 31) / 32 * 4; }

// One image of an icon file: its pixels (0x00RRGGBB) and which of them are transparent.
struct TIconImage {
  TPixelImage Image;
  // One byte per pixel, in the same order as Image.Pixels; nonzero means transparent.
  std::vector<uint8_t> Transparent;
};

// A PNG-compressed image: read without its alpha, so it is opaque.
bool DecodePngIcon(const uint8_t* Data, size_t Size, TIconImage& Out) {
  std::string Error;
  if (!DecodePng(Data, Size, Out.Image, Error)) return false;
  Out.Transparent.assign(Out.Image.Pixels.size(), 0);
  return true;
}

// A DIB of twice the icon's height: the colour rows, then a 1-bit mask (1 = transparent).
bool DecodeDibIcon(const uint8_t* Data, size_t Size, TIconImage& Out) {
  // The reads below go as far as byte 35, so the full header must be there first.
  if (Size < InfoHeaderSize) return false;
  const uint32_t HeaderSize = Get32(Data);
  const int32_t Width = int32_t(Get32(Data + 4)), DoubleHeight = int32_t(Get32(Data + 8));
  const uint32_t Bits = Get16(Data + 14), Compression = Get32(Data + 16), ClrUsed = Get32(Data + 32);
  if (HeaderSize < InfoHeaderSize || HeaderSize > Size || Compression != BI_RGB) return false;
  if (Width <= 0 || DoubleHeight <= 0 || DoubleHeight % 2 != 0 || Width > kMaxImageSide ||
      DoubleHeight / 2 > kMaxImageSide || ClrUsed > 256)
    return false;
  if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 16 && Bits != 24 && Bits != 32) return false;
  const size_t W = size_t(Width), H = size_t(DoubleHeight / 2);
  // At 8 bits or fewer, a zero count means a full palette, such as 16 colours for 4 bits. Deeper
  // images may still carry a table, which has to be skipped.
  const size_t Colors = Bits <= 8 ? (ClrUsed ? ClrUsed : size_t(1) << Bits) : ClrUsed;
  const size_t ColorEnd = HeaderSize + Colors * 4 + RowBytes(W, Bits) * H;
  const size_t MaskRow = RowBytes(W, 1);
  // ColorEnd is compared first so that the subtraction cannot wrap. A 32x32 icon of 4 bits needs
  // 40 + 64 + 512 bytes for header, palette and colours, then 128 for the mask.
  if (ColorEnd > Size || Size - ColorEnd < MaskRow * H) return false;

  // The colour part alone is an ordinary DIB once its header says its real height.
  std::vector<uint8_t> ColorDib(Data, Data + ColorEnd);
  const uint32_t Height = uint32_t(H);
  // Byte 8 holds the height, which counts colour and mask rows together: 64 for a 32x32 icon
  // becomes 32.
  std::memcpy(ColorDib.data() + 8, &Height, 4);
  TBmpImage Bmp;
  std::string Error;
  if (!DecodeDib(ColorDib.data(), ColorDib.size(), Bmp, Error)) return false;

  Out.Image = std::move(Bmp.Image);
  Out.Transparent.assign(W * H, 0);
  const uint8_t* Mask = Data + ColorEnd;
  for (size_t Y = 0; Y < H; ++Y) {
    const uint8_t* Row = Mask + (H - 1 - Y) * MaskRow;   // bottom-up
    // The leftmost pixel is the highest bit: X = 10 tests byte 1 with 0x80 >> 2, which is 0x20.
    for (size_t X = 0; X < W; ++X)
      if (Row[X / 8] & (0x80 >> (X % 8))) Out.Transparent[Y * W + X] = 1;
  }
  return true;
}

// The largest, then deepest, image of an icon (or cursor) file.
bool DecodeIconFile(const uint8_t* Data, size_t Size, TIconImage& Out) {
  if (Size < DirHeaderSize) return false;
  const uint16_t Type = Get16(Data + 2), Count = Get16(Data + 4);
  if (Get16(Data) != 0 || (Type != 1 && Type != 2) || Count == 0) return false;
  if (Size < DirHeaderSize + size_t(Count) * DirEntrySize) return false;
  const uint8_t* Best = nullptr;
  uint64_t BestScore = 0;
  for (size_t I = 0; I < Count; ++I) {
    const uint8_t* E = Data + DirHeaderSize + I * DirEntrySize;
    const uint32_t Bytes = Get32(E + 8), Offset = Get32(E + 12);
    // An entry that is empty or reaches outside the data is passed over, so the others can still
    // be used. Testing Offset first keeps Size - Offset from wrapping.
    if (Offset > Size || Bytes > Size - Offset || Bytes == 0) continue;
    // A side is stored in one byte, where 0 means 256.
    const uint64_t W = E[0] ? E[0] : 256, H = E[1] ? E[1] : 256;
    // The area sits above the low 8 bits, so depth decides between equal sizes only. 48x48 at 4
    // bits scores 589828 and beats 32x32 at 32 bits with 262176. In a cursor entry these bytes
    // hold the hotspot, not a depth, so they are left out.
    const uint64_t Score = (W * H) << 8 | (Type == 1 ? Get16(E + 6) & 0xFF : 0);
    // The strict comparison keeps the earlier entry on a tie.
    if (!Best || Score > BestScore) {
      Best = E;
      BestScore = Score;
    }
  }
  if (!Best) return false;
  const uint8_t* Image = Data + Get32(Best + 12);
  const size_t Bytes = Get32(Best + 8);
  if (Bytes >= sizeof(PngSignature) && std::memcmp(Image, PngSignature, sizeof(PngSignature)) == 0)
    return DecodePngIcon(Image, Bytes, Out);
  return DecodeDibIcon(Image, Bytes, Out);
}

// One 32-bit image with its mask, in a file of one entry.
std::vector<uint8_t> EncodeIconFile(const TBitmap& Image, const TBitmap& Mask) {
  const uint32_t W = uint32_t(Image.Width()), H = uint32_t(Image.Height());
  const size_t MaskRow = RowBytes(W, 1);
  // For 32x32 this is 40 + 4096 + 128 = 4264 bytes.
  const uint32_t ImageBytes = uint32_t(InfoHeaderSize + size_t(W) * H * 4 + MaskRow * H);
  std::vector<uint8_t> Out;
  Out.reserve(DirHeaderSize + DirEntrySize + ImageBytes);
  Put16(Out, 0);
  Put16(Out, 1);
  Put16(Out, 1);
  Out.push_back(uint8_t(W >= 256 ? 0 : W));
  Out.push_back(uint8_t(H >= 256 ? 0 : H));
  Out.push_back(0);    // colour count: not a palette image
  Out.push_back(0);
  Put16(Out, 1);       // planes
  Put16(Out, 32);      // bits per pixel
  Put32(Out, ImageBytes);
  // The image follows the single directory entry directly, at byte 6 + 16 = 22.
  Put32(Out, uint32_t(DirHeaderSize + DirEntrySize));
  Put32(Out, uint32_t(InfoHeaderSize));
  Put32(Out, W);
  // Doubled because the height covers the mask rows too; DecodeDibIcon halves it again.
  Put32(Out, H * 2);
  Put16(Out, 1);
  Put16(Out, 32);
  Put32(Out, BI_RGB);
  Put32(Out, ImageBytes - uint32_t(InfoHeaderSize));
  for (int I = 0; I < 4; ++I) Put32(Out, 0);
  // Rows are written bottom-up. Y is unsigned, so it is tested before the decrement; a test for Y
  // >= 0 would not end.
  for (uint32_t Y = H; Y-- > 0;) {
    const uint32_t* Row = Image.ScanLine(int(Y));
    const uint32_t* MaskPixels = Mask.ScanLine(int(Y));
    // Opaque pixels get alpha 0xFF and transparent ones 0, in agreement with the 1-bit mask that
    // follows.
    for (uint32_t X = 0; X < W; ++X)
      Put32(Out, (Row[X] & 0xFFFFFF) | ((MaskPixels[X] & 0xFFFFFF) ? 0u : 0xFF000000u));
  }
  for (uint32_t Y = H; Y-- > 0;) {
    std::vector<uint8_t> Row(MaskRow, 0);
    const uint32_t* MaskPixels = Mask.ScanLine(int(Y));
    for (uint32_t X = 0; X < W; ++X)
      if (MaskPixels[X] & 0xFFFFFF) Row[X / 8] |= uint8_t(0x80 >> (X % 8));
    Out.insert(Out.end(), Row.begin(), Row.end());
  }
  return Out;
}

}  // namespace

FW_PUBLISHED(TIcon) {}

TIcon::TIcon() : FImage(std::make_unique<TBitmap>()), FMask(std::make_unique<TBitmap>()) {
  SetTransparent(true);   // an icon always draws through its mask
  // SetTransparent goes through Changed, which sets the modified flag; a new icon should start
  // unmodified.
  SetModified(false);
}

TIcon::~TIcon() = default;

void TIcon::Assign(TPersistent* Source) {
  if (!Source) {
    SetParts(0, 0, {}, {});
    return;
  }
  if (auto* Other = dyn_cast<TIcon>(Source)) {
    if (Other == this) return;
    FImage->Assign(Other->FImage.get());
    FMask->Assign(Other->FMask.get());
    Changed();
    return;
  }
  if (auto* Bitmap = dyn_cast<TBitmap>(Source)) {
    const int W = Bitmap->Width(), H = Bitmap->Height();
    std::vector<uint32_t> Pixels;
    std::vector<uint8_t> Transparent;
    if (!Bitmap->Empty()) {
      Pixels.reserve(size_t(W) * H);
      for (int Y = 0; Y < H; ++Y) Pixels.insert(Pixels.end(), Bitmap->ScanLine(Y), Bitmap->ScanLine(Y) + W);
      // The key is converted to the 0x00RRGGBB form of the pixels so that the two can be compared
      // directly.
      const uint32_t Key = graphics_detail::PixelOfColor(Bitmap->TransparentColor());
      Transparent.resize(Pixels.size(), 0);
      // A bitmap that does not draw transparently becomes a fully opaque icon, even where pixels
      // match the key.
      if (Bitmap->Transparent())
        for (size_t I = 0; I < Pixels.size(); ++I) Transparent[I] = (Pixels[I] & 0xFFFFFF) == Key;
    }
    SetParts(W, H, Pixels, Transparent);
    return;
  }
  inherited::Assign(Source);
}

bool TIcon::Empty() const { return FImage->Empty(); }
int TIcon::Width() const { return FImage->Width(); }
int TIcon::Height() const { return FImage->Height(); }
// The size follows from the image, so the current value is accepted and anything else throws.
void TIcon::SetWidth(int Value) {
  if (Value != Width()) throw EInvalidGraphic(SChangeIconSize);
}
void TIcon::SetHeight(int Value) {
  if (Value != Height()) throw EInvalidGraphic(SChangeIconSize);
}

bool TIcon::IsTransparentAt(int X, int Y) const {
  // Points outside count as transparent, which also covers an empty icon and keeps ScanLine from
  // throwing.
  if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return true;
  return (FMask->ScanLine(Y)[X] & 0xFFFFFF) != 0;
}

void TIcon::SetParts(int AWidth, int AHeight, const std::vector<uint32_t>& Pixels,
                     const std::vector<uint8_t>& Transparent) {
  // Going through 0x0 drops the old pixels, so the next SetSize has none to copy over.
  FImage->SetSize(0, 0);
  FMask->SetSize(0, 0);
  FImage->SetSize(AWidth, AHeight);
  FMask->SetSize(AWidth, AHeight);
  // Without pixels there may be no section either: an empty bitmap of 0x5 arrives here with
  // AHeight 5, and ScanLine would throw.
  for (int Y = 0; Y < AHeight && !Pixels.empty(); ++Y) {
    uint32_t* Row = FImage->ScanLine(Y);
    uint32_t* MaskRow = FMask->ScanLine(Y);
    for (int X = 0; X < AWidth; ++X) {
      const size_t I = size_t(Y) * AWidth + X;
      const bool Clear = Transparent[I] != 0;
      Row[X] = Clear ? 0 : Pixels[I] & 0xFFFFFF;
      MaskRow[X] = Clear ? 0xFFFFFF : 0;
    }
  }
  Changed();
}

void TIcon::LoadFromStream(TStream* Stream) {
  const std::vector<uint8_t> Bytes = graphics_detail::ReadRest(Stream);
  if (Bytes.empty()) {
    SetParts(0, 0, {}, {});
    return;
  }
  TIconImage Icon;
  // Thrown before SetParts, so a file that does not decode leaves the icon as it was.
  if (!DecodeIconFile(Bytes.data(), Bytes.size(), Icon)) throw EInvalidGraphic(SInvalidIcon);
  SetParts(Icon.Image.Width, Icon.Image.Height, Icon.Image.Pixels, Icon.Transparent);
}

void TIcon::SaveToStream(TStream* Stream) {
  if (Empty()) return;
  const std::vector<uint8_t> File = EncodeIconFile(*FImage, *FMask);
  Stream->WriteBuffer(File.data(), int64_t(File.size()));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  HDC Dest = ACanvas->Handle();
  const int W = Width(), H = Height();
  // The mask must go first. Where it is black, AND clears the target to 0 and the XOR below puts
  // the image there; where it is white, the target survives and XOR with the image's black leaves
  // it alone. Over 0x336699, an opaque 0xFF0000 pixel gives 0 and then 0xFF0000, while a
  // transparent one leaves 0x336699 both times.
  StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), FMask->Canvas()->Handle(), 0,
             0, W, H, SRCAND);
  StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), FImage->Canvas()->Handle(), 0,
             0, W, H, SRCINVERT);
}

}  // namespace fw
