// Tests of the Pascal-to-rich-text unit: the scanner's tokens and directive contexts, and the
// rich text read back (text, colour, style) through a strict reader of the documented subset.
#include "components/mwPasToRtf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace pastortf_test {
using namespace fw;
using namespace ombrix;

// ---------------------------------------------------------------------------------------------
// A reader of exactly the rich-text subset the converter may write: anything else throws.

struct TShown {
  int32_t Rgb = -1;   // -1: the reader's default colour (\cf0)
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  friend bool operator==(const TShown&, const TShown&) = default;
};

struct TRichText {
  std::string Text;              // \par read as '\n', \tab as '\t'
  std::vector<TShown> Shown;     // one per byte of Text
  // The last font size read, in half points; it stays 0 if the rich text sets none.
  int HalfPoints = 0;
};

// Translates converter attributes into what the reader reports, so both can be compared directly.
// clNone and clDefault become -1, like \cf0; system colours are resolved first, and the mask
// leaves 0xBBGGRR, the byte order in which ReadColorTable packs its entries.
TShown ShownOf(const TPasAttributes& A) {
  const bool Auto = A.Color == clNone || A.Color == clDefault;
  return {Auto ? -1 : ColorToRGB(A.Color) & 0xFFFFFF, A.Style.Contains(fsBold),
          A.Style.Contains(fsItalic), A.Style.Contains(fsUnderline)};
}

// Reads in one pass: FPos moves forward only, control words change FShown, and each text byte is
// stored with the format in force at that moment. Whatever is not expected ends in an exception,
// so a successful Read also proves that the output stays in the subset. The reader holds only a
// view, so the rich text must outlive it, and one object serves for one Read.
class TSubsetReader {
public:
  explicit TSubsetReader(std::string_view Rtf) : FRtf(Rtf) {}

