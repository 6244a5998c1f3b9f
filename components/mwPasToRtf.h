// Pascal source as syntax-coloured rich text: a scanner that splits Pascal into tokens, and
// TPasConversion, the stream that turns loaded source into rich text for a rich edit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/Streams.h"
#include "framework/graphics/Graphics.h"

namespace ombrix {

// ---------------------------------------------------------------------------------------------
// Tokens

// What a stretch of Pascal source is. Line ends are tokens of their own and no other token
// spans one: a comment over three lines comes as three comment tokens with line ends between.
enum TPasTokenKind : uint8_t {
  ptSpace,        // blanks, tabs and the other control characters
  ptLineEnd,      // CR LF, LF or a lone CR
  ptKeyword,      // reserved words, and the directives where they act as such
  ptIdentifier,
  ptSymbol,       // operators, punctuation, and any character Pascal has no use for
  ptNumber,       // 42, $1F, 1.5e-3
  ptString,       // 'it''s' and character codes (#13, #$0D)
  ptComment,      // { }, (* *) and // comments
  ptDirective     // {$R *.DFM}, (*$I Defs.inc*)
};
inline constexpr int PasTokenKindCount = ptDirective + 1;

struct TPasToken {
  TPasTokenKind Kind = ptSpace;
  std::string_view Text;   // a view into the scanned source
  size_t Pos = 0;          // byte offset of Text in the source
};

// Splits Pascal source into tokens, in order and without gaps: the texts of all tokens put
// together are the source. Any input scans: an unterminated string ends at its line end, an
// unterminated comment at the end of the source, a stray byte is a symbol. Bytes above 127
// are letters, so identifiers in UTF-8 stay whole.
//
// Words that are directives rather than reserved words (read, write, virtual, message, ...)
// are keywords only where they act as directives: the property specifiers inside a property
// declaration, the routine directives after a routine heading. Elsewhere they are identifiers,
// since names like Name, Index and Message are common.
class TPasScanner {
public:
  explicit TPasScanner(std::string_view Source);   // Source must outlive the scanner

  // The next token; false at the end of the source.
  bool Next(TPasToken& Token);

private:
  // Where the position lies: in code, or inside a comment or directive carried over a line end.
  enum class TRange : uint8_t { Code, BraceComment, ParenComment, BraceDirective, ParenDirective };
  // The declaration whose directives are being looked for.
  enum class TDeclaration : uint8_t { None, Routine, Property };

  // Scanning, from FPos; each returns the kind of the token it passed over
  TPasTokenKind ScanCode();
  TPasTokenKind ScanLineEnd();
  TPasTokenKind ScanRange();
  TPasTokenKind ScanSpace();
  TPasTokenKind ScanWord();
  TPasTokenKind ScanNumber();
  TPasTokenKind ScanHexNumber();
  TPasTokenKind ScanCharCode();
  TPasTokenKind ScanQuotedString();
  TPasTokenKind ScanLineComment();
  TPasTokenKind ScanSymbol();
  TPasTokenKind EnterRange(TRange Range, size_t OpenerLength);
  void SkipDigits();
  void SkipHexDigits();
  char At(size_t Pos) const { return Pos < FSource.size() ? FSource[Pos] : '\0'; }

  // Directives in context
  TPasTokenKind ClassifyWord(std::string_view Word);
  void NoteSymbol(std::string_view Symbol);
  bool EndsDeclaration() const;

  std::string_view FSource;
  size_t FPos = 0;
  TRange FRange = TRange::Code;
  TDeclaration FDeclaration = TDeclaration::None;
  int FDepth = 0;                   // open ( and [ inside the declaration
  bool FInDirectives = false;       // past the declaration's first ';'
  bool FAfterSemicolon = false;     // nothing significant since that ';'
};

// ---------------------------------------------------------------------------------------------
// The conversion

// How one kind of token is shown. Bold, italic and underline are written; fsStrikeOut has no
// place in the rich text we write and is left out. clNone and clDefault mean the reader's
// default colour.
struct TPasAttributes {
  fw::TColor Color = fw::clBlack;
  fw::TFontStyles Style;
  friend bool operator==(const TPasAttributes&, const TPasAttributes&) = default;
};

// Turns Pascal source into syntax-coloured rich text (the subset in docs/rich-text.md). The
// object is the stream: load the source into it, convert, and read the rich text from it.
//   TPasConversion Conv;
//   Conv.SetColorScheme(3);
//   Conv.LoadFromFile(FileName);
//   Conv.ConvertReadStream();
//   Editor->Lines()->LoadFromStream(&Conv);
class TPasConversion : public fw::TMemoryStream {
  FW_OBJECT(TPasConversion, fw::TMemoryStream)
public:
  TPasConversion();

  // Conversion
  // Replaces the content, read from its start as Pascal source, by its rich text, and moves
  // the position to 0.
  void ConvertReadStream();
  // The rich text of Source. Source is UTF-8 (a byte order mark is dropped); source that is
  // not valid UTF-8 is taken for Windows-1252, as older files are, and converted.
  std::string ConvertToRtf(std::string_view Source) const;

  // Colour schemes: 0 plain black, 1 classic (blue keywords), 2 dark on light, 3 the source
  // viewer's (navy bold keywords, green italic comments, blue strings and numbers, teal
  // directives). The constructor selects 3.
  static constexpr int ColorSchemeCount = 4;
  // EInvalidOperation for a number outside 0..ColorSchemeCount-1.
  void SetColorScheme(int Scheme);
  const TPasAttributes& Attributes(TPasTokenKind Kind) const { return FAttributes[Kind]; }
  void SetAttributes(TPasTokenKind Kind, const TPasAttributes& Value) { FAttributes[Kind] = Value; }

  // Font size in points, 1..MaxFontSize; EInvalidOperation outside.
  static constexpr int MaxFontSize = 1000;
  int FontSize() const { return FFontSize; }
  void SetFontSize(int Value);

private:
  std::array<TPasAttributes, PasTokenKindCount> FAttributes{};
  int FFontSize = 10;
};

}  // namespace ombrix
