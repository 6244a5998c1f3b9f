// The memo: its lines as a string list kept in step with the text, the rows the lines make on
// the screen (wrapped at the right edge with WordWrap), and scrolling with the scroll bars,
// the keyboard and the wheel.
#include "framework/core/RtlConsts.h"
#include "framework/core/SysUtils.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"
#include "framework/ui/ControlKit.h"
#include "framework/core/Utf8.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// TMemoStrings

// The lines of a memo: every change goes into the memo's text, every read comes from it. A
// line break ends each line but the last; an empty last line (after a final break) is not
// counted, so adding lines to an empty memo leaves the text ending in a break. Between
// BeginUpdate and EndUpdate the lines are kept apart and go into the text once at the end
// (Assign and streams change whole lists this way).
class TMemoStrings : public TStrings {
  FW_OBJECT(TMemoStrings, TStrings)
public:
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}

  int Count() const override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  void SetText(const std::string& Value) override;

protected:
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void SetUpdateState(bool Updating) override;

private:
  void CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) Error(SListIndexError, Index);
  }
  // The list as the memo's text holds it.
  static std::string Normalized(const std::string& Value);

  TCustomMemo* FMemo;
  std::unique_ptr<TStringList> FBatch;   // the lines while an update is under way
  bool FBatchChanged = false;
};

FW_PUBLISHED(TMemoStrings) {}

int TMemoStrings::Count() const {
  if (FBatch) return FBatch->Count();
  const int Lines = FMemo->TextLineCount();
  const int Last = Lines - 1;
  return FMemo->TextLineEnd(Last) == FMemo->TextLineStart(Last) ? Last : Lines;
}

std::string TMemoStrings::Get(int Index) const {
  CheckIndex(Index);
  if (FBatch) return FBatch->Strings(Index);
  const std::u32string& Chars = FMemo->Chars();
  const int Start = FMemo->TextLineStart(Index);
  return EncodeUtf8(std::u32string_view(Chars).substr(size_t(Start), size_t(FMemo->TextLineEnd(Index) - Start)));
}

void TMemoStrings::Put(int Index, const std::string& S) {
  CheckIndex(Index);
  if (FBatch) {
    FBatch->SetStrings(Index, S);
    FBatchChanged = true;
    return;
  }
  FMemo->ReplaceChars(FMemo->TextLineStart(Index), FMemo->TextLineEnd(Index), DecodeUtf8(S));
}

void TMemoStrings::Insert(int Index, const std::string& S) {
  if (Index < 0 || Index > Count()) Error(SListIndexError, Index);
  if (FBatch) {
    FBatch->Insert(Index, S);
    FBatchChanged = true;
    return;
  }
  const std::u32string Line = DecodeUtf8(S);
  if (Index < FMemo->TextLineCount()) {
    const int Start = FMemo->TextLineStart(Index);
    FMemo->ReplaceChars(Start, Start, Line + U"\n");
  } else {
    const int End = int(FMemo->Chars().size());
    FMemo->ReplaceChars(End, End, U"\n" + Line);
  }
}

// The line goes with its break; the last line takes the break before it instead.
void TMemoStrings::Delete(int Index) {
  CheckIndex(Index);
  if (FBatch) {
    FBatch->Delete(Index);
    FBatchChanged = true;
    return;
  }
  const int Start = FMemo->TextLineStart(Index);
  if (Index + 1 < FMemo->TextLineCount())
    FMemo->ReplaceChars(Start, FMemo->TextLineStart(Index + 1), U"");
  else
    FMemo->ReplaceChars(Index > 0 ? FMemo->TextLineEnd(Index - 1) : 0, int(FMemo->Chars().size()), U"");
}

void TMemoStrings::Clear() {
  if (FBatch) {
    FBatch->Clear();
    FBatchChanged = true;
    return;
  }
  FMemo->SetText("");
}

std::string TMemoStrings::Normalized(const std::string& Value) {
  std::string Text;
  Text.reserve(Value.size());
  for (size_t I = 0; I < Value.size(); ++I) {
    if (Value[I] == '\r') {
      Text += '\n';
      if (I + 1 < Value.size() && Value[I + 1] == '\n') ++I;
    } else {
      Text += Value[I];
    }
  }
  return Text;
}

// The whole text at once, its line breaks made "\n".
void TMemoStrings::SetText(const std::string& Value) {
  if (FBatch) {
    FBatch->SetText(Value);
    FBatchChanged = true;
    return;
  }
  FMemo->SetText(Normalized(Value));
}

void TMemoStrings::SetUpdateState(bool Updating) {
  if (Updating) {
    auto Batch = std::make_unique<TStringList>();
    for (int I = 0; I < Count(); ++I) Batch->Add(Get(I));
    FBatch = std::move(Batch);
    FBatchChanged = false;
    return;
  }
  std::unique_ptr<TStringList> Batch = std::move(FBatch);
  if (Batch && FBatchChanged) FMemo->SetText(Normalized(Batch->Text()));
}

