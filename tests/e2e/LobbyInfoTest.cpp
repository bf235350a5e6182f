// SPDX-License-Identifier: MIT
// The information dialogs against the stand-in, the player signed in on "_Lobby": the home-configuration
// probe's one form, the banners and the promotion picture downloaded from its files, the rules of the
// fixture's "Classic" entry, its notice and the how-to video handed to the opener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Pictures.h"
#include "engine/render/SdlPictures.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

// Checks the lobby's informational content from request to screen: the home configuration call,
// downloaded banners and promotion, game rules, notice and video link. A recording opener stands
// in for the platform's, so a tapped link ends up in a list the test can compare with the server's
// own addresses. Most data arrives after the screen does, so the tests wait for it to be stored
// before opening the dialog that shows it.
constexpr std::string_view kLobby = "_LobbyCanvas/";

std::string At(std::string_view path) {
  return std::string(kLobby) + std::string(path);
}

class LobbyInfoTest : public ClientTest {
 protected:
  // The opener and the picture loader are installed process-wide, so both are put back here for
  // the next test. After the reset opener_ must not be used any more.
  ~LobbyInfoTest() override {
    engine::device::UrlOpener::Reset();
    engine::render::Pictures::Reset();
  }

  // Keeps the calls of the "home" channel, in the order the server lists them.
  std::vector<standin::testing::ReceivedCall> HomeConfigCalls() {
    std::vector<standin::testing::ReceivedCall> calls;
    for (standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.channel == "home") {
        calls.push_back(std::move(call));
      }
    }
    return calls;
  }
  // Judges by the prefix of the sprite's path, so a sprite without it does not count as fetched.
  bool Fetched(const std::string& path) {
    return harness_.SpriteOf(path).starts_with(engine::render::kPicturePathPrefix);
  }

  // Installed while the fixture is constructed, before the test body can start a client. Install
  // takes ownership, and the reference it returns is kept for the assertions.
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(LobbyInfoTest, TheLobbyAsksTheHomeConfigurationOnceAVisitWithTheCountry) {
  OpenLobby();
  ASSERT_TRUE(RunUntil([&] { return !HomeConfigCalls().empty(); })) << log_.All();
  // Runs on after the first call so that a second one would have time to arrive and break the
  // count of one.
  RunFor(2);
  const std::vector<standin::testing::ReceivedCall> calls = HomeConfigCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "config/v1/getHome");
  EXPECT_EQ(calls[0].json, engine::json::Json({{"callCountry", "SGP"}}));
  // These two warnings are checked because a call can reach the server correctly and still have
  // its answer rejected by the client.
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "On Failure")) << log_.All();
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "the answer is no configuration"));
}

TEST_F(LobbyInfoTest, OffersShowTheThreeBannersAndThePromotionFromTheFiles) {
  // This setup replaces OpenLobby, since the picture loader, the files and the promotion must be
  // in place before the client starts. The order matters: the promotion's address comes from the
  // running server, so the patch sits between StartServer and StartClient.
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  for (const char* name : {"banner-1.png", "banner-2.png", "banner-3.png", "promo.png"}) {
    ASSERT_TRUE(SavePicture(Files() / name));
  }
  banners_ = true;
  ASSERT_TRUE(StartServer());
  // A back office with a promotion: the lobby opens it at each visit.
  ASSERT_TRUE(server_.PatchAuthorize({{"PromoBannerUrl", server_.Url("/files/promo.png")}}).has_value());
  SaveLogin(kDemoMobile, kDemoPin);
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  // Both must be stored before the lobby is loaded again, or the second visit could open without
  // them.
  ASSERT_TRUE(RunUntil([] { return PreferenceManager::GetBannerData().size() == 3; }));
  ASSERT_TRUE(RunUntil([] { return !Constant::PromoBannerUrl.empty(); }));
  // The lobby shows what it has stored when it opens: the next visit brings both.
  harness_.App().LoadScreen(std::string(Constant::SCENE_LOBBY));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At("ImageBannerDialog")); })) << log_.All();
  const std::string promotion = At("ImageBannerDialog/MainPanel/ImgBanner");
  ASSERT_TRUE(RunUntil([&] { return Fetched(promotion); })) << log_.All();
  RunFor(0.5);
  // The promotion is closed first, and the test confirms it is gone before turning to the
  // carousel.
  harness_.Tap(At("ImageBannerDialog/MainPanel/BtnClose"));
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(At("ImageBannerDialog")));

  const std::string carousel = At("BannerDialog/MainPanel/Carousel/");
  // A page has to become active and then get its downloaded picture, by which time its loading
  // image must be hidden.
  for (const char* page : {"Page 1", "Page 2", "Page 3"}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(carousel + page); }));
    ASSERT_TRUE(RunUntil([&] { return Fetched(carousel + page); })) << log_.All();
    EXPECT_FALSE(harness_.IsActive(carousel + page + "/ImgLoading"));
  }
  harness_.Tap(carousel + "Page 3");
  // Exactly one opened address also shows that closing the promotion opened nothing.
  ASSERT_EQ(opener_.Opened().size(), 1u);
  EXPECT_EQ(opener_.Opened()[0], server_.Url("/rules/tournament"));
}

TEST_F(LobbyInfoTest, TheStakeDialogShowsTheRulesAndTheVideoAndTheBellTheNotice) {
  OpenLobby();
  // Waits for the rules to be stored, as the dialog opened below takes its text from them.
  ASSERT_TRUE(RunUntil([] { return PreferenceManager::GetGameRules().size() > 2; }));
  // The rules and the how-to video open from the stake dialog of a table kind.
  harness_.Tap(At("PlayButtons/BtnPlayOnlineGame"));
  RunFor(0.5);
  harness_.Tap(At("OnlineGameSettingsDialog/MainPanel/Help/BtnGameRule"));
  RunFor(0.5);
  // rfind with position 0 can match only at the start, so 0 means the text begins with these
  // words; the rest of the rules is not compared.
  EXPECT_EQ(harness_.TextOf(At("GameRuleDialog/MainPanel/Rules/Content/TxtContent")).rfind("Roll a six", 0),
            0u);
  harness_.Tap(At("GameRuleDialog/MainPanel/BtnClose"));
  RunFor(0.5);

  harness_.Tap(At("OnlineGameSettingsDialog/MainPanel/Help/BtnHowToPlay"));
  ASSERT_EQ(opener_.Opened().size(), 1u);
  EXPECT_EQ(opener_.Opened()[0], server_.Url("/videos/classic"));
  harness_.Tap(At("OnlineGameSettingsDialog/MainPanel/Buttons/BtnBack"));
  RunFor(0.5);

  harness_.Tap(At("Strip/BtnNotice"));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At("NoticeDialog")); }));
  RunFor(0.5);
  EXPECT_EQ(harness_.TextOf(At("NoticeDialog/MainPanel/Notice/Content/TxtNotice")),
            "Play fair and have fun.");
  harness_.Tap(At("NoticeDialog/MainPanel/BtnClose"));
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(At("Strip/BtnNotice/NoticeNotificationCounter"))) << "tapped today";
}

}  // namespace
}  // namespace ludo::testing
