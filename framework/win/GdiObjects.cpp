// GDI objects behind handles: pens, brushes, fonts, bitmaps and regions, the stock objects,
// selecting objects into DCs, and the region calls that need no DC.
#include <algorithm>
#include <cstring>

#include "framework/win/GdiState.h"
#include "framework/win/WinUser.h"

namespace fw::detail {
namespace {

// Keeps the process-wide table that maps GDI handles to pens, brushes, fonts, bitmaps and regions.
// The creation calls build a TGdiObject, AddGdi stores it and hands back a handle, and later calls
// get from handle to object through FindGdi, which yields null for an unknown handle or a wrong
// type. The table is built on first use together with the stock objects, which carry a Stock flag
// that DeleteObject and ResetGdi respect. Pen, brush, font and bitmap data sit behind shared
// pointers, so holders can outlive the handle, while a region is stored by value inside its
// object. The region calls work directly on that stored value and report its complexity.
struct TGdiTable {
  THandleTable<TGdiObject> Objects{THandleKind::Gdi};
  std::vector<HGDIOBJ> Stock;           // by stock index; null where none
  // Indexed by CaptionFont: 1 for the small caption, 0 otherwise. They have no stock index, so
  // this array is where their handles are kept.
  HFONT CaptionFonts[2] = {};
};

// Marks the object as stock before adding it, which is what later protects it from deletion. A
// negative Index gives that protection without listing the object in Stock; a listed index grows
// the vector, and skipped positions stay null.
HGDIOBJ MakeStock(TGdiTable& G, std::unique_ptr<TGdiObject> O, int Index) {
  O->Stock = true;
  const HGDIOBJ H = MakeHandle<HGDIOBJ>(G.Objects.Add(std::move(O)));
  if (Index >= 0) {
    if (G.Stock.size() <= size_t(Index)) G.Stock.resize(size_t(Index) + 1);
    G.Stock[size_t(Index)] = H;
  }
  return H;
}

std::unique_ptr<TGdiObject> PenObject(TPenData Pen) {
  auto O = std::make_unique<TGdiObject>();
  O->Type = TGdiType::Pen;
  O->Pen = std::make_shared<TPenData>(Pen);
  return O;
}

std::unique_ptr<TGdiObject> BrushObject(TBrushData Brush) {
  auto O = std::make_unique<TGdiObject>();
  O->Type = TGdiType::Brush;
  O->Brush = std::make_shared<TBrushData>(std::move(Brush));
  return O;
}

// The zeroed structure and the copy limit of LF_FACESIZE - 1 together keep the face name
// terminated: a longer name is cut, and the last byte stays 0.
LOGFONT MakeLogFont(LONG Height, LONG Weight, LPCSTR Face) {
  LOGFONT L{};
  L.lfHeight = Height;
  L.lfWeight = Weight;
  L.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  return L;
}

std::unique_ptr<TGdiObject> FontObject(const LOGFONT& Log) {
  auto O = std::make_unique<TGdiObject>();
  O->Type = TGdiType::Font;
  auto Data = std::make_shared<TFontData>();
  Data->Log = Log;
  // A caller's LOGFONT may fill the whole name array without a terminator, so the last byte is
  // forced to 0 before the name is read as a string.
  Data->Log.lfFaceName[LF_FACESIZE - 1] = 0;
  TFontRequest R;
  if (Data->Log.lfFaceName[0]) R.FaceName = Data->Log.lfFaceName;
  // Defaults go into the request alone. A font created with height 0 is matched as -11, yet
  // GetObject still reports the 0 the caller passed, because Log keeps the original values.
  R.Height = Log.lfHeight ? int(Log.lfHeight) : -11;
  R.Weight = Log.lfWeight ? int(Log.lfWeight) : FW_NORMAL;
  R.Italic = Log.lfItalic;
  R.Underline = Log.lfUnderline;
  R.StrikeOut = Log.lfStrikeOut;
  Data->Face = &FontFaceFor(R);
  O->Font = std::move(Data);
  return O;
}

// Takes the table as a parameter because it runs inside the initialiser of the static in Gdi();
// calling Gdi() from here, directly or through AddGdi, would re-enter that initialisation.
void CreateStockObjects(TGdiTable& G) {
  const COLORREF Grays[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                            RGB(64, 64, 64), RGB(0, 0, 0)};
  // The loop counter doubles as the stock index, so the order of Grays matters: 0 is the white
  // brush and 4 the black one.
  for (int I = 0; I < 5; ++I) MakeStock(G, BrushObject({BS_SOLID, Grays[I], 0, nullptr, false}), I);
  MakeStock(G, BrushObject({BS_NULL, 0, 0, nullptr, false}), NULL_BRUSH);
  MakeStock(G, PenObject({PS_SOLID, 1, RGB(255, 255, 255), false}), WHITE_PEN);
  MakeStock(G, PenObject({PS_SOLID, 1, RGB(0, 0, 0), false}), BLACK_PEN);
  MakeStock(G, PenObject({PS_NULL, 1, 0, false}), NULL_PEN);
  // The last field marks the DC brush: TPaint::FromBrush then takes the colour from the DC state,
  // and the white given here is just what the object itself records.
  MakeStock(G, BrushObject({BS_SOLID, RGB(255, 255, 255), 0, nullptr, true}), DC_BRUSH);
  MakeStock(G, PenObject({PS_SOLID, 1, RGB(0, 0, 0), true}), DC_PEN);
  const LOGFONT Fixed = MakeLogFont(-13, FW_NORMAL, "Courier New");
  const LOGFONT Gui = MakeLogFont(-11, FW_NORMAL, "MS Sans Serif");
  MakeStock(G, FontObject(Fixed), OEM_FIXED_FONT);
  MakeStock(G, FontObject(Fixed), ANSI_FIXED_FONT);
  MakeStock(G, FontObject(Gui), ANSI_VAR_FONT);
  MakeStock(G, FontObject(MakeLogFont(16, FW_BOLD, "System")), SYSTEM_FONT);
  MakeStock(G, FontObject(Gui), DEVICE_DEFAULT_FONT);
  MakeStock(G, FontObject(Fixed), SYSTEM_FIXED_FONT);
  MakeStock(G, FontObject(Gui), DEFAULT_GUI_FONT);
  auto Default = std::make_unique<TGdiObject>();   // what a new memory DC holds
  Default->Type = TGdiType::Bitmap;
  Default->Bitmap = std::make_shared<TBitmapData>();
  Default->Bitmap->Width = Default->Bitmap->Height = 1;
  Default->Bitmap->Store.assign(1, 0);
  MakeStock(G, std::move(Default), kDefaultBitmapStock);
  const LOGFONT Caption = MakeLogFont(-11, FW_BOLD, "MS Sans Serif");
  for (HFONT& F : G.CaptionFonts) F = static_cast<HFONT>(MakeStock(G, FontObject(Caption), -1));
}

TGdiTable& Gdi() {
  static TGdiTable* G = [] {
    auto* T = new TGdiTable;            // lives for the process, like the faces it points to
    CreateStockObjects(*T);
    return T;
  }();
  return *G;
}

// Accepts corners in either order, so (10, 20, 0, 5) becomes (0, 5, 10, 20) and a swapped
// rectangle still yields a region.
TRect Normalized(int Left, int Top, int Right, int Bottom) {
  return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
          std::max(Top, Bottom)};
}

TFillMode FillModeOf(int Mode) { return Mode == WINDING ? TFillMode::Winding : TFillMode::Alternate; }

// Follows the size protocol of GetObject: a null Buffer asks for the size needed, a Size below
// that writes nothing and returns 0, and otherwise the whole structure is copied and its size
// returned.
template <class T> int CopyOut(const T& Value, int Size, LPVOID Buffer) {
  if (!Buffer) return int(sizeof(T));
  if (Size < int(sizeof(T))) return 0;
  std::memcpy(Buffer, &Value, sizeof(T));
  return int(sizeof(T));
}

}  // namespace

