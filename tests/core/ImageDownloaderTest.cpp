// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ImageDownloader.h"
#include "engine/net/Http.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;
using engine::net::HttpFailure;
using engine::net::HttpResponse;
using engine::testing::FakeHttpTransport;
using engine::testing::FakePictures;

// Drives image requests against a fake transport, fake pictures and a temporary cache folder. A
// test builds a request with Request, starts it, answers the transfer that the transport holds,
// and runs frames so that the reply reaches the waiting requests. The outcome is then read from
// trace_ for the order of actions, from the sprite path for what an image shows, and from the
// folder for what was stored. The cache folder and the installed services are static state, so the
// fixture sets them up before a test and resets them after it.
constexpr const char* kAddress = "http://127.0.0.1/pics/a b.png";
// Sprite path that test images start with. An image that still shows it was never touched by its
// request.
constexpr const char* kPlaceholder = "placeholder";

// The network and the pictures are fakes; the cache is a fresh folder. Each request made by Request records
// its actions, named, in trace_.
class ImageDownloaderTest : public ::testing::Test {
 protected:
  // The members are initialised before this body, so both fakes are installed and the harness
  // exists by the time the image is made. The cache folder has to be fixed before a request
  // starts, because cache files are looked up under it.
  ImageDownloaderTest() {
    ImageDownloader::FixCacheFolder(folder_.Path());
    image_ = MakeImage("Banner");
  }
  // This body runs before the members are destroyed, so the harness is still there while the two
  // services are reset. filePath is static and would otherwise keep naming a folder that goes away
  // with folder_.
  ~ImageDownloaderTest() override {
    engine::net::Http::Reset();
    engine::render::Pictures::Reset();
    ImageDownloader::filePath.clear();
  }

  // The returned pointer is not owned by the caller: the image is a component of the new UI object
  // and lives as long as that object.
  engine::ui::Image* MakeImage(std::string name) {
    auto& image = engine::ui::CreateUiObject(std::move(name)).Owner().AddComponent<engine::ui::Image>();
    image.sprite = std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{kPlaceholder, 1, 1, {}});
    return &image;
  }

  // A request with fade 0 and every action recorded as "name.action".
  ImageDownloader& Request(const std::string& name, std::string address, engine::ui::Image* image) {
    // With a fade of 0 the loaded action does not wait for frames to pass, which lets tests
    // compare whole traces. A test that wants a fade sets it again on the returned request.
    ImageDownloader& request = ImageDownloader::get().load(std::move(address)).setFadeTime(0);
    // A null image skips into(), which is how the failure table builds a request without a target.
    if (image != nullptr) {
      request.into(engine::Ref<engine::ui::Image>(image));
    }
    // Captures the name by value because the actions run after Request has returned. It also
    // captures the fixture, so a request must not run its actions once the fixture is gone.
    const auto note = [this, name](const std::string& what) { trace_.push_back(name + "." + what); };
    return request.withStartAction([note] { note("start"); })
        .withDownloadedAction([note] { note("downloaded"); })
        .withDownloadProgressChangedAction(
            [note](int percent) { note("progress " + std::to_string(percent)); })
        .withLoadedAction([note] { note("loaded"); })
        .withErrorAction([note](const std::string& message) { note("error " + message); })
        .withEndAction([note] { note("end"); });
  }

  // Dereferences the optional from CacheName without a check, so it may be called only with an
  // address that has a cache name. An ftp or relative address has none.
  fs::path CacheFile(std::string_view address) const {
    return folder_.Path() / ImageDownloader::kCacheFolder / *ImageDownloader::CacheName(address);
  }
  // A file in the cache as a download would have left it.
  void Cache(std::string_view address, std::string_view bytes) const {
    // No download has created the cache folder yet when a test plants a file, so it is made here
    // first.
    fs::create_directories(CacheFile(address).parent_path());
    engine::testing::WriteFile(CacheFile(address), bytes);
  }
  // An image without a sprite gives an empty string. Pictures made by the fake have a path
  // starting with "made:", so the result tells placeholder, loading sprite and loaded picture
  // apart.
  static std::string Shown(const engine::ui::Image* image) {
    return image->sprite ? image->sprite->path : "";
  }
  // Counts the root objects that carry requests. They bear the same name as the cache folder,
  // which is why kCacheFolder is compared with an object name here.
  std::size_t Carriers() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < harness_.App().RootCount(); ++i) {
      count += harness_.App().Root(i).Name() == ImageDownloader::kCacheFolder ? 1 : 0;
    }
    return count;
  }
  // The trace without the per-frame progress lines.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const std::string& step : trace_) {
      // Progress lines depend on how many frames ran, so they are dropped before an exact
      // comparison. The match is on the text anywhere in the step, not just on the action name.
      if (step.find(".progress") == std::string::npos) {
        steps.push_back(step);
      }
    }
    return steps;
  }

  engine::testing::LogCapture log_;
  engine::testing::TemporaryFolder folder_;
  std::vector<std::string> trace_;
  // Install takes over the fake and returns a reference to it. The test keeps that reference to
  // reach the fake behind the service that the downloader uses.
  FakePictures& pictures_ = engine::render::Pictures::Install(std::make_unique<FakePictures>());
  FakeHttpTransport& http_ = engine::net::Http::Install(std::make_unique<FakeHttpTransport>());
  // Mutable so that the const helper Carriers can go through App().
  mutable engine::testing::UiHarness harness_;
  engine::ui::Image* image_ = nullptr;
};

