// Tests of the system utilities: conversions and their errors, the float formats, case and
// comparisons, quoting, Format and the file-name helpers.
#include "framework/core/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "CoreTestSupport.h"

namespace fw {
namespace {

using test::TTempDir;

// ---------------------------------------------------------------------------------------------
// Integers

TEST(SysUtilsIntegers, StrToIntAcceptsDecimalHexAndSign) {
  // Hex takes either $ or 0x, after the sign if there is one. All 32 bits may be used, so
  // $FFFFFFFF is taken as a bit pattern and gives -1.
  const struct { const char* Text; int Expected; } Cases[] = {
      {"0", 0}, {"42", 42}, {"-42", -42}, {"+7", 7}, {"$FF", 255}, {"0xff", 255}, {"0X1A", 26},
      {"-$10", -16}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"$FFFFFFFF", -1}, {"007", 7},
  };
  for (const auto& C : Cases) EXPECT_EQ(StrToInt(C.Text), C.Expected) << C.Text;
}

TEST(SysUtilsIntegers, StrToIntRejectsBlanksJunkAndOverflow) {
  // The decimal limits are missed by exactly one on each side, and $100000000 needs a 33rd bit.
  // Blanks are refused here, although StrToFloat accepts them around a number.
  for (const char* Bad : {"", " 1", "1 ", "1a", "$", "0x", "+", "-", "2147483648", "-2147483649",
                          "$100000000", "1.0", "$G", "--1"}) {
    // A value no case could produce, so any write to V on failure is noticed.
    int V = 123;
    EXPECT_FALSE(TryStrToInt(Bad, V)) << '"' << Bad << '"';
    EXPECT_EQ(V, 123) << "a failed conversion leaves the value alone";
    EXPECT_EQ(StrToIntDef(Bad, -5), -5);
  }
  try {
    StrToInt("12x");
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "'12x' is not a valid integer value");
  }
}

TEST(SysUtilsIntegers, Int64RangeAndHexWidth) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  // In 64 bits this is a plain positive number; the same text gives -1 from StrToInt. Changing a
  // caller from one function to the other therefore changes its results.
  EXPECT_EQ(StrToInt64("$FFFFFFFF"), 4294967295LL);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(IntToStr(-12), "-12");
  EXPECT_EQ(IntToStr(int64_t(1) << 40), "1099511627776");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The width is only a minimum. A negative number shows all bits of its type, 8 digits for int
  // and 16 for int64_t.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t(-1), 2), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(0, 0), "0");
}

// ---------------------------------------------------------------------------------------------
// Floats

