// SPDX-License-Identifier: MIT
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Verify.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Plays a shake as a walk along a random path of offsets from the start value. Start reads the
// value and builds the path once, when the delay is over; Render then maps eased progress to a
// point on it and writes start plus offset. Later loops reuse the stored path.
constexpr double kPi = std::numbers::pi;

float SharedRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0, 1)(generator);
}

class ShakeTween final : public detail::Tween {
 public:
  ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, ShakeOptions shake,
             TweenTarget target)
      : Tween(std::move(target)), get_(std::move(get)), set_(std::move(set)), shake_(std::move(shake)) {
    shake_.duration = std::max(shake_.duration, 0.0);
    // At least one shake gives the path three points, so Render has a leg to pick.
    shake_.vibrato = std::max(shake_.vibrato, 1);
    if (!shake_.random) {
      shake_.random = SharedRandom;
    }
    options.ease = Ease::Linear;
  }

  double Duration() const override { return shake_.duration; }

 private:
  void Start() override {
    start_ = get_();
    // The path: the start, the shakes, the start again.
    path_.assign(1, Vector2{});
    const int count = shake_.vibrato;
    double angle = shake_.random() * 2 * kPi;
    for (int i = 0; i < count; ++i) {
      if (i > 0) {
        // A draw of 0.5 turns exactly half a turn; with randomness 0.5, a draw of 0 turns a
        // quarter turn less.
        angle += kPi + (shake_.random() * 2 - 1) * shake_.randomness * kPi;
      }
      // With 10 shakes the first reaches full strength and the last a tenth of it.
      const float reach = shake_.fadeOut == FadeOut::Yes
                              ? shake_.strength * static_cast<float>(count - i) / static_cast<float>(count)
                              : shake_.strength;
      path_.push_back(
          {reach * static_cast<float>(std::cos(angle)), reach * static_cast<float>(std::sin(angle))});
    }
    path_.emplace_back();
  }

  void Render(std::int64_t loop, double local) override {
    double share = Progress(loop, local);
    // Progress adds the loop number for Incremental loops; taking it off again replays the path in
    // place.
    if (options.loopType == LoopType::Incremental) {
      share -= static_cast<double>(loop);
    }
    // Even legs between the points of the path.
    const double legs = static_cast<double>(path_.size() - 1);
    const double along = std::clamp(share, 0.0, 1.0) * legs;
    // Ten shakes make 11 legs. At share 1 `along` is 11, and the cap picks leg 10 at its far end
    // instead of reading past the path.
    const auto leg = std::min(static_cast<std::size_t>(along), path_.size() - 2);
    const Vector2 offset =
        Lerp(path_[leg], path_[leg + 1], static_cast<float>(along - static_cast<double>(leg)));
    set_({start_.x + offset.x, start_.y + offset.y, start_.z});
  }

  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  ShakeOptions shake_;
  Vector3 start_;
  std::vector<Vector2> path_;
};

}  // namespace

TweenHandle TweenShake(std::function<Vector3()> get, std::function<void(Vector3)> set, ShakeOptions options,
                       TweenTarget target) {
  ENGINE_VERIFY(get != nullptr && set != nullptr);
  return TweenHandle(TweenManager::Current().Add(
      std::make_unique<ShakeTween>(std::move(get), std::move(set), std::move(options), std::move(target))));
}

}  // namespace engine