// The first two rows differ in letter case, in the explicit default port 443 and in the escaped
// space, yet must give one name, or the same picture would be stored twice. Other schemes and
// addresses without a scheme have no name at all.
TEST_F(ImageDownloaderTest, CacheNamesAreTheMd5OfTheAbsoluteForm) {
  const struct {
    const char* address;
    std::optional<std::string> name;
  } cases[] = {
      {"https://example.com/a b.png", "47FE4EBEE7B3283651D2E37AA0824FB8"},
      {"HTTPS://EXAMPLE.com:443/a%20b.png", "47FE4EBEE7B3283651D2E37AA0824FB8"},
      {"https://example.com", "182CCEDB33A9E03FBF1079B209DA1A31"},  // of "https://example.com/"
      {"ftp://example.com/a b.png", std::nullopt},
      {"example.com/a b.png", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ImageDownloader::CacheName(c.address), c.name) << c.address;
  }
}

// The first request owns the transfer and the second joins it, although its address is spelled
// differently. The joiner must still get its own actions and its own picture.
TEST_F(ImageDownloaderTest, RequestsForOneAddressShareOneDownloadAndEachShowsThePicture) {
  engine::ui::Image* second = MakeImage("Second");
  const auto loading = std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{"loading", 4, 4, {}});
  Request("A", kAddress, image_).setLoadingPlaceholder(loading).start();
  // Another spelling of the same address.
  Request("B", "HTTP://127.0.0.1:80/pics/a%20b.png", second).start();
  // Two starts, one transfer: the second address was matched to the running download after both
  // were brought to the same form.
  ASSERT_EQ(http_.Requests().size(), 1u);
  EXPECT_EQ(Shown(image_), "loading");
  // The loading placeholder belongs to the request that set it, so the joiner's image keeps what
  // it had.
  EXPECT_EQ(Shown(second), kPlaceholder);
  EXPECT_EQ(http_.Requests()[0].url, "http://127.0.0.1/pics/a%20b.png");

  // 1 of 3 bytes is reported as 33 percent. The frame that follows lets the request pass it on to
  // its action.
  http_.Held("http://127.0.0.1/pics/")->progress(1, 3);
  harness_.Frames(1);
  EXPECT_EQ(trace_.back(), "A.progress 33");
  ASSERT_TRUE(
      http_.Respond("http://127.0.0.1/pics/", FakeHttpTransport::Bytes(FakePictures::Picture(40, 20))));
  harness_.Frames(1);

  // Joiners are served inside the owner's completion: B runs through to its end before A reports
  // loaded. Both downloaded actions come first, while the loading steps run in the reverse order
  // of starting.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"A.start", "B.start", "A.downloaded", "B.downloaded",
                                               "B.loaded", "B.end", "A.loaded", "A.end"}));
  EXPECT_TRUE(Shown(image_).starts_with("made:"));
  EXPECT_TRUE(Shown(second).starts_with("made:"));
  EXPECT_EQ(engine::testing::ReadFile(CacheFile(kAddress)), FakePictures::Picture(40, 20));
  // One file for two requests, and no partly written file left beside it.
  EXPECT_EQ(engine::testing::FilesUnder(folder_.Path()).size(), 1u);
  EXPECT_TRUE(ImageDownloader::underProcessImageDownloaderes.empty());
  // Gone 0.5 s after they finished.
  EXPECT_EQ(Carriers(), 2u);
  // 0.45 s stays short of the half second and the further 0.1 s goes past it, so the check does
  // not hang on the length of a single frame.
  harness_.Seconds(0.45);
  EXPECT_EQ(Carriers(), 2u);
  harness_.Seconds(0.1);
  EXPECT_EQ(Carriers(), 0u);
}

