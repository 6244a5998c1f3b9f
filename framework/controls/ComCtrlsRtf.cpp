// Rich text: reading the subset of RTF the rich edit takes (groups, the font and colour tables,
// character formatting, paragraphs, tabs, escapes, bytes and Unicode characters) and writing
// the same subset back.
#include <algorithm>
#include <cctype>

#include "framework/controls/ComCtrls.h"
#include "framework/controls/ComStrs.h"
#include "framework/win/WinGdi.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace {

// This caps the open groups, and with them the size of FStack: the 256th nested group still opens
// and the 257th fails.
constexpr int MaxGroupDepth = 256;

// The characters 0x80..0x9F of Windows-1252, for bytes that are not UTF-8.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Returns -1 for a character that is not a hex digit, which the \'hh branch of ReadControl turns
// into a parse error.
int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The groups whose content is not text and that the reader passes over.
bool IsSkippedDestination(std::string_view Word) {
  // Matching is exact and case-sensitive. With fldinst listed, a field's instruction is dropped
  // while text in its sibling groups is still read.
  static constexpr std::string_view Skipped[] = {
      "stylesheet", "info", "pict", "object", "header", "footer", "headerl", "headerr", "footerl",
      "footerr", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "themedata",
      "colorschememapping", "datastore", "latentstyles", "xmlnstbl", "filetbl", "fldinst"};
  return std::find(std::begin(Skipped), std::end(Skipped), Word) != std::end(Skipped);
}

// Reads the input in one forward pass. Read hands braces to OpenGroup and CloseGroup, backslashes
// to ReadControl, and plain characters to the handler of the current destination. Text and Unicode
// collect bytes together with a format index for each, and Decode turns them into characters at
// the end. The content is moved out of the reader, so Read is meant to run once per object.
class TRtfReader {
public:
  // The default format goes in as entry 0 of the format table, where WriteRichText also looks for
  // it.
  TRtfReader(std::string_view Rtf, const TCharFormat& Default) : FIn(Rtf), FDefault(Default) {
    FContent.Table.push_back(Default);
  }
  TRichContent Read();

private:
  // The state a group owns: '{' saves a copy and '}' brings it back, so a change made inside a
  // group ends with it. The font and colour tables, and the default font, stay outside because
  // they must outlive the group that defines them.
  struct TState {
    int Color = 0;        // index into the colour table; an empty entry is the default colour
    int Font = -1;        // a font number; -1: the default font
    int HalfPoints = -1;  // -1: the default size
    TFontStyles Style;
    int UnicodeSkip = 1;  // \ucN: fallback characters after each \uN
    enum class TDest : uint8_t { Text, FontTable, ColorTable, Skip } Dest = TDest::Text;
  };
  struct TFont {
    int Number;
    std::string Name;
  };

  [[noreturn]] void Fail(const char* Why) const { throw EParserError(Format(SRichTextError, int(FPos), Why)); }
  void ReadControl();
  void Word(std::string_view Name, bool HasParam, int Param);
  void Text(uint8_t Byte);
  void Unicode(int Code);
  void OpenGroup();
  void CloseGroup();
  uint16_t CurrentFormat();
  void FontTableText(char C);
  void ColorTableText(char C);
  std::u32string Decode();

  std::string_view FIn;
  size_t FPos = 0;
  TCharFormat FDefault;
  std::vector<TState> FStack;
  TState FState;
  bool FAtGroupStart = false;   // the next control word may name a destination
  int FSkipFallback = 0;        // characters still to drop after \uN
  int FHighSurrogate = 0;       // the first half of a character beyond 0xFFFF
  int FDefaultFont = 0;
  std::vector<TFont> FFonts;
  std::string FFontName;        // the name being read in the font table
  int FFontNumber = -1;
  std::vector<TColor> FColors;              // clDefault for an empty entry (the default colour)
  int FRed = 0, FGreen = 0, FBlue = 0;
  // Tells an entry that names a colour from an empty one, since black also leaves red, green and
  // blue at zero.
  bool FColorSet = false;
  // Runs parallel to FByteFormats: a byte pushed here needs a format pushed there, because Decode
  // indexes both with the same position.
  std::vector<uint8_t> FBytes;              // the text as it came, UTF-8 or a code page
  std::vector<uint16_t> FByteFormats;
  TRichContent FContent;
};

