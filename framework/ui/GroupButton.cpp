// The group rule of windowless buttons that can stay down: the buttons of a group tell each
// other through CM_BUTTONPRESSED when one goes down or the group's AllowAllUp changes.
#include "framework/ui/GroupButton.h"

namespace fw {

FW_PUBLISHED(TGroupButton) {}

TGroupButton::TGroupButton(TComponent* AOwner) : TGraphicControl(AOwner) {}

TGroupButton::~TGroupButton() = default;

void TGroupButton::SetGroupIndex(int Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  if (Value == 0) ChangeDown(false);
  UpdateExclusive();
}

void TGroupButton::SetDown(bool Value) {
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  if (FDown && !FAllowAllUp && !IsLoading()) return;
  ChangeDown(Value);
  if (Value) UpdateExclusive();
}

void TGroupButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  UpdateExclusive();
}

// A down button joining a parent is news to the group there, as if it had just gone down.
void TGroupButton::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  TGraphicControl::SetParent(AParent);
  if (FDown) UpdateExclusive();
}

void TGroupButton::ChangeDown(bool Value) {
  if (FDown == Value) return;
  FDown = Value;
  DownChanged();
}

void TGroupButton::DownChanged() { Invalidate(); }

// Tells the other buttons of the group that this one is down (they come up) and what
// AllowAllUp the group has now.
void TGroupButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !Parent() || IsLoading()) return;
  TMessage Message{CM_BUTTONPRESSED, WPARAM(FGroupIndex), ObjectToLParam(static_cast<TControl*>(this)), 0};
  Parent()->Broadcast(Message);
}

void TGroupButton::ButtonPressed(const TGroupButton* Sender) {
  if (Sender == this) return;
  if (Sender->FDown && FDown) ChangeDown(false);
  FAllowAllUp = Sender->FAllowAllUp;
}

void TGroupButton::Loaded() {
  TGraphicControl::Loaded();
  DownChanged();
  if (FDown) UpdateExclusive();
}

void TGroupButton::WndProc(TMessage& Message) {
  if (Message.Msg == CM_BUTTONPRESSED) {
    if (FGroupIndex != 0 && Message.WParam == WPARAM(FGroupIndex))
      if (auto* Sender = dyn_cast<TGroupButton>(TCMControl(Message).Control)) ButtonPressed(Sender);
    return;
  }
  TGraphicControl::WndProc(Message);
}

}  // namespace fw
