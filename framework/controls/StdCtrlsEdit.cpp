// The editing shared by edits and memos: the text as characters kept with the control's Text,
// caret and selection, keys and mouse, the clipboard and undo, scrolling and painting.
#include "framework/core/SysUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Clipbrd.h"
#include "framework/ui/Forms.h"
#include "framework/controls/StdCtrls.h"
#include "framework/ui/ControlKit.h"
#include "framework/ui/Menus.h"
#include "framework/ui/UiConsts.h"
#include "framework/win/WinGdi.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace {

// Keeps the text as an array of code points, FChars, with caret and anchor as indexes into it, and
// the control's Text as its UTF-8 copy. Typing, deleting, cutting and pasting meet in
// ReplaceSelection, which applies the limits, records the undo state and calls SetChars. SetChars
// sets Text, and the CM_TEXTCHANGED that follows comes back to WndProc, which refreshes layout,
// scrolling and painting and raises OnChange. FSyncing tells that path from a Text set by the
// program, which SyncFromText takes in. Measuring, hit testing and painting share the offsets of
// LineLayout, so they agree on where a character stands.
constexpr UINT_PTR CaretTimerId = 0x5E01;
constexpr UINT CaretBlinkMs = 530;
constexpr int TextMargin = 2;   // between the text and the client edge, left and right

// Everything from 0x80 up counts as part of a word, so accented and non-Latin letters do not split
// one. Non-ASCII punctuation and the no-break space join words for the same reason.
bool IsWordChar(char32_t C) {
  return C == '_' || (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C >= 0x80;
}

bool IsLineBreak(char32_t C) { return C == '\n' || C == '\r'; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Published

FW_PUBLISHED(TCustomEdit) {}

FW_PUBLISHED(TEdit) {
  PublishControlProps(p);
  p.Property("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(true);
  p.Property("AutoSize", &TEdit::AutoSize, &TEdit::SetAutoSize).Default(true);
  p.Property("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle)
      .Type(BorderStyleTypeInfo())
      .Default(bsSingle);
  p.Property("CharCase", &TEdit::CharCase, &TEdit::SetCharCase).Default(ecNormal);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clWindow).Stored(&TEdit::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TEdit::IsFontStored);
  p.Property("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection).Default(true);
  p.Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar).Default('\0');
  p.Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TEdit::IsShowHintStored);
  PublishTabProps(p, true);
  p.Property("Text", &TControl::Text, &TControl::SetText).Type(CaptionTypeInfo());
  p.Event("OnChange", &TEdit::OnChange);
  PublishMouseEvents(p);
  PublishKeyEvents(p);
}

// ---------------------------------------------------------------------------------------------
// Construction

TCustomEdit::TCustomEdit(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
  SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse});
  SetTabStop(true);
  // The height given here is provisional: with AutoSize on, AdjustHeight replaces it with one that
  // fits the font.
  SetBounds(0, 0, 121, 25);
  AdjustHeight();
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
  Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_IBEAM);
}

void TCustomEdit::Loaded() {
  // AdjustHeight does nothing while the control is loading, so the height is worked out here, once
  // the font and border have been read. Values read from the stream do not count as a
  // modification.
  TWinControl::Loaded();
  AdjustHeight();
  FModified = false;
}

// ---------------------------------------------------------------------------------------------
// Settings

void TCustomEdit::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // CreateParams turns the border into an extended window style, so the window is made anew to
  // show it. The height follows because the frame allowance differs: 8 pixels with a border, 4
  // without.
  RecreateWnd();
  AdjustHeight();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  // Text already there is converted at once. Caret and anchor keep their indexes, and SetChars
  // clamps them should the conversion shorten the text. Going back to ecNormal changes nothing, as
  // the earlier case is not remembered.
  std::u32string Cased = CasedChars(FChars);
  if (Cased != FChars) SetChars(std::move(Cased), FCaret, FAnchor);
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  InvalidateText();
}

// Zero means no limit, and negative values become zero. Text that is already longer is not cut;
// the limit is applied when ReplaceSelection inserts.
void TCustomEdit::SetMaxLength(int Value) { FMaxLength = std::max(0, Value); }

void TCustomEdit::SetPasswordChar(char Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  // The mask has a width of its own, so a memo must build its rows again before the repaint.
  TextChanged();
  InvalidateText();
}

void TCustomEdit::SetReadOnly(bool Value) { FReadOnly = Value; }

// The height of one line of the font and the frame, when AutoSize.
void TCustomEdit::AdjustHeight() {
  if (!FAutoSize || IsLoading()) return;
  const int Frame = FBorderStyle == bsSingle ? 8 : 4;
  SetBounds(Left(), Top(), Width(), FontHeight(Font()) + Frame);
}

bool TCustomEdit::CanResize(int& NewWidth, int& NewHeight) {
  // Overrides whatever height the caller asks for, leaving just the width free. The allowances of
  // 8 and 4 must match those in AdjustHeight, or the two would disagree: a font 15 high with a
  // border gives 23 in both.
  if (FAutoSize && !IsLoading() && !IsMultiLine())
    NewHeight = FontHeight(Font()) + (FBorderStyle == bsSingle ? 8 : 4);
  return TWinControl::CanResize(NewWidth, NewHeight);
}

