// The canvas drawing into memory bitmaps, checked by pixels: shapes with pen and brush, text,
// raster modes, reselection after changes, images and copies.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "framework/win/WinGdi.h"

namespace graphics_canvas_test {
using namespace fw;
using fw::test::FillBitmap;
using fw::test::PixelAt;
using fw::test::PixelsOf;

// The drawing tests paint through the canvas of a 40 x 30 bitmap that SetUp fills with white, then
// read back single pixels or a snapshot of the whole image. Pixel values are 0xRRGGBB while TColor
// keeps red in its low byte, so a test sets clRed and expects Red, 0xFF0000. Pen, brush, font and
// copy mode keep their settings from call to call, so the order of statements within a test
// matters. The last two tests build a TCanvas of their own, one without a device context and one
// on a memory context made by the test.
constexpr uint32_t White = 0xFFFFFF, Black = 0x000000, Red = 0xFF0000, Blue = 0x0000FF,
                   Green = 0x00FF00;

class TCanvasTest : public fw::test::TGraphicsTest {
protected:
  // gtest builds a new fixture for each test, so the bitmap starts white and no tool settings
  // carry over from another test.
  void SetUp() override {
    TGraphicsTest::SetUp();
    FillBitmap(Bitmap, 40, 30, White);
  }
  TCanvas* Canvas() { return Bitmap.Canvas(); }
  uint32_t At(int X, int Y) { return PixelAt(Bitmap, X, Y); }
  // Gives every pixel its own colour, so raster operations show on all of them.
  void Scramble() {
    // The factors give (1, 0) the value 0x001807 and (0, 1) the value 0x000FFD. The largest sum,
    // 358586 at (39, 29), fits in 24 bits, so the mask cuts nothing off and no two pixels come out
    // equal.
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
      for (int X = 0; X < Bitmap.Width(); ++X) Bitmap.ScanLine(Y)[X] = uint32_t(X * 6151 + Y * 4093) & 0xFFFFFF;
  }

