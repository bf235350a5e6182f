// SPDX-License-Identifier: MIT
#include "core/animation/ToolTipController.h"

#include "engine/scene/Object.h"

namespace ludo {

void ToolTipController::Init() {
  Owner().SetActive(true);
  StartRoutine(HideAfter(tooltipDuration));
}

engine::Routine ToolTipController::HideAfter(double seconds) {
  co_await engine::Seconds(seconds);
  // Deactivating ends every wait of this tooltip.
  Owner().SetActive(false);
}

}  // namespace ludo
