// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/ui/Carousel.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/VideoPlayer.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/testing/RecordingVideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "lobby/BannerDialogController.h"
#include "lobby/GameRuleDialogController.h"
#include "lobby/GpsValidatorDialogController.h"
#include "lobby/ImageBannerDialogController.h"
#include "lobby/NoticeDialogController.h"
#include "lobby/Testing.h"
#include "lobby/VideoPlayerDialogController.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

using engine::testing::FakeHttpTransport;
using engine::testing::FakePictures;
using ::testing::ElementsAre;

// Tests the lobby's information dialogs: game rules, banners, how-to video, notice, location
// warning and promotion picture, and also the probe that posts a form on start. The pictures,
// links and videos go to fakes installed before the dialogs are built, and web answers come from
// the fixture's fake transport, either prepared with ReplyTo or given later with Respond. A test
// opens a dialog, lets frames or seconds pass, and then reads texts, sprites and activity by path.
// The fakes and the notice flag are global, so the destructor puts them back.
constexpr double kAnimation = 0.5;
constexpr std::string_view kRules = "Canvas/GameRuleDialog";
constexpr std::string_view kCarousel = "Canvas/BannerDialog/MainPanel/Carousel";
constexpr std::string_view kVideo = "Canvas/VideoPlayerDialog";

std::string At(std::string_view dialog, std::string_view path) {
  return std::string(dialog) + "/" + std::string(path);
}

// The information dialogs on one canvas of "_Splash", beside the shared dialogs and the server link.
class InfoDialogsTest : public testing::RpcControllerTest {
 protected:
  ~InfoDialogsTest() override {
    engine::device::UrlOpener::Reset();
    engine::device::VideoPlayer::Reset();
    engine::render::Pictures::Reset();
    // Opening the notice clears this flag, which is static and would stay cleared for the tests
    // that follow.
    Constant::IsShowNotice = true;
  }

  engine::ui::RectTransform& Build() {
    // The server link starts first because its screen load would take along a canvas that already
    // exists.
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    return canvas;
  }

  // Counts the button clicks played since the test began. The record is not cleared in between, so
  // later checks in a test include the earlier clicks.
  long Clicks() const {
    return std::count_if(audio_.Record().begin(), audio_.Record().end(), [](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == "ButtonClick";
    });
  }
  std::string RulesShown() { return harness_.TextOf(At(kRules, "MainPanel/Rules/Content/TxtContent")); }
  // The first active child is the page on show. The hidden template is skipped like any page that
  // is not showing, and an empty name means that no page shows.
  std::string ShownPage() {
    const engine::Object* carousel = harness_.Find(kCarousel);
    for (std::size_t i = 0; i < carousel->ChildCount(); ++i) {
      if (carousel->Child(i).ActiveSelf()) {
        return carousel->Child(i).Name();
      }
    }
    return "";
  }

  // The fakes come before Build and the dialogs in member order, so they are in place when dialog
  // code first runs. The references let a test script the fakes and read what they recorded.
  FakePictures& pictures_ = engine::render::Pictures::Install(std::make_unique<FakePictures>());
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  engine::testing::RecordingVideoPlayer& player_ =
      engine::device::VideoPlayer::Install(std::make_unique<engine::testing::RecordingVideoPlayer>());
  engine::ui::RectTransform& canvas_ = Build();
  GameRuleDialogController& rules_ = BuildGameRuleDialog(canvas_);
  BannerDialogController& banners_ = BuildBannerDialog(canvas_);
  VideoPlayerDialogController& video_ = BuildVideoPlayerDialog(canvas_);
};

