// Tests of the UTF-8 unit: decoding with replacement, strict validation, encoding.
#include "framework/core/Utf8.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(Utf8, DecodeReplacesIllFormedSequencesWhichAreNotValid) {
  struct TCase {
    std::string Bytes;
    std::u32string Expected;
    bool Valid;
  };
  const TCase Cases[] = {
      {"abc", U"abc", true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600", true},
      {"\xEF\xBF\xBD", U"\uFFFD", true},                         // a real replacement character
      {"\xC0\xAF", U"\uFFFD\uFFFD", false},                      // overlong '/'
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", false},            // overlong, three bytes
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // above U+10FFFF
      {"\xE2\x82", U"\uFFFD", false},                            // cut off at the end
      {"\xE2\x82x", U"\uFFFDx", false},                          // cut off before ASCII
      {"\x80z\xFF", U"\uFFFDz\uFFFD", false},                    // stray continuation, invalid byte
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(DecodeUtf8(C.Bytes), C.Expected) << "input of " << C.Bytes.size() << " bytes";
    EXPECT_EQ(IsValidUtf8(C.Bytes), C.Valid) << "input of " << C.Bytes.size() << " bytes";
  }
}

TEST(Utf8, EncodeRoundTripsAndReplacesInvalidCodePoints) {
  for (char32_t C : {U'A', char32_t(0x7F), char32_t(0x80), char32_t(0x7FF), char32_t(0x800), char32_t(0xFFFF),
                     char32_t(0x10000), char32_t(0x10FFFF)}) {
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(C)), std::u32string(1, C)) << std::hex << uint32_t(C);
  }
  EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(U"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace fw
