// The kit for writing controls: publishing the inherited properties a control shows, painting
// on the context of one paint, captions with accelerators, and measuring text as it is drawn.
//
// Sections: publishing · painting · captions · text metrics · fonts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/ui/Controls.h"

namespace fw {

class TFontFace;   // the windowing layer's face: opaque here

// ---- Publishing -------------------------------------------------------------------------------
// The inherited properties most controls show, in groups. Caption, Color, ParentColor, Font and
// ShowHint differ in their defaults or need the controls' protected stored tests: each class
// publishes those itself.

// Align, Anchors, DragKind, DragMode, Enabled, ParentFont, ParentShowHint, PopupMenu, Visible.
template <class C> void PublishControlProps(TPublisher<C>& p) {
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  p.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
}

// TabOrder and TabStop of windowed controls.
template <class C> void PublishTabProps(TPublisher<C>& p, bool TabStopDefault) {
  p.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
      .Type(TabOrderTypeInfo())
      .Default(-1);
  p.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(TabStopDefault);
}

// OnClick, OnDblClick, OnMouseDown, OnMouseMove, OnMouseUp.
template <class C> void PublishMouseEvents(TPublisher<C>& p) {
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnDblClick", &TControl::OnDblClick);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
}

// OnEnter, OnExit, OnKeyDown, OnKeyPress, OnKeyUp.
template <class C> void PublishKeyEvents(TPublisher<C>& p) {
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
  p.Event("OnKeyDown", &TWinControl::OnKeyDown);
  p.Event("OnKeyPress", &TWinControl::OnKeyPress);
  p.Event("OnKeyUp", &TWinControl::OnKeyUp);
}

// ---- Painting ---------------------------------------------------------------------------------

// Lets a canvas draw on the context of one paint, and takes it back afterwards.
class TPaintCanvas {
public:
  TPaintCanvas(TCanvas* Canvas, HDC DC) : FCanvas(Canvas) {
    FCanvas->Lock();
    FCanvas->SetHandle(DC);
  }
  ~TPaintCanvas() {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
  }
  TPaintCanvas(const TPaintCanvas&) = delete;
  TPaintCanvas& operator=(const TPaintCanvas&) = delete;

private:
  TCanvas* FCanvas;
};

// ---- Captions ---------------------------------------------------------------------------------

// True when Key is the character after a single '&' of Caption, in any letter case.
bool IsAccel(WPARAM Key, std::string_view Caption);

// DrawText with the canvas's font on a transparent background: the text in the font's colour,
// or when not Enabled embossed in the highlight and shadow colours. Returns the text height;
// with DT_CALCRECT measures into Rect instead.
int DrawCaptionText(TCanvas* Canvas, std::string_view Text, TRect& Rect, UINT Format, bool Enabled);

// The size of Text in Font as DrawText lays it out with Format in a box Width wide (for
// DT_WORDBREAK), measured without a window: controls size themselves before they have one.
TSize MeasureText(TFont* Font, std::string_view Text, UINT Format, int Width);
// The height of a line of Font.
int FontHeight(TFont* Font);

// ---- Text metrics -----------------------------------------------------------------------------

// Measures text in a font exactly as the windowing layer draws it, without a device context:
// what edits lay their characters out with. Cheap to make; measures the font as it is now.
class TFontMetrics {
public:
  explicit TFontMetrics(TFont* Font);

  int Height() const;                              // of a line
  int AveCharWidth() const;
  int CharWidth(char32_t C) const;                 // the pen advance of one character
  int TextWidth(std::string_view Utf8) const;      // the sum of the advances, no kerning

private:
  const TFontFace* FFace;
};

// ---- Fonts ------------------------------------------------------------------------------------

// The families of the scalable faces installed, as the font system names them (unsorted).
std::vector<std::string> InstalledFontFamilies();
// Whether a font of that name is drawn with an installed face (else with a fallback).
bool IsInstalledFace(const std::string& FaceName);
// Whether the face a font of that name is drawn with has one advance for every character.
bool IsFixedPitchFace(const std::string& FaceName);

}  // namespace fw
