// The alignment of children: top, bottom, left and right bars take the edges of what is left of
// the client area in that order, the client-aligned ones the rest; anchored ones follow edges.
#include "framework/ui/Controls.h"

namespace fw {

namespace {

// Whether C1 goes before C2 among the controls of one alignment: nearer to the edge first,
// the one being placed winning ties (it is in the list first and others pass it only when
// strictly nearer).
bool InsertBefore(const TControl* C1, const TControl* C2, TAlign Align) {
  switch (Align) {
    case alTop: return C1->Top() < C2->Top();
    case alBottom: return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft: return C1->Left() < C2->Left();
    case alRight: return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
    default: return false;
  }
}

bool TakesPart(const TControl* C, TAlign Align) {
  if (C->Align() != Align) return false;
  const TControlStyle Hidden{csAcceptsControls, csNoDesignVisible};
  return C->IsVisibleOrDesigned() || (C->ControlStyle() * Hidden) == Hidden;
}

// Puts Control at its edge of Rect and takes the space it uses off Rect.
void Position(TControl* Control, TAlign Align, TRect& Rect) {
  int L = Rect.Left, T = Rect.Top;
  int W = std::max(0, Rect.Width()), H = std::max(0, Rect.Height());
  switch (Align) {
    case alTop: H = Control->Height(); break;
    case alBottom: H = Control->Height(); T = Rect.Bottom - H; break;
    case alLeft: W = Control->Width(); break;
    case alRight: W = Control->Width(); L = Rect.Right - W; break;
    default: break;
  }
  Control->SetBounds(L, T, W, H);
  switch (Align) {
    case alTop: Rect.Top += Control->Height(); break;
    case alBottom: Rect.Bottom -= Control->Height(); break;
    case alLeft: Rect.Left += Control->Width(); break;
    case alRight: Rect.Right -= Control->Width(); break;
    default: break;
  }
}

}  // namespace

void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign() {
  FW_ASSERT(FAlignLevel > 0, "EnableAlign without DisableAlign");
  if (--FAlignLevel == 0 && ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignedChildChanged(bool Before, bool After) {
  FAlignedCount += int(After) - int(Before);
}

// Children's changes during the pass ask for another one; that request is dropped when the
// pass ends, as the pass has taken them into account.
void TWinControl::AlignControl(TControl* AControl) {
  if (IsDestroying() || ControlCount() == 0) return;
  if (FAlignLevel != 0 || IsLoading() || ControlState().Contains(csReadingState)) {
    FControlState.Include(csAlignmentNeeded);
    return;
  }
  DisableAlign();
  try {
    TRect Rect = ClientRect();
    AlignControls(AControl, Rect);
  } catch (...) {
    FControlState.Exclude(csAlignmentNeeded);
    --FAlignLevel;
    throw;
  }
  FControlState.Exclude(csAlignmentNeeded);
  EnableAlign();
}

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  AdjustClientRect(Rect);
  if (FAlignedCount == 0) return;
  std::vector<TControl*> List;
  for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
    List.clear();
    if (AControl && AControl->Parent() == this && TakesPart(AControl, Align)) List.push_back(AControl);
    for (int I = 0; I < ControlCount(); ++I) {
      TControl* C = Controls(I);
      if (C == AControl || !TakesPart(C, Align)) continue;
      size_t J = 0;
      while (J < List.size() && !InsertBefore(C, List[J], Align)) ++J;
      List.insert(List.begin() + std::ptrdiff_t(J), C);
    }
    for (TControl* C : List) Position(C, Align, Rect);
  }
  const TRect Client = ClientRect();
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    if (C->Align() == alNone) C->FollowParent(Client.Width(), Client.Height());
  }
}

}  // namespace fw
