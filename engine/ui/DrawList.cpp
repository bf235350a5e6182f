// SPDX-License-Identifier: MIT
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Flattens the active UI tree into draw items in one depth-first walk, then sorts them by canvas
// order. CollectDrawList starts each root with an empty WalkState; Visit copies its parent's
// state, adds what its own object contributes and hands the copy to VisitChildren. Since each
// object works on its own copy, nothing a subtree changes reaches its siblings. The layout has to
// be rebuilt before the walk, which reads the geometry as it goes.
struct WalkState {
  RectGeometry geometry;
  bool inCanvas = false;
  float alpha = 1;
  bool blocksRaycasts = true;
  std::optional<engine::Rect> clip;
  int sortingOrder = 0;
};

Color DrawColor(const Graphic& graphic, float alpha) {
  // A graphic alpha of 0.8, a tint alpha of 0.5 and a group alpha of 0.5 draw at 0.2; groups leave
  // r, g and b alone.
  const Color tint = graphic.Tint();
  const Color color = graphic.color;
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

void Visit(const Object& object, const WalkState& parent, std::vector<DrawItem>& items);

void VisitChildren(const Object& object, const WalkState& state, std::vector<DrawItem>& items) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    Visit(object.Child(i), state, items);
  }
}

void Visit(const Object& object, const WalkState& parent, std::vector<DrawItem>& items) {
  if (!object.ActiveSelf()) {
    return;
  }
  const RectTransform* rect = object.GetComponent<RectTransform>();
  const UiParts* parts = rect != nullptr ? &rect->Parts() : nullptr;
  const Canvas* canvas = parts != nullptr ? parts->canvas : nullptr;
  if (rect == nullptr || (!parent.inCanvas && canvas == nullptr)) {
    // Above the canvases: look for them further down. Inside one: a plain object ends the UI there.
    if (!parent.inCanvas) {
      VisitChildren(object, parent, items);
    }
    return;
  }
  // A disabled canvas drops its whole subtree, nested canvases with overrideSorting included.
  if (canvas != nullptr && !canvas->Enabled()) {
    return;
  }
  WalkState state = parent;
  if (!parent.inCanvas) {
    // parent.geometry means something only inside a canvas, so the outermost one works out its
    // own. canvas is not null here: the test above has returned otherwise.
    state.geometry = rect->Geometry();
    state.inCanvas = true;
    state.sortingOrder = canvas->sortingOrder;
  } else {
    state.geometry = rect->GeometryIn(parent.geometry);
    if (canvas != nullptr && canvas->overrideSorting) {
      state.sortingOrder = canvas->sortingOrder;
    }
  }
  if (const CanvasGroup* group = parts->group; group != nullptr && group->Enabled()) {
    state.alpha *= group->alpha;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  const bool maskEnabled = parts->mask != nullptr && parts->mask->Enabled();
  if (const Graphic* graphic = parts->graphic; graphic != nullptr && graphic->Enabled()) {
    // Takes parent.clip, not state.clip, so a mask does not clip its own graphic. With
    // showMaskGraphic off the item is still listed, only marked as not visible.
    items.push_back({graphic, state.geometry.rect, state.geometry.toScreen, DrawColor(*graphic, state.alpha),
                     parent.clip, state.sortingOrder, !maskEnabled || parts->mask->showMaskGraphic,
                     state.blocksRaycasts});
  }
  if (maskEnabled || (parts->rectMask != nullptr && parts->rectMask->Enabled())) {
    const engine::Rect bounds = MapBounds(state.geometry.toScreen, state.geometry.rect);
    state.clip = parent.clip ? Intersection(*parent.clip, bounds) : bounds;
  }
  VisitChildren(object, state, items);
}

}  // namespace

void CollectDrawList(std::vector<DrawItem>& items) {
  LayoutRebuilder::RebuildAll();
  items.clear();
  const App& app = App::Current();
  for (std::size_t i = 0; i < app.RootCount(); ++i) {
    Visit(app.Root(i), {}, items);
  }
  // Must be stable: items with orders 1, 0, 1 become the 0, then both 1s in the order they were
  // visited.
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
}

std::vector<DrawItem> DrawList() {
  std::vector<DrawItem> items;
  CollectDrawList(items);
  return items;
}

}  // namespace engine::ui
