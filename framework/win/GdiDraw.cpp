// Lines and shapes: pens (styled, wide, null), brush fills through the DC's binary raster
// operation, rectangles drawn with a brush, focus rectangles, pixels and painted regions.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/win/GdiRaster.h"

namespace fw {
namespace detail {
namespace {

constexpr double kPi = 3.14159265358979323846;

// What one drawing call works with. Visible being false means there is nothing to paint, which
// most calls still treat as success. T borrows from the DC, so it must not outlive the call.
struct TDrawing {
  TDc* Dc = nullptr;
  TTarget T;
  bool Visible = false;
};

// Looks the DC up and resolves its target; Dc is null when the handle is unknown.
TDrawing Begin(HDC Handle) {
  TDrawing D;
  D.Dc = FindDc(Handle);
  if (D.Dc) D.Visible = PrepareTarget(*D.Dc, D.T);
  return D;
}

// Built from the device origin and not from T.Offset, so moving the viewport or window origin does
// not shift a brush pattern. D.Dc must not be null.
TPoint BrushOrigin(const TDrawing& D) {
  return {D.T.Device.X + D.Dc->S.BrushOrg.X, D.T.Device.Y + D.Dc->S.BrushOrg.Y};
}

// Without a brush this yields the null paint, so shapes can pass the result on without a test of
// their own.
TPaint BrushPaint(const TDrawing& D) {
  const TDcState& S = D.Dc->S;
  return S.Brush ? TPaint::FromBrush(*S.Brush, S, BrushOrigin(D)) : TPaint::Null();
}

// Dereferences the pen, so check NullPen first. A pen flagged DcColor takes its colour from the DC
// when drawing, so SetDCPenColor works without selecting the pen again.
uint32_t PenPixel(const TDcState& S) {
  return ColorRefToPixel(S.Pen->DcColor ? S.DcPenColor : S.Pen->Color);
}

bool NullPen(const TDcState& S) { return !S.Pen || S.Pen->Style == PS_NULL; }

// Dash patterns of cosmetic pens, in pixels on, off, on, off...
const std::vector<int>& DashPattern(int Style) {
  // Even positions are drawn and odd ones are gaps, and each list has an even length so that it
  // repeats cleanly. An empty list means a solid line.
  static const std::vector<int> Dash{18, 6}, Dot{3, 3}, DashDot{9, 6, 3, 6},
      DashDotDot{9, 3, 3, 3, 3, 3}, None;
  switch (Style) {
    case PS_DASH: return Dash;
    case PS_DOT: return Dot;
    case PS_DASHDOT: return DashDot;
    case PS_DASHDOTDOT: return DashDotDot;
    default: return None;
  }
}

// Calls Plot for each pixel from A towards B, B itself excluded.
template <class F> void WalkLine(TPoint A, TPoint B, F&& Plot) {
  // An integer error term decides when to step in X, in Y or in both; DY is kept negative so that
  // one term serves both. From (0,0) to (3,1) it plots (0,0), (1,0) and (2,1). Equal endpoints
  // plot nothing.
  const int DX = std::abs(B.X - A.X), SX = A.X < B.X ? 1 : -1;
  const int DY = -std::abs(B.Y - A.Y), SY = A.Y < B.Y ? 1 : -1;
  int Err = DX + DY, X = A.X, Y = A.Y;
  while (X != B.X || Y != B.Y) {
    Plot(X, Y);
    const int E2 = 2 * Err;
    if (E2 >= DY) {
      Err += DY;
      X += SX;
    }
    if (E2 <= DX) {
      Err += DX;
      Y += SY;
    }
  }
}

// Draws one pen segment in surface coordinates. Style carries the dash position along a
// polyline so dashes run on across its corners.
void PenSegment(const TDrawing& D, TPoint A, TPoint B, int& Style) {
  const TDcState& S = D.Dc->S;
  if (NullPen(S) || !D.Visible) return;
  const uint32_t Color = PenPixel(S);
  const uint8_t Rop = Rop2ToRop3(S.Rop2);
  const int Width = S.Pen->Width;
  // Dashes apply only to pens up to one pixel wide; wider pens are drawn solid whatever their
  // style.
  const std::vector<int>& Dashes = Width <= 1 ? DashPattern(S.Pen->Style) : DashPattern(PS_SOLID);
  // A wide pen stamps a square at each step and, unlike a thin one, at B too. Merging the squares
  // into one region paints overlapping pixels once, which matters for operations such as XOR. A
  // width of 3 covers X-1 to X+1, and 4 covers X-2 to X+1.
  if (Width > 1) {
    std::vector<TRect> Squares;
    const int Half = Width / 2;
    auto Add = [&](int X, int Y) { Squares.push_back(Bounds(X - Half, Y - Half, Width, Width)); };
    WalkLine(A, B, Add);
    Add(B.X, B.Y);
    FillRegion(D.T, TRegionData::FromRects(Squares), TPaint::Solid(Color), Rop);
    return;
  }
  if (Dashes.empty() && (A.X == B.X || A.Y == B.Y)) {   // the common frame lines: one fill
    // The +1 terms leave out B in either direction, to match WalkLine. From X 2 to 6 the fill
    // covers 2 to 5; from 6 to 2 it covers 3 to 6.
    TRect R = A.Y == B.Y ? TRect{std::min(A.X, B.X + 1), A.Y, std::max(A.X + 1, B.X), A.Y + 1}
                         : TRect{A.X, std::min(A.Y, B.Y + 1), A.X + 1, std::max(A.Y + 1, B.Y)};
    FillRect(D.T, R, TPaint::Solid(Color), Rop);
    return;
  }
  int Total = 0;
  for (int L : Dashes) Total += L;
  const uint32_t Back = ColorRefToPixel(S.BkColor);
  const bool Opaque = S.BkMode == OPAQUE;
  WalkLine(A, B, [&](int X, int Y) {
    bool On = true;
    if (Total) {
      // Finds the dash holding this pixel. For DashDot (9, 6, 3, 6, total 24), position 16 becomes
      // 7 after the first dash and 1 after the gap, so it stops at index 2, which is even and
      // therefore drawn.
      int P = Style++ % Total, I = 0;
      while (P >= Dashes[size_t(I)]) P -= Dashes[size_t(I++)];
      On = I % 2 == 0;
    }
    if (On)
      PlotPixel(D.T, X, Y, Color, Rop);
    else if (Opaque)
      PlotPixel(D.T, X, Y, Back, Rop);
  });
}

// One Style counter runs through all segments. Each thin segment omits its end, so the next one
// draws the shared corner once, and an open line lacks its last point. Closing needs more than two
// points, or it would retrace the same line.
void PenPolyline(const TDrawing& D, const std::vector<TPoint>& Surface, bool Closed) {
  int Style = 0;
  for (size_t I = 1; I < Surface.size(); ++I) PenSegment(D, Surface[I - 1], Surface[I], Style);
  if (Closed && Surface.size() > 2) PenSegment(D, Surface.back(), Surface.front(), Style);
}

std::vector<TPoint> ToSurface(const TTarget& T, const POINT* Points, int Count) {
  // A negative count gives an empty list instead of a huge allocation.
  std::vector<TPoint> Out(size_t(std::max(0, Count)));
  for (int I = 0; I < Count; ++I) Out[size_t(I)] = T.ToSurface(Points[I].X, Points[I].Y);
  return Out;
}

// Paths are recorded in device coordinates, so later changes to the origins do not move figures
// already added.
std::vector<TPoint> ToDevice(const TDcState& S, const std::vector<TPoint>& Logical) {
  std::vector<TPoint> Out;
  Out.reserve(Logical.size());
  for (TPoint P : Logical) Out.push_back(LogicalToDevice(S, P.X, P.Y));
  return Out;
}

TRect NormalizedRect(int Left, int Top, int Right, int Bottom) {
  return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
}

// A closed shape drawn the classic way: the brush inside, the pen's width of outline. With
// the null pen the shape loses its right and bottom pixel rows, as the classic GDI does.
template <class MakeShape>
BOOL DrawShape(HDC Handle, TRect R, MakeShape&& Shape, const std::vector<TPoint>& PathFigure) {
  TDrawing D = Begin(Handle);
  if (!D.Dc) return FALSE;
  TDcState& S = D.Dc->S;
  // Tested before visibility, so a path can be recorded even when the DC has nothing to draw on.
  if (PathRecording(*D.Dc)) {
    PathAddFigure(*D.Dc, ToDevice(S, PathFigure), true);
    return TRUE;
  }
  if (!D.Visible) return TRUE;
  R = D.T.ToSurface(R);
  const bool NoPen = NullPen(S);
  if (NoPen) {
    R.Right -= 1;
    R.Bottom -= 1;
  }
  const int W = NoPen ? 0 : S.Pen->Width;
  const TRegionData Outer = Shape(R, 0);
  // The second argument tells the shape how far it has been inset, which RoundRect needs for its
  // corners. With a pen of width 1, a 0,0-10,10 rectangle has its interior at 1,1-9,9.
  const TRegionData Inner = W ? Shape(R.Inflate(-W, -W), W) : Outer;
  const uint8_t Rop = Rop2ToRop3(S.Rop2);
  // The brush gets the interior and the pen only the ring left over, so no pixel goes through the
  // raster operation twice.
  FillRegion(D.T, Inner, BrushPaint(D), Rop);
  if (!NoPen) FillRegion(D.T, Outer.Subtract(Inner), TPaint::Solid(PenPixel(S)), Rop);
  return TRUE;
}

std::vector<TPoint> RectFigure(const TRect& R) {
  return {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}};
}

// Points on the ellipse inscribed in R, from angle A0 counter-clockwise to A1 (radians).
std::vector<TPoint> EllipsePoints(const TRect& R, double A0, double A1) {
  // Centre and radii are kept as doubles, so a rectangle with an odd width or height keeps its
  // half-pixel centre until the points are rounded.
  const double CX = (R.Left + R.Right) / 2.0, CY = (R.Top + R.Bottom) / 2.0;
  const double RX = R.Width() / 2.0, RY = R.Height() / 2.0;
  while (A1 <= A0) A1 += 2 * kPi;
  // Takes about one step per two pixels of arc, and at least 8 for tiny shapes. A full circle of
  // radius 50 gets 157 steps. Since an end angle not beyond the start was raised by full turns,
  // equal angles give the whole ellipse.
  const int Steps = std::max(8, int((A1 - A0) * std::max(RX, RY) / 2));
  std::vector<TPoint> Out;
  for (int I = 0; I <= Steps; ++I) {
    const double A = A0 + (A1 - A0) * I / Steps;
    // The sine is subtracted because Y grows downwards, which makes rising angles run
    // counter-clockwise on screen.
    Out.push_back({int(std::lround(CX + RX * std::cos(A))), int(std::lround(CY - RY * std::sin(A)))});
  }
  return Out;
}

// Only the direction from the centre counts, so the point need not lie on the ellipse. Y is
// flipped to agree with EllipsePoints.
double AngleOf(const TRect& R, int X, int Y) {
  return std::atan2((R.Top + R.Bottom) / 2.0 - Y, X - (R.Left + R.Right) / 2.0);
}

// Arc stays open and is only outlined; Pie closes through the centre and Chord straight from end
// to start, and both are filled.
enum class TArcKind { Arc, Pie, Chord };

BOOL DrawArc(HDC Handle, TRect R, int XS, int YS, int XE, int YE, TArcKind Kind) {
  TDrawing D = Begin(Handle);
  if (!D.Dc) return FALSE;
  // Worked out in logical coordinates, so the same points serve for the path and, once shifted,
  // for the surface.
  std::vector<TPoint> Points = EllipsePoints(R, AngleOf(R, XS, YS), AngleOf(R, XE, YE));
  // Added last, so the outline runs from the arc's end to the centre, and the closing segment
  // leads back to its start.
  if (Kind == TArcKind::Pie) Points.push_back({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  const bool Closed = Kind != TArcKind::Arc;
  if (PathRecording(*D.Dc)) {
    PathAddFigure(*D.Dc, ToDevice(D.Dc->S, Points), Closed);
    return TRUE;
  }
  if (!D.Visible) return TRUE;
  std::vector<TPoint> Surface;
  for (TPoint P : Points) Surface.push_back(D.T.ToSurface(P.X, P.Y));
  if (Closed)
    FillRegion(D.T, TRegionData::Polygon(Surface, TFillMode::Alternate), BrushPaint(D),
               Rop2ToRop3(D.Dc->S.Rop2));
  // Follows the fill, so the pen covers the rough edge of the polygon.
  PenPolyline(D, Surface, Closed);
  return TRUE;
}

// Checks Visible for its callers, whose target may be incomplete when it is false.
void FillBrushRect(const TDrawing& D, const TRect& Logical, const TPaint& Paint, uint8_t Rop) {
  if (D.Visible) FillRect(D.T, D.T.ToSurface(Logical), Paint, Rop);
}

// A two-by-two checkerboard, built once and shared. Used with the inverting pattern operation, its
// white pixels flip the destination and its black ones leave it alone.
const TBrushData& FocusPattern() {
  static const TBrushData Brush = [] {
    auto B = std::make_shared<TBitmapData>();
    B->Width = B->Height = 2;
    B->Store = {0xFFFFFF, 0, 0, 0xFFFFFF};
    return TBrushData{BS_PATTERN, 0, 0, std::move(B), false};
  }();
  return Brush;
}

// Keeps a pixel only if the region also covers the points W to its left and right and H above and
// below. A 0,0-10,10 rectangle with W 2 and H 3 shrinks to 2,3-8,7.
TRegionData Eroded(const TRegionData& R, int W, int H) {
  TRegionData Out = R;
  const int Shifts[4][2] = {{W, 0}, {-W, 0}, {0, H}, {0, -H}};
  for (const auto& S : Shifts) {
    TRegionData Moved = R;
    Moved.Offset(S[0], S[1]);
    Out = Out.Intersect(Moved);
  }
  return Out;
}

// Region is in logical coordinates. A positive FrameW paints just the border that erosion strips
// off; zero paints the whole region. The work is done on a copy, so the caller's region is
// unchanged.
BOOL PaintRegion(HDC Handle, HRGN Region, const TBrushData* Brush, uint8_t Rop, int FrameW,
                 int FrameH) {
  TDrawing D = Begin(Handle);
  const TRegionData* Data = RegionDataOf(Region);
  if (!D.Dc || !Data) return FALSE;
  if (!D.Visible) return TRUE;
  TRegionData Shape = FrameW > 0 ? Data->Subtract(Eroded(*Data, FrameW, FrameH)) : *Data;
  Shape.Offset(D.T.Offset.X, D.T.Offset.Y);
  // The null brush is for inverting, where the paint colour has no influence on the result.
  const TPaint Paint = Brush ? TPaint::FromBrush(*Brush, D.Dc->S, BrushOrigin(D)) : TPaint::Solid(0);
  FillRegion(D.T, Shape, Paint, Rop);
  return TRUE;
}

}  // namespace
}  // namespace detail

using namespace detail;

// ---- Lines --------------------------------------------------------------------------------

BOOL MoveToEx(HDC Dc, int X, int Y, POINT* Old) {
  // Needs no drawing target, so it looks up only the DC. The position is kept in logical
  // coordinates and converted when a line is drawn.
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  if (Old) *Old = D->S.CurrentPos;
  D->S.CurrentPos = {X, Y};
  if (PathRecording(*D)) PathMoveTo(*D, LogicalToDevice(D->S, X, Y));
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC Dc, POINT* Pos) {
  const TDc* D = FindDc(Dc);
  if (!D || !Pos) return FALSE;
  *Pos = D->S.CurrentPos;
  return TRUE;
}

BOOL LineTo(HDC Dc, int X, int Y) {
  TDrawing D = Begin(Dc);
  if (!D.Dc) return FALSE;
  TDcState& S = D.Dc->S;
  if (PathRecording(*D.Dc)) {
    PathLineTo(*D.Dc, LogicalToDevice(S, X, Y));
  } else {
    // Starts at zero on each call, so dashes begin afresh with every LineTo, while Polyline
    // carries them across corners.
    int Style = 0;
    PenSegment(D, D.T.ToSurface(S.CurrentPos.X, S.CurrentPos.Y), D.T.ToSurface(X, Y), Style);
  }
  // Moves the position while recording and when nothing is visible as well, so a following LineTo
  // starts in the right place.
  S.CurrentPos = {X, Y};
  return TRUE;
}

// Neither reads nor moves the current position, unlike PolylineTo.
BOOL Polyline(HDC Dc, const POINT* Points, int Count) {
  TDrawing D = Begin(Dc);
  if (!D.Dc || !Points || Count < 2) return FALSE;
  if (PathRecording(*D.Dc)) {
    PathAddFigure(*D.Dc, ToDevice(D.Dc->S, std::vector<TPoint>(Points, Points + Count)), false);
    return TRUE;
  }
  PenPolyline(D, ToSurface(D.T, Points, Count), false);
  return TRUE;
}

BOOL PolylineTo(HDC Dc, const POINT* Points, int Count) {
  TDc* D = FindDc(Dc);
  if (!D || !Points || Count < 1) return FALSE;
  // Going through LineTo takes care of path recording and leaves the current position at the last
  // point.
  for (int I = 0; I < Count; ++I) LineTo(Dc, Points[I].X, Points[I].Y);
  return TRUE;
}

// ---- Shapes -------------------------------------------------------------------------------

BOOL Rectangle(HDC Dc, int Left, int Top, int Right, int Bottom) {
  const TRect R = NormalizedRect(Left, Top, Right, Bottom);
  TDc* D = FindDc(Dc);
  if (D && !PathRecording(*D) && !NullPen(D->S) && D->S.Pen->Width <= 1 &&
      !DashPattern(D->S.Pen->Style).empty()) {
    // A styled outline runs its dashes around the corners, so it is drawn as lines.
    const HPEN Pen = static_cast<HPEN>(SelectObject(Dc, GetStockObject(NULL_PEN)));
    // The null pen trims a pixel off the right and bottom, so only left and top are moved in here.
    // For 0,0-10,10 this passes 1,1-10,10 and fills 1,1-9,9, exactly inside the frame.
    const TRect Inner{R.Left + 1, R.Top + 1, R.Right, R.Bottom};
    DrawShape(Dc, Inner, [](const TRect& S, int) { return TRegionData(S); }, RectFigure(R));
    // The pen must be back before Polyline, which draws with whatever is selected.
    SelectObject(Dc, Pen);
    // The corners sit on the last pixels inside the rectangle. Repeating the first point closes
    // the frame, and since a line omits its end, that corner is drawn once.
    const POINT Frame[5] = {{R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1},
                            {R.Left, R.Bottom - 1}, {R.Left, R.Top}};
    return Polyline(Dc, Frame, 5);
  }
  return DrawShape(Dc, R, [](const TRect& S, int) { return TRegionData(S); }, RectFigure(R));
}

BOOL Ellipse(HDC Dc, int Left, int Top, int Right, int Bottom) {
  const TRect R = NormalizedRect(Left, Top, Right, Bottom);
  // The region is what gets painted; the points are used only when a path is being recorded.
  return DrawShape(Dc, R, [](const TRect& S, int) { return TRegionData::Ellipse(S); },
                   EllipsePoints(R, 0, 2 * kPi));
}

BOOL RoundRect(HDC Dc, int Left, int Top, int Right, int Bottom, int EllipseW, int EllipseH) {
  const TRect R = NormalizedRect(Left, Top, Right, Bottom);
  return DrawShape(
      Dc, R,
      [EllipseW, EllipseH](const TRect& S, int Inset) {
        // The inner corners shrink by the pen width on both sides to keep the outline even: an
        // ellipse width of 20 with an inset of 3 becomes 14. At zero the inner corner is square.
        return TRegionData::RoundRect(S, std::max(0, EllipseW - 2 * Inset),
                                      std::max(0, EllipseH - 2 * Inset));
      },
      RectFigure(R));
}

BOOL PolyPolygon(HDC Dc, const POINT* Points, const int* Counts, int Polygons) {
  TDrawing D = Begin(Dc);
  if (!D.Dc || !Points || !Counts || Polygons <= 0) return FALSE;
  TDcState& S = D.Dc->S;
  std::vector<std::vector<TPoint>> Figures;
  // All counts are checked while splitting the point list, before anything is recorded or drawn,
  // so a figure with fewer than two points leaves no partial result.
  for (int I = 0; I < Polygons; ++I) {
    if (Counts[I] < 2) return FALSE;
    Figures.emplace_back(Points, Points + Counts[I]);
    Points += Counts[I];
  }
  if (PathRecording(*D.Dc)) {
    for (const auto& F : Figures) PathAddFigure(*D.Dc, ToDevice(S, F), true);
    return TRUE;
  }
  if (!D.Visible) return TRUE;
  for (auto& F : Figures)
    for (TPoint& P : F) P = D.T.ToSurface(P.X, P.Y);
  const TFillMode Mode = S.PolyFillMode == WINDING ? TFillMode::Winding : TFillMode::Alternate;
  // The figures are filled as one region, so the fill mode governs how they overlap: in alternate
  // mode a figure nested in another leaves a hole. Outlines follow, each starting its own dash
  // pattern.
  FillRegion(D.T, TRegionData::PolyPolygon(Figures, Mode), BrushPaint(D), Rop2ToRop3(S.Rop2));
  for (const auto& F : Figures) PenPolyline(D, F, true);
  return TRUE;
}

BOOL Polygon(HDC Dc, const POINT* Points, int Count) {
  // Count is a local copy, so its address serves as a one-element array of counts.
  return PolyPolygon(Dc, Points, &Count, 1);
}

BOOL Arc(HDC Dc, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd,
         int YEnd) {
  // Sorting the corners first keeps the radii from becoming negative, which would mirror the arc.
  return DrawArc(Dc, NormalizedRect(Left, Top, Right, Bottom), XStart, YStart, XEnd, YEnd,
                 TArcKind::Arc);
}

BOOL Pie(HDC Dc, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd,
         int YEnd) {
  return DrawArc(Dc, NormalizedRect(Left, Top, Right, Bottom), XStart, YStart, XEnd, YEnd,
                 TArcKind::Pie);
}

BOOL Chord(HDC Dc, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd,
           int YEnd) {
  return DrawArc(Dc, NormalizedRect(Left, Top, Right, Bottom), XStart, YStart, XEnd, YEnd,
                 TArcKind::Chord);
}

// ---- Pixels -------------------------------------------------------------------------------

COLORREF SetPixel(HDC Dc, int X, int Y, COLORREF Color) {
  TDrawing D = Begin(Dc);
  if (!D.Dc) return CLR_INVALID;
  const TPoint P = D.T.ToSurface(X, Y);
  // Ignores the DC's raster operation. A clipped pixel is skipped, yet the colour is still
  // returned.
  if (D.Visible) PlotPixel(D.T, P.X, P.Y, ColorRefToPixel(Color), kRopPatCopy);
  return Color & 0xFFFFFF;
}

BOOL SetPixelV(HDC Dc, int X, int Y, COLORREF Color) {
  // SetPixel masks the colours it returns, so only an unknown DC gives CLR_INVALID; a clipped
  // pixel counts as success.
  return SetPixel(Dc, X, Y, Color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC Dc, int X, int Y) {
  TDrawing D = Begin(Dc);
  if (!D.Dc || !D.Visible) return CLR_INVALID;
  const TPoint P = D.T.ToSurface(X, Y);
  // Has to come before the surface row is indexed, because the point may lie anywhere.
  if (!D.T.Clip->Contains(P.X, P.Y)) return CLR_INVALID;
  return PixelToColorRef(D.T.Surface.Row(P.Y)[P.X]);
}

// ---- Brush rectangles ---------------------------------------------------------------------

int FillRect(HDC Dc, const RECT* Rect, HBRUSH Brush) {
  TDrawing D = Begin(Dc);
  const auto Data = BrushDataOf(Brush);
  if (!D.Dc || !Rect || !Data) return 0;
  // Uses the brush passed in, not the selected one, and copies it regardless of the DC's raster
  // operation.
  FillBrushRect(D, *Rect, TPaint::FromBrush(*Data, D.Dc->S, BrushOrigin(D)), kRopPatCopy);
  return 1;
}

int FrameRect(HDC Dc, const RECT* Rect, HBRUSH Brush) {
  TDrawing D = Begin(Dc);
  const auto Data = BrushDataOf(Brush);
  if (!D.Dc || !Rect || !Data) return 0;
  const TRect& R = *Rect;
  if (R.IsEmpty()) return 1;
  const TPaint Paint = TPaint::FromBrush(*Data, D.Dc->S, BrushOrigin(D));
  // Top and bottom strips span the full width, and the sides start one pixel in to skip the
  // corners. In a rectangle one pixel high or wide, opposite strips coincide, which does no harm
  // when copying.
  FillBrushRect(D, {R.Left, R.Top, R.Right, R.Top + 1}, Paint, kRopPatCopy);
  FillBrushRect(D, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, Paint, kRopPatCopy);
  FillBrushRect(D, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Paint, kRopPatCopy);
  FillBrushRect(D, {R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, Paint, kRopPatCopy);
  return 1;
}

BOOL InvertRect(HDC Dc, const RECT* Rect) {
  TDrawing D = Begin(Dc);
  if (!D.Dc || !Rect) return FALSE;
  // The operation flips the destination and ignores the paint, so a second call restores the
  // picture.
  FillBrushRect(D, *Rect, TPaint::Solid(0), kRopDstInvert);
  return TRUE;
}

BOOL DrawFocusRect(HDC Dc, const RECT* Rect) {
  TDrawing D = Begin(Dc);
  if (!D.Dc || !Rect) return FALSE;
  const TRect& R = *Rect;
  if (R.IsEmpty()) return TRUE;
  // Anchored to the device origin without the brush origin, so a changed brush origin cannot stop
  // a second call from erasing the first.
  const TPaint Dots = TPaint::FromBrush(FocusPattern(), D.Dc->S, D.T.Device);
  // Four strips that never overlap, so every pixel is inverted once.
  FillBrushRect(D, {R.Left, R.Top, R.Right, R.Top + 1}, Dots, kRopPatInvert);
  // In a rectangle one pixel high this would be the top strip again, and the second inversion
  // would cancel the first. The width test below guards the sides in the same way.
  if (R.Height() > 1) FillBrushRect(D, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, Dots, kRopPatInvert);
  FillBrushRect(D, {R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Dots, kRopPatInvert);
  if (R.Width() > 1) FillBrushRect(D, {R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, Dots, kRopPatInvert);
  return TRUE;
}

// ---- Regions ------------------------------------------------------------------------------

BOOL FillRgn(HDC Dc, HRGN Region, HBRUSH Brush) {
  const auto Data = BrushDataOf(Brush);
  // Data is held in a local, so the brush data stays available until the painting is done.
  return Data ? PaintRegion(Dc, Region, Data.get(), kRopPatCopy, 0, 0) : FALSE;
}

// Uses the DC's own brush and raster operation, where FillRgn takes a given brush and copies.
BOOL PaintRgn(HDC Dc, HRGN Region) {
  const TDc* D = FindDc(Dc);
  if (!D || !D->S.Brush) return FALSE;
  return PaintRegion(Dc, Region, D->S.Brush.get(), Rop2ToRop3(D->S.Rop2), 0, 0);
}

BOOL FrameRgn(HDC Dc, HRGN Region, HBRUSH Brush, int Width, int Height) {
  const auto Data = BrushDataOf(Brush);
  // A zero width must not get through, because PaintRegion would take it as a request to fill the
  // whole region.
  if (!Data || Width <= 0 || Height <= 0) return FALSE;
  return PaintRegion(Dc, Region, Data.get(), kRopPatCopy, Width, Height);
}

BOOL InvertRgn(HDC Dc, HRGN Region) {
  return PaintRegion(Dc, Region, nullptr, kRopDstInvert, 0, 0);
}

}  // namespace fw