// ---------------------------------------------------------------------------------------------
// The text

std::u32string TCustomEdit::CasedChars(std::u32string_view Value) const {
  switch (FCharCase) {
    case ecUpperCase: return DecodeUtf8(AnsiUpperCase(EncodeUtf8(Value)));
    case ecLowerCase: return DecodeUtf8(AnsiLowerCase(EncodeUtf8(Value)));
    default: return std::u32string(Value);
  }
}

// The control's Text was set by the program: take it, with the caret at the start. False when
// the text had to be set again in the edit's letter case (that change did the rest).
bool TCustomEdit::SyncFromText() {
  std::u32string Chars = DecodeUtf8(Text());
  std::u32string Cased = CasedChars(Chars);
  FChars = std::move(Chars);
  // The scroll fields are set directly rather than through their setters, because a memo's rows
  // still describe the old text until TextChanged runs. The undo state goes too, since it belongs
  // to the text just replaced.
  FCaret = FAnchor = 0;
  FScrollX = 0;
  FTopLine = 0;
  FModified = false;
  FUndo = {};
  // SetChars sets Text a second time, and that nested CM_TEXTCHANGED does the layout and raises
  // OnChange. Returning false stops the outer message from doing both again.
  if (Cased != FChars) {
    SetChars(std::move(Cased), 0, 0);
    return false;
  }
  TextChanged();
  return true;
}

