// The graphics unit: colours and cursors with their identifiers, pens, brushes and fonts, the
// canvas over a device context, and the images (bitmaps, icons, pictures) and their files.
//
// Sections: colours · cursors · character sets · graphics objects (pen, brush, font) · canvas ·
// graphics (TGraphic, TBitmap, TIcon) · pictures and file formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Classes.h"
#include "framework/graphics/Forward.h"
#include "framework/win/WinTypes.h"

namespace fw {

class TStream;

// Receives one identifier at a time from GetColorValues and GetCursorValues.
using TGetStrProc = std::function<void(const std::string& S)>;

// ---------------------------------------------------------------------------------------------
// Colours: 0x00BBGGRR (red in the low byte), system colours with the top bit set and the
// system colour index in the low byte.

enum TColor : int32_t {};
// Declared by hand rather than with FW_INTEGER_TYPE: the definition also registers the colour
// identifiers with the streams, so any use of the type brings them along.
const TTypeInfo* FwTypeInfo(TColor*);

constexpr TColor SystemColor(int Index) { return TColor(int32_t(0x80000000u | uint32_t(Index))); }

constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION);

constexpr TColor clBlack = TColor(0x000000);
constexpr TColor clMaroon = TColor(0x000080);
constexpr TColor clGreen = TColor(0x008000);
constexpr TColor clOlive = TColor(0x008080);
constexpr TColor clNavy = TColor(0x800000);
constexpr TColor clPurple = TColor(0x800080);
constexpr TColor clTeal = TColor(0x808000);
constexpr TColor clGray = TColor(0x808080);
constexpr TColor clSilver = TColor(0xC0C0C0);
constexpr TColor clRed = TColor(0x0000FF);
constexpr TColor clLime = TColor(0x00FF00);
constexpr TColor clYellow = TColor(0x00FFFF);
constexpr TColor clBlue = TColor(0xFF0000);
constexpr TColor clFuchsia = TColor(0xFF00FF);
constexpr TColor clAqua = TColor(0xFFFF00);
constexpr TColor clLtGray = TColor(0xC0C0C0);
constexpr TColor clDkGray = TColor(0x808080);
constexpr TColor clWhite = TColor(0xFFFFFF);
constexpr TColor clMoneyGreen = TColor(0xC0DCC0);
constexpr TColor clSkyBlue = TColor(0xF0CAA6);
constexpr TColor clCream = TColor(0xF0FBFF);
constexpr TColor clMedGray = TColor(0xA4A0A0);
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);

// Identifiers. clLtGray and clDkGray share the values of clSilver and clGray and have no
// identifiers of their own; neither has clDefault, so lists built from values skip it.
bool ColorToIdent(int32_t Color, std::string& Ident);
bool IdentToColor(std::string_view Ident, int32_t& Color);   // any letter case
// The identifier, else "$00BBGGRR" (eight hex digits).
std::string ColorToString(TColor Color);
// An identifier, else a number in the framework's integer syntax ("255", "$00FF0000");
// EConvertError for any other text.
TColor StringToColor(std::string_view S);
// Every identifier once: the sixteen basic colours, the four extended ones, the system colours
// by their index, then clNone.
void GetColorValues(const TGetStrProc& Proc);
// The RGB value (0x00BBGGRR) of a colour: system colours through the current system palette.
int32_t ColorToRGB(TColor Color);

// ---------------------------------------------------------------------------------------------
// Cursors: the standard ones are negative, 0 is the control's default.

enum TCursor : int16_t {};
// As for TColor: the definition also registers the cursor identifiers.
const TTypeInfo* FwTypeInfo(TCursor*);

