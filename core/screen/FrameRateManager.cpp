// SPDX-License-Identifier: MIT
#include "core/screen/FrameRateManager.h"

#include <algorithm>

#include "engine/scene/App.h"

namespace ludo {
namespace {

float RealTime() {
  return static_cast<float>(engine::App::Current().Clock().RealtimeSinceStartup());
}

}  // namespace

void FrameRateManager::Awake() {
  currentFrameTime = RealTime();
}

// Routines end when the object is deactivated; the pacing runs for the life of the object.
void FrameRateManager::OnEnable() {
  StartRoutine(WaitForNextFrame());
}

engine::Routine FrameRateManager::WaitForNextFrame() {
  while (true) {
    co_await engine::EndOfFrame();
    currentFrameTime += 1.0f / TargetFrameRate;
    const float ahead = currentFrameTime - RealTime();
    if (ahead > 0) {
      co_await engine::RealSeconds(ahead);
    }
    currentFrameTime = std::max(currentFrameTime, RealTime());
  }
}

}  // namespace ludo
