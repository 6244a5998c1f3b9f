// The exception family and the system utilities the framework and the system use: text
// conversions, upper-casing, a Format subset, file-name helpers.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/System.h"

namespace fw {

// Base of every error the framework raises; Message() is the text shown to people.
class Exception : public std::exception {
public:
  explicit Exception(std::string AMessage) : FMessage(std::move(AMessage)) {}
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string AMessage) { FMessage = std::move(AMessage); }
  const char* what() const noexcept override { return FMessage.c_str(); }
private:
  std::string FMessage;
};

#define FW_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {             \
  public:                                \
    using Base::Base;                    \
  };

FW_DECLARE_EXCEPTION(EConvertError, Exception)
FW_DECLARE_EXCEPTION(EInvalidOperation, Exception)
FW_DECLARE_EXCEPTION(EListError, Exception)
FW_DECLARE_EXCEPTION(EStringListError, Exception)
FW_DECLARE_EXCEPTION(EFilerError, Exception)
FW_DECLARE_EXCEPTION(EReadError, EFilerError)
FW_DECLARE_EXCEPTION(EWriteError, EFilerError)
FW_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
FW_DECLARE_EXCEPTION(EMethodNotFound, EFilerError)
FW_DECLARE_EXCEPTION(EInvalidImage, EFilerError)
FW_DECLARE_EXCEPTION(EParserError, Exception)
FW_DECLARE_EXCEPTION(EStreamError, Exception)
FW_DECLARE_EXCEPTION(EFOpenError, EStreamError)
FW_DECLARE_EXCEPTION(EFCreateError, EStreamError)
FW_DECLARE_EXCEPTION(EInOutError, Exception)
FW_DECLARE_EXCEPTION(ERegistryException, Exception)
FW_DECLARE_EXCEPTION(EComponentError, Exception)
FW_DECLARE_EXCEPTION(EPropertyError, Exception)
FW_DECLARE_EXCEPTION(EOleError, Exception)
FW_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
FW_DECLARE_EXCEPTION(EOutOfResources, Exception)

}  // namespace fw

// ---------------------------------------------------------------------------------------------
// Everything below: the system utilities.
//
// Sections: integers · floats · text · Format · file names and files · dates and times.
// Strings are UTF-8; identifier comparisons (SameText, CompareText) fold ASCII only, the Ansi*
// functions also fold the Latin, Greek and Cyrillic letters.

namespace fw {

using Extended = long double;

// Integers: decimal or hexadecimal ("$FF", "0xFF") with an optional sign and no blanks.

std::string IntToStr(int64_t Value);
std::string IntToHexBits(uint64_t Value, int Digits);
// At least Digits upper-case hex digits; a negative value shows its two's complement in the
// width of its own type (IntToHex(-1, 2) == "FFFFFFFF" for an int).
template <class T, class = std::enable_if_t<std::is_integral_v<T>>>
std::string IntToHex(T Value, int Digits) {
  return IntToHexBits(uint64_t(std::make_unsigned_t<T>(Value)), Digits);
}
// Raise EConvertError ("'%s' is not a valid integer value") on bad text or overflow. A hex
// literal may fill the type's unsigned range and wraps: StrToInt("$FFFFFFFF") == -1.
int StrToInt(std::string_view S);
int64_t StrToInt64(std::string_view S);
int StrToIntDef(std::string_view S, int Default);
int64_t StrToInt64Def(std::string_view S, int64_t Default);
bool TryStrToInt(std::string_view S, int& Value);
bool TryStrToInt64(std::string_view S, int64_t& Value);

// Floats. The decimal separator is always '.'.

enum TFloatFormat : uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The currency format: "$1,234.50" and "($1,234.50)".
inline constexpr const char* CurrencyString = "$";
inline constexpr int CurrencyDecimals = 2;
inline constexpr char ThousandSeparator = ',';
inline constexpr char DecimalSeparator = '.';

// ffGeneral: the shorter of fixed and scientific with Precision significant digits, trailing
//   zeros removed; scientific ("1.5E20", "1E-5") when the decimal exponent is >= Precision or
//   < -4; Digits is the least number of exponent digits (0..4).
// ffExponent: "d.dddE+xx" with Precision digits and at least Digits exponent digits.
// ffFixed, ffNumber, ffCurrency: Digits decimals (0..18), ffNumber and ffCurrency with thousand
//   separators; values with more than Precision integer digits fall back to ffGeneral.
// Precision is 1..20 (long double carries about 19 significant digits). Halves round away
// from zero. NaN gives "Nan", infinities "Inf" and "-Inf"; a value shown as zero has no sign.
std::string FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits);
std::string FloatToStr(Extended Value);   // ffGeneral with 15 digits
// Digits with an optional '.' and exponent, an optional sign, blanks around; also "Inf",
// "-Inf" and "Nan" as FloatToStr writes them. EConvertError ("'%s' is not a valid floating
// point value") otherwise, and for values beyond the range of Extended.
Extended StrToFloat(std::string_view S);
Extended StrToFloatDef(std::string_view S, Extended Default);
bool TryStrToFloat(std::string_view S, Extended& Value);
bool TryStrToFloat(std::string_view S, double& Value);