constexpr TCursor crDefault = TCursor(0);
constexpr TCursor crNone = TCursor(-1);
constexpr TCursor crArrow = TCursor(-2);
constexpr TCursor crCross = TCursor(-3);
constexpr TCursor crIBeam = TCursor(-4);
constexpr TCursor crSizeNESW = TCursor(-6);
constexpr TCursor crSizeNS = TCursor(-7);
constexpr TCursor crSizeNWSE = TCursor(-8);
constexpr TCursor crSizeWE = TCursor(-9);
constexpr TCursor crUpArrow = TCursor(-10);
constexpr TCursor crHourGlass = TCursor(-11);
constexpr TCursor crDrag = TCursor(-12);
constexpr TCursor crNoDrop = TCursor(-13);
constexpr TCursor crHSplit = TCursor(-14);
constexpr TCursor crVSplit = TCursor(-15);
constexpr TCursor crMultiDrag = TCursor(-16);
constexpr TCursor crSQLWait = TCursor(-17);
constexpr TCursor crNo = TCursor(-18);
constexpr TCursor crAppStart = TCursor(-19);
constexpr TCursor crHelp = TCursor(-20);
constexpr TCursor crHandPoint = TCursor(-21);
constexpr TCursor crSizeAll = TCursor(-22);
constexpr TCursor crSize = crSizeAll;   // the older name of the same cursor

// Identifiers. crSize is read as crSizeAll; the value's name is always crSizeAll.
bool CursorToIdent(int32_t Cursor, std::string& Ident);
bool IdentToCursor(std::string_view Ident, int32_t& Cursor);
std::string CursorToString(TCursor Cursor);   // the identifier, else the decimal value
// An identifier, else a number from -32768 to 32767; EConvertError for other text.
TCursor StringToCursor(std::string_view S);
// Every identifier once, crDefault first and then by falling value.
void GetCursorValues(const TGetStrProc& Proc);
// The windowing layer's cursor shown for a standard cursor; nullptr for crNone and for
// values that are not standard cursors (the screen's own cursor list maps those).
HCURSOR CursorHandle(TCursor Cursor);

// ---------------------------------------------------------------------------------------------
// Character sets of fonts: a byte, with identifiers (DEFAULT_CHARSET ...) in streams.

using TFontCharset = uint8_t;
const TTypeInfo* FontCharsetTypeInfo();   // "TFontCharset"; registers the identifiers
bool CharsetToIdent(int32_t Charset, std::string& Ident);
bool IdentToCharset(std::string_view Ident, int32_t& Charset);

// ---------------------------------------------------------------------------------------------
// Graphics objects.

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
FW_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)

enum TPenMode : uint8_t {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
  pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
FW_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
        pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)

enum TBrushStyle : uint8_t {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
FW_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
        bsDiagCross)

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
FW_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
FW_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;
FW_SET(TFontStyles, TFontStyle)

using TFontName = std::string;

// The base of pens, brushes and fonts: a value whose owner hears of every change through
// OnChange, and whose handle in the windowing layer is made on first use and remade after a
// change. A handle stays valid until the next change of the object or its destruction.
class TGraphicsObject : public TPersistent {
  FW_OBJECT(TGraphicsObject, TPersistent)
public:
  // Events: the owner's hook (a canvas, a control), not a user's slot.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
  virtual void Changed();

private:
  TNotifyEvent FOnChange;
};

class TPen : public TGraphicsObject {
  FW_OBJECT(TPen, TGraphicsObject)
public:
  TPen() = default;
  ~TPen() override;
  void Assign(TPersistent* Source) override;

  // Properties
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);   // negative widths are ignored, as in the classic pen

  // Windowing layer
  HPEN Handle() const;
  bool HandleAllocated() const { return FHandle != nullptr; }

private:
  void DataChanged();

  TColor FColor = clBlack;
  TPenMode FMode = pmCopy;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
  mutable HPEN FHandle = nullptr;
};

class TBrush : public TGraphicsObject {
  FW_OBJECT(TBrush, TGraphicsObject)
public:
  TBrush() = default;
  ~TBrush() override;
  void Assign(TPersistent* Source) override;

  // Properties. Setting a colour on a clear brush makes it solid, as the classic brush does.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // A pattern brush: the brush keeps its own copy of Value (nullptr removes the pattern), so
  // the caller's bitmap may go at any time. Changing the caller's bitmap later does not change
  // the brush.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(TBitmap* Value);

