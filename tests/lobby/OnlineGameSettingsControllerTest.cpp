// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/base/Culture.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Codec.h"
#include "engine/storage/Storage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/Image.h"
#include "lobby/OneGotiGameSettingsController.h"
#include "lobby/OnlineGameSettingsController.h"
#include "lobby/OnlineGameStart.h"
#include "tests/lobby/LocalSetupFixture.h"

namespace ludo {
namespace {

// Follows an online table from the stake list to the stored record: the text of a stake, the names
// formed from it, and the two dialogs that offer the stakes. A dialog is opened with InitDialog,
// gets its bets through OnResponseGetOnlineGameBetlist and shows them as rows. Tapping a row
// compares its stake with the coins in the stored profile, then either stores the table and loads
// the game or shows a toast. The tests hand the bets over themselves, so no server takes part.
// Preferences, culture and URL opener are shared state that the tests set up or put back.
constexpr std::string_view kPanel = "Canvas/OnlineGameSettingsDialog/MainPanel";
constexpr double kAnimationSeconds = 0.5;

std::string At(std::string_view path) {
  return std::string(kPanel) + "/" + std::string(path);
}

// Path of a row, or of a text inside it when one is named: Row(1) ends in "Row1", Row(1,
// "TxtWinAmount") in "Row1/TxtWinAmount".
std::string Row(std::size_t index, std::string_view text = {}) {
  return At("Stakes/Content/Row" + std::to_string(index)) + (text.empty() ? "" : "/" + std::string(text));
}

// The player count is a text in the model, so a test can pass one that is no number.
OnlineGameBetResModel Bet(std::string id, double BetAmt, double WinAmt, std::string OnlinePlayer) {
  OnlineGameBetResModel bet;
  bet.BetId = std::move(id);
  bet.BetAmt = BetAmt;
  bet.WinAmt = WinAmt;
  bet.OnlinePlayer = std::move(OnlinePlayer);
  return bet;
}

// --- the names every client forms -------------------------------------------------------------------------

struct NumberCase {
  double value;
  const char* text;
};

TEST(GeneralNumberTest, TheShortestTextThatReadsBackWithAPointAndNoGrouping) {
  // The cases sit on both sides of the switch to an exponent. 0.0001 is still written out while
  // 0.00001 is not, and fifteen digits are written out while 1e15 is not. The exponent carries a
  // sign and at least two digits.
  const NumberCase cases[] = {{10, "10"},
                              {12.5, "12.5"},
                              {0, "0"},
                              {0.1, "0.1"},
                              {1000000, "1000000"},
                              {123456.789, "123456.789"},
                              {0.0001, "0.0001"},
                              {0.00001, "1E-05"},
                              {1e15, "1E+15"},
                              {1.5e16, "1.5E+16"},
                              {999999999999999, "999999999999999"}};
  // The culture plays no part: "en-IN" would group 10,00,000.
  engine::Culture::SetCurrent("en-IN");
  for (const NumberCase& c : cases) {
    EXPECT_EQ(GeneralNumber(c.value), c.text) << c.text;
  }
  // The culture is shared by the whole process, so "en-IN" must not stay behind for later tests.
  engine::Culture::SetCurrent("");
}

struct NamesCase {
  GameMode mode;
  std::int32_t players;
  double stake;
  const char* key;
  const char* lobby;
  const char* room;
};

TEST(OnlineTableNamesTest, KeyLobbyAndRoomNames) {
  // The key holds mode and player count, and the lobby name adds the stake to it. The room name
  // has the stake but not the count: CLASSIC for two at 10 gives "ONLINE_CLASSIC_2_10" and
  // "ONLINE_CLASSIC_10".
  const NamesCase cases[] = {
      {GameMode::CLASSIC, 2, 10, "ONLINE_CLASSIC_2", "ONLINE_CLASSIC_2_10", "ONLINE_CLASSIC_10"},
      {GameMode::CLASSIC, 2, 12.5, "ONLINE_CLASSIC_2", "ONLINE_CLASSIC_2_12.5", "ONLINE_CLASSIC_12.5"},
      {GameMode::CLASSICFIXTIME, 2, 0, "ONLINE_CLASSICFIXTIME_2", "ONLINE_CLASSICFIXTIME_2_0",
       "ONLINE_CLASSICFIXTIME_0"},
      {GameMode::TWOGOTI, 4, 1000, "ONLINE_TWOGOTI_4", "ONLINE_TWOGOTI_4_1000", "ONLINE_TWOGOTI_1000"},
      {static_cast<GameMode>(42), 2, 5, "ONLINE_42_2", "ONLINE_42_2_5", "ONLINE_42_5"},
  };
  // A mode without a name goes in as its number. That gives the shortest room name here,
  // "ONLINE_42_5", which at 11 characters is just over the limit checked below.
  for (const NamesCase& c : cases) {
    TableInfoModel table;
    table.gameMode = c.mode;
    table.MaxPlayer = c.players;
    table.BetAmount = c.stake;
    EXPECT_EQ(StakeListKey(table), c.key);
    EXPECT_EQ(OnlineLobbyName(table), c.lobby);
    EXPECT_EQ(OnlineRoomName(table), c.room);
    // The match tells an online table from a private code (at most 10) by the length alone.
    EXPECT_GT(OnlineRoomName(table).size(), 10u) << c.room;
  }
}

// --- the dialog ------------------------------------------------------------------------------------------

class OnlineGameSettingsTest : public testing::LocalSetupTest {
 protected:
  // The canvas comes from the base fixture, which is complete before the dialog is built on it.
  // The 500 coins cover the stakes of the tests that do not store their own.
  OnlineGameSettingsTest() : dialog(BuildOnlineGameSettingsDialog(canvas)) { StoreCoins(500); }
  ~OnlineGameSettingsTest() override { engine::device::UrlOpener::Reset(); }