// ---------------------------------------------------------------------------------------------
// TCustomMemo

FW_PUBLISHED(TCustomMemo) {}

FW_PUBLISHED(TMemo) { PublishMemo(p, ssNone, [](auto&) {}); }

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner),
      FLines(std::make_unique<TMemoStrings>(this)),
      FScrollBarsHelper(std::make_unique<TWindowScrollBars>(
          this, [this](TScrollBarKind Kind, TScrollCode Code, int Pos) { Scroll(Kind, Code, Pos); })) {
  SetAutoSize(false);
  SetBounds(0, 0, 185, 89);
  BuildRows();
}

TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::Lines() const { return FLines.get(); }

void TCustomMemo::SetLines(TStrings* Value) { FLines->Assign(Value); }

void TCustomMemo::ReplaceChars(int From, int To, std::u32string_view Value) {
  SetSelStart(From);
  SetSelLength(To - From);
  SetSelText(EncodeUtf8(Value));
}

// ---- Settings -----------------------------------------------------------------------------------

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  FScrollBarsHelper->SetVisible(sbVertical, Value == ssVertical || Value == ssBoth);
  FScrollBarsHelper->SetVisible(sbHorizontal, Value == ssHorizontal || Value == ssBoth);
  TextChanged();
  EnsureCaretVisible();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  if (Value) SetScrollX(0);
  TextChanged();
  EnsureCaretVisible();
  Invalidate();
}

bool TCustomMemo::AcceptsChar(char32_t Key) const {
  if (Key == '\n') return FWantReturns;
  if (Key == '\t') return FWantTabs;
  return TCustomEdit::AcceptsChar(Key);
}

// ---- Caret as line and column -------------------------------------------------------------------

TPoint TCustomMemo::CaretPos() const {
  const int Caret = TCustomEdit::CaretPos();
  const auto It = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), Caret);
  const int Line = int(It - FLineStarts.begin()) - 1;
  return {Caret - FLineStarts[size_t(Line)], Line};
}

void TCustomMemo::SetCaretPos(TPoint Value) {
  const int Line = std::clamp(Value.Y, 0, TextLineCount() - 1);
  const int Start = FLineStarts[size_t(Line)];
  SetSelStart(Start + std::clamp(Value.X, 0, TextLineEnd(Line) - Start));
}

// ---- Rows ---------------------------------------------------------------------------------------

// The end of a line of the text: before its "\n" (and a "\r" before that), or the text's end.
int TCustomMemo::TextLineEnd(int Line) const {
  const std::u32string& Text = Chars();
  int End = Line + 1 < TextLineCount() ? FLineStarts[size_t(Line + 1)] - 1 : int(Text.size());
  if (End > FLineStarts[size_t(Line)] && Text[size_t(End - 1)] == '\r') --End;
  return End;
}

int TCustomMemo::LineStart(int Line) const { return FRows[size_t(Line)].Start; }

int TCustomMemo::LineEnd(int Line) const { return FRows[size_t(Line)].End; }

// At the boundary of two wrapped rows a position belongs to the lower one.
int TCustomMemo::LineOfPos(int Pos) const {
  const auto It = std::upper_bound(FRows.begin(), FRows.end(), Pos,
                                   [](int P, const TRow& Row) { return P < Row.Start; });
  return std::max(0, int(It - FRows.begin()) - 1);
}

int TCustomMemo::CharAdvance(char32_t C) const {
  const char Mask = PasswordChar();
  return TFontMetrics(Font()).CharWidth(Mask ? char32_t(uint8_t(Mask)) : C);
}

void TCustomMemo::BuildRows() {
  const std::u32string& Text = Chars();
  FLineStarts.assign(1, 0);
  for (size_t I = 0; I < Text.size(); ++I)
    if (Text[I] == '\n') FLineStarts.push_back(int(I + 1));
  FRows.clear();
  const int Width = TextRect().Width();
  for (int Line = 0; Line < TextLineCount(); ++Line) {
    if (FWordWrap && Width > 0) WrapLine(FLineStarts[size_t(Line)], TextLineEnd(Line), Width);
    else FRows.push_back({FLineStarts[size_t(Line)], TextLineEnd(Line)});
  }
  FMaxRowWidth = 0;
  if (!FWordWrap)
    for (int Row = 0; Row < LineCount(); ++Row) FMaxRowWidth = std::max(FMaxRowWidth, LineLayout(Row).back());
}

