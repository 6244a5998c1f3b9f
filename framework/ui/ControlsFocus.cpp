// Focus and tab order of windowed controls: taking and losing the focus through the form, tab
// positions among siblings and moving to the next control with Tab.
#include "framework/ui/Controls.h"

#include "framework/ui/Forms.h"

namespace fw {

// A control can take the focus when it and every parent up to its form is visible and enabled.
bool TWinControl::CanFocus() const {
  const TCustomForm* Form = GetParentForm(this);
  if (!Form) return false;
  for (const TWinControl* Control = this; Control != Form; Control = Control->Parent())
    if (!Control->Visible() || !Control->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
  if (TCustomForm* Form = GetParentForm(this)) Form->FocusControl(this);
  else if (FParentWindow) ::fw::SetFocus(Handle());
  else ValidParentForm(this);
}

void TWinControl::WMSetFocus(TWMSetFocus& Message) {
  if (TCustomForm* Form = GetParentForm(this); Form && !Form->SetFocusedControl(this)) return;
  DefaultHandler(Message.Message);
}

void TWinControl::WMKillFocus(TWMKillFocus& Message) { DefaultHandler(Message.Message); }

// Tells the form that this control (or one below it) can no longer be focused or active.
void TWinControl::RemoveFocus(bool Removing) {
  if (TCustomForm* Form = GetParentForm(this)) Form->DefocusControl(this, Removing);
}

// ---- Tab order ------------------------------------------------------------------------------------

// Each control keeps its place in the parent's list, so that reading it (a stream writing every
// control) costs nothing; the list's changes renumber what they moved.
int TWinControl::TabOrder() const {
  if (ControlState().Contains(csReadingState)) return FTabOrder;
  return Parent() ? FTabIndex : -1;
}

void TWinControl::NumberTabList(size_t From) {
  for (size_t I = From; I < FTabList.size(); ++I) FTabList[I]->FTabIndex = int(I);
}

// While a stream is read the value is kept and placed when the siblings are all there;
// otherwise the control moves to that place and the others after it move up, a value past
// the end meaning the last place.
void TWinControl::SetTabOrder(int Value) {
  if (ControlState().Contains(csReadingState)) {
    FTabOrder = Value;
    return;
  }
  if (!Parent() || FTabIndex < 0) return;
  auto& List = Parent()->FTabList;
  const int Current = FTabIndex;
  Value = std::clamp(Value, 0, int(List.size()) - 1);
  if (Value == Current) return;
  List.erase(List.begin() + Current);
  List.insert(List.begin() + Value, this);
  Parent()->NumberTabList(size_t(std::min(Value, Current)));
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  if (FHandle) {
    const LONG Style = GetWindowLong(FHandle, GWL_STYLE);
    SetWindowLong(FHandle, GWL_STYLE, Value ? (Style | LONG(WS_TABSTOP)) : (Style & ~LONG(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
  for (TWinControl* C : FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty()) return nullptr;
  const int Count = int(List.size());
  auto Found = std::find(List.begin(), List.end(), CurControl);
  int Start = Found != List.end() ? int(Found - List.begin()) : (GoForward ? Count - 1 : 0);
  int I = Start;
  do {
    I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TWinControl* C = List[size_t(I)];
    if (C->CanFocus() && (!CheckTabStop || C->TabStop()) && (!CheckParent || C->Parent() == this))
      return C;
  } while (I != Start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
    Next->SetFocus();
}

}  // namespace fw
