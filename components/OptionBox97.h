// The option box: a toolbar button that looks like a check box (a small box with a check mark
// and the caption beside it) and turns its Checked state over at each click.
#pragma once

#include "framework/toolbars/TB97.h"

namespace ombrix {

// A flat toolbar button with a check box look: the frame shows while the mouse is over it, the
// box shows Checked, and a click turns Checked over before OnClick.
class TOptionBox97 : public fw::TToolbarButton97 {
  FW_COMPONENT(TOptionBox97, fw::TToolbarButton97)
public:
  explicit TOptionBox97(fw::TComponent* AOwner);

  void Click() override;

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

protected:
  void DrawContent(fw::TCanvas* ACanvas, const fw::TRect& Rect, fw::TPoint Offset) override;

private:
  bool FChecked = false;
};

}  // namespace ombrix
