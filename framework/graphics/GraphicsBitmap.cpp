// Graphics and bitmaps: loading and saving through files and streams, the "Data" of component
// streams, and the bitmap with its pixels in a device-independent section, its canvas over a
// memory context, its colour depth and its transparency.
#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsConsts.h"
#include "framework/graphics/GraphicsDetail.h"
#include "framework/win/ImageCodec.h"
#include "framework/win/Screen.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Gives graphics their change notification and their file and component-stream storage, and builds
// the bitmap on top of that. Pixels sit in a 32-bit, top-down section whatever the pixel format
// says; format and palette come into play when the image is encoded. Loads decode into a plain
// image that TakeImage installs, and saves encode the current pixels. The canvas's memory context
// has the section selected, so the context is freed before the section is deleted and made again
// when its handle is next asked for. Setters that alter the bitmap end in Changed, which marks it
// modified and calls FOnChange.
constexpr uint32_t WhitePixel = 0xFFFFFF;

int BitsOfFormat(TPixelFormat Format) {
  switch (Format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit: case pf16bit: return 16;
    case pf32bit: return 32;
    // pfDevice lands here too, so a device bitmap is encoded at 24 bits.
    default: return 24;
  }
}

// The product is taken in 64 bits because two sides of 65536 already give 2^32, which a 32-bit int
// cannot hold. Zero sides pass.
void CheckImageSize(int Width, int Height) {
  if (Width < 0 || Height < 0 || Width > kMaxImageSide || Height > kMaxImageSide ||
      int64_t(Width) * Height > kMaxImagePixels)
    throw EInvalidGraphic(Format(SInvalidImageSize, Width, Height));
}

}  // namespace

std::vector<uint8_t> graphics_detail::ReadRest(TStream* Stream) {
  // A position beyond the end counts as nothing left, instead of a negative count turning into a
  // huge size_t.
  const int64_t Count = std::max<int64_t>(0, Stream->Size() - Stream->Position());
  std::vector<uint8_t> Bytes(static_cast<size_t>(Count));
  if (Count > 0) Stream->ReadBuffer(Bytes.data(), Count);
  return Bytes;
}

uint32_t graphics_detail::PixelOfColor(TColor Color) {
  return ColorRefToPixel(COLORREF(ColorToRGB(Color)));
}

// ---------------------------------------------------------------------------------------------
// TGraphic

FW_PUBLISHED(TGraphic) {}

void TGraphic::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Changed();
}

// Setting the flag goes through Changed and so notifies FOnChange; clearing it is silent.
void TGraphic::SetModified(bool Value) {
  if (Value) Changed();
  else FModified = false;
}

void TGraphic::Changed() {
  FModified = true;
  if (FOnChange.Assigned()) FOnChange(this);
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream);
}

void TGraphic::SaveToFile(const std::string& FileName) {
  // The graphic is encoded in memory first, so an exception from SaveToStream comes before the
  // target file is touched.
  TMemoryStream Stream;
  SaveToStream(&Stream);
  Stream.SaveToFile(FileName);
}

void TGraphic::DefineProperties(TFiler* Filer) {
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); }, !Empty());
}

// ---------------------------------------------------------------------------------------------
// The bitmap's canvas: a memory context with the bitmap selected, made when first drawn on and
// dropped whenever the bitmap gets new pixels.

class TBitmap::TBitmapCanvas final : public TCanvas {
public:
  explicit TBitmapCanvas(TBitmap* Bitmap) : FBitmap(Bitmap) {}
  ~TBitmapCanvas() override { FreeContext(); }

  void FreeContext() {
    // HandleAllocated is asked first so that freeing does not create a context just to delete it.
    HDC Dc = HandleAllocated() ? Handle() : nullptr;
    if (!Dc) return;
    SetHandle(nullptr);
    // The context's original bitmap goes back in before DeleteDC, which releases ours; GDI does
    // not delete a bitmap that is still selected into a context.
    if (FOldBitmap) SelectObject(Dc, FOldBitmap);
    FOldBitmap = nullptr;
    DeleteDC(Dc);
  }

protected:
  void CreateHandle() override {
    HDC Dc = CreateCompatibleDC(nullptr);
    if (!Dc) throw EOutOfResources(SOutOfResources);
    // A bitmap with a zero side has no section; the context then keeps its default bitmap and
    // there is nothing to restore later.
    if (FBitmap->FHandle) FOldBitmap = SelectObject(Dc, FBitmap->FHandle);
    SetHandle(Dc);
  }

