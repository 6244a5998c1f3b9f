// Pens, brushes and fonts: their published properties, change notification, and the handles
// of the windowing layer they make on demand.
#include <cmath>
#include <cstring>
#include <utility>

#include "framework/graphics/Graphics.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero, as the size of a font
// in points and its height in pixels convert.
int ScaleRounded(int A, int B, int C) {
  // The product is formed in double, so it cannot overflow an int; C must not be zero. A size of
  // 10 at 96 pixels per inch gives 10 * 96 / 72 = 13.33, so 13 pixels, and 13 * 72 / 96 = 9.75
  // rounds back to 10.
  return int(std::lround(double(A) * double(B) / double(C)));
}

// Indexed directly by the pen style's value in TPen::Handle, so the entries must stay in the order
// of the enumeration.
constexpr int PenStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
                             PS_INSIDEFRAME};
// Indexed by the brush style's value. The two leading zeros only fill places: TBrush::Handle deals
// with bsSolid and bsClear before it reads this table.
constexpr int BrushHatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL,
                                HS_CROSS, HS_DIAGCROSS};

// Sets a field and reports whether it changed.
template <class T> bool Change(T& Field, const T& Value) {
  // An equal value reports false, which keeps the setters from notifying listeners or throwing
  // away a handle for nothing.
  if (Field == Value) return false;
  Field = Value;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TGraphicsObject

FW_PUBLISHED(TGraphicsObject) {}

void TGraphicsObject::Changed() {
  if (FOnChange.Assigned()) FOnChange(this);
}

// ---------------------------------------------------------------------------------------------
// TPen

FW_PUBLISHED(TPen) {
  p.Property("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
  p.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
  p.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
  p.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

// The handle goes without a notification, unlike in DataChanged.
TPen::~TPen() {
  if (FHandle) DeleteObject(FHandle);
}

void TPen::Assign(TPersistent* Source) {
  if (auto* Other = dyn_cast<TPen>(Source)) {
    if (Other == this) return;
    // Changes are gathered with |= rather than a short-circuiting ||, so every field is copied
    // even after the first difference, and the listeners hear once, not once per field.
    bool Changed = Change(FColor, Other->FColor);
    Changed |= Change(FMode, Other->FMode);
    Changed |= Change(FStyle, Other->FStyle);
    Changed |= Change(FWidth, Other->FWidth);
    if (Changed) DataChanged();
    return;
  }
  inherited::Assign(Source);
}

void TPen::SetColor(TColor Value) {
  if (Change(FColor, Value)) DataChanged();
}

void TPen::SetMode(TPenMode Value) {
  // The mode is a property of the context (its raster operation), not of the pen handle.
  if (Change(FMode, Value)) Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Change(FStyle, Value)) DataChanged();
}

// A negative width is ignored without an error and the old one stays. Zero is accepted; GDI draws
// such a pen one pixel wide.
void TPen::SetWidth(int Value) {
  if (Value >= 0 && Change(FWidth, Value)) DataChanged();
}

// Made on first use and kept until DataChanged or the destructor deletes it. The pen owns the
// handle, so a caller must neither delete it nor hold on to it across a change of the pen.
HPEN TPen::Handle() const {
  if (!FHandle) FHandle = CreatePen(PenStyles[FStyle], FWidth, COLORREF(ColorToRGB(FColor)));
  return FHandle;
}

// The listeners hear of the change while the old handle still exists (a canvas selects it out
// of its context), and a listener asking for the handle at once gets a new one.
void TPen::DataChanged() {
  HPEN Old = std::exchange(FHandle, nullptr);
  Changed();
  if (Old) DeleteObject(Old);
}

// ---------------------------------------------------------------------------------------------
// TBrush

FW_PUBLISHED(TBrush) {
  p.Property("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
  p.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

TBrush::~TBrush() {
  if (FHandle) DeleteObject(FHandle);
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* Other = dyn_cast<TBrush>(Source)) {
    if (Other == this) return;
    bool Changed = Change(FColor, Other->FColor);
    Changed |= Change(FStyle, Other->FStyle);
    // Bitmaps are not compared: if either brush has one, the assignment counts as a change, even
    // when both hold the same picture.
    if (Other->FBitmap || FBitmap) {
      FBitmap.reset();
      if (Other->FBitmap) {
        // Each brush owns its bitmap, so the source's is assigned to a new object and not shared.
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->Assign(Other->FBitmap.get());
      }
      Changed = true;
    }
    if (Changed) DataChanged();
    return;
  }
  inherited::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
  bool Changed = Change(FColor, Value);
  // Giving a clear brush a colour makes it solid, since otherwise the colour would not show. This
  // happens even when the colour stays the same: a clear white brush set to clWhite becomes solid
  // and notifies once.
  if (FStyle == bsClear) Changed |= Change(FStyle, bsSolid);
  if (Changed) DataChanged();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Change(FStyle, Value)) DataChanged();
}

void TBrush::SetBitmap(TBitmap* Value) {
  if (!Value && !FBitmap) return;
  if (Value) {
    // The copy is complete before the old bitmap is released. Value may therefore be this brush's
    // own bitmap, and an exception from Assign leaves the brush as it was.
    auto Copy = std::make_unique<TBitmap>();
    Copy->Assign(Value);
    FBitmap = std::move(Copy);
  } else {
    FBitmap.reset();
  }
  DataChanged();
}

// A non-empty bitmap wins over both style and colour; an empty one is passed over and the style
// decides. As with the pen, the handle is cached and stays the brush's property.
HBRUSH TBrush::Handle() const {
  if (FHandle) return FHandle;
  LOGBRUSH Log{BS_SOLID, COLORREF(ColorToRGB(FColor)), 0};
  if (FBitmap && !FBitmap->Empty()) {
    FHandle = CreatePatternBrush(FBitmap->Handle());
    return FHandle;
  }
  if (FStyle == bsClear) Log.lbStyle = BS_NULL;
  else if (FStyle != bsSolid) {
    Log.lbStyle = BS_HATCHED;
    Log.lbHatch = ULONG_PTR(BrushHatches[FStyle]);
  }
  FHandle = CreateBrushIndirect(&Log);
  return FHandle;
}

void TBrush::DataChanged() {
  HBRUSH Old = std::exchange(FHandle, nullptr);
  Changed();
  if (Old) DeleteObject(Old);
}

// ---------------------------------------------------------------------------------------------
// TFont

FW_PUBLISHED(TFont) {
  p.Property("Charset", &TFont::Charset, &TFont::SetCharset).Type(FontCharsetTypeInfo());
  p.Property("Color", &TFont::Color, &TFont::SetColor);
  p.Property("Height", &TFont::Height, &TFont::SetHeight);
  p.Property("Name", &TFont::Name, &TFont::SetName)
      .Type(TypeAlias(TypeInfoOf<std::string>(), "TFontName"));
  p.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  // Not stored, because Size is computed from Height and the pixels per inch; Height is the value
  // that is kept.
  p.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  p.Property("Style", &TFont::Style, &TFont::SetStyle);
}

TFont::~TFont() {
  if (FHandle) DeleteObject(FHandle);
}

void TFont::Assign(TPersistent* Source) {
  auto* Other = dyn_cast<TFont>(Source);
  if (!Other) {
    inherited::Assign(Source);
    return;
  }
  if (Other == this) return;
  // Fonts of different resolutions keep their size in points, not in pixels. A source with height
  // -13 at 96 has size 10; for a font at 144 that becomes -(10 * 144 / 72) = -20. FPixelsPerInch
  // itself is not taken over.
  const int NewHeight = FPixelsPerInch == Other->FPixelsPerInch
                            ? Other->FHeight
                            : -ScaleRounded(Other->Size(), FPixelsPerInch, 72);
  bool Changed = Change(FCharset, Other->FCharset);
  Changed |= Change(FColor, Other->FColor);
  Changed |= Change(FHeight, NewHeight);
  Changed |= Change(FName, Other->FName);
  Changed |= Change(FPitch, Other->FPitch);
  Changed |= Change(FStyle, Other->FStyle);
  if (Changed) DataChanged();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Change(FCharset, Value)) DataChanged();
}

void TFont::SetColor(TColor Value) {
  // The colour is the context's text colour, not part of the font handle.
  if (Change(FColor, Value)) Changed();
}

void TFont::SetHeight(int Value) {
  if (Change(FHeight, Value)) DataChanged();
}

// An empty name is ignored, so the font keeps the face it had.
void TFont::SetName(const TFontName& Value) {
  if (!Value.empty() && Change(FName, Value)) DataChanged();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Change(FPitch, Value)) DataChanged();
}