  // Replaces the whole profile, not just the coins. GeneralNumber writes the amount with a point
  // whatever the culture, as JSON needs it.
  static void StoreCoins(double coins) {
    ASSERT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"77","UName":"Asha","Coins":)" +
                                                  GeneralNumber(coins) + "}"));
  }

  // Opens for two players and waits until the dialog has finished appearing. Tests about what
  // happens before that call InitDialog themselves.
  void Open(GameMode mode = GameMode::CLASSIC) {
    dialog.InitDialog(PlayersCount::TWO, mode);
    harness.Seconds(kAnimationSeconds);
  }

  // Stands for the server's answer; the frame after it lets the rows settle before they are read.
  void Reply(const std::vector<OnlineGameBetResModel>& bets) {
    dialog.OnResponseGetOnlineGameBetlist(bets);
    harness.Frames(1);
  }

  // Stops at the first row that is not active, so it relies on rows being filled from index 0
  // without gaps.
  std::vector<std::string> ShownStakes() {
    std::vector<std::string> shown;
    for (std::size_t i = 0; harness.IsActive(Row(i)); ++i) {
      shown.push_back(harness.TextOf(Row(i, "TxtBetAmount")));
    }
    return shown;
  }

  // Declared before the dialog and so constructed first, which means that messages logged while
  // the dialog is built are captured too.
  engine::testing::LogCapture log_;
  OnlineGameSettingsController& dialog;
};

TEST_F(OnlineGameSettingsTest, RowsAreSortedByStakeAndEqualStakesKeepTheServersOrder) {
  Open();
  // b and d share the stake 10 and b came first, so the order has to be c, b, d, e, a.
  Reply({Bet("a", 25, 45, "11"), Bet("b", 10, 18, "24"), Bet("c", 0, 2, "40"), Bet("d", 10, 17.5, "0"),
         Bet("e", 12.5, 22.5, "three")});
  EXPECT_EQ(ShownStakes(),
            (std::vector<std::string>{"Free", "Entry: 10", "Entry: 10", "Entry: 12.5", "Entry: 25"}));
  // The captions cannot tell b from d, since both read "Entry: 10"; the ids can.
  std::vector<std::string> ids;
  for (const OnlineGameBetResModel& bet : dialog.LocalBetList) {
    ids.push_back(engine::json::AsString(bet.BetId));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"c", "b", "d", "e", "a"}));
  EXPECT_EQ(harness.TextOf(Row(1, "TxtWinAmount")), "18");
  EXPECT_EQ(harness.TextOf(Row(2, "TxtWinAmount")), "17.5");
  EXPECT_EQ(harness.TextOf(Row(2, "TxtOnlinePlayers")), "Players: 0");
  EXPECT_EQ(harness.TextOf(Row(3, "TxtOnlinePlayers")), "Players: three");
  // Players waiting light a row up; none, or a count that is no number, leaves it plain.
  const auto ground = [&](std::size_t i) {
    return harness.Find(Row(i))->GetComponent<engine::ui::Image>()->color;
  };
  EXPECT_EQ(ground(1), ui::kTheme.activeRow);
  EXPECT_EQ(ground(2), ui::kTheme.normalRow);
  EXPECT_EQ(ground(3), ui::kTheme.normalRow);

  // A shorter reply reuses the rows and hides the rest; a refusal (an empty list) shows none.
  Reply({Bet("x", 50, 90, "1")});
  EXPECT_EQ(ShownStakes(), std::vector<std::string>{"Entry: 50"});
  // The list's own count has to agree with the rows on screen, so a hidden row left over from the
  // five is not counted as shown.
  EXPECT_EQ(dialog.itemList->Shown().size(), 1u);
  Reply({});
  EXPECT_TRUE(ShownStakes().empty());
}

