// SPDX-License-Identifier: MIT
// Keeps every raise of an event, with its arguments, for as long as it lives.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/base/Verify.h"
#include "engine/scene/Event.h"

namespace engine::testing {

template <class... Args>
class EventRecorder {
 public:
  using Call = std::tuple<std::decay_t<Args>...>;

  explicit EventRecorder(Event<Args...>& event)
      : subscription_(event.Subscribe([this](Args... args) { calls_.emplace_back(args...); })) {}
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  const std::vector<Call>& Calls() const { return calls_; }
  std::size_t Count() const { return calls_.size(); }
  const Call& Last() const {
    ENGINE_VERIFY(!calls_.empty());
    return calls_.back();
  }
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  Subscription subscription_;
};

}  // namespace engine::testing
