// Scrolling controls: the settings of their scroll bars, the ranges that follow the children,
// scrolling by moving the children, and the scroll box.
#include "framework/controls/ScrollBox.h"

#include "framework/ui/ControlKit.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// TControlScrollBar

FW_PUBLISHED(TControlScrollBar) {
  p.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
  p.Property("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).Default(0);
  p.Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0);
  // With AutoScroll on, the range is computed from the children, so only a range set by hand is
  // worth storing.
  p.Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange)
      .Default(0)
      .Stored(&TControlScrollBar::IsRangeStored);
  p.Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(false);
  p.Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true);
}

// Runs while the control itself is still being constructed, so it only stores the pointer and
// calls nothing on it.
TControlScrollBar::TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind)
    : FControl(Control), FKind(Kind) {}

void TControlScrollBar::Assign(TPersistent* Source) {
  auto* Other = dyn_cast<TControlScrollBar>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  // These fields are copied without their setters; the SetRange call below runs UpdateScrollBars,
  // which picks up the new visibility.
  FIncrement = Other->FIncrement;
  FMargin = Other->FMargin;
  FTracking = Other->FTracking;
  FVisible = Other->FVisible;
  // The range goes before the position, because SetPosition clamps to it.
  SetRange(Other->FRange);
  SetPosition(Other->FPosition);
}

// Excludes the room taken by bars that currently show, so the result changes when a bar appears or
// goes.
int TControlScrollBar::ControlSize() const {
  return FKind == sbHorizontal ? FControl->ClientWidth() : FControl->ClientHeight();
}

// A range of 500 in a client of 200 can scroll to 300; content that fits cannot scroll at all.
int TControlScrollBar::MaxPosition() const { return std::max(0, FRange - ControlSize()); }

bool TControlScrollBar::IsScrollBarVisible() const { return FVisible && FRange > ControlSize(); }

bool TControlScrollBar::IsRangeStored() const { return !FControl->AutoScroll(); }

// Moving the position moves the children the other way; a stream's value is taken as it is
// and applied when the control is loaded.
void TControlScrollBar::SetPosition(int Value) {
  if (FControl->IsLoading()) {
    FPosition = Value;
    return;
  }
  Value = std::clamp(Value, 0, MaxPosition());
  if (Value == FPosition) return;
  // Going from 30 to 50 gives -20, so the children move 20 pixels towards the start.
  const int Delta = FPosition - Value;
  FPosition = Value;
  // ScrollBy moves only the children, so FPosition is already updated; UpdateScrollBars then
  // passes it to the drawn bar.
  FControl->ScrollBy(FKind == sbHorizontal ? Delta : 0, FKind == sbVertical ? Delta : 0);
  FControl->UpdateScrollBars();
}

void TControlScrollBar::SetRange(int Value) {
  // A range set by hand lasts only while AutoScroll is off; otherwise the next CalcAutoRange
  // replaces it.
  FRange = std::max(0, Value);
  FControl->UpdateScrollBars();
}

// The lower limit of 1 makes an arrow press ask for a move of at least one pixel.
void TControlScrollBar::SetIncrement(int Value) { FIncrement = std::clamp(Value, 1, 32767); }

void TControlScrollBar::SetMargin(int Value) {
  // The margin is part of the automatic range, so that has to be computed again; with AutoScroll
  // off the call returns at once.
  FMargin = std::clamp(Value, 0, MaxControlBound);
  FControl->CalcAutoRange();
}

void TControlScrollBar::SetVisible(bool Value) {
  // Hiding the bar also scrolls its direction back to 0, which UpdateScrollBars does for a bar
  // that is not shown.
  FVisible = Value;
  FControl->UpdateScrollBars();
}

