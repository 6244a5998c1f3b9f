// Text-drawing tests check first that the faces they were written for are installed, so a missing
// package fails with one line naming it instead of with pixel differences. Header only: the
// layers below the controls test without the support library.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/win/FontEngine.h"

namespace fw::test {

enum class TFontNeed {
  MetricCompatible,   // the Liberation faces the classic names map to (golden images, layouts)
  AnyScalable,        // some face to draw with: Liberation, or DejaVu in its place
};

inline bool FamilyInstalled(const char* Family) {
  TFontRequest R;
  R.FaceName = Family;
  return FontFaceFor(R).FamilyName() == Family;
}

inline ::testing::AssertionResult FontsInstalled(TFontNeed Need = TFontNeed::MetricCompatible) {
  if (Need == TFontNeed::AnyScalable) {
    if (FamilyInstalled("Liberation Sans") || FamilyInstalled("DejaVu Sans")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no scalable font is installed: install the package fonts-liberation2 (or fonts-dejavu-core)";
  }
  for (const char* Family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
    if (!FamilyInstalled(Family))
      return ::testing::AssertionFailure()
             << Family << " is not installed: install the package fonts-liberation2, which this test's pixels need";
  return ::testing::AssertionSuccess();
}

}  // namespace fw::test