  TBitmap Bitmap;
};

TEST_F(TCanvasTest, RectangleHasAPenOutlineAndABrushInsideAndExcludesItsRightAndBottom) {
  Canvas()->Pen()->SetColor(clBlue);
  Canvas()->Brush()->SetColor(clRed);
  // The shape covers columns 2 to 9 and rows 3 to 11. The checks take its first and last corner,
  // one inner pixel, and the first pixels past the right and bottom edges.
  Canvas()->Rectangle(2, 3, 10, 12);
  EXPECT_EQ(At(2, 3), Blue);
  EXPECT_EQ(At(9, 11), Blue);
  EXPECT_EQ(At(5, 6), Red);
  EXPECT_EQ(At(10, 11), White);
  EXPECT_EQ(At(9, 12), White);
  EXPECT_EQ(Canvas()->Pixels(5, 6), clRed) << "Pixels reads colours as TColor";
}

TEST_F(TCanvasTest, ClearBrushAndClearPenLeaveThePixelsAlone) {
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->Rectangle(2, 2, 12, 12);
  // The pen has not been set, so the outline appears in its default black while the clear brush
  // leaves the inside white.
  EXPECT_EQ(At(2, 2), Black);
  EXPECT_EQ(At(6, 6), White);
  Canvas()->Pen()->SetStyle(psClear);
  Canvas()->Brush()->SetColor(clGreen);   // solid again
  Canvas()->Rectangle(20, 2, 30, 12);
  // clGreen is the darker green 0x008000; the constant Green above is the pixel value of clLime.
  EXPECT_EQ(At(25, 6), 0x008000u);
  EXPECT_EQ(At(20, 2), 0x008000u) << "without a pen the brush fills up to the edge";
}

TEST_F(TCanvasTest, EllipseAndPieFillWithinTheirBounds) {
  Canvas()->Brush()->SetColor(clRed);
  Canvas()->Pen()->SetStyle(psClear);
  Canvas()->Ellipse(0, 0, 20, 20);
  EXPECT_EQ(At(10, 10), Red);
  // (1, 1) is inside the bounding square but about 12.7 pixels from the centre at (10, 10), beyond
  // the radius of 10.
  EXPECT_EQ(At(1, 1), White) << "the corners of the bounds stay";
  // A quarter from the ray to the right round to the ray upwards (counter-clockwise).
  Canvas()->Brush()->SetColor(clBlue);
  Canvas()->Pie(20, 0, 40, 20, 40, 10, 30, 0);
  // The centre is (30, 10), so (34, 6) lies four right and four up, inside the quarter, while (26,
  // 14) lies in the opposite one.
  EXPECT_EQ(At(34, 6), Blue);
  EXPECT_EQ(At(26, 14), White);
}

TEST_F(TCanvasTest, ChangedToolsAreSelectedAgainBeforeTheNextCall) {
  Canvas()->Pen()->SetColor(clRed);
  Canvas()->MoveTo(0, 1);
  Canvas()->LineTo(10, 1);
  Canvas()->Pen()->SetColor(clLime);
  // There is no MoveTo here: the line goes on from (10, 1), where the first one ended. Changing
  // the pen's colour must therefore leave the pen position alone.
  Canvas()->LineTo(10, 8);
  EXPECT_EQ(At(5, 1), Red);
  EXPECT_EQ(At(10, 4), Green);
  EXPECT_EQ(Canvas()->PenPos(), (TPoint{10, 8}));

  Canvas()->Brush()->SetColor(clRed);
  Canvas()->FillRect({20, 20, 24, 24});
  Canvas()->SetBrush(Canvas()->Brush());   // assigning itself is harmless
  // This change must still reach the context after the self-assignment, otherwise the second
  // square would be red like the first.
  Canvas()->Brush()->SetColor(clBlue);
  Canvas()->FillRect({24, 20, 28, 24});
  EXPECT_EQ(At(21, 21), Red);
  EXPECT_EQ(At(25, 21), Blue);
}

TEST_F(TCanvasTest, XorPenDrawnTwiceRestoresEveryPixel) {
  Scramble();
  const std::vector<uint32_t> Before = PixelsOf(Bitmap);
  Canvas()->Pen()->SetMode(pmXor);
  Canvas()->Pen()->SetColor(clWhite);
  // With a clear brush only pen strokes touch the bitmap, so the comparison is about the pen's
  // mode alone.
  Canvas()->Brush()->SetStyle(bsClear);
  // Xor with white flips all 24 bits, so 0x001807 becomes 0xFFE7F8 and then 0x001807 again. Where
  // the line crosses the rectangle a pixel flips twice in each pass, which is still an even
  // number.
  for (int Pass = 0; Pass < 2; ++Pass) {
    Canvas()->MoveTo(1, 1);
    Canvas()->LineTo(35, 25);
    Canvas()->Rectangle(5, 5, 30, 20);
  }
  EXPECT_EQ(PixelsOf(Bitmap), Before);

  Canvas()->Pen()->SetMode(pmNot);
  Canvas()->MoveTo(0, 10);
  Canvas()->LineTo(40, 10);
  // The snapshot is stored row by row, 40 pixels each, so (3, 10) is entry 403. It holds 0x00E7F7
  // and must now read 0xFF1808; the mask removes the top byte that ~ sets as well.
  EXPECT_EQ(At(3, 10), ~Before[10 * 40 + 3] & 0xFFFFFF) << "pmNot inverts";
  Canvas()->MoveTo(0, 10);
  Canvas()->LineTo(40, 10);
  EXPECT_EQ(PixelsOf(Bitmap), Before);
}

TEST_F(TCanvasTest, DrawFocusRectTwiceRestoresEveryPixel) {
  Scramble();
  const std::vector<uint32_t> Before = PixelsOf(Bitmap);
  Canvas()->DrawFocusRect({3, 3, 30, 20});
  // Without this check a DrawFocusRect that drew nothing would pass the test.
  EXPECT_NE(PixelsOf(Bitmap), Before);
  Canvas()->DrawFocusRect({3, 3, 30, 20});
  EXPECT_EQ(PixelsOf(Bitmap), Before);
}

TEST_F(TCanvasTest, TextDrawsInTheFontColourAndMovesThePen) {
  Canvas()->Font()->SetColor(clBlack);
  Canvas()->Font()->SetName("Arial");
  const TSize Extent = Canvas()->TextExtent("Hg");
  // Only lower limits are checked, because the exact size depends on the font in use.
  EXPECT_GT(Extent.cx, 5);
  EXPECT_GT(Extent.cy, 8);
  EXPECT_EQ(Canvas()->TextWidth("Hg"), Extent.cx);
  EXPECT_EQ(Canvas()->TextHeight("Hg"), Extent.cy);
  Canvas()->TextOut(2, 2, "Hg");
  // TextOut leaves the pen at the right end of the text, on the same Y it was given.
  EXPECT_EQ(Canvas()->PenPos(), (TPoint{2 + Extent.cx, 2}));
  int Dark = 0, Outside = 0;
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < Bitmap.Width(); ++X) {
      const bool Inside = X >= 2 && X < 2 + Extent.cx && Y >= 2 && Y < 2 + Extent.cy;
      // The conditional picks which counter to increment. The text background is painted with the
      // default white brush, so only the pixels of the letters differ from White and get counted.
      if (At(X, Y) != White) (Inside ? Dark : Outside)++;
    }
  EXPECT_GT(Dark, 10) << "the letters are drawn inside their extent";
  EXPECT_EQ(Outside, 0);
}

