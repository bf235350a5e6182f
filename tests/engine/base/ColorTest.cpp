// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/base/Math.h"

namespace engine {
namespace {

TEST(ColorTest, HtmlCodesAndNames) {
  struct Case {
    std::string_view text;
    std::optional<Color> expected;
  };
  const Case cases[] = {
      {"#FF0000", Color{1, 0, 0, 1}},
      {"#00ff0080", Color{0, 1, 0, 128.0f / 255.0f}},
      {"#0D7A1F00", Color{13.0f / 255.0f, 122.0f / 255.0f, 31.0f / 255.0f, 0}},
      {"#F00", Color{1, 0, 0, 1}},
      {"#F008", Color{1, 0, 0, 136.0f / 255.0f}},
      {"red", Color{1, 0, 0, 1}},
      {"white", Color{1, 1, 1, 1}},
      {"Red", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#12345", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"40", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Color::FromHtml(c.text), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace engine
