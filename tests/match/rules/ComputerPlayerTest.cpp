// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "match/rules/ComputerPlayer.h"
#include "tests/match/rules/RulesFixture.h"

namespace ludo {
namespace {

// Checks which pawn the computer player picks, with tables of small board situations. The single
// preferences and the whole chain are wrapped in lambdas of one type, Pick, so that a table row
// can name the function it tests. Expect places the pawns, keeps those the dice can move, calls
// the pick and compares the id of the chosen pawn, with kNone standing for a null result.
// Positions are indexes on the bot's path: -1 is the yard and 56 the end.
constexpr int kNone = -1;

using Pick = const PawnView* (*)(const std::vector<PawnView>&, int, const std::vector<int>&,
                                 const std::vector<PawnView>&);
using Pawns = const std::vector<PawnView>&;
using Path = const std::vector<int>&;

// A lambda without captures converts to a plain function pointer, which Pick requires. Parameters
// left unnamed in these wrappers are ones the wrapped function does not take.
const Pick kKill = [](Pawns pawns, int dice, Path path, Pawns opponents) {
  return GetAIPawnToKillOpponent(pawns, dice, path, opponents);
};
const Pick kFlee = [](Pawns pawns, int, Path path, Pawns opponents) {
  return GetAIInsucurePawn(pawns, path, opponents);
};
const Pick kSafeCell = [](Pawns pawns, int dice, Path, Pawns) {
  return GetAIPawnToMoveSafeCell(pawns, dice);
};
const Pick kFollow = [](Pawns pawns, int, Path path, Pawns opponents) {
  return GetAIPawnToFollowOpponent(pawns, path, opponents);
};
const Pick kChoose = [](Pawns pawns, int dice, Path path, Pawns opponents) {
  return ChooseAIPawn(pawns, dice, path, opponents);
};

// The tables fill this by position, so a new member belongs at the end or every row has to change.
struct Situation {
  const char* name;
  // The bot's pawns by id; the others wait in the yard.
  std::vector<PawnAt> pawns;
  int dice;
  // Indexes on the bot's path, in opponent order; -1 off the path.
  std::vector<int> opponents;
  // Pawn id, or kNone.
  int chosen;
};

class ComputerPlayerTest : public RulesTest {
 protected:
  void Expect(Pick pick, const Situation& entry) {
    Place(entry.pawns);
    // Kept in a named vector, because pick returns a pointer and the pawn's ID is still read
    // through it afterwards.
    const std::vector<PawnView> movable = FindMoveablePawn(pawns, entry.dice);
    const PawnView* chosen = pick(movable, entry.dice, path, Opponents(entry.opponents));
    // Compared by ID, not by place in the movable list. With three pawns at 56 and a six, the list
    // holds one pawn, and its ID is 3.
    EXPECT_EQ(chosen == nullptr ? kNone : chosen->ID, entry.chosen) << entry.name;
  }

