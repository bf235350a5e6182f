// SPDX-License-Identifier: MIT
// The splash screen as the program builds it, on a headless 1080 x 1920 screen with storage in a fresh
// folder, silent audio, a fake HTTP transport, a recording package installer and a network switch. The
// server link's slots are test lambdas that keep what the splash asked for, so each test answers them:
//
//   StartSplash();                      // the frame in which the splash starts and checks
//   AnswerCheck(Reply("1.0"));          // the start-up check's reply
//   ConnectSucceeds();                  // the connect's callback
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "core/SplashScreen.h"
#include "core/startup/PlainScreen.h"
#include "core/startup/StartupLink.h"
#include "engine/audio/SilentAudio.h"
#include "engine/crypto/Crypto.h"
#include "engine/json/Codec.h"
#include "engine/net/Reachability.h"
#include "engine/storage/Storage.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingPackageInstaller.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Text.h"

namespace ludo::testing {

// One at a time: it owns the app. Table tests make one per case.
class Startup {
 public:
  static constexpr std::string_view kInfoDialog = "SharedDialogs/InfoDialog";
  static constexpr std::string_view kInfoButton = "SharedDialogs/InfoDialog/MainPanel/BtnAction";
  static constexpr std::string_view kLoader = "SharedDialogs/LoaderDialog";
  static constexpr std::string_view kUpdateDialog = "SplashCanvas/DialogAutoUpdate";
  // Long enough for a dialog's open or close animation to end.
  static constexpr double kAnimationSeconds = 0.5;

  struct Check {
    StartupLink::MaintenanceSuccess success;
    StartupLink::Failure failure;
  };
  struct Connect {
    StartupLink::Done connected;
    StartupLink::Failure failed;
  };
  struct Login {
    LoginReqModel login;
    StartupLink::LoggedIn loggedIn;
    StartupLink::Done failed;
  };

  Startup() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    engine::net::Reachability::SetProbe([this] { return reachable; });
    harness.SetScreenSize(1080, 1920);
    settings.UpdatePublicKey = engine::crypto::Base64Encode(*engine::crypto::Ed25519PublicKeyOf(kPrivateKey));
    harness.App().RegisterScreen(std::string(Constant::SCENE_SPLASH),
                                 [this](engine::App& app) { SplashScreen::Builder(settings)(app); });
    for (const std::string_view screen : {Constant::SCENE_LOGIN, Constant::SCENE_LOBBY}) {
      harness.App().RegisterScreen(
          std::string(screen), PlainScreen::Builder(std::string(screen), PlainScreen::Shows::NameAndPlayer));
    }
    StartupLink::CheckForMaintenanceAndUpdate = [this](StartupLink::MaintenanceSuccess success,
                                                       StartupLink::Failure failure) {
      checks.push_back({std::move(success), std::move(failure)});
    };
    StartupLink::Connect = [this](StartupLink::Done connected, StartupLink::Failure failed) {
      connects.push_back({std::move(connected), std::move(failed)});
    };
    StartupLink::GetContactUsData = [this] { ++contactRequests; };
    StartupLink::LoginUser = [this](LoginReqModel login, StartupLink::LoggedIn loggedIn,
                                    StartupLink::Done failed) {
      logins.push_back({std::move(login), std::move(loggedIn), std::move(failed)});
    };
  }

  ~Startup() {
    StartupLink::CheckForMaintenanceAndUpdate = nullptr;
    StartupLink::Connect = nullptr;
    StartupLink::GetContactUsData = nullptr;
    StartupLink::LoginUser = nullptr;
    Constant::IsFun = false;
    engine::device::PackageInstaller::Reset();
    engine::net::Http::Reset();
    engine::net::Reachability::SetProbe(nullptr);
    engine::audio::Audio::Reset();
    engine::storage::Storage::Close();
  }

  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  // Loads "_Splash" and runs the frame in which it starts.
  void StartSplash() {
    harness.LoadScreen(Constant::SCENE_SPLASH);
    harness.Frames(1);
  }

  // A start-up reply with this Android version (the iOS one alike), without maintenance unless given.
  static MaintenanceUpdateModel Reply(std::string version, std::optional<MaintenanceModel> maintenance = {}) {
    MaintenanceUpdateModel reply;
    reply.MaintenanceModel = std::move(maintenance);
    UpdateModel update;
    update.UpdatedAndroidAppVersion = version;
    update.UpdatedIOSAppVersion = version;
    update.AndroidAppLink = std::string(kPackageUrl);
    update.IsFun = false;
    reply.ActiveAppVersion = update;
    return reply;
  }
  static MaintenanceModel Notice(bool forceful) {
    MaintenanceModel notice;
    notice.IsForefull = forceful;
    notice.Msg = "Back at 6 pm";
    return notice;
  }

  // Answers the latest start-up check.
  void AnswerCheck(const std::optional<MaintenanceUpdateModel>& reply) {
    ASSERT_FALSE(checks.empty());
    checks.back().success(RpcResponseModel{}, reply);
    harness.Frames(1);
  }
  void ConnectSucceeds() {
    ASSERT_FALSE(connects.empty());
    connects.back().connected();
    harness.Frames(2);
  }

  // The loader's message while it shows; empty otherwise.
  std::string Loader() {
    return harness.IsActive(kLoader) ? harness.TextOf(std::string(kLoader) + "/TxtLoading") : "";
  }
  void SaveLogin() {
    LoginReqModel login;
    login.MobNo = "9876543210";
    login.Pin = "1234";
    PreferenceManager::SaveLoginCred(login);
  }
  void StoreProfile(std::string name) {
    UserProfileModel profile;
    profile.UName = std::move(name);
    PreferenceManager::SetUserProfile(engine::json::Write(profile));
  }

  // The text of the toast on show; empty when none shows.
  std::string ToastText() {
    ApplicationManager* manager = ApplicationManager::Instance.Get();
    if (manager == nullptr || manager->ToastObjectList.empty() || !manager->ToastObjectList.back().Get()) {
      return "";
    }
    return manager->ToastObjectList.back().Get()->GetComponentInChildren<engine::ui::Text>()->text;
  }

  static constexpr std::string_view kPackageUrl = "http://127.0.0.1:5081/download/Pelmora.apk";
  inline static const engine::crypto::Bytes kPrivateKey = engine::crypto::Bytes(32, 9);

  engine::testing::TemporaryFolder folder_;
  engine::audio::SilentAudio& audio =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  engine::testing::FakeHttpTransport& http =
      engine::net::Http::Install(std::make_unique<engine::testing::FakeHttpTransport>());
  engine::testing::RecordingPackageInstaller& installer = engine::device::PackageInstaller::Install(
      std::make_unique<engine::testing::RecordingPackageInstaller>());
  engine::testing::UiHarness harness;
  Settings settings;
  bool reachable = true;
  std::vector<Check> checks;
  std::vector<Connect> connects;
  std::vector<Login> logins;
  int contactRequests = 0;
  engine::testing::LogCapture log;
};

}  // namespace ludo::testing