TEST_F(ImageDownloaderTest, ACachedAddressShowsAtOnceWithoutTheNetworkAndFadesIn) {
  Cache(kAddress, FakePictures::Picture(8, 8));
  Request("A", kAddress, image_).start();
  // No frame has run since start(), so a cached picture goes through its whole sequence inside
  // that call. Progress jumps straight to 100, after the downloaded action.
  EXPECT_EQ(trace_,
            (std::vector<std::string>{"A.start", "A.downloaded", "A.progress 100", "A.loaded", "A.end"}));
  EXPECT_TRUE(Shown(image_).starts_with("made:"));
  EXPECT_FLOAT_EQ(image_->color.a, 1);

  // Fading over 1 s up to the colour's own alpha; loaded only then.
  trace_.clear();
  // The alpha set here is the fade's goal, not 1. Starting drops it to 0, half of the one second
  // gives about 0.4, and after 1.05 s it stands at 0.8.
  image_->color.a = 0.8f;
  Request("F", kAddress, image_).setFadeTime(1).start();
  EXPECT_FLOAT_EQ(image_->color.a, 0);
  harness_.Seconds(0.5);
  EXPECT_NEAR(image_->color.a, 0.4f, 0.02f);
  // The file was at hand at once, but loaded and end wait until the fade is over.
  EXPECT_EQ(Steps().back(), "F.downloaded");
  harness_.Seconds(0.55);
  EXPECT_FLOAT_EQ(image_->color.a, 0.8f);
  EXPECT_EQ(Steps().back(), "F.end");
  EXPECT_TRUE(http_.Requests().empty());
}

