// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Checks that Seconds rounds up to whole frames of 1/60 s: 0.01 s takes one frame, while 0.1 * 3,
// which is slightly above 0.3 in floating point, still takes 18 and not 19.
TEST(HarnessTest, SecondsStepsWholeFramesOfOneSixtieth) {
  const struct {
    double seconds;
    std::uint64_t frames;
  } cases[] = {{0, 0}, {1.0 / 60, 1}, {0.01, 1}, {0.5, 30}, {1, 60}, {2.5, 150}, {0.1 * 3, 18}};
  for (const auto& c : cases) {
    testing::Harness harness;
    harness.Seconds(c.seconds);
    EXPECT_EQ(harness.App().Clock().FrameCount(), c.frames) << c.seconds;
    EXPECT_TRUE(harness.App().Clock().Reached(c.seconds, TimeSource::Real)) << c.seconds;
  }
}

}  // namespace
}  // namespace engine
