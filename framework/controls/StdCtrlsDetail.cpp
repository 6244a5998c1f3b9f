// What the sources of the standard control units (StdCtrls, ExtCtrls, Buttons, ScrollBox) share:
// publishing the inherited properties each control shows, captions and their accelerators.
#include "framework/controls/StdCtrlsDetail.h"

#include "framework/core/SysUtils.h"
#include "framework/win/FontEngine.h"
#include "framework/win/WinGdi.h"

namespace fw::stdctrls_detail {

namespace {

// Folds ASCII letters alone; other characters have to match exactly.
char32_t FoldCase(char32_t C) {
  if (C >= 'a' && C <= 'z') return C - 'a' + 'A';
  return C;
}

}  // namespace

// The first single ampersand decides and later ones are ignored. In "Save && &Exit" the pair is
// skipped and E is the accelerator, matched by e as well. An ampersand at the very end marks
// nothing.
bool IsAccel(WPARAM Key, std::string_view Caption) {
  for (size_t Pos = 0; Pos + 1 < Caption.size(); ++Pos) {
    if (Caption[Pos] != '&') continue;
    if (Caption[Pos + 1] == '&') {   // "&&" is a plain ampersand
      ++Pos;
      continue;
    }
    size_t Next = Pos + 1;
    return FoldCase(NextUtf8CodePoint(Caption, Next)) == FoldCase(char32_t(Key));
  }
  return false;
}

int DrawCaptionText(TCanvas* Canvas, std::string_view Text, TRect& Rect, UINT Format, bool Enabled) {
  Canvas->TextWidth("");   // has the canvas select its font and text colour
  const HDC DC = Canvas->Handle();
  const int OldMode = SetBkMode(DC, TRANSPARENT);
  const int Length = int(Text.size());
  int Height;
  // Measuring draws nothing, so the enabled state doesn't matter; DT_CALCRECT changes Rect for the
  // caller.
  if (Enabled || (Format & DT_CALCRECT)) {
    Height = DrawText(DC, Text.data(), Length, &Rect, Format);
  } else {
    const COLORREF OldColor = SetTextColor(DC, COLORREF(ColorToRGB(clBtnHighlight)));
    // Disabled text looks engraved: a highlight copy one pixel down and right, then the shadow
    // copy on top. The order matters where they overlap.
    TRect Shifted = Rect.Offset(1, 1);
    DrawText(DC, Text.data(), Length, &Shifted, Format);
    SetTextColor(DC, COLORREF(ColorToRGB(clBtnShadow)));
    Height = DrawText(DC, Text.data(), Length, &Rect, Format);
    SetTextColor(DC, OldColor);
  }
  SetBkMode(DC, OldMode);
  return Height;
}

// Measures on a memory context, so no window is needed. Width is the wrapping limit when Format
// contains DT_WORDBREAK.
TSize MeasureText(TFont* Font, std::string_view Text, UINT Format, int Width) {
  const HDC DC = CreateCompatibleDC(nullptr);
  const HGDIOBJ OldFont = SelectObject(DC, Font->Handle());
  TRect Rect{0, 0, Width, 0};
  DrawText(DC, Text.data(), int(Text.size()), &Rect, Format | DT_CALCRECT);
  // The font belongs to the TFont, so it is deselected before the context is deleted.
  SelectObject(DC, OldFont);
  DeleteDC(DC);
  return {Rect.Width(), Rect.Height()};
}

int FontHeight(TFont* Font) {
  const HDC DC = CreateCompatibleDC(nullptr);
  const HGDIOBJ OldFont = SelectObject(DC, Font->Handle());
  // Zeroed, so a failed query yields height 0.
  TEXTMETRIC Metrics{};
  GetTextMetrics(DC, &Metrics);
  SelectObject(DC, OldFont);
  DeleteDC(DC);
  return Metrics.tmHeight;
}

const TFontFace& FaceOf(TFont* Font) {
  TFontRequest Request;
  Request.FaceName = Font->Name();
  // A height of 0 is replaced by -11.
  Request.Height = Font->Height() ? Font->Height() : -11;
  Request.Weight = Font->Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  Request.Italic = Font->Style().Contains(fsItalic);
  Request.Underline = Font->Style().Contains(fsUnderline);
  Request.StrikeOut = Font->Style().Contains(fsStrikeOut);
  return FontFaceFor(Request);
}

std::string EncodeChars(std::u32string_view Chars) {
  std::string Result;
  // Reserves one byte per character; longer encodings make the string grow.
  Result.reserve(Chars.size());
  for (char32_t C : Chars) {
    if (C < 0x80) Result += char(C);
    else Result += EncodeUtf8(C);
  }
  return Result;
}

}  // namespace fw::stdctrls_detail
