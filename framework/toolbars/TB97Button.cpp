// TToolbarButton97: pressing, the groups of buttons of one parent, the flat look that shows a
// frame while the mouse is over it, the dropdown menu; and TToolbarSep97, the separator.
#include "framework/toolbars/TB97.h"

#include "framework/toolbars/TB97Detail.h"
#include "framework/ui/Menus.h"
#include "framework/ui/UiConsts.h"
#include "framework/win/WinGdi.h"

namespace fw {

using namespace toolbars_detail;

namespace {

constexpr int DropdownArrowWidth = 9;   // the strip at the right that holds the arrow

}  // namespace

// ---- TToolbarButton97 ---------------------------------------------------------------------------

FW_PUBLISHED(TToolbarButton97) {
  p.Property("AllowAllUp", &TToolbarButton97::AllowAllUp, &TToolbarButton97::SetAllowAllUp).Default(false);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  // The constructor sets clBtnFace and ParentColor to the same values as the defaults given here,
  // so change both places together.
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace).Stored(&TToolbarButton97::IsColorStored);
  p.Property("DisplayMode", &TToolbarButton97::DisplayMode, &TToolbarButton97::SetDisplayMode).Default(dmBoth);
  p.Property("Down", &TToolbarButton97::Down, &TToolbarButton97::SetDown).Default(false);
  p.Property("DropdownArrow", &TToolbarButton97::DropdownArrow, &TToolbarButton97::SetDropdownArrow).Default(true);
  p.Property("DropdownMenu", &TToolbarButton97::DropdownMenu, &TToolbarButton97::SetDropdownMenu);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TToolbarButton97::IsFontStored);
  p.Property("Glyph", &TToolbarButton97::Glyph, &TToolbarButton97::SetGlyph);
  p.Property("GroupIndex", &TToolbarButton97::GroupIndex, &TToolbarButton97::SetGroupIndex).Default(0);
  p.Property("Layout", &TToolbarButton97::Layout, &TToolbarButton97::SetLayout).Default(blGlyphLeft);
  p.Property("Margin", &TToolbarButton97::Margin, &TToolbarButton97::SetMargin).Default(-1);
  p.Property("NumGlyphs", &TToolbarButton97::NumGlyphs, &TToolbarButton97::SetNumGlyphs)
      .Type(NumGlyphsTypeInfo())
      .Default(1);
  p.Property("Opaque", &TToolbarButton97::Opaque, &TToolbarButton97::SetOpaque).Default(true);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TToolbarButton97::IsShowHintStored);
  p.Property("Spacing", &TToolbarButton97::Spacing, &TToolbarButton97::SetSpacing).Default(4);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnDblClick", &TControl::OnDblClick);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
}

TToolbarButton97::TToolbarButton97(TComponent* AOwner)
    : TGroupButton(AOwner), FGlyph(std::make_unique<TButtonGlyph>()) {
  // The button owns the glyph, so the handler bound to this button goes away with it. A change
  // inside the glyph then repaints the button without passing through SetGlyph.
  FGlyph->OnChange = Bind<&TToolbarButton97::GlyphChanged>(this);
  // csCaptureMouse keeps mouse moves coming while the press is dragged off the button, which
  // MouseMove relies on. csOpaque has to agree with FOpaque; SetOpaque changes the two together.
  SetControlStyle({csCaptureMouse, csClickEvents, csOpaque});
  SetColor(clBtnFace);
  // Comes after SetColor, so the button ends up following its parent's colour whatever setting a
  // colour did to that flag.
  SetParentColor(true);
  SetBounds(0, 0, 23, 22);
}

TToolbarButton97::~TToolbarButton97() = default;

// SetDropdownMenu asks for this call. Without it FDropdownMenu would still point at a destroyed
// menu, which the next press would open. The repaint takes the arrow away.
void TToolbarButton97::Notification(TComponent* AComponent, TOperation Operation) {
  TGroupButton::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDropdownMenu) {
    FDropdownMenu = nullptr;
    Invalidate();
  }
}

void TToolbarButton97::GlyphChanged(TObject*) { Invalidate(); }

// ---- Group --------------------------------------------------------------------------------------

// A click puts a group button down, or up again where the group allows all up, before OnClick.
void TToolbarButton97::Click() {
  // Group index 0 is a plain push button that a click never leaves down.
  if (GroupIndex() != 0) {
    if (!Down()) SetDown(true);
    else if (AllowAllUp()) SetDown(false);
  }
  // Reached even when the state did not change: clicking a down button without AllowAllUp leaves
  // it down and still counts as a click.
  TGroupButton::Click();
}