// The sign is turned because a negative height is a character height in GDI and is shown as a
// positive size: -13 at 96 gives 10. A positive height, which GDI takes as cell height, gives a
// negative size.
int TFont::Size() const { return -ScaleRounded(FHeight, 72, FPixelsPerInch); }

// Only the height is stored, so this goes through SetHeight and notifies only if the rounded
// height differs.
void TFont::SetSize(int Value) { SetHeight(-ScaleRounded(Value, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
  if (Change(FStyle, Value)) DataChanged();
}

// Changes only the ratio between Size and Height: the height and the handle stay and nobody is
// notified. A height of -16 reads as size 12 at 96 and as size 6 at 192. Values of zero or less
// are ignored, as Size divides by this field.
void TFont::SetPixelsPerInch(int Value) {
  if (Value > 0) FPixelsPerInch = Value;
}

HFONT TFont::Handle() const {
  if (FHandle) return FHandle;
  // Zeroing leaves the remaining members, such as width and escapement, at GDI's defaults.
  LOGFONT Log{};
  Log.lfHeight = FHeight;
  Log.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  Log.lfItalic = FStyle.Contains(fsItalic);
  Log.lfUnderline = FStyle.Contains(fsUnderline);
  Log.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  Log.lfCharSet = FCharset;
  Log.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH
                                                                                 : DEFAULT_PITCH;
  // Longer names are cut to LF_FACESIZE - 1 characters. strncpy then writes no terminator, so the
  // last element relies on the zeroing above.
  std::strncpy(Log.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
  FHandle = CreateFontIndirect(&Log);
  return FHandle;
}

void TFont::DataChanged() {
  HFONT Old = std::exchange(FHandle, nullptr);
  Changed();
  if (Old) DeleteObject(Old);
}

}  // namespace fw
