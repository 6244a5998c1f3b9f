// The rulers along the work area, whose ticks follow the IDE's grid steps, and the alignment
// palette's buttons.
#include "shell/Main.h"

#include <algorithm>

#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ScrollBox.h"
#include "framework/toolbars/TB97.h"
#include "design/THandles.h"

namespace ombrix {

using namespace fw;

namespace {

// The operation of each alignment button, by the button's Tag (its place on the toolbar), which
// does not follow the order of the operations.
constexpr TAlignControls AlignOperationOfTag[12] = {
    alLeft,           alCenterHor, alCenterInWinHor, alSpaceHor,     alRight,       // left to right
    alTop,            alCenterVer, alCenterInWinVer, alSpaceVer,     alBottom,      // top to bottom
    alBringToFront,   alSendToBack,                                                 // stacking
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
  TFormDesignInfo* Record = IDE ? IDE->GetFormDesign(IDE->CurrentForm) : nullptr;
  if (!Button || !Record || !Record->Handles) return;
  const NativeInt Tag = Button->Tag();
  if (Tag < 0 || Tag >= NativeInt(std::size(AlignOperationOfTag))) return;
  Record->Handles->AlignControls(AlignOperationOfTag[Tag]);
}

}  // namespace ombrix
