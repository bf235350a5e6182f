// SPDX-License-Identifier: MIT
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/base/Verify.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Runs single tweens and the clockwork that sequences share. A handle configures a tween's
// options; Step adds up time, GotoElapsed takes off the delay and starts the tween once, and Goto
// splits the rest into loops, calling the subclass's Render and the callbacks. Render asks
// Progress for the eased share and writes the value through the setter. Setters and callbacks are
// user code that may kill the tween halfway, so dead_ is checked again after them. A tween held by
// a sequence follows its holder: it is moved by elapsed time and does not kill itself at its end.
template <class T>
class ValueTween final : public detail::Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end, double duration, TweenTarget target)
      : Tween(std::move(target)),
        get_(std::move(get)),
        set_(std::move(set)),
        end_(end),
        duration_(std::max(duration, 0.0)) {}

  double Duration() const override { return duration_; }

 private:
  // Read when the delay is over, not at creation, so changes made to the value in between are
  // taken as the start.
  void Start() override { start_ = get_(); }
  void Render(std::int64_t loop, double local) override {
    set_(Lerp(start_, end_, static_cast<float>(Progress(loop, local))));
  }

  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
  double duration_;
};

template <class T>
TweenHandle MakeValueTween(std::function<T()> get, std::function<void(T)> set, T end, double duration,
                           TweenTarget target) {
  // Checked at creation, since an empty function would otherwise fail only once the tween starts.
  ENGINE_VERIFY(get != nullptr && set != nullptr);
  return TweenHandle(TweenManager::Current().Add(
      std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration, std::move(target))));
}

}  // namespace

// hasObject_ remembers whether an object was given, so IsActive can tell a target that never had
// one from one whose object is gone.
TweenTarget::TweenTarget(RefTarget& life, Object* object)
    : life_(&life), object_(object), key_(life.Key()), hasObject_(object != nullptr) {}

TweenTarget::TweenTarget(Object& object) : TweenTarget(object, &object) {}

TweenTarget::TweenTarget(Component& component) : TweenTarget(component, &component.Owner()) {}

TweenTarget TweenTarget::Lifetime(RefTarget& target) {
  return TweenTarget(target, nullptr);
}

bool TweenTarget::IsActive() const {
  if (!IsAlive()) {
    return false;
  }
  const Object* object = object_.Get();
  return !hasObject_ || (object != nullptr && object->ActiveInHierarchy());
}

