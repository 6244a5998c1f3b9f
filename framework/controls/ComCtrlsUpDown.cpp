// Up-down controls: the two arrow buttons and their repeat while held, the position within
// its range (wrapping or not, the range may run backwards), and the associated edit that
// shows the position and steps it with its arrow keys.
#include <algorithm>

#include "framework/controls/ComCtrls.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Setting the timer again under the same id replaces its period, so a held button steps at once,
// after 400 ms, and then every 100 ms.
constexpr UINT_PTR RepeatTimer = 1;
constexpr UINT FirstRepeatMs = 400;
constexpr UINT RepeatMs = 100;

// "1234567" as "1,234,567".
std::string WithThousands(int Value) {
  // The magnitude is taken in 64 bits, because negating the lowest int would overflow. Commas go
  // in from the right so that the remaining places do not shift: 1234567 gets one at index 4, then
  // one at index 1.
  std::string Digits = std::to_string(Value < 0 ? -int64_t(Value) : int64_t(Value));
  for (int I = int(Digits.size()) - 3; I > 0; I -= 3) Digits.insert(size_t(I), ",");
  return Value < 0 ? "-" + Digits : Digits;
}

}  // namespace

FW_PUBLISHED(TCustomUpDown) {}

FW_PUBLISHED(TUpDown) {
  p.Property("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton).Default(udRight);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
  p.Property("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
  p.Property("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
  p.Property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
  p.Property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).Default(udVertical);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TUpDown::IsShowHintStored);
  PublishTabProps(p, false);
  p.Property("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  p.Property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false);
  p.Event("OnChanging", &TUpDown::OnChanging);
  p.Event("OnClick", &TUpDown::OnClick);
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
}

TCustomUpDown::TCustomUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
  // A quick second press is another step, not a double click.
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 16, 24);
}

// The edit must get its own window procedure back, or it would go on calling this destroyed
// object.
TCustomUpDown::~TCustomUpDown() {
  StopRepeat();
  SetAssociate(nullptr);
}

// ---- Position -----------------------------------------------------------------------------------

void TCustomUpDown::SetMin(int Value) {
  FMin = Value;
  SetPosition(FPosition);
}

void TCustomUpDown::SetMax(int Value) {
  FMax = Value;
  SetPosition(FPosition);
}

void TCustomUpDown::SetPosition(int Value) {
  // While loading, the value is kept as read, since Min and Max may still be to come; Loaded
  // clamps it later. std::clamp needs its bounds in order, and Min may exceed Max. Unlike Step,
  // this fires neither OnChanging nor OnClick.
  if (!IsLoading()) Value = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
  if (FPosition == Value) return;
  FPosition = Value;
  UpdateAssociate();
}

void TCustomUpDown::SetOrientation(TUDOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  Invalidate();
}

void TCustomUpDown::SetAlignButton(TUDAlignButton Value) {
  if (FAlignButton == Value) return;
  FAlignButton = Value;
  PlaceBesideAssociate();
}

void TCustomUpDown::SetThousands(bool Value) {
  if (FThousands == Value) return;
  FThousands = Value;
  UpdateAssociate();
}

// Next moves from Min toward Max, whichever way the range runs.
void TCustomUpDown::Step(TUDBtnType Button) {
  ReadAssociateText();
  const int Low = std::min(FMin, FMax), High = std::max(FMin, FMax);
  // With Min 0 and Max 10, Next adds the increment; with Min 10 and Max 0 it subtracts, and Prev
  // adds.
  const int Direction = (FMax >= FMin) == (Button == btNext) ? 1 : -1;
  // The sum is made in 64 bits so that it cannot overflow near the ends of int. From 98 with
  // increment 5 in 0 to 100, 103 becomes 100, or 0 with wrapping, where the excess is not carried
  // over.
  int64_t Next = int64_t(FPosition) + int64_t(Direction) * FIncrement;
  if (Next > High) Next = FWrap ? Low : High;
  if (Next < Low) Next = FWrap ? High : Low;
  if (Next == FPosition) return;
  // An OnChanging handler may free this control, so the guard is asked before a member is touched
  // again. OnClick comes last, when the position and the edit already show the new value.
  TComponentGuard Guard(this);
  if (!CanChange() || !Guard.Alive()) return;
  FPosition = int(Next);
  UpdateAssociate();
  Invalidate();
  Click(Button);
}

bool TCustomUpDown::CanChange() {
  bool Allow = true;
  if (OnChanging.Assigned()) OnChanging(this, Allow);
  return Allow;
}

void TCustomUpDown::Click(TUDBtnType Button) {
  if (OnClick.Assigned()) OnClick(this, Button);
}

// ---- The associated edit ------------------------------------------------------------------------

void TCustomUpDown::SetAssociate(TWinControl* Value) {
  if (FAssociate == Value) return;
  if (Value == this) return;
  if (FAssociate) {
    FAssociate->SetWindowProc(FAssociateOldProc);
    FAssociate->RemoveFreeNotification(this);
  }
  FAssociate = Value;
  FAssociateOldProc = TWndMethod();
  if (!Value) return;
  Value->FreeNotification(this);
  // The edit's procedure is saved before it is replaced, since AssociateWndProc passes on to it
  // every message it does not handle itself.
  FAssociateOldProc = Value->WindowProc();
  Value->SetWindowProc(Bind<&TCustomUpDown::AssociateWndProc>(this));
  if (IsLoading()) return;
  PlaceBesideAssociate();
  UpdateAssociate();
}

void TCustomUpDown::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAssociate) FAssociate = nullptr;   // it goes with its own procedure
}

