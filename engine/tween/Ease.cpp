// SPDX-License-Identifier: MIT
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
// An elastic curve rings with this period, as a share of the duration.
constexpr double kElasticPeriod = 0.3;

// Each family is written once as its In curve; Out and InOut are built from it by mirroring.
double InQuad(double t) {
  return t * t;
}

double InCubic(double t) {
  return t * t * t;
}

double InBack(double t) {
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

double OutBounce(double t) {
  // Four falls of a ball, each a parabola, each lower than the last.
  constexpr double kScale = 7.5625;
  constexpr double kSpan = 2.75;
  if (t < 1 / kSpan) {
    return kScale * t * t;
  }
  if (t < 2 / kSpan) {
    t -= 1.5 / kSpan;
    return kScale * t * t + 0.75;
  }
  if (t < 2.5 / kSpan) {
    t -= 2.25 / kSpan;
    return kScale * t * t + 0.9375;
  }
  t -= 2.625 / kSpan;
  return kScale * t * t + 0.984375;
}

double InBounce(double t) {
  return 1 - OutBounce(1 - t);
}

double InElastic(double t) {
  if (t <= 0 || t >= 1) {
    return t;
  }
  // A spring stretched ever further, its swings growing to the full distance at t = 1.
  const double shift = kElasticPeriod / 4;
  return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - shift) * 2 * kPi / kElasticPeriod);
}

double InSine(double t) {
  return 1 - std::cos(t * kPi / 2);
}

double Out(double (*in)(double), double t) {
  return 1 - in(1 - t);
}

double InOut(double (*in)(double), double t) {
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

double Eased(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return Out(InQuad, t);
    case Ease::InOutQuad:
      return InOut(InQuad, t);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(InCubic, t);
    case Ease::InOutCubic:
      return InOut(InCubic, t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return Out(InBack, t);
    case Ease::InOutBack:
      return InOut(InBack, t);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(InBounce, t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Out(InElastic, t);
    case Ease::InOutElastic:
      return InOut(InElastic, t);
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return Out(InSine, t);
    case Ease::InOutSine:
      return InOut(InSine, t);
  }
  return t;
}

}  // namespace engine