namespace detail {

bool Tween::IsPlaying() const {
  if (dead_) {
    return false;
  }
  // The holder decides alone; the held tween's own paused flag and target are not looked at here.
  if (holder_ != nullptr) {
    return holder_->IsPlaying();
  }
  return !options.paused && !HasLostTarget() && (!target_ || target_->IsActive());
}

void Tween::Step(double delta) {
  if (begun_) {
    elapsed_ += delta;
  } else {
    // The first step drops its delta, so the tween shows its beginning before time counts: steps
    // of 0.1 and 0.1 add 0 and then 0.1.
    begun_ = true;
  }
  GotoElapsed(elapsed_);
}

void Tween::GotoElapsed(double elapsed) {
  if (dead_) {
    return;
  }
  const double position = elapsed - options.delay;
  if (position + Clock::kEpsilon < 0) {
    // Only a sequence moves a tween back into its delay; it shows the start there.
    if (started_) {
      Goto(0);
    }
    return;
  }
  if (!started_) {
    // Set before Start and onStart run, so that a callback which completes the tween does not
    // start it a second time.
    started_ = true;
    Start();
    Call(options.onStart);
    if (dead_) {
      return;
    }
  }
  Goto(std::max(position, 0.0));
}

void Tween::Goto(double position) {
  const double duration = Duration();
  // A tween of no length plays once, whatever its loops.
  const std::int64_t loops = duration > 0 ? options.loops : 1;
  const bool endless = loops < 0;
  if (!endless) {
    position = std::min(position, duration * static_cast<double>(loops));
  }
  // Nothing moved: a finished tween on a sequence neither writes its value nor calls onUpdate
  // again.
  if (position == position_) {
    return;
  }
  position_ = position;
  const bool atEnd = !endless && position + Clock::kEpsilon >= duration * static_cast<double>(loops);
  // The epsilon counts a loop as ended when rounding leaves the position just short of its
  // boundary. With a duration of 2, position 4 gives 2 loops reached.
  const std::int64_t reached =
      atEnd ? loops : static_cast<std::int64_t>(std::floor((position + Clock::kEpsilon) / duration));
  // Moved back (by a sequence): nothing to run.
  completedLoops_ = std::min(completedLoops_, reached);
  // The last loop ends with the completion below.
  const std::int64_t passed = atEnd ? loops - 1 : reached;
  // A long step still shows the end of each loop it crosses. With a duration of 1 and 5 loops,
  // going from 0.5 to 3.2 renders the ends of loops 0, 1 and 2, then loop 3 at 0.2.
  while (completedLoops_ < passed) {
    Render(completedLoops_, duration);
    ++completedLoops_;
    if (dead_) {
      return;
    }
    Call(options.onStepComplete);
    if (dead_) {
      return;
    }
  }
  if (!atEnd) {
    // The position may lie a hair before the loop the epsilon has let it into; the local time is
    // then 0, not negative.
    Render(completedLoops_, std::max(position - duration * static_cast<double>(completedLoops_), 0.0));
    if (!dead_) {
      Call(options.onUpdate);
    }
    return;
  }
  // The end was already reached, at a position differing only by rounding, so the completion
  // callbacks do not run twice.
  if (completedLoops_ == loops) {
    return;
  }
  Render(loops - 1, duration);
  completedLoops_ = loops;
  for (const std::function<void()>* callback :
       {&options.onUpdate, &options.onStepComplete, &options.onComplete}) {
    if (dead_) {
      return;
    }
    Call(*callback);
  }
  // A sequence's tweens live as long as it does.
  if (holder_ == nullptr) {
    Kill();
  }
}

void Tween::Kill() {
  if (dead_) {
    return;
  }
  // Set first, so that a Kill from OnKilled or onKill returns at once. A sequence's tweens are
  // killed before its own onKill runs.
  dead_ = true;
  OnKilled();
  Call(options.onKill);
}

void Tween::Complete() {
  if (dead_) {
    return;
  }
  // Between its target's end and the next update: nothing left to show.
  if (HasLostTarget()) {
    Kill();
    return;
  }
  if (options.loops < 0) {
    // Looping for ever, it ends with its current loop.
    options.loops = static_cast<int>(completedLoops_ + 1);
  }
  // Takes the usual path, so a tween that has not started still starts, and the loops left over
  // run their callbacks.
  GotoElapsed(Length());
}

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops make 7. An endless tween
// has no length, which keeps it off a sequence unless its duration is 0.
double Tween::Length() const {
  const double duration = Duration();
  ENGINE_VERIFY(options.loops >= 0 || duration <= 0);
  return options.delay + (duration > 0 ? duration * options.loops : 0);
}

bool Tween::Targets(RefKey key) const {
  return target_ && target_->Key() == key;
}

bool Tween::HasLostTarget() const {
  return target_ && !target_->IsAlive();
}

// Yoyo mirrors the time before easing, so odd loops retrace the same curve: a quarter into loop 1
// gives the eased value at 0.75. Incremental adds whole loops: halfway through loop 2 with a
// linear ease is 2.5.
double Tween::Progress(std::int64_t loop, double local) const {
  const double duration = Duration();
  const double share = duration > 0 ? local / duration : 1;
  switch (options.loopType) {
    case LoopType::Restart:
      break;
    case LoopType::Yoyo:
      return Eased(options.ease, loop % 2 == 0 ? share : 1 - share);
    case LoopType::Incremental:
      return static_cast<double>(loop) + Eased(options.ease, share);
  }
  return Eased(options.ease, share);
}

void Tween::Call(const std::function<void()>& callback) {
  if (callback) {
    // The callback may replace itself through its handle; the copy keeps the running function
    // alive until it returns.
    std::function<void()> copy = callback;
    copy();
  }
}

}  // namespace detail

TweenControl::TweenControl(detail::Tween& tween) : tween_(&tween) {}

// A killed tween that still exists counts as gone, so calls through its handle do nothing.
detail::Tween* TweenControl::Live() const {
  detail::Tween* tween = tween_.Get();
  return tween != nullptr && !tween->IsDead() ? tween : nullptr;
}

