// SPDX-License-Identifier: MIT
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/Fonts.h"

namespace engine::render {
namespace {

// Needs a family from scripts/deps (fonts-dejavu-core) on the machine.
class FontsTest : public ::testing::Test {
 protected:
  // The ASSERT makes a failed start skip the test body instead of opening fonts without the
  // library.
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override { TTF_Quit(); }
};

TEST_F(FontsTest, SystemFontHasTheRupeeSignAndMeasuresBySizeAndStyle) {
  ASSERT_FALSE(SystemFontFamilies().empty());
  // This local pointer is released when the test body ends, before TearDown shuts the library
  // down.
  std::shared_ptr<TtfFonts> fonts = TtfFonts::Open();
  ASSERT_NE(fonts, nullptr);
  const float rupee = fonts->Advance("\u20B9", 20, ui::FontStyle::Normal);
  EXPECT_GT(rupee, 5);
  // Glyph widths are rounded to pixels at each size, so twice the size is only about twice the
  // width.
  EXPECT_NEAR(fonts->Advance("\u20B9", 40, ui::FontStyle::Normal), 2 * rupee, 2);
  EXPECT_GT(fonts->Advance("W", 20, ui::FontStyle::Normal), fonts->Advance("i", 20, ui::FontStyle::Normal));
  // Not strictly greater, as some families give bold the same advance.
  EXPECT_GE(fonts->Advance("m", 20, ui::FontStyle::Bold), fonts->Advance("m", 20, ui::FontStyle::Normal));
  EXPECT_GT(fonts->LineHeight(20), 20);
  EXPECT_LT(fonts->LineHeight(20), 40);
  EXPECT_NE(fonts->Face(ui::FontStyle::BoldAndItalic, 12), nullptr);
}

}  // namespace
}  // namespace engine::render