  // Drawing on the canvas counts as a change of the bitmap, so it reaches the bitmap's FOnChange
  // as well.
  void Changed() override {
    TCanvas::Changed();
    FBitmap->Changed();
  }

private:
  TBitmap* FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
};

// ---------------------------------------------------------------------------------------------
// TBitmap: construction, size and format

FW_PUBLISHED(TBitmap) {}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas goes first, because its context may still have FHandle selected.
  FCanvas.reset();
  if (FHandle) DeleteObject(FHandle);
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    TakeImage(0, 0, nullptr, pfDevice, {});
    return;
  }
  auto* Other = dyn_cast<TBitmap>(Source);
  if (!Other) {
    inherited::Assign(Source);
    return;
  }
  // TakeImage deletes the old section before it copies, so assigning a bitmap to itself would read
  // freed pixels.
  if (Other == this) return;
  FTransparentColor = Other->FTransparentColor;
  FTransparentMode = Other->FTransparentMode;
  SetTransparent(Other->Transparent());
  // The pixels come last, so the notification from TakeImage finds the transparency settings
  // already in place.
  TakeImage(Other->FWidth, Other->FHeight, Other->FBits, Other->FPixelFormat, Other->FPalette);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  if (AWidth == FWidth && AHeight == FHeight) return;
  // Checked before anything is released: a refused size leaves the bitmap as it was.
  CheckImageSize(AWidth, AHeight);
  Reallocate(AWidth, AHeight);
  Changed();
}

// New pixels in a new section; what fits of the old ones is kept, the rest is white. A size
// with a zero side is kept as asked, though it holds no pixels.
void TBitmap::Reallocate(int AWidth, int AHeight) {
  FreeContext();
  HBITMAP NewHandle = nullptr;
  uint32_t* NewBits = nullptr;
  if (AWidth > 0 && AHeight > 0) {
    BITMAPINFO Info{};
    Info.bmiHeader.biWidth = AWidth;
    Info.bmiHeader.biHeight = -AHeight;   // rows top-down
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    NewHandle = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    // Thrown before the old section is deleted, so a plain resize that fails here keeps its pixels
    // and size.
    if (!NewHandle || !Bits) throw EOutOfResources(SOutOfResources);
    NewBits = static_cast<uint32_t*>(Bits);
    std::fill_n(NewBits, size_t(AWidth) * size_t(AHeight), WhitePixel);
    if (FBits) {
      const int KeepW = std::min(AWidth, FWidth), KeepH = std::min(AHeight, FHeight);
      // Rows are copied one by one because the row length changes. Going from 4x2 to 6x3, row 1
      // moves from index 4 to index 6, and columns 4 and 5 and the whole of row 2 stay white.
      for (int Y = 0; Y < KeepH; ++Y)
        std::memcpy(NewBits + size_t(Y) * AWidth, FBits + size_t(Y) * FWidth, size_t(KeepW) * 4);
    }
  }
  if (FHandle) DeleteObject(FHandle);
  FHandle = NewHandle;
  FBits = NewBits;
  FWidth = AWidth;
  FHeight = AHeight;
}

