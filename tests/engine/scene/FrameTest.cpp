// SPDX-License-Identifier: MIT
// The phases of one frame, in the order documented in engine/scene/Component.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"
#include "engine/time/Routine.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

// Plays one frame in which many phases have work to do and compares the complete log. A component,
// two frame systems, a delayed call, a routine, a destroy request and a screen change all write to
// the same Log, so the order of its entries is the order of the phases. Everything is set up
// before the frame runs.
constexpr std::string_view kPoll = "Poll";

class PhaseProbe : public Component {
 public:
  explicit PhaseProbe(Log* log) : log_(log) {}

  // Both waits end within the same frame: the first after the delayed calls, the second before the
  // destroy hooks.
  Routine WaitThroughTheFrame() {
    co_await NextFrame();
    log_->push_back("routine");
    co_await EndOfFrame();
    log_->push_back("end of frame");
  }

 protected:
  void Start() override { log_->push_back("Start"); }
  void FixedUpdate() override { log_->push_back("FixedUpdate"); }
  void Update() override { log_->push_back("Update"); }
  void OnDisable() override { log_->push_back("OnDisable"); }
  void OnDestroy() override { log_->push_back("OnDestroy"); }

 private:
  Log* log_;
};

class SystemProbe : public FrameSystem {
 public:
  void FrameUpdate() override { log->push_back("system"); }
  // Must be set before the first frame, as FrameUpdate() uses it unchecked.
  Log* log = nullptr;
};

class NetworkProbe : public FrameSystem {
 public:
  // Moves the system ahead of Start; SystemProbe, without this override, runs after Update.
  Phase RunsIn() const override { return Phase::Network; }
  void FrameUpdate() override { log->push_back("network"); }
  Log* log = nullptr;
};

TEST(FrameTest, PhasesRunInOrder) {
  Log log;
  testing::Harness harness;
  App& app = harness.App();
  app.RegisterScreen("_Next", [log = &log](App&) { log->push_back("screen built"); });
  const Subscription changed =
      app.ScreenChanged.Subscribe([log = &log](const std::string&) { log->push_back("screen changed"); });

  PhaseProbe& probe = Object::Create("Probe").AddComponent<PhaseProbe>(&log);
  // Asking for the part creates it, and that alone makes the app run it each frame.
  app.Part<SystemProbe>().log = &log;
  app.Part<NetworkProbe>().log = &log;
  probe.Invoke(kPoll, 0, [log = &log] { log->push_back("delayed call"); });
  probe.StartRoutine(probe.WaitThroughTheFrame());
  // Only a request, so the probe still gets its whole frame before OnDisable and OnDestroy.
  probe.Destroy();
  app.LoadScreen("_Next");

  // A delta of exactly one fixed step gives exactly one FixedUpdate.
  harness.FrameWithDelta(Clock::kFixedDeltaTime);
  EXPECT_THAT(log,
              ElementsAre("network", "Start", "FixedUpdate", "Update", "system", "delayed call", "routine",
                          "end of frame", "OnDisable", "OnDestroy", "screen built", "screen changed"));
}

}  // namespace
}  // namespace engine
