// SPDX-License-Identifier: MIT
// What is under a screen point: the graphics that take the pointer there, top-most first. A graphic takes
// it when raycastTarget is set, no canvas group above has blocksRaycasts off, the point is inside every
// mask above and inside the graphic's rectangle. Transparent graphics take it too. Walks DrawList().
#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

class Graphic;

std::vector<const Graphic*> RaycastAll(Vector2 screenPoint);
bool ItemTakesPointer(const DrawItem& item, Vector2 screenPoint);

}  // namespace engine::ui
