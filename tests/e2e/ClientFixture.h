// SPDX-License-Identifier: MIT
// The whole program against the stand-in server: the screens as the host registers them, the libcurl
// transport, the classic hub client, real files; only the package installer is a recording fake.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/Screens.h"
#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/TextFile.h"
#include "engine/device/PackageInstaller.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/render/SdlPictures.h"
#include "engine/storage/Storage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingPackageInstaller.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Text.h"
#include "tests/e2e/NetworkFrames.h"
#include "tools/standin-server/Accounts.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace ludo::testing {

using standin::testing::kDemoMobile;
using standin::testing::kDemoPin;

class ClientTest : public ::testing::Test {
 protected:
  ClientTest() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path() / "client"));
    engine::net::Reachability::SetProbe([] { return true; });
    std::filesystem::create_directories(Files());
    // The lobby's own notice opens by itself only where a test asks for it (a sign-in sets it again).
    Constant::IsShowNotice = false;
  }
  ~ClientTest() override {
    ApplicationManager::SetOnlineMode();
    engine::device::PackageInstaller::Reset();
    engine::net::Http::Reset();
    engine::audio::Audio::Reset();
    engine::net::Reachability::SetProbe(nullptr);
    engine::storage::Storage::Close();
    Constant::IsShowNotice = true;
  }

  bool banners_ = false;

  std::filesystem::path Files() const { return folder_.Path() / "files"; }

  // A real PNG file, as a gallery picker hands one on: 64 x 48 pixels in changing shades. Its bytes, or
  // nothing when it cannot be written.
  static std::optional<std::string> SavePicture(const std::filesystem::path& file) {
    engine::render::PixelBuffer pixels{64, 48, {}};
    for (int i = 0; i < 64 * 48; ++i) {
      const auto shade = static_cast<std::uint8_t>(i % 251);
      pixels.rgba.insert(pixels.rgba.end(), {shade, 40, static_cast<std::uint8_t>(255 - shade), 255});
    }
    if (!engine::render::SavePng(pixels, file)) {
      return std::nullopt;
    }
    return engine::ReadWholeFile(file.string());
  }

  // The virtual clock may run ahead of the stand-in's real one: no keep-alive runs out within a test.
  static standin::testing::LaunchOptions Launch() {
    standin::testing::LaunchOptions options;
    options.keepAliveTimeout = 600;
    return options;
  }

  // Without `banners_` the sign-in's banner list comes empty: the lobby opens its carousel over the home at
  // each visit with stored banners, which would cover what a test taps.
  bool StartServer(standin::testing::LaunchOptions options = Launch()) {
    options.filesFolder = Files().string();
    if (!server_.Start(options)) {
      return false;
    }
    return banners_ ||
           server_.SetFixture(
               "banner_list",
               engine::json::Json{
                   {"reply", {{"Status", true}, {"Message", ""}, {"Data", engine::json::Json::array()}}}});
  }

  // The program's start: the screens registered as the host registers them, then "_Splash".
  void StartClient() { StartClient(server_.ClientSettings()); }
  void StartClient(const Settings& settings) {
    RegisterScreens(harness_.App(), settings);
    harness_.LoadScreen(Constant::SCENE_SPLASH);
  }

  static void SaveLogin(std::string_view mobile, std::string_view pin) {
    LoginReqModel login;
    login.MobNo = std::string(mobile);
    login.Pin = std::string(pin);
    PreferenceManager::SaveLoginCred(login);
  }

  // The stand-in started, and the program signed in on "_Lobby" with the demo player's saved login, the
  // user connected.
  void OpenLobby(standin::testing::LaunchOptions options = Launch()) {
    ASSERT_TRUE(StartServer(options));
    SaveLogin(kDemoMobile, kDemoPin);
    StartClient();
    ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
    ASSERT_TRUE(server_.WaitForReceived("ConnectUser"));
    // The lobby's first requests (the gift list under the data loader) are answered before a tap.
    ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive("SharedDialogs/DataLoaderDialog"); })) << log_.All();
  }

  bool RunUntil(const std::function<bool()>& done, int limit = 3000) { return frames_.RunUntil(done, limit); }
  void RunFor(double seconds) { frames_.RunFor(seconds); }
  bool RunUntilScreen(std::string_view screen, int limit = 3000) {
    return RunUntil([&] { return harness_.App().ActiveScreen() == screen; }, limit);
  }

  std::string ToastText() {
    ApplicationManager* manager = ApplicationManager::Instance.Get();
    if (manager == nullptr || manager->ToastObjectList.empty() || !manager->ToastObjectList.back().Get()) {
      return "";
    }
    return manager->ToastObjectList.back().Get()->GetComponentInChildren<engine::ui::Text>()->text;
  }
  // Whether the stand-in's public port listens (it may be down for a while).
  static bool Listening(standin::testing::StandInProcess& server) {
    const std::optional<engine::json::Json> status = server.Control("GET", "/status");
    return status && status->value("listening", false);
  }

  // How many requests of this back-office path ("api/authorize") or remote call ("loginuser") arrived.
  long Received(std::string_view name) { return Received(server_, name); }
  static long Received(standin::testing::StandInProcess& server, std::string_view name) {
    long count = 0;
    for (const standin::testing::ReceivedCall& call : server.Received()) {
      const bool remoteCall = call.method == "OnRequestEvent" && call.json.value("Method", "") == name;
      count += call.method == name || remoteCall ? 1 : 0;
    }
    return count;
  }

  // The sign-in screen's steps as a player takes them: the number, then Proceed until the OTP step
  // shows; the OTP, then Verify.
  static constexpr std::string_view kSignInOtp = standin::Accounts::kOtp;
  static constexpr std::string_view kMobileField = "_LoginCanvas/LoginDialog/Mobile/Mobile/InputFieldMobile";
  static constexpr std::string_view kOtpStep = "_LoginCanvas/LoginDialog/Otp";
  bool EnterMobile(std::string_view number) {
    harness_.Type(kMobileField, number);
    harness_.Tap("_LoginCanvas/LoginDialog/Mobile/BtnProceed");
    return RunUntil([&] { return harness_.IsActive(kOtpStep); });
  }
  void EnterOtp(std::string_view otp) {
    harness_.Type(std::string(kOtpStep) + "/Otp/InputFieldOtp", otp);
    harness_.Tap(std::string(kOtpStep) + "/BtnVerify");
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
  engine::testing::RecordingPackageInstaller& installer_ = engine::device::PackageInstaller::Install(
      std::make_unique<engine::testing::RecordingPackageInstaller>());
};

}  // namespace ludo::testing
