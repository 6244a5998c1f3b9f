// The lists of live docks and toolbars, and the drawing the toolbar controls share: edges,
// etched lines, grips and the inverted drag outline.
#include "framework/toolbars/TB97.h"

#include <algorithm>

#include "framework/toolbars/TB97Detail.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace toolbars_detail {

// ---- Live docks and toolbars --------------------------------------------------------------------

std::vector<TDock97*>& LiveDocks() {
  // Made on first use and returned by reference, so callers change the one shared list. It holds
  // plain pointers and deletes nothing.
  static std::vector<TDock97*> List;
  return List;
}

std::vector<TToolbar97*>& LiveToolbars() {
  static std::vector<TToolbar97*> List;
  return List;
}

// ---- Drawing ------------------------------------------------------------------------------------

void DrawRing(TCanvas* Canvas, TRect Rect, TColor TopLeft, TColor BottomRight) {
  // Rect is a copy, so the caller's rectangle stays as it was whatever Frame3D does with its
  // argument.
  Frame3D(Canvas, Rect, TopLeft, BottomRight, 1);
}

// Draws two one-pixel lines at the left or top edge of R, not centred in it; a square counts as
// horizontal. For R from 0,0 to 2,20 the shadow fills column 0 and the highlight column 1. The
// canvas brush is left solid and in the highlight colour.
void DrawEtchedLine(TCanvas* Canvas, const TRect& R) {
  TBrush* Brush = Canvas->Brush();
  Brush->SetStyle(bsSolid);
  const bool Vertical = R.Height() > R.Width();
  TRect Shadow = R, Highlight = R;
  if (Vertical) {
    Shadow.Right = Shadow.Left + 1;
    Highlight.Left = Shadow.Right;
    Highlight.Right = Highlight.Left + 1;
  } else {
    Shadow.Bottom = Shadow.Top + 1;
    Highlight.Top = Shadow.Bottom;
    Highlight.Bottom = Highlight.Top + 1;
  }
  Brush->SetColor(clBtnShadow);
  Canvas->FillRect(Shadow);
  Brush->SetColor(clBtnHighlight);
  Canvas->FillRect(Highlight);
}

// Each bar is three pixels across: highlight, face, shadow, with a pixel between the two.
void DrawGrip(TCanvas* Canvas, const TRect& R, TToolbarOrientation Orientation) {
  for (int I = 0; I < 2; ++I) {
    // Offsets 1 and 4 put the bars on pixels 1 to 3 and 4 to 6 along the toolbar; across it they
    // stop one pixel short of each edge.
    const int Offset = 1 + I * 3;
    const TRect Bar = Orientation == TToolbarOrientation::Horizontal
                          ? TRect{R.Left + Offset, R.Top + 1, R.Left + Offset + 3, R.Bottom - 1}
                          : TRect{R.Left + 1, R.Top + Offset, R.Right - 1, R.Top + Offset + 3};
    DrawRing(Canvas, Bar, clBtnHighlight, clBtnShadow);
  }
}

// Inverts the pixels on the screen itself, so a second call with the same arguments removes the
// outline, provided the screen under it has not changed.
void InvertOutline(const TRect& R, int Thickness) {
  if (R.IsEmpty()) return;
  const HDC DC = GetDC(nullptr);
  const HBRUSH Pattern = CreateHalftoneBrush();
  const HGDIOBJ Old = SelectObject(DC, Pattern);
  // At most half of each dimension, so opposite edges cannot overlap and invert pixels back. A 10
  // by 4 rectangle with thickness 3 gets min(3, 5, 2) = 2, and the side strips have no height
  // left.
  const int T = std::min({Thickness, R.Width() / 2, R.Height() / 2});
  PatBlt(DC, R.Left, R.Top, R.Width(), T, PATINVERT);
  PatBlt(DC, R.Left, R.Bottom - T, R.Width(), T, PATINVERT);
  // The sides leave out the corners already covered by the top and bottom strips; inverting those
  // twice would leave gaps.
  PatBlt(DC, R.Left, R.Top + T, T, R.Height() - 2 * T, PATINVERT);
  PatBlt(DC, R.Right - T, R.Top + T, T, R.Height() - 2 * T, PATINVERT);
  // The pattern must be out of the context before it is deleted, as GDI does not delete a brush
  // that is still selected.
  SelectObject(DC, Old);
  DeleteObject(Pattern);
  ReleaseDC(nullptr, DC);
}

}  // namespace toolbars_detail
}  // namespace fw
