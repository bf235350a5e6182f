// SPDX-License-Identifier: MIT
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/base/Verify.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {

// Builds and plays a timeline of tweens and callbacks. Handle calls check that the sequence has
// not begun and is not held itself, work out a time, and hand the tween over from the manager;
// Place and Insert then keep the items sorted by time and the duration long enough to cover them.
// When played, Render turns a loop and a local time into a head position, and PlayTo moves the
// items to it, in timeline order forwards and in reverse order backwards. A setter or callback run
// on the way may kill the sequence, so playback checks IsDead() after the items it runs.
void Sequence::Place(double time, std::unique_ptr<Tween> tween) {
  time = std::max(time, 0.0);
  tween->SetHolder(this);
  duration_ = std::max(duration_, time + tween->Length());
  Insert({time, std::move(tween), nullptr});
}

void Sequence::Place(double time, std::function<void()> callback) {
  time = std::max(time, 0.0);
  duration_ = std::max(duration_, time);
  Insert({time, nullptr, std::move(callback)});
}

void Sequence::Insert(Item item) {
  lastPlaced_ = item.time;
  // The upper bound puts an item after those already at the same time, so equal times play in the
  // order they were placed.
  const auto after = std::upper_bound(items_.begin(), items_.end(), item.time,
                                      [](double time, const Item& placed) { return time < placed.time; });
  items_.insert(after, std::move(item));
}

void Sequence::AppendInterval(double seconds) {
  // A later Join lands where the interval begins, a later Append where it ends: with a duration of
  // 2, an interval of 1 gives 2 and 3.
  lastPlaced_ = duration_;
  duration_ += std::max(seconds, 0.0);
}

void Sequence::PrependInterval(double seconds) {
  seconds = std::max(seconds, 0.0);
  // Shifting all items by the same amount keeps them sorted; items at 0 and 2 move to 1 and 3 for
  // an interval of 1.
  for (Item& item : items_) {
    item.time += seconds;
  }
  duration_ += seconds;
  lastPlaced_ += seconds;
}

bool Sequence::Targets(RefKey key) const {
  return Tween::Targets(key) || std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
           return item.tween && item.tween->Targets(key);
         });
}

// One lost target among the items makes the whole sequence count as lost, nested sequences
// included.
bool Sequence::HasLostTarget() const {
  return Tween::HasLostTarget() || std::any_of(items_.begin(), items_.end(), [](const Item& item) {
           return item.tween && item.tween->HasLostTarget();
         });
}

void Sequence::Render(std::int64_t loop, double local) {
  if (loop != shownLoop_) {
    // A Restart loop starts over; a Yoyo loop turns where the last one ended.
    if (shownLoop_ >= 0 && options.loopType != LoopType::Yoyo) {
      Rewind();
      if (IsDead()) {
        return;
      }
    }
    shownLoop_ = loop;
  }
  // Odd Yoyo loops run the head from the end: with a duration of 3, local time 1 of loop 1 is head
  // position 2.
  const bool backwards = options.loopType == LoopType::Yoyo && loop % 2 == 1;
  PlayTo(backwards ? duration_ - local : local);
}

void Sequence::PlayTo(double time) {
  const double from = std::exchange(playHead_, time);
  // Forwards the head passes the times in (from, time], backwards those in [time, from), so that a callback
  // at a turning point runs once.
  if (time >= from) {
    for (Item& item : items_) {
      if (item.time > time + Clock::kEpsilon) {
        break;
      }
      if (!item.callback) {
        // May lie beyond the tween's length; Goto clamps it, and a tween already at its end is not
        // rendered again over later ones.
        item.tween->GotoElapsed(time - item.time);
      } else if (item.time > from + Clock::kEpsilon) {
        Call(item.callback);
      }
      if (IsDead()) {
        return;
      }
    }
    return;
  }
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    if (!item->callback) {
      // A tween that never started has no start value to go back to, and moving it here would
      // start it.
      if (item->tween->HasStarted()) {
        item->tween->GotoElapsed(std::max(time - item->time, 0.0));
      }
    } else if (item->time + Clock::kEpsilon >= time && item->time + Clock::kEpsilon < from) {
      Call(item->callback);
    }
    if (IsDead()) {
      return;
    }
  }
}

void Sequence::Rewind() {
  // Latest first, so that of two tweens on one value the earlier one's start shows.
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    if (item->tween && item->tween->HasStarted()) {
      item->tween->GotoElapsed(0);
      if (IsDead()) {
        return;
      }
    }
  }
  // Before time 0, so that a callback placed at 0 runs again in the next loop.
  playHead_ = -1;
}

void Sequence::OnKilled() {
  for (Item& item : items_) {
    if (item.tween) {
      item.tween->Kill();
    }
  }
}

}  // namespace detail

namespace {

// Where a tween goes on a sequence's timeline.
enum class Where { End, LastPlaced, At };

// The sequence behind a live handle, which may still be built.
detail::Sequence* Buildable(detail::Tween* live) {
  if (live == nullptr) {
    return nullptr;
  }
  ENGINE_VERIFY(!live->HasBegun() && live->Holder() == nullptr);
  // The cast is unchecked: callers must pass the live tween of a SequenceHandle.
  return static_cast<detail::Sequence*>(live);
}

void PlaceTween(detail::Tween* live, detail::Tween* offered, Where where, double at = 0) {
  if (offered == nullptr) {
    return;
  }
  ENGINE_VERIFY(offered != live && !offered->HasBegun() && offered->Holder() == nullptr);
  detail::Sequence* sequence = Buildable(live);
  if (sequence == nullptr) {
    // With its sequence gone, the offered tween is killed rather than left to play by itself.
    offered->Kill();
    return;
  }
  // After appending tweens of length 2 and 1, End is 3 and LastPlaced is 2, so a joined tween
  // starts together with the second one.
  const double time = where == Where::End          ? sequence->Duration()
                      : where == Where::LastPlaced ? sequence->LastPlaced()
                                                   : at;
  sequence->Place(time, TweenManager::Current().Take(*offered));
}

}  // namespace

SequenceHandle& SequenceHandle::Append(const TweenControl& tween) {
  PlaceTween(Live(), tween.Live(), Where::End);
  return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenControl& tween) {
  PlaceTween(Live(), tween.Live(), Where::LastPlaced);
  return *this;
}

SequenceHandle& SequenceHandle::Insert(double time, const TweenControl& tween) {
  PlaceTween(Live(), tween.Live(), Where::At, time);
  return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(double seconds) {
  if (detail::Sequence* sequence = Buildable(Live())) {
    sequence->AppendInterval(seconds);
  }
  return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(double seconds) {
  if (detail::Sequence* sequence = Buildable(Live())) {
    sequence->PrependInterval(seconds);
  }
  return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
  if (detail::Sequence* sequence = Buildable(Live())) {
    sequence->Place(sequence->Duration(), std::move(callback));
  }
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(double time, std::function<void()> callback) {
  if (detail::Sequence* sequence = Buildable(Live())) {
    sequence->Place(time, std::move(callback));
  }
  return *this;
}

double SequenceHandle::Duration() const {
  const detail::Tween* sequence = Live();
  return sequence != nullptr ? sequence->Duration() : 0;
}

SequenceHandle TweenSequence() {
  return SequenceHandle(TweenManager::Current().Add(std::make_unique<detail::Sequence>()));
}

SequenceHandle TweenSequence(TweenTarget target) {
  return SequenceHandle(
      TweenManager::Current().Add(std::make_unique<detail::Sequence>(std::optional(std::move(target)))));
}

}  // namespace engine
