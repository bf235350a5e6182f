// SPDX-License-Identifier: MIT
// The turning ring of a selectable pawn: each physics step it turns by `speed` degrees about the
// backward axis, so a negative speed turns it counter-clockwise on the screen.
#pragma once

#include "engine/scene/Component.h"

namespace ludo::board {

class Rotater final : public engine::Component {
 public:
  float speed = -45;

 protected:
  void FixedUpdate() override;
};

}  // namespace ludo::board
