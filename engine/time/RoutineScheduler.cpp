// SPDX-License-Identifier: MIT
#include "engine/time/RoutineScheduler.h"

#include <vector>

#include "engine/base/Verify.h"

namespace engine {

namespace detail {

struct RoutineTask {
  RoutineTask(RoutineScheduler& scheduler, OwnerId owner, Routine routine, Routine::Handle outermost)
      : scheduler(&scheduler), owner(owner), routine(std::move(routine)), leaf(outermost) {}

  RoutineScheduler* scheduler;
  OwnerId owner;
  Routine routine;       // owns the outermost frame; nested frames are owned by the frames awaiting them
  Routine::Handle leaf;  // the innermost frame, suspended at `wait`
  Wait wait;
  double deadline = 0;
  std::uint64_t frame = 0;  // frame count when the wait began
  bool running = false;
  bool stopRequested = false;
};

void Park(Routine::Handle routine, Wait wait) {
  ENGINE_VERIFY(routine.promise().task != nullptr);
  RoutineTask& task = *routine.promise().task;
  const Clock& clock = task.scheduler->clock_;
  task.leaf = routine;
  task.frame = clock.FrameCount();
  if (wait.kind == WaitKind::GameTime || wait.kind == WaitKind::RealTime) {
    task.deadline =
        clock.Now(wait.kind == WaitKind::GameTime ? TimeSource::Game : TimeSource::Real) + wait.seconds;
  }
  task.wait = std::move(wait);
}

}  // namespace detail

using detail::RoutineTask;
using detail::WaitKind;

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(OwnerId owner, Routine routine) {
  ENGINE_VERIFY(!routine.Done());
  const std::uint64_t id = nextId_++;
  const Routine::Handle outermost = routine.handle_;
  auto task = std::make_unique<RoutineTask>(*this, owner, std::move(routine), outermost);
  outermost.promise().task = task.get();
  tasks_.emplace(id, std::move(task));
  byOwner_[owner].insert(id);
  Step(id, Phase::Start);
  return RoutineHandle(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const auto found = tasks_.find(handle.id_);
  if (found == tasks_.end()) {
    return;
  }
  if (found->second->running) {
    found->second->stopRequested = true;
  } else {
    Erase(handle.id_);
  }
}

void RoutineScheduler::StopOwner(OwnerId owner) {
  const auto found = byOwner_.find(owner);
  if (found == byOwner_.end()) {
    return;
  }
  // A copy: stopping erases from the set.
  const std::vector<std::uint64_t> owned(found->second.begin(), found->second.end());
  for (const std::uint64_t id : owned) {
    Stop(RoutineHandle(id));
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const auto found = tasks_.find(handle.id_);
  return found != tasks_.end() && !found->second->stopRequested;
}

void RoutineScheduler::ResumeFrameWaits() {
  std::vector<std::uint64_t> ids;
  ids.reserve(tasks_.size());
  for (const auto& entry : tasks_) {
    ids.push_back(entry.first);
  }
  for (const std::uint64_t id : ids) {
    Step(id, Phase::Frame);
  }
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Only those waiting when the phase begins: a routine that waits for the end of frame again goes next
  // frame.
  std::vector<std::uint64_t> waiting;
  for (const auto& [id, task] : tasks_) {
    if (task->wait.kind == WaitKind::EndOfFrame) {
      waiting.push_back(id);
    }
  }
  for (const std::uint64_t id : waiting) {
    Step(id, Phase::EndOfFrame);
  }
}

bool RoutineScheduler::IsDue(const RoutineTask& task, Phase phase) const {
  if (phase == Phase::Start) {
    return true;
  }
  if ((task.wait.kind == WaitKind::EndOfFrame) != (phase == Phase::EndOfFrame)) {
    return false;
  }
  switch (task.wait.kind) {
    case WaitKind::EndOfFrame:
      return true;
    case WaitKind::NextFrame:
      return task.frame < clock_.FrameCount();
    case WaitKind::GameTime:
      return task.frame < clock_.FrameCount() && clock_.Reached(task.deadline, TimeSource::Game);
    case WaitKind::RealTime:
      return task.frame < clock_.FrameCount() && clock_.Reached(task.deadline, TimeSource::Real);
    case WaitKind::Condition:
      return task.frame < clock_.FrameCount() && task.wait.condition();
  }
  return false;
}

void RoutineScheduler::Step(std::uint64_t id, Phase phase) {
  const auto found = tasks_.find(id);
  if (found == tasks_.end()) {
    return;
  }
  // Marked running for the predicate too: it may stop its own routine.
  RoutineTask& task = *found->second;
  task.running = true;
  if (IsDue(task, phase)) {
    task.wait = {};
    task.leaf.resume();
  }
  task.running = false;
  if (task.stopRequested || task.routine.Done()) {
    Erase(id);
  }
}

void RoutineScheduler::Erase(std::uint64_t id) {
  // Out of the maps first: destroying the frames runs destructors of their locals, which may start or
  // stop routines.
  auto removed = tasks_.extract(id);
  if (removed.empty()) {
    return;
  }
  const auto owned = byOwner_.find(removed.mapped()->owner);
  if (owned != byOwner_.end()) {
    owned->second.erase(id);
    if (owned->second.empty()) {
      byOwner_.erase(owned);
    }
  }
}

}  // namespace engine
