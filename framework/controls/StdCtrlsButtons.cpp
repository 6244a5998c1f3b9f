// The button controls: the pressing shared by push buttons, check boxes and radio buttons, the
// push button with its dialog roles, the check box and the radio button.
#include "framework/graphics/Graphics.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/controls/Glyphs.h"
#include "framework/controls/StdCtrls.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// The space between a check box or radio button mark and its caption.
constexpr int MarkSpacing = 4;

// Disabled wins over pressed, so a mark greyed out during a press doesn't look pushed in.
TMarkLook MarkLook(bool Enabled, bool Pressed) {
  if (!Enabled) return TMarkLook::Disabled;
  return Pressed ? TMarkLook::Pressed : TMarkLook::Normal;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TButtonControl

FW_PUBLISHED(TButtonControl) {}

TButtonControl::TButtonControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
  // Clicks come from Activate, after a press completed inside the control.
  SetControlStyle({csSetCaption, csDoubleClicks, csCaptureMouse});
  SetTabStop(true);
}

TButtonControl::~TButtonControl() = default;

// The font is set again on each paint, which is why CM_FONTCHANGED in WndProc needs no more than
// an Invalidate.
void TButtonControl::PaintWindow(HDC DC) {
  TPaintCanvas OnContext(FCanvas.get(), DC);
  FCanvas->SetFont(Font());
  Paint();
}

// FPressed is just the look; FMouseDown and FSpaceDown record what holds the button down.
// MouseMove calls this on every move of a press, and the early return limits the repaints to the
// moves that cross the edge of the control.
void TButtonControl::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

// Starts a press that MouseMove follows and MouseUp completes. A disabled control or another mouse
// button starts none, but the inherited handler runs in either case.
void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Enabled()) {
    if (CanFocus() && !Focused()) SetFocus();
    FMouseDown = true;   // csCaptureMouse holds the mouse until the button comes up
    SetPressed(ClientRect().Contains({X, Y}));
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
  // Dragging out of the control raises the button and dragging back pushes it in again. FMouseDown
  // stays set throughout, so the press is still pending while the button looks raised.
  if (FMouseDown) SetPressed(ClientRect().Contains({X, Y}));
  TWinControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Worked out before FMouseDown is cleared below, since it depends on it. A release outside the
  // client area ends the press without activating.
  const bool Completed = Button == mbLeft && FMouseDown && ClientRect().Contains({X, Y});
  if (Button == mbLeft && FMouseDown) {
    FMouseDown = false;
    // A space bar still held keeps the button down after the mouse lets go.
    SetPressed(FSpaceDown);
  }
  // The inherited MouseUp can run handlers that destroy this control, so the guard is asked before
  // Activate touches it.
  TComponentGuard Guard(this);
  TWinControl::MouseUp(Button, Shift, X, Y);
  if (Completed && Guard.Alive()) Activate();
}

void TButtonControl::KeyDown(WORD& Key, TShiftState Shift) {
  // The inherited call comes first because Key is a reference: a handler that sets it to 0 keeps
  // the space bar from starting a press.
  TWinControl::KeyDown(Key, Shift);
  // Space with Shift, Ctrl or Alt starts no press, and FSpaceDown filters out the repeats that
  // Windows sends while the key is held.
  if (Key == VK_SPACE && Shift.Empty() && !FSpaceDown) {
    FSpaceDown = true;
    SetPressed(true);
  }
}

void TButtonControl::KeyUp(WORD& Key, TShiftState Shift) {
  TWinControl::KeyUp(Key, Shift);
  // A space released here without having been pressed here, as when the focus arrived in between,
  // activates nothing.
  if (Key != VK_SPACE || !FSpaceDown) return;
  FSpaceDown = false;
  SetPressed(FMouseDown);
  // If the mouse is holding the button too, the activation is left to MouseUp.
  if (!FMouseDown) Activate();
}

// An accelerator activates at once, with no pressed look in between. A key that isn't in the
// caption, or a control that can't take the focus, goes the inherited way; Result 1 reports the
// key as handled.
void TButtonControl::CMDialogChar(TWMKey& Message) {
  if (!IsAccel(Message.CharCode, Caption()) || !CanFocus()) {
    TWinControl::CMDialogChar(Message);
    return;
  }
  SetFocus();
  Message.Result = 1;
  Activate();
}

