// Regions of the emulated windowing layer: set operations as band sweeps, shapes as rows.
// Everything that produces rectangles goes through TBandBuilder, which keeps the form canonical.
#include "framework/win/Region.h"

#include <array>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

namespace fw {

// Which of the four (in A, in B) cases an operation keeps, indexed by InA * 2 + InB.
using TTruthTable = std::array<bool, 4>;

namespace {

// Walks the bands of one region: [Start, End) are the rectangles of the current band.
struct TBandCursor {
  explicit TBandCursor(const std::vector<TRect>& ARects) : Rects(ARects) { Load(); }

  bool Done() const { return Start >= Rects.size(); }
  int Top() const { return Done() ? INT_MAX : Rects[Start].Top; }
  int Bottom() const { return Done() ? INT_MAX : Rects[Start].Bottom; }
  void Next() { SkipTo(End); }
  void SkipTo(size_t Index) {
    Start = Index;
    Load();
  }

  const std::vector<TRect>& Rects;
  size_t Start = 0;
  size_t End = 0;

private:
  void Load() {
    End = Start;
    while (End < Rects.size() && Rects[End].Top == Rects[Start].Top) ++End;
  }
};

}  // namespace

// Collects bands top to bottom. Spans within a band arrive sorted by Left; touching or
// overlapping spans are joined, and a band equal to the one just above it extends that band.
class TRegionData::TBandBuilder {
public:
  void Reserve(size_t Count) { FRects.reserve(Count); }

  void BeginBand(int Top, int Bottom) {
    FTop = Top;
    FBottom = Bottom;
    FBandStart = FRects.size();
  }

  void AddSpan(int X0, int X1) {
    if (X0 >= X1 || FTop >= FBottom) return;
    if (FRects.size() > FBandStart && FRects.back().Right >= X0) {
      FRects.back().Right = std::max(FRects.back().Right, X1);
      return;
    }
    FRects.push_back({X0, FTop, X1, FBottom});
  }

  void EndBand() {
    const size_t Count = FRects.size() - FBandStart;
    if (Count == 0) return;
    if (FPrevStart != kNone && FRects[FPrevStart].Bottom == FTop && FBandStart - FPrevStart == Count &&
        SameSpans(FPrevStart, FBandStart, Count)) {
      for (size_t I = FPrevStart; I < FBandStart; ++I) FRects[I].Bottom = FBottom;
      FRects.resize(FBandStart);
      return;
    }
    FPrevStart = FBandStart;
  }

  // Copies the spans of Src[From, To) into the current band.
  void AddSpans(const std::vector<TRect>& Src, size_t From, size_t To) {
    for (size_t I = From; I < To; ++I) AddSpan(Src[I].Left, Src[I].Right);
  }

  // Appends whole bands of a canonical region. Only the first may merge with the band above;
  // the rest are canonical among themselves already and are copied as they are.
  void AppendBands(const std::vector<TRect>& Src, size_t From, size_t To) {
    if (From >= To) return;
    size_t FirstEnd = From;
    while (FirstEnd < To && Src[FirstEnd].Top == Src[From].Top) ++FirstEnd;
    BeginBand(Src[From].Top, Src[From].Bottom);
    AddSpans(Src, From, FirstEnd);
    EndBand();
    if (FirstEnd == To) return;
    size_t LastStart = To - 1;
    while (LastStart > FirstEnd && Src[LastStart - 1].Top == Src[To - 1].Top) --LastStart;
    FPrevStart = FRects.size() + (LastStart - FirstEnd);
    FRects.insert(FRects.end(), Src.begin() + std::ptrdiff_t(FirstEnd), Src.begin() + std::ptrdiff_t(To));
  }

  // Whole bands of C that end above the next band of Other meet nothing of it: they pass
  // through unchanged when the operation keeps what only C covers, else they are dropped.
  bool PassThrough(TBandCursor& C, const TBandCursor& Other, int Y, bool KeepThem) {
    if (C.Done() || C.Top() < Y || C.Bottom() > Other.Top()) return false;
    const int Limit = Other.Top();
    const auto End = std::partition_point(C.Rects.begin() + std::ptrdiff_t(C.Start), C.Rects.end(),
                                          [Limit](const TRect& R) { return R.Bottom <= Limit; });
    const size_t EndIndex = size_t(End - C.Rects.begin());
    if (KeepThem) AppendBands(C.Rects, C.Start, EndIndex);
    C.SkipTo(EndIndex);
    return true;
  }

