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
  std::string Binary = TextToBinary(FormText);
  std::string Head = Bytes("'TPF0' 06 'TForm1' 05 'Form1' 04 'Left' 03 C0 00");
  EXPECT_EQ(Binary.substr(0, Head.size()), Head);
  EXPECT_NE(Binary.find(Bytes("0A 'Font.Style' 0B 06 'fsBold' 08 'fsItalic' 00")), std::string::npos);
  EXPECT_NE(Binary.find(Bytes("0D 'Items.Strings' 01 06 03 'one' 06 03 'two' 00")), std::string::npos);
  EXPECT_NE(Binary.find(Bytes("04 'Data' 0A 03 00 00 00 00 FF 10")), std::string::npos);
  EXPECT_NE(Binary.find(Bytes("07 'Columns' 0E 01 05 'Width' 02 05 00 02 03 01 00 00")), std::string::npos);
  EXPECT_NE(Binary.find(Bytes("F3 02 02 07 'TButton' 07 'Button1'")), std::string::npos)
      << "inherited with a child position";
  EXPECT_NE(Binary.find(Bytes("06 'TTimer' 00 00 00")), std::string::npos) << "a component without a name";
  EXPECT_EQ(BinaryToText(Binary), FormText);
}

TEST(TextForm, BinaryToTextToBinaryGivesTheSameBytes) {
  RegisterFixtureClasses();
  std::unique_ptr<TComponent> Root(BuildAllKindsTree());
  std::string Binary = ComponentToBinary(Root.get());
  std::string Text = BinaryToText(Binary);
  EXPECT_EQ(Hex(TextToBinary(Text)), Hex(Binary)) << Text;
  // The tags the writer does not emit but other writers do keep their kind through text too.
  std::string Others = Bytes(
      "'TPF0' 02 'TX' 00"
      "01 'S' 0F 00 00 C0 3F   01 'C' 10 D2 04 00 00 00 00 00 00   01 'D' 11 00 00 00 00 00 00 F8 3F"
      "01 'W' 12 02 00 00 00 41 00 42 00   01 'N' 0D  01 'M' 04 00 00 00 80   00 00");
  EXPECT_EQ(Hex(TextToBinary(BinaryToText(Others))), Hex(Others)) << BinaryToText(Others);
  EXPECT_NE(BinaryToText(Others).find("C = 0.1234c"), std::string::npos) << BinaryToText(Others);
}

TEST(TextForm, StringSpellingsGiveTheirBytesAndThePrinterSpellsThemBack) {
  for (const TStringSpelling& C : StringSpellings()) {
    std::string Stream = SpellingStream(C.Value);
    EXPECT_EQ(Hex(TextToBinary(SpellingForm(C.Text))), Hex(Stream)) << C.Text;
    std::string Printed = BinaryToText(Stream);
    if (C.Printed) EXPECT_EQ(Printed, SpellingForm(C.Text));
    EXPECT_EQ(Hex(TextToBinary(Printed)), Hex(Stream)) << Printed;
  }
}

TEST(TextForm, LongStringsAreSplitAndJoinedBack) {
  std::string Long;
  for (int I = 0; I < 400; ++I) Long.push_back(char(32 + I % 95));
  TStringStream Bin;
  {
    TWriter W(&Bin);
    W.WriteSignature();
    W.WriteStr("TB");
    W.WriteStr("A");
    W.WriteStr("V");
    W.WriteString(Long);
    W.WriteListEnd();
    W.WriteListEnd();
  }
  std::string Text = BinaryToText(Bin.DataString());
  EXPECT_NE(Text.find("' +\n    '"), std::string::npos) << Text;
  EXPECT_EQ(TextToBinary(Text), Bin.DataString());
}

TEST(TextForm, FloatsComeBackAsTheSame80BitValue) {
  using L = std::numeric_limits<long double>;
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
      {"object A: TB\n  X = 1\n", "Line 3, column 1: An identifier expected but the end of the text found"},
      {"object A: TB\n  X = \x01\nend", "Invalid character #1"},
  };
  for (const Case& C : Cases) {
    try {
      TextToBinary(C.Text);
      ADD_FAILURE() << C.Text << ": parsed";
    } catch (const EParserError& E) {
      EXPECT_NE(std::string(E.what()).find(C.Message), std::string::npos) << C.Text << "\n" << E.what();
    }
  }
  std::string Deep = "object A: TB\n  X = " + std::string(300, '(') + std::string(300, ')') + "\nend";
  EXPECT_THROW(TextToBinary(Deep), EParserError);
}

TEST(TextForm, DamagedStreamsAreRefusedNotPrintedAsTextThatDoesNotParse) {
  EXPECT_THROW(BinaryToText(Bytes("'TPF0' 02 'TB' 01 'A' 03 'a b' 02 01 00 00")), EReadError);
  EXPECT_THROW(BinaryToText(Bytes("'TPF0' 02 'TB' 01 'A' 01 'F' 05 00 00 00 00 00 00 00 C0 FF 7F 00 00")),
               EReadError)
      << "a NaN has no text form";
  EXPECT_THROW(BinaryToText(Bytes("'TPF0' 02 'TB' 01 'A' 01 'F' 0A FF FF FF 7F 00")), EReadError);
}

TEST(TextForm, ResourcesConvertWithTheUpperCasedClassName) {
  TStringStream Text(FormText);
  TStringStream Res;
  ObjectTextToResource(&Text, &Res);
  std::string Data = Res.DataString();
  EXPECT_EQ(Data.substr(0, 12), Bytes("FF 0A 00 'TFORM1' 00 30 10"));
  Res.SetPosition(0);
  TStringStream Back;
  ObjectResourceToText(&Res, &Back);
  EXPECT_EQ(Back.DataString(), FormText);
}

}  // namespace textform_test
