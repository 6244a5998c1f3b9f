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
class TParser {
public:
  explicit TParser(std::string Text);
  explicit TParser(TStream* Stream);   // reads the stream from its position to its end

  // Tokens
  char Token() const { return FToken; }
  char NextToken();
  std::string TokenString() const;              // the identifier, the string's bytes, the number
  std::u16string TokenWideString() const;       // a string token as UTF-16
  int64_t TokenInt() const;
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
  int SourceColumn() const { return FTokenColumn; }

private:
  // One piece of a string token: quoted bytes, or a #n character code.
  struct TStringPart {
    std::string Bytes;
    uint32_t Code = 0;
    bool IsCode = false;
    bool LeadingZero = false;
  };
  char Peek(size_t Ahead = 0) const;
  void Advance();
  void SkipBlanks();
  void ReadIdentifier();
  void ReadNumber();
  void ReadString();
  void ReadCharCode();
  std::string Describe() const;   // the token for messages

  std::string FText;
  size_t FPos = 0;
  int FLine = 1;
  int FLineStart = 0;
  char FToken = toEOF;
  char FFloatType = 0;
  std::string FTokenText;
  std::vector<TStringPart> FParts;
  int FTokenLine = 1;
  int FTokenColumn = 1;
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
