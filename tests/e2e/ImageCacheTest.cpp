// SPDX-License-Identifier: MIT
// The image cache against the stand-in's files. Each run is a program start of its own (its app, its
// libcurl transport and SDL picture services, the storage opened again) over one data folder, signed in
// on "_Lobby" as the demo player, where a banner asks for its picture as the lobby's banners do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "core/Constant.h"
#include "core/ImageDownloader.h"
#include "core/PreferenceManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/TextFile.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/render/SdlPictures.h"
#include "engine/storage/Storage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/ClientFixture.h"
#include "tests/e2e/NetworkFrames.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;
using standin::BackOfficeFault;

class ImageCacheTest : public ::testing::Test {
 protected:
  // One start of the program, as app/main.cpp starts it.
  struct Program {
    explicit Program(const fs::path& root) {
      engine::storage::Storage::Open(engine::storage::DataFolders::Under(root));
    }
    ~Program() {
      engine::net::Http::Reset();
      engine::render::Pictures::Reset();
      engine::storage::Storage::Close();
    }
    engine::render::SdlPictures& pictures =
        engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
    engine::net::CurlTransport& http =
        engine::net::Http::Install(std::make_unique<engine::net::CurlTransport>());
    engine::testing::UiHarness harness;
    testing::NetworkFrames frames{harness, http};
  };

  // What one banner's request came to.
  struct Banner {
    engine::ui::Image* image = nullptr;
    bool ended = false;
    bool loaded = false;
    std::string error;
  };

  void SetUp() override {
    engine::net::Reachability::SetProbe([] { return true; });
    fs::create_directories(files_.Path());
    standin::testing::LaunchOptions options;
    options.keepAliveTimeout = 600;
    options.filesFolder = files_.Path().string();
    ASSERT_TRUE(server_.Start(options));
  }
  void TearDown() override {
    program_.reset();
    engine::audio::Audio::Reset();
    engine::net::Reachability::SetProbe(nullptr);
  }

  // A new program start on the saved demo login, up to "_Lobby".
  void StartProgram() {
    program_.reset();
    program_.emplace(data_.Path());
    LoginReqModel login;
    login.MobNo = std::string(testing::kDemoMobile);
    login.Pin = std::string(testing::kDemoPin);
    PreferenceManager::SaveLoginCred(login);
    RegisterScreens(program_->harness.App(), server_.ClientSettings());
    program_->harness.LoadScreen(Constant::SCENE_SPLASH);
    ASSERT_TRUE(RunUntil([this] { return program_->harness.App().ActiveScreen() == Constant::SCENE_LOBBY; }))
        << log_.All();
  }

  bool RunUntil(const std::function<bool()>& done) { return program_->frames.RunUntil(done); }

  // A banner image on the lobby asking for `address` as the banners do; its outcome lands in `banner`.
  void RequestBanner(const std::string& address, Banner& banner) {
    engine::Object* canvas = program_->harness.Find("_LobbyCanvas");
    ASSERT_NE(canvas, nullptr);
    banner.image = &engine::ui::CreateUiObject("Banner", canvas).Owner().AddComponent<engine::ui::Image>();
    ImageDownloader::get()
        .load(address)
        .into(engine::Ref<engine::ui::Image>(banner.image))
        .setFadeTime(0)
        .setCached(true)
        .withLoadedAction([&banner] { banner.loaded = true; })
        .withErrorAction([&banner](const std::string& message) { banner.error = message; })
        .withEndAction([&banner] { banner.ended = true; })
        .start();
  }
  Banner ShowBanner(const std::string& address) {
    Banner banner;
    RequestBanner(address, banner);
    EXPECT_TRUE(RunUntil([&banner] { return banner.ended; })) << address;
    return banner;
  }

  // How many GETs of the stand-in's file arrived.
  long Gets(std::string_view file) {
    const std::string method = "files/" + std::string(file);
    const std::vector<standin::testing::ReceivedCall> received = server_.Received();
    return std::count_if(received.begin(), received.end(),
                         [&method](const standin::testing::ReceivedCall& call) {
                           return call.channel == "files" && call.method == method;
                         });
  }
  // A PNG of `width` x 48 in changing shades as the stand-in's file `name`; its bytes.
  std::optional<std::string> ServePicture(std::string_view name, int width) {
    engine::render::PixelBuffer pixels{width, 48, {}};
    for (int i = 0; i < width * 48; ++i) {
      pixels.rgba.insert(pixels.rgba.end(), {static_cast<std::uint8_t>(i % 251), 90, 200, 255});
    }
    const fs::path file = files_.Path() / name;
    return engine::render::SavePng(pixels, file) ? engine::ReadWholeFile(file.string()) : std::nullopt;
  }
  fs::path CacheFolder() const { return data_.Path() / "data" / ImageDownloader::kCacheFolder; }

