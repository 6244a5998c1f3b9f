// TPageControl98 and TTabSheet98: the framework's page control with tabs in their pages' colours
// or drawn by the program.
#include "components/PageControl98.h"

namespace ombrix {

using namespace fw;

// ---------------------------------------------------------------------------------------------
// TTabSheet98

FW_PUBLISHED(TTabSheet98) {
  p.Property("TabColor", &TTabSheet98::TabColor, &TTabSheet98::SetTabColor).Default(clBtnFace);
}

TTabSheet98::TTabSheet98(TComponent* AOwner) : TTabSheet(AOwner) {}

void TTabSheet98::SetTabColor(TColor Value) {
  if (FTabColor == Value) return;
  FTabColor = Value;
  // The tab is drawn by the page control, not by the sheet, so the control is repainted; a sheet
  // outside any control just keeps the value.
  if (PageControl()) PageControl()->Invalidate();
}

// ---------------------------------------------------------------------------------------------
// TPageControl98

FW_PUBLISHED(TPageControl98) {
  p.Property("OwnerDraw", &TPageControl98::OwnerDraw, &TPageControl98::SetOwnerDraw).Default(false);
  p.Event("OnDrawTab", &TPageControl98::OnDrawTab);
}

TPageControl98::TPageControl98(TComponent* AOwner) : TPageControl(AOwner) {}

TTabSheet* TPageControl98::PageOfTab(int TabIndex) const {
  // TabIndex counts down only at pages whose tab is visible, as && skips the decrement for the
  // others. With pages A, hidden B and C, index 1 drops to 0 at A, passes B and returns C.
  for (int I = 0; I < PageCount(); ++I)
    if (Pages(I)->TabVisible() && TabIndex-- == 0) return Pages(I);
  return nullptr;
}

void TPageControl98::SetOwnerDraw(bool Value) {
  if (FOwnerDraw == Value) return;
  FOwnerDraw = Value;
  Invalidate();
}

void TPageControl98::DrawTab(int Index, const TRect& Rect, bool Active) {
  // OwnerDraw without a handler leaves the face the framework drew; the page's TabColor is not
  // used then.
  if (FOwnerDraw) {
    if (OnDrawTab.Assigned()) OnDrawTab(this, Index, Rect, Active);
    return;
  }
  auto* Page = dyn_cast<TTabSheet98>(PageOfTab(Index));
  // Plain tab sheets fail the cast, and a TabColor equal to the control's Color needs no
  // repainting; both keep the inherited face.
  if (Page && Page->TabColor() != Color()) PaintTabFace(this, Canvas(), Rect, Page->Caption(), Active, Page->TabColor());
}

void TPageControl98::Paint() {
  // The inherited painting comes first, since the faces go over it.
  TPageControl::Paint();
  ForEachTabFace(this, TabCount(), CurrentTab(), [this](int I, const TRect& Face, bool Active) { DrawTab(I, Face, Active); });
}

}  // namespace ombrix