TGdiObject* FindGdi(HGDIOBJ Handle) { return Gdi().Objects.Find(HandleValue(Handle)); }

TGdiObject* FindGdi(HGDIOBJ Handle, TGdiType Type) {
  TGdiObject* O = FindGdi(Handle);
  return O && O->Type == Type ? O : nullptr;
}

HGDIOBJ AddGdi(std::unique_ptr<TGdiObject> Object) {
  return MakeHandle<HGDIOBJ>(Gdi().Objects.Add(std::move(Object)));
}

// The pointer leads into the object itself, so it is valid until the region is deleted, and its
// contents change when SetRegionData or OffsetRgn alters the region.
const TRegionData* RegionDataOf(HRGN Region) {
  const TGdiObject* O = FindGdi(Region, TGdiType::Region);
  return O ? &O->Region : nullptr;
}

bool SetRegionData(HRGN Region, const TRegionData& Data) {
  TGdiObject* O = FindGdi(Region, TGdiType::Region);
  if (!O) return false;
  O->Region = Data;
  return true;
}

// Judges by the number of rectangles the shape is split into: none is NULLREGION, one is
// SIMPLEREGION, and an L shape, which needs at least two, is COMPLEXREGION.
int RegionComplexity(const TRegionData& Data) {
  if (Data.IsEmpty()) return NULLREGION;
  return Data.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN NewRegion(TRegionData Data) {
  auto O = std::make_unique<TGdiObject>();
  O->Type = TGdiType::Region;
  O->Region = std::move(Data);
  return static_cast<HRGN>(AddGdi(std::move(O)));
}

std::shared_ptr<const TBrushData> BrushDataOf(HBRUSH Brush) {
  const UINT_PTR V = reinterpret_cast<UINT_PTR>(Brush);
  // Small values are system colour indexes plus one rather than handles, so 6 means colour index
  // 5. The shift by one keeps colour index 0 distinct from a null brush.
  if (V >= 1 && V <= UINT_PTR(COLOR_ENDCOLORS + 1)) Brush = GetSysColorBrush(int(V - 1));
  const TGdiObject* O = FindGdi(Brush, TGdiType::Brush);
  // Sharing the data lets the caller go on painting with the brush after its handle is deleted.
  return O ? O->Brush : nullptr;
}

HFONT CaptionFont(bool Small) { return Gdi().CaptionFonts[Small ? 1 : 0]; }

HGDIOBJ StockObject(int Index) {
  const TGdiTable& G = Gdi();
  return Index >= 0 && size_t(Index) < G.Stock.size() ? G.Stock[size_t(Index)] : nullptr;
}

void ResetGdi() {
  TGdiTable& G = Gdi();
  // Handles are collected first and removed afterwards, so the table is not modified while ForEach
  // is walking it. Stock objects stay, and handles to them remain valid across a reset.
  std::vector<uint64_t> Doomed;
  G.Objects.ForEach([&](uint64_t V, const TGdiObject& O) {
    if (!O.Stock) Doomed.push_back(V);
  });
  for (uint64_t V : Doomed) G.Objects.Remove(V);
  ResetDcs();
}

}  // namespace fw::detail

