// SPDX-License-Identifier: MIT
// The stand-in's own loop: one thread that runs all of the hub logic, in the order it was posted (or
// at its due time). Hub state belongs to this thread alone; HTTP threads hand work over with Post and read
// state through Call, so no request ever runs hub logic itself.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/time/MachineClock.h"

namespace standin {

class Loop {
 public:
  using Clock = engine::MachineClock;
  using Task = std::function<void()>;

  Loop();
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // Runs `task` on a later turn; tasks due at the same time run in the order posted. Ignored once stopped.
  void Post(Task task) { PostAt(Clock::now(), std::move(task)); }
  void PostAt(Clock::time_point due, Task task);

  // Runs `task` on the loop and waits for its result. Only while the loop runs, and never from the loop
  // itself.
  template <typename F>
  auto Call(F task) -> std::invoke_result_t<F> {
    using Result = std::invoke_result_t<F>;
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> future = promise->get_future();
    Post([promise, task = std::move(task)]() mutable {
      if constexpr (std::is_void_v<Result>) {
        task();
        promise->set_value();
      } else {
        promise->set_value(task());
      }
    });
    return future.get();
  }

  // Ends the thread after the tasks already due; later ones are dropped.
  void Stop();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  // By due time, then by the order posted.
  std::map<std::pair<Clock::time_point, std::uint64_t>, Task> tasks_;
  std::uint64_t nextOrder_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace standin
