// Colour, cursor and character-set identifiers: conversions both ways, the enumeration order,
// the system colours, and the names streams write for them.
#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/graphics/Graphics.h"
#include "framework/win/WinUser.h"

namespace graphics_colors_test {
using namespace fw;

// Checks the text forms of colours, cursors and character sets against their numeric values.
// Collect gathers what a callback-style enumeration reports into a vector, in the order reported,
// so tests can check the sequence and look the names up again. StringToColor and StringToCursor
// raise on bad text, while the Ident functions return a bool and fill an out parameter. TSwatch
// then carries the same kinds of value through component streams.
std::vector<std::string> Collect(void (*Enumerate)(const TGetStrProc&)) {
  std::vector<std::string> Names;
  Enumerate([&](const std::string& S) { Names.push_back(S); });
  return Names;
}

TEST(Colors, StringToColorTakesIdentifiersInAnyCaseAndNumbers) {
  struct Case { const char* Text; TColor Expected; };
  // Numbers hold blue in the high byte and red in the low one, so $00FF0000 is clBlue and 255 is
  // clRed. $80000005 is too large for a positive 32-bit integer; it must keep its bit pattern and
  // come out negative.
  const Case Cases[] = {
      {"clRed", clRed},
      {"CLBTNFACE", clBtnFace},
      {"clinfobk", clInfoBk},
      {"clNone", clNone},
      {"$00FF0000", clBlue},
      {"$80000005", clWindow},          // a system colour written as a number
      {"255", clRed},
      {"-16777201", TColor(-16777201)},
      {"0x123456", TColor(0x123456)},
  };
  for (const Case& C : Cases) EXPECT_EQ(StringToColor(C.Text), C.Expected) << C.Text;
}

TEST(Colors, StringToColorRaisesOnOtherText) {
  // The whole text has to match: a bare $, trailing letters and even a trailing blank are refused.
  // clLtGray and clDefault exist as constants in the code but not as identifiers in text.
  for (const char* Bad : {"", "clPink", "red", "12ab", "$", "clRed ", "clLtGray", "clDefault"})
    EXPECT_THROW(StringToColor(Bad), EConvertError) << "'" << Bad << "'";
}

TEST(Colors, ColorToStringGivesTheIdentifierElseEightHexDigits) {
  struct Case { TColor Color; const char* Expected; };
  // Two constants with one value share a single name here. A colour without a name is padded to
  // eight digits, so 0x123456 gives $00123456, and index 25 (0x19) keeps the system colour's top
  // bit as $80000019.
  const Case Cases[] = {
      {clRed, "clRed"},
      {clBtnFace, "clBtnFace"},
      {cl3DDkShadow, "cl3DDkShadow"},
      {clGradientInactiveCaption, "clGradientInactiveCaption"},
      {clLtGray, "clSilver"},            // shares clSilver's value
      {clDkGray, "clGray"},
      {clNone, "clNone"},
      {clDefault, "$20000000"},          // no identifier: the colour list leaves it out
      {TColor(0x123456), "$00123456"},
      {SystemColor(25), "$80000019"},    // a system colour index without a name
  };
  for (const Case& C : Cases) EXPECT_EQ(ColorToString(C.Color), C.Expected);
}

TEST(Colors, EveryListedIdentifierConvertsBothWays) {
  for (const std::string& Name : Collect(GetColorValues)) {
    int32_t Value = 0;
    ASSERT_TRUE(IdentToColor(Name, Value)) << Name;
    // Holds only while no two listed names share a value, because ColorToString can give back just
    // one of them.
    EXPECT_EQ(ColorToString(TColor(Value)), Name);
  }
}

TEST(Colors, GetColorValuesListsBasicThenExtendedThenSystemColoursByIndexThenNone) {
  const std::vector<std::string> Names = Collect(GetColorValues);
  const std::vector<std::string> Head = {
      "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal",
      "clGray", "clSilver", "clRed", "clLime", "clYellow", "clBlue", "clFuchsia",
      "clAqua", "clWhite", "clMoneyGreen", "clSkyBlue", "clCream", "clMedGray", "clScrollBar"};
  ASSERT_GE(Names.size(), Head.size());
  EXPECT_EQ(std::vector<std::string>(Names.begin(), Names.begin() + long(Head.size())), Head);
  EXPECT_EQ(Names.back(), "clNone");
  // The system colours follow their index order.
  int Previous = -1;
  for (const std::string& Name : Names) {
    int32_t Value = 0;
    IdentToColor(Name, Value);
    // System colours have the top bit set and are negative as int32_t; the others, clNone
    // included, are skipped. The low byte is the index. Starting from -1 lets index 0 pass, and
    // the strict comparison allows gaps but no repeats.
    if (Value >= 0) continue;
    EXPECT_GT(Value & 0xFF, Previous) << Name;
    Previous = Value & 0xFF;
  }
  // Also proves that the loop met system colours: with none in the list, Previous would still be
  // -1.
  EXPECT_EQ(Previous, COLOR_GRADIENTINACTIVECAPTION);
}

TEST(Colors, ColorToRGBLooksSystemColoursUp) {
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
  EXPECT_EQ(ColorToRGB(TColor(0x123456)), 0x123456);
  EXPECT_EQ(ColorToRGB(clBtnFace), int32_t(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(ColorToRGB(clWindowText), int32_t(GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_EQ(TColor(RGB(1, 2, 3)), TColor(0x030201));
}

TEST(Cursors, IdentifiersAndNumbersBothWays) {
  struct Case { const char* Text; TCursor Cursor; const char* Back; };
  const Case Cases[] = {
      {"crDefault", crDefault, "crDefault"},
      {"crhandpoint", crHandPoint, "crHandPoint"},
      {"crVSplit", crVSplit, "crVSplit"},
      {"crSize", crSizeAll, "crSizeAll"},   // the old name of the same cursor
      {"crSizeAll", crSizeAll, "crSizeAll"},
      {"crNone", crNone, "crNone"},
      {"-8", crSizeNWSE, "crSizeNWSE"},
      {"5", TCursor(5), "5"},
      {"-32768", TCursor(-32768), "-32768"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(StringToCursor(C.Text), C.Cursor) << C.Text;
    EXPECT_EQ(CursorToString(C.Cursor), C.Back);
  }
}

TEST(Cursors, StringToCursorRaisesOnOtherTextAndOutOfRangeNumbers) {
  // 32768 and -32769 lie one step outside the signed 16-bit range. $10000 is 65536, which would
  // turn into 0 if it were simply cut to sixteen bits.
  for (const char* Bad : {"", "crPointer", "hand", "32768", "-32769", "$10000"})
    EXPECT_THROW(StringToCursor(Bad), EConvertError) << "'" << Bad << "'";
}

TEST(Cursors, GetCursorValuesListsEachCursorOnceByFallingValue) {
  const std::vector<std::string> Names = Collect(GetCursorValues);
  ASSERT_EQ(Names.size(), 22u);
  EXPECT_EQ(Names.front(), "crDefault");
  EXPECT_EQ(Names.back(), "crSizeAll");
  int32_t Previous = 1;
  for (const std::string& Name : Names) {
    int32_t Value = 0;
    ASSERT_TRUE(IdentToCursor(Name, Value)) << Name;
    EXPECT_LT(Value, Previous) << Name;
    Previous = Value;
  }
}

TEST(Cursors, StandardCursorsMapToTheWindowingLayersCursors) {
  EXPECT_EQ(CursorHandle(crDefault), LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(CursorHandle(crSizeNWSE), LoadCursor(nullptr, IDC_SIZENWSE));
  EXPECT_EQ(CursorHandle(crHSplit), LoadCursor(nullptr, IDC_SIZEWE));
  EXPECT_EQ(CursorHandle(crHandPoint), LoadCursor(nullptr, IDC_HAND));
  EXPECT_NE(CursorHandle(crIBeam), nullptr);
  EXPECT_EQ(CursorHandle(crNone), nullptr);
  // A number with no cursor behind it gives null just as crNone does, so null alone does not tell
  // the two apart.
  EXPECT_EQ(CursorHandle(TCursor(7)), nullptr);
}

TEST(Charsets, IdentifiersBothWays) {
  std::string Ident;
  ASSERT_TRUE(CharsetToIdent(DEFAULT_CHARSET, Ident));
  EXPECT_EQ(Ident, "DEFAULT_CHARSET");
  int32_t Value = 0;
  ASSERT_TRUE(IdentToCharset("russian_charset", Value));
  EXPECT_EQ(Value, 204);
  EXPECT_FALSE(CharsetToIdent(3, Ident));
}

// A component with properties of the named integer types, for the stream tests.
class TSwatch : public TComponent {
  FW_COMPONENT(TSwatch, TComponent)
public:
  using TComponent::TComponent;
  TColor FColor = clWindow;
  TColor FFrameColor = clBlack;
  TCursor FCursor = crDefault;
};

FW_PUBLISHED(TSwatch) {
  p.Property("Color", &TSwatch::FColor).Default(clWindow);
  p.Property("FrameColor", &TSwatch::FFrameColor).Default(clBlack);
  p.Property("Cursor", &TSwatch::FCursor).Default(crDefault);
}

TEST(Colors, StreamsWriteNamedValuesAsIdentifiersAndOthersAsNumbers) {
  TSwatch Source(nullptr);
  Source.SetName("Swatch1");
  Source.FColor = clBtnFace;
  Source.FFrameColor = TColor(0x123456);
  Source.FCursor = crHandPoint;
  const std::string Text = ComponentToText(&Source);
  EXPECT_NE(Text.find("Color = clBtnFace"), std::string::npos) << Text;
  // This is 0x123456 in decimal. Streams write an unnamed colour as a plain number, unlike
  // ColorToString, which would give $00123456.
  EXPECT_NE(Text.find("FrameColor = 1193046"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Cursor = crHandPoint"), std::string::npos) << Text;

  // The values set above differ from TSwatch's defaults, so a property that was not read back
  // would show.
  TSwatch Copy(nullptr);
  TextToComponent(Text, &Copy);
  EXPECT_EQ(Copy.FColor, clBtnFace);
  EXPECT_EQ(Copy.FFrameColor, TColor(0x123456));
  EXPECT_EQ(Copy.FCursor, crHandPoint);
}

TEST(Colors, StreamsReadIdentifiersInAnyCase) {
  TSwatch Copy(nullptr);
  TextToComponent("object Swatch1: TSwatch\n  Color = CLRED\n  Cursor = crsizens\nend\n", &Copy);
  EXPECT_EQ(Copy.FColor, clRed);
  EXPECT_EQ(Copy.FCursor, crSizeNS);
}

}  // namespace graphics_colors_test
