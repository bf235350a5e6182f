// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace engine {
namespace {

TEST(RandomTest, DrawsStayInTheirRange) {
  bool seen[6] = {};
  for (int i = 0; i < 600; ++i) {
    const int value = Random::Range(1, 7);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 6);
    seen[value - 1] = true;
  }
  for (const bool face : seen) {
    EXPECT_TRUE(face);
  }
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, 2), 4);
}

TEST(RandomTest, ATestSourceFixesTheDrawsWithinTheRange) {
  Random::SetSourceForTesting([](int, int maxExclusive) { return maxExclusive + 10; });
  EXPECT_EQ(Random::Range(0, 52), 51);
  Random::SetSourceForTesting([](int minInclusive, int) { return minInclusive; });
  EXPECT_EQ(Random::Range(3, 9), 3);
  Random::SetSourceForTesting(nullptr);
}

}  // namespace
}  // namespace engine