// Draws the caption inside Rect and, with ShowFocus, a dotted box around the text itself. The box
// is adjusted for DT_VCENTER and DT_RIGHT but not for DT_CENTER, so a caller that centres
// horizontally passes false and draws its own, as TButton does. An empty caption gets no box.
void TButtonControl::DrawCaption(const TRect& Rect, UINT Format, bool ShowFocus) {
  TCanvas* C = FCanvas.get();
  TRect R = Rect;
  DrawCaptionText(C, Caption(), R, Format, Enabled());
  if (!ShowFocus || Caption().empty()) return;
  TRect Focus = Rect;
  DrawCaptionText(C, Caption(), Focus, Format | DT_CALCRECT, true);
  // DT_CALCRECT measures from the left and top: move the measured box where the text went.
  const int Spare = Rect.Height() - Focus.Height();
  // With a Rect 17 high and text 13 high, Spare is 4 and the box moves down by 2.
  if (Format & DT_VCENTER) Focus = Focus.Offset(0, Spare / 2);
  if (Format & DT_RIGHT) Focus = Focus.Offset(Rect.Right - Focus.Right, 0);
  // One pixel of air around the text, cut back where it would leave the control.
  Focus = IntersectRect(Focus.Inflate(1, 1), ClientRect());
  C->Brush()->SetColor(Color());
  C->DrawFocusRect(Focus);
}

void TButtonControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
      TWinControl::WndProc(Message);
      Invalidate();
      return;
    case WM_KILLFOCUS:
      TWinControl::WndProc(Message);
      // The key-up will go to another window, so a space press is dropped here without activating.
      // A mouse press goes on.
      FSpaceDown = false;
      SetPressed(FMouseDown);
      Invalidate();
      return;
    case WM_LBUTTONUP:
      // Releasing the mouse at the end of a press is not losing it.
      FReleasing = true;
      TWinControl::WndProc(Message);
      FReleasing = false;
      return;
    case WM_CAPTURECHANGED:
      TWinControl::WndProc(Message);
      // Losing the capture in mid-press, for instance to another window, cancels the press without
      // activating. During WM_LBUTTONUP the flag blocks this, because MouseUp still needs
      // FMouseDown to tell that the press was completed.
      if (FMouseDown && !FReleasing) {
        FMouseDown = false;
        SetPressed(FSpaceDown);
      }
      return;
    // Paint reads the caption, font, enabled state and colour afresh, so a repaint after the
    // inherited handling is enough.
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      TWinControl::WndProc(Message);
      Invalidate();
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

// ---------------------------------------------------------------------------------------------
// TButton

FW_PUBLISHED(TButton) {
  PublishControlProps(p);
  p.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TButton::IsFontStored);
  p.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(mrNone);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TButton::IsShowHintStored);
  // True agrees with the tab stop set in the TButtonControl constructor; TRadioButton passes false
  // to match its own.
  PublishTabProps(p, true);
  PublishMouseEvents(p);
  PublishKeyEvents(p);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // Added to the inherited style rather than replacing it, so the mouse capture that presses rely
  // on stays. csOpaque holds because PaintFace covers the whole client area.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
  SetColor(clBtnFace);
  SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

// The form gets the modal result before the inherited Click, so code run by the click finds it set
// and can still change it. It is written even when it is mrNone.
void TButton::Click() {
  TComponentGuard Guard(this);
  if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
  if (Guard.Alive()) TButtonControl::Click();
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  Invalidate();
}

// Tells whether Enter belongs to this button. The focused button has it; otherwise a default
// button has it unless the form's active control is some other TButton. With the focus in an edit
// the default button answers Enter, and moving to a plain button hands Enter to that one.
bool TButton::IsActive() const {
  if (Focused()) return true;
  if (!FDefault) return false;
  const TCustomForm* Form = GetParentForm(this);
  return !(Form && dyn_cast<TButton>(Form->ActiveControl()));
}

// A button taking or losing the focus takes Enter from the default buttons or gives it back:
// their black frames change.
void TButton::InvalidateDefaultButtons() {
  TCustomForm* Form = GetParentForm(this);
  if (!Form) return;
  // A walk with an explicit stack through all nested windowed controls, since a default button may
  // sit on a panel inside the form.
  std::vector<TWinControl*> Pending{Form};
  while (!Pending.empty()) {
    TWinControl* Container = Pending.back();
    Pending.pop_back();
    for (int I = 0; I < Container->ControlCount(); ++I) {
      auto* Child = dyn_cast<TWinControl>(Container->Controls(I));
      if (!Child) continue;
      if (auto* Button = dyn_cast<TButton>(Child); Button && Button->Default()) Button->Invalidate();
      Pending.push_back(Child);
    }
  }
}