TEST(SysUtilsFloats, GeneralFormat) {
  const Extended Inf = std::numeric_limits<Extended>::infinity();
  // Precision counts significant digits. A number with more integer digits than that takes the
  // exponent form: at 15, 1e14 has 15 digits and is written out, while 1e15 has 16. On the small
  // side the change comes between 0.0001 and 0.00001.
  const struct { Extended Value; int Precision; const char* Expected; } Cases[] = {
      {1.5L, 8, "1.5"},
      {1e20L, 15, "1E20"},
      {0.0001L, 15, "0.0001"},
      {0.00001L, 15, "1E-5"},
      {-0.0L, 15, "0"},
      {0.0L, 15, "0"},
      {std::numeric_limits<Extended>::quiet_NaN(), 15, "Nan"},
      {Inf, 15, "Inf"},
      {-Inf, 15, "-Inf"},
      {100.0L, 15, "100"},
      {1e14L, 15, "100000000000000"},
      {1e15L, 15, "1E15"},
      {999999999999999.9L, 15, "1E15"},     // rounding first moves the exponent
      {123456.0L, 3, "1.23E5"},
      {-2.5e-7L, 15, "-2.5E-7"},
      {0.1, 15, "0.1"},                      // a double's 0.1 at 15 digits
      {1.0L / 3, 15, "0.333333333333333"},
      {2.5L, 1, "3"},                        // halves round away from zero
      {0.125L, 2, "0.13"},
      {std::nextafter(0.125L, 0.0L), 2, "0.12"},   // just below a tie is no tie
      {1.0L / 3, 18, "0.333333333333333333"},
      {123.456L, 15, "123.456"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FloatToStrF(C.Value, ffGeneral, C.Precision, 0), C.Expected)
        << "precision " << C.Precision << " of " << double(C.Value);
  EXPECT_EQ(FloatToStr(3.25), "3.25");
  EXPECT_EQ(FloatToStrF(1e20L, ffGeneral, 15, 2), "1E20") << "Digits is the least exponent width";
  // The exponent is padded with zeros to three places. In the general format a positive exponent
  // gets no plus sign.
  EXPECT_EQ(FloatToStrF(1e-5L, ffGeneral, 15, 3), "1E-005");
}

TEST(SysUtilsFloats, ExponentFixedNumberAndCurrency) {
  // The two numbers change meaning with the format. For ffExponent, Precision is the count of all
  // digits and Digits the least exponent width: 1234.5 with 5 and 2 gives 1.2345E+03. For the
  // others Digits is the count of decimals, so 123.456 with 2 gives 123.46.
  const struct { Extended Value; TFloatFormat Format; int Precision, Digits; const char* Expected; } Cases[] = {
      {1234.5L, ffExponent, 5, 2, "1.2345E+03"},
      {1.0L, ffExponent, 15, 3, "1.00000000000000E+000"},
      {0.0L, ffExponent, 4, 0, "0.000E+0"},
      {-0.00012L, ffExponent, 3, 1, "-1.20E-4"},
      {123.456L, ffFixed, 15, 2, "123.46"},
      {2.5L, ffFixed, 15, 0, "3"},
      {0.5L, ffFixed, 15, 0, "1"},
      {-0.001L, ffFixed, 15, 2, "0.00"},          // shown as zero: no sign
      {0.05L, ffFixed, 15, 1, "0.1"},
      {7.0L, ffFixed, 15, 3, "7.000"},
      {1e20L, ffFixed, 15, 2, "1E20"},            // too many integer digits: general
      {1234567.891L, ffNumber, 15, 2, "1,234,567.89"},
      {-999.0L, ffNumber, 15, 0, "-999"},
      {-1000.0L, ffNumber, 15, 1, "-1,000.0"},
      {1234.5L, ffCurrency, 15, 2, "$1,234.50"},
      {-3.0L, ffCurrency, 15, 2, "($3.00)"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FloatToStrF(C.Value, C.Format, C.Precision, C.Digits), C.Expected)
        << "format " << int(C.Format) << " of " << double(C.Value);
}

TEST(SysUtilsFloats, StrToFloatAcceptsDecimalsExponentsAndWhatFloatToStrWrites) {
  // The decimal point may stand first or last, and blanks around the number are ignored.
  const struct { const char* Text; Extended Expected; } Cases[] = {
      {"1.5", 1.5L}, {"-2", -2}, {"+3.25", 3.25L}, {".5", 0.5L}, {"5.", 5}, {"1e3", 1000},
      {"1E-5", 1e-5L}, {"2.5e+2", 250}, {"  7  ", 7}, {"0", 0},
  };
  for (const auto& C : Cases) EXPECT_EQ(StrToFloat(C.Text), C.Expected) << C.Text;
  // NaN is not equal to itself, so an equality check would fail even on a correct result.
  EXPECT_TRUE(std::isnan(StrToFloat("Nan")));
  EXPECT_EQ(StrToFloat("-Inf"), -std::numeric_limits<Extended>::infinity());
  for (Extended V : {0.1L, 1.0L / 3, 123456789.125L, 1e-300L, -7e300L})
    EXPECT_EQ(StrToFloat(FloatToStrF(V, ffGeneral, 20, 0)), V) << "20 digits read back exactly";
}

TEST(SysUtilsFloats, StrToFloatRejectsJunkAndOverflow) {
  // A comma is no decimal separator, and there is no hex form for floats. 1e99999 is well formed
  // but too large even for Extended, and is refused rather than turned into infinity.
  for (const char* Bad : {"", ".", "e5", "1e", "1e+", "1,5", "0x10", "1.2.3", "--1", "1 2", "1e99999"}) {
    Extended V = 9;
    EXPECT_FALSE(TryStrToFloat(Bad, V)) << '"' << Bad << '"';
    EXPECT_EQ(V, 9);
  }
  double D;
  // The overload for double checks its own, smaller range, so a too large value is refused and
  // does not become infinity on conversion.
  EXPECT_FALSE(TryStrToFloat("1e400", D)) << "beyond double";
  try {
    StrToFloat("abc");
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "'abc' is not a valid floating point value");
  }
}

// ---------------------------------------------------------------------------------------------
// Text

TEST(SysUtilsText, CaseMappingAndComparisons) {
  EXPECT_EQ(UpperCase("abc_é"), "ABC_é") << "UpperCase maps ASCII only";
  // ß stays, as its usual upper case would be two letters; the mapping goes character by
  // character.
  EXPECT_EQ(AnsiUpperCase("straße ÿ éa ω я ё ł"), "STRAßE Ÿ ÉA Ω Я Ё Ł");
  EXPECT_EQ(AnsiLowerCase("ÀÉÎ Σ Ж Ł Ÿ"), "àéî σ ж ł ÿ");
  EXPECT_EQ(LowerCase("ABC"), "abc");
  EXPECT_TRUE(SameText("Button1", "BUTTON1"));
  EXPECT_FALSE(SameText("é", "É")) << "identifier comparison folds ASCII only";
  EXPECT_TRUE(AnsiSameText("é", "É"));
  EXPECT_EQ(CompareText("abc", "ABD"), -1);
  // When one text is the start of the other, the longer one is greater. The result is exactly -1,
  // 0 or 1 in these checks, not a difference of characters.
  EXPECT_EQ(CompareText("abc", "AB"), 1);
  // CompareStr goes by character code: "a" is 97 and "B" is 66, so "a" comes later although the
  // alphabet has it first.
  EXPECT_EQ(CompareStr("a", "B"), 1);
  EXPECT_EQ(AnsiCompareText("ärger", "ÄRGER"), 0);
  EXPECT_LT(AnsiCompareStr("apple", "Apple"), 0) << "ties break with lower case first";
  // Letters are compared first and case only settles a tie, so this is not character-code order,
  // which would also put "Apple" before "apple".
  EXPECT_LT(AnsiCompareStr("Apple", "banana"), 0);
  EXPECT_GT(AnsiCompareStr("É", "é"), 0);
}

TEST(SysUtilsText, TrimQuotingAndReplace) {
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x "), "  x");
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
  // Reading stops at the closing quote and drops what follows. Text that does not begin with the
  // quote comes back unchanged, and a missing closing quote is tolerated.
  EXPECT_EQ(AnsiDequotedStr("'it''s' rest", '\''), "it's");
  EXPECT_EQ(AnsiDequotedStr("''", '\''), "");
  EXPECT_EQ(AnsiDequotedStr("plain", '\''), "plain");
  EXPECT_EQ(AnsiDequotedStr("'open", '\''), "open");
  // The view is passed by reference and moved past the closing quote, so a caller can go on
  // parsing from there. The doubled quote inside counts as one character and does not end the
  // text.
  std::string_view Rest = "'a''b'tail";
  EXPECT_EQ(AnsiExtractQuotedStr(Rest, '\''), "a'b");
  EXPECT_EQ(Rest, "tail");

  // Without flags the first exact match is replaced, so the capital X is passed over. Ignoring
  // case makes that X the first match in the next line.
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfNone), "aXb-c");
  EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfIgnoreCase), "a-bxc");
  EXPECT_EQ(StringReplace("aXbxc", "x", "--", rfReplaceAll | rfIgnoreCase), "a--b--c");
  // Ignoring case covers letters beyond ASCII here, unlike SameText.
  EXPECT_EQ(StringReplace("ÉtÉ été", "é", "e", rfReplaceAll | rfIgnoreCase), "ete ete");
  EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa") << "no rescanning of output";
  // An empty search text would match everywhere, so the input comes back as it is.
  EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}

