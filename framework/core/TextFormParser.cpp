// The text form, text to binary: the tokenizer (TParser) and the converter that writes the
// binary stream it describes. Part of the TextForm unit (TextForm.h).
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

namespace fw {

using namespace filer_detail;

namespace {
bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f'); }
// Valid only for hexadecimal digits. Setting bit 0x20 folds upper case to lower, so B becomes b
// and gives 11.
int HexValue(char C) { return IsDigit(C) ? C - '0' : (C | 0x20) - 'a' + 10; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// TParser

TParser::TParser(std::string Text) : FText(std::move(Text)) { NextToken(); }

// Takes everything from the current position to the end; a position past the end counts as empty
// text. Reading the first token here means a malformed start already raises an error from the
// constructor.
TParser::TParser(TStream* Stream) {
  int64_t Count = Stream->Size() - Stream->Position();
  FText.resize(size_t(std::max<int64_t>(Count, 0)));
  Stream->ReadBuffer(FText.data(), int64_t(FText.size()));
  NextToken();
}

// Gives a zero character past the end, so the digit loops stop there without a bounds test of
// their own. A zero character within the text looks the same, so code that must recognise the end
// compares FPos with the size.
char TParser::Peek(size_t Ahead) const {
  return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0';
}

// Needs FPos inside the text. All movement over characters that may be line breaks must go through
// here, or the line and column in messages drift. After a break at offset 9, FLineStart is 10 and
// the character there is column 1.
void TParser::Advance() {
  if (FText[FPos] == '\n') {
    ++FLine;
    FLineStart = int(FPos) + 1;
  }
  ++FPos;
}

void TParser::SkipBlanks() {
  while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\r' ||
                                 FText[FPos] == '\n'))
    Advance();
}

// Replaces the current token with the next one and clears what belonged to the old one. The
// constructors call it once, so a parser always has a current token and users look at it before
// moving on.
char TParser::NextToken() {
  SkipBlanks();
  // Taken after the blanks and before the token is read, so an error found in the middle of a
  // token reports where it starts.
  FTokenLine = FLine;
  FTokenColumn = int(FPos) - FLineStart + 1;
  FTokenText.clear();
  FParts.clear();
  FFloatType = 0;
  if (FPos >= FText.size()) return FToken = toEOF;
  char C = FText[FPos];
  if (IsLetter(C)) {
    ReadIdentifier();
  } else if (IsDigit(C) || C == '$' || (C == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
    ReadNumber();
  } else if (C == '\'' || C == '#') {
    ReadString();
  } else if (C == '{') {
    // The whole block becomes one token. Blanks and line breaks between digits are dropped, so "0A
    // 1F" is kept as 0A1F, and an odd digit count is refused because two digits make a byte.
    Advance();
    for (;;) {
      SkipBlanks();
      if (FPos >= FText.size()) Error(Format(SParseExpected, "'}'", "the end of the text"));
      if (FText[FPos] == '}') break;
      if (!IsHexDigit(FText[FPos])) Error(Format(SParseExpected, "A hexadecimal digit", Describe()));
      FTokenText.push_back(FText[FPos]);
      Advance();
    }
    Advance();
    if (FTokenText.size() % 2 != 0) Error("Binary data with an odd number of hexadecimal digits");
    FToken = '{';
  } else if (std::string_view("=:[](),<>+-.").find(C) != std::string_view::npos) {
    FTokenText = std::string(1, C);
    Advance();
    FToken = C;
  } else {
    Error(Format("Invalid character #%d", int(uint8_t(C))));
  }
  return FToken;
}

// Dots are not included; Form2.Button1 is three tokens, which the converter joins again.
void TParser::ReadIdentifier() {
  size_t Start = FPos;
  while (FPos < FText.size() && (IsLetter(FText[FPos]) || IsDigit(FText[FPos]))) Advance();
  FTokenText = FText.substr(Start, FPos - Start);
  FToken = toSymbol;
}

// Only finds the extent and kind of the number; the Token methods compute the value from
// FTokenText. A dot or an e counts as part of it only when digits follow.
void TParser::ReadNumber() {
  size_t Start = FPos;
  if (Peek() == '-') Advance();
  FToken = toInteger;
  if (Peek() == '$') {
    Advance();
    while (IsHexDigit(Peek())) Advance();
  } else {
    while (IsDigit(Peek())) Advance();
    if (Peek() == '.' && IsDigit(Peek(1))) {
      FToken = toFloat;
      Advance();
      while (IsDigit(Peek())) Advance();
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      FToken = toFloat;
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      while (IsDigit(Peek())) Advance();
    }
  }
  FTokenText = FText.substr(Start, FPos - Start);
  // The suffix counts only when no letter or digit comes after it, and it makes even whole digits
  // a float: 12d is a date, while 12days fails at the check below. It is not stored in FTokenText,
  // so the value methods see digits only.
  char Suffix = char(Peek() | 0x20);
  if ((Suffix == 's' || Suffix == 'c' || Suffix == 'd') && !IsLetter(Peek(1)) && !IsDigit(Peek(1)) &&
      FTokenText.find('$') == std::string::npos) {
    FFloatType = Suffix;
    FToken = toFloat;
    Advance();
  }
  if (IsLetter(Peek()) || IsDigit(Peek())) Error(Format(SParseBadNumber, FTokenText + Peek()));
}

// Quoted pieces and #n codes, joined by '+' across blanks and lines.
void TParser::ReadString() {
  for (;;) {
    if (Peek() == '\'') {
      TStringPart Part;
      Advance();
      for (;;) {
        // A quoted piece must close on its own line; longer strings are continued with '+'.
        if (FPos >= FText.size() || Peek() == '\n' || Peek() == '\r') Error(SParseUnterminated);
        if (Peek() == '\'') {
          // Two quotes in a row stand for one: the first is skipped here and the second is stored,
          // so 'it''s' gives it's.
          if (Peek(1) != '\'') break;
          Advance();
        }
        Part.Bytes.push_back(Peek());
        Advance();
      }
      Advance();
      FParts.push_back(std::move(Part));
    } else if (Peek() == '#') {
      ReadCharCode();
    } else {
      // A '+' followed by another string continues this one.
      size_t SavedPos = FPos;
      // The look past blanks for a '+' may cross lines, so the line data is saved along with the
      // position. If no string follows, all three go back and the '+' is left to be a token of its
      // own.
      int SavedLine = FLine, SavedLineStart = FLineStart;
      SkipBlanks();
      if (Peek() == '+') {
        Advance();
        SkipBlanks();
        if (Peek() == '\'' || Peek() == '#') continue;
      }
      FPos = SavedPos;
      FLine = SavedLine;
      FLineStart = SavedLineStart;
      break;
    }
  }
  // Decided only once all pieces are known, since a code in the last piece can make the entire
  // string wide. That is why pieces are stored rather than joined while reading.
  bool Wide = false;
  for (const TStringPart& P : FParts) Wide |= P.IsCode && (P.Code > 255 || P.LeadingZero);
  FToken = Wide ? toWString : toString;
}

void TParser::ReadCharCode() {
  Advance();
  TStringPart Part;
  Part.IsCode = true;
  size_t Start = FPos;
  uint64_t Code = 0;
  if (Peek() == '$') {
    Advance();
    // Stopping as soon as the code passes 0xFFFF keeps a long run of digits from overflowing; the
    // check after the loops then refuses it.
    while (IsHexDigit(Peek()) && Code <= 0xFFFF) {
      Code = Code * 16 + uint64_t(HexValue(Peek()));
      Advance();
    }
  } else {
    // A lone #0 is not a leading zero; another digit must follow, as in #065 or #00.
    Part.LeadingZero = Peek() == '0' && IsDigit(Peek(1));
    while (IsDigit(Peek()) && Code <= 0xFFFF) {
      Code = Code * 10 + uint64_t(Peek() - '0');
      Advance();
    }
  }
  std::string Digits = FText.substr(Start, FPos - Start);
  // A digit left over after the loop is refused as well, so #13A is an error instead of code 13
  // followed by a name.
  if (Digits.empty() || Digits == "$" || Code > 0xFFFF || IsDigit(Peek()) || IsHexDigit(Peek()))
    Error(Format(SParseBadChar, "#" + Digits));
  Part.Code = uint32_t(Code);
  FParts.push_back(std::move(Part));
}

// For a byte string each code becomes one byte. None is cut off, because a code above 255 would
// have made the token wide. Numbers come without their suffix, and a binary block gives its
// hexadecimal digits.
std::string TParser::TokenString() const {
  if (FToken == toWString) return Utf16ToUtf8(TokenWideString());
  if (FToken != toString) return FTokenText;
  std::string S;
  for (const TStringPart& P : FParts) {
    if (P.IsCode) S.push_back(char(uint8_t(P.Code)));
    else S += P.Bytes;
  }
  return S;
}

// In a wide token the quoted pieces are decoded from UTF-8, while each code is one UTF-16 unit, so
// a character beyond 0xFFFF is written as two codes.
std::u16string TParser::TokenWideString() const {
  if (FToken != toWString) return Utf8ToUtf16(TokenString());
  std::u16string S;
  for (const TStringPart& P : FParts) {
    if (P.IsCode) S.push_back(char16_t(P.Code));
    else S += Utf8ToUtf16(P.Bytes);
  }
  return S;
}

int64_t TParser::TokenInt() const {
  int64_t Value;
  if (!TryStrToInt64(FTokenText, Value)) Error(Format(SParseBadNumber, FTokenText));
  return Value;
}

// strtold in the C locale, whatever the program's locale: it also gives denormals, which
// from_chars refuses as out of range.
Extended TParser::TokenFloat() const {
  static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  char* End = nullptr;
  Extended Value = strtold_l(FTokenText.c_str(), &End, CLocale);
  // The conversion must use up the whole token. An infinite result means the number was too large,
  // since a number token cannot spell infinity.
  if (End != FTokenText.c_str() + FTokenText.size() || std::isinf(Value))
    Error(Format(SParseBadNumber, FTokenText));
  return Value;
}

// Exactly, from the digits: 12.3456 is 123456.
int64_t TParser::TokenCurrency() const {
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
    Fraction.append(4 - Fraction.size(), '0');
    auto R = std::from_chars(Whole.data(), Whole.data() + Whole.size(), Units);
    // Limiting the whole part here keeps the multiplication below from wrapping. Adding the
    // fraction can still pass the signed range, which the next check catches.
    Plain = R.ec == std::errc() && Units <= uint64_t(INT64_MAX) / 10000;
    Units = Units * 10000 + uint64_t(std::stoul(Fraction));
  }
  // The negative side reaches one unit further, so that INT64_MIN, which the binary-to-text side
  // can print, also reads back.
  if (!Plain || Units > uint64_t(INT64_MAX) + (Negative ? 1u : 0u))
    Error(Format(SParseBadNumber, FTokenText + "c"));
  return Negative ? int64_t(uint64_t(0) - Units) : int64_t(Units);
}

bool TParser::TokenSymbolIs(std::string_view S) const { return FToken == toSymbol && SameText(FTokenText, S); }

void TParser::CheckToken(char T) const {
  if (FToken == T) return;
  // Indexed by the token kind, so the order must match the values toEOF to toWString. Both string
  // kinds share a wording because users write them alike.
  static const char* const Kinds[] = {"the end of the text", "An identifier", "A string",
                                      "An integer", "A number", "A string"};
  ErrorExpected(T >= toEOF && T <= toWString ? Kinds[int(T)] : "'" + std::string(1, T) + "'");
}

void TParser::CheckTokenSymbol(std::string_view S) const {
  if (!TokenSymbolIs(S)) ErrorExpected("'" + std::string(S) + "'");
}

// Reports the start of the current token. Callers that reject a value must therefore do so before
// calling NextToken, or the message points past the culprit.
void TParser::Error(const std::string& Message) const {
  throw EParserError(Format(SParseError, FTokenLine, FTokenColumn, Message));
}

void TParser::ErrorExpected(const std::string& Expected) const {
  Error(Format(SParseExpected, Expected, Describe()));
}

std::string TParser::Describe() const {
  switch (FToken) {
    case toEOF: return "the end of the text";
    case toString: case toWString: return "a string";
    case toSymbol: case toInteger: case toFloat: return "'" + FTokenText + "'";
    case '{': return "binary data";
    default: return "'" + std::string(1, FToken) + "'";
  }
}

// ---------------------------------------------------------------------------------------------
// Text to binary

namespace {

// Recursive descent with one token of lookahead: each method expects its first token to be current
// and writes while it parses, with no tree in between. Names and structure are checked only as
// syntax, so unknown classes and properties pass through.
class TTextToBinary {
public:
  TTextToBinary(TParser& Parser, TStream* Output) : FParser(Parser), FWriter(Output) {}