TEST_F(InfoDialogsTest, RulesComeFromTheFirstEntryOfTheModesExactNameAndKeepTheirLastText) {
  struct Opening {
    std::string_view stored;  // the "gamerules" list stored before, empty to keep the last
    GameMode mode;
    std::string_view shown;
  };
  // The list holds a wrong-case name, a duplicate and an empty text on purpose. CLASSIC must skip
  // the upper-case entry and take the first exact match, "first classic".
  constexpr std::string_view kList = R"([
      {"GameMode":"CLASSIC","GameRules":"upper case matches nothing"},
      {"GameMode":"Classic","GameRules":"first classic"},
      {"GameMode":"Classic","GameRules":"second classic"},
      {"GameMode":"Turbo","GameRules":""},
      {"GameMode":"shologuti","GameRules":"sixteen pawns"},
      {"GameMode":"Quick","GameRules":"one pawn"},
      {"GameMode":"TwoGoti","GameRules":"two pawns"},
      {"GameMode":"CLASSICFIXTIME","GameRules":"against the clock"}])";
  // The order matters, since each opening starts from what the earlier ones left behind.
  // DICE_TURBO has no entry and shows the previous text, first "No Data Found" and later "against
  // the clock". The last stored list has just a Tournament entry, yet CLASSIC still shows "first
  // classic", so a text once read outlives the list it came from.
  const Opening openings[] = {
      {"", GameMode::DICE_TURBO, "No Data Found"},  // the text it was built with
      {kList, GameMode::CLASSIC, "first classic"},
      {"", GameMode::TWOGOTI, "one pawn"},  // the Quick entry's, not the TwoGoti one's
      {"", GameMode::QUICK, "one pawn"},
      {"", GameMode::TURBO, "No Data Found"},       // an empty entry replaces nothing
      {"", GameMode::TOURNAMENT, "No Data Found"},  // shologuti is not the tournament's
      {"", GameMode::DICE_TURBO, "No Data Found"},  // the previous opening's
      {"", GameMode::CLASSICFIXTIME, "against the clock"},
      {"", GameMode::DICE_TURBO, "against the clock"},
      {R"([{"GameMode":"Tournament","GameRules":"best score"}])", GameMode::CLASSIC, "first classic"},
      {"", GameMode::TOURNAMENT, "best score"},
  };
  for (const Opening& opening : openings) {
    SCOPED_TRACE(std::string(opening.shown));
    if (!opening.stored.empty()) {
      // Dereferencing relies on the list being valid JSON, which holds for the two lists in the
      // table.
      PreferenceManager::SetGameRules(*engine::json::Read<std::vector<GameRulesModel>>(opening.stored));
    }
    rules_.InitDialog(opening.mode);
    harness_.Seconds(kAnimation);
    EXPECT_EQ(RulesShown(), opening.shown);
    harness_.Tap(At(kRules, "MainPanel/BtnClose"));
    harness_.Seconds(kAnimation);
    EXPECT_FALSE(harness_.IsActive(kRules));
  }
  // These two texts were read from the list although no opening showed them: TWOGOTI displays the
  // Quick entry, and TOURNAMENT does not use the shologuti one.
  EXPECT_EQ(rules_.shologutiRules, "sixteen pawns");
  EXPECT_EQ(rules_.twogotiRules, "two pawns");
  // One click per close, for the eleven openings in the table.
  EXPECT_EQ(Clicks(), 11);
}

