// The radio group: a group box that makes one radio button per item and keeps ItemIndex on the
// checked one.
#include "framework/controls/ExtCtrls.h"

#include "framework/ui/ControlKit.h"

namespace fw {

FW_PUBLISHED(TCustomRadioGroup) {}

FW_PUBLISHED(TRadioGroup) {
  PublishControlProps(p);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TRadioGroup::IsColorStored);
  p.Property("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TRadioGroup::IsFontStored);
  p.Property("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
  p.Property("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TRadioGroup::IsShowHintStored);
  PublishTabProps(p, false);
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<TStringList>()) {
  SetControlStyle({csSetCaption, csDoubleClicks, csReplicatable});
  FItems->OnChange = Bind<&TCustomRadioGroup::ItemsChanged>(this);
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The list is still alive here; detaching first keeps a late change from calling into a group
  // that is being torn down.
  FItems->OnChange = nullptr;
  FButtons.clear();   // the buttons go as children of the group
}

void TCustomRadioGroup::SetItemIndex(int Value) {
  // No button may exist yet while loading, so the range check below would reject a valid index.
  // UpdateButtons applies the stored value later.
  if (IsLoading()) {
    FItemIndex = Value;
    return;
  }
  // Values out of range are ignored, not clamped: with three buttons -1 to 2 are accepted, and -1
  // leaves none checked.
  if (Value < -1 || Value >= int(FButtons.size())) return;
  if (FItemIndex == Value) return;
  FUpdating = true;
  if (FItemIndex >= 0 && FItemIndex < int(FButtons.size())) FButtons[size_t(FItemIndex)]->SetChecked(false);
  FItemIndex = Value;
  if (Value >= 0) FButtons[size_t(Value)]->SetChecked(true);
  FUpdating = false;
}

void TCustomRadioGroup::SetColumns(int Value) {
  Value = std::clamp(Value, 1, 16);
  if (FColumns == Value) return;
  FColumns = Value;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  UpdateButtons();
}

// The buttons belong to the group, not to the form: the stream makes them from Items.
void TCustomRadioGroup::GetChildren(const TGetChildProc&, TComponent*) {}

void TCustomRadioGroup::ItemsChanged(TObject*) {
  if (IsLoading()) return;
  // The selection stays by position, not by text. Cutting five items to three moves index 4 to 2,
  // and an emptied list gives -1.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

// One radio button per item, captioned with it; the one of ItemIndex checked.
void TCustomRadioGroup::UpdateButtons() {
  const size_t Count = size_t(FItems->Count());
  while (FButtons.size() > Count) {
    TRadioButton* Button = FButtons.back();
    // Taken out of the vector before the delete, so the CM_CONTROLCHANGE branch finds nothing left
    // to erase for it.
    FButtons.pop_back();
    delete Button;
  }
  while (FButtons.size() < Count) {
    auto* Button = new TRadioButton(this);
    Button->OnClick = Bind<&TCustomRadioGroup::ButtonClick>(this);
    Button->SetParent(this);
    FButtons.push_back(Button);
  }
  FUpdating = true;
  for (size_t I = 0; I < Count; ++I) {
    TRadioButton* Button = FButtons[I];
    Button->SetCaption(FItems->Strings(int(I)));
    Button->SetEnabled(Enabled());
    Button->SetChecked(int(I) == FItemIndex);
  }
  FUpdating = false;
  // ItemsChanged has already limited the index, so this catches one stored while loading: 5 with
  // three items checks no button and becomes -1.
  if (FItemIndex >= int(Count)) FItemIndex = -1;
  ArrangeButtons();
  Invalidate();
}

// Columns of equal width below the caption, the buttons of each column spread over its height.
void TCustomRadioGroup::ArrangeButtons() {
  // Without buttons PerColumn would be 0 and the divisions below would fail.
  if (FButtons.empty()) return;
  const int Count = int(FButtons.size());
  // Rounded up: seven items in three columns give (7 + 2) / 3 = 3, so the columns hold 3, 3 and 1.
  const int PerColumn = (Count + FColumns - 1) / FColumns;
  const int TextHeight = FontHeight(Font());
  const int ButtonWidth = (Width() - 10) / FColumns;
  const int Room = Height() - TextHeight - 5;
  const int ButtonHeight = Room / PerColumn;
  // Half of the pixels lost in the division goes above the first row: Room 103 with four rows
  // gives height 25, remainder 3 and one extra pixel on top.
  const int TopMargin = TextHeight + 1 + (Room % PerColumn) / 2;
  for (int I = 0; I < Count; ++I)
    FButtons[size_t(I)]->SetBounds((I / PerColumn) * ButtonWidth + 8, (I % PerColumn) * ButtonHeight + TopMargin,
                                   ButtonWidth, ButtonHeight);
}

void TCustomRadioGroup::ButtonClick(TObject* Sender) {
  if (FUpdating) return;
  const auto It = std::find(FButtons.begin(), FButtons.end(), Sender);
  if (It == FButtons.end()) return;
  // Set before Click, so that a handler already reads the new index.
  FItemIndex = int(It - FButtons.begin());
  Click();
}

void TCustomRadioGroup::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
    case CM_FONTCHANGED:
      // The base class takes in the new size or font first, since ArrangeButtons measures with
      // both.
      TCustomGroupBox::WndProc(Message);
      ArrangeButtons();
      return;
    case CM_ENABLEDCHANGED:
      TCustomGroupBox::WndProc(Message);
      for (TRadioButton* Button : FButtons) Button->SetEnabled(Enabled());
      return;
    case CM_CONTROLCHANGE:
      // A button deleted by someone else (the group's children go first when it is destroyed).
      if (Message.LParam == 0)
        FButtons.erase(std::remove(FButtons.begin(), FButtons.end(),
                                   reinterpret_cast<TControl*>(Message.WParam)),
                       FButtons.end());
      TCustomGroupBox::WndProc(Message);
      return;
    default:
      TCustomGroupBox::WndProc(Message);
  }
}

}  // namespace fw
