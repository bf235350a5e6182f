// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

TEST(Utf8Test, CodePointsOfEachLengthAndOfStrayBytes) {
  const struct {
    std::string_view text;
    char32_t point;
  } cases[] = {
      {"A", U'A'},
      {"\u00E9", U'\u00E9'},
      {"\u20B9", U'\u20B9'},  // the rupee sign
      {"\U0001F3B2", U'\U0001F3B2'},
      {"\x80", U'\uFFFD'},
      {"\xE2\x82", U'\uFFFD'},  // cut short
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8CodePoint(c.text, 0), c.point) << c.text;
  }
  EXPECT_EQ(Utf8CodePoint("a\u20B9", 1), U'\u20B9');
}

}  // namespace
}  // namespace engine
