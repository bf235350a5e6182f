// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ApplicationManager.h"
#include "engine/net/Http.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/ApplicationManagerFixture.h"

namespace ludo {
namespace {

using engine::testing::FakeHttpTransport;
using engine::testing::FakePictures;

// Runs ApplicationManager::GetImageFromURL as a routine and checks which sprite the image ends up
// with, how many requests went out, whether the callback ran and what was copied to the cache
// folder. The fixture replaces the network and the picture code with fakes, starts the manager
// that runs the routines and registers answers by address. The tests then start a routine, step
// frames and read the outcome.
constexpr const char* kPlaceholder = "placeholder";

// Pictures and the network are fakes; the image starts with a placeholder sprite.
class ApplicationImageFetchTest : public testing::ApplicationManagerFixture {
 protected:
  void SetUp() override {
    manager_ = &StartOnSplash();
    pictures_.AddSprite("Banners/home");
    pictures_.AddSprite(std::string(ApplicationManager::kPictureNotFound));
    http_.ReplyTo("http://127.0.0.1/pics/banner.png",
                  FakeHttpTransport::Bytes(FakePictures::Picture(40, 20)));
    // An address that ends in a slash has no file name, which the cache copy has to cope with.
    http_.ReplyTo("http://127.0.0.1/pics/", FakeHttpTransport::Bytes(FakePictures::Picture(8, 8)));
    http_.ReplyTo("http://127.0.0.1/pics/gone.png", FakeHttpTransport::Bytes("Not Found", 404));
    http_.ReplyTo("http://127.0.0.1/pics/page.html", FakeHttpTransport::Bytes("<html></html>"));
    // A real picture, unlike the HTML page, but 5000 wide; it is expected to be refused all the
    // same.
    http_.ReplyTo("http://127.0.0.1/pics/huge.png",
                  FakeHttpTransport::Bytes(FakePictures::Picture(5000, 10)));
    image_ = &engine::ui::CreateUiObject("Banner").Owner().AddComponent<engine::ui::Image>();
    ResetImage();
  }
  void TearDown() override {
    // Both fakes sit behind static calls, so without these resets later tests in the process would
    // still reach them.
    engine::net::Http::Reset();
    engine::render::Pictures::Reset();
  }

  // A new placeholder before each run lets a case tell an image left untouched from one that was
  // replaced.
  void ResetImage() {
    image_->sprite = std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{kPlaceholder, 1, 1, {}});
  }
  std::string Shown() const { return image_->sprite ? image_->sprite->path : ""; }

  // Install takes ownership of the fake and hands back a reference, which must not be used after
  // Reset.
  FakePictures& pictures_ = engine::render::Pictures::Install(std::make_unique<FakePictures>());
  FakeHttpTransport& http_ = engine::net::Http::Install(std::make_unique<FakeHttpTransport>());
  ApplicationManager* manager_ = nullptr;
  engine::ui::Image* image_ = nullptr;
};

TEST_F(ApplicationImageFetchTest, EachRoadEndsWithAPictureOrTheFallback) {
  // A 404 leaves the placeholder in both variants, while a body that arrives but cannot be used
  // brings the fallback picture. A blank path brings the fallback only in the variant with the
  // callback.
  const struct {
    const char* path;
    const char* plain;      // shown by the plain variant
    const char* reporting;  // shown by the variant with OnDownload
    std::size_t requests;   // made by each variant
  } cases[] = {
      {"Banners/home", "Banners/home", "Banners/home", 0},
      {"  ", kPlaceholder, "banner_notfound", 0},
      {"http://127.0.0.1/pics/banner.png", "made:", "made:", 1},  // 40 x 20
      {"http://127.0.0.1/pics/gone.png", kPlaceholder, kPlaceholder, 1},
      {"http://127.0.0.1/pics/page.html", "banner_notfound", "banner_notfound", 1},
      {"http://127.0.0.1/pics/huge.png", "banner_notfound", "banner_notfound", 1},
  };
  engine::testing::LogCapture log;
  for (const auto& c : cases) {
    for (const bool reporting : {false, true}) {
      ResetImage();
      const std::size_t before = http_.Requests().size();
      int downloads = 0;
      manager_->StartRoutine(
          reporting ? ApplicationManager::GetImageFromURL(c.path, engine::Ref<engine::ui::Image>(image_),
                                                          [&downloads] { ++downloads; })
                    : ApplicationManager::GetImageFromURL(c.path, engine::Ref<engine::ui::Image>(image_)));
      harness_.Frames(2);
      EXPECT_TRUE(Shown().starts_with(reporting ? c.reporting : c.plain)) << c.path << " shows " << Shown();
      if (Shown().starts_with("made:")) {
        EXPECT_EQ(image_->sprite->width, 40);
      }
      // The callback runs once however the fetch ends, so it signals the end of the attempt and
      // not its success.
      EXPECT_EQ(downloads, reporting ? 1 : 0) << c.path;
      EXPECT_EQ(http_.Requests().size() - before, c.requests) << c.path;
    }
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WWW ERROR HTTP status 404"));
}

TEST_F(ApplicationImageFetchTest, FetchedPicturesAreCopiedUnderSafeNames) {
  for (const char* address : {"http://127.0.0.1/pics/banner.png", "http://127.0.0.1/pics/"}) {
    manager_->StartRoutine(
        ApplicationManager::GetImageFromURL(address, engine::Ref<engine::ui::Image>(image_)));
  }
  harness_.Frames(1);
  EXPECT_EQ(engine::testing::ReadFile(ApplicationManager::CachePath + "banner.png"), "JPEG 40 20");
  // The sizes tell the copies apart: 8 x 8 came from the address ending in a slash, whose empty
  // name is stored as "_".
  EXPECT_EQ(engine::testing::ReadFile(ApplicationManager::CachePath + "_"), "JPEG 8 8");
  EXPECT_EQ(engine::testing::FilesUnder(ApplicationManager::CachePath).size(), 2u);
}

TEST_F(ApplicationImageFetchTest, AnImageGoneBeforeTheReplyIsLeftAlone) {
  int downloads = 0;
  // No answer is registered for this address, so the request stays open until Respond below.
  manager_->StartRoutine(ApplicationManager::GetImageFromURL("http://127.0.0.1/pics/slow.png",
                                                             engine::Ref<engine::ui::Image>(image_),
                                                             [&downloads] { ++downloads; }));
  // The routine holds only a Ref to the image, so it has to notice the loss when the reply comes;
  // the callback still runs.
  image_->Owner().Destroy();
  harness_.Frames(1);
  ASSERT_TRUE(http_.Respond(FakeHttpTransport::Bytes(FakePictures::Picture(4, 4))));
  harness_.Frames(1);
  EXPECT_EQ(downloads, 1);
}

}  // namespace
}  // namespace ludo
