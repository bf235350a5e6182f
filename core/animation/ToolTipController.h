// SPDX-License-Identifier: MIT
// A tooltip that hides itself: Init shows its object and hides it tooltipDuration seconds later. A second
// Init while one waits starts a second wait; the first to end hides the tooltip (and ends the other).
#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace ludo {

class ToolTipController final : public engine::Component {
 public:
  float tooltipDuration = 2;

  void Init();

 private:
  engine::Routine HideAfter(double seconds);
};

}  // namespace ludo
