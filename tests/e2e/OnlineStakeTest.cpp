// SPDX-License-Identifier: MIT
// From the lobby's online buttons through the stake dialog into a match, against the stand-in server's
// stake lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "engine/json/Codec.h"
#include "lobby/LobbyController.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

// The tests tap an online button in the lobby, read the stake rows that appear, pick one and check
// which room the client then asks for. Rows are found by their scene path, while requests and
// joins are taken from the calls that server_ recorded. OpenStakes has to succeed before a row is
// tapped, and WaitForJoin is used once the game screen is up. The refused key is the exception:
// that test starts the dialog directly.
constexpr std::string_view kLobby = "_LobbyCanvas";
constexpr std::string_view kPanel = "_LobbyCanvas/OnlineGameSettingsDialog/MainPanel";

// Without text this is the path of the row itself, for taps and visibility; with it, the path of a
// child. Row(1, "TxtBetAmount") ends in "/Row1/TxtBetAmount".
std::string Row(std::size_t index, std::string_view text = {}) {
  return std::string(kPanel) + "/Stakes/Content/Row" + std::to_string(index) +
         (text.empty() ? "" : "/" + std::string(text));
}

// What the join told the server: the lobby and the room name of the table it carries.
struct Join {
  std::string lobby;
  std::string roomName;
};

class OnlineStakeTest : public ClientTest {
 protected:
  // Walks up from row 0 and stops at the first one that is not active, so the count is that of an
  // unbroken run. Each entry joins the two labels with a space: "Entry: 10" and "18" give "Entry:
  // 10 18".
  std::vector<std::string> ShownStakes() {
    std::vector<std::string> shown;
    for (std::size_t i = 0; harness_.IsActive(Row(i)); ++i) {
      shown.push_back(harness_.TextOf(Row(i, "TxtBetAmount")) + " " +
                      harness_.TextOf(Row(i, "TxtWinAmount")));
    }
    return shown;
  }

  // Opens the dialog with a lobby button and waits for the rows; the request's Data.
  Json OpenStakes(std::string_view button, std::size_t rows) {
    // The record keeps the requests of earlier openings, so only a count above this one proves
    // that this tap sent its own.
    const long before = Received("getonlinegamebetlist");
    harness_.Tap(std::string(kLobby) + "/" + std::string(button));
    // A non-fatal check, because a fatal gtest assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(RunUntil([&] {
      return Received("getonlinegamebetlist") > before && ShownStakes().size() == rows;
    })) << log_.All();
    // Overwritten by every match, so the newest request is the one returned.
    Json request;
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.method == "OnRequestEvent" && call.json.value("Method", "") == "getonlinegamebetlist") {
        request = call.json["Data"];
      }
    }
    return request;
  }

  // Runs the client until its room join reaches the server.
  std::optional<Join> WaitForJoin() {
    std::optional<Join> join;
    // The result is not looked at here: if the limit is reached, the optional stays empty and the
    // caller's assertion reports it.
    RunUntil([&] {
      for (const standin::testing::ReceivedCall& call : server_.Received()) {
        if (call.method == "JoinRoom") {
          // The table is JSON held as a string inside another JSON string, so it takes two parses
          // to reach the room name.
          const Json options = Json::parse(call.json.value("roomOptions", "{}"));
          const Json table = Json::parse(options["CustomRoomProperties"].value("TableInfo", "{}"));
          join = Join{call.json.value("lobby", ""), table.value("RoomName", "")};
        }
      }
      return join.has_value();
    });
    return join;
  }
};

// A lobby button, the Lobby key its request must carry and the rows it must show, in order.
struct ButtonCase {
  const char* button;
  const char* key;
  std::vector<std::string> rows;
};

