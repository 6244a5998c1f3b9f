// The test controls: painting in their colour, focus on click, typed characters kept, mouse
// messages logged, dialog keys answered.
#include "support/TestControls.h"

namespace fw::test {

void RegisterTestControls() { RegisterClassesOf<TTestBox, TTestShape, TTestButton>(); }

// ---- TTestBox ---------------------------------------------------------------------------------

FW_PUBLISHED(TTestBox) {
  p.Property("Align", &TTestBox::Align, &TTestBox::SetAlign).Default(alNone);
  // No default is given, so whether the anchors are written rests with IsAnchorsStored alone.
  p.Property("Anchors", &TTestBox::Anchors, &TTestBox::SetAnchors).Stored(&TTestBox::IsAnchorsStored);
  p.Property("Caption", &TTestBox::Caption, &TTestBox::SetCaption).Type(CaptionTypeInfo());
  p.Property("Color", &TTestBox::Color, &TTestBox::SetColor).Default(clWindow).Stored(&TTestBox::IsColorStored);
  p.Property("Enabled", &TTestBox::Enabled, &TTestBox::SetEnabled).Default(true);
  p.Property("ParentColor", &TTestBox::ParentColor, &TTestBox::SetParentColor).Default(false);
  p.Property("TabOrder", &TTestBox::TabOrder, &TTestBox::SetTabOrder).Type(TabOrderTypeInfo()).Default(-1);
  // Default only tells the streaming which value may be left out and sets nothing itself; the
  // constructor has to establish the same value.
  p.Property("TabStop", &TTestBox::TabStop, &TTestBox::SetTabStop).Default(true);
  p.Property("Visible", &TTestBox::Visible, &TTestBox::SetVisible).Default(true);
  p.Event("OnClick", &TTestBox::OnClick);
  p.Event("OnEnter", &TTestBox::OnEnter);
  p.Event("OnExit", &TTestBox::OnExit);
  p.Event("OnKeyDown", &TTestBox::OnKeyDown);
  p.Event("OnKeyPress", &TTestBox::OnKeyPress);
  p.Event("OnMouseDown", &TTestBox::OnMouseDown);
}

TTestBox::TTestBox(TComponent* AOwner) : TCustomControl(AOwner) {
  // A size from the start gives the control an area to paint and click before a test places it.
  SetBounds(0, 0, 60, 30);
  // Must agree with the Default(true) of TabStop above; otherwise an omitted value would load as
  // something else.
  SetTabStop(true);
}

void TTestBox::DefaultHandler(TMessage& Message) {
  // Characters are kept here, at the end of message handling, so one that an earlier handler
  // swallows is not recorded. Each is cut to a single byte.
  if (Message.Msg == WM_CHAR) Typed += char(Message.WParam);
  TCustomControl::DefaultHandler(Message);
}

void TTestBox::Paint() {
  // The brush is set on each paint, so a changed Color shows at the next one.
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

void TTestBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // CanFocus is asked first because a hidden or disabled control cannot take the focus. The focus
  // moves before the inherited call, so an OnMouseDown handler already finds the box focused.
  if (Button == mbLeft && CanFocus()) SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// ---- TTestShape -------------------------------------------------------------------------------

FW_PUBLISHED(TTestShape) {
  p.Property("Align", &TTestShape::Align, &TTestShape::SetAlign).Default(alNone);
  p.Property("Color", &TTestShape::Color, &TTestShape::SetColor).Default(clWindow).Stored(&TTestShape::IsColorStored);
  p.Property("Enabled", &TTestShape::Enabled, &TTestShape::SetEnabled).Default(true);
  p.Property("ParentColor", &TTestShape::ParentColor, &TTestShape::SetParentColor).Default(false);
  p.Property("Visible", &TTestShape::Visible, &TTestShape::SetVisible).Default(true);
  p.Event("OnClick", &TTestShape::OnClick);
  p.Event("OnMouseDown", &TTestShape::OnMouseDown);
}

TTestShape::TTestShape(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 40, 20); }

void TTestShape::Paint() {
  // Counts paints and is not reset here, so a test compares the values before and after an action.
  ++Paints;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}

void TTestShape::WndProc(TMessage& Message) {
  const UINT Msg = Message.Msg;
  // Messages are logged before the inherited handling, so the log does not depend on what a
  // handler does with them. The macros read the coordinates as signed, which keeps positions left
  // of or above the control negative.
  if (Msg == WM_MOUSEMOVE || Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP || Msg == WM_RBUTTONDOWN ||
      Msg == WM_RBUTTONUP || Msg == WM_LBUTTONDBLCLK)
    Mouse.push_back({Msg, {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}});
  TGraphicControl::WndProc(Message);
}

// ---- TTestButton ------------------------------------------------------------------------------

FW_PUBLISHED(TTestButton) {
  p.Property("Cancel", &TTestButton::Cancel, &TTestButton::SetCancel).Default(false);
  p.Property("Caption", &TTestButton::Caption, &TTestButton::SetCaption).Type(CaptionTypeInfo());
  p.Property("Default", &TTestButton::Default, &TTestButton::SetDefault).Default(false);
  p.Property("ModalResult", &TTestButton::ModalResult, &TTestButton::SetModalResult).Default(0);
  p.Property("TabOrder", &TTestButton::TabOrder, &TTestButton::SetTabOrder).Type(TabOrderTypeInfo()).Default(-1);
  p.Event("OnClick", &TTestButton::OnClick);
}

TTestButton::TTestButton(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TTestButton::Click() {
  // The form's result is set before the inherited Click, so an OnClick handler can still change
  // it. A button without a form, or with mrNone, leaves the form alone.
  if (TCustomForm* Form = GetParentForm(this); Form && FModalResult != mrNone) Form->SetModalResult(FModalResult);
  TCustomControl::Click();
}

void TTestButton::Paint() {
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->FillRect(ClientRect());
}

void TTestButton::CMDialogKey(TWMKey& Message) {
  // Enter belongs to the default button and Escape to the cancel button; any other combination
  // goes on to the inherited handling.
  if ((Message.CharCode == VK_RETURN && FDefault) || (Message.CharCode == VK_ESCAPE && FCancel)) {
    Click();
    // A non-zero result reports the key as handled, and returning here keeps the inherited code
    // from passing it on.
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogKey(Message);
}

}  // namespace fw::test