  // Walks the span edges of both bands in x order; the output is inside where Keep says so.
  // Spans within a canonical band never touch, so each x is one edge per band at most.
  void AddMerged(const std::vector<TRect>& RA, size_t A, size_t AEnd, const std::vector<TRect>& RB, size_t B,
                 size_t BEnd, const TTruthTable& Keep) {
    bool InA = false, InB = false, Inside = false;
    int Start = 0;
    while (true) {
      const int XA = A < AEnd ? (InA ? RA[A].Right : RA[A].Left) : INT_MAX;
      const int XB = B < BEnd ? (InB ? RB[B].Right : RB[B].Left) : INT_MAX;
      const int X = std::min(XA, XB);
      if (X == INT_MAX) break;
      if (XA == X) {
        if (InA) ++A;
        InA = !InA;
      }
      if (XB == X) {
        if (InB) ++B;
        InB = !InB;
      }
      const bool Now = Keep[InA * 2 + InB];
      if (Now && !Inside) Start = X;
      if (!Now && Inside) AddSpan(Start, X);
      Inside = Now;
    }
  }

  TRegionData Finish() {
    TRegionData Result;
    if (FRects.empty()) return Result;
    TRect B{INT_MAX, FRects.front().Top, INT_MIN, FRects.back().Bottom};
    for (const TRect& R : FRects) {
      B.Left = std::min(B.Left, R.Left);
      B.Right = std::max(B.Right, R.Right);
    }
    Result.FRects = std::move(FRects);
    Result.FBounds = B;
    return Result;
  }

private:
  static constexpr size_t kNone = SIZE_MAX;

  bool SameSpans(size_t A, size_t B, size_t Count) const {
    for (size_t I = 0; I < Count; ++I) {
      if (FRects[A + I].Left != FRects[B + I].Left || FRects[A + I].Right != FRects[B + I].Right)
        return false;
    }
    return true;
  }

  std::vector<TRect> FRects;
  size_t FBandStart = 0;
  size_t FPrevStart = kNone;
  int FTop = 0;
  int FBottom = 0;
};

// Construction

TRegionData::TRegionData(const TRect& R) {
  if (R.IsEmpty()) return;
  FRects.push_back(R);
  FBounds = R;
}

TRegionData TRegionData::FromRects(const std::vector<TRect>& Rects) {
  // Sorted by Top, neighbours in the merge tree overlap vertically and their unions stay small.
  std::vector<TRect> Sorted;
  Sorted.reserve(Rects.size());
  std::copy_if(Rects.begin(), Rects.end(), std::back_inserter(Sorted),
               [](const TRect& R) { return !R.IsEmpty(); });
  std::sort(Sorted.begin(), Sorted.end(), [](const TRect& A, const TRect& B) { return A.Top < B.Top; });
  std::vector<TRegionData> Parts(Sorted.begin(), Sorted.end());
  while (Parts.size() > 1) {
    size_t Out = 0;
    for (size_t I = 0; I + 1 < Parts.size(); I += 2) Parts[Out++] = Parts[I].Union(Parts[I + 1]);
    if (Parts.size() % 2 == 1) Parts[Out++] = std::move(Parts.back());
    Parts.resize(Out);
  }
  return Parts.empty() ? TRegionData() : std::move(Parts.front());
}

TRegionData TRegionData::FromMask(int Width, int Height, const uint8_t* Mask, int Stride, int OriginX,
                                  int OriginY, uint8_t Threshold) {
  TBandBuilder Out;
  if (Mask == nullptr || Width <= 0 || Height <= 0) return Out.Finish();
  for (int Y = 0; Y < Height; ++Y) {
    const uint8_t* Row = Mask + static_cast<std::ptrdiff_t>(Y) * Stride;
    Out.BeginBand(OriginY + Y, OriginY + Y + 1);
    int X = 0;
    while (X < Width) {
      while (X < Width && Row[X] < Threshold) ++X;
      const int RunStart = X;
      while (X < Width && Row[X] >= Threshold) ++X;
      Out.AddSpan(OriginX + RunStart, OriginX + X);
    }
    Out.EndBand();
  }
  return Out.Finish();
}

// Shapes

namespace {

// The first column of a row of an ellipse whose centre is CX and half width W at that row:
// pixels whose centre lies within W of CX. The row ends at the mirror image, 2*CX - first.
// A row never shrinks below its middle pixel(s), so thin ellipses stay connected.
int EllipseRowStart(double CX, double HalfWidth) {
  const double Middle = std::floor(CX - 0.5);
  return static_cast<int>(std::min(Middle, std::ceil(CX - 0.5 - HalfWidth)));
}

double HalfWidthAt(double A, double B, double DY) {
  const double T = DY / B;
  return T >= 1.0 ? -1.0 : A * std::sqrt(1.0 - T * T);
}

}  // namespace

TRegionData TRegionData::Ellipse(const TRect& R) {
  TBandBuilder Out;
  if (R.IsEmpty()) return Out.Finish();
  const double A = R.Width() / 2.0, B = R.Height() / 2.0;
  const double CX = R.Left + A, CY = R.Top + B;
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    const double W = HalfWidthAt(A, B, std::fabs(Y + 0.5 - CY));
    if (W < 0) continue;
    const int X0 = EllipseRowStart(CX, W);
    Out.BeginBand(Y, Y + 1);
    Out.AddSpan(X0, R.Left + R.Right - X0);
    Out.EndBand();
  }
  return Out.Finish();
}