  TRichText Read() {
    // The header is compared byte for byte; another font or an extra control word in it is an
    // error.
    Expect("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}");
    SkipLineEnds();
    ReadColorTable();
    while (true) {
      if (FPos >= FRtf.size()) Fail("no closing brace");
      const char C = FRtf[FPos++];
      if (C == '}') break;
      // Raw line ends in the body carry no text; a line break of the source shows only as \par.
      if (C == '\r' || C == '\n') continue;
      if (C == '{') Fail("group in the body");
      // ReadControl starts with FPos just behind the backslash. Bytes below 0x20 or from 0x7F up
      // must have been written as escapes.
      if (C == '\\') ReadControl();
      else if (static_cast<unsigned char>(C) < 0x20 || static_cast<unsigned char>(C) >= 0x7F)
        Fail("unescaped byte");
      else Append(C);
    }
    // The brace that ended the loop must be the last byte, so even a trailing line end is refused.
    if (FPos != FRtf.size()) Fail("text after the closing brace");
    return FResult;
  }

private:
  [[noreturn]] void Fail(const std::string& What) {
    throw std::runtime_error(What + " at offset " + std::to_string(FPos));
  }
  // Near the end substr gives a shorter piece, which compares unequal and fails in the normal way.
  void Expect(std::string_view S) {
    if (FRtf.substr(FPos, S.size()) != S) Fail("expected " + std::string(S));
    FPos += S.size();
  }
  void SkipLineEnds() {
    while (FPos < FRtf.size() && (FRtf[FPos] == '\r' || FRtf[FPos] == '\n')) ++FPos;
  }
  // Takes digits without a sign, so the result is never negative and -1 stays free to mean "no
  // parameter". A number too large for int makes stoi throw, which also counts as a failed read.
  int ReadNumber() {
    const size_t Start = FPos;
    while (FPos < FRtf.size() && isdigit(static_cast<unsigned char>(FRtf[FPos]))) ++FPos;
    if (Start == FPos) Fail("number expected");
    return std::stoi(std::string(FRtf.substr(Start, FPos - Start)));
  }
  void ReadColorTable() {
    // The semicolon directly after the word is the empty entry 0, the default colour. It is not
    // stored, so \cf1 means FColors[0].
    Expect("{\\colortbl;");
    while (FPos < FRtf.size() && FRtf[FPos] != '}') {
      Expect("\\red");
      const int R = ReadNumber();
      Expect("\\green");
      const int G = ReadNumber();
      Expect("\\blue");
      const int B = ReadNumber();
      Expect(";");
      // Checked before packing, since a larger component would spill into its neighbour's bits.
      if (R > 255 || G > 255 || B > 255) Fail("colour component above 255");
      // Red goes into the low byte, as in TColor: \red0\green0\blue128 becomes 0x800000, navy.
      FColors.push_back(R | (G << 8) | (B << 16));
    }
    Expect("}");
  }
  void ReadControl() {
    if (FPos >= FRtf.size()) Fail("backslash at the end");
    const char C = FRtf[FPos];
    if (C == '\\' || C == '{' || C == '}') {
      ++FPos;
      return Append(C);
    }
    if (C == '\'') {
      // An escape stands for one byte, not one character: \'c3\'a9 appends 0xC3 and then 0xA9,
      // which together form one UTF-8 letter in Text.
      const std::string Hex(FRtf.substr(FPos + 1, 2));
      if (Hex.size() != 2 || !isxdigit(Hex[0]) || !isxdigit(Hex[1])) Fail("bad \\'hh");
      // Steps over the apostrophe and both digits.
      FPos += 3;
      return Append(char(std::stoi(Hex, nullptr, 16)));
    }
    const size_t Start = FPos;
    while (FPos < FRtf.size() && isalpha(static_cast<unsigned char>(FRtf[FPos]))) ++FPos;
    const std::string Word(FRtf.substr(Start, FPos - Start));
    const bool HasParameter = FPos < FRtf.size() && isdigit(static_cast<unsigned char>(FRtf[FPos]));
    const int Parameter = HasParameter ? ReadNumber() : -1;
    // One space after a control word only ends it and is not text. A second space would be: "\b
    // x" adds " x".
    if (FPos < FRtf.size() && FRtf[FPos] == ' ') ++FPos;
    Apply(Word, Parameter);
  }
  void Apply(const std::string& Word, int Parameter) {
    const bool Bare = Parameter < 0;
    if (Word == "par" && Bare) Append('\n');
    else if (Word == "tab" && Bare) Append('\t');
    else if (Word == "b" && (Bare || Parameter == 0)) FShown.Bold = Bare;
    else if (Word == "i" && (Bare || Parameter == 0)) FShown.Italic = Bare;
    else if (Word == "ul" && Bare) FShown.Underline = true;
    else if (Word == "ulnone" && Bare) FShown.Underline = false;
    else if (Word == "fs" && Parameter > 0) FResult.HalfPoints = Parameter;
    else if (Word == "cf" && Parameter >= 0 && Parameter <= int(FColors.size()))
      FShown.Rgb = Parameter == 0 ? -1 : FColors[Parameter - 1];
    else Fail("control word \\" + Word + (Bare ? "" : std::to_string(Parameter)));
  }
  // Stores a copy of the current format, so a later control word leaves the bytes already read as
  // they were.
  void Append(char C) {
    FResult.Text += C;
    FResult.Shown.push_back(FShown);
  }

  std::string_view FRtf;
  size_t FPos = 0;
  std::vector<int32_t> FColors;
  TShown FShown;
  TRichText FResult;
};

TRichText ReadRtf(std::string_view Rtf) { return TSubsetReader(Rtf).Read(); }

// Uses a fresh converter for each call, so nothing carries over between tests. Tests that leave
// out Scheme rely on the look of scheme 3, such as blue literals and italic comments.
TRichText Convert(std::string_view Source, int Scheme = 3) {
  TPasConversion Conv;
  Conv.SetColorScheme(Scheme);
  return ReadRtf(Conv.ConvertToRtf(Source));
}