TRichContent TRtfReader::Read() {
  while (FPos < FIn.size() && FIn[FPos] != '{') {
    if (!std::isspace(static_cast<unsigned char>(FIn[FPos]))) Fail("no \\rtf group at the start");
    ++FPos;
  }
  bool Closed = false;
  while (FPos < FIn.size() && !Closed) {
    const char C = FIn[FPos];
    switch (C) {
      case '{':
        ++FPos;
        OpenGroup();
        break;
      case '}':
        ++FPos;
        CloseGroup();
        // The outermost group has closed, so reading stops here and whatever follows it is
        // ignored.
        Closed = FStack.empty();
        break;
      case '\\':
        ReadControl();
        break;
      case '\r':
      case '\n':
        // A raw line break is layout of the RTF source and not text. It leaves FAtGroupStart
        // alone, so a destination word may stand on the line after its brace.
        ++FPos;
        break;
      default:
        ++FPos;
        FAtGroupStart = false;
        if (FState.Dest == TState::TDest::FontTable) FontTableText(C);
        else if (FState.Dest == TState::TDest::ColorTable) ColorTableText(C);
        else if (FState.Dest == TState::TDest::Text) Text(uint8_t(C));
        break;
    }
  }
  // Empty or blank input also ends up here, since no group was ever opened.
  if (!Closed) Fail("it ends inside a group");
  FContent.Chars = Decode();
  return std::move(FContent);
}

void TRtfReader::OpenGroup() {
  if (int(FStack.size()) >= MaxGroupDepth) Fail("groups nest too deep");
  FStack.push_back(FState);
  FAtGroupStart = true;
}

void TRtfReader::CloseGroup() {
  if (FStack.empty()) Fail("a group closes that never opened");
  // Takes a font entry whose closing semicolon is missing. After a normal entry FontTableText has
  // already reset the number and name, so nothing is added twice. The test must come before the
  // pop, while FState still belongs to the closing group.
  if (FState.Dest == TState::TDest::FontTable && FFontNumber >= 0 && !FFontName.empty()) {
    FFonts.push_back({FFontNumber, FFontName});
    FFontName.clear();
    FFontNumber = -1;
  }
  FState = FStack.back();
  FStack.pop_back();
  FAtGroupStart = false;
}

void TRtfReader::ReadControl() {
  ++FPos;   // the backslash
  if (FPos >= FIn.size()) Fail("it ends after a backslash");
  const char C = FIn[FPos];
  if (IsLetter(C)) {
    const size_t Start = FPos;
    while (FPos < FIn.size() && IsLetter(FIn[FPos])) ++FPos;
    const std::string_view Name = FIn.substr(Start, FPos - Start);
    bool HasParam = false;
    int64_t Param = 0;
    bool Negative = false;
    // A minus sign belongs to the number only when a digit follows; otherwise it is left in the
    // input as text.
    if (FPos < FIn.size() && FIn[FPos] == '-' && FPos + 1 < FIn.size() && IsDigit(FIn[FPos + 1])) {
      Negative = true;
      ++FPos;
    }
    while (FPos < FIn.size() && IsDigit(FIn[FPos])) {
      HasParam = true;
      // Capping at 2^30 on each digit keeps the product within 64 bits and lets the result be
      // negated and narrowed to int without overflow.
      Param = std::min<int64_t>(Param * 10 + (FIn[FPos] - '0'), 1 << 30);
      ++FPos;
    }
    if (FPos < FIn.size() && FIn[FPos] == ' ') ++FPos;   // the delimiter belongs to the word
    Word(Name, HasParam, int(Negative ? -Param : Param));
    return;
  }
  ++FPos;
  const bool AtStart = FAtGroupStart;
  FAtGroupStart = false;
  switch (C) {
    case '\\': case '{': case '}':
      if (FState.Dest == TState::TDest::Text) Text(uint8_t(C));
      else if (FState.Dest == TState::TDest::FontTable) FontTableText(C);
      break;
    case '\'': {
      if (FPos + 2 > FIn.size()) Fail("it ends inside \\'hh");
      const int Hi = HexValue(FIn[FPos]), Lo = HexValue(FIn[FPos + 1]);
      if (Hi < 0 || Lo < 0) Fail("\\' is not followed by two hex digits");
      FPos += 2;
      // Both digits join into one byte, so \'e9 gives 14 * 16 + 9 = 233. Decode later decides
      // whether it is part of a UTF-8 sequence or a Windows-1252 character.
      if (FState.Dest == TState::TDest::Text) Text(uint8_t(Hi * 16 + Lo));
      break;
    }
    case '*':
      if (AtStart) FState.Dest = TState::TDest::Skip;   // an optional destination we do not know
      break;
    case '~':
      Unicode(0xA0);
      break;
    case '_':
      Text('-');
      break;
    case '\n':
    case '\r':
      // A backslash before a line break means the same as \par. With CR LF, the LF that remains is
      // skipped by Read, so the pair makes one paragraph.
      Word("par", false, 0);
      break;
    default:
      break;   // other control symbols (optional hyphens, formula marks) show nothing
  }
}