TEST_F(OnlineGameSettingsTest, AReplyBeforeTheOpenAnimationStartsShowsItsRowsOneAfterClosingNone) {
  // A stand-in on loopback answers before the animation's first step has activated the dialog.
  dialog.InitDialog(PlayersCount::TWO, GameMode::CLASSIC);
  dialog.OnResponseGetOnlineGameBetlist({Bet("a", 25, 45, "1")});
  harness.Seconds(kAnimationSeconds);
  EXPECT_EQ(ShownStakes(), std::vector<std::string>{"Entry: 25"});

  harness.Tap(At("Buttons/BtnBack"));
  harness.Seconds(kAnimationSeconds);
  ASSERT_FALSE(harness.IsActive("Canvas/OnlineGameSettingsDialog"));
  // Two bets this time, so the list size further down shows that this reply was the one kept.
  dialog.OnResponseGetOnlineGameBetlist({Bet("a", 25, 45, "1"), Bet("b", 10, 18, "1")});
  EXPECT_TRUE(dialog.itemList->Shown().empty());
  Open();
  EXPECT_TRUE(ShownStakes().empty()) << "the old rows went with the late reply";
  // The late reply left no rows but its bets were stored, and sorted: 10 comes before 25 although
  // it was sent second.
  ASSERT_EQ(dialog.LocalBetList.size(), 2u);
  EXPECT_EQ(dialog.LocalBetList[0].BetAmt, 10);
}

struct CoinsCase {
  const char* label;
  double coins;
  double stake;
  bool plays;
};

// Found by GoogleTest through the namespace of CoinsCase; without it a failure would print the
// struct as raw bytes.
void PrintTo(const CoinsCase& c, std::ostream* os) {
  *os << c.label;
}

class StakeCoinsTest : public OnlineGameSettingsTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(StakeCoinsTest, AStakeTheCoinsCoverStartsTheMatchOtherwiseTheShop) {
  const CoinsCase& c = GetParam();
  // Stored before the tap, because the stake is held against the coins of the profile.
  StoreCoins(c.coins);
  Open();
  Reply({Bet("1", c.stake, 2 * c.stake, "1")});
  harness.Tap(Row(0));
  EXPECT_EQ(Clicks(), 1);
  // Has to come first among the checks, as it runs the frame in which a requested game screen is
  // built.
  EXPECT_EQ(GameLoaded(), c.plays);
  EXPECT_EQ(PreferenceManager::GetTableInfo().has_value(), c.plays) << "a short stake stores nothing";
  EXPECT_EQ(LastToast(), c.plays ? "" : "Insufficient coin to play game!");
  EXPECT_EQ(log_.Contains(engine::LogLevel::Notice, "The shop is not built yet"), !c.plays);
}

// The limit is inclusive: 500 coins cover a stake of 500 but not 500.01, and 0 coins cover a free
// table.
INSTANTIATE_TEST_SUITE_P(Stakes, StakeCoinsTest,
                         ::testing::Values(CoinsCase{"EqualToTheCoins", 500, 500, true},
                                           CoinsCase{"OnePaisaAbove", 500, 500.01, false},
                                           CoinsCase{"FreeWithNoCoins", 0, 0, true},
                                           CoinsCase{"AnyStakeWithNoCoins", 0, 5, false}),
                         [](const ::testing::TestParamInfo<CoinsCase>& info) {
                           // Becomes part of the test's name, so labels must be unique and made of
                           // letters, digits or underscores.
                           return std::string(info.param.label);
                         });

