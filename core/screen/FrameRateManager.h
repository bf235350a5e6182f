// SPDX-License-Identifier: MIT
// The frame-rate policy. Vertical sync and the engine's target rate of MaxRate belong to the desktop host,
// which paces its own loop at 60 frames a second; the engine sets no cap. When it wakes it starts a routine
// for the life of its object that, at the end of each frame, moves currentFrameTime on by 1 /
// TargetFrameRate, waits (real time) while that lies ahead of the real time, and catches currentFrameTime
// up with the real time when it lags behind.
#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace ludo {

class FrameRateManager final : public engine::Component {
 public:
  int MaxRate = 9999;
  float TargetFrameRate = 60.0f;
  // Seconds of real time since start-up.
  float currentFrameTime = 0;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine WaitForNextFrame();
};

}  // namespace ludo