// How Fragment is shown at its first occurrence at or after From; the fragment must be
// shown evenly. Moves From past it.
TShown ShownAt(const TRichText& Rich, std::string_view Fragment, size_t& From) {
  // The search starts at From because short fragments such as ";" occur several times; callers
  // must ask in the order of the text.
  const size_t At = Rich.Text.find(Fragment, From);
  if (At == std::string::npos) {
    // Does not end the test, and From stays where it was, so later fragments can still be found.
    ADD_FAILURE() << "'" << Fragment << "' missing from: " << Rich.Text;
    return {};
  }
  for (size_t I = At; I < At + Fragment.size(); ++I)
    EXPECT_EQ(Rich.Shown[I], Rich.Shown[At]) << "'" << Fragment << "' changes format inside";
  From = At + Fragment.size();
  return Rich.Shown[At];
}

std::vector<TPasToken> Scan(std::string_view Source) {
  std::vector<TPasToken> Tokens;
  TPasScanner Scanner(Source);
  TPasToken Token;
  while (Scanner.Next(Token)) Tokens.push_back(Token);
  return Tokens;
}

// What the rich text must read back as: every line end one '\n'.
std::string WithNewlines(std::string_view Source) {
  std::string Out;
  for (size_t I = 0; I < Source.size(); ++I) {
    // Drops the '\r' of a pair and lets the '\n' behind it stand for both, while a lone '\r' is
    // turned into '\n'. Thus "a\r\r\nb" gives "a\n\nb".
    if (Source[I] == '\r' && I + 1 < Source.size() && Source[I + 1] == '\n') continue;
    Out += Source[I] == '\r' ? '\n' : Source[I];
  }
  return Out;
}

const char* KindName(TPasTokenKind Kind) {
  // Indexed by the enum value, so the names must stay in the order of TPasTokenKind. EXPECT_EQ on
  // two results compares pointers, which works because equal kinds return the same array element.
  static const char* const Names[] = {"space", "line end", "keyword", "identifier", "symbol",
                                      "number", "string", "comment", "directive"};
  return Names[Kind];
}

// ---------------------------------------------------------------------------------------------
// The scanner

struct TScanCase {
  std::string_view Source;
  std::vector<std::pair<TPasTokenKind, std::string_view>> Tokens;
};

