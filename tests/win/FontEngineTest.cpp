// Tests of the font engine: face mapping of the classic names, metrics, glyphs and the cache,
// outlines for paths.
#include "framework/win/FontEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "framework/win/Region.h"
#include "support/FontCheck.h"

namespace fw {
namespace {

// A negative height asks for an em of that many pixels and a positive one for the whole character
// cell, so the default of -11 is normal-weight text with an 11-pixel em.
TFontRequest Font(const std::string& Name, int Height = -11, int Weight = 400, bool Italic = false) {
  TFontRequest R;
  R.FaceName = Name;
  R.Height = Height;
  R.Weight = Weight;
  R.Italic = Italic;
  return R;
}

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

TEST(TFontFace, ClassicNamesMapToMetricCompatibleFaces) {
  ASSERT_TRUE(test::FontsInstalled(test::TFontNeed::AnyScalable));
  struct TCase {
    const char* Name;
    const char* Family;  // Liberation family, DejaVu taking its place when it is missing
    const char* Fallback;
  };
  // Besides the classic names, the table has a lower-case one, an unknown one and an empty one.
  // The last two must still yield the sans face rather than fail.
  const TCase Cases[] = {
      {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
      {"Arial", "Liberation Sans", "DejaVu Sans"},
      {"tahoma", "Liberation Sans", "DejaVu Sans"},
      {"Verdana", "Liberation Sans", "DejaVu Sans"},
      {"Helvetica", "Liberation Sans", "DejaVu Sans"},
      {"MS Shell Dlg", "Liberation Sans", "DejaVu Sans"},
      {"Segoe UI", "Liberation Sans", "DejaVu Sans"},
      {"System", "Liberation Sans", "DejaVu Sans"},
      {"No Such Face 42", "Liberation Sans", "DejaVu Sans"},
      {"", "Liberation Sans", "DejaVu Sans"},
      {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
      {"Courier", "Liberation Mono", "DejaVu Sans Mono"},
      {"Fixedsys", "Liberation Mono", "DejaVu Sans Mono"},
      {"Terminal", "Liberation Mono", "DejaVu Sans Mono"},
      {"Consolas", "Liberation Mono", "DejaVu Sans Mono"},
      {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
      {"Times", "Liberation Serif", "DejaVu Serif"},
  };
  for (const TCase& C : Cases) {
    const TFontFace& F = FontFaceFor(Font(C.Name));
    // Either family passes, since the result depends on which fonts the machine has. The message
    // names the file picked, which shows where a wrong mapping came from.
    EXPECT_TRUE(F.FamilyName() == C.Family || F.FamilyName() == C.Fallback)
        << C.Name << " mapped to " << F.FamilyName() << " (" << F.FileName() << ")";
    EXPECT_FALSE(F.FileName().empty()) << C.Name;
  }
  // A face that is installed under its own name is used as given.
  EXPECT_EQ(FontFaceFor(Font("DejaVu Serif")).FamilyName(), "DejaVu Serif");
}

TEST(TFontFace, BoldAndItalicPickTheStyledFiles) {
  ASSERT_TRUE(test::FontsInstalled(test::TFontNeed::AnyScalable));
  // These references are held while further faces are requested, so a later FontFaceFor call must
  // not move or destroy a face handed out earlier.
  const TFontFace& Bold = FontFaceFor(Font("Arial", -11, 700));
  const TFontFace& Italic = FontFaceFor(Font("Arial", -11, 400, true));
  const TFontFace& BoldItalic = FontFaceFor(Font("Times New Roman", -13, 700, true));
  EXPECT_TRUE(Contains(Bold.FileName(), "Bold")) << Bold.FileName();
  // The file name shows that a bold file was opened. This shows that the weight was not then
  // imitated in code as well.
  EXPECT_FALSE(Bold.IsSyntheticBold());
  EXPECT_TRUE(Contains(Italic.FileName(), "Italic") || Contains(Italic.FileName(), "Oblique"))
      << Italic.FileName();
  EXPECT_FALSE(Italic.IsSyntheticItalic());
  EXPECT_TRUE(Contains(BoldItalic.FileName(), "Bold")) << BoldItalic.FileName();
  // Comparing addresses proves that the weight is part of a face's identity. If the lookup ignored
  // it, the normal request would get the bold face back.
  EXPECT_NE(&Bold, &FontFaceFor(Font("Arial")));
}

TEST(TFontFace, GlyphOfAHasCoverageAndAPlausibleAdvance) {
  ASSERT_TRUE(test::FontsInstalled(test::TFontNeed::AnyScalable));
  const TFontFace& F = FontFaceFor(Font("MS Sans Serif"));
  const TGlyphBitmap& A = F.Glyph(U'A');
  ASSERT_GT(A.Width, 0);
  ASSERT_GT(A.Height, 0);
  // Coverage holds one byte per pixel with no padding between rows. The cast widens the product
  // before it is formed.
  ASSERT_EQ(A.Coverage.size(), size_t(A.Width) * A.Height);
  // Dereferencing the maximum needs a non-empty vector. The ASSERTs above guarantee one and end
  // the test early otherwise.
  EXPECT_GE(*std::max_element(A.Coverage.begin(), A.Coverage.end()), 200)
      << "some pixel nearly fully covered";
  EXPECT_GE(A.Advance, 5);
  EXPECT_LE(A.Advance, 10);
  EXPECT_GE(A.Top, 6) << "a capital stands well above the baseline";
  EXPECT_LE(A.Top, F.Ascent());
  // Top counts upwards from the baseline to the first row, so Top - Height is where the bitmap
  // ends. With Top 8 and Height 8 that is 0, exactly on the baseline.
  EXPECT_EQ(A.Top - A.Height, 0) << "'A' sits on the baseline";
  const TGlyphBitmap& Space = F.Glyph(U' ');
  EXPECT_GT(Space.Advance, 0);
  // The sum is 0 for an empty bitmap as well as for one filled with zeros, so both are accepted
  // for a space.
  EXPECT_EQ(std::accumulate(Space.Coverage.begin(), Space.Coverage.end(), 0), 0);
}

// Restores the process's text rendering when the test ends.
class TRenderingScope {
public:
  // The initialiser reads the current mode before the body replaces it; the other way round, the
  // destructor would restore the wrong one.
  explicit TRenderingScope(TTextRendering Mode) : FSaved(TextRendering()) { SetTextRendering(Mode); }
  ~TRenderingScope() { SetTextRendering(FSaved); }
  TRenderingScope(const TRenderingScope&) = delete;
  TRenderingScope& operator=(const TRenderingScope&) = delete;

private:
  TTextRendering FSaved;
};

bool HasGrey(const TGlyphBitmap& G) {
  // Grey is partial coverage, neither 0 nor 255. An empty bitmap therefore counts as having none.
  return std::any_of(G.Coverage.begin(), G.Coverage.end(), [](uint8_t C) { return C != 0 && C != 255; });
}

TEST(TFontFace, CrispTextIsSolidInkUpToInterfaceSizesAndKeepsTheSmoothAdvances) {
  ASSERT_TRUE(test::FontsInstalled(test::TFontNeed::AnyScalable));
  struct TCase {
    const char* Face;
    int EmPixels, Weight;
    bool Solid;   // crisp rendering draws no grey at this size
  } Cases[] = {
      {"MS Sans Serif", 11, 400, true},    {"MS Sans Serif", 11, 700, true},
      {"Courier New", 13, 400, true},      {"Times New Roman", kCrispMaxPixelsPerEm, 400, true},
      {"Arial", kCrispMaxPixelsPerEm + 1, 400, false},
  };
  for (const TCase& C : Cases) {
    // The table gives em sizes as positive numbers; the minus sign turns 11 into the height -11,
    // which asks for an em and not for a cell.
    const TFontFace& F = FontFaceFor(Font(C.Face, -C.EmPixels, C.Weight));
    const std::string Label = std::string(C.Face) + " " + std::to_string(C.EmPixels);
    for (char32_t Cp = 0x21; Cp < 0x17F; ++Cp) {
      // Glyph returns a reference, so both results are copied. The comparison then does not depend
      // on what the face does with its bitmaps when the mode changes.
      TGlyphBitmap Smooth, Crisp;
      {
        TRenderingScope Scope(TTextRendering::Smooth);
        Smooth = F.Glyph(Cp);
      }
      {
        // The same face object is asked in both modes. A bitmap cached in smooth mode must not be
        // returned here, or its grey would fail the solid cases.
        TRenderingScope Scope(TTextRendering::Crisp);
        Crisp = F.Glyph(Cp);
      }
      // Equal advances mean that text takes the same room in both modes, so switching the mode
      // cannot move a layout.
      ASSERT_EQ(Crisp.Advance, Smooth.Advance) << Label << " U+" << std::hex << uint32_t(Cp);
      if (C.Solid) {
        ASSERT_FALSE(HasGrey(Crisp)) << Label << " U+" << std::hex << uint32_t(Cp);
      }
    }
    TRenderingScope Scope(TTextRendering::Crisp);
    // The loop checks only the solid sizes for grey. This also demands grey just above the limit,
    // where crisp rendering must no longer apply.
    EXPECT_EQ(HasGrey(F.Glyph(U'g')), !C.Solid) << Label;
  }
}

TEST(TFontFace, GlyphsAreCachedAndFacesShared) {
  const TFontFace& F = FontFaceFor(Font("Arial", -15));
  EXPECT_EQ(&F, &FontFaceFor(Font("ARIAL", -15))) << "face names compare without case";
  EXPECT_EQ(&FontFaceFor(Font("Arial", 0)), &FontFaceFor(Font("Arial", -11))) << "height 0 is -11";
  EXPECT_EQ(&F.Glyph(U'g'), &F.Glyph(U'g'));
  EXPECT_EQ(&F.Glyph(0x416), &F.Glyph(0x416)) << "outside Latin-1 too";
}

TEST(TFontFace, BoldIsWiderThanNormal) {
  ASSERT_TRUE(test::FontsInstalled(test::TFontNeed::AnyScalable));
  const std::string Text = "The quick brown fox";
  EXPECT_GT(FontFaceFor(Font("Arial", -11, 700)).TextWidth(Text), FontFaceFor(Font("Arial")).TextWidth(Text));
  EXPECT_GT(FontFaceFor(Font("Arial", -24)).TextWidth(Text), FontFaceFor(Font("Arial")).TextWidth(Text));
}

TEST(TFontFace, TextWidthIsTheSumOfTheLaidOutAdvances) {
  const TFontFace& F = FontFaceFor(Font("Times New Roman", -16));
  // A hex escape runs on for as long as hex digits follow. The 't' and the spaces end the escapes
  // here; a 4 directly after \xAC would be swallowed.
  const std::string Text = "Wave \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 42";  // with two- and three-byte characters
  // LastPen starts at -1 so that the first glyph, at pen 0, passes the strictly-greater check.
  int Expected = 0, Count = 0, LastPen = -1;
  F.Layout(Text, [&](const TGlyphBitmap& G, int PenX) {
    EXPECT_EQ(PenX, Expected) << "glyph " << Count << " starts where the previous advance ends";
    EXPECT_GT(PenX, LastPen);
    LastPen = PenX;
    Expected += G.Advance;
    ++Count;
  });
  // The string is 17 bytes long but holds 13 characters: two of them take two bytes and one takes
  // three.
  EXPECT_EQ(Count, 13) << "one glyph per code point";
  EXPECT_EQ(F.TextWidth(Text), Expected);
  EXPECT_EQ(F.TextWidth(""), 0);
  // Mono faces keep every advance equal.
  const TFontFace& M = FontFaceFor(Font("Courier New", -13));
  EXPECT_EQ(M.TextWidth("iiii"), M.TextWidth("WWWW"));
}

TEST(TFontFace, MetricsFollowTheHeightConvention) {
  for (int Height : {-8, -11, -13, -16, -32, -90}) {
    const TFontFace& F = FontFaceFor(Font("Arial", Height));
    EXPECT_EQ(F.Height(), F.Ascent() + F.Descent());
    // Height is negative here, so the sum is a subtraction: a cell of 13 pixels for the request
    // -11 leaves 2 pixels of internal leading.
    EXPECT_EQ(F.InternalLeading(), F.Height() + Height) << "em height = cell height - internal leading";
    EXPECT_GT(F.Descent(), 0);
    EXPECT_GT(F.Ascent(), 2 * F.Descent());
    EXPECT_GE(F.MaxCharWidth(), F.AveCharWidth());
    EXPECT_GT(F.AveCharWidth(), 0);
    EXPECT_GE(F.UnderlinePosition(), 1);
    // The allowance of 2 serves tiny faces: with a descent of 1, a line at position 1 and 1 thick
    // ends at 2.
    EXPECT_LE(F.UnderlinePosition() + F.UnderlineThickness(), std::max(F.Descent(), 2));
    EXPECT_GT(F.StrikeOutPosition(), 0);
    EXPECT_LT(F.StrikeOutPosition(), F.Ascent());
  }
  for (int Height : {9, 13, 20, 47}) {
    EXPECT_EQ(FontFaceFor(Font("Times New Roman", Height)).Height(), Height)
        << "a positive height is the cell";
  }
  // A huge request is bounded, not a giant bitmap.
  EXPECT_LE(FontFaceFor(Font("Arial", -1000000)).Glyph(U'M').Height, 2100);
}

TEST(TFontFace, MissingGlyphsDrawTheNotdefBox) {
  const TFontFace& F = FontFaceFor(Font("Arial", -20));
  const TGlyphBitmap& Missing = F.Glyph(0xE123);  // private use: in no installed face
  EXPECT_GT(Missing.Advance, 0);
  EXPECT_GT(std::accumulate(Missing.Coverage.begin(), Missing.Coverage.end(), 0), 0) << "a visible box";
}

TEST(TFontFace, OutlineFillsWhereTheGlyphIsPainted) {
  ASSERT_TRUE(test::FontsInstalled(test::TFontNeed::AnyScalable));
  const TFontFace& F = FontFaceFor(Font("Times New Roman", -90, 700));
  const TGlyphBitmap& G = F.Glyph(U'O');
  // The outline is placed with its pen position at x 10 and its baseline at y 100. As y grows
  // downwards here, Top is subtracted from 100 below.
  const auto Figures = F.GlyphOutline(U'O', 10, 100);
  ASSERT_EQ(Figures.size(), 2u) << "outer and inner contour of 'O'";
  // Under the winding rule the inside of the 'O' stays empty only if its two contours run in
  // opposite directions, so the check of the centre tests their direction too.
  const TRegionData R = TRegionData::PolyPolygon(Figures, TFillMode::Winding);
  const TRect B = R.Bounds();
  EXPECT_NEAR(B.Left, 10 + G.Left, 2);
  EXPECT_NEAR(B.Top, 100 - G.Top, 2);
  EXPECT_NEAR(B.Width(), G.Width, 3);
  EXPECT_NEAR(B.Height(), G.Height, 3);
  EXPECT_FALSE(R.Contains((B.Left + B.Right) / 2, (B.Top + B.Bottom) / 2)) << "the counter stays open";
  int Area = 0;
  for (const TRect& S : R.Rects()) Area += S.Width() * S.Height();
  // A fully covered pixel adds 1 and a half covered one about 0.5. The region holds whole pixels
  // only, hence the tolerance of 6 percent. The start value 0.0 makes the sum a double.
  const double Ink = std::accumulate(G.Coverage.begin(), G.Coverage.end(), 0.0) / 255.0;
  EXPECT_NEAR(Area, Ink, Ink * 0.06);
}

}  // namespace
}  // namespace fw