  void Convert() {
    FWriter.WriteSignature();
    ConvertObject();
    // Exactly one root object is allowed; anything after its end is an error.
    FParser.CheckToken(toEOF);
    FWriter.FlushBuffer();
  }

  // Empty until Convert has read the root's header.
  const std::string& RootClass() const { return FRootClass; }

private:
  // These three words and end close the property list of an object, so they cannot start a
  // property name there.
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
    // Whether the first identifier is the name or the class is known only after looking for a
    // colon. In "Button1: TButton" it moves to Name and TButton becomes the class; in "TButton"
    // alone the name stays empty.
    std::string Name, ClassName = Identifier();
    if (FParser.Token() == ':') {
      FParser.NextToken();
      Name = ClassName;
      ClassName = Identifier();
    }
    int ChildPos = 0;
    if (FParser.Token() == '[') {
      FParser.NextToken();
      FParser.CheckToken(toInteger);
      int64_t Pos = FParser.TokenInt();
      if (Pos < INT32_MIN || Pos > INT32_MAX) FParser.Error(Format(SParseBadNumber, FParser.TokenString()));
      ChildPos = int(Pos);
      Flags.Include(ffChildPos);
      FParser.NextToken();
      FParser.CheckToken(']');
      FParser.NextToken();
    }
    // The outermost header is read before any child, and a class name is never empty, so the first
    // assignment is the root's and later objects leave it alone.
    if (FRootClass.empty()) FRootClass = ClassName;
    FWriter.WritePrefix(Flags, ChildPos);
    FWriter.WriteStr(ClassName);
    FWriter.WriteStr(Name);
    while (!IsObjectStart() && !FParser.TokenSymbolIs("end")) ConvertProperty();
    // Ends the property list; the second end marker closes the children. Both are written even
    // when empty, because the reader expects two lists. A property after a child object is refused
    // by the check for end.
    FWriter.WriteListEnd();
    while (IsObjectStart()) ConvertObject();
    FWriter.WriteListEnd();
    FParser.CheckTokenSymbol("end");
    FParser.NextToken();
  }

