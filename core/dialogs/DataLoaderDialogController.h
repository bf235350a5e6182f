// SPDX-License-Identifier: MIT
// The silent data loader: a faint screen that keeps taps away while data loads.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class DataLoaderDialogController final : public engine::Component {
 public:
  // Activates the loader.
  void Show();
  // Deactivates it when it is active in the hierarchy; nothing otherwise.
  void Hide();
};

// The data loader "DataLoaderDialog" under `parent`, inactive.
DataLoaderDialogController& BuildDataLoaderDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
