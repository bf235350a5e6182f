// SPDX-License-Identifier: MIT
// Whole local matches on the virtual clock, every step checked by the separate rules checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "match/GameScreen.h"
#include "match/LGameController.h"
#include "match/board/Cell.h"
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
  LGameController& Open(GameType type, int players, bool bots, std::uint32_t seed,
                        GameMode mode = GameMode::CLASSIC) {
    TableInfoModel table;
    table.gameType = type;
    table.gameMode = mode;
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
      checker_.Start(seats, match.tableInfo.gameMode);
      started_ = true;
    }
    switch (step.kind) {
      case PlayStep::Kind::Turn:
        checker_.Turn(step.UserId);
        // Between a move's end and the next turn the board is settled: it must hold what was reported.
        for (const LPlayerController* seat : match.GetPlayers()) {
          std::array<int, 4> pawns{};
          for (std::size_t id = 0; id < pawns.size(); ++id) {
            pawns[id] = seat->Pawns[id].Get()->Position();
          }
          checker_.Board(seat->UserId(), pawns);
        }
        break;
      case PlayStep::Kind::Roll:
        checker_.Roll(step.UserId, step.Value);
        break;
      case PlayStep::Kind::Move:
        checker_.Move(step.UserId, step.PawnId, step.From, step.To);
        break;
      case PlayStep::Kind::Bite:
        checker_.Bite(step.UserId, step.PawnId, step.From, step.To);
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

// Pass-and-play with rigged dice: before each roll the test picks the face and, after it, the pawn, so that
// pairs form on unsafe cells, opponents land on them, and pawns of two owners come to share a cell that a
// third seat then lands on. The generator's own dice almost never let a pair form (its gap filter removes
// those faces), so these are the matches where blocks and double bites happen.
class RiggedMatchTest : public MatchPlayTest, public testing::WithParamInterface<GameMode> {
 protected:
  struct Plan {
    int face = 1;
    int pawn = -1;  // none: any offered pawn
    int score = 0;
  };

  static board::Cell* CellWithId(const std::vector<board::Cell*>& path, int id) {
    const auto at =
        std::find_if(path.begin(), path.end(), [id](const board::Cell* cell) { return cell->Id() == id; });
    return at == path.end() ? nullptr : *at;
  }

  // Pawns on `cell` by owner, leaving `moving` out.
  static std::map<std::string, int> Owners(const board::Cell& cell, const board::Pawn* moving) {
    std::map<std::string, int> owners;
    for (const board::Pawn* pawn : cell.PawnList()) {
      if (pawn != moving) {
        ++owners[pawn->UserId()];
      }
    }
    return owners;
  }

  // How much a move of `pawn` from `from` (none: the yard) onto `to` sets up what the test is after.
  static int Score(const std::string& mover, const board::Pawn& pawn, const board::Cell* from,
                   const board::Cell& to) {
    int lone = 0;
    int pairs = 0;
    int own = 0;
    for (const auto& [owner, count] : Owners(to, &pawn)) {
      if (owner == mover) {
        own += count;
      } else {
        (count == 1 ? lone : pairs) += 1;
      }
    }
    // Leaving one pawn of a pair beside another owner's pawn makes a cell for a double bite.
    bool leavesPairBeside = false;
    if (from != nullptr && !from->IsSafe()) {
      const std::map<std::string, int> left = Owners(*from, &pawn);
      const auto mine = left.find(mover);
      leavesPairBeside = mine != left.end() && mine->second == 1 && left.size() >= 2;
    }
    // What the test is after, most wanted first.
    const bool unsafe = !to.IsSafe();
    const std::pair<bool, int> wanted[] = {
        {unsafe && lone >= 2, 50},                             // a double bite
        {unsafe && pairs >= 1, 40},                            // onto another owner's block
        {leavesPairBeside, 35},     {unsafe && own >= 1, 30},  // a block of its own
        {unsafe && lone == 1, 20},                             // a bite
        {from == nullptr, 10},                                 // one more pawn out
    };
    for (const auto& [applies, score] : wanted) {
      if (applies) {
        return score;
      }
    }
    return 0;
  }

  Plan Choose(LGameController& match, const LPlayerController& seat) {
    const std::vector<board::Cell*> path = match.GetPath(seat.HomePosition());
    std::vector<Plan> best;
    for (int face = 1; face <= 6; ++face) {
      for (const engine::Ref<board::Pawn>& ref : seat.Pawns) {
        const board::Pawn& pawn = *ref.Get();
        const int at = pawn.Position();
        if (pawn.IsWin() || (at == -1 && face != 6) || at + face > 56) {
          continue;
        }
        const int target = at == -1 ? 0 : at + face;
        const Plan plan{face, pawn.ID(),
                        Score(seat.UserId(), pawn, at == -1 ? nullptr : CellWithId(path, pawn.CellId()),
                              *path[static_cast<std::size_t>(target)])};
        if (!best.empty() && plan.score > best.front().score) {
          best.clear();
        }
        if (best.empty() || plan.score == best.front().score) {
          best.push_back(plan);
        }
      }
    }
    // Half the rolls are left to chance, and all of them once both were seen, so that the match moves on
    // to its end.
    const bool seenBoth = blocksMet_ > 0 && doubleBites_ > 0;
    if (best.empty() || best.front().score == 0 || seenBoth || std::bernoulli_distribution(0.5)(random_)) {
      return {std::uniform_int_distribution<int>(1, 6)(random_), -1, 0};
    }
    return best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(random_)];
  }

  // Taps the planned pawn when it is offered, else another offered pawn; false when none is.
  bool TapPawn(const LPlayerController& seat, int planned) {
    std::vector<const board::Pawn*> offered;
    for (const engine::Ref<board::Pawn>& ref : seat.Pawns) {
      if (ref.Get()->IsEnable()) {
        offered.push_back(ref.Get());
      }
    }
    std::stable_partition(offered.begin(), offered.end(),
                          [planned](const board::Pawn* pawn) { return pawn->ID() == planned; });
    for (const board::Pawn* pawn : offered) {
      if (!harness.TryTap("GameCanvas/Board/" + pawn->Owner().Name())) {
        return true;
      }
    }
    if (!offered.empty()) {
      ADD_FAILURE() << "no offered pawn of " << seat.UserId() << " takes a tap";
    }
    return false;
  }

  // Counts what the moves met: an opponent's pair on the landing cell, and two bites of one move.
  void Count(const PlayStep& step) {
    LGameController& match = *LGameController::Instance.Get();
    if (step.kind == PlayStep::Kind::Move) {
      bitesOfMove_ = 0;
      const LPlayerController* seat = match.GetPlayer(step.UserId);
      const board::Cell& to = *match.GetPath(seat->HomePosition())[static_cast<std::size_t>(step.To)];
      const board::Pawn* moving = seat->Pawns[static_cast<std::size_t>(step.PawnId)].Get();
      for (const auto& [owner, count] : Owners(to, moving)) {
        blocksMet_ += !to.IsSafe() && owner != step.UserId && count >= 2 ? 1 : 0;
      }
    } else if (step.kind == PlayStep::Kind::Bite && ++bitesOfMove_ == 2) {
      ++doubleBites_;
    }
  }

  std::mt19937 random_;
  int bitesOfMove_ = 0;
  int blocksMet_ = 0;
  int doubleBites_ = 0;
};

