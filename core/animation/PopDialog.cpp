// SPDX-License-Identifier: MIT
#include "core/animation/PopDialog.h"

#include "core/animation/AnimationController.h"
#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

void PopDialog::OnEnable() {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(transform != nullptr);
  AnimationController::PopDialog(*transform);
}

}  // namespace ludo