// Enter clicks the button that IsActive names, Escape the one with FCancel set. Both need to come
// without modifier keys and to a button that can take the focus; otherwise the key goes on to the
// inherited handler.
void TButton::CMDialogKey(TWMKey& Message) {
  const bool Enter = Message.CharCode == VK_RETURN && IsActive();
  const bool Escape = Message.CharCode == VK_ESCAPE && FCancel;
  if ((Enter || Escape) && KeyDataToShiftState(Message.KeyData).Empty() && CanFocus()) {
    Message.Result = 1;
    Click();
    return;
  }
  TButtonControl::CMDialogKey(Message);
}

// The classic push button: a black frame when Enter belongs to it, then the raised bevel (or,
// pressed, a shadow frame), the face and the caption, and the dotted focus rectangle.
TRect TButton::PaintFace() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  // R shrinks with each border drawn. At 75 by 25, an active and pressed button is left with 73 by
  // 23 after the black frame and 71 by 21 after the shadow frame; that rest is filled and returned
  // for the caption.
  if (IsActive()) {
    C->Brush()->SetColor(clWindowFrame);
    C->FrameRect(R);
    R = R.Inflate(-1, -1);
  }
  if (Pressed()) {
    C->Brush()->SetColor(clBtnShadow);
    C->FrameRect(R);
    R = R.Inflate(-1, -1);
  } else {
    Frame3D(C, R, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(C, R, cl3DLight, clBtnShadow, 1);
  }
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(R);
  return R;
}

void TButton::Paint() {
  TRect R = PaintFace();
  // The borders are even on all sides, so the centred caption would stay put when pressed; this
  // offset makes it move down and to the right.
  if (Pressed()) R = R.Offset(1, 1);
  DrawCaption(R, DT_CENTER | DT_VCENTER | DT_SINGLELINE, false);
  if (Focused()) {
    Canvas()->Brush()->SetColor(clBtnFace);
    // The black frame takes one pixel and the bevel two, so an inset of 4 leaves one pixel of face
    // outside the dotted rectangle.
    Canvas()->DrawFocusRect(ClientRect().Inflate(-4, -4));
  }
}

void TButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The inherited handling goes first so that the focus has changed before the default buttons
      // are repainted and ask IsActive.
      TButtonControl::WndProc(Message);
      InvalidateDefaultButtons();
      return;
    case WM_GETDLGCODE:
      // Tells a dialog manager whether this button currently owns Enter, by the same test that
      // CMDialogKey and PaintFace use.
      Message.Result = IsActive() ? DLGC_BUTTON | DLGC_DEFPUSHBUTTON : DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return;
    default:
      TButtonControl::WndProc(Message);
  }
}

// ---------------------------------------------------------------------------------------------
// TCustomCheckBox

FW_PUBLISHED(TCustomCheckBox) {}

FW_PUBLISHED(TCheckBox) {
  PublishControlProps(p);
  p.Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment)
      .Type(LeftRightTypeInfo())
      .Default(taRightJustify);
  p.Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  // Not stored, as State is published too and also holds the grayed value, which a bool can't
  // express.
  p.Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Stored(false);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TCheckBox::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TCheckBox::IsFontStored);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TCheckBox::IsShowHintStored);
  p.Property("State", &TCheckBox::State, &TCheckBox::SetState).Default(cbUnchecked);
  PublishTabProps(p, true);
  PublishMouseEvents(p);
  PublishKeyEvents(p);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetParentColor(true);
  SetBounds(0, 0, 97, 17);
}

TCustomCheckBox::~TCustomCheckBox() = default;

// Every change of state goes through here, so setting it from code clicks just as the user does.
// The new state is in place before Click, and a handler that sets the same state again returns at
// once instead of recursing.
void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  // A stream setting the state is not a click.
  if (!ClicksDisabled() && !IsLoading()) Click();
}

void TCustomCheckBox::SetAlignment(TLeftRight Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

// With FAllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked and
// checked alternate. A grayed state set from code still leads to checked.
void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::Activate() { Toggle(); }

void TCustomCheckBox::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  // The alignment names the side of the caption: taRightJustify puts the text on the right and the
  // mark on the left.
  const bool MarkLeft = FAlignment == taRightJustify;
  const int MarkX = MarkLeft ? 0 : Client.Width() - CheckBoxSize;
  const int MarkY = (Client.Height() - CheckBoxSize) / 2;
  const TMarkState Mark = FState == cbChecked ? TMarkState::Checked
                          : FState == cbGrayed ? TMarkState::Grayed
                                               : TMarkState::Unchecked;
  DrawCheckBoxMark(C, MarkX, MarkY, Mark, MarkLook(Enabled(), Pressed()));
  TRect Text = Client;
  if (MarkLeft) Text.Left = CheckBoxSize + MarkSpacing;
  else Text.Right = MarkX - MarkSpacing;
  // DT_LEFT serves both alignments, because the text rectangle already leaves out the mark and its
  // spacing.
  DrawCaption(Text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, Focused());
}

