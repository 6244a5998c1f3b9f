// The rich edit: a memo whose characters each carry a format (kept in step with every change
// of the text by matching the old text against the new), the selection's and the default
// attributes, rich text in and out through the lines, the classic edit messages, and painting
// the text in runs of one format.
#include <algorithm>

#include "framework/core/Streams.h"
#include "framework/controls/ComCtrls.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace {

TCharFormat FormatOfFont(const TFont* Font) {
  return {Font->Color(), Font->Style(), Font->Name(), Font->Size()};
}

// "{\rtf" after blanks (and a byte order mark) starts rich text.
bool IsRichText(std::string_view Data) {
  if (Data.substr(0, 3) == "\xEF\xBB\xBF") Data.remove_prefix(3);
  while (!Data.empty() && (Data.front() == ' ' || Data.front() == '\r' || Data.front() == '\n' || Data.front() == '\t'))
    Data.remove_prefix(1);
  // A shorter text simply compares unequal here, since substr gives what there is, so empty data
  // counts as plain.
  return Data.substr(0, 5) == "{\\rtf";
}

// The result has to stay one character, because FindText compares character by character. Where
// the upper case of C decodes to several characters, C itself is kept.
char32_t FoldCase(char32_t C) {
  if (C < 0x80) return AsciiUpper(C);
  const std::u32string Upper = DecodeUtf8(AnsiUpperCase(EncodeUtf8(C)));
  return Upper.size() == 1 ? Upper[0] : C;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TTextAttributes

FW_PUBLISHED(TTextAttributes) {}

TTextAttributes::TTextAttributes(TCustomRichEdit* AOwner, TAttributeType AttributeType)
    : FRichEdit(AOwner), FType(AttributeType) {}

TColor TTextAttributes::Color() const {
  // The default attributes are entry 0 of the format table. The selection's are worked out anew at
  // each call, so they follow the caret.
  return FType == atDefaultText ? FRichEdit->FFormats[0].Color : FRichEdit->SelectionFormat().Color;
}

TFontStyles TTextAttributes::Style() const {
  return FType == atDefaultText ? FRichEdit->FFormats[0].Style : FRichEdit->SelectionFormat().Style;
}

TFontName TTextAttributes::Name() const {
  return FType == atDefaultText ? FRichEdit->FFormats[0].Name : FRichEdit->SelectionFormat().Name;
}

int TTextAttributes::Size() const {
  return FType == atDefaultText ? FRichEdit->FFormats[0].Size : FRichEdit->SelectionFormat().Size;
}

// At 96 pixels per inch, rounded as the font does.
int TTextAttributes::Height() const { return -(Size() * 96 + 36) / 72; }

void TTextAttributes::SetColor(TColor Value) {
  // The lambda touches one field, so characters of mixed formats keep their other attributes when
  // just the color is set.
  const auto Change = [Value](TCharFormat& F) { F.Color = Value; };
  if (FType == atDefaultText) FRichEdit->DefaultChanged(Change);
  else FRichEdit->ApplyToSelection(Change);
}

void TTextAttributes::SetStyle(TFontStyles Value) {
  const auto Change = [Value](TCharFormat& F) { F.Style = Value; };
  if (FType == atDefaultText) FRichEdit->DefaultChanged(Change);
  else FRichEdit->ApplyToSelection(Change);
}

void TTextAttributes::SetName(const TFontName& Value) {
  if (Value.empty()) return;
  const auto Change = [Value](TCharFormat& F) { F.Name = Value; };
  if (FType == atDefaultText) FRichEdit->DefaultChanged(Change);
  else FRichEdit->ApplyToSelection(Change);
}

void TTextAttributes::SetSize(int Value) {
  if (Value <= 0) return;
  const auto Change = [Value](TCharFormat& F) { F.Size = Value; };
  if (FType == atDefaultText) FRichEdit->DefaultChanged(Change);
  else FRichEdit->ApplyToSelection(Change);
}

// The sign is dropped and the result rounded to the nearest size: -13 gives (936 + 48) / 96 = 10,
// and Height() turns 10 back into -13. A height of 0 gives size 0, which SetSize ignores.
void TTextAttributes::SetHeight(int Value) { SetSize((std::abs(Value) * 72 + 48) / 96); }

void TTextAttributes::Assign(TPersistent* Source) {
  // The source is read completely before anything changes, as it may be attributes of this same
  // control whose values move with the selection's formats. All four fields are replaced, so a
  // mixed selection ends up uniform.
  TCharFormat F;
  if (auto* Font = dyn_cast<TFont>(Source)) {
    F = FormatOfFont(Font);
  } else if (auto* Other = dyn_cast<TTextAttributes>(Source)) {
    F = {Other->Color(), Other->Style(), Other->Name(), Other->Size()};
  } else {
    TPersistent::Assign(Source);
    return;
  }
  const auto Change = [&F](TCharFormat& Target) { Target = F; };
  if (FType == atDefaultText) FRichEdit->DefaultChanged(Change);
  else FRichEdit->ApplyToSelection(Change);
}

void TTextAttributes::AssignTo(TPersistent* Dest) {
  auto* Font = dyn_cast<TFont>(Dest);
  if (!Font) {
    TPersistent::AssignTo(Dest);
    return;
  }
  Font->SetColor(Color());
  Font->SetStyle(Style());
  Font->SetName(Name());
  Font->SetSize(Size());
}

// ---------------------------------------------------------------------------------------------
// TRichEditStrings

FW_PUBLISHED(TRichEditStrings) {}

// The qualified call reaches the memo's own lines. Plain Lines() would return this very object,
// and the call would recurse without end. The same holds for the methods below.
int TRichEditStrings::Count() const { return FRichEdit->TCustomMemo::Lines()->Count(); }

std::string TRichEditStrings::Get(int Index) const { return FRichEdit->TCustomMemo::Lines()->Strings(Index); }

void TRichEditStrings::Put(int Index, const std::string& S) { FRichEdit->TCustomMemo::Lines()->SetStrings(Index, S); }

void TRichEditStrings::Insert(int Index, const std::string& S) { FRichEdit->TCustomMemo::Lines()->Insert(Index, S); }

void TRichEditStrings::Delete(int Index) { FRichEdit->TCustomMemo::Lines()->Delete(Index); }

// Going through SetText also drops the table of formats back to the default one.
void TRichEditStrings::Clear() { SetText(""); }

std::string TRichEditStrings::Text() const { return FRichEdit->TCustomMemo::Lines()->Text(); }

// New text has the default format throughout.
void TRichEditStrings::SetText(const std::string& Value) {
  // Each line break becomes a single '\n', so that it takes one character and one format index:
  // "a\r\nb\rc" becomes "a\nb\nc".
  std::string Lines;
  Lines.reserve(Value.size());
  for (size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == '\r') {
      Lines += '\n';
      if (I + 1 < Value.size() && Value[I + 1] == '\n') ++I;
    } else {
      Lines += Value[I];
    }
  }
  TRichContent Content;
  Content.Chars = DecodeUtf8(Lines);
  Content.Table = {FRichEdit->FFormats[0]};
  Content.Formats.assign(Content.Chars.size(), 0);
  FRichEdit->SetContent(std::move(Content));
}

