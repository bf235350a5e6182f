// SPDX-License-Identifier: MIT
#include "engine/scene/App.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Verify.h"

namespace engine {
namespace {
// Drives the frame: it starts, updates and destroys components in a fixed order and changes the
// screen at the end. Components reach the app through the one pointer kept here and leave start
// and destroy requests in its queues, which the frame empties at set points. Hooks may change the
// tree while it is being walked, so the walks go over a snapshot of references and check each one
// again before calling it.
App* current = nullptr;
}  // namespace

App::App() {
  ENGINE_VERIFY(current == nullptr);
  current = this;
}

App::~App() {
  ENGINE_VERIFY(!inFrame_);
  // Front first, like a screen change; hooks that create roots meanwhile see theirs go too.
  while (!roots_.empty()) {
    DestroyNow(*roots_.front());
  }
  // Cleared only now because component destructors still call App::Current(). The parts are freed
  // after this body, so their destructors can no longer use it.
  current = nullptr;
}

App& App::Current() {
  ENGINE_VERIFY(current != nullptr);
  return *current;
}

void App::Frame(double realDelta) {
  ENGINE_VERIFY(!inFrame_);
  inFrame_ = true;
  clock_.BeginFrame(realDelta);
  RunFrameSystems(FrameSystem::Phase::Network);
  RunStartPhase();
  // Only the start phase starts components, so one walk serves the fixed steps and the update.
  const std::vector<Ref<Component>> started = StartedComponents();
  while (clock_.NextFixedStep()) {
    RunStarted(started, &Component::FixedUpdate);
  }
  RunStarted(started, &Component::Update);
  RunFrameSystems(FrameSystem::Phase::Systems);
  delayedCalls_.RunDue();
  routines_.ResumeFrameWaits();
  routines_.ResumeEndOfFrame();
  // A component that asked for its own destruction during Update stays live until here, so its
  // delayed calls and routines due in this frame still run.
  ApplyDestroys();
  ApplyScreenChange();
  inFrame_ = false;
}

void App::RunFrameSystems(FrameSystem::Phase phase) {
  for (std::size_t i = 0; i < frameSystems_.size(); ++i) {
    if (frameSystems_[i]->RunsIn() == phase) {
      frameSystems_[i]->FrameUpdate();
    }
  }
}

void App::SetPaused(bool paused) {
  if (paused_ == paused) {
    return;
  }
  // Set before the hooks, so that they read the new state from IsPaused() and a repeated call from
  // one of them returns at once.
  paused_ = paused;
  for (const Ref<Component>& ref : CollectComponents()) {
    Component* component = ref.Get();
    // Unlike in RunStarted, started_ is not asked for: a component can hear of a pause before its
    // Start().
    if (component != nullptr && component->live_) {
      component->OnApplicationPause(paused);
    }
  }
}

void App::SetFocused(bool focused) {
  if (focused_ == focused) {
    return;
  }
  focused_ = focused;
  for (const Ref<Component>& ref : CollectComponents()) {
    Component* component = ref.Get();
    if (component != nullptr && component->live_) {
      component->OnApplicationFocus(focused);
    }
  }
}

void App::RegisterScreen(std::string name, ScreenBuilder builder) {
  ENGINE_VERIFY(builder != nullptr);
  const bool added = screens_.emplace(std::move(name), std::move(builder)).second;
  ENGINE_VERIFY(added);
}

void App::LoadScreen(std::string_view name) {
  if (!screens_.contains(name)) {
    LogError("LoadScreen: no screen named '" + std::string(name) + "'");
    return;
  }
  requestedScreen_ = std::string(name);
}

Object* App::Find(std::string_view path) const {
  return Object::FindPath(roots_, path);
}

Object& App::Root(std::size_t index) const {
  ENGINE_VERIFY(index < roots_.size());
  return *roots_[index];
}

std::vector<Ref<Component>> App::CollectComponents() const {
  std::vector<Ref<Component>> components;
  for (const std::unique_ptr<Object>& root : roots_) {
    root->CollectComponents(components);
  }
  return components;
}

std::vector<Ref<Component>> App::StartedComponents() const {
  std::vector<Ref<Component>> started = CollectComponents();
  // Get() needs no null check here, as the references were collected just above and no hook has
  // run since.
  std::erase_if(started, [](const Ref<Component>& ref) { return !ref.Get()->started_; });
  return started;
}

void App::RunStarted(const std::vector<Ref<Component>>& started, void (Component::*hook)()) {
  for (const Ref<Component>& ref : started) {
    Component* component = ref.Get();
    if (component != nullptr && component->live_) {
      (component->*hook)();
    }
  }
}

void App::RunStartPhase() {
  // Components enabled from here on queue for the next frame.
  for (const Ref<Component>& ref : std::exchange(startQueue_, {})) {
    Component* component = ref.Get();
    if (component == nullptr) {
      continue;
    }
    component->startQueued_ = false;
    // One disabled again before its turn queues anew on its next OnEnable.
    if (component->live_ && !component->started_) {
      // Set before the hook, so that a Start() which disables and re-enables its component does
      // not queue a second one.
      component->started_ = true;
      component->Start();
    }
  }
}

void App::ApplyDestroys() {
  // Destroys requested by OnDisable / OnDestroy hooks here are applied in the same pass.
  while (!destroyQueue_.empty()) {
    for (const DestroyRequest& request : std::exchange(destroyQueue_, {})) {
      // A request names an object or a component. When its target has already gone with an earlier
      // request, both references are null and it is skipped.
      if (Object* object = request.object.Get()) {
        DestroyNow(*object);
      } else if (Component* component = request.component.Get()) {
        component->DestroyNow();
      }
    }
  }
}

void App::ApplyScreenChange() {
  if (!requestedScreen_) {
    return;
  }
  // Taken out before any hook runs, so a LoadScreen() from an OnDestroy of the old screen is kept
  // for the next frame.
  const std::string name = *std::exchange(requestedScreen_, std::nullopt);
  // Collected first because destroying changes roots_. Roots that hooks create meanwhile are not
  // in this list and stay for the new screen.
  std::vector<Ref<Object>> leaving;
  for (const std::unique_ptr<Object>& root : roots_) {
    if (!root->keptAcrossScreens_) {
      leaving.emplace_back(root.get());
    }
  }
  for (const Ref<Object>& ref : leaving) {
    if (Object* root = ref.Get()) {
      DestroyNow(*root);
    }
  }
  LogNotice("screen: " + name);
  // LoadScreen accepts registered names only, so the result of find is used unchecked. While the
  // builder runs, ActiveScreen() still gives the previous name.
  screens_.find(name)->second(*this);
  activeScreen_ = name;
  ScreenChanged.Raise(activeScreen_);
}

void App::DestroyNow(Object& object) {
  object.RunDestroyHooks();
  object.Detach();
}

}  // namespace engine
