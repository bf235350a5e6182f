// SPDX-License-Identifier: MIT
#include "core/dialogs/DataLoaderDialogController.h"

#include "core/ui/DialogFrame.h"
#include "engine/scene/Object.h"

namespace ludo {

// Switches a full-screen layer on and off; it has no panel, so the builder puts the controller on
// the root object itself.
void DataLoaderDialogController::Show() {
  Owner().SetActive(true);
}

void DataLoaderDialogController::Hide() {
  // Under an inactive parent nothing is called, and the object's own active flag stays as it was.
  if (Owner().ActiveInHierarchy()) {
    Owner().SetActive(false);
  }
}

DataLoaderDialogController& BuildDataLoaderDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "DataLoaderDialog", .backdrop = ui::kTheme.faintBackdrop, .panel = false});
  return frame.root.Owner().AddComponent<DataLoaderDialogController>();
}

}  // namespace ludo
