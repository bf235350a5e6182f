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

// The same into a dialog's ToggleRed, ToggleGreen, ToggleYellow and ToggleBlue.
template <class Dialog>
void AddPinColorToggles(ui::Column& body, Dialog& dialog) {
  const PinColorToggles colors = AddPinColorToggles(body);
  dialog.ToggleRed = colors.red;
  dialog.ToggleGreen = colors.green;
  dialog.ToggleYellow = colors.yellow;
  dialog.ToggleBlue = colors.blue;
}

}  // namespace ludo