// The edit's own change of its text. The control's Text follows; when it is the same already,
// only the caret and the selection moved.
void TCustomEdit::SetChars(std::u32string Value, int Caret, int Anchor) {
  FChars = std::move(Value);
  const int Length = int(FChars.size());
  // Caret and anchor are settled before SetText, because the CM_TEXTCHANGED handler runs inside
  // that call and scrolls to FCaret. Clamping here lets callers pass positions taken from an older
  // text.
  FCaret = std::clamp(Caret, 0, Length);
  FAnchor = std::clamp(Anchor, 0, Length);
  std::string Encoded = EncodeUtf8(FChars);
  if (Encoded == Text()) {
    EnsureCaretVisible();
    InvalidateText();
    return;
  }
  // Marks the coming CM_TEXTCHANGED as the edit's own, so WndProc keeps the caret and undo state
  // instead of calling SyncFromText. WndProc clears the flag on receipt; clearing it here as well,
  // on both ways out, keeps it from leaking into a later change by the program.
  FSyncing = true;
  try {
    SetText(Encoded);
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;
}

// Hook for whatever alters the layout: text, mask, font or size. A single-line edit measures its
// line afresh on each use and has nothing to rebuild, while the memo rebuilds its rows and scroll
// bars here. It must run before EnsureCaretVisible, which relies on those rows.
void TCustomEdit::TextChanged() {}

void TCustomEdit::Change() {
  if (OnChange.Assigned()) OnChange(this);
}

std::u32string TCustomEdit::ShownChars(int From, int To) const {
  // One mask character stands for each code point, so positions mean the same in the masked and
  // the real text. The cast through uint8_t keeps a mask above 0x7F from being sign-extended into
  // a huge code point.
  if (FPasswordChar) return std::u32string(size_t(std::max(0, To - From)), char32_t(uint8_t(FPasswordChar)));
  return FChars.substr(size_t(From), size_t(std::max(0, To - From)));
}

// Tabs stop every eight average characters from the start of the line.
std::vector<int> TCustomEdit::LineLayout(int Line) const {
  const int Start = LineStart(Line);
  const int End = LineEnd(Line);
  const TFontMetrics Face(Font());
  const int TabWidth = std::max(1, 8 * Face.AveCharWidth());
  // X[I] is the offset of the boundary before character I, and the last entry is the line's width.
  // There is one entry more than there are characters, so an empty line yields {0} and callers can
  // use back() without a check.
  std::vector<int> X(size_t(End - Start + 1), 0);
  int Pen = 0;
  for (int Pos = Start; Pos < End; ++Pos) {
    const char32_t C = FPasswordChar ? char32_t(uint8_t(FPasswordChar)) : FChars[size_t(Pos)];
    // A tab goes to the next stop even when the pen is already on one. With stops every 48 pixels,
    // a pen at 50 moves to 96, and so does a pen at 48.
    Pen = C == '\t' ? (Pen / TabWidth + 1) * TabWidth : Pen + Face.CharWidth(C);
    X[size_t(Pos - Start + 1)] = Pen;
  }
  return X;
}

void TCustomEdit::Clear() { SetText(""); }

// ---------------------------------------------------------------------------------------------
// Selection

int TCustomEdit::SelStart() const { return std::min(FCaret, FAnchor); }

int TCustomEdit::SelLength() const { return std::abs(FCaret - FAnchor); }

void TCustomEdit::SetSelStart(int Value) {
  Value = std::clamp(Value, 0, int(FChars.size()));
  // Drops the selection, so a caller that wants a range sets SelStart first and SelLength after
  // it, as the memo's ReplaceChars does.
  FCaret = FAnchor = Value;
  EnsureCaretVisible();
  InvalidateText();
}

void TCustomEdit::SetSelLength(int Value) {
  const int Start = SelStart();
  // The anchor goes to the left end and the caret to the right. A negative length selects
  // backwards: from 5 with -2 the caret lands on 3, and SelStart then reports 3 with a length of
  // 2.
  FAnchor = Start;
  FCaret = std::clamp(Start + Value, 0, int(FChars.size()));
  EnsureCaretVisible();
  InvalidateText();
}

std::string TCustomEdit::SelText() const {
  return EncodeUtf8(std::u32string_view(FChars).substr(size_t(SelStart()), size_t(SelLength())));
}

// The program's replacement of the selection: neither ReadOnly nor MaxLength hold it back.
void TCustomEdit::SetSelText(const std::string& Value) {
  const std::u32string Insert = DecodeUtf8(Value);
  const int Start = SelStart();
  std::u32string New = FChars;
  New.replace(size_t(Start), size_t(SelLength()), Insert);
  const int Caret = Start + int(Insert.size());
  // Goes straight to SetChars rather than through ReplaceSelection, so FModified stays as it was.
  // The selection collapses to a caret after the inserted text.
  SetChars(std::move(New), Caret, Caret);
}

void TCustomEdit::SelectAll() {
  FAnchor = 0;
  FCaret = int(FChars.size());
  EnsureCaretVisible();
  InvalidateText();
}

void TCustomEdit::ClearSelection() {
  if (SelLength() > 0) ReplaceSelection(U"");
}

void TCustomEdit::MoveCaret(int Pos, TExtend Extend) {
  // The clamp lets the key handlers pass FCaret - 1 or FCaret + 1 without checking the ends.
  // Restarting the timer below keeps the caret solid while it moves, instead of letting it vanish
  // in mid-blink.
  FCaret = std::clamp(Pos, 0, int(FChars.size()));
  if (Extend == TExtend::No) FAnchor = FCaret;
  ShowCaretTimer(Focused());
  EnsureCaretVisible();
  InvalidateText();
}

// ---------------------------------------------------------------------------------------------
// The user's changes

bool TCustomEdit::AcceptsChar(char32_t Key) const { return Key >= 0x20 && Key != 0x7F; }

void TCustomEdit::ReplaceSelection(std::u32string_view Value) {
  if (FReadOnly) {
    MessageBeep(0);
    return;
  }
  // The case is applied before the length is counted, since a conversion may change the number of
  // characters.
  std::u32string Insert = CasedChars(Value);
  const int Start = SelStart();
  const int Removed = SelLength();
  if (FMaxLength > 0) {
    // Room counts the selection as already gone. With a limit of 10, a text of 9 and 3 selected,
    // it is 10 - (9 - 3) = 4, so a paste of 6 is cut to its first 4. Room is negative when the
    // program has set a longer text; a selection can still be deleted then, with nothing inserted
    // in its place.
    const int Room = FMaxLength - (int(FChars.size()) - Removed);
    if (Room < int(Insert.size())) {
      if (Room <= 0 && Removed == 0) {
        MessageBeep(0);
        return;
      }
      Insert.resize(size_t(std::max(0, Room)));
    }
  }
  // Leaving here when nothing would change keeps the earlier undo state from being overwritten by
  // an identical one.
  if (Insert.empty() && Removed == 0) return;
  // A snapshot of the whole text with its selection, taken before the change. There is one level,
  // so the next change by the user replaces it.
  FUndo = {true, FChars, FCaret, FAnchor};
  std::u32string New = FChars;
  New.replace(size_t(Start), size_t(Removed), Insert);
  const int Caret = Start + int(Insert.size());
  FModified = true;
  SetChars(std::move(New), Caret, Caret);
}

void TCustomEdit::DeleteChars(int From, int To) {
  // Turns the range into the selection so that removal follows the same rules as any other edit.
  // The undo snapshot is taken after this, so undoing brings the characters back selected. An
  // empty range, as with Ctrl+Backspace at the start, changes nothing.
  FAnchor = std::clamp(From, 0, int(FChars.size()));
  FCaret = std::clamp(To, 0, int(FChars.size()));
  ReplaceSelection(U"");
}

// Undo swaps the text with the one before the last change: a second undo redoes it.
void TCustomEdit::Undo() {
  if (!FUndo.Valid || FReadOnly) return;
  TUndoState Current{true, FChars, FCaret, FAnchor};
  TUndoState Previous = std::move(FUndo);
  // FUndo is stored before SetChars, because OnChange runs inside that call and a handler that
  // sets Text clears the undo state; storing it later would revive a stale one. After typing "d"
  // behind "abc", the first undo shows "abc" and keeps "abcd" for the second.
  FUndo = std::move(Current);
  FModified = true;
  SetChars(std::move(Previous.Chars), Previous.Caret, Previous.Anchor);
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void TCustomEdit::CopyToClipboard() {
  if (FPasswordChar || SelLength() == 0) return;
  Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
  // The password check is needed here as well as in CopyToClipboard: without it the copy would
  // quietly do nothing and the text would still be deleted.
  if (FPasswordChar || SelLength() == 0) return;
  CopyToClipboard();
  ReplaceSelection(U"");
}

// A single-line edit takes the clipboard's text up to its first line break.
void TCustomEdit::PasteFromClipboard() {
  if (!Clipboard()->HasText()) return;
  std::u32string Text = DecodeUtf8(Clipboard()->AsText());
  std::u32string Clean;
  Clean.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); ++I) {
    const char32_t C = Text[I];
    // "\r\n" and a lone "\r" both become one "\n", the break the text uses. "a\r\nb" becomes
    // "a\nb" where breaks are accepted and just "a" where they are not, which includes a memo with
    // WantReturns off. Other refused characters are skipped: a tab pasted into a single-line edit
    // disappears and the rest goes in.
    if (IsLineBreak(C)) {
      if (!AcceptsChar('\n')) break;
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
      Clean += '\n';
    } else if (C == '\t' ? AcceptsChar('\t') : AcceptsChar(C)) {
      Clean += C;
    }
  }
  ReplaceSelection(Clean);
}

