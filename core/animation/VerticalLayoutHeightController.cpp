// SPDX-License-Identifier: MIT
#include "core/animation/VerticalLayoutHeightController.h"

#include <cstddef>

#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

// Room below the last row.
constexpr float kExtraHeight = 100;

}  // namespace

// The Ref is empty when the object has no such group. Update measures the children itself and does
// not read it.
void VerticalLayoutHeightController::OnEnable() {
  layoutGroup =
      engine::Ref<engine::ui::VerticalLayoutGroup>(Owner().GetComponent<engine::ui::VerticalLayoutGroup>());
}

void VerticalLayoutHeightController::Update() {
  auto* own = Owner().GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(own != nullptr);
  float sum = 0;
  int count = 0;
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
    const engine::Object& child = Owner().Child(i);
    const auto* rect = child.GetComponent<engine::ui::RectTransform>();
    // Inactive children count neither towards the height nor towards the number of rows.
    if (child.ActiveSelf() && rect != nullptr) {
      sum += rect->Rect().height;
      ++count;
    }
  }
  // A change in the number of active children restarts the measuring; once IsHeightCalculated is
  // set, a change in their heights alone does not.
  if (count != ActiveChildCount) {
    ActiveChildCount = count;
    IsHeightCalculated = false;
  } else if (IsHeightCalculated) {
    return;
  }
  if (sum != own->Rect().height) {
    // Three active rows of 80 give a sum of 240 and a height of 340; no active rows give 100.
    own->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, sum + kExtraHeight);
  } else {
    IsHeightCalculated = true;
  }
}

}  // namespace ludo
