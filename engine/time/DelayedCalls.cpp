// SPDX-License-Identifier: MIT
#include "engine/time/DelayedCalls.h"

#include <algorithm>
#include <utility>

#include "engine/base/Verify.h"

namespace engine {

void DelayedCalls::Schedule(OwnerId owner, std::string_view name, double delay, double period,
                            TimeSource source, std::function<void()> call) {
  ENGINE_VERIFY(period >= 0);
  Cancel(owner, name);
  calls_.push_back({owner, std::string(name), clock_.Now(source) + std::max(delay, 0.0), period, source,
                    clock_.FrameCount(), nextOrder_++,
                    std::make_shared<std::function<void()>>(std::move(call))});
}

void DelayedCalls::Cancel(OwnerId owner, std::string_view name) {
  std::erase_if(calls_, [&](const Call& call) { return call.owner == owner && call.name == name; });
}

void DelayedCalls::CancelAll(OwnerId owner) {
  std::erase_if(calls_, [&](const Call& call) { return call.owner == owner; });
}

bool DelayedCalls::IsScheduled(OwnerId owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return call.owner == owner && call.name == name; });
}

void DelayedCalls::RunDue() {
  // Each round removes a call or moves its deadline on, and calls scheduled meanwhile wait for the next
  // frame, so the loop ends. A period too small to move a far deadline on waits for the next frame too.
  for (auto next = NextDue(); next != calls_.end(); next = NextDue()) {
    const std::shared_ptr<std::function<void()>> call = next->call;
    if (next->period > 0) {
      const double deadline = next->deadline + next->period;
      if (deadline <= next->deadline) {
        next->frame = clock_.FrameCount();
      }
      next->deadline = deadline;
    } else {
      calls_.erase(next);
    }
    (*call)();
  }
}

std::vector<DelayedCalls::Call>::iterator DelayedCalls::NextDue() {
  const std::uint64_t frame = clock_.FrameCount();
  auto best = calls_.end();
  double bestLateness = 0;
  for (auto it = calls_.begin(); it != calls_.end(); ++it) {
    if (it->frame >= frame || !clock_.Reached(it->deadline, it->source)) {
      continue;
    }
    // Lateness puts game and real deadlines on one scale; deadlines within kEpsilon count as equal.
    const double lateness = clock_.Now(it->source) - it->deadline;
    if (best == calls_.end() || lateness > bestLateness + Clock::kEpsilon ||
        (lateness >= bestLateness - Clock::kEpsilon && it->order < best->order)) {
      best = it;
      bestLateness = lateness;
    }
  }
  return best;
}

}  // namespace engine