// ---------------------------------------------------------------------------------------------
// Layout. A single-line edit has one line: all of the text.

int TCustomEdit::LineStart(int) const { return 0; }

// The end is exclusive and is itself a valid caret position, after the last character.
int TCustomEdit::LineEnd(int) const { return int(FChars.size()); }

int TCustomEdit::LineOfPos(int) const { return 0; }

TRect TCustomEdit::TextRect() const {
  const TRect Client = ClientRect();
  TRect R{Client.Left + TextMargin, Client.Top, Client.Right - TextMargin, Client.Bottom};
  if (!IsMultiLine()) {
    // One line sits in the middle of the box's height.
    R.Top += std::max(0, (Client.Height() - LineHeight()) / 2);
  } else {
    R.Top += 1;
  }
  return R;
}

int TCustomEdit::LineHeight() const { return TFontMetrics(Font()).Height(); }

int TCustomEdit::VisibleLineCount() const {
  // Counts whole lines and gives at least 1, so Page Up and Page Down move even in a box lower
  // than one line. Painting adds one more for the line cut off at the bottom.
  return std::max(1, TextRect().Height() / std::max(1, LineHeight()));
}

int TCustomEdit::PosToX(int Pos) const {
  // The result is measured from the left of the unscrolled text; callers add the text rectangle's
  // left edge and subtract FScrollX to get a client coordinate.
  const int Line = LineOfPos(Pos);
  const std::vector<int> X = LineLayout(Line);
  const int Index = std::clamp(Pos - LineStart(Line), 0, int(X.size()) - 1);
  return LineOffset(Line) + X[size_t(Index)];
}

int TCustomEdit::PosAtPoint(TPoint Point) const {
  const TRect R = TextRect();
  const int Height = std::max(1, LineHeight());
  const int Row = Point.Y >= R.Top ? (Point.Y - R.Top) / Height : -1 - (R.Top - Point.Y - 1) / Height;
  const int Line = std::clamp(FTopLine + Row, 0, LineCount() - 1);
  const std::vector<int> X = LineLayout(Line);
  // Brings the point into the coordinates of LineLayout. For a first character 7 wide the middle
  // is (0 + 7 + 1) / 2 = 4, so targets up to 3 fall before it and 4 falls after it.
  const int Target = Point.X - R.Left + FScrollX - LineOffset(Line);
  // The boundary nearest to the point: past a character's middle is after it.
  for (size_t I = 1; I < X.size(); ++I)
    if (Target < (X[I - 1] + X[I] + 1) / 2) return LineStart(Line) + int(I) - 1;
  return LineEnd(Line);
}

void TCustomEdit::SetFirstVisibleLine(int Value) {
  Value = std::clamp(Value, 0, std::max(0, LineCount() - 1));
  if (FTopLine == Value) return;
  FTopLine = Value;
  ScrollChanged();
  InvalidateText();
}

void TCustomEdit::SetScrollX(int Value) {
  Value = std::max(0, Value);
  if (FScrollX == Value) return;
  FScrollX = Value;
  ScrollChanged();
  InvalidateText();
}

