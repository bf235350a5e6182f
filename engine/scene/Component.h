// SPDX-License-Identifier: MIT
// Behaviour attached to a screen object. Lifecycle, in order:
//
//   Awake      once, when the component first finds its object active in hierarchy: inside AddComponent
//              when the object is active, else at the SetActive(true) (of the object or an ancestor)
//              that makes it so.
//   OnEnable   right after Awake when the component is enabled, and again each time it becomes active
//              and enabled (SetActive(true) on its object or an ancestor, SetEnabled(true), SetParent).
//   Start      once, at the start phase of the first frame that begins after its first OnEnable. A
//              component enabled during a frame (in any hook, Start included) starts in the next frame
//              and gets no FixedUpdate or Update before it has started.
//   App::Frame(realDelta) runs, in this order:
//     0. network        the frame systems of the network phase (App.h): HTTP, then the hub, take in what
//                       arrived since the last frame and hand it out
//     1. start phase    Start, in the order the components were enabled
//     2. fixed steps    FixedUpdate 0, 1 or more times: one per 0.02 s of game time due (game time
//                       grows by at most 1/3 s a frame, which caps the catch-up)
//     3. Update
//     4. systems        the other frame systems (App.h), the tween manager among them
//     5. delayed calls  Invoke / InvokeRepeating that are due
//     6. routines       routines whose wait is over resume (Routine.h)
//     7. end of frame   routines waiting for EndOfFrame resume
//     8. apply point    requested destroys (OnDisable, then OnDestroy, then the memory goes), then a
//                       requested screen change (App.h)
//   OnDisable  when it stops being active and enabled: SetEnabled(false), SetActive(false) on its
//              object or an ancestor, SetParent under an inactive parent, and before OnDestroy.
//   OnDestroy  at the apply point after Destroy() of it or its object, if it had Awake.
//   OnApplicationPause(paused)  on App::SetPaused, to every component that is active and enabled.
//   OnApplicationFocus(focused) on App::SetFocused, likewise.
//
// Order within a tree: preorder, parents before children, an object's components in the order added,
// children in sibling order. This holds for activation (Awake, OnEnable), deactivation (OnDisable),
// destruction (every OnDisable of the subtree, then every OnDestroy), FixedUpdate and Update.
//
// Hooks may create, activate, deactivate, reparent and destroy objects and components. Each change runs
// its own hooks at once (a destroy waits for the apply point); a walk in progress goes on over the
// snapshot it took and skips what no longer applies, so nothing is called twice or after it is gone.
//
// Routines stop when the object leaves the active hierarchy or the component is destroyed, not on
// SetEnabled(false). Delayed calls keep running while the object is inactive or the component disabled;
// they end when the component is destroyed. Both may capture `this`: they never outlive the component.
//
// Components reach the clock through App::Current().Clock().
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Object;

class Component : public RefTarget {
 public:
  virtual ~Component();

  // The object this component is attached to (not usable in a constructor: use Awake).
  Object& Owner() const;

  // Enabled by default. Disabled: no Update or FixedUpdate; OnDisable / OnEnable on change while active.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  bool IsActiveAndEnabled() const { return live_; }

  // Removes the component at this frame's apply point.
  void Destroy();

  // Runs `routine` up to its first wait; the routine lives no longer than this component, so start it on the
  // component whose members it uses. On an object that is not active in hierarchy it logs an error and
  // returns an empty handle; the routine never runs.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRunning(RoutineHandle handle) const;

  // Named delayed calls; see DelayedCalls.h for ordering. A name has at most one pending call: scheduling it
  // again replaces the pending one. `period` of a repeating call must be > 0.
  void Invoke(std::string_view name, double delay, std::function<void()> call,
              TimeSource source = TimeSource::Game);
  void InvokeRepeating(std::string_view name, double first, double period, std::function<void()> call,
                       TimeSource source = TimeSource::Game);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 private:
  friend class Object;
  friend class App;

  OwnerId Id() const { return Key().Packed(); }
  // Brings the hooks in line with the current state: Awake, OnEnable or OnDisable as due.
  void Sync();
  // Applies a requested destroy of this component alone.
  void DestroyNow();

  Object* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool dying_ = false;
};

}  // namespace engine
