// SPDX-License-Identifier: MIT
// Pops its object (AnimationController::PopDialog) each time the object becomes active.
#pragma once

#include "engine/scene/Component.h"

namespace ludo {

class PopDialog final : public engine::Component {
 private:
  void OnEnable() override;
};

}  // namespace ludo
