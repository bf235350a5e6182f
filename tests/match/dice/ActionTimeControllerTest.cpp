// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "match/dice/ActionTimeController.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

constexpr float kStep = 0.02f;
// Elapsed time grows by float steps, so a threshold may be crossed one step later than exact.
constexpr float kOneStep = kStep * 1.5f;

struct Mark {
  std::string what;
  float elapsed;
};

class ActionTimeControllerTest : public CoreUiTest {
 protected:
  ActionTimeControllerTest() { harness.Frames(1); }

  // Starts a turn whose warning and time-out are marked with the elapsed time they came at.
  void StartTurn(float actionTime, float remainingTime, std::string name = "") {
    auto marks = marks_;
    engine::Ref<ActionTimeController> timer(&ring);
    auto mark = [marks, timer](std::string what) {
      return [marks, timer, what] { marks->push_back({what, timer.Get()->AnimationTimeFrame}); };
    };
    ring.OnStartActionTime(mark(name + "warning"), mark(name + "timeout"), actionTime, remainingTime);
  }
  float Fill() const { return ring.Owner().GetComponent<engine::ui::Image>()->fillAmount; }
  const std::vector<Mark>& Marks() const { return *marks_; }

  ActionTimeController& ring = BuildActionTimeRing(canvas);
  std::shared_ptr<std::vector<Mark>> marks_ = std::make_shared<std::vector<Mark>>();
};

TEST_F(ActionTimeControllerTest, WarnsOnceAtThreeQuartersRoundedHalfToEvenAndTimesOutAtTheEnd) {
  const struct {
    float actionTime;
    float remainingTime;
    float warningAt;
    float timeOutAt;
  } cases[] = {
      // Threshold 22 (22.5 to even): the rounded elapsed time reaches it at 21.5 s.
      {30, 30, 21.5f, 30},
      // Threshold 15: 14.5 rounds down to 14, so the warning comes on the step after 14.5 s.
      {20, 20, 14.5f + kStep, 20},
      // Starts at 15 s elapsed: warns on the first step.
      {20, 5, 15 + kStep, 20},
      // Starts full: warns and times out on the first step, warning first.
      {20, 0, 20 + kStep, 20 + kStep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.actionTime) + " s, " + std::to_string(c.remainingTime) + " s left");
    marks_->clear();
    StartTurn(c.actionTime, c.remainingTime);
    EXPECT_TRUE(ring.IsActiveTimer);
    EXPECT_EQ(Fill(), 0);
    harness.Seconds(c.remainingTime + 1);

    ASSERT_EQ(Marks().size(), 2u);
    EXPECT_EQ(Marks()[0].what, "warning");
    EXPECT_NEAR(Marks()[0].elapsed, c.warningAt, kOneStep);
    EXPECT_EQ(Marks()[1].what, "timeout");
    EXPECT_NEAR(Marks()[1].elapsed, c.timeOutAt, kOneStep);
    EXPECT_FALSE(ring.IsActiveTimer);
    EXPECT_TRUE(ring.IsStartWarnTime);
  }
}

TEST_F(ActionTimeControllerTest, FillsWithTheElapsedShareOfTheTurnAndStopsAtTheTimeOut) {
  StartTurn(30, 20);
  harness.FrameWithDelta(kStep);
  EXPECT_NEAR(Fill(), (10 + kStep) / 30, 1e-4f);

  harness.Seconds(5);
  EXPECT_NEAR(Fill(), ring.AnimationTimeFrame / 30, 1e-5f);
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);

  harness.Seconds(16);
  EXPECT_FALSE(ring.IsActiveTimer);
  const float atTimeOut = ring.AnimationTimeFrame;
  EXPECT_NEAR(Fill(), 1, 0.002f);
  harness.Seconds(2);
  EXPECT_EQ(ring.AnimationTimeFrame, atTimeOut);
}

TEST_F(ActionTimeControllerTest, ANewTurnReplacesTheCallbacksOfTheOldOne) {
  StartTurn(10, 10, "first ");
  harness.Seconds(3);
  StartTurn(10, 10, "second ");
  EXPECT_EQ(Fill(), 0);
  EXPECT_FALSE(ring.IsStartWarnTime);
  harness.Seconds(12);

  ASSERT_EQ(Marks().size(), 2u);
  EXPECT_EQ(Marks()[0].what, "second warning");
  EXPECT_EQ(Marks()[1].what, "second timeout");
}

TEST_F(ActionTimeControllerTest, StandsStillWhileItsLayerIsHidden) {
  StartTurn(10, 10);
  harness.Seconds(2);
  ring.Owner().SetActive(false);
  const float hiddenAt = ring.AnimationTimeFrame;
  harness.Seconds(20);
  EXPECT_EQ(ring.AnimationTimeFrame, hiddenAt);
  EXPECT_TRUE(Marks().empty());
}

}  // namespace
}  // namespace ludo
