// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/dice/HandIcon.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Checks, on a test canvas stepped frame by frame, where a HandIcon rests, which picture and turn
// it takes, and how it swings. The fixture places a rest and a dice target under one seat, and
// both tests compare the icon's Position() with theirs. SetPosition comes first and leaves the
// icon hidden; SetActive then starts the swing. Each case builds its own icon and destroys it
// before the next.
constexpr float kNear = 1e-3f;
// 0.3 s of swing: the tween begins in the frame after it is made, at 0.
constexpr int kSwingFrames = 18;

class HandIconTest : public CoreUiTest {
 protected:
  // The rest lies left of and below the dice, so a swing raises x or y; the strict greater and
  // less checks at half way depend on that.
  HandIconTest() {
    rest.anchoredPosition = {-200, 100};
    rest.localEulerAngles.z = 30;
    dice.anchoredPosition = {50, 400};
    harness.Frames(1);
  }

  engine::Vector3 At(const HandIcon& hand) const {
    return hand.Owner().GetComponent<engine::ui::RectTransform>()->Position();
  }
  static void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
  }

  // Declared before the rest and the dice, because both are created as its children.
  engine::ui::RectTransform& seat = engine::ui::CreateUiObject("Seat", canvas);
  engine::ui::RectTransform& rest = engine::ui::CreateUiObject("HandRest", seat);
  engine::ui::RectTransform& dice = engine::ui::CreateUiObject("Dice", seat);
};

TEST_F(HandIconTest, SetPositionRestsThePointerOnItsPlaceWithThePictureOfItsSide) {
  const struct {
    bool isVertical;
    bool isLeft;
    const char* sprite;
    float angle;
  } cases[] = {
      {false, true, "GamePlay/hand_icon_left", 0},
      {false, false, "GamePlay/hand_icon_right", 0},
      // A vertical pointer always takes the right hand, and the turn of its place.
      {true, true, "GamePlay/hand_icon_right", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    HandIcon& hand = BuildHandIcon(canvas, "Hand", c.isVertical);
    // The 45 passed here must not show up: a horizontal pointer stays at 0 and a vertical one
    // takes the 30 of the rest.
    hand.SetPosition(c.isLeft, rest, dice, 45, true);
    ExpectNear(hand.sourcePosition, rest.Position());
    ExpectNear(At(hand), rest.Position());
    EXPECT_EQ(hand.animPosition.Get(), &dice);
    EXPECT_FALSE(hand.Owner().ActiveSelf());
    EXPECT_EQ(hand.Owner().GetComponent<engine::ui::Image>()->sprite->path, c.sprite);
    EXPECT_FLOAT_EQ(hand.Owner().GetComponent<engine::ui::RectTransform>()->localEulerAngles.z, c.angle);
    hand.Owner().Destroy();
    harness.Frames(1);
  }
}

TEST_F(HandIconTest, SwingsBackAndForthTowardsItsTargetAlongItsAxis) {
  const struct { bool isVertical; } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.isVertical ? "vertical" : "horizontal");
    HandIcon& hand = BuildHandIcon(canvas, "Hand", c.isVertical);
    hand.SetPosition(false, rest, dice, 0, false);
    const engine::Vector3 source = rest.Position();
    // Just one coordinate comes from the dice. In anchored terms the horizontal swing runs from
    // (-200, 100) to (50, 100), the vertical one to (-200, 400).
    engine::Vector3 end = source;
    (c.isVertical ? end.y : end.x) = c.isVertical ? dice.Position().y : dice.Position().x;

    hand.SetActive(true);
    EXPECT_TRUE(hand.Owner().ActiveInHierarchy());
    if (c.isVertical) {
      EXPECT_FLOAT_EQ(hand.Owner().GetComponent<engine::ui::RectTransform>()->localEulerAngles.z, 90);
    }
    ExpectNear(At(hand), source);

    // Ten frames: the first begins the tween at 0 and the other nine bring it half way through its
    // 18.
    harness.Frames(kSwingFrames / 2 + 1);
    const engine::Vector3 half = At(hand);
    if (c.isVertical) {
      EXPECT_NEAR(half.x, source.x, kNear);
      EXPECT_GT(half.y, source.y);
      EXPECT_LT(half.y, end.y);
    } else {
      EXPECT_NEAR(half.y, source.y, kNear);
      EXPECT_GT(half.x, source.x);
      EXPECT_LT(half.x, end.x);
    }
    harness.Frames(kSwingFrames / 2);
    ExpectNear(At(hand), end);
    harness.Frames(kSwingFrames);
    ExpectNear(At(hand), source);
    harness.Frames(kSwingFrames);
    ExpectNear(At(hand), end);

    hand.SetActive(false);
    EXPECT_FALSE(hand.Owner().ActiveSelf());
    ExpectNear(At(hand), source);
    // Activating the object directly bypasses the icon's own SetActive, so a tween that had
    // survived the hiding would move the pointer again here.
    hand.Owner().SetActive(true);
    harness.Frames(kSwingFrames / 2);
    ExpectNear(At(hand), source);

    hand.Owner().Destroy();
    harness.Frames(1);
  }
}

}  // namespace
}  // namespace ludo
