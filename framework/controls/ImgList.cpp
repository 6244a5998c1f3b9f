// Image lists: images and masks kept as pixels, split from bitmaps, drawn through two DIB blits
// (the mask ANDed, the image ORed), and streamed in the classic image list data format.
#include "framework/controls/ImgList.h"

#include <algorithm>
#include <cstring>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/controls/ComStrs.h"
#include "framework/win/ImageCodec.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

constexpr uint32_t WhitePixel = 0xFFFFFF;
constexpr int MaxImageSide = 32768;

uint32_t PixelOf(TColor Color) {
  const auto Ref = uint32_t(ColorToRGB(Color));
  return ((Ref & 0xFF) << 16) | (Ref & 0xFF00) | ((Ref >> 16) & 0xFF);
}

// Mixes Percent of B into A, per channel.
uint32_t Blend(uint32_t A, uint32_t B, int Percent) {
  uint32_t Out = 0;
  for (int Shift = 0; Shift <= 16; Shift += 8) {
    const int CA = int((A >> Shift) & 0xFF), CB = int((B >> Shift) & 0xFF);
    Out |= uint32_t(CA + (CB - CA) * Percent / 100) << Shift;
  }
  return Out;
}

// Copies Width x Height top-down pixels to (X, Y) of the context with a raster operation.
void BlitPixels(HDC Dc, int X, int Y, int Width, int Height, const std::vector<uint32_t>& Pixels,
                DWORD Rop) {
  BITMAPINFO Info{};
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(Dc, X, Y, Width, Height, 0, 0, Width, Height, Pixels.data(), &Info,
                DIB_RGB_COLORS, Rop);
}

// Draws the pixels whose Transparent flag is 0 and leaves the others alone: the destination is
// cleared under the opaque pixels (AND with the mask) and the image ORed in.
void BlitMasked(HDC Dc, int X, int Y, int Width, int Height, const std::vector<uint32_t>& Pixels,
                const std::vector<uint8_t>& Transparent) {
  std::vector<uint32_t> AndMask(Pixels.size()), OrImage(Pixels.size());
  for (size_t I = 0; I < Pixels.size(); ++I) {
    AndMask[I] = Transparent[I] ? WhitePixel : 0;
    OrImage[I] = Transparent[I] ? 0 : Pixels[I];
  }
  BlitPixels(Dc, X, Y, Width, Height, AndMask, SRCAND);
  BlitPixels(Dc, X, Y, Width, Height, OrImage, SRCPAINT);
}

// ---- The stream format ------------------------------------------------------------------------

constexpr uint16_t IlMagic = 0x4C49;   // "IL"
constexpr uint16_t IlVersion = 0x0101;
constexpr uint16_t IlcMask = 0x0001;
constexpr uint16_t IlcColor24 = 0x0018;
constexpr uint32_t ClrNone = 0xFFFFFFFF;
constexpr int TileColumns = 4;         // the images lie in rows of four in the bitmaps
constexpr size_t IlHeaderSize = 28;
constexpr size_t BmpFileHeaderSize = 14;

void PutWord(std::vector<uint8_t>& Out, uint16_t V) {
  Out.push_back(uint8_t(V));
  Out.push_back(uint8_t(V >> 8));
}

void PutLong(std::vector<uint8_t>& Out, uint32_t V) {
  PutWord(Out, uint16_t(V));
  PutWord(Out, uint16_t(V >> 16));
}

uint16_t GetWord(const uint8_t* P) { return uint16_t(P[0] | (P[1] << 8)); }
uint32_t GetLong(const uint8_t* P) { return GetWord(P) | (uint32_t(GetWord(P + 2)) << 16); }

[[noreturn]] void ReadFail(const char* Reason) { throw EReadError(Format(SImageReadFail, Reason)); }

