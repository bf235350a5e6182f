// SPDX-License-Identifier: MIT
// Whole local matches on the virtual clock, every step checked by the separate rules checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "match/GameScreen.h"
#include "match/LGameController.h"
#include "match/board/Pawn.h"
#include "match/dice/DiceController.h"
#include "match/seats/LPlayerController.h"
#include "tests/core/CoreUiFixture.h"
#include "tests/match/rules_checker/RulesChecker.h"

namespace ludo {
namespace {

// Frames of a fifth of a second: each walk step and roll still takes frames of its own, and a match is
// over in a few thousand of them.
constexpr double kFrame = 0.2;
constexpr int kFrameLimit = 200'000;

class MatchPlayTest : public CoreUiTest {
 protected:
  MatchPlayTest() {
    harness.App().RegisterScreen(std::string(Constant::SCENE_GAME), GameScreen::Builder());
    PreferenceManager::SetUserProfile(R"({"UserId":"u1","UName":"Me"})");
  }
  ~MatchPlayTest() override { engine::render::Pictures::Reset(); }

  // Opens a local match of `players` seats (0, 2 for two; 0..2 for three; 0..3 for four), bots or people.
  LGameController& Open(GameType type, int players, bool bots, std::uint32_t seed) {
    TableInfoModel table;
    table.gameType = type;
    table.MaxPlayer = players;
    std::vector<LPlayerData> seats;
    for (int seat = 0; seat < players; ++seat) {
      LPlayerData data;
      data.Pos = players == 2 ? seat * 2 : seat;
      data.UserId = seat == 0 ? "u1" : "u1" + std::to_string(seat + 1);
      data.Name = "Player" + std::to_string(seat + 1);
      data.IsBot = bots;
      seats.push_back(data);
    }
    PreferenceManager::SetTableInfo(engine::json::Write(table));
    PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
    harness.LoadScreen(Constant::SCENE_GAME);
    LGameController& match = *LGameController::Instance.Get();
    match.DiceGenerator = OfflineDiceGenerator(seed);
    steps_ = match.Played.Subscribe([this](const PlayStep& step) { Follow(step); });
    return match;
  }

  void Follow(const PlayStep& step) {
    LGameController& match = *LGameController::Instance.Get();
    if (!started_) {
      std::vector<rules::SeatRecord> seats;
      for (const LPlayerController* seat : match.GetPlayers()) {
        seats.push_back({seat->UserId(), seat->PlayerColor(), seat->Position()});
      }
      checker_.Start(seats);
      started_ = true;
    }
    switch (step.kind) {
      case PlayStep::Kind::Turn:
        checker_.Turn(step.UserId);
        break;
      case PlayStep::Kind::Roll:
        checker_.Roll(step.UserId, step.Value);
        break;
      case PlayStep::Kind::Move:
        checker_.Move(step.UserId, step.PawnId, step.From, step.To);
        break;
      case PlayStep::Kind::Bite:
        checker_.Bite(step.UserId, step.PawnId, step.From);
        break;
      case PlayStep::Kind::Rank:
        checker_.Rank(step.UserId, step.Value);
        ranks_.push_back(step.Value);
        break;
      case PlayStep::Kind::End:
        checker_.End();
        ended_ = true;
        break;
    }
  }

  std::string Violations() const {
    std::string all;
    for (const std::string& violation : checker_.Violations()) {
      all += violation + "\n";
    }
    return all;
  }

  engine::testing::FakePictures& pictures =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  rules::RulesChecker checker_;
  engine::Subscription steps_;
  bool started_ = false;
  bool ended_ = false;
  std::vector<int> ranks_;
};

class ComputerMatchTest : public MatchPlayTest, public testing::WithParamInterface<int> {};

TEST_P(ComputerMatchTest, SeededMatchesPlayToTheEndByTheRules) {
  const int players = GetParam();
  // Four seats take twice as long as two: fewer seeds keep the run within its time.
  const std::uint32_t seeds = players == 4 ? 1 : 2;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE(testing::Message() << players << " seats, seed " << seed);
    checker_ = {};
    started_ = ended_ = false;
    ranks_.clear();
    Open(GameType::COMPUTER, players, true, seed);
    for (int frame = 0; frame < kFrameLimit && !ended_; ++frame) {
      harness.FrameWithDelta(kFrame);
    }
    ASSERT_TRUE(ended_) << "the match did not end";
    EXPECT_EQ(Violations(), "");
    std::sort(ranks_.begin(), ranks_.end());
    std::vector<int> expected(static_cast<std::size_t>(players));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(ranks_, expected) << "every seat ranked once";
  }
}

INSTANTIATE_TEST_SUITE_P(Seats, ComputerMatchTest, testing::Values(2, 3, 4));

TEST_F(MatchPlayTest, APassAndPlayMatchIsPlayedByTappingDiceAndPawns) {
  LGameController& match = Open(GameType::LOCAL, 2, false, 7);
  int taps = 0;
  for (int frame = 0; frame < kFrameLimit && !ended_; ++frame) {
    harness.FrameWithDelta(kFrame);
    for (LPlayerController* seat : match.GetActivePlayers()) {
      DiceController* dice = seat->diceController.Get();
      const std::string name = "GameCanvas/" + seat->Owner().Name();
      if (dice != nullptr && dice->Owner().GetComponent<engine::ui::Button>()->Interactable()) {
        harness.Tap(name + "/DicePanel/Dice");
        ++taps;
      }
      for (const engine::Ref<board::Pawn>& pawn : seat->Pawns) {
        if (pawn.Get()->IsEnable()) {
          harness.Tap("GameCanvas/Board/" + pawn.Get()->Owner().Name());
          ++taps;
          break;
        }
      }
    }
  }
  ASSERT_TRUE(ended_);
  EXPECT_EQ(Violations(), "");
  EXPECT_GT(taps, 50);
}

}  // namespace
}  // namespace ludo
