// SPDX-License-Identifier: MIT
// Every picture the dice, the ring and the hand pointer are built with is in resources/ and decodes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/SdlPictures.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "match/dice/ActionTimeController.h"
#include "match/dice/DiceController.h"
#include "match/dice/HandIcon.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using DiceArtTest = CoreUiTest;

TEST_F(DiceArtTest, EverySpriteTheBuildersNameIsThereAndDecodes) {
  const DiceController& dice = BuildDice(canvas);
  // This is a copy, so adding the other pictures leaves the dice's own list as it was.
  std::vector<engine::ui::SpriteRef> sprites = dice.normalSprites;
  sprites.insert(sprites.end(), dice.rollingSprites.begin(), dice.rollingSprites.end());
  sprites.push_back(BuildActionTimeRing(canvas).Owner().GetComponent<engine::ui::Image>()->sprite);
  sprites.push_back(BuildHandIcon(canvas, "Hand", false).Owner().GetComponent<engine::ui::Image>()->sprite);
  // Seven faces are the idle one and the numbers 1 to 6.
  EXPECT_EQ(dice.normalSprites.size(), 7u);
  EXPECT_FALSE(dice.rollingSprites.empty());

  for (const engine::ui::SpriteRef& named : sprites) {
    // A null entry has to end the test here, as its path is read next.
    ASSERT_NE(named, nullptr);
    // A fresh capture for each picture ties a logged message to the one that caused it.
    engine::testing::LogCapture log;
    const std::optional<engine::ui::Sprite> sprite = engine::Resources::Load<engine::ui::Sprite>(named->path);
    ASSERT_TRUE(sprite) << named->path;
    const std::shared_ptr<const engine::render::PixelBuffer> pixels = engine::render::PixelsOf(*sprite);
    ASSERT_NE(pixels, nullptr) << named->path;
    // Finding the sprite does not yet prove that its file can be read, so the pixels are decoded
    // too and their width is compared with the one the sprite states.
    EXPECT_EQ(pixels->width, sprite->width) << named->path;
    // Even a picture that loads must do so without a single log line.
    EXPECT_TRUE(log.Lines().empty()) << named->path << ": " << log.All();
  }
}

}  // namespace
}  // namespace ludo