// Runs the failures one after another on the same fixture. Each row must leave the image, the
// folder, the table of running downloads and the carriers as it found them, since the next row
// starts from there.
TEST_F(ImageDownloaderTest, EveryFailureEndsWithItsTextAndStoresNothing) {
  // One byte past the limit, 16777217 bytes, the smallest body that has to be turned down.
  const std::string tooLarge(engine::render::Pictures::kMaximumPictureBytes + 1, 'x');
  const struct {
    const char* name;
    const char* address;
    bool target;
    std::optional<HttpResponse> reply;  // to the held GET
    // Acts on the transfer while it is still held, for the rows where the download is cut off
    // before a reply arrives.
    std::function<void(FakeHttpTransport&)> during;
    std::string error;
    // Whether the downloaded action runs before the error. It does so just for the body that
    // arrives whole but is no picture, because the transfer itself succeeded.
    bool downloaded;
  } cases[] = {
      {"no address", "", true, {}, {}, std::string(ImageDownloader::kNoUrlError), false},
      {"ftp", "ftp://127.0.0.1/a.png", true, {}, {}, std::string(ImageDownloader::kBadUrlError), false},
      {"relative", "pics/a.png", true, {}, {}, std::string(ImageDownloader::kBadUrlError), false},
      {"no target", kAddress, false, {}, {}, std::string(ImageDownloader::kNoTargetError), false},
      {"404",
       kAddress,
       true,
       FakeHttpTransport::Bytes("Not Found", 404),
       {},
       "Error while downloading the image : HTTP status 404",
       false},
      {"timeout",
       kAddress,
       true,
       HttpResponse::Failed(HttpFailure::Timeout, "timed out"),
       {},
       "Error while downloading the image : timed out",
       false},
      {"no picture",
       kAddress,
       true,
       FakeHttpTransport::Bytes("<html></html>"),
       {},
       "Loading image file has been failed.",
       true},
      {"body past the limit",
       kAddress,
       true,
       {},
       [&tooLarge](FakeHttpTransport& http) { http.Feed("http://127.0.0.1/", tooLarge); },
       "Error while downloading the image : the picture is larger than 16777216 bytes",
       false},
      {"announced past the limit",
       kAddress,
       true,
       {},
       [](FakeHttpTransport& http) {
         // No byte has arrived yet: the announced total alone must be enough to end the transfer.
         http.Held("http://127.0.0.1/")->progress(0, engine::render::Pictures::kMaximumPictureBytes + 1);
       },
       "Error while downloading the image : the picture is larger than 16777216 bytes",
       false},
  };
  for (const auto& c : cases) {
    trace_.clear();
    // The fake keeps its list of requests across rows, so a row counts its own by the difference.
    const std::size_t before = http_.Requests().size();
    Request("R", c.address, c.target ? image_ : nullptr).start();
    if (c.during) {
      c.during(http_);
    }
    harness_.Frames(1);
    if (c.reply) {
      ASSERT_TRUE(http_.Respond("http://127.0.0.1/", *c.reply)) << c.name;
    }
    harness_.Frames(2);
    const std::vector<std::string> steps = Steps();
    // Guards the index below, where size() - 2 would wrap around on a shorter trace.
    ASSERT_GE(steps.size(), 2u) << c.name;
    EXPECT_EQ(steps[steps.size() - 2], "R.error " + c.error) << c.name;
    EXPECT_EQ(steps.back(), "R.end") << c.name;
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "R.downloaded"), c.downloaded ? 1 : 0) << c.name;
    EXPECT_EQ(Shown(image_), kPlaceholder) << c.name;
    // Holds for the undecodable body too, although its download was complete.
    EXPECT_TRUE(engine::testing::FilesUnder(folder_.Path()).empty()) << c.name;
    EXPECT_EQ(http_.HeldCount(), 0u) << c.name;  // a transfer cut off is withdrawn
    // At most one, since a failure must not lead to a second try. Rows with an unusable address
    // need none.
    EXPECT_LE(http_.Requests().size() - before, 1u) << c.name;
    EXPECT_TRUE(ImageDownloader::underProcessImageDownloaderes.empty()) << c.name;
    // Past the half second for which a finished carrier stays, so the next row starts without
    // leftovers.
    harness_.Seconds(0.55);
    EXPECT_EQ(Carriers(), 0u) << c.name;
  }
}

