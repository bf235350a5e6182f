// SPDX-License-Identifier: MIT
// The leaderboards and the headline tickers from "_Lobby" against the stand-in: the boards by period and
// the headlines by place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/MoneyFixture.h"

namespace ludo::testing {
namespace {

using Strings = std::vector<std::string>;

constexpr std::string_view kPanel = "_LobbyCanvas/LeaderboardDialog/MainPanel/";

class BoardsTest : public MoneyTest {
 protected:
  // kPanel already ends in a slash, so the path given here must not begin with one.
  static std::string Board(std::string_view path) { return std::string(kPanel) + std::string(path); }

  // What the stand-in got for that call, by the member asked for, in order.
  Strings Asked(std::string_view method, std::string_view member) {
    // A matching call without the member still adds an empty string, so the length of the result
    // is the number of calls.
    Strings asked;
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.method == "OnRequestEvent" && call.json.value("Method", "") == method) {
        asked.push_back(call.json["Data"].value(std::string(member), ""));
      }
    }
    return asked;
  }

  bool Settled() { return !harness_.IsActive("SharedDialogs/DataLoaderDialog"); }

  // Taps once the data loader is gone, then waits until `shown` reads `text` and the loader went again.
  void TapAndWait(std::string_view control, const std::string& shown, std::string_view text) {
    // A tap while the loader is up could be lost under it, so the wait comes first.
    ASSERT_TRUE(RunUntil([&] { return Settled(); })) << log_.All();
    harness_.Tap(control);
    ASSERT_TRUE(RunUntil([&] {
      // The activity check comes first, so the text is read only from a row that is shown. The
      // loader must be gone as well, which leaves the screen ready for the next tap.
      return harness_.IsActive(shown) && harness_.CheckedTextOf(shown).value == text && Settled();
    })) << shown
        << "\n"
        << log_.All();
  }
};

TEST_F(BoardsTest, TheBoardsComeByPeriodWithTheOwnRowAndEveryNumberMasked) {
  OpenLobby();
  const std::string win = Board("Win/ListWin/Content/");
  // Waits on the last of the five rows, so the checks on the rows above it run against a filled
  // list.
  TapAndWait("_LobbyCanvas/Bar/BtnLeaderboard", win + "Row4/Who/TxtName", "Arjun");
  EXPECT_EQ(harness_.TextOf(win + "Row0/Who/TxtName"), "Asha");
  EXPECT_EQ(harness_.SpriteOf(win + "Row1"), "Leaderboard/green");
  EXPECT_EQ(harness_.TextOf(win + "Row2/Who/TxtMobileNo"), "987**");
  EXPECT_EQ(harness_.TextOf(win + "Row2/TxtPoints"), "180.5");
  // This row shows no leading digits at all, unlike the three kept in Row2.
  EXPECT_EQ(harness_.TextOf(win + "Row3/Who/TxtMobileNo"), "**");
  EXPECT_EQ(harness_.TextOf(win + "Row4/Rank/TxtRank"), "5");
  EXPECT_EQ(Received("leaderboardrules"), 1);

  TapAndWait(Board("Win/Periods/ToggleMonthly"), win + "Row0/Who/TxtName", "Sana");
  EXPECT_EQ(harness_.TextOf(win + "Row0/Who/TxtName"), "Sana");
  // The monthly board has two rows. A third one left over from the daily board would fail here.
  EXPECT_FALSE(harness_.IsActive(win + "Row2"));

  const std::string current = Board("Refer/Current/ListCurrent/Content/");
  TapAndWait(Board("Boards/ToggleRefer"), current + "Row3/Who/TxtName", "Arjun");
  EXPECT_EQ(harness_.SpriteOf(current + "Row0"), "Leaderboard/green");
  EXPECT_EQ(harness_.TextOf(current + "Row1/Who/TxtMobileNo"), "912**");
  EXPECT_EQ(harness_.TextOf(current + "Row3/TxtPoints"), "2.5");
  // The Win rows went with the rebuild: one list for every board.
  EXPECT_FALSE(harness_.IsActive(win + "Row0"));

  const std::string previous = Board("Refer/Previous/ListPrevious/Content/");
  // Waits on the second month, as the list holds one block per month, the newest first.
  TapAndWait(Board("Refer/Periods/ToggleLastMonth"), previous + "Month1/TxtNote", "October 2026");
  EXPECT_EQ(harness_.TextOf(previous + "Month0/TxtNote"), "November 2026");
  EXPECT_EQ(harness_.TextOf(previous + "Month1/TxtNote"), "October 2026");
  EXPECT_EQ(harness_.TextOf(previous + "Month1/Rows/Row0/Who/TxtMobileNo"), "91**");
  EXPECT_EQ(harness_.SpriteOf(previous + "Month0/Rows/Row1"), "Leaderboard/green");

  TapAndWait(Board("Boards/ToggleWin"), win + "Row0/Who/TxtName", "Sana");
  // Opening the board asks for Daily and the toggle for Month. Coming back from the Refer board
  // asks for both again, which makes four; the visits to Refer use the other call and are counted
  // below.
  EXPECT_EQ(Asked("getwinleaderboardlist", "Time"), (Strings{"Daily", "Month", "Daily", "Month"}));
  EXPECT_EQ(Asked("getleaderboardlist", "Time"), (Strings{"CurrentMonth", "LastMonth"}));
  EXPECT_EQ(harness_.TextOf(win + "Row1/Who/TxtName"), "Demo Player");
}

TEST_F(BoardsTest, EachTickerScrollsTheHeadlinesOfItsPlaceAndNoLogLineNamesTheGuid) {
  OpenWallet();
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("_LobbyCanvas/Ticker/NewsItem"); })) << log_.All();
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Ticker/NewsItem"), "Welcome to Pelmora Ludo! | ");
  // Only the lobby's headlines have been asked for so far. The shop's follow when its dialog
  // opens, as the longer list below shows.
  EXPECT_EQ(Asked("getheadlines", "HType"), (Strings{"LOBBY"}));

  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  harness_.Tap(At(kWallet, "Money/BtnAddMoney"));
  const std::string shop = "_LobbyCanvas/ShopDialog/MainPanel/Ticker/NewsItem";
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(shop); })) << log_.All();
  EXPECT_EQ(harness_.TextOf(shop), "10% extra coins on every plan today. | ");
  EXPECT_EQ(Asked("getheadlines", "HType"), (Strings{"LOBBY", "SHOP"}));

  // The demo account's session, as the stand-in's fixture gives it at the login.
  const std::string guid = "demo-session-0001";
  // The session id reaches the client through one of these calls, so finding none in the log means
  // something only if at least one was made.
  ASSERT_NE(Received("loginuser") + Received("getprofile"), 0);
  EXPECT_EQ(log_.All().find(guid), std::string::npos);
}

}  // namespace
}  // namespace ludo::testing
