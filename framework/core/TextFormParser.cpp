// The text form, text to binary: the tokenizer (TParser) and the converter that writes the
// binary stream it describes. Part of the TextForm unit (TextForm.h).
//
// Sections: character classes · TParser · strings · numbers · text to binary.
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "framework/core/FilerConsts.h"
#include "framework/core/FilerDetail.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"
#include "framework/core/Utf8.h"

namespace fw {

using namespace filer_detail;

// ---------------------------------------------------------------------------------------------
// Character classes

namespace {

// The largest character code #n may name.
constexpr uint64_t MaxCharCode = 0x10FFFF;

// The order matters twice: ccOther is zero, so table entries left unset mean "no token starts
// here", and ccLetter and ccDigit must stay adjacent for the range test in IsIdentChar.
enum TCharClass : uint8_t { ccOther, ccBlank, ccLetter, ccDigit, ccString, ccBinary, ccSymbol, ccNumberSign };

// Lookup tables filled at compile time and indexed by the byte as uint8_t. Only ASCII letters and
// '_' become ccLetter, so a byte of 128 or more outside a quoted piece stays ccOther and NextToken
// refuses it.
struct TCharTable {
  TCharClass Class[256] = {};
  int8_t Hex[256] = {};
  constexpr TCharTable() {
    for (int C = 0; C < 256; ++C) {
      // Zero is a real digit value, so characters that are not hexadecimal need -1 to be told
      // apart.
      Hex[C] = -1;
      if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_') Class[C] = ccLetter;
    }
    for (int C = '0'; C <= '9'; ++C) Class[C] = ccDigit, Hex[C] = int8_t(C - '0');
    for (int C = 0; C < 6; ++C) Hex['A' + C] = Hex['a' + C] = int8_t(10 + C);
    for (char C : {' ', '\t', '\r', '\n'}) Class[uint8_t(C)] = ccBlank;
    for (char C : std::string_view("=:[](),<>+.")) Class[uint8_t(C)] = ccSymbol;
    Class[uint8_t('\'')] = Class[uint8_t('#')] = ccString;
    Class[uint8_t('{')] = ccBinary;
    // '-' and '$' only may begin a number; NextToken looks further ahead to decide.
    Class[uint8_t('-')] = Class[uint8_t('$')] = ccNumberSign;
  }
};
constexpr TCharTable Chars;

bool IsLetter(char C) { return Chars.Class[uint8_t(C)] == ccLetter; }
bool IsDigit(char C) { return Chars.Class[uint8_t(C)] == ccDigit; }
// One comparison covers letters and digits: classes below ccLetter wrap to 254 or 255 in uint8_t,
// and those above ccDigit give 2 or more, so both fail the test against 1.
bool IsIdentChar(char C) { return uint8_t(Chars.Class[uint8_t(C)] - ccLetter) <= ccDigit - ccLetter; }
int HexValue(char C) { return Chars.Hex[uint8_t(C)]; }
bool IsHexDigit(char C) { return HexValue(C) >= 0; }

// Codes above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D
// and 0xDC00 + 0x200 = 0xDE00. The caller must keep Code at or below 0x10FFFF, as ReadCharCode
// does.
void AppendUtf16(std::u16string& S, uint32_t Code) {
  if (Code < 0x10000) {
    S.push_back(char16_t(Code));
    return;
  }
  Code -= 0x10000;
  S.push_back(char16_t(0xD800 + (Code >> 10)));
  S.push_back(char16_t(0xDC00 + (Code & 0x3FF)));
}

// A quoted piece's bytes with each doubled quote taken once.
void AppendUndoubled(std::string& S, std::string_view Quoted) {
  for (size_t I = 0; I < Quoted.size(); ++I) {
    S.push_back(Quoted[I]);
    // ReadQuoted lets a quote into a piece only as one of a pair, so the character after a quote
    // is its twin and can be skipped unseen.
    if (Quoted[I] == '\'') ++I;
  }
}

}  // namespace

// Each part must begin with a letter or '_': "Font.Name" passes, while "", "Font.", "A..B" and
// "A.1" fail.
bool filer_detail::IsDottedName(std::string_view S) {
  if (S.empty() || !IsLetter(S[0])) return false;
  for (size_t I = 1; I < S.size(); ++I) {
    if (IsIdentChar(S[I])) continue;
    if (S[I] != '.' || I + 1 == S.size() || !IsLetter(S[I + 1])) return false;
    // The character after the dot has just been checked as a letter, so the loop steps over it
    // too.
    ++I;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// TParser

TParser::TParser(std::string Text) : FOwned(std::move(Text)), FText(FOwned) { Start(); }

// FOwned is declared before FText and so is already constructed when StreamRest receives it;
// swapping the two members would break this.
TParser::TParser(TStream* Stream) : FText(StreamRest(Stream, FOwned)) { Start(); }

// Reads the first token, so a new parser already has a current token and its constructor can raise
// EParserError. Moving FLineStart along with FPos keeps the byte order mark out of the column
// count.
void TParser::Start() {
  if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = FLineStart = 3;
  NextToken();
}

// Only '\n' advances the line, so a CR LF pair counts once. FLine and FLineStart change here as
// blanks are passed, which is why code that backs up over blanks must restore them with FPos.
void TParser::SkipBlanks() {
  const char* P = FText.data();
  size_t Pos = FPos;
  for (size_t N = FText.size(); Pos < N; ++Pos) {
    char C = P[Pos];
    if (C == ' ' || C == '\t' || C == '\r') continue;
    if (C != '\n') break;
    ++FLine;
    FLineStart = Pos + 1;
  }
  FPos = Pos;
}

// Records where the token starts before reading it, so an error found in the middle of a string or
// binary block is still reported at the token's start. At the end of the text further calls keep
// returning toEOF.
char TParser::NextToken() {
  SkipBlanks();
  FTokenLine = FLine;
  FTokenLineStart = FLineStart;
  FTokenStart = FPos;
  // Cleared for each token, since only ReadNumber sets it and a suffix must not carry over to the
  // next token.
  FFloatType = 0;
  if (FPos >= FText.size()) {
    FTokenText = {};
    return FToken = toEOF;
  }
  char C = FText[FPos];
  switch (Chars.Class[uint8_t(C)]) {
    case ccLetter: ReadIdentifier(); break;
    case ccDigit: ReadNumber(); break;
    case ccNumberSign:
      // "-5" and "-$1F" are single number tokens; a '-' followed by anything else, even a blank,
      // is a symbol of its own.
      if (C == '$' || IsDigit(Peek(1)) || Peek(1) == '$') ReadNumber();
      else ReadSymbol();
      break;
    case ccString: ReadString(); break;
    case ccBinary: ReadBinary(); break;
    case ccSymbol: ReadSymbol(); break;
    // Blanks were consumed above, so only ccOther characters arrive here. Error does not return.
    default: Error(Format(SParseBadCharacter, int(uint8_t(C))));
  }
  return FToken;
}

void TParser::ReadSymbol() {
  // The kind is the character itself; the named kinds 0 to 5 are control codes, so they cannot
  // collide with a symbol.
  FToken = FText[FPos];
  FTokenText = FText.substr(FPos++, 1);
}

void TParser::ReadIdentifier() {
  size_t Start = FPos, Pos = FPos + 1;
  const char* P = FText.data();
  for (size_t N = FText.size(); Pos < N && IsIdentChar(P[Pos]);) ++Pos;
  FPos = Pos;
  FTokenText = FText.substr(Start, Pos - Start);
  FToken = toSymbol;
}

// Hexadecimal digits in pairs, blanks and line breaks anywhere between them.
void TParser::ReadBinary() {
  ++FPos;
  FValue.clear();
  const char* P = FText.data();
  const size_t N = FText.size();
  // The first digit of a pair whose second has not been seen yet, or -1. It lives across blanks,
  // so "{4 1}" gives the single byte 0x41.
  int High = -1;
  for (;;) {
    // Fast path for digits written side by side. It may run only with no digit pending, or the
    // pairs would be formed one digit out of step.
    if (High < 0)
      for (int A, B; FPos + 1 < N && (A = HexValue(P[FPos])) >= 0 && (B = HexValue(P[FPos + 1])) >= 0; FPos += 2)
        FValue.push_back(char(A * 16 + B));
    SkipBlanks();
    if (FPos >= N) Error(Format(SParseExpected, "'}'", "the end of the text"));
    char C = P[FPos];
    if (C == '}') break;
    int V = HexValue(C);
    if (V < 0) Error(Format(SParseExpected, "A hexadecimal digit", "'" + std::string(1, C) + "'"));
    ++FPos;
    if (High < 0) {
      High = V;
    } else {
      FValue.push_back(char(High * 16 + V));
      High = -1;
    }
  }
  ++FPos;
  // A digit still pending at the brace means an odd number of digits, which cannot make whole
  // bytes.
  if (High >= 0) Error(SParseOddBinary);
  // The view points into FValue, so it holds only until a later token refills that buffer.
  FTokenText = FValue;
  FToken = '{';
}

// ---------------------------------------------------------------------------------------------
// Strings: quoted pieces and #n codes, joined by '+' across blanks and lines.

void TParser::ReadString() {
  // Gathers every piece before building the value, because one wide code anywhere makes the whole
  // string wide, including quoted pieces already passed. Pieces that touch, as in 'a'#13'b', join
  // without a '+'.
  FParts.clear();
  for (;;) {
    char C = Peek();
    if (C == '\'') {
      ReadQuoted();
    } else if (C == '#') {
      ReadCharCode();
    } else {
      // A '+' followed by another string continues this one.
      size_t SavedPos = FPos, SavedLineStart = FLineStart;
      // The look-ahead may cross line breaks, so position and line state are saved together.
      // Without a '+' and another string they are put back: 'a' 'b' stays two tokens, as a list of
      // strings needs, and a lone '+' becomes the next token.
      int SavedLine = FLine;
      SkipBlanks();
      if (Peek() == '+') {
        ++FPos;
        SkipBlanks();
        if (Peek() == '\'' || Peek() == '#') continue;
      }
      FPos = SavedPos;
      FLine = SavedLine;
      FLineStart = SavedLineStart;
      break;
    }
  }
  bool Wide = false;
  for (const TStringPart& Part : FParts) Wide |= Part.Kind == TStringPart::spWideCode;
  BuildString(Wide);
}

// Records the span between the quotes without copying it. A line break before the closing quote is
// an error. In '''' the middle two quotes form a doubled pair, giving a span of length 2 that
// later yields one quote; '' gives an empty span.
void TParser::ReadQuoted() {
  const char* P = FText.data();
  const size_t N = FText.size();
  size_t Start = FPos + 1, Pos = Start;
  bool Doubled = false;
  for (;;) {
    while (Pos < N && P[Pos] != '\'' && P[Pos] != '\n' && P[Pos] != '\r') ++Pos;
    if (Pos >= N || P[Pos] != '\'') {
      FPos = Pos;
      Error(SParseUnterminated);
    }
    if (Pos + 1 >= N || P[Pos + 1] != '\'') break;
    Doubled = true;
    Pos += 2;
  }
  FParts.push_back({Doubled ? TStringPart::spQuotedDoubled : TStringPart::spQuoted, 0, Start, Pos - Start});
  FPos = Pos + 1;
}

// #65 and #$41 name a character; #%E9 names a byte. A code of 128 or more, or one written
// with a leading zero (#065), makes the string wide.
void TParser::ReadCharCode() {
  size_t Start = FPos++;
  uint64_t Code = 0;
  size_t Digits = 0;
  // Assumes a plain code at first; the branches below change the kind for a byte code or a leading
  // zero, and the value decides the rest once it is known.
  TStringPart::TKind Kind = TStringPart::spCode;
  if (Peek() == '%') {
    ++FPos;
    if (IsHexDigit(Peek()) && IsHexDigit(Peek(1))) {
      Code = uint64_t(HexValue(Peek()) * 16 + HexValue(Peek(1)));
      Digits = 2;
      FPos += 2;
    }
    Kind = TStringPart::spByte;
  } else if (Peek() == '$') {
    ++FPos;
    // Stopping as soon as Code passes MaxCharCode keeps the multiplication from overflowing,
    // however many digits follow; the excess is reported below.
    for (; IsHexDigit(Peek()) && Code <= MaxCharCode; ++FPos, ++Digits) Code = Code * 16 + uint64_t(HexValue(Peek()));
  } else {
    // A lone #0 has no second digit and stays a plain code, so it does not make the string wide.
    if (Peek() == '0' && IsDigit(Peek(1))) Kind = TStringPart::spWideCode;
    for (; IsDigit(Peek()) && Code <= MaxCharCode; ++FPos, ++Digits) Code = Code * 10 + uint64_t(Peek() - '0');
  }
  // A hexadecimal digit right after the code is refused as well, so #13a is an error, not #13
  // followed by an identifier.
  if (Digits == 0 || Code > MaxCharCode || IsHexDigit(Peek())) {
    // Extends over the remaining letters and digits so that the message shows the code as written,
    // not just the part read so far.
    size_t End = FPos;
    while (End < FText.size() && IsIdentChar(FText[End])) ++End;
    Error(Format(SParseBadChar, std::string(FText.substr(Start, End - Start))));
  }
  // Byte codes keep their kind even at 128 or more, so #%E9 alone leaves the string a byte string.
  if (Kind == TStringPart::spCode && Code >= 128) Kind = TStringPart::spWideCode;
  FParts.push_back({Kind, uint32_t(Code), 0, 0});
}

// The token's value: bytes for a byte string (a single plain piece stays in the text), UTF-16
// for a wide one, whose quoted pieces are UTF-8.
void TParser::BuildString(bool Wide) {
  if (!Wide) {
    FToken = toString;
    // The common case costs no copy: the token text is a view of the source text and does not
    // depend on FValue.
    if (FParts.size() == 1 && FParts[0].Kind == TStringPart::spQuoted) {
      FTokenText = FText.substr(FParts[0].Offset, FParts[0].Length);
      return;
    }
    FValue.clear();
    for (const TStringPart& Part : FParts) {
      // Code pieces have offset and length 0, so this is an empty view for them.
      std::string_view Quoted = FText.substr(Part.Offset, Part.Length);
      switch (Part.Kind) {
        case TStringPart::spQuoted: FValue += Quoted; break;
        case TStringPart::spQuotedDoubled: AppendUndoubled(FValue, Quoted); break;
        // Plain codes are below 128 and byte codes at most 255, so each fits one byte.
        default: FValue.push_back(char(Part.Code)); break;
      }
    }
    FTokenText = FValue;
    return;
  }
  FToken = toWString;
  // A wide string has no byte form here; callers must use TokenWideText or one of the converting
  // accessors.
  FTokenText = {};
  FWide.clear();
  for (const TStringPart& Part : FParts) {
    std::string_view Quoted = FText.substr(Part.Offset, Part.Length);
    switch (Part.Kind) {
      case TStringPart::spQuoted: FWide += Utf8ToUtf16(Quoted); break;
      case TStringPart::spQuotedDoubled: {
        std::string Bytes;
        AppendUndoubled(Bytes, Quoted);
        FWide += Utf8ToUtf16(Bytes);
        break;
      }
      // A raw byte has no defined UTF-16 value, so mixing one with a wide code is an error. Error
      // does not return, so control does not fall into the default case.
      case TStringPart::spByte: Error(Format(SParseByteInWide, Format("#%%%.2x", int64_t(Part.Code))));
      default: AppendUtf16(FWide, Part.Code); break;
    }
  }
}

std::string TParser::TokenString() const {
  if (FToken == toWString) return Utf16ToUtf8(FWide);
  return std::string(FTokenText);
}

std::u16string TParser::TokenWideString() const {
  if (FToken == toWString) return FWide;
  // The bytes are taken to be UTF-8, byte codes included. For tokens other than strings this
  // converts their source text.
  return Utf8ToUtf16(FTokenText);
}

// ---------------------------------------------------------------------------------------------
// Numbers

void TParser::ReadNumber() {
  size_t Start = FPos;
  if (Peek() == '-') ++FPos;
  FToken = toInteger;
  bool Hex = Peek() == '$';
  if (Hex) {
    for (++FPos; IsHexDigit(Peek());) ++FPos;
  } else {
    while (IsDigit(Peek())) ++FPos;
    // A dot counts only with a digit after it; otherwise it is left to be the next token.
    if (Peek() == '.' && IsDigit(Peek(1))) {
      FToken = toFloat;
      for (++FPos; IsDigit(Peek());) ++FPos;
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      FToken = toFloat;
      // Skips the 'e' and the sign or first digit after it; the condition above has made sure that
      // at least one digit belongs to the exponent.
      FPos += 2;
      while (IsDigit(Peek())) ++FPos;
    }
  }
  // Taken before the suffix is looked at, so "12c" has the text "12" and FloatType 'c'.
  FTokenText = FText.substr(Start, FPos - Start);
  // Setting bit 0x20 folds an ASCII capital to lower case, so 'S', 'C' and 'D' work too.
  char Suffix = char(Peek() | 0x20);
  // The suffix must end the word, and it turns a number without a fraction into a float.
  // Hexadecimal numbers take none, so the 's' in "$1s" falls through to the error below.
  if ((Suffix == 's' || Suffix == 'c' || Suffix == 'd') && !IsIdentChar(Peek(1)) && !Hex) {
    FFloatType = Suffix;
    FToken = toFloat;
    ++FPos;
  }
  if (IsIdentChar(Peek())) Error(Format(SParseBadNumber, std::string(FTokenText) + Peek()));
}

// The token text goes to the conversion whole, with its sign or '$'; a failed conversion becomes a
// parser error at the token.
int64_t TParser::TokenInt() const {
  int64_t Value;
  if (!TryStrToInt64(FTokenText, Value)) Error(Format(SParseBadNumber, std::string(FTokenText)));
  return Value;
}

bool TParser::TokenIsQWord(uint64_t& Value) const {
  // Anything shorter than 19 digits fits Int64.
  if (FToken != toInteger || FTokenText.size() < 19 || !IsDigit(FTokenText[0])) return false;
  // Value may be written even when the result is false. 9223372036854775808 passes;
  // 9223372036854775807 fits Int64 and gives false, and 18446744073709551616 is out of range and
  // gives false too.
  auto R = std::from_chars(FTokenText.data(), FTokenText.data() + FTokenText.size(), Value);
  return R.ec == std::errc() && R.ptr == FTokenText.data() + FTokenText.size() && Value > uint64_t(INT64_MAX);
}

// strtold in the C locale, whatever the program's locale: it also gives denormals, which
// from_chars refuses as out of range.
Extended TParser::TokenFloat() const {
  static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  // strtold_l needs a terminating zero, which a view into the text does not have.
  std::string Text(FTokenText);
  char* End = nullptr;
  Extended Value = strtold_l(Text.c_str(), &End, CLocale);
  // The whole token must be consumed, and a magnitude too large to represent comes back as
  // infinity, so both are refused.
  if (End != Text.c_str() + Text.size() || std::isinf(Value)) Error(Format(SParseBadNumber, Text));
  return Value;
}

// Exactly, from the digits: 12.3456 is 123456.
int64_t TParser::TokenCurrency() const {
  // Works on the digits alone, so no binary rounding occurs. An exponent or more than four
  // decimals is refused rather than rounded.
  std::string_view S = FTokenText;
  bool Negative = !S.empty() && S[0] == '-';
  if (Negative) S.remove_prefix(1);
  size_t Dot = S.find('.');
  std::string_view Whole = S.substr(0, Dot);
  std::string Fraction(Dot == std::string_view::npos ? std::string_view() : S.substr(Dot + 1));
  bool Plain = !Whole.empty() && Fraction.size() <= 4 &&
               Whole.find_first_not_of("0123456789") == std::string_view::npos &&
               Fraction.find_first_not_of("0123456789") == std::string::npos;
  uint64_t Units = 0;
  if (Plain) {
    // Pads the fraction to four digits: 1.5 gives "5000", so the result is 1 * 10000 + 5000 =
    // 15000.
    Fraction.append(4 - Fraction.size(), '0');
    auto R = std::from_chars(Whole.data(), Whole.data() + Whole.size(), Units);
    // Bounding the whole part before multiplying keeps Units within uint64_t; it may still exceed
    // Int64 by a little, which the next check catches.
    Plain = R.ec == std::errc() && Units <= uint64_t(INT64_MAX) / 10000;
    Units = Units * 10000 + uint64_t(std::stoul(Fraction));
  }
  // A negative value may be one unit larger, so -922337203685477.5808 gives exactly INT64_MIN.
  // Negating as unsigned below avoids signed overflow for it.
  if (!Plain || Units > uint64_t(INT64_MAX) + (Negative ? 1u : 0u))
    Error(Format(SParseBadNumber, std::string(FTokenText) + "c"));
  return Negative ? int64_t(uint64_t(0) - Units) : int64_t(Units);
}

// ---------------------------------------------------------------------------------------------
// Checks and messages

bool TParser::TokenSymbolIs(std::string_view S) const {
  if (FToken != toSymbol || FTokenText.size() != S.size()) return false;
  for (size_t I = 0; I < S.size(); ++I)
    if (AsciiLower(FTokenText[I]) != AsciiLower(S[I])) return false;
  return true;
}

void TParser::CheckToken(char T) const {
  if (FToken == T) return;
  // Indexed by the token kind, so the entries must follow the order of toEOF to toWString.
  static const char* const Kinds[] = {"the end of the text", "An identifier", "A string",
                                      "An integer", "A number", "A string"};
  ErrorExpected(T >= toEOF && T <= toWString ? Kinds[int(T)] : "'" + std::string(1, T) + "'");
}

void TParser::CheckTokenSymbol(std::string_view S) const {
  if (!TokenSymbolIs(S)) ErrorExpected("'" + std::string(S) + "'");
}

// The position is the start of the current token, not FPos, so callers should raise an error
// before moving on from the token it concerns.
void TParser::Error(const std::string& Message) const {
  throw EParserError(Format(SParseError, FTokenLine, SourceColumn(), Message));
}

// UTF-8 continuation bytes are no characters of their own.
int TParser::SourceColumn() const {
  int Column = 1;
  for (char C : FText.substr(FTokenLineStart, FTokenStart - FTokenLineStart)) Column += !IsUtf8Continuation(C);
  return Column;
}

void TParser::ErrorExpected(const std::string& Expected) const {
  Error(Format(SParseExpected, Expected, Describe()));
}

// Describes the token in FToken. While a token is still being read, FToken holds the previous one,
// so the reading methods word their own messages.
std::string TParser::Describe() const {
  switch (FToken) {
    case toEOF: return "the end of the text";
    case toString: case toWString: return "a string";
    case toSymbol: case toInteger: case toFloat: return "'" + std::string(FTokenText) + "'";
    case '{': return "binary data";
    default: return "'" + std::string(1, FToken) + "'";
  }
}

// ---------------------------------------------------------------------------------------------
// Text to binary

namespace {

// Converts in one pass, writing as it reads, so an error can come after earlier parts have gone to
// the writer. ConvertValue and ConvertObject end on the token after their construct; the integer,
// float, set, list and collection methods stay on its last token, and ConvertValue steps past it.
// The parser must outlive this object.
class TTextToBinary {
public:
  TTextToBinary(TParser& Parser, TStream* Output) : FParser(Parser), FWriter(Output) {}

  void Convert() {
    FWriter.WriteSignature();
    ConvertObject();
    // The text holds exactly one root object; any token after its "end" is an error.
    FParser.CheckToken(toEOF);
    // ObjectTextToResource reads the output's size while this object still exists, so everything
    // must have reached the stream by now.
    FWriter.FlushBuffer();
  }

  const std::string& RootClass() const { return FRootClass; }

private:
  // The tokenizer knows no keywords, so these words are recognized only here. A property whose
  // name begins with one of them, or with "end", therefore cannot be written in the text.
  bool IsObjectStart() const {
    return FParser.TokenSymbolIs("object") || FParser.TokenSymbolIs("inherited") ||
           FParser.TokenSymbolIs("inline");
  }

  void ConvertObject() {
    TDepthGuard Depth(FDepth, [this] { FParser.Error(Format(SParseTooDeep, MaxStreamNesting)); });
    TFilerFlags Flags;
    if (FParser.TokenSymbolIs("inherited")) Flags.Include(ffInherited);
    else if (FParser.TokenSymbolIs("inline")) Flags.Include(ffInline);
    else FParser.CheckTokenSymbol("object");
    FParser.NextToken();
    // Whether the first identifier is a name or a class is known only once a ':' follows. Copies
    // are needed because the view from Identifier ends with its next call.
    std::string Name, ClassName(Identifier());
    if (FParser.Token() == ':') {
      FParser.NextToken();
      // For "object Form1: TForm1", Form1 was read as the class and moves to Name here; "object
      // TForm1" leaves Name empty.
      Name.swap(ClassName);
      ClassName = Identifier();
    }
    int ChildPos = 0;
    if (FParser.Token() == '[') {
      FParser.NextToken();
      FParser.CheckToken(toInteger);
      int64_t Pos = FParser.TokenInt();
      if (Pos < INT32_MIN || Pos > INT32_MAX) FParser.Error(Format(SParseBadNumber, FParser.TokenText()));
      ChildPos = int(Pos);
      Flags.Include(ffChildPos);
      FParser.NextToken();
      FParser.CheckToken(']');
      FParser.NextToken();
    }
    // Set before any child is converted, so the outermost object's class is the one kept.
    if (FRootClass.empty()) FRootClass = ClassName;
    FWriter.WritePrefix(Flags, ChildPos);
    FWriter.WriteStr(ClassName);
    FWriter.WriteStr(Name);
    while (!IsObjectStart() && !FParser.TokenSymbolIs("end")) ConvertProperty();
    // Two lists follow the header, properties and then children, and each is closed even when
    // empty. A property after the first child is refused by the check for "end" below.
    FWriter.WriteListEnd();
    while (IsObjectStart()) ConvertObject();
    FWriter.WriteListEnd();
    FParser.CheckTokenSymbol("end");
    FParser.NextToken();
  }

  // An identifier, or several joined by dots (Font.Name, Form2.Button1); valid until the next
  // call. Written without blanks, as it mostly is, it is the text itself.
  std::string_view Identifier() {
    FParser.CheckToken(toSymbol);
    // A symbol's text is a view of the source text, so it stays valid after NextToken.
    std::string_view First = FParser.TokenText();
    FParser.NextToken();
    std::string_view Name = First;
    if (FParser.Token() == '.') {
      FName.assign(First);
      while (FParser.Token() == '.') {
        FParser.NextToken();
        FParser.CheckToken(toSymbol);
        FName += '.';
        FName += FParser.TokenText();
        // Spans the source from the first part to the latest one. For "Font.Name" this equals the
        // joined name and is returned directly; for "Font . Name" it contains blanks, so FName is
        // returned instead.
        Name = std::string_view(First.data(), size_t(FParser.TokenText().end() - First.begin()));
        FParser.NextToken();
      }
      if (Name != FName) Name = FName;
    }
    if (Name.size() > 255) FParser.Error(SParseLongName);
    return Name;
  }

  // At the end of the text Identifier raises an error, which is what stops the callers' loops when
  // an "end" is missing.
  void ConvertProperty() {
    FWriter.WriteStr(Identifier());
    FParser.CheckToken('=');
    FParser.NextToken();
    ConvertValue();
  }

  void ConvertValue() {
    TDepthGuard Depth(FDepth, [this] { FParser.Error(Format(SParseTooDeep, MaxStreamNesting)); });
    switch (FParser.Token()) {
      case toString: FWriter.WriteString(FParser.TokenText()); break;
      case toWString: FWriter.WriteWideString(FParser.TokenWideText()); break;
      case toInteger: ConvertInteger(); break;
      case toFloat: ConvertFloat(); break;
      // Returns early because Identifier has already moved past the name; the NextToken below
      // would lose a token.
      case toSymbol: FWriter.WriteIdent(Identifier()); return;
      case '[': ConvertSet(); break;
      case '(': ConvertList(); break;
      case '{': FWriter.WriteBinary(FParser.TokenText().data(), FParser.TokenText().size()); break;
      case '<': ConvertCollection(); break;
      // The end of the text lands here too, so an unclosed list raises an error instead of
      // looping.
      default: FParser.ErrorExpected("A value");
    }
    FParser.NextToken();
  }

  // Beyond Int64, a decimal an unsigned 64-bit value holds is a QWord.
  void ConvertInteger() {
    uint64_t Big;
    // Tested first, because TokenInt raises an error for a value beyond Int64.
    if (FParser.TokenIsQWord(Big)) FWriter.WriteQWord(Big);
    else FWriter.WriteInteger(FParser.TokenInt());
  }

  void ConvertFloat() {
    switch (FParser.FloatType()) {
      case 'c': FWriter.WriteCurrency(FParser.TokenCurrency()); return;
      case 's': FWriter.WriteSingle(float(Narrowed(FLT_MAX))); return;
      case 'd': FWriter.WriteDate(double(Narrowed(DBL_MAX))); return;
      default: FWriter.WriteFloat(Narrowed(LDBL_MAX)); return;
    }
  }

  // Checks the range before the caller's cast, since converting a value too large for the target
  // type is undefined. "1e39s" is refused because FLT_MAX is about 3.4e38; lost precision is
  // accepted.
  Extended Narrowed(Extended Limit) {
    Extended Value = FParser.TokenFloat();
    if (std::fabs(Value) > Limit) FParser.Error(Format(SParseBadNumber, FParser.TokenText()));
    return Value;
  }

  void ConvertSet() {
    FWriter.WriteValue(vaSet);
    FParser.NextToken();
    while (FParser.Token() != ']') {
      FParser.CheckToken(toSymbol);
      FWriter.WriteStr(FParser.TokenText());
      FParser.NextToken();
      // A comma may be followed directly by ']', so "[a,]" is read like "[a]"; two names without a
      // comma fail the check for ']' below.
      if (FParser.Token() != ',') break;
      FParser.NextToken();
    }
    FParser.CheckToken(']');
    FWriter.WriteStr("");
  }

  // Items have no separator: each ConvertValue stops at the start of the next one, so ('a' 'b')
  // holds two values and ('a' + 'b') one.
  void ConvertList() {
    FWriter.WriteListBegin();
    FParser.NextToken();
    while (FParser.Token() != ')') ConvertValue();
    FWriter.WriteListEnd();
  }

  void ConvertCollection() {
    FWriter.WriteValue(vaCollection);
    FParser.NextToken();
    while (FParser.TokenSymbolIs("item")) {
      FParser.NextToken();
      // The bracketed number is optional and is written ahead of the item's property list.
      if (FParser.Token() == '[') {
        FParser.NextToken();
        FParser.CheckToken(toInteger);
        FWriter.WriteInteger(FParser.TokenInt());
        FParser.NextToken();
        FParser.CheckToken(']');
        FParser.NextToken();
      }
      FWriter.WriteListBegin();
      while (!FParser.TokenSymbolIs("end")) ConvertProperty();
      FWriter.WriteListEnd();
      FParser.NextToken();
    }
    // Reached at the first token that is not "item", so anything but '>' between items is an
    // error.
    FParser.CheckToken('>');
    FWriter.WriteListEnd();
  }

  TParser& FParser;
  TWriter FWriter;
  std::string FName;   // Identifier's buffer
  std::string FRootClass;
  // Shared by objects and values, since both recurse and nest within each other.
  int FDepth = 0;
};

}  // namespace

// A memory stream is read in place while output is being written, so Input and Output must not be
// the same stream.
void ObjectTextToBinary(TStream* Input, TStream* Output) {
  TParser Parser(Input);
  TTextToBinary(Parser, Output).Convert();
}

void ObjectTextToResource(TStream* Input, TStream* Output) {
  TParser Parser(Input);
  // The header needs the class name and size, known only after conversion, so the body is built in
  // memory first. A syntax error therefore leaves Output untouched.
  TMemoryStream Body;
  TTextToBinary Converter(Parser, &Body);
  Converter.Convert();
  // The size is passed to the header as 32 bits, so a larger body must be refused before the cast
  // cuts it short.
  if (Body.Size() > int64_t(UINT32_MAX)) throw EWriteError(Format(SStreamTooLarge, Body.Size()));
  WriteResourceHeader(Output, Converter.RootClass(), uint32_t(Body.Size()));
  Output->WriteBuffer(Body.Memory(), Body.Size());
}

std::string TextToBinary(std::string_view Text) {
  TParser Parser{std::string(Text)};
  TStringStream Output;
  TTextToBinary(Parser, &Output).Convert();
  return Output.DataString();
}

}  // namespace fw
