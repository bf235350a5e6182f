// SPDX-License-Identifier: MIT
#include "engine/ui/Raycast.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

// Tests a screen point against the draw list, from the last item to the first, so that hits come
// out top-most first; an item is rejected by its flags, then its clip, then its own rectangle.
bool ItemTakesPointer(const DrawItem& item, Vector2 screenPoint) {
  if (!item.graphic->raycastTarget || !item.blocksRaycasts) {
    return false;
  }
  // A mask that has shrunk to nothing hides everything under it.
  if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0 || !item.clip->Contains(screenPoint))) {
    return false;
  }
  // Going back to local space tests a turned rectangle by its true shape; a transform without an
  // inverse takes no pointer.
  const std::optional<Affine2> toLocal = item.toScreen.Inverse();
  return toLocal && item.rect.Contains(toLocal->Apply(screenPoint));
}

std::vector<const Graphic*> RaycastAll(Vector2 screenPoint) {
  const std::vector<DrawItem> items = DrawList();
  std::vector<const Graphic*> hits;
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (ItemTakesPointer(*item, screenPoint)) {
      hits.push_back(item->graphic);
    }
  }
  return hits;
}

}  // namespace engine::ui
