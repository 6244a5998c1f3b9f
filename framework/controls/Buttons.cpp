// Button faces and glyphs, and the bitmap button with its standard kinds.
#include "framework/controls/Buttons.h"

#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/controls/Glyphs.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

// Lays out and paints buttons that carry a picture, and gives the bitmap button its standard
// kinds. TBitBtn::Paint passes the area left by PaintFace to TButtonGlyph::Draw, which computes
// both positions in CalcLayout before drawing picture and caption. Changes run the other way: the
// bitmap's event reaches TButtonGlyph::GlyphChanged, then OnChange, then TBitBtn::GlyphChanged,
// which invalidates the button. SetKind writes role, result, picture and usually the caption from
// one table; Kind later checks role, result and picture and falls back to bkCustom on a mismatch.
// Storing properties and clicking both go through Kind, which can therefore change FKind although
// it is const.
const TTypeInfo* NumGlyphsTypeInfo() {
  static const TTypeInfo* Info =
      typinfo_detail::OrdinalType("TNumGlyphs", tkInteger, otSByte, 1, 4);
  return Info;
}

// ---------------------------------------------------------------------------------------------
// DrawButtonFace

TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, TButtonStyle, bool,
                     bool IsDown, bool IsFocused) {
  // R shrinks with each frame and ends as the returned inner area. A focused 75x25 button with
  // BevelWidth 2 loses 1 + 1 + 1 pixels on each side, leaving 69x19.
  TRect R = Client;
  if (IsFocused) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clWindowFrame);
    Canvas->FrameRect(R);
    R = R.Inflate(-1, -1);
  }
  if (IsDown) {
    // The outermost pixel takes the stronger colour pair and the remaining BevelWidth - 1 pixels
    // the softer one. The raised face below uses the same pairs with light and dark swapped.
    Frame3D(Canvas, R, cl3DDkShadow, clBtnHighlight, 1);
    if (BevelWidth > 1) Frame3D(Canvas, R, clBtnShadow, cl3DLight, BevelWidth - 1);
  } else {
    Frame3D(Canvas, R, clBtnHighlight, cl3DDkShadow, 1);
    if (BevelWidth > 1) Frame3D(Canvas, R, cl3DLight, clBtnShadow, BevelWidth - 1);
  }
  Canvas->Brush()->SetColor(clBtnFace);
  Canvas->FillRect(R);
  return R;
}

// ---------------------------------------------------------------------------------------------
// TButtonGlyph

TButtonGlyph::TButtonGlyph() : FGlyph(std::make_unique<TBitmap>()) {
  // Listening to the bitmap itself also catches edits made directly on the object that Glyph()
  // hands out.
  FGlyph->SetOnChange(Bind<&TButtonGlyph::GlyphChanged>(this));
}

// Detached first, so that nothing the bitmap does while it is destroyed calls back into this
// object.
TButtonGlyph::~TButtonGlyph() { FGlyph->SetOnChange(nullptr); }

