// The system utilities: integer and float conversions, letter case and comparisons, quoting,
// Format, file names and files, dates.
//
// Sections: integers · floats · letter case · text · Format · file names · files · dates.
#include "framework/core/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/RtlConsts.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace fs = std::filesystem;

namespace {

// The unsigned cast keeps UTF-8 bytes from 0x80 up out of the test; as negative chars they would
// count as blanks. Control characters count as blank along with the space.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

// The result is a view into the bytes of S, so it lives no longer than they do. A text of nothing
// but blanks gives an empty view.
std::string_view TrimView(std::string_view S) {
  while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
  while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
  return S;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Integers

namespace {

// Parses S into a Bits-wide integer. Decimal text must fit the signed range; hex text may fill
// the unsigned range and wraps into the signed one.
bool ParseInteger(std::string_view S, int Bits, int64_t& Value) {
  // The grammar is an optional sign, an optional "$" or "0x" prefix, then digits. Blanks are not
  // skipped, so " 1" fails. The sign comes before the prefix: "-$10" is -16. Value is written on
  // success alone.
  size_t I = 0;
  const size_t N = S.size();
  bool Negative = false;
  if (I < N && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
  bool Hex = false;
  if (I < N && S[I] == '$') {
    Hex = true;
    ++I;
  } else if (I + 1 < N && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
    Hex = true;
    I += 2;
  }
  // Nothing is left to parse: this refuses "", "-", "$" and "0x".
  if (I == N) return false;
  // For 32 bits SignedMax is 2147483647. A negative decimal may go one further, since two's
  // complement reaches -2147483648.
  const uint64_t SignedMax = (uint64_t(1) << (Bits - 1)) - 1;
  // A shift by 64 is undefined in C++, so the full 64-bit limit is written as the complement of
  // zero.
  const uint64_t Limit = Hex ? (Bits == 64 ? ~uint64_t(0) : (uint64_t(1) << Bits) - 1)
                             : SignedMax + (Negative ? 1 : 0);
  const unsigned Base = Hex ? 16 : 10;
  uint64_t Magnitude = 0;
  for (; I < N; ++I) {
    const char C = S[I];
    unsigned Digit;
    if (C >= '0' && C <= '9') Digit = unsigned(C - '0');
    else if (Hex && C >= 'a' && C <= 'f') Digit = unsigned(C - 'a' + 10);
    else if (Hex && C >= 'A' && C <= 'F') Digit = unsigned(C - 'A' + 10);
    else return false;
    // Tests Magnitude * Base + Digit against Limit without computing it, so the product cannot
    // overflow. With limit 2147483647 and Magnitude 214748364, digit 7 gives (2147483647 - 7) / 10
    // = 214748364 and passes; digit 8 gives 214748363 and is refused.
    if (Magnitude > (Limit - Digit) / Base) return false;
    Magnitude = Magnitude * Base + Digit;
  }
  // Negating as unsigned also works for a magnitude of 2^63, which has no positive int64_t.
  uint64_t Bits64 = Negative ? ~Magnitude + 1 : Magnitude;
  // The 32-bit case cuts to the low 32 bits and sign-extends them, so "$FFFFFFFF" becomes -1 and
  // the result fits an int.
  Value = Bits == 64 ? int64_t(Bits64) : int64_t(int32_t(uint32_t(Bits64)));
  return true;
}

[[noreturn]] void RaiseInvalidInteger(std::string_view S) {
  throw EConvertError(Format(SInvalidInteger, S));
}

}  // namespace

std::string IntToStr(int64_t Value) { return std::to_string(Value); }

// Digits is a minimum width: shorter results get leading zeros, longer ones are not cut.
std::string IntToHexBits(uint64_t Value, int Digits) {
  static const char HexDigits[] = "0123456789ABCDEF";
  std::string S;
  // The digits come out lowest first and are reversed at the end. Testing after the first round
  // makes zero give "0" rather than an empty string.
  do {
    S.push_back(HexDigits[Value & 15]);
    Value >>= 4;
  } while (Value != 0);
  if (int(S.size()) < Digits) S.append(size_t(Digits) - S.size(), '0');
  std::reverse(S.begin(), S.end());
  return S;
}

// On failure Value keeps what it held. The cast to int loses nothing, as ParseInteger with 32 bits
// has already limited the range.
bool TryStrToInt(std::string_view S, int& Value) {
  int64_t V;
  if (!ParseInteger(S, 32, V)) return false;
  Value = int(V);
  return true;
}

bool TryStrToInt64(std::string_view S, int64_t& Value) { return ParseInteger(S, 64, Value); }

int StrToInt(std::string_view S) {
  int V;
  if (!TryStrToInt(S, V)) RaiseInvalidInteger(S);
  return V;
}

int64_t StrToInt64(std::string_view S) {
  int64_t V;
  if (!TryStrToInt64(S, V)) RaiseInvalidInteger(S);
  return V;
}

// Default stands in for a malformed text and equally for one out of range.
int StrToIntDef(std::string_view S, int Default) {
  int V;
  return TryStrToInt(S, V) ? V : Default;
}

int64_t StrToInt64Def(std::string_view S, int64_t Default) {
  int64_t V;
  return TryStrToInt64(S, V) ? V : Default;
}

// ---------------------------------------------------------------------------------------------
// Floats

namespace {

// A value rounded to decimal digits: Value = 0.Digits * 10^Exponent.
struct TFloatRec {
  // 1234.5 is Digits "12345" with Exponent 4, and 0.05 is Digits "5" with Exponent -1. Exponent
  // thus counts the digits before the point when it is positive, and the zeros right after the
  // point when it is negative.
  bool Negative = false;
  int Exponent = 0;
  std::string Digits;   // no trailing zeros; empty for zero
};

// Large enough that adding it to the exponent of even the smallest Extended still exceeds the
// highest precision, so Precision alone decides how many digits stay.
constexpr int UnlimitedDecimals = 9999;

// The first Count significant digits of Abs (correctly rounded) and its exponent, such that
// Abs = 0.Digits * 10^Exponent.
void PrintDigits(Extended Abs, int Count, std::string& Digits, int& Exponent) {
  char Buf[128];
  // The format prints one digit before the point and Count - 1 after it, Count in all. The buffer
  // has room for the 60 digits that FloatToDecimal asks for at most.
  std::snprintf(Buf, sizeof Buf, "%.*Le", Count - 1, Abs);
  Digits.clear();
  const char* P = Buf;
  for (; *P && *P != 'e'; ++P)
    if (*P != '.') Digits.push_back(*P);
  // Printing puts the point after the first digit, while Digits has it before, hence the + 1:
  // 1234.5 prints as 1.2345e+03 and gets Exponent 4.
  Exponent = std::atoi(P + 1) + 1;
}

// Whether rounding the printed digits at Keep may differ from rounding the exact value: only
// when what follows is a 5 and zeros, which printing may have rounded up from just below.
bool MaybeTie(const std::string& Digits, long Keep) {
  // "1250" with Keep 2 may be a tie, as only zeros follow the 5; "1251" is not, since the digits
  // already show it lies above the middle.
  if (Keep < 0 || size_t(Keep) >= Digits.size() || Digits[size_t(Keep)] != '5') return false;
  return Digits.find_first_not_of('0', size_t(Keep) + 1) == std::string::npos;
}

// Rounds |Value| half away from zero to at most Precision significant digits and at most
// Decimals digits after the point. 25 printed digits decide every case but a near tie, for
// which 60 digits (more than a long double can hide between a tie and its neighbours) do.
TFloatRec FloatToDecimal(Extended Value, int Precision, int Decimals) {
  TFloatRec R;
  const Extended Abs = std::fabs(Value);
  // Zero returns the empty record, which also drops the sign of -0.0.
  if (Abs == 0) return R;
  std::string All;
  int Exponent;
  PrintDigits(Abs, 25, All, Exponent);
  // Keep is the number of leading digits that survive. 1234.567 with two decimals has Exponent 4,
  // so Keep is 6: "123456" stays, the 7 after it rounds up, and the result is 1234.57.
  long Keep = std::min<long>(Precision, long(Exponent) + Decimals);
  if (MaybeTie(All, Keep)) {
    // The longer print can show 4999... where the shorter one showed 5000..., and then the value
    // rounds down. All and Exponent are both refilled, so Keep is worked out again.
    PrintDigits(Abs, 60, All, Exponent);
    Keep = std::min<long>(Precision, long(Exponent) + Decimals);
  }
  // The first significant digit lies at least one place beyond the first dropped one, so the value
  // rounds to zero: 0.0004 with two decimals has Exponent -3 and Keep -1. Keep 0 goes on, because
  // 0.006 must still round up to 0.01.
  if (Keep < 0) return R;
  // Looking at one digit is enough for half away from zero, as the sign is kept apart and the
  // digits are those of the absolute value.
  const bool RoundUp = size_t(Keep) < All.size() && All[size_t(Keep)] >= '5';
  All.resize(std::min(size_t(Keep), All.size()));
  if (RoundUp) {
    // Carries through trailing nines. 9.99 to one decimal keeps "99", which turns into "00" and
    // runs off the front.
    int I = int(All.size()) - 1;
    for (; I >= 0 && All[size_t(I)] == '9'; --I) All[size_t(I)] = '0';
    if (I >= 0) {
      ++All[size_t(I)];
    } else {
      // The carry left the front, so a new leading 1 moves the point by one: "00" becomes "100"
      // with Exponent 2, that is 10. This also serves Keep 0, where All is empty: 0.006 becomes
      // "1" with Exponent -1, that is 0.01.
      All.insert(All.begin(), '1');
      ++Exponent;
    }
  }
  while (!All.empty() && All.back() == '0') All.pop_back();
  // A value rounded away to nothing returns before the sign is set, so -0.001 with two decimals
  // shows as "0.00" without a minus.
  if (All.empty()) return R;
  R.Negative = std::signbit(Value);
  R.Exponent = Exponent;
  R.Digits = std::move(All);
  return R;
}

char DigitAt(const TFloatRec& R, int Index) {
  // Positions outside Digits read as '0'. The callers rely on this for the zeros between the point
  // and the first digit as well as for trailing zeros.
  return Index >= 0 && Index < int(R.Digits.size()) ? R.Digits[size_t(Index)] : '0';
}

// Decides whether a positive exponent gets a plus sign: FormatGeneral writes "1E20",
// FormatExponent "1E+20".
enum class TExpSign : uint8_t { NegativeOnly, Always };

void AppendExponent(std::string& S, int Exponent, int MinDigits, TExpSign Sign) {
  S.push_back('E');
  if (Exponent < 0) S.push_back('-');
  else if (Sign == TExpSign::Always) S.push_back('+');
  std::string Num = std::to_string(std::abs(Exponent));
  // The zeros go between the sign and the number, so 3 with MinDigits 3 gives "E+003". MinDigits 0
  // adds none.
  if (int(Num.size()) < MinDigits) S.append(size_t(MinDigits) - Num.size(), '0');
  S += Num;
}

// The integer part (at least "0") and Decimals digits after the point; Decimals < 0 means
// as many as the value has.
void AppendFixed(std::string& S, const TFloatRec& R, int Decimals, char Thousands) {
  // Writes the digits without a sign; the callers put a minus or parentheses around them.
  // Thousands 0 turns grouping off.
  std::string Int;
  for (int I = 0; I < std::max(R.Exponent, 1); ++I) Int.push_back(R.Exponent > 0 ? DigitAt(R, I) : '0');
  if (Thousands) {
    // Goes from right to left so that an insertion does not shift the places still to come:
    // "1234567" gets separators at 4 and then 1, giving "1,234,567" with a comma.
    for (int I = int(Int.size()) - 3; I > 0; I -= 3) Int.insert(size_t(I), 1, Thousands);
  }
  S += Int;
  // The digits beyond the integer part: 1234.5 has 5 - 4 = 1 and 0.05 has 1 + 1 = 2, while 1200,
  // stored as "12" with Exponent 4, gives -2 and so none.
  if (Decimals < 0) Decimals = std::max(0, int(R.Digits.size()) - R.Exponent);
  if (Decimals == 0) return;
  S.push_back(DecimalSeparator);
  // For 0.05 the first index is -1, which DigitAt reads as '0', and the next is 0, the 5.
  for (int I = 0; I < Decimals; ++I) S.push_back(DigitAt(R, R.Exponent + I));
}

std::string FormatGeneral(const TFloatRec& R, int Precision, int ExpDigits) {
  if (R.Digits.empty()) return "0";
  std::string S = R.Negative ? "-" : "";
  // Plain notation holds while the integer part fits in Precision digits and at most three zeros
  // follow the point: 0.0001 has Exponent -3 and stays as it is, 0.00001 has -4 and becomes
  // "1E-5".
  if (R.Exponent > Precision || R.Exponent < -3) {
    S.push_back(R.Digits[0]);
    if (R.Digits.size() > 1) {
      S.push_back(DecimalSeparator);
      S.append(R.Digits, 1);
    }
    // One digit stands before the point here, so the exponent shown is one less than that of
    // 0.Digits.
    AppendExponent(S, R.Exponent - 1, ExpDigits, TExpSign::NegativeOnly);
  } else {
    AppendFixed(S, R, -1, 0);
  }
  return S;
}

std::string FormatExponent(const TFloatRec& R, int Precision, int ExpDigits) {
  std::string S = R.Negative ? "-" : "";
  // Zero has no digits, so DigitAt supplies '0' here and after the point, and the exponent is set
  // to 0 below. Precision counts the digit before the point too.
  S.push_back(DigitAt(R, 0));
  if (Precision > 1) {
    S.push_back(DecimalSeparator);
    for (int I = 1; I < Precision; ++I) S.push_back(DigitAt(R, I));
  }
  AppendExponent(S, R.Digits.empty() ? 0 : R.Exponent - 1, ExpDigits, TExpSign::Always);
  return S;
}

locale_t CLocale() {
  // Created at the first call and kept for the life of the program. It makes the parser expect '.'
  // whatever locale the process has set.
  static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return Locale;
}

// Optional sign, digits with an optional point (at least one digit), an optional exponent.
bool IsDecimalFloat(std::string_view S) {
  // This check comes before strtold_l, which by itself would also take hexadecimal floats and
  // "infinity" and would stop quietly at trailing text.
  size_t I = 0;
  const size_t N = S.size();
  if (I < N && (S[I] == '+' || S[I] == '-')) ++I;
  size_t Digits = 0;
  for (; I < N && S[I] >= '0' && S[I] <= '9'; ++I) ++Digits;
  if (I < N && S[I] == '.')
    for (++I; I < N && S[I] >= '0' && S[I] <= '9'; ++I) ++Digits;
  // Digits on either side of the point will do, so "5." and ".5" pass while "." and "-" do not.
  if (Digits == 0) return false;
  if (I < N && (S[I] == 'e' || S[I] == 'E')) {
    ++I;
    if (I < N && (S[I] == '+' || S[I] == '-')) ++I;
    size_t ExpDigits = 0;
    for (; I < N && S[I] >= '0' && S[I] <= '9'; ++I) ++ExpDigits;
    if (ExpDigits == 0) return false;
  }
  return I == N;
}

}  // namespace

std::string FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits) {
  // These have no decimal digits, so they must leave before the digit routines run.
  if (std::isnan(Value)) return "Nan";
  if (std::isinf(Value)) return Value < 0 ? "-Inf" : "Inf";
  // With at most 20 digits kept, the rounding digit lies within the 25 that FloatToDecimal prints
  // first.
  Precision = std::clamp(Precision, 1, 20);
  switch (Format) {
    // For ffGeneral and ffExponent, Digits is the minimum number of exponent digits; for the
    // formats below it is the number of decimals.
    case ffGeneral:
      return FormatGeneral(FloatToDecimal(Value, Precision, UnlimitedDecimals), Precision,
                           std::clamp(Digits, 0, 4));
    case ffExponent:
      return FormatExponent(FloatToDecimal(Value, Precision, UnlimitedDecimals), Precision,
                            std::clamp(Digits, 0, 4));
    case ffFixed:
    case ffNumber:
    case ffCurrency: break;
  }
  Digits = std::clamp(Digits, 0, 18);
  const TFloatRec R = FloatToDecimal(Value, Precision, Digits);
  // The integer part needs more digits than Precision allows, so the value is shown with an
  // exponent instead of invented zeros: 1e20 with precision 18 gives "1E20".
  if (R.Exponent > Precision) return FormatGeneral(R, Precision, 0);
  std::string Number;
  // Number carries no sign yet, so a negative currency amount can be put in parentheses and the
  // others get a minus.
  AppendFixed(Number, R, Digits, Format == ffFixed ? 0 : ThousandSeparator);
  if (Format == ffCurrency)
    return R.Negative ? "(" + std::string(CurrencyString) + Number + ")" : CurrencyString + Number;
  return R.Negative ? "-" + Number : Number;
}

// Fifteen digits hide the binary remainder of a double: 0.1 shows as "0.1". Values that differ
// beyond the fifteenth digit give the same text.
std::string FloatToStr(Extended Value) { return FloatToStrF(Value, ffGeneral, 15, 0); }

bool TryStrToFloat(std::string_view S, Extended& Value) {
  const std::string_view T = TrimView(S);
  // Takes back the special texts that FloatToStrF writes, in either letter case.
  if (SameText(T, "Nan")) {
    Value = std::numeric_limits<Extended>::quiet_NaN();
    return true;
  }
  if (SameText(T, "Inf") || SameText(T, "+Inf") || SameText(T, "-Inf")) {
    Value = T[0] == '-' ? -std::numeric_limits<Extended>::infinity()
                        : std::numeric_limits<Extended>::infinity();
    return true;
  }
  if (!IsDecimalFloat(T)) return false;
  // A string_view need not end in a zero byte, which strtold_l relies on, hence the copy.
  const std::string Text(T);
  const Extended V = strtold_l(Text.c_str(), nullptr, CLocale());
  if (std::isinf(V)) return false;   // beyond the range of Extended
  Value = V;
  return true;
}

bool TryStrToFloat(std::string_view S, double& Value) {
  Extended V;
  if (!TryStrToFloat(S, V)) return false;
  // A finite number too large for a double is refused rather than turned into infinity. An
  // infinity that the text itself named passes.
  if (std::isfinite(V) && std::fabs(V) > std::numeric_limits<double>::max()) return false;
  Value = double(V);
  return true;
}

Extended StrToFloat(std::string_view S) {
  Extended V;
  if (!TryStrToFloat(S, V)) throw EConvertError(Format(SInvalidFloat, S));
  return V;
}

Extended StrToFloatDef(std::string_view S, Extended Default) {
  Extended V;
  return TryStrToFloat(S, V) ? V : Default;
}

// ---------------------------------------------------------------------------------------------
// Letter case. Every letter we map has both cases in the two-byte range of UTF-8, so mapping
// keeps the byte length and positions: comparisons and searches can work on mapped copies.

namespace {

bool InRange(char32_t C, char32_t Lo, char32_t Hi) { return C >= Lo && C <= Hi; }

// Latin Extended-A alternates the cases; in these two runs the upper-case letter is odd.
bool OddIsUpperLatinA(char32_t C) { return InRange(C, 0x139, 0x148) || InRange(C, 0x179, 0x17E); }
// 0x130 and 0x131, the dotted capital and the dotless small i, are left out because their partners
// are one-byte ASCII letters, and mapping them would change the length of the text.
bool PairedLatinA(char32_t C) {
  return (InRange(C, 0x100, 0x137) && C != 0x130 && C != 0x131) || InRange(C, 0x14A, 0x177) ||
         OddIsUpperLatinA(C);
}
// In these runs the upper-case letter is the even one and its lower case follows it.
bool PairedCyrillic(char32_t C) { return InRange(C, 0x460, 0x481) || InRange(C, 0x48A, 0x4BF); }

char32_t UpperOf(char32_t C) {
  if (InRange(C, 'a', 'z')) return C - 32;
  if (C < 0x80) return C;
  // 0xF7 is the division sign in the midst of the letters. 0xFF, next, has its upper case far away
  // at 0x178.
  if (InRange(C, 0xE0, 0xFE) && C != 0xF7) return C - 32;
  if (C == 0xFF) return 0x178;
  if (PairedLatinA(C)) {
    // The lower-case letter follows its upper case, so stepping back by one is right for both
    // parities: 0x101 gives 0x100 and 0x13A gives 0x139.
    const bool IsLower = OddIsUpperLatinA(C) ? (C & 1) == 0 : (C & 1) == 1;
    return IsLower ? C - 1 : C;
  }
  if (InRange(C, 0x3B1, 0x3C1) || InRange(C, 0x3C3, 0x3CB)) return C - 32;
  // The final sigma shares its capital with the ordinary sigma 0x3C3. Upper case therefore makes
  // the two equal, and lower-casing the capital gives 0x3C3 back, not this one.
  if (C == 0x3C2) return 0x3A3;
  if (C == 0x3AC) return 0x386;
  if (InRange(C, 0x3AD, 0x3AF)) return C - 37;
  if (C == 0x3CC) return 0x38C;
  if (InRange(C, 0x3CD, 0x3CE)) return C - 63;
  if (InRange(C, 0x430, 0x44F)) return C - 32;
  if (InRange(C, 0x450, 0x45F)) return C - 80;
  if (PairedCyrillic(C) && (C & 1) == 1) return C - 1;
  return C;
}

// Reverses UpperOf range by range, apart from the final sigma, so a change to one needs the
// matching change in the other. Characters without a partner come back unchanged.
char32_t LowerOf(char32_t C) {
  if (InRange(C, 'A', 'Z')) return C + 32;
  if (C < 0x80) return C;
  // 0xD7 is the multiplication sign, which sits among the capitals.
  if (InRange(C, 0xC0, 0xDE) && C != 0xD7) return C + 32;
  if (C == 0x178) return 0xFF;
  if (PairedLatinA(C)) {
    const bool IsUpper = OddIsUpperLatinA(C) ? (C & 1) == 1 : (C & 1) == 0;
    return IsUpper ? C + 1 : C;
  }
  if (InRange(C, 0x391, 0x3A1) || InRange(C, 0x3A3, 0x3AB)) return C + 32;
  if (C == 0x386) return 0x3AC;
  if (InRange(C, 0x388, 0x38A)) return C + 37;
  if (C == 0x38C) return 0x3CC;
  if (InRange(C, 0x38E, 0x38F)) return C + 63;
  if (InRange(C, 0x410, 0x42F)) return C + 32;
  if (InRange(C, 0x400, 0x40F)) return C + 80;
  if (PairedCyrillic(C) && (C & 1) == 0) return C + 1;
  return C;
}

// The code point at S[I] when it is a two-byte sequence, else 0 with Length the bytes to pass:
// ASCII, longer sequences and stray bytes are never mapped here (every mapped letter keeps two
// bytes, so a text maps in place). Inlined: the case mapping and AnsiCompareText call it for every
// character, and a call each costs them half their speed on non-ASCII text.
[[gnu::always_inline]] inline char32_t TwoByteLetterAt(std::string_view S, size_t I, size_t& Length) {
  if (static_cast<unsigned char>(S[I]) < 0x80) {
    Length = 1;
    return 0;
  }
  size_t Next = I;
  const char32_t C = NextUtf8CodePoint(S, Next);
  Length = Next - I;
  // Any two-byte code point is returned, letter or not; UpperOf and LowerOf hand back those they
  // do not know.
  return Length == 2 ? C : 0;
}

template <class Map> std::string MapLetters(std::string_view S, Map M) {
  std::string R(S);
  for (size_t I = 0, Length; I < R.size(); I += Length) {
    if (const char32_t Letter = TwoByteLetterAt(R, I, Length)) {
      char Bytes[4] = {};
      EncodeUtf8(M(Letter), Bytes);
      R[I] = Bytes[0];
      R[I + 1] = Bytes[1];
    } else if (static_cast<unsigned char>(R[I]) < 0x80) {
      R[I] = char(M(char32_t(R[I])));
    }
  }
  return R;
}

// Brings a result of any size down to -1, 0 or 1.
int Sign(int V) { return (V > 0) - (V < 0); }

}  // namespace

std::string UpperCase(std::string_view S) {
  std::string R(S);
  for (char& C : R) C = AsciiUpper(C);
  return R;
}

std::string LowerCase(std::string_view S) {
  std::string R(S);
  for (char& C : R) C = AsciiLower(C);
  return R;
}

std::string AnsiUpperCase(std::string_view S) { return MapLetters(S, UpperOf); }
std::string AnsiLowerCase(std::string_view S) { return MapLetters(S, LowerOf); }

// The bytes compare as unsigned values, so the order of UTF-8 texts is that of their code points.
int CompareStr(std::string_view A, std::string_view B) { return Sign(A.compare(B)); }

int CompareText(std::string_view A, std::string_view B) {
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII whatever the sign of char is.
    const auto CA = static_cast<unsigned char>(AsciiUpper(A[I]));
    const auto CB = static_cast<unsigned char>(AsciiUpper(B[I]));
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  // One text is the start of the other, ASCII case aside, and the shorter sorts first.
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

bool SameText(std::string_view A, std::string_view B) {
  return A.size() == B.size() && CompareText(A, B) == 0;
}

namespace {

// The bytes of AnsiUpperCase(S) one at a time, without building the string: comparisons run
// inside every sorted list and lookup.
class TUpperBytes {
public:
  explicit TUpperBytes(std::string_view S) : FText(S) {}
  // The end needs both: no text left to decode and no decoded bytes left to hand out.
  bool AtEnd() const { return FPos >= FText.size() && FNext == FCount; }
  unsigned char Next() {
    // Must not be called once AtEnd is true, since Decode reads the character at FPos without a
    // check.
    if (FNext == FCount) Decode();
    return static_cast<unsigned char>(FBytes[FNext++]);
  }

private:
  // The next character's bytes, upper-cased where it is a letter that maps.
  void Decode() {
    size_t Length;
    const char32_t Letter = TwoByteLetterAt(FText, FPos, Length);
    const char First = FText[FPos];
    if (Letter) {
      FCount = EncodeUtf8(UpperOf(Letter), FBytes);
    } else if (Length == 1) {
      // A single byte is either ASCII, which is mapped here, or a stray byte, which passes through
      // so that malformed text still has a fixed order.
      FBytes[0] = static_cast<unsigned char>(First) < 0x80 ? AsciiUpper(First) : First;
      FCount = 1;
    } else {
      FCount = int(FText.copy(FBytes, Length, FPos));
    }
    FPos += Length;
    FNext = 0;
  }

  std::string_view FText;
  size_t FPos = 0;
  // Holds the current character; the bytes from FNext up to FCount are still to be handed out.
  // Both start at 0, so the first Next decodes.
  char FBytes[4] = {};
  int FCount = 0, FNext = 0;
};

}  // namespace

int AnsiCompareText(std::string_view A, std::string_view B) {
  // Identifiers and most texts are ASCII: compare that part byte by byte first. Where it ends,
  // both texts are at the start of a character.
  size_t I = 0;
  for (const size_t N = std::min(A.size(), B.size()); I < N; ++I) {
    const auto CA = static_cast<unsigned char>(A[I]), CB = static_cast<unsigned char>(B[I]);
    // Or-ing the two bytes finds a non-ASCII byte in either text with one test.
    if ((CA | CB) >= 0x80) break;
    if (CA == CB) continue;
    const auto UA = static_cast<unsigned char>(AsciiUpper(char(CA)));
    const auto UB = static_cast<unsigned char>(AsciiUpper(char(CB)));
    // The order is that of the upper-case bytes, the same that TUpperBytes uses below, so both
    // parts of the comparison agree. It puts '_' after the letters: 'Z' is 0x5A and '_' is 0x5F.
    if (UA != UB) return UA < UB ? -1 : 1;
  }
  // Takes over at the first non-ASCII byte or at the end of the shorter text, where one side may
  // start out empty and sorts first.
  TUpperBytes UA(A.substr(I)), UB(B.substr(I));
  while (!UA.AtEnd() && !UB.AtEnd()) {
    const unsigned char CA = UA.Next(), CB = UB.Next();
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  return UA.AtEnd() ? (UB.AtEnd() ? 0 : -1) : 1;
}

bool AnsiSameText(std::string_view A, std::string_view B) {
  // Texts of different length cannot be equal, since mapping the case keeps the byte length; this
  // spares the comparison.
  return A.size() == B.size() && AnsiCompareText(A, B) == 0;
}

int AnsiCompareStr(std::string_view A, std::string_view B) {
  // Case decides only between texts that are otherwise equal, so "a" sorts before "A" and both
  // sort before "b".
  if (const int ByText = AnsiCompareText(A, B); ByText != 0) return ByText;
  // Equal without case, so both hold the same letters at the same byte positions.
  for (size_t I = 0, Len; I < A.size(); I += Len) {
    const char32_t Letter = TwoByteLetterAt(A, I, Len);
    if (A.substr(I, Len) != B.substr(I, Len)) {
      // TwoByteLetterAt returns 0 for ASCII, so the byte itself is the character then. The text
      // that has the lower-case letter at the first difference comes first.
      const char32_t C = Letter ? Letter : char32_t(static_cast<unsigned char>(A[I]));
      return LowerOf(C) == C ? -1 : 1;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Text

std::string Trim(std::string_view S) { return std::string(TrimView(S)); }

std::string TrimLeft(std::string_view S) {
  while (!S.empty() && IsBlank(S.front())) S.remove_prefix(1);
  return std::string(S);
}

std::string TrimRight(std::string_view S) {
  while (!S.empty() && IsBlank(S.back())) S.remove_suffix(1);
  return std::string(S);
}

std::string QuotedStr(std::string_view S) { return AnsiQuotedStr(S, '\''); }

std::string AnsiQuotedStr(std::string_view S, char Quote) {
  // The quote character is doubled inside the text, so that AnsiExtractQuotedStr can tell it from
  // the closing one: it's becomes 'it''s'.
  std::string R(1, Quote);
  for (char C : S) {
    R.push_back(C);
    if (C == Quote) R.push_back(C);
  }
  R.push_back(Quote);
  return R;
}

std::string AnsiExtractQuotedStr(std::string_view& Text, char Quote) {
  // Without an opening quote the result is empty and Text does not move, so a caller can tell this
  // from an empty quoted string, which does advance it.
  if (Text.empty() || Text[0] != Quote) return {};
  std::string R;
  size_t I = 1;
  // From 'a''b',c this returns a'b and leaves ,c in Text. Without a closing quote the rest of the
  // text is taken.
  for (; I < Text.size(); ++I) {
    if (Text[I] != Quote) {
      R.push_back(Text[I]);
    } else if (I + 1 < Text.size() && Text[I + 1] == Quote) {
      R.push_back(Quote);
      ++I;
    } else {
      ++I;
      break;
    }
  }
  Text.remove_prefix(std::min(I, Text.size()));
  return R;
}

std::string AnsiDequotedStr(std::string_view S, char Quote) {
  // Unquoted text comes back as it is. S is this function's own copy of the view, so advancing it
  // does not reach the caller, and anything after the closing quote is dropped.
  if (S.empty() || S[0] != Quote) return std::string(S);
  return AnsiExtractQuotedStr(S, Quote);
}

std::string StringReplace(std::string_view S, std::string_view OldPattern,
                          std::string_view NewPattern, TReplaceFlags Flags) {
  // An empty pattern would be found at From without moving it on, and replacing all would not end.
  if (OldPattern.empty()) return std::string(S);
  const bool IgnoreCase = (Flags & rfIgnoreCase) != 0;
  // The search runs on upper-cased copies while the output is cut from S itself. The offsets agree
  // because the mapping keeps byte positions, so unreplaced text retains its case.
  const std::string Text = IgnoreCase ? AnsiUpperCase(S) : std::string(S);
  const std::string Pattern = IgnoreCase ? AnsiUpperCase(OldPattern) : std::string(OldPattern);
  std::string R;
  size_t From = 0;
  while (From <= Text.size()) {
    const size_t At = Text.find(Pattern, From);
    if (At == std::string::npos) break;
    R.append(S.substr(From, At - From));
    R.append(NewPattern);
    // Goes on behind the match in the source, so the inserted text is not searched again:
    // replacing "a" by "aa" in "aa" gives "aaaa" and ends.
    From = At + Pattern.size();
    if ((Flags & rfReplaceAll) == 0) break;
  }
  R.append(S.substr(std::min(From, S.size())));
  return R;
}

bool IsValidIdent(std::string_view Ident, TAllowDots AllowDots) {
  auto Letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  auto Digit = [](char C) { return C >= '0' && C <= '9'; };
  // True while the next character has to begin a part, where neither a digit nor a dot may stand.
  // This refuses "1a", ".a" and "a..b".
  bool PartStart = true;
  for (char C : Ident) {
    if (C == '.' && AllowDots == TAllowDots::Yes && !PartStart) {
      PartStart = true;
    } else if (Letter(C) || (Digit(C) && !PartStart)) {
      PartStart = false;
    } else {
      return false;
    }
  }
  // Still at the start of a part means the text was empty or ended in a dot.
  return !PartStart;
}

std::string BoolToStr(bool Value, bool UseBoolStrs) {
  if (UseBoolStrs) return Value ? "True" : "False";
  return Value ? "-1" : "0";
}

// ---------------------------------------------------------------------------------------------
// Format

namespace {

// Expands one pattern. Run copies plain text and calls Specifier at each single '%', which reads
// the options, fetches the argument, and passes it through Convert and Pad into FOut. Pattern and
// arguments are not copied and must outlive the formatter. Run moves the result out, so an object
// serves once.
class TFormatter {
public:
  TFormatter(std::string_view Fmt, const TVarRec* Args, int ArgCount)
      : FFmt(Fmt), FArgs(Args), FArgCount(ArgCount) {}

  std::string Run() {
    while (FPos < FFmt.size()) {
      const char C = FFmt[FPos++];
      if (C != '%') {
        FOut.push_back(C);
      } else if (FPos < FFmt.size() && FFmt[FPos] == '%') {
        FOut.push_back('%');
        ++FPos;
      } else {
        Specifier();
      }
    }
    return std::move(FOut);
  }

private:
  [[noreturn]] void Invalid() const { throw EConvertError(Format(SInvalidFormat, FFmt)); }

  const TVarRec& NextArg() {
    // The check sits here because an index in the pattern can set FNext to any number, and one
    // taken from '*' can be negative.
    if (FNext < 0 || FNext >= FArgCount) throw EConvertError(Format(SArgumentMissing, FFmt));
    return FArgs[FNext++];
  }

  static bool IsInteger(const TVarRec& A) {
    return A.VType == TVarRec::vtInteger || A.VType == TVarRec::vtInt64 ||
           A.VType == TVarRec::vtUInt64;
  }

  // A number in the pattern or '*' (the next argument); false when neither is there.
  bool ReadNumber(int& Value) {
    if (FPos < FFmt.size() && FFmt[FPos] == '*') {
      ++FPos;
      // The star uses up an argument ahead of the value: "%*d" takes the width first, then the
      // number.
      const TVarRec& A = NextArg();
      if (A.VType != TVarRec::vtInteger) Invalid();
      Value = int(A.VInteger);
      return true;
    }
    if (FPos >= FFmt.size() || FFmt[FPos] < '0' || FFmt[FPos] > '9') return false;
    long V = 0;
    for (; FPos < FFmt.size() && FFmt[FPos] >= '0' && FFmt[FPos] <= '9'; ++FPos) {
      V = V * 10 + (FFmt[FPos] - '0');
      // Stops a typed number above 1048576 before V can overflow.
      if (V > 1 << 20) Invalid();
    }
    Value = int(V);
    return true;
  }

  // Reads %[index:][-][width][.precision]type, starting just behind the percent sign.
  void Specifier() {
    int Number = 0;
    // A leading number may be an index or a width; the character after it decides.
    bool HasNumber = ReadNumber(Number);
    if (HasNumber && FPos < FFmt.size() && FFmt[FPos] == ':') {
      // Later specifiers go on from here: "%1:s %s" uses arguments 1 and 2, counted from 0.
      FNext = Number;
      ++FPos;
      HasNumber = false;
    }
    bool Left = false;
    int Width = 0;
    if (HasNumber) {
      Width = Number;
    } else {
      if (FPos < FFmt.size() && FFmt[FPos] == '-') {
        Left = true;
        ++FPos;
      }
      ReadNumber(Width);
    }
    // A negative width can come from '*' and means left-aligned, like a '-' in the pattern.
    if (Width < 0) {
      Left = true;
      Width = -Width;
    }
    // -1 stands for no precision given and lets Convert choose the default of each type. A point
    // without a number, as in "%.f", means 0.
    int Precision = -1;
    if (FPos < FFmt.size() && FFmt[FPos] == '.') {
      ++FPos;
      if (!ReadNumber(Precision)) Precision = 0;
    }
    if (FPos >= FFmt.size()) Invalid();
    const char Type = char(std::tolower(static_cast<unsigned char>(FFmt[FPos++])));
    // The value is fetched last, after any arguments that stars have taken for width and
    // precision.
    Pad(Convert(Type, NextArg(), Precision), Width, Left);
  }

  std::string Convert(char Type, const TVarRec& A, int Precision) {
    switch (Type) {
      case 'd': return Decimal(A, Precision);
      case 'u': return Unsigned(A, Precision);
      case 'x':
        if (!IsInteger(A)) Invalid();
        // For integers the precision is the minimum number of digits.
        return IntToHexBits(Bits(A), std::max(Precision, 1));
      case 'e': return Float(A, ffExponent, Precision < 0 ? 15 : Precision, 3);
      // A precision of 18 significant digits goes with the decimals; larger numbers switch to an
      // exponent in FloatToStrF.
      case 'f': return Float(A, ffFixed, 18, Precision < 0 ? 2 : Precision);
      case 'g': return Float(A, ffGeneral, Precision < 0 ? 15 : Precision, 0);
      case 'n': return Float(A, ffNumber, 18, Precision < 0 ? 2 : Precision);
      case 'm': return Float(A, ffCurrency, 18, Precision < 0 ? CurrencyDecimals : Precision);
      case 'p':
        if (A.VType != TVarRec::vtPointer) Invalid();
        // Two hex digits for each byte, so pointers have the same width.
        return IntToHexBits(reinterpret_cast<uintptr_t>(A.VPointer), int(2 * sizeof(void*)));
      case 's': return String(A, Precision);
      default: Invalid();
    }
  }

  // The argument's bits in the width of its type: a negative int shows as 32 bits.
  static uint64_t Bits(const TVarRec& A) {
    // Without the step through uint32_t, -1 as an int would be sign-extended and show sixteen F
    // digits instead of eight.
    return A.VType == TVarRec::vtInteger ? uint64_t(uint32_t(A.VInteger)) : uint64_t(A.VInteger);
  }

  // Takes digits without a sign; Decimal puts the minus in front afterwards, so -42 with "%.5d"
  // gives "-00042".
  static std::string ZeroPad(std::string Digits, int Precision) {
    if (int(Digits.size()) < Precision) Digits.insert(0, size_t(Precision) - Digits.size(), '0');
    return Digits;
  }

  std::string Decimal(const TVarRec& A, int Precision) {
    if (!IsInteger(A)) Invalid();
    // The unsigned value travels in the bits of the signed VInteger and is read back as unsigned
    // here.
    if (A.VType == TVarRec::vtUInt64) return ZeroPad(std::to_string(uint64_t(A.VInteger)), Precision);
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    const uint64_t Magnitude = A.VInteger < 0 ? ~uint64_t(A.VInteger) + 1 : uint64_t(A.VInteger);
    return (A.VInteger < 0 ? "-" : "") + ZeroPad(std::to_string(Magnitude), Precision);
  }

  std::string Unsigned(const TVarRec& A, int Precision) {
    if (!IsInteger(A)) Invalid();
    return ZeroPad(std::to_string(Bits(A)), Precision);
  }

  std::string Float(const TVarRec& A, TFloatFormat F, int Precision, int Digits) {
    // Integers are not converted: an int given to "%f" raises EConvertError.
    if (A.VType != TVarRec::vtExtended) Invalid();
    return FloatToStrF(A.VExtended, F, Precision, Digits);
  }

  std::string String(const TVarRec& A, int Precision) {
    std::string S;
    if (A.VType == TVarRec::vtString) S = std::string(A.VString);
    else if (A.VType == TVarRec::vtChar) S = std::string(1, char(A.VInteger));
    else Invalid();
    // Cuts at a character boundary: "%.2s" keeps both two-byte letters of "äö", four bytes in all.
    if (Precision >= 0) S.resize(ByteLengthOfChars(S, size_t(Precision)));
    return S;
  }

  // Widths and precisions count characters, not the bytes of their UTF-8 sequences.
  static size_t CharCount(std::string_view S) {
    return size_t(std::count_if(S.begin(), S.end(), [](char C) { return !IsUtf8Continuation(C); }));
  }
  static size_t ByteLengthOfChars(std::string_view S, size_t Chars) {
    size_t I = 0;
    for (size_t Seen = 0; I < S.size(); ++I) {
      // Seen goes up at the first byte of each character, so the loop stops where character number
      // Chars, counted from 0, begins. The continuation bytes of the last kept character are
      // thereby included.
      if (!IsUtf8Continuation(S[I]) && Seen++ == Chars) break;
    }
    return I;
  }

  void Pad(const std::string& S, int Width, bool Left) {
    // Compares before subtracting, since the unsigned difference would wrap for a text wider than
    // Width. Such a text is written whole.
    const size_t Fill = size_t(Width) > CharCount(S) ? size_t(Width) - CharCount(S) : 0;
    if (!Left) FOut.append(Fill, ' ');
    FOut += S;
    if (Left) FOut.append(Fill, ' ');
  }

  std::string_view FFmt;
  const TVarRec* FArgs;
  int FArgCount;
  size_t FPos = 0;
  int FNext = 0;
  std::string FOut;
};

}  // namespace

std::string FormatBuf(std::string_view Fmt, const TVarRec* Args, int ArgCount) {
  return TFormatter(Fmt, Args, ArgCount).Run();
}

// ---------------------------------------------------------------------------------------------
// File names

namespace {

// Both slashes count, so names written with backslashes are split as well.
bool IsDelimiter(char C) { return C == '/' || C == '\\'; }

size_t LastDelimiter(std::string_view S) { return S.find_last_of("/\\"); }

// Where the extension of the name part starts; npos when it has none.
size_t ExtensionStart(std::string_view FileName) {
  const size_t Delim = LastDelimiter(FileName);
  const size_t Dot = FileName.rfind('.');
  // A dot before the last delimiter belongs to a directory: "a.b/c" has no extension. A leading
  // dot does count, so ".profile" is all extension.
  return Dot != std::string_view::npos && (Delim == std::string_view::npos || Dot > Delim)
             ? Dot
             : std::string_view::npos;
}

}  // namespace

bool IsPathDelimiter(std::string_view S, int Index) {
  return Index >= 0 && size_t(Index) < S.size() && IsDelimiter(S[size_t(Index)]);
}

std::string ExtractFilePath(std::string_view FileName) {
  const size_t Delim = LastDelimiter(FileName);
  // The delimiter stays at the end, so that path and ExtractFileName together give the full name
  // again.
  return Delim == std::string_view::npos ? std::string() : std::string(FileName.substr(0, Delim + 1));
}

std::string ExtractFileDir(std::string_view FileName) {
  const size_t Delim = LastDelimiter(FileName);
  if (Delim == std::string_view::npos) return {};
  // The delimiter stays where it is the root: "/x" → "/", "C:\x" → "C:\".
  const bool KeepDelimiter = Delim == 0 || IsDelimiter(FileName[Delim - 1]) || FileName[Delim - 1] == ':';
  return std::string(FileName.substr(0, KeepDelimiter ? Delim + 1 : Delim));
}

std::string ExtractFileName(std::string_view FileName) {
  const size_t Delim = LastDelimiter(FileName);
  return std::string(Delim == std::string_view::npos ? FileName : FileName.substr(Delim + 1));
}

std::string ExtractFileExt(std::string_view FileName) {
  const size_t Dot = ExtensionStart(FileName);
  return Dot == std::string_view::npos ? std::string() : std::string(FileName.substr(Dot));
}

std::string ChangeFileExt(std::string_view FileName, std::string_view Extension) {
  const size_t Dot = ExtensionStart(FileName);
  // Without an extension Dot is npos and substr takes the whole name, so Extension is appended.
  // Extension brings its own dot: "a.txt" with ".bak" gives "a.bak".
  return std::string(FileName.substr(0, Dot)) + std::string(Extension);
}

std::string ExpandFileName(std::string_view FileName) {
  if (FileName.empty()) return {};
  std::error_code Ec;
  fs::path P = fs::absolute(fs::path(FileName), Ec);
  // Where no absolute path can be formed, the name is still normalised as given.
  if (Ec) P = fs::path(FileName);
  std::string R = P.lexically_normal().string();
  // Normalising "a/b/.." leaves a slash at the end. It goes unless the caller wrote a delimiter
  // there, and the root "/" keeps its own.
  if (!IsDelimiter(FileName.back()) && R.size() > 1 && R.back() == '/') R.pop_back();
  return R;
}

std::string IncludeTrailingPathDelimiter(std::string_view S) {
  // An empty name stays empty: a file name appended to it then names the current directory,
  // not the root.
  if (S.empty() || IsDelimiter(S.back())) return std::string(S);
  return std::string(S) + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(std::string_view S) {
  // A lone delimiter is the root and stays. One delimiter is removed, not a run of them.
  if (S.size() > 1 && IsDelimiter(S.back())) S.remove_suffix(1);
  return std::string(S);
}

// ---------------------------------------------------------------------------------------------
// Files

bool FileExists(const std::string& FileName) {
  struct stat St;
  // stat follows symbolic links, so a link whose target is missing does not exist here. Whatever
  // is not a directory counts as a file, devices included.
  return !FileName.empty() && ::stat(FileName.c_str(), &St) == 0 && !S_ISDIR(St.st_mode);
}

bool DirectoryExists(const std::string& Directory) {
  struct stat St;
  return !Directory.empty() && ::stat(Directory.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

bool ForceDirectories(const std::string& Dir) {
  const std::string D = ExcludeTrailingPathDelimiter(Dir);
  if (D.empty()) throw EInOutError(SCannotCreateDir);
  if (DirectoryExists(D)) return true;
  std::error_code Ec;
  fs::create_directories(fs::path(D), Ec);
  // The file system has the last word rather than Ec, so a directory that another process made in
  // the meantime is a success.
  return DirectoryExists(D);
}

bool DeleteFile(const std::string& FileName) { return ::unlink(FileName.c_str()) == 0; }

bool RenameFile(const std::string& OldName, const std::string& NewName) {
  // Refuses an existing target in the same step as the rename. Unlike plain rename, this does not
  // replace a file silently.
  if (::renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  // These two errors say that the flag or the call is not supported; any other, such as an
  // existing target, is a real refusal.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse replacing by itself.
  struct stat St;
  // lstat looks at the link itself, so even a symbolic link that leads nowhere counts as an
  // existing name.
  if (::lstat(NewName.c_str(), &St) == 0) return false;
  return ::rename(OldName.c_str(), NewName.c_str()) == 0;
}

std::string GetCurrentDir() {
  std::error_code Ec;
  const fs::path P = fs::current_path(Ec);
  return Ec ? std::string() : P.string();
}

// The directory belongs to the whole process, so this changes how relative names resolve in every
// thread.
bool SetCurrentDir(const std::string& Dir) { return ::chdir(Dir.c_str()) == 0; }

std::string SysErrorMessage(int ErrorCode) {
  char Buf[256];
  // The GNU form returns the text, which need not be in Buf, so the returned pointer is what
  // counts. It is copied into the string before Buf goes away.
  return strerror_r(ErrorCode, Buf, sizeof Buf);
}

// ---------------------------------------------------------------------------------------------
// Dates and times

namespace {

constexpr double MSecsPerDay = 86400000.0;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t Y, unsigned M, unsigned D) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  Y -= M <= 2;
  // Rounds down for negative years too, where plain division would round towards zero; Yoe then
  // stays within 0 to 399.
  const int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const unsigned Yoe = unsigned(Y - Era * 400);
  // The month is 0 for March to 11 for February, and (153 * m + 2) / 5 is the number of days
  // before it: April, m = 1, gives 31.
  const unsigned Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  const unsigned Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
  // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. That
  // date gives Era 4 and Doe 135080: 584388 + 135080 - 719468 = 0.
  return Era * 146097 + int64_t(Doe) - 719468;
}

void CivilFromDays(int64_t Z, int& Year, int& Month, int& Day) {
  // Undoes DaysFromCivil step by step, with the same March-based year and the same rounding down
  // for negative days.
  Z += 719468;
  const int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const unsigned Doe = unsigned(Z - Era * 146097);
  // Takes out the leap days passed so far in the era, so that dividing by 365 gives the year
  // exactly, even on the last day of a leap year.
  const unsigned Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
  const unsigned Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
  const unsigned Mp = (5 * Doy + 2) / 153;
  Day = int(Doy - (153 * Mp + 2) / 5 + 1);
  Month = int(Mp < 10 ? Mp + 3 : Mp - 9);
  // January and February go back to the calendar year they were taken from.
  Year = int(int64_t(Yoe) + Era * 400 + (Month <= 2));
}

// Day 0 of a TDateTime is 1899-12-30, which is -25569 here; 1970-01-01 is therefore day 25569.
const int64_t DateDelta = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
  static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month has to be 1 to 12, as it indexes the table unchecked.
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

}  // namespace

TDateTime EncodeDate(int Year, int Month, int Day) {
  // The month is tested before DaysInMonth is called, which the order of the conditions
  // guarantees.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
    throw EConvertError(Format(SInvalidDate, Year, Month, Day));
  return double(DaysFromCivil(Year, unsigned(Month), unsigned(Day)) - DateDelta);
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
    throw EConvertError(Format(SInvalidTime, Hour, Min, Sec, MSec));
  // The time is a fraction of a day, below 1: noon is 43200000 / 86400000 = 0.5.
  return (((Hour * 60.0 + Min) * 60.0 + Sec) * 1000.0 + MSec) / MSecsPerDay;
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day) {
  // Truncates towards zero to match DecodeTime, which takes the fraction without its sign: -1.25
  // is 1899-12-29 at 06:00, not a moment before that day.
  CivilFromDays(int64_t(std::trunc(Date)) + DateDelta, Year, Month, Day);
}

void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec) {
  // Rounds to the nearest millisecond, since most times have no exact binary fraction and cutting
  // off could lose one.
  auto Ms = int64_t(std::llround(std::fabs(Time - std::trunc(Time)) * MSecsPerDay));
  // A fraction just below 1 can round up to a full day, which would show as hour 24; it stays at
  // 23:59:59.999.
  Ms = std::min<int64_t>(Ms, int64_t(MSecsPerDay) - 1);
  MSec = int(Ms % 1000);
  Sec = int(Ms / 1000 % 60);
  Min = int(Ms / 60000 % 60);
  Hour = int(Ms / 3600000);
}

TDateTime Now() {
  timespec Ts;
  clock_gettime(CLOCK_REALTIME, &Ts);
  std::tm Local;
  localtime_r(&Ts.tv_sec, &Local);
  // tm_year counts from 1900 and tm_mon from 0. The seconds are held to 59, because tm_sec can be
  // 60 in a leap second and EncodeTime would raise.
  return EncodeDate(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday) +
         EncodeTime(Local.tm_hour, Local.tm_min, std::min(Local.tm_sec, 59), int(Ts.tv_nsec / 1000000));
}

TDateTime Date() { return std::trunc(Now()); }
TDateTime Time() {
  // The clock is read once, so that the day taken off belongs to the same moment even at midnight.
  const TDateTime N = Now();
  return N - std::trunc(N);
}

}  // namespace fw