// Text.

std::string UpperCase(std::string_view S);       // ASCII letters only
std::string LowerCase(std::string_view S);
std::string AnsiUpperCase(std::string_view S);   // ASCII, Latin, Greek and Cyrillic letters
std::string AnsiLowerCase(std::string_view S);
// Ordinal comparisons: < 0, 0 or > 0. CompareText folds ASCII letters to upper case first.
int CompareStr(std::string_view A, std::string_view B);
int CompareText(std::string_view A, std::string_view B);
bool SameText(std::string_view A, std::string_view B);
// Comparisons for sorting text for people: AnsiCompareText ignores case; AnsiCompareStr orders
// as AnsiCompareText and breaks ties with the lower-case letter first ("apple" < "Apple").
int AnsiCompareText(std::string_view A, std::string_view B);
int AnsiCompareStr(std::string_view A, std::string_view B);
bool AnsiSameText(std::string_view A, std::string_view B);

// Trimming removes blanks and control characters (everything up to ' ').
std::string Trim(std::string_view S);
std::string TrimLeft(std::string_view S);
std::string TrimRight(std::string_view S);

std::string QuotedStr(std::string_view S);                  // 'it''s'
std::string AnsiQuotedStr(std::string_view S, char Quote);
// The text between the quotes, doubled quotes made single; S itself when it does not start
// with Quote. A missing closing quote takes the text up to the end.
std::string AnsiDequotedStr(std::string_view S, char Quote);
// The quoted string at the start of Text (advanced past it); empty when Text does not start
// with Quote.
std::string AnsiExtractQuotedStr(std::string_view& Text, char Quote);

