// UTF-8, the encoding of every string in the framework, and the ASCII letter case identifiers
// compare in: the one place that encodes, decodes and folds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// ---- UTF-8 ------------------------------------------------------------------------------------

inline constexpr char32_t ReplacementChar = 0xFFFD;

// True for the bytes that continue a sequence (10xxxxxx): never the start of a character.
constexpr bool IsUtf8Continuation(char Byte) { return (static_cast<unsigned char>(Byte) & 0xC0) == 0x80; }

namespace utf8_detail {
char32_t NextLongCodePoint(std::string_view Utf8, size_t& Pos);   // three and four bytes, errors
}

// The code point starting at Pos, advancing Pos past it; an ill-formed sequence (overlong,
// surrogate, above U+10FFFF, cut short) yields U+FFFD and skips its longest valid-looking prefix
// (at least one byte). Pos must be < Utf8.size(). ASCII and two-byte letters decode inline: text
// loops run through here for every character.
inline char32_t NextUtf8CodePoint(std::string_view Utf8, size_t& Pos) {
  const auto Lead = static_cast<unsigned char>(Utf8[Pos]);
  if (Lead < 0x80) {
    ++Pos;
    return Lead;
  }
  if (Lead >= 0xC2 && Lead <= 0xDF && Pos + 1 < Utf8.size() && IsUtf8Continuation(Utf8[Pos + 1])) {
    const char32_t C = (char32_t(Lead & 0x1F) << 6) | (static_cast<unsigned char>(Utf8[Pos + 1]) & 0x3F);
    Pos += 2;
    return C;
  }
  return utf8_detail::NextLongCodePoint(Utf8, Pos);
}
std::u32string DecodeUtf8(std::string_view Utf8);   // ill-formed sequences -> U+FFFD, never throws
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view Utf8);
// The length of the well-formed character at Pos (1 to 4 bytes), 0 when it is ill-formed.
size_t Utf8CharLength(std::string_view Utf8, size_t Pos);

// Writes the 1 to 4 bytes of CodePoint into Out and returns how many; surrogates and values above
// U+10FFFF become U+FFFD.
inline int EncodeUtf8(char32_t CodePoint, char (&Out)[4]) {
  if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) CodePoint = ReplacementChar;
  if (CodePoint < 0x80) {
    Out[0] = char(CodePoint);
    return 1;
  }
  if (CodePoint < 0x800) {
    Out[0] = char(0xC0 | (CodePoint >> 6));
    Out[1] = char(0x80 | (CodePoint & 0x3F));
    return 2;
  }
  if (CodePoint < 0x10000) {
    Out[0] = char(0xE0 | (CodePoint >> 12));
    Out[1] = char(0x80 | ((CodePoint >> 6) & 0x3F));
    Out[2] = char(0x80 | (CodePoint & 0x3F));
    return 3;
  }
  Out[0] = char(0xF0 | (CodePoint >> 18));
  Out[1] = char(0x80 | ((CodePoint >> 12) & 0x3F));
  Out[2] = char(0x80 | ((CodePoint >> 6) & 0x3F));
  Out[3] = char(0x80 | (CodePoint & 0x3F));
  return 4;
}
void AppendUtf8(std::string& Out, char32_t CodePoint);
std::string EncodeUtf8(char32_t CodePoint);
std::string EncodeUtf8(std::u32string_view CodePoints);

// ---- ASCII letter case ------------------------------------------------------------------------
// Identifiers (names of components, classes, properties) compare with ASCII letters folded; every
// other byte, UTF-8 sequences included, stays as it is. SysUtils builds UpperCase, LowerCase,
// CompareText and SameText on these.

constexpr char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? char(C - 'a' + 'A') : C; }
constexpr char AsciiLower(char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; }
constexpr char32_t AsciiUpper(char32_t C) { return C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C; }

}  // namespace fw