TEST_F(OnlineGameSettingsTest, TheStoredTableHasTheStakeTheNamesAndEveryOtherDefault) {
  Open(GameMode::CLASSICFIXTIME);
  // Chosen after opening, since each opening sets the colour back to red.
  harness.Tap(At("PinColor/ToggleBlue"));
  Reply({Bet("1", 12.5, 22.5, "3")});
  harness.Tap(Row(0));
  ASSERT_TRUE(GameLoaded());

  const std::optional<TableInfoModel> stored = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(stored.has_value());
  TableInfoModel expected;  // every field as the record starts, then what the road sets
  expected.gameType = GameType::ONLINE;
  expected.gameMode = GameMode::CLASSICFIXTIME;
  expected.MaxPlayer = 2;
  expected.pinColor = PinColor::blue;
  expected.BetAmount = 12.5;
  expected.LobbyName = "ONLINE_CLASSICFIXTIME_2_12.5";
  expected.RoomName = "ONLINE_CLASSICFIXTIME_12.5";
  expected.IsSearchingEnable = true;
  // Comparing the whole records as JSON also catches a field that was set without being listed
  // above.
  EXPECT_EQ(engine::json::Write(*stored), engine::json::Write(expected));
  EXPECT_EQ(stored->WinAmount, 0) << "the row's prize is not copied";
  EXPECT_FALSE(stored->IsJoinRoom);
  EXPECT_FALSE(stored->LobbyId.has_value());
  EXPECT_FALSE(stored->TId.has_value());
  EXPECT_EQ(stored->Plugin, "LudoPlugin");
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
}

TEST_F(OnlineGameSettingsTest, AColourOnIsTheTablesAndStoredOffChangesNothingAndEachOpeningShowsRed) {
  engine::storage::PreferenceStore& prefs = engine::storage::Storage::Prefs();
  Open();
  // The stored numbers checked below are 0 for red, 1 for green and 2 for yellow. The -1 passed as
  // default would mean that nothing was stored.
  harness.Tap(At("PinColor/ToggleYellow"));
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::yellow);
  EXPECT_EQ(prefs.GetInt(Constant::PK_PIN_COLOR, -1), 2);
  EXPECT_EQ(Clicks(), 2) << "red off, yellow on";
  harness.Tap(At("PinColor/ToggleGreen"));
  EXPECT_EQ(prefs.GetInt(Constant::PK_PIN_COLOR, -1), 1);
  // Set on the toggle itself rather than by a tap, so green goes off without another colour coming
  // on.
  dialog.ToggleGreen.Get()->SetIsOn(false);
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::green) << "switching off changes nothing";
  EXPECT_EQ(prefs.GetInt(Constant::PK_PIN_COLOR, -1), 1);

  harness.Tap(At("Buttons/BtnBack"));
  harness.Seconds(kAnimationSeconds);
  // Blue is on but the table stays green, so the next opening has a wrong toggle to put right as
  // well as a wrong colour.
  dialog.ToggleBlue.Get()->SetIsOn(true);
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::green) << "nobody listens while closed";
  Open();
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::red);
  EXPECT_TRUE(dialog.ToggleRed.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleGreen.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleBlue.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleYellow.Get()->IsOn());
  EXPECT_EQ(prefs.GetInt(Constant::PK_PIN_COLOR, -1), 0) << "red shown again is red chosen";
}

// One opening of the dialog, with the title and video expected after it.
struct ModeCase {
  GameMode mode;
  const char* title;
  const char* video;  // empty: none opens
};

