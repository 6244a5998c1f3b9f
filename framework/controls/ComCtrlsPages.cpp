// Tab controls and page controls: the layout of the tabs (one row with scroll arrows, or
// several rows with the chosen one next to the pages), their 3D drawing, choosing a tab with
// the mouse and the keys, and the pages: their list, the active page and stepping through.
#include <algorithm>

#include "framework/core/RtlConsts.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ComStrs.h"
#include "framework/ui/Forms.h"
#include "framework/controls/ImgList.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

constexpr int TabPadding = 6;    // left and right of a caption
constexpr int StripMargin = 2;   // the room left of the first tab and above the rows
// The width of one arrow and also the height of both. MouseDown and Paint split the scroller at
// this distance from its left edge.
constexpr int ScrollerWidth = 16;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomTabControl

FW_PUBLISHED(TCustomTabControl) {}

TCustomTabControl::TCustomTabControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  SetTabStop(true);
  SetBounds(Left(), Top(), 289, 193);
}

// Takes the control off the image list's notifications, so that the list doesn't later notify a
// control that is gone.
TCustomTabControl::~TCustomTabControl() { SetImages(nullptr); }

// ---- Settings ---------------------------------------------------------------------------------

void TCustomTabControl::SetMultiLine(bool Value) {
  if (FMultiLine == Value) return;
  FMultiLine = Value;
  TabsChanged();
}

void TCustomTabControl::SetTabPosition(TTabPosition Value) {
  if (FTabPosition == Value) return;
  FTabPosition = Value;
  TabsChanged();
}

void TCustomTabControl::SetTabHeight(int Value) {
  // The clamped value is compared, so setting -5 when the height is 0 changes nothing. 0 means the
  // height follows the font.
  if (FTabHeight == std::max(0, Value)) return;
  FTabHeight = std::max(0, Value);
  TabsChanged();
}

void TCustomTabControl::SetTabWidth(int Value) {
  if (FTabWidth == std::max(0, Value)) return;
  FTabWidth = std::max(0, Value);
  TabsChanged();
}

void TCustomTabControl::SetHotTrack(bool Value) {
  if (FHotTrack == Value) return;
  FHotTrack = Value;
  // The remembered hot tab would be out of date when tracking is switched on again.
  FHotTab = -1;
  Invalidate();
}

void TCustomTabControl::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  // The old list is released before the pointer changes and the new one registered after it, so at
  // most one list notifies this control through FImages.
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  TabsChanged();
}

void TCustomTabControl::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  // The image list is being destroyed, so the pointer is just dropped. The tabs are laid out anew
  // because they lose the room for their pictures.
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    TabsChanged();
  }
}

// The tabs or their captions changed: lay them out again, and the pages with them (the rows
// the tabs take move the display area).
void TCustomTabControl::TabsChanged() {
  // The mark is set even while loading, when nothing else is done. The first question about the
  // layout afterwards then works it out.
  FLayoutStale = true;
  if (IsLoading() || IsDestroying()) return;
  Realign();
  Invalidate();
}

// Asks OnChanging for permission; without a handler the change is allowed. ChooseTab and
// SelectNextPage call it before anything has moved.
bool TCustomTabControl::CanChange() {
  bool Allow = true;
  if (OnChanging.Assigned()) OnChanging(this, Allow);
  return Allow;
}

void TCustomTabControl::Change() {
  if (OnChange.Assigned()) OnChange(this);
}

// ---- Layout -----------------------------------------------------------------------------------

int TCustomTabControl::SingleTabHeight() { return FTabHeight > 0 ? FTabHeight : FontHeight(Font()) + 7; }

// The width before any stretching. A fixed TabWidth wins over both caption and picture. Otherwise
// a caption of 40 pixels with a picture of 16 gives 40 + 12 + 16 + 3 = 71.
int TCustomTabControl::TabNaturalWidth(int Index) {
  if (FTabWidth > 0) return FTabWidth;
  int W = TFontMetrics(Font()).TextWidth(TabCaption(Index)) + 2 * TabPadding;
  if (FImages && TabImageIndex(Index) >= 0) W += FImages->Width() + 3;
  return W;
}

int TCustomTabControl::RowCount() {
  Layout();
  return FRows;
}