  // An identifier, or several joined by dots (Font.Name, Form2.Button1).
  std::string Identifier() {
    FParser.CheckToken(toSymbol);
    std::string Name = FParser.TokenString();
    FParser.NextToken();
    while (FParser.Token() == '.') {
      FParser.NextToken();
      FParser.CheckToken(toSymbol);
      Name += "." + FParser.TokenString();
      FParser.NextToken();
    }
    // The limit applies to the joined name, dots included.
    if (Name.size() > 255) FParser.Error("A name longer than 255 characters");
    return Name;
  }

  void ConvertProperty() {
    FWriter.WriteStr(Identifier());
    FParser.CheckToken('=');
    FParser.NextToken();
    ConvertValue();
  }

  // Leaves the token after the value as the current one. The methods for bracketed values stop on
  // their closing token, and the NextToken at the end passes it.
  void ConvertValue() {
    TDepthGuard Depth(FDepth, [this] { FParser.Error(Format(SParseTooDeep, MaxStreamNesting)); });
    switch (FParser.Token()) {
      case toString: FWriter.WriteString(FParser.TokenString()); break;
      case toWString: FWriter.WriteWideString(FParser.TokenWideString()); break;
      case toInteger: FWriter.WriteInteger(FParser.TokenInt()); break;
      case toFloat: ConvertFloat(); break;
      // Returns early because Identifier has already moved past the name; another NextToken would
      // swallow the following token.
      case toSymbol: FWriter.WriteIdent(Identifier()); return;
      case '[': ConvertSet(); break;
      case '(': ConvertList(); break;
      case '{': ConvertBinary(); break;
      case '<': ConvertCollection(); break;
      default: FParser.ErrorExpected("A value");
    }
    FParser.NextToken();
  }

