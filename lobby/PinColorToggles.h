// SPDX-License-Identifier: MIT
// The colour choice of the set-up dialogs: "TxtColor" ("Choose your colour") and the group "PinColor" with
// the swatches "ToggleRed", "ToggleGreen", "ToggleYellow" and "ToggleBlue", red on.
#pragma once

#include "core/Enums.h"
#include "core/ui/Layout.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"

namespace ludo {

struct PinColorToggles {
  engine::Ref<engine::ui::Toggle> red;
  engine::Ref<engine::ui::Toggle> green;
  engine::Ref<engine::ui::Toggle> yellow;
  engine::Ref<engine::ui::Toggle> blue;

  // The colour on and the others off, each one set and notified: the group does not act for toggles of
  // an inactive dialog.
  void Show(PinColor color) const;
};

PinColorToggles AddPinColorToggles(ui::Column& body);

}  // namespace ludo