void TRtfReader::Word(std::string_view Name, bool HasParam, int Param) {
  const bool AtStart = FAtGroupStart;
  FAtGroupStart = false;
  // Checked first, so that formatting words and tables inside a skipped group change nothing.
  // Nested groups inherit Skip through the copied state, and it ends when the group that set it
  // closes.
  if (FState.Dest == TState::TDest::Skip) return;
  if (AtStart && Name == "fonttbl") {
    FState.Dest = TState::TDest::FontTable;
    return;
  }
  if (AtStart && Name == "colortbl") {
    FState.Dest = TState::TDest::ColorTable;
    return;
  }
  if (AtStart && IsSkippedDestination(Name)) {
    FState.Dest = TState::TDest::Skip;
    return;
  }
  if (FState.Dest == TState::TDest::FontTable) {
    // Inside the font table \f numbers the entry being read; in text the same word selects a font.
    if (Name == "f" && HasParam) FFontNumber = Param;
    return;
  }
  if (FState.Dest == TState::TDest::ColorTable) {
    if (Name == "red") FRed = std::clamp(Param, 0, 255);
    else if (Name == "green") FGreen = std::clamp(Param, 0, 255);
    else if (Name == "blue") FBlue = std::clamp(Param, 0, 255);
    else return;
    // Any of the three components marks the entry as set, so \red0\green0\blue0 is real black and
    // not the default colour.
    FColorSet = true;
    return;
  }
  // A switch word without a number, or with a nonzero one, turns the style on: \b and \b1 set
  // bold, \b0 clears it.
  const bool On = !HasParam || Param != 0;
  if (Name == "par" || Name == "line") Text('\n');
  else if (Name == "tab") Text('\t');
  else if (Name == "cf") FState.Color = HasParam ? Param : 0;
  else if (Name == "b") On ? void(FState.Style.Include(fsBold)) : void(FState.Style.Exclude(fsBold));
  else if (Name == "i") On ? void(FState.Style.Include(fsItalic)) : void(FState.Style.Exclude(fsItalic));
  else if (Name == "ul") On ? void(FState.Style.Include(fsUnderline)) : void(FState.Style.Exclude(fsUnderline));
  else if (Name == "ulnone") FState.Style.Exclude(fsUnderline);
  else if (Name == "strike") On ? void(FState.Style.Include(fsStrikeOut)) : void(FState.Style.Exclude(fsStrikeOut));
  else if (Name == "f" && HasParam) FState.Font = Param;
  else if (Name == "fs" && HasParam) FState.HalfPoints = std::max(1, Param);
  else if (Name == "deff" && HasParam) FDefaultFont = Param;
  else if (Name == "uc" && HasParam) FState.UnicodeSkip = std::clamp(Param, 0, 8);
  else if (Name == "u" && HasParam) Unicode(Param < 0 ? Param + 65536 : Param);
  else if (Name == "plain") {
    FState.Color = 0;
    FState.Font = -1;
    FState.HalfPoints = -1;
    FState.Style = {};
  }
}

void TRtfReader::FontTableText(char C) {
  if (C == ';') {
    if (FFontNumber >= 0) FFonts.push_back({FFontNumber, FFontName});
    FFontName.clear();
    FFontNumber = -1;
    return;
  }
  // Spaces before the name are dropped; those inside it, as in "Courier New", are kept.
  if (FFontName.empty() && C == ' ') return;
  FFontName += C;
}

void TRtfReader::ColorTableText(char C) {
  if (C != ';') return;
  // Entries are numbered by their semicolons. The usual table opens with a lone ';', which stores
  // clDefault at index 0 and makes \cf1 the first real colour.
  FColors.push_back(FColorSet ? TColor(int32_t(RGB(BYTE(FRed), BYTE(FGreen), BYTE(FBlue)))) : clDefault);
  FRed = FGreen = FBlue = 0;
  FColorSet = false;
}