// Greedy wrapping: a row takes characters while they fit and breaks after its last blank, or
// inside a word too long for a row of its own. Blanks never wrap: they hang past the edge.
void TCustomMemo::WrapLine(int Start, int End, int Width) {
  const std::u32string& Text = Chars();
  const int TabWidth = std::max(1, 8 * TFontMetrics(Font()).AveCharWidth());
  const auto Advance = [&](int Pen, char32_t C) {
    return C == '\t' ? (Pen / TabWidth + 1) * TabWidth : Pen + CharAdvance(C);
  };
  int RowStart = Start;
  int LastBreak = -1;
  int Pen = 0;
  for (int Pos = Start; Pos < End; ++Pos) {
    const char32_t C = Text[size_t(Pos)];
    if (C == ' ' || C == '\t') {
      Pen = Advance(Pen, C);
      LastBreak = Pos + 1;
      continue;
    }
    if (Advance(Pen, C) > Width && Pos > RowStart) {
      const int Break = LastBreak > RowStart ? LastBreak : Pos;
      FRows.push_back({RowStart, Break});
      RowStart = Break;
      LastBreak = -1;
      Pen = 0;
      for (int P = RowStart; P < Pos; ++P) Pen = Advance(Pen, Text[size_t(P)]);
    }
    Pen = Advance(Pen, C);
  }
  FRows.push_back({RowStart, End});
}

int TCustomMemo::LineOffset(int Line) const {
  if (FAlignment == taLeftJustify) return 0;
  const int Spare = TextRect().Width() - LineLayout(Line).back();
  if (Spare <= 0) return 0;
  return FAlignment == taRightJustify ? Spare - 1 : Spare / 2;
}

void TCustomMemo::TextChanged() {
  BuildRows();
  if (FirstVisibleLine() >= LineCount()) SetFirstVisibleLine(LineCount() - 1);
  UpdateScrollBars();
}

// ---- Scrolling ------------------------------------------------------------------------------------

void TCustomMemo::EnsureCaretVisible() {
  const int Row = LineOfPos(TCustomEdit::CaretPos());
  const int Visible = VisibleLineCount();
  if (Row < FirstVisibleLine()) SetFirstVisibleLine(Row);
  else if (Row >= FirstVisibleLine() + Visible) SetFirstVisibleLine(Row - Visible + 1);
  if (FWordWrap) SetScrollX(0);
  else TCustomEdit::EnsureCaretVisible();
}

void TCustomMemo::ScrollChanged() { UpdateScrollBars(); }

void TCustomMemo::UpdateScrollBars() {
  if (!FScrollBarsHelper) return;
  TWindowScrollBars& Bars = *FScrollBarsHelper;
  if (Bars.Visible(sbVertical)) {
    Bars.SetRange(sbVertical, 0, LineCount() - 1, VisibleLineCount());
    Bars.SetPosition(sbVertical, FirstVisibleLine());
  }
  if (Bars.Visible(sbHorizontal)) {
    Bars.SetRange(sbHorizontal, 0, FWordWrap ? 0 : FMaxRowWidth, TextRect().Width());
    Bars.SetPosition(sbHorizontal, ScrollX());
  }
}

void TCustomMemo::Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos) {
  const bool Vertical = Kind == sbVertical;
  const int Line = Vertical ? 1 : std::max(1, TFontMetrics(Font()).AveCharWidth());
  const int Page = Vertical ? std::max(1, VisibleLineCount() - 1) : std::max(1, TextRect().Width() * 3 / 4);
  const int Current = Vertical ? FirstVisibleLine() : ScrollX();
  int Target = Current;
  switch (Code) {
    case TScrollCode::LineUp: Target = Current - Line; break;
    case TScrollCode::LineDown: Target = Current + Line; break;
    case TScrollCode::PageUp: Target = Current - Page; break;
    case TScrollCode::PageDown: Target = Current + Page; break;
    case TScrollCode::Track:
    case TScrollCode::Position: Target = Pos; break;
    case TScrollCode::EndScroll: return;
  }
  Target = std::clamp(Target, 0, FScrollBarsHelper->MaxPosition(Kind));
  if (Vertical) SetFirstVisibleLine(Target);
  else SetScrollX(Target);
}

void TCustomMemo::WMMouseWheel(TWMMouseWheel& Message) {
  const int Notches = Message.WheelDelta / WHEEL_DELTA;
  const int Last = std::max(0, LineCount() - VisibleLineCount());
  SetFirstVisibleLine(std::clamp(FirstVisibleLine() - 3 * Notches, 0, Last));
  Message.Result = 1;
}

void TCustomMemo::WndProc(TMessage& Message) {
  const auto Inherited = [this](TMessage& M) { TCustomEdit::WndProc(M); };
  if (FScrollBarsHelper->HandleMessage(Message, Inherited)) return;
  switch (Message.Msg) {
    case WM_MOUSEWHEEL: {
      TWMMouseWheel Wheel(Message);
      WMMouseWheel(Wheel);
      return;
    }
    case WM_GETDLGCODE:
      TCustomEdit::WndProc(Message);
      if (FWantTabs) Message.Result |= DLGC_WANTTAB;
      return;
    case CM_WANTSPECIALKEY:
      Message.Result = (Message.WParam == VK_RETURN && FWantReturns) || (Message.WParam == VK_TAB && FWantTabs);
      return;
    default:
      TCustomEdit::WndProc(Message);
  }
}

}  // namespace fw
