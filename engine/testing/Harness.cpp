// SPDX-License-Identifier: MIT
#include "engine/testing/Harness.h"

#include <cmath>

namespace engine::testing {

void Harness::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Step(kFrameSeconds);
  }
}

void Harness::Seconds(double seconds) {
  // Counted in whole frames: a running sum of 1/60 would drift past or short of the mark.
  Frames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

void Harness::FrameWithDelta(double realDelta) {
  Step(realDelta);
}

void Harness::LoadScreen(std::string_view name) {
  app_.LoadScreen(name);
  Step(kFrameSeconds);
}

}  // namespace engine::testing
