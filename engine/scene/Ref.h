// SPDX-License-Identifier: MIT
// Weak handles. A Ref names an object or a component by registry slot and generation, so anything that runs
// later (network completions, timers, tweens) can hold one and ask whether its target still lives. Objects
// and components stay alive until the apply point of the frame in which Destroy() was called; Get() is null
// from then on. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// A target's registry slot; slots are reused, the generation tells their lives apart.
struct RefKey {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  std::uint64_t Packed() const { return (std::uint64_t{generation} << 32) | index; }
  bool operator==(const RefKey&) const = default;
};

// Base of everything a Ref can name (Object, Component). Holds its slot from construction to destruction.
class RefTarget {
 public:
  RefTarget(const RefTarget&) = delete;
  RefTarget& operator=(const RefTarget&) = delete;

  RefKey Key() const { return key_; }

 protected:
  RefTarget();
  ~RefTarget();

 private:
  RefKey key_;
};

namespace detail {
bool IsAlive(RefKey key);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* target) : target_(target) {
    if (target != nullptr) {
      key_ = target->Key();
    }
  }
  // Ref<Derived> converts to Ref<Base>; a dead one stays dead.
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : target_(other.Get()), key_(other.key_) {}

  // The target, or nullptr once it is destroyed (or for an empty Ref).
  T* Get() const { return target_ != nullptr && detail::IsAlive(key_) ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return key_ == other.key_; }

 private:
  template <class>
  friend class Ref;

  T* target_ = nullptr;
  RefKey key_;
};

// A callable that calls `method` on `self` with its arguments while `self` lives, and does nothing after:
//   http.Send(request, engine::BindWeak(this, &Lobby::OnRoomsLoaded));
template <class T, class Method>
requires std::is_member_function_pointer_v<Method>
auto BindWeak(T* self, Method method) {
  return [target = Ref<T>(self), method](auto&&... args) {
    if (T* alive = target.Get()) {
      std::invoke(method, alive, std::forward<decltype(args)>(args)...);
    }
  };
}

}  // namespace engine