TEST(SysUtilsText, IdentifiersAndBooleans) {
  for (const char* Good : {"a", "_", "Button1", "_x9", "ABC_def"}) EXPECT_TRUE(IsValidIdent(Good)) << Good;
  for (const char* Bad : {"", "1a", "a b", "a-b", "a.b", "é"}) EXPECT_FALSE(IsValidIdent(Bad)) << Bad;
  EXPECT_TRUE(IsValidIdent("Form1.Button1", TAllowDots::Yes));
  // With dots allowed, every part between them must be an identifier of its own: empty parts and
  // parts that begin with a digit are refused.
  for (const char* Bad : {".a", "a.", "a..b", "a.1b"}) EXPECT_FALSE(IsValidIdent(Bad, TAllowDots::Yes)) << Bad;
  // True is written as -1, not 1, unless words are asked for with the second argument.
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  EXPECT_EQ(BoolToStr(true, true), "True");
}

// ---------------------------------------------------------------------------------------------
// Format

TEST(SysUtilsFormat, Specifiers) {
  int Dummy = 0;
  EXPECT_EQ(Format("Line: %3d   Col: %3d", 12, 5), "Line:  12   Col:   5");
  // For integers the precision is the least number of digits and the sign comes on top: -5 with .3
  // is -005. In %5.3d, 42 first becomes 042 and is then padded with blanks to five places.
  EXPECT_EQ(Format("%d|%-4d|%.3d|%5.3d", -5, 7, -5, 42), "-5|7   |-005|  042");
  EXPECT_EQ(Format("%u %u", 5, -1), "5 4294967295");
  // Hex shows as many bits as the argument's type has, so -1 gives 8 digits as an int and 16 as an
  // int64_t.
  EXPECT_EQ(Format("%x %.4x %x", 255, 10, -1), "FF 000A FFFFFFFF");
  EXPECT_EQ(Format("%x", int64_t(-1)), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format("%d", uint64_t(18446744073709551615ULL)), "18446744073709551615");
  EXPECT_EQ(Format("%s and %s", "cats", std::string("dogs")), "cats and dogs");
  // For strings the precision is a maximum and cuts the text, the opposite of its effect on
  // integers.
  EXPECT_EQ(Format("[%6s][%-6s][%.2s]", "ab", "ab", "abcdef"), "[    ab][ab    ][ab]");
  EXPECT_EQ(Format("[%4s][%.1s]", "éé", "éé"), "[  éé][é]") << "widths count characters";
  EXPECT_EQ(Format("%s%s", 'x', std::string_view("y")), "xy");
  // Two decimals are the default. 2.25 and 2.5 are exact in binary, so they are real ties and go
  // away from zero, to 2.3 and 3.
  EXPECT_EQ(Format("%f %.1f %.0f", 1.5, 2.25, 2.5), "1.50 2.3 3");
  EXPECT_EQ(Format("%e", 1.0), "1.00000000000000E+000");
  // With %e the precision counts all digits, not only the decimals: 3 gives 1.23.
  EXPECT_EQ(Format("%.3e", 12345.0), "1.23E+004");
  EXPECT_EQ(Format("%g %g", 0.5, 1e20), "0.5 1E20");
  EXPECT_EQ(Format("%n %m", 1234567.0, -2.5), "1,234,567.00 ($2.50)");
  // Pointers take 16 hex digits, so this expects 64-bit addresses.
  EXPECT_EQ(Format("%p", static_cast<void*>(nullptr)), "0000000000000000");
  EXPECT_EQ(Format("%p", &Dummy).size(), 16u);
  EXPECT_EQ(Format("100%%"), "100%");
  // %1:s takes "b" and %0:s takes "a". The plain %s goes on after index 0 and so gets "b" again.
  EXPECT_EQ(Format("%1:s %0:s %s", "a", "b"), "b a b") << "an index moves the next argument";
  // Each star takes an argument ahead of the value: width 4 for 7, width 3 for 1, precision 2 for
  // 3.14159. The order of the arguments must follow this.
  EXPECT_EQ(Format("%*d|%-*d|%.*f", 4, 7, 3, 1, 2, 3.14159), "   7|1  |3.14");
  EXPECT_EQ(Format("%D %S", 1, "x"), "1 x") << "types ignore case";
  // An enum stored in an int8_t must be printed as a number; if its underlying type were taken for
  // a character, %d would not fit it.
  enum TSmall : int8_t { smA = 3 };
  EXPECT_EQ(Format("%d", smA), "3");
}