  // Windowing layer
  HBRUSH Handle() const;
  bool HandleAllocated() const { return FHandle != nullptr; }

private:
  void DataChanged();

  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  std::unique_ptr<TBitmap> FBitmap;
  mutable HBRUSH FHandle = nullptr;
};

class TFont : public TGraphicsObject {
  FW_OBJECT(TFont, TGraphicsObject)
public:
  TFont() = default;
  ~TFont() override;
  // Takes everything from another font; when the pixels per inch differ, the point size is
  // kept and the height follows this font's resolution.
  void Assign(TPersistent* Source) override;

  // Properties
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // Pixels: negative for the character height, positive for the cell height.
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);   // an empty name is ignored
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  // Points: Height = -MulDiv(Size, PixelsPerInch, 72).
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);   // values below 1 are ignored

  // Windowing layer
  HFONT Handle() const;
  bool HandleAllocated() const { return FHandle != nullptr; }

private:
  void DataChanged();

  TFontCharset FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  int FHeight = -11;
  TFontName FName = "MS Sans Serif";
  TFontPitch FPitch = fpDefault;
  TFontStyles FStyle;
  int FPixelsPerInch = 96;
  mutable HFONT FHandle = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The canvas: drawing on a device context with a pen, a brush and a font. The canvas does not
// own its context; it selects its pen, brush and font into it before each drawing call that
// needs them (and again after they change) and selects the stock objects back when the context
// goes.

enum TCanvasStates : uint8_t { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

// The raster operation of CopyRect and Draw: the windowing layer's ternary codes.
using TCopyMode = int32_t;
constexpr TCopyMode cmBlackness = TCopyMode(BLACKNESS);
constexpr TCopyMode cmDstInvert = TCopyMode(DSTINVERT);
constexpr TCopyMode cmMergeCopy = TCopyMode(MERGECOPY);
constexpr TCopyMode cmMergePaint = TCopyMode(MERGEPAINT);
constexpr TCopyMode cmNotSrcCopy = TCopyMode(NOTSRCCOPY);
constexpr TCopyMode cmNotSrcErase = TCopyMode(NOTSRCERASE);
constexpr TCopyMode cmPatCopy = TCopyMode(PATCOPY);
constexpr TCopyMode cmPatInvert = TCopyMode(PATINVERT);
constexpr TCopyMode cmPatPaint = TCopyMode(PATPAINT);
constexpr TCopyMode cmSrcAnd = TCopyMode(SRCAND);
constexpr TCopyMode cmSrcCopy = TCopyMode(SRCCOPY);
constexpr TCopyMode cmSrcErase = TCopyMode(SRCERASE);
constexpr TCopyMode cmSrcInvert = TCopyMode(SRCINVERT);
constexpr TCopyMode cmSrcPaint = TCopyMode(SRCPAINT);
constexpr TCopyMode cmWhiteness = TCopyMode(WHITENESS);

class TCanvas : public TPersistent {
  FW_OBJECT(TCanvas, TPersistent)
public:
  TCanvas();
  ~TCanvas() override;

  // Lines and shapes: the pen draws the outlines, the brush fills.
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Polyline(const std::vector<TPoint>& Points);
  void Polygon(const std::vector<TPoint>& Points);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  // Parts of the ellipse in (X1, Y1)-(X2, Y2), counter-clockwise from the ray through (X3, Y3)
  // to the ray through (X4, Y4): the arc alone, closed by its chord, or as a pie slice.
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void FillRect(const TRect& Rect);            // the brush, no outline
  void FrameRect(const TRect& Rect);           // a one-pixel border in the brush
  void DrawFocusRect(const TRect& Rect);       // dotted XOR: drawing it twice removes it
  TColor Pixels(int X, int Y);                 // CLR_INVALID (as a TColor) outside the clip
  void SetPixels(int X, int Y, TColor Value);

