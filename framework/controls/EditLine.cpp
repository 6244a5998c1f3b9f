// A line of editable text drawn by its control: the text as characters, the caret and the
// anchor of the selection, the editing keys and the clipboard, and its painting with scrolling.
#include "framework/controls/EditLine.h"

#include <algorithm>

#include "framework/ui/Clipbrd.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace {

// Edits and draws one line of text held as code points, so positions and lengths count characters
// rather than UTF-8 bytes; conversion happens where text enters or leaves. Caret and anchor span
// the selection, which is empty when they meet. Typing, deleting and pasting all end in
// ReplaceSelection, and the result tells the caller whether the text changed, only the caret or
// selection moved, or neither. Paint stores the left edge and scroll offset that the mouse methods
// use to turn X into a position, so it has to run before them.
std::string Encode(std::u32string_view Chars) {
  std::string Out;
  for (char32_t C : Chars) Out += EncodeUtf8(C);
  return Out;
}

// Only space, control characters and these three marks separate words, so "a-b" counts as one
// word.
bool IsWordChar(char32_t C) { return C > 0x20 && C != U'.' && C != U',' && C != U';'; }

// Text pasted or set as one line: line breaks and other control characters become nothing.
std::u32string LineChars(std::string_view Value) {
  std::u32string Chars = DecodeUtf8(Value);
  Chars.erase(std::remove_if(Chars.begin(), Chars.end(), [](char32_t C) { return C < 0x20; }), Chars.end());
  return Chars;
}

}  // namespace

// ---- Text and selection -------------------------------------------------------------------

std::string TEditLine::Text() const { return Encode(FChars); }

void TEditLine::SetText(std::string_view Value) {
  FChars = LineChars(Value);
  // The caret goes to the end with nothing selected. No maximum length is applied here, unlike in
  // ReplaceSelection.
  FCaret = FAnchor = Length();
  FScrollX = 0;
}

void TEditLine::SetSelection(int Start, int Length) {
  // The parameter hides the method of the same name, hence this->. In "hello", a start of 3 and a
  // length of 10 select from 3 to 5.
  Start = std::clamp(Start, 0, this->Length());
  FAnchor = Start;
  FCaret = std::clamp(Start + std::max(0, Length), 0, this->Length());
}

std::string TEditLine::SelText() const {
  return Encode(std::u32string_view(FChars).substr(size_t(SelStart()), size_t(SelLength())));
}

TEditLine::TResult TEditLine::ReplaceSelection(std::string_view Value, int MaxLength) {
  std::u32string Insert = LineChars(Value);
  if (MaxLength > 0) {
    // The selected characters are about to go, so their room counts as free: with a limit of 5 and
    // two characters of "hello" selected, pasting "xyz" inserts "xy". A limit of zero or less
    // means none.
    const int Room = std::max(0, MaxLength - (Length() - SelLength()));
    if (int(Insert.size()) > Room) Insert.resize(size_t(Room));
  }
  // An empty insert still counts as a change when there is a selection, since that is how deleting
  // works.
  if (Insert.empty() && SelLength() == 0) return TResult::None;
  const int Start = SelStart();
  FChars.replace(size_t(Start), size_t(SelLength()), Insert);
  FCaret = FAnchor = Start + int(Insert.size());
  return TResult::Changed;
}

// ---- Input --------------------------------------------------------------------------------

void TEditLine::MoveCaret(int Pos, bool Extend) {
  // The clamp lets callers pass one step before the start or past the end without testing.
  FCaret = std::clamp(Pos, 0, Length());
  if (!Extend) FAnchor = FCaret;
}

// Skips separators first and then the word before them: in "one, two", position 5 goes to 0.
int TEditLine::WordLeft(int Pos) const {
  while (Pos > 0 && !IsWordChar(FChars[size_t(Pos - 1)])) --Pos;
  while (Pos > 0 && IsWordChar(FChars[size_t(Pos - 1)])) --Pos;
  return Pos;
}

// Skips the rest of the word and then the separators, so it stops at the start of the next word:
// in "one, two", 0 goes to 5.
int TEditLine::WordRight(int Pos) const {
  while (Pos < Length() && IsWordChar(FChars[size_t(Pos)])) ++Pos;
  while (Pos < Length() && !IsWordChar(FChars[size_t(Pos)])) ++Pos;
  return Pos;
}

