// SPDX-License-Identifier: MIT
// Sizes a vertical list to its content, each frame while active: the height becomes the sum of the heights
// of the active children plus 100. Because the result never equals the sum, the size is set again every
// frame; IsHeightCalculated is set only when the sum already equals the height.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ludo {

class VerticalLayoutHeightController final : public engine::Component {
 public:
  // The object's vertical layout group, looked up each time it becomes active.
  engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
  // Not used.
  float Spacing = 0;
  bool IsHeightCalculated = false;
  int ActiveChildCount = 0;

 private:
  void OnEnable() override;
  void Update() override;
};

}  // namespace ludo