// The text scrolls by a third of the box when the caret leaves it sideways.
void TCustomEdit::EnsureCaretVisible() {
  // With a box 90 wide, no scroll and the caret at 150, the scroll becomes 150 - 90 + 1 + 30 = 91,
  // which leaves a third of the box free to the right of the caret.
  const int Width = std::max(1, TextRect().Width());
  const int X = PosToX(FCaret);
  const int TextWidth = LineLayout(LineOfPos(FCaret)).back();
  int Scroll = FScrollX;
  if (X < Scroll) Scroll = std::max(0, X - Width / 3);
  else if (X >= Scroll + Width) Scroll = X - Width + 1 + Width / 3;
  // Keeps the box from scrolling past the text, and pulls it back when the text gets shorter. The
  // extra pixel is for the caret after the last character: for a text 160 wide in a box of 90 the
  // limit is 71, which puts a caret at 160 on the box's last column.
  Scroll = std::min(Scroll, std::max(0, TextWidth - Width + 1));
  if (X < Scroll) Scroll = X;
  SetScrollX(Scroll);
}

// ---------------------------------------------------------------------------------------------
// Keys

// Characters typed: what OnKeyPress leaves goes into the text; Backspace deletes.
void TCustomEdit::WMChar(TWMChar& Message) {
  if (DoKeyPress(Message)) return;
  const char32_t Key = char32_t(Message.CharCode);
  if (Key == VK_BACK) {
    if (SelLength() > 0) ReplaceSelection(U"");
    else if (FCaret > 0) DeleteChars(FCaret - 1, FCaret);
    return;
  }
  if (Key == 0x7F) {   // Ctrl+Backspace: the word before the caret
    if (SelLength() > 0) ReplaceSelection(U"");
    else DeleteChars(PrevWordPos(FCaret), FCaret);
    return;
  }
  // Enter arrives as "\r" but breaks are stored as "\n". The check that follows also drops the
  // control characters sent for combinations such as Ctrl+A, which HandleEditKey has already acted
  // on.
  const char32_t Insert = Key == '\r' ? U'\n' : Key;
  if (!AcceptsChar(Insert)) return;
  ReplaceSelection(std::u32string_view(&Insert, 1));
}

void TCustomEdit::KeyDown(WORD& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // A key set to 0 was swallowed by the inherited handling and must not act on the text as well.
  if (Key == 0) return;
  HandleEditKey(Key, Shift);
}

void TCustomEdit::HandleEditKey(WORD Key, TShiftState Shift) {
  const bool Ctrl = Shift.Contains(ssCtrl);
  const TExtend Extend = Shift.Contains(ssShift) ? TExtend::Yes : TExtend::No;
  const bool Selected = SelLength() > 0;
  const int Line = LineOfPos(FCaret);
  // Other keys forget the remembered column, so the next vertical move takes it from where the
  // caret then is. A run of vertical keys keeps it, even across shorter rows.
  if (Key != VK_UP && Key != VK_DOWN && Key != VK_PRIOR && Key != VK_NEXT) FPreferredX = -1;
  switch (Key) {
    case VK_LEFT:
      // With a selection, a plain arrow key just collapses it to the side it points to. With Ctrl
      // the move goes by words from the caret instead.
      if (Selected && Extend == TExtend::No && !Ctrl) MoveCaret(SelStart(), Extend);
      else MoveCaret(Ctrl ? PrevWordPos(FCaret) : FCaret - 1, Extend);
      break;
    case VK_RIGHT:
      if (Selected && Extend == TExtend::No && !Ctrl) MoveCaret(SelStart() + SelLength(), Extend);
      else MoveCaret(Ctrl ? NextWordPos(FCaret) : FCaret + 1, Extend);
      break;
    case VK_HOME: MoveCaret(Ctrl ? 0 : LineStart(Line), Extend); break;
    case VK_END: MoveCaret(Ctrl ? int(FChars.size()) : LineEnd(Line), Extend); break;
    case VK_UP: MoveCaret(VerticalMove(FCaret, -1), Extend); break;
    case VK_DOWN: MoveCaret(VerticalMove(FCaret, 1), Extend); break;
    case VK_PRIOR: MoveCaret(VerticalMove(FCaret, -VisibleLineCount()), Extend); break;
    case VK_NEXT: MoveCaret(VerticalMove(FCaret, VisibleLineCount()), Extend); break;
    case VK_DELETE:
      if (Shift.Contains(ssShift)) CutToClipboard();
      else if (Selected) ReplaceSelection(U"");
      else if (FCaret < int(FChars.size())) DeleteChars(FCaret, Ctrl ? NextWordPos(FCaret) : FCaret + 1);
      break;
    case VK_INSERT:
      if (Ctrl) CopyToClipboard();
      else if (Shift.Contains(ssShift)) PasteFromClipboard();
      break;
    case 'A':
      if (Ctrl) SelectAll();
      break;
    case 'C':
      if (Ctrl) CopyToClipboard();
      break;
    case 'X':
      if (Ctrl) CutToClipboard();
      break;
    case 'V':
      if (Ctrl) PasteFromClipboard();
      break;
    case 'Z':
      if (Ctrl) Undo();
      break;
    default:
      break;
  }
}