void TweenControl::Kill(engine::Complete complete) {
  if (detail::Tween* tween = Live()) {
    // A held tween cannot be ended, paused or resumed by itself; that goes through its sequence.
    ENGINE_VERIFY(tween->Holder() == nullptr);
    if (complete == engine::Complete::Yes) {
      tween->Complete();
    } else {
      tween->Kill();
    }
  }
}

void TweenControl::Complete() {
  Kill(engine::Complete::Yes);
}

void TweenControl::Pause() {
  if (detail::Tween* tween = Live()) {
    ENGINE_VERIFY(tween->Holder() == nullptr);
    tween->options.paused = true;
  }
}

void TweenControl::Play() {
  if (detail::Tween* tween = Live()) {
    ENGINE_VERIFY(tween->Holder() == nullptr);
    tween->options.paused = false;
  }
}

bool TweenControl::IsActive() const {
  return Live() != nullptr;
}

bool TweenControl::IsPlaying() const {
  const detail::Tween* tween = Live();
  return tween != nullptr && tween->IsPlaying();
}

template <class Self>
Self& TweenOptions<Self>::SetDelay(double seconds) {
  if (detail::Tween* tween = Live()) {
    // Its place on a sequence's timeline was worked out with the old delay.
    ENGINE_VERIFY(tween->Holder() == nullptr);
    tween->options.delay = std::max(seconds, 0.0);
  }
  return This();
}

template <class Self>
Self& TweenOptions<Self>::SetLoops(int loops, LoopType type) {
  // -1 loops for ever. The count is checked even when the tween is already gone.
  ENGINE_VERIFY(loops == -1 || loops > 0);
  if (detail::Tween* tween = Live()) {
    // The sequence's duration was worked out from the old loop count.
    ENGINE_VERIFY(tween->Holder() == nullptr);
    tween->options.loops = loops;
    tween->options.loopType = type;
  }
  return This();
}

template <class Self>
Self& TweenOptions<Self>::SetTimeSource(TimeSource source) {
  if (detail::Tween* tween = Live()) {
    tween->options.timeSource = source;
  }
  return This();
}

template <class Self>
Self& TweenOptions<Self>::OnStart(std::function<void()> callback) {
  if (detail::Tween* tween = Live()) {
    // Each event has one slot: a second call replaces the first callback.
    tween->options.onStart = std::move(callback);
  }
  return This();
}

template <class Self>
Self& TweenOptions<Self>::OnUpdate(std::function<void()> callback) {
  if (detail::Tween* tween = Live()) {
    tween->options.onUpdate = std::move(callback);
  }
  return This();
}

template <class Self>
Self& TweenOptions<Self>::OnStepComplete(std::function<void()> callback) {
  if (detail::Tween* tween = Live()) {
    tween->options.onStepComplete = std::move(callback);
  }
  return This();
}

template <class Self>
Self& TweenOptions<Self>::OnComplete(std::function<void()> callback) {
  if (detail::Tween* tween = Live()) {
    tween->options.onComplete = std::move(callback);
  }
  return This();
}

template <class Self>
Self& TweenOptions<Self>::OnKill(std::function<void()> callback) {
  if (detail::Tween* tween = Live()) {
    tween->options.onKill = std::move(callback);
  }
  return This();
}

// The setters' bodies are in this .cpp, so other files can link only against the two handle types
// instantiated here.
template class TweenOptions<TweenHandle>;
template class TweenOptions<SequenceHandle>;

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (detail::Tween* tween = Live()) {
    tween->options.ease = ease;
  }
  return *this;
}

TweenHandle TweenTo(std::function<float()> get, std::function<void(float)> set, float end, double duration,
                    TweenTarget target) {
  return MakeValueTween(std::move(get), std::move(set), end, duration, std::move(target));
}

TweenHandle TweenTo(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                    double duration, TweenTarget target) {
  return MakeValueTween(std::move(get), std::move(set), end, duration, std::move(target));
}

TweenHandle TweenTo(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    double duration, TweenTarget target) {
  return MakeValueTween(std::move(get), std::move(set), end, duration, std::move(target));
}

TweenHandle TweenTo(std::function<Color()> get, std::function<void(Color)> set, Color end, double duration,
                    TweenTarget target) {
  return MakeValueTween(std::move(get), std::move(set), end, duration, std::move(target));
}

int KillTweens(TweenTarget target, Complete complete) {
  // Only the key is passed on; whether the target is still alive is not checked here.
  return TweenManager::Current().KillTweens(target.Key(), complete);
}

}  // namespace engine
