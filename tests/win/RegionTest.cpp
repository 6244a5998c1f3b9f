// Tests of the banded regions: set algebra against a brute-force pixel set, canonical form,
// clipped spans and the coverage of the shapes.
#include "framework/win/Region.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace fw {
namespace {

// Pixels of a small window of the plane, the reference the regions are checked against.
class TPixelSet {
public:
  // The window covers -8 to 47 in both directions, 56 pixels a side, with kMax itself outside.
  // RandomRects stays within it, and its negative start lets regions cross the origin.
  static constexpr int kMin = -8, kMax = 48, kSide = kMax - kMin;

  // Expands the rectangles with Right and Bottom excluded, the same rule that Contains follows.
  static TPixelSet Of(const TRegionData& R) {
    TPixelSet S;
    for (const TRect& B : R.Rects())
      for (int Y = B.Top; Y < B.Bottom; ++Y)
        for (int X = B.Left; X < B.Right; ++X) S.Set(X, Y, true);
    return S;
  }
  // The input may overlap or contain empty rectangles: setting a pixel twice changes nothing, and
  // an empty one runs no loop. That makes this a reference for FromRects which needs no banding.
  static TPixelSet Of(const std::vector<TRect>& Rects) {
    TPixelSet S;
    for (const TRect& B : Rects)
      for (int Y = B.Top; Y < B.Bottom; ++Y)
        for (int X = B.Left; X < B.Right; ++X) S.Set(X, Y, true);
    return S;
  }

  bool Get(int X, int Y) const { return FBits[Index(X, Y)]; }
  void Set(int X, int Y, bool On) { FBits[Index(X, Y)] = On; }

  template <class F>
  TPixelSet Combine(const TPixelSet& B, F&& Op) const {
    // Works pixel by pixel on both sets, so the expected result of an operation does not depend on
    // any region code beyond the conversion of its operands.
    TPixelSet S;
    for (int I = 0; I < kSide * kSide; ++I) S.FBits[I] = Op(FBits[I], B.FBits[I]);
    return S;
  }

  // The same set as a region built row by row, independent of the band sweep.
  TRegionData ToRegion() const {
    // FromMask reads bytes, and a vector<bool> packs its bits and offers no byte array, so the set
    // is widened to 0 and 255 first.
    std::vector<uint8_t> Mask(kSide * kSide);
    for (int I = 0; I < kSide * kSide; ++I) Mask[I] = FBits[I] ? 255 : 0;
    // The last two arguments put the mask's first byte at (kMin, kMin), so entry 0 becomes pixel
    // (-8, -8). Without them the region would be shifted by 8 both ways.
    return TRegionData::FromMask(kSide, kSide, Mask.data(), kSide, kMin, kMin);
  }

