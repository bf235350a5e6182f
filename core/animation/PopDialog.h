// SPDX-License-Identifier: MIT
// Pops its object (AnimationController::PopDialog) each time the object becomes active. A content-size
// fitter on the object is switched off for the first 0.3 s, so that it does not fight the scale tween.
#pragma once

#include "engine/scene/Component.h"

namespace ludo {

class PopDialog final : public engine::Component {
 private:
  void OnEnable() override;
};

}  // namespace ludo
