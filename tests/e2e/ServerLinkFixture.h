// SPDX-License-Identifier: MIT
// End-to-end tests of the server link: the headless client, with the libcurl transport and the classic
// hub client, against the stand-in server started as a child process on loopback, on NetworkFrames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/hub/ClassicHubConnection.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/storage/Storage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "net/ServerManager.h"
#include "tests/e2e/NetworkFrames.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace ludo::testing {

class ServerLinkTest : public ::testing::TestWithParam<engine::hub::TransportKind> {
 protected:
  // Keep-alives that never run out within a test: the virtual clock may run ahead of the stand-in's real
  // one. The tests of losing the server shorten the reconnect window instead.
  static standin::testing::LaunchOptions Launch(double disconnectTimeout = 600) {
    standin::testing::LaunchOptions options;
    options.keepAliveTimeout = 600;
    options.disconnectTimeout = disconnectTimeout;
    options.connectionTimeout = 600;
    return options;
  }

  ServerLinkTest() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    engine::net::Reachability::SetProbe([] { return true; });
    const engine::hub::TransportKind transport = GetParam();
    engine::hub::HubConnection::InstallFactory([transport](engine::hub::HubOptions options) {
      options.transport = transport;
      return std::make_unique<engine::hub::ClassicHubConnection>(std::move(options));
    });
    PreferenceManager::InitDefaultSetting();
    harness_.SetScreenSize(1080, 1920);
    // As the program builds it, but with no toast template: each toast is one log line, none is missed.
    harness_.App().RegisterScreen(std::string(Constant::SCENE_SPLASH), [this](engine::App&) {
      BuildAudioManager();
      BuildSharedDialogs();
      engine::Object::Create("ApplicationManager").AddComponent<ApplicationManager>();
      BuildServerManager(server_.ClientSettings());
    });
    for (std::string_view screen : {Constant::SCENE_LOGIN, Constant::SCENE_LOBBY, Constant::SCENE_GAME}) {
      harness_.App().RegisterScreen(std::string(screen), [](engine::App&) {});
    }
  }
  ~ServerLinkTest() override {
    ApplicationManager::SetOnlineMode();
    engine::hub::HubConnection::InstallFactory({});
    engine::net::Http::Reset();
    engine::audio::Audio::Reset();
    engine::net::Reachability::SetProbe(nullptr);
    engine::storage::Storage::Close();
  }

  // Starts the stand-in, then the client's first screen with the manager on it.
  ServerManager& Start(standin::testing::LaunchOptions options = Launch()) {
    EXPECT_TRUE(server_.Start(options));
    harness_.LoadScreen(Constant::SCENE_SPLASH);
    harness_.Frames(1);
    return *ServerManager::Instance.Get();
  }
  ServerManager& StartConnected() {
    ServerManager& manager = Start();
    bool connected = false;
    manager.Connect([&connected] { connected = true; }, [](std::string_view) {});
    EXPECT_TRUE(RunUntil([&] { return connected; })) << log_.All();
    return manager;
  }

  bool RunUntil(const std::function<bool()>& done, int limit = 3000) { return frames_.RunUntil(done, limit); }
  void RunFor(double seconds) { frames_.RunFor(seconds); }

  static void StoreProfile(std::string_view userId) {
    PreferenceManager::SetUserProfile(R"({"Guid":"guid-e2e-secret","Pin":"4711","UserId":")" +
                                      std::string(userId) + R"(","UName":"Asha","userType":"Registered"})");
  }

  long LogLinesWith(std::string_view text) const {
    return std::count_if(log_.Lines().begin(), log_.Lines().end(),
                         [text](const auto& line) { return line.text.find(text) != std::string::npos; });
  }
  long Toasts(std::string_view message) const {
    return LogLinesWith("message dropped: " + std::string(message));
  }

  engine::testing::LogCapture log_;
  engine::testing::TemporaryFolder folder_;
  standin::testing::StandInProcess server_;
  engine::testing::UiHarness harness_;
  engine::net::CurlTransport& http_ =
      engine::net::Http::Install(std::make_unique<engine::net::CurlTransport>());
  NetworkFrames frames_{harness_, http_};
  engine::audio::SilentAudio& audio_ =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
};

}  // namespace ludo::testing