// Each case lists all tokens, spaces and line ends included. Close calls decide the rules: in
// "1..10" the dot after 1 belongs to the range, in "1e" the letter is no exponent because no digit
// follows, and in "(*)*)" the first parenthesis after the star does not close the comment. A
// comment over several lines comes as one token per line, with the line ends between them.
TEST(TPasScanner, SplitsSourceIntoTokensWithoutGaps) {
  const std::vector<TScanCase> Cases = {
      {"X:=$1F+1.5e-3*2E+5", {{ptIdentifier, "X"}, {ptSymbol, ":="}, {ptNumber, "$1F"},
                              {ptSymbol, "+"}, {ptNumber, "1.5e-3"}, {ptSymbol, "*"},
                              {ptNumber, "2E+5"}}},
      {"1..10", {{ptNumber, "1"}, {ptSymbol, ".."}, {ptNumber, "10"}}},
      {"1e 2.x", {{ptNumber, "1"}, {ptIdentifier, "e"}, {ptSpace, " "}, {ptNumber, "2"},
                  {ptSymbol, "."}, {ptIdentifier, "x"}}},
      {"'it''s'#13#10#$0D''", {{ptString, "'it''s'"}, {ptString, "#13"}, {ptString, "#10"},
                               {ptString, "#$0D"}, {ptString, "''"}}},
      {"$ #$ ?", {{ptSymbol, "$"}, {ptSpace, " "}, {ptSymbol, "#"}, {ptSymbol, "$"},
                  {ptSpace, " "}, {ptSymbol, "?"}}},
      {"{$R *.DFM}(*$I a.inc*){c}(*d*)//e", {{ptDirective, "{$R *.DFM}"},
                                            {ptDirective, "(*$I a.inc*)"}, {ptComment, "{c}"},
                                            {ptComment, "(*d*)"}, {ptComment, "//e"}}},
      {"{ (* }x(* { *)(*)*)", {{ptComment, "{ (* }"}, {ptIdentifier, "x"},
                               {ptComment, "(* { *)"}, {ptComment, "(*)*)"}}},
      {"{ a\r\n b }x", {{ptComment, "{ a"}, {ptLineEnd, "\r\n"}, {ptComment, " b }"},
                        {ptIdentifier, "x"}}},
      {"(* a\n\n*)x", {{ptComment, "(* a"}, {ptLineEnd, "\n"}, {ptLineEnd, "\n"},
                       {ptComment, "*)"}, {ptIdentifier, "x"}}},
      {"{$IFDEF A\n}x", {{ptDirective, "{$IFDEF A"}, {ptLineEnd, "\n"}, {ptDirective, "}"},
                         {ptIdentifier, "x"}}},
      {"// a { b\nc", {{ptComment, "// a { b"}, {ptLineEnd, "\n"}, {ptIdentifier, "c"}}},
      // Unterminated: a string stops at its line end, a comment runs to the end of the text.
      {"'abc\nX", {{ptString, "'abc"}, {ptLineEnd, "\n"}, {ptIdentifier, "X"}}},
      {"'a''", {{ptString, "'a''"}}},
      {"{ abc\nX", {{ptComment, "{ abc"}, {ptLineEnd, "\n"}, {ptComment, "X"}}},
      {"(*", {{ptComment, "(*"}}},
      {"a\rb\nc\r\n\r", {{ptIdentifier, "a"}, {ptLineEnd, "\r"}, {ptIdentifier, "b"},
                         {ptLineEnd, "\n"}, {ptIdentifier, "c"}, {ptLineEnd, "\r\n"},
                         {ptLineEnd, "\r"}}},
      {"Gr\xC3\xB6\xC3\x9F" "e1\t\x01 ;", {{ptIdentifier, "Gr\xC3\xB6\xC3\x9F" "e1"},
                                           {ptSpace, "\t\x01 "}, {ptSymbol, ";"}}},
  };
  for (const TScanCase& Case : Cases) {
    const std::vector<TPasToken> Tokens = Scan(Case.Source);
    std::string Joined;
    for (const TPasToken& T : Tokens) {
      // Joined holds everything before this token, so its size is the offset the token must
      // report; a gap or an overlap shows here.
      EXPECT_EQ(T.Pos, Joined.size()) << Case.Source;
      Joined += T.Text;
    }
    EXPECT_EQ(Joined, Case.Source);
    // Must stop the test on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(Tokens.size(), Case.Tokens.size()) << Case.Source;
    for (size_t I = 0; I < Tokens.size(); ++I) {
      EXPECT_EQ(Tokens[I].Text, Case.Tokens[I].second) << Case.Source;
      EXPECT_EQ(KindName(Tokens[I].Kind), KindName(Case.Tokens[I].first))
          << "'" << Tokens[I].Text << "' in " << Case.Source;
    }
  }
}

// Each word of the source as 'k' (keyword) or 'i' (identifier).
std::string WordKinds(std::string_view Source) {
  std::string Kinds;
  for (const TPasToken& T : Scan(Source)) {
    if (T.Kind == ptKeyword) Kinds += 'k';
    else if (T.Kind == ptIdentifier) Kinds += 'i';
  }
  return Kinds;
}

