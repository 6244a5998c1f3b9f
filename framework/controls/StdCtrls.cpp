// The standard controls: the shared types, labels, group boxes and the registration of the
// standard control classes with the stream.
#include "framework/controls/StdCtrls.h"

#include "framework/graphics/Graphics.h"
#include "framework/controls/Buttons.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/controls/ScrollBox.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

// The type information is built on the first call and the same pointer is returned afterwards. The
// name list stops before taCenter, so its two names match the values 0 and 1 of TAlignment.
const TTypeInfo* LeftRightTypeInfo() {
  static const TTypeInfo* Info = typinfo_detail::EnumType("TLeftRight", "taLeftJustify, taRightJustify");
  return Info;
}

namespace {

// Indexed by TAlignment, so the entries must stay in the order of that enum: taCenter is 2 and
// picks DT_CENTER.
constexpr UINT AlignmentFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomLabel

FW_PUBLISHED(TCustomLabel) {}

// The defaults given here repeat the field initialisers of TCustomLabel and the ParentColor its
// constructor sets; change them together.
FW_PUBLISHED(TLabel) {
  PublishControlProps(p);
  p.Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment).Default(taLeftJustify);
  p.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TLabel::IsColorStored);
  p.Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TLabel::IsFontStored);
  p.Property("Layout", &TLabel::Layout, &TLabel::SetLayout).Default(tlTop);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TLabel::IsShowHintStored);
  p.Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false);
  p.Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(false);
  PublishMouseEvents(p);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // csOpaque goes with FTransparent starting as false; SetTransparent keeps the two in step
  // afterwards.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel() {
  // Withdraws the registration made in SetFocusControl, so the control does not go on to notify a
  // destroyed label.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // Alignment moves the text inside the bounds without changing its measured size, so a repaint is
  // enough.
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // Wrapping changes how the text is measured. The repaint is still requested separately, because
  // AdjustBounds returns at once when AutoSize is off.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  // With accelerators off an '&' is drawn as a character of its own, so the text can need a
  // different width.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Switching AutoSize on fits the label at once; switching it off leaves the size as it is.
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  SetOpaque(!Value);
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The old control's registration is dropped before the pointer is replaced, so at most one
  // control is registered through this property.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // Clears the pointer when the control goes away; otherwise the accelerator would reach a
  // destroyed object.
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  // AdjustBounds does nothing while loading, so the fitting that the setters skipped is made up
  // here.
  AdjustBounds();
}

std::string TCustomLabel::GetLabelText() const { return Caption(); }

UINT TCustomLabel::TextFlags() const {
  UINT Flags = DT_EXPANDTABS | AlignmentFlags[FAlignment];
  if (FWordWrap) Flags |= DT_WORDBREAK;
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  return Flags;
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
  std::string Text = GetLabelText();
  // An empty caption still measures a line, so an auto-sized label keeps its height.
  if ((Flags & DT_CALCRECT) && (Text.empty() || (FShowAccelChar && Text == "&"))) Text += ' ';
  Canvas()->SetFont(Font());
  DrawCaptionText(Canvas(), Text, Rect, Flags, Enabled());
}

void TCustomLabel::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  if (!FTransparent) {
    C->Brush()->SetColor(Color());
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(Client);
  }
  // The clear brush keeps the text from filling its own background, which a transparent label
  // relies on.
  C->Brush()->SetStyle(bsClear);
  TRect Rect = Client;
  const UINT Flags = TextFlags();
  // Vertical placement is done by moving the top of the rectangle. With a client height of 40 and
  // text 16 high, Spare is 24: tlCenter starts at 12, tlBottom at 24. Text taller than the label
  // gives a negative Spare and starts above it.
  if (FLayout != tlTop) {
    const TSize Size = MeasureText(Font(), GetLabelText(), Flags, Client.Width());
    const int Spare = Client.Height() - Size.cy;
    Rect.Top += FLayout == tlBottom ? Spare : Spare / 2;
  }
  DoDrawText(Rect, Flags);
}