// ---- Mouse --------------------------------------------------------------------------------------

void TToolbarButton97::SetPressed(bool Value) {
  // MouseMove calls this for every move while tracking, so the early return keeps the button from
  // repainting each time.
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

void TToolbarButton97::SetMouseInControl(bool Value) {
  if (FMouseInControl == Value) return;
  FMouseInControl = Value;
  Invalidate();
}

void TToolbarButton97::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGroupButton::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // A button with a menu opens it on the press and never starts tracking, whether or not the arrow
  // is shown. Nothing may touch the button after the call, since it can be destroyed while the
  // menu is open.
  if (FDropdownMenu) {
    ShowDropdownMenu();
    return;
  }
  FTracking = true;
  SetPressed(true);
}

void TToolbarButton97::MouseMove(TShiftState Shift, int X, int Y) {
  TGroupButton::MouseMove(Shift, X, Y);
  // FTracking stays set when the mouse leaves. On a 23 by 22 button, dragging to (30, 5) lifts it
  // and coming back to (5, 5) presses it again.
  if (FTracking) SetPressed(ClientRect().Contains({X, Y}));
}

void TToolbarButton97::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGroupButton::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FTracking = false;
  SetPressed(false);
}

// The menu comes up below the button, which shows pressed until it closes; the press that
// opened it is then over (the menu took the release).
void TToolbarButton97::ShowDropdownMenu() {
  TPopupMenu* Menu = FDropdownMenu;
  if (!Menu) return;
  // Code run from the menu may destroy this button before Popup returns, so members are used
  // afterwards only if the guard still reports it alive.
  TComponentGuard Guard(this);
  // The press captured the mouse for the button; the menu needs that input for itself.
  SetMouseCapture(false);
  SetPressed(true);
  // Paints the pressed look now, before Popup holds up this method until the menu closes.
  Update();
  const TPoint Corner = ClientToScreen({0, Height()});
  Menu->Popup(Corner.X, Corner.Y);
  if (!Guard.Alive()) return;
  // The button never saw the release, so without this it would still count as held down with a
  // click pending.
  SetControlState(ControlState() - TControlState{csLButtonDown, csClicked});
  SetPressed(false);
}

void TToolbarButton97::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER: SetMouseInControl(true); break;
    case CM_MOUSELEAVE: SetMouseInControl(false); break;
    default: break;
  }
  TGroupButton::WndProc(Message);
}

// ---- Look ---------------------------------------------------------------------------------------

void TToolbarButton97::SetDisplayMode(TButtonDisplayMode Value) {
  if (FDisplayMode == Value) return;
  FDisplayMode = Value;
  Invalidate();
}

void TToolbarButton97::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TToolbarButton97::SetMargin(int Value) {
  // The limits apply before the comparison, so a value that ends up equal to the current margin
  // causes no repaint. The result is never below -1.
  Value = std::max(-1, ClampControlBound(Value));
  if (FMargin == Value) return;
  FMargin = Value;
  Invalidate();
}

