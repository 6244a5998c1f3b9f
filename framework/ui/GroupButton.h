// The group rule of windowless buttons that can stay down (the speed button, the toolbar
// button): among the buttons of one parent with the same group index at most one is down.
#pragma once

#include "framework/ui/Controls.h"

namespace fw {

// A windowless button that can stay down. Buttons with the same non-zero GroupIndex in one
// parent form a group: at most one of them is Down, and unless the group's AllowAllUp (which
// the buttons share) lets it come up, the down one stays down. A button alone (GroupIndex 0) is
// never down. The rule holds however a button gets into the group: set down, given the group's
// index, read from a stream or put into the parent while down — the button that went down last
// stays down and the others of its group come up.
class TGroupButton : public TGraphicControl {
  FW_COMPONENT(TGroupButton, TGraphicControl)
public:
  explicit TGroupButton(TComponent* AOwner);
  ~TGroupButton() override;

  // Group
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);

  void SetParent(TWinControl* AParent) override;

protected:
  // Down changed, by this button or by another of its group; the default redraws the button.
  virtual void DownChanged();
  void WndProc(TMessage& Message) override;
  void Loaded() override;

private:
  void UpdateExclusive();
  void ButtonPressed(const TGroupButton* Sender);
  void ChangeDown(bool Value);

  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
};

}  // namespace fw
