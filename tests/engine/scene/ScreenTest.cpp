// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/EventRecorder.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

// Checks how the app changes screens: LoadScreen only notes a request, and at the end of a frame
// the roots that are not kept are destroyed and the builder registered under that name runs. The
// fixture registers two builders, and the login one adds a Witness that writes its teardown into a
// shared log. A recorder collects the change events. Tests call the app directly to look at a
// pending request, and the harness's LoadScreen where the change must be complete on return.
constexpr std::string_view kLogin = "_Login";
constexpr std::string_view kLobby = "_Lobby";

class Witness : public Component {
 public:
  explicit Witness(Log* log) : log_(log) {}

 protected:
  void OnDisable() override { log_->push_back(Owner().Name() + ".OnDisable"); }
  void OnDestroy() override { log_->push_back(Owner().Name() + ".OnDestroy"); }

 private:
  Log* log_;
};

std::vector<std::string> RootNames(const App& app) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < app.RootCount(); ++i) {
    names.push_back(app.Root(i).Name());
  }
  return names;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Declared before the harness and so destroyed after it: a Witness torn down with the harness
  // still has a log behind its raw pointer.
  Log log_;
  testing::Harness harness_;
  App& app_ = harness_.App();
  // Takes its event from app_, which in turn comes from harness_, so these members must stay in
  // this order.
  testing::EventRecorder<const std::string&> changed_{app_.ScreenChanged};

  void SetUp() override {
    app_.RegisterScreen(std::string(kLogin), [log = &log_](App&) {
      Object& canvas = Object::Create("LoginCanvas");
      canvas.AddComponent<Witness>(log);
      Object::Create("Form", &canvas);
    });
    app_.RegisterScreen(std::string(kLobby), [](App&) { Object::Create("LobbyCanvas"); });
  }

  std::vector<std::string> Changes() const {
    std::vector<std::string> names;
    for (const auto& [name] : changed_.Calls()) {
      names.push_back(name);
    }
    return names;
  }
};

TEST_F(ScreenTest, ALoadBeforeAnyFrameIsBuiltAtTheEndOfTheFirst) {
  app_.LoadScreen(kLogin);
  EXPECT_EQ(harness_.Find("LoginCanvas"), nullptr);
  EXPECT_EQ(app_.ActiveScreen(), "");
  harness_.Frames(1);
  EXPECT_NE(harness_.Find("LoginCanvas/Form"), nullptr);
  EXPECT_EQ(app_.ActiveScreen(), kLogin);
  EXPECT_THAT(Changes(), ElementsAre(kLogin));
}

TEST_F(ScreenTest, LoadingDestroysEveryRootNotKeptAcrossScreens) {
  harness_.LoadScreen(kLogin);
  Object& audio = Object::Create("Audio");
  Object& track = Object::Create("Track", &Object::Create("Music", &audio));
  track.AddComponent<Witness>(&log_);
  // Only Track is marked, but it hangs below Audio, so the whole chain from that root stays. Its
  // Witness therefore adds nothing to the log checked below.
  track.KeepAcrossScreens();
  Object::Create("Toast").AddComponent<Witness>(&log_);

  harness_.LoadScreen(kLobby);
  EXPECT_THAT(log_, ElementsAre("LoginCanvas.OnDisable", "LoginCanvas.OnDestroy", "Toast.OnDisable",
                                "Toast.OnDestroy"));
  EXPECT_THAT(RootNames(app_), ElementsAre("Audio", "LobbyCanvas"));
  EXPECT_EQ(harness_.Find("Audio/Music/Track"), &track);
  EXPECT_EQ(app_.ActiveScreen(), kLobby);
  EXPECT_THAT(Changes(), ElementsAre(kLogin, kLobby));
}

TEST_F(ScreenTest, ReloadingTheActiveScreenBuildsItAfresh) {
  harness_.LoadScreen(kLogin);
  // A Ref instead of a pointer: the new canvas might get the old one's address, so comparing
  // addresses would not prove that the first was destroyed.
  const Ref<Object> first(harness_.Find("LoginCanvas"));
  harness_.LoadScreen(kLogin);
  EXPECT_FALSE(first);
  EXPECT_NE(harness_.Find("LoginCanvas"), nullptr);
  EXPECT_THAT(Changes(), ElementsAre(kLogin, kLogin));
}

TEST_F(ScreenTest, AnUnknownNameIsLoggedAndChangesNothing) {
  harness_.LoadScreen(kLogin);
  testing::LogCapture capture;
  app_.LoadScreen(kLobby);
  // The unknown name must not push out the request already pending, so the frame below still
  // builds the lobby.
  app_.LoadScreen("_Nowhere");
  harness_.Frames(1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no screen named '_Nowhere'"));
  EXPECT_EQ(app_.ActiveScreen(), kLobby);

  harness_.LoadScreen("_Nowhere");
  EXPECT_EQ(app_.ActiveScreen(), kLobby);
  EXPECT_THAT(RootNames(app_), ElementsAre("LobbyCanvas"));
  EXPECT_THAT(Changes(), ElementsAre(kLogin, kLobby));
}

TEST_F(ScreenTest, TheLastRequestOfAFrameWins) {
  app_.LoadScreen(kLogin);
  app_.LoadScreen(kLobby);
  harness_.Frames(1);
  EXPECT_THAT(RootNames(app_), ElementsAre("LobbyCanvas"));
  // One event, not two: the login request was replaced before the frame ended, so that screen was
  // never built or announced.
  EXPECT_THAT(Changes(), ElementsAre(kLobby));
}

TEST_F(ScreenTest, ARequestMadeDuringTheChangeWaitsForTheNextFrame) {
  const Subscription onward = app_.ScreenChanged.Subscribe([app = &app_](const std::string& name) {
    if (name == kLogin) {
      app->LoadScreen(kLobby);
    }
  });
  harness_.LoadScreen(kLogin);
  // The subscriber asked for the lobby while the login change was being announced. That request is
  // held over, so login stays active until one more frame has run.
  EXPECT_EQ(app_.ActiveScreen(), kLogin);
  harness_.Frames(1);
  EXPECT_EQ(app_.ActiveScreen(), kLobby);
}

}  // namespace
}  // namespace engine
