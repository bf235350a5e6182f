// SPDX-License-Identifier: MIT
#include "core/dialogs/DataLoaderDialogController.h"

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace ludo {

void DataLoaderDialogController::Show() {
  Owner().SetActive(true);
}

void DataLoaderDialogController::Hide() {
  if (Owner().ActiveInHierarchy()) {
    Owner().SetActive(false);
  }
}

DataLoaderDialogController& BuildDataLoaderDialog(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "DataLoaderDialog");
  root.Owner().GetComponent<engine::ui::Image>()->color = {0, 0, 0, 0.3f};
  return root.Owner().AddComponent<DataLoaderDialogController>();
}

}  // namespace ludo
