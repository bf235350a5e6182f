// SPDX-License-Identifier: MIT
// The app's tweens: a part of the app and a frame system (App.h) that owns every tween and sequence not
// inside another sequence and updates them at the systems phase of each frame, in the order they were made,
// with the clock's game or real delta. Tweens made during an update wait for the next one. When the app goes,
// its tweens go without callbacks.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager final : public FrameSystem {
 public:
  // The current app's.
  static TweenManager& Current();

  detail::Tween& Add(std::unique_ptr<detail::Tween> tween);
  // Hands a tween that has not begun over to a sequence.
  std::unique_ptr<detail::Tween> Take(detail::Tween& tween);
  int KillTweens(RefKey target, Complete complete);
  // Tweens and sequences alive outside sequences.
  std::size_t Count() const;

  void FrameUpdate() override;

 private:
  // Emptied slots (taken, or dead) go at the end of each update.
  std::vector<std::unique_ptr<detail::Tween>> tweens_;
};

}  // namespace engine