void TBitmap::TakeImage(int AWidth, int AHeight, const uint32_t* Pixels, TPixelFormat Format,
                        std::vector<uint32_t> Palette) {
  CheckImageSize(AWidth, AHeight);
  // A fresh section: nothing of the old pixels is wanted.
  FreeContext();
  // The handle is nulled as it is deleted, so Reallocate does not delete it again; the null FBits
  // below makes Reallocate skip its copy of old rows.
  if (FHandle) DeleteObject(std::exchange(FHandle, nullptr));
  FBits = nullptr;
  Reallocate(AWidth, AHeight);
  // Pixels must hold AWidth * AHeight entries, rows top-down without gaps, and must not point into
  // this bitmap's own section.
  if (FBits && Pixels) std::memcpy(FBits, Pixels, size_t(AWidth) * size_t(AHeight) * 4);
  FPixelFormat = Format;
  FPalette = std::move(Palette);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == pfCustom) throw EInvalidGraphic(SInvalidPixelFormat);
  if (Value == FPixelFormat) return;
  const int Bits = BitsOfFormat(Value);
  // These depths need no reduction of colours, and an empty bitmap has no pixels to reduce. The
  // palette is dropped above 8 bits, which includes pfDevice because BitsOfFormat gives 24 for it.
  if (Bits >= 24 || Value == pfDevice || Empty()) {
    FPixelFormat = Value;
    if (Bits > 8) FPalette.clear();
    Changed();
    return;
  }
  // Fewer bits: the pixels become what a file of that depth holds, as a reduced bitmap shows.
  TBmpImage Reduced;
  Reduced.Image = {FWidth, FHeight, std::vector<uint32_t>(FBits, FBits + size_t(FWidth) * FHeight)};
  Reduced.BitsPerPixel = Bits;
  // The current palette is offered if it fits the new depth: 16 entries fit pf4bit (1 << 4), while
  // a 256-entry palette is left out.
  if (Bits <= 8 && FPalette.size() <= (size_t(1) << Bits)) Reduced.Palette = FPalette;
  const std::vector<uint8_t> File = EncodeBmp(Reduced);
  TBmpImage Back;
  std::string Error;
  FW_ASSERT(!File.empty() && DecodeBmp(File.data(), File.size(), Back, Error),
            "a bitmap we encoded does not decode");
  // The reduced pixels overwrite the existing section, so the handle and any context that has it
  // selected stay valid.
  std::memcpy(FBits, Back.Image.Pixels.data(), Back.Image.Pixels.size() * 4);
  FPixelFormat = Value;
  FPalette = Bits <= 8 ? std::move(Back.Palette) : std::vector<uint32_t>{};
  Changed();
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == Monochrome()) return;
  if (Value) {
    // Set before the format changes, because SetPixelFormat passes on a palette of up to two
    // entries for pf1bit; black is index 0 and white index 1.
    FPalette = {0x000000, 0xFFFFFF};
    SetPixelFormat(pf1bit);
  } else {
    SetPixelFormat(pfDevice);
  }
}

// Not an exact inverse of BitsOfFormat: pf16bit goes to 16 and comes back as pf15bit, and pfDevice
// goes to 24 and comes back as pf24bit.
TPixelFormat TBitmap::FormatOfBits(int BitsPerPixel) {
  switch (BitsPerPixel) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf15bit;
    case 32: return pf32bit;
    default: return pf24bit;
  }
}

// ---------------------------------------------------------------------------------------------
// Pixels and drawing

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  return FCanvas.get();
}

void TBitmap::FreeContext() {
  if (FCanvas) FCanvas->FreeContext();
}

HDC TBitmap::DrawingContext() { return Canvas()->Handle(); }

// as_const picks the const overload; without it this function would call itself. Writing through
// the result does not call Changed, and the pointer lasts until the section is replaced.
uint32_t* TBitmap::ScanLine(int Row) {
  return const_cast<uint32_t*>(std::as_const(*this).ScanLine(Row));
}

const uint32_t* TBitmap::ScanLine(int Row) const {
  if (Row < 0 || Row >= FHeight || !FBits)
    throw EInvalidGraphic(Format(SScanLine, Row));
  return FBits + size_t(Row) * size_t(FWidth);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  HDC Source = DrawingContext();
  HDC Dest = ACanvas->Handle();
  // The transparent path leaves the canvas's CopyMode unused; it applies to the opaque path below.
  if (Transparent())
    TransparentBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0, 0, FWidth,
                   FHeight, UINT(ColorToRGB(TransparentColor())));
  else
    StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Source, 0, 0, FWidth,
               FHeight, DWORD(ACanvas->CopyMode()));
}

// ---------------------------------------------------------------------------------------------
// Transparency

