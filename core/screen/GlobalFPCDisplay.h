// SPDX-License-Identifier: MIT
// A frame-rate overlay for developers. The first one becomes `instance` and keeps its object across screen
// loads; any later one destroys its own object. Each frame it smooths the frame time and shows
// "FPS: {0}" (fps rounded up) and "FPC: {0:F2}" (the average frame rate over the first `calculations`
// frames, once counted) in white at size 24, 10 pixels from the top-left corner, on an overlay canvas
// of its own that draws above every other.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace ludo {

class GlobalFPCDisplay final : public engine::Component {
 public:
  inline static engine::Ref<GlobalFPCDisplay> instance;

  int calculations = 10000;
  int frameCount = 0;
  // Smoothed frame time in seconds.
  float deltaTime = 0;
  float fps = 0;
  // Frames a second over the first `calculations` frames; 0 until they are counted.
  float fpc = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine CountFrames();

  engine::Ref<engine::ui::Text> fpsLabel_;
  engine::Ref<engine::ui::Text> fpcLabel_;
};

}  // namespace ludo
