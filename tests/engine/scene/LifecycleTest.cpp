// SPDX-License-Identifier: MIT
// Locks the hook order documented in engine/scene/Component.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;
using ::testing::ElementsAreArray;

// Records "Name.Hook" (the object's name, or its own label) and runs a one-shot action after a hook.
class Tracer : public Component {
 public:
  // A label tells apart two tracers on one object. The trace is held by reference and must outlive
  // the app, whose end still runs hooks.
  explicit Tracer(Trace& trace, std::string label = {}) : trace_(trace), label_(std::move(label)) {}

  // The hook is given without the object's name, as in "Update". A second action for the same hook
  // replaces one that has not run yet.
  void Once(const std::string& hook, std::function<void()> action) { actions_[hook] = std::move(action); }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override {
    Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
  }
  void OnApplicationFocus(bool focused) override {
    Record(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
  }

 private:
  void Record(const std::string& hook) {
    // Recorded before the action runs, so whatever the action sets off is listed after the hook
    // that caused it.
    trace_.push_back((label_.empty() ? Owner().Name() : label_) + "." + hook);
    // Taking the entry out of the map first makes the action run once, and lets it register
    // another for the same hook without disturbing itself.
    if (auto action = actions_.extract(hook)) {
      action.mapped()();
    }
  }

  Trace& trace_;
  std::string label_;
  std::map<std::string, std::function<void()>> actions_;
};

// Compares what the step traced with what it should have, then starts a fresh trace.
void ExpectTrace(Trace& trace, const Trace& expected, const char* step) {
  EXPECT_THAT(trace, ElementsAreArray(expected)) << step;
  trace.clear();
}

TEST(LifecycleTest, HooksRunInDocumentedOrder) {
  Trace trace;
  // Held in an optional so that the test can end the app itself and still check the hooks this
  // runs.
  std::optional<testing::Harness> harness(std::in_place);
  App& app = harness->App();

  Object& root = Object::Create("Root");
  // Switched off before any component is added, since a component added to an active object wakes
  // at once.
  root.SetActive(false);
  root.AddComponent<Tracer>(trace);
  Object& a = Object::Create("A", &root);
  a.AddComponent<Tracer>(trace);
  Object& a1 = Object::Create("A1", &a);
  a1.AddComponent<Tracer>(trace);
  Object& b = Object::Create("B", &root);
  Tracer& bTracer = b.AddComponent<Tracer>(trace);
  ExpectTrace(trace, {}, "components on an inactive tree wait");

  root.SetActive(true);
  ExpectTrace(trace,
              {"Root.Awake", "Root.OnEnable", "A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake",
               "B.OnEnable"},
              "activating a subtree: preorder, Awake then OnEnable per component");

  // C is made during the Start phase, yet in this frame it gets no Start, FixedUpdate or Update of
  // its own.
  root.GetComponent<Tracer>()->Once(
      "Start", [trace = &trace, root = &root] { Object::Create("C", root).AddComponent<Tracer>(*trace); });
  harness->FrameWithDelta(Clock::kFixedDeltaTime);
  ExpectTrace(
      trace,
      {"Root.Start", "C.Awake", "C.OnEnable", "A.Start", "A1.Start", "B.Start", "Root.FixedUpdate",
       "A.FixedUpdate", "A1.FixedUpdate", "B.FixedUpdate", "Root.Update", "A.Update", "A1.Update",
       "B.Update"},
      "first frame: Start in enable order, then fixed step, then Update; C made in a hook wakes at once");

  // Game time stands still from here, so the frames below have no fixed steps.
  app.Clock().SetTimeScale(0);
  harness->Frames(1);
  ExpectTrace(trace, {"C.Start", "Root.Update", "A.Update", "A1.Update", "B.Update", "C.Update"},
              "an object made during a frame starts in the next");

  // A1 is switched off first, so bringing A back enables only A; A1 follows when its own flag is
  // set again.
  a1.SetActive(false);
  a.SetActive(false);
  a.SetActive(true);
  a1.SetActive(true);
  ExpectTrace(trace, {"A1.OnDisable", "A.OnDisable", "A.OnEnable", "A1.OnEnable"},
              "a child keeps its own flag through its parent's deactivation; no second Awake");

  Object& c = *root.Find("C");
  // B updates before C, so C is switched off in time to miss its turn. The new tracer needs a
  // label because it shares B with the first.
  bTracer.Once("Update", [trace = &trace, b = &b, c = &c] {
    c->SetActive(false);
    b->AddComponent<Tracer>(*trace, "Extra");
  });
  harness->Frames(1);
  ExpectTrace(
      trace,
      {"Root.Update", "A.Update", "A1.Update", "B.Update", "C.OnDisable", "Extra.Awake", "Extra.OnEnable"},
      "in Update: deactivated C skips its Update; a component added gets no Update");

  // C already had its Start in an earlier frame, so it updates in the same frame in which it comes
  // back.
  bTracer.Once("Update", [c = &c] { c->SetActive(true); });
  // Index 1 is the "Extra" tracer, the second one added to B. A has already updated by then, and
  // its hooks wait until all updates are done; the whole subtree gets OnDisable before the first
  // OnDestroy.
  b.GetComponents<Tracer>()[1]->Once("Update", [a = &a] { a->Destroy(); });
  harness->Frames(1);
  ExpectTrace(
      trace,
      {"Extra.Start", "Root.Update", "A.Update", "A1.Update", "B.Update", "C.OnEnable", "Extra.Update",
       "C.Update", "A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy"},
      "activated in a hook: OnEnable only; destroyed in Update: hooks at the apply point, OnDisable first");
  EXPECT_EQ(root.Find("A"), nullptr);

  // Calls OnDisable at once, so "B.OnDisable" stands before the frame's entries. The flag belongs
  // to one component: Extra on the same object goes on updating.
  bTracer.SetEnabled(false);
  b.GetComponents<Tracer>()[1]->Destroy();
  harness->Frames(1);
  ExpectTrace(
      trace, {"B.OnDisable", "Root.Update", "Extra.Update", "C.Update", "Extra.OnDisable", "Extra.OnDestroy"},
      "a disabled component skips Update; a destroyed one updates until the apply point");

  // The second call changes nothing and must not be reported. B is missing from the trace because
  // its remaining tracer is disabled.
  app.SetPaused(true);
  app.SetPaused(true);
  app.SetPaused(false);
  ExpectTrace(trace,
              {"Root.OnApplicationPause(true)", "C.OnApplicationPause(true)",
               "Root.OnApplicationPause(false)", "C.OnApplicationPause(false)"},
              "pause reaches active and enabled components, once per change");

  // Of these four calls only the second and fourth change the state, so each component hears two.
  app.SetFocused(true);
  app.SetFocused(false);
  app.SetFocused(false);
  app.SetFocused(true);
  ExpectTrace(trace,
              {"Root.OnApplicationFocus(false)", "C.OnApplicationFocus(false)",
               "Root.OnApplicationFocus(true)", "C.OnApplicationFocus(true)"},
              "focus likewise, and the app starts focused");

  Object& d = Object::Create("D");
  d.SetActive(false);
  // Disabled before it ever woke: activating D then gives only Awake, and OnEnable follows from
  // SetEnabled(true).
  d.AddComponent<Tracer>(trace).SetEnabled(false);
  d.SetActive(true);
  d.GetComponent<Tracer>()->SetEnabled(true);
  ExpectTrace(trace, {"D.Awake", "D.OnEnable"}, "a disabled component wakes with its object, enables later");

  // Stays inactive to the end, so its component never gets Awake and therefore no OnDestroy
  // either.
  Object& never = Object::Create("E");
  never.SetActive(false);
  never.AddComponent<Tracer>(trace);

  // Ends the app. Roots go one after another, and within each all OnDisable calls come before the
  // first OnDestroy.
  harness.reset();
  ExpectTrace(
      trace,
      {"Root.OnDisable", "C.OnDisable", "Root.OnDestroy", "B.OnDestroy", "C.OnDestroy", "D.OnDisable",
       "D.OnDestroy"},
      "the app's end destroys every root; the disabled B gets OnDestroy only, E that never woke nothing");
}

}  // namespace
}  // namespace engine
