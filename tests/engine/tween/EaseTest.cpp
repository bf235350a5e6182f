// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Checks easing curves at single points: the listed curves at and beyond their two ends, then a
// table of known values in between, then the overshoot of the back curves. The list is kept by
// hand, so a curve missing from it escapes the end checks. The tests share nothing but the Eased
// function and can run in any order.
constexpr std::array kAllEases = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InBack,      Ease::OutBack,   Ease::InOutBack,
    Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce, Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InSine,     Ease::OutSine,     Ease::InOutSine,
};

// The cast puts the curve's number in the failure message, as the loop would otherwise hide which
// curve failed.
TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
  for (Ease ease : kAllEases) {
    EXPECT_NEAR(Eased(ease, 0), 0, 1e-9) << static_cast<int>(ease);
    EXPECT_NEAR(Eased(ease, 1), 1, 1e-9) << static_cast<int>(ease);
    // Outside [0, 1] the ends hold.
    EXPECT_NEAR(Eased(ease, -0.5), 0, 1e-9) << static_cast<int>(ease);
    EXPECT_NEAR(Eased(ease, 1.5), 1, 1e-9) << static_cast<int>(ease);
  }
}

// One point of a curve: at progress t, Eased must give value. For InOutQuad at 0.7 that is 1 - 2 *
// 0.3 * 0.3 = 0.82.
struct EaseCase {
  Ease ease;
  double t;
  double value;
};

// Reference values from the textbook forms of each curve.
constexpr EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25, 0.25},
    {Ease::Linear, 0.7, 0.7},
    {Ease::InQuad, 0.5, 0.25},
    {Ease::OutQuad, 0.5, 0.75},
    {Ease::OutQuad, 0.25, 0.4375},
    {Ease::InOutQuad, 0.25, 0.125},
    {Ease::InOutQuad, 0.5, 0.5},
    {Ease::InOutQuad, 0.7, 0.82},
    {Ease::InCubic, 0.5, 0.125},
    {Ease::OutCubic, 0.5, 0.875},
    {Ease::InOutCubic, 0.25, 0.0625},
    {Ease::InOutCubic, 0.7, 0.892},
    {Ease::InBack, 0.25, -0.064137},
    {Ease::InBack, 0.5, -0.087698},
    {Ease::InBack, 0.7, 0.092868},
    {Ease::OutBack, 0.25, 0.81741},
    {Ease::OutBack, 0.5, 1.087697},
    {Ease::OutBack, 0.7, 1.0802},
    {Ease::InOutBack, 0.25, -0.043849},
    {Ease::InOutBack, 0.5, 0.5},
    {Ease::InOutBack, 0.7, 1.014514},
    {Ease::InBounce, 0.25, 0.027344},
    {Ease::InBounce, 0.5, 0.234375},
    {Ease::OutBounce, 0.25, 0.472656},
    {Ease::OutBounce, 0.5, 0.765625},
    {Ease::OutBounce, 0.7, 0.930625},
    {Ease::InOutBounce, 0.25, 0.117188},
    {Ease::InOutBounce, 0.7, 0.955},
    {Ease::InElastic, 0.5, -0.015625},
    {Ease::InElastic, 0.7, 0.125},
    {Ease::OutElastic, 0.25, 0.911612},
    {Ease::OutElastic, 0.5, 1.015625},
    {Ease::InOutElastic, 0.25, -0.007813},
    {Ease::InOutElastic, 0.7, 1.015625},
    {Ease::InSine, 0.5, 0.292893},
    {Ease::OutSine, 0.5, 0.707107},
    {Ease::InOutSine, 0.25, 0.146447},
    {Ease::InOutSine, 0.7, 0.793893},
};

// The table is rounded to six decimals, an error of at most half a millionth, so 1e-6 is about as
// tight as the check can be.
TEST(EaseTest, CurvesPassTheirKnownPoints) {
  for (const EaseCase& c : kEaseCases) {
    EXPECT_NEAR(Eased(c.ease, c.t), c.value, 1e-6) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, OutBackOvershootsBeforeSettling) {
  // About 10 % past the end, then back to it.
  EXPECT_GT(Eased(Ease::OutBack, 0.7), 1.05);
  EXPECT_LT(Eased(Ease::OutBack, 0.95), Eased(Ease::OutBack, 0.7));
  // InBack is OutBack mirrored, so at 0.3 it gives 1 - 1.0802 = -0.0802.
  EXPECT_LT(Eased(Ease::InBack, 0.3), 0);
}

}  // namespace
}  // namespace engine
