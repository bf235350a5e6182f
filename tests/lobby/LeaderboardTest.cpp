// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PreferenceManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/json/Codec.h"
#include "engine/ui/Canvas.h"
#include "lobby/LeaderboardDialogController.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

using Strings = std::vector<std::string>;

// Drives the leaderboard dialog through the harness: tests tap controls by path, feed replies with
// Reply, then read back sprites, texts and active flags, or the recorded calls and sounds. The
// fixture's members install the audio, store the profile and contact data and build the dialog
// before a test body starts. Open has to come first in a fixture test, since it sends the opening
// requests. The picture address function is checked on its own, without the fixture.
constexpr std::string_view kDialog = "Canvas/LeaderboardDialog";
// Ends in a slash so that a control's path can be appended as it stands.
constexpr std::string_view kPanel = "Canvas/LeaderboardDialog/MainPanel/";
constexpr std::string_view kWinContent = "Canvas/LeaderboardDialog/MainPanel/Win/ListWin/Content";
constexpr std::string_view kCurrentContent =
    "Canvas/LeaderboardDialog/MainPanel/Refer/Current/ListCurrent/Content";
constexpr std::string_view kPreviousContent =
    "Canvas/LeaderboardDialog/MainPanel/Refer/Previous/ListPrevious/Content";

class LeaderboardTest : public testing::RpcControllerTest {
 protected:
  // The fixture holds a mere reference to the installed audio, so its own destruction would not
  // undo the Install; Reset does.
  ~LeaderboardTest() override { engine::audio::Audio::Reset(); }

  // Runs as the initialiser of canvas, so the RPC side, the profile and the base address are in
  // place before the dialog is built. UserId 1001 is the one the tests expect to be highlighted as
  // the own row. The profile check is an EXPECT because an ASSERT cannot stand in a function that
  // returns a value.
  engine::ui::RectTransform& Build() {
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    PreferenceManager::SetContactUsData(R"({"BaseUrl": "http://bo.example/"})");
    EXPECT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"1001","UName":"Demo Player"})"));
    return canvas;
  }

  // Each as its reply would: the data loader goes.
  void Open() {
    dialog.InitDialog();
    harness_.Seconds(0.5);
    HideLoaders();
  }
  void Tap(std::string_view control) {
    harness_.Tap(std::string(kPanel) + std::string(control));
    // The frame comes before HideLoaders, so a loader raised by the tap's request is hidden too.
    harness_.Frames(1);
    HideLoaders();
  }

  // The periods asked for by that call, in order.
  Strings Periods(std::string_view method) {
    Strings periods;
    for (const testing::SentCall& call : SentCalls()) {
      if (call.method == method) {
        // A call without a Time adds an empty string instead of being skipped, so the list stays
        // as long as the number of calls.
        periods.push_back(engine::json::Parse(call.data).value_or(nullptr).value("Time", ""));
      }
    }
    return periods;
  }

  // The shown children of a content.
  std::vector<std::string> Shown(std::string_view content) {
    std::vector<std::string> names;
    // A path that is not found gives an empty list, the same as a content with nothing shown.
    if (engine::Object* parent = harness_.Find(content)) {
      for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        if (parent->Child(i).ActiveSelf()) {
          names.push_back(parent->Child(i).Name());
        }
      }
    }
    return names;
  }

  long Clicks() const {
    // Counts over the whole record since the audio was installed, so a test compares the values
    // before and after a tap.
    return std::count_if(audio_.Record().begin(), audio_.Record().end(), [](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == "ButtonClick";
    });
  }

  // Declaration order matters here: members are initialised from top to bottom, so the recording
  // audio is in place before canvas and dialog are built, and canvas before the dialog that needs
  // it.
  engine::audio::SilentAudio& audio_ =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  engine::ui::RectTransform& canvas = Build();
  LeaderboardDialogController& dialog = BuildLeaderboardDialog(canvas);
};