// The same word changes its kind with its place. In the Items property, Index inside the brackets
// is a parameter name and gives 'i', while read, write and the default after the semicolon give
// 'k'. In the Register case virtual comes after begin, outside a heading, and gives 'i'. Numbers,
// strings and symbols add no letter, so the 3 after index leaves no trace in the result.
TEST(TPasScanner, KeywordsInAnyCaseAndDirectivesOnlyWhereTheyAct) {
  const std::vector<std::pair<std::string_view, std::string_view>> Cases = {
      {"BEGIN Begin begin beginx END String", "kkkikk"},
      {"Read(F); Write(Name, Index); Default := Message", "iiiiiii"},
      {"property Items[Index: Integer]: string read GetItem write SetItem; default;",
       "kiiikkikik"},
      {"property Value: Integer index 3 read Get stored False nodefault;", "kiikkikik"},
      {"property Name: string read FName; function Stored: Boolean;", "kikkikii"},
      {"procedure Paint(Index: Integer); virtual; abstract; property", "kiiikkk"},
      {"procedure WMPaint(var Message: TMessage); message WM_PAINT;", "kikiiki"},
      {"function Beep(F: Integer): Boolean; stdcall; external 'k32' name 'Beep'; begin Name",
       "kiiiikkkki"},
      {"procedure Register; begin Register; virtual end;", "kikiik"},
      {"TProc = procedure(Sender: TObject) of object; stdcall; TNext = Integer; cdecl",
       "ikiikkkiii"},
  };
  for (const auto& [Source, Kinds] : Cases) EXPECT_EQ(WordKinds(Source), Kinds) << Source;
}

// ---------------------------------------------------------------------------------------------
// The rich text

const char* const Sample =
    "{$R *.DFM}\r\n"
    "unit Sample; (*$I defs.inc*)\r\n"
    "// line comment\r\n"
    "begin { brace } (* paren *)\r\n"
    "\tS := 'it''s' + #13#10 + Chr($1F) + 1.5e-3 + 42;\r\n"
    "end.";

TEST(TPasConversion, ViewerSchemeShowsEachTokenKindInItsColour) {
  // Colours are 0xBBGGRR, so 0x800000 is half blue and 0xFF0000 is full blue, not red.
  const TShown Keyword{0x800000, true, false, false};   // navy bold
  const TShown Comment{0x008000, false, true, false};   // green italic
  const TShown Literal{0xFF0000, false, false, false};  // blue
  const TShown Directive{0x808000, false, false, false};  // teal
  const TShown Plain{0x000000, false, false, false};   // black
  // Listed in the order of Sample, because each search starts where the previous fragment ended.
  const std::vector<std::pair<std::string_view, TShown>> Expected = {
      {"{$R *.DFM}", Directive}, {"unit", Keyword},       {"Sample", Plain},
      {";", Plain},              {"(*$I defs.inc*)", Directive}, {"// line comment", Comment},
      {"begin", Keyword},        {"{ brace }", Comment},  {"(* paren *)", Comment},
      {"S", Plain},              {":=", Plain},           {"'it''s'", Literal},
      {"#13#10", Literal},       {"Chr", Plain},          {"(", Plain},
      {"$1F", Literal},          {"1.5e-3", Literal},     {"42", Literal},
      {"end", Keyword},          {".", Plain}};
  const TRichText Rich = Convert(Sample, 3);
  EXPECT_EQ(Rich.Text, WithNewlines(Sample));
  // 20 half points are the default size of 10 points.
  EXPECT_EQ(Rich.HalfPoints, 20);
  size_t From = 0;
  for (const auto& [Fragment, Shown] : Expected) {
    const TShown Got = ShownAt(Rich, Fragment, From);
    EXPECT_EQ(Got.Rgb, Shown.Rgb) << Fragment;
    EXPECT_EQ(Got.Bold, Shown.Bold) << Fragment;
    EXPECT_EQ(Got.Italic, Shown.Italic) << Fragment;
  }
}