TEST_F(TCanvasTest, TextOnASolidBrushFillsItsCellAndOnAClearBrushDoesNot) {
  Canvas()->Brush()->SetColor(clYellow);
  Canvas()->Font()->SetColor(clBlue);
  Canvas()->TextOut(0, 0, "i");
  EXPECT_EQ(At(0, 0), 0xFFFF00u) << "the background of the text is the brush";
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->TextOut(20, 0, "i");
  // (20, 0) is the first pixel of the second text's cell; it stays white because the clear brush
  // paints no background.
  EXPECT_EQ(At(20, 0), White);
}

TEST_F(TCanvasTest, TextRectClipsTheTextToTheRectangle) {
  Canvas()->Brush()->SetColor(clRed);
  // The text starts at (2, 2), above and left of the rectangle, and eight wide letters run past
  // its right edge, so it has to be cut on both sides. (14, 14) is the last pixel inside.
  Canvas()->TextRect({5, 5, 15, 15}, 2, 2, "WWWWWWWW");
  EXPECT_EQ(At(3, 3), White) << "nothing outside the rectangle";
  EXPECT_EQ(At(16, 10), White);
  EXPECT_EQ(At(14, 14), Red) << "the rectangle is filled with the brush";
}

TEST_F(TCanvasTest, DrawCopiesABitmapAndLeavesOutItsTransparentColour) {
  TBitmap Sprite;
  FillBitmap(Sprite, 4, 4, Green);
  Sprite.ScanLine(1)[1] = Red;
  Canvas()->Draw(10, 10, &Sprite);
  EXPECT_EQ(At(10, 10), Green);
  EXPECT_EQ(At(11, 11), Red);
  // The 4 x 4 sprite covers 10 to 13 in both directions, so this is the first pixel beyond it.
  EXPECT_EQ(At(14, 14), White);

  Sprite.SetTransparent(true);   // tmAuto: the bottom-left pixel's colour, green
  EXPECT_EQ(Sprite.TransparentColor(), clLime);
  Canvas()->Draw(20, 10, &Sprite);
  EXPECT_EQ(At(20, 10), White);
  EXPECT_EQ(At(21, 11), Red);

  Canvas()->Draw(0, 0, nullptr);   // nothing to draw: no fault
  TBitmap Empty;
  Canvas()->Draw(0, 0, &Empty);
  EXPECT_EQ(At(0, 0), White);
}

TEST_F(TCanvasTest, StretchDrawAndCopyRectScale) {
  TBitmap Source;
  FillBitmap(Source, 2, 2, Blue);
  Source.ScanLine(0)[0] = Red;
  // Each source pixel becomes a 4 x 4 block: (3, 3) is the last pixel of the red one and (4, 4)
  // the first of the blue one below and right of it.
  Canvas()->StretchDraw({0, 0, 8, 8}, &Source);
  EXPECT_EQ(At(0, 0), Red);
  EXPECT_EQ(At(3, 3), Red);
  EXPECT_EQ(At(4, 4), Blue);
  EXPECT_EQ(At(8, 8), White);

  Canvas()->CopyRect({20, 0, 22, 2}, Source.Canvas(), {0, 0, 2, 2});
  EXPECT_EQ(At(20, 0), Red);
  EXPECT_EQ(At(21, 1), Blue);
  Canvas()->SetCopyMode(cmNotSrcCopy);
  Canvas()->CopyRect({30, 0, 32, 2}, Source.Canvas(), {0, 0, 2, 2});
  // The inverted copy turns source pixel 0xFF0000 into 0x00FFFF.
  EXPECT_EQ(At(30, 0), 0x00FFFFu);
}

