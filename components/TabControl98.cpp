// TTabControl98: a tab strip of strings with owner-drawn tabs, and the tab faces the 98 controls
// paint over the framework's outlines.
#include "components/TabControl98.h"

#include "framework/core/RtlConsts.h"
#include "framework/core/SysUtils.h"
#include "framework/ui/ControlKit.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TTabControl98) {
  PublishControlProps(p);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TTabControl98::IsFontStored);
  p.Property("HotTrack", &TTabControl98::HotTrack, &TTabControl98::SetHotTrack).Default(false);
  p.Property("MultiLine", &TTabControl98::MultiLine, &TTabControl98::SetMultiLine).Default(false);
  p.Property("OwnerDraw", &TTabControl98::OwnerDraw, &TTabControl98::SetOwnerDraw).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TTabControl98::IsShowHintStored);
  p.Property("TabHeight", &TTabControl98::TabHeight, &TTabControl98::SetTabHeight).Default(0);
  PublishTabProps(p, true);
  p.Property("TabPosition", &TTabControl98::TabPosition, &TTabControl98::SetTabPosition).Default(tpTop);
  p.Property("Tabs", &TTabControl98::Tabs, &TTabControl98::SetTabs);
  p.Property("TabIndex", &TTabControl98::TabIndex, &TTabControl98::SetTabIndex).Default(-1);
  p.Property("TabWidth", &TTabControl98::TabWidth, &TTabControl98::SetTabWidth).Default(0);
  p.Event("OnChange", &TTabControl98::OnChange);
  p.Event("OnChanging", &TTabControl98::OnChanging);
  p.Event("OnDrawTab", &TTabControl98::OnDrawTab);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
}

TTabControl98::TTabControl98(TComponent* AOwner)
    : TCustomTabControl(AOwner), FTabs(std::make_unique<TStringList>()) {
  // Each change of the list, whether through Tabs or SetTabs, is reported here, so the choice and
  // the strip follow without a call from the program.
  FTabs->OnChange = [this](TObject*) { TabsListChanged(); };
}

// The handler is taken off before the list is freed, so no late change calls into a control being
// destroyed.
TTabControl98::~TTabControl98() { FTabs->OnChange = nullptr; }

void TTabControl98::SetTabIndex(int Value) {
  if (IsLoading()) {   // the tabs may come later in the stream: Loaded checks it
    FTabIndex = Value;
    return;
  }
  // With three tabs, -1 to 2 are accepted; a bad value throws before anything is changed.
  if (Value < -1 || Value >= TabCount()) throw EListError(Format(SListIndexError, Value));
  if (FTabIndex == Value) return;
  FTabIndex = Value;
  TabsChanged();
}

void TTabControl98::SetOwnerDraw(bool Value) {
  if (FOwnerDraw == Value) return;
  FOwnerDraw = Value;
  Invalidate();
}

// Tabs going away take the choice with them when it was one of them.
void TTabControl98::TabsListChanged() {
  // Falls back to the last tab: with tab 4 of five chosen and two removed, the choice becomes 2,
  // and with all removed -1. The choice is a position, so removing an earlier tab does not move it
  // along. While loading it is left alone, or a TabIndex read before its tabs would be cut down.
  if (FTabIndex >= TabCount() && !IsLoading()) FTabIndex = TabCount() - 1;
  TabsChanged();
}

void TTabControl98::Loaded() {
  TCustomTabControl::Loaded();
  // A stored index that fits no tab becomes -1 here, not the last tab: 5 with three tabs means no
  // choice.
  if (FTabIndex < -1 || FTabIndex >= TabCount()) FTabIndex = -1;
  TabsChanged();
}

void TTabControl98::DrawTab(int Index, const TRect& Rect, bool Active) {
  if (FOwnerDraw && OnDrawTab.Assigned()) OnDrawTab(this, Index, Rect, Active);
}

void TTabControl98::Paint() {
  TCustomTabControl::Paint();
  if (FOwnerDraw) ForEachTabFace(this, TabCount(), FTabIndex, [this](int I, const TRect& Face, bool Active) { DrawTab(I, Face, Active); });
}

// ---- Tab faces ----------------------------------------------------------------------------------

TRect TabFaceRect(TCustomTabControl* Control, int Index, bool Active) {
  TRect R = Control->TabRect(Index);
  if (R.IsEmpty()) return {};
  const bool Bottom = Control->TabPosition() == tpBottom;
  // The chosen tab is widened by two pixels at the sides and the outer edge, and by one towards
  // the page. A top tab of (10, 2, 60, 20) becomes (8, 0, 62, 21).
  if (Active) R = Bottom ? TRect{R.Left - 2, R.Top - 1, R.Right + 2, R.Bottom + 2} : TRect{R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 1};
  // Inside the highlight on the left and outer edge and the two shadow lines on the right.
  const int Open = Active ? 1 : 0;   // the chosen tab runs into the page's frame
  // Continuing that example, the chosen face is (9, 1, 60, 22); not chosen, the same tab gives
  // (11, 3, 58, 20). Bottom tabs mirror this, opening at the top edge.
  return Bottom ? TRect{R.Left + 1, R.Top - Open, R.Right - 2, R.Bottom - 1} : TRect{R.Left + 1, R.Top + 1, R.Right - 2, R.Bottom + Open};
}

void ForEachTabFace(TCustomTabControl* Control, int Count, int Current, const TTabFaceProc& Draw) {
  auto One = [&](int Index) {
    const TRect Face = TabFaceRect(Control, Index, Index == Current);
    if (Face.IsEmpty()) return;
    // Colour and font are set for each tab anew, because Draw may leave the canvas changed, as
    // PaintTabFace does with the brush.
    Control->Canvas()->Brush()->SetColor(Control->Color());
    Control->Canvas()->SetFont(Control->Font());
    Draw(Index, Face, Index == Current);
  };
  for (int I = 0; I < Count; ++I)
    if (I != Current) One(I);
  // Drawn last and only when in range, so a Current of -1 leaves every tab drawn as not chosen.
  if (Current >= 0 && Current < Count) One(Current);
}

void PaintTabFace(TCustomTabControl* Control, TCanvas* Canvas, const TRect& Face, const std::string& Caption,
                  bool Active, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(Face);
  Canvas->SetFont(Control->Font());
  const bool Bottom = Control->TabPosition() == tpBottom;
  TRect Text = Face;
  // The chosen tab's caption moves one pixel away from the page: up for top tabs, down for bottom
  // ones.
  if (Active) Text = Text.Offset(0, Bottom ? 1 : -1);
  DrawCaptionText(Canvas, Caption, Text, DT_CENTER | DT_SINGLELINE | DT_VCENTER, Control->Enabled());
  if (Active && Control->Focused()) {
    // Set again so that the focus rectangle is drawn with Color, whatever the caption drawing left
    // in the brush. The fill above covered the earlier rectangle, so it has to be redrawn, two
    // pixels inside the face.
    Canvas->Brush()->SetColor(Color);
    Canvas->DrawFocusRect(Face.Inflate(-2, -2));
  }
}

}  // namespace ombrix
