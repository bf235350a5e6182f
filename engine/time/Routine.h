// SPDX-License-Identifier: MIT
// Routines: C++20 coroutines that wait on the app's clock. Write one as a function returning Routine and hand
// it to Component::StartRoutine, which runs it at once up to its first wait:
//
//   co_await Seconds(2);        game time: scaled, stopped by time scale 0
//   co_await RealSeconds(1);    unscaled real time
//   co_await NextFrame();
//   co_await EndOfFrame();      this frame's end-of-frame phase (the next frame's when already in it)
//   co_await Until(predicate);  no wait when already true, else checked once a frame
//   co_await Other();           runs a nested routine at once and resumes when it finishes
//   T value = co_await pending; Pending<T>, see Pending.h
//
// Every wait but EndOfFrame ends at the routine phase of a frame, never in the frame it began in, so a
// routine resumes at most once a frame; routines are checked in the order they were started, each just before
// it would resume. Seconds(s) ends at the first such phase whose clock reading is at least start + s.
//
// Parameters: a coroutine keeps copies of its by-value parameters and `this`; references and a lambda's
// captures are not kept, so do not write routines as capturing lambdas.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/base/Verify.h"

namespace engine {

namespace detail {
struct RoutineTask;
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    // The started routine this frame runs under; set when started or awaited.
    detail::RoutineTask* task = nullptr;
    // The routine awaiting this one, when nested.
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct ResumeAwaiting {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle done) noexcept {
          const std::coroutine_handle<> next = done.promise().continuation;
          return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return ResumeAwaiting{};
    }
    void return_void() noexcept {}
    [[noreturn]] void unhandled_exception() noexcept { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine starts it under the awaiting one's task; await each routine once.
  auto operator co_await() && noexcept {
    ENGINE_VERIFY(!Done());
    struct StartNested {
      Handle child;
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        child.promise().task = parent.promise().task;
        child.promise().continuation = parent;
        return child;
      }
      void await_resume() noexcept {}
    };
    return StartNested{handle_};
  }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  void Destroy() {
    if (handle_) {
      std::exchange(handle_, {}).destroy();
    }
  }

  Handle handle_;
};

namespace detail {

enum class WaitKind { NextFrame, GameTime, RealTime, Condition, EndOfFrame };

// What a suspended routine waits for; also the awaiter of the simple waits.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const { return kind == WaitKind::Condition && condition(); }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};

// Suspends the task that `routine` runs under until `wait` is over (RoutineScheduler.cpp).
void Park(Routine::Handle routine, Wait wait);

inline void Wait::await_suspend(Routine::Handle routine) {
  Park(routine, std::move(*this));
}

}  // namespace detail

inline detail::Wait Seconds(double seconds) {
  return {detail::WaitKind::GameTime, seconds, {}};
}
inline detail::Wait RealSeconds(double seconds) {
  return {detail::WaitKind::RealTime, seconds, {}};
}
inline detail::Wait NextFrame() {
  return {detail::WaitKind::NextFrame, 0, {}};
}
inline detail::Wait EndOfFrame() {
  return {detail::WaitKind::EndOfFrame, 0, {}};
}
inline detail::Wait Until(std::function<bool()> condition) {
  return {detail::WaitKind::Condition, 0, std::move(condition)};
}

}  // namespace engine
