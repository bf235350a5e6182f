// SPDX-License-Identifier: MIT
// Named delayed and repeating calls, kept per owner; components use them through Invoke / InvokeRepeating.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class DelayedCalls {
 public:
  explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

  // Calls `call` once `delay` has passed on `source`, then every `period` (0: once). An owner has at most one
  // call per name: scheduling a name again replaces the pending one.
  void Schedule(OwnerId owner, std::string_view name, double delay, double period, TimeSource source,
                std::function<void()> call);
  void Cancel(OwnerId owner, std::string_view name);
  void CancelAll(OwnerId owner);
  bool IsScheduled(OwnerId owner, std::string_view name) const;

  // The delayed-call phase. A call scheduled in this frame waits for the next one, even with delay 0. A
  // repeating call that fell behind fires once per elapsed period. The most overdue call goes first, ties in
  // scheduling order. A once-call is no longer scheduled while it runs; a repeating one already holds its
  // next deadline, so it may cancel or reschedule itself.
  void RunDue();

 private:
  struct Call {
    OwnerId owner;
    std::string name;
    double deadline;
    double period;
    TimeSource source;
    std::uint64_t frame;  // frame count when scheduled
    std::uint64_t order;
    std::shared_ptr<std::function<void()>> call;  // shared so a call that cancels itself keeps running
  };

  std::vector<Call>::iterator NextDue();

  const Clock& clock_;
  std::vector<Call> calls_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
