// SPDX-License-Identifier: MIT
#include "lobby/PinColorToggles.h"

#include <iterator>

#include "core/ApplicationManager.h"
#include "core/Enums.h"
#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"

namespace ludo {

void PinColorToggles::Show(PinColor color) const {
  // Off first, so that the group never sees two on.
  const engine::Ref<engine::ui::Toggle> all[] = {red, green, yellow, blue};
  // Paired with `all` by index, so both arrays must keep the same order. Show(green) turns red,
  // yellow and blue off in the first pass and green on in the second.
  const PinColor colors[] = {PinColor::red, PinColor::green, PinColor::yellow, PinColor::blue};
  for (std::size_t i = 0; i < std::size(all); ++i) {
    if (colors[i] != color) {
      SetIsOn(all[i], false);
    }
  }
  for (std::size_t i = 0; i < std::size(all); ++i) {
    if (colors[i] == color) {
      SetIsOn(all[i], true);
    }
  }
}

PinColorToggles AddPinColorToggles(ui::Column& body) {
  body.AddText("TxtColor", ui::kTheme.heading, "Choose your colour");
  ui::Row colors = body.AddRow("PinColor", ui::kTheme.spacing);
  engine::ui::ToggleGroup& group = colors.AddToggleGroup();
  const auto swatch = [&](const char* name, PinColor color) {
    return colors.AddToggle(name, "", ApplicationManager::GetColor(color), &group, ui::kTheme.swatch);
  };
  // Braces evaluate left to right, so the swatches are added in the order written, which must
  // match the order of the struct's members.
  PinColorToggles toggles{swatch("ToggleRed", PinColor::red), swatch("ToggleGreen", PinColor::green),
                          swatch("ToggleYellow", PinColor::yellow), swatch("ToggleBlue", PinColor::blue)};
  // Silent, as this only sets the starting state; a later Show notifies.
  toggles.red.Get()->SetIsOn(true, engine::ui::Notify::No);
  return toggles;
}

}  // namespace ludo
