// Tests of the rectangle helpers: the classic results, and saturation instead of overflow for
// rectangles at the limits of int (a damaged file's geometry).
#include <gtest/gtest.h>

#include <limits>

#include "framework/win/WinUser.h"

namespace fw {
namespace {

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

TEST(WinRect, ArithmeticSaturatesAtTheIntLimits) {
  struct TCase {
    const char* What;
    TRect Got;
    TRect Expected;
  };
  const TCase Cases[] = {
      {"offset", TRect{1, 2, 3, 4}.Offset(10, -10), TRect{11, -8, 13, -6}},
      {"offset past the top", TRect{0, 0, Max - 1, 10}.Offset(5, 0), TRect{5, 0, Max, 10}},
      {"offset past the bottom", TRect{Min + 1, 0, 0, 10}.Offset(-5, 0), TRect{Min, 0, -5, 10}},
      {"inflate", TRect{Min + 1, 0, Max - 1, 10}.Inflate(4, 1), TRect{Min, -1, Max, 11}},
      {"bounds", Bounds(Max - 10, Min, Max, Max), TRect{Max - 10, Min, Max, -1}},
  };
  for (const TCase& C : Cases) EXPECT_EQ(C.Got, C.Expected) << C.What;
  EXPECT_EQ((TRect{Min, Min, Max, Max}.Width()), Max);
  EXPECT_EQ((TRect{Max, Max, Min, Min}.Height()), Min);

  RECT R{0, 0, Max, 10};
  EXPECT_TRUE(OffsetRect(&R, Max, 0));
  EXPECT_EQ(R, (RECT{Max, 0, Max, 10}));
  EXPECT_TRUE(InflateRect(&R, Max, Max));
  EXPECT_EQ(R, (RECT{0, -Max, Max, Max}));
}

}  // namespace
}  // namespace fw