// The rows plus the margin at the outer edge: two rows of 20 give 42. Layout has to run first, as
// FRows is its result.
int TCustomTabControl::TabStripHeight() {
  Layout();
  return StripMargin + FRows * SingleTabHeight();
}

// Depends on the client size and the tab height alone and doesn't call Layout. In a client 200
// wide it spans 166 to 198, two arrows side by side, centred on the height of the row.
TRect TCustomTabControl::ScrollerRect() {
  const int H = SingleTabHeight();
  const int Y = FTabPosition == tpBottom ? ClientHeight() - StripMargin - H : StripMargin;
  const int Right = ClientWidth() - 2;
  return {Right - 2 * ScrollerWidth, Y + (H - ScrollerWidth) / 2, Right, Y + (H - ScrollerWidth) / 2 + ScrollerWidth};
}

// Rows are counted from the one next to the display area (row 0) outwards.
void TCustomTabControl::Layout() {
  // The layout is worked out on demand. Changes set FLayoutStale, and the methods that read
  // FPlaces, FRows or FScrollerShown call Layout first. The mark is cleared before the work, so a
  // call that comes back here meanwhile returns at once instead of recursing.
  if (!FLayoutStale) return;
  FLayoutStale = false;
  const int Count = TabCount();
  FPlaces.assign(size_t(Count), {});
  const int H = SingleTabHeight();
  const int Room = std::max(1, ClientWidth() - 2 * StripMargin);
  std::vector<int> Widths(static_cast<size_t>(Count));
  int Total = 0;
  // Stores each width and adds it to the total in the same step.
  for (int I = 0; I < Count; ++I) Total += Widths[size_t(I)] = TabNaturalWidth(I);

  // Which row each tab goes to, and where in it.
  std::vector<std::vector<int>> Rows(1);
  FScrollerShown = false;
  if (FMultiLine) {
    int Used = 0;
    for (int I = 0; I < Count; ++I) {
      // Used > 0 keeps a tab that is wider than the whole room from leaving an empty row before
      // it. With a room of 100, widths of 60, 30 and 50 give one row with the first two tabs and
      // one with the third.
      if (Used > 0 && Used + Widths[size_t(I)] > Room) {
        Rows.emplace_back();
        Used = 0;
      }
      Rows.back().push_back(I);
      Used += Widths[size_t(I)];
    }
  } else {
    FScrollerShown = Total > Room;
    // Tabs may have gone since the last scroll, so the first shown tab is brought back into range.
    // When all of them fit, the strip returns to its start.
    FFirstTab = FScrollerShown ? std::clamp(FFirstTab, 0, std::max(0, Count - 1)) : 0;
    for (int I = 0; I < Count; ++I) Rows.back().push_back(I);
  }
  FRows = int(Rows.size());
  // The row of the chosen tab goes next to the display area, as the classic control turns them.
  const int Current = CurrentTab();
  // Stays 0 when no tab is chosen, since Current is then -1 and in none of the rows.
  int CurrentRow = 0;
  for (int R = 0; R < FRows; ++R)
    if (std::find(Rows[size_t(R)].begin(), Rows[size_t(R)].end(), Current) != Rows[size_t(R)].end()) CurrentRow = R;
  for (int R = 0; R < FRows; ++R) {
    // Turns the rows round without changing their sequence. With three rows and the chosen tab in
    // row 1, rows 1, 2 and 0 get the places 0, 1 and 2. Adding FRows keeps the left side of % from
    // going negative.
    const int Row = (R - CurrentRow + FRows) % FRows;   // 0 next to the display area
    // Place 0 is the lowest row when the tabs are on top and the highest when they are at the
    // bottom. With three rows of 20 on top, place 0 starts at 2 + 2 * 20 = 42 and place 2 at 2.
    const int Y = FTabPosition == tpBottom ? ClientHeight() - StripMargin - (FRows - Row) * H
                                           : StripMargin + (FRows - 1 - Row) * H;
    const auto& Tabs = Rows[size_t(R)];
    // Several rows stretch to the full width, as the classic control justifies them.
    int RowWidth = 0;
    for (int I : Tabs) RowWidth += Widths[size_t(I)];
    const int Spare = FMultiLine && FRows > 1 ? std::max(0, Room - RowWidth) : 0;
    int X = StripMargin;
    // The tabs before the first shown one move out to the left, so that one starts at the margin.
    // If the first tab is 50 wide and FFirstTab is 1, X begins at 2 - 50 = -48 and the second tab
    // lands at 2.
    if (FScrollerShown)
      for (int I = 0; I < FFirstTab; ++I) X -= Widths[size_t(I)];
    for (size_t K = 0; K < Tabs.size(); ++K) {
      const int I = Tabs[K];
      // The spare pixels are shared out, the remainder one by one from the left: 11 pixels among
      // three tabs become 4, 4 and 3, so the row ends exactly at the edge of the room.
      const int Extra = Tabs.empty() ? 0 : Spare / int(Tabs.size()) + (int(K) < Spare % int(Tabs.size()) ? 1 : 0);
      const int W = Widths[size_t(I)] + Extra;
      FPlaces[size_t(I)] = {{X, Y, X + W, Y + H}, Row};
      X += W;
    }
  }
}

