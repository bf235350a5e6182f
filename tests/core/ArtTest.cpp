// SPDX-License-Identifier: MIT
// Every sprite the shared screens, dialogs and managers load is in resources/ and decodes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Constant.h"
#include "engine/render/SdlPictures.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Sprite.h"

namespace ludo {
namespace {

// Adds no separator, so a folder has to bring its own closing slash: "Default/User/" plus a name.
// Both views are copied because string views cannot be joined with +.
std::string Joined(std::string_view folder, std::string_view name) {
  return std::string(folder) + std::string(name);
}

TEST(ArtTest, EverySpriteTheAppLoadsIsThereAndDecodes) {
  // Names are paths below resources/ without a file extension. A sprite the shared code starts to
  // load has to be added here by hand; nothing collects the names.
  const std::string names[] = {
      std::string(Constant::ICON_NETWORK),
      std::string(Constant::ICON_OOPS),
      std::string(Constant::ICON_DISCONNECT_SERVER),
      std::string(Constant::ICON_ARROW),
      std::string(Constant::ICON_STAR),
      std::string(Constant::ICON_CHECK_BOX),
      std::string(Constant::ICON_UNCHECK_BOX),
      std::string(Constant::ICON_RADION_ON),
      std::string(Constant::ICON_RADION_OFF),
      std::string(Constant::HAND_ICON_LEFT),
      std::string(Constant::HAND_ICON_RIGHT),
      "GamePlay/pawn_red",
      "GamePlay/pawn_green",
      "GamePlay/pawn_yellow",
      "GamePlay/pawn_blue",
      Joined(Constant::WINNER_RANK_PATH, "1"),
      Joined(Constant::WINNER_RANK_PATH, "2"),
      Joined(Constant::WINNER_RANK_PATH, "3"),
      Joined(Constant::WINNER_RANK_PATH, "4"),
      Joined(Constant::PATH_COUNTRY_FLAGS, Constant::ICON_DEFAULT_FLAG_IMAGE),
      Joined(Constant::PATH_DEFAULT_USER_ICON, Constant::ICON_DEFAULT_USER_IMAGE),
      // The other spelling of the same folder.
      Joined("Default/User/", Constant::ICON_DEFAULT_USER_IMAGE),
      "banner_notfound",
      "app_icon",
      "UI/panel",
      "UI/button",
      "UI/selected",
      "Withdraw/status-new",
      "Withdraw/status-pending",
      "Withdraw/status-retry",
      "Shop/status-pending",
      "Shop/status-success",
      "Leaderboard/row",
      "Leaderboard/green",
      "Leaderboard/golden1",
      "Leaderboard/golden2",
      "Leaderboard/golden3",
      "Leaderboard/banner",
      "l_1",
      "l_2",
      "l_3",
  };
  for (const std::string& name : names) {
    // A new capture for each name, so that a logged line is blamed on the sprite that caused it.
    engine::testing::LogCapture log;
    const std::optional<engine::ui::Sprite> sprite = engine::Resources::Load<engine::ui::Sprite>(name);
    // Fatal, because the sprite is dereferenced below; the test therefore stops at the first
    // missing name.
    ASSERT_TRUE(sprite) << name;
    EXPECT_GT(sprite->width, 0) << name;
    // Loading yields the sprite with its size, and PixelsOf the decoded picture. Comparing the
    // widths shows that both speak of the same image.
    const std::shared_ptr<const engine::render::PixelBuffer> pixels = engine::render::PixelsOf(*sprite);
    ASSERT_NE(pixels, nullptr) << name;
    EXPECT_EQ(pixels->width, sprite->width) << name;
    // A sprite that loads but logs anything at all, even a warning, also fails.
    EXPECT_TRUE(log.Lines().empty()) << name << ": " << log.All();
  }
  // The dialogs' frames stretch between borders that keep their corners round.
  for (const char* sliced : {"UI/panel", "UI/button", "UI/selected"}) {
    const std::optional<engine::ui::Sprite> sprite = engine::Resources::Load<engine::ui::Sprite>(sliced);
    ASSERT_TRUE(sprite);
    // A left border of 0 would mean the corners are stretched along with the middle.
    EXPECT_GT(sprite->border.left, 0) << sliced;
    // The two borders may meet but not overlap: 20 and 20 fit a width of 40 but not one of 32. The
    // width is an integer and the borders are floats, hence the cast.
    EXPECT_LE(sprite->border.left + sprite->border.right, static_cast<float>(sprite->width)) << sliced;
  }
}

}  // namespace
}  // namespace ludo