  // Text, in the font, on the brush's colour unless the brush is clear
  void TextOut(int X, int Y, std::string_view Text);   // moves PenPos past the text
  void TextRect(const TRect& Rect, int X, int Y, std::string_view Text);   // clipped to Rect
  TSize TextExtent(std::string_view Text);
  int TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
  int TextHeight(std::string_view Text) { return TextExtent(Text).cy; }
  // ETO_* flags added to every TextOut and TextRect.
  int TextFlags() const { return FTextFlags; }
  void SetTextFlags(int Value) { FTextFlags = Value; }

  // Images
  void Draw(int X, int Y, TGraphic* Graphic);   // nothing for nullptr or an empty graphic
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Copies Source of Canvas onto Dest of this canvas with CopyMode, stretching as needed.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
  // Copies Source of Bitmap onto Dest, with the pixels of Color replaced by the brush.
  void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);

  // State
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  TRect ClipRect();                             // the clip box in logical coordinates

  // The device context. Handle() asks CreateHandle for one when there is none and raises
  // EInvalidOperation ("Canvas does not allow drawing") when it still has none.
  HDC Handle();
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Selects the stock objects back into the context and forgets what was selected, so the
  // next drawing call selects the pen, brush and font again.
  void Refresh();

  // Locking: one thread draws here, so locks only count.
  void Lock() { ++FLockCount; }
  void Unlock() { --FLockCount; }
  bool TryLock() { Lock(); return true; }
  int LockCount() const { return FLockCount; }

  // Events
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(const TNotifyEvent& Value) { FOnChanging = Value; }

protected:
  // Called when a drawing call needs a context and there is none: a control's canvas gets
  // its window's context here; the plain canvas has none to offer.
  virtual void CreateHandle() {}
  // Around every drawing call.
  virtual void Changing();
  virtual void Changed();
  // Makes sure the context exists and has the pen, brush and font of ReqState selected.
  void RequiredState(TCanvasState ReqState);
  TCanvasState State() const { return FState; }

private:
  // Changing, the tools selected, the call, Changed: the frame of every drawing call.
  template <class F> void Drawing(TCanvasState Tools, F&& Call);
  void CreatePen();
  void CreateBrush();
  void CreateFont();
  void DeselectHandles();
  void PenChanged(TObject* Sender);
  void BrushChanged(TObject* Sender);
  void FontChanged(TObject* Sender);

  HDC FHandle = nullptr;
  TCanvasState FState;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TFont> FFont;
  TCopyMode FCopyMode = cmSrcCopy;
  int FTextFlags = 0;
  int FLockCount = 0;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
};

// Keeps a canvas's pen, brush, font and copy mode and puts them back when it goes, so a
// drawing helper can change them freely.
class TCanvasSaver {
public:
  explicit TCanvasSaver(TCanvas* Canvas);
  ~TCanvasSaver();
  TCanvasSaver(const TCanvasSaver&) = delete;
  TCanvasSaver& operator=(const TCanvasSaver&) = delete;

private:
  TCanvas* FCanvas;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TCopyMode FCopyMode;
};

// ---------------------------------------------------------------------------------------------
// Graphics: images that a canvas draws and files hold.

class TGraphic : public TPersistent {
  FW_OBJECT(TGraphic, TPersistent)
public:
  // Size and state
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual void SetWidth(int Value) = 0;
  virtual int Height() const = 0;
  virtual void SetHeight(int Value) = 0;
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);
  bool Modified() const { return FModified; }
  void SetModified(bool Value);

  // Files and streams. A damaged image raises EInvalidGraphic; SaveToFile replaces the file
  // atomically, so a failed save leaves the old file as it was.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  virtual void LoadFromStream(TStream* Stream) = 0;   // from the position to the end
  virtual void SaveToStream(TStream* Stream) = 0;
  // "Data" in component streams, when the graphic is a published property itself (a glyph).
  void DefineProperties(TFiler* Filer) override;

  // Events
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
  friend class TCanvas;
  friend class TPicture;

  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
  // Marks the graphic modified and tells the owner.
  virtual void Changed();
  // The bytes of "Data": by default the graphic's file form.
  virtual void ReadData(TStream* Stream) { LoadFromStream(Stream); }
  virtual void WriteData(TStream* Stream) { SaveToStream(Stream); }

