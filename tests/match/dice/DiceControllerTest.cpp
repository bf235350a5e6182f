// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/Object.h"
#include "match/dice/DiceController.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Follows a dice from being armed to reporting its value, on the canvas, harness and silent audio
// of the shared UI fixture. Arm hands Init a value and a callback that collects results in
// reported. A tap or a direct call to Roll then starts the animation, and the tests count frames
// to see which face shows and when the value arrives. Where a drawn number must be known, the
// global random source is replaced.
constexpr std::string_view kDice = "Canvas/Dice";
// The builder's rolling frames: each stays for one frame, the face comes in the frame after the last.
constexpr int kRollFrames = 3;

std::string Face(int value) {
  return value == 0 ? "GamePlay/Dice/dice_idle" : "GamePlay/Dice/dice_" + std::to_string(value);
}

class DiceControllerTest : public CoreUiTest {
 protected:
  DiceControllerTest() { harness.Frames(1); }
  // The random source is global, so a replacement set by one test would otherwise carry over into
  // the next.
  ~DiceControllerTest() override { engine::Random::SetSourceForTesting(nullptr); }

  // Arms the dice, keeping what it reports in `reported`.
  void Arm(int value, bool allowToRoll = true, bool bot = false) {
    // The callback holds its own share of the vector, so it stays valid for as long as the dice
    // keeps it. Init takes the bot flag before allowToRoll, the reverse of the order in Arm.
    dice.Init(
        value, [reported = reported](int rolled) { reported->push_back(rolled); }, bot, allowToRoll);
  }

  // Only plays of the roll sound count, so other entries in the audio record do not disturb the
  // number.
  long Rolls() const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == "DiceRoll";
    });
  }
  bool Tappable() const { return dice.Owner().GetComponent<engine::ui::Button>()->Interactable(); }

  DiceController& dice = BuildDice(canvas);
  std::shared_ptr<std::vector<int>> reported = std::make_shared<std::vector<int>>();
};

TEST_F(DiceControllerTest, BuiltIdleWithTheIdleFaceAndNotTappable) {
  EXPECT_EQ(harness.SpriteOf(kDice), Face(0));
  EXPECT_EQ(dice.DiceNumber(), 0);
  EXPECT_FALSE(Tappable());
  EXPECT_TRUE(harness.TryTap(kDice).has_value());
}

TEST_F(DiceControllerTest, ATapRollsThePresetValueAndReportsItWhenTheRollEnds) {
  Arm(5);
  ASSERT_TRUE(Tappable());
  harness.Tap(kDice);

  EXPECT_EQ(Rolls(), 1);
  EXPECT_FALSE(Tappable());
  EXPECT_EQ(harness.SpriteOf(kDice), "GamePlay/Dice/dice_rolling_1");
  EXPECT_TRUE(reported->empty());
  // A second tap during the roll does nothing.
  EXPECT_TRUE(harness.TryTap(kDice).has_value());

  // The tap already shows the first rolling frame, so two more frames lead to the third and last
  // one.
  harness.Frames(kRollFrames - 1);
  EXPECT_EQ(harness.SpriteOf(kDice), "GamePlay/Dice/dice_rolling_3");
  EXPECT_TRUE(reported->empty());

  // The face, the stored number and the report all come in this one frame.
  harness.Frames(1);
  EXPECT_EQ(harness.SpriteOf(kDice), Face(5));
  EXPECT_EQ(*reported, std::vector<int>{5});
  EXPECT_EQ(dice.DiceNumber(), 5);
  EXPECT_FALSE(Tappable());

  // The extra second would reveal a second report or a repeated sound.
  harness.Seconds(1);
  EXPECT_EQ(reported->size(), 1u);
  EXPECT_EQ(Rolls(), 1);
  // The rolled face is drawn plainly although the dice no longer takes taps.
  EXPECT_EQ(harness.AlphaOf(kDice), 1);
  EXPECT_EQ(dice.Owner().GetComponent<engine::ui::Image>()->Tint(), engine::Color::White());
}

