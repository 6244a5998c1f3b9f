// GDI on memory bitmaps and the screen: raster operations (XOR feedback vanishes when drawn
// twice), pens, shapes, blits and colour conversions, DIB access, regions, clips, text, paths.
#include <cstring>

#include "WinTestSupport.h"
#include "support/FontCheck.h"

namespace fw::test {
namespace {

using TGdi = TWinTest;

// A memory DC drawing into a 32-bit bitmap, released at the end of the scope.
class TMemoryCanvas {
public:
  TMemoryCanvas(int Width, int Height) {
    Dc = CreateCompatibleDC(nullptr);
    Bitmap = CreateCompatibleBitmap(Dc, Width, Height);
    // SelectObject returns the bitmap the DC held until now. It is kept because the destructor has
    // to put it back.
    Old = SelectObject(Dc, Bitmap);
  }
  ~TMemoryCanvas() {
    // The order matters: GDI does not delete a bitmap that is selected into a DC, so the old one
    // goes back first, then the bitmap is deleted and the DC last.
    SelectObject(Dc, Old);
    DeleteObject(Bitmap);
    DeleteDC(Dc);
  }
  void Fill(COLORREF C) {
    const HBRUSH B = CreateSolidBrush(C);
    // The rectangle is far larger than the canvases of these tests; drawing stops at the edge of
    // the bitmap.
    RECT R{0, 0, 10000, 10000};
    FillRect(Dc, &R, B);
    DeleteObject(B);
  }
  std::vector<COLORREF> Pixels(int Width, int Height) const {
    std::vector<COLORREF> Out;
    // Pixels are stored row by row, so (X, Y) is found at index Y * Width + X.
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) Out.push_back(GetPixel(Dc, X, Y));
    return Out;
  }
  HDC Dc;
  HBITMAP Bitmap;
  HGDIOBJ Old;
};

// Inverting a COLORREF also sets its unused top byte, which GetPixel returns as zero. Without the
// mask, ~0 would be 0xFFFFFFFF and never equal white, 0xFFFFFF.
COLORREF Mask(COLORREF C) { return C & 0xFFFFFF; }

TEST_F(TGdi, BinaryRasterOperationsFollowTheirTruthTables) {
  // The values bring every pair of pen and destination bits together. In the red channel, 0xF0
  // over 0xCC gives 1/1, 1/0, 0/1 and 0/0, two bits each, so a wrong entry in a truth table shows.
  const COLORREF P = RGB(0xF0, 0x0F, 0x55), D = RGB(0xCC, 0x33, 0xAA);
  struct TCase {
    int Rop;
    COLORREF Expected;
  } Cases[] = {
      {R2_BLACK, 0},           {R2_NOTMERGEPEN, Mask(~(P | D))}, {R2_MASKNOTPEN, Mask(~P & D)},
      {R2_NOTCOPYPEN, Mask(~P)}, {R2_MASKPENNOT, Mask(P & ~D)},  {R2_NOT, Mask(~D)},
      {R2_XORPEN, P ^ D},      {R2_NOTMASKPEN, Mask(~(P & D))}, {R2_MASKPEN, P & D},
      {R2_NOTXORPEN, Mask(~(P ^ D))}, {R2_NOP, D},             {R2_MERGENOTPEN, Mask(~P | D)},
      {R2_COPYPEN, P},         {R2_MERGEPENNOT, Mask(P | ~D)},  {R2_MERGEPEN, P | D},
      {R2_WHITE, 0xFFFFFF},
  };
  TMemoryCanvas C(4, 4);
  const HBRUSH Brush = CreateSolidBrush(P);
  SelectObject(C.Dc, Brush);
  // Rectangle draws its outline with the pen under the same raster operation. The null pen leaves
  // the brush as the only source of colour.
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  for (const TCase& T : Cases) {
    // FillRect copies its brush whatever the ROP2 mode is, so the mode left by the previous case
    // does not spoil the fresh background.
    C.Fill(D);
    SetROP2(C.Dc, T.Rop);
    Rectangle(C.Dc, 0, 0, 5, 5);   // the null pen fills (0,0)-(4,4)
    EXPECT_EQ(GetPixel(C.Dc, 1, 1), T.Expected) << "R2 code " << T.Rop;
  }
  // A brush must not be deleted while a DC has it selected, so a stock brush takes its place
  // first. The other tests release their pens, brushes and fonts in the same way.
  SelectObject(C.Dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(Brush);
}

TEST_F(TGdi, TernaryRasterOperationsCombinePatternSourceAndDestination) {
  // A ternary operation has eight input combinations. The green channel holds them all: the bits
  // of 0x0F, 0x5A and 0x33, read from the top, give 000, 010, 001, 011, 110, 100, 111 and 101.
  const COLORREF P = RGB(0xF0, 0x0F, 0x55), S = RGB(0x3C, 0x5A, 0x99), D = RGB(0xCC, 0x33, 0xAA);
  struct TCase {
    DWORD Rop;
    COLORREF Expected;
  } Cases[] = {
      {SRCCOPY, S},          {SRCPAINT, S | D},           {SRCAND, S & D},
      {SRCINVERT, S ^ D},    {SRCERASE, Mask(S & ~D)},    {NOTSRCCOPY, Mask(~S)},
      {NOTSRCERASE, Mask(~(S | D))}, {MERGECOPY, P & S},   {MERGEPAINT, Mask(~S | D)},
      {PATCOPY, P},          {PATPAINT, Mask(P | ~S | D)}, {PATINVERT, P ^ D},
      {DSTINVERT, Mask(~D)}, {BLACKNESS, 0},              {WHITENESS, 0xFFFFFF},
  };
  TMemoryCanvas Src(4, 4), Dst(4, 4);
  Src.Fill(S);
  const HBRUSH Brush = CreateSolidBrush(P);
  SelectObject(Dst.Dc, Brush);
  for (const TCase& T : Cases) {
    // Several operations read the destination, so it is reset to D before each one.
    Dst.Fill(D);
    BitBlt(Dst.Dc, 0, 0, 4, 4, Src.Dc, 0, 0, T.Rop);
    EXPECT_EQ(GetPixel(Dst.Dc, 2, 2), T.Expected) << "rop " << std::hex << T.Rop;
  }
  SelectObject(Dst.Dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(Brush);
}

TEST_F(TGdi, XorFeedbackDrawnTwiceRestoresEveryPixel) {
  const HWND W = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(20, 20, 400, 300), nullptr, 0, "Form");
  Create(WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(30, 30, 100, 50), W);
  // Pending paint messages are handled before the snapshot; a window painting itself later would
  // look like feedback that was not removed.
  Pump();
  const std::vector<uint32_t> Before = ScreenCopy();
  const HDC Screen = GetDC(nullptr);
  const HDC Window = GetWindowDC(W);
  const HBRUSH Halftone = CreateHalftoneBrush();
  const HPEN Dotted = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
  // Each step inverts pixels or XORs them with a fixed pattern, so running it again undoes it. The
  // shapes may overlap, because the result for a pixel does not depend on the order of such
  // operations.
  auto DrawAll = [&] {
    RECT Focus{5, 7, 133, 91};
    DrawFocusRect(Window, &Focus);
    RECT Odd{40, 41, 41, 60};   // one pixel wide
    DrawFocusRect(Screen, &Odd);
    SetROP2(Screen, R2_NOT);
    // Rectangle applies the ROP2 mode to its interior too. The null brush confines this rectangle
    // and the dotted one below to their outlines. It is selected on every pass because the
    // previous pass leaves the halftone brush in the DC.
    SelectObject(Screen, GetStockObject(NULL_BRUSH));
    Rectangle(Screen, 15, 15, 250, 180);
    SetROP2(Screen, R2_XORPEN);
    SelectObject(Screen, Dotted);
    Rectangle(Screen, 17, 19, 200, 150);
    MoveToEx(Screen, 10, 200, nullptr);
    LineTo(Screen, 300, 230);
    SelectObject(Screen, Halftone);
    // PATINVERT XORs with the selected brush, so the halftone pattern must fall on the same pixels
    // in both passes to cancel out.
    PatBlt(Screen, 60, 60, 123, 3, PATINVERT);
    PatBlt(Window, 0, 0, 4, 200, DSTINVERT);
    RECT Inv{100, 100, 140, 130};
    InvertRect(Screen, &Inv);
  };
  DrawAll();
  // Without this check the test would also pass if DrawAll drew nothing.
  EXPECT_NE(ScreenCopy(), Before);
  DrawAll();
  EXPECT_TRUE(ScreenCopy() == Before) << "every pixel is back";
  SelectObject(Screen, GetStockObject(BLACK_PEN));
  SelectObject(Screen, GetStockObject(WHITE_BRUSH));
  ReleaseDC(nullptr, Screen);
  ReleaseDC(W, Window);
  DeleteObject(Halftone);
  DeleteObject(Dotted);
}

TEST_F(TGdi, FocusRectangleIsDottedOnItsBorderOnly) {
  TMemoryCanvas C(12, 10);
  C.Fill(RGB(0, 0, 0));
  RECT R{1, 1, 11, 9};
  DrawFocusRect(C.Dc, &R);
  int Lit = 0;
  // On black, an inverted pixel turns white, so white pixels are dots. The top edge covers X from
  // 1 to 10, and every other one of these ten gives five, whichever pixel the pattern starts on.
  for (int X = 1; X < 11; ++X) Lit += GetPixel(C.Dc, X, 1) == RGB(255, 255, 255);
  EXPECT_EQ(Lit, 5) << "every other pixel";
  EXPECT_EQ(GetPixel(C.Dc, 5, 4), RGB(0, 0, 0)) << "the inside is untouched";
  EXPECT_EQ(GetPixel(C.Dc, 0, 0), RGB(0, 0, 0));
}

TEST_F(TGdi, LinesExcludeTheirEndPointAndPensHaveStylesAndWidths) {
  TMemoryCanvas C(40, 20);
  C.Fill(RGB(255, 255, 255));
  MoveToEx(C.Dc, 2, 2, nullptr);
  LineTo(C.Dc, 10, 2);
  EXPECT_EQ(GetPixel(C.Dc, 2, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(C.Dc, 9, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(C.Dc, 10, 2), RGB(255, 255, 255)) << "the end point is not drawn";
  POINT Pos;
  GetCurrentPositionEx(C.Dc, &Pos);
  // The current position moves to the end point although that pixel is not drawn. A following
  // LineTo begins there, so joined lines paint their shared pixel once.
  EXPECT_EQ(Pos, Point(10, 2));

  const HPEN Dot = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
  SelectObject(C.Dc, Dot);
  // In opaque mode the gaps of a dotted pen are painted in the background colour; transparent mode
  // leaves them alone.
  SetBkMode(C.Dc, TRANSPARENT);
  MoveToEx(C.Dc, 0, 5, nullptr);
  LineTo(C.Dc, 12, 5);
  std::string Pattern;
  for (int X = 0; X < 12; ++X) Pattern += GetPixel(C.Dc, X, 5) == RGB(255, 0, 0) ? '#' : '.';
  // The pattern is three pixels on and three off, counted from the start of the line, so twelve
  // pixels show two whole periods.
  EXPECT_EQ(Pattern, "###...###...");

  const HPEN Wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
  SelectObject(C.Dc, Wide);
  MoveToEx(C.Dc, 5, 12, nullptr);
  // A pen of width 3 is centred on the line: at y 12 it covers the rows 11, 12 and 13, and row 14
  // keeps the background.
  LineTo(C.Dc, 30, 12);
  EXPECT_EQ(GetPixel(C.Dc, 15, 11), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(C.Dc, 15, 13), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(C.Dc, 15, 14), RGB(255, 255, 255));
  SelectObject(C.Dc, GetStockObject(BLACK_PEN));
  DeleteObject(Dot);
  DeleteObject(Wide);
}

TEST_F(TGdi, ShapesFillInsideTheirOutline) {
  TMemoryCanvas C(40, 40);
  C.Fill(RGB(255, 255, 255));
  const HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(C.Dc, Red);
  // The corners (2,2) and (12,10) give the pixels 2 to 11 across and 2 to 9 down, the outermost of
  // them drawn by the black pen.
  Rectangle(C.Dc, 2, 2, 12, 10);
  EXPECT_EQ(GetPixel(C.Dc, 2, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(C.Dc, 11, 9), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(C.Dc, 12, 10), RGB(255, 255, 255)) << "right and bottom are outside";
  EXPECT_EQ(GetPixel(C.Dc, 5, 5), RGB(255, 0, 0));
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  // With the null pen nothing draws the last column and row, so this shape ends at (28,8) and not
  // at (29,9).
  Rectangle(C.Dc, 20, 2, 30, 10);
  EXPECT_EQ(GetPixel(C.Dc, 28, 8), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(C.Dc, 29, 9), RGB(255, 255, 255)) << "without a pen the shape is one smaller";
  SelectObject(C.Dc, GetStockObject(BLACK_PEN));
  // The box is 21 pixels wide and high, an odd number, so the ellipse has a middle column, 10,
  // whose topmost pixel (10,15) lies on the outline.
  Ellipse(C.Dc, 0, 15, 21, 36);
  EXPECT_EQ(GetPixel(C.Dc, 10, 25), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(C.Dc, 0, 15), RGB(255, 255, 255)) << "corners are outside an ellipse";
  EXPECT_EQ(GetPixel(C.Dc, 10, 15), RGB(0, 0, 0));
  // A five-pointed star: its centre is outside with ALTERNATE, inside with WINDING.
  const POINT Star[5] = {{30, 15}, {36, 34}, {21, 22}, {39, 22}, {24, 34}};
  SelectObject(C.Dc, GetStockObject(NULL_PEN));
  for (const int Mode : {ALTERNATE, WINDING}) {
    // The star is wiped out before each mode, so the colour found at its centre comes from the
    // current mode alone.
    RECT Clear{20, 14, 40, 40};
    FillRect(C.Dc, &Clear, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPolyFillMode(C.Dc, Mode);
    Polygon(C.Dc, Star, 5);
    // The star's edges cross and go round its centre twice. ALTERNATE takes an even count as
    // outside, while WINDING takes any count other than zero as inside.
    EXPECT_EQ(GetPixel(C.Dc, 30, 26) == RGB(255, 0, 0), Mode == WINDING) << "mode " << Mode;
  }
  SelectObject(C.Dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(Red);
}

TEST_F(TGdi, BrushesSolidHatchedAndPattern) {
  TMemoryCanvas C(16, 16);
  C.Fill(RGB(255, 255, 255));
  const HBRUSH Hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  SetBkMode(C.Dc, TRANSPARENT);
  RECT All{0, 0, 16, 16};
  FillRect(C.Dc, &All, Hatch);
  int Blue = 0, White = 0;
  for (COLORREF P : C.Pixels(16, 16)) (P == RGB(0, 0, 255) ? Blue : White) += 1;
  // In each 8x8 cell a row and a column of 8 pixels share one, giving 8 + 8 - 1 = 15. The canvas
  // holds four cells, hence 60.
  EXPECT_EQ(Blue, 4 * 15) << "two lines each way per 8x8 cell";
  EXPECT_EQ(White, 256 - 60) << "transparent mode leaves the gaps";
  // Rows of a monochrome bitmap are padded to 16 bits, so every second byte is filler. 0xF0 sets
  // the left four pixels of the upper four rows and 0x0F the right four of the lower ones.
  const BYTE Bits[16] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0};
  const HBITMAP Mono = CreateBitmap(8, 8, 1, 1, Bits);
  const HBRUSH Pattern = CreatePatternBrush(Mono);
  // A monochrome pattern has no colours of its own; it takes the text and background colours of
  // the DC it is drawn into, so these are set before FillRect.
  SetTextColor(C.Dc, RGB(255, 0, 0));
  SetBkColor(C.Dc, RGB(0, 255, 0));
  FillRect(C.Dc, &All, Pattern);
  EXPECT_EQ(GetPixel(C.Dc, 0, 0), RGB(0, 255, 0)) << "1 bits take the background colour";
  EXPECT_EQ(GetPixel(C.Dc, 4, 0), RGB(255, 0, 0)) << "0 bits take the text colour";
  // Pixel (12,12) falls on column 4, row 4 of the pattern. That row is 0x0F, whose column 4 is a 1
  // bit, so the background colour is expected.
  EXPECT_EQ(GetPixel(C.Dc, 12, 12), RGB(0, 255, 0)) << "the pattern repeats";
  DeleteObject(Hatch);
  DeleteObject(Pattern);
  DeleteObject(Mono);
}

TEST_F(TGdi, PatternFillKeepsItsPhaseAcrossLongAndOffsetSpans) {
  TMemoryCanvas C(64, 8);
  C.Fill(RGB(255, 255, 255));
  // All eight rows differ, so a row taken from the wrong place in the pattern is noticed as well
  // as a shifted column.
  const BYTE Bits[16] = {0x81, 0, 0x42, 0, 0x24, 0, 0x18, 0, 0xF0, 0, 0x0F, 0, 0xAA, 0, 0x55, 0};
  const HBITMAP Mono = CreateBitmap(8, 8, 1, 1, Bits);
  const HBRUSH Pattern = CreatePatternBrush(Mono);
  SetTextColor(C.Dc, RGB(255, 0, 0));
  SetBkColor(C.Dc, RGB(0, 255, 0));
  RECT Part{3, 0, 61, 8};   // starts and ends inside a period, spans many
  FillRect(C.Dc, &Part, Pattern);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 64; ++X) {
      const bool Inside = X >= Part.Left && X < Part.Right;
      // The pattern is anchored at the DC's origin, not at the rectangle, and the leftmost pixel
      // is the highest bit. At X 3, Y 0 the byte 0x81 is shifted by 4, giving a 0 bit and red;
      // counting from the rectangle's edge would give a 1 bit and green.
      const bool One = (Bits[2 * Y] >> (7 - X % 8)) & 1;
      const COLORREF Want = !Inside ? RGB(255, 255, 255) : One ? RGB(0, 255, 0) : RGB(255, 0, 0);
      ASSERT_EQ(GetPixel(C.Dc, X, Y), Want) << "pixel " << X << "," << Y;
    }
  DeleteObject(Pattern);
  DeleteObject(Mono);
}

TEST_F(TGdi, StretchMirrorTransparentAndMonochromeBlits) {
  TMemoryCanvas Src(2, 2), Dst(4, 4);
  SetPixel(Src.Dc, 0, 0, RGB(255, 0, 0));
  SetPixel(Src.Dc, 1, 0, RGB(0, 255, 0));
  SetPixel(Src.Dc, 0, 1, RGB(0, 0, 255));
  SetPixel(Src.Dc, 1, 1, RGB(255, 255, 255));
  // Doubling the size turns each source pixel into a 2x2 block: (1,1) still shows source (0,0),
  // while (2,3) shows source (1,1).
  StretchBlt(Dst.Dc, 0, 0, 4, 4, Src.Dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(GetPixel(Dst.Dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(Dst.Dc, 3, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(Dst.Dc, 2, 3), RGB(255, 255, 255));
  // The target starts at column 3 and runs left. Source column 0 lands on columns 3 and 2, and
  // source column 1 on 1 and 0, which puts green in the corner.
  StretchBlt(Dst.Dc, 3, 0, -4, 4, Src.Dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(GetPixel(Dst.Dc, 0, 0), RGB(0, 255, 0)) << "a negative width mirrors";
  Dst.Fill(RGB(1, 2, 3));
  TransparentBlt(Dst.Dc, 0, 0, 2, 2, Src.Dc, 0, 0, 2, 2, RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(Dst.Dc, 1, 1), RGB(1, 2, 3)) << "the key colour is skipped";
  EXPECT_EQ(GetPixel(Dst.Dc, 0, 1), RGB(0, 0, 255));

  // Monochrome to colour: 0 bits in the text colour, 1 bits in the background colour.
  const HDC MonoDc = CreateCompatibleDC(nullptr);
  // The first row is binary 10 and the second 01, so the 1 bits are at (0,0) and (1,1).
  const BYTE Bits[4] = {0x80, 0x00, 0x40, 0x00};   // rows are WORD aligned
  const HBITMAP Mono = CreateBitmap(2, 2, 1, 1, Bits);
  const HGDIOBJ OldMono = SelectObject(MonoDc, Mono);
  SetTextColor(Dst.Dc, RGB(10, 20, 30));
  SetBkColor(Dst.Dc, RGB(200, 100, 50));
  // The colours come from the destination DC here; in the opposite direction further down, the
  // source DC's background colour decides.
  BitBlt(Dst.Dc, 0, 0, 2, 2, MonoDc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(Dst.Dc, 0, 0), RGB(200, 100, 50));
  EXPECT_EQ(GetPixel(Dst.Dc, 1, 0), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(Dst.Dc, 1, 1), RGB(200, 100, 50));
  // Colour to monochrome: the source's background colour becomes white, the rest black.
  SetBkColor(Src.Dc, RGB(0, 255, 0));
  // Only source pixel (1,0) is green and matches the background colour, so it becomes white; the
  // red one at (0,0) becomes black.
  BitBlt(MonoDc, 0, 0, 2, 2, Src.Dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(MonoDc, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(MonoDc, 0, 0), RGB(0, 0, 0));
  SelectObject(MonoDc, OldMono);
  DeleteObject(Mono);
  DeleteDC(MonoDc);
}

TEST_F(TGdi, OverlappingScreenBlitsReadTheSourceFirst) {
  const HDC S = GetDC(nullptr);
  for (int X = 0; X < 8; ++X) SetPixel(S, X, 0, RGB(X * 30, 0, 0));
  // Copying from left to right in place would read columns already overwritten. Column 4 has to
  // receive the old value of column 2, which is 60, but would get the 0 just written there.
  BitBlt(S, 2, 0, 6, 1, S, 0, 0, SRCCOPY);
  for (int X = 2; X < 8; ++X) EXPECT_EQ(GetPixel(S, X, 0), RGB((X - 2) * 30, 0, 0)) << X;
  ReleaseDC(nullptr, S);
}

TEST_F(TGdi, MemoryBitmapsRoundTripThroughDibs) {
  // A bottom-up DIB section: the first row in memory is the bottom row.
  BITMAPINFO Info{};
  Info.bmiHeader.biWidth = 3;
  Info.bmiHeader.biHeight = 2;
  Info.bmiHeader.biBitCount = 32;
  void* Bits = nullptr;
  const HBITMAP Dib = CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  ASSERT_TRUE(Dib && Bits);
  const HDC Dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ Old = SelectObject(Dc, Dib);
  // With two rows, y 1 is the bottom one, which is stored first, so this pixel is element 0 of the
  // memory.
  SetPixel(Dc, 0, 1, RGB(0x11, 0x22, 0x33));
  // A COLORREF has red in its lowest byte and a DIB pixel has blue there. The same colour is
  // 0x332211 as a COLORREF.
  EXPECT_EQ(static_cast<uint32_t*>(Bits)[0], 0x112233u) << "0x00RRGGBB, bottom row first";
  // Three 32-bit pixels fill a row without padding, so element 5 is the third pixel of the second
  // stored row. That is the top row, hence (2,0).
  static_cast<uint32_t*>(Bits)[5] = 0xABCDEF;
  EXPECT_EQ(GetPixel(Dc, 2, 0), RGB(0xAB, 0xCD, 0xEF));
  DIBSECTION Section;
  // The size asked for selects what GetObject returns: a DIBSECTION here, and only the BITMAP at
  // its start further below.
  ASSERT_EQ(GetObject(Dib, sizeof Section, &Section), int(sizeof Section));
  EXPECT_EQ(Section.dsBm.bmBits, Bits);
  EXPECT_EQ(Section.dsBmih.biHeight, 2);

  // 24-bit rows out and back into another bitmap give the same pixels.
  for (const WORD Depth : {WORD(24), WORD(32)}) {
    BITMAPINFO Out{};
    Out.bmiHeader.biWidth = 3;
    // A negative height means that the top row comes first. The same header serves for reading and
    // writing, so the rows go back in the order they came out.
    Out.bmiHeader.biHeight = -2;
    Out.bmiHeader.biBitCount = Depth;
    // Rows are padded to four bytes: three 24-bit pixels take 9 bytes and are stored in 12, the
    // same as a row in 32 bits. Two rows need 24 bytes of the 64.
    std::vector<uint8_t> Rows(64, 0);
    ASSERT_EQ(GetDIBits(Dc, Dib, 0, 2, Rows.data(), &Out, DIB_RGB_COLORS), 2);
    const HBITMAP Copy = CreateCompatibleBitmap(Dc, 3, 2);
    ASSERT_EQ(SetDIBits(Dc, Copy, 0, 2, Rows.data(), &Out, DIB_RGB_COLORS), 2);
    const HDC CopyDc = CreateCompatibleDC(nullptr);
    const HGDIOBJ CopyOld = SelectObject(CopyDc, Copy);
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < 3; ++X) EXPECT_EQ(GetPixel(CopyDc, X, Y), GetPixel(Dc, X, Y)) << Depth;
    SelectObject(CopyDc, CopyOld);
    DeleteDC(CopyDc);
    DeleteObject(Copy);
  }
  BITMAP B;
  GetObject(Dib, sizeof B, &B);
  EXPECT_EQ(B.bmWidth, 3);
  EXPECT_EQ(B.bmBitsPixel, 32);
  EXPECT_EQ(SelectObject(CreateCompatibleDC(nullptr), Dib), nullptr) << "one DC at a time";
  SelectObject(Dc, Old);
  DeleteObject(Dib);
  DeleteDC(Dc);
  // Only the width differs from the header that worked above, so a null result can only come from
  // the size.
  Info.bmiHeader.biWidth = 100000;
  EXPECT_EQ(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0), nullptr);
}

TEST_F(TGdi, RegionsCombineAndCompare) {
  // CombineRgn writes into a region that already exists, so R is created empty to receive the
  // results. A and B overlap from 5 to 10 in both directions.
  const HRGN A = CreateRectRgn(0, 0, 10, 10), B = CreateRectRgn(5, 5, 15, 15), R = CreateRectRgn(0, 0, 0, 0);
  struct TCase {
    int Mode, Type;
    TRect Box;
    bool HasCorner, HasMiddle;
  } Cases[] = {{RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, false, true},
               {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, true, true},
               {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, true, false},
               {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, true, false},
               {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, true, true}};
  for (const TCase& C : Cases) {
    // The return value describes the shape: a single rectangle is SIMPLEREGION, and anything that
    // needs several is COMPLEXREGION, such as A without its overlap with B.
    EXPECT_EQ(CombineRgn(R, A, B, C.Mode), C.Type) << C.Mode;
    RECT Box;
    GetRgnBox(R, &Box);
    EXPECT_EQ(Box, C.Box) << C.Mode;
    // Point (1,1) lies in A alone and (7,7) in both regions. Together they tell the modes apart
    // where the boxes are equal, as for RGN_OR and RGN_XOR.
    EXPECT_EQ(bool(PtInRegion(R, 1, 1)), C.HasCorner) << C.Mode;
    EXPECT_EQ(bool(PtInRegion(R, 7, 7)), C.HasMiddle) << C.Mode;
  }
  OffsetRgn(B, -5, -5);
  EXPECT_TRUE(EqualRgn(A, B));
  // A handle that is not a region has to be reported as ERROR.
  EXPECT_EQ(CombineRgn(R, A, reinterpret_cast<HRGN>(UINT_PTR(77)), RGN_AND), ERROR);
  for (HRGN H : {A, B, R}) DeleteObject(H);
}

TEST_F(TGdi, ClipRegionsAreInDeviceCoordinates) {
  TMemoryCanvas C(20, 20);
  C.Fill(RGB(255, 255, 255));
  const HRGN Clip = CreateRectRgn(0, 0, 5, 5);
  SelectClipRgn(C.Dc, Clip);
  DeleteObject(Clip);   // the DC keeps its own copy
  // The origin moves after the clip was set. Logical (-10,-10) is now device (0,0), so the fill
  // below covers the whole bitmap while the clip stays on its first 5x5 pixels.
  SetViewportOrgEx(C.Dc, 10, 10, nullptr);
  PatBlt(C.Dc, -10, -10, 20, 20, BLACKNESS);
  EXPECT_EQ(GetPixel(C.Dc, -6, -6), RGB(0, 0, 0)) << "device (4,4) is inside";
  EXPECT_EQ(GetPixel(C.Dc, -4, -4), CLR_INVALID) << "device (6,6) is clipped away";
  // The origin goes back because ExcludeClipRect takes logical coordinates and ExtSelectClipRgn
  // device ones; with it at zero, both mean the same pixels.
  SetViewportOrgEx(C.Dc, 0, 0, nullptr);
  const HRGN More = CreateRectRgn(10, 10, 12, 12);
  ExtSelectClipRgn(C.Dc, More, RGN_OR);
  ExcludeClipRect(C.Dc, 0, 0, 2, 2);
  RECT Box;
  EXPECT_EQ(GetClipBox(C.Dc, &Box), COMPLEXREGION);
  // Cutting out the 2x2 corner does not shrink the box, as the rest of the first square still
  // touches both axes. The added square extends it to 12.
  EXPECT_EQ(Box, (TRect{0, 0, 12, 12}));
  EXPECT_FALSE(PtVisible(C.Dc, 1, 1));
  EXPECT_TRUE(PtVisible(C.Dc, 11, 11));
  // A null region removes the clip altogether, so a point outside both squares becomes visible.
  SelectClipRgn(C.Dc, nullptr);
  EXPECT_TRUE(PtVisible(C.Dc, 15, 15));
  DeleteObject(More);
}

TEST_F(TGdi, StockObjectsSurviveDeletionAndDescribeThemselves) {
  const HGDIOBJ Font = GetStockObject(DEFAULT_GUI_FONT);
  // Deleting a stock object reports success but has no effect, so the handle still names a font
  // afterwards.
  EXPECT_TRUE(DeleteObject(Font));
  EXPECT_EQ(GetObjectType(Font), OBJ_FONT);
  LOGFONT L;
  ASSERT_EQ(GetObject(Font, sizeof L, &L), int(sizeof L));
  EXPECT_STREQ(L.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(L.lfHeight, -11);
  LOGPEN P;
  GetObject(GetStockObject(BLACK_PEN), sizeof P, &P);
  EXPECT_EQ(P.lopnColor, RGB(0, 0, 0));
  const HPEN Mine = CreatePen(PS_SOLID, 1, 0);
  EXPECT_TRUE(DeleteObject(Mine));
  // A pen made by the caller really is destroyed: a second deletion fails and the handle no longer
  // has a type.
  EXPECT_FALSE(DeleteObject(Mine));
  EXPECT_EQ(GetObjectType(Mine), 0u);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  // System colour brushes are shared, so deleting one must leave it usable; the lines below fetch
  // it again and read its colour.
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
  LOGBRUSH Face;
  ASSERT_TRUE(GetObject(GetSysColorBrush(COLOR_BTNFACE), sizeof Face, &Face));
  EXPECT_EQ(Face.lbColor, RGB(192, 192, 192));
}

TEST_F(TGdi, SaveAndRestoreDcStates) {
  TMemoryCanvas C(4, 4);
  SetTextColor(C.Dc, RGB(1, 1, 1));
  const int First = SaveDC(C.Dc);
  SetTextColor(C.Dc, RGB(2, 2, 2));
  SaveDC(C.Dc);
  SetTextColor(C.Dc, RGB(3, 3, 3));
  // A negative level counts back from the latest save, so -1 undoes the second SaveDC and brings
  // back the colour 2,2,2.
  EXPECT_TRUE(RestoreDC(C.Dc, -1));
  EXPECT_EQ(GetTextColor(C.Dc), RGB(2, 2, 2));
  // A positive level is the number SaveDC returned. Restoring it also removes it from the stack,
  // which is why the same call fails afterwards.
  EXPECT_TRUE(RestoreDC(C.Dc, First));
  EXPECT_EQ(GetTextColor(C.Dc), RGB(1, 1, 1));
  EXPECT_FALSE(RestoreDC(C.Dc, First)) << "that level is gone";
}

TEST_F(TGdi, TextIsDrawnInTheTextColourWithinItsExtent) {
  TMemoryCanvas C(120, 40);
  for (const int Mode : {TRANSPARENT, OPAQUE}) {
    C.Fill(RGB(255, 255, 255));
    SelectObject(C.Dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(C.Dc, RGB(0, 0, 0));
    SetBkColor(C.Dc, RGB(0, 255, 0));
    SetBkMode(C.Dc, Mode);
    TextOut(C.Dc, 5, 5, "Hello", -1);
    SIZE Extent;
    GetTextExtentPoint32(C.Dc, "Hello", 5, &Extent);
    EXPECT_GT(Extent.cx, 15);
    int Ink = 0, Outside = 0, Green = 0;
    for (int Y = 0; Y < 40; ++Y)
      for (int X = 0; X < 120; ++X) {
        const COLORREF P = GetPixel(C.Dc, X, Y);
        const bool In = Bounds(5, 5, Extent.cx, Extent.cy).Contains({X, Y});
        // Green alone separates ink from both backgrounds: white and the background colour have
        // 255 there, black text has 0.
        if (GetGValue(P) < 128) ++Ink;   // dark: mostly covered by a glyph
        if (P == RGB(0, 255, 0)) ++Green;
        if (!In && P != RGB(255, 255, 255)) ++Outside;
      }
    EXPECT_GT(Ink, 20) << "mode " << Mode;
    EXPECT_EQ(Outside, 0) << "mode " << Mode;
    // The background colour may appear only in opaque mode, where the text's cell is filled before
    // the glyphs are seen on it.
    EXPECT_EQ(Green > 0, Mode == OPAQUE);
  }
  TEXTMETRIC M;
  ASSERT_TRUE(GetTextMetrics(C.Dc, &M));
  EXPECT_EQ(M.tmHeight, M.tmAscent + M.tmDescent);
  EXPECT_GT(M.tmAveCharWidth, 0);
  int Fit = 0, Dx[5];
  SIZE Size;
  // The limit of 12 pixels affects Fit alone. Dx holds running widths for all five characters, so
  // its last entry is the width of the whole string.
  GetTextExtentExPoint(C.Dc, "Hello", 5, 12, &Fit, Dx, &Size);
  EXPECT_EQ(Dx[4], Size.cx);
  EXPECT_GT(Fit, 0);
  EXPECT_LT(Fit, 5);
}

// The bounds of the pixels that differ from white.
TRect InkBounds(HDC Dc, int Width, int Height) {
  // The box starts inside out, so the first ink pixel sets all four sides. If nothing was drawn,
  // it stays that way, with Left greater than Right.
  TRect R{Width, Height, 0, 0};
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      if (GetPixel(Dc, X, Y) != RGB(255, 255, 255))
        R = {std::min(R.Left, X), std::min(R.Top, Y), std::max(R.Right, X + 1), std::max(R.Bottom, Y + 1)};
  return R;
}

TEST_F(TGdi, DrawTextAlignsWrapsTruncatesAndUnderlinesPrefixes) {
  ASSERT_TRUE(test::FontsInstalled(TFontNeed::AnyScalable));
  TMemoryCanvas C(200, 100);
  SelectObject(C.Dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(C.Dc, TRANSPARENT);
  RECT Box{0, 0, 200, 100};
  C.Fill(RGB(255, 255, 255));
  DrawText(C.Dc, "Mid", -1, &Box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  TRect Ink = InkBounds(C.Dc, 200, 100);
  EXPECT_NEAR((Ink.Left + Ink.Right) / 2, 100, 2);
  // The text is centred by its cell, but the ink fills the cell unevenly above and below, so the
  // vertical tolerance is wider than the horizontal one.
  EXPECT_NEAR((Ink.Top + Ink.Bottom) / 2, 50, 4);
  C.Fill(RGB(255, 255, 255));
  DrawText(C.Dc, "Right", -1, &Box, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  Ink = InkBounds(C.Dc, 200, 100);
  // Right is exclusive and can reach 200 at most; the slack of 3 allows for blank space at the end
  // of the last glyph.
  EXPECT_GE(Ink.Right, 197);
  EXPECT_GT(Ink.Top, 80);

  // DT_CALCRECT draws nothing and writes the needed size into the rectangle. Only the width of 60
  // matters as input; the bottom is replaced, and as the top is 0 it equals the returned height.
  RECT Calc{0, 0, 60, 0};
  const int Height = DrawText(C.Dc, "one two three four", -1, &Calc, DT_WORDBREAK | DT_CALCRECT);
  TEXTMETRIC M;
  GetTextMetrics(C.Dc, &M);
  EXPECT_GE(Height, 2 * M.tmHeight) << "wraps onto more lines";
  EXPECT_EQ(Calc.Bottom, Height);
  SIZE Extent;
  GetTextExtentPoint32(C.Dc, "three", -1, &Extent);
  EXPECT_GE(Calc.Right, Extent.cx);
  EXPECT_LT(Calc.Right, 60) << "wrapped lines narrower than the box narrow it";
  RECT Tight{0, 0, 10, 0};
  DrawText(C.Dc, "extraordinary", -1, &Tight, DT_WORDBREAK | DT_CALCRECT);
  GetTextExtentPoint32(C.Dc, "extraordinary", -1, &Extent);
  // A single word cannot be wrapped, so the width of 10 gives way and the rectangle grows to the
  // full word.
  EXPECT_EQ(Tight.Right, Extent.cx) << "a word wider than the box widens it";
  RECT Single{0, 0, 0, 0};
  DrawText(C.Dc, "Wide text", -1, &Single, DT_SINGLELINE | DT_CALCRECT);
  GetTextExtentPoint32(C.Dc, "Wide text", -1, &Extent);
  EXPECT_EQ(Single.Right, Extent.cx);

  C.Fill(RGB(255, 255, 255));
  RECT Narrow{0, 0, 40, 20};
  DrawText(C.Dc, "A rather long caption", -1, &Narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(InkBounds(C.Dc, 200, 100).Right, 40) << "the ellipsis keeps it inside";

  C.Fill(RGB(255, 255, 255));
  RECT Line{0, 0, 200, 30};
  DrawText(C.Dc, "&File", -1, &Line, DT_SINGLELINE);
  const TRect WithPrefix = InkBounds(C.Dc, 200, 100);
  C.Fill(RGB(255, 255, 255));
  DrawText(C.Dc, "File", -1, &Line, DT_SINGLELINE);
  const TRect Plain = InkBounds(C.Dc, 200, 100);
  // None of the letters in "File" reaches below the baseline, so the underline is the lowest ink
  // and moves the bottom edge down.
  EXPECT_GT(WithPrefix.Bottom, Plain.Bottom) << "the prefixed letter is underlined";
  EXPECT_EQ(WithPrefix.Right, Plain.Right) << "the '&' itself is not shown";
  C.Fill(RGB(255, 255, 255));
  DrawText(C.Dc, "&File", -1, &Line, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_GT(InkBounds(C.Dc, 200, 100).Right, Plain.Right) << "with DT_NOPREFIX the '&' shows";
}

TEST_F(TGdi, ExtTextOutFillsAndClipsToItsRectangleAndTabsExpand) {
  TMemoryCanvas C(120, 30);
  C.Fill(RGB(255, 255, 255));
  SelectObject(C.Dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkColor(C.Dc, RGB(0, 255, 0));
  const RECT Box{10, 5, 30, 20};
  // Eight wide letters do not fit into the 20 pixels of the box, so without ETO_CLIPPED they would
  // run past its right edge.
  ExtTextOut(C.Dc, 10, 5, ETO_OPAQUE | ETO_CLIPPED, &Box, "WWWWWWWW", 8, nullptr);
  EXPECT_EQ(GetPixel(C.Dc, 11, 19), RGB(0, 255, 0)) << "the rectangle is filled";
  // The fill makes every pixel of the box differ from white. The bounds match only if it reaches
  // all four sides and no glyph leaves them.
  EXPECT_EQ(InkBounds(C.Dc, 120, 30), Box) << "and nothing is drawn outside it";
  RECT Measure{0, 0, 0, 0};
  DrawText(C.Dc, "a\tb", -1, &Measure, DT_SINGLELINE | DT_CALCRECT | DT_EXPANDTABS);
  TEXTMETRIC M;
  GetTextMetrics(C.Dc, &M);
  SIZE B;
  GetTextExtentPoint32(C.Dc, "b", 1, &B);
  // Default tab stops are eight average character widths apart. The 'a' ends before the first of
  // them, so 'b' starts there at the earliest.
  EXPECT_GE(Measure.Right, 8 * M.tmAveCharWidth + B.cx) << "the tab reaches the next stop";
}

TEST_F(TGdi, ATextPathRegionClipsToTheLetters) {
  ASSERT_TRUE(test::FontsInstalled(TFontNeed::AnyScalable));
  TMemoryCanvas C(80, 60);
  C.Fill(RGB(255, 255, 255));
  const HFONT Big = CreateFont(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(C.Dc, Big);
  SetBkMode(C.Dc, TRANSPARENT);
  // Between BeginPath and EndPath the text is recorded as outlines and not drawn, so the canvas is
  // still white when the region is filled later.
  BeginPath(C.Dc);
  TextOut(C.Dc, 10, 5, "H", 1);
  EndPath(C.Dc);
  const HRGN Letters = PathToRegion(C.Dc);
  ASSERT_TRUE(Letters);
  RECT Box;
  GetRgnBox(Letters, &Box);
  EXPECT_GT(Box.Width(), 15);
  EXPECT_GT(Box.Height(), 20);
  const int MidX = (Box.Left + Box.Right) / 2;
  // Two rows below the top, the middle column lies between the legs, above the bar; at half height
  // it meets the bar.
  EXPECT_FALSE(PtInRegion(Letters, MidX, Box.Top + 2)) << "the gap between the legs of the H";
  EXPECT_TRUE(PtInRegion(Letters, MidX, (Box.Top + Box.Bottom) / 2)) << "its bar";
  SelectClipRgn(C.Dc, Letters);
  PatBlt(C.Dc, 0, 0, 80, 60, BLACKNESS);
  // The region is both the clip and the reference, so every pixel must be black exactly where the
  // region contains it. No origin was moved, so both use the same coordinates.
  for (int Y = 0; Y < 60; ++Y)
    for (int X = 0; X < 80; ++X)
      ASSERT_EQ(GetPixel(C.Dc, X, Y) == RGB(0, 0, 0), bool(PtInRegion(Letters, X, Y))) << X << "," << Y;
  EXPECT_EQ(PathToRegion(C.Dc), nullptr) << "the path was used up";
  SelectObject(C.Dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(Letters);
  DeleteObject(Big);
}

TEST_F(TGdi, EdgesUseTheClassicBevelColours) {
  TMemoryCanvas C(10, 10);
  // Magenta marks the pixels that DrawEdge left alone, so a gap in the bevel is not mistaken for
  // one of its colours.
  C.Fill(RGB(255, 0, 255));
  RECT R{0, 0, 10, 10};
  DrawEdge(C.Dc, &R, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  // BF_ADJUST shrinks the rectangle by the two bevel lines on each side, leaving the area for the
  // content.
  EXPECT_EQ(R, (TRect{2, 2, 8, 8}));
  EXPECT_EQ(GetPixel(C.Dc, 0, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(GetPixel(C.Dc, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The outer line runs along 0 and 9 and the inner one along 1 and 8, so the four diagonal pixels
  // show all four bevel colours.
  EXPECT_EQ(GetPixel(C.Dc, 9, 9), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(GetPixel(C.Dc, 8, 8), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(C.Dc, 9, 0), GetSysColor(COLOR_3DDKSHADOW)) << "the corner goes to the dark side";
  EXPECT_EQ(GetPixel(C.Dc, 5, 5), GetSysColor(COLOR_BTNFACE));
  RECT S{0, 0, 10, 10};
  // This is drawn over the raised edge. A sunken edge has dark colours at the top left, with the
  // darkest on the inner line.
  DrawEdge(C.Dc, &S, EDGE_SUNKEN, BF_TOPLEFT);
  EXPECT_EQ(GetPixel(C.Dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(C.Dc, 1, 1), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(TGdi, FrameControlsDrawTheirStates) {
  TMemoryCanvas C(16, 16);
  // Each call starts from a fresh magenta canvas and returns a copy of it, so two states can be
  // compared. The control covers 13x13 of the 16x16 pixels.
  auto Draw = [&](UINT Type, UINT State) {
    C.Fill(RGB(255, 0, 255));
    RECT R{0, 0, 13, 13};
    EXPECT_TRUE(DrawFrameControl(C.Dc, &R, Type, State));
    return C.Pixels(16, 16);
  };
  EXPECT_NE(Draw(DFC_BUTTON, DFCS_BUTTONCHECK), Draw(DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
  EXPECT_NE(Draw(DFC_BUTTON, DFCS_BUTTONRADIO), Draw(DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED));
  EXPECT_NE(Draw(DFC_CAPTION, DFCS_CAPTIONCLOSE), Draw(DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED));
  const auto Radio = Draw(DFC_BUTTON, DFCS_BUTTONRADIO);
  EXPECT_EQ(Radio[0], RGB(255, 0, 255)) << "a radio button is round";
  // Index 6 * 16 + 6 is pixel (6,6), the middle of the control, which must show the window colour
  // while the box is unchecked.
  EXPECT_EQ(Draw(DFC_BUTTON, DFCS_BUTTONCHECK)[6 * 16 + 6], GetSysColor(COLOR_WINDOW));
  // The pictures are not compared here or in the loops below; the check inside Draw still requires
  // each state to be accepted.
  for (UINT S : {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT, DFCS_SCROLLCOMBOBOX,
                 DFCS_SCROLLSIZEGRIP})
    Draw(DFC_SCROLL, S);
  for (UINT S : {DFCS_MENUCHECK, DFCS_MENUBULLET, DFCS_MENUARROW}) Draw(DFC_MENU, S);
  for (UINT S : {DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONHELP})
    Draw(DFC_CAPTION, S | DFCS_INACTIVE);
}

}  // namespace
}  // namespace fw::test