// Returns -1 where there is no tab. The arrows are tested first because they lie over the strip
// and a click there must not choose a tab.
int TCustomTabControl::IndexOfTabAt(int X, int Y) {
  Layout();
  if (FScrollerShown && ScrollerRect().Contains({X, Y})) return -1;
  // The chosen tab stands out over its neighbours: it is found first.
  const int Current = CurrentTab();
  const TRect CurrentRect = TabRect(Current);
  // Paint draws the chosen tab two pixels larger at its sides and outer edge, so those pixels must
  // count as part of it.
  if (CurrentRect.Inflate(2, 2).Contains({X, Y})) return Current;
  for (int I = 0; I < int(FPlaces.size()); ++I)
    if (TabRect(I).Contains({X, Y})) return I;
  return -1;
}

// The part of a tab that can be seen and clicked. It is empty for an index out of range, including
// the -1 of no chosen tab, and for a tab scrolled off to the left or hidden behind the arrows. A
// tab reaching under the arrows is cut at their left edge. Paint and IndexOfTabAt rely on this.
TRect TCustomTabControl::TabRect(int Index) {
  Layout();
  if (Index < 0 || Index >= int(FPlaces.size())) return {};
  TRect R = FPlaces[size_t(Index)].Rect;
  if (FScrollerShown) {
    const int Limit = ScrollerRect().Left;
    if (R.Left >= Limit || R.Right <= 0) return {};
    R.Right = std::min(R.Right, Limit);
  }
  return R;
}

// The area for the pages. With one row of 20 on top the strip takes 22 and the area starts at 24,
// leaving two pixels for the raised frame. Without tabs no strip is kept free.
TRect TCustomTabControl::DisplayRect() {
  const TRect Client = ClientRect();
  const int Strip = TabCount() > 0 ? TabStripHeight() : 0;
  if (FTabPosition == tpBottom)
    return {Client.Left + 4, Client.Top + 4, Client.Right - 4, Client.Bottom - Strip - 2};
  return {Client.Left + 4, Client.Top + Strip + 2, Client.Right - 4, Client.Bottom - 4};
}

// The incoming rectangle is replaced, not narrowed, so aligned children such as the pages get the
// display area whatever was passed in.
void TCustomTabControl::AdjustClientRect(TRect& Rect) { Rect = DisplayRect(); }

void TCustomTabControl::Resize() {
  // Marked before the inherited Resize, so that anything it calls already gets rows that fit the
  // new size.
  FLayoutStale = true;
  TCustomControl::Resize();
  Invalidate();
}

// ---- Choosing ---------------------------------------------------------------------------------

