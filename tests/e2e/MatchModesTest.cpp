// SPDX-License-Identifier: MIT
// The Timer and tournament modes against the stand-in: a Timer match's clock, warning, points and game
// over; a tournament on its own server with its panels, high score and result, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "core/Constant.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/modes/GameOverController.h"
#include "match/modes/GameTimer.h"
#include "match/modes/TimerEffect.h"
#include "match/modes/TournyWinDialogController.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

// Plays two whole matches in the client, a timed one on the fixture's server and a tournament on a
// second server process. Each test fills in a table, opens the match on it, runs until the closing
// panel shows, then reads scores and labels from the match's own panels. The helpers accept
// missing objects, so a condition can be polled before the match exists. The round's name is used
// twice, for the room opened on the tournament server and for the table's RoomId, and the two must
// agree for the join to find it.
constexpr std::string_view kRound = "tourny-round-1";

class MatchModesTest : public MatchTest {
 protected:
  // Counts the Play entries for this clip in the whole audio record; entries with another action
  // or clip do not count.
  long Played(std::string_view clip) const {
    return std::count_if(audio_.Record().begin(), audio_.Record().end(), [&](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == clip;
    });
  }
  static bool Shown(const engine::Component* component) {
    return component != nullptr && component->Owner().ActiveInHierarchy();
  }
  // A missing text reads as empty, so a comparison fails with a message instead of dereferencing
  // null.
  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text.Get() != nullptr ? text.Get()->text : "";
  }
};

TEST_F(MatchModesTest, ATimerMatchWarnsOnceAMinuteBeforeItsEndThenShowsGameOver) {
  OpenLobby();
  ASSERT_TRUE(server_.SetDefaultMatchScript("classic-timer"));
  TableInfoModel table = ClassicTable();
  table.gameMode = GameMode::CLASSICFIXTIME;
  table.LobbyName = "ONLINE_CLASSICFIXTIME";
  table.RoomName = "ONLINE_CLASSICFIXTIME_5";
  OpenMatch(table);

  // Each frame: a banner that was not showing and now shows is one banner more.
  int banners = 0;
  bool bannerShowing = false;
  std::string clockAtStart;
  // This condition also gathers data: it must run on successive frames, because a banner that
  // comes and goes between two calls would not be counted.
  const auto gameOver = [&] {
    LGameController* match = Match();
    if (match == nullptr) {
      return false;
    }
    const bool showing = Shown(match->timerEffect.Get());
    // Only the change from hidden to shown adds one: hidden, shown, shown, hidden, shown gives 2,
    // not 3.
    banners += showing && !bannerShowing ? 1 : 0;
    bannerShowing = showing;
    // Keeps the first text that is not empty and never overwrites it, so later ticks leave the
    // starting value alone.
    if (clockAtStart.empty() && Shown(match->TimerPanel.Get())) {
      clockAtStart = TextOf(match->TimerPanel.Get()->TxtTimer);
    }
    return Shown(match->GameOverPanel.Get());
  };
  ASSERT_TRUE(RunUntil(gameOver, 6000)) << log_.All();

  LGameController& match = *Match();
  EXPECT_EQ(TextOf(match.TxtGameMode), "Game Mode: Timer");
  // Two values pass because the clock may already have ticked once when it is first read. Both lie
  // above 01:00, so the one-minute mark falls inside the match.
  EXPECT_TRUE(clockAtStart == "01:02" || clockAtStart == "01:01") << clockAtStart;
  EXPECT_TRUE(std::regex_match(TextOf(match.TimerPanel.Get()->TxtTimer), std::regex("00:[0-5][0-9]")))
      << TextOf(match.TimerPanel.Get()->TxtTimer);
  EXPECT_EQ(banners, 1);
  EXPECT_EQ(Played("Warning"), 1);
  EXPECT_EQ(TextOf(match.GetHomePanel(0)->txtScore), "20");
  EXPECT_EQ(TextOf(match.GetHomePanel(2)->txtScore), "9");
  EXPECT_EQ(TextOf(match.txtTournyPlayerScore), "0") << "a Timer match has no tournament score";
  ASSERT_TRUE(RunUntil([&] { return !Shown(match.GameOverPanel.Get()); })) << "the banner goes by itself";
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME);
}

TEST_F(MatchModesTest, ATournamentOnItsOwnServerShowsItsPanelsAndResultAndLeavesToTheFirstServer) {
  OpenLobby();
  standin::testing::StandInProcess tournament;
  ASSERT_TRUE(tournament.Start(Launch()));
  // The room is opened before the match, since the table below names it by lobby and room id.
  ASSERT_TRUE(tournament.OpenRoom("TOURNAMENT", kRound, "tournament")) << tournament.LastControlError();
  TableInfoModel table = ClassicTable();
  table.gameMode = GameMode::TOURNAMENT;
  table.MaxPlayer = 1;
  table.WinAmount = 25000;
  // The port is known only once the second process has started, so the address is built here.
  table.PluginUrl = "127.0.0.1:" + std::to_string(tournament.Port());
  table.IsJoinRoom = true;
  table.LobbyId = "TOURNAMENT";
  table.RoomId = std::string(kRound);
  OpenMatch(table);

  const auto ended = [&] { return Match() != nullptr && Shown(Match()->tournyWinDialog.Get()); };
  ASSERT_TRUE(RunUntil(ended, 6000)) << log_.All();
  // Stops the test on an empty list, because the next line reads its first element.
  ASSERT_FALSE(Joins(tournament).empty());
  EXPECT_EQ(Joins(tournament)[0].first, "3") << "joined by the table's ids";
  EXPECT_TRUE(Joins(server_).empty());

  LGameController& match = *Match();
  EXPECT_TRUE(match.TournyPrizePoolPanel.Get()->ActiveInHierarchy());
  EXPECT_TRUE(match.TournyTotalMovePanel.Get()->ActiveInHierarchy());
  EXPECT_TRUE(match.TournyNewHighScorePanel.Get()->ActiveInHierarchy());
  // Only the start is compared, so the 25000 prize may be written with any grouping or ending.
  EXPECT_TRUE(TextOf(match.TxtTournyPrizePool).starts_with("Rs. 25")) << TextOf(match.TxtTournyPrizePool);
  EXPECT_EQ(TextOf(match.txtTournyPlayerScore), "15");
  EXPECT_EQ(TextOf(match.txtTournyHightScore), "90");
  // The name is cut to its first ten characters, space included, and followed by three dots.
  EXPECT_EQ(TextOf(match.txtTournyHightScoreName), "New High Score by Ravi Shank...");
  EXPECT_EQ(match.GetMePlayer(), nullptr) << "the own seat stood up at the end";
  TournyWinDialogController& dialog = *match.tournyWinDialog.Get();
  EXPECT_EQ(TextOf(dialog.txtYourScore), "15");
  EXPECT_EQ(TextOf(dialog.txtTopScore), "90");
  EXPECT_EQ(TextOf(dialog.txtEntryLeft), "Your Entry Left :2");

  // From here on the checks use the harness and the servers, not the match and dialog references,
  // which belong to the screen being left.
  harness_.Tap("GameCanvas/TournyWinDialog/MainPanel/btnBackToLeaderboard");
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_TRUE(tournament.WaitForReceived("LeaveRoom"));
  // Back on the default server, its user connected again before the lobby loaded.
  EXPECT_EQ(Received("ConnectUser"), 2);
}

}  // namespace
}  // namespace ludo::testing
