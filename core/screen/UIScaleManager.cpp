// SPDX-License-Identifier: MIT
#include "core/screen/UIScaleManager.h"

#include <cmath>
#include <vector>

#include "core/ApplicationManager.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace ludo {
namespace {

using engine::ui::Canvas;

// Walks the subtree depth first, an object's own canvases before those of its children, and
// appends to `out` without clearing it, so LoadedCanvases can gather all roots in one vector. The
// recursion goes as deep as the hierarchy. The pointers are raw and own nothing: use them at once
// and don't keep them across a screen load.
void CollectCanvases(const engine::Object& object, std::vector<Canvas*>& out) {
  for (Canvas* canvas : object.GetComponents<Canvas>()) {
    out.push_back(canvas);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    CollectCanvases(object.Child(i), out);
  }
}

// Every canvas of the app, active or not.
std::vector<Canvas*> LoadedCanvases() {
  std::vector<Canvas*> canvases;
  const engine::App& app = engine::App::Current();
  for (std::size_t i = 0; i < app.RootCount(); ++i) {
    CollectCanvases(app.Root(i), canvases);
  }
  return canvases;
}

}  // namespace

void UIScaleManager::UpdateUIScale(std::span<Canvas* const> canvasList) {
  const engine::Screen& screen = engine::Screen::Current();
  const bool portrait = screen.Orientation() == engine::ScreenOrientation::Portrait ||
                        screen.Orientation() == engine::ScreenOrientation::PortraitUpsideDown;
  // The table is of phone screens: a window that shows one scaled down is looked up by the phone's size.
  const float phone = 1 / screen.PixelScale();
  // The table is keyed by the portrait width, so in landscape the two sides swap. A landscape
  // window of 1170 x 540 at pixel scale 0.5 gives phone = 2, width 1080 and height 2340, hence
  // 0.7. Rounding matters because the lookup needs an exact match: 1079.99 cut to 1079 would fall
  // through to the default.
  const int width = static_cast<int>(std::lround((portrait ? screen.Width() : screen.Height()) * phone));
  const int height = static_cast<int>(std::lround((portrait ? screen.Height() : screen.Width()) * phone));
  UpdateUIScale(canvasList, GetScaleFactor(width, height));
}

// Entries must not be null, as each is dereferenced unchecked. A canvas without a scaler on its
// own object is passed over.
void UIScaleManager::UpdateUIScale(std::span<Canvas* const> canvasList, float scaleFactor) {
  for (Canvas* canvas : canvasList) {
    if (auto* scaler = canvas->Owner().GetComponent<engine::ui::CanvasScaler>()) {
      scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize;
      scaler->scaleFactor = scaleFactor;
    }
  }
}

// Matches the width exactly, without interpolation: 1080 finds an entry, 1081 gets the default.
// Height only separates screens that share a width, so 1080 x 2340 gives 0.7 and 1080 x 1920 gives
// 0.68. The values don't rise steadily with width, so a new size needs its own case.
float UIScaleManager::GetScaleFactor(int Width, int Height) {
  switch (Width) {
    case 320:
      return 0.14f;
    case 338:
      return 0.2f;
    case 360:
      return 0.17f;
    case 480:
      return Height == 854 ? 0.31f : 0.29f;
    case 540:
      return 0.34f;
    case 600:
      return 0.37f;
    case 622:
      return 0.3f;
    case 640:
      return Height == 1136 ? 0.4f : 0.34f;
    case 720:
      return 0.45f;
    case 750:
      return 0.47f;
    case 768:
      return Height == 1280 ? 0.47f : 0.37f;
    case 800:
      return 0.46f;
    case 828:
      return 0.51f;
    case 1048:
      return 0.67f;
    case 1080:
      return Height == 2340 ? 0.7f : 0.68f;
    case 1125:
      return 0.7f;
    case 1200:
      return Height == 1920 ? 0.6f : 0.57f;
    case 1242:
      return 0.78f;
    case 1440:
      return Height == 2560 || Height == 2960 ? 0.9f : 0.78f;
    case 1536:
      return 0.75f;
    case 1600:
      return 0.93f;
    case 1668:
      return 0.8f;
    case 1824:
      return 1.0f;
    case 2048:
      return Height == 2732 ? 1.0f : 0.65f;
    default:
      return 0.8f;
  }
}

void UIScaleManager::ApplicationManager_OnSceneChanged(float scaleFactor) {
  UpdateUIScale(LoadedCanvases(), scaleFactor);
}

// Runs at every enable, so enabling again puts the table scale back over a ratio received earlier,
// until the next scene change event.
void UIScaleManager::OnEnable() {
  Owner().KeepAcrossScreens();
  // The temporary vector lives until the call returns, which is long enough for the span that
  // views it.
  UpdateUIScale(LoadedCanvases());
  sceneChanged_ = ApplicationManager::OnSceneChanged.Subscribe(
      engine::BindWeak(this, &UIScaleManager::ApplicationManager_OnSceneChanged));
}

void UIScaleManager::OnDisable() {
  sceneChanged_.Unsubscribe();
}

}  // namespace ludo