void TCustomTabControl::ChooseTab(int Index) {
  // The arrow keys pass the neighbour's index without checking it, so this test also makes them
  // stop at the first and last tab. Choosing the current tab again fires no events.
  if (Index < 0 || Index >= TabCount() || Index == CurrentTab()) return;
  // OnChanging runs a handler that may destroy this control. The guard is asked afterwards, and
  // the method then leaves before it touches a member.
  TComponentGuard Guard(this);
  if (!CanChange() || !Guard.Alive()) return;
  TabChosen(Index);
  FLayoutStale = true;
  Invalidate();
  if (Guard.Alive()) Change();
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentGuard Guard(this);
  if (Button == mbLeft) {
    Layout();
    if (FScrollerShown && ScrollerRect().Contains({X, Y})) {
      // The left arrow goes back by one tab and the right one forward. This moves the strip only;
      // the chosen tab stays the same.
      const bool Back = X < ScrollerRect().Left + ScrollerWidth;
      FFirstTab = std::clamp(FFirstTab + (Back ? -1 : 1), 0, std::max(0, TabCount() - 1));
      FLayoutStale = true;
      Invalidate();
    } else {
      const int Index = IndexOfTabAt(X, Y);
      if (Index >= 0) {
        // The focus moves before the tab changes. Taking it can run handlers that destroy the
        // control, hence the check of the guard on the next line.
        if (CanFocus() && !Focused()) SetFocus();
        if (!Guard.Alive()) return;
        ChooseTab(Index);
        if (!Guard.Alive()) return;
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (FHotTrack) {
    const int Hot = IndexOfTabAt(X, Y);
    // The mouse moves far more often than it crosses from one tab to another, so the strip is
    // repainted only when the tab under it differs.
    if (Hot != FHotTab) {
      FHotTab = Hot;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomTabControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSELEAVE:
      // After the mouse has left the control there is no further move to clear the highlight.
      if (FHotTab >= 0) {
        FHotTab = -1;
        Invalidate();
      }
      break;
    case WM_GETDLGCODE:
      // Asks for the arrow keys, which dialog navigation would otherwise use to move the focus to
      // another control.
      Message.Result = DLGC_WANTARROWS;
      return;
    case WM_KEYDOWN: {
      // Left and right step through the tabs while the control has the focus.
      if (Message.WParam == VK_LEFT || Message.WParam == VK_RIGHT) {
        // The inherited handling comes first so that it can use up the key. It shows this by
        // setting WParam to 0, and the tab then stays as it is.
        TCustomControl::WndProc(Message);
        if (Message.WParam != 0) ChooseTab(CurrentTab() + (Message.WParam == VK_LEFT ? -1 : 1));
        return;
      }
      break;
    }
    case CM_DIALOGKEY:
      // Ctrl+Tab and Ctrl+Shift+Tab step through the tabs from anywhere inside.
      if (Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && HandleAllocated() &&
          (Focused() || IsChild(Handle(), GetFocus())) && TabCount() > 0) {
        const bool Back = GetKeyState(VK_SHIFT) < 0;
        // Unlike the arrow keys this wraps round. Going back adds TabCount - 1 instead of
        // subtracting 1, which avoids a negative remainder: with three tabs, back from 0 is (0 +
        // 2) % 3 = 2 and forward from 2 is 3 % 3 = 0.
        ChooseTab((CurrentTab() + (Back ? TabCount() - 1 : 1)) % TabCount());
        Message.Result = 1;
        return;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_FONTCHANGED:
      // The inherited handling runs first, so the focus and the font are up to date when the tabs
      // are laid out and painted. The focus matters because the chosen tab shows a focus
      // rectangle.
      TCustomControl::WndProc(Message);
      TabsChanged();
      return;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
}

// ---- Painting ---------------------------------------------------------------------------------

namespace {

// Both ends are included, hence the + 1 on a rectangle whose right and bottom edges are not. The
// ends may come in either order, which PaintTab needs when it draws toward the outer edge, and two
// equal ends give a single pixel.
void Line(TCanvas* C, int X0, int Y0, int X1, int Y1, TColor Color) {
  C->Brush()->SetColor(Color);
  C->FillRect({std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1) + 1, std::max(Y0, Y1) + 1});
}

}  // namespace

// A tab's outline: highlight on the left and the outer edge with cut corners, shadow and dark
// shadow on the right; the side toward the display area stays open.
void TCustomTabControl::PaintTab(TCanvas* C, int Index, const TRect& R, bool Current) {
  const bool Bottom = FTabPosition == tpBottom;
  C->Brush()->SetColor(Color());
  C->FillRect(R);
  const int Outer = Bottom ? R.Bottom - 1 : R.Top;
  const int Inner = Bottom ? R.Top : R.Bottom - 1;
  // Outer, Inner and Step let the same drawing serve both positions. A top tab from 2 to 22 has
  // Outer 2, Inner 21 and Step 1; a bottom tab has its outer edge below and steps upwards.
  const int Step = Bottom ? -1 : 1;
  Line(C, R.Left, Inner, R.Left, Outer + 2 * Step, clBtnHighlight);
  // A single pixel set in diagonally between the left line and the outer line, which makes the cut
  // corner.
  Line(C, R.Left + 1, Outer + Step, R.Left + 1, Outer + Step, clBtnHighlight);
  Line(C, R.Left + 2, Outer, R.Right - 3, Outer, Bottom ? cl3DDkShadow : clBtnHighlight);
  Line(C, R.Right - 2, Outer + Step, R.Right - 2, Inner, clBtnShadow);
  Line(C, R.Right - 2, Outer + Step, R.Right - 2, Outer + Step, cl3DDkShadow);
  Line(C, R.Right - 1, Outer + 2 * Step, R.Right - 1, Inner, cl3DDkShadow);
  if (Bottom) Line(C, R.Left + 2, Outer, R.Right - 3, Outer, clBtnShadow);

  TRect Text = R;
  if (FImages && TabImageIndex(Index) >= 0) {
    const int IY = R.Top + (R.Height() - FImages->Height()) / 2;
    FImages->Draw(C, R.Left + TabPadding, IY, TabImageIndex(Index), Enabled());
    // The caption is centred in the room that the picture leaves, not in the whole tab.
    Text.Left += FImages->Width() + 3;
  }
  C->SetFont(Font());
  if (FHotTrack && Index == FHotTab) C->Font()->SetColor(clHotLight);
  // The caption of the chosen tab moves one pixel outward, along with its larger outline.
  if (Current) Text = Text.Offset(0, Bottom ? 1 : -1);
  DrawCaptionText(C, TabCaption(Index), Text, DT_CENTER | DT_SINGLELINE | DT_VCENTER, Enabled());
  if (Current && Focused()) {
    C->Brush()->SetColor(Color());
    // Hot tracking may have left its own colour in the canvas font, so the normal colours are put
    // back before the focus rectangle is drawn.
    C->Font()->SetColor(Font()->Color());
    C->DrawFocusRect(R.Inflate(-3, -3));
  }
}

void TCustomTabControl::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  // The order here is what makes the picture: background, frame, the other tabs, the chosen tab
  // over them, the gap in the frame below it, and the arrows last, on top of any tab that reaches
  // under them.
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  const bool Bottom = FTabPosition == tpBottom;
  const TRect Display = DisplayRect();
  // The raised frame of the display area, two pixels outside it toward the tabs.
  TRect Frame{Client.Left, Bottom ? Client.Top : Display.Top - 2, Client.Right, Bottom ? Display.Bottom + 2 : Client.Bottom};
  // With no tabs there is no strip, and the frame runs round the whole control.
  if (TabCount() == 0) Frame = Client;
  DrawEdge(C->Handle(), &Frame, EDGE_RAISED, BF_RECT);
  const int Current = CurrentTab();
  for (int I = 0; I < TabCount(); ++I)
    if (I != Current && !TabRect(I).IsEmpty()) PaintTab(C, I, TabRect(I), false);
  // The chosen tab is larger by two pixels outward and sideways, drawn over its neighbours,
  // and opens the frame under it.
  TRect R = TabRect(Current);
  if (!R.IsEmpty()) {
    // Toward the display area the tab grows by one pixel only, just enough to overlap the frame.
    R = Bottom ? TRect{R.Left - 2, R.Top - 1, R.Right + 2, R.Bottom + 2} : TRect{R.Left - 2, R.Top - 2, R.Right + 2, R.Bottom + 1};
    PaintTab(C, Current, R, true);
    C->Brush()->SetColor(Color());
    // Wipes out the two pixels of the frame's edge beside the tab, so that tab and page look like
    // one surface. The fill stops short of the tab's own highlight and shadow columns, which stay
    // visible.
    if (Bottom) C->FillRect({R.Left + 1, Frame.Bottom - 2, R.Right - 2, Frame.Bottom});
    else C->FillRect({R.Left + 1, Frame.Top, R.Right - 2, Frame.Top + 2});
  }
  if (FScrollerShown) {
    const TRect S = ScrollerRect();
    TRect Back{S.Left, S.Top, S.Left + ScrollerWidth, S.Bottom};
    TRect Forward{S.Left + ScrollerWidth, S.Top, S.Right, S.Bottom};
    // The back arrow is greyed when the strip is already at its first tab.
    DrawFrameControl(C->Handle(), &Back, DFC_SCROLL, DFCS_SCROLLLEFT | (FFirstTab == 0 ? DFCS_INACTIVE : 0));
    DrawFrameControl(C->Handle(), &Forward, DFC_SCROLL, DFCS_SCROLLRIGHT);
  }
}

// ---------------------------------------------------------------------------------------------
// TTabSheet

FW_PUBLISHED(TTabSheet) {
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TTabSheet::IsFontStored);
  p.Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(0);
  // Not written to the stream, because the order in which GetChildren hands out the pages already
  // carries it.
  p.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TTabSheet::IsShowHintStored);
  p.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true);
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
  p.Event("OnHide", &TTabSheet::OnHide);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
  p.Event("OnResize", &TControl::OnResize);
  p.Event("OnShow", &TTabSheet::OnShow);
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csNoDesignVisible});
  SetAlign(alClient);
  // A page starts hidden, and ChangeActivePage shows it when it becomes the active one.
  SetVisible(false);
  SetParentColor(true);
}