  void ConvertFloat() {
    switch (FParser.FloatType()) {
      // Currency is taken from the digits and never passes through a floating-point value, so all
      // four decimals stay exact.
      case 'c': FWriter.WriteCurrency(FParser.TokenCurrency()); return;
      case 's': FWriter.WriteSingle(float(Narrowed(FLT_MAX))); return;
      case 'd': FWriter.WriteDate(double(Narrowed(DBL_MAX))); return;
      default: FWriter.WriteFloat(Narrowed(LDBL_MAX)); return;
    }
  }

  // Checks the range before the caller casts, so 1e39s is an error and does not become an infinite
  // single. Precision may still be lost, as the smaller type requires.
  Extended Narrowed(Extended Limit) {
    Extended Value = FParser.TokenFloat();
    if (std::fabs(Value) > Limit) FParser.Error(Format(SParseBadNumber, FParser.TokenString()));
    return Value;
  }

  void ConvertSet() {
    FWriter.WriteValue(vaSet);
    FParser.NextToken();
    while (FParser.Token() != ']') {
      FParser.CheckToken(toSymbol);
      FWriter.WriteStr(FParser.TokenString());
      FParser.NextToken();
      // Without a comma the loop ends and the bracket is checked, so a missing comma is an error.
      // A comma directly before the bracket is accepted.
      if (FParser.Token() != ',') break;
      FParser.NextToken();
    }
    FParser.CheckToken(']');
    // The empty string is the end marker of a set; names cannot be empty, so it is unambiguous.
    FWriter.WriteStr("");
  }

