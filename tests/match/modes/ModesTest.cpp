// SPDX-License-Identifier: MIT
// The Timer and tournament modes on "_Game": points, the clock's warning, the game-over banner, the
// tournament panels, the high score and the tournament's end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GameScreen.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/modes/GameOverController.h"
#include "match/modes/GameTimer.h"
#include "match/modes/TimerEffect.h"
#include "match/modes/TournyWinDialogController.h"
#include "match/seats/LPlayerController.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEndDialog = "GameCanvas/TournyWinDialog";

LPlayerData Seat(std::string userId, int pos) {
  LPlayerData data;
  data.UserId = std::move(userId);
  data.Pos = pos;
  data.Name = "Player";
  data.state = PlayerState::ACTIVE;
  return data;
}

PlayerPointsDataModel Points(std::string userId, int points) {
  PlayerPointsDataModel entry;
  entry.UserId = std::move(userId);
  entry.Points = points;
  return entry;
}

// A two-seat match of the mode (u1 the own seat), laid out as the screen builds it; the seats are applied
// as the server's event 5 would.
class ModesTest : public CoreUiTest {
 protected:
  ModesTest() {
    harness.App().RegisterScreen(std::string(Constant::SCENE_GAME), GameScreen::Builder());
    harness.App().RegisterScreen(std::string(Constant::SCENE_LOBBY), [](engine::App&) {});
    PreferenceManager::SetUserProfile(R"({"UserId":"u1","UName":"Me"})");
  }
  ~ModesTest() override { engine::render::Pictures::Reset(); }

  // A local table, so that nothing is joined, played in `mode`.
  LGameController& Open(GameMode mode) {
    TableInfoModel table;
    table.gameType = GameType::LOCAL;
    table.MaxPlayer = 2;
    PreferenceManager::SetTableInfo(engine::json::Write(table));
    PreferenceManager::SetPlayersGameData("[]");
    harness.LoadScreen(Constant::SCENE_GAME);
    harness.Seconds(LGameController::kLocalRecordsDelay + 0.05);
    LGameController& match = *LGameController::Instance.Get();
    match.tableInfo.gameMode = mode;
    match.SetPlayersData({Seat("u1", 0), Seat("u12", 2)});
    harness.Frames(2);
    return match;
  }

  // The floating +N copies showing now, by their texts.
  static std::vector<std::string> Floating(const LGameController& match) {
    std::vector<std::string> texts;
    const engine::Object* panel = match.TournyTotalMovePanel.Get();
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
      const engine::Object& child = panel->Child(i);
      if (child.Name() == "TournyScoreEffect" && child.ActiveSelf()) {
        texts.push_back(child.GetComponent<engine::ui::Text>()->text);
      }
    }
    return texts;
  }

  long Played(std::string_view clip) const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [&](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == clip;
    });
  }

  static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text.Get()->text; }

  engine::testing::FakePictures& pictures =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
};

struct FloatCase {
  const char* what;
  bool fromBackground;
  std::vector<int> scores;
  std::vector<std::string> floats;
  std::string shown;
};

// Only a rise floats, by how much it rose; the first update after a return from the background floats
// nothing, the next one does again.
TEST_F(ModesTest, TheOwnTournamentScoreFloatsOnlyItsRises) {
  const std::vector<FloatCase> cases = {
      {"12 then 15", false, {12, 15}, {"+12", "+3"}, "15"},
      {"a score of 0", false, {0}, {}, "0"},
      {"a fall", false, {15, 12}, {"+15"}, "12"},
      {"no change", false, {15, 15}, {"+15"}, "15"},
      {"back from the background", true, {12, 15}, {"+3"}, "15"},
  };
  for (const FloatCase& test : cases) {
    SCOPED_TRACE(test.what);
    LGameController& match = Open(GameMode::TOURNAMENT);
    match.TournyDefaultInit();
    match.IsAppFromBackground = test.fromBackground;
    std::vector<std::string> floats;
    for (const int score : test.scores) {
      match.SetPlayerScore({Points("u1", score)});
      harness.Frames(1);
      const std::vector<std::string> now = Floating(match);
      floats.insert(floats.end(), now.begin(), now.end());
      harness.Seconds(3);
      EXPECT_TRUE(Floating(match).empty()) << "each +N goes after 2.5 s";
    }
    EXPECT_EQ(floats, test.floats);
    EXPECT_EQ(TextOf(match.txtTournyPlayerScore), test.shown);
    EXPECT_EQ(TextOf(match.GetHomePanel(0)->txtScore), test.shown);
    EXPECT_FALSE(match.IsAppFromBackground);
  }
}

// A Timer match shows each seat's points on its own home panel; the tournament's own score is not laid
// out there, so no seat feeds it or its +N.
TEST_F(ModesTest, TimerPointsGoToEachSeatsHomePanelOnly) {
  LGameController& match = Open(GameMode::CLASSICFIXTIME);
  match.SetPlayerScore({Points("u1", 10), Points("u12", 25), Points("u99", 40)});
  harness.Frames(1);
  EXPECT_EQ(TextOf(match.GetHomePanel(0)->txtScore), "10");
  EXPECT_EQ(TextOf(match.GetHomePanel(2)->txtScore), "25");
  EXPECT_EQ(match.LastScore, 0);
  EXPECT_EQ(TextOf(match.txtTournyPlayerScore), "0");
  EXPECT_TRUE(Floating(match).empty());
  EXPECT_FALSE(match.TournyTotalMovePanel.Get()->ActiveSelf());
}