// Grows or shrinks the label to its text: the width and height, or with WordWrap the height;
// a right-aligned label keeps its right edge where it was.
void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || IsLoading()) return;
  std::string Text = GetLabelText();
  // An empty caption is measured as a space, so the label keeps the height of a line.
  if (Text.empty()) Text = " ";
  const TSize Size = MeasureText(Font(), Text, TextFlags(), FWordWrap ? Width() : 0);
  int X = Left();
  // Moves the left edge by the change in width: at Left 100, shrinking from 65 to 45 gives 120,
  // and the right edge stays at 165. With WordWrap the width is kept, so no shift is needed.
  if (FAlignment == taRightJustify && !FWordWrap) X += Width() - Size.cx;
  SetBounds(X, Top(), FWordWrap ? Width() : Size.cx, Size.cy);
}

void TCustomLabel::CMDialogChar(TWMKey& Message) {
  // Result is set only once the focus has been handed over; each early return leaves the message
  // unanswered.
  if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(Message.CharCode, Caption())) return;
  if (!FFocusControl->CanFocus()) return;
  FFocusControl->SetFocus();
  Message.Result = 1;
}

void TCustomLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR: {
      TWMKey Key(Message);
      CMDialogChar(Key);
      return;
    }
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      // The inherited handling runs before the label is refitted. Invalidate covers the case where
      // the bounds stay the same.
      TGraphicControl::WndProc(Message);
      AdjustBounds();
      Invalidate();
      return;
    default:
      TGraphicControl::WndProc(Message);
  }
}

// ---------------------------------------------------------------------------------------------
// TCustomGroupBox

FW_PUBLISHED(TCustomGroupBox) {}

FW_PUBLISHED(TGroupBox) {
  PublishControlProps(p);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TGroupBox::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TGroupBox::IsFontStored);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TGroupBox::IsShowHintStored);
  PublishTabProps(p, false);
  PublishMouseEvents(p);
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
}

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  // Replaces the whole style set, unlike the label's constructor, which adds to the inherited one.
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                   csReplicatable});
  SetParentColor(true);
  SetBounds(0, 0, 185, 105);
}

TCustomGroupBox::~TCustomGroupBox() = default;

void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // Keeps children below the caption and inside the frame. If the inherited area is 185 by 105 and
  // the font height 13, the result runs from (1, 14) to (184, 104).
  Rect.Top += FontHeight(Font());
  Rect = Rect.Inflate(-1, -1);
}

// The etched frame: a shadow line with a highlight line one pixel below and right of it, from
// the middle of the caption's height; the caption sits on the face colour over the frame.
void TCustomGroupBox::Paint() {
  TCanvas* C = Canvas();
  C->SetFont(Font());
  const int H = FontHeight(Font());
  // The frame's top line runs through the caption: a font height of 13 puts it at 5.
  TRect R{0, H / 2 - 1, Width(), Height()};
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBtnHighlight);
  C->FrameRect({R.Left + 1, R.Top + 1, R.Right, R.Bottom});
  // The shadow is drawn second, so it wins at the pixels where the two frames cross.
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect({R.Left, R.Top, R.Right - 1, R.Bottom - 1});
  if (Caption().empty()) return;
  // Starts with no width at x = 8; the DT_CALCRECT call below extends it to the caption's size
  // without drawing.
  TRect TextR{8, 0, 8, H};
  DrawCaptionText(C, Caption(), TextR, DT_LEFT | DT_SINGLELINE | DT_CALCRECT, true);
  // The cleared gap is one pixel wider than the text on both sides: a caption measured as 8 to 48
  // clears 7 to 49. Left is then put back so that the text starts at 8.
  TextR.Left -= 1;
  TextR.Right += 1;
  C->Brush()->SetColor(Color());
  C->FillRect(TextR);
  TextR.Left += 1;
  DrawCaptionText(C, Caption(), TextR, DT_LEFT | DT_SINGLELINE, Enabled());
}

void TCustomGroupBox::CMDialogChar(TWMKey& Message) {
  if (!IsAccel(Message.CharCode, Caption()) || !CanFocus()) {
    TCustomControl::CMDialogChar(Message);
    return;
  }
  // The group box passes the focus on to a control inside it, with no starting control given for
  // the search.
  SelectNext(nullptr, true, true);
  Message.Result = 1;
}

void TCustomGroupBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      TCustomControl::WndProc(Message);
      Invalidate();
      return;
    case CM_FONTCHANGED:
      TCustomControl::WndProc(Message);
      // AdjustClientRect depends on the font height, so the children are laid out again; a new
      // caption text only needs a repaint.
      Realign();
      Invalidate();
      return;
    default:
      TCustomControl::WndProc(Message);
  }
}

}  // namespace fw