// Stakes rise from the free table upwards. Where two entries are equal, the larger win comes
// first: 10 for 18 stands above 10 for 17.5.
TEST_F(OnlineStakeTest, EachOnlineButtonAsksForItsStakeListAndShowsItSorted) {
  OpenLobby();
  const ButtonCase cases[] = {
      {"PlayButtons/BtnPlayOnlineGame",
       "ONLINE_CLASSIC_2",
       {"Free 2", "Entry: 10 18", "Entry: 10 17.5", "Entry: 25 45", "Entry: 500 900", "Entry: 1000 1800"}},
      {"PlayButtons/BtnPlayTimer",
       "ONLINE_CLASSICFIXTIME_2",
       {"Entry: 5 9", "Entry: 12.5 22.5", "Entry: 50 90"}},
      {"PlayButtons/BtnPlayOneGoti", "ONLINE_TWOGOTI_2", {"Entry: 10 18", "Entry: 20 36"}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    const Json request = OpenStakes(c.button, c.rows.size());
    EXPECT_EQ(request.value("Lobby", ""), c.key);
    EXPECT_EQ(request.value("UserId", ""), "1001");
    EXPECT_EQ(request.value("Players", 0), 2);
    EXPECT_EQ(ShownStakes(), c.rows);
    harness_.Tap(std::string(kPanel) + "/Buttons/BtnBack");
    // Gives the dialog time to close, so that the next button is tapped on a clear lobby.
    RunFor(0.5);
    EXPECT_FALSE(harness_.IsActive(std::string(kLobby) + "/OnlineGameSettingsDialog"));
  }
  EXPECT_EQ(harness_.TextOf(Row(0, "TxtOnlinePlayers")), "Players: 6") << "the last list's first row";
}

TEST_F(OnlineStakeTest, AStakeAboveTheCoinsToastsAndOneEqualToThemEntersTheMatchByItsRoomName) {
  OpenLobby();
  OpenStakes("PlayButtons/BtnPlayOnlineGame", 6);
  harness_.Tap(Row(5));  // 1000, above the demo's 500 coins
  RunFor(0.1);
  EXPECT_EQ(ToastText(), "Insufficient coin to play game!");
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);
  // The short stake opens the shop over the stakes; closed, the stakes are there again.
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("_LobbyCanvas/ShopDialog"); })) << log_.All();
  RunFor(0.5);
  harness_.Tap("_LobbyCanvas/ShopDialog/MainPanel/BtnClose");
  RunFor(0.5);

  harness_.Tap(Row(4));  // 500, exactly the coins
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  const std::optional<Join> join = WaitForJoin();
  ASSERT_TRUE(join) << log_.All();
  // The lobby name holds the number of players and the stake, while the room name leaves the
  // number out: "ONLINE_CLASSIC_2_500" against "ONLINE_CLASSIC_500".
  EXPECT_EQ(join->lobby, "ONLINE_CLASSIC_2_500");
  EXPECT_EQ(join->roomName, "ONLINE_CLASSIC_500");
}

TEST_F(OnlineStakeTest, ATimerStakeWithAFractionNamesItsRoomInTheGeneralForm) {
  OpenLobby();
  OpenStakes("PlayButtons/BtnPlayTimer", 3);
  // The second row of the sorted timer list, the one with the entry of 12.5. Its fraction has to
  // appear in both names without padding or rounding.
  harness_.Tap(Row(1));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  const std::optional<Join> join = WaitForJoin();
  ASSERT_TRUE(join) << log_.All();
  EXPECT_EQ(join->lobby, "ONLINE_CLASSICFIXTIME_2_12.5");
  EXPECT_EQ(join->roomName, "ONLINE_CLASSICFIXTIME_12.5");
}

TEST_F(OnlineStakeTest, AKeyTheServerRefusesShowsItsMessageAndNoRows) {
  OpenLobby();
  LobbyController& lobby = *harness_.Find(kLobby)->GetComponent<LobbyController>();
  // Called directly because none of the buttons used in these tests leads to this mode.
  lobby.OnlineGameSettings.Get()->InitDialog(PlayersCount::TWO, GameMode::TURBO);
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "No tables for this game right now"; })) << log_.All();
  // Both the visible rows and the list behind them must be empty, so a refused request leaves
  // nothing to pick.
  EXPECT_TRUE(ShownStakes().empty());
  EXPECT_TRUE(lobby.OnlineGameSettings.Get()->LocalBetList.empty());
}

}  // namespace
}  // namespace ludo::testing
