// The extended page control: the framework's pages with coloured tabs, owner-drawn tabs and
// the page stepping the component palette uses.
#pragma once

#include "components/TabControl98.h"
#include "framework/controls/ComCtrls.h"

namespace ombrix {

// A page of TPageControl98 whose tab shows in TabColor (clBtnFace: the control's own look).
class TTabSheet98 : public fw::TTabSheet {
  FW_COMPONENT(TTabSheet98, fw::TTabSheet)
public:
  explicit TTabSheet98(fw::TComponent* AOwner);

  fw::TColor TabColor() const { return FTabColor; }
  void SetTabColor(fw::TColor Value);

private:
  fw::TColor FTabColor = fw::clBtnFace;
};

// The framework's page control (pages with captions and indexes, ActivePage, PageCount,
// SelectNextPage with wrap-around, OnChanging and OnChange) whose tabs take their pages'
// TabColor; with OwnerDraw, OnDrawTab paints each tab's face instead. Its pages may be plain
// tab sheets too: their tabs keep the control's colour.
class TPageControl98 : public fw::TPageControl {
  FW_COMPONENT(TPageControl98, fw::TPageControl)
public:
  explicit TPageControl98(fw::TComponent* AOwner);

  // The page whose tab is TabIndex among the tabs shown; nullptr when none.
  fw::TTabSheet* PageOfTab(int TabIndex) const;

  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  TDrawTabEvent OnDrawTab;

protected:
  // OnDrawTab with OwnerDraw; otherwise a coloured tab's face in its page's TabColor.
  virtual void DrawTab(int Index, const fw::TRect& Rect, bool Active);
  void Paint() override;

private:
  bool FOwnerDraw = false;
};

}  // namespace ombrix
