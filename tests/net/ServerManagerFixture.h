// SPDX-License-Identifier: MIT
// The manager as the program builds it: on "_Splash", beside the shared dialogs and the application manager
// (built without a toast template, so that every toast is one log line and none is missed), configured from
// the test settings. The other three screens are empty ("_Game" builds gameScreen_ when a test sets it).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/json/Codec.h"
#include "net/ServerManager.h"
#include "tests/net/HubFixture.h"

namespace ludo::testing {

// A stored profile with both secrets, which must never leave the phone in a room property or a log line.
inline constexpr std::string_view kPin = "9876";
inline constexpr std::string_view kGuid = "guid-secret-4242";

class ServerManagerTest : public HubTest {
 protected:
  ServerManagerTest() {
    PreferenceManager::InitDefaultSetting();
    harness_.SetScreenSize(1080, 1920);
    harness_.App().RegisterScreen(std::string(Constant::SCENE_SPLASH), [this](engine::App&) {
      BuildAudioManager();
      BuildSharedDialogs();
      engine::Object::Create("ApplicationManager").AddComponent<ApplicationManager>();
      BuildServerManager(settings_);
    });
    for (std::string_view screen : {Constant::SCENE_LOGIN, Constant::SCENE_LOBBY}) {
      harness_.App().RegisterScreen(std::string(screen), [](engine::App&) {});
    }
    harness_.App().RegisterScreen(std::string(Constant::SCENE_GAME), [this](engine::App& app) {
      if (gameScreen_) {
        gameScreen_(app);
      }
    });
  }
  ~ServerManagerTest() override {
    ApplicationManager::SetOnlineMode();
    engine::audio::Audio::Reset();
  }

  // Loads "_Splash" with the settings as they stand and runs the frame in which the manager starts.
  ServerManager& Start() {
    harness_.LoadScreen(Constant::SCENE_SPLASH);
    harness_.Frames(1);
    ServerManager* manager = ServerManager::Instance.Get();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  // Started and connected.
  ServerManager& StartConnected() {
    ServerManager& manager = Start();
    Hub().SetState(ConnectionState::Connected);
    return manager;
  }

  // The server's reply of that type, handed to the manager's routing at once.
  static void RaiseReply(RequestType type, std::string_view method, bool status, std::string_view data,
                         std::string_view message) {
    BaseDataModel envelope;
    envelope.Type = type;
    envelope.Method = std::string(method);
    envelope.Status = status;
    envelope.Message = std::string(message);
    envelope.Data = engine::json::Parse(data).value_or(nullptr);
    SignalRConnection::EventResponse.Raise(envelope);
  }

  bool DataLoaderShows() { return harness_.IsActive("SharedDialogs/DataLoaderDialog"); }

  static void StoreProfile() {
    PreferenceManager::SetUserProfile(
        R"({"Guid":")" + std::string(kGuid) + R"(","Pin":")" + std::string(kPin) +
        R"(","UserId":"7","UName":"Asha","Coins":12.5,"userType":"Registered"})");
  }

  // How often the toast showed.
  long Toasts(std::string_view message) const {
    return LogLinesWith("message dropped: " + std::string(message));
  }
  bool LoaderShows(std::string_view message) {
    return harness_.IsActive("SharedDialogs/LoaderDialog") &&
           harness_.TextOf("SharedDialogs/LoaderDialog/TxtLoading") == message;
  }
  void HideLoader() { ApplicationDialogManager::Instance.Get()->HideLoader(); }

  Settings settings_ = TestSettings();
  // What "_Game" builds; nothing unless a test sets it.
  engine::App::ScreenBuilder gameScreen_;
  engine::audio::SilentAudio& audio_ =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
};

}  // namespace ludo::testing
