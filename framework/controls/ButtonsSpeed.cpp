// The speed button: pressing and releasing with the mouse, its look while in a group's down
// state (the group rule is TGroupButton's), the flat look that shows while the mouse is over it.
#include "framework/controls/Buttons.h"

#include "framework/controls/ExtCtrls.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

FW_PUBLISHED(TSpeedButton) {
  PublishControlProps(p);
  p.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Type(CaptionTypeInfo());
  p.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  p.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TSpeedButton::IsFontStored);
  p.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  p.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  p.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  p.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
  p.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
      .Type(NumGlyphsTypeInfo())
      .Default(1);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TSpeedButton::IsShowHintStored);
  p.Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
  p.Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
  PublishMouseEvents(p);
}

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGroupButton(AOwner), FGlyph(std::make_unique<TButtonGlyph>()) {
  FGlyph->OnChange = Bind<&TSpeedButton::GlyphChanged>(this);
  SetControlStyle({csCaptureMouse, csDoubleClicks});
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::Click() { TGroupButton::Click(); }

void TSpeedButton::GlyphChanged(TObject*) { Invalidate(); }

void TSpeedButton::SetState(TButtonState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
}

bool TSpeedButton::Inside(int X, int Y) const { return X >= 0 && X < Width() && Y >= 0 && Y < Height(); }

// ---- Groups -------------------------------------------------------------------------------------

void TSpeedButton::DownChanged() { SetState(Down() ? bsExclusive : bsUp); }

// ---- Look ---------------------------------------------------------------------------------------

void TSpeedButton::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  SetOpaque(!Value);
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
  Value = std::max(-1, ClampControlBound(Value));
  if (FMargin == Value) return;
  FMargin = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
  Value = ClampControlBound(Value);
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

// Raised when up, sunk when down or held down; a held-down face shows a checker of the face
// and highlight colours. Flat buttons show a one-pixel bevel only when it means something.
void TSpeedButton::Paint() {
  TCanvas* C = Canvas();
  if (!Enabled()) {
    FState = bsDisabled;
    FDragging = false;
  } else if (FState == bsDisabled) {
    FState = Down() ? bsExclusive : bsUp;
  }
  C->SetFont(Font());
  const bool Sunk = FState == bsDown || FState == bsExclusive;
  TRect R = ClientRect();
  if (!FFlat) {
    if (Sunk) {
      Frame3D(C, R, cl3DDkShadow, clBtnHighlight, 1);
      Frame3D(C, R, clBtnShadow, cl3DLight, 1);
    } else {
      Frame3D(C, R, clBtnHighlight, cl3DDkShadow, 1);
      Frame3D(C, R, cl3DLight, clBtnShadow, 1);
    }
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
  } else {
    if (!FTransparent) {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(Color());
      C->FillRect(R);
    }
    if (Sunk) Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    else if ((FMouseInControl && FState != bsDisabled) || IsDesigning())
      Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    else R = R.Inflate(-1, -1);
  }
  if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
    const HDC DC = C->Handle();
    const HBRUSH Checker = CreateHalftoneBrush();
    const COLORREF OldText = SetTextColor(DC, COLORREF(ColorToRGB(clBtnFace)));
    const COLORREF OldBack = SetBkColor(DC, COLORREF(ColorToRGB(clBtnHighlight)));
    FillRect(DC, &R, Checker);
    SetTextColor(DC, OldText);
    SetBkColor(DC, OldBack);
    DeleteObject(Checker);
  }
  const TPoint Offset = Sunk ? TPoint{1, 1} : TPoint{0, 0};
  C->Brush()->SetStyle(bsClear);
  FGlyph->Draw(C, R, Offset, Caption(), FLayout, FMargin, FSpacing, FState);
}

// ---- Mouse --------------------------------------------------------------------------------------

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGroupButton::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  if (!Down()) SetState(bsDown);
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGroupButton::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  const TButtonState Outside = Down() ? bsExclusive : bsUp;
  const TButtonState In = Down() ? bsExclusive : bsDown;
  SetState(Inside(X, Y) ? In : Outside);
}

// Released inside, the button clicks; in a group it also goes down (or, when it was down and
// the group allows, up).
void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentGuard Guard(this);
  TGroupButton::MouseUp(Button, Shift, X, Y);
  if (!Guard.Alive() || Button != mbLeft || !FDragging) return;
  FDragging = false;
  const bool DoClick = Inside(X, Y);
  if (GroupIndex() == 0) {
    SetState(bsUp);
    FMouseInControl = FMouseInControl && DoClick;
  } else if (DoClick) {
    SetDown(!Down());
    SetState(Down() ? bsExclusive : bsUp);
  } else {
    SetState(Down() ? bsExclusive : bsUp);
  }
  if (DoClick) Click();
}

void TSpeedButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      TGroupButton::WndProc(Message);
      if (FFlat && !FMouseInControl && Enabled() && !GetCapture()) {
        FMouseInControl = true;
        Invalidate();
      }
      return;
    case CM_MOUSELEAVE:
      TGroupButton::WndProc(Message);
      if (FMouseInControl && !FDragging) {
        FMouseInControl = false;
        Invalidate();
      }
      return;
    case CM_DIALOGCHAR: {
      TWMKey Key(Message);
      if (IsAccel(Key.CharCode, Caption()) && Enabled() && Visible() && Parent() && Parent()->Showing()) {
        Click();
        Message.Result = 1;
      }
      return;
    }
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      TGroupButton::WndProc(Message);
      Invalidate();
      return;
    default:
      TGroupButton::WndProc(Message);
  }
}

}  // namespace fw