private:
  bool FTransparent = false;
  bool FModified = false;
  TNotifyEvent FOnChange;
};

// Colour depths of a bitmap. In memory every bitmap holds 32-bit pixels; the format says how
// many bits its file uses, and reducing it maps the pixels to the colours the file can hold.
enum TPixelFormat : uint8_t {
  pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom
};
FW_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom)

enum TTransparentMode : uint8_t { tmAuto, tmFixed };
FW_ENUM(TTransparentMode, tmAuto, tmFixed)

class TBitmap : public TGraphic {
  FW_OBJECT(TBitmap, TGraphic)
public:
  TBitmap();
  ~TBitmap() override;
  // Copies another bitmap (pixels, format, palette, transparency) or clears for nullptr.
  void Assign(TPersistent* Source) override;

  // Size and format
  bool Empty() const override { return FWidth == 0 || FHeight == 0; }
  int Width() const override { return FWidth; }
  void SetWidth(int Value) override { SetSize(Value, FHeight); }
  int Height() const override { return FHeight; }
  void SetHeight(int Value) override { SetSize(FWidth, Value); }
  // Keeps the pixels that still fit; new ones are white. EInvalidGraphic for a negative or
  // huge size.
  void SetSize(int AWidth, int AHeight);
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  // EInvalidGraphic for pfCustom.
  void SetPixelFormat(TPixelFormat Value);
  bool Monochrome() const { return FPixelFormat == pf1bit; }
  void SetMonochrome(bool Value);   // true: black and white (pf1bit); false: pfDevice
  // The colours of a 1-, 4- or 8-bit file (0x00RRGGBB); empty otherwise.
  const std::vector<uint32_t>& Palette() const { return FPalette; }

  // Pixels
  TCanvas* Canvas();
  // A row of 0x00RRGGBB pixels, top row 0; writes show at once on the canvas. EInvalidGraphic
  // for a row outside the bitmap.
  uint32_t* ScanLine(int Row);
  const uint32_t* ScanLine(int Row) const;
  HBITMAP Handle() const { return FHandle; }   // nullptr while the bitmap is empty

  // Transparency: Draw leaves out the pixels of TransparentColor when Transparent is set.
  // With tmAuto the colour is that of the bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value);   // also switches to tmFixed; clDefault to tmAuto
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);

  // Files, streams and resources: BMP files of 1, 4, 8, 16, 24 and 32 bits.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // A bitmap registered with RegisterResource: a BMP file or a bare DIB. Instance is kept for
  // the classic call's shape: the program has one set of resources. EResNotFound when there
  // is no such resource, EInvalidGraphic when it is not a bitmap.
  void LoadFromResourceName(HINSTANCE Instance, std::string_view ResName);

protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  // "Data" holds the size of the file as 4 bytes, then the file.
  void ReadData(TStream* Stream) override;
  void WriteData(TStream* Stream) override;

private:
  class TBitmapCanvas;
  friend class TBitmapCanvas;

  void LoadBytes(const uint8_t* Data, size_t Size, bool HasFileHeader);
  void TakeImage(int AWidth, int AHeight, const uint32_t* Pixels, TPixelFormat Format,
                 std::vector<uint32_t> Palette);
  void Reallocate(int AWidth, int AHeight);
  void FreeContext();
  HDC DrawingContext();   // the canvas's context, for blits from this bitmap
  static TPixelFormat FormatOfBits(int BitsPerPixel);

  int FWidth = 0;
  int FHeight = 0;
  TPixelFormat FPixelFormat = pfDevice;
  std::vector<uint32_t> FPalette;
  HBITMAP FHandle = nullptr;
  uint32_t* FBits = nullptr;   // the pixels of FHandle, rows top-down
  std::unique_ptr<TBitmapCanvas> FCanvas;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
};