void TCustomUpDown::Loaded() {
  TCustomControl::Loaded();
  // SetPosition returns early when the position already fits the range, so the edit's text is
  // written separately below.
  SetPosition(FPosition);
  PlaceBesideAssociate();
  UpdateAssociate();
}

// Beside the edit, as high as it, taking the room from the edit's width.
void TCustomUpDown::PlaceBesideAssociate() {
  if (!FAssociate || !FAssociate->Parent()) return;
  if (Parent() != FAssociate->Parent()) SetParent(FAssociate->Parent());
  // R keeps the edit's bounds from before the move, and both new places come from it. An edit 100
  // wide at left 10, with a control 16 wide on its right, becomes 84 wide, and the control goes to
  // 94.
  const TRect R = FAssociate->BoundsRect();
  const int W = Width();
  if (FAlignButton == udRight) {
    FAssociate->SetBounds(R.Left, R.Top, std::max(0, R.Width() - W), R.Height());
    SetBounds(R.Right - W, R.Top, W, R.Height());
  } else {
    FAssociate->SetBounds(R.Left + W, R.Top, std::max(0, R.Width() - W), R.Height());
    SetBounds(R.Left, R.Top, W, R.Height());
  }
}

void TCustomUpDown::UpdateAssociate() {
  if (!FAssociate || IsLoading()) return;
  FAssociate->SetText(FThousands ? WithThousands(FPosition) : std::to_string(FPosition));
}

// What the user typed into the edit is where the next step starts from.
void TCustomUpDown::ReadAssociateText() {
  if (!FAssociate) return;
  std::string Digits;
  for (char C : FAssociate->Text())
    if (C != ',') Digits += C;
  int Value = 0;
  // Text that is no number leaves the position as it was. A number is clamped and stored directly,
  // because SetPosition would rewrite the edit's text.
  if (!TryStrToInt(Digits, Value)) return;
  FPosition = std::clamp(Value, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TCustomUpDown::AssociateWndProc(TMessage& Message) {
  // Up and Down are used up here and do not reach the edit. Up means Next even for a horizontal
  // control or a range that runs backwards.
  if (Message.Msg == WM_KEYDOWN && FArrowKeys && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
    TComponentGuard Guard(this);
    Step(Message.WParam == VK_UP ? btNext : btPrev);
    if (Guard.Alive())
      if (auto* Edit = dyn_cast<TCustomEdit>(FAssociate)) Edit->SelectAll();
    return;
  }
  FAssociateOldProc(Message);
}

// ---- Buttons ----------------------------------------------------------------------------------

TRect TCustomUpDown::ButtonRect(TUDBtnType Button) const {
  const TRect C = ClientRect();
  if (FOrientation == udVertical) {
    // The halves meet at Mid without a gap; of an odd height of 25, the upper gets 12 and the
    // lower 13.
    const int Mid = C.Height() / 2;
    return Button == btNext ? TRect{C.Left, C.Top, C.Right, Mid} : TRect{C.Left, Mid, C.Right, C.Bottom};
  }
  const int Mid = C.Width() / 2;
  return Button == btNext ? TRect{Mid, C.Top, C.Right, C.Bottom} : TRect{C.Left, C.Top, Mid, C.Bottom};
}

void TCustomUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    const TUDBtnType Which = ButtonRect(btNext).Contains({X, Y}) ? btNext : btPrev;
    // FHeld is the pressed button as an int, or -1 for none. It is set before the step because a
    // handler may end the press, by taking the capture for example; FHeld is then -1 and no timer
    // starts.
    FHeld = int(Which);
    Invalidate();
    TComponentGuard Guard(this);
    Step(Which);
    if (!Guard.Alive()) return;
    if (HandleAllocated() && FHeld >= 0) {
      FRepeating = false;
      SetTimer(Handle(), RepeatTimer, FirstRepeatMs, nullptr);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) StopRepeat();
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomUpDown::StopRepeat() {
  // Releasing the button and losing the capture can both lead here for one press; the second call
  // finds -1 and does nothing.
  if (FHeld < 0) return;
  FHeld = -1;
  if (HandleAllocated()) KillTimer(Handle(), RepeatTimer);
  Invalidate();
}

void TCustomUpDown::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_TIMER:
      // KillTimer does not take back a WM_TIMER already queued, so a late one is told by FHeld
      // being -1.
      if (Message.WParam == RepeatTimer && FHeld >= 0) {
        if (!FRepeating) {
          FRepeating = true;
          SetTimer(Handle(), RepeatTimer, RepeatMs, nullptr);
        }
        // The held button steps while the mouse stays on it.
        TPoint P;
        GetCursorPos(&P);
        // Off the button the timer keeps running, so stepping resumes when the mouse returns. Only
        // the return may follow the step, as its handlers can free this control.
        if (ButtonRect(TUDBtnType(FHeld)).Contains(ScreenToClient(P))) Step(TUDBtnType(FHeld));
        return;
      }
      break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      StopRepeat();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

void TCustomUpDown::Paint() {
  TCanvas* C = Canvas();
  const bool Vertical = FOrientation == udVertical;
  for (TUDBtnType Button : {btNext, btPrev}) {
    TRect R = ButtonRect(Button);
    UINT State = Vertical ? (Button == btNext ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                          : (Button == btNext ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
    if (FHeld == int(Button)) State |= DFCS_PUSHED;
    if (!Enabled()) State |= DFCS_INACTIVE;
    DrawFrameControl(C->Handle(), &R, DFC_SCROLL, State);
  }
}

}  // namespace fw