// Steps past either end need no check here, since SetPosition clamps them. A page is the visible
// client size.
void TControlScrollBar::ScrollMessage(TScrollCode Code, int Pos) {
  switch (Code) {
    case TScrollCode::LineUp: SetPosition(FPosition - FIncrement); break;
    case TScrollCode::LineDown: SetPosition(FPosition + FIncrement); break;
    case TScrollCode::PageUp: SetPosition(FPosition - ControlSize()); break;
    case TScrollCode::PageDown: SetPosition(FPosition + ControlSize()); break;
    case TScrollCode::Track:
      // Without Tracking only the thumb moves during a drag, and the content follows once, when
      // Position arrives on release.
      if (FTracking) SetPosition(Pos);
      break;
    case TScrollCode::Position: SetPosition(Pos); break;
    case TScrollCode::EndScroll: break;
  }
}

// ---------------------------------------------------------------------------------------------
// TScrollingWinControl

FW_PUBLISHED(TScrollingWinControl) {}

// The callback goes to Scroll, then to the setting object's SetPosition, which moves the children
// and sends the new position back to the drawn bar through UpdateScrollBars.
TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)),
      FWindowBars(std::make_unique<TWindowScrollBars>(
          this, [this](TScrollBarKind Kind, TScrollCode Code, int Pos) { Scroll(Kind, Code, Pos); })) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value) {
  if (FAutoScroll == Value) return;
  FAutoScroll = Value;
  // Turning it on replaces the range with the children's extent; turning it off keeps the last
  // computed range.
  if (Value) CalcAutoRange();
  else UpdateScrollBars();
}

void TScrollingWinControl::CreateWnd() {
  TWinControl::CreateWnd();
  // Settings made before the window existed had no effect on the bars, because UpdateScrollBars
  // returns without a handle; they are applied here.
  UpdateScrollBars();
}

// Aligned children are placed in the whole scrolled area, not only the part that shows.
void TScrollingWinControl::AdjustClientRect(TRect& Rect) {
  TWinControl::AdjustClientRect(Rect);
  const int Width = std::max(FHorzScrollBar->Range(), Rect.Width());
  const int Height = std::max(FVertScrollBar->Range(), Rect.Height());
  // With a client 100 high, a vertical range of 500 and position 50, the area starts 50 pixels
  // above the client and is 500 high.
  Rect = Bounds(Rect.Left - FHorzScrollBar->Position(), Rect.Top - FVertScrollBar->Position(), Width, Height);
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // The range has to be current before the children are placed. During ScrollBy this call returns
  // at once.
  CalcAutoRange();
  TWinControl::AlignControls(AControl, Rect);
}

// The extent of the visible children in unscrolled coordinates, plus the margin: controls
// aligned to the far side or the whole client do not extend it.
void TScrollingWinControl::CalcAutoRange() {
  // While ScrollBy runs, the position is already new but some children are not yet moved, so an
  // extent measured then would be wrong.
  if (!FAutoScroll || IsLoading() || FScrolling) return;
  int Right = 0, Bottom = 0;
  for (int I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    if (C == FRemoving || !C->IsVisibleOrDesigned()) continue;
    // Adding the position undoes the scrolling: a child at 20 with position 30 counts as 50. A
    // left-aligned child extends only the width and a top-aligned one only the height.
    if (C->Align() == alNone || C->Align() == alLeft)
      Right = std::max(Right, FHorzScrollBar->Position() + C->Left() + C->Width());
    if (C->Align() == alNone || C->Align() == alTop)
      Bottom = std::max(Bottom, FVertScrollBar->Position() + C->Top() + C->Height());
  }
  // Both ranges are written directly rather than through SetRange, so the bars are updated once,
  // with the two new values together. The margin is left out when there is no extent.
  FHorzScrollBar->FRange = Right > 0 ? Right + FHorzScrollBar->Margin() : 0;
  FVertScrollBar->FRange = Bottom > 0 ? Bottom + FVertScrollBar->Margin() : 0;
  UpdateScrollBars();
}