TEST(SysUtilsFormat, MismatchesAndMissingArgumentsRaise) {
  // Arguments are not converted between kinds: %f refuses the integer 1. The last three patterns
  // name no known type or end too early, which gives the same error even though an argument is
  // there.
  const struct { const char* Pattern; std::function<void()> Call; } Mismatches[] = {
      {"%d", [] { Format("%d", "text"); }},  {"%f", [] { Format("%f", 1); }},
      {"%s", [] { Format("%s", 1.5); }},     {"%p", [] { Format("%p", 7); }},
      {"%x", [] { Format("%x", 2.0); }},     {"%z", [] { Format("%z", 1); }},
      {"%", [] { Format("%", 1); }},         {"%5", [] { Format("%5", 1); }},
  };
  for (const auto& C : Mismatches) {
    try {
      C.Call();
      ADD_FAILURE() << C.Pattern << " did not raise";
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), std::string("Format '") + C.Pattern + "' invalid or incompatible with argument");
    }
  }
  try {
    Format("%d %d", 1);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    // This error has a message of its own, which quotes the whole pattern and not just the
    // specifier that found no argument.
    EXPECT_EQ(E.Message(), "No argument for format '%d %d'");
  }
  EXPECT_THROW(Format("%*d", "x", 1), EConvertError) << "a star takes an integer";
}

// ---------------------------------------------------------------------------------------------
// File names and files