namespace fw {

using namespace detail;

// ---- Pens, brushes, fonts ------------------------------------------------------------------

HPEN CreatePen(int Style, int Width, COLORREF Color) {
  // Style bits outside PS_STYLE_MASK are dropped before the range check. A width of 0 or less
  // becomes 1, and the colour is cut to its low 24 bits.
  const int S = Style & PS_STYLE_MASK;
  if (S > PS_INSIDEFRAME) return nullptr;
  return static_cast<HPEN>(AddGdi(PenObject({S, std::max(1, Width), Color & 0xFFFFFF, false})));
}

HPEN CreatePenIndirect(const LOGPEN* Pen) {
  return Pen ? CreatePen(int(Pen->lopnStyle), Pen->lopnWidth.X, Pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF Color) {
  return static_cast<HBRUSH>(AddGdi(BrushObject({BS_SOLID, Color & 0xFFFFFF, 0, nullptr, false})));
}

HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
  if (Hatch < HS_HORIZONTAL || Hatch > HS_DIAGCROSS) return nullptr;
  return static_cast<HBRUSH>(
      AddGdi(BrushObject({BS_HATCHED, Color & 0xFFFFFF, Hatch, nullptr, false})));
}

HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
  const TGdiObject* B = FindGdi(Bitmap, TGdiType::Bitmap);
  if (!B || B->Bitmap->Width <= 0 || B->Bitmap->Height <= 0) return nullptr;
  // The brush gets its own copy of the pixels, so drawing into the bitmap or deleting it later
  // does not alter the brush. SelectedIn is cleared because the copy belongs to no DC, whatever
  // the original is selected into.
  auto Copy = std::make_shared<TBitmapData>(*B->Bitmap);
  Copy->SelectedIn = nullptr;
  return static_cast<HBRUSH>(AddGdi(BrushObject({BS_PATTERN, 0, 0, std::move(Copy), false})));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* Brush) {
  if (!Brush) return nullptr;
  switch (Brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(Brush->lbColor);
    // Hands out the shared stock brush instead of a new object. A caller that deletes it like the
    // others gets TRUE and the brush survives.
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(Brush->lbHatch), Brush->lbColor);
    // For this style lbHatch carries a bitmap handle, not a hatch number.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(Brush->lbHatch));
    default: return nullptr;
  }
}

