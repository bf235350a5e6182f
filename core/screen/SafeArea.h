// SPDX-License-Identifier: MIT
// Keeps its panel inside the display's safe area (notches, rounded corners): when it wakes and then each
// frame, a safe area that differs from the last one applied sets the panel's anchors to it, as fractions
// of the screen. The object needs a RectTransform.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class SafeArea final : public engine::Component {
 public:
  // The object's own rectangle, found when it wakes.
  engine::Ref<engine::ui::RectTransform> Panel;
  // The last safe area applied, in screen pixels; all 0 at first.
  engine::Rect LastSafeArea;

  // The display's current safe area.
  static engine::Rect GetSafeArea();
  void Refresh();
  void ApplySafeArea(const engine::Rect& r);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace ludo
