// SPDX-License-Identifier: MIT
// The end of an online match against the stand-in: the result dialog of event 13 and the way back to the
// lobby, by itself or by the back button; the server's flash messages as toasts and the waiting message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constant.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GameMessage.h"
#include "match/LGameController.h"
#include "match/board/Pawn.h"
#include "match/dice/DiceController.h"
#include "match/result/GameWinDialogController.h"
#include "match/seats/LPlayerController.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kPanel = "GameCanvas/GameWinDialog/MainPanel/";

class MatchResultTest : public MatchTest {
 protected:
  // Plays "classic-two" to its result.
  void PlayToTheResult() {
    OpenLobby();
    ASSERT_TRUE(server_.SetDefaultMatchScript("classic-two"));
    OpenMatch(ClassicTable());
    ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetMePlayer() != nullptr; }))
        << log_.All();
    ASSERT_TRUE(PlayClassicTwoTurns());
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("GameCanvas/GameWinDialog"); }, 6000)) << log_.All();
    openedAt_ = harness_.App().Clock().Time();
  }

  std::string Text(std::string_view path) { return harness_.TextOf(std::string(kPanel) + std::string(path)); }

  double openedAt_ = 0;
};

TEST_F(MatchResultTest, TheResultShowsTheRowsAndReturnsToTheLobbyThirtySecondsLaterWithOneLeave) {
  PlayToTheResult();
  GameWinDialogController& dialog = *Match()->GameWinDialog.Get();
  EXPECT_EQ(dialog.ImgWinningStatus.Get()->sprite->path, "you_win");
  EXPECT_TRUE(harness_.IsActive("GameCanvas/GameWinDialog/WinPartical1/Piece0")) << "the confetti falls";
  const std::vector<WinnerItem*> rows = dialog.ShownItems();
  ASSERT_EQ(rows.size(), 2u);
  std::vector<std::string> shown;
  for (const WinnerItem* row : rows) {
    shown.push_back(row->txtRank.Get()->text + " " + row->txtName.Get()->text + " " +
                    row->txtScore.Get()->text + " " + row->txtWinAmount.Get()->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"1 Demo Player - +18", "2 Asha - 0"}));
  EXPECT_EQ(Text("TxtGameMode"), "Game Mode: CLASSIC");
  EXPECT_EQ(Text("TxtPlayers"), "2 Players");

  RunFor(GameWinDialogController::kPaidReturn - 1);
  EXPECT_EQ(Received("LeaveRoom"), 0) << "not before 30 s";
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  const double after = harness_.App().Clock().Time() - openedAt_;
  EXPECT_GE(after, GameWinDialogController::kPaidReturn);
  EXPECT_LT(after, GameWinDialogController::kPaidReturn + 1) << "the leave's answer came at once";
  EXPECT_EQ(Received("LeaveRoom"), 1);
}

TEST_F(MatchResultTest, BackLeavesOnceAndNothingLeavesAgainAtThirtySeconds) {
  PlayToTheResult();
  RunFor(2);
  harness_.Tap(std::string(kPanel) + "Buttons/BtnBackToLobby");
  // "Exit To Lobby" covers the dialog until the lobby loads: no second tap reaches it.
  EXPECT_TRUE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_LT(harness_.App().Clock().Time() - openedAt_, 10);
  RunFor(GameWinDialogController::kPaidReturn);
  EXPECT_EQ(Received("LeaveRoom"), 1);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);
}

// Event 4: a waiting message stays on the board; a flash is a toast that takes its place, and the next
// flash takes the toast's.
TEST_F(MatchResultTest, FlashMessagesAreOneToastAtATimeAndOtherKindsTheWaitingMessage) {
  OpenLobby();
  ASSERT_TRUE(server_.SetDefaultMatchScript("flash-messages"));
  OpenMatch(ClassicTable());
  const std::string waiting = "GameCanvas/GameMessage/GameWaitingToastPanel";
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(waiting); })) << log_.All();
  EXPECT_EQ(harness_.TextOf(waiting + "/TxtWaitingMessage"), "Waiting for Asha to come back");
  GameMessage& message = *Match()->gameMessage.Get();
  const auto toast = [&] {
    const engine::Object* shown =
        message.ToastObjectList.empty() ? nullptr : message.ToastObjectList.back().Get();
    return shown != nullptr ? shown->GetComponentInChildren<engine::ui::Text>()->text : std::string();
  };
  ASSERT_TRUE(RunUntil([&] { return toast() == "Asha is back"; })) << log_.All();
  EXPECT_FALSE(harness_.IsActive(waiting)) << "the toast took the waiting message's place";
  const engine::Ref<engine::Object> first = message.ToastObjectList.back();
  ASSERT_TRUE(RunUntil([&] { return toast() == "Your turn is next"; })) << log_.All();
  RunFor(0.1);
  EXPECT_EQ(first.Get(), nullptr) << "the first toast went at once";
  EXPECT_EQ(message.ToastObjectList.size(), 1u);
}

}  // namespace
}  // namespace ludo::testing
