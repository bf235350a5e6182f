// SPDX-License-Identifier: MIT
#include "tools/standin-server/Loop.h"

namespace standin {

// Runs posted tasks one at a time on a single thread, from a map whose first entry is the next
// due.
Loop::Loop() : thread_([this] { Run(); }) {}

Loop::~Loop() {
  Stop();
}

void Loop::PostAt(Clock::time_point due, Task task) {
  {
    std::lock_guard lock(mutex_);
    // A task dropped here never fulfils its promise, so a Call after Stop would wait forever.
    if (stopping_) {
      return;
    }
    tasks_.emplace(std::make_pair(due, nextOrder_++), std::move(task));
  }
  wake_.notify_one();
}

void Loop::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void Loop::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (tasks_.empty()) {
      if (stopping_) {
        return;
      }
      wake_.wait(lock);
      continue;
    }
    const Clock::time_point due = tasks_.begin()->first.first;
    if (due > Clock::now()) {
      if (stopping_) {
        return;
      }
      // PostAt wakes this wait, so a new task that is due earlier gets its turn first.
      wake_.wait_until(lock, due);
      continue;
    }
    Task task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    // Unlocked so that the task can itself post.
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace standin