TEST_F(TCanvasTest, BrushCopyReplacesTheKeyColourWithTheBrush) {
  TBitmap Source;
  FillBitmap(Source, 3, 3, Green);
  Source.ScanLine(1)[1] = Red;
  Canvas()->Brush()->SetColor(clBlue);
  // The key is a TColor, yet clLime matches the Green pixels because green is the middle byte in
  // both layouts. Source pixel (1, 1) is not the key, so it arrives unchanged at (6, 6).
  Canvas()->BrushCopy({5, 5, 8, 8}, &Source, {0, 0, 3, 3}, clLime);
  EXPECT_EQ(At(5, 5), Blue);
  EXPECT_EQ(At(6, 6), Red);
  EXPECT_EQ(At(8, 8), White);
}

TEST_F(TCanvasTest, CanvasSaverPutsTheToolsBack) {
  Canvas()->Pen()->SetColor(clRed);
  Canvas()->Brush()->SetStyle(bsDiagCross);
  Canvas()->Font()->SetSize(14);
  {
    // The tools were given other values than their defaults beforehand, so a saver that merely
    // reset them would fail. Restoring happens when Saver leaves this block.
    TCanvasSaver Saver(Canvas());
    Canvas()->Pen()->SetColor(clBlue);
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Font()->SetSize(8);
    Canvas()->SetCopyMode(cmSrcInvert);
  }
  EXPECT_EQ(Canvas()->Pen()->Color(), clRed);
  EXPECT_EQ(Canvas()->Brush()->Style(), bsDiagCross);
  EXPECT_EQ(Canvas()->Font()->Size(), 14);
  // The copy mode was not set before the block, so its default has to come back.
  EXPECT_EQ(Canvas()->CopyMode(), cmSrcCopy);
}

TEST_F(TCanvasTest, CanvasEventsWrapEveryDrawingCall) {
  struct TLog {
    void Changing(TObject*) { Text += "<"; }
    void Changed(TObject*) { Text += ">"; }
    std::string Text;
  } Log;
  Canvas()->SetOnChanging(Bind<&TLog::Changing>(&Log));
  Canvas()->SetOnChange(Bind<&TLog::Changed>(&Log));
  Canvas()->FillRect({0, 0, 2, 2});
  Canvas()->SetPixels(3, 3, clRed);
  // One string collects both events, so it also proves their order: each call is announced, then
  // reported, before the next begins.
  EXPECT_EQ(Log.Text, "<><>");
}

TEST_F(TCanvasTest, CanvasWithoutAContextRefusesToDraw) {
  TCanvas Canvas;
  EXPECT_FALSE(Canvas.HandleAllocated());
  EXPECT_THROW(Canvas.FillRect({0, 0, 1, 1}), EInvalidOperation);
  EXPECT_THROW(Canvas.Handle(), EInvalidOperation);
}

TEST_F(TCanvasTest, CanvasOnAForeignContextSelectsItsToolsAndGivesThemBack) {
  HDC Dc = CreateCompatibleDC(nullptr);
  void* Bits = nullptr;
  BITMAPINFO Info{};
  Info.bmiHeader.biWidth = 8;
  Info.bmiHeader.biHeight = -8;
  HBITMAP Bitmap = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  HGDIOBJ OldBitmap = SelectObject(Dc, Bitmap);
  {
    TCanvas Canvas;
    Canvas.SetHandle(Dc);
    Canvas.Brush()->SetColor(clRed);
    Canvas.FillRect({0, 0, 8, 8});
    Canvas.Pen()->SetColor(clBlue);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(8, 0);
    EXPECT_EQ(GetCurrentObject(Dc, OBJ_PEN), Canvas.Pen()->Handle());
    // Letting go of the context must put another pen back into it, since GDI objects should not be
    // deleted while they are selected.
    Canvas.SetHandle(nullptr);
    EXPECT_NE(GetCurrentObject(Dc, OBJ_PEN), Canvas.Pen()->Handle())
        << "the canvas takes its pen out of a context it lets go of";
  }
  // Bits holds rows of eight pixels, top row first because of the negative height. Index 8 * 4 is
  // the start of row 4, which only FillRect reached; index 3 is in row 0, on the blue line.
  EXPECT_EQ(static_cast<uint32_t*>(Bits)[8 * 4] & 0xFFFFFF, Red);
  EXPECT_EQ(static_cast<uint32_t*>(Bits)[3] & 0xFFFFFF, Blue);
  // The bitmap has to leave the context before DeleteObject, as GDI does not delete a bitmap that
  // is still selected.
  SelectObject(Dc, OldBitmap);
  DeleteObject(Bitmap);
  DeleteDC(Dc);
}

}  // namespace graphics_canvas_test