// ---------------------------------------------------------------------------------------------
// TRadioButton

FW_PUBLISHED(TRadioButton) {
  PublishControlProps(p);
  p.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment)
      .Type(LeftRightTypeInfo())
      .Default(taRightJustify);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TRadioButton::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TRadioButton::IsFontStored);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TRadioButton::IsShowHintStored);
  PublishTabProps(p, false);
  PublishMouseEvents(p);
  PublishKeyEvents(p);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetParentColor(true);
  SetTabStop(false);   // only the checked button of a group is a tab stop
  SetBounds(0, 0, 113, 17);
}

TRadioButton::~TRadioButton() = default;

// Checking a button makes it the tab stop, unchecks its siblings and then clicks. Unchecking stops
// before that, so a sibling turned off doesn't click and doesn't call back into TurnSiblingsOff.
void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  SetTabStop(Value);
  Invalidate();
  if (!Value) return;
  // Turning siblings off calls into other controls, so the guard confirms that this one still
  // exists before Click.
  TComponentGuard Guard(this);
  TurnSiblingsOff();
  if (Guard.Alive() && !ClicksDisabled() && !IsLoading()) Click();
}

// A group is the set of radio buttons directly on one parent; those on another panel are
// independent. Without a parent there is nothing to turn off.
void TRadioButton::TurnSiblingsOff() {
  TWinControl* P = Parent();
  if (!P) return;
  for (int I = 0; I < P->ControlCount(); ++I)
    if (auto* Sibling = dyn_cast<TRadioButton>(P->Controls(I)); Sibling && Sibling != this)
      Sibling->SetChecked(false);
}

void TRadioButton::SetAlignment(TLeftRight Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

// Pressing a button that is already checked changes nothing and doesn't click, as SetChecked
// returns early.
void TRadioButton::Activate() { SetChecked(true); }

// The arrow keys move the choice to the previous or next radio button of the same parent.
void TRadioButton::KeyDown(WORD& Key, TShiftState Shift) {
  // Runs first so that a handler can clear Key and stop the move.
  TButtonControl::KeyDown(Key, Shift);
  const bool Forward = Key == VK_DOWN || Key == VK_RIGHT;
  if (!Forward && Key != VK_UP && Key != VK_LEFT) return;
  TWinControl* P = Parent();
  if (!P) return;
  // Tab order, not creation order, decides which button is next. The list may reach into nested
  // containers, hence the parent test below; this button is kept even if it can't take the focus,
  // so that its position can be found.
  std::vector<TWinControl*> Order;
  P->GetTabOrderList(Order);
  std::vector<TRadioButton*> Group;
  for (TWinControl* C : Order)
    if (auto* R = dyn_cast<TRadioButton>(C); R && R->Parent() == P && (R == this || R->CanFocus()))
      Group.push_back(R);
  const auto It = std::find(Group.begin(), Group.end(), this);
  if (Group.size() < 2 || It == Group.end()) return;
  const size_t Index = size_t(It - Group.begin());
  // Stepping back adds size minus 1, which keeps the unsigned index from falling below zero. With
  // three buttons, back from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 3 % 3 = 0.
  TRadioButton* Next = Group[(Index + (Forward ? 1 : Group.size() - 1)) % Group.size()];
  // Marks the arrow as used up; with no other button to go to, the return above leaves it for
  // others.
  Key = 0;
  Next->SetFocus();
  Next->SetChecked(true);
}

// Without DLGC_WANTARROWS a dialog manager would keep the arrow keys for its own navigation and
// KeyDown would not see them.
void TRadioButton::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_RADIOBUTTON; }

void TRadioButton::WndProc(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) WMGetDlgCode(Message);
  else TButtonControl::WndProc(Message);
}

void TRadioButton::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  // The whole client area is filled first, since the caption is drawn with a transparent
  // background and would otherwise pile up on the old one.
  C->FillRect(Client);
  const bool MarkLeft = FAlignment == taRightJustify;
  const int MarkX = MarkLeft ? 0 : Client.Width() - RadioButtonSize;
  const int MarkY = (Client.Height() - RadioButtonSize) / 2;
  DrawRadioButtonMark(C, MarkX, MarkY, FChecked, MarkLook(Enabled(), Pressed()));
  TRect Text = Client;
  if (MarkLeft) Text.Left = CheckBoxSize + MarkSpacing;
  else Text.Right = MarkX - MarkSpacing;
  DrawCaption(Text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, Focused());
}

}  // namespace fw