// The next BMP file of Data at Pos: its size comes from its file header.
TBmpImage ReadBmp(const std::vector<uint8_t>& Data, size_t& Pos) {
  if (Data.size() - Pos < BmpFileHeaderSize || Data[Pos] != 'B' || Data[Pos + 1] != 'M')
    ReadFail("bitmap expected");
  const uint32_t Size = GetLong(&Data[Pos + 2]);
  if (Size < BmpFileHeaderSize || Size > Data.size() - Pos) ReadFail("bitmap size out of range");
  TBmpImage Bmp;
  std::string Error;
  if (!DecodeBmp(&Data[Pos], Size, Bmp, Error)) ReadFail(Error.c_str());
  Pos += Size;
  return Bmp;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TChangeLink

FW_PUBLISHED(TChangeLink) {}

TChangeLink::~TChangeLink() {
  if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
  if (OnChange.Assigned()) OnChange(FSender);
}

// ---------------------------------------------------------------------------------------------
// TCustomImageList

FW_PUBLISHED(TCustomImageList) {}

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() {
  for (TChangeLink* Link : FLinks) Link->FSender = nullptr;
}

void TCustomImageList::Assign(TPersistent* Source) {
  auto* List = dyn_cast<TCustomImageList>(Source);
  if (!List) {
    TComponent::Assign(Source);
    return;
  }
  FWidth = List->FWidth;
  FHeight = List->FHeight;
  FImages = List->FImages;
  FBkColor = List->FBkColor;
  FBlendColor = List->FBlendColor;
  FDrawingStyle = List->FDrawingStyle;
  FImageType = List->FImageType;
  FMasked = List->FMasked;
  FAllocBy = List->FAllocBy;
  Change();
}

// ---- Size -------------------------------------------------------------------------------------

void TCustomImageList::SetSize(int AWidth, int AHeight) {
  if (AWidth < 1 || AHeight < 1 || AWidth > MaxImageSide || AHeight > MaxImageSide)
    throw EInvalidOperation(Format(SInvalidImageSize, AWidth, AHeight));
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  FImages.clear();
  Change();
}

// ---- Adding and removing ----------------------------------------------------------------------

std::vector<TCustomImageList::TImage> TCustomImageList::Split(TBitmap* Image,
                                                              const TTransparentTest& IsTransparent) const {
  std::vector<TImage> Images;
  if (!Image || Image->Empty()) return Images;
  const int Columns = std::max(1, Image->Width() / FWidth);
  const int Rows = std::min(FHeight, Image->Height());
  for (int Column = 0; Column < Columns; ++Column) {
    TImage Cut;
    Cut.Pixels.assign(size_t(FWidth) * size_t(FHeight), 0);
    Cut.Transparent.assign(Cut.Pixels.size(), 1);
    const int Left = Column * FWidth;
    const int Cols = std::min(FWidth, Image->Width() - Left);
    for (int Y = 0; Y < Rows; ++Y) {
      const uint32_t* Row = std::as_const(*Image).ScanLine(Y);
      for (int X = 0; X < Cols; ++X) {
        const size_t I = size_t(Y) * size_t(FWidth) + size_t(X);
        const uint32_t Pixel = Row[Left + X] & WhitePixel;
        Cut.Pixels[I] = Pixel;
        Cut.Transparent[I] = IsTransparent(Left + X, Y, Pixel) ? 1 : 0;
      }
    }
    Images.push_back(std::move(Cut));
  }
  return Images;
}

std::vector<TCustomImageList::TImage> TCustomImageList::SplitBitmap(TBitmap* Image,
                                                                    TBitmap* Mask) const {
  const bool UseMask = Mask && !Mask->Empty();
  return Split(Image, [&](int X, int Y, uint32_t) {
    if (!UseMask) return false;
    if (X >= Mask->Width() || Y >= Mask->Height()) return true;
    return (std::as_const(*Mask).ScanLine(Y)[X] & WhitePixel) == WhitePixel;
  });
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  return InsertImages(Count(), SplitBitmap(Image, Mask));
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (!Image || Image->Empty()) return -1;
  const TColor Key = MaskColor == clDefault ? Image->TransparentColor() : MaskColor;
  const uint32_t KeyPixel = PixelOf(Key);
  return InsertImages(Count(), Split(Image, [KeyPixel](int, int, uint32_t Pixel) {
                        return Pixel == KeyPixel;
                      }));
}

void TCustomImageList::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
  if (Index != Count()) CheckIndex(Index);
  InsertImages(Index, SplitBitmap(Image, Mask));
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
  CheckIndex(Index);
  std::vector<TImage> Images = SplitBitmap(Image, Mask);
  if (Images.empty()) return;
  FImages[size_t(Index)] = std::move(Images.front());
  Change();
}

int TCustomImageList::InsertImages(int Index, std::vector<TImage> Images) {
  if (Images.empty()) return -1;
  FImages.insert(FImages.begin() + Index, std::make_move_iterator(Images.begin()),
                 std::make_move_iterator(Images.end()));
  Change();
  return Index;
}