void TButtonGlyph::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  // A strip of square images says how many it holds.
  if (Value && !Value->Empty() && Value->Width() % Value->Height() == 0) {
    // A 32x16 strip gives 2 images and 64x16 gives 4. An 80x16 strip would give 5, which is out of
    // range, so the previous count stays, as it does when the width is no multiple of the height.
    const int Count = Value->Width() / Value->Height();
    if (Count >= 1 && Count <= 4) FNumGlyphs = Count;
  }
  // The count may have changed after Assign, and that does not pass through the bitmap's own
  // event.
  GlyphChanged(nullptr);
}

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value) {
  if (Value < 1 || Value > 4 || Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  GlyphChanged(nullptr);
}

void TButtonGlyph::GlyphChanged(TObject*) {
  if (OnChange.Assigned()) OnChange(nullptr);
}

TSize TButtonGlyph::GlyphSize() const {
  if (!HasGlyph()) return {0, 0};
  // FNumGlyphs stays within 1 to 4, so the division is defined; a remainder is dropped, so 50
  // pixels in 4 images give 12 each and leave the last 2 columns unused.
  return {FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
}

// Glyph and caption side by side (or one above the other) along the layout's axis: Margin
// from the edge the glyph is at (-1: the pair centred), Spacing between them (-1: the gaps
// equal).
void TButtonGlyph::CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset,
                              const std::string& Caption, TButtonLayout Layout, int Margin,
                              int Spacing, TPoint& GlyphPos, TRect& TextBounds) {
  const TSize ClientSize{Client.Width(), Client.Height()};
  const TSize Glyph = GlyphSize();
  TRect Text{0, 0, Client.Width(), 0};
  if (!Caption.empty()) DrawCaptionText(Canvas, Caption, Text, DT_CALCRECT | DT_SINGLELINE, true);
  // Text starts out as wide as the client area, so an empty caption, which is not measured, has to
  // be counted as zero explicitly.
  const TSize TextSize{Caption.empty() ? 0 : Text.Width(), Caption.empty() ? 0 : Text.Height()};
  const bool Across = Layout == blGlyphLeft || Layout == blGlyphRight;
  TPoint TextPos;
  if (Across) {
    // Across the layout's axis each part is centred by itself, with an odd pixel going before it:
    // a 16-pixel glyph in 25 pixels starts at (9 + 1) / 2 = 5.
    GlyphPos.Y = (ClientSize.cy - Glyph.cy + 1) / 2;
    TextPos.Y = (ClientSize.cy - TextSize.cy + 1) / 2;
  } else {
    GlyphPos.X = (ClientSize.cx - Glyph.cx + 1) / 2;
    TextPos.X = (ClientSize.cx - TextSize.cx + 1) / 2;
  }
  // With only one part there is no gap. This also replaces a Spacing of -1, so a lone glyph or
  // caption is centred by the ordinary formula below.
  if (TextSize.cx == 0 || Glyph.cx == 0) Spacing = 0;
  const int Room = Across ? ClientSize.cx : ClientSize.cy;
  const int GlyphLength = Across ? Glyph.cx : Glyph.cy;
  const int TextLength = Across ? TextSize.cx : TextSize.cy;
  if (Margin == -1) {
    if (Spacing == -1) {
      // Three equal gaps: in 100 pixels, a glyph of 16 and a text of 40 leave 44, so both gaps are
      // 14 and the rounding remainder falls to the far end.
      Margin = (Room - (GlyphLength + TextLength)) / 3;
      Spacing = Margin;
    } else {
      // With the same sizes and Spacing 4 the pair takes 60 pixels and starts at (40 + 1) / 2 =
      // 20. A pair longer than the room gets a negative Margin and overhangs both ends.
      Margin = (Room - (GlyphLength + Spacing + TextLength) + 1) / 2;
    }
  } else if (Spacing == -1) {
    // The text is centred in what the glyph leaves: with Margin 10, (100 - 26 - 40) / 2 = 17
    // pixels lie on either side of it.
    Spacing = (Room - (Margin + GlyphLength) - TextLength) / 2;
  }
  switch (Layout) {
    case blGlyphLeft:
      GlyphPos.X = Margin;
      TextPos.X = GlyphPos.X + Glyph.cx + Spacing;
      break;
    case blGlyphRight:
      // Here Margin counts from the far edge and the text is placed backwards from the glyph: with
      // Margin 10 and Spacing 4 the glyph starts at 74 and the text at 30.
      GlyphPos.X = ClientSize.cx - Margin - Glyph.cx;
      TextPos.X = GlyphPos.X - Spacing - TextSize.cx;
      break;
    case blGlyphTop:
      GlyphPos.Y = Margin;
      TextPos.Y = GlyphPos.Y + Glyph.cy + Spacing;
      break;
    case blGlyphBottom:
      GlyphPos.Y = ClientSize.cy - Margin - Glyph.cy;
      TextPos.Y = GlyphPos.Y - Spacing - TextSize.cy;
      break;
  }
  // Up to here positions are relative to the client's corner. Adding the same Offset to both parts
  // moves picture and caption together when the button is pressed.
  GlyphPos = {GlyphPos.X + Client.Left + Offset.X, GlyphPos.Y + Client.Top + Offset.Y};
  TextBounds = Bounds(TextPos.X + Client.Left + Offset.X, TextPos.Y + Client.Top + Offset.Y,
                      TextSize.cx, TextSize.cy);
}

TRect TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
                         TButtonLayout Layout, int Margin, int Spacing, TButtonState State) {
  TPoint GlyphPos;
  TRect TextBounds;
  CalcLayout(Canvas, Client, Offset, Caption, Layout, Margin, Spacing, GlyphPos, TextBounds);
  DrawGlyph(Canvas, GlyphPos, State);
  if (!Caption.empty()) {
    // Drawing works on a copy, so the caller gets the rectangle as it was laid out.
    TRect R = TextBounds;
    DrawCaptionText(Canvas, Caption, R, DT_CENTER | DT_VCENTER | DT_SINGLELINE, State != bsDisabled);
  }
  return TextBounds;
}

