// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

// Keeps the clock readings taken inside each FixedUpdate.
class FixedStepProbe : public Component {
 public:
  // Game time as read in each step, in order, so the size is also the number of steps.
  std::vector<double> times;
  std::vector<double> deltas;

 protected:
  void FixedUpdate() override {
    times.push_back(App::Current().Clock().Time());
    deltas.push_back(App::Current().Clock().DeltaTime());
  }
};

// Runs a number of frames of frameDelta real seconds each and expects that many steps of 0.02 s
// game time. At half speed, 60 frames of 1/60 s give 0.5 s and so 25 steps.
struct FixedStepCase {
  const char* name;
  double frameDelta;
  double timeScale;
  int frames;
  std::size_t steps;
};

// The time left over after a frame's steps must carry on to the next: 100 frames of 0.03 s make 3
// s and 150 steps, though one frame holds just one and a half. A stall of 1 s is capped to 1/3 s,
// which holds 16 whole steps.
const FixedStepCase kFixedStepCases[] = {
    {"one second at 60 fps", 1.0 / 60, 1, 60, 50},
    {"one second at half speed", 1.0 / 60, 0.5, 60, 25},
    {"time standing", 1.0 / 60, 0, 60, 0},
    {"six frames of 1/60 s make a tenth of a second", 1.0 / 60, 1, 6, 5},
    {"frames of exactly one step", 0.02, 1, 3, 3},
    {"frames of one and a half steps", 0.03, 1, 100, 150},
    {"a one-second stall catches up 1/3 s only", 1.0, 1, 1, 16},
    {"slow frames step several times each", 0.1, 1, 3, 15},
};

TEST(ClockTest, FixedStepsFollowGameTime) {
  for (const FixedStepCase& c : kFixedStepCases) {
    // A new harness for each case, so no time or leftover step comes from the case before.
    testing::Harness harness;
    harness.App().Clock().SetTimeScale(c.timeScale);
    // Added before the first frame, so it starts in time for the first step.
    FixedStepProbe& probe = Object::Create("Probe").AddComponent<FixedStepProbe>();
    for (int i = 0; i < c.frames; ++i) {
      harness.FrameWithDelta(c.frameDelta);
    }
    EXPECT_EQ(probe.times.size(), c.steps) << c.name;
  }
}

TEST(ClockTest, InsideFixedUpdateTheClockReadsTheStep) {
  testing::Harness harness;
  FixedStepProbe& probe = Object::Create("Probe").AddComponent<FixedStepProbe>();
  // 0.05 s holds two whole steps, ending at 0.02 and 0.04; the last 0.01 s is not stepped in this
  // frame.
  harness.FrameWithDelta(0.05);
  EXPECT_THAT(probe.times, Pointwise(DoubleNear(1e-12), std::vector<double>{0.02, 0.04}));
  EXPECT_THAT(probe.deltas, ElementsAre(0.02, 0.02));
  // Once the steps are done, the clock must read the frame's own time again and not that of the
  // last step.
  EXPECT_DOUBLE_EQ(harness.App().Clock().Time(), 0.05);
  EXPECT_DOUBLE_EQ(harness.App().Clock().DeltaTime(), 0.05);
}

TEST(ClockTest, GameTimeIsScaledAndCappedRealTimeIsNot) {
  testing::Harness harness;
  Clock& clock = harness.App().Clock();
  EXPECT_EQ(clock.FrameCount(), 0u);

  clock.SetTimeScale(0.5);
  harness.FrameWithDelta(0.1);
  harness.FrameWithDelta(1.0);
  EXPECT_EQ(clock.FrameCount(), 2u);
  // The cap comes before the scale: 1.0 is cut to 1/3 and then halved to 1/6. Scaling first would
  // give 0.5, cut to 1/3.
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), Clock::kMaximumDeltaTime * 0.5);
  // The first frame added 0.1 * 0.5 = 0.05 and stayed under the cap.
  EXPECT_DOUBLE_EQ(clock.Time(), 0.05 + Clock::kMaximumDeltaTime * 0.5);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 1.0);
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.1);
  EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 1.1);

  clock.SetTimeScale(0);
  harness.FrameWithDelta(0.1);
  // At scale 0 game time stands, while unscaled time still moves from 1.1 to 1.2.
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0);
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.2);
}

}  // namespace
}  // namespace engine