  // Elements follow each other without separators. If the text ends inside the list, ConvertValue
  // meets the end token and raises an error, so the loop cannot run on.
  void ConvertList() {
    FWriter.WriteListBegin();
    FParser.NextToken();
    while (FParser.Token() != ')') ConvertValue();
    FWriter.WriteListEnd();
  }

  // Relies on the tokenizer having accepted only hexadecimal digits in an even number. The pair 1F
  // gives 1 * 16 + 15 = 31.
  void ConvertBinary() {
    std::string Hex = FParser.TokenString();
    std::string Bytes(Hex.size() / 2, '\0');
    for (size_t I = 0; I < Bytes.size(); ++I) Bytes[I] = char(HexValue(Hex[2 * I]) * 16 + HexValue(Hex[2 * I + 1]));
    FWriter.WriteBinary(Bytes.data(), Bytes.size());
  }

  void ConvertCollection() {
    FWriter.WriteValue(vaCollection);
    FParser.NextToken();
    while (FParser.TokenSymbolIs("item")) {
      FParser.NextToken();
      // The bracketed number is optional and goes in front of the item's property list, where the
      // binary-to-text side looks for it.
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
    // Anything other than another item must be the closing bracket, which stays current for
    // ConvertValue to pass.
    FParser.CheckToken('>');
    FWriter.WriteListEnd();
  }

  TParser& FParser;
  TWriter FWriter;
  std::string FRootClass;
  int FDepth = 0;
};

}  // namespace

void ObjectTextToBinary(TStream* Input, TStream* Output) {
  TParser Parser(Input);
  TTextToBinary(Parser, Output).Convert();
}

void ObjectTextToResource(TStream* Input, TStream* Output) {
  TParser Parser(Input);
  // The header goes before the body but needs the root class and the size, both known only after
  // conversion, so the body is built in memory. A syntax error thus leaves Output untouched.
  TMemoryStream Body;
  TTextToBinary Converter(Parser, &Body);
  Converter.Convert();
  // The header takes the size as 32 bits, so a larger body is refused before anything is written.
  if (Body.Size() > int64_t(UINT32_MAX)) throw EWriteError(Format(SStreamTooLarge, Body.Size()));
  WriteResourceHeader(Output, Converter.RootClass(), uint32_t(Body.Size()));
  Output->WriteBuffer(Body.Memory(), Body.Size());
}

std::string TextToBinary(std::string_view Text) {
  // The parser is a named object because the converter keeps a reference to it and advances it
  // throughout.
  TParser Parser{std::string(Text)};
  TStringStream Output;
  TTextToBinary(Parser, &Output).Convert();
  return Output.DataString();
}

}  // namespace fw