TRegionData TRegionData::RoundRect(const TRect& R, int EllipseW, int EllipseH) {
  if (R.IsEmpty()) return TRegionData();
  const int EW = std::min(std::abs(EllipseW), R.Width());
  const int EH = std::min(std::abs(EllipseH), R.Height());
  if (EW < 2 || EH < 2) return TRegionData(R);
  const double A = EW / 2.0, B = EH / 2.0;
  const double CX = R.Left + A;  // centre of the left corner ellipses
  const double TopCY = R.Top + B, BottomCY = R.Bottom - B;
  TBandBuilder Out;
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    const double YC = Y + 0.5;
    const double DY = YC < TopCY ? TopCY - YC : (YC > BottomCY ? YC - BottomCY : 0.0);
    const double W = HalfWidthAt(A, B, DY);
    if (W < 0) continue;
    const int X0 = DY == 0.0 ? R.Left : EllipseRowStart(CX, W);
    Out.BeginBand(Y, Y + 1);
    Out.AddSpan(X0, R.Left + R.Right - X0);
    Out.EndBand();
  }
  return Out.Finish();
}

TRegionData TRegionData::Polygon(const std::vector<TPoint>& Points, TFillMode Mode) {
  return PolyPolygon({Points}, Mode);
}

namespace {

// A non-horizontal polygon edge, from its upper end (YMin) down to YMax.
struct TEdge {
  int YMin, YMax;
  double XAtYMin, Slope;  // x at YMin, dx per dy
  int Direction;          // +1 when the figure runs downwards along it
};

struct TCrossing {
  double X;
  int Direction;
};

std::vector<TEdge> CollectEdges(const std::vector<std::vector<TPoint>>& Figures) {
  std::vector<TEdge> Edges;
  for (const auto& Figure : Figures) {
    if (Figure.size() < 3) continue;
    for (size_t I = 0; I < Figure.size(); ++I) {
      const TPoint P = Figure[I], Q = Figure[(I + 1) % Figure.size()];
      if (P.Y == Q.Y) continue;
      const bool Down = P.Y < Q.Y;
      const TPoint Upper = Down ? P : Q, Lower = Down ? Q : P;
      Edges.push_back({Upper.Y, Lower.Y, double(Upper.X),
                       double(Lower.X - Upper.X) / double(Lower.Y - Upper.Y), Down ? 1 : -1});
    }
  }
  std::sort(Edges.begin(), Edges.end(), [](const TEdge& A, const TEdge& B) { return A.YMin < B.YMin; });
  return Edges;
}

// The inside intervals of one row from its sorted crossings; pixels whose centre lies in
// [XA, XB) belong to the interval.
template <class F>
void EmitRowIntervals(const std::vector<TCrossing>& Crossings, TFillMode Mode, F&& Emit) {
  int Winding = 0;
  double Start = 0;
  for (size_t I = 0; I < Crossings.size(); ++I) {
    const bool WasInside = Winding != 0;
    Winding = Mode == TFillMode::Alternate ? (Winding ^ 1) : Winding + Crossings[I].Direction;
    const bool IsInside = Winding != 0;
    if (!WasInside && IsInside) Start = Crossings[I].X;
    if (WasInside && !IsInside) {
      Emit(static_cast<int>(std::ceil(Start - 0.5)), static_cast<int>(std::ceil(Crossings[I].X - 0.5)));
    }
  }
}

}  // namespace

