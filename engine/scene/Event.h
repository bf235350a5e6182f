// SPDX-License-Identifier: MIT
// Multicast events. Subscribe returns a token; the subscription lasts as long as the token, so a component
// that keeps its tokens as members unsubscribes when it goes, whether or not it remembered to in OnDisable.
//
// Raise calls the subscribers present when it begins, in subscription order. A subscriber removed meanwhile
// (by itself or another, or because its token died, or the event died) is skipped; one added meanwhile waits
// for the next Raise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SubscriberSlot {
  bool active = true;
};
}  // namespace detail

// Move-only. Unsubscribes on destruction, on Unsubscribe(), or when another token is moved into it.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::SubscriberSlot> slot) : slot_(std::move(slot)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Unsubscribe();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  ~Subscription() { Unsubscribe(); }

  void Unsubscribe() {
    if (std::shared_ptr<detail::SubscriberSlot> slot = slot_.lock()) {
      slot->active = false;
    }
    slot_.reset();
  }
  bool IsSubscribed() const {
    const std::shared_ptr<detail::SubscriberSlot> slot = slot_.lock();
    return slot != nullptr && slot->active;
  }

 private:
  std::weak_ptr<detail::SubscriberSlot> slot_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    for (const std::shared_ptr<Slot>& slot : slots_) {
      slot->active = false;
    }
  }

  Subscription Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    slots_.push_back(slot);
    return Subscription(slot);
  }

  void Raise(Args... args) {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return !slot->active; });
    // The copy keeps each handler alive while it runs, even if it unsubscribes itself or the event goes.
    const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
    for (const std::shared_ptr<Slot>& slot : snapshot) {
      if (slot->active) {
        slot->handler(args...);
      }
    }
  }
  void operator()(Args... args) { Raise(args...); }

  std::size_t SubscriberCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->active; }));
  }

 private:
  struct Slot : detail::SubscriberSlot {
    Handler handler;
  };

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