TEST_F(ImageDownloaderTest, AFailedDownloadFailsItsJoinersAndTheNextRequestDownloadsAgain) {
  engine::ui::Image* second = MakeImage("Second");
  Request("A", kAddress, image_).start();
  Request("B", kAddress, second).start();
  harness_.Frames(1);
  ASSERT_TRUE(http_.Respond("http://127.0.0.1/", FakeHttpTransport::Bytes("Bad Gateway", 502)));
  harness_.Frames(1);
  const std::string error = "error Error while downloading the image : HTTP status 502";
  // On failure the owner ends first and the joiner follows, unlike a success, where the joiner
  // finishes inside the owner's completion.
  EXPECT_EQ(Steps(),
            (std::vector<std::string>{"A.start", "B.start", "A." + error, "A.end", "B." + error, "B.end"}));
  EXPECT_EQ(Shown(second), kPlaceholder);

  trace_.clear();
  Request("C", kAddress, image_).start();
  // The second transfer shows that a failure is not remembered for the address.
  EXPECT_EQ(http_.Requests().size(), 2u);
  ASSERT_TRUE(http_.Respond("http://127.0.0.1/", FakeHttpTransport::Bytes(FakePictures::Picture(4, 4))));
  harness_.Frames(1);
  EXPECT_EQ(Steps().back(), "C.end");
  EXPECT_TRUE(Shown(image_).starts_with("made:"));
}

TEST_F(ImageDownloaderTest, ACarrierDestroyedMidDownloadEndsItsJoinersAndFreesTheAddress) {
  // Keeps the request so that the object carrying it can be destroyed while the transfer is still
  // held.
  ImageDownloader& first = Request("A", kAddress, image_);
  first.start();
  Request("B", kAddress, MakeImage("Second")).start();
  harness_.Frames(1);
  first.Owner().Destroy();
  harness_.Frames(2);
  // The destroyed request reports nothing more, neither error nor end. Its joiner would otherwise
  // wait for a transfer that never finishes, so it gets an error of its own.
  EXPECT_EQ(Steps(), (std::vector<std::string>{
                         "A.start", "B.start",
                         "B.error Error while downloading the image : the download was stopped", "B.end"}));
  EXPECT_TRUE(ImageDownloader::underProcessImageDownloaderes.empty());
  EXPECT_EQ(http_.HeldCount(), 0u);  // the transfer went with it

  Request("C", kAddress, image_).start();
  // Two transfers in total but one held: the address was free again, so C started its own instead
  // of joining a dead one.
  EXPECT_EQ(http_.Requests().size(), 2u);
  EXPECT_EQ(http_.HeldCount(), 1u);
}

TEST_F(ImageDownloaderTest, ARequestStartedByADownloadsActionReadsTheNewFile) {
  Request("A", kAddress, image_)
      .withDownloadedAction([this] {
        // This action takes the place of the recording one set by Request, so it writes the trace
        // line itself.
        trace_.push_back("A.downloaded");
        Request("C", kAddress, MakeImage("Third")).start();
      })
      .start();
  harness_.Frames(1);
  ASSERT_TRUE(http_.Respond("http://127.0.0.1/", FakeHttpTransport::Bytes(FakePictures::Picture(4, 4))));
  harness_.Frames(1);
  // C starts while A is still between downloaded and loaded. It must find the finished file and
  // run to its end within A's action, neither joining A nor starting a second transfer.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"A.start", "A.downloaded", "C.start", "C.downloaded",
                                               "C.loaded", "C.end", "A.loaded", "A.end"}));
  EXPECT_EQ(http_.Requests().size(), 1u);
}

// An uncached request still goes through a file, which is gone once the request has ended. The
// second round proves it, as it has to download again.
TEST_F(ImageDownloaderTest, AnUncachedRequestRemovesItsFileSoTheNextOneDownloadsAgain) {
  for (int round = 0; round < 2; ++round) {
    Request("A", kAddress, image_).setCached(false).start();
    ASSERT_TRUE(http_.Respond("http://127.0.0.1/", FakeHttpTransport::Bytes(FakePictures::Picture(4, 4))));
    harness_.Frames(1);
    EXPECT_EQ(Steps().back(), "A.end");
    EXPECT_TRUE(Shown(image_).starts_with("made:"));
    EXPECT_FALSE(fs::exists(CacheFile(kAddress)));
  }
  EXPECT_EQ(http_.Requests().size(), 2u);
}

