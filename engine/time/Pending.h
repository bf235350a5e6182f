// SPDX-License-Identifier: MIT
// A value that a producer delivers later on the main thread (an HTTP response, a hub reply) and a routine
// awaits:
//
//   auto [pending, completion] = engine::MakePending<Reply>();
//   transport.Send(request, std::move(completion));   // calls completion.Complete(reply) some frame
//   Reply reply = co_await pending;
//
// The routine resumes at the routine phase after Complete (see Routine.h for resume points), or goes straight
// on when the value is already there. Await a Pending once. A Completion dropped without Complete leaves its
// routine waiting until the routine is stopped, so a producer completes with a failure value instead.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/base/Verify.h"
#include "engine/time/Routine.h"

namespace engine {

namespace detail {
template <class T>
struct PendingState {
  std::optional<T> value;
};
}  // namespace detail

template <class T>
class Pending {
 public:
  explicit Pending(std::shared_ptr<detail::PendingState<T>> state) : state_(std::move(state)) {}

  bool IsReady() const { return state_->value.has_value(); }

  bool await_ready() const { return IsReady(); }
  void await_suspend(Routine::Handle routine) {
    detail::Park(routine,
                 {detail::WaitKind::Condition, 0, [state = state_] { return state->value.has_value(); }});
  }
  T await_resume() { return std::move(*state_->value); }

 private:
  std::shared_ptr<detail::PendingState<T>> state_;
};

template <class T>
class Completion {
 public:
  explicit Completion(std::shared_ptr<detail::PendingState<T>> state) : state_(std::move(state)) {}

  // Delivers the value; a second Complete is a broken invariant.
  void Complete(T value) {
    ENGINE_VERIFY(!state_->value.has_value());
    state_->value.emplace(std::move(value));
  }
  bool IsCompleted() const { return state_->value.has_value(); }
  // True once no Pending is left to receive the value (its routine stopped, or it was dropped).
  bool IsAbandoned() const { return state_.use_count() == 1; }

 private:
  std::shared_ptr<detail::PendingState<T>> state_;
};

template <class T>
struct PendingPair {
  Pending<T> pending;
  Completion<T> completion;
};

template <class T>
PendingPair<T> MakePending() {
  auto state = std::make_shared<detail::PendingState<T>>();
  return {Pending<T>(state), Completion<T>(state)};
}

}  // namespace engine
