// SPDX-License-Identifier: MIT
// Easing curves: pure functions from the share of a tween's duration that has passed (0 to 1) to the share of
// the way from start to end it has covered. Every curve gives 0 at 0 and 1 at 1; Back and Elastic leave
// [0, 1] on the way. Tweens ease OutQuad unless told otherwise (kDefaultEase), the usual default of game
// tween libraries: a move that starts briskly and settles.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  InSine,
  OutSine,
  InOutSine,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// How far past the end Back curves swing before they return (about 10 % for OutBack).
inline constexpr double kBackOvershoot = 1.70158;

// `t` outside [0, 1] is clamped.
double Eased(Ease ease, double t);

}  // namespace engine