TEST(TPasConversion, EverySchemeShowsEachTokenWithItsAttributes) {
  for (int Scheme = 0; Scheme < TPasConversion::ColorSchemeCount; ++Scheme) {
    TPasConversion Conv;
    Conv.SetColorScheme(Scheme);
    const TRichText Rich = ReadRtf(Conv.ConvertToRtf(Sample));
    ASSERT_EQ(Rich.Text, WithNewlines(Sample));
    size_t From = 0;
    // Walks the scanner's tokens in step with the rich text, so each token, spaces included, is
    // compared with the attributes of its own kind.
    for (const TPasToken& T : Scan(Sample)) {
      // A "\r\n" token reads back as a single '\n' and would not be found; From passes over it
      // with the next search.
      if (T.Kind == ptLineEnd) continue;
      EXPECT_EQ(ShownAt(Rich, T.Text, From), ShownOf(Conv.Attributes(T.Kind)))
          << "scheme " << Scheme << ", " << KindName(T.Kind) << " '" << T.Text << "'";
    }
  }
  // Apart from the plain scheme, the kinds a reader must tell apart look different.
  for (int Scheme = 1; Scheme < TPasConversion::ColorSchemeCount; ++Scheme) {
    TPasConversion Conv;
    Conv.SetColorScheme(Scheme);
    // Numbers are left out because a scheme may show them like strings, as scheme 3 does with blue
    // for both. They only have to differ from identifiers, which is checked after the loops.
    const TPasTokenKind Distinct[] = {ptKeyword, ptIdentifier, ptString, ptComment, ptDirective};
    for (size_t I = 0; I < std::size(Distinct); ++I)
      for (size_t J = I + 1; J < std::size(Distinct); ++J)
        EXPECT_NE(Conv.Attributes(Distinct[I]), Conv.Attributes(Distinct[J]))
            << "scheme " << Scheme << ": " << KindName(Distinct[I]) << " = "
            << KindName(Distinct[J]);
    EXPECT_NE(Conv.Attributes(ptNumber), Conv.Attributes(ptIdentifier)) << Scheme;
  }
}

TEST(TPasConversion, CommentsOverSeveralLinesKeepTheirColourOnEveryLine) {
  // Mixes all three kinds of line end; each must read back as one '\n' without ending the
  // comment's format.
  const TRichText Rich = Convert("{ one\ntwo }\n(* three\r\nfour *)\r// five\nX");
  EXPECT_EQ(Rich.Text, "{ one\ntwo }\n(* three\nfour *)\n// five\nX");
  size_t From = 0;
  const TShown Comment = ShownAt(Rich, "{ one", From);
  EXPECT_TRUE(Comment.Italic);
  for (std::string_view Line : {"two }", "(* three", "four *)", "// five"})
    EXPECT_EQ(ShownAt(Rich, Line, From), Comment) << Line;
  // Guards against the opposite error, a comment format that runs on into the code behind it.
  EXPECT_FALSE(ShownAt(Rich, "X", From).Italic);
}

TEST(TPasConversion, UnterminatedStringsAndCommentsLoseNoText) {
  {
    // Holds two open strings: one is ended by the line end, the other by the end of the text.
    const TRichText Rich = Convert("S := 'abc\nbegin 'x");
    EXPECT_EQ(Rich.Text, "S := 'abc\nbegin 'x");
    size_t From = 0;
    EXPECT_EQ(ShownAt(Rich, "'abc", From).Rgb, 0xFF0000);
    EXPECT_TRUE(ShownAt(Rich, "begin", From).Bold) << "the string ends at its line end";
    EXPECT_EQ(ShownAt(Rich, "'x", From).Rgb, 0xFF0000);
  }
  // Unlike a string, an open comment or directive swallows the following lines. The sources use
  // only '\n', so the text can be compared without WithNewlines.
  for (std::string_view Source : {"{ open\nbegin end", "(* open\nbegin end", "{$IFDEF\nbegin"}) {
    const TRichText Rich = Convert(Source);
    EXPECT_EQ(Rich.Text, Source);
    size_t From = 0;
    // Bold is the mark of a keyword in scheme 3, so its absence shows that begin was not taken for
    // code.
    EXPECT_FALSE(ShownAt(Rich, "begin", From).Bold) << "still inside the comment: " << Source;
  }
}

