// Pens, brushes and fonts: defaults, the point size and pixel height of fonts, Assign, change
// notification, the handles they make, and a font streamed as dotted properties.
#include <gtest/gtest.h>

#include <cstring>

#include "GraphicsTestSupport.h"
#include "framework/core/TextForm.h"
#include "framework/graphics/GraphicsReg.h"
#include "framework/win/WinGdi.h"

namespace graphics_objects_test {
using namespace fw;
using fw::test::TGraphicsTest;

// Exercises the drawing objects at two levels: what their getters report after a setter or Assign,
// and what the windowing layer reports about the handle made from them. The empty fixtures group
// the tests by name and inherit the reset of the windowing layer around each test. FontOf reads a
// font handle back into a LOGFONT, and TCounter counts change notifications. TTextBox owns a font
// and publishes it, which takes the font through text streams.
class TFontTest : public TGraphicsTest {};
class TPenTest : public TGraphicsTest {};
class TBrushTest : public TGraphicsTest {};
class TGraphicsObjectTest : public TGraphicsTest {};

LOGFONT FontOf(HFONT Font) {
  LOGFONT Log{};
  // GetObject returns the number of bytes it copied, so a dead handle fails here. The check is
  // non-fatal because ASSERT macros need a void function; Log then stays zeroed.
  EXPECT_EQ(GetObject(Font, sizeof(Log), &Log), int(sizeof(Log)));
  return Log;
}

// Ignores the sender, so one counter can serve several objects. It is bound by address and has to
// outlive them, which declaring it first ensures.
class TCounter {
public:
  void Changed(TObject*) { ++Count; }
  int Count = 0;
};

TEST_F(TFontTest, FontDefaultsToEightPointMsSansSerif) {
  TFont Font;
  // Eight points at 96 pixels per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus
  // sign marks a character height rather than a cell height.
  EXPECT_EQ(Font.Height(), -11);
  EXPECT_EQ(Font.Size(), 8);
  EXPECT_EQ(Font.Name(), "MS Sans Serif");
  EXPECT_EQ(Font.Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(Font.Color(), clWindowText);
  EXPECT_EQ(Font.Pitch(), fpDefault);
  EXPECT_TRUE(Font.Style().Empty());
  EXPECT_EQ(Font.PixelsPerInch(), 96);
}

TEST_F(TFontTest, FontSizeAndHeightFollowEachOtherAtItsResolution) {
  struct Case { int PixelsPerInch, Size, Height; };
  // Both directions round to the nearest whole number. Ten points at 96 give 13.33, so -13; back
  // again, 13 * 72 / 96 is 9.75, which must become 10 and not 9.
  const Case Cases[] = {{96, 8, -11}, {96, 9, -12}, {96, 10, -13}, {96, 12, -16},
                        {96, 24, -32}, {120, 8, -13}, {72, 10, -10}};
  for (const Case& C : Cases) {
    TFont Font;
    // Comes before SetSize, which converts points to pixels with the resolution in force.
    Font.SetPixelsPerInch(C.PixelsPerInch);
    Font.SetSize(C.Size);
    EXPECT_EQ(Font.Height(), C.Height) << C.Size << "pt at " << C.PixelsPerInch;
    // Moves the height away first, so that the next call is a real change and Size has to be
    // derived from the height.
    Font.SetHeight(0);
    Font.SetHeight(C.Height);
    EXPECT_EQ(Font.Size(), C.Size) << C.Height << "px at " << C.PixelsPerInch;
  }
}

TEST_F(TFontTest, FontAssignCopiesAllAndKeepsThePointSizeAcrossResolutions) {
  TFont Source;
  Source.SetName("Arial");
  Source.SetSize(12);
  Source.SetStyle({fsBold, fsUnderline});
  Source.SetColor(clRed);
  Source.SetCharset(204);
  Source.SetPitch(fpVariable);

  TFont Same;
  Same.Assign(&Source);
  EXPECT_EQ(Same.Name(), "Arial");
  EXPECT_EQ(Same.Height(), -16);
  EXPECT_EQ(Same.Style(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(Same.Color(), clRed);
  EXPECT_EQ(Same.Charset(), 204);
  EXPECT_EQ(Same.Pitch(), fpVariable);

  TFont Finer;
  Finer.SetPixelsPerInch(120);
  Finer.Assign(&Source);
  EXPECT_EQ(Finer.Size(), 12);
  // The target keeps its own 120 pixels per inch and the source's point size, so the height is
  // worked out anew: 12 * 120 / 72 = 20. Copying the source's -16 would make the text smaller.
  EXPECT_EQ(Finer.Height(), -20);
  EXPECT_EQ(Finer.PixelsPerInch(), 120);

  TPen NotAFont;
  EXPECT_THROW(Same.Assign(&NotAFont), EConvertError);
}

TEST_F(TGraphicsObjectTest, GraphicsObjectsTellTheirOwnerOfRealChangesOnly) {
  TCounter Counter;
  TFont Font;
  Font.SetOnChange(Bind<&TCounter::Changed>(&Counter));
  Font.SetSize(8);                 // already 8 points
  Font.SetName("MS Sans Serif");
  Font.SetName("");                // ignored
  EXPECT_EQ(Counter.Count, 0);
  Font.SetStyle({fsItalic});
  Font.SetColor(clBlue);
  EXPECT_EQ(Counter.Count, 2);

  TPen Pen;
  Pen.SetOnChange(Bind<&TCounter::Changed>(&Counter));
  Pen.SetWidth(-3);                // ignored
  Pen.SetColor(clBlack);
  Pen.SetMode(pmXor);
  // The count runs on from 2. The negative width and the colour the pen already has add nothing;
  // the new mode adds one.
  EXPECT_EQ(Counter.Count, 3);

  TBrush Brush;
  Brush.SetOnChange(Bind<&TCounter::Changed>(&Counter));
  TBrush Other;
  Brush.Assign(&Other);            // equal: nothing to tell
  EXPECT_EQ(Counter.Count, 3);
}

TEST_F(TFontTest, FontHandleDescribesTheFontAndIsRemadeAfterAChange) {
  TFont Font;
  Font.SetName("Arial");
  HFONT First = Font.Handle();
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(Font.Handle(), First) << "the handle is kept while the font is unchanged";
  LOGFONT Log = FontOf(First);
  EXPECT_EQ(Log.lfHeight, -11);
  EXPECT_EQ(Log.lfWeight, FW_NORMAL);
  EXPECT_STREQ(Log.lfFaceName, "Arial");

  Font.SetStyle({fsBold, fsItalic, fsStrikeOut});
  // The handle is already dead here, before Handle() is called again: the setter itself drops it.
  // Code that keeps a font's handle across a change is left with an invalid one.
  EXPECT_EQ(GetObjectType(First), 0u) << "the old handle is deleted";
  Log = FontOf(Font.Handle());
  EXPECT_EQ(Log.lfWeight, FW_BOLD);
  EXPECT_TRUE(Log.lfItalic);
  EXPECT_TRUE(Log.lfStrikeOut);
  EXPECT_FALSE(Log.lfUnderline);
}

TEST_F(TPenTest, PenHandleDescribesThePen) {
  TPen Pen;
  EXPECT_EQ(Pen.Color(), clBlack);
  EXPECT_EQ(Pen.Width(), 1);
  EXPECT_EQ(Pen.Style(), psSolid);
  EXPECT_EQ(Pen.Mode(), pmCopy);
  Pen.SetColor(clBtnShadow);
  Pen.SetWidth(3);
  Pen.SetStyle(psDot);
  LOGPEN Log{};
  ASSERT_EQ(GetObject(Pen.Handle(), sizeof(Log), &Log), int(sizeof(Log)));
  EXPECT_EQ(Log.lopnStyle, UINT(PS_DOT));
  EXPECT_EQ(Log.lopnWidth.X, 3);
  // The pen goes on reporting clBtnShadow, while the handle holds the actual colour looked up when
  // it was made.
  EXPECT_EQ(Log.lopnColor, GetSysColor(COLOR_BTNSHADOW)) << "system colours resolve";

  TPen Copy;
  Copy.Assign(&Pen);
  EXPECT_EQ(Copy.Color(), clBtnShadow);
  EXPECT_EQ(Copy.Width(), 3);
  EXPECT_EQ(Copy.Style(), psDot);
}

TEST_F(TBrushTest, BrushBecomesSolidWhenAClearBrushGetsAColour) {
  TBrush Brush;
  EXPECT_EQ(Brush.Color(), clWhite);
  Brush.SetStyle(bsClear);
  Brush.SetColor(clRed);
  EXPECT_EQ(Brush.Style(), bsSolid);
  Brush.SetStyle(bsDiagCross);
  Brush.SetColor(clBlue);
  EXPECT_EQ(Brush.Style(), bsDiagCross) << "hatches keep their style";
  LOGBRUSH Log{};
  ASSERT_EQ(GetObject(Brush.Handle(), sizeof(Log), &Log), int(sizeof(Log)));
  EXPECT_EQ(Log.lbStyle, BS_HATCHED);
  EXPECT_EQ(Log.lbHatch, ULONG_PTR(HS_DIAGCROSS));
  EXPECT_EQ(Log.lbColor, COLORREF(clBlue));
}

TEST_F(TBrushTest, BrushKeepsItsOwnCopyOfAPatternBitmap) {
  TBrush Brush;
  {
    TBitmap Pattern;
    fw::test::FillBitmap(Pattern, 2, 2, 0x00FF00);
    // Scan lines hold red in the high byte, so 0x0000FF is blue here, whereas the same number as a
    // TColor is red. One odd pixel at the corner makes the repeat visible: column 2 and row 2 fall
    // on 0, 0 of the 2 x 2 pattern again.
    Pattern.ScanLine(0)[0] = 0x0000FF;
    Brush.SetBitmap(&Pattern);
  }   // the caller's bitmap is gone
  ASSERT_NE(Brush.Bitmap(), nullptr);
  TBitmap Target;
  Target.SetSize(4, 4);
  Target.Canvas()->SetBrush(&Brush);
  Target.Canvas()->FillRect({0, 0, 4, 4});
  EXPECT_EQ(fw::test::PixelAt(Target, 0, 0), 0x0000FFu);
  EXPECT_EQ(fw::test::PixelAt(Target, 1, 0), 0x00FF00u);
  EXPECT_EQ(fw::test::PixelAt(Target, 2, 2), 0x0000FFu) << "the pattern repeats";
  Brush.SetBitmap(nullptr);
  EXPECT_EQ(Brush.Bitmap(), nullptr);
}

// A component with a font, as controls have.
class TTextBox : public TComponent {
  FW_COMPONENT(TTextBox, TComponent)
public:
  explicit TTextBox(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}
  TFont* Font() const { return FFont.get(); }
  // Copies into the owned font instead of taking the pointer, so the caller keeps its object and
  // pointers from Font() stay valid.
  void SetFont(TFont* Value) { FFont->Assign(Value); }

private:
  std::unique_ptr<TFont> FFont;
};

FW_PUBLISHED(TTextBox) { p.Property("Font", &TTextBox::Font, &TTextBox::SetFont); }

TEST_F(TFontTest, FontPropertyStreamsAsDottedNamesWithoutItsSize) {
  TTextBox Box(nullptr);
  Box.SetName("Box1");
  Box.Font()->SetName("Arial");
  Box.Font()->SetSize(10);
  Box.Font()->SetStyle({fsBold, fsItalic});
  Box.Font()->SetColor(clNavy);
  const std::string Text = ComponentToText(&Box);
  // The whole text is compared, so the order of the properties counts too. Pitch is missing
  // because it has its default value, while Charset is written although the font still has its
  // initial one. The size travels as Height, -13 for ten points.
  EXPECT_EQ(Text,
            "object Box1: TTextBox\n"
            "  Font.Charset = DEFAULT_CHARSET\n"
            "  Font.Color = clNavy\n"
            "  Font.Height = -13\n"
            "  Font.Name = 'Arial'\n"
            "  Font.Style = [fsBold, fsItalic]\n"
            "end\n");

  TTextBox Copy(nullptr);
  TextToComponent(Text, &Copy);
  EXPECT_EQ(Copy.Font()->Name(), "Arial");
  EXPECT_EQ(Copy.Font()->Size(), 10);
  EXPECT_EQ(Copy.Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(Copy.Font()->Color(), clNavy);
  EXPECT_EQ(Copy.Font()->Charset(), DEFAULT_CHARSET);
}

TEST_F(TFontTest, FontPropertyReadsCharsetNumbersAndPitch) {
  TTextBox Copy(nullptr);
  TextToComponent("object Box1: TTextBox\n  Font.Charset = 204\n  Font.Pitch = fpFixed\n"
                  "  Font.Name = 'Courier New'\nend\n",
                  &Copy);
  EXPECT_EQ(Copy.Font()->Charset(), 204);
  EXPECT_EQ(Copy.Font()->Pitch(), fpFixed);
  EXPECT_EQ(Copy.Font()->Name(), "Courier New");
  EXPECT_NE(ComponentToText(&Copy).find("Font.Charset = RUSSIAN_CHARSET"), std::string::npos);
}

TEST_F(TGraphicsObjectTest, GraphicsClassesAreRegisteredForStreams) {
  RegisterGraphicsLibrary();
  for (const char* Name : {"TFont", "TPen", "TBrush", "TPicture", "TBitmap", "TIcon"})
    EXPECT_NE(GetClass(Name), nullptr) << Name;
}

}  // namespace graphics_objects_test
