// SPDX-License-Identifier: MIT
#include "match/board/Rotater.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace ludo::board {

void Rotater::FixedUpdate() {
  if (auto* transform = Owner().GetComponent<engine::ui::RectTransform>()) {
    // About (0, 0, -1): the opposite of a turn about the screen's normal.
    transform->localEulerAngles.z -= speed;
  }
}

}  // namespace ludo::board
