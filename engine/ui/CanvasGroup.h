// SPDX-License-Identifier: MIT
// Settings for a whole subtree: alpha multiplies into every graphic below (groups nest by multiplying),
// interactable false makes every Selectable below non-interactable, blocksRaycasts false lets the pointer
// pass through every graphic below. A disabled group has no effect; an object's first group is the one.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// What the enabled groups on the object and its ancestors make of it.
float GroupAlpha(const Object& object);
bool GroupsAllowInteraction(const Object& object);
bool GroupsBlockRaycasts(const Object& object);

}  // namespace engine::ui