  friend bool operator==(const TPixelSet&, const TPixelSet&) = default;

private:
  // Maps a pixel to its place row by row: (-8, -8) is 0 and (0, 0) is 8 * 56 + 8 = 456. A pixel
  // off the window fails the test, and the clamp then keeps the access inside the vector.
  static int Index(int X, int Y) {
    EXPECT_TRUE(X >= kMin && X < kMax && Y >= kMin && Y < kMax) << "pixel off the test window";
    X = std::clamp(X, kMin, kMax - 1);
    Y = std::clamp(Y, kMin, kMax - 1);
    return (Y - kMin) * kSide + (X - kMin);
  }
  std::vector<bool> FBits = std::vector<bool>(kSide * kSide);
};

// Empty string when R is in canonical banded form, else what is wrong.
std::string CanonicalFault(const TRegionData& R) {
  // The first loop compares each rectangle with the one before it, which is enough because the
  // form is sorted by Top and then by Left. Rectangles with the same Top make up a band.
  const auto& Rs = R.Rects();
  TRect Bounds;
  for (size_t I = 0; I < Rs.size(); ++I) {
    const TRect& C = Rs[I];
    if (C.IsEmpty()) return "empty rectangle";
    Bounds = UnionRect(Bounds, C);
    if (I == 0) continue;
    const TRect& P = Rs[I - 1];
    if (P.Top == C.Top) {
      if (P.Bottom != C.Bottom) return "band with uneven bottoms";
      // Touching counts as a fault as well: [0, 4) and [4, 8) in one band must be the single span
      // [0, 8), or one area would have two representations and comparison would fail.
      if (P.Right >= C.Left) return "spans overlap or touch within a band";
    } else if (P.Bottom > C.Top) {
      // Equal values are allowed, since one band may start right where the last one ends. A Top
      // that goes backwards is caught here too, because the previous rectangle is not empty.
      return "bands overlap or are out of order";
    }
  }
  // Adjacent bands with equal spans must have been merged.
  size_t Prev = 0, Start = 0;
  bool HavePrev = false;
  // Walks band by band: Prev to Start is the previous band and Start to End the current one.
  while (Start < Rs.size()) {
    size_t End = Start;
    while (End < Rs.size() && Rs[End].Top == Rs[Start].Top) ++End;
    // Only bands that touch vertically and have the same number of spans can be merged. Rect(0, 0,
    // 8, 2) above Rect(0, 2, 8, 3), for example, should have been Rect(0, 0, 8, 3).
    if (HavePrev && Rs[Prev].Bottom == Rs[Start].Top && Start - Prev == End - Start) {
      bool Same = true;
      for (size_t I = 0; I < End - Start; ++I)
        Same = Same && Rs[Prev + I].Left == Rs[Start + I].Left && Rs[Prev + I].Right == Rs[Start + I].Right;
      if (Same) return "adjacent identical bands not merged";
    }
    Prev = Start;
    HavePrev = true;
    Start = End;
  }
  if (!(Bounds == R.Bounds())) return "bounds do not enclose the rectangles tightly";
  return {};
}

// Sizes start at 0, so empty rectangles turn up in the input on purpose of the range. The limit 47
// - X keeps the right edge at 47 or less: from X = 40 the width is at most 7. Without it a pixel
// could fall off the TPixelSet window.
std::vector<TRect> RandomRects(std::mt19937& Rng, int Count) {
  std::uniform_int_distribution<int> Coord(-4, 40), Size(0, 18);
  std::vector<TRect> Rects;
  for (int I = 0; I < Count; ++I) {
    const int X = Coord(Rng), Y = Coord(Rng);
    Rects.push_back(Bounds(X, Y, std::min(Size(Rng), 47 - X), std::min(Size(Rng), 47 - Y)));
  }
  return Rects;
}

// Rows of '#' and '.' from Left,Top over Width x Height: a picture for shape tests.
std::string Picture(const TRegionData& R, const TRect& Area) {
  // Each row ends with a line break, the last one too, so the expected pictures need it as well.
  std::ostringstream Out;
  for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
    for (int X = Area.Left; X < Area.Right; ++X) Out << (R.Contains(X, Y) ? '#' : '.');
    Out << '\n';
  }
  return Out.str();
}

TEST(TRegionData, SetAlgebraMatchesPixelSetsAndStaysCanonical) {
  // A fixed seed repeats the same sequence in each run, so the round number in a failure message
  // is enough to find the input again.
  std::mt19937 Rng(20240611);
  // 0 is included, so operations with an empty region on one or both sides are covered too.
  std::uniform_int_distribution<int> Count(0, 10);
  struct TCase {
    const char* Name;
    // The type of this pointer picks the overload that takes a region where a method has more than
    // one.
    TRegionData (TRegionData::*Op)(const TRegionData&) const;
    bool (*Pixel)(bool, bool);
  };
  const TCase Cases[] = {
      {"Union", &TRegionData::Union, [](bool A, bool B) { return A || B; }},
      {"Intersect", &TRegionData::Intersect, [](bool A, bool B) { return A && B; }},
      {"Subtract", &TRegionData::Subtract, [](bool A, bool B) { return A && !B; }},
      {"Xor", &TRegionData::Xor, [](bool A, bool B) { return A != B; }},
  };
  for (int Round = 0; Round < 300; ++Round) {
    const auto RectsA = RandomRects(Rng, Count(Rng)), RectsB = RandomRects(Rng, Count(Rng));
    const TRegionData A = TRegionData::FromRects(RectsA), B = TRegionData::FromRects(RectsB);
    ASSERT_EQ(CanonicalFault(A), "") << "FromRects, round " << Round;
    // Checks the operands against the raw rectangles first. A mismatch further down then points to
    // the operation and not to FromRects.
    ASSERT_TRUE(TPixelSet::Of(A) == TPixelSet::Of(RectsA)) << "FromRects, round " << Round;
    for (const TCase& C : Cases) {
      const TRegionData R = (A.*C.Op)(B);
      const TPixelSet Expected = TPixelSet::Of(A).Combine(TPixelSet::Of(B), C.Pixel);
      ASSERT_EQ(CanonicalFault(R), "") << C.Name << ", round " << Round;
      ASSERT_TRUE(TPixelSet::Of(R) == Expected) << C.Name << ", round " << Round;
      // Canonical form: the same pixels built another way compare equal.
      ASSERT_TRUE(R == Expected.ToRegion()) << C.Name << ", round " << Round;
    }
  }
}

