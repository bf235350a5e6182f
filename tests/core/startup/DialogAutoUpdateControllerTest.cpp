// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/startup/DialogAutoUpdateController.h"
#include "core/startup/Versions.h"
#include "engine/device/UpdatePackage.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/core/startup/StartupFixture.h"

namespace ludo {
namespace {

using engine::crypto::Bytes;
using engine::net::HttpFailure;
using engine::net::HttpResponse;
using engine::testing::FakeHttpTransport;
using ::testing::ElementsAre;
using testing::Startup;

// Drives the update dialog from its opening to an installed package, a failed download, a rejected
// package or a close. A version reply of "1.1" on the splash opens the dialog, which starts its
// download by itself; the fake transport holds that request until a test reports progress or
// answers it. Frames must then run before the dialog shows the result, saves and checks the file,
// and hands it to the fake installer. The rounding of percentages is tested without a dialog.
const std::string kDialog(Startup::kUpdateDialog);
const std::string kUpdateNow = kDialog + "/MainPanel/BtnUpdateNow";

// Builds the body of a download: a manifest with the name and version 1.1, the payload and a
// signature. The result is dereferenced unchecked, so the key must be one that can sign.
std::string Signed(std::string_view name, const Bytes& privateKey, std::string_view payload = "new build") {
  const std::optional<Bytes> package = engine::device::MakeUpdatePackage(
      {std::string(name), "1.1"}, engine::crypto::AsBytes(payload), privateKey);
  return {package->begin(), package->end()};
}

std::string GoodPackage() {
  return Signed(DialogAutoUpdateController::kPackageName, Startup::kPrivateKey);
}

// The splash with a newer Android version out: the update dialog opens and its download is held.
class DialogAutoUpdateControllerTest : public ::testing::Test, public Startup {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
  // without an open dialog.
  void OpenUpdate() {
    StartSplash();
    AnswerCheck(Reply("1.1"));
    ASSERT_TRUE(harness.IsActive(kDialog));
  }
  bool UpdateNowInteractable() {
    return harness.Find(kUpdateNow)->GetComponent<engine::ui::Button>()->Interactable();
  }
  // Calls the held request's own callback, as a transport would in mid-download, then runs a frame
  // because the dialog shows progress per frame. It needs a download that is still unanswered.
  void Progress(std::int64_t received, std::int64_t total) {
    const engine::net::HttpRequest* request = http.Held(kPackageUrl);
    ASSERT_TRUE(request && request->progress);
    request->progress(received, total);
    harness.Frames(1);
  }
  std::filesystem::path PackageFile() const { return DialogAutoUpdateController::PackagePath(); }
};

// Eighths are exact in binary, so these are true halves: 12.5 goes down to 12 and 37.5 up to 38,
// each to the even number. Values outside 0 to 1 are clamped, so 1.5 gives 100 and -0.2 gives 0.
TEST(DialogAutoUpdateRulesTest, ProgressPercentRoundsHalvesToTheEvenNeighbour) {
  const struct {
    double progress;
    int percent;
  } cases[] = {{0, 0},      {0.125, 12}, {0.375, 38}, {0.625, 62}, {0.875, 88},
               {0.126, 13}, {0.124, 12}, {1, 100},    {1.5, 100},  {-0.2, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(DialogAutoUpdateController::CompletePercent(c.progress), c.percent) << c.progress;
  }
}

TEST_F(DialogAutoUpdateControllerTest, OpensWithItsTextsAndDownloadsWithTheBrowsersUserAgent) {
  OpenUpdate();
  EXPECT_EQ(harness.TextOf(kDialog + "/MainPanel/TxtVersion"), "Current Version: " + ApplicationVersion());
  EXPECT_EQ(harness.TextOf(kDialog + "/MainPanel/TxtDescription"),
            "Updating your app for better performance!");
  EXPECT_EQ(harness.TextOf(kDialog + "/MainPanel/TxtProgress"), "Complete: 0 %");
  // The download is the only request on this transport and went out without a tap. The version
  // check is counted apart, in checks.
  ASSERT_EQ(http.Requests().size(), 1u);
  const engine::net::HttpRequest& request = http.Requests().front();
  EXPECT_EQ(request.method, engine::net::HttpMethod::Get);
  EXPECT_EQ(request.url, kPackageUrl);
  ASSERT_EQ(request.headers.size(), 1u);
  EXPECT_EQ(request.headers[0].name, "User-Agent");
  EXPECT_EQ(request.headers[0].value,
            "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/55.0.2883.87 Safari/537.36");
  EXPECT_FALSE(UpdateNowInteractable()) << "one download at a time";
  // The splash does not go on to connect while the update is open.
  EXPECT_TRUE(connects.empty());
}

TEST_F(DialogAutoUpdateControllerTest, ProgressShowsEachFrameAsAFillAndAWholePercent) {
  OpenUpdate();
  const auto fill = [&] {
    return harness.Find(kDialog + "/MainPanel/ProgressBar/Progress")
        ->GetComponent<engine::ui::Image>()
        ->fillAmount;
  };
  Progress(1, 8);
  EXPECT_EQ(harness.TextOf(kDialog + "/MainPanel/TxtProgress"), "Complete: 12 %");
  // The bar keeps the exact fraction; only the text is rounded.
  EXPECT_FLOAT_EQ(fill(), 0.125f);
  Progress(3, 8);
  EXPECT_EQ(harness.TextOf(kDialog + "/MainPanel/TxtProgress"), "Complete: 38 %");
  EXPECT_FLOAT_EQ(fill(), 0.375f);
  // A total of -1 gives nothing to divide by, so the last percentage stays.
  Progress(5, -1);
  EXPECT_EQ(harness.TextOf(kDialog + "/MainPanel/TxtProgress"), "Complete: 38 %") << "length unknown";
}

TEST_F(DialogAutoUpdateControllerTest, AGoodPackageIsSavedCheckedAndHandedToTheInstallerThenTheAppQuits) {
  OpenUpdate();
  const std::string package = GoodPackage();
  ASSERT_TRUE(http.Respond(kPackageUrl, FakeHttpTransport::Bytes(package)));
  harness.Frames(2);
  EXPECT_EQ(PackageFile().filename(), "Pelmora.apk");
  EXPECT_EQ(PackageFile().parent_path(), engine::storage::Storage::Folders().persistentData / "data");
  // The saved file is the whole download, manifest and signature included, not just the payload.
  EXPECT_EQ(engine::testing::ReadFile(PackageFile()), package);
  EXPECT_THAT(installer.Installed(), ElementsAre(PackageFile()));
  EXPECT_TRUE(harness.App().QuitRequested());
}

TEST_F(DialogAutoUpdateControllerTest, ADownloadErrorInstallsNothingAndTheButtonTriesAgain) {
  OpenUpdate();
  // The network drops and comes back: nothing covers the dialog, and no check starts behind it.
  StartupLink::InternetStateChange.Raise(false);
  StartupLink::InternetStateChange.Raise(true);
  harness.Frames(1);
  EXPECT_EQ(Loader(), "");
  // The one check is the one that opened the dialog.
  EXPECT_EQ(checks.size(), 1u);
  ASSERT_TRUE(http.Respond(kPackageUrl, HttpResponse::Failed(HttpFailure::Network, "connection reset")));
  harness.Frames(2);
  EXPECT_TRUE(installer.Installed().empty());
  EXPECT_FALSE(std::filesystem::exists(PackageFile()));
  EXPECT_FALSE(harness.App().QuitRequested());
  // The button was locked during the download, and unlocking it is what makes another try
  // possible.
  ASSERT_TRUE(UpdateNowInteractable());

  harness.Tap(kUpdateNow);
  EXPECT_FALSE(UpdateNowInteractable());
  // The count includes the failed request, so 2 means that the tap sent exactly one more.
  EXPECT_EQ(http.Requests().size(), 2u);
  ASSERT_TRUE(http.Respond(kPackageUrl, FakeHttpTransport::Bytes(GoodPackage())));
  harness.Frames(2);
  EXPECT_EQ(installer.Installed().size(), 1u);
}

// A plain TEST, so that the Startup built inside the loop is the only one alive and no case sees
// another's requests, installer or quit flag.
TEST(DialogAutoUpdateControllerCasesTest, APackageThatFailsItsCheckIsDeletedAndNotInstalled) {
  // An Ed25519 private key is 32 bytes, so this one signs properly; the package fails only because
  // the key does not belong to the public key being checked against.
  const Bytes otherKey(32, 10);
  const struct {
    const char* what;
    std::function<std::string()> make;
  } cases[] = {
      {"payload changed",
       [] {
         // One bit is flipped and the length stays the same, so only the signature can give the
         // change away. The offset counts from the end and has to land in the payload.
         std::string package = GoodPackage();
         package[package.size() - 70] ^= 0x01;
         return package;
       }},
      {"manifest changed",
       [] {
         // "9.9" is as long as "1.1", so the rest of the package stays where it was and only the
         // signed content differs.
         std::string package = GoodPackage();
         package.replace(package.find("1.1"), 3, "9.9");
         return package;
       }},
      {"signed with another key",
       [otherKey] { return Signed(DialogAutoUpdateController::kPackageName, otherKey); }},
      {"another application's", [] { return Signed("com.example.other", Startup::kPrivateKey); }},
      {"empty", [] { return std::string(); }},
      {"a plain Android package", [] { return std::string("PK\x03\x04 classes.dex"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Startup fresh;
    fresh.StartSplash();
    fresh.AnswerCheck(Startup::Reply("1.1"));
    ASSERT_TRUE(fresh.http.Respond(Startup::kPackageUrl, FakeHttpTransport::Bytes(c.make())));
    fresh.harness.Frames(2);
    EXPECT_TRUE(fresh.installer.Installed().empty());
    EXPECT_FALSE(std::filesystem::exists(DialogAutoUpdateController::PackagePath()));
    EXPECT_FALSE(fresh.harness.App().QuitRequested());
    // A rejected package unlocks the button just as a network error does, so the user can download
    // again.
    EXPECT_TRUE(fresh.harness.Find(kUpdateNow)->GetComponent<engine::ui::Button>()->Interactable());
  }
}

TEST_F(DialogAutoUpdateControllerTest, CloseHidesTheDialogAndEndsTheDownload) {
  OpenUpdate();
  // A tap beside the panel lands on BtnOff, which does nothing.
  engine::ui::EventSystem::Current().PointerDown({40, 40});
  engine::ui::EventSystem::Current().PointerUp({40, 40});
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive(kDialog));
  // The tap beside the panel neither closed the dialog nor started a second download.
  EXPECT_EQ(http.Requests().size(), 1u);
  harness.Tap(kDialog + "/MainPanel/BtnClose");
  harness.Frames(2);
  EXPECT_FALSE(harness.IsActive(kDialog));
  // The result is ignored here because it does not matter whether the request is still held. What
  // counts is that even a good package arriving after the close is not installed.
  http.Respond(kPackageUrl, FakeHttpTransport::Bytes(GoodPackage()));
  harness.Frames(2);
  EXPECT_TRUE(installer.Installed().empty()) << "no one waits for the package any more";
  EXPECT_TRUE(connects.empty()) << "the splash waits";
}

}  // namespace
}  // namespace ludo