// The position Lines rows up or down from Pos, as near as the rows allow to the column the
// caret was in when the up and down keys began.
int TCustomEdit::VerticalMove(int Pos, int Lines) const {
  const int Line = LineOfPos(Pos);
  const int Target = std::clamp(Line + Lines, 0, LineCount() - 1);
  // With no row further in that direction the caret goes to the row's start or end. In a
  // single-line edit Up therefore acts like Home and Down like End.
  if (Target == Line) return Lines < 0 ? LineStart(Line) : LineEnd(Line);
  auto* Self = const_cast<TCustomEdit*>(this);
  // The column is remembered in text coordinates, free of scrolling, and taken once at the start
  // of a run of vertical moves. The cast is needed because this method is const yet stores it.
  if (Self->FPreferredX < 0) Self->FPreferredX = PosToX(Pos);
  const TRect R = TextRect();
  // The target row may lie outside the box, which gives a Y above or below it. PosAtPoint turns
  // that back into the same row, and undoes the FScrollX subtracted below.
  const int Y = R.Top + (Target - FTopLine) * LineHeight();
  const int Saved = Self->FPreferredX;
  const int Result = PosAtPoint({R.Left + Saved - FScrollX, Y});
  return std::clamp(Result, LineStart(Target), LineEnd(Target));
}

int TCustomEdit::WordStart(int Pos) const {
  while (Pos > 0 && IsWordChar(FChars[size_t(Pos - 1)])) --Pos;
  return Pos;
}

int TCustomEdit::WordEnd(int Pos) const {
  const int Length = int(FChars.size());
  while (Pos < Length && IsWordChar(FChars[size_t(Pos)])) ++Pos;
  return Pos;
}

// The start of the next word: past the rest of this word and the blanks after it.
int TCustomEdit::NextWordPos(int Pos) const {
  const int Length = int(FChars.size());
  // A line break is a stop of its own, so the move halts before it and the next one steps over it.
  // In "foo, bar" the stops from 0 are 3 and then past the comma and the blank in one go, so the
  // first move already lands on 5.
  if (Pos < Length && IsLineBreak(FChars[size_t(Pos)])) return Pos + 1;
  Pos = WordEnd(Pos);
  if (Pos < Length && !IsWordChar(FChars[size_t(Pos)]) && !IsLineBreak(FChars[size_t(Pos)]) &&
      FChars[size_t(Pos)] != ' ')
    ++Pos;
  while (Pos < Length && FChars[size_t(Pos)] == ' ') ++Pos;
  return Pos;
}

// The start of this word, or of the one before when Pos is at a word's start.
int TCustomEdit::PrevWordPos(int Pos) const {
  while (Pos > 0 && FChars[size_t(Pos - 1)] == ' ') --Pos;
  // Any other character is a stop by itself. In "foo, bar" the moves back from 8 land on 5, then 3
  // before the comma, then 0.
  if (Pos > 0 && !IsWordChar(FChars[size_t(Pos - 1)])) return Pos - 1;
  return WordStart(Pos);
}

void TCustomEdit::WMGetDlgCode(TMessage& Message) {
  // Asks a dialog to leave characters and arrow keys to the edit instead of using them for
  // navigation. Tab is not claimed here; the memo adds it when WantTabs is on.
  Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    // Focus comes first because MoveCaret starts the caret timer according to Focused().
    if (CanFocus() && !Focused()) SetFocus();
    if (Shift.Contains(ssDouble)) {
      const int Pos = PosAtPoint({X, Y});
      // FSelecting stays off for a double click, so a small movement before the button is released
      // does not change the selected word. Between two blanks both ends meet and nothing is
      // selected.
      FAnchor = WordStart(Pos);
      MoveCaret(WordEnd(Pos), TExtend::Yes);
    } else {
      FSelecting = true;
      MoveCaret(PosAtPoint({X, Y}), Shift.Contains(ssShift) ? TExtend::Yes : TExtend::No);
    }
  }
  TWinControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
  // The capture set up in the constructor keeps moves coming while the pointer is outside, and
  // PosAtPoint clamps them to the text, so the selection can scroll the box.
  if (FSelecting) MoveCaret(PosAtPoint({X, Y}), TExtend::Yes);
  TWinControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FSelecting = false;
  TWinControl::MouseUp(Button, Shift, X, Y);
}

// Entering a single-line edit by the keyboard selects its text.
void TCustomEdit::DoEnter() {
  // When the left button brought the focus, the click places the caret, so the text is not
  // selected then.
  if (FAutoSelect && !ControlState().Contains(csLButtonDown) && !IsMultiLine()) SelectAll();
  TWinControl::DoEnter();
}

// ---------------------------------------------------------------------------------------------
// The context menu

bool TCustomEdit::CanRunCommand(TEditCommand Command) const {
  const bool Selected = SelLength() > 0;
  switch (Command) {
    case TEditCommand::Undo: return CanUndo() && !FReadOnly;
    case TEditCommand::Cut: return Selected && !FReadOnly && !FPasswordChar;
    case TEditCommand::Copy: return Selected && !FPasswordChar;
    case TEditCommand::Paste: return !FReadOnly && Clipboard()->HasText();
    case TEditCommand::Delete: return Selected && !FReadOnly;
    // Greyed when everything is selected already, and also for an empty text, where both sides are
    // 0.
    case TEditCommand::SelectAll: return SelLength() < int(FChars.size());
  }
  return false;
}