// Event 26 shows the clock; its warning is one banner and one WARNING; event 32 shows "Game Over" for 2 s.
TEST_F(ModesTest, TheClocksWarningIsOneBannerAndOneSoundThenGameOver) {
  LGameController& match = Open(GameMode::CLASSICFIXTIME);
  GameTimerModel clock;
  clock.UtcTime.value = std::chrono::sys_days{std::chrono::year{2026} / 12 / 27};
  clock.EndUtcTime.value = clock.UtcTime.value + 62s;
  match.SetTimer(clock);
  harness.Frames(1);
  ASSERT_TRUE(match.TimerPanel.Get()->Owner().ActiveSelf());
  EXPECT_EQ(TextOf(match.TimerPanel.Get()->TxtTimer), "01:01");
  EXPECT_FALSE(match.timerEffect.Get()->Owner().ActiveSelf());
  harness.Seconds(1.5);
  EXPECT_EQ(Played("Warning"), 1);
  EXPECT_TRUE(match.timerEffect.Get()->Owner().ActiveSelf());
  harness.Seconds(4);
  EXPECT_FALSE(match.timerEffect.Get()->Owner().ActiveSelf()) << "the banner goes after about 3.7 s";
  harness.Seconds(60);
  EXPECT_EQ(TextOf(match.TimerPanel.Get()->TxtTimer), "00:00");
  EXPECT_EQ(Played("Warning"), 1);

  match.ShowGameOver();
  harness.Frames(1);
  EXPECT_TRUE(match.GameOverPanel.Get()->Owner().ActiveSelf());
  harness.Seconds(2.1);
  EXPECT_FALSE(match.GameOverPanel.Get()->Owner().ActiveSelf());
}

TEST_F(ModesTest, TheTournamentPanelsStartAtZeroAndShowTheHighScore) {
  LGameController& match = Open(GameMode::TOURNAMENT);
  EXPECT_FALSE(match.TournyPrizePoolPanel.Get()->ActiveSelf()) << "outside a tournament's start";
  match.TournyDefaultInit();
  EXPECT_TRUE(match.TournyPrizePoolPanel.Get()->ActiveSelf());
  EXPECT_TRUE(match.TournyTotalMovePanel.Get()->ActiveSelf());
  EXPECT_TRUE(match.TournyNewHighScorePanel.Get()->ActiveSelf());
  EXPECT_EQ(TextOf(match.TxtTournyPrizePool), "Rs. 0");
  EXPECT_EQ(TextOf(match.txtTournyTotalMove), "0");
  EXPECT_EQ(TextOf(match.txtTournyPlayerScore), "0");
  EXPECT_EQ(TextOf(match.txtTournyHightScore), "0");
  EXPECT_EQ(TextOf(match.txtTournyHightScoreName), "New High Score by ");
  match.SetTournyTotalMove(12);
  EXPECT_EQ(TextOf(match.txtTournyTotalMove), "12");

  pictures.AddSprite("default/User/3");
  pictures.AddSprite("default/User/user-profile");
  const std::vector<std::pair<std::string, std::string>> holders = {{"3", "default/User/3"},
                                                                    {"../x", "default/User/user-profile"}};
  for (const auto& [picture, path] : holders) {
    TournyTopPlayerInfo top;
    top.Name = "Asha Kumari Sharma";
    top.PicUrl = picture;
    top.Score = 90;
    match.SetHighScorePlayerInfo(top);
    harness.Frames(1);
    EXPECT_EQ(TextOf(match.txtTournyHightScoreName), "New High Score by Asha Kumar...");
    EXPECT_EQ(TextOf(match.txtTournyHightScore), "90");
    EXPECT_EQ(match.ImgTournyHightScoreUserImage.Get()->sprite->path, path) << picture;
  }
}

// The end empties the own seat and shows the result; a second end, with no seat left to empty, still
// shows it; the button leaves the match.
TEST_F(ModesTest, TheTournamentEndStandsTheOwnSeatUpOnceAndShowsTheResult) {
  LGameController& match = Open(GameMode::TOURNAMENT);
  TournyGameEndData end;
  end.YourScore = 45;
  end.TopScore = 90;
  end.EntryLeft = 2;
  match.SetGameEndData(end);
  harness.Seconds(0.5);
  EXPECT_FALSE(match.GetPlayer({}, 0)->IsPlayer()) << "the own seat stood up";
  EXPECT_EQ(match.GetMePlayer(), nullptr);
  TournyWinDialogController& dialog = *match.tournyWinDialog.Get();
  EXPECT_TRUE(dialog.Owner().ActiveSelf());
  EXPECT_EQ(TextOf(dialog.txtYourScore), "45");
  EXPECT_EQ(TextOf(dialog.txtTopScore), "90");
  EXPECT_EQ(TextOf(dialog.txtEntryLeft), "Your Entry Left :2");
  EXPECT_EQ(Played("WinPlayer"), 1);

  end.EntryLeft = 1;
  match.SetGameEndData(end);
  harness.Seconds(0.5);
  EXPECT_TRUE(dialog.Owner().ActiveSelf());
  EXPECT_EQ(TextOf(dialog.txtEntryLeft), "Your Entry Left :1");
  EXPECT_TRUE(match.GetPlayer("u12") != nullptr) << "the other seat stays";

  harness.Tap(std::string(kEndDialog) + "/MainPanel/btnBackToLeaderboard");
  harness.Frames(2);
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_LOBBY);
}

}  // namespace
}  // namespace ludo