TTabSheet::~TTabSheet() {
  // Skipped when the page control went first, as its destructor has already cleared this pointer.
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (FPageControl == Value) return;
  // Only the parent is changed here. The page control learns of it through CM_CONTROLCHANGE, and
  // its InsertPage and RemovePage keep FPageControl and the list in step.
  SetParent(Value);
}

// The position among all pages, with or without a tab, or -1 for a page that belongs to no page
// control. TabIndex counts differently.
int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& Pages = FPageControl->FPages;
  return int(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (!FPageControl) return;
  const int Last = FPageControl->PageCount() - 1;
  // MovePage inserts at the index without checking it, so the range has to be enforced here. With
  // three pages 0 to 2 are accepted.
  if (Value < 0 || Value > Last) throw EInvalidOperation(Format(SPageIndexError, Value, Last));
  FPageControl->MovePage(this, Value);
}

// The position among the tabs on show, or -1 if this page has none. With pages A, B and C and the
// tab of B hidden, C has PageIndex 2 but TabIndex 1. VisiblePage is the way back.
int TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  int N = 0;
  for (TTabSheet* Page : FPageControl->FPages) {
    if (Page == this) return N;
    if (Page->FTabVisible) ++N;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  // Set before the search below, so that FindNextPage no longer counts this page as one with a
  // tab. If no other page has a tab, the result is nullptr and no page is active.
  FTabVisible = Value;
  if (!FPageControl) return;
  // The chosen page whose tab goes away gives way to the next one that has a tab.
  if (!Value && FPageControl->ActivePage() == this) {
    TTabSheet* Next = FPageControl->FindNextPage(this, true, true);
    FPageControl->ChangeActivePage(Next != this ? Next : nullptr);
  }
  FPageControl->TabsChanged();
}