void TCustomImageList::Delete(int Index) {
  CheckIndex(Index);
  FImages.erase(FImages.begin() + Index);
  Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  TImage Moved = std::move(FImages[size_t(CurIndex)]);
  FImages.erase(FImages.begin() + CurIndex);
  FImages.insert(FImages.begin() + NewIndex, std::move(Moved));
  Change();
}

void TCustomImageList::Clear() {
  if (FImages.empty()) return;
  FImages.clear();
  Change();
}

void TCustomImageList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(Format(SImageIndexError, Index));
}

// ---- Reading images back ----------------------------------------------------------------------

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) const {
  CheckIndex(Index);
  if (!Image) return;
  Image->SetSize(FWidth, FHeight);
  const TImage& Source = FImages[size_t(Index)];
  const bool Fill = FBkColor != clNone;
  const uint32_t Back = Fill ? PixelOf(FBkColor) : 0;
  for (int Y = 0; Y < FHeight; ++Y) {
    uint32_t* Row = Image->ScanLine(Y);
    for (int X = 0; X < FWidth; ++X) {
      const size_t I = size_t(Y) * size_t(FWidth) + size_t(X);
      if (!Source.Transparent[I]) Row[X] = Source.Pixels[I];
      else if (Fill) Row[X] = Back;
    }
  }
  Image->SetModified(true);
}

void TCustomImageList::GetMask(int Index, TBitmap* Mask) const {
  CheckIndex(Index);
  if (!Mask) return;
  Mask->SetSize(FWidth, FHeight);
  const TImage& Source = FImages[size_t(Index)];
  for (int Y = 0; Y < FHeight; ++Y) {
    uint32_t* Row = Mask->ScanLine(Y);
    for (int X = 0; X < FWidth; ++X)
      Row[X] = Source.Transparent[size_t(Y) * size_t(FWidth) + size_t(X)] ? WhitePixel : 0;
  }
  Mask->SetModified(true);
}

bool TCustomImageList::IsTransparentPixel(int Index, int X, int Y) const {
  CheckIndex(Index);
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return true;
  return FImages[size_t(Index)].Transparent[size_t(Y) * size_t(FWidth) + size_t(X)] != 0;
}

// ---- Drawing ----------------------------------------------------------------------------------

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) const {
  Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle Style,
                            TImageType Type, bool Enabled) const {
  if (!Canvas || Index < 0 || Index >= Count()) return;
  const TImage& Image = FImages[size_t(Index)];
  if (!Enabled) DrawEmbossed(Canvas, X, Y, Image);
  else DrawPixels(Canvas, X, Y, Image, Style, Type);
}

void TCustomImageList::DrawPixels(TCanvas* Canvas, int X, int Y, const TImage& Image,
                                  TDrawingStyle Style, TImageType Type) const {
  HDC Dc = Canvas->Handle();
  if (Type == itMask) {
    std::vector<uint32_t> Mask(Image.Pixels.size());
    for (size_t I = 0; I < Mask.size(); ++I) Mask[I] = Image.Transparent[I] ? WhitePixel : 0;
    BlitPixels(Dc, X, Y, FWidth, FHeight, Mask, SRCCOPY);
    return;
  }
  std::vector<uint32_t> Pixels = Image.Pixels;
  if (Style == dsFocus || Style == dsSelected) {
    const uint32_t With = PixelOf(FBlendColor == clNone ? clHighlight : FBlendColor);
    const int Percent = Style == dsSelected ? 50 : 25;
    for (uint32_t& P : Pixels) P = Blend(P, With, Percent);
  }
  const bool Opaque = !FMasked || (Style != dsTransparent && FBkColor != clNone);
  if (!Opaque) {
    BlitMasked(Dc, X, Y, FWidth, FHeight, Pixels, Image.Transparent);
    return;
  }
  if (FMasked) {
    const uint32_t Back = PixelOf(FBkColor);
    for (size_t I = 0; I < Pixels.size(); ++I)
      if (Image.Transparent[I]) Pixels[I] = Back;
  }
  BlitPixels(Dc, X, Y, FWidth, FHeight, Pixels, SRCCOPY);
}