// Which bars show follows from the client size without any bar: a bar needed there shows,
// and the room it takes may make the other one needed too.
void TScrollingWinControl::UpdateScrollBars() {
  // Showing or hiding a bar resizes the client area, and the resulting WM_SIZE calls this method
  // again; the flag stops that inner call.
  if (FUpdatingBars || !HandleAllocated() || IsLoading()) return;
  FUpdatingBars = true;
  TWindowScrollBars& Bars = *FWindowBars;
  const int VBar = GetSystemMetrics(SM_CXVSCROLL);
  const int HBar = GetSystemMetrics(SM_CYHSCROLL);
  const int FullWidth = ClientWidth() + (Bars.Visible(sbVertical) ? VBar : 0);
  const int FullHeight = ClientHeight() + (Bars.Visible(sbHorizontal) ? HBar : 0);
  TControlScrollBar& H = *FHorzScrollBar;
  TControlScrollBar& V = *FVertScrollBar;
  // With a full client of 200 by 100, bars of 17 and ranges of 190 and 150, only the vertical bar
  // is needed at first. It leaves a width of 183, which is less than 190, so the horizontal bar
  // shows too.
  bool ShowH = H.Visible() && H.Range() > FullWidth;
  bool ShowV = V.Visible() && V.Range() > FullHeight;
  if (ShowH && !ShowV) ShowV = V.Visible() && V.Range() > FullHeight - HBar;
  if (ShowV && !ShowH) ShowH = H.Visible() && H.Range() > FullWidth - VBar;
  // Has to be worked out before SetVisible changes what it compares with.
  const bool Changed = ShowH != Bars.Visible(sbHorizontal) || ShowV != Bars.Visible(sbVertical);
  // Both bars are switched before the loop, so that ControlSize and MaxPosition there see the
  // final client size.
  Bars.SetVisible(sbHorizontal, ShowH);
  Bars.SetVisible(sbVertical, ShowV);
  // A bar that goes takes the scrolling with it; the others keep within their new ranges.
  for (TControlScrollBar* Bar : {&H, &V}) {
    const bool Shown = Bar == &H ? ShowH : ShowV;
    const int Target = Shown ? std::clamp(Bar->Position(), 0, Bar->MaxPosition()) : 0;
    if (Target != Bar->Position()) {
      const int Delta = Bar->Position() - Target;
      Bar->FPosition = Target;
      ScrollBy(Bar == &H ? Delta : 0, Bar == &V ? Delta : 0);
    }
    const TScrollBarKind Kind = Bar->Kind();
    // Range is a size, but the bar's maximum is inclusive, hence the -1: range 500 and client 200
    // give 499 - 200 + 1 = 300, the same limit as MaxPosition here. The range goes first because
    // the bar clamps positions to it.
    Bars.SetRange(Kind, 0, std::max(0, Bar->Range() - 1), Bar->ControlSize());
    Bars.SetPosition(Kind, Bar->Position());
  }
  // Cleared before Realign, which leads through CalcAutoRange back into this method. Realigning
  // only after a change lets that circle come to rest.
  FUpdatingBars = false;
  if (Changed) Realign();
}

// Moves the children and nothing else: the caller must change FPosition by the opposite amount, or
// the positions and the computed range no longer match.
void TScrollingWinControl::ScrollBy(int DX, int DY) {
  if (DX == 0 && DY == 0) return;
  FScrolling = true;
  // Keeps each single move from starting a realignment of all the children.
  DisableAlign();
  try {
    for (int I = 0; I < ControlCount(); ++I) {
      TControl* C = Controls(I);
      C->SetBounds(C->Left() + DX, C->Top() + DY, C->Width(), C->Height());
    }
  } catch (...) {
    // Both ways out clear the flag before EnableAlign, so that a realignment it starts can compute
    // the range again.
    FScrolling = false;
    EnableAlign();
    throw;
  }
  FScrolling = false;
  EnableAlign();
  Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  if (!AControl || AControl == this || !ContainsControl(AControl)) return;
  // Goes through screen coordinates because the control may sit several parents deep.
  const TPoint TopLeft = ScreenToClient(AControl->ClientToScreen({0, 0}));
  TRect R = Bounds(TopLeft.X, TopLeft.Y, AControl->Width(), AControl->Height());
  R = {R.Left - FHorzScrollBar->Margin(), R.Top - FVertScrollBar->Margin(),
       R.Right + FHorzScrollBar->Margin(), R.Bottom + FVertScrollBar->Margin()};
  const auto Fit = [](TControlScrollBar& Bar, int Start, int End, int Size) {
    if (Start < 0) Bar.SetPosition(Bar.Position() + Start);
    else if (End > Size) Bar.SetPosition(Bar.Position() + std::min(End - Size, Start));
  };
  Fit(*FHorzScrollBar, R.Left, R.Right, ClientWidth());
  Fit(*FVertScrollBar, R.Top, R.Bottom, ClientHeight());
}

