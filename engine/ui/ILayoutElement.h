// SPDX-License-Identifier: MIT
// What a component tells layout groups and fitters about the size it wants, per axis, in canvas units.
// A negative value has no say; the strongest say wins (LayoutUtility.h).
#pragma once

#include "engine/ui/Geometry.h"

namespace engine::ui {

class ILayoutElement {
 public:
  virtual float MinSize(Axis axis) const = 0;
  virtual float PreferredSize(Axis axis) const = 0;
  virtual float FlexibleSize(Axis axis) const = 0;
  // Among components of one object, values of a higher priority replace those of a lower one.
  virtual int LayoutPriority() const { return 0; }

 protected:
  ~ILayoutElement() = default;
};

}  // namespace engine::ui
