// SPDX-License-Identifier: MIT
#include "engine/ui/Input.h"

namespace engine {

void Input::PressBack() {
  // FrameCount() is the number of frames begun, so the next frame is this plus one.
  backFrame_ = App::Current().Clock().FrameCount() + 1;
}

bool Input::BackPressed() const {
  return backFrame_ != 0 && backFrame_ == App::Current().Clock().FrameCount();
}

}  // namespace engine