TEST_P(RiggedMatchTest, BlocksAndDoubleBitesFollowTheRules) {
  // The rigging makes both happen early in the match of this seed.
  constexpr std::uint32_t kSeed = 1;
  random_.seed(kSeed);
  LGameController& match = Open(GameType::LOCAL, 3, false, kSeed, GetParam());
  const engine::Subscription counts = match.Played.Subscribe([this](const PlayStep& step) { Count(step); });
  std::map<std::string, int> planned;
  for (int frame = 0; frame < kFrameLimit && !ended_; ++frame) {
    harness.FrameWithDelta(kFrame);
    for (LPlayerController* seat : match.GetActivePlayers()) {
      DiceController* dice = seat->diceController.Get();
      if (dice->Owner().GetComponent<engine::ui::Button>()->Interactable()) {
        const Plan plan = Choose(match, *seat);
        planned[seat->UserId()] = plan.pawn;
        dice->SetDiceNumber(plan.face);
        harness.Tap("GameCanvas/" + seat->Owner().Name() + "/DicePanel/Dice");
      }
      if (TapPawn(*seat, planned[seat->UserId()])) {
        break;
      }
    }
  }
  ASSERT_TRUE(ended_) << "the match did not end";
  EXPECT_EQ(Violations(), "");
  EXPECT_GT(blocksMet_, 0) << "no move landed on an opponent's pair";
  EXPECT_GT(doubleBites_, 0) << "no move bit two pawns";
}

INSTANTIATE_TEST_SUITE_P(Modes, RiggedMatchTest, testing::Values(GameMode::CLASSIC, GameMode::QUICK),
                         [](const testing::TestParamInfo<GameMode>& info) {
                           return std::string(engine::json::EnumName(info.param).value_or("mode"));
                         });

}  // namespace
}  // namespace ludo
