// Internal to framework/win: the records behind GDI handles (pens, brushes, fonts, bitmaps,
// regions, device contexts) and the drawing target a DC resolves to before each operation.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/win/FontEngine.h"
#include "framework/win/HandleTable.h"
#include "framework/win/Region.h"
#include "framework/win/Screen.h"
#include "framework/win/WinGdi.h"

namespace fw::detail {

struct TWindow;

// ---- Objects ------------------------------------------------------------------------------

struct TPenData {
  int Style = PS_SOLID;
  int Width = 1;
  COLORREF Color = 0;
  bool DcColor = false;               // the DC_PEN stock pen: colour from SetDCPenColor
};

struct TBitmapData {
  int Width = 0;
  int Height = 0;
  int BitsPixel = 32;                 // 1: monochrome, pixels are 0x000000 or 0xFFFFFF
  bool Dib = false;                   // made by CreateDIBSection: Store is the caller's view
  bool BottomUp = false;
  std::vector<uint32_t> Store;
  HDC SelectedIn = nullptr;           // a bitmap lives in one memory DC at a time

  TSurface Surface() {
    if (Store.empty()) return {};
    if (BottomUp) return {Store.data() + ptrdiff_t(Height - 1) * Width, Width, Height, -Width};
    return {Store.data(), Width, Height, Width};
  }
};

struct TBrushData {
  UINT Style = BS_SOLID;
  COLORREF Color = 0;
  int Hatch = 0;
  std::shared_ptr<const TBitmapData> Pattern;   // a copy, as the classic brush keeps one
  bool DcColor = false;               // the DC_BRUSH stock brush: colour from SetDCBrushColor
};

struct TFontData {
  LOGFONT Log{};
  const TFontFace* Face = nullptr;
};

enum class TGdiType : uint8_t { Pen = 1, Brush = 2, Font = 6, Bitmap = 7, Region = 8 };

struct TGdiObject {
  TGdiType Type = TGdiType::Pen;
  bool Stock = false;
  std::shared_ptr<const TPenData> Pen;
  std::shared_ptr<const TBrushData> Brush;
  std::shared_ptr<const TFontData> Font;
  std::shared_ptr<TBitmapData> Bitmap;
  TRegionData Region;
};

TGdiObject* FindGdi(HGDIOBJ Handle);
TGdiObject* FindGdi(HGDIOBJ Handle, TGdiType Type);
HGDIOBJ AddGdi(std::unique_ptr<TGdiObject> Object);
const TRegionData* RegionDataOf(HRGN Region);
bool SetRegionData(HRGN Region, const TRegionData& Data);
int RegionComplexity(const TRegionData& Data);   // NULLREGION, SIMPLEREGION, COMPLEXREGION
HRGN NewRegion(TRegionData Data);
constexpr int kDefaultBitmapStock = 32;   // the 1x1 bitmap of new memory DCs
HGDIOBJ StockObject(int Index);
std::shared_ptr<const TBrushData> BrushDataOf(HBRUSH Brush);   // also (HBRUSH)(COLOR_x + 1)
HFONT CaptionFont(bool Small);        // bold caption fonts, kept for the process

// ---- Device contexts ----------------------------------------------------------------------

enum class TDcKind : uint8_t { Window, Screen, Memory };

struct TDcState {
  HPEN PenHandle = nullptr;
  std::shared_ptr<const TPenData> Pen;
  HBRUSH BrushHandle = nullptr;
  std::shared_ptr<const TBrushData> Brush;
  HFONT FontHandle = nullptr;
  std::shared_ptr<const TFontData> Font;
  HBITMAP BitmapHandle = nullptr;
  std::shared_ptr<TBitmapData> Bitmap;
  COLORREF TextColor = RGB(0, 0, 0);
  COLORREF BkColor = RGB(255, 255, 255);
  COLORREF DcBrushColor = RGB(255, 255, 255);
  COLORREF DcPenColor = RGB(0, 0, 0);
  int BkMode = OPAQUE;
  int Rop2 = R2_COPYPEN;
  UINT TextAlign = TA_LEFT | TA_TOP;
  int PolyFillMode = ALTERNATE;
  int StretchMode = BLACKONWHITE;
  int CharExtra = 0;
  TPoint WindowOrg, ViewportOrg, BrushOrg, CurrentPos;
  bool HasClip = false;
  TRegionData Clip;                   // device coordinates
};

// Figures recorded between BeginPath and EndPath, in device coordinates.
struct TPathFigure {
  std::vector<TPoint> Points;
  bool Closed = false;
};

struct TPath {
  bool Recording = false;
  bool Ready = false;                 // EndPath called: the path can be used
  bool FigureOpen = false;            // lines extend the last figure
  std::vector<TPathFigure> Figures;
};

struct TDc {
  HDC Handle = nullptr;
  TDcKind Kind = TDcKind::Memory;
  HWND Wnd = nullptr;                 // window DCs
  DWORD DcxFlags = 0;
  std::optional<TRegionData> Intersect;   // screen coordinates: paint region, DCX_INTERSECTRGN
  std::optional<TRegionData> Exclude;     // screen coordinates: DCX_EXCLUDERGN
  TDcState S;
  std::vector<TDcState> Saved;
  TPath Path;
  // The clip drawing actually uses, in surface coordinates, and the device origin.
  uint64_t ClipStamp = 0;
  bool ClipDirty = true;
  TRegionData Effective;
  TPoint Origin;
};

TDc* FindDc(HDC Dc);
void ResetDcs();
HDC CreateWindowDc(TWindow* W, DWORD DcxFlags, const TRegionData* Intersect);
void ClipChanged(TDc& Dc);

// Where a DC draws right now: the surface, the clip (surface coordinates), and the offset
// from logical to surface coordinates.
struct TTarget {
  TSurface Surface;
  const TRegionData* Clip = nullptr;
  TPoint Offset;                      // surface = logical + Offset
  TPoint Device;                      // surface position of device (0, 0)
  bool Screen = false;

  TPoint ToSurface(int X, int Y) const { return {X + Offset.X, Y + Offset.Y}; }
  TRect ToSurface(const TRect& R) const { return R.Offset(Offset.X, Offset.Y); }
};

// False when the DC is unknown, its window gone or nothing is visible.
bool PrepareTarget(TDc& Dc, TTarget& Target);
const TRegionData& EffectiveClip(TDc& Dc);   // recomputes when the tree or clip changed
void MarkDrawn(const TTarget& T, const TRect& SurfaceRect);   // screen dirty tracking

// Paths (GdiPath.cpp): what drawing calls record instead of drawing while a path is open.
inline bool PathRecording(const TDc& Dc) { return Dc.Path.Recording; }
void PathMoveTo(TDc& Dc, TPoint Device);
void PathLineTo(TDc& Dc, TPoint Device);
void PathAddFigure(TDc& Dc, std::vector<TPoint> Device, bool Closed);

inline TPoint LogicalToDevice(const TDcState& S, int X, int Y) {
  return {X - S.WindowOrg.X + S.ViewportOrg.X, Y - S.WindowOrg.Y + S.ViewportOrg.Y};
}

}  // namespace fw::detail