enum TReplaceFlags : uint8_t { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
constexpr TReplaceFlags operator|(TReplaceFlags A, TReplaceFlags B) {
  return TReplaceFlags(unsigned(A) | unsigned(B));
}
std::string StringReplace(std::string_view S, std::string_view OldPattern,
                          std::string_view NewPattern, TReplaceFlags Flags);

enum class TAllowDots : uint8_t { No, Yes };
// Letters, digits and '_', not starting with a digit; with dots, such names joined by '.'.
bool IsValidIdent(std::string_view Ident, TAllowDots AllowDots = TAllowDots::No);
// "-1"/"0", or "True"/"False" with UseBoolStrs.
std::string BoolToStr(bool Value, bool UseBoolStrs = false);

// Format: the classic specifiers %[index:][-][width][.precision]type with type one of
//   d (integer; precision = least digits), u (unsigned), x (upper-case hex; precision = least
//   digits), e (scientific, precision 15, 3 exponent digits), f (fixed, 2 decimals),
//   g (general, 15 digits), n (fixed with thousand separators), m (currency), p (pointer),
//   s (string or char; precision = most characters) and %%. Width and precision may be '*'
//   (taken from the next argument); an index ("%0:s") chooses the argument, and those without
//   one continue after it. An argument of the wrong kind raises EConvertError ("Format '%s'
//   invalid or incompatible with argument"), a missing one "No argument for format '%s'".

// One argument of Format.
struct TVarRec {
  enum TVarType : uint8_t { vtInteger, vtInt64, vtUInt64, vtExtended, vtString, vtChar, vtPointer };
  TVarType VType = vtInteger;
  int64_t VInteger = 0;      // vtInteger, vtInt64, vtUInt64 (as its bits), vtChar
  Extended VExtended = 0;
  std::string_view VString;
  const void* VPointer = nullptr;
};

namespace sysutils_detail {
template <class T> TVarRec MakeVarRec(const T& Value) {
  using U = std::decay_t<T>;
  TVarRec R;
  static_assert(!std::is_same_v<U, bool>,
                "Format takes no Boolean: pass BoolToStr(Value, true) or an integer");
  if constexpr (std::is_same_v<U, char>) {
    R.VType = TVarRec::vtChar;
    R.VInteger = static_cast<unsigned char>(Value);
  } else if constexpr (std::is_enum_v<U>) {
    return MakeVarRec(static_cast<std::underlying_type_t<U>>(Value));
  } else if constexpr (std::is_integral_v<U>) {
    if constexpr (std::is_signed_v<U>)
      R.VType = sizeof(U) <= 4 ? TVarRec::vtInteger : TVarRec::vtInt64;
    else
      R.VType = sizeof(U) < 4 ? TVarRec::vtInteger
                              : sizeof(U) == 4 ? TVarRec::vtInt64 : TVarRec::vtUInt64;
    R.VInteger = int64_t(Value);
  } else if constexpr (std::is_floating_point_v<U>) {
    R.VType = TVarRec::vtExtended;
    R.VExtended = Value;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    R.VType = TVarRec::vtString;
    if constexpr (std::is_pointer_v<T>)
      R.VString = Value ? std::string_view(Value) : std::string_view();
    else
      R.VString = std::string_view(Value);
  } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
    R.VType = TVarRec::vtPointer;
    R.VPointer = static_cast<const void*>(Value);
  } else {
    static_assert(std::is_pointer_v<U>, "Format takes integers, floats, strings, chars and pointers");
  }
  return R;
}
}  // namespace sysutils_detail

std::string FormatBuf(std::string_view Fmt, const TVarRec* Args, int ArgCount);
template <class... A> std::string Format(std::string_view Fmt, const A&... Args) {
  if constexpr (sizeof...(A) == 0) {
    return FormatBuf(Fmt, nullptr, 0);
  } else {
    const TVarRec Recs[] = {sysutils_detail::MakeVarRec(Args)...};
    return FormatBuf(Fmt, Recs, int(sizeof...(A)));
  }
}

// File names. PathDelim is '/'; the Extract* functions and ChangeFileExt also split at '\',
// so "C:\App\Host.exe" gives the path "C:\App\" and the name "Host.exe".

inline constexpr char PathDelim = '/';
bool IsPathDelimiter(std::string_view S, int Index);     // S[Index] is '/' or '\'
std::string ExtractFilePath(std::string_view FileName);  // with the trailing delimiter
std::string ExtractFileDir(std::string_view FileName);   // without it, except for the root
std::string ExtractFileName(std::string_view FileName);
std::string ExtractFileExt(std::string_view FileName);   // ".txt", or empty
std::string ChangeFileExt(std::string_view FileName, std::string_view Extension);
// An absolute name with "." and ".." resolved, relative to the current directory.
std::string ExpandFileName(std::string_view FileName);
std::string IncludeTrailingPathDelimiter(std::string_view S);
std::string ExcludeTrailingPathDelimiter(std::string_view S);   // "/" stays "/"

bool FileExists(const std::string& FileName);        // a file, not a directory
bool DirectoryExists(const std::string& Directory);
// Creates Dir and its missing parents; false when that fails. EInOutError for an empty name.
bool ForceDirectories(const std::string& Dir);
bool DeleteFile(const std::string& FileName);
// False when NewName already exists, as the classic function does, or the rename fails.
bool RenameFile(const std::string& OldName, const std::string& NewName);
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& Dir);
// The text of an errno value, for messages that give the system's reason.
std::string SysErrorMessage(int ErrorCode);

// Dates and times: days since 1899-12-30, the time of day as the fraction.

using TDateTime = double;
// EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
TDateTime Now();     // local time
TDateTime Date();
TDateTime Time();

}  // namespace fw
