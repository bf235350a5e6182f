// SPDX-License-Identifier: MIT
// Twenty tweens running at once, as a busy screen has them: each frame advances every one.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kTweens = 20;

class Widget : public engine::Component {
 public:
  engine::Vector3 scale{1, 1, 1};
};

// Twenty widgets, each scaling up and down for ever.
class Screen {
 public:
  Screen() {
    for (int i = 0; i < kTweens; ++i) {
      Widget& widget = engine::Object::Create("Widget" + std::to_string(i)).AddComponent<Widget>();
      engine::TweenTo(
          [widget = engine::Ref<Widget>(&widget)] { return widget.Get()->scale; },
          [widget = engine::Ref<Widget>(&widget)](engine::Vector3 scale) { widget.Get()->scale = scale; },
          engine::Vector3{1.2f, 1.2f, 1}, 0.5 + 0.05 * i, widget)
          .SetEase(engine::Ease::OutBack)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Past the beginning, so that every update below advances all twenty.
    harness_.Frames(2);
  }

  engine::testing::Harness& Harness() { return harness_; }

 private:
  engine::testing::Harness harness_;
};

// The tween phase alone.
void BM_TwentyTweensUpdate(benchmark::State& state) {
  Screen screen;
  engine::TweenManager& tweens = engine::TweenManager::Current();
  for (auto _ : state) {
    tweens.FrameUpdate();
  }
  state.counters["tweens"] = static_cast<double>(tweens.Count());
}
BENCHMARK(BM_TwentyTweensUpdate);

// A whole headless frame of the app with them.
void BM_TwentyTweensFrame(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.Harness().Frames(1);
  }
}
BENCHMARK(BM_TwentyTweensFrame);

}  // namespace
