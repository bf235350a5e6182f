// SPDX-License-Identifier: MIT
// The wait before a match against the stand-in's wait scripts: the matchmaking panel of an online table,
// the private room's dialog and its ready button.
#include <gtest/gtest.h>

#include <string>

#include "core/Constant.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/LGameController.h"
#include "match/seats/LPlayerController.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"
#include "match/wait/SearchingPlayer.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

class MatchWaitTest : public MatchTest {
 protected:
  static TableInfoModel Table(GameType type) {
    TableInfoModel table = ClassicTable();
    table.gameType = type;
    table.IsSearchingEnable = type == GameType::ONLINE;
    return table;
  }

  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text.Get() != nullptr ? text.Get()->text : "";
  }
};

// The panel shows the table, counts the room's 75 s down, fills the own slot, spins the other until Asha
// comes, and goes with the first turn.
TEST_F(MatchWaitTest, TheOnlineWaitShowsThePanelItsCountdownAndThePlayersAsTheyCome) {
  OpenLobby();
  ASSERT_TRUE(server_.SetDefaultMatchScript("wait-online"));
  OpenMatch(Table(GameType::ONLINE));
  ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetMePlayer() != nullptr; }))
      << log_.All();
  SearchingPanelController& panel = *Match()->SearchingPanel.Get();
  ASSERT_TRUE(panel.IsActive);
  EXPECT_EQ(TextOf(panel.TxtGameConfig), "CLASSIC > Entry Amount :10");
  ASSERT_TRUE(RunUntil([&] { return TextOf(panel.TxtTimer) == "01:15"; })) << log_.All();
  RunFor(2);
  EXPECT_EQ(TextOf(panel.TxtTimer), "01:13");
  SearchingPlayer& own = *panel.searchingPlayers[0].Get();
  SearchingPlayer& other = *panel.searchingPlayers[1].Get();
  EXPECT_TRUE(own.IsActive);
  EXPECT_FALSE(own.IsEnableSearching);
  EXPECT_EQ(TextOf(own.TxtName), "Demo Playe...");
  EXPECT_TRUE(other.IsEnableSearching) << "the other slot spins while the room waits";
  EXPECT_EQ(TextOf(other.TxtName), "???");

  ASSERT_TRUE(RunUntil([&] { return TextOf(other.TxtName) == "Asha"; }, 6000)) << log_.All();
  EXPECT_FALSE(other.IsEnableSearching);
  ASSERT_TRUE(RunUntil([&] { return !panel.IsActive; }, 6000)) << log_.All();
  EXPECT_FALSE(panel.Owner().ActiveSelf());
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME);
}

// The private room: the dialog shows the code and its countdown; event 19 hides it and shows the ready
// button; a tap sends 20 and the button turns only when 120 comes back.
TEST_F(MatchWaitTest, ThePrivateWaitShowsTheRoomThenTheReadyButton) {
  OpenLobby();
  ASSERT_TRUE(server_.SetDefaultMatchScript("wait-private"));
  OpenMatch(Table(GameType::PRIVATE));
  ASSERT_TRUE(RunUntil([&] {
    return Match() != nullptr && Match()->PrivateRoomInfoDialog.Get()->Owner().ActiveSelf();
  })) << log_.All();
  PrivateRoomInfoDialogController& dialog = *Match()->PrivateRoomInfoDialog.Get();
  EXPECT_EQ(TextOf(dialog.TxtRoomCode), "PV4821");
  EXPECT_EQ(TextOf(dialog.TxtTimer), "30");
  RunFor(1);
  EXPECT_EQ(TextOf(dialog.TxtTimer), "29");

  ButtonReady& ready = *Match()->BtnReady.Get();
  ASSERT_TRUE(RunUntil([&] { return ready.Owner().ActiveSelf(); }, 6000)) << log_.All();
  RunFor(0.5);  // the dialog's close animation
  EXPECT_FALSE(dialog.Owner().ActiveSelf()) << "event 19 hides the dialog";
  EXPECT_FALSE(ready.IsReady());
  EXPECT_EQ(ready.Button.Get()->Owner().GetComponentInChildren<engine::ui::Text>()->text,
            "Press To Play Game!");

  harness_.Tap("GameCanvas/BtnReady");
  EXPECT_FALSE(ready.IsReady()) << "the tap changes nothing until 120";
  ASSERT_TRUE(RunUntil([&] { return ready.IsReady(); })) << log_.All();
  EXPECT_EQ(ready.Button.Get()->Owner().GetComponentInChildren<engine::ui::Text>()->text, "Cancel To Play");
  EXPECT_TRUE(Match()->GetMePlayer()->IsReady());
  harness_.Tap("GameCanvas/BtnReady");
  ASSERT_TRUE(RunUntil([&] { return !ready.IsReady(); })) << log_.All();
  EXPECT_EQ(Sent("20", "IsReady"), (std::vector<std::string>{"True", "False"}));
}

// The private room's countdown runs out: event 10 goes out, and the server's 110 answers it.
TEST_F(MatchWaitTest, ThePrivateRoomsCountdownSendsTheLeave) {
  OpenLobby();
  ASSERT_TRUE(server_.SetMatchScript(
      "short-private",
      engine::json::Json::array(
          {engine::json::Json{{"waitFor", 1}}, engine::json::Json{{"send", 2}},
           engine::json::Json{
               {"send", 15},
               {"data",
                {{"RoomCode", "PV1"}, {"ActionTime", 2}, {"MaxPlayer", "2"}, {"GameMode", "CLASSIC"}}}},
           engine::json::Json{{"waitFor", 10}}})));
  ASSERT_TRUE(server_.SetDefaultMatchScript("short-private"));
  OpenMatch(Table(GameType::PRIVATE));
  ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && !Sent("10", "UserId").empty(); }, 6000))
      << log_.All();
  EXPECT_EQ(Sent("10", "UserId"), (std::vector<std::string>{"1001"}));
  RunFor(0.5);
  EXPECT_FALSE(Match()->PrivateRoomInfoDialog.Get()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace ludo::testing
