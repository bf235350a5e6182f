// SPDX-License-Identifier: MIT
// Gives every canvas a constant pixel scale: from the table of known screen widths when it becomes
// active (normally once, on the first screen), then from the server's ratio on each
// ApplicationManager::OnSceneChanged. It keeps its object across screen loads. "Every canvas" is every
// canvas object loaded, active or not, that has a CanvasScaler on the same object; the scans run only at
// those two moments, never per frame.
#pragma once

#include <span>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Canvas.h"

namespace ludo {

class UIScaleManager final : public engine::Component {
 public:
  // Each canvas of the list with a scaler gets constant pixel size and the table scale of the screen (in
  // portrait terms), or the given scale.
  static void UpdateUIScale(std::span<engine::ui::Canvas* const> canvasList);
  static void UpdateUIScale(std::span<engine::ui::Canvas* const> canvasList, float scaleFactor);

  // The scale for a portrait screen Width x Height pixels; 0.8 for a width not in the table.
  static float GetScaleFactor(int Width, int Height);

  void ApplicationManager_OnSceneChanged(float scaleFactor);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription sceneChanged_;
};

}  // namespace ludo