TEST(TPasConversion, EscapesBracesBackslashesTabsAndBytesAbove127) {
  TPasConversion Conv;
  const std::string Rtf = Conv.ConvertToRtf("S := '\\{}\t\xC3\xA9'; { \\} }\x01");
  // Looks at the raw output, where the reader could hide a wrong form. No space follows \tab,
  // because the backslash of the next escape already ends the word.
  EXPECT_NE(Rtf.find("\\\\\\{\\}\\tab\\'c3\\'a9"), std::string::npos) << Rtf;
  const TRichText Rich = ReadRtf(Rtf);
  EXPECT_EQ(Rich.Text, "S := '\\{}\t\xC3\xA9'; { \\} }\x01");
  size_t From = 0;
  EXPECT_EQ(ShownAt(Rich, "'\\{}\t\xC3\xA9'", From).Rgb, 0xFF0000);
  EXPECT_TRUE(ShownAt(Rich, "{ \\}", From).Italic) << "a backslash does not escape in Pascal";
}

TEST(TPasConversion, SourceEncodingBecomesUtf8) {
  // A byte order mark is dropped; a file that is not UTF-8 is read as Windows-1252.
  EXPECT_EQ(Convert("\xEF\xBB\xBF" "begin").Text, "begin");
  // In Windows-1252 the byte E9 is an accented e, C3 A9 in UTF-8, and 80 is the euro sign, E2 82
  // AC.
  EXPECT_EQ(Convert("'caf\xE9 \x80'").Text, "'caf\xC3\xA9 \xE2\x82\xAC'");
  // C3 A9 alone would be valid UTF-8, but the surrogate ED A0 80 makes the text as a whole
  // invalid. All five bytes are then read singly as Windows-1252, so C3 becomes C3 83 and A9
  // becomes C2 A9.
  EXPECT_EQ(Convert("'\xC3\xA9\xED\xA0\x80'").Text, "'\xC3\x83\xC2\xA9\xC3\xAD\xC2\xA0\xE2\x82\xAC'")
      << "an encoded surrogate is not UTF-8";
}

TEST(TPasConversion, EmptySourceGivesAnEmptyDocument) {
  TPasConversion Conv;
  // Nothing was loaded before, so the stream is empty; the result must still be a complete
  // document with header and font size.
  Conv.ConvertReadStream();
  ASSERT_GT(Conv.Size(), 0);
  std::string Rtf(size_t(Conv.Size()), '\0');
  Conv.ReadBuffer(Rtf.data(), Conv.Size());
  const TRichText Rich = ReadRtf(Rtf);
  EXPECT_EQ(Rich.Text, "");
  EXPECT_EQ(Rich.HalfPoints, 20);
}

TEST(TPasConversion, ArbitraryInputReadsBackAsItsText) {
  // The pieces are chosen to collide: openers without closers, half tokens, and '\r' and '\n' that
  // may meet and form one line end. Each is valid UTF-8, so the text must come back unchanged
  // except for its line ends.
  const std::vector<std::string_view> Pieces = {
      "begin", "END", "x1", " ", "\t", "\r\n", "\n", "\r", "{", "}", "(*", "*)", "{$", "(*$",
      "//", "'", "''", "#", "#$", "$", "$A", "1", ".", "e", "+", ";", "(", ")", "[", "]",
      "\\", "\xC3\xA9", "\x01", "\x7F", "property", "read", "procedure", "virtual"};
  // The fixed seed gives the same sources on each run, so a failure can be repeated.
  std::mt19937 Random(20240601);
  // One converter serves all rounds, so state left over from an earlier source would show in a
  // later one.
  TPasConversion Conv;
  for (int Round = 0; Round < 500; ++Round) {
    std::string Source;
    const int Count = int(Random() % 40);
    for (int I = 0; I < Count; ++I) Source += Pieces[Random() % Pieces.size()];
    // Declared outside the macro, which runs its statement in a block of its own.
    TRichText Rich;
    ASSERT_NO_THROW(Rich = ReadRtf(Conv.ConvertToRtf(Source))) << Source;
    ASSERT_EQ(Rich.Text, WithNewlines(Source));
  }
  // Any bytes at all still give rich text of the subset.
  for (int Round = 0; Round < 200; ++Round) {
    std::string Bytes(Random() % 64, '\0');
    for (char& C : Bytes) C = char(Random());
    // The text is not compared here: bytes that are not UTF-8 are read as Windows-1252 and so come
    // back changed.
    ASSERT_NO_THROW(ReadRtf(Conv.ConvertToRtf(Bytes)));
  }
}

