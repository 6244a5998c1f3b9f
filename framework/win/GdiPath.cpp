// Paths: figures recorded in device coordinates between BeginPath and EndPath (lines,
// shapes, glyph outlines of text), turned into regions, filled, stroked or made the clip.
#include "framework/win/GdiRaster.h"

namespace fw {
namespace detail {
namespace {

// Records figures on a DC and later turns them into a region, a fill, an outline or a clip.
// BeginPath starts recording, the PathMoveTo, PathLineTo and PathAddFigure helpers append device
// points, and EndPath marks the result Ready. The calls that use a path refuse one that is not
// Ready and clear it once taken, so each recording serves a single use. Filling goes through a
// region and the raster layer, while stroking replays the figures through Polyline.
TFillMode ModeOf(const TDc& Dc) {
  return Dc.S.PolyFillMode == WINDING ? TFillMode::Winding : TFillMode::Alternate;
}

// The finished path as a region in device coordinates; the path is used up.
bool TakePathRegion(TDc& Dc, TRegionData& Out) {
  // Reads the figures without clearing them, so callers reset Dc.Path themselves;
  // StrokeAndFillPath relies on this to take the same figures afterwards.
  if (!Dc.Path.Ready) return false;
  std::vector<std::vector<TPoint>> Figures;
  // Fewer than three points enclose no area. The Closed flag is not consulted, so open figures
  // take part in the region too.
  for (const TPathFigure& F : Dc.Path.Figures)
    if (F.Points.size() >= 3) Figures.push_back(F.Points);
  Out = TRegionData::PolyPolygon(Figures, ModeOf(Dc));
  return true;
}

bool TakeFigures(TDc& Dc, std::vector<TPathFigure>& Out) {
  if (!Dc.Path.Ready) return false;
  Out = std::move(Dc.Path.Figures);
  // Clearing the whole path also drops Ready, so a second attempt to use it fails.
  Dc.Path = {};
  return true;
}

void Stroke(TDc& Dc, const std::vector<TPathFigure>& Figures) {
  // Device coordinates go out as logical ones through a temporarily reset mapping.
  const TPoint WindowOrg = Dc.S.WindowOrg, ViewportOrg = Dc.S.ViewportOrg;
  // With both origins at zero, logical and device coordinates coincide. Left at a window origin of
  // 100, a recorded x of 130 would be drawn at 30.
  Dc.S.WindowOrg = Dc.S.ViewportOrg = {};
  for (const TPathFigure& F : Figures) {
    std::vector<POINT> Points(F.Points.begin(), F.Points.end());
    // Closing is recorded as a flag alone, so the first point is repeated here to draw the final
    // edge.
    if (F.Closed && !Points.empty()) Points.push_back(Points.front());
    if (Points.size() >= 2) Polyline(Dc.Handle, Points.data(), int(Points.size()));
  }
  Dc.S.WindowOrg = WindowOrg;
  Dc.S.ViewportOrg = ViewportOrg;
}

void Fill(TDc& Dc, const TRegionData& DeviceRegion) {
  TTarget T;
  if (!PrepareTarget(Dc, T) || !Dc.S.Brush) return;
  TRegionData Shape = DeviceRegion;
  // Moves a copy of the region from device to surface coordinates: with Device at (200, 100), a
  // point at (10, 10) lands on (210, 110). The brush origin shifts equally, so patterns stay
  // aligned with the DC.
  Shape.Offset(T.Device.X, T.Device.Y);
  const TPoint Origin{T.Device.X + Dc.S.BrushOrg.X, T.Device.Y + Dc.S.BrushOrg.Y};
  FillRegion(T, Shape, TPaint::FromBrush(*Dc.S.Brush, Dc.S, Origin), Rop2ToRop3(Dc.S.Rop2));
}

}  // namespace

void PathMoveTo(TDc& Dc, TPoint Device) {
  Dc.Path.Figures.push_back({{Device}, false});
  Dc.Path.FigureOpen = true;
}

void PathLineTo(TDc& Dc, TPoint Device) {
  // Without an open figure, as after CloseFigure, the line starts a new one at the current
  // position, which is logical and must be converted first.
  if (!Dc.Path.FigureOpen)
    PathMoveTo(Dc, LogicalToDevice(Dc.S, Dc.S.CurrentPos.X, Dc.S.CurrentPos.Y));
  Dc.Path.Figures.back().Points.push_back(Device);
}

void PathAddFigure(TDc& Dc, std::vector<TPoint> Device, bool Closed) {
  Dc.Path.Figures.push_back({std::move(Device), Closed});
  // An open figure can be extended by later lines; after a closed one the next line begins a new
  // figure.
  Dc.Path.FigureOpen = !Closed;
}

}  // namespace detail

using namespace detail;

BOOL BeginPath(HDC Dc) {
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  D->Path = {};
  D->Path.Recording = true;
  return TRUE;
}

BOOL EndPath(HDC Dc) {
  TDc* D = FindDc(Dc);
  if (!D || !D->Path.Recording) return FALSE;
  D->Path.Recording = false;
  D->Path.FigureOpen = false;
  D->Path.Ready = true;
  return TRUE;
}

BOOL AbortPath(HDC Dc) {
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  D->Path = {};
  return TRUE;
}

BOOL CloseFigure(HDC Dc) {
  TDc* D = FindDc(Dc);
  if (!D || !D->Path.Recording || D->Path.Figures.empty()) return FALSE;
  D->Path.Figures.back().Closed = true;
  D->Path.FigureOpen = false;
  return TRUE;
}

HRGN PathToRegion(HDC Dc) {
  TDc* D = FindDc(Dc);
  TRegionData R;
  if (!D || !TakePathRegion(*D, R)) return nullptr;
  D->Path = {};
  return NewRegion(std::move(R));
}

BOOL FillPath(HDC Dc) {
  TDc* D = FindDc(Dc);
  TRegionData R;
  if (!D || !TakePathRegion(*D, R)) return FALSE;
  D->Path = {};
  Fill(*D, R);
  return TRUE;
}

BOOL StrokePath(HDC Dc) {
  TDc* D = FindDc(Dc);
  std::vector<TPathFigure> Figures;
  if (!D || !TakeFigures(*D, Figures)) return FALSE;
  Stroke(*D, Figures);
  return TRUE;
}

BOOL StrokeAndFillPath(HDC Dc) {
  TDc* D = FindDc(Dc);
  TRegionData R;
  if (!D || !TakePathRegion(*D, R)) return FALSE;
  // The region must be built before TakeFigures empties the path. Filling precedes stroking so
  // that the outline ends up on top of the interior.
  std::vector<TPathFigure> Figures;
  TakeFigures(*D, Figures);
  Fill(*D, R);
  Stroke(*D, Figures);
  return TRUE;
}

BOOL SelectClipPath(HDC Dc, int Mode) {
  // The path is used up here even if ExtSelectClipRgn then reports an error.
  const HRGN R = PathToRegion(Dc);
  if (!R) return FALSE;
  const int Result = ExtSelectClipRgn(Dc, R, Mode);
  DeleteObject(R);
  return Result != ERROR ? TRUE : FALSE;
}

}  // namespace fw
