// SPDX-License-Identifier: MIT
#include "core/screen/SafeArea.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Screen.h"

namespace ludo {

engine::Rect SafeArea::GetSafeArea() {
  return engine::Screen::Current().SafeArea();
}

void SafeArea::Refresh() {
  const engine::Rect safeArea = GetSafeArea();
  if (safeArea != LastSafeArea) {
    ApplySafeArea(safeArea);
  }
}

void SafeArea::ApplySafeArea(const engine::Rect& r) {
  // Recorded before the panel is looked up, so without a panel Refresh does not come back here
  // each frame for the same area.
  LastSafeArea = r;
  engine::ui::RectTransform* panel = Panel.Get();
  if (panel == nullptr) {
    return;
  }
  const engine::Vector2 screen = engine::Screen::Current().Size();
  // On a 1080 x 2000 screen, an area at y 100 with height 1820 gives anchors from 0.05 to 0.96.
  panel->anchorMin = {r.x / screen.x, r.y / screen.y};
  panel->anchorMax = {(r.x + r.width) / screen.x, (r.y + r.height) / screen.y};
}

void SafeArea::Awake() {
  Panel = engine::Ref<engine::ui::RectTransform>(Owner().GetComponent<engine::ui::RectTransform>());
  if (!Panel) {
    engine::LogError("SafeArea: " + Owner().Name() + " has no RectTransform");
  }
  // Must follow the lookup, since applying the area needs Panel.
  Refresh();
}

void SafeArea::Update() {
  Refresh();
}

}  // namespace ludo
