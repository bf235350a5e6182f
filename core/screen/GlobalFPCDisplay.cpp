// SPDX-License-Identifier: MIT
#include "core/screen/GlobalFPCDisplay.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

constexpr int kFontSize = 24;

// A label at (x, y) from the top-left corner, 300 x 30 pixels.
engine::Ref<engine::ui::Text> BuildLabel(engine::ui::RectTransform& canvas, std::string name, float x,
                                         float y) {
  engine::ui::RectTransform& rect = engine::ui::CreateUiObject(std::move(name), canvas);
  // Both anchors and the pivot sit on the parent's top-left corner, where y grows upwards. The
  // distance down is therefore negated below, and sizeDelta is the full size.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
  rect.anchoredPosition = {x, -y};
  rect.sizeDelta = {300, 30};
  auto& text = rect.Owner().AddComponent<engine::ui::Text>();
  text.color = engine::Color::White();
  text.fontSize = kFontSize;
  text.raycastTarget = false;
  return engine::Ref<engine::ui::Text>(&text);
}

// The largest float has 39 digits before the point, so with sign, point and two decimals it fits
// the buffer.
std::string Fixed2(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

}  // namespace

void GlobalFPCDisplay::Awake() {
  // Tested before anything is built, and the return keeps a later copy from taking over the
  // instance or adding a second overlay.
  if (instance) {
    Owner().Destroy();
    return;
  }
  instance = engine::Ref<GlobalFPCDisplay>(this);
  Owner().KeepAcrossScreens();
  // Unscaled and above everything: the overlay is measured in screen pixels.
  engine::ui::RectTransform& overlay = engine::ui::CreateUiObject("FpcOverlay", &Owner());
  auto& canvas = overlay.Owner().AddComponent<engine::ui::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = std::numeric_limits<int>::max();
  fpsLabel_ = BuildLabel(overlay, "Fps", 10, 10);
  fpcLabel_ = BuildLabel(overlay, "Fpc", 10, 40);
}

void GlobalFPCDisplay::Start() {
  StartRoutine(CountFrames());
}

engine::Routine GlobalFPCDisplay::CountFrames() {
  const double start = engine::App::Current().Clock().Time();
  while (frameCount < calculations) {
    co_await engine::NextFrame();
    ++frameCount;
  }
  const double elapsed = engine::App::Current().Clock().Time() - start;
  // Without elapsed time there is no rate to compute, and fpc keeps its 0. Otherwise 10000 frames
  // in 200 seconds give 50.
  if (elapsed > 0) {
    fpc = static_cast<float>(frameCount / elapsed);
  }
}

void GlobalFPCDisplay::Update() {
  // Moves a tenth of the way to the newest frame time, so one slow frame barely shows. The value
  // climbs from 0: a first frame of 1/60 s gives 1/600 s, shown as about 600.
  deltaTime += (static_cast<float>(engine::App::Current().Clock().UnscaledDeltaTime()) - deltaTime) * 0.1f;
  fps = deltaTime > 0 ? 1.0f / deltaTime : 0;
  if (engine::ui::Text* label = fpsLabel_.Get()) {
    label->text = "FPS: " + std::to_string(static_cast<long long>(std::ceil(fps)));
  }
  if (engine::ui::Text* label = fpcLabel_.Get()) {
    label->text = "FPC: " + Fixed2(fpc);
  }
}

}  // namespace ludo