void TToolbarButton97::SetSpacing(int Value) {
  Value = ClampControlBound(Value);
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TToolbarButton97::SetOpaque(bool Value) {
  if (FOpaque == Value) return;
  FOpaque = Value;
  // csOpaque promises that the control covers its whole area. Paint fills the background only when
  // FOpaque is set, so a stale flag would leave old pixels behind the content.
  TControlStyle Style = ControlStyle();
  if (Value) Style.Include(csOpaque);
  else Style.Exclude(csOpaque);
  SetControlStyle(Style);
  Invalidate();
}

void TToolbarButton97::SetDropdownArrow(bool Value) {
  if (FDropdownArrow == Value) return;
  FDropdownArrow = Value;
  Invalidate();
}

void TToolbarButton97::SetDropdownMenu(TPopupMenu* Value) {
  if (FDropdownMenu == Value) return;
  FDropdownMenu = Value;
  // An earlier menu may still send its notice, but Notification compares against the current one
  // and ignores it.
  if (Value) Value->FreeNotification(this);
  Invalidate();
}

bool TToolbarButton97::ShowsDropdownArrow() const { return FDropdownArrow && FDropdownMenu; }

TToolbarButton97::TFrameLook TToolbarButton97::FrameLook() const {
  // The order decides: a disabled button is flat even when down, except in the designer, where the
  // remaining cases apply and an idle button is raised so its edges can be seen.
  if (!Enabled() && !IsDesigning()) return TFrameLook::Flat;
  if (FPressed || Down()) return TFrameLook::Sunken;
  return FMouseInControl || IsDesigning() ? TFrameLook::Raised : TFrameLook::Flat;
}

// A down button that is neither pressed nor under the mouse shows the checker of the face and
// highlight colours inside its sunken frame.
void TToolbarButton97::Paint() {
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  if (FOpaque) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
  }
  const TFrameLook Look = FrameLook();
  if (Look == TFrameLook::Raised) DrawRing(C, R, clBtnHighlight, clBtnShadow);
  if (Look == TFrameLook::Sunken) DrawRing(C, R, clBtnShadow, clBtnHighlight);
  // One pixel in on each side, so the checker does not cover the ring.
  const TRect Inner = R.Inflate(-1, -1);
  if (Down() && !FPressed && !FMouseInControl && Enabled()) {
    const HDC DC = C->Handle();
    const HBRUSH Checker = CreateHalftoneBrush();
    // The halftone brush takes its two colours from the device context's text and background
    // colours. They are put back afterwards because the canvas goes on using the same context.
    const COLORREF OldText = SetTextColor(DC, COLORREF(ColorToRGB(clBtnFace)));
    const COLORREF OldBack = SetBkColor(DC, COLORREF(ColorToRGB(clBtnHighlight)));
    FillRect(DC, &Inner, Checker);
    SetTextColor(DC, OldText);
    SetBkColor(DC, OldBack);
    // A brush is made for each such paint, so leaving it undeleted would use up GDI handles.
    DeleteObject(Checker);
  }
  C->SetFont(Font());
  // Keeps text from painting a solid box over the checker.
  C->Brush()->SetStyle(bsClear);
  DrawContent(C, Inner, Look == TFrameLook::Sunken ? TPoint{1, 1} : TPoint{0, 0});
}

void TToolbarButton97::DrawContent(TCanvas* ACanvas, const TRect& Rect, TPoint Offset) {
  TRect Content = Rect;
  if (ShowsDropdownArrow()) {
    Content.Right -= DropdownArrowWidth;
    // Centres an arrow 5 wide and 3 high in the strip. For a 23 by 22 button, Rect is (1, 1, 22,
    // 21), Content.Right becomes 13, X is 15 and Y is 9. The rows are then 5, 3 and 1 pixels wide,
    // pointing down.
    const int X = Content.Right + (DropdownArrowWidth - 5) / 2 + Offset.X;
    const int Y = Rect.Top + (Rect.Height() - 3) / 2 + Offset.Y;
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(Enabled() ? clBtnText : clBtnShadow);
    for (int I = 0; I < 3; ++I) ACanvas->FillRect({X + I, Y + I, X + 5 - I, Y + I + 1});
    ACanvas->Brush()->SetStyle(bsClear);
  }
  // The first match wins: disabled hides pressed, and pressed hides down.
  const TButtonState State = !Enabled() ? bsDisabled : FPressed ? bsDown : Down() ? bsExclusive : bsUp;
  const std::string Text = FDisplayMode == dmGlyphOnly ? std::string() : Caption();
  if (FDisplayMode == dmTextOnly) {
    // An empty glyph goes through the same layout code, so text-only buttons honour margin and
    // spacing while the stored glyph stays untouched.
    TButtonGlyph NoGlyph;
    NoGlyph.Draw(ACanvas, Content, Offset, Text, FLayout, FMargin, FSpacing, State);
  } else {
    FGlyph->Draw(ACanvas, Content, Offset, Text, FLayout, FMargin, FSpacing, State);
  }
}

// ---- TToolbarSep97 ------------------------------------------------------------------------------

FW_PUBLISHED(TToolbarSep97) {
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
}

TToolbarSep97::TToolbarSep97(TComponent* AOwner) : TGraphicControl(AOwner) {
  // No style flags at all, csOpaque included, since Paint draws just the line and leaves the rest
  // to what lies behind.
  SetControlStyle({});
  SetBounds(0, 0, SeparatorSize, 22);
}

void TToolbarSep97::Paint() {
  const auto* Toolbar = dyn_cast<TToolbar97>(Parent());
  // Any parent other than a vertical toolbar gets the upright line.
  const bool InColumn = Toolbar && Toolbar->Orientation() == TToolbarOrientation::Vertical;
  const int W = Width(), H = Height();
  // The line is 2 pixels thick about the middle and stops 1 pixel short of each end: with H = 6 it
  // covers rows 2 and 3.
  if (InColumn) DrawEtchedLine(Canvas(), {1, H / 2 - 1, W - 1, H / 2 + 1});
  else DrawEtchedLine(Canvas(), {W / 2 - 1, 1, W / 2 + 1, H - 1});
}

}  // namespace fw