TEST_F(InfoDialogsTest, BannersMakeOnePageEachAndPageByThemselvesOnlyWhenThereAreSeveral) {
  struct Case {
    std::size_t banners;
    std::vector<std::string> pages;  // the carousel's children after the template, in order
    std::string afterAWhile;         // the page shown after two pages' time
  };
  // With three banners, two page times lead from Page 1 over Page 2 to Page 3. A single banner has
  // nothing to turn to and stays on Page 1.
  const Case cases[] = {
      {0, {}, ""}, {1, {"Page 1"}, "Page 1"}, {3, {"Page 1", "Page 2", "Page 3"}, "Page 3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banners);
    std::vector<BannerDataModel> list;
    // Counting from 1 makes the banner numbers agree with the page names, so banner 3 belongs to
    // "Page 3".
    for (std::size_t i = 1; i <= c.banners; ++i) {
      const std::string n = std::to_string(i);
      list.push_back({"b" + n, "https://offers.example/" + n, "http://pics.example/banner-" + n + ".png"});
    }
    // The dialog is switched on before every OnInit, so the check below shows that an empty list
    // switches it off again.
    banners_.SetActive(true);
    banners_.OnInit(list);
    harness_.Frames(1);
    EXPECT_EQ(harness_.IsActive("Canvas/BannerDialog"), c.banners > 0);
    const engine::Object* carousel = harness_.Find(kCarousel);
    std::vector<std::string> pages;
    // Child 0 is the template, so the pages start at 1. The cases share one carousel, and pages
    // left from an earlier case would appear in this list.
    for (std::size_t i = 1; i < carousel->ChildCount(); ++i) {
      pages.push_back(carousel->Child(i).Name());
    }
    EXPECT_EQ(pages, c.pages) << "the template first, the old pages gone";
    // The index ends one past the last page, 4 for three banners and 1 for none. It therefore
    // starts over with each new list and does not run on from the previous one.
    EXPECT_EQ(banners_.index, static_cast<int>(c.banners) + 1);
    EXPECT_EQ(ShownPage(), c.pages.empty() ? "" : "Page 1");
    // The extra tenth of a second puts the check clearly behind the second page turn instead of
    // right on it.
    harness_.Seconds(2 * ui::kTheme.bannerPageSeconds + 0.1);
    EXPECT_EQ(ShownPage(), c.afterAWhile);
  }
}

TEST_F(InfoDialogsTest, APageFetchesItsPictureWhileItShowsAndOpensItsLink) {
  // The first picture gets a good answer and the second a 404. The third has no prepared answer,
  // so its request is held until the test responds.
  http_.ReplyTo("http://pics.example/banner-1.png",
                FakeHttpTransport::Bytes(FakePictures::Picture(1024, 512)));
  http_.ReplyTo("http://pics.example/banner-2.png", FakeHttpTransport::Bytes("Not Found", 404));
  banners_.SetActive(true);
  banners_.OnInit({{"1", "https://offers.example/1", "http://pics.example/banner-1.png"},
                   {"2", "https://offers.example/2", "http://pics.example/banner-2.png"},
                   {"3", "https://offers.example/3", "http://pics.example/banner-3.png"}});
  harness_.Frames(2);
  const std::string one = std::string(kCarousel) + "/Page 1";
  // Sprites made from fetched pictures have names starting with "made:" here. A search from the
  // back that may start no later than position 0 is a test for that prefix.
  EXPECT_EQ(harness_.SpriteOf(one).rfind("made:", 0), 0u) << harness_.SpriteOf(one);
  EXPECT_FALSE(harness_.IsActive(one + "/ImgLoading"));
  EXPECT_EQ(http_.Requests().size(), 1u) << "the pages not shown yet wait";
  harness_.Tap(one);
  EXPECT_THAT(opener_.Opened(), ElementsAre("https://offers.example/1"));

  // The second page's picture is not found: it and its loading mark stay as they were.
  harness_.Seconds(ui::kTheme.bannerPageSeconds);
  harness_.Frames(2);
  const std::string two = std::string(kCarousel) + "/Page 2";
  EXPECT_EQ(harness_.SpriteOf(two), "");
  EXPECT_TRUE(harness_.IsActive(two + "/ImgLoading"));

  // The third page's picture is still on the way when the carousel moves on: the next showing asks again.
  harness_.Seconds(ui::kTheme.bannerPageSeconds);
  harness_.Frames(1);
  EXPECT_EQ(http_.HeldCount("http://pics.example/banner-3.png"), 1u);
  // The third turn wraps round from Page 3 to Page 1 while the third picture is still open.
  harness_.Seconds(ui::kTheme.bannerPageSeconds);
  harness_.Frames(1);
  EXPECT_EQ(ShownPage(), "Page 1");
  // Two more turns, over Page 2, bring Page 3 back, and the answer is given while it is on show.
  harness_.Seconds(2 * ui::kTheme.bannerPageSeconds);
  harness_.Frames(1);
  http_.Respond("http://pics.example/banner-3.png",
                FakeHttpTransport::Bytes(FakePictures::Picture(1024, 512)));
  harness_.Frames(2);
  const std::string three = std::string(kCarousel) + "/Page 3";
  EXPECT_EQ(harness_.SpriteOf(three).rfind("made:", 0), 0u);
  EXPECT_FALSE(harness_.IsActive(three + "/ImgLoading"));
  // Page 1 was shown at the start and again after the wrap, so a second request for its picture
  // would be counted here.
  long fetches = 0;
  for (const engine::net::HttpRequest& request : http_.Requests()) {
    fetches += request.url == "http://pics.example/banner-1.png" ? 1 : 0;
  }
  EXPECT_EQ(fetches, 1) << "a page whose picture came fetches it once";

  harness_.Tap("Canvas/BannerDialog/MainPanel/BtnClose");
  // Checked without letting time pass: this dialog goes at once, unlike those that need the
  // closing animation.
  EXPECT_FALSE(harness_.IsActive("Canvas/BannerDialog"));
}

TEST_F(InfoDialogsTest, TheVideoHidesTheDataLoaderWhenItStartsOrIsRefusedAndSkipEndsIt) {
  // Held starts let the test look at the dialog between asking for the video and its first moment
  // of playing.
  player_.HoldStarts();
  video_.InitDialog("https://videos.example/classic");
  harness_.Frames(1);
  EXPECT_TRUE(harness_.IsActive(kVideo));
  EXPECT_TRUE(DataLoaderShows());
  EXPECT_THAT(player_.Played(), ElementsAre("https://videos.example/classic"));
  EXPECT_TRUE(player_.StartPlayback());
  harness_.Frames(1);
  EXPECT_FALSE(DataLoaderShows());
  EXPECT_EQ(harness_.TextOf(At(kVideo, "MainPanel/TxtStatus")), VideoPlayerDialogController::kPlaying);
  harness_.Tap(At(kVideo, "MainPanel/Buttons/BtnSkip"));
  EXPECT_FALSE(harness_.IsActive(kVideo));
  // Skip must also stop the player, not just hide the dialog.
  EXPECT_EQ(player_.Stops(), 1);

  // A start that comes after the dialog went is not its own: the loader someone showed since stays.
  video_.InitDialog("https://videos.example/quick");
  // The dialog is switched off directly while its start is still held. The loader shown next
  // belongs to someone else, so a late start that hid it would be caught below.
  video_.Owner().SetActive(false);
  ApplicationDialogManager::Instance.Get()->ShowDataLoader();
  EXPECT_TRUE(player_.StartPlayback());
  harness_.Frames(1);
  EXPECT_TRUE(DataLoaderShows());
  // Clears that loader away, or the next part would start with one already showing.
  HideLoaders();

  // A video the player refuses, or no web address at all: the loader goes at once, so Skip can be tapped.
  for (const char* url : {"https://videos.example/turbo", "ftp://videos.example/timer"}) {
    SCOPED_TRACE(url);
    // The player has to be told to refuse the https address. The ftp address ends in the same
    // refused state without that.
    if (std::string_view(url).starts_with("https")) {
      player_.Refuse();
    }
    video_.InitDialog(url);
    harness_.Frames(1);
    EXPECT_FALSE(DataLoaderShows());
    EXPECT_EQ(harness_.TextOf(At(kVideo, "MainPanel/TxtStatus")), VideoPlayerDialogController::kRefused);
    EXPECT_TRUE(LogLinesWith("Video: the player refused the how-to video") > 0);
    harness_.Tap(At(kVideo, "MainPanel/Buttons/BtnSkip"));
    EXPECT_FALSE(harness_.IsActive(kVideo));
  }
}

TEST_F(InfoDialogsTest, TheNoticeAndTheLocationWarningShowTheirTextsAndTakeTheDataLoaderWithThem) {
  // These two dialogs are built here and not in the fixture because no other test uses them.
  NoticeDialogController& notice = BuildNoticeDialog(canvas_);
  GpsValidatorDialogController& warning = BuildGpsValidatorDialog(canvas_);
  notice.InitDialog("Notice", "Play fair and have fun.");
  harness_.Seconds(kAnimation);
  // Opening the notice is enough to clear the flag; closing it is not needed.
  EXPECT_FALSE(Constant::IsShowNotice);
  EXPECT_EQ(harness_.TextOf("Canvas/NoticeDialog/MainPanel/TxtTitle"), "Notice");
  EXPECT_EQ(harness_.TextOf("Canvas/NoticeDialog/MainPanel/Notice/Content/TxtNotice"),
            "Play fair and have fun.");
  harness_.Tap("Canvas/NoticeDialog/MainPanel/BtnClose");
  harness_.Seconds(kAnimation);
  EXPECT_FALSE(harness_.IsActive("Canvas/NoticeDialog"));
  EXPECT_EQ(Clicks(), 1);

  // The second round opens the warning again without closing it, so the close button has to follow
  // the new value and not keep the one from the first opening.
  for (const bool closable : {false, true}) {
    warning.InitDialog("Location", "Turn on your location to play.", closable);
    harness_.Seconds(kAnimation);
    // The last child of the canvas is drawn on top, so the warning has to move behind all its
    // siblings in the list to cover them.
    EXPECT_EQ(&canvas_.Owner().Child(canvas_.Owner().ChildCount() - 1), &warning.Owner());
    EXPECT_EQ(harness_.TextOf("Canvas/GpsValidatorDialog/MainPanel/TxtNotice"),
              "Turn on your location to play.");
    EXPECT_EQ(harness_.IsActive("Canvas/GpsValidatorDialog/MainPanel/Buttons/BtnClose"), closable);
  }
  // The last round was the closable one, so the button is there to be tapped.
  harness_.Tap("Canvas/GpsValidatorDialog/MainPanel/Buttons/BtnClose");
  harness_.Seconds(kAnimation);
  EXPECT_FALSE(harness_.IsActive("Canvas/GpsValidatorDialog"));
  EXPECT_EQ(Clicks(), 1) << "the warning closes without the click";

  // Closing either takes a data loader shown over it along (as the back key closes them).
  notice.InitDialog("Notice", "Again");
  warning.InitDialog("Location", "Again", true);
  // The two lambdas have different types. Wrapping both in std::function gives the list one
  // element type to loop over.
  for (const auto& close : {std::function<void()>([&] { notice.HideDialog(); }),
                            std::function<void()>([&] { warning.HideDialog(); })}) {
    // The loader is shown anew for each round, so each dialog has to hide it by itself. HideDialog
    // is called directly because the loader lies over the close buttons.
    ApplicationDialogManager::Instance.Get()->ShowDataLoader();
    close();
    harness_.Seconds(kAnimation);
    EXPECT_FALSE(DataLoaderShows());
  }
}

TEST_F(InfoDialogsTest, ThePromotionPictureArrivesAndItsButtonOnlyCloses) {
  // The answer is prepared before the dialog opens, so the picture can arrive while the opening
  // animation runs.
  http_.ReplyTo("http://pics.example/promo.png", FakeHttpTransport::Bytes(FakePictures::Picture(800, 800)));
  ImageBannerDialogController& promotion = BuildImageBannerDialog(canvas_);
  promotion.InitDialog("http://pics.example/promo.png");
  harness_.Seconds(kAnimation);
  EXPECT_EQ(harness_.SpriteOf("Canvas/ImageBannerDialog/MainPanel/ImgBanner").rfind("made:", 0), 0u);
  harness_.Tap("Canvas/ImageBannerDialog/MainPanel/BtnAction");
  harness_.Seconds(kAnimation);
  EXPECT_FALSE(harness_.IsActive("Canvas/ImageBannerDialog"));
  // The action button closes the dialog without the click sound.
  EXPECT_EQ(Clicks(), 0);
}

// The probe on an object of its own: one form posted per start, none without an address.
TEST_F(InfoDialogsTest, TheProbePostsTheCountryOnceAndNothingWithoutAnAddress) {
  struct Case {
    std::string setting;
    std::vector<std::string> posted;
  };
  const Case cases[] = {{"", {}},
                        {"  ", {}},
                        {"http://home.example/ ", {"http://home.example/config/v1/getHome"}},
                        {"https://home.example/api", {"https://home.example/api/config/v1/getHome"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // The transport keeps the requests of all cases, so each case looks just at those added after
    // this point.
    const std::size_t before = http_.Requests().size();
    engine::Object& object = engine::Object::Create("Probe");
    // The address is set right after the component is added and before a frame runs, so it is in
    // place when the probe starts.
    object.AddComponent<Testing>().HomeConfigURL = c.setting;
    harness_.Frames(3);
    // The post is answered with an error, which must neither make the probe try again nor pass
    // without a log line. Blank settings have no request to answer.
    http_.Respond(FakeHttpTransport::Bytes("Bad Gateway", 502));
    harness_.Frames(1);
    // Switching the object off and on again is not a new start, so the list below must still hold
    // one post at most.
    object.SetActive(false);
    object.SetActive(true);
    harness_.Frames(3);
    std::vector<std::string> posted;
    for (std::size_t i = before; i < http_.Requests().size(); ++i) {
      const engine::net::HttpRequest& request = http_.Requests()[i];
      EXPECT_EQ(request.method, engine::net::HttpMethod::Post);
      EXPECT_EQ(request.body, "callCountry=SGP");
      EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
      posted.push_back(request.url);
    }
    EXPECT_EQ(posted, c.posted);
    // Each case gets a probe of its own, and the frame lets the old one go before the next is
    // made.
    object.Destroy();
    harness_.Frames(1);
  }
  // Checked once after all cases, since the 502 answers to the two real addresses are what put
  // these lines in the log.
  EXPECT_GT(LogLinesWith("On Failure "), 0);
}

}  // namespace
}  // namespace ludo