TEST(SysUtilsFileNames, SplitAtBothSeparators) {
  // Path keeps its last separator and Dir drops it, except where that would leave no root, as in
  // "/" and "C:\\". The extension starts at the last dot of the file name only, so the dot in
  // "/a.b/file" does not count.
  const struct { const char* Name; const char* Path; const char* Dir; const char* File; const char* Ext; } Cases[] = {
      {"/home/u/a.txt", "/home/u/", "/home/u", "a.txt", ".txt"},
      {"C:\\App\\Host.exe", "C:\\App\\", "C:\\App", "Host.exe", ".exe"},
      {"C:\\Host.exe", "C:\\", "C:\\", "Host.exe", ".exe"},
      {"/a.b/file", "/a.b/", "/a.b", "file", ""},
      {"/top", "/", "/", "top", ""},
      {"name.tar.gz", "", "", "name.tar.gz", ".gz"},
      {"dir/", "dir/", "dir", "", ""},
      {"mixed/sub\\x.y", "mixed/sub\\", "mixed/sub", "x.y", ".y"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ExtractFilePath(C.Name), C.Path) << C.Name;
    EXPECT_EQ(ExtractFileDir(C.Name), C.Dir) << C.Name;
    EXPECT_EQ(ExtractFileName(C.Name), C.File) << C.Name;
    EXPECT_EQ(ExtractFileExt(C.Name), C.Ext) << C.Name;
  }
  EXPECT_EQ(ChangeFileExt("C:\\App\\Host.exe", ".ini"), "C:\\App\\Host.ini");
  // The dot belongs to the folder, so the extension is added and nothing is replaced.
  EXPECT_EQ(ChangeFileExt("/a.b/file", ".qsf"), "/a.b/file.qsf");
  EXPECT_EQ(ChangeFileExt("x.txt", ""), "x");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "") << "never turns into the root";
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp/"), "/tmp");
  // Removing the separator of the root would leave an empty name, so it stays.
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
  // "b/.." cancels out and "." is dropped.
  EXPECT_EQ(ExpandFileName("/a/b/../c/./d"), "/a/c/d");
  EXPECT_EQ(ExpandFileName("rel"), IncludeTrailingPathDelimiter(GetCurrentDir()) + "rel");
}

TEST(SysUtilsFiles, ExistCreateRenameDelete) {
  TTempDir Temp;
  const std::string Deep = Temp.Path() + "/a/b/c";
  EXPECT_FALSE(DirectoryExists(Deep));
  // All three levels are missing and are made in one call; the separator at the end does no harm.
  EXPECT_TRUE(ForceDirectories(Deep + "/"));
  EXPECT_TRUE(DirectoryExists(Deep));
  EXPECT_FALSE(FileExists(Deep)) << "a directory is not a file";
  EXPECT_THROW(ForceDirectories(""), EInOutError);

  const std::string A = Deep + "/a.txt", B = Deep + "/b.txt";
  Temp.WriteFile(A, "one");
  Temp.WriteFile(B, "two");
  EXPECT_TRUE(FileExists(A));
  // The POSIX rename replaces an existing target without asking, so the target has to be looked
  // for first. After B is deleted below, the same call succeeds.
  EXPECT_FALSE(RenameFile(A, B)) << "renaming never replaces an existing file";
  EXPECT_EQ(Temp.ReadFile(B), "two");
  EXPECT_TRUE(DeleteFile(B));
  EXPECT_FALSE(DeleteFile(B));
  EXPECT_TRUE(RenameFile(A, B));
  EXPECT_EQ(Temp.ReadFile(B), "one");
  // A folder that cannot be made gives false, while an empty name raises; callers have to be ready
  // for both.
  EXPECT_FALSE(ForceDirectories(B + "/sub")) << "cannot create below a file";
}

TEST(SysUtilsDates, EncodeDecodeRoundTrip) {
  // Dates are counted in days from 30 December 1899, so 1 January 1900 is 2, and the time of day
  // is the fraction added to that.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 2, 29), 36585);
  // 2001 is no leap year, so the day is refused and not carried over to 1 March.
  EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  int Y, M, D, H, N, S, Ms;
  // The last millisecond of the year leaves a fraction just below 1. Rounding in either decoder
  // must not push it into the next day.
  DecodeDate(EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999), Y, M, D);
  DecodeTime(EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999), H, N, S, Ms);
  EXPECT_EQ((std::vector<int>{Y, M, D, H, N, S, Ms}), (std::vector<int>{2024, 12, 31, 23, 59, 59, 999}));
  // Dates before day 0 are negative numbers and must decode just as well.
  DecodeDate(EncodeDate(1850, 6, 15), Y, M, D);
  EXPECT_EQ((std::vector<int>{Y, M, D}), (std::vector<int>{1850, 6, 15}));
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

}  // namespace
}  // namespace fw