// The image of the state when the strip has one, else the first; disabled without an image of
// its own, the first embossed.
void TButtonGlyph::DrawGlyph(TCanvas* Canvas, TPoint Pos, TButtonState State) {
  if (!HasGlyph()) return;
  if (State == bsDisabled && FNumGlyphs < 2) {
    DrawEmbossed(Canvas, Pos);
    return;
  }
  // The state's enum value is the image index, so the order of TButtonState must match the order
  // in the strip. With 2 images bsDown (2) falls back to image 0; with 3 it has its own.
  const int Index = int(State) < FNumGlyphs ? int(State) : 0;
  const TSize Size = GlyphSize();
  const COLORREF Transparent = COLORREF(ColorToRGB(FGlyph->TransparentColor()));
  TransparentBlt(Canvas->Handle(), Pos.X, Pos.Y, Size.cx, Size.cy, FGlyph->Canvas()->Handle(),
                 Index * Size.cx, 0, Size.cx, Size.cy, Transparent);
}

// The dark pixels of the first image, in the highlight colour one pixel down and right and in
// the shadow colour over that: the classic look of a disabled picture.
void TButtonGlyph::DrawEmbossed(TCanvas* Canvas, TPoint Pos) {
  const TSize Size = GlyphSize();
  const uint32_t Transparent = [&] {
    const uint32_t C = uint32_t(ColorToRGB(FGlyph->TransparentColor()));
    // A COLORREF keeps red in the low byte while the scan lines keep it in the third, so red and
    // blue change places: 0x0000FF becomes 0xFF0000.
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
  }();
  const auto Dark = [&](int X, int Y) {
    const uint32_t P = FGlyph->ScanLine(Y)[X] & 0xFFFFFF;
    if (P == Transparent) return false;
    // The weights add up to 100, so the sum is compared with 192 * 100. Mid grey 128 gives 12800
    // and is dark; light grey 192 gives exactly 19200 and is left out.
    const int Luma = int((P >> 16) & 0xFF) * 30 + int((P >> 8) & 0xFF) * 59 + int(P & 0xFF) * 11;
    return Luma < 192 * 100;
  };
  // The highlight pass must finish first: the highlight of pixel (3, 3) lands on (4, 4), where it
  // would otherwise cover the shadow of a dark neighbour.
  for (TColor Color : {clBtnHighlight, clBtnShadow}) {
    const int Shift = Color == clBtnHighlight ? 1 : 0;
    for (int Y = 0; Y < Size.cy; ++Y)
      for (int X = 0; X < Size.cx; ++X)
        if (Dark(X, Y)) Canvas->SetPixels(Pos.X + X + Shift, Pos.Y + Y + Shift, Color);
  }
}

// ---------------------------------------------------------------------------------------------
// TBitBtn

namespace {

// Rows are fetched directly by the kind's value, so a new kind needs its row at the same position.
// bkClose carries mrNone because Click closes the form itself.
struct TKindInfo {
  const char* Caption;
  TModalResult Result;
  TStdGlyph Glyph;
};

// Indexed by TBitBtnKind.
const TKindInfo KindInfo[] = {
    {"", mrNone, TStdGlyph::Ok},             // bkCustom: no glyph of its own
    {"OK", mrOk, TStdGlyph::Ok},
    {"Cancel", mrCancel, TStdGlyph::Cancel},
    {"&Help", mrNone, TStdGlyph::Help},
    {"&Yes", mrYes, TStdGlyph::Yes},
    {"&No", mrNo, TStdGlyph::No},
    {"&Close", mrNone, TStdGlyph::Close},
    {"Abort", mrAbort, TStdGlyph::Abort},
    {"&Retry", mrRetry, TStdGlyph::Retry},
    {"&Ignore", mrIgnore, TStdGlyph::Ignore},
    {"&All", mrAll, TStdGlyph::All},
};

// SetKind applies these two role tests and Kind checks against them; if the two methods used
// different rules, a kind just set would read back as custom.
bool IsDefaultKind(TBitBtnKind Kind) { return Kind == bkOK || Kind == bkYes; }
bool IsCancelKind(TBitBtnKind Kind) { return Kind == bkCancel || Kind == bkNo; }

}  // namespace

// Role, result, picture and image count are stored only for a custom button, because setting a
// standard Kind brings them back.
FW_PUBLISHED(TBitBtn) {
  p.Property("Cancel", &TBitBtn::Cancel, &TBitBtn::SetCancel).Default(false).Stored(&TBitBtn::IsCustom);
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption)
      .Type(CaptionTypeInfo())
      .Stored(&TBitBtn::IsCustomCaption);
  p.Property("Default", &TBitBtn::Default, &TBitBtn::SetDefault).Default(false).Stored(&TBitBtn::IsCustom);
  p.Property("ModalResult", &TBitBtn::ModalResult, &TBitBtn::SetModalResult)
      .Default(mrNone)
      .Stored(&TBitBtn::IsCustom);
  p.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::IsCustom);
  p.Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
  p.Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  p.Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
  p.Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
      .Type(NumGlyphsTypeInfo())
      .Default(1)
      .Stored(&TBitBtn::IsCustom);
  p.Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
  p.Property("Style", &TBitBtn::Style, &TBitBtn::SetStyle).Default(bsAutoDetect);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TButtonGlyph>()) {
  FGlyph->OnChange = Bind<&TBitBtn::GlyphChanged>(this);
}