TEST_F(DiceControllerTest, WithoutAValueATapDrawsOneOfTheNumbersAndStoresIt) {
  for (int draw = 0; draw < 6; ++draw) {
    // The source ignores its bounds and returns 0 to 5 in turn, which must come out as 1 to 6.
    engine::Random::SetSourceForTesting([draw](int, int) { return draw; });
    // A value of 0 means that none is preset. The dice takes no taps after a roll, so it is armed
    // again each time.
    Arm(0);
    harness.Tap(kDice);
    harness.Frames(kRollFrames);
    EXPECT_EQ(dice.DiceNumber(), draw + 1);
    EXPECT_EQ(harness.SpriteOf(kDice), Face(draw + 1));
  }
  EXPECT_EQ(*reported, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DiceControllerTest, RandomRollsStayInOneToSixAndReachEveryFace) {
  std::set<int> seen;
  for (int roll = 0; roll < 200; ++roll) {
    Arm(0);
    harness.Tap(kDice);
    harness.Frames(kRollFrames);
  }
  ASSERT_EQ(reported->size(), 200u);
  for (int value : *reported) {
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 6);
    seen.insert(value);
  }
  // With even odds, 200 rolls miss some face about once in 10^15 runs, so this does not fail by
  // chance.
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(DiceControllerTest, WithRollingNotAllowedATapReportsTheSetValueAtOnce) {
  Arm(4, /*allowToRoll=*/false);
  harness.Tap(kDice);
  EXPECT_EQ(*reported, std::vector<int>{4});
  // No sound and an idle face show that the report did not pass through a roll.
  EXPECT_EQ(Rolls(), 0);
  EXPECT_EQ(harness.SpriteOf(kDice), Face(0));
}

TEST_F(DiceControllerTest, ABotsDiceTakesNoTapsButRollsFromCode) {
  Arm(2, /*allowToRoll=*/true, /*bot=*/true);
  EXPECT_FALSE(Tappable());
  EXPECT_TRUE(harness.TryTap(kDice).has_value());

  auto shown = std::make_shared<std::vector<int>>();
  // The value and callback given here are used in place of the armed ones, so 6 is shown and not
  // 2, and the callback from Init stays silent.
  dice.Roll(6, [shown](int value) { shown->push_back(value); });
  harness.Frames(kRollFrames);
  EXPECT_EQ(*shown, std::vector<int>{6});
  EXPECT_EQ(harness.SpriteOf(kDice), Face(6));
  EXPECT_TRUE(reported->empty());
}

TEST_F(DiceControllerTest, TheRollSwellsToOneAndAHalfAndFourteenFramesEndAtOne) {
  dice.rollingSprites.assign(14, dice.rollingSprites.front());
  float largest = 0;
  dice.Roll(3, nullptr);
  for (int frame = 0; frame < 14; ++frame) {
    // The scale is read before the frame advances, so the state right after Roll counts as well.
    largest = std::max(largest, dice.Owner().GetComponent<engine::ui::RectTransform>()->localScale.x);
    harness.Frames(1);
  }
  const engine::Vector3 scale = dice.Owner().GetComponent<engine::ui::RectTransform>()->localScale;
  EXPECT_GE(largest, 1.5f);
  // The upper limit keeps the peak close to one and a half, as the check above alone would accept
  // any larger swell.
  EXPECT_LT(largest, 1.6f);
  EXPECT_NEAR(scale.x, 1.0f, 1e-5f);
  EXPECT_NEAR(scale.y, 1.0f, 1e-5f);
  EXPECT_NEAR(scale.z, 1.0f, 1e-5f);
  EXPECT_EQ(harness.SpriteOf(kDice), Face(3));
}

TEST_F(DiceControllerTest, SetDiceSpriteShowsTheFaceWithNoValueAndNotTappable) {
  // A value is armed first to show that setting a face discards it and takes the dice out of use.
  Arm(5);
  dice.SetDiceSprite(3);
  EXPECT_EQ(harness.SpriteOf(kDice), Face(3));
  EXPECT_EQ(dice.DiceNumber(), 0);
  EXPECT_FALSE(Tappable());

  // With false the reset leaves the current face standing; only true brings back the idle one.
  dice.Reset(false);
  EXPECT_EQ(harness.SpriteOf(kDice), Face(3));
  dice.Reset(true);
  EXPECT_EQ(harness.SpriteOf(kDice), Face(0));
}

}  // namespace
}  // namespace ludo
