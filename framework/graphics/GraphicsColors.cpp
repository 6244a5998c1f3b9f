// Colour, cursor and character-set identifiers: the tables, the conversions both ways and
// their registration with the streams, and the mapping of colours and cursors to the
// windowing layer.
#include <array>
#include <limits>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/GraphicsConsts.h"
#include "framework/win/WinUser.h"

namespace fw {

namespace {

// Maps integer values to their identifiers and back through three constant tables that share the
// same lookup templates. For each kind of value, a function builds the type info once and
// registers the two identifier functions with it, so code holding only the type info can reach the
// names. The string conversions of colours and cursors try the table first and fall back to a
// number, so a value without a name still has a text form. ColorToRGB and CursorHandle lead the
// other way, from stored values to what the windowing system understands.
struct TIdentEntry {
  int32_t Value;
  const char* Name;
};

// Identifier lookups over a table: the first entry with the value names it; names match in
// any letter case.
template <size_t N>
bool TableToIdent(const std::array<TIdentEntry, N>& Table, int32_t Value, std::string& Ident) {
  for (const TIdentEntry& E : Table)
    if (E.Value == Value) {
      Ident = E.Name;
      return true;
    }
  // Ident keeps its former content on a miss, so callers must test the result before using it.
  return false;
}

template <size_t N>
bool TableToInt(const std::array<TIdentEntry, N>& Table, std::string_view Ident, int32_t& Value) {
  for (const TIdentEntry& E : Table)
    if (SameText(E.Name, Ident)) {
      Value = E.Value;
      return true;
    }
  // Value is not written on a miss. StringToColor and StringToCursor pass an uninitialised
  // variable and rely on the false result to read the number instead.
  return false;
}

// The classic order, which the colour lists of the inspector show.
const std::array<TIdentEntry, 49> ColorTable = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clNone, "clNone"},
}};

