// The classic 3D look: DrawEdge's bevels in the system colours and DrawFrameControl's check
// boxes, radio buttons, push buttons, caption buttons, scroll arrows and menu glyphs.
#include <algorithm>

#include "framework/win/GdiRaster.h"
#include "framework/win/WinUser.h"

namespace fw {
namespace detail {
namespace {

// Looks up the device context and its target afresh on each call, so callers can work in the
// context's own coordinates and leave the mapping to ToSurface and the clipping to FillRect. An
// unknown handle, an empty rectangle or a target that cannot be prepared draws nothing. The colour
// is copied with kRopPatCopy, whatever raster operation the context has selected.
void FillLogical(HDC Dc, const TRect& R, COLORREF Color) {
  TDc* D = FindDc(Dc);
  TTarget T;
  if (D && !R.IsEmpty() && PrepareTarget(*D, T))
    FillRect(T, T.ToSurface(R), TPaint::Solid(ColorRefToPixel(Color)), kRopPatCopy);
}

void FillSys(HDC Dc, const TRect& R, int SysColor) { FillLogical(Dc, R, GetSysColor(SysColor)); }

// Holds system colour indexes, not COLORREF values; FillSys turns them into colours when the bevel
// is drawn.
struct TBevel {
  int TopLeft, BottomRight;
};

// One pixel of bevel on the chosen sides; the bottom-right colour takes the two corners
// the sides share, as the classic bevels do.
void DrawBevel(HDC Dc, TRect& R, UINT Sides, TBevel Colors) {
  if (R.IsEmpty()) return;
  if (Sides & BF_TOP) FillSys(Dc, {R.Left, R.Top, R.Right, R.Top + 1}, Colors.TopLeft);
  if (Sides & BF_LEFT) FillSys(Dc, {R.Left, R.Top, R.Left + 1, R.Bottom}, Colors.TopLeft);
  // These two sides must come after the top and left: on a 10 x 10 box they repaint the pixels
  // (0,9) and (9,0), which the earlier strips have already coloured.
  if (Sides & BF_BOTTOM) FillSys(Dc, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, Colors.BottomRight);
  if (Sides & BF_RIGHT) FillSys(Dc, {R.Right - 1, R.Top, R.Right, R.Bottom}, Colors.BottomRight);
  // Only a requested side moves in, so the next bevel or the middle fill starts just inside what
  // was drawn and still reaches the border where a side was left out. With all four sides
  // {0,0,10,10} becomes {1,1,9,9}.
  if (Sides & BF_LEFT) ++R.Left;
  if (Sides & BF_TOP) ++R.Top;
  if (Sides & BF_RIGHT) --R.Right;
  if (Sides & BF_BOTTOM) --R.Bottom;
}

// BF_MONO wins over BF_FLAT, and both win over BF_SOFT. Whatever lacks BDR_RAISEDOUTER counts as
// sunken, so the caller must first check that an outer edge was asked for at all.
TBevel OuterColors(UINT Edge, UINT Flags) {
  if (Flags & BF_MONO) return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
  if (Flags & BF_FLAT) return {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
  const bool Soft = Flags & BF_SOFT;
  if (Edge & BDR_RAISEDOUTER) return {Soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  return {Soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

// For raised and sunken edges alike, BF_SOFT exchanges the top-left colours of the outer and inner
// bevel and leaves the bottom-right ones alone. A change to one of these two functions therefore
// needs its counterpart in the other.
TBevel InnerColors(UINT Edge, UINT Flags) {
  if (Flags & (BF_MONO | BF_FLAT)) return {COLOR_WINDOW, COLOR_WINDOW};
  const bool Soft = Flags & BF_SOFT;
  if (Edge & BDR_RAISEDINNER) return {Soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
  return {Soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// A glyph as rows of '#' (drawn) and '.' (left alone), placed at X, Y.
void DrawGlyph(HDC Dc, int X, int Y, std::initializer_list<const char*> Rows, COLORREF Color) {
  int Row = 0;
  for (const char* Line : Rows) {
    for (int Col = 0; Line[Col]; ++Col)
      if (Line[Col] == '#') FillLogical(Dc, Bounds(X + Col, Y + Row, 1, 1), Color);
    ++Row;
  }
}

TPoint Centered(const TRect& R, int W, int H) {
  // An odd leftover pixel goes to the right or bottom: 7 in 10 starts at offset 1. An item larger
  // than R gets a negative offset and sticks out.
  return {R.Left + (R.Width() - W) / 2, R.Top + (R.Height() - H) / 2};
}

void DrawCheckMark(HDC Dc, const TRect& Box, COLORREF Color) {
  // The mark has a fixed size and does not scale. In a 13 pixel check box the sunken edge leaves 9
  // pixels, so the mark starts 1 pixel in.
  const TPoint P = Centered(Box, 7, 7);
  DrawGlyph(Dc, P.X, P.Y,
            {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}, Color);
}

void DrawCheckBox(HDC Dc, TRect R, UINT State) {
  const int Side = std::min(R.Width(), R.Height());
  // Uses the largest square that fits, at the left edge and centred vertically. R is a copy, so
  // the BF_ADJUST below shrinks it to the interior without touching the caller's rectangle.
  R = Bounds(R.Left, R.Top + (R.Height() - Side) / 2, Side, Side);
  DrawEdge(Dc, &R, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const bool Dim = State & (DFCS_PUSHED | DFCS_INACTIVE);
  FillSys(Dc, R, Dim ? COLOR_BTNFACE : COLOR_WINDOW);
  if (State & DFCS_CHECKED) {
    const bool Gray = (State & DFCS_INACTIVE) || (State & DFCS_BUTTON3STATE);
    DrawCheckMark(Dc, R, GetSysColor(Gray ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
  }
}

// Rings of the classic radio button: shadow above-left, light below-right, two deep.
void DrawRadio(HDC Dc, TRect R, UINT State) {
  TDc* D = FindDc(Dc);
  TTarget T;
  if (!D || !PrepareTarget(*D, T)) return;
  const int Side = std::min(R.Width(), R.Height());
  R = Bounds(R.Left, R.Top + (R.Height() - Side) / 2, Side, Side);
  // From here on the work is in surface coordinates, because the rings write straight into the
  // surface rows.
  const TRect S = T.ToSurface(R);
  const TRegionData Outer = TRegionData::Ellipse(S);
  const TRegionData Middle = TRegionData::Ellipse(S.Inflate(-1, -1));
  const TRegionData Inner = TRegionData::Ellipse(S.Inflate(-2, -2));
  const bool Dim = State & (DFCS_PUSHED | DFCS_INACTIVE);
  FillRegion(T, Inner, TPaint::Solid(ColorRefToPixel(GetSysColor(Dim ? COLOR_BTNFACE : COLOR_WINDOW))),
             kRopPatCopy);
  auto Ring = [&](const TRegionData& Band, int UpperColor, int LowerColor) {
    const uint32_t Upper = ColorRefToPixel(GetSysColor(UpperColor));
    const uint32_t Lower = ColorRefToPixel(GetSysColor(LowerColor));
    // FillRegion clips for itself, but this loop writes pixels directly and must cut the band to
    // the clip first.
    const TRegionData Visible = Band.Intersect(*T.Clip);
    Visible.ForEachSpan(Visible.Bounds(), [&](int X0, int X1, int Y) {
      uint32_t* Row = T.Surface.Row(Y);
      // Splits the ring along the diagonal from bottom-left to top-right. With Side 12, pixel
      // (0,5) sums to 5, below 11, and is upper; (11,6) sums to 17 and is lower. The diagonal
      // itself counts as lower.
      for (int X = X0; X < X1; ++X)
        Row[X] = (X - S.Left) + (Y - S.Top) < Side - 1 ? Upper : Lower;
    });
    // Direct writes bypass the fill functions, which call MarkDrawn themselves, so it has to be
    // called here.
    MarkDrawn(T, Band.Bounds());
  };
  Ring(Outer.Subtract(Middle), COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  Ring(Middle.Subtract(Inner), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  if (State & DFCS_CHECKED) {
    // A third of the side, but at least 2 pixels: Side 12 gives a dot of 4 placed 4 pixels in.
    const int Dot = std::max(2, Side / 3);
    const TRect DotRect = Bounds(S.Left + (Side - Dot) / 2, S.Top + (Side - Dot) / 2, Dot, Dot);
    const COLORREF C = GetSysColor((State & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    FillRegion(T, TRegionData::Ellipse(DotRect), TPaint::Solid(ColorRefToPixel(C)), kRopPatCopy);
  }
}

// Leaves R as the interior, which callers use to place their glyphs: one pixel less on each side
// for a flat button, two for the others.
void DrawButtonFace(HDC Dc, TRect& R, UINT State) {
  if (State & DFCS_FLAT) {
    DrawEdge(Dc, &R, (State & DFCS_PUSHED) ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
             BF_RECT | BF_MIDDLE | BF_ADJUST);
  } else if (State & DFCS_PUSHED) {
    DrawEdge(Dc, &R, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_SOFT);
  } else {
    DrawEdge(Dc, &R, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  }
}

// A glyph in the button's text colour, or embossed gray on white when inactive.
template <class F> void DrawGlyphInState(UINT State, TPoint Push, F&& Draw) {
  if (State & DFCS_INACTIVE) {
    // The highlight goes first, one pixel down and right, so that the gray copy covers it where
    // they overlap. Draw runs twice here and must depend only on its arguments.
    Draw(Push.X + 1, Push.Y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    Draw(Push.X, Push.Y, GetSysColor(COLOR_GRAYTEXT));
  } else {
    Draw(Push.X, Push.Y, GetSysColor(COLOR_BTNTEXT));
  }
}

// The classic close cross: two strokes two pixels wide crossing in one middle row, one pixel
// wider than tall (8 x 7 on a caption button, 6 x 5 on a small one), centred in the face.
void DrawCloseCross(HDC Dc, const TRect& Face, TPoint Push, UINT State) {
  // Setting the lowest bit keeps the row count odd, which gives the strokes a single middle row. A
  // 12 x 10 face gives 7 rows and 8 columns, and in row 3 both strokes start at column 3.
  const int Rows = std::max(5, (std::min(Face.Width(), Face.Height()) - 3) | 1);
  const int Cols = Rows + 1;
  const TPoint P = Centered(Face, Cols, Rows);
  DrawGlyphInState(State, Push, [&](int DX, int DY, COLORREF C) {
    for (int Row = 0; Row < Rows; ++Row) {
      FillLogical(Dc, Bounds(P.X + DX + Row, P.Y + DY + Row, 2, 1), C);
      FillLogical(Dc, Bounds(P.X + DX + Cols - 2 - Row, P.Y + DY + Row, 2, 1), C);
    }
  });
}

void DrawCaptionButton(HDC Dc, TRect R, UINT State) {
  DrawButtonFace(Dc, R, State);
  const TPoint Push = (State & DFCS_PUSHED) ? TPoint{1, 1} : TPoint{0, 0};
  // The low byte of State selects the glyph; flags such as DFCS_PUSHED and DFCS_INACTIVE lie above
  // it.
  const int Kind = int(State & 0xFF);
  if (Kind == DFCS_CAPTIONCLOSE) {
    DrawCloseCross(Dc, R, Push, State);
    return;
  }
  // The glyphs below are laid out in a G x G box: a 12 x 10 face gives G = 6.
  const int G = std::max(5, std::min(R.Width(), R.Height()) - 4);
  const TPoint P = Centered(R, G, G);
  DrawGlyphInState(State, Push, [&](int DX, int DY, COLORREF C) {
    const int X = P.X + DX, Y = P.Y + DY;
    switch (Kind) {
      case DFCS_CAPTIONMIN: FillLogical(Dc, Bounds(X + 1, Y + G - 3, G - 3, 2), C); break;
      case DFCS_CAPTIONMAX:
        FillLogical(Dc, Bounds(X, Y, G, 2), C);
        FillLogical(Dc, Bounds(X, Y, 1, G - 1), C);
        FillLogical(Dc, Bounds(X + G - 1, Y, 1, G - 1), C);
        FillLogical(Dc, Bounds(X, Y + G - 2, G, 1), C);
        break;
      case DFCS_CAPTIONRESTORE: {
        const int B = G * 2 / 3;
        // Two outlines, the upper right one first. With G = 6, B is 4 and they start at (2,0) and
        // (0,1). Neither is filled, so the first stays visible where the second crosses it.
        for (TPoint O : {TPoint{G - B, 0}, TPoint{0, G - B - 1}}) {
          FillLogical(Dc, Bounds(X + O.X, Y + O.Y, B, 2), C);
          FillLogical(Dc, Bounds(X + O.X, Y + O.Y, 1, B), C);
          FillLogical(Dc, Bounds(X + O.X + B - 1, Y + O.Y, 1, B), C);
          FillLogical(Dc, Bounds(X + O.X, Y + O.Y + B - 1, B, 1), C);
        }
        break;
      }
      // Any other kind gets the question mark, which keeps its 5 x 7 size whatever G is.
      default:
        DrawGlyph(Dc, X + (G - 5) / 2, Y + (G - 7) / 2,
                  {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}, C);
    }
  });
}

// A solid triangle pointing Dir (0 up, 1 down, 2 left, 3 right) in the middle of R.
void DrawArrow(HDC Dc, const TRect& R, int Dir, COLORREF C, TPoint Shift) {
  // H is the depth from tip to base, and the base is 2H - 1 pixels long, so the tip is centred on
  // it. A 12 pixel square gives H = 4 and lines of 1, 3, 5 and 7 pixels.
  const int H = std::max(2, std::min(R.Width(), R.Height()) / 4 + 1);
  const bool Vertical = Dir < 2;
  const TPoint P = Vertical ? Centered(R, 2 * H - 1, H) : Centered(R, H, 2 * H - 1);
  for (int I = 0; I < H; ++I) {
    const int Row = (Dir == 0 || Dir == 2) ? I : H - 1 - I;
    if (Vertical)
      FillLogical(Dc, Bounds(P.X + Shift.X + H - 1 - I, P.Y + Shift.Y + Row, 2 * I + 1, 1), C);
    else
      FillLogical(Dc, Bounds(P.X + Shift.X + Row, P.Y + Shift.Y + H - 1 - I, 1, 2 * I + 1), C);
  }
}

void DrawScrollButton(HDC Dc, TRect R, UINT State) {
  const int Kind = int(State & 0xFF);
  if (Kind == DFCS_SCROLLSIZEGRIP || Kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    FillSys(Dc, R, COLOR_BTNFACE);
    // Each step of 4 draws one highlight and two shadow diagonals and leaves the fourth as button
    // face. The bound keeps the longest diagonal inside R: at 16 pixels the last step is I = 12,
    // whose longest line has 15 pixels.
    for (int I = 0; I + 3 < std::min(R.Width(), R.Height()); I += 4)
      for (int J = 0; J < 3; ++J) {
        const int D = I + J;
        const int Color = J == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
        // Runs from the right edge down to the bottom edge, D + 1 pixels long, so the lines grow
        // with distance from the bottom-right corner.
        for (int K = 0; K <= D; ++K) FillSys(Dc, Bounds(R.Right - 1 - K, R.Bottom - 1 - D + K, 1, 1), Color);
      }
    return;
  }
  if (State & DFCS_PUSHED) {
    FillSys(Dc, R, COLOR_BTNFACE);
    FrameRect(Dc, &R, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawButtonFace(Dc, R, State & ~DFCS_PUSHED);
  }
  // The scroll kinds up, down, left and right have the values 0 to 3, the same as DrawArrow's
  // directions. The combo box button points down, and the minimum keeps any other kind within
  // range.
  const int Dir = Kind == DFCS_SCROLLCOMBOBOX ? 1 : std::min(Kind, 3);
  const TPoint Push = (State & DFCS_PUSHED) ? TPoint{1, 1} : TPoint{0, 0};
  DrawGlyphInState(State, Push, [&](int DX, int DY, COLORREF C) { DrawArrow(Dc, R, Dir, C, {DX, DY}); });
}

void DrawMenuGlyph(HDC Dc, const TRect& R, UINT State) {
  // Takes the context's text colour rather than a system colour, so the caller sets the glyph's
  // colour by selecting it beforehand. The state flags above the low byte have no effect here.
  const COLORREF C = GetTextColor(Dc);
  switch (State & 0xFF) {
    case DFCS_MENUCHECK: DrawCheckMark(Dc, R, C); break;
    case DFCS_MENUBULLET: {
      const int Dot = std::max(2, std::min(R.Width(), R.Height()) / 3);
      const TPoint P = Centered(R, Dot, Dot);
      TDc* D = FindDc(Dc);
      TTarget T;
      if (D && PrepareTarget(*D, T))
        FillRegion(T, TRegionData::Ellipse(T.ToSurface(Bounds(P.X, P.Y, Dot, Dot))),
                   TPaint::Solid(ColorRefToPixel(C)), kRopPatCopy);
      break;
    }
    default: DrawArrow(Dc, R, 3, C, {0, 0});
  }
}

}  // namespace
}  // namespace detail

using namespace detail;

BOOL DrawEdge(HDC Dc, RECT* Rect, UINT Edge, UINT Flags) {
  if (!FindDc(Dc) || !Rect) return FALSE;
  TRect R = *Rect;
  const UINT Sides = Flags & BF_RECT;
  // The order matters: each bevel shrinks R, so the outer one must come before the inner, and the
  // middle then fills only what they left.
  if (Edge & BDR_OUTER) DrawBevel(Dc, R, Sides, OuterColors(Edge, Flags));
  if (Edge & BDR_INNER) DrawBevel(Dc, R, Sides, InnerColors(Edge, Flags));
  if (Flags & BF_MIDDLE) FillSys(Dc, R, (Flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
  // Without BF_ADJUST the caller's rectangle stays as it was, since all the work is done on a
  // copy.
  if (Flags & BF_ADJUST) *Rect = R;
  return TRUE;
}

BOOL DrawFrameControl(HDC Dc, RECT* Rect, UINT Type, UINT State) {
  if (!FindDc(Dc) || !Rect || Rect->IsEmpty()) return FALSE;
  switch (Type) {
    case DFC_BUTTON:
      // Tested first, so a State carrying both push and radio bits draws a push button. Of the
      // button kinds, only this one honours DFCS_ADJUSTRECT.
      if (State & DFCS_BUTTONPUSH) {
        TRect R = *Rect;
        DrawButtonFace(Dc, R, State);
        if (State & DFCS_ADJUSTRECT) *Rect = R;
      } else if (State & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
        DrawRadio(Dc, *Rect, State);
      } else {
        // DFCS_BUTTONCHECK is 0 and cannot be tested as a bit, so the check box is what remains,
        // with DFCS_BUTTON3STATE handled inside it.
        DrawCheckBox(Dc, *Rect, State);
      }
      return TRUE;
    case DFC_CAPTION: DrawCaptionButton(Dc, *Rect, State); return TRUE;
    case DFC_SCROLL: DrawScrollButton(Dc, *Rect, State); return TRUE;
    case DFC_MENU: DrawMenuGlyph(Dc, *Rect, State); return TRUE;
    default: return FALSE;
  }
}

}  // namespace fw