// Builds the format in force and returns its index in the table, adding it only when no equal
// entry exists, so runs that look alike share one index.
uint16_t TRtfReader::CurrentFormat() {
  TCharFormat F = FDefault;
  // An index outside the table, or one that points to an empty entry, leaves the default colour in
  // place.
  if (FState.Color >= 0 && FState.Color < int(FColors.size()) && FColors[size_t(FState.Color)] != clDefault)
    F.Color = FColors[size_t(FState.Color)];
  F.Style = FState.Style;
  const int FontNumber = FState.Font >= 0 ? FState.Font : FDefaultFont;
  for (const TFont& Font : FFonts)
    if (Font.Number == FontNumber) F.Name = Font.Name;
  // RTF sizes are in half points and the division rounds down: \fs20 gives 10, \fs23 gives 11.
  if (FState.HalfPoints > 0) F.Size = FState.HalfPoints / 2;
  auto& Table = FContent.Table;
  auto It = std::find(Table.begin(), Table.end(), F);
  if (It != Table.end()) return uint16_t(It - Table.begin());
  // Indexes are stored in 16 bits, so the table must stop growing before they would wrap.
  if (Table.size() >= 0xFFFF) Fail("too many different formats");
  Table.push_back(F);
  return uint16_t(Table.size() - 1);
}

void TRtfReader::Text(uint8_t Byte) {
  if (FState.Dest != TState::TDest::Text) return;
  // One call stands for one fallback character, whether it came as a plain character, an escape or
  // \'hh.
  if (FSkipFallback > 0) {   // the stand-in for a \uN character
    --FSkipFallback;
    return;
  }
  FBytes.push_back(Byte);
  FByteFormats.push_back(CurrentFormat());
}

void TRtfReader::Unicode(int Code) {
  if (FState.Dest != TState::TDest::Text) return;
  if (Code >= 0xD800 && Code < 0xDC00) {   // the character comes whole with its second half
    // The fallback after the first half has to be dropped too, or it would show up between the two
    // halves.
    FHighSurrogate = Code;
    FSkipFallback = FState.UnicodeSkip;
    return;
  }
  // For example 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  if (Code >= 0xDC00 && Code < 0xE000 && FHighSurrogate) Code = 0x10000 + ((FHighSurrogate - 0xD800) << 10) + (Code - 0xDC00);
  FHighSurrogate = 0;
  const uint16_t Format = CurrentFormat();
  for (char B : EncodeUtf8(char32_t(Code))) {
    FBytes.push_back(uint8_t(B));
    FByteFormats.push_back(Format);
  }
  FSkipFallback = FState.UnicodeSkip;
}

// The bytes as UTF-8, each byte that does not start a valid sequence taken as Windows-1252
// (rich text from other programs); a character gets the format of its first byte.
std::u32string TRtfReader::Decode() {
  std::u32string Chars;
  const std::string_view Bytes(reinterpret_cast<const char*>(FBytes.data()), FBytes.size());
  for (size_t Pos = 0; Pos < Bytes.size();) {
    const size_t Start = Pos;
    char32_t C = NextUtf8CodePoint(Bytes, Pos);
    // The decoder returns 0xFFFD for bad input, but the text may hold that character itself; its
    // own three-byte encoding tells the two cases apart.
    if (C == 0xFFFD && !(Pos - Start == 3 && Bytes.substr(Start, 3) == "\xEF\xBF\xBD")) {
      const uint8_t B = uint8_t(Bytes[Start]);
      C = B >= 0x80 && B < 0xA0 ? char32_t(Cp1252High[B - 0x80]) : char32_t(B);
      // Only the first byte is used up, so the bytes after it get their own chance to start a
      // valid sequence.
      Pos = Start + 1;
    }
    Chars += C;
    FContent.Formats.push_back(FByteFormats[Start]);
  }
  return Chars;
}

// ---- Writing ----------------------------------------------------------------------------------

void AppendHex(std::string& Out, int V) {
  static const char Digits[] = "0123456789abcdef";
  Out += Digits[(V >> 4) & 15];
  Out += Digits[V & 15];
}

}  // namespace

TRichContent ParseRichText(std::string_view Rtf, const TCharFormat& Default) {
  return TRtfReader(Rtf, Default).Read();
}