void TTabSheet::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::DoShow() {
  if (OnShow.Assigned()) OnShow(this);
}

void TTabSheet::DoHide() {
  if (OnHide.Assigned()) OnHide(this);
}

void TTabSheet::WndProc(TMessage& Message) {
  // The inherited handling goes first, so that Visible and the caption are settled before they are
  // acted on here.
  TWinControl::WndProc(Message);
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      // A new caption changes the width of the tab, and with several rows perhaps the number of
      // rows, so the whole strip is laid out again.
      if (FPageControl) FPageControl->TabsChanged();
      break;
    case CM_VISIBLECHANGED:
      if (Visible()) DoShow();
      else DoHide();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// TPageControl

FW_PUBLISHED(TPageControl) {
  p.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::PublishedActivePage);
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TPageControl::IsFontStored);
  p.Property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(false);
  p.Property("Images", &TPageControl::Images, &TPageControl::SetImages);
  p.Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TPageControl::IsShowHintStored);
  p.Property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0);
  PublishTabProps(p, true);
  p.Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition).Default(tpTop);
  p.Property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).Default(0);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  p.Event("OnChange", &TPageControl::OnChange);
  p.Event("OnChanging", &TPageControl::OnChanging);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
  p.Event("OnResize", &TControl::OnResize);
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