TEST_F(LeaderboardTest, RowsShowMedalsTheOwnRowPicturesAndNumbersMaskedWhateverTheirLength) {
  Open();
  EXPECT_EQ(Periods("getwinleaderboardlist"), (Strings{"Daily"}));
  EXPECT_EQ(SentCount("leaderboardrules"), 1);
  // The ranks arrive as 2, 1, 4, 3 and the rows keep that order; nothing is sorted by rank.
  Reply("getwinleaderboardlist", true, R"({"Type":"Daily","LeaderBoardData":[
    {"UserId":"2001","Name":"Asha","Rank":2,"Points":300,"Pic":"1","MobNo":"9811122201"},
    {"UserId":"1001","Name":"Demo Player","Rank":1,"Points":250.5,"Pic":"12","MobNo":"98765"},
    {"UserId":"2004","Name":"Meera","Rank":4,"Points":120,"Pic":"profile/meera.png"},
    {"UserId":"2005","Rank":3,"Points":60,"Pic":"","MobNo":"9"}]})");
  harness_.Frames(1);
  // An ASSERT, because the loop below reads the four rows by path.
  ASSERT_EQ(Shown(kWinContent), (Strings{"Row0", "Row1", "Row2", "Row3"}));

  struct Expected {
    std::string background;
    std::string label;  // empty: the number shows instead
    std::string rank;
    std::string picture;
    std::string name;
    std::string points;
    std::string mobile;
  };
  // The last two characters of a mobile number become stars: ten digits keep eight and 98765 keeps
  // 987. A single digit or a missing number leaves just the two stars.
  const Expected rows[] = {
      {"Leaderboard/golden2", "l_2", "", "Default/User/1", "Asha", "300", "98111222**"},
      // The own row's highlight wins over the first place's, which keeps its label.
      {"Leaderboard/green", "l_1", "", "Default/User/12", "Demo Player", "250.5", "987**"},
      // A picture of three or more characters is fetched; the template's stays meanwhile.
      {"Leaderboard/row", "", "4", "default/User/user-profile", "Meera", "120", "**"},
      {"Leaderboard/golden3", "l_3", "", "default/User/user-profile", "", "60", "**"},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string row = std::string(kWinContent) + "/Row" + std::to_string(i) + "/";
    const Expected& expected = rows[i];
    // The slash at the end is cut off to address the row itself, whose sprite is the background.
    EXPECT_EQ(harness_.SpriteOf(row.substr(0, row.size() - 1)), expected.background) << i;
    EXPECT_EQ(harness_.IsActive(row + "Rank"), true) << i;
    // The label image and the rank text exclude each other: ranks 1 to 3 show the image, rank 4
    // the number.
    if (expected.label.empty()) {
      EXPECT_EQ(harness_.TextOf(row + "Rank/TxtRank"), expected.rank) << i;
      EXPECT_FALSE(harness_.IsActive(row + "Rank/ImgRankLabel")) << i;
    } else {
      EXPECT_EQ(harness_.SpriteOf(row + "Rank/ImgRankLabel"), expected.label) << i;
      EXPECT_FALSE(harness_.IsActive(row + "Rank/TxtRank")) << i;
    }
    EXPECT_EQ(harness_.SpriteOf(row + "ImgPic"), expected.picture) << i;
    EXPECT_EQ(harness_.TextOf(row + "Who/TxtName"), expected.name) << i;
    EXPECT_EQ(harness_.TextOf(row + "TxtPoints"), expected.points) << i;
    EXPECT_EQ(harness_.TextOf(row + "Who/TxtMobileNo"), expected.mobile) << i;
  }
}