// The commands go through the edit's messages where it has them, so a subclass of the window
// sees them as it would see the keys' commands.
void TCustomEdit::RunCommand(TEditCommand Command) {
  switch (Command) {
    case TEditCommand::Undo: Perform(WM_UNDO, 0, 0); break;
    case TEditCommand::Cut: Perform(WM_CUT, 0, 0); break;
    case TEditCommand::Copy: Perform(WM_COPY, 0, 0); break;
    case TEditCommand::Paste: Perform(WM_PASTE, 0, 0); break;
    case TEditCommand::Delete: Perform(WM_CLEAR, 0, 0); break;
    case TEditCommand::SelectAll: SelectAll(); break;
  }
}

std::unique_ptr<TPopupMenu> TCustomEdit::MakeContextMenu() {
  auto Menu = std::make_unique<TPopupMenu>(nullptr);
  const auto Add = [&](const char* Caption, TEditCommand Command) {
    auto* Item = new TMenuItem(Menu.get());
    Item->SetCaption(Caption);
    // The tag carries the command to WMContextMenu, which casts it back. The enabled state is
    // worked out once, so the menu is built anew each time it opens.
    Item->SetTag(NativeInt(Command));
    Item->SetEnabled(CanRunCommand(Command));
    Menu->Items()->Add(Item);
  };
  const auto AddLine = [&] {
    auto* Line = new TMenuItem(Menu.get());
    Line->SetCaption(cLineCaption);
    Menu->Items()->Add(Line);
  };
  Add(SEditUndo, TEditCommand::Undo);
  AddLine();
  Add(SEditCut, TEditCommand::Cut);
  Add(SEditCopy, TEditCommand::Copy);
  Add(SEditPaste, TEditCommand::Paste);
  Add(SEditDelete, TEditCommand::Delete);
  AddLine();
  Add(SEditSelectAll, TEditCommand::SelectAll);
  return Menu;
}

// An edit without a popup menu of its own shows its classic menu rather than a parent's. The
// menu is tracked modally, so the chosen command runs only if the edit is still there.
void TCustomEdit::WMContextMenu(TWMContextMenu& Message) {
  if (PopupMenu() || IsDesigning()) {
    TWinControl::WndProc(Message.Message);
    return;
  }
  TPoint P{Message.XPos, Message.YPos};
  // Windows sends -1, -1 when the menu was asked for by the keyboard; it then opens at the client
  // area's top left corner.
  if (P.X == -1 && P.Y == -1) P = ClientToScreen({0, 0});
  if (CanFocus() && !Focused()) SetFocus();
  std::unique_ptr<TPopupMenu> Menu = MakeContextMenu();
  // The guard must exist before Popup, whose message loop may destroy the edit. Until Alive has
  // been checked, no member may be touched; Menu and Message are not part of the edit.
  TComponentGuard Guard(this);
  Menu->Popup(P.X, P.Y);
  Message.Result = 1;
  if (!Guard.Alive()) return;
  if (TMenuItem* Chosen = Menu->ChosenItem()) RunCommand(TEditCommand(Chosen->Tag()));
}

// ---------------------------------------------------------------------------------------------
// Caret and painting

void TCustomEdit::ShowCaretTimer(bool Show) {
  if (!HandleAllocated()) return;
  // Stopping the timer first gives a shown caret a full interval before its first blink.
  KillTimer(Handle(), CaretTimerId);
  FCaretShown = Show;
  if (Show) SetTimer(Handle(), CaretTimerId, CaretBlinkMs, nullptr);
}

void TCustomEdit::BlinkCaret() {
  FCaretShown = !FCaretShown;
  InvalidateText();
}

