// The text form: what binary streams look like as text, the way back giving the same bytes,
// strings, floats and the parser's errors.
#include <gtest/gtest.h>

#include <limits>

#include "FilerFixtures.h"

namespace textform_test {
using namespace fw;
using namespace filer_fixtures;

// The classes are not registered anywhere: the converters need none.
const char* const FormText =
    "object Form1: TForm1\n"
    "  Left = 192\n"
    "  Caption = 'It''s mine'\n"
    "  Font.Style = [fsBold, fsItalic]\n"
    "  Items.Strings = (\n"
    "    'one'\n"
    "    'two')\n"
    "  Ratio = 1.5\n"
    "  Data = {\n"
    "    00FF10}\n"
    "  Columns = <\n"
    "    item\n"
    "      Width = 5\n"
    "    end\n"
    "    item [3]\n"
    "    end>\n"
    "  Empty = <>\n"
    "  OnClick = FormClick\n"
    "  object Panel1: TPanel\n"
    "    Align = alTop\n"
    "    Visible = False\n"
    "    PopupMenu = nil\n"
    "  end\n"
    "  inherited Button1: TButton [2]\n"
    "  end\n"
    "  object TTimer\n"
    "  end\n"
    "end\n";

TEST(TextForm, TextConvertsToTheBinaryFormAndBackUnchanged) {
  // FormText is written just as the printer lays it out, indentation and line breaks included,
  // because the last check compares the printed form with it character for character.
  std::string Binary = TextToBinary(FormText);
  // The class name comes before the component name, the reverse of the text, and each has its
  // length in front. The value 192 is C0 in hex and is stored as two bytes, low byte first.
  std::string Head = Bytes("'TPF0' 06 'TForm1' 05 'Form1' 04 'Left' 03 C0 00");
  EXPECT_EQ(Binary.substr(0, Head.size()), Head);
  EXPECT_NE(Binary.find(Bytes("0A 'Font.Style' 0B 06 'fsBold' 08 'fsItalic' 00")), std::string::npos);
  EXPECT_NE(Binary.find(Bytes("0D 'Items.Strings' 01 06 03 'one' 06 03 'two' 00")), std::string::npos);
  // The count of bytes comes first, in four bytes with the lowest in front: 3, then the three
  // bytes themselves.
  EXPECT_NE(Binary.find(Bytes("04 'Data' 0A 03 00 00 00 00 FF 10")), std::string::npos);
  EXPECT_NE(Binary.find(Bytes("07 'Columns' 0E 01 05 'Width' 02 05 00 02 03 01 00 00")), std::string::npos);
  EXPECT_NE(Binary.find(Bytes("F3 02 02 07 'TButton' 07 'Button1'")), std::string::npos)
      << "inherited with a child position";
  // The empty name is a zero length; the other two zeros end the property list and the list of
  // child components.
  EXPECT_NE(Binary.find(Bytes("06 'TTimer' 00 00 00")), std::string::npos) << "a component without a name";
  EXPECT_EQ(BinaryToText(Binary), FormText);
}

TEST(TextForm, BinaryToTextToBinaryGivesTheSameBytes) {
  RegisterFixtureClasses();
  std::unique_ptr<TComponent> Root(BuildAllKindsTree());
  std::string Binary = ComponentToBinary(Root.get());
  std::string Text = BinaryToText(Binary);
  // Compared as hex so that a mismatch can be read; the text is printed along with it to show
  // which value changed.
  EXPECT_EQ(Hex(TextToBinary(Text)), Hex(Binary)) << Text;
  // The tags the writer does not emit but other writers do keep their kind through text too.
  std::string Others = Bytes(
      "'TPF0' 02 'TX' 00"
      "01 'S' 0F 00 00 C0 3F   01 'C' 10 D2 04 00 00 00 00 00 00   01 'D' 11 00 00 00 00 00 00 F8 3F"
      "01 'W' 12 02 00 00 00 41 00 42 00   01 'N' 0D  01 'M' 04 00 00 00 80"
      "01 'Q' 16 FE FF FF FF FF FF FF FF   01 'R' 16 00 00 00 00 00 00 00 80   00 00");
  std::string OthersText = BinaryToText(Others);
  EXPECT_EQ(Hex(TextToBinary(OthersText)), Hex(Others)) << OthersText;
  // Currency is kept as a whole number of ten-thousandths: D2 04 is 1234, low byte first, which
  // prints as 0.1234. The "c" lets the parser choose the same tag again.
  EXPECT_NE(OthersText.find("C = 0.1234c"), std::string::npos) << OthersText;
  // Both numbers are above the largest Int64, 9223372036854775807, so the parser has to take them
  // as unsigned to get back to the same tag.
  EXPECT_NE(OthersText.find("Q = 18446744073709551614\n  R = 9223372036854775808\n"), std::string::npos)
      << OthersText;
}

// A UInt64 property, for the unsigned 64-bit tag.
class TUnsigned : public TComponent {
  FW_COMPONENT(TUnsigned, TComponent)
public:
  using TComponent::TComponent;
  uint64_t U = 0;
};
FW_PUBLISHED(TUnsigned) { p.Property("U", &TUnsigned::U).Default(0); }

TEST(TextForm, UnsignedSixtyFourBitValuesReadWhereTheyFitAndNameTheirValueWhereNot) {
  RegisterFixtureClasses();
  const std::string Max = Bytes("16 FF FF FF FF FF FF FF FF");
  TUnsigned Unsigned(nullptr);
  // The stream is put together by hand because the component's own writer would not use this tag,
  // as the next check shows.
  BinaryToComponent(Bytes("'TPF0' 09 'TUnsigned' 01 'A' 01 'U'") + Max + Bytes("00 00"), &Unsigned);
  EXPECT_EQ(Unsigned.U, UINT64_MAX);
  // Written as its signed bits, as the classic writer does, and read back.
  EXPECT_NE(ComponentToBinary(&Unsigned).find(Bytes("01 'U' 02 FF")), std::string::npos);
  // All 64 bits set is -1 when signed and fits into a single byte. Reading must widen that byte
  // with its sign to get all the bits back; filling up with zeros would give 255.
  TUnsigned Again(nullptr);
  BinaryToComponent(ComponentToBinary(&Unsigned), &Again);
  EXPECT_EQ(Again.U, UINT64_MAX);

  TKinds Kinds(nullptr);
  try {
    // "Big" is signed, so the value does not fit. Reading must raise and name the number as
    // unsigned, not wrap it round to -1.
    BinaryToComponent(Bytes("'TPF0' 06 'TKinds' 01 'K' 03 'Big'") + Max + Bytes("00 00"), &Kinds);
    ADD_FAILURE() << "read";
  } catch (const EReadError& E) {
    EXPECT_NE(std::string(E.what()).find("The value 18446744073709551615 is out of the range of Int64"),
              std::string::npos)
        << E.what();
  }
}

TEST(TextForm, StringSpellingsGiveTheirBytesAndThePrinterSpellsThemBack) {
  for (const TStringSpelling& C : StringSpellings()) {
    std::string Stream = SpellingStream(C.Value);
    EXPECT_EQ(Hex(TextToBinary(SpellingForm(C.Text))), Hex(Stream)) << C.Text;
    std::string Printed = BinaryToText(Stream);
    // Several spellings can stand for one string, but the printer has only one. The texts must
    // match just for the entries marked as its own spelling; for the rest it is enough that the
    // printed text gives the same bytes.
    if (C.Printed) {
      EXPECT_EQ(Printed, SpellingForm(C.Text));
    }
    EXPECT_EQ(Hex(TextToBinary(Printed)), Hex(Stream)) << Printed;
  }
}

TEST(TextForm, LongStringsAreSplitBetweenCharactersAndJoinedBack) {
  std::string Ascii, Cyrillic;
  // Runs through the codes 32 to 126 over and over, so quotes, which are doubled in print, fall at
  // many different places in the line.
  for (int I = 0; I < 400; ++I) Ascii.push_back(char(32 + I % 95));
  // Each letter takes two bytes, and every third step adds a one-byte blank. This shifts the
  // character boundaries between odd and even offsets, so cutting at a fixed byte count would hit
  // the middle of a letter.
  for (int I = 0; I < 150; ++I) Cyrillic += I % 3 ? "Ж" : "ы ";
  for (const std::string& Long : {Ascii, Cyrillic}) {
    TStringStream Bin;
    {
      TWriter W(&Bin);
      W.WriteSignature();
      W.WriteStr("TB");
      W.WriteStr("A");
      W.WriteStr("V");
      W.WriteString(Long);
      // Two ends are needed: the first closes the properties, the second the child components,
      // which are none here.
      W.WriteListEnd();
      W.WriteListEnd();
    }
    std::string Text = BinaryToText(Bin.DataString());
    EXPECT_NE(Text.find("' +\n    '"), std::string::npos) << Text;
    // U+FFFD is what the conversion puts in place of broken UTF-8, so finding it would mean that a
    // letter had its bytes on both sides of a cut.
    EXPECT_EQ(Utf8ToUtf16(Text).find(u'\xFFFD'), std::u16string::npos) << "split inside a character: " << Text;
    EXPECT_EQ(TextToBinary(Text), Bin.DataString());
  }
}

TEST(TextForm, ClassicCharacterCodesReachAStringPropertyAsUtf8AndPrintRaw) {
  RegisterFixtureClasses();
  TItem Item(nullptr);
  // The character code 233 is "é". Codes and quoted pieces next to each other join into one string
  // without a plus sign; the property then holds UTF-8, and printing writes the letter itself.
  TextToComponent("object Item1: TItem\n  S = 'Pr'#233'f'#233'rences'\nend\n", &Item);
  EXPECT_EQ(Item.S, "Préférences");
  EXPECT_NE(ComponentToText(&Item).find("  S = 'Préférences'\n"), std::string::npos) << ComponentToText(&Item);
}

TEST(TextForm, CaptionsInAnyScriptPrintReadablyAndReadBack) {
  RegisterFixtureClasses();
  const char* const Captions[] = {"Общий итог", "Σύνολο", "订单日期"};
  TTestRoot Root(nullptr);
  Root.SetName("Root1");
  for (const char* Caption : Captions) {
    auto* Item = Create<TItem>(&Root);
    // The new item belongs to Root and is already counted, so the names run from Item1 to Item3.
    Item->SetName("Item" + std::to_string(Root.ComponentCount()));
    Item->S = Caption;
  }
  std::string Text = ComponentToText(&Root);
  for (const char* Caption : Captions)
    EXPECT_NE(Text.find("S = '" + std::string(Caption) + "'\n"), std::string::npos) << Text;
  // Starts without children: the items are created from the class names in the text, which is why
  // the fixture classes are registered first. Comparing the binary forms at the end covers names
  // and order as well as captions.
  TTestRoot Back(nullptr);
  TextToComponent(Text, &Back);
  for (int I = 0; I < 3; ++I) EXPECT_EQ(static_cast<TItem*>(Back.Components(I))->S, Captions[I]);
  EXPECT_EQ(Hex(ComponentToBinary(&Back)), Hex(ComponentToBinary(&Root)));
}

// A layout saved by an editor that puts a byte order mark first.
class TMarkedLayout : public TTestRoot {
  FW_COMPONENT(TMarkedLayout, TTestRoot)
public:
  using TTestRoot::TTestRoot;
};
FW_PUBLISHED(TMarkedLayout) {}
// The layout is applied when the component is created, so the Tag of 3 checked below can only have
// come from this text, past the mark.
FW_LAYOUT(TMarkedLayout, "\xEF\xBB\xBFobject Form1: TMarkedLayout\n  Tag = 3\nend\n")

TEST(TextForm, AByteOrderMarkIsSkippedBeforeATextFormAndARegisteredLayout) {
  const std::string Marked = "\xEF\xBB\xBF" + std::string(FormText);
  // The stream does not copy the text, so Marked has to outlive it.
  TReadOnlyMemoryStream Input(Marked);   // read in place
  TStringStream Output;
  ObjectTextToBinary(&Input, &Output);
  EXPECT_EQ(Hex(Output.DataString()), Hex(TextToBinary(FormText)));
  // The three bytes of the mark count as read: the position is the full length, not the length of
  // the form.
  EXPECT_EQ(Input.Position(), int64_t(Marked.size()));
  try {
    // The mark takes up no column, so the first word is still reported at column 1.
    TextToBinary("\xEF\xBB\xBFthing A: TB\nend");
    ADD_FAILURE() << "parsed";
  } catch (const EParserError& E) {
    EXPECT_STREQ(E.what(), "Line 1, column 1: 'object' expected but 'thing' found");
  }
  RegisterFixtureClasses();
  std::unique_ptr<TMarkedLayout> Form(Create<TMarkedLayout>(nullptr));
  EXPECT_EQ(Form->Tag(), 3);
}

TEST(TextForm, FloatsComeBackAsTheSame80BitValue) {
  using L = std::numeric_limits<long double>;
  // The values cover the edges of the format: the smallest and largest numbers, a product of 1e600
  // that no 64-bit double can hold, and negative zero. Bytes are compared, not numbers, since -0.0
  // == 0.0 would hide a lost sign.
  for (long double V : {1.5L, -0.1L, 3.14159265358979323846264L, L::denorm_min(), L::max(), L::min(),
                        L::epsilon(), 1e300L * 1e300L, -0.0L}) {
    TStringStream Bin;
    {
      TWriter W(&Bin);
      W.WriteSignature();
      W.WriteStr("TB");
      W.WriteStr("");
      W.WriteStr("F");
      W.WriteFloat(V);
      W.WriteListEnd();
      W.WriteListEnd();
    }
    std::string Text = BinaryToText(Bin.DataString());
    EXPECT_EQ(Hex(TextToBinary(Text)), Hex(Bin.DataString())) << Text;
  }
  // Plain decimals and integers read as floats where the text says so.
  EXPECT_EQ(Hex(TextToBinary("object A: TB\n  F = 1.50000000000000000000E+0000\nend")),
            Hex(Bytes("'TPF0' 02 'TB' 01 'A' 01 'F' 05 00 00 00 00 00 00 00 C0 FF 3F 00 00")));
}

TEST(TextForm, SyntaxErrorsNameTheLineAndColumn) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  // Lines and columns start at 1, and columns count characters, not bytes: after 'Grüße' the 5
  // stands in column 15, although two letters take two bytes each. The number 1114112 is one past
  // the last Unicode code point, 1114111.
  const Case Cases[] = {
      {"thing A: TB\nend", "Line 1, column 1: 'object' expected but 'thing' found"},
      {"object A: TB\n  X 5\nend", "Line 2, column 5: '=' expected but '5' found"},
      {"object A: TB\n  X = 'abc\nend", "Line 2, column 7: Unterminated string"},
      {"object A: TB\n  X = {0G}\nend", "Line 2, column 7: A hexadecimal digit expected"},
      {"object A: TB\n  X = {ABC}\nend", "odd number"},
      {"object A: TB\n  X = [a b]\nend", "Line 2, column 10: ']' expected but 'b' found"},
      {"object A: TB\nend\nmore", "Line 3, column 1: the end of the text expected but 'more' found"},
      {"object A: TB\n  X = 12abc\nend", "Invalid number '12a'"},
      {"object A: TB\n  X = #1114112\nend", "Line 2, column 7: Invalid character code #1114112"},
      {"object A: TB\n  X = 'a'#%E\nend", "Line 2, column 7: Invalid character code #%E"},
      {"object A: TB\n  X = #%E9#233\nend", "Line 2, column 7: The byte #%E9 cannot stand in a wide string"},
      {"object A: TB\n  X = 99999999999999999999\nend", "Invalid number"},
      {"object A: TB\n  X = 1e99999\nend", "Invalid number"},
      {"object A: TB\n  X = (\nend", "Line 3, column 4: A value expected but the end of the text found"},
      {"object A: TB\n  X = 'Grüße' 5\nend", "Line 2, column 15: An identifier expected but '5' found"},
      {"object A: TB\n  X = 1\n", "Line 3, column 1: An identifier expected but the end of the text found"},
      {"object A: TB\n  X = \x01\nend", "Invalid character #1"},
  };
  for (const Case& C : Cases) {
    try {
      TextToBinary(C.Text);
      ADD_FAILURE() << C.Text << ": parsed";
    } catch (const EParserError& E) {
      // Looks for the expected text inside the message, so an entry without a position checks the
      // wording only.
      EXPECT_NE(std::string(E.what()).find(C.Message), std::string::npos) << C.Text << "\n" << E.what();
    }
  }
  // Lists nested 300 deep must end in a parser error. Without a limit on depth, a longer text of
  // this kind could use up the stack.
  std::string Deep = "object A: TB\n  X = " + std::string(300, '(') + std::string(300, ')') + "\nend";
  EXPECT_THROW(TextToBinary(Deep), EParserError);
}

