// UTF-8 decoding and encoding: strict decoding with U+FFFD for ill-formed input, as the text
// controls, the stream's wide strings and the font engine need it.
#include "framework/core/Utf8.h"

#include <cstdint>

namespace fw {

char32_t utf8_detail::NextLongCodePoint(std::string_view Utf8, size_t& Pos) {
  const auto Byte = [&](size_t I) { return static_cast<uint8_t>(Utf8[I]); };
  const uint8_t Lead = Byte(Pos);
  int Length;
  char32_t Value;
  uint8_t SecondMin = 0x80, SecondMax = 0xBF;  // narrower ranges exclude overlongs and surrogates
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2, Value = Lead & 0x1F;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3, Value = Lead & 0x0F;
    if (Lead == 0xE0) SecondMin = 0xA0;
    if (Lead == 0xED) SecondMax = 0x9F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4, Value = Lead & 0x07;
    if (Lead == 0xF0) SecondMin = 0x90;
    if (Lead == 0xF4) SecondMax = 0x8F;
  } else {
    ++Pos;
    return ReplacementChar;
  }
  size_t I = Pos + 1;
  for (int K = 1; K < Length; ++K, ++I) {
    const bool Valid = I < Utf8.size() && IsUtf8Continuation(Utf8[I]) &&
                       (K != 1 || (Byte(I) >= SecondMin && Byte(I) <= SecondMax));
    if (!Valid) {
      Pos = I;
      return ReplacementChar;
    }
    Value = (Value << 6) | (Byte(I) & 0x3F);
  }
  Pos = I;
  return Value;
}

std::u32string DecodeUtf8(std::string_view Utf8) {
  std::u32string Result;
  Result.reserve(Utf8.size());
  for (size_t Pos = 0; Pos < Utf8.size();) Result.push_back(NextUtf8CodePoint(Utf8, Pos));
  return Result;
}

size_t Utf8CharLength(std::string_view Utf8, size_t Pos) {
  size_t Next = Pos;
  const bool Replaced = NextUtf8CodePoint(Utf8, Next) == ReplacementChar;
  // A decoded U+FFFD is a replacement unless the bytes spell the character itself.
  return Replaced && Utf8.substr(Pos, Next - Pos) != "\xEF\xBF\xBD" ? 0 : Next - Pos;
}

bool IsValidUtf8(std::string_view Utf8) {
  for (size_t Pos = 0; Pos < Utf8.size();) {
    const size_t Length = Utf8CharLength(Utf8, Pos);
    if (Length == 0) return false;
    Pos += Length;
  }
  return true;
}

void AppendUtf8(std::string& Out, char32_t CodePoint) {
  char Bytes[4];
  Out.append(Bytes, size_t(EncodeUtf8(CodePoint, Bytes)));
}

std::string EncodeUtf8(char32_t CodePoint) {
  std::string Out;
  AppendUtf8(Out, CodePoint);
  return Out;
}

std::string EncodeUtf8(std::u32string_view CodePoints) {
  std::string Out;
  Out.reserve(CodePoints.size());
  for (char32_t C : CodePoints) AppendUtf8(Out, C);
  return Out;
}

}  // namespace fw