TEST(TRegionData, RectIntersectAndQueriesMatchPixelSets) {
  std::mt19937 Rng(7);
  for (int Round = 0; Round < 200; ++Round) {
    const auto Rects = RandomRects(Rng, 5);
    const TRegionData A = TRegionData::FromRects(Rects);
    // The clip may be empty, since sizes start at 0. The intersection must then be empty and
    // Intersects false.
    const TRect Clip = RandomRects(Rng, 1).front();
    const TRegionData R = A.Intersect(Clip);
    ASSERT_EQ(CanonicalFault(R), "") << "round " << Round;
    // Clipping by a rectangle must give the same region as intersecting with a region made from
    // it, including the way it is split into bands.
    ASSERT_TRUE(R == A.Intersect(TRegionData(Clip))) << "round " << Round;
    const TPixelSet PA = TPixelSet::Of(A);
    bool AnyInClip = false;
    // No rectangle starts beyond 40, so an overlap of A and the clip has a pixel at 40 or below in
    // each direction, and stopping at 45 cannot miss it.
    for (int Y = -6; Y < 46; ++Y)
      for (int X = -6; X < 46; ++X) {
        ASSERT_EQ(A.Contains(X, Y), PA.Get(X, Y)) << X << "," << Y << " round " << Round;
        AnyInClip = AnyInClip || (PA.Get(X, Y) && Clip.Contains({X, Y}));
      }
    ASSERT_EQ(A.Intersects(Clip), AnyInClip) << "round " << Round;
  }
}

TEST(TRegionData, ForEachSpanVisitsClippedRowsTopToBottom) {
  std::mt19937 Rng(99);
  for (int Round = 0; Round < 100; ++Round) {
    const TRegionData A = TRegionData::FromRects(RandomRects(Rng, 5));
    const TRect Clip = RandomRects(Rng, 1).front();
    TPixelSet Visited;
    int LastY = INT_MIN, LastX1 = INT_MIN;
    A.ForEachSpan(Clip, [&](int X0, int X1, int Y) {
      // An ASSERT inside the lambda leaves only this one call, so the traversal goes on to the
      // next span after a failure.
      ASSERT_LT(X0, X1);
      // Spans in one row must be separated by a gap: one that starts where the last one ended
      // should have been joined to it.
      ASSERT_TRUE(Y > LastY || (Y == LastY && X0 > LastX1)) << "spans out of order";
      if (Y != LastY) LastX1 = INT_MIN;
      LastY = Y;
      LastX1 = X1;
      for (int X = X0; X < X1; ++X) Visited.Set(X, Y, true);
    });
    // The pixel set alone would not notice a span visited twice, as setting a pixel again has no
    // effect. The order checks in the callback cover that.
    ASSERT_TRUE(Visited == TPixelSet::Of(A.Intersect(Clip))) << "round " << Round;
  }
}

