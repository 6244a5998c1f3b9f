// A line of editable text that a control keeps and draws itself (the edit part of a combo box):
// caret and selection, the editing keys, typed characters, the mouse and the clipboard.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/graphics/Graphics.h"
#include "framework/ui/Controls.h"

namespace fw {

// Positions count characters, not bytes. The owner passes input on and repaints after a
// change; the line scrolls horizontally so that the caret stays inside the rectangle it is
// drawn in.
class TEditLine {
public:
  // What an input did.
  enum class TResult : uint8_t { None, Moved, Changed };

  // Text. SetText puts the caret at the end with nothing selected.
  std::string Text() const;
  void SetText(std::string_view Value);
  int Length() const { return int(FChars.size()); }

  // Selection: Start is the caret when nothing is selected.
  int SelStart() const { return std::min(FCaret, FAnchor); }
  int SelLength() const { return std::abs(FCaret - FAnchor); }
  void SetSelection(int Start, int Length);
  std::string SelText() const;
  void SelectAll() { SetSelection(0, Length()); }
  // Replaces the selection, keeping the text within MaxLength characters (0: no limit).
  TResult ReplaceSelection(std::string_view Value, int MaxLength);

  // Input. Keys are the editing keys: arrows, Home, End, Backspace, Delete, Ctrl+A/C/X/V and
  // their Shift forms; other keys give None. Characters below the space are not text.
  TResult KeyDown(WORD Key, TShiftState Shift, int MaxLength);
  TResult Char(char32_t Key, int MaxLength);
  // The mouse, at X in the coordinates of the rectangle the line was last drawn in.
  void MouseDown(TCanvas* Canvas, int X, bool Extend);
  void MouseDrag(TCanvas* Canvas, int X);

  // Draws the text into Rect on the canvas's brush in its font; when Focused also the selection
  // in the highlight colours, or the caret.
  void Paint(TCanvas* Canvas, const TRect& Rect, bool Focused, bool Enabled);

private:
  int PosAtX(TCanvas* Canvas, int X) const;
  int XOfPos(TCanvas* Canvas, int Pos) const;
  void MoveCaret(int Pos, bool Extend);
  void ScrollToCaret(TCanvas* Canvas, int Width);
  int WordLeft(int Pos) const;
  int WordRight(int Pos) const;

  std::u32string FChars;
  int FCaret = 0;
  int FAnchor = 0;
  int FScrollX = 0;      // pixels scrolled to the left
  int FLeft = 0;         // where the line was last drawn, for the mouse
};

}  // namespace fw