// The classic disabled look: every opaque pixel that is not white is ink, drawn once in the
// highlight colour one pixel down and right and once in the shadow colour on top.
void TCustomImageList::DrawEmbossed(TCanvas* Canvas, int X, int Y, const TImage& Image) const {
  std::vector<uint8_t> NoInk(Image.Pixels.size());
  for (size_t I = 0; I < NoInk.size(); ++I)
    NoInk[I] = (Image.Transparent[I] && FMasked) || Image.Pixels[I] == WhitePixel ? 1 : 0;
  HDC Dc = Canvas->Handle();
  const std::vector<uint32_t> Highlight(NoInk.size(), PixelOf(clBtnHighlight));
  const std::vector<uint32_t> Shadow(NoInk.size(), PixelOf(clBtnShadow));
  BlitMasked(Dc, X + 1, Y + 1, FWidth, FHeight, Highlight, NoInk);
  BlitMasked(Dc, X, Y, FWidth, FHeight, Shadow, NoInk);
}

// ---- Settings ---------------------------------------------------------------------------------

void TCustomImageList::SetBkColor(TColor Value) {
  if (FBkColor == Value) return;
  FBkColor = Value;
  Change();
}

void TCustomImageList::SetBlendColor(TColor Value) {
  if (FBlendColor == Value) return;
  FBlendColor = Value;
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (FDrawingStyle == Value) return;
  FDrawingStyle = Value;
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (FImageType == Value) return;
  FImageType = Value;
  Change();
}

void TCustomImageList::SetMasked(bool Value) {
  if (FMasked == Value) return;
  FMasked = Value;
  Change();
}

// ---- Change listeners -------------------------------------------------------------------------

void TCustomImageList::RegisterChanges(TChangeLink* Link) {
  if (!Link || Link->FSender == this) return;
  if (Link->FSender) Link->FSender->UnRegisterChanges(Link);
  Link->FSender = this;
  FLinks.push_back(Link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Link) {
  auto Found = std::find(FLinks.begin(), FLinks.end(), Link);
  if (Found == FLinks.end()) return;
  FLinks.erase(Found);
  Link->FSender = nullptr;
}

void TCustomImageList::BeginUpdate() { ++FUpdateCount; }

void TCustomImageList::EndUpdate() {
  if (FUpdateCount == 0 || --FUpdateCount > 0 || !FChanged) return;
  FChanged = false;
  Change();
}

void TCustomImageList::Change() {
  if (FUpdateCount > 0) {
    FChanged = true;
    return;
  }
  // A listener may unregister itself (or another) while it is told: walk a copy and skip the
  // links that left meanwhile.
  const std::vector<TChangeLink*> Links = FLinks;
  for (TChangeLink* Link : Links)
    if (std::find(FLinks.begin(), FLinks.end(), Link) != FLinks.end()) Link->Change();
  if (OnChange.Assigned()) OnChange(this);
}

// ---- Streaming --------------------------------------------------------------------------------

void TCustomImageList::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Bitmap", [this](TStream* Stream) { ReadData(Stream); },
      [this](TStream* Stream) { WriteData(Stream); }, Count() > 0);
}

void TCustomImageList::WriteData(TStream* Stream) {
  const int Slots = std::max(TileColumns, (Count() + TileColumns - 1) / TileColumns * TileColumns);
  TBmpImage Image, Mask;
  Image.Image.Width = Mask.Image.Width = FWidth * TileColumns;
  Image.Image.Height = Mask.Image.Height = FHeight * (Slots / TileColumns);
  Image.Image.Pixels.assign(size_t(Image.Image.Width) * size_t(Image.Image.Height), 0);
  Mask.Image.Pixels.assign(Image.Image.Pixels.size(), WhitePixel);
  Image.BitsPerPixel = 24;
  Mask.BitsPerPixel = 1;
  Mask.Palette = {0x000000, WhitePixel};
  for (int Index = 0; Index < Count(); ++Index) {
    const TImage& Source = FImages[size_t(Index)];
    const int Left = (Index % TileColumns) * FWidth, Top = (Index / TileColumns) * FHeight;
    for (int Y = 0; Y < FHeight; ++Y)
      for (int X = 0; X < FWidth; ++X) {
        const size_t From = size_t(Y) * size_t(FWidth) + size_t(X);
        const size_t To = size_t(Top + Y) * size_t(Image.Image.Width) + size_t(Left + X);
        Image.Image.Pixels[To] = Source.Transparent[From] ? 0 : Source.Pixels[From];
        Mask.Image.Pixels[To] = Source.Transparent[From] ? WhitePixel : 0;
      }
  }
  std::vector<uint8_t> Out;
  PutWord(Out, IlMagic);
  PutWord(Out, IlVersion);
  PutWord(Out, uint16_t(Count()));
  PutWord(Out, uint16_t(Slots));
  PutWord(Out, uint16_t(std::clamp(FAllocBy, 0, 0xFFFF)));
  PutWord(Out, uint16_t(FWidth));
  PutWord(Out, uint16_t(FHeight));
  PutLong(Out, FBkColor == clNone ? ClrNone : uint32_t(ColorToRGB(FBkColor)));
  PutWord(Out, IlcColor24 | IlcMask);
  for (int I = 0; I < 4; ++I) PutWord(Out, 0xFFFF);
  for (const TBmpImage* Bmp : {&Image, &Mask}) {
    const std::vector<uint8_t> File = EncodeBmp(*Bmp);
    Out.insert(Out.end(), File.begin(), File.end());
  }
  Stream->WriteBuffer(Out.data(), int64_t(Out.size()));
}

