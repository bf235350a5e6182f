// SPDX-License-Identifier: MIT
// The image cache against the stand-in's files. Each run is a program start of its own (its app, its
// libcurl transport and SDL picture services, the storage opened again) over one data folder, signed in
// on "_Lobby" as the demo player, where a banner asks for its picture as the lobby's banners do.
#include <gtest/gtest.h>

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
    login.MobNo = "9876543210";
    login.Pin = "1234";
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

  long Gets(std::string_view file) {
    long count = 0;
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      count += call.channel == "files" && call.method == "files/" + std::string(file) ? 1 : 0;
    }
    return count;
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
  engine::render::PixelBuffer pixels{96, 48, {}};
  for (int i = 0; i < 96 * 48; ++i) {
    pixels.rgba.insert(pixels.rgba.end(), {static_cast<std::uint8_t>(i % 251), 90, 200, 255});
  }
  ASSERT_TRUE(engine::render::SavePng(pixels, files_.Path() / "banner.png"));
  const std::string address = server_.Url("/files/banner.png");

  StartProgram();
  const Banner first = ShowBanner(address);
  EXPECT_TRUE(first.loaded) << first.error;
  ASSERT_TRUE(first.image->sprite);
  EXPECT_EQ(first.image->sprite->width, 96);
  EXPECT_EQ(Gets("banner.png"), 1);
  EXPECT_EQ(engine::ReadWholeFile((CacheFolder() / *ImageDownloader::CacheName(address)).string()),
            engine::ReadWholeFile((files_.Path() / "banner.png").string()));

  StartProgram();
  const Banner second = ShowBanner(address);
  EXPECT_TRUE(second.loaded) << second.error;
  ASSERT_TRUE(second.image->sprite);
  EXPECT_EQ(second.image->sprite->width, 96);
  EXPECT_EQ(Gets("banner.png"), 1);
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
  engine::render::PixelBuffer pixels{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
  ASSERT_TRUE(engine::render::SavePng(pixels, files_.Path() / "slow.png"));
  const std::string address = server_.Url("/files/slow.png");
  ASSERT_TRUE(server_.SetOutboundFault("files", BackOfficeFault{.silentMs = 1500, .count = 1}));
  StartProgram();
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