TEST(TPasConversion, ConvertsAFileLoadedIntoItAndIsReadFromTheStart) {
  const std::string Source = "unit U;\r\n{ note }\r\nend.\r\n";
  std::string Name = (std::filesystem::temp_directory_path() / "ombrix-pastortf-XXXXXX").string();
  // mkstemp creates the file and writes the final name over the X's, so Name must be a modifiable
  // string.
  const int Handle = ::mkstemp(Name.data());
  ASSERT_GE(Handle, 0);
  ::close(Handle);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded. Binary mode keeps each "\r\n" as written.
  std::ofstream(Name, std::ios::binary) << Source;

  TPasConversion Conv;
  Conv.SetColorScheme(1);
  Conv.SetFontSize(12);
  Conv.LoadFromFile(Name);
  // The file can go before the conversion, which works on the content already loaded.
  std::filesystem::remove(Name);
  Conv.ConvertReadStream();
  // ReadBuffer below starts at the current position, so the conversion has to leave it at 0.
  EXPECT_EQ(Conv.Position(), 0);
  std::string Rtf(size_t(Conv.Size()), '\0');
  Conv.ReadBuffer(Rtf.data(), Conv.Size());
  // Both ways into the converter must give the same bytes, with the scheme and font size set
  // above.
  EXPECT_EQ(Rtf, Conv.ConvertToRtf(Source));
  const TRichText Rich = ReadRtf(Rtf);
  EXPECT_EQ(Rich.Text, "unit U;\n{ note }\nend.\n");
  EXPECT_EQ(Rich.HalfPoints, 24);
  size_t From = 0;
  EXPECT_EQ(ShownAt(Rich, "unit", From), (TShown{0xFF0000, true, false, false})) << "blue bold";
}

TEST(TPasConversion, RefusesUnknownSchemesAndFontSizes) {
  TPasConversion Conv;
  // The valid schemes run from 0 to ColorSchemeCount - 1, so the count itself is the first number
  // too high.
  for (int Scheme : {-1, TPasConversion::ColorSchemeCount})
    EXPECT_THROW(Conv.SetColorScheme(Scheme), EInvalidOperation) << Scheme;
  for (int Size : {0, -3, TPasConversion::MaxFontSize + 1})
    EXPECT_THROW(Conv.SetFontSize(Size), EInvalidOperation) << Size;
  // A refused size must leave the previous one, here the default, in force.
  EXPECT_EQ(Conv.FontSize(), 10);
}

TEST(TPasConversion, OwnAttributesWithUnderlineAndDefaultColour) {
  TPasConversion Conv;
  Conv.SetAttributes(ptIdentifier, {clRed, {fsUnderline, fsBold}});
  Conv.SetAttributes(ptSymbol, {clDefault, {}});
  Conv.SetAttributes(ptSpace, {clWindowText, {}});
  const TRichText Rich = ReadRtf(Conv.ConvertToRtf("A := B"));
  size_t From = 0;
  EXPECT_EQ(ShownAt(Rich, "A", From), (TShown{0x0000FF, true, false, true}));
  // clWindowText is a system colour, so the expected value is resolved through ShownOf instead of
  // being written as a constant.
  EXPECT_EQ(ShownAt(Rich, " ", From), ShownOf({clWindowText, {}}));
  EXPECT_EQ(ShownAt(Rich, ":=", From), (TShown{-1, false, false, false}));
  // The symbol before it has no styles, so bold and underline had to be switched off for ":=" and
  // on again here.
  EXPECT_EQ(ShownAt(Rich, "B", From), (TShown{0x0000FF, true, false, true}));
}

}  // namespace pastortf_test
