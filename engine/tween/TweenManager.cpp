// SPDX-License-Identifier: MIT
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/base/Verify.h"

namespace engine {

// Keeps the tweens that stand outside sequences in one list, in the order they were added, and
// advances them once a frame. Add appends, Take moves ownership out and leaves a null slot, and a
// kill leaves the dead tween in its slot. FrameUpdate erases both kinds after its loop, so indices
// hold while callbacks run, and walks over the list must expect such slots.
TweenManager& TweenManager::Current() {
  return App::Current().Part<TweenManager>();
}

detail::Tween& TweenManager::Add(std::unique_ptr<detail::Tween> tween) {
  // Taken before the move empties `tween`; it stays valid when the list grows, since the tween
  // itself does not move.
  detail::Tween& added = *tween;
  tweens_.push_back(std::move(tween));
  return added;
}

std::unique_ptr<detail::Tween> TweenManager::Take(detail::Tween& tween) {
  ENGINE_VERIFY(!tween.HasBegun());
  const auto slot =
      std::find_if(tweens_.begin(), tweens_.end(),
                   [&](const std::unique_ptr<detail::Tween>& held) { return held.get() == &tween; });
  ENGINE_VERIFY(slot != tweens_.end());
  // The slot stays, empty, so that an update in progress keeps its place.
  return std::move(*slot);
}

int TweenManager::KillTweens(RefKey target, Complete complete) {
  int killed = 0;
  // By index and only those there now: the kills' callbacks may add tweens.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::Tween* tween = tweens_[i].get();
    // A tween already ended by an earlier kill's callback is skipped and not counted.
    if (tween == nullptr || tween->IsDead() || !tween->Targets(target)) {
      continue;
    }
    ++killed;
    if (complete == Complete::Yes) {
      tween->Complete();
    } else {
      tween->Kill();
    }
  }
  return killed;
}

std::size_t TweenManager::Count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [](const std::unique_ptr<detail::Tween>& tween) { return tween && !tween->IsDead(); }));
}

void TweenManager::FrameUpdate() {
  const Clock& clock = App::Current().Clock();
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::Tween* tween = tweens_[i].get();
    if (tween == nullptr || tween->IsDead()) {
      continue;
    }
    // Must come before IsPlaying, which is false for a lost target: in the other order such a
    // tween would stay in the list unkilled.
    if (tween->HasLostTarget()) {
      tween->Kill();
      continue;
    }
    if (!tween->IsPlaying()) {
      continue;
    }
    tween->Step(tween->options.timeSource == TimeSource::Game ? clock.DeltaTime()
                                                              : clock.UnscaledDeltaTime());
  }
  // Nothing runs now, so the dead may go.
  std::erase_if(tweens_,
                [](const std::unique_ptr<detail::Tween>& tween) { return !tween || tween->IsDead(); });
}

}  // namespace engine
