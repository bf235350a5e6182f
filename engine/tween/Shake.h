// SPDX-License-Identifier: MIT
// Shakes: a value (a scale, a position) thrown about its start and brought back to it. The path starts and
// ends at the start value; in between it visits `vibrato` points, each in a direction turned roughly half a
// turn from the last, at `strength` from the start (shrinking to nothing towards the end with
// FadeOut::Yes). It moves in x and y; z keeps its start. A shake eases linearly unless told otherwise, and
// every loop, Incremental ones too, replays the same path.
#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class FadeOut { No, Yes };

struct ShakeOptions {
  double duration = 1;
  float strength = 1;
  // Points the path visits; at least 1.
  int vibrato = 10;
  // How far each direction may stray from the opposite of the last one: 0 not at all, 1 up to half a turn
  // either way.
  float randomness = 0.5f;
  FadeOut fadeOut = FadeOut::Yes;
  // Uniform in [0, 1), called when the shake starts; empty: a generator seeded once per run.
  std::function<float()> random = nullptr;
};

TweenHandle TweenShake(std::function<Vector3()> get, std::function<void(Vector3)> set, ShakeOptions options,
                       TweenTarget target);

}  // namespace engine