HBRUSH CreateHalftoneBrush() {
  static constexpr BYTE Checker[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0,
                                       0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};   // WORD rows
  const HBITMAP Bits = CreateBitmap(8, 8, 1, 1, Checker);
  const HBRUSH Brush = CreatePatternBrush(Bits);
  // The bitmap can go at once because CreatePatternBrush has already copied its pixels.
  DeleteObject(Bits);
  return Brush;
}

HFONT CreateFontIndirect(const LOGFONT* Font) {
  return Font ? static_cast<HFONT>(AddGdi(FontObject(*Font))) : nullptr;
}

// Packs the arguments into a LOGFONT so that defaults and face matching happen in one place,
// FontObject. The three DWORD switches are compared with 0 before narrowing, since a plain cast
// would turn 0x100 into 0.
HFONT CreateFont(int Height, int Width, int Escapement, int Orientation, int Weight, DWORD Italic,
                 DWORD Underline, DWORD StrikeOut, DWORD CharSet, DWORD OutPrecision,
                 DWORD ClipPrecision, DWORD Quality, DWORD PitchAndFamily, LPCSTR FaceName) {
  LOGFONT L = MakeLogFont(Height, Weight, FaceName ? FaceName : "");
  L.lfWidth = Width;
  L.lfEscapement = Escapement;
  L.lfOrientation = Orientation;
  L.lfItalic = BYTE(Italic != 0);
  L.lfUnderline = BYTE(Underline != 0);
  L.lfStrikeOut = BYTE(StrikeOut != 0);
  L.lfCharSet = BYTE(CharSet);
  L.lfOutPrecision = BYTE(OutPrecision);
  L.lfClipPrecision = BYTE(ClipPrecision);
  L.lfQuality = BYTE(Quality);
  L.lfPitchAndFamily = BYTE(PitchAndFamily);
  return CreateFontIndirect(&L);
}

// The 1x1 bitmap shares the stock table for internal use, so its index is hidden from callers here
// and reachable through StockObject.
HGDIOBJ GetStockObject(int Index) { return Index == kDefaultBitmapStock ? nullptr : StockObject(Index); }

BOOL DeleteObject(HGDIOBJ Object) {
  TGdiObject* O = FindGdi(Object);
  if (!O) return FALSE;
  // Reports success without removing anything, so code that deletes every handle it was given does
  // no harm to shared objects.
  if (O->Stock) return TRUE;
  // A DC that still holds the object keeps using its data until it selects another one.
  Gdi().Objects.Remove(HandleValue(Object));
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ Object) {
  // The TGdiType values equal the OBJ_ constants for these kinds, which makes the cast sufficient;
  // renumbering the enum would change what callers see.
  if (const TGdiObject* O = FindGdi(Object)) return DWORD(O->Type);
  if (const TDc* D = FindDc(static_cast<HDC>(Object))) return D->Kind == TDcKind::Memory ? OBJ_MEMDC : OBJ_DC;
  return 0;
}

int GetObject(HGDIOBJ Object, int Size, LPVOID Buffer) {
  const TGdiObject* O = FindGdi(Object);
  if (!O) return 0;
  switch (O->Type) {
    case TGdiType::Pen: {
      const LOGPEN P{UINT(O->Pen->Style), {O->Pen->Width, 0}, O->Pen->Color};
      return CopyOut(P, Size, Buffer);
    }
    case TGdiType::Brush: {
      const LOGBRUSH B{O->Brush->Style, O->Brush->Color, ULONG_PTR(O->Brush->Hatch)};
      return CopyOut(B, Size, Buffer);
    }
    case TGdiType::Font: return CopyOut(O->Font->Log, Size, Buffer);
    case TGdiType::Bitmap: {
      TBitmapData& D = *O->Bitmap;
      // Rows of a monochrome bitmap are reported as padded to 16 bits: width 17 gives (32 / 16) *
      // 2 = 4 bytes. Other bitmaps use 4 bytes a pixel. The pixel pointer is given for DIB
      // sections alone.
      BITMAP B{0, D.Width, D.Height, D.BitsPixel == 1 ? ((D.Width + 15) / 16) * 2 : D.Width * 4,
               1, WORD(D.BitsPixel), D.Dib ? D.Store.data() : nullptr};
      // A DIB section answers with the larger structure when the caller asks for the size or has
      // room for it. With a smaller buffer it falls through to the plain BITMAP below.
      if (D.Dib && (!Buffer || Size >= int(sizeof(DIBSECTION)))) {
        DIBSECTION S{};
        S.dsBm = B;
        S.dsBmih.biWidth = D.Width;
        // A positive height means the rows are stored bottom-up, a negative one top-down.
        S.dsBmih.biHeight = D.BottomUp ? D.Height : -D.Height;
        S.dsBmih.biBitCount = 32;
        S.dsBmih.biSizeImage = DWORD(D.Width * D.Height * 4);
        return CopyOut(S, Size, Buffer);
      }
      return CopyOut(B, Size, Buffer);
    }
    case TGdiType::Region: return 0;
  }
  return 0;
}