TEST(TRegionData, EmptyAndRectBasics) {
  EXPECT_TRUE(TRegionData().IsEmpty());
  EXPECT_TRUE(TRegionData(Rect(5, 5, 5, 9)).IsEmpty());
  EXPECT_TRUE(TRegionData(Rect(5, 5, 2, 9)).IsEmpty()) << "a reversed rectangle is empty";
  EXPECT_EQ(TRegionData().Bounds(), TRect{});
  EXPECT_TRUE(TRegionData::FromRects({}).IsEmpty());

  // Rect takes the four edges, so this one is 4 wide and 2 high, and its last pixel is (5, 4).
  const TRegionData R(Rect(2, 3, 6, 5));
  EXPECT_TRUE(R.Contains(2, 3));
  EXPECT_TRUE(R.Contains(5, 4));
  EXPECT_FALSE(R.Contains(6, 4)) << "Right is outside";
  EXPECT_FALSE(R.Contains(5, 5)) << "Bottom is outside";

  // Touching rectangles become one; a rectangle minus itself is empty.
  EXPECT_EQ(TRegionData::FromRects({Rect(0, 0, 4, 2), Rect(4, 0, 8, 2), Rect(0, 2, 8, 3)}).Rects(),
            std::vector<TRect>{Rect(0, 0, 8, 3)});
  EXPECT_TRUE(R.Subtract(R).IsEmpty());
  EXPECT_TRUE(R.Xor(R).IsEmpty());
}

TEST(TRegionData, OffsetMovesPixelsAndBounds) {
  TRegionData R = TRegionData::FromRects({Rect(0, 0, 4, 4), Rect(6, 2, 9, 8)});
  const TRegionData Before = R;
  R.Offset(-3, 5);
  // The two rectangles together span (0, 0) to (9, 8), and moving that by (-3, 5) gives these
  // edges.
  EXPECT_EQ(R.Bounds(), Rect(-3, 5, 6, 13));
  EXPECT_TRUE(R.Contains(-3, 5));
  R.Offset(3, -5);
  // Moving back must restore an equal region, so Offset may not lose or reorder rectangles.
  EXPECT_TRUE(R == Before);
}

TEST(TRegionData, FromMaskKeepsPixelsAtOrAboveThreshold) {
  // The fifth value of each row is padding that must be skipped. Reading the rows as 4 apart would
  // take the first 9 as the start of row 1.
  const uint8_t Mask[] = {0,   127, 128, 255, 9,  // stride 5, width 4
                          200, 200, 0,   0,   9};
  const TRegionData R = TRegionData::FromMask(4, 2, Mask, 5, 10, 20);
  // Without a threshold argument 127 is dropped and 128 kept. Row 0 thus keeps columns 2 and 3,
  // which the origin (10, 20) moves to 12 and 13; row 1 keeps columns 0 and 1.
  EXPECT_EQ(R.Rects(), (std::vector<TRect>{Rect(12, 20, 14, 21), Rect(10, 21, 12, 22)}));
  EXPECT_TRUE(TRegionData::FromMask(4, 2, nullptr, 5, 0, 0).IsEmpty());
  EXPECT_TRUE(TRegionData::FromMask(4, 2, Mask, 5, 0, 0, 0) == TRegionData(Rect(0, 0, 4, 2)))
      << "threshold 0 keeps every pixel";
}

TEST(TRegionData, EllipseIsSymmetricAndInsideItsRectangle) {
  EXPECT_EQ(Picture(TRegionData::Ellipse(Rect(0, 0, 8, 6)), Rect(0, 0, 8, 6)),
            "..####..\n"
            ".######.\n"
            "########\n"
            "########\n"
            ".######.\n"
            "..####..\n");
  // Includes odd and even sides, negative coordinates, a single pixel and a shape just 2 wide,
  // where rounding could most easily lose a side or the symmetry.
  for (const TRect& R : {Rect(3, 4, 20, 11), Rect(0, 0, 1, 1), Rect(-5, -5, 30, 40), Rect(0, 0, 2, 9)}) {
    const TRegionData E = TRegionData::Ellipse(R);
    EXPECT_EQ(CanonicalFault(E), "");
    EXPECT_EQ(E.Bounds(), R) << "an ellipse touches all four sides";
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) {
        // Right is excluded, so the mirror of X is Left + Right - 1 - X: between 3 and 20, column
        // 3 pairs with 19.
        ASSERT_EQ(E.Contains(X, Y), E.Contains(R.Left + R.Right - 1 - X, Y)) << "left-right mirror";
        ASSERT_EQ(E.Contains(X, Y), E.Contains(X, R.Top + R.Bottom - 1 - Y)) << "top-bottom mirror";
      }
  }
  // A large circle covers close to pi r^2.
  const TRegionData Circle = TRegionData::Ellipse(Rect(0, 0, 400, 400));
  int Area = 0;
  for (const TRect& S : Circle.Rects()) Area += S.Width() * S.Height();
  // The exact area is about 125664, and the tolerance of 400 pixels is roughly 0.3 percent of it.
  EXPECT_NEAR(Area, 3.14159265 * 200 * 200, 400);
  EXPECT_TRUE(TRegionData::Ellipse(Rect(5, 5, 5, 10)).IsEmpty());
}

