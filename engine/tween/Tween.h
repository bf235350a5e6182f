// SPDX-License-Identifier: MIT
// Tweens and sequences. A tween animates one value (float, Vector2, Vector3 or Color) through a getter and a
// setter, from where the value stands when the tween starts to an end value, over a duration. A sequence
// plays tweens and callbacks on one timeline. The tween manager (TweenManager.h) updates both once a frame,
// at the systems phase (Component.h).
//
// The life of a tween or a sequence:
//   made       it joins the manager at once; nothing else happens yet.
//   begins     at the first tween update after it was made: in the same frame when made before the systems
//              phase (in Start, FixedUpdate or Update), else in the next frame. Its clock stands at 0 there,
//              so no time from before it was made counts. Each later update advances it by the frame's
//              delta on its time source (Game: scaled and capped, Real: neither).
//   starts     when its delay is over (in the update it begins, without one): a tween reads its start value
//              through the getter, then OnStart runs; a sequence runs OnStart, then everything at its time 0.
//   loops      `loops` times through the duration (-1: for ever), OnStepComplete at the end of each loop.
//              Restart plays each loop from the start; Yoyo plays every second loop backwards; Incremental
//              goes on from the end by the same distance each loop (a sequence restarts instead).
//   completes  at the end of its last loop: the end value, OnUpdate, OnStepComplete, OnComplete, then it is
//              killed.
//   killed     OnKill runs, whatever ended it (completion, Kill, KillTweens, its target's end); its handles
//              empty at once.
// OnUpdate runs after each update that moved it. One update that passes several loops, or a sequence's
// callbacks, runs everything it passed, in order.
//
// Targets: a tween has a target, a sequence may have one. At the first update after the target is
// destroyed the tween is killed (no OnComplete). While the target (a component's object) is not active in
// hierarchy the tween does not advance, delay included. A sequence is killed with the target of any tween
// in it, but pauses only with its own target: its start may activate the dialog it animates.
//
// Inside a sequence a tween runs on the sequence's time: its time source is not used, its delay and loops
// count in its place on the timeline (infinite loops are not allowed there), and Kill, Complete, Pause and
// Play go to the sequence, never to the tween (broken invariants).
//
// Handles are weak: copies name the same tween, and every call on one that has ended does nothing.
// Callbacks may make, kill and complete tweens, their own included. Main thread only.
#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

// Whether a kill first jumps to the end (OnStepComplete, OnComplete) or leaves the value where it is.
enum class Complete { No, Yes };

// What a tween acts on: it lives no longer than its target and pauses while the target's object is inactive
// in hierarchy. KillTweens finds tweens by it.
class TweenTarget {
 public:
  // Implicit, so that an object or a component is passed as it is.
  TweenTarget(Object& object);        // NOLINT(google-explicit-constructor)
  TweenTarget(Component& component);  // NOLINT(google-explicit-constructor)
  // Anything else a Ref can name; such a tween never pauses.
  static TweenTarget Lifetime(RefTarget& target);

  RefKey Key() const { return key_; }
  bool IsAlive() const { return life_.Get() != nullptr; }
  // Alive, and its object (if it has one) active in hierarchy.
  bool IsActive() const;

 private:
  TweenTarget(RefTarget& life, Object* object);

  Ref<RefTarget> life_;
  Ref<Object> object_;
  RefKey key_;
  bool hasObject_ = false;
};

namespace detail {
class Tween;
}  // namespace detail

// What every handle can do to its tween or sequence.
class TweenControl {
 public:
  // Ends it now. With Complete::Yes it first jumps to the end, as Complete() does.
  void Kill(engine::Complete complete = engine::Complete::No);
  // Jumps to the end: starts it if it has not started, runs what lies on the way (OnStepComplete for each
  // loop left, a sequence's callbacks), OnComplete, then kills it. A tween that loops for ever ends at the
  // end of its current loop; one whose target is gone is only killed.
  void Complete();
  // A paused tween does not advance, nor begin, until Play.
  void Pause();
  void Play();
  // Not ended yet.
  bool IsActive() const;
  // It advances at the next update: active, not paused, its target alive and active (in a sequence: the
  // sequence's state).
  bool IsPlaying() const;

 protected:
  TweenControl() = default;
  explicit TweenControl(detail::Tween& tween);
  // The tween until it ends, else nullptr.
  detail::Tween* Live() const;

 private:
  friend class SequenceHandle;
  Ref<detail::Tween> tween_;
};

// The options both kinds of handle set; each returns the handle for chaining.
template <class Self>
class TweenOptions : public TweenControl {
 public:
  // Seconds between its beginning and its start; 0 by default.
  Self& SetDelay(double seconds);
  // 1 by default; -1 loops for ever. Restart by default.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // TimeSource::Game by default: time scale 0 stops it. Real runs on while the game stands.
  Self& SetTimeSource(TimeSource source);
  // Each replaces the callback of its kind set before.
  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnStepComplete(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);

 protected:
  using TweenControl::TweenControl;

 private:
  Self& This() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenOptions<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(detail::Tween& tween) : TweenOptions(tween) {}

  // kDefaultEase (OutQuad) unless set.
  TweenHandle& SetEase(Ease ease);
};

// A sequence's timeline is built before it begins (building one that has begun, or one inside another
// sequence, is a broken invariant). The tweens put on it leave the manager's own list: they have not begun
// and belong to no other sequence (else a broken invariant); an ended one adds nothing. On a sequence that
// has ended, the tween offered is killed, so that nothing runs outside it.
class SequenceHandle : public TweenOptions<SequenceHandle> {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(detail::Tween& sequence) : TweenOptions(sequence) {}

  // At the end of the timeline so far.
  SequenceHandle& Append(const TweenControl& tween);
  // At the time of the last thing placed (tween, interval or callback), alongside it.
  SequenceHandle& Join(const TweenControl& tween);
  SequenceHandle& Insert(double time, const TweenControl& tween);
  // Lengthens the timeline by `seconds` of nothing.
  SequenceHandle& AppendInterval(double seconds);
  // Moves everything on the timeline `seconds` later.
  SequenceHandle& PrependInterval(double seconds);
  SequenceHandle& AppendCallback(std::function<void()> callback);
  SequenceHandle& InsertCallback(double time, std::function<void()> callback);
  // The length of one loop so far; 0 once ended.
  double Duration() const;
};

TweenHandle TweenTo(std::function<float()> get, std::function<void(float)> set, float end, double duration,
                    TweenTarget target);
TweenHandle TweenTo(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                    double duration, TweenTarget target);
TweenHandle TweenTo(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                    double duration, TweenTarget target);
TweenHandle TweenTo(std::function<Color()> get, std::function<void(Color)> set, Color end, double duration,
                    TweenTarget target);

// An empty sequence, paused with and killed with nothing of its own (its tweens' targets still kill it).
SequenceHandle TweenSequence();
SequenceHandle TweenSequence(TweenTarget target);

// Kills every tween and sequence whose target, or the target of any tween inside it, is `target` (compared
// by identity: an object's tweens are not its components'). Returns how many it killed. Tweens made by the
// kills' callbacks live on.
int KillTweens(TweenTarget target, Complete complete = Complete::No);

}  // namespace engine
