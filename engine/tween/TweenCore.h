// SPDX-License-Identifier: MIT
// The tween machinery behind the handles of Tween.h, for the manager, sequences and kinds of tween. A tween
// is a RefTarget so that its handles are Refs; the manager (or the sequence holding it) owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

class Sequence;

class Tween : public RefTarget {
 public:
  struct Options {
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    TimeSource timeSource = TimeSource::Game;
    Ease ease = kDefaultEase;  // not used by sequences
    bool paused = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
  };

  Tween() = default;
  explicit Tween(std::optional<TweenTarget> target) : target_(std::move(target)) {}
  virtual ~Tween() = default;

  Options options;

  bool IsDead() const { return dead_; }
  bool HasBegun() const { return begun_; }
  bool HasStarted() const { return started_; }
  // The sequence holding it, or nullptr.
  Sequence* Holder() const { return holder_; }
  void SetHolder(Sequence* holder) { holder_ = holder; }
  bool IsPlaying() const;

  // The manager's update: the first call begins it at time 0, each later one advances it by `delta`.
  void Step(double delta);
  // Shows it `elapsed` seconds after its beginning, delay included, running the callbacks passed on the way
  // forwards (none backwards, as a sequence's Yoyo and Restart move its tweens).
  void GotoElapsed(double elapsed);
  // Ends it: OnKill (after those of the tweens inside, for a sequence).
  void Kill();
  void Complete();

  // One loop, in seconds.
  virtual double Duration() const = 0;
  // Delay and every loop; a broken invariant for one that loops for ever.
  double Length() const;
  // Whether `key` names its target or that of a tween inside it.
  virtual bool Targets(RefKey key) const;
  // Whether its target, or that of a tween inside it, was destroyed.
  virtual bool HasLostTarget() const;

 protected:
  // Reads the start value: once, when the delay is over.
  virtual void Start() = 0;
  // Shows loop `loop` at `local` seconds into it (0 to Duration()).
  virtual void Render(std::int64_t loop, double local) = 0;
  virtual void OnKilled() {}
  // The eased share of the way covered at `local` seconds into `loop`: backwards on Yoyo's odd loops, plus
  // one for each loop before on Incremental.
  double Progress(std::int64_t loop, double local) const;
  // Runs a copy: the callback may replace itself or kill its tween.
  static void Call(const std::function<void()>& callback);

 private:
  // `position`: seconds after the start.
  void Goto(double position);

  std::optional<TweenTarget> target_;
  Sequence* holder_ = nullptr;
  double elapsed_ = 0;
  double position_ = -1;  // last shown; -1 before the start
  std::int64_t completedLoops_ = 0;
  bool begun_ = false;
  bool started_ = false;
  bool dead_ = false;
};

class Sequence final : public Tween {
 public:
  using Tween::Tween;

  // `tween` has not begun and belongs to no sequence.
  void Place(double time, std::unique_ptr<Tween> tween);
  void Place(double time, std::function<void()> callback);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  // The time of the last thing placed.
  double LastPlaced() const { return lastPlaced_; }

  double Duration() const override { return duration_; }
  bool Targets(RefKey key) const override;
  bool HasLostTarget() const override;

 private:
  // A tween or a callback at its time on the timeline.
  struct Item {
    double time;
    std::unique_ptr<Tween> tween;
    std::function<void()> callback;
  };

  void Start() override {}
  void Render(std::int64_t loop, double local) override;
  void OnKilled() override;
  void Insert(Item item);
  // Moves the play head to `time`, showing the tweens and running the callbacks it passes.
  void PlayTo(double time);
  // Back to before time 0 for a new Restart loop: every tween shows its start, no callbacks run.
  void Rewind();

  std::vector<Item> items_;  // by time; items at one time in the order placed
  double duration_ = 0;
  double lastPlaced_ = 0;
  double playHead_ = -1;  // -1: before time 0
  std::int64_t shownLoop_ = -1;
};

}  // namespace engine::detail
