// The text form of component streams ("object Form1: TForm1 ... end"): the parser and the
// conversions between text, binary streams and component resources.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Filer.h"

namespace fw {

class TStream;

// Token kinds of TParser; a one-character symbol is its own character.
inline constexpr char toEOF = 0;
inline constexpr char toSymbol = 1;    // an identifier
inline constexpr char toString = 2;
inline constexpr char toInteger = 3;
inline constexpr char toFloat = 4;
inline constexpr char toWString = 5;

// Splits a text form into tokens. Errors raise EParserError naming the line and column.
// A UTF-8 byte order mark at the start is skipped.
class TParser {
public:
  explicit TParser(std::string Text);
  // Reads the stream from its position to its end; a memory stream is read in place, so it
  // must outlive the parser unchanged.
  explicit TParser(TStream* Stream);
  TParser(const TParser&) = delete;
  TParser& operator=(const TParser&) = delete;

  // Tokens
  char Token() const { return FToken; }
  char NextToken();
  // The identifier or number as written; a string's bytes (toString); binary data's bytes.
  std::string_view TokenText() const { return FTokenText; }
  // A wide string's UTF-16 code units (toWString).
  std::u16string_view TokenWideText() const { return FWide; }
  std::string TokenString() const;              // as TokenText; a wide string as UTF-8
  std::u16string TokenWideString() const;       // a string token as UTF-16
  int64_t TokenInt() const;
  // An integer token beyond Int64 that an unsigned 64-bit value holds (QWord); false otherwise.
  bool TokenIsQWord(uint64_t& Value) const;
  Extended TokenFloat() const;
  char FloatType() const { return FFloatType; } // 's', 'c', 'd' after a float, or 0
  bool TokenSymbolIs(std::string_view S) const; // an identifier of that name, any case
  int64_t TokenCurrency() const;                // a 'c' float times 10000, exactly

  // Checks
  void CheckToken(char T) const;
  void CheckTokenSymbol(std::string_view S) const;
  [[noreturn]] void Error(const std::string& Message) const;
  [[noreturn]] void ErrorExpected(const std::string& Expected) const;
  int SourceLine() const { return FTokenLine; }
  int SourceColumn() const;   // in characters, from 1

private:
  // One piece of a string token, as a span of the text or a code.
  struct TStringPart {
    enum TKind : uint8_t { spQuoted, spQuotedDoubled, spCode, spWideCode, spByte } Kind;
    uint32_t Code;    // a code's character or a byte code's byte
    size_t Offset;    // a quoted piece: where its bytes start in the text, and how many
    size_t Length;
  };
  void Start();
  char Peek(size_t Ahead = 0) const {
    return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0';
  }
  void SkipBlanks();
  void ReadSymbol();
  void ReadIdentifier();
  void ReadNumber();
  void ReadBinary();
  void ReadString();
  void ReadQuoted();
  void ReadCharCode();
  void BuildString(bool Wide);
  std::string Describe() const;   // the token for messages

  std::string FOwned;             // the text, unless it is read in place
  std::string_view FText;
  size_t FPos = 0;
  int FLine = 1;
  size_t FLineStart = 0;
  char FToken = toEOF;
  char FFloatType = 0;
  std::string_view FTokenText;
  std::string FValue;             // a string's or binary data's bytes, when not in the text
  std::u16string FWide;
  std::vector<TStringPart> FParts;
  int FTokenLine = 1;
  size_t FTokenLineStart = 0;     // where the token's line and the token start in the text
  size_t FTokenStart = 0;
};

// Binary stream → text form; EReadError for a damaged stream.
void ObjectBinaryToText(TStream* Input, TStream* Output);
// Text form → binary stream; EParserError for a syntax error. Needs no registered classes.
void ObjectTextToBinary(TStream* Input, TStream* Output);
// The same through the component resource wrapper.
void ObjectResourceToText(TStream* Input, TStream* Output);
void ObjectTextToResource(TStream* Input, TStream* Output);

// Conveniences over strings, for tests, tools and layouts.
std::string BinaryToText(std::string_view Binary);
std::string TextToBinary(std::string_view Text);
std::string ComponentToText(TComponent* Instance);
// Reads a text form into Instance (or a root made by its class name) and returns the root.
TComponent* TextToComponent(std::string_view Text, TComponent* Instance = nullptr);

}  // namespace fw