std::string WriteRichText(const TRichContent& Content) {
  const TCharFormat Default = Content.Table.empty() ? TCharFormat{} : Content.Table[0];
  // The tables: every font name and colour the text uses; the default colour is entry 0.
  std::vector<std::string> Fonts{Default.Name};
  std::vector<int32_t> Colors;
  for (const TCharFormat& F : Content.Table) {
    if (std::find(Fonts.begin(), Fonts.end(), F.Name) == Fonts.end()) Fonts.push_back(F.Name);
    const int32_t Rgb = ColorToRGB(F.Color);
    // The default colour is left out because it is written as \cf0, the empty first entry of the
    // colour table.
    if (F.Color != Default.Color && std::find(Colors.begin(), Colors.end(), Rgb) == Colors.end()) Colors.push_back(Rgb);
  }
  std::string Out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (size_t I = 0; I < Fonts.size(); ++I) Out += "{\\f" + std::to_string(I) + "\\fnil " + Fonts[I] + ";}";
  Out += "}\r\n{\\colortbl ;";
  // Red sits in the lowest byte, so 0x0000FF is written as \red255\green0\blue0. Colors[I] becomes
  // entry I + 1, after the empty one.
  for (int32_t Rgb : Colors)
    Out += "\\red" + std::to_string(Rgb & 0xFF) + "\\green" + std::to_string((Rgb >> 8) & 0xFF) + "\\blue" +
           std::to_string((Rgb >> 16) & 0xFF) + ";";
  Out += "}\r\n\\fs" + std::to_string(Default.Size * 2);

  const TCharFormat* Shown = &Default;
  TCharFormat Current = Default;
  // True while the output ends in a control word. A space must then come before the next
  // character, or a letter or digit would be read as part of the word; ReadControl swallows
  // exactly one such space.
  bool NeedDelimiter = true;
  // Writes just the properties that differ from Current, then makes F the current format. The
  // output stays in one group, so styles are switched off explicitly.
  const auto Switch = [&](const TCharFormat& F) {
    const auto Flag = [&](TFontStyle S, const char* On, const char* Off) {
      if (F.Style.Contains(S) == Current.Style.Contains(S)) return;
      Out += F.Style.Contains(S) ? On : Off;
      NeedDelimiter = true;
    };
    if (F.Name != Current.Name) {
      Out += "\\f" + std::to_string(std::find(Fonts.begin(), Fonts.end(), F.Name) - Fonts.begin());
      NeedDelimiter = true;
    }
    if (F.Size != Current.Size) {
      Out += "\\fs" + std::to_string(F.Size * 2);
      NeedDelimiter = true;
    }
    if (F.Color != Current.Color) {
      const int32_t Rgb = ColorToRGB(F.Color);
      const auto It = std::find(Colors.begin(), Colors.end(), Rgb);
      // The comparison with the default comes first because its value may be absent from Colors.
      Out += "\\cf" + std::to_string(F.Color == Default.Color ? 0 : int(It - Colors.begin()) + 1);
      NeedDelimiter = true;
    }
    Flag(fsBold, "\\b", "\\b0");
    Flag(fsItalic, "\\i", "\\i0");
    Flag(fsUnderline, "\\ul", "\\ulnone");
    Flag(fsStrikeOut, "\\strike", "\\strike0");
    Current = F;
  };
  for (size_t I = 0; I < Content.Chars.size(); ++I) {
    // A character without a format entry uses format 0, and an index beyond the table falls back
    // to the default.
    const size_t Index = I < Content.Formats.size() ? Content.Formats[I] : 0;
    Shown = Index < Content.Table.size() ? &Content.Table[Index] : &Default;
    if (!(*Shown == Current)) Switch(*Shown);
    const char32_t C = Content.Chars[I];
    if (C == '\n') {
      Out += "\\par\r\n";
      // The line break after \par already ends the word, and the reader skips it as layout.
      NeedDelimiter = false;
      continue;
    }
    if (C == '\r') continue;
    if (C == '\t') {
      Out += "\\tab";
      NeedDelimiter = true;
      continue;
    }
    if (NeedDelimiter) Out += ' ';
    NeedDelimiter = false;
    if (C == '\\' || C == '{' || C == '}') {
      Out += '\\';
      Out += char(C);
    } else if (C >= 0x20 && C < 0x7F) {
      Out += char(C);
    } else if (C < 0x20 || C == 0x7F) {
      Out += "\\'";
      AppendHex(Out, int(C));
    } else {
      // \uN takes a signed 16-bit number; characters beyond go as their UTF-16 halves.
      const auto Put = [&](int Unit) { Out += "\\u" + std::to_string(Unit > 32767 ? Unit - 65536 : Unit) + "?"; };
      if (C > 0xFFFF) {
        const char32_t V = C - 0x10000;
        Put(int(0xD800 + (V >> 10)));
        Put(int(0xDC00 + (V & 0x3FF)));
      } else {
        Put(int(C));
      }
    }
  }
  Out += "}";
  return Out;
}

}  // namespace fw
