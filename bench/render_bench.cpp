// SPDX-License-Identifier: MIT
// A busy screen through the headless backend: 300 widgets (rows of sliced panels, icons with a radial
// timer, rich-text labels, amounts) in a masked list, 20 of them animated. One frame is the app's update
// (hooks, tweens), the layout and the draw: what the window does before it rasterises.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Headless.h"
#include "engine/testing/Harness.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Builds one crowded screen and times whole frames of it, update and headless draw together.
// BusyScreen lays out the rows once in its constructor and starts the tweens, then Frame()
// advances the harness and draws the result. The harness has to exist before any object is created
// and the tweens must be running before timing starts, so the constructor does all of this ahead
// of the loop.
constexpr int kRows = 60;  // of five widgets
constexpr int kTweens = 20;

// Anchors and pivot all sit at the parent's top left corner, so position is the offset of the
// widget's own top left corner, with negative y going down. As both anchors coincide, sizeDelta is
// the plain size. The rect is returned so that calls can be chained.
RectTransform& Placed(RectTransform& rect, Vector2 position, Vector2 size) {
  rect.anchorMin = {0, 1};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

class BusyScreen {
 public:
  BusyScreen() {
    Screen::Current().SetSize(1080, 1920);
    RectTransform& canvas = CreateUiObject("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    CanvasScaler& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    RectTransform& list = CreateUiObject("List", canvas);
    // Anchors at opposite corners with a zero sizeDelta make the list fill the canvas, which gives
    // the mask the full screen area.
    list.anchorMin = {0, 0};
    list.anchorMax = {1, 1};
    list.sizeDelta = {0, 0};
    list.Owner().AddComponent<RectMask2D>();

    // Borders of 32 on each side of a 96 x 96 sprite leave a 32 x 32 centre to stretch.
    const auto panel = std::make_shared<const Sprite>(Sprite{"UI/panel", 96, 96, {32, 32, 32, 32}});
    const auto icon = std::make_shared<const Sprite>(Sprite{"icon_star", 128, 128, {}});
    int animated = 0;
    for (int row = 0; row < kRows; ++row) {
      // Rows are 96 apart and 90 high. On a screen 1920 high, rows 0 to 19 fall inside the list,
      // while row 20 starts at -1920, the bottom edge, so the other 40 rows lie outside the mask.
      const float top = -static_cast<float>(row) * 96;
      RectTransform& line = Placed(CreateUiObject("Row" + std::to_string(row), list), {20, top}, {1040, 90});
      Image& background = line.Owner().AddComponent<Image>();
      background.sprite = panel;
      background.type = Image::Type::Sliced;

      Image& badge = Placed(CreateUiObject("Icon", line), {10, -5}, {80, 80}).Owner().AddComponent<Image>();
      badge.sprite = icon;
      badge.preserveAspect = true;
      Image& timer = Placed(CreateUiObject("Timer", line), {100, -5}, {80, 80}).Owner().AddComponent<Image>();
      timer.type = Image::Type::Filled;
      timer.fillAmount = 0.6f;

      Text& name = Placed(CreateUiObject("Name", line), {200, -10}, {500, 40}).Owner().AddComponent<Text>();
      name.text = "<b>Player " + std::to_string(row) + "</b> <color=#F4D000>won</color>";
      name.fontSize = 30;
      Text& amount =
          Placed(CreateUiObject("Amount", line), {720, -10}, {300, 40}).Owner().AddComponent<Text>();
      amount.text = "\u20B9" + std::to_string(100 * row) + ".00";
      amount.fontSize = 30;
      amount.alignment = TextAnchor::UpperRight;

      // The limit is checked before each tween. A row takes two, a timer and a badge, so rows 0 to
      // 9 use up all 20 and the rest stay still.
      if (animated < kTweens) {
        TweenFillAmount(timer, 0, 5).SetLoops(-1, LoopType::Yoyo);
        ++animated;
      }
      if (animated < kTweens) {
        TweenScale(badge.Transform(), 1.2f, 0.5).SetLoops(-1, LoopType::Yoyo);
        ++animated;
      }
    }
    // Past the first frames, so every frame below advances all the tweens.
    harness_.Frames(2);
  }

  void Frame() {
    // The update comes first, so the draw shows the tween values of this same frame.
    harness_.Frames(1);
    headless_.Draw();
  }
  const render::Headless& Headless() const { return headless_; }

 private:
  // Members are built before the constructor's body runs, so the harness is ready when the body
  // creates the canvas.
  testing::Harness harness_;
  render::Headless headless_;
};

void BM_BusyScreenFrameAndHeadlessDraw(benchmark::State& state) {
  BusyScreen screen;
  for (auto _ : state) {
    screen.Frame();
  }
  state.counters["widgets"] = static_cast<double>(kRows * 5);
  state.counters["drawn"] = static_cast<double>(screen.Headless().Commands().Commands().size());
}
BENCHMARK(BM_BusyScreenFrameAndHeadlessDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::ui