TEST(TextForm, DamagedStreamsAreRefusedNotPrintedAsTextThatDoesNotParse) {
  // The property name holds a blank. Printed as it stands, it would give a line the parser cannot
  // read, so the conversion has to stop here.
  EXPECT_THROW(BinaryToText(Bytes("'TPF0' 02 'TB' 01 'A' 03 'a b' 02 01 00 00")), EReadError);
  EXPECT_THROW(BinaryToText(Bytes("'TPF0' 02 'TB' 01 'A' 01 'F' 05 00 00 00 00 00 00 00 C0 FF 7F 00 00")),
               EReadError)
      << "a NaN has no text form";
  // The count claims over two thousand million bytes, but just one follows. The reader must raise
  // at the end of the data and not return a short value.
  EXPECT_THROW(BinaryToText(Bytes("'TPF0' 02 'TB' 01 'A' 01 'F' 0A FF FF FF 7F 00")), EReadError);
}

TEST(TextForm, ResourcesConvertWithTheUpperCasedClassName) {
  TStringStream Text(FormText);
  TStringStream Res;
  ObjectTextToResource(&Text, &Res);
  std::string Data = Res.DataString();
  // The resource header comes before the form and holds the class name in capitals, ended by a
  // zero byte.
  EXPECT_EQ(Data.substr(0, 12), Bytes("FF 0A 00 'TFORM1' 00 30 10"));
  // Writing left the position at the end, so without this the conversion back would find nothing
  // to read.
  Res.SetPosition(0);
  TStringStream Back;
  ObjectResourceToText(&Res, &Back);
  // The class is spelled TForm1 again, so the name is taken from the form data and not from the
  // capitals in the header.
  EXPECT_EQ(Back.DataString(), FormText);
}

}  // namespace textform_test
