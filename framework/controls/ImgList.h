// Image lists: many small images of one size with their masks, drawn by index by tree views,
// menus and toolbars, and kept in component streams.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"

namespace fw {

class TCustomImageList;

// How the image list draws an image: the normal look keeps the mask; the selected look blends
// the image half with the highlight colour.
enum TDrawingStyle : uint8_t { dsFocus, dsSelected, dsNormal, dsTransparent };
FW_ENUM(TDrawingStyle, dsFocus, dsSelected, dsNormal, dsTransparent)

enum TImageType : uint8_t { itImage, itMask };
FW_ENUM(TImageType, itImage, itMask)

// A listener of an image list's changes: a control that draws the list's images holds one and
// repaints in OnChange. The list does not own its links; a link unregisters itself when it goes.
class TChangeLink : public TObject {
  FW_OBJECT(TChangeLink, TObject)
public:
  TChangeLink() = default;
  ~TChangeLink() override;

  TCustomImageList* Sender() const { return FSender; }
  void Change();

  TNotifyEvent OnChange;

private:
  friend class TCustomImageList;
  TCustomImageList* FSender = nullptr;
};

// ---- TCustomImageList ---------------------------------------------------------------------

// Images of Width x Height pixels, each with a mask that says which pixels are transparent
// (white in the mask, as the classic lists keep it). Bitmaps wider than one image are split
// into as many images as fit side by side; a bitmap narrower than Width gives one image padded
// with transparent pixels. A bad index raises EInvalidOperation ("Invalid ImageList Index 5").
class TCustomImageList : public TComponent {
  FW_COMPONENT(TCustomImageList, TComponent)
public:
  explicit TCustomImageList(TComponent* AOwner);
  ~TCustomImageList() override;
  // Copies another list's size, settings and images.
  void Assign(TPersistent* Source) override;

  // Size: changing it clears the images, since they no longer fit.
  int Width() const { return FWidth; }
  void SetWidth(int Value) { SetSize(Value, FHeight); }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { SetSize(FWidth, Value); }
  // EInvalidOperation ("Invalid image size") for sides below 1 or above 32768.
  void SetSize(int AWidth, int AHeight);
  int Count() const { return int(FImages.size()); }

  // Adding, replacing and removing. Add and AddMasked return the index of the first image
  // added. Mask is a bitmap of the same layout, white where the image is transparent; nullptr
  // makes every pixel opaque. AddMasked takes MaskColor's pixels as transparent; clDefault
  // means the bitmap's own transparent colour (its bottom-left pixel unless it fixes one).
  // An empty bitmap adds nothing and gives -1.
  int Add(TBitmap* Image, TBitmap* Mask);
  int AddMasked(TBitmap* Image, TColor MaskColor);
  void Insert(int Index, TBitmap* Image, TBitmap* Mask);
  void Replace(int Index, TBitmap* Image, TBitmap* Mask);
  void Delete(int Index);
  void Move(int CurIndex, int NewIndex);
  void Clear();

  // Reading images back. GetBitmap draws the image onto Image made Width x Height: transparent
  // pixels keep what Image had there, or take BkColor when the list has one. GetMask gives the
  // mask (white where transparent, black elsewhere).
  void GetBitmap(int Index, TBitmap* Image) const;
  void GetMask(int Index, TBitmap* Mask) const;
  // True when the pixel of the image is transparent; out-of-range pixels are.
  bool IsTransparentPixel(int Index, int X, int Y) const;

  // Drawing at (X, Y) of Canvas; an index outside the list draws nothing. A disabled image is
  // drawn embossed in the 3D shadow and highlight colours; dsSelected and dsFocus blend it with
  // BlendColor (the highlight colour when that is clNone); itMask draws the mask.
  void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true) const;
  void Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle Style, TImageType Type,
            bool Enabled) const;

  // Settings
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value);
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor Value);
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value);
  // Off: images are drawn opaque, masks ignored.
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value);
  // The number of images room is made for at a time (kept for the stream).
  int AllocBy() const { return FAllocBy; }
  void SetAllocBy(int Value) { FAllocBy = Value; }
  bool ShareImages() const { return FShareImages; }
  void SetShareImages(bool Value) { FShareImages = Value; }

  // Change listeners (see TChangeLink)
  void RegisterChanges(TChangeLink* Link);
  void UnRegisterChanges(TChangeLink* Link);
  // Changes between BeginUpdate and EndUpdate are reported once, at the end.
  void BeginUpdate();
  void EndUpdate();

  // Events
  TNotifyEvent OnChange;

protected:
  // Fires OnChange and tells every link.
  virtual void Change();
  // The images go into streams as "Bitmap": the classic image list data (an "IL" header, the
  // images as a 24-bit bitmap of four columns and the masks as a monochrome bitmap).
  void DefineProperties(TFiler* Filer) override;

private:
  struct TImage {
    std::vector<uint32_t> Pixels;        // Width x Height, 0x00RRGGBB, rows top-down
    std::vector<uint8_t> Transparent;    // 1 where the pixel is transparent
  };

  // Building images from bitmaps: the test says which pixel (bitmap coordinates) is
  // transparent.
  using TTransparentTest = std::function<bool(int X, int Y, uint32_t Pixel)>;
  std::vector<TImage> Split(TBitmap* Image, const TTransparentTest& IsTransparent) const;
  std::vector<TImage> SplitBitmap(TBitmap* Image, TBitmap* Mask) const;
  int InsertImages(int Index, std::vector<TImage> Images);
  void CheckIndex(int Index) const;

  // Drawing
  void DrawPixels(TCanvas* Canvas, int X, int Y, const TImage& Image, TDrawingStyle Style,
                  TImageType Type) const;
  void DrawEmbossed(TCanvas* Canvas, int X, int Y, const TImage& Image) const;

  // Streaming
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);

  int FWidth = 16;
  int FHeight = 16;
  std::vector<TImage> FImages;
  std::vector<TChangeLink*> FLinks;      // not owned
  TColor FBkColor = clNone;
  TColor FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  int FAllocBy = 4;
  bool FShareImages = false;
  int FUpdateCount = 0;
  bool FChanged = false;                 // a change waits for EndUpdate
};

// The image list of forms: TCustomImageList with its properties published.
class TImageList : public TCustomImageList {
  FW_COMPONENT(TImageList, TCustomImageList)
public:
  explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
};

}  // namespace fw