// An icon: a colour image and a mask of the pixels it leaves transparent. Loaded from and
// saved to .ico files (the largest, deepest image of a file is taken; PNG-compressed images
// are read without their alpha, so they draw opaque).
class TIcon : public TGraphic {
  FW_OBJECT(TIcon, TGraphic)
public:
  TIcon();
  ~TIcon() override;
  // Copies an icon, or makes one of a bitmap: transparent where the bitmap's transparent
  // colour is when the bitmap is Transparent, otherwise opaque. nullptr clears.
  void Assign(TPersistent* Source) override;

  // Size: an icon's size comes from its image only (EInvalidGraphic on setting it).
  bool Empty() const override;
  int Width() const override;
  void SetWidth(int Value) override;
  int Height() const override;
  void SetHeight(int Value) override;

  // The parts: the colour image, and the mask (white where transparent, black elsewhere).
  const TBitmap* Image() const { return FImage.get(); }
  const TBitmap* Mask() const { return FMask.get(); }
  bool IsTransparentAt(int X, int Y) const;

  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

protected:
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;

private:
  void SetParts(int AWidth, int AHeight, const std::vector<uint32_t>& Pixels,
                const std::vector<uint8_t>& Transparent);

  std::unique_ptr<TBitmap> FImage;   // black where transparent, for the XOR pass
  std::unique_ptr<TBitmap> FMask;
};

// ---------------------------------------------------------------------------------------------
// Pictures: a holder of any registered kind of graphic, as image controls and inspectors use.

// Makes an empty graphic of a registered class.
using TGraphicFactory = std::unique_ptr<TGraphic> (*)();

class TPicture : public TPersistent {
  FW_OBJECT(TPicture, TPersistent)
public:
  TPicture();
  ~TPicture() override;
  // From a picture, a graphic (copied into a new graphic of its class) or nullptr (clears).
  void Assign(TPersistent* Source) override;

  // The graphic (nullptr when none). SetGraphic copies Value into a graphic of its class.
  TGraphic* Graphic() const { return FGraphic.get(); }
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap or an icon; asking for a kind the picture does not hold replaces
  // its graphic with an empty one of that kind.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
  TIcon* Icon();
  void SetIcon(TIcon* Value) { SetGraphic(Value); }
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Files: the class comes from the extension; EInvalidGraphic for an extension that no
  // registered format has ("Unknown picture file extension (.xyz)"). SaveToFile does nothing
  // without a graphic.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // "Data": the graphic's class name as a short string, then the graphic's own data. Data of
  // a class that is not registered is kept and written back unchanged (Graphic() is nullptr).
  void DefineProperties(TFiler* Filer) override;

  // Events
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

  // Registered graphic classes and file formats. A class registered under several
  // extensions is one class; unregistering removes all its formats.
  static void RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                 TClass GraphicClass, TGraphicFactory Factory);
  template <class G>
  static void RegisterFileFormat(const std::string& Extension, const std::string& Description) {
    RegisterFileFormat(Extension, Description, G::StaticClass(),
                       [] { return std::unique_ptr<TGraphic>(new G()); });
  }
  static void UnregisterGraphicClass(TClass GraphicClass);

protected:
  void AssignTo(TPersistent* Dest) override;
  virtual void Changed();

private:
  void GraphicChanged(TObject* Sender);
  void Adopt(std::unique_ptr<TGraphic> NewGraphic);
  template <class G> G* GraphicAs();
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);

  std::unique_ptr<TGraphic> FGraphic;
  // Picture data of a class no format is registered for: kept to be written back as read.
  std::string FUnknownClass;
  std::vector<uint8_t> FUnknownData;
  TNotifyEvent FOnChange;
};

// File dialog helpers over the registered formats (nullptr: every class).
// "All (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico"
std::string GraphicFilter(TClass GraphicClass);
std::string GraphicExtension(TClass GraphicClass);   // "bmp"; empty when none
std::string GraphicFileMask(TClass GraphicClass);    // "*.bmp;*.ico"
// A new empty graphic of a registered class found by name (any case); nullptr when none.
std::unique_ptr<TGraphic> CreateGraphicByClassName(std::string_view ClassName);

}  // namespace fw
