// Buttons with pictures: the bitmap button with its standard kinds (OK, Cancel, Help ...), the
// speed button of tool bars with its groups, and the drawing of button faces and glyphs.
//
// Sections: types · DrawButtonFace · TButtonGlyph · TBitBtn · TSpeedButton.
//
// Sources: Buttons.cpp (faces, glyphs and the bitmap button), ButtonsSpeed.cpp (the speed
// button).
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/controls/StdCtrls.h"
#include "framework/ui/GroupButton.h"

namespace fw {

// ---- Types ------------------------------------------------------------------------------------

enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
FW_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

// How a button shows: up, disabled, pressed, or held down (a speed button that is Down).
enum TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
FW_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)

enum TButtonStyle : uint8_t { bsAutoDetect, bsWin31, bsNew };
FW_ENUM(TButtonStyle, bsAutoDetect, bsWin31, bsNew)

enum TBitBtnKind : uint8_t {
  bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll
};
FW_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
        bkIgnore, bkAll)

// The number of images side by side in a glyph: 1 to 4 (up, disabled, down, held down).
using TNumGlyphs = int;
const TTypeInfo* NumGlyphsTypeInfo();

// ---- DrawButtonFace -----------------------------------------------------------------------------

// The face of a button in Client: raised (or, IsDown, sunk) by BevelWidth pixels, filled with
// the button colour. Returns the area inside the bevel.
TRect DrawButtonFace(TCanvas* Canvas, const TRect& Client, int BevelWidth, TButtonStyle Style,
                     bool IsRounded, bool IsDown, bool IsFocused);

// ---- TButtonGlyph -------------------------------------------------------------------------------

// The picture of a bitmap or speed button and its caption, laid out together. The glyph's
// bottom-left pixel is its transparent colour; a glyph without a disabled image is drawn
// embossed when disabled.
class TButtonGlyph {
public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  // The picture: a copy is kept; nullptr or an empty bitmap removes it.
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TNumGlyphs Value);   // 1 to 4; others are ignored
  bool HasGlyph() const { return !FGlyph->Empty(); }
  TSize GlyphSize() const;               // one image; 0 x 0 without a glyph

  // Draws glyph and caption in Client moved by Offset; returns the caption's rectangle.
  TRect Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
             TButtonLayout Layout, int Margin, int Spacing, TButtonState State);

  // Tells the owner the picture changed.
  TNotifyEvent OnChange;

private:
  void CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
                  TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos, TRect& TextBounds);
  void DrawGlyph(TCanvas* Canvas, TPoint Pos, TButtonState State);
  void DrawEmbossed(TCanvas* Canvas, TPoint Pos);
  void GlyphChanged(TObject* Sender);

  std::unique_ptr<TBitmap> FGlyph;
  TNumGlyphs FNumGlyphs = 1;
};

// ---- TBitBtn ------------------------------------------------------------------------------------

// A push button with a glyph. A Kind other than bkCustom gives it the kind's caption, glyph,
// modal result and dialog role (OK and Yes are default buttons, Cancel and No cancel ones);
// changing any of those makes it a custom button again. bkClose closes its form.
class TBitBtn : public TButton {
  FW_COMPONENT(TBitBtn, TButton)
public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  void Click() override;

  // Picture
  TBitmap* Glyph() const { return FGlyph->Glyph(); }
  void SetGlyph(TBitmap* Value);
  TNumGlyphs NumGlyphs() const { return FGlyph->NumGlyphs(); }
  void SetNumGlyphs(TNumGlyphs Value);
  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind Value);

  // Layout of glyph and caption: Margin -1 centres them, Spacing is the gap between them.
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);   // -1 or more
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle Value);

  // The standard caption and modal result of a kind.
  static std::string KindCaption(TBitBtnKind Kind);
  static TModalResult KindModalResult(TBitBtnKind Kind);

protected:
  void Paint() override;
  bool IsCustom() const { return Kind() == bkCustom; }
  bool IsCustomCaption() const;

private:
  void GlyphChanged(TObject* Sender);

  std::unique_ptr<TButtonGlyph> FGlyph;
  mutable TBitBtnKind FKind = bkCustom;   // falls back to bkCustom when its parts were changed
  bool FModifiedGlyph = false;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  TButtonStyle FStyle = bsAutoDetect;
};

// ---- TSpeedButton ---------------------------------------------------------------------------------

// A windowless button of tool bars that never takes the focus, in a group of buttons of which
// at most one is down (TGroupButton); clicking the down one leaves it down unless the group
// allows all up. Flat buttons show their bevel only while the mouse is over them.
class TSpeedButton : public TGroupButton {
  FW_COMPONENT(TSpeedButton, TGroupButton)
public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  void Click() override;

  // Look
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TBitmap* Glyph() const { return FGlyph->Glyph(); }
  void SetGlyph(TBitmap* Value) { FGlyph->SetGlyph(Value); }
  TNumGlyphs NumGlyphs() const { return FGlyph->NumGlyphs(); }
  void SetNumGlyphs(TNumGlyphs Value) { FGlyph->SetNumGlyphs(Value); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  // The state the button shows.
  TButtonState State() const { return FState; }
  // The mouse is over a flat button.
  bool MouseInControl() const { return FMouseInControl; }

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WndProc(TMessage& Message) override;
  void DownChanged() override;

private:
  void GlyphChanged(TObject* Sender);
  void SetState(TButtonState Value);
  bool Inside(int X, int Y) const;

  std::unique_ptr<TButtonGlyph> FGlyph;
  bool FFlat = false;
  bool FTransparent = true;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  TButtonState FState = bsUp;
  bool FDragging = false;
  bool FMouseInControl = false;
};

}  // namespace fw
