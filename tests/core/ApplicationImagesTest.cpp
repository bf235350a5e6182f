// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/ApplicationManager.h"
#include "engine/testing/LogCapture.h"

namespace ludo {
namespace {

using engine::render::PixelBuffer;

// Checks the static picture helpers of ApplicationManager without building the manager: the sprite
// paths and colours they return, and the scaling of raw pixels. The scaling tests make their input
// with Halves, whose two flat colours let a few samples show that the sides were not swapped and
// that neighbouring pixels are mixed. Input that cannot be scaled gives an empty result and not an
// exception.
TEST(ApplicationImages, SpritePathsAndSeatColours) {
  // The value 7 lies outside the seat colours and gives an empty path. A flag name loses its
  // extension, an empty one gets the default flag, and a web address passes through unchanged.
  const struct {
    std::string path;
    const char* expected;
  } cases[] = {
      {ApplicationManager::GetNetworkIcon(), "network_icon"},
      {ApplicationManager::GetOopsIcon(), "oops_icon"},
      {ApplicationManager::GetServerDisconnectIcon(), "disconnect_icon"},
      {ApplicationManager::GetArrowIcon(), "icon_arrow"},
      {ApplicationManager::GetStarIcon(), "icon_star"},
      {ApplicationManager::GetHandIcon(true), "GamePlay/hand_icon_left"},
      {ApplicationManager::GetHandIcon(false), "GamePlay/hand_icon_right"},
      {ApplicationManager::GetToggleIcon(true), "checkbox"},
      {ApplicationManager::GetToggleIcon(false), "checkbox_bg"},
      {ApplicationManager::GetRadioIcon(true), "radio_button"},
      {ApplicationManager::GetRadioIcon(false), "radio_button_bg"},
      {ApplicationManager::GetWinnerRank(3), "GamePlay/Rank/3"},
      {ApplicationManager::GetPawnSprite(PinColor::red), "GamePlay/pawn_red"},
      {ApplicationManager::GetPawnSprite(PinColor::green), "GamePlay/pawn_green"},
      {ApplicationManager::GetPawnSprite(PinColor::yellow), "GamePlay/pawn_yellow"},
      {ApplicationManager::GetPawnSprite(PinColor::blue), "GamePlay/pawn_blue"},
      {ApplicationManager::GetPawnSprite(static_cast<PinColor>(7)), ""},
      {ApplicationManager::GetDefaultImage("Shop/item_1"), "Shop/item_1"},
      {ApplicationManager::GetCountryFlag(""), "Flags/default_country"},
      {ApplicationManager::GetCountryFlag("india.png"), "Flags/india"},
      {ApplicationManager::GetCountryFlag("india"), "Flags/india"},
      {ApplicationManager::GetCountryFlag("http://127.0.0.1/in.png"), "http://127.0.0.1/in.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.path, c.expected);
  }

  EXPECT_EQ(ApplicationManager::GetColor(PinColor::red), engine::Color::FromHtml("#BC1419"));
  EXPECT_EQ(ApplicationManager::GetColor(PinColor::green), engine::Color::FromHtml("#039543"));
  EXPECT_EQ(ApplicationManager::GetColor(PinColor::yellow), engine::Color::FromHtml("#F4D000"));
  EXPECT_EQ(ApplicationManager::GetColor(PinColor::blue), engine::Color::FromHtml("#0F95E4"));
  // A value outside the enum gives a clear colour and not one of the seats' colours.
  EXPECT_EQ(ApplicationManager::GetColor(static_cast<PinColor>(-1)), engine::Color::Clear());
}

// Left half red, right half blue, opaque.
PixelBuffer Halves(int width, int height) {
  PixelBuffer buffer{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The division rounds down, so an odd width gives the extra column to blue: of 3 columns
      // only the first is red.
      const bool left = x < width / 2;
      buffer.rgba.insert(buffer.rgba.end(), {static_cast<std::uint8_t>(left ? 255 : 0), 0,
                                             static_cast<std::uint8_t>(left ? 0 : 255), 255});
    }
  }
  return buffer;
}

TEST(ApplicationImages, ScaledPicturesAre480High) {
  const struct {
    int width;
    int height;
    int scaledWidth;
  } sizes[] = {{1000, 800, 600}, {800, 1000, 384}, {480, 480, 480}, {100, 48, 1000}, {3, 7, 205}};
  // The width keeps the proportions and is cut to a whole number: 1000 x 800 gives 1000 * 480 /
  // 800 = 600, and 3 x 7 gives 205.7, so 205.
  for (const auto& c : sizes) {
    const auto scaled = ApplicationManager::ScaleTexture(Halves(c.width, c.height));
    ASSERT_TRUE(scaled) << c.width << " x " << c.height;
    EXPECT_EQ(scaled->width, c.scaledWidth);
    EXPECT_EQ(scaled->height, 480);
    EXPECT_EQ(scaled->rgba.size(), static_cast<std::size_t>(c.scaledWidth) * 480 * 4);
  }

  const auto scaled = ApplicationManager::ScaleTexture(Halves(1000, 800));
  EXPECT_EQ(scaled->At(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  // The last column and row of the 600 x 480 result.
  EXPECT_EQ(scaled->At(599, 479), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  // The seam is blended.
  const auto seam = scaled->At(300, 240);
  EXPECT_GT(seam[0], 0);
  EXPECT_GT(seam[2], 0);
}

TEST(ApplicationImages, PicturesThatCannotBeScaledGiveNothing) {
  engine::testing::LogCapture log;
  EXPECT_FALSE(ApplicationManager::ScaleTexture(PixelBuffer{}));
  // At 480 high this would be 9,600,000 pixels wide.
  EXPECT_FALSE(ApplicationManager::ScaleTexture(Halves(20000, 1)));
  // Here 1 * 480 / 1000 is cut to a width of 0, so there is no picture to make.
  EXPECT_FALSE(ApplicationManager::ScaleTexture(Halves(1, 1000)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "20000 x 1"));
}

}  // namespace
}  // namespace ludo