TColor TBitmap::TransparentColor() const {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (!FBits || Empty()) return clDefault;
  // In automatic mode the bottom-left pixel decides. The mask drops the top byte, which is not
  // part of the colour.
  return TColor(int32_t(PixelToColorRef(ScanLine(FHeight - 1)[0] & 0xFFFFFF)));
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  // clDefault stands for automatic mode, so colour and mode change together here.
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  FTransparentColor = Value;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  // Fixing the mode pins the colour that automatic mode gives now, so later changes to the corner
  // pixel no longer matter.
  if (Value == tmAuto) SetTransparentColor(clDefault);
  else SetTransparentColor(TransparentColor());
}

// ---------------------------------------------------------------------------------------------
// Files, streams and resources

void TBitmap::LoadBytes(const uint8_t* Data, size_t Size, bool HasFileHeader) {
  // No bytes means an empty bitmap, matching SaveToStream, which writes nothing for one.
  if (Size == 0) {
    TakeImage(0, 0, nullptr, pfDevice, {});
    return;
  }
  TBmpImage Bmp;
  std::string Error;
  const bool Ok = HasFileHeader ? DecodeBmp(Data, Size, Bmp, Error) : DecodeDib(Data, Size, Bmp, Error);
  // Thrown before TakeImage, so data that does not decode leaves the current image untouched.
  if (!Ok) throw EInvalidGraphic(SInvalidBitmap);
  TakeImage(Bmp.Image.Width, Bmp.Image.Height, Bmp.Image.Pixels.data(),
            FormatOfBits(Bmp.BitsPerPixel), std::move(Bmp.Palette));
}

void TBitmap::LoadFromStream(TStream* Stream) {
  // Takes everything up to the end of the stream, so nothing that follows the bitmap can be read
  // afterwards; ReadData uses a length instead.
  const std::vector<uint8_t> Bytes = graphics_detail::ReadRest(Stream);
  LoadBytes(Bytes.data(), Bytes.size(), true);
}

void TBitmap::SaveToStream(TStream* Stream) {
  if (Empty()) return;
  TBmpImage Bmp;
  Bmp.Image = {FWidth, FHeight, std::vector<uint32_t>(FBits, FBits + size_t(FWidth) * FHeight)};
  Bmp.BitsPerPixel = BitsOfFormat(FPixelFormat);
  if (Bmp.BitsPerPixel <= 8) Bmp.Palette = FPalette;
  const std::vector<uint8_t> File = EncodeBmp(Bmp);
  Stream->WriteBuffer(File.data(), int64_t(File.size()));
}

void TBitmap::LoadFromResourceName(HINSTANCE, std::string_view ResName) {
  const TResourceData* Res = FindResourceData(ResName);
  if (!Res) throw EResNotFound(Format(SResNotFound, ResName));
  const auto* Bytes = static_cast<const uint8_t*>(Res->Data);
  // Bitmap resources usually start at the DIB header, without the file header. A 40-byte header
  // begins with the byte 40, so it is not mistaken for "BM".
  const bool HasFileHeader = Res->Size >= 2 && Bytes[0] == 'B' && Bytes[1] == 'M';
  LoadBytes(Bytes, Res->Size, HasFileHeader);
}

void TBitmap::ReadData(TStream* Stream) {
  uint32_t Size = 0;
  Stream->ReadBuffer(&Size, 4);
  // Compared with what is left before the buffer is allocated, as a damaged length could ask for
  // almost 4 GB.
  if (int64_t(Size) > Stream->Size() - Stream->Position()) throw EInvalidGraphic(SInvalidBitmap);
  std::vector<uint8_t> Bytes(Size);
  if (Size > 0) Stream->ReadBuffer(Bytes.data(), Size);
  LoadBytes(Bytes.data(), Bytes.size(), true);
}

void TBitmap::WriteData(TStream* Stream) {
  // The length goes in front of the data, so the file is built in memory to learn its size. An
  // empty bitmap gives length 0, which ReadData turns back into an empty one.
  TMemoryStream File;
  SaveToStream(&File);
  const uint32_t Size = uint32_t(File.Size());
  Stream->WriteBuffer(&Size, 4);
  if (Size > 0) Stream->WriteBuffer(File.Memory(), Size);
}

}  // namespace fw
