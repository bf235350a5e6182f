// SPDX-License-Identifier: MIT
#include "engine/ui/Graphic.h"

#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Looks the RectTransform up on the owner at each call, so no pointer is cached that could go
// stale.
RectTransform& Graphic::Transform() const {
  RectTransform* rect = Owner().GetComponent<RectTransform>();
  ENGINE_VERIFY(rect != nullptr);
  return *rect;
}

}  // namespace engine::ui
