// SPDX-License-Identifier: MIT
// Runs the app's routines: starts them, resumes them at the routine and end-of-frame phases, stops them.
// Components use it through StartRoutine / StopRoutine; see Routine.h for the waits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace engine {

// Who a routine or delayed call belongs to (a component's packed RefKey).
using OwnerId = std::uint64_t;

// Names a started routine. Empty for a routine that was refused; stopping a finished one is harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; it is kept until it finishes or is stopped.
  RoutineHandle Start(OwnerId owner, Routine routine);
  // Destroys the routine's frames without resuming them. A routine stopped while it runs (it stopped itself,
  // or deactivated its own object) goes on to its next wait and is destroyed there.
  void Stop(RoutineHandle handle);
  void StopOwner(OwnerId owner);
  bool IsRunning(RoutineHandle handle) const;

  // The routine phase: resumes routines whose wait (other than EndOfFrame) is over.
  void ResumeFrameWaits();
  // The end-of-frame phase: resumes routines that were waiting for it when it began.
  void ResumeEndOfFrame();

 private:
  friend void detail::Park(Routine::Handle routine, detail::Wait wait);
  enum class Phase { Start, Frame, EndOfFrame };

  bool IsDue(const detail::RoutineTask& task, Phase phase) const;
  void Step(std::uint64_t id, Phase phase);
  void Erase(std::uint64_t id);

  const Clock& clock_;
  // The ids of each owner's tasks: a screen of a thousand components stops its owners one by one.
  std::map<OwnerId, std::set<std::uint64_t>> byOwner_;
  // By id, which is start order.
  std::map<std::uint64_t, std::unique_ptr<detail::RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
