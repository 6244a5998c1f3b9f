// TOptionBox97: a toolbar button drawn as a check box with its caption, Checked turned over by
// each click.
#include "components/OptionBox97.h"

#include "framework/controls/Glyphs.h"

namespace ombrix {

using namespace fw;

namespace {

constexpr int BoxMargin = 3;    // from the frame to the box
constexpr int BoxSpacing = 4;   // from the box to the caption

}  // namespace

FW_PUBLISHED(TOptionBox97) {
  p.Property("Checked", &TOptionBox97::Checked, &TOptionBox97::SetChecked).Default(false);
}

TOptionBox97::TOptionBox97(TComponent* AOwner) : TToolbarButton97(AOwner) {
  SetBounds(0, 0, 100, 22);
}

void TOptionBox97::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  Invalidate();
}

void TOptionBox97::Click() {
  SetChecked(!FChecked);
  TToolbarButton97::Click();
}

// The box sits at the left, centred across; the caption follows it, left-aligned.
void TOptionBox97::DrawContent(TCanvas* ACanvas, const TRect& Rect, TPoint Offset) {
  const int X = Rect.Left + BoxMargin + Offset.X;
  const int Y = Rect.Top + (Rect.Height() - CheckBoxSize) / 2 + Offset.Y;
  const TMarkLook Look = !Enabled() ? TMarkLook::Disabled : Pressed() ? TMarkLook::Pressed : TMarkLook::Normal;
  DrawCheckBoxMark(ACanvas, X, Y, FChecked ? TMarkState::Checked : TMarkState::Unchecked, Look);
  TRect Text = Rect;
  Text.Left = X + CheckBoxSize + BoxSpacing - Offset.X;
  TButtonGlyph NoGlyph;
  NoGlyph.Draw(ACanvas, Text, Offset, Caption(), blGlyphLeft, 0, 0, Enabled() ? bsUp : bsDisabled);
}

}  // namespace ombrix