void TCustomImageList::ReadData(TStream* Stream) {
  const int64_t Size = Stream->Size() - Stream->Position();
  std::vector<uint8_t> Data(size_t(std::max<int64_t>(0, Size)));
  if (!Data.empty()) Stream->ReadBuffer(Data.data(), int64_t(Data.size()));
  if (Data.size() < IlHeaderSize || GetWord(&Data[0]) != IlMagic) ReadFail("no image list header");
  const int ImageCount = GetWord(&Data[4]);
  const int Grow = GetWord(&Data[8]);
  const int CX = GetWord(&Data[10]), CY = GetWord(&Data[12]);
  const uint32_t Back = GetLong(&Data[14]);
  const uint16_t Flags = GetWord(&Data[18]);
  if (CX < 1 || CY < 1) ReadFail("image size of zero");
  size_t Pos = IlHeaderSize;
  const TBmpImage Image = ReadBmp(Data, Pos);
  TBmpImage Mask;
  if (Flags & IlcMask) Mask = ReadBmp(Data, Pos);
  const int Columns = Image.Image.Width / CX;
  const int Rows = Image.Image.Height / CY;
  if (ImageCount > 0 && (Columns < 1 || int64_t(Columns) * Rows < ImageCount))
    ReadFail("fewer images in the bitmap than the header counts");
  const bool HasMask = Flags & IlcMask;
  if (HasMask && (Mask.Image.Width < Columns * CX || Mask.Image.Height < Rows * CY))
    ReadFail("mask smaller than the images");

  std::vector<TImage> Images(static_cast<size_t>(ImageCount));
  for (int Index = 0; Index < ImageCount; ++Index) {
    TImage& Target = Images[size_t(Index)];
    Target.Pixels.resize(size_t(CX) * size_t(CY));
    Target.Transparent.resize(Target.Pixels.size());
    const int Left = (Index % Columns) * CX, Top = (Index / Columns) * CY;
    for (int Y = 0; Y < CY; ++Y)
      for (int X = 0; X < CX; ++X) {
        const size_t To = size_t(Y) * size_t(CX) + size_t(X);
        Target.Pixels[To] = Image.Image.Pixels[size_t(Top + Y) * size_t(Image.Image.Width) + size_t(Left + X)] & WhitePixel;
        Target.Transparent[To] =
            HasMask && (Mask.Image.Pixels[size_t(Top + Y) * size_t(Mask.Image.Width) + size_t(Left + X)] & WhitePixel) == WhitePixel;
      }
  }
  FWidth = CX;
  FHeight = CY;
  FAllocBy = Grow;
  FBkColor = Back == ClrNone ? clNone : TColor(int32_t(Back & 0xFFFFFF));
  FImages = std::move(Images);
  Change();
}

// ---------------------------------------------------------------------------------------------
// TImageList

FW_PUBLISHED(TImageList) {
  p.Property("BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor).Default(clNone);
  p.Property("BkColor", &TImageList::BkColor, &TImageList::SetBkColor).Default(clNone);
  p.Property("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy).Default(4);
  p.Property("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle).Default(dsNormal);
  p.Property("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
  p.Property("ImageType", &TImageList::ImageType, &TImageList::SetImageType).Default(itImage);
  p.Property("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(true);
  p.Event("OnChange", &TImageList::OnChange);
  p.Property("ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages).Default(false);
  p.Property("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
}

}  // namespace fw