// crSize is not listed here; IdentToCursor accepts it separately when reading.
const std::array<TIdentEntry, 22> CursorTable = {{
    {crDefault, "crDefault"},
    {crNone, "crNone"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},
    {crNo, "crNo"},
    {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
}};

// The values lie between 0 and 255 and so fit the byte behind TFontCharset, although the lookups
// work on int32_t like those of the other tables.
const std::array<TIdentEntry, 19> CharsetTable = {{
    {0, "ANSI_CHARSET"},
    {1, "DEFAULT_CHARSET"},
    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},
    {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},
    {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},
    {162, "TURKISH_CHARSET"},
    {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},
    {178, "ARABIC_CHARSET"},
    {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},
    {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
}};

// Proc receives the names in table order, so reordering a table also reorders the lists built from
// it.
template <size_t N> void ListIdents(const std::array<TIdentEntry, N>& Table, const TGetStrProc& Proc) {
  for (const TIdentEntry& E : Table) Proc(E.Name);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colours

const TTypeInfo* FwTypeInfo(TColor*) {
  // The pointer parameter has no name and is never read; it only selects the overload for the
  // type. The static local runs the lambda on the first call alone, so the converters are
  // registered once and later calls return the same pointer.
  static const TTypeInfo* Info = [] {
    const TTypeInfo* T = typinfo_detail::OrdinalType(
        "TColor", tkInteger, otSLong, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max());
    RegisterIntegerConsts(T, IdentToColor, ColorToIdent);
    return T;
  }();
  return Info;
}

bool ColorToIdent(int32_t Color, std::string& Ident) { return TableToIdent(ColorTable, Color, Ident); }

bool IdentToColor(std::string_view Ident, int32_t& Color) { return TableToInt(ColorTable, Ident, Color); }

// A colour missing from the table becomes a dollar sign and eight hex digits: 0x00123456 gives
// $00123456.
std::string ColorToString(TColor Color) {
  std::string Ident;
  if (ColorToIdent(Color, Ident)) return Ident;
  return "$" + IntToHex(int32_t(Color), 8);
}

// Names win over numbers. Text that matches no entry goes to StrToInt, which alone decides what
// happens to malformed input.
TColor StringToColor(std::string_view S) {
  int32_t Value;
  if (IdentToColor(S, Value)) return TColor(Value);
  return TColor(StrToInt(S));
}

void GetColorValues(const TGetStrProc& Proc) { ListIdents(ColorTable, Proc); }

int32_t ColorToRGB(TColor Color) {
  // A set top bit makes the value negative and marks a system colour whose low byte is the index:
  // 0x8000000F asks GetSysColor for index 15. Other values pass through unchanged, clNone included
  // if it is not negative.
  if (Color < 0) return int32_t(GetSysColor(int(Color & 0xFF)));
  return Color;
}

// ---------------------------------------------------------------------------------------------
// Cursors

const TTypeInfo* FwTypeInfo(TCursor*) {
  static const TTypeInfo* Info = [] {
    const TTypeInfo* T = typinfo_detail::OrdinalType(
        "TCursor", tkInteger, otSWord, std::numeric_limits<int16_t>::min(),
        std::numeric_limits<int16_t>::max());
    RegisterIntegerConsts(T, IdentToCursor, CursorToIdent);
    return T;
  }();
  return Info;
}

bool CursorToIdent(int32_t Cursor, std::string& Ident) {
  return TableToIdent(CursorTable, Cursor, Ident);
}

bool IdentToCursor(std::string_view Ident, int32_t& Cursor) {
  // This name is accepted on reading only. As the table lacks it, CursorToIdent never returns it
  // and GetCursorValues does not list it.
  if (SameText(Ident, "crSize")) {
    Cursor = crSize;
    return true;
  }
  return TableToInt(CursorTable, Ident, Cursor);
}

std::string CursorToString(TCursor Cursor) {
  std::string Ident;
  if (CursorToIdent(Cursor, Ident)) return Ident;
  return IntToStr(Cursor);
}

// The number is held in 32 bits until its range has been checked: 32768 is refused here, where a
// direct cast to 16 bits would have made it -32768.
TCursor StringToCursor(std::string_view S) {
  int32_t Value;
  if (IdentToCursor(S, Value)) return TCursor(Value);
  Value = StrToInt(S);
  // A wider value would wrap into some other cursor: refuse it instead.
  if (Value < std::numeric_limits<int16_t>::min() || Value > std::numeric_limits<int16_t>::max())
    throw EConvertError(Format(SInvalidCursor, S));
  return TCursor(Value);
}

void GetCursorValues(const TGetStrProc& Proc) { ListIdents(CursorTable, Proc); }

HCURSOR CursorHandle(TCursor Cursor) {
  // The drag, split and wait cursors of the classic library were its own images; the standard
  // cursors closest to them stand in.
  LPCSTR Id = nullptr;
  switch (Cursor) {
    case crDefault: case crArrow: case crDrag: case crMultiDrag: Id = IDC_ARROW; break;
    case crCross: Id = IDC_CROSS; break;
    case crIBeam: Id = IDC_IBEAM; break;
    case crSizeNESW: Id = IDC_SIZENESW; break;
    case crSizeNS: case crVSplit: Id = IDC_SIZENS; break;
    case crSizeNWSE: Id = IDC_SIZENWSE; break;
    case crSizeWE: case crHSplit: Id = IDC_SIZEWE; break;
    case crUpArrow: Id = IDC_UPARROW; break;
    case crHourGlass: case crSQLWait: Id = IDC_WAIT; break;
    case crNoDrop: case crNo: Id = IDC_NO; break;
    case crAppStart: Id = IDC_APPSTARTING; break;
    case crHelp: Id = IDC_HELP; break;
    case crHandPoint: Id = IDC_HAND; break;
    case crSizeAll: Id = IDC_SIZEALL; break;
    // crNone ends up here on purpose as well as unknown values, so callers must expect a null
    // handle and cannot tell the two apart by it.
    default: return nullptr;
  }
  // A null instance makes LoadCursor look among the predefined system cursors. Those are shared,
  // so the caller must not destroy the handle.
  return LoadCursor(nullptr, Id);
}

// ---------------------------------------------------------------------------------------------
// Character sets

const TTypeInfo* FontCharsetTypeInfo() {
  static const TTypeInfo* Info = [] {
    // The converters are registered with the info TypeAlias returns, not with the one of uint8_t,
    // because the names belong to character sets and not to bytes in general. TFont publishes its
    // Charset property with this info.
    const TTypeInfo* T = TypeAlias(TypeInfoOf<uint8_t>(), "TFontCharset");
    RegisterIntegerConsts(T, IdentToCharset, CharsetToIdent);
    return T;
  }();
  return Info;
}

bool CharsetToIdent(int32_t Charset, std::string& Ident) {
  return TableToIdent(CharsetTable, Charset, Ident);
}

bool IdentToCharset(std::string_view Ident, int32_t& Charset) {
  return TableToInt(CharsetTable, Ident, Charset);
}

}  // namespace fw