  engine::testing::LogCapture log_;
  engine::testing::TemporaryFolder data_;
  engine::testing::TemporaryFolder files_;
  standin::testing::StandInProcess server_;
  engine::audio::SilentAudio& audio_ =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  std::optional<Program> program_;
};

TEST_F(ImageCacheTest, APictureIsDownloadedOnceAndTheNextStartReadsItFromTheCache) {
  const std::optional<std::string> served = ServePicture("banner.png", 96);
  ASSERT_TRUE(served);
  const std::string address = server_.Url("/files/banner.png");

  // The second start finds the file the first one stored, and asks the server nothing.
  for (int start = 1; start <= 2; ++start) {
    StartProgram();
    const Banner banner = ShowBanner(address);
    EXPECT_TRUE(banner.loaded) << start << ": " << banner.error;
    ASSERT_TRUE(banner.image->sprite) << start;
    EXPECT_EQ(banner.image->sprite->width, 96) << start;
    EXPECT_EQ(Gets("banner.png"), 1) << start;
    EXPECT_EQ(engine::ReadWholeFile((CacheFolder() / *ImageDownloader::CacheName(address)).string()), served);
  }
}

TEST_F(ImageCacheTest, WhatTheServerGetsWrongEndsTheRequestWithItsTextAndNothingStored) {
  engine::testing::WriteFile(files_.Path() / "page.png", "<html><body>Not here</body></html>");
  engine::testing::WriteFile(files_.Path() / "huge.png",
                             std::string(engine::render::Pictures::kMaximumPictureBytes + 1, 'P'));
  const struct {
    const char* file;
    std::string error;
  } cases[] = {
      {"missing.png", "Error while downloading the image : HTTP status 404"},
      {"page.png", std::string(ImageDownloader::kLoadError)},
      {"huge.png", "Error while downloading the image : the picture is larger than 16777216 bytes"},
  };
  StartProgram();
  for (const auto& c : cases) {
    const Banner banner = ShowBanner(server_.Url("/files/") + c.file);
    EXPECT_FALSE(banner.loaded) << c.file;
    EXPECT_EQ(banner.error, c.error) << c.file;
    EXPECT_EQ(Gets(c.file), 1) << c.file;
  }
  EXPECT_TRUE(engine::testing::FilesUnder(CacheFolder()).empty());
}

TEST_F(ImageCacheTest, ASlowPictureIsAskedForOnceAndAgainAfterTheScreenWentMidDownload) {
  ASSERT_TRUE(ServePicture("slow.png", 8));
  const std::string address = server_.Url("/files/slow.png");
  StartProgram();
  // After the lobby's own picture (the player's), which is a file GET too.
  ASSERT_TRUE(RunUntil([this] { return Gets("demo-avatar.png") == 1; }));
  ASSERT_TRUE(server_.SetOutboundFault("files", BackOfficeFault{.silentMs = 1500, .count = 1}));
  Banner first;
  Banner second;
  RequestBanner(address, first);
  RequestBanner(address, second);
  ASSERT_TRUE(RunUntil([this] { return Gets("slow.png") == 1; }));
  // The lobby built again: both requests go with its screen, mid-download.
  program_->harness.App().LoadScreen(Constant::SCENE_LOBBY);
  program_->frames.RunFor(0.1);
  EXPECT_FALSE(first.ended);
  EXPECT_EQ(second.error, "Error while downloading the image : the download was stopped");
  EXPECT_TRUE(ImageDownloader::underProcessImageDownloaderes.empty());
  EXPECT_EQ(Gets("slow.png"), 1);

  const Banner again = ShowBanner(address);
  EXPECT_TRUE(again.loaded) << again.error;
  EXPECT_EQ(Gets("slow.png"), 2);
}

}  // namespace
}  // namespace ludo