void TScrollingWinControl::Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos) {
  (Kind == sbHorizontal ? FHorzScrollBar : FVertScrollBar)->ScrollMessage(Code, Pos);
}

void TScrollingWinControl::WMMouseWheel(TWMMouseWheel& Message) {
  // The wheel turns the vertical bar when that one shows and the horizontal one otherwise.
  TControlScrollBar& Bar = FWindowBars->Visible(sbVertical) ? *FVertScrollBar : *FHorzScrollBar;
  // The division comes first and counts whole notches, each worth three increments: one notch at
  // increment 8 scrolls 24 pixels, towards the start for a positive delta.
  Bar.SetPosition(Bar.Position() - Message.WheelDelta / WHEEL_DELTA * 3 * Bar.Increment());
  Message.Result = 1;
}

void TScrollingWinControl::WndProc(TMessage& Message) {
  const auto Inherited = [this](TMessage& M) { TWinControl::WndProc(M); };
  // The bars see each message first, since they need the non-client ones and, during a press, the
  // mouse and timer ones.
  if (FWindowBars->HandleMessage(Message, Inherited)) return;
  switch (Message.Msg) {
    case WM_MOUSEWHEEL: {
      TWMMouseWheel Wheel(Message);
      WMMouseWheel(Wheel);
      return;
    }
    case WM_SIZE:
      TWinControl::WndProc(Message);
      // Follows the base handling, because which bars show depends on the new client size.
      UpdateScrollBars();
      return;
    case CM_CONTROLCHANGE:
      // A child on its way out no longer counts, even when no realignment follows.
      TWinControl::WndProc(Message);
      if (Message.LParam == 0) {
        // Set for this one calculation, which skips the child by comparing the pointer without
        // looking into it.
        FRemoving = reinterpret_cast<TControl*>(Message.WParam);
        CalcAutoRange();
        FRemoving = nullptr;
      }
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

// ---------------------------------------------------------------------------------------------
// TScrollBox

FW_PUBLISHED(TScrollBox) {
  PublishControlProps(p);
  p.Property("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).Default(true);
  p.Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle)
      .Type(BorderStyleTypeInfo())
      .Default(bsSingle);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TScrollBox::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TScrollBox::IsFontStored);
  p.Property("HorzScrollBar", &TScrollBox::HorzScrollBar, &TScrollBox::SetHorzScrollBar);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TScrollBox::IsShowHintStored);
  PublishTabProps(p, false);
  p.Property("VertScrollBar", &TScrollBox::VertScrollBar, &TScrollBox::SetVertScrollBar);
  PublishMouseEvents(p);
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
  p.Event("OnResize", &TControl::OnResize);
}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetParentColor(true);
  SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() = default;

// The border is a style given when the window is created, so a change needs a new window;
// CreateWnd then sets up the scroll bars again.
void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TScrollBox::CreateParams(TCreateParams& Params) {
  TScrollingWinControl::CreateParams(Params);
  // Added after the base has filled in Params, so its own styles are kept. The sunken edge moves
  // the client area inwards, which ClientInWindow allows for by measuring the offset.
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

}  // namespace fw
