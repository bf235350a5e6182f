// SPDX-License-Identifier: MIT
// Sizes its own RectTransform to what the object asks for (LayoutUtility.h), per axis: MinSize or
// PreferredSize; Unconstrained leaves the axis alone. Runs when the layout is rebuilt, before any layout
// group on the same object places the children. Inside a layout group that controls the child's size the
// two fight; the fitter, running later, wins.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(Axis axis);
};

}  // namespace engine::ui