TBitBtn::~TBitBtn() = default;

std::string TBitBtn::KindCaption(TBitBtnKind Kind) { return KindInfo[Kind].Caption; }

TModalResult TBitBtn::KindModalResult(TBitBtnKind Kind) { return KindInfo[Kind].Result; }

// A kind whose role, result or glyph was changed since is a custom button now.
TBitBtnKind TBitBtn::Kind() const {
  // The fallback is permanent: a bkOK button whose ModalResult is changed and then seen by Kind
  // stays bkCustom even after mrOk is restored. The caption is not compared here; IsCustomCaption
  // deals with it.
  if (FKind != bkCustom &&
      (IsDefaultKind(FKind) != Default() || IsCancelKind(FKind) != Cancel() ||
       ModalResult() != KindModalResult(FKind) || FModifiedGlyph))
    FKind = bkCustom;
  return FKind;
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  if (Value == FKind) return;
  // Switching to bkCustom leaves caption, role, result and picture as they are.
  if (Value != bkCustom) {
    SetDefault(IsDefaultKind(Value));
    SetCancel(IsCancelKind(Value));
    // A stream that gave the caption keeps it.
    if (!IsLoading() || Caption().empty()) SetCaption(KindCaption(Value));
    SetModalResult(KindModalResult(Value));
    const std::unique_ptr<TBitmap> Picture = CreateStdGlyph(KindInfo[Value].Glyph);
    FGlyph->SetGlyph(Picture.get());
    // Overrides the count SetGlyph read from the picture's shape, or one left from an earlier
    // strip when the shape told it nothing.
    FGlyph->SetNumGlyphs(1);
    FModifiedGlyph = false;
  }
  // Assigned last, so that it prevails if a Kind() call during the changes above dropped the old
  // kind to bkCustom.
  FKind = Value;
  Invalidate();
}

bool TBitBtn::IsCustomCaption() const {
  const TBitBtnKind K = Kind();
  // On a standard kind only a differing text is stored, such as "Done" on a bkOK button.
  return K == bkCustom || Caption() != KindCaption(K);
}

void TBitBtn::SetGlyph(TBitmap* Value) {
  FGlyph->SetGlyph(Value);
  // Marks the picture as the caller's own, even when Value is null, so the next Kind() call on a
  // standard button yields bkCustom.
  FModifiedGlyph = true;
}

void TBitBtn::SetNumGlyphs(TNumGlyphs Value) { FGlyph->SetNumGlyphs(Value); }

void TBitBtn::GlyphChanged(TObject*) { Invalidate(); }

void TBitBtn::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(int Value) {
  // What is still below -1 after the clamp becomes -1, which CalcLayout reads as centring the
  // pair.
  Value = std::max(-1, ClampControlBound(Value));
  if (FMargin == Value) return;
  FMargin = Value;
  Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
  Value = ClampControlBound(Value);
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::SetStyle(TButtonStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

// A Close button closes its form instead of clicking.
void TBitBtn::Click() {
  // Kind() confirms that the button has not been altered since; one with a changed ModalResult
  // clicks normally. Without a parent form the inherited click runs too.
  if (FKind == bkClose && Kind() == bkClose)
    if (TCustomForm* Form = GetParentForm(this)) {
      Form->Close();
      return;
    }
  TButton::Click();
}

void TBitBtn::Paint() {
  const TRect R = PaintFace();
  const TPoint Offset = Pressed() ? TPoint{1, 1} : TPoint{0, 0};
  // Disabled is tested before pressed, so a disabled button never shows its down image.
  const TButtonState State = !Enabled() ? bsDisabled : Pressed() ? bsDown : bsUp;
  FGlyph->Draw(Canvas(), R, Offset, Caption(), FLayout, FMargin, FSpacing, State);
  if (Focused()) {
    Canvas()->Brush()->SetColor(clBtnFace);
    // The rectangle is measured from the client area rather than from R, so it stays 4 pixels
    // inside the edge whatever the bevel and does not shift on a press.
    Canvas()->DrawFocusRect(ClientRect().Inflate(-4, -4));
  }
}

}  // namespace fw