// Names of up to two characters give no address. In the last case the slash, dash, underscore and
// tilde stay, while é becomes its two UTF-8 bytes %C3%A9, and the question mark, equals sign and
// hash are escaped so that they cannot start a query or fragment.
TEST(LeaderboardPictureAddressTest, LongPicturesAreFetchedFromTheProfileFolderEncoded) {
  const struct {
    std::string_view pic;
    std::string_view address;
  } cases[] = {
      {"", ""},
      {"7", ""},
      {"12", ""},
      {"abc.png", "http://bo.example/uploads/profile/abc.png"},
      {"players/kiran 2.png", "http://bo.example/uploads/profile/players/kiran%202.png"},
      {"a-b_c~d/é?x=1#y", "http://bo.example/uploads/profile/a-b_c~d/%C3%A9%3Fx%3D1%23y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeaderboardPictureAddress("http://bo.example/", c.pic), c.address) << c.pic;
  }
}

TEST_F(LeaderboardTest, TurningWinOnAsksDailyThenEveryPeriodThatIsOnAndTogglesClickBothWays) {
  Open();
  Tap("Win/Periods/ToggleMonthly");
  EXPECT_EQ(Periods("getwinleaderboardlist"), (Strings{"Daily", "Month"}));

  const long before = Clicks();
  Tap("Boards/ToggleRefer");
  // The Refer tab turned on and the Win tab turned off: a click each.
  EXPECT_EQ(Clicks() - before, 2);
  EXPECT_FALSE(harness_.IsActive(std::string(kPanel) + "Win"));
  EXPECT_TRUE(harness_.IsActive(std::string(kPanel) + "Refer/Current"));
  EXPECT_FALSE(harness_.IsActive(std::string(kPanel) + "Refer/Previous"));
  EXPECT_EQ(Periods("getleaderboardlist"), (Strings{"CurrentMonth"}));

  Tap("Refer/Periods/ToggleLastMonth");
  EXPECT_FALSE(harness_.IsActive(std::string(kPanel) + "Refer/Current"));
  EXPECT_TRUE(harness_.IsActive(std::string(kPanel) + "Refer/Previous"));
  EXPECT_EQ(Periods("getleaderboardlist"), (Strings{"CurrentMonth", "LastMonth"}));

  Tap("Boards/ToggleWin");
  EXPECT_TRUE(harness_.IsActive(std::string(kPanel) + "Win"));
  EXPECT_FALSE(harness_.IsActive(std::string(kPanel) + "Refer"));
  // The monthly toggle was left on, so coming back to Win asks for Daily and then Month again,
  // which doubles the list.
  EXPECT_EQ(Periods("getwinleaderboardlist"), (Strings{"Daily", "Month", "Daily", "Month"}));
}

TEST_F(LeaderboardTest, EveryRebuildClearsTheRowsOfEveryBoardAndARefusalKeepsThem) {
  Open();
  Reply("getwinleaderboardlist", true, R"({"LeaderBoardData":[{"Rank":1},{"Rank":2}]})");
  harness_.Frames(1);
  EXPECT_EQ(Shown(kWinContent).size(), 2u);

  Tap("Boards/ToggleRefer");
  // A refused reply with null data must leave the two Win rows standing.
  Reply("getleaderboardlist", false, "null", "Try later");
  harness_.Frames(1);
  EXPECT_EQ(Shown(kWinContent).size(), 2u);

  // This reply is for the current Refer list, yet it also empties the Win list, because a rebuild
  // starts by clearing all boards.
  Reply("getleaderboardlist", true, R"({"Rules":"r","LeaderBoardData":[{"Rank":1,"Name":"Kiran"}]})");
  harness_.Frames(1);
  EXPECT_TRUE(Shown(kWinContent).empty());
  EXPECT_EQ(Shown(kCurrentContent), (Strings{"Row0"}));
  EXPECT_EQ(dialog.rules, "r");
  EXPECT_FALSE(DataLoaderShows());

  // The last month's tab has not been tapped, so its panel may be hidden; Shown still finds the
  // rows, as it reads a child's own active flag.
  Reply("getleaderboardlistprevious", true, R"([
    {"MonthYear":"November 2026","Players":[{"Name":"Ravi","Rank":1,"UserId":"2002"},
                                           {"Name":"Demo","Rank":2,"UserId":"1001","MobNo":"9876543210"}]},
    {"MonthYear":"October 2026","Players":[{"Name":"Sana","Rank":1}]}])");
  harness_.Frames(1);
  EXPECT_TRUE(Shown(kCurrentContent).empty());
  EXPECT_EQ(Shown(kPreviousContent), (Strings{"Month0", "Month1"}));
  const std::string november = std::string(kPreviousContent) + "/Month0/";
  EXPECT_EQ(harness_.TextOf(november + "TxtNote"), "November 2026");
  EXPECT_EQ(Shown(november + "Rows"), (Strings{"Row0", "Row1"}));
  EXPECT_EQ(harness_.SpriteOf(november + "Rows/Row1"), "Leaderboard/green");
  EXPECT_EQ(harness_.TextOf(november + "Rows/Row1/Who/TxtMobileNo"), "98765432**");
  // The size matches the two months, not the three player rows inside them.
  EXPECT_EQ(dialog.GoList.size(), 2u);
}

TEST_F(LeaderboardTest, TheRulesButtonShowsTheRulesAndCloseSlidesItOut) {
  Open();
  // The text arrives before the button is tapped, so the dialog has to keep it until then.
  Reply("leaderboardrules", true, R"({"Msg":"Points for every win."})");
  harness_.Frames(1);
  Tap("Win/BtnRules");
  EXPECT_TRUE(harness_.IsActive("SharedDialogs/InfoDialog"));
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtMessage"), "Points for every win.");
  // The info dialog is taken away and given half a second to go before the leaderboard's own close
  // button is tapped.
  ApplicationDialogManager::Instance.Get()->HideInfoDialog();
  harness_.Seconds(0.5);
  Tap("BtnClose");
  // The dialog stays active while it slides out, so the check has to wait for the end of the
  // slide.
  harness_.Seconds(0.5);
  EXPECT_FALSE(harness_.IsActive(kDialog));
}

}  // namespace
}  // namespace ludo