// The pages are the parent's children and go with it; they must not call back into a page
// control that is half gone.
TPageControl::~TPageControl() {
  for (TTabSheet* Page : FPages) Page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

// ---- Pages --------------------------------------------------------------------------------------

TTabSheet* TPageControl::Pages(int Index) const {
  // The index counts all pages, also those without a tab, and one out of range raises EListError.
  if (Index < 0 || Index >= PageCount()) throw EListError(Format(SListIndexError, Index));
  return FPages[size_t(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
  // A page already in the list is left where it is, so a repeated notice does no harm.
  if (std::find(FPages.begin(), FPages.end(), Page) != FPages.end()) return;
  FPages.push_back(Page);
  Page->FPageControl = this;
  // The first page that has a tab becomes active, and later ones are hidden. While the stream is
  // read neither happens, because the wanted page may still be to come; Loaded settles it.
  if (!FActivePage && !IsLoading() && Page->TabVisible()) ChangeActivePage(Page);
  else if (Page != FActivePage && !IsLoading()) Page->SetVisible(false);
  TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto It = std::find(FPages.begin(), FPages.end(), Page);
  if (It == FPages.end()) return;
  // Looked up before the page is erased, as the search starts from its place in the list.
  TTabSheet* Next = Page == FActivePage ? FindNextPage(Page, true, true) : nullptr;
  FPages.erase(It);
  Page->FPageControl = nullptr;
  if (Page == FActivePage) {
    // Cleared first so that ChangeActivePage sees no old page and doesn't try to hide the one that
    // is leaving, which may be in the middle of its destruction. When it was the only page with a
    // tab, the search comes round to the page itself, and then no page becomes active.
    FActivePage = nullptr;
    if (Next != Page && !IsDestroying()) ChangeActivePage(Next);
  }
  TabsChanged();
}

// NewIndex is the position after the page has been taken out: moving A to 2 in A, B, C gives B, C,
// A. The active page is kept by pointer, so it stays active wherever it ends up.
void TPageControl::MovePage(TTabSheet* Page, int NewIndex) {
  auto It = std::find(FPages.begin(), FPages.end(), Page);
  if (It == FPages.end()) return;
  FPages.erase(It);
  FPages.insert(FPages.begin() + NewIndex, Page);
  TabsChanged();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
  // A negative index means no active page. One that is too large raises the list error in Pages.
  if (Value < 0) {
    ChangeActivePage(nullptr);
    return;
  }
  ChangeActivePage(Pages(Value));
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  // nullptr is accepted and leaves no page active. A page of another page control is refused,
  // since its place and tab index would come from the wrong list.
  if (Page && Page->FPageControl != this) throw EInvalidOperation(Format(SNotPageOf, Page->Name(), Name()));
  ChangeActivePage(Page);
}

// The stream's reference: read before the pages know their page control when the stream
// comes from elsewhere, so it only records the page until Loaded.
void TPageControl::PublishedActivePage(TTabSheet* Page) {
  if (IsLoading()) {
    FActivePage = Page;
    return;
  }
  SetActivePage(Page);
}

// The single place where the active page changes once loading is over. It doesn't fire OnChanging
// or OnChange; ChooseTab and SelectNextPage do that around it, so setting ActivePage in code stays
// silent apart from OnShow and OnHide of the pages.
void TPageControl::ChangeActivePage(TTabSheet* Page) {
  if (Page == FActivePage) return;
  TTabSheet* Old = FActivePage;
  // The focus leaves a page that goes out of sight.
  TCustomForm* Form = GetParentForm(this);
  // Must be found out before the old page is hidden, while the focus can still be inside it.
  const bool FocusInOld = Old && Form && Form->ActiveControl() && Old->ContainsControl(Form->ActiveControl());
  // Set before the pages are shown and hidden, so that their OnShow and OnHide handlers already
  // see the new active page.
  FActivePage = Page;
  if (Page) {
    // The new page is raised and shown before the old one is hidden, so the display area doesn't
    // stand empty in between.
    Page->BringToFront();
    Page->SetVisible(true);
  }
  // The OnShow handler of the new page may have removed the old one, so it is touched only if its
  // address is still in the list.
  if (Old && std::find(FPages.begin(), FPages.end(), Old) != FPages.end()) Old->SetVisible(false);
  if (FocusInOld && CanFocus()) SetFocus();
  TabsChanged();
}

// Goes round the list in a circle. The starting page is tested last, so it can come back as the
// result when no other page fits; callers must expect that. The result is nullptr when no page
// fits at all.
TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const {
  const int Count = PageCount();
  if (Count == 0) return nullptr;
  int Start = int(std::find(FPages.begin(), FPages.end(), CurPage) - FPages.begin());
  // CurPage is nullptr or not in the list. The start is chosen so that the first step lands on an
  // end: with three pages, forward from 2 goes to 0 and backward from 0 goes to 2.
  if (Start >= Count) Start = GoForward ? Count - 1 : 0;
  int I = Start;
  do {
    I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TTabSheet* Page = FPages[size_t(I)];
    if (!CheckTabVisible || Page->TabVisible()) return Page;
  } while (I != Start);
  return nullptr;
}

// Behaves like a choice made by the user: OnChanging may refuse it and OnChange follows it.
// Nothing happens when the search leads back to the active page.
void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
  TTabSheet* Page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
  if (!Page || Page == FActivePage) return;
  TComponentGuard Guard(this);
  if (!CanChange() || !Guard.Alive()) return;
  ChangeActivePage(Page);
  Change();
}

// ---- Tabs ---------------------------------------------------------------------------------------

TTabSheet* TPageControl::VisiblePage(int TabIndex) const {
  // The index is counted down only on pages that have a tab, because && skips the decrement for
  // the others. With the tab of B hidden in A, B, C, index 1 drops to 0 at A and matches at C. A
  // negative index matches nothing.
  for (TTabSheet* Page : FPages)
    if (Page->TabVisible() && TabIndex-- == 0) return Page;
  return nullptr;
}

// Tabs, not pages: the inherited layout and drawing see only pages whose tab is visible, while
// PageCount counts them all.
int TPageControl::TabCount() const {
  return int(std::count_if(FPages.begin(), FPages.end(), [](TTabSheet* P) { return P->TabVisible(); }));
}

std::string TPageControl::TabCaption(int Index) const {
  const TTabSheet* Page = VisiblePage(Index);
  return Page ? Page->Caption() : std::string();
}

// -1 means no picture; the width and the drawing of a tab both test for an index of at least 0.
int TPageControl::TabImageIndex(int Index) const {
  const TTabSheet* Page = VisiblePage(Index);
  return Page ? Page->ImageIndex() : -1;
}

// Also -1 when the active page has no visible tab, which SetActivePage allows. No tab is then
// drawn as chosen.
int TPageControl::CurrentTab() const { return FActivePage ? FActivePage->TabIndex() : -1; }

void TPageControl::TabChosen(int Index) { ChangeActivePage(VisiblePage(Index)); }

// ---- Children and streaming ---------------------------------------------------------------------

void TPageControl::WndProc(TMessage& Message) {
  // Children come and go through this message. LParam is non-zero for one that arrives and 0 for
  // one that leaves. Controls that are not pages pass through without entering the list.
  if (Message.Msg == CM_CONTROLCHANGE) {
    auto* Control = reinterpret_cast<TControl*>(Message.WParam);
    // A page leaving may be half destroyed: it is found by its address, not its class.
    if (Message.LParam) {
      if (auto* Page = dyn_cast<TTabSheet>(Control)) InsertPage(Page);
    } else if (std::find(FPages.begin(), FPages.end(), Control) != FPages.end()) {
      RemovePage(static_cast<TTabSheet*>(Control));
    }
  }
  TCustomTabControl::WndProc(Message);
}

// The pages in page order (the stream's child order), then the other children.
void TPageControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TTabSheet* Page : FPages)
    if (Page->Owner() == Root) Proc(Page);
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    if (C->Owner() == Root && std::find(FPages.begin(), FPages.end(), C) == FPages.end()) Proc(C);
  }
}

void TPageControl::Loaded() {
  TCustomTabControl::Loaded();
  TTabSheet* Wanted = FActivePage;
  // The stream may have named a page that never became one of ours. It is dropped, and the first
  // page with a tab takes its place.
  if (Wanted && Wanted->FPageControl != this) Wanted = nullptr;
  if (!Wanted) Wanted = FindNextPage(nullptr, true, true);
  // Cleared so that ChangeActivePage doesn't take the recorded page for one already active and
  // return before showing it.
  FActivePage = nullptr;
  for (TTabSheet* Page : FPages)
    if (Page != Wanted) Page->SetVisible(false);
  ChangeActivePage(Wanted);
}

}  // namespace fw
