// Pascal source as syntax-coloured rich text: the token scanner, the colour schemes, the
// source's encoding, and the writer of the rich-text subset described in docs/rich-text.md.
#include "components/mwPasToRtf.h"

#include <algorithm>
#include <vector>

#include "framework/core/SysUtils.h"
#include "framework/core/Utf8.h"

namespace ombrix {

using namespace fw;

namespace {

const char* const SUnknownColorScheme = "Unknown colour scheme %d (schemes are 0..%d)";
const char* const SInvalidFontSize = "Font size %d out of range (1..%d points)";

// ---------------------------------------------------------------------------------------------
// Word lists, in lower case and sorted

constexpr std::string_view ReservedWords[] = {
    "absolute", "and", "array", "as", "asm", "automated", "begin", "case", "class", "const",
    "constructor", "destructor", "dispinterface", "div", "do", "downto", "else", "end",
    "except", "exports", "file", "finalization", "finally", "for", "function", "goto", "if",
    "implementation", "in", "inherited", "initialization", "inline", "interface", "is",
    "label", "library", "mod", "nil", "not", "object", "of", "on", "or", "out", "packed",
    "private", "procedure", "program", "property", "protected", "public", "published",
    "raise", "record", "repeat", "resourcestring", "set", "shl", "shr", "string", "then",
    "threadvar", "to", "try", "type", "unit", "until", "uses", "var", "while", "with", "xor"};

// Directives after a routine heading's ';' (name and index also after external 'lib').
constexpr std::string_view RoutineDirectives[] = {
    "abstract", "assembler", "cdecl", "deprecated", "dispid", "dynamic", "export", "external",
    "far", "final", "forward", "index", "local", "message", "name", "near", "overload",
    "override", "pascal", "platform", "register", "reintroduce", "safecall", "static",
    "stdcall", "varargs", "virtual", "winapi"};

// Specifiers inside a property declaration, before its ';'.
constexpr std::string_view PropertySpecifiers[] = {
    "default", "dispid", "implements", "index", "nodefault", "read", "readonly", "stored",
    "write", "writeonly"};

// IsIn searches by halving, so a word added out of order could be missed without any error; these
// checks turn that into a failed build.
static_assert(std::is_sorted(std::begin(ReservedWords), std::end(ReservedWords)));
static_assert(std::is_sorted(std::begin(RoutineDirectives), std::end(RoutineDirectives)));
static_assert(std::is_sorted(std::begin(PropertySpecifiers), std::end(PropertySpecifiers)));

// Word must already be in lower case, as the comparison is exact; ClassifyWord lowers it first.
template <size_t N> bool IsIn(const std::string_view (&Words)[N], std::string_view Word) {
  return std::binary_search(std::begin(Words), std::end(Words), Word);
}

// Longer than the longest word of the lists, so a longer word is never looked up.
constexpr size_t MaxListedWord = 16;

// ---------------------------------------------------------------------------------------------
// Character classes (bytes above 127 are letters: parts of UTF-8 or code-page letters)

bool IsLetter(char C) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and fail the last
  // comparison.
  const auto B = static_cast<unsigned char>(C);
  return (B >= 'a' && B <= 'z') || (B >= 'A' && B <= 'Z') || B == '_' || B >= 0x80;
}
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) {
  return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
}
bool IsLineEnd(char C) { return C == '\r' || C == '\n'; }
// Control characters and 0x7F count as space, so stray ones join a space token. Line ends are left
// out because they form tokens of their own, even inside comments.
bool IsSpace(char C) {
  const auto B = static_cast<unsigned char>(C);
  return (B <= ' ' || B == 0x7F) && !IsLineEnd(C);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The scanner

TPasScanner::TPasScanner(std::string_view Source) : FSource(Source) {}

// Each call takes at least one character and returns a view into the source, so the token texts
// joined together give the source back unchanged. The source must outlive the tokens.
bool TPasScanner::Next(TPasToken& Token) {
  if (FPos >= FSource.size()) return false;
  const size_t Start = FPos;
  TPasTokenKind Kind;
  // Line ends are tested before the open range, so a comment over three lines yields comment, line
  // end, comment, line end, comment. FRange carries the open comment from one call to the next.
  if (IsLineEnd(FSource[FPos])) Kind = ScanLineEnd();
  else if (FRange != TRange::Code) Kind = ScanRange();
  else Kind = ScanCode();
  Token.Kind = Kind;
  Token.Pos = Start;
  Token.Text = FSource.substr(Start, FPos - Start);
  // Symbols, strings and numbers update the declaration state here, while words do so in
  // ClassifyWord. Spaces, line ends and comments leave it alone, so a directive may stand on a
  // later line than its ';'.
  if (Kind == ptSymbol) NoteSymbol(Token.Text);
  else if ((Kind == ptString || Kind == ptNumber) && EndsDeclaration()) FDeclaration = TDeclaration::None;
  return true;
}

TPasTokenKind TPasScanner::ScanCode() {
  // The order of the tests matters: "(*" and "//" must be recognised before ScanSymbol, which
  // would take them as separate symbols. A '$' or '#' without a fitting digit after it falls
  // through to ScanSymbol as a single character.
  const char C = FSource[FPos];
  const char C1 = At(FPos + 1);
  if (IsSpace(C)) return ScanSpace();
  if (IsLetter(C)) return ScanWord();
  if (IsDigit(C)) return ScanNumber();
  if (C == '$' && IsHexDigit(C1)) return ScanHexNumber();
  if (C == '#' && (IsDigit(C1) || (C1 == '$' && IsHexDigit(At(FPos + 2))))) return ScanCharCode();
  if (C == '\'') return ScanQuotedString();
  if (C == '{') return EnterRange(C1 == '$' ? TRange::BraceDirective : TRange::BraceComment, 1);
  if (C == '(' && C1 == '*')
    return EnterRange(At(FPos + 2) == '$' ? TRange::ParenDirective : TRange::ParenComment, 2);
  if (C == '/' && C1 == '/') return ScanLineComment();
  return ScanSymbol();
}

TPasTokenKind TPasScanner::ScanLineEnd() {
  // CR LF makes one token, so it gives one paragraph; a lone CR or a lone LF counts as a line end
  // as well.
  if (FSource[FPos] == '\r' && At(FPos + 1) == '\n') ++FPos;
  ++FPos;
  return ptLineEnd;
}

// The rest of a comment or directive, up to its closing or the line end, whichever is first.
TPasTokenKind TPasScanner::ScanRange() {
  // The opener decides which closer counts: in "{ a *) b }" the "*)" is plain comment text.
  // Openers inside a range are not counted, so ranges do not nest.
  const bool Brace = FRange == TRange::BraceComment || FRange == TRange::BraceDirective;
  const TPasTokenKind Kind = FRange == TRange::BraceDirective || FRange == TRange::ParenDirective
                                 ? ptDirective
                                 : ptComment;
  // If the loop stops at a line end or the end of the source, FRange stays set and the next call
  // that meets no line end resumes the same range.
  while (FPos < FSource.size() && !IsLineEnd(FSource[FPos])) {
    if (Brace && FSource[FPos] == '}') {
      ++FPos;
      FRange = TRange::Code;
      break;
    }
    if (!Brace && FSource[FPos] == '*' && At(FPos + 1) == ')') {
      FPos += 2;
      FRange = TRange::Code;
      break;
    }
    ++FPos;
  }
  return Kind;
}

// Passes the opener so that "(*)" does not close itself, then scans the rest as the range.
TPasTokenKind TPasScanner::EnterRange(TRange Range, size_t OpenerLength) {
  // The range must be set before ScanRange runs, since that reads FRange to choose the closer and
  // the token kind, and resets it on finding the closer.
  FRange = Range;
  FPos += OpenerLength;
  return ScanRange();
}

TPasTokenKind TPasScanner::ScanSpace() {
  while (FPos < FSource.size() && IsSpace(FSource[FPos])) ++FPos;
  return ptSpace;
}

TPasTokenKind TPasScanner::ScanWord() {
  const size_t Start = FPos;
  while (FPos < FSource.size() && (IsLetter(FSource[FPos]) || IsDigit(FSource[FPos]))) ++FPos;
  return ClassifyWord(FSource.substr(Start, FPos - Start));
}

// 42, 3.14, 1e10, 2.5E-3. A dot belongs to the number only before a digit, so 1..9 is a range.
TPasTokenKind TPasScanner::ScanNumber() {
  // Traced on "1..9": the dot is followed by another dot, so the number ends at "1", ".." becomes
  // a symbol and "9" a second number.
  SkipDigits();
  if (At(FPos) == '.' && IsDigit(At(FPos + 1))) {
    ++FPos;
    SkipDigits();
  }
  const char E = At(FPos);
  if (E == 'e' || E == 'E') {
    const size_t Sign = (At(FPos + 1) == '+' || At(FPos + 1) == '-') ? 1 : 0;
    // The exponent is taken only when a digit follows it and its optional sign. In "2.5E-3" Sign
    // is 1 and the whole text is one number; in "1e" the number is "1" and "e" is scanned next as
    // a word.
    if (IsDigit(At(FPos + 1 + Sign))) {
      FPos += 1 + Sign;
      SkipDigits();
    }
  }
  return ptNumber;
}

TPasTokenKind TPasScanner::ScanHexNumber() {
  ++FPos;
  SkipHexDigits();
  return ptNumber;
}

// One code is taken per call, so "#13#10" gives two tokens. They have the string kind and so share
// its colour with quoted text. ScanCode has already checked that a digit follows.
TPasTokenKind TPasScanner::ScanCharCode() {
  ++FPos;
  if (FSource[FPos] == '$') {
    ++FPos;
    SkipHexDigits();
  } else {
    SkipDigits();
  }
  return ptString;
}

// 'it''s': a doubled quote stays inside; an unterminated string ends before its line end.
TPasTokenKind TPasScanner::ScanQuotedString() {
  ++FPos;
  while (FPos < FSource.size() && !IsLineEnd(FSource[FPos])) {
    // The position moves past the character before the test, so At(FPos) on the next line is the
    // one after the quote. In 'it''s' the quote after "it" is followed by another, both are passed
    // and the scan goes on; the final quote has no partner and ends it.
    if (FSource[FPos++] != '\'') continue;
    if (At(FPos) != '\'') break;
    ++FPos;
  }
  return ptString;
}

TPasTokenKind TPasScanner::ScanLineComment() {
  while (FPos < FSource.size() && !IsLineEnd(FSource[FPos])) ++FPos;
  return ptComment;
}

TPasTokenKind TPasScanner::ScanSymbol() {
  static constexpr std::string_view Pairs[] = {":=", "<=", ">=", "<>", "..", "(.", ".)"};
  // At the last character substr yields a single character, which matches no pair, so the position
  // moves by 1 and stays within the source.
  const std::string_view Two = FSource.substr(FPos, 2);
  FPos += std::find(std::begin(Pairs), std::end(Pairs), Two) != std::end(Pairs) ? 2 : 1;
  return ptSymbol;
}

void TPasScanner::SkipDigits() {
  while (FPos < FSource.size() && IsDigit(FSource[FPos])) ++FPos;
}

void TPasScanner::SkipHexDigits() {
  while (FPos < FSource.size() && IsHexDigit(FSource[FPos])) ++FPos;
}

// ---------------------------------------------------------------------------------------------
// Directives in context. A routine heading or property declaration is followed from its first
// word; the directives after its ';' are read until a token after a ';' is not one.

TPasTokenKind TPasScanner::ClassifyWord(std::string_view Word) {
  char Buffer[MaxListedWord];
  // A word over 16 characters would overrun Buffer, so it is not copied; Lower stays empty and the
  // word ends up as an identifier.
  const bool Listable = Word.size() <= MaxListedWord;
  if (Listable)
    std::transform(Word.begin(), Word.end(), Buffer, [](char C) {
      return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
    });
  const std::string_view Lower(Buffer, Listable ? Word.size() : 0);

  // Depth 0 keeps parameter names out of the directive lookup: in "property Items[Index: Integer]:
  // T read GetItem; default;" Index is an identifier, while read is a keyword. After a property's
  // ';' just "default" directly behind it is accepted; a routine's directives are looked up only
  // once its heading's ';' has been seen.
  if (FDeclaration != TDeclaration::None && FDepth == 0 && Listable) {
    const bool Directive =
        FDeclaration == TDeclaration::Routine
            ? FInDirectives && IsIn(RoutineDirectives, Lower)
            : (FInDirectives ? FAfterSemicolon && Lower == "default"
                             : IsIn(PropertySpecifiers, Lower));
    if (Directive) {
      // Clearing the flag lets a directive have arguments without ending the declaration. In
      // "external 'lib' name 'Foo';" the string 'lib' leaves the declaration open, so name is
      // still a keyword; the closing ';' sets the flag again.
      FAfterSemicolon = false;
      return ptKeyword;
    }
  }
  // This word follows a ';' and is no directive, so the declaration is over. It must happen before
  // the word is examined as the possible start of the next one.
  if (EndsDeclaration()) FDeclaration = TDeclaration::None;
  FAfterSemicolon = false;

  if (!Listable || !IsIn(ReservedWords, Lower)) return ptIdentifier;
  const bool Routine = Lower == "procedure" || Lower == "function" || Lower == "constructor" ||
                       Lower == "destructor";
  if (Routine || Lower == "property") {
    // A new declaration replaces one still being followed, so depth and directive state restart
    // with it. FAfterSemicolon was cleared above.
    FDeclaration = Routine ? TDeclaration::Routine : TDeclaration::Property;
    FDepth = 0;
    FInDirectives = false;
  }
  return ptKeyword;
}

void TPasScanner::NoteSymbol(std::string_view Symbol) {
  if (FDeclaration == TDeclaration::None) return;
  // A symbol straight after a declaration's ';', including a second ';', closes the declaration
  // and is not counted as a bracket.
  if (EndsDeclaration()) {
    FDeclaration = TDeclaration::None;
    FAfterSemicolon = false;
    return;
  }
  if (Symbol == "(" || Symbol == "[") {
    ++FDepth;
  } else if (Symbol == ")" || Symbol == "]") {
    // An unmatched closing bracket stays at depth 0; a negative depth would hide every later ';'
    // of this declaration.
    FDepth = std::max(FDepth - 1, 0);
  } else if (Symbol == ";" && FDepth == 0) {
    FInDirectives = true;
    FAfterSemicolon = true;
  }
}

// True when the token being classified follows a declaration's ';' and is not a directive.
bool TPasScanner::EndsDeclaration() const {
  // Both parts are needed: a string or number resets FDeclaration in Next but leaves
  // FAfterSemicolon set. That leftover has no effect, because a new declaration starts in
  // ClassifyWord, which clears the flag first.
  return FDeclaration != TDeclaration::None && FAfterSemicolon;
}

// ---------------------------------------------------------------------------------------------
// Encoding of the source

namespace {

// Windows-1252 is Latin-1 but for 0x80..0x9F; its five unassigned codes keep their value.
std::string Windows1252ToUtf8(std::string_view S) {
  static constexpr uint16_t High[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string Out;
  Out.reserve(S.size() + S.size() / 4);
  for (const char C : S) {
    const auto B = static_cast<unsigned char>(C);
    // Bytes outside 0x80..0x9F are their own code points. Byte 0x80 becomes High[0], 0x20AC, which
    // takes three bytes in UTF-8, so the text can grow beyond the reserved quarter.
    AppendUtf8(Out, B >= 0x80 && B <= 0x9F ? High[B - 0x80] : B);
  }
  return Out;
}

std::string SourceAsUtf8(std::string_view Source) {
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  // The mark is removed before the check so that it does not reach the output as text. For a
  // source shorter than three bytes substr returns what there is, and the comparison fails.
  if (Source.substr(0, ByteOrderMark.size()) == ByteOrderMark)
    Source.remove_prefix(ByteOrderMark.size());
  // Validity alone decides the encoding: one malformed sequence makes the whole source be read as
  // Windows-1252. Pure ASCII comes out the same either way.
  return IsValidUtf8(Source) ? std::string(Source) : Windows1252ToUtf8(Source);
}

// ---------------------------------------------------------------------------------------------
// The rich-text writer

using TSchemeAttributes = std::array<TPasAttributes, PasTokenKindCount>;

// Writes the header, then tokens with only the attribute changes between them, then the end.
class TRtfWriter {
public:
  // The constructor writes the header, so the object is ready for WriteToken at once; Finish comes
  // last and once, as it gives the text away.
  TRtfWriter(const TSchemeAttributes& Attributes, int FontSize, size_t SourceSize);
  void WriteToken(const TPasToken& Token);
  std::string Finish();

private:
  void WriteHeader(int FontSize);
  void Select(const TPasAttributes& Attributes);
  void SelectStyle(TFontStyles Style, TFontStyle Member, std::string_view On, std::string_view Off);
  void ControlWord(std::string_view Word);
  void ControlWord(std::string_view Word, int Parameter);
  void WriteText(std::string_view Text);
  void WriteByte(char C);

  // A reference, not a copy: the attributes must outlive the writer and stay unchanged, because
  // FColorIndex was worked out from them.
  const TSchemeAttributes& FAttributes;
  std::array<int, PasTokenKindCount> FColorIndex{};   // 0 is the reader's default colour
  std::vector<int32_t> FColorTable;                  // RGB of the table's entries 1..n
  std::string FOut;
  // FColor and FStyle hold what the output has selected so far. They start at the reader's
  // defaults, so text in the default colour and style needs no control words.
  int FColor = 0;
  TFontStyles FStyle;
  bool FNeedDelimiter = false;   // a control word was written last and text follows
};

TRtfWriter::TRtfWriter(const TSchemeAttributes& Attributes, int FontSize, size_t SourceSize)
    : FAttributes(Attributes) {
  for (int Kind = 0; Kind < PasTokenKindCount; ++Kind) {
    const TColor Color = Attributes[Kind].Color;
    // These two leave the kind's index at 0, so its text takes the reader's default colour.
    if (Color == clNone || Color == clDefault) continue;
    const int32_t Rgb = ColorToRGB(Color) & 0xFFFFFF;
    auto Found = std::find(FColorTable.begin(), FColorTable.end(), Rgb);
    // insert returns an iterator into the possibly reallocated vector, which keeps the subtraction
    // below valid. With scheme 3 black gets 1, navy 2, blue 3, green 4 and teal 5; numbers and
    // strings share 3.
    if (Found == FColorTable.end()) Found = FColorTable.insert(Found, Rgb);
    FColorIndex[Kind] = int(Found - FColorTable.begin()) + 1;
  }
  FOut.reserve(SourceSize + SourceSize / 2 + 256);
  WriteHeader(FontSize);
}

void TRtfWriter::WriteHeader(int FontSize) {
  // The ';' directly after \colortbl is the empty entry 0, the default colour; that is why
  // FColorIndex counts from 1.
  FOut += "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n{\\colortbl;";
  // TColor keeps red in its low byte, so the components are taken from the bottom up.
  for (const int32_t Rgb : FColorTable)
    FOut += Format("\\red%d\\green%d\\blue%d;", Rgb & 0xFF, (Rgb >> 8) & 0xFF, (Rgb >> 16) & 0xFF);
  FOut += "}\n";
  // \fs counts half-points: a 10-point font is written as \fs20.
  ControlWord("\\fs", FontSize * 2);
}

void TRtfWriter::WriteToken(const TPasToken& Token) {
  // Colour and style carry over a paragraph, so a comment of several lines continues without
  // repeating its control words.
  if (Token.Kind == ptLineEnd) {
    FOut += "\\par\n";   // the line feed ends the control word and is not text
    FNeedDelimiter = false;
    return;
  }
  // With scheme 3, "begin x" becomes "\b\cf2 begin\b0\cf1  x": the first space after \cf1 ends the
  // control word, the second is the source's own. The x has the attributes of the space and adds
  // no control word.
  Select(FAttributes[Token.Kind]);
  const int Color = FColorIndex[Token.Kind];
  if (Color != FColor) {
    ControlWord("\\cf", Color);
    FColor = Color;
  }
  WriteText(Token.Text);
}

std::string TRtfWriter::Finish() {
  // Closes the group that the header opened.
  FOut += '}';
  // The move hands over the buffer, since returning a member would otherwise copy it. The writer
  // must not be used afterwards.
  return std::move(FOut);
}

// Bold, italic and underline are the styles written; any other member of Style has no effect on
// the output.
void TRtfWriter::Select(const TPasAttributes& Attributes) {
  SelectStyle(Attributes.Style, fsBold, "\\b", "\\b0");
  SelectStyle(Attributes.Style, fsItalic, "\\i", "\\i0");
  SelectStyle(Attributes.Style, fsUnderline, "\\ul", "\\ulnone");
}

void TRtfWriter::SelectStyle(TFontStyles Style, TFontStyle Member, std::string_view On,
                             std::string_view Off) {
  const bool Wanted = Style.Contains(Member);
  if (Wanted == FStyle.Contains(Member)) return;
  ControlWord(Wanted ? On : Off);
  if (Wanted) FStyle.Include(Member);
  else FStyle.Exclude(Member);
}

void TRtfWriter::ControlWord(std::string_view Word) {
  FOut += Word;
  // The space is put off until it is known what follows: another control word begins with a
  // backslash, which ends this one without it.
  FNeedDelimiter = true;
}

void TRtfWriter::ControlWord(std::string_view Word, int Parameter) {
  FOut += Word;
  FOut += IntToStr(Parameter);
  FNeedDelimiter = true;
}

void TRtfWriter::WriteText(std::string_view Text) {
  for (const char C : Text) WriteByte(C);
}

// Control symbols (\\, \{, \}, \'hh) end a preceding control word themselves; a plain
// character after a control word needs the space that ends it.
void TRtfWriter::WriteByte(char C) {
  static constexpr char Hex[] = "0123456789abcdef";
  // Unsigned, so that B >> 4 stays within 0..15 as an index into Hex; byte 0xC3 gives \'c3.
  const auto B = static_cast<unsigned char>(C);
  // Must come before the test for control characters, which would write the tab as \'09.
  if (C == '\t') {
    ControlWord("\\tab");
  } else if (C == '\\' || C == '{' || C == '}') {
    FOut += '\\';
    FOut += C;
    FNeedDelimiter = false;
  } else if (B < 0x20 || B >= 0x7F) {
    FOut += "\\'";
    FOut += Hex[B >> 4];
    FOut += Hex[B & 0xF];
    FNeedDelimiter = false;
  } else {
    if (FNeedDelimiter) FOut += ' ';
    FOut += C;
    FNeedDelimiter = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Colour schemes, in token-kind order: space, line end, keyword, identifier, symbol, number,
// string, comment, directive.

TPasAttributes Plain(TColor Color) { return {Color, {}}; }
TPasAttributes Bold(TColor Color) { return {Color, {fsBold}}; }
TPasAttributes Italic(TColor Color) { return {Color, {fsItalic}}; }

// Scheme indexes the table unchecked, so the caller must pass 0 to ColorSchemeCount - 1;
// SetColorScheme tests this. The table is static, so the reference stays valid.
const TSchemeAttributes& SchemeAttributes(int Scheme) {
  // WriteToken indexes a row by token kind, so a change to the order or number of kinds needs the
  // same change in each row.
  static const TSchemeAttributes Schemes[TPasConversion::ColorSchemeCount] = {
      // 0: plain black
      {Plain(clBlack), Plain(clBlack), Plain(clBlack), Plain(clBlack), Plain(clBlack),
       Plain(clBlack), Plain(clBlack), Plain(clBlack), Plain(clBlack)},
      // 1: classic, blue keywords
      {Plain(clBlack), Plain(clBlack), Bold(clBlue), Plain(clBlack), Plain(clBlack),
       Plain(clPurple), Plain(clMaroon), Italic(clGray), Plain(clGreen)},
      // 2: dark on light
      {Plain(clBlack), Plain(clBlack), Bold(clMaroon), Plain(clBlack), Plain(clBlack),
       Plain(clPurple), Plain(clPurple), Italic(clOlive), Plain(clTeal)},
      // 3: the source viewer's
      {Plain(clBlack), Plain(clBlack), Bold(clNavy), Plain(clBlack), Plain(clBlack),
       Plain(clBlue), Plain(clBlue), Italic(clGreen), Plain(clTeal)}};
  return Schemes[Scheme];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The conversion

FW_PUBLISHED(TPasConversion) {}

TPasConversion::TPasConversion() { SetColorScheme(3); }

void TPasConversion::ConvertReadStream() {
  // The view points into the stream's own memory, so the result must be complete before Clear. The
  // whole stream is converted, wherever its position stands.
  const std::string Rtf =
      ConvertToRtf(std::string_view(static_cast<const char*>(Memory()), size_t(Size())));
  Clear();
  WriteBuffer(Rtf.data(), int64_t(Rtf.size()));
  // Rewound so that the next read starts at the beginning of the rich text.
  SetPosition(0);
}

std::string TPasConversion::ConvertToRtf(std::string_view Source) const {
  // Scanner and tokens point into this string, so it has to live until Finish. Writer and scanner
  // are local, so an unclosed comment in one source does not affect the next conversion.
  const std::string Text = SourceAsUtf8(Source);
  TRtfWriter Writer(FAttributes, FFontSize, Text.size());
  TPasScanner Scanner(Text);
  TPasToken Token;
  while (Scanner.Next(Token)) Writer.WriteToken(Token);
  return Writer.Finish();
}

void TPasConversion::SetColorScheme(int Scheme) {
  // Tested before anything is assigned, so after the exception the previous scheme is still in
  // force.
  if (Scheme < 0 || Scheme >= ColorSchemeCount)
    throw EInvalidOperation(Format(SUnknownColorScheme, Scheme, ColorSchemeCount - 1));
  FAttributes = SchemeAttributes(Scheme);
}

void TPasConversion::SetFontSize(int Value) {
  // The range is 1 to MaxFontSize inclusive; a refused value leaves the size as it was. A new size
  // shows in the next conversion, as the header is written anew each time.
  if (Value < 1 || Value > MaxFontSize)
    throw EInvalidOperation(Format(SInvalidFontSize, Value, MaxFontSize));
  FFontSize = Value;
}

}  // namespace ombrix