void TRichEditStrings::LoadFromStream(TStream* Stream) {
  // Reads from the current position to the end of the stream; a position beyond the end counts as
  // nothing to read.
  const int64_t Size = std::max<int64_t>(0, Stream->Size() - Stream->Position());
  std::string Data(size_t(Size), '\0');
  if (Size > 0) Stream->ReadBuffer(Data.data(), Size);
  BeginUpdate();
  try {
    // With PlainText set, even data that starts with "{\rtf" is loaded literally. The qualified
    // TStrings::SetText picks the base class's version over the override above.
    if (!FRichEdit->PlainText() && IsRichText(Data)) FRichEdit->SetRichText(Data);
    else TStrings::SetText(Data.substr(0, 3) == "\xEF\xBB\xBF" ? Data.substr(3) : Data);
  } catch (...) {
    // The update count has to be balanced on the failing path as well, before the exception
    // travels on.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TRichEditStrings::SaveToStream(TStream* Stream) {
  if (FRichEdit->PlainText()) {
    TStrings::SaveToStream(Stream);
    return;
  }
  const std::string Rtf = FRichEdit->RichText();
  Stream->WriteBuffer(Rtf.data(), int64_t(Rtf.size()));
}

// ---------------------------------------------------------------------------------------------
// TCustomRichEdit

FW_PUBLISHED(TCustomRichEdit) {}

FW_PUBLISHED(TRichEdit) {
  PublishMemo(p, ssBoth, [](TPublisher<TRichEdit>& Rich) {
    Rich.Property("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText).Default(false);
  });
  p.Event("OnSelectionChange", &TRichEdit::OnSelectionChange);
}

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TCustomMemo(AOwner),
      FRichLines(std::make_unique<TRichEditStrings>(this)),
      FSelAttributes(std::make_unique<TTextAttributes>(this, atSelected)),
      FDefAttributes(std::make_unique<TTextAttributes>(this, atDefaultText)),
      FFormats{FormatOfFont(Font())} {
  SetScrollBars(ssBoth);
  // From here on FCharFormats holds one index into FFormats for each character of FShadow, the
  // text as last seen. TextChanged relies on both having the same length.
  FShadow = Chars();
  FCharFormats.assign(FShadow.size(), 0);
}

TCustomRichEdit::~TCustomRichEdit() = default;

// ---- Text ---------------------------------------------------------------------------------------

TStrings* TCustomRichEdit::Lines() const { return FRichLines.get(); }

// The lines are copied into the existing FRichLines; the control does not take over Value.
void TCustomRichEdit::SetLines(TStrings* Value) { FRichLines->Assign(Value); }

TRichContent TCustomRichEdit::Content() const { return {Chars(), FFormats, FCharFormats}; }

std::string TCustomRichEdit::RichText() const { return WriteRichText(Content()); }

// The current default format goes in as the parser's starting point, so text without attributes of
// its own looks like the rest of the control.
void TCustomRichEdit::SetRichText(std::string_view Rtf) { SetContent(ParseRichText(Rtf, FFormats[0])); }

void TCustomRichEdit::SetContent(TRichContent Content) {
  // While this is set, TextChanged skips its matching, which would otherwise spread the old
  // formats over a text that brings its own. It must be cleared on failure too, or later typing
  // would no longer update the formats.
  FSettingContent = true;
  try {
    SetText(EncodeUtf8(Content.Chars));
  } catch (...) {
    FSettingContent = false;
    throw;
  }
  FSettingContent = false;
  // The table's first format is the default one by construction; it stays index 0.
  FFormats = Content.Table.empty() ? std::vector<TCharFormat>{FFormats[0]} : std::move(Content.Table);
  FCharFormats = std::move(Content.Formats);
  // The text is read back from the control, as it may differ from what was passed in. The resize
  // then cuts the indices or pads them with the default format, to keep one for each character.
  FShadow = Chars();
  FCharFormats.resize(FShadow.size(), 0);
  // The pending index pointed into the table just replaced.
  FInsertFormat = -1;
  Invalidate();
}

// Matches the text the formats belonged to against the new one: what both start and end with
// keeps its formats, what came in between takes the format typed with (or that of the
// character before it).
void TCustomRichEdit::TextChanged() {
  TCustomMemo::TextChanged();
  if (!FFormats.empty() && !FSettingContent) {
    const std::u32string& New = Chars();
    const size_t Common = std::min(FShadow.size(), New.size());
    size_t Prefix = 0;
    while (Prefix < Common && FShadow[Prefix] == New[Prefix]) ++Prefix;
    // Limiting the suffix to Common - Prefix keeps the two from overlapping. From "aa" to "aaa"
    // the prefix is 2 and the suffix 0, so one character was inserted; without the limit the
    // suffix would be 2 as well, and 3 - 2 - 2 would wrap around.
    size_t Suffix = 0;
    while (Suffix < Common - Prefix && FShadow[FShadow.size() - 1 - Suffix] == New[New.size() - 1 - Suffix]) ++Suffix;
    const size_t Inserted = New.size() - Prefix - Suffix;
    // The pending format goes first, then that of the character to the left, then, at the very
    // start, that of the old first character. Text entered into an empty control falls through to
    // 0, the default.
    uint16_t With = 0;
    if (FInsertFormat >= 0) With = uint16_t(FInsertFormat);
    else if (Prefix > 0) With = FCharFormats[Prefix - 1];
    else if (Prefix < FCharFormats.size()) With = FCharFormats[Prefix];
    // For "hello" with formats 0 0 1 1 1 changed to "heXlo", prefix and suffix are both 2 and X
    // takes index 0 from the "e", which gives 0 0 0 1 1.
    std::vector<uint16_t> Formats;
    Formats.reserve(New.size());
    Formats.insert(Formats.end(), FCharFormats.begin(), FCharFormats.begin() + std::ptrdiff_t(Prefix));
    Formats.insert(Formats.end(), Inserted, With);
    Formats.insert(Formats.end(), FCharFormats.end() - std::ptrdiff_t(Suffix), FCharFormats.end());
    FCharFormats = std::move(Formats);
    FShadow = New;
    // One insertion uses up the pending format; what is typed next inherits it from its left
    // neighbor. A pure deletion does not consume it here.
    if (Inserted > 0) FInsertFormat = -1;
  }
  // Comes after the matching, which still needs FInsertFormat: a moved caret makes CheckSelection
  // discard it.
  CheckSelection();
}

// ---- Formats ------------------------------------------------------------------------------------

uint16_t TCustomRichEdit::Intern(const TCharFormat& Format) {
  // Equal formats share an entry, and the first match wins. Entries are not removed when their
  // last character goes; the table starts afresh in SetContent.
  auto It = std::find(FFormats.begin(), FFormats.end(), Format);
  if (It != FFormats.end()) return uint16_t(It - FFormats.begin());
  FW_ASSERT(FFormats.size() < 0xFFFF, "more different character formats than an index holds");
  FFormats.push_back(Format);
  return uint16_t(FFormats.size() - 1);
}

TCharFormat TCustomRichEdit::FormatAt(int Pos) const {
  // Covers an empty text and the position just behind the last character.
  if (Pos < 0 || size_t(Pos) >= FCharFormats.size()) return FFormats[0];
  return FFormats[FCharFormats[size_t(Pos)]];
}

// The selection's first character, or with nothing selected what typing will give.
TCharFormat TCustomRichEdit::SelectionFormat() const {
  if (SelLength() > 0) return FormatAt(SelStart());
  // Keep this order in step with TextChanged, or the attributes shown would differ from those the
  // next typed character gets.
  if (FInsertFormat >= 0) return FFormats[size_t(FInsertFormat)];
  return SelStart() > 0 ? FormatAt(SelStart() - 1) : FormatAt(0);
}

void TCustomRichEdit::ApplyToSelection(const std::function<void(TCharFormat&)>& Change) {
  if (SelLength() == 0) {
    // Starts from the pending format if there is one, so setting bold and then red with nothing
    // selected gives bold red text.
    TCharFormat F = SelectionFormat();
    Change(F);
    FInsertFormat = Intern(F);
    return;
  }
  const size_t From = size_t(SelStart()), To = std::min(FCharFormats.size(), From + size_t(SelLength()));
  for (size_t I = From; I < To; ++I) {
    // A copy, because other characters may share the table entry, and because Intern can grow the
    // table and move its entries.
    TCharFormat F = FFormats[FCharFormats[I]];
    Change(F);
    FCharFormats[I] = Intern(F);
  }
  Invalidate();
}

void TCustomRichEdit::DefaultChanged(const std::function<void(TCharFormat&)>& Change) {
  // Changed in place, so every character with index 0 follows at once, while those with another
  // index keep their look even if they once started from the default.
  Change(FFormats[0]);
  Invalidate();
}

// ---- Selection ----------------------------------------------------------------------------------

void TCustomRichEdit::EnsureCaretVisible() {
  TCustomMemo::EnsureCaretVisible();
  CheckSelection();
}

void TCustomRichEdit::CheckSelection() {
  // Called after text changes and caret moves alike, so an unchanged selection must return early;
  // otherwise the event would fire too often and the pending format would be lost.
  if (SelStart() == FLastSelStart && SelLength() == FLastSelLength) return;
  // A negative FLastSelStart means that no selection was recorded yet; the first check just
  // records it, without an event.
  const bool Moved = FLastSelStart >= 0;
  // Stored before the event fires, so a handler that leads back here compares against the new
  // selection and does not recurse for the same move.
  FLastSelStart = SelStart();
  FLastSelLength = SelLength();
  FInsertFormat = -1;
  if (Moved) SelectionChange();
}

void TCustomRichEdit::SelectionChange() {
  if (OnSelectionChange.Assigned()) OnSelectionChange(this);
}

int TCustomRichEdit::FindText(const std::string& Text, int StartPos, int Length, bool IgnoreCase) const {
  const std::u32string& All = Chars();
  const std::u32string Wanted = DecodeUtf8(Text);
  // Positions and lengths count characters, not UTF-8 bytes. The whole match must lie within the
  // range: in "one two one", searching "one" from 1 finds 8, but with a Length of 9 the range ends
  // at 10 and the result is -1.
  const size_t From = size_t(std::clamp(StartPos, 0, int(All.size())));
  const size_t To = Length < 0 ? All.size() : std::min(All.size(), From + size_t(Length));
  // Without this test std::search would report an empty search text as found at From.
  if (Wanted.empty() || To - From < Wanted.size()) return -1;
  const auto Same = [IgnoreCase](char32_t A, char32_t B) { return A == B || (IgnoreCase && FoldCase(A) == FoldCase(B)); };
  const auto It = std::search(All.begin() + std::ptrdiff_t(From), All.begin() + std::ptrdiff_t(To), Wanted.begin(),
                              Wanted.end(), Same);
  // std::search signals failure with the end of the range it was given, which need not be the end
  // of the text.
  return It == All.begin() + std::ptrdiff_t(To) ? -1 : int(It - All.begin());
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT TCustomRichEdit::EditMessage(UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled) {
  Handled = true;
  const int Length = int(Chars().size());
  // A negative position stands for the start of the selection, and one beyond the text for its
  // end.
  const auto LineOf = [&](int64_t Pos) {
    if (Pos < 0) Pos = SelStart();
    return LineOfPos(int(std::min<int64_t>(Pos, Length)));
  };
  // The ends may come in either order, and a negative End means the end of the text: with 10
  // characters, 8 and 3 select 3 to 8, and 0 and -1 select everything.
  const auto Select = [&](int64_t Start, int64_t End) {
    if (Start < 0) {   // -1 removes the selection, leaving the caret where it was
      SetSelLength(0);
      return;
    }
    if (End < 0 || End > Length) End = Length;
    Start = std::min<int64_t>(Start, Length);
    SetSelStart(int(std::min(Start, End)));
    SetSelLength(int(std::abs(End - Start)));
  };
  switch (Msg) {
    // WParam is unsigned; the cast to INT_PTR brings a -1 back as negative, which LineOf depends
    // on.
    case EM_LINEFROMCHAR: return LineOf(int64_t(INT_PTR(WParam)));
    case EM_EXLINEFROMCHAR: return LineOf(int64_t(LParam));
    case EM_LINEINDEX: {
      const int Line = INT_PTR(WParam) < 0 ? LineOf(-1) : int(WParam);
      // A line number past the last line answers -1.
      return Line < LineCount() ? LineStart(Line) : -1;
    }
    case EM_LINELENGTH: {
      // WParam is a character position here, not a line number.
      const int Line = LineOf(int64_t(INT_PTR(WParam)));
      return LineEnd(Line) - LineStart(Line);
    }
    case EM_GETLINECOUNT: return LineCount();
    case EM_GETFIRSTVISIBLELINE: return FirstVisibleLine();
    case EM_GETSEL:
      // Either pointer may be null. The variables get the full positions, while the packed result
      // keeps 16 bits of each, so 70000 comes back as 4464.
      if (WParam) *reinterpret_cast<DWORD*>(WParam) = DWORD(SelStart());
      if (LParam) *reinterpret_cast<DWORD*>(LParam) = DWORD(SelStart() + SelLength());
      return MAKELONG(WORD(SelStart()), WORD(SelStart() + SelLength()));
    case EM_SETSEL: Select(int64_t(INT_PTR(WParam)), int64_t(LParam)); return 0;
    case EM_EXGETSEL:
      if (auto* Range = reinterpret_cast<TCharRange*>(LParam)) *Range = {LONG(SelStart()), LONG(SelStart() + SelLength())};
      return 0;
    case EM_EXSETSEL:
      if (auto* Range = reinterpret_cast<TCharRange*>(LParam)) Select(Range->cpMin, Range->cpMax);
      return SelStart() + SelLength();
    case EM_LINESCROLL:
      // Scrolls by lines relative to the current top and stops at the first or last line; the
      // horizontal amount in WParam is not used.
      SetFirstVisibleLine(std::clamp(FirstVisibleLine() + int(LParam), 0, std::max(0, LineCount() - 1)));
      return TRUE;
    case EM_SCROLLCARET: EnsureCaretVisible(); return 0;
    default: Handled = false; return 0;
  }
}

void TCustomRichEdit::WndProc(TMessage& Message) {
  bool Handled = false;
  // The edit messages are answered before the memo sees them; everything else goes on to it with
  // Message.Result untouched.
  const LRESULT Result = EditMessage(Message.Msg, Message.WParam, Message.LParam, Handled);
  if (Handled) {
    Message.Result = Result;
    return;
  }
  TCustomMemo::WndProc(Message);
  if (Message.Msg == CM_FONTCHANGED) {
    // Runs after the memo has processed the change. As in DefaultChanged, replacing entry 0
    // restyles all the text that uses the default format.
    FFormats[0] = FormatOfFont(Font());
    Invalidate();
  }
}

// ---- Painting -----------------------------------------------------------------------------------

// Each row in runs of one format and one selection state, each run in pieces between tabs;
// then the caret.
void TCustomRichEdit::PaintText(TCanvas* ACanvas) {
  const TRect R = TextRect();
  const int Height = LineHeight();
  const bool ShowSelection = Focused() || !HideSelection();
  const int SelFrom = SelStart(), SelTo = SelStart() + SelLength();
  const std::u32string& Text = Chars();
  const HDC DC = ACanvas->Handle();
  const TRect Clip = IntersectRect(R, ClientRect());
  // Pairs with the RestoreDC at the end, which takes the clipping off again.
  const int Saved = SaveDC(DC);
  IntersectClipRect(DC, Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  // One row more than fits, so that a partly visible row at the bottom is painted too.
  const int Last = std::min(LineCount(), FirstVisibleLine() + VisibleLineCount() + 1);
  for (int Line = FirstVisibleLine(); Line < Last; ++Line) {
    const int Y = R.Top + (Line - FirstVisibleLine()) * Height;
    const int Start = LineStart(Line), End = LineEnd(Line);
    const int Left = R.Left - ScrollX() + LineOffset(Line);
    // X holds offsets within the row, indexed from its first character. A run's right edge is read
    // at To - Start, so the entry behind the last character is needed as well.
    const std::vector<int> X = LineLayout(Line);
    for (int From = Start; From < End;) {
      const bool InSelection = ShowSelection && From >= SelFrom && From < SelTo;
      const uint16_t Format = size_t(From) < FCharFormats.size() ? FCharFormats[size_t(From)] : 0;
      // A tab forms a run of its own: the loop stops before one and right after one, so "ab\tcd"
      // paints as "ab", the tab and "cd". With "bc" selected in "abcd" the runs are "a", "bc" and
      // "d".
      int To = From + 1;
      while (To < End && (size_t(To) >= FCharFormats.size() || FCharFormats[size_t(To)] == Format) &&
             (ShowSelection && To >= SelFrom && To < SelTo) == InSelection && Text[size_t(To)] != '\t' &&
             Text[size_t(To - 1)] != '\t')
        ++To;
      const TCharFormat& F = FFormats[Format];
      // The highlight is filled for tabs too, which draw no text, so that a selection shows no
      // gaps.
      if (InSelection) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(clHighlight);
        ACanvas->FillRect({Left + X[size_t(From - Start)], Y, Left + X[size_t(To - Start)], Y + Height});
      }
      if (Text[size_t(From)] != '\t') {
        // A clear brush keeps the text from painting over the highlight or background behind it.
        ACanvas->Brush()->SetStyle(bsClear);
        ACanvas->Font()->SetStyle(F.Style);
        ACanvas->Font()->SetColor(InSelection ? clHighlightText : Enabled() ? F.Color : clGrayText);
        ACanvas->TextOut(Left + X[size_t(From - Start)], Y, EncodeUtf8(std::u32string_view(Text).substr(size_t(From), size_t(To - From))));
      }
      From = To;
    }
  }
  // The runs changed the canvas font, so the control's own style and color are put back.
  ACanvas->Font()->SetStyle(Font()->Style());
  ACanvas->Font()->SetColor(Font()->Color());
  if (Focused() && SelLength() == 0) {
    const int Caret = TCustomEdit::CaretPos();
    const int CaretLine = LineOfPos(Caret);
    if (CaretLine >= FirstVisibleLine() && CaretLine < Last) {
      const int CaretX = R.Left - ScrollX() + PosToX(Caret);
      // Inverting the pixels keeps the caret visible on any background, but a second inversion in
      // the same place would erase it.
      PatBlt(DC, CaretX, R.Top + (CaretLine - FirstVisibleLine()) * Height, 1, Height, DSTINVERT);
    }
  }
  RestoreDC(DC, Saved);
}

}  // namespace fw
