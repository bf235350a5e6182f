// SPDX-License-Identifier: MIT
// A TURBO match against the stand-in's "turbo" script: the own list in both panels, the number of each own
// turn blinking and its pawn tapped, the opponent's turn, skipped numbers, moves left, then the result with
// its points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "match/board/Pawn.h"
#include "match/result/GameWinDialogController.h"
#include "match/result/WinnerItem.h"
#include "match/seats/LPlayerController.h"
#include "match/turbo/TurboNumberItem.h"
#include "match/turbo/TurboNumbersListController.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

class TurboMatchTest : public MatchTest {
 protected:
  static TableInfoModel TurboTable() {
    TableInfoModel table = ClassicTable();
    table.gameMode = GameMode::TURBO;
    table.LobbyName = "ONLINE_TURBO";
    table.RoomName = "ONLINE_TURBO_10";
    return table;
  }

  static TurboNumbersListController& Normal() { return *Match()->NumberPanelNormal.Get(); }
  static TurboNumbersListController& Full() { return *Match()->NumberPanelFull.Get(); }

  // The numbers a panel shows, as "index:number", "~" when half transparent, "x" when marked skipped and
  // "*" when blinking.
  std::vector<std::string> Shown(const TurboNumbersListController& panel, std::string_view name) {
    std::vector<std::string> shown;
    for (const engine::Ref<TurboNumberItem>& ref : panel.Numbers) {
      const TurboNumberItem& item = *ref.Get();
      const std::string path =
          "GameCanvas/" + std::string(name) + "/Numbers/Number" + std::to_string(item.Index());
      std::string entry = std::to_string(item.Index()) + ":" + harness_.TextOf(path);
      entry += harness_.AlphaOf(path) < 0.75f ? "~" : "";
      entry += harness_.IsActive(path + "/SkipedPanel") ? "x" : "";
      entry += item.IsBlinking() ? "*" : "";
      shown.push_back(entry);
    }
    return shown;
  }

  // The number blinking in the normal panel; 0 for none.
  static int BlinkingNumber() {
    for (const engine::Ref<TurboNumberItem>& item : Normal().Numbers) {
      if (item.Get() != nullptr && item.Get()->IsBlinking()) {
        return item.Get()->Value();
      }
    }
    return 0;
  }

  std::string MovesLeft() { return harness_.TextOf("GameCanvas/MoveLeftPanel/txtMoveLeft"); }
};

TEST_F(TurboMatchTest, ATurboMatchIsPlayedByTappingThePawnOfTheBlinkingNumber) {
  OpenLobby();
  ASSERT_TRUE(server_.SetDefaultMatchScript("turbo"));
  OpenMatch(TurboTable());
  ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetPlayers().size() == 2; }))
      << log_.All();
  bool ended = false;
  const engine::Subscription end = Match()->Played.Subscribe(
      [&](const PlayStep& step) { ended = ended || step.kind == PlayStep::Kind::End; });
  LPlayerController& mine = *Match()->GetMePlayer();
  const auto tapPawn = [&](int id) {
    harness_.Tap("GameCanvas/Board/" + mine.Pawns[id].Get()->Owner().Name());
  };

  // The list, the first turn: its number blinks in both panels and the pawn on the start cell is offered.
  ASSERT_TRUE(RunUntil([&] { return BlinkingNumber() != 0 && mine.Pawns[0].Get()->IsEnable(); }))
      << log_.All();
  EXPECT_EQ(Match()->tableInfo.gameMode, GameMode::TURBO);
  EXPECT_EQ(BlinkingNumber(), 3);
  EXPECT_TRUE(harness_.IsActive("GameCanvas/MoveLeftPanel"));
  EXPECT_EQ(MovesLeft(), "6");
  const std::vector<std::string> listed{"0:3*", "1:5", "2:2", "3:6", "4:1", "5:4"};
  EXPECT_EQ(Shown(Normal(), "NumberPanelNormal"), listed);
  EXPECT_EQ(Shown(Full(), "NumberPanelFull"), listed);
  ASSERT_TRUE(RunUntil([&] { return Normal().IsShown(); })) << "the normal panel slides in";
  EXPECT_TRUE(harness_.IsActive("GameCanvas/" + mine.Owner().Name() + "/TurboHandIcon"));
  tapPawn(0);

  // The move uses the number up; the opponent plays; two numbers are skipped; the next own turn.
  ASSERT_TRUE(RunUntil([&] { return BlinkingNumber() == 6 && mine.Pawns[0].Get()->IsEnable(); }, 6000))
      << log_.All();
  RunFor(TurboNumberItem::kFadeSeconds + 0.1);  // the skipped numbers fade
  EXPECT_EQ(mine.Pawns[0].Get()->Position(), 3);
  EXPECT_EQ(Match()->GetPlayer("2002")->Pawns[1].Get()->Position(), 4);
  EXPECT_EQ(MovesLeft(), "3");
  EXPECT_EQ(Shown(Normal(), "NumberPanelNormal"), (std::vector<std::string>{"3:6*", "4:1", "5:4"}));
  EXPECT_EQ(Shown(Full(), "NumberPanelFull"),
            (std::vector<std::string>{"0:3~", "1:5~x", "2:2~x", "3:6*", "4:1", "5:4"}));
  // The view-all button shows the full panel and its own button brings the normal one back.
  harness_.Tap("GameCanvas/NumberPanelNormal/BtnViewAll");
  ASSERT_TRUE(RunUntil([&] { return Full().IsShown(); }));
  EXPECT_FALSE(Normal().IsShown());
  harness_.Tap("GameCanvas/NumberPanelFull/BtnViewAll");
  ASSERT_TRUE(RunUntil([&] { return Normal().IsShown(); }));
  tapPawn(0);

  ASSERT_TRUE(RunUntil([&] { return ended; }, 6000)) << log_.All();
  EXPECT_EQ(mine.Pawns[0].Get()->Position(), 9);
  EXPECT_EQ(MovesLeft(), "2");
  EXPECT_EQ(Shown(Normal(), "NumberPanelNormal"), (std::vector<std::string>{"4:1", "5:4"}));
  // The taps went out with the blinking numbers.
  const std::vector<standin::testing::ReceivedCall> taps = Events("9");
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[0].json["Data"].value("DiceNumber", ""), "3");
  EXPECT_EQ(taps[1].json["Data"].value("DiceNumber", ""), "6");
  EXPECT_EQ(taps[1].json["Data"].value("Index", ""), "0");
  EXPECT_TRUE(Events("8").empty()) << "nobody rolls in TURBO";

  // The result's rows carry the points of event 13.
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("GameCanvas/GameWinDialog"); }, 6000)) << log_.All();
  std::vector<std::string> rows;
  for (const WinnerItem* row : Match()->GameWinDialog.Get()->ShownItems()) {
    rows.push_back(row->txtRank.Get()->text + " " + row->txtName.Get()->text + " " +
                   row->txtScore.Get()->text + " " + row->txtWinAmount.Get()->text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1 Demo Player (9) +18", "2 Asha (4) 0"}));
}

}  // namespace
}  // namespace ludo::testing