void TCustomEdit::InvalidateText() {
  // No background erase is asked for, since PaintWindow fills the whole client area itself;
  // erasing first would flicker.
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

void TCustomEdit::PaintWindow(HDC DC) {
  TPaintCanvas OnContext(FCanvas.get(), DC);
  FCanvas->SetFont(Font());
  FCanvas->Brush()->SetStyle(bsSolid);
  FCanvas->Brush()->SetColor(Color());
  FCanvas->FillRect(ClientRect());
  PaintText(FCanvas.get());
}

// Each line in up to three runs (before, in and after the selection), each run in pieces
// between tabs; then the caret.
void TCustomEdit::PaintText(TCanvas* ACanvas) {
  const TRect R = TextRect();
  const int Height = LineHeight();
  const bool ShowSelection = Focused() || !FHideSelection;
  const int SelFrom = SelStart();
  const int SelTo = SelFrom + SelLength();
  const TColor TextColor = Enabled() ? Font()->Color() : clGrayText;
  const HDC DC = ACanvas->Handle();
  const TRect Clip = IntersectRect(R, ClientRect());
  // Paired with RestoreDC at the end, so the clipping to the text margins does not outlast this
  // method.
  const int Saved = SaveDC(DC);
  IntersectClipRect(DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  const int Last = std::min(LineCount(), FTopLine + VisibleLineCount() + 1);
  for (int Line = FTopLine; Line < Last; ++Line) {
    const int Y = R.Top + (Line - FTopLine) * Height;
    const int Start = LineStart(Line);
    const int End = LineEnd(Line);
    const int Left = R.Left - FScrollX + LineOffset(Line);
    const std::vector<int> X = LineLayout(Line);
    const int Bounds[] = {Start, ShowSelection ? std::clamp(SelFrom, Start, End) : End,
                          ShowSelection ? std::clamp(SelTo, Start, End) : End, End};
    for (int Run = 0; Run < 3; ++Run) {
      const int From = Bounds[Run];
      const int To = Bounds[Run + 1];
      if (From >= To) continue;
      const bool InSelection = Run == 1;
      if (InSelection) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(clHighlight);
        ACanvas->FillRect({Left + X[size_t(From - Start)], Y, Left + X[size_t(To - Start)], Y + Height});
      }
      // A clear brush keeps the text from painting its own background over the highlight.
      ACanvas->Brush()->SetStyle(bsClear);
      ACanvas->Font()->SetColor(InSelection ? clHighlightText : TextColor);
      for (int Piece = From; Piece < To;) {
        int PieceEnd = Piece;
        while (PieceEnd < To && FChars[size_t(PieceEnd)] != '\t') ++PieceEnd;
        // The tab itself is not drawn; the next piece starts at its measured offset, and the gap
        // shows the background or the highlight.
        if (PieceEnd > Piece)
          ACanvas->TextOut(Left + X[size_t(Piece - Start)], Y, EncodeUtf8(ShownChars(Piece, PieceEnd)));
        Piece = PieceEnd + 1;
      }
    }
  }
  ACanvas->Font()->SetColor(Font()->Color());
  if (CaretShown()) {
    const int CaretLine = LineOfPos(FCaret);
    if (CaretLine >= FTopLine && CaretLine < Last) {
      const int CaretX = R.Left - FScrollX + PosToX(FCaret);
      const int CaretY = R.Top + (CaretLine - FTopLine) * Height;
      // Inverting the pixels keeps the caret visible on the plain background and on the highlight
      // alike. It is drawn after the text so that nothing covers it.
      PatBlt(DC, CaretX, CaretY, 1, Height, DSTINVERT);
    }
  }
  RestoreDC(DC, Saved);
}

// ---------------------------------------------------------------------------------------------
// Messages

void TCustomEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CHAR: {
      if (!Enabled() && !IsDesigning()) return;
      TWMChar Char(Message);
      WMChar(Char);
      return;
    }
    case WM_GETDLGCODE:
      WMGetDlgCode(Message);
      return;
    case WM_CONTEXTMENU: {
      TWMContextMenu Menu(Message);
      WMContextMenu(Menu);
      return;
    }
    case WM_SETFOCUS:
      TWinControl::WndProc(Message);
      ShowCaretTimer(true);
      EnsureCaretVisible();
      InvalidateText();
      return;
    case WM_KILLFOCUS:
      TWinControl::WndProc(Message);
      ShowCaretTimer(false);
      // A drag ends with the focus, since the button's release may go to another window.
      FSelecting = false;
      InvalidateText();
      return;
    case WM_TIMER:
      if (Message.WParam == CaretTimerId) {
        BlinkCaret();
        return;
      }
      TWinControl::WndProc(Message);
      return;
    case WM_SIZE:
      TWinControl::WndProc(Message);
      // A new width changes where a memo wraps, so the rows are built before the caret is looked
      // for in them.
      TextChanged();
      EnsureCaretVisible();
      return;
    case WM_CUT: CutToClipboard(); return;
    case WM_COPY: CopyToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_CLEAR: ClearSelection(); return;
    case WM_UNDO: Undo(); return;
    case CM_TEXTCHANGED: {
      TWinControl::WndProc(Message);
      // An OnChange handler setting the text is the program's change, not ours.
      const bool Own = FSyncing;
      // The flag is cleared before Change runs further down. For the edit's own change FChars is
      // current already and just the layout is rebuilt; otherwise SyncFromText takes the new text.
      FSyncing = false;
      if (Own) TextChanged();
      else if (!SyncFromText()) return;
      EnsureCaretVisible();
      InvalidateText();
      // Comes last, with caret, rows and scrolling already in step, because a handler may read the
      // edit or set its text again. Loading raises no OnChange.
      if (!IsLoading()) Change();
      return;
    }
    case CM_FONTCHANGED:
      TWinControl::WndProc(Message);
      // The height is adjusted before the layout, since the text rectangle used for rows and
      // scrolling depends on it.
      AdjustHeight();
      TextChanged();
      EnsureCaretVisible();
      InvalidateText();
      return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      TWinControl::WndProc(Message);
      InvalidateText();
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

}  // namespace fw
