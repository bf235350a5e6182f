// SPDX-License-Identifier: MIT
#include "engine/scene/Component.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Verify.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace engine {

// Keeps a component's state in step with its object: Sync works out whether the component should
// be live and calls the hooks that close the gap. Enabling and destroying both go through it,
// while Start is left to a queue that the app's frame empties. Routines and delayed calls are held
// by the app under the component's id, so an app must be current even in the destructor.
Component::~Component() {
  // The last word on work that captured `this`; routines are normally gone already, with the active state.
  App& app = App::Current();
  app.routines_.StopOwner(Id());
  app.delayedCalls_.CancelAll(Id());
}

Object& Component::Owner() const {
  ENGINE_VERIFY(owner_ != nullptr);
  return *owner_;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ != enabled) {
    enabled_ = enabled;
    Sync();
  }
}

void Component::Destroy() {
  if (!destroyRequested_) {
    destroyRequested_ = true;
    App::Current().destroyQueue_.push_back({{}, Ref<Component>(this)});
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Dying components are refused because Sync has already stopped their routines. A merely
  // disabled component may still start one.
  if (dying_ || !Owner().ActiveInHierarchy()) {
    LogError("StartRoutine: object '" + Owner().Name() + "' is not active");
    return {};
  }
  return App::Current().routines_.Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  App::Current().routines_.Stop(handle);
}

void Component::StopAllRoutines() {
  App::Current().routines_.StopOwner(Id());
}

bool Component::IsRunning(RoutineHandle handle) const {
  return App::Current().routines_.IsRunning(handle);
}

void Component::Invoke(std::string_view name, double delay, std::function<void()> call, TimeSource source) {
  // A period of 0 means a single call. The object need not be active, and Sync does not cancel
  // delayed calls when it becomes inactive.
  App::Current().delayedCalls_.Schedule(Id(), name, delay, 0, source, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, double first, double period,
                                std::function<void()> call, TimeSource source) {
  ENGINE_VERIFY(period > 0);
  App::Current().delayedCalls_.Schedule(Id(), name, first, period, source, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  App::Current().delayedCalls_.Cancel(Id(), name);
}

void Component::CancelInvoke() {
  App::Current().delayedCalls_.CancelAll(Id());
}

bool Component::IsInvoking(std::string_view name) const {
  return App::Current().delayedCalls_.IsScheduled(Id(), name);
}

void Component::Sync() {
  // Re-read after each hook: a hook may change the very state being synced, and its own Sync has then run.
  const auto inActiveObject = [this] { return !dying_ && owner_->ActiveInHierarchy(); };
  if (!inActiveObject()) {
    App::Current().routines_.StopOwner(Id());
  } else if (!awoken_) {
    // Set before the hook, so that a SetEnabled() inside Awake() does not run Awake() again
    // through the nested Sync.
    awoken_ = true;
    Awake();
  }
  const bool live = awoken_ && enabled_ && inActiveObject();
  if (live == live_) {
    return;
  }
  // Stored before the hook: if OnEnable() disables the component, the nested Sync sees live_ true
  // against false and runs OnDisable().
  live_ = live;
  if (live) {
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      App::Current().startQueue_.push_back(Ref<Component>(this));
    }
    OnEnable();
  } else {
    OnDisable();
  }
}

void Component::DestroyNow() {
  dying_ = true;
  Sync();
  // A component whose object was never active has had no Awake(), and gets no OnDestroy() either.
  if (awoken_) {
    OnDestroy();
  }
  auto& components = owner_->components_;
  const auto self = std::find_if(components.begin(), components.end(),
                                 [this](const std::unique_ptr<Component>& c) { return c.get() == this; });
  ENGINE_VERIFY(self != components.end());
  // Holds the component until the function returns, so owner_ can still be read below and the
  // destructor runs after the list is updated.
  const std::unique_ptr<Component> removed = std::move(*self);
  components.erase(self);
  owner_->componentsVersion_ = Object::NextComponentsVersion();
}

}  // namespace engine