TRegionData TRegionData::PolyPolygon(const std::vector<std::vector<TPoint>>& Figures, TFillMode Mode) {
  TBandBuilder Out;
  const std::vector<TEdge> Edges = CollectEdges(Figures);
  if (Edges.empty()) return Out.Finish();
  int YEnd = INT_MIN;
  for (const TEdge& E : Edges) YEnd = std::max(YEnd, E.YMax);

  std::vector<const TEdge*> Active;
  std::vector<TCrossing> Crossings;
  size_t NextEdge = 0;
  for (int Y = Edges.front().YMin; Y < YEnd; ++Y) {
    // Edges span [YMin, YMax); the row's sample line Y + 0.5 lies inside when YMin <= Y.
    while (NextEdge < Edges.size() && Edges[NextEdge].YMin <= Y) Active.push_back(&Edges[NextEdge++]);
    std::erase_if(Active, [Y](const TEdge* E) { return E->YMax <= Y; });
    if (Active.empty()) continue;
    Crossings.clear();
    for (const TEdge* E : Active)
      Crossings.push_back({E->XAtYMin + (Y + 0.5 - E->YMin) * E->Slope, E->Direction});
    std::sort(Crossings.begin(), Crossings.end(),
              [](const TCrossing& A, const TCrossing& B) { return A.X < B.X; });
    Out.BeginBand(Y, Y + 1);
    EmitRowIntervals(Crossings, Mode, [&Out](int X0, int X1) { Out.AddSpan(X0, X1); });
    Out.EndBand();
  }
  return Out.Finish();
}

// Queries

size_t TRegionData::FirstBandBelow(int Y) const {
  return static_cast<size_t>(
      std::partition_point(FRects.begin(), FRects.end(), [Y](const TRect& R) { return R.Bottom <= Y; }) -
      FRects.begin());
}

bool TRegionData::Contains(int X, int Y) const {
  if (!FBounds.Contains({X, Y})) return false;
  const size_t Start = FirstBandBelow(Y);
  if (Start == FRects.size() || FRects[Start].Top > Y) return false;
  const int Top = FRects[Start].Top;
  size_t End = Start;
  while (End < FRects.size() && FRects[End].Top == Top) ++End;
  const auto It = std::partition_point(FRects.begin() + Start, FRects.begin() + End,
                                       [X](const TRect& R) { return R.Right <= X; });
  return It != FRects.begin() + End && It->Left <= X;
}

bool TRegionData::Intersects(const TRect& R) const {
  const TRect Area = IntersectRect(R, FBounds);
  if (Area.IsEmpty()) return false;
  for (size_t I = FirstBandBelow(Area.Top); I < FRects.size() && FRects[I].Top < Area.Bottom; ++I) {
    if (FRects[I].Left < Area.Right && FRects[I].Right > Area.Left) return true;
  }
  return false;
}

// Set operations

namespace {

bool BoundsOverlap(const TRect& A, const TRect& B) { return !IntersectRect(A, B).IsEmpty(); }

bool RectCovers(const TRect& Outer, const TRect& Inner) {
  return Outer.Left <= Inner.Left && Outer.Top <= Inner.Top && Outer.Right >= Inner.Right &&
         Outer.Bottom >= Inner.Bottom;
}

}  // namespace

TRegionData TRegionData::Union(const TRegionData& B) const {
  if (B.IsEmpty()) return *this;
  if (IsEmpty()) return B;
  if (B.FRects.size() == 1 && RectCovers(B.FBounds, FBounds)) return B;
  if (FRects.size() == 1 && RectCovers(FBounds, B.FBounds)) return *this;
  return Combine(*this, B, TOp::Union);
}

