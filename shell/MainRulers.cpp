// The rulers along the work area, whose ticks follow the IDE's grid steps, and the alignment
// palette's buttons.
#include "shell/Main.h"

#include <algorithm>

#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ScrollBox.h"
#include "framework/toolbars/TB97.h"

namespace ombrix {

using namespace fw;

namespace {

TAlignSelectionProc AlignSelection = nullptr;

// The design surface's operation of each alignment button, by the button's Tag (toolbar order).
constexpr int AlignOperationOfTag[12] = {
    0,  // Align left edges: left
    4,  // Align horizontal centers: horizontal centre
    8,  // Center horizontally in window
    6,  // Space equally, horizontally
    2,  // Align right edges: right
    1,  // Align tops: top
    5,  // Align vertical centers: vertical centre
    9,  // Center vertically in window
    7,  // Space equally, vertically
    3,  // Align bottoms: bottom
    10, // Bring to front
    11, // Send to back
};

// Draws the ticks of one ruler along its length: every Step pixels from Origin, long on every
// Step-th tick (counted in ticks, not pixels).
void DrawTicks(TCanvas* Canvas, int Length, int Origin, int Step, int Thickness, bool Horizontal) {
  Canvas->Pen()->SetColor(clBlue);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  const int Count = (Length + Origin) / Step;
  for (int I = 0; I < Count; ++I) {
    const int At = I * Step + Origin;
    const int End = I % Step == 0 ? Thickness - 1 : Thickness - 4;
    if (Horizontal) {
      Canvas->MoveTo(At, 2);
      Canvas->LineTo(At, End);
    } else {
      Canvas->MoveTo(2, At);
      Canvas->LineTo(End, At);
    }
  }
}

}  // namespace

void SetAlignSelectionProc(TAlignSelectionProc Proc) { AlignSelection = Proc; }

// Rulers exist only in MDI editing.
void TMainFrm::GXPaint(TObject*) {
  if (!MdiMode) {
    if (GX->Visible()) GX->SetVisible(false);
    return;
  }
  if (!IDE) return;
  const int Origin = GY->Left() + GY->Width() + 2;
  DrawTicks(GX->Canvas(), GX->Width(), Origin, std::max(1, IDE->GridStepX()), GX->Height(), true);
}

void TMainFrm::GYPaint(TObject*) {
  if (!MdiMode) {
    if (GY->Visible()) GY->SetVisible(false);
    return;
  }
  if (!IDE) return;
  if (GY->Left() != PMum->Left() - GY->Width()) GY->SetLeft(PMum->Left() - GY->Width());
  DrawTicks(GY->Canvas(), GY->Height(), 4, std::max(1, IDE->GridStepY()), GY->Width(), false);
}

// Every button applies the operation its hint names to the current form's selection.
void TMainFrm::AlignButtonClick(TObject* Sender) {
  auto* Button = dyn_cast<TComponent>(Sender);
  if (!Button || !IDE || !IDE->CurrentForm || !IDE->GetFormDesign(IDE->CurrentForm)) return;
  const NativeInt Tag = Button->Tag();
  if (Tag < 0 || Tag >= NativeInt(std::size(AlignOperationOfTag)) || !AlignSelection) return;
  AlignSelection(IDE->CurrentForm, AlignOperationOfTag[Tag]);
}

}  // namespace ombrix
