// The extended tab control: a strip of tabs named by a string list, with the chosen tab, a
// change notification and owner-drawn tabs; and the tab drawing the 98 controls share.
#pragma once

#include <functional>
#include <memory>

#include "framework/core/Lists.h"
#include "framework/controls/ComCtrls.h"

namespace ombrix {

// Draws one tab's face: Rect is inside the tab's outline, Active tells the chosen tab.
struct TDrawTabEvent
    : fw::TEvent<void(fw::TCustomTabControl* Control, int TabIndex, const fw::TRect& Rect, bool Active)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TDrawTabEvent, "Control: TCustomTabControl; TabIndex: Integer; const Rect: TRect; Active: Boolean")

// A tab strip over a framed area, with one tab per line of Tabs; TabIndex is the chosen one
// (-1 for none). The user's choice is offered to OnChanging and announced by OnChange; setting
// TabIndex in code fires neither. With OwnerDraw, OnDrawTab paints the face of each tab on
// the control's Canvas after the outline is drawn.
class TTabControl98 : public fw::TCustomTabControl {
  FW_COMPONENT(TTabControl98, fw::TCustomTabControl)
public:
  explicit TTabControl98(fw::TComponent* AOwner);
  ~TTabControl98() override;

  // Tabs
  fw::TStrings* Tabs() const { return FTabs.get(); }
  void SetTabs(fw::TStrings* Value) { FTabs->Assign(Value); }
  // -1 for none; EListError outside -1 .. the tab count - 1.
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int Value);

  // Owner drawing
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  TDrawTabEvent OnDrawTab;

protected:
  // OnDrawTab with OwnerDraw; nothing otherwise (the framework's face stays).
  virtual void DrawTab(int Index, const fw::TRect& Rect, bool Active);

  int TabCount() const override { return FTabs->Count(); }
  std::string TabCaption(int Index) const override { return FTabs->Strings(Index); }
  int CurrentTab() const override { return FTabIndex; }
  void TabChosen(int Index) override { FTabIndex = Index; }
  void Paint() override;
  void Loaded() override;

private:
  void TabsListChanged();

  std::unique_ptr<fw::TStringList> FTabs;
  int FTabIndex = -1;
  bool FOwnerDraw = false;
};

// The inside of a tab's outline as the framework's tab control draws it (the chosen tab stands
// out by two pixels and opens into the page); empty for a tab not shown.
fw::TRect TabFaceRect(fw::TCustomTabControl* Control, int Index, bool Active);
// Calls Draw for the face of each of the Count tabs that shows, the chosen tab (Current) last
// as it stands over its neighbours, with the control's canvas set to its colour and font.
using TTabFaceProc = std::function<void(int Index, const fw::TRect& Face, bool Active)>;
void ForEachTabFace(fw::TCustomTabControl* Control, int Count, int Current, const TTabFaceProc& Draw);
// The face of a tab filled with Color and its caption over it, as the framework centres it;
// with the focus on the control, the chosen tab gets its focus rectangle back.
void PaintTabFace(fw::TCustomTabControl* Control, fw::TCanvas* Canvas, const fw::TRect& Face,
                  const std::string& Caption, bool Active, fw::TColor Color);

}  // namespace ombrix