TRegionData TRegionData::Intersect(const TRegionData& B) const {
  if (!BoundsOverlap(FBounds, B.FBounds)) return TRegionData();
  if (B.FRects.size() == 1) return Intersect(B.FBounds);
  if (FRects.size() == 1) return B.Intersect(FBounds);
  return Combine(*this, B, TOp::Intersect);
}

TRegionData TRegionData::Intersect(const TRect& R) const {
  const TRect Area = IntersectRect(R, FBounds);
  if (Area.IsEmpty()) return TRegionData();
  if (Area == FBounds) return *this;
  TBandBuilder Out;
  size_t I = FirstBandBelow(Area.Top);
  while (I < FRects.size() && FRects[I].Top < Area.Bottom) {
    const TRect& First = FRects[I];
    Out.BeginBand(std::max(First.Top, Area.Top), std::min(First.Bottom, Area.Bottom));
    for (; I < FRects.size() && FRects[I].Top == First.Top; ++I)
      Out.AddSpan(std::max(FRects[I].Left, Area.Left), std::min(FRects[I].Right, Area.Right));
    Out.EndBand();
  }
  return Out.Finish();
}

TRegionData TRegionData::Subtract(const TRegionData& B) const {
  if (IsEmpty() || !BoundsOverlap(FBounds, B.FBounds)) return *this;
  if (B.FRects.size() == 1 && RectCovers(B.FBounds, FBounds)) return TRegionData();
  return Combine(*this, B, TOp::Subtract);
}

TRegionData TRegionData::Xor(const TRegionData& B) const {
  if (B.IsEmpty()) return *this;
  if (IsEmpty()) return B;
  return Combine(*this, B, TOp::Xor);
}

void TRegionData::Offset(int DX, int DY) {
  if (IsEmpty()) return;
  for (TRect& R : FRects) R = R.Offset(DX, DY);
  FBounds = FBounds.Offset(DX, DY);
}

namespace {

const TTruthTable& TruthTableFor(int Op) {
  // Rows: Union, Intersect, Subtract, Xor; columns: (A,B) = (0,0), (0,1), (1,0), (1,1).
  static const TTruthTable Tables[4] = {{false, true, true, true},
                                        {false, false, false, true},
                                        {false, false, true, false},
                                        {false, true, true, false}};
  return Tables[Op];
}

}  // namespace

// The sweep: between consecutive band edges of either region the spans of both are constant,
// so each such strip is one output band, the spans combined by a merge along x. Stretches
// where only one region has bands are copied in bulk, so a small operand costs little more
// than a copy of the large one.
TRegionData TRegionData::Combine(const TRegionData& A, const TRegionData& B, TOp Op) {
  const TTruthTable& Keep = TruthTableFor(static_cast<int>(Op));
  TBandBuilder Out;
  Out.Reserve(A.FRects.size() + B.FRects.size());
  TBandCursor CA(A.FRects), CB(B.FRects);
  int Y = std::min(CA.Top(), CB.Top());
  while (!CA.Done() || !CB.Done()) {
    Y = std::max(Y, std::min(CA.Top(), CB.Top()));
    if (Out.PassThrough(CA, CB, Y, Keep[2]) || Out.PassThrough(CB, CA, Y, Keep[1])) continue;
    const bool InA = CA.Top() <= Y, InB = CB.Top() <= Y;
    const int YEnd = std::min(InA ? CA.Bottom() : CA.Top(), InB ? CB.Bottom() : CB.Top());
    Out.BeginBand(Y, YEnd);
    if (InA && InB) {
      Out.AddMerged(A.FRects, CA.Start, CA.End, B.FRects, CB.Start, CB.End, Keep);
    } else if (InA && Keep[2]) {
      Out.AddSpans(A.FRects, CA.Start, CA.End);
    } else if (InB && Keep[1]) {
      Out.AddSpans(B.FRects, CB.Start, CB.End);
    }
    Out.EndBand();
    Y = YEnd;
    if (InA && CA.Bottom() == Y) CA.Next();
    if (InB && CB.Bottom() == Y) CB.Next();
  }
  return Out.Finish();
}

}  // namespace fw