TEST_F(OnlineGameSettingsTest, TheTitleAndTheHowToPlayVideoFollowTheMode) {
  PreferenceManager::SetContactUsData(
      R"({"ClassicVideoUrl":"https://v/classic","QuickVideoUrl":"https://v/quick",)"
      R"("TurboVideoUrl":"https://v/turbo","TimerVideoUrl":"https://v/timer"})");
  // Records the addresses instead of opening them, and the fixture's destructor takes it out
  // again.
  auto& opener = engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  // The order matters, because a mode without a title shows that of the row before it. Title and
  // video are chosen separately: TURBO keeps "Ludo Timer" but has its own video, while TWOGOTI
  // shares the one for QUICK.
  const ModeCase cases[] = {{GameMode::CLASSIC, "Ludo Classic", "https://v/classic"},
                            {GameMode::QUICK, "Ludo Quick", "https://v/quick"},
                            // No title of its own: the last one stays.
                            {GameMode::TWOGOTI, "Ludo Quick", "https://v/quick"},
                            {GameMode::CLASSICFIXTIME, "Ludo Timer", "https://v/timer"},
                            {GameMode::TURBO, "Ludo Timer", "https://v/turbo"},
                            {GameMode::TOURNAMENT, "Ludo Timer", ""}};
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.title);
    Open(c.mode);
    EXPECT_EQ(harness.TextOf(At("TxtTitle")), c.title);
    // The recorder keeps what earlier rows opened, so the test looks at growth: one more for a
    // mode with a video, none for TOURNAMENT.
    const std::size_t before = opener.Opened().size();
    harness.Tap(At("Help/BtnHowToPlay"));
    if (*c.video == '\0') {
      EXPECT_EQ(opener.Opened().size(), before);
    } else {
      ASSERT_EQ(opener.Opened().size(), before + 1);
      EXPECT_EQ(opener.Opened().back(), c.video);
    }
  }
  harness.Tap(At("Help/BtnGameRule"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Notice, "The rules dialog is not built yet"));
  EXPECT_EQ(Clicks(), 0) << "neither clicks";
}

// --- the variant nothing opens ---------------------------------------------------------------------------

class OneGotiGameSettingsTest : public testing::LocalSetupTest {
 protected:
  // The 100 coins lie between the two stakes the test offers, 10 and 150, so one row can be played
  // and the other cannot.
  OneGotiGameSettingsTest() : dialog(BuildOneGotiGameSettingsDialog(canvas)) {
    EXPECT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"77","Coins":100})"));
  }
  static std::string In(std::string_view path) {
    return "Canvas/OneGotiGameSettingsDialog/MainPanel/" + std::string(path);
  }
  OneGotiGameSettingsController& dialog;
  engine::testing::LogCapture log_;
};

TEST_F(OneGotiGameSettingsTest, ItsOwnCountAndModeNameTheTableAndAShortStakeOnlyToasts) {
  // Takes no arguments: player count and mode come from the dialog's own toggles, starting at
  // QUICK with a yellow pin, where the other dialog starts at red.
  dialog.InitDialog();
  harness.Seconds(kAnimationSeconds);
  EXPECT_EQ(dialog.tableInfo.gameMode, GameMode::QUICK);
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::yellow);
  EXPECT_TRUE(dialog.ToggleYellow.Get()->IsOn());
  EXPECT_TRUE(dialog.ToggleOneGoti.Get()->IsOn());
  harness.Tap(In("PlayersCount/ToggleFourPlayers"));
  harness.Tap(In("Mode/ToggleClassic"));
  EXPECT_EQ(dialog.tableInfo.MaxPlayer, 4);
  EXPECT_EQ(StakeListKey(dialog.tableInfo), "ONLINE_CLASSIC_4");
  harness.Tap(In("PinColor/ToggleGreen"));
  // The -1 is the default passed in, so getting it back means that the key was not written,
  // although the table did take green.
  EXPECT_EQ(engine::storage::Storage::Prefs().GetInt(Constant::PK_PIN_COLOR, -1), -1) << "not stored";

  // Sent with the higher stake first but shown sorted: Row0 is the stake of 10 and Row1 the one of
  // 150.
  dialog.OnResponseGetOnlineGameBetlist({Bet("1", 150, 270, "0"), Bet("2", 10, 18, "1")});
  harness.Frames(1);
  harness.Tap(In("Stakes/Content/Row1"));
  EXPECT_FALSE(GameLoaded());
  EXPECT_EQ(LastToast(), "Insufficient coin to play game!");
  // A short stake ends at the toast here, whereas the other dialog goes on to the shop.
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Notice, "The shop is not built yet"));

  // The refused tap left the dialog usable, so the affordable row can still be played.
  harness.Tap(In("Stakes/Content/Row0"));
  ASSERT_TRUE(GameLoaded());
  const std::optional<TableInfoModel> stored = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->gameMode, GameMode::CLASSIC);
  EXPECT_EQ(stored->pinColor, PinColor::green);
  // Built from the toggled choices and not the opening ones: CLASSIC instead of QUICK, and four
  // players.
  EXPECT_EQ(stored->LobbyName, "ONLINE_CLASSIC_4_10");
  EXPECT_EQ(stored->RoomName, "ONLINE_CLASSIC_10");
}

}  // namespace
}  // namespace ludo
