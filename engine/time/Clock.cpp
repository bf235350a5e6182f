// SPDX-License-Identifier: MIT
#include "engine/time/Clock.h"

#include <algorithm>

#include "engine/base/Verify.h"

namespace engine {

void Clock::SetTimeScale(double scale) {
  ENGINE_VERIFY(scale >= 0);
  timeScale_ = scale;
}

void Clock::BeginFrame(double realDelta) {
  ENGINE_VERIFY(realDelta >= 0);
  ++frameCount_;
  unscaledDeltaTime_ = realDelta;
  unscaledTime_ += realDelta;
  deltaTime_ = std::min(realDelta, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
}

bool Clock::NextFixedStep() {
  // Fixed time trails game time: a step is due once the whole step lies behind this frame's time.
  inFixedStep_ = fixedTime_ + kFixedDeltaTime <= time_ + kEpsilon;
  if (inFixedStep_) {
    fixedTime_ += kFixedDeltaTime;
  }
  return inFixedStep_;
}

}  // namespace engine