  std::vector<int> MovableIds(const std::vector<PawnAt>& placed, int dice) {
    Place(placed);
    std::vector<int> ids;
    for (const PawnView& pawn : FindMoveablePawn(pawns, dice)) {
      ids.push_back(pawn.ID);
    }
    return ids;
  }
};

TEST_F(ComputerPlayerTest, MovablePawnsStayInsideThePathAndLeaveTheYardOnASix) {
  // A move may end exactly on 56 but not beyond: 54 + 2 = 56 is allowed, 54 + 3 = 57 is not. A
  // pawn already on 56 cannot move, and one in the yard moves only on a six.
  const struct {
    const char* name;
    std::vector<PawnAt> pawns;
    int dice;
    std::vector<int> movable;
  } cases[] = {
      {"54 cannot move 3, 53 can", {{54}, {53}, {56}, {56}}, 3, {1}},
      {"54 moves 2 into the win box", {{54}, {53}, {56}, {56}}, 2, {0, 1}},
      {"a six frees every yard pawn", {}, 6, {0, 1, 2, 3}},
      {"no six, no yard pawn", {}, 5, {}},
      {"pawn order, finished and overshooting pawns left out", {{30}, {-1}, {52}, {56}}, 6, {0, 1}},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(MovableIds(entry.pawns, entry.dice), entry.movable) << entry.name;
  }
}

TEST_F(ComputerPlayerTest, ASingleMoveIsOnePawnOrOneCellOnTheBoard) {
  // Pawns on the same board cell count as one move, pawns waiting in the yard do not. So {20},
  // {20} is single with a 3, but with a 6 the two unlisted yard pawns join in and it no longer is.
  // An empty list is not a single move.
  const struct {
    const char* name;
    std::vector<PawnAt> pawns;
    int dice;
    bool single;
  } cases[] = {
      {"one pawn", {{20}, {56}, {56}, {56}}, 3, true},
      {"one yard pawn with a six", {{56}, {56}, {56}}, 6, true},
      {"two pawns on one cell", {{20}, {20}}, 3, true},
      {"two pawns on two cells", {{20}, {21}}, 3, false},
      {"one cell and yard pawns with a six", {{20}, {20}}, 6, false},
      {"yard pawns only", {}, 6, false},
      {"nothing movable", {}, 3, false},
  };
  for (const auto& entry : cases) {
    Place(entry.pawns);
    EXPECT_EQ(IsSingleMove(FindMoveablePawn(pawns, entry.dice)), entry.single) << entry.name;
  }
}

TEST_F(ComputerPlayerTest, OpponentIndexesAreOnTheBotsPathInOpponentOrder) {
  // An opponent off the path keeps its slot as -1 instead of being dropped, so the result lines up
  // with the list of opponents.
  EXPECT_EQ(GetOpponentIndexes(path, Opponents({17, -1, 0, 50})), (std::vector<int>{17, -1, 0, 50}));
  EXPECT_TRUE(GetOpponentIndexes(path, {}).empty());
}

// A kill needs an opponent exactly on the target cell: with a 4, 20 reaches 24 and 30 reaches 34,
// and pawn 0 wins by pawn order although 34 is listed first. From the yard the target is -1 + 6 =
// 5, not the start cell 0.
TEST_F(ComputerPlayerTest, EachPreferenceOnItsOwn) {
  // An opponent 0 to 5 cells behind a pawn on an unsafe cell is a threat, and the smallest gap
  // decides: 20 - 19 = 1 beats 10 - 7 = 3. Across the start an opponent at least 48 ahead is a
  // threat as well: 50 threatens 2 but not 3. Off the path is reckoned as -1, so it reaches
  // position 4 (gap 5) but not 5 (gap 6).
  const struct {
    Pick pick;
    // Following takes the smallest gap to an opponent behind, below 5: 20 - 18 = 2 beats 30 - 27 =
    // 3. For a safe cell the pawn farthest along wins, so 18 + 3 = 21 is taken over 5 + 3 = 8.
    Situation situation;
  } cases[] = {
      {kKill, {"kill: no opponent", {{20}, {30}}, 4, {}, kNone}},
      {kKill, {"kill: the first pawn in pawn order", {{20}, {30}}, 4, {34, 24}, 0}},
      {kKill, {"kill: a yard pawn's target is 5", {{56}, {56}, {56}}, 6, {5}, 3}},
      {kKill, {"kill: a yard pawn does not aim at its start cell", {{56}, {56}, {56}}, 6, {0}, kNone}},
      {kFlee, {"flee: the pawn with the threat behind it", {{10, false}, {20, false}}, 2, {17}, 1}},
      {kFlee, {"flee: a pawn on a safe cell stays", {{10, false}, {20, true}}, 2, {17}, kNone}},
      {kFlee, {"flee: the nearest threat", {{10, false}, {20, false}}, 2, {7, 19}, 1}},
      {kFlee, {"flee: an opponent on the same cell", {{10, false}}, 2, {10}, 0}},
      {kFlee, {"flee: ahead or six behind is no threat", {{10, false}}, 2, {12, 4}, kNone}},
      {kFlee, {"flee: across the start, over a nearer threat", {{30, false}, {2, false}}, 1, {29, 50}, 1}},
      {kFlee, {"flee: across the start, the last by position", {{2, false}, {1, false}}, 1, {50}, 0}},
      {kFlee, {"flee: 47 ahead is no threat", {{3, false}}, 1, {50}, kNone}},
      {kFlee, {"flee: off the path threatens position 4", {{4, false}}, 1, {-1}, 0}},
      {kFlee, {"flee: off the path spares position 5", {{5, false}}, 1, {-1}, kNone}},
      {kSafeCell, {"safe cell: the only safe target", {{4}, {18}}, 4, {}, 0}},
      {kSafeCell, {"safe cell: the farthest of two", {{5}, {18}}, 3, {}, 1}},
      {kSafeCell, {"safe cell: none", {{10}, {20}}, 2, {}, kNone}},
      {kFollow, {"follow: no opponent", {{20}, {30}}, 1, {}, kNone}},
      {kFollow, {"follow: the smallest gap", {{20}, {30}}, 1, {27, 18}, 0}},
      {kFollow, {"follow: a gap of 5 is too far", {{20}}, 1, {15}, kNone}},
      {kFollow, {"follow: an opponent ahead is not followed", {{20}}, 1, {22}, kNone}},
      {kFollow, {"follow: off the path counts as index -1", {{3}}, 1, {-1}, 0}},
  };
  for (const auto& entry : cases) {
    Expect(entry.pick, entry.situation);
  }
}

// Each situation is built so that the preferences after the expected one would choose another pawn.
TEST_F(ComputerPlayerTest, TheChainTakesTheFirstPreferenceThatFindsAPawn) {
  // The order shown is kill, open a yard pawn, finish, flee, safe cell, follow, farthest. In
  // "finish before a safe cell" a 4 brings pawn 1 from 52 to 56, while pawn 0 could reach the safe
  // cell 8. On a tie for the farthest the lower id wins.
  const Situation cases[] = {
      {"nothing movable", {}, 3, {}, kNone},
      {"two pawns on one cell move without a choice", {{20, false}, {20, false}}, 3, {}, 0},
      {"kill before opening", {{8}}, 6, {14}, 0},
      {"a six opens a yard pawn", {{8}}, 6, {}, 1},
      {"finish before a safe cell", {{4}, {52}}, 4, {}, 1},
      {"flee before the farthest", {{10, false}, {30, false}}, 2, {7}, 0},
      {"flee across the start", {{30, false}, {2, false}}, 1, {29, 50}, 1},
      {"a safe cell before the farthest", {{5}, {30}}, 3, {}, 0},
      {"follow before the farthest", {{20}, {30}}, 2, {18}, 0},
      {"the farthest when nothing else applies", {{5}, {30}}, 2, {}, 1},
      {"the first farthest on ties", {{5}, {30}, {30}}, 2, {}, 1},
  };
  for (const Situation& entry : cases) {
    Expect(kChoose, entry);
  }
}

}  // namespace
}  // namespace ludo
