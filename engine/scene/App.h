// SPDX-License-Identifier: MIT
// The running app: clock, object roots, screens, routines and delayed calls. One app exists at a time and is
// reached through App::Current(); the clock through App::Current().Clock(). Destroying the app destroys every
// object the way Destroy() would (OnDisable, then OnDestroy).
//
// Screens: builders registered by name. LoadScreen(name) records a request; at the apply point of the frame
// (after the requested destroys) every root not kept across screens is destroyed, the builder runs, the
// active screen name changes and ScreenChanged is raised. Of several requests in one frame the last wins; a
// request made during the change itself (by the builder or a ScreenChanged subscriber) waits for the next
// frame, as do destroys requested there. A request before the first frame is applied at the end of the first
// frame.
//
// Parts: per-app state of the engine's services outside the tree (the screen, input, pointer routing, the
// tweens). Part<T>() makes the one T of this app on first use; parts go with the app, after every object. A
// part that is a FrameSystem is also updated once a frame, at the network or the systems phase (Component.h),
// in the order the parts were made.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class AppPart {
 public:
  virtual ~AppPart() = default;
};

class FrameSystem : public AppPart {
 public:
  enum class Phase {
    Network,  // opens the frame: what arrived since the last frame is taken in before anything runs
    Systems,  // after Update
  };
  virtual Phase RunsIn() const { return Phase::Systems; }
  // Once a frame, in the phase RunsIn names.
  virtual void FrameUpdate() = 0;
};

class App {
 public:
  using ScreenBuilder = std::function<void(App&)>;

  // Becomes the current app; a second one while it lives is a broken invariant.
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App& Current();

  engine::Clock& Clock() { return clock_; }

  // Runs one frame, advancing the clock by `realDelta` seconds (order: Component.h).
  void Frame(double realDelta);

  // Delivers OnApplicationPause on a change. The host stops calling Frame while paused.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  // Delivers OnApplicationFocus on a change: the window took or lost the keyboard focus. Focused at start.
  void SetFocused(bool focused);
  bool IsFocused() const { return focused_; }

  // Asks the host to end the program (the player confirmed leaving); the host stops after the frame it sees
  // it in. Nothing else changes: the frame loop runs on for whoever keeps calling it.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  void RegisterScreen(std::string name, ScreenBuilder builder);
  // An unknown name is logged as an error and changes nothing.
  void LoadScreen(std::string_view name);
  // Empty until the first screen is loaded.
  const std::string& ActiveScreen() const { return activeScreen_; }
  Event<const std::string&> ScreenChanged;

  // An object by path from the roots ("Canvas/Dialog/BtnOk"), as Object::Find.
  Object* Find(std::string_view path) const;
  std::size_t RootCount() const { return roots_.size(); }
  Object& Root(std::size_t index) const;

  template <class T>
  T& Part() {
    static_assert(std::is_base_of_v<AppPart, T>);
    auto found = parts_.find(std::type_index(typeid(T)));
    if (found == parts_.end()) {
      found = parts_.emplace(std::type_index(typeid(T)), std::make_unique<T>()).first;
      if constexpr (std::is_base_of_v<FrameSystem, T>) {
        frameSystems_.push_back(static_cast<T*>(found->second.get()));
      }
    }
    return static_cast<T&>(*found->second);
  }

 private:
  friend class Object;
  friend class Component;

  struct DestroyRequest {
    Ref<Object> object;
    Ref<Component> component;
  };

  std::vector<Ref<Component>> CollectComponents() const;
  // Calls `hook` on every component that is active, enabled and started, over a snapshot.
  std::vector<Ref<Component>> StartedComponents() const;
  void RunStarted(const std::vector<Ref<Component>>& started, void (Component::*hook)());
  void RunStartPhase();
  // By index: a system may make another, which runs in this frame too when its phase is this one.
  void RunFrameSystems(FrameSystem::Phase phase);
  void ApplyDestroys();
  void ApplyScreenChange();
  static void DestroyNow(Object& object);

  std::map<std::type_index, std::unique_ptr<AppPart>> parts_;
  engine::Clock clock_;
  RoutineScheduler routines_{clock_};
  DelayedCalls delayedCalls_{clock_};
  std::vector<std::unique_ptr<Object>> roots_;
  // The parts that are frame systems, in the order made; parts_ owns them.
  std::vector<FrameSystem*> frameSystems_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<DestroyRequest> destroyQueue_;
  std::map<std::string, ScreenBuilder, std::less<>> screens_;
  std::optional<std::string> requestedScreen_;
  std::string activeScreen_;
  bool inFrame_ = false;
  bool paused_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
};

}  // namespace engine