TEST(TRegionData, RoundRectCutsOnlyTheCorners) {
  const TRect R = Rect(0, 0, 10, 8);
  // The 4s are the full width and height of the corner ellipse, so its radius is 2. The centre of
  // the corner pixel is 1.5 away in both directions, about 2.12 in all, and is cut; its neighbour
  // at about 1.58 stays.
  const TRegionData RR = TRegionData::RoundRect(R, 4, 4);
  EXPECT_EQ(Picture(RR, R),
            ".########.\n"
            "##########\n"
            "##########\n"
            "##########\n"
            "##########\n"
            "##########\n"
            "##########\n"
            ".########.\n");
  EXPECT_TRUE(TRegionData::RoundRect(R, 0, 0) == TRegionData(R));
  EXPECT_TRUE(TRegionData::RoundRect(R, 100, 100) == TRegionData::Ellipse(R))
      << "corner ellipses larger than the rectangle make it an ellipse";
}

TEST(TRegionData, PolygonCoverageFollowsTheFillMode) {
  // A rectangle as a polygon covers what the rectangle region covers.
  EXPECT_TRUE(TRegionData::Polygon({{2, 1}, {9, 1}, {9, 6}, {2, 6}}, TFillMode::Alternate) ==
              TRegionData(Rect(2, 1, 9, 6)));
  // A pixel belongs to the polygon when its centre is inside. The slanted edge is x + y = 8: in
  // row 0 the centre (6.5, 0.5) lies inside, but (7.5, 0.5) is on the edge and left out, so 7
  // pixels remain and the last row is empty.
  EXPECT_EQ(Picture(TRegionData::Polygon({{0, 0}, {8, 0}, {0, 8}}, TFillMode::Winding), Rect(0, 0, 8, 8)),
            "#######.\n"
            "######..\n"
            "#####...\n"
            "####....\n"
            "###.....\n"
            "##......\n"
            "#.......\n"
            "........\n");
  // A pentagram: the centre has winding number 2, so only Alternate leaves it open.
  const std::vector<TPoint> Star = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  EXPECT_FALSE(TRegionData::Polygon(Star, TFillMode::Alternate).Contains(20, 20));
  EXPECT_TRUE(TRegionData::Polygon(Star, TFillMode::Winding).Contains(20, 20));
  // This point lies in the top arm, which the outline winds round only once, so Alternate fills it
  // as well.
  EXPECT_TRUE(TRegionData::Polygon(Star, TFillMode::Alternate).Contains(20, 6));

  // Two nested squares drawn the same way round: a ring in Alternate, solid in Winding.
  const std::vector<std::vector<TPoint>> Nested = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                   {{3, 3}, {7, 3}, {7, 7}, {3, 7}}};
  // A line from inside the inner square crosses two edges, an even number, so Alternate leaves it
  // out. Both squares wind the same way, which adds up to 2 and not 0, so Winding fills it.
  EXPECT_TRUE(TRegionData::PolyPolygon(Nested, TFillMode::Alternate) ==
              TRegionData(Rect(0, 0, 10, 10)).Subtract(TRegionData(Rect(3, 3, 7, 7))));
  EXPECT_TRUE(TRegionData::PolyPolygon(Nested, TFillMode::Winding) == TRegionData(Rect(0, 0, 10, 10)));

  EXPECT_TRUE(TRegionData::Polygon({{0, 0}, {5, 5}}, TFillMode::Winding).IsEmpty()) << "a line has no area";
  // With no points at all there is no first corner to start from, and the result must simply be
  // empty.
  EXPECT_TRUE(TRegionData::Polygon({}, TFillMode::Winding).IsEmpty());
}

}  // namespace
}  // namespace fw