TEditLine::TResult TEditLine::KeyDown(WORD Key, TShiftState Shift, int MaxLength) {
  const bool Extend = Shift.Contains(ssShift);
  const bool Ctrl = Shift.Contains(ssCtrl);
  // Kept to tell a real move from none: Left at the start of the line returns None.
  const int Before = FCaret, BeforeAnchor = FAnchor;
  switch (Key) {
    case VK_LEFT:
      // Without Shift, an arrow key first collapses the selection to the side it points to instead
      // of stepping.
      if (!Extend && SelLength() > 0) MoveCaret(SelStart(), false);
      else MoveCaret(Ctrl ? WordLeft(FCaret) : FCaret - 1, Extend);
      break;
    case VK_RIGHT:
      if (!Extend && SelLength() > 0) MoveCaret(SelStart() + SelLength(), false);
      else MoveCaret(Ctrl ? WordRight(FCaret) : FCaret + 1, Extend);
      break;
    case VK_HOME: MoveCaret(0, Extend); break;
    case VK_END: MoveCaret(Length(), Extend); break;
    case VK_BACK:
      // Selects what is to be erased, so that the removal itself is left to ReplaceSelection. At
      // the start of the line nothing gets selected and the result is None.
      if (SelLength() == 0) MoveCaret(Ctrl ? WordLeft(FCaret) : FCaret - 1, true);
      return ReplaceSelection({}, MaxLength);
    case VK_DELETE:
      if (Extend) {   // Shift+Delete cuts
        Clipboard()->SetAsText(SelText());
        return ReplaceSelection({}, MaxLength);
      }
      if (SelLength() == 0) MoveCaret(Ctrl ? WordRight(FCaret) : FCaret + 1, true);
      return ReplaceSelection({}, MaxLength);
    case VK_INSERT:
      if (Ctrl) Clipboard()->SetAsText(SelText());
      else if (Extend) return ReplaceSelection(Clipboard()->AsText(), MaxLength);
      return TResult::None;
    case 'A':
      if (!Ctrl) return TResult::None;
      SelectAll();
      break;
    case 'C':
      if (Ctrl && SelLength() > 0) Clipboard()->SetAsText(SelText());
      return TResult::None;
    case 'X':
      if (!Ctrl || SelLength() == 0) return TResult::None;
      Clipboard()->SetAsText(SelText());
      return ReplaceSelection({}, MaxLength);
    case 'V':
      if (!Ctrl || !Clipboard()->HasText()) return TResult::None;
      return ReplaceSelection(Clipboard()->AsText(), MaxLength);
    default:
      return TResult::None;
  }
  return FCaret != Before || FAnchor != BeforeAnchor ? TResult::Moved : TResult::None;
}

TEditLine::TResult TEditLine::Char(char32_t Key, int MaxLength) {
  // Stopped here because LineChars would reduce a control character to nothing, and
  // ReplaceSelection would then delete the selection.
  if (Key < 0x20 || Key == 0x7F) return TResult::None;
  return ReplaceSelection(EncodeUtf8(Key), MaxLength);
}

void TEditLine::MouseDown(TCanvas* Canvas, int X, bool Extend) { MoveCaret(PosAtX(Canvas, X), Extend); }

void TEditLine::MouseDrag(TCanvas* Canvas, int X) { MoveCaret(PosAtX(Canvas, X), true); }

// ---- Layout and painting ------------------------------------------------------------------

int TEditLine::XOfPos(TCanvas* Canvas, int Pos) const {
  // Measures the whole text up to Pos instead of adding up single characters, to agree with text
  // drawn in one piece.
  return Canvas->TextWidth(Encode(std::u32string_view(FChars).substr(0, size_t(Pos))));
}

// The character boundary nearest to X.
int TEditLine::PosAtX(TCanvas* Canvas, int X) const {
  const int Target = X - FLeft + FScrollX;
  int Previous = 0;
  for (int Pos = 1; Pos <= Length(); ++Pos) {
    const int Right = XOfPos(Canvas, Pos);
    // The middle of a character decides: if the first spans 0 to 10, a target of 4 gives position
    // 0 and 5 gives 1.
    if (Target < (Previous + Right) / 2) return Pos - 1;
    Previous = Right;
  }
  return Length();
}

void TEditLine::ScrollToCaret(TCanvas* Canvas, int Width) {
  // Leaves space for the one-pixel caret when it stands at the right end.
  const int Room = std::max(1, Width - 2);
  const int X = XOfPos(Canvas, FCaret);
  // With a room of 98 and the caret at 150, the offset becomes 52, just enough to bring the caret
  // into view.
  if (X - FScrollX > Room) FScrollX = X - Room;
  if (X < FScrollX) FScrollX = X;
  // No empty room on the right while the text could fill it.
  FScrollX = std::clamp(FScrollX, 0, std::max(0, XOfPos(Canvas, Length()) - Room));
}

void TEditLine::Paint(TCanvas* Canvas, const TRect& Rect, bool Focused, bool Enabled) {
  // Remembered for PosAtX, which gets no rectangle of its own.
  FLeft = Rect.Left;
  if (Focused) ScrollToCaret(Canvas, Rect.Width());
  else FScrollX = 0;
  const std::string All = Text();
  const int TextTop = Rect.Top + (Rect.Height() - Canvas->TextHeight("Wg")) / 2;
  const int X0 = Rect.Left - FScrollX;
  const TColor Back = Canvas->Brush()->Color();
  const TColor Ink = Canvas->Font()->Color();
  if (!Enabled) Canvas->Font()->SetColor(clGrayText);
  Canvas->TextRect(Rect, X0, TextTop, All);
  if (Focused && SelLength() > 0) {
    const int From = X0 + XOfPos(Canvas, SelStart());
    const int To = X0 + XOfPos(Canvas, SelStart() + SelLength());
    const TRect Sel = IntersectRect(Rect, {From, Rect.Top, To, Rect.Bottom});
    Canvas->Brush()->SetColor(clHighlight);
    Canvas->Font()->SetColor(clHighlightText);
    // Draws the whole line again from the same X0, clipped to the selection, so the highlighted
    // characters fall exactly on those beneath.
    Canvas->TextRect(Sel, X0, TextTop, All);
  }
  if (Focused && SelLength() == 0) {
    const int X = X0 + XOfPos(Canvas, FCaret);
    Canvas->Brush()->SetColor(clWindowText);
    Canvas->FillRect(IntersectRect(Rect, {X, Rect.Top + 1, X + 1, Rect.Bottom - 1}));
  }
  // The canvas belongs to the caller, so the brush and font colours changed above are put back.
  Canvas->Brush()->SetColor(Back);
  Canvas->Font()->SetColor(Ink);
}

}  // namespace fw
