// SPDX-License-Identifier: MIT
// Keys the app polls. The back key is the phone's back button; the desktop host maps Escape to it.
//
// The host calls PressBack() between frames; BackPressed() is true throughout the next frame (every
// component's Update sees it) and false again after it. Presses before one frame count once.
#pragma once

#include <cstdint>

#include "engine/scene/App.h"

namespace engine {

class Input final : public AppPart {
 public:
  static Input& Current() { return App::Current().Part<Input>(); }

  void PressBack();
  bool BackPressed() const;

 private:
  // The frame number (Clock::FrameCount) during which the press is seen; 0 for none.
  std::uint64_t backFrame_ = 0;
};

}  // namespace engine