// ---- Regions ------------------------------------------------------------------------------

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) {
  return NewRegion(TRegionData(Normalized(Left, Top, Right, Bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* Rect) {
  return Rect ? CreateRectRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom) : nullptr;
}

HRGN CreateEllipticRgn(int Left, int Top, int Right, int Bottom) {
  return NewRegion(TRegionData::Ellipse(Normalized(Left, Top, Right, Bottom)));
}

HRGN CreateEllipticRgnIndirect(const RECT* Rect) {
  return Rect ? CreateEllipticRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int Left, int Top, int Right, int Bottom, int EllipseW, int EllipseH) {
  return NewRegion(TRegionData::RoundRect(Normalized(Left, Top, Right, Bottom), EllipseW, EllipseH));
}

HRGN CreatePolygonRgn(const POINT* Points, int Count, int FillMode) {
  if (!Points || Count < 0) return nullptr;
  return NewRegion(
      TRegionData::Polygon(std::vector<TPoint>(Points, Points + Count), FillModeOf(FillMode)));
}

HRGN CreatePolyPolygonRgn(const POINT* Points, const int* Counts, int Polygons, int FillMode) {
  if (!Points || !Counts || Polygons < 0) return nullptr;
  // Points is one flat array that Counts cuts into figures: counts 3 and 4 take points 0 to 2 and
  // then 3 to 6. A negative count gives up before a region handle exists, so nothing has to be
  // released.
  std::vector<std::vector<TPoint>> Figures;
  for (int I = 0; I < Polygons; ++I) {
    if (Counts[I] < 0) return nullptr;
    Figures.emplace_back(Points, Points + Counts[I]);
    Points += Counts[I];
  }
  return NewRegion(TRegionData::PolyPolygon(Figures, FillModeOf(FillMode)));
}

int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode) {
  const TRegionData* A = RegionDataOf(Src1);
  // RGN_COPY does not use Src2, so B borrows A and the null check below passes even when Src2 is
  // no region.
  const TRegionData* B = Mode == RGN_COPY ? A : RegionDataOf(Src2);
  if (!RegionDataOf(Dest) || !A || !B) return ERROR;
  // The result is built in a local first, so Dest may be the same region as either source. Dest
  // must already exist, and an unknown mode leaves it unchanged.
  TRegionData R;
  switch (Mode) {
    case RGN_AND: R = A->Intersect(*B); break;
    case RGN_OR: R = A->Union(*B); break;
    case RGN_XOR: R = A->Xor(*B); break;
    case RGN_DIFF: R = A->Subtract(*B); break;
    case RGN_COPY: R = *A; break;
    default: return ERROR;
  }
  SetRegionData(Dest, R);
  return RegionComplexity(R);
}

BOOL SetRectRgn(HRGN Region, int Left, int Top, int Right, int Bottom) {
  return SetRegionData(Region, TRegionData(Normalized(Left, Top, Right, Bottom))) ? TRUE : FALSE;
}

int OffsetRgn(HRGN Region, int DX, int DY) {
  TGdiObject* O = FindGdi(Region, TGdiType::Region);
  if (!O) return ERROR;
  // Moves the stored region in place, so the handle stays the same and no second region is
  // created.
  O->Region.Offset(DX, DY);
  return RegionComplexity(O->Region);
}

BOOL PtInRegion(HRGN Region, int X, int Y) {
  const TRegionData* R = RegionDataOf(Region);
  return R && R->Contains(X, Y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN Region, const RECT* Rect) {
  const TRegionData* R = RegionDataOf(Region);
  return R && Rect && R->Intersects(*Rect) ? TRUE : FALSE;
}

int GetRgnBox(HRGN Region, RECT* Rect) {
  const TRegionData* R = RegionDataOf(Region);
  if (!R || !Rect) return ERROR;
  *Rect = R->Bounds();
  return RegionComplexity(*R);
}

BOOL EqualRgn(HRGN A, HRGN B) {
  const TRegionData* RA = RegionDataOf(A);
  const TRegionData* RB = RegionDataOf(B);
  if (!RA || !RB) return ERROR;
  return *RA == *RB ? TRUE : FALSE;
}

}  // namespace fw