TEST_F(ImageDownloaderTest, ACachedFileThatDoesNotDecodeIsDeletedAndTheErrorPlaceholderShows) {
  Cache(kAddress, "PIC 8");  // cut short
  const auto broken = std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{"broken", 4, 4, {}});
  Request("A", kAddress, image_).setErrorPlaceholder(broken).start();
  // With an error placeholder the error is followed by loaded, because the image does get a
  // sprite. Without one, as in the failure table, the error is followed directly by end.
  EXPECT_EQ(trace_,
            (std::vector<std::string>{"A.start", "A.downloaded", "A.progress 100",
                                      "A.error Loading image file has been failed.", "A.loaded", "A.end"}));
  EXPECT_EQ(Shown(image_), "broken");
  // A broken file left in place would fail each later request for this address. The current
  // request does not fall back to the network.
  EXPECT_FALSE(fs::exists(CacheFile(kAddress)));
  EXPECT_TRUE(http_.Requests().empty());
}

TEST_F(ImageDownloaderTest, TheCacheStaysWithin64MegabytesOldestFilesFirst) {
  // Three files of 25 MB (sparse), written hours before the download: "B" first, then "A", then "C".
  const fs::path folder = folder_.Path() / ImageDownloader::kCacheFolder;
  fs::create_directories(folder);
  const char* names[] = {"0000000000000000000000000000000A", "0000000000000000000000000000000B",
                         "0000000000000000000000000000000C"};
  // The oldest file is the second by name, so removing files in name order would take the wrong
  // one.
  const int hoursAgo[] = {2, 3, 1};
  for (int i = 0; i < 3; ++i) {
    engine::testing::WriteFile(folder / names[i], "");
    fs::resize_file(folder / names[i], 25u * 1024 * 1024);
    // Set after the resize, because changing the size also renews the modification time.
    fs::last_write_time(folder / names[i],
                        fs::last_write_time(folder / names[i]) - std::chrono::hours(hoursAgo[i]));
  }
  // The download triggers the trimming. 75 MB plus the new picture is over 64 MB, and dropping the
  // oldest file leaves about 50 MB, so the other two must stay.
  Request("A", kAddress, image_).start();
  ASSERT_TRUE(http_.Respond("http://127.0.0.1/", FakeHttpTransport::Bytes(FakePictures::Picture(4, 4))));
  harness_.Frames(1);
  EXPECT_TRUE(fs::exists(folder / names[0]));
  EXPECT_FALSE(fs::exists(folder / names[1]));
  EXPECT_TRUE(fs::exists(folder / names[2]));
  EXPECT_TRUE(fs::exists(CacheFile(kAddress)));
}

TEST_F(ImageDownloaderTest, ClearingFindsTheFileByTheSameFormAndNeverAnEmptyFolder) {
  Cache(kAddress, FakePictures::Picture(4, 4));
  Cache("http://127.0.0.1/other.png", FakePictures::Picture(4, 4));
  // Another spelling of kAddress, which must lead to the same cache name and leave the other file
  // alone.
  ImageDownloader::ClearCache("HTTP://127.0.0.1/pics/a%20b.png");
  EXPECT_FALSE(fs::exists(CacheFile(kAddress)));
  EXPECT_TRUE(fs::exists(CacheFile("http://127.0.0.1/other.png")));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "[ImageDownloader] Cached file has been cleared: "));

  // Before the start-up fixed a folder there is nothing to clear.
  ImageDownloader::filePath.clear();
  // With an empty filePath the call must return without deleting. The same call after
  // FixCacheFolder removes the whole cache folder, not just the files in it.
  ImageDownloader::ClearAllCachedFiles();
  EXPECT_TRUE(fs::exists(CacheFile("http://127.0.0.1/other.png")));
  ImageDownloader::FixCacheFolder(folder_.Path());
  ImageDownloader::ClearAllCachedFiles();
  EXPECT_FALSE(fs::exists(folder_.Path() / ImageDownloader::kCacheFolder));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info,
                            "[ImageDownloader] All ImageDownloader cached files has been cleared."));
}

}  // namespace
}  // namespace ludo
