// The kit for writing controls: captions, and text measured through the windowing layer's font
// engine, which stays behind this unit.
#include "framework/ui/ControlKit.h"

#include "framework/core/Utf8.h"
#include "framework/win/FontEngine.h"
#include "framework/win/WinGdi.h"

namespace fw {

// Only the first single '&' decides: in "Save && E&xit" the pair is skipped and the key is x. A
// '&' at the very end marks nothing, and an empty caption gives false.
bool IsAccel(WPARAM Key, std::string_view Caption) {
  for (size_t Pos = 0; Pos + 1 < Caption.size(); ++Pos) {
    if (Caption[Pos] != '&') continue;
    if (Caption[Pos + 1] == '&') {   // "&&" is a plain ampersand
      ++Pos;
      continue;
    }
    // Decoded as a whole code point, so an accelerator outside ASCII is not cut to its first byte.
    size_t Next = Pos + 1;
    return AsciiUpper(NextUtf8CodePoint(Caption, Next)) == AsciiUpper(char32_t(Key));
  }
  return false;
}

int DrawCaptionText(TCanvas* Canvas, std::string_view Text, TRect& Rect, UINT Format, bool Enabled) {
  Canvas->TextWidth("");   // has the canvas select its font and text colour
  const HDC DC = Canvas->Handle();
  const int OldMode = SetBkMode(DC, TRANSPARENT);
  const int Length = int(Text.size());
  int Height;
  // Measuring draws nothing, so a disabled caption needs no second pass then and Rect receives the
  // result directly.
  if (Enabled || (Format & DT_CALCRECT)) {
    Height = DrawText(DC, Text.data(), Length, &Rect, Format);
  } else {
    const COLORREF OldColor = SetTextColor(DC, COLORREF(ColorToRGB(clBtnHighlight)));
    // The highlight copy goes first, one pixel down and right, so the shadow copy drawn next lies
    // over it and leaves a light edge.
    TRect Shifted = Rect.Offset(1, 1);
    DrawText(DC, Text.data(), Length, &Shifted, Format);
    SetTextColor(DC, COLORREF(ColorToRGB(clBtnShadow)));
    Height = DrawText(DC, Text.data(), Length, &Rect, Format);
    SetTextColor(DC, OldColor);
  }
  SetBkMode(DC, OldMode);
  return Height;
}

TSize MeasureText(TFont* Font, std::string_view Text, UINT Format, int Width) {
  // A memory context is enough for measuring. The old font is selected back before the context is
  // deleted, so that Font's handle is not left selected in it.
  const HDC DC = CreateCompatibleDC(nullptr);
  const HGDIOBJ OldFont = SelectObject(DC, Font->Handle());
  TRect Rect{0, 0, Width, 0};
  DrawText(DC, Text.data(), int(Text.size()), &Rect, Format | DT_CALCRECT);
  SelectObject(DC, OldFont);
  DeleteDC(DC);
  return {Rect.Width(), Rect.Height()};
}

// The ascent and descent together, without the extra leading a font may ask for between lines.
int FontHeight(TFont* Font) {
  const HDC DC = CreateCompatibleDC(nullptr);
  const HGDIOBJ OldFont = SelectObject(DC, Font->Handle());
  TEXTMETRIC Metrics{};
  GetTextMetrics(DC, &Metrics);
  SelectObject(DC, OldFont);
  DeleteDC(DC);
  return Metrics.tmHeight;
}

namespace {

// The face the windowing layer draws Font with.
const TFontFace& FaceOf(TFont* Font) {
  TFontRequest Request;
  Request.FaceName = Font->Name();
  // A height of 0 names no size, so -11 stands in; a negative height is that of the characters
  // without internal leading.
  Request.Height = Font->Height() ? Font->Height() : -11;
  Request.Weight = Font->Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  Request.Italic = Font->Style().Contains(fsItalic);
  Request.Underline = Font->Style().Contains(fsUnderline);
  Request.StrikeOut = Font->Style().Contains(fsStrikeOut);
  return FontFaceFor(Request);
}

}  // namespace

// Keeps a pointer to the face and not to Font, so later changes to Font do not show; the face is
// not owned.
TFontMetrics::TFontMetrics(TFont* Font) : FFace(&FaceOf(Font)) {}
int TFontMetrics::Height() const { return FFace->Height(); }
int TFontMetrics::AveCharWidth() const { return FFace->AveCharWidth(); }
int TFontMetrics::CharWidth(char32_t C) const { return FFace->Glyph(C).Advance; }
int TFontMetrics::TextWidth(std::string_view Utf8) const { return FFace->TextWidth(Utf8); }

std::vector<std::string> InstalledFontFamilies() { return ListFontFamilies(); }

namespace {
// Only the name is set, as the callers ask about the family and not about a size or style.
const TFontFace& FaceNamed(const std::string& FaceName) {
  TFontRequest Request;
  Request.FaceName = FaceName;
  return FontFaceFor(Request);
}
}  // namespace

// A face with no file behind it counts as not installed.
bool IsInstalledFace(const std::string& FaceName) { return !FaceNamed(FaceName).FileName().empty(); }

bool IsFixedPitchFace(const std::string& FaceName) {
  const TFontFace& Face = FaceNamed(FaceName);
  // A narrow and a wide letter stand for the whole face: equal advances are taken as fixed pitch.
  return Face.TextWidth("i") == Face.TextWidth("W");
}

}  // namespace fw
