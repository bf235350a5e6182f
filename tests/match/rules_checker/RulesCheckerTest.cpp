// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/rules_checker/RulesChecker.h"

namespace ludo::rules {
namespace {

using Seats = std::vector<SeatRecord>;
using Texts = std::vector<std::string>;

// Red starts on track cell 0, green on 13, yellow on 26.
const Seats kTwo = {{"u1", PinColor::red, 0}, {"u2", PinColor::green, 1}};
// The third seat is needed where play goes on after one seat has finished, and where one cell
// holds lone pawns of two opponents.
const Seats kThree = {{"u1", PinColor::red, 0}, {"u2", PinColor::green, 1}, {"u3", PinColor::yellow, 2}};

// A match written as "T u" (turn), "R u v" (roll), "M u pawn from to", "B u pawn from [to]" (bite; to
// the yard, -1, when `to` is left out), "K u rank", "P u p0 p1 p2 p3" (the board's pawns) and "E" (end),
// separated by semicolons.
Texts Check(const Seats& seats, const std::string& script, GameMode mode = GameMode::CLASSIC) {
  // A fresh checker for every script, so no board or fault carries over from one case to the next.
  RulesChecker checker;
  checker.Start(seats, mode);
  std::istringstream steps(script);
  for (std::string step; std::getline(steps, step, ';');) {
    std::istringstream in(step);
    std::string kind, user;
    // A number left out of a step keeps the value set here, because reading at the end of the text
    // fails before it writes. "B u2 0 4" therefore calls Bite with to = -1, the yard.
    int a = 0, b = 0, c = -1, d = 0;
    // The scripts often end in "; ", which leaves a blank last piece; it has no kind and is
    // skipped.
    if (!(in >> kind))
      continue;
    in >> user >> a >> b >> c >> d;
    // A letter that matches no branch fails the test, so a typing error in a script cannot pass as
    // a step without faults.
    if (kind == "T")
      checker.Turn(user);
    else if (kind == "R")
      checker.Roll(user, a);
    else if (kind == "M")
      checker.Move(user, a, b, c);
    else if (kind == "B")
      checker.Bite(user, a, b, c);
    else if (kind == "P")
      checker.Board(user, {a, b, c, d});
    else if (kind == "K")
      checker.Rank(user, a);
    else if (kind == "E")
      checker.End();
    else
      ADD_FAILURE() << "unknown step " << step;
  }
  return checker.Violations();
}

// `mover` takes a pawn out of the yard with a six and walks it to `target` in steps of at most five while
// the seats in `passers`, pawns all at home, roll ones and cannot move. A walk that ends short of the win
// box leaves the turn with `mover` again; one that reaches it ends on the win box's extra turn.
std::string Walk(const std::string& mover, int pawn, int target, const Texts& passers) {
  const std::string p = std::to_string(pawn);
  // The six that brings the pawn out earns another turn, so the loop can begin with `mover` again
  // and no passer in between.
  std::string script = "T " + mover + "; R " + mover + " 6; M " + mover + " " + p + " -1 0; ";
  for (int at = 0; at < target;) {
    // Staying at five or less avoids extra turns and runs of sixes. To 55 the walk takes eleven
    // fives; to 56 it adds a last step of 1.
    const int step = std::min(5, target - at);
    script += "T " + mover + "; R " + mover + " " + std::to_string(step) + "; M " + mover + " " + p + " " +
              std::to_string(at) + " " + std::to_string(at + step) + "; ";
    at += step;
    // Reaching 56 gives `mover` the next turn, so passers' turns here would be reported as faults.
    if (at != 56) {
      for (const auto& passer : passers)
        script += "T " + passer + "; R " + passer + " 1; ";
    }
  }
  return script;
}

// The first three walks end on the win box's extra turn, which the next walk's opening "T" uses
// up. After the fourth, the seat has finished and its rank is due, but the script gives none: the
// caller adds the "K" step or leaves it out on purpose.
std::string Finish(const std::string& mover, const Texts& passers) {
  std::string script;
  for (int pawn = 0; pawn < 4; ++pawn)
    script += Walk(mover, pawn, 56, passers);
  return script;
}

// One row of a table. The violations are the whole list expected, in the order they are reported;
// an empty list means the script must pass without a fault.
struct Case {
  const char* name;
  Seats seats;
  std::string script;
  Texts violations;
  GameMode mode = GameMode::CLASSIC;
};

// Compares complete lists, so the steps that only set up a case have to keep the rules as well:
// one stray fault in them breaks the row.
void RunCases(const std::vector<Case>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(Check(c.seats, c.script, c.mode), c.violations) << c.name;
}

// u1's pawn 0 stands on track cell 5; u2's pawn 0 on cell 17 (path 4) and pawn 1 on its start cell 13,
// and it is u1's turn.
const std::string kOpened =
    "T u1; R u1 6; M u1 0 -1 0; T u1; R u1 5; M u1 0 0 5; "
    "T u2; R u2 6; M u2 0 -1 0; T u2; R u2 6; M u2 1 -1 0; T u2; R u2 4; M u2 0 0 4; T u1; ";

// With all pawns in the yard a roll of 3 moves nothing, so these scripts can pass the turn right
// after it without a report. After a six, a pawn has to come out first.
TEST(RulesCheckerTest, WhoRollsAndWhen) {
  RunCases({
      {"first turn goes to the first seat in order of play", kTwo, "T u2", {"turn went to u2, expected u1"}},
      {"seats take turns", kTwo, "T u1; R u1 3; T u2; R u2 2; T u1", {}},
      {"roll by another seat", kTwo, "T u1; R u2 3", {"seat u2 rolled out of turn"}},
      {"second roll in one turn", kTwo, "T u1; R u1 3; R u1 4", {"seat u1 rolled out of turn"}},
      {"not a dice face", kTwo, "T u1; R u1 7", {"u1 rolled 7, not a dice face"}},
      {"turn passes without a roll", kTwo, "T u1; T u2", {"u1's turn ended without a roll"}},
      {"unearned extra turn",
       kTwo,
       "T u1; R u1 3; T u1",
       {"u1 got an extra turn without a six, a bite or the win box"}},
      {"a six that moves earns another turn", kTwo, "T u1; R u1 6; M u1 0 -1 0; T u1", {}},
      {"no extra turn after a six",
       kTwo,
       "T u1; R u1 6; M u1 0 -1 0; T u2",
       {"no extra turn for u1 after a six"}},
      {"observation after the end",
       kTwo,
       "E; T u1",
       {"match ended with 2 seats still playing", "match ended with ranks missing: u1, u2",
        "turn after the match ended"}},
  });
}

TEST(RulesCheckerTest, ThirdSixEndsTheTurnWithoutAMove) {
  // Two sixes move pawn 0 to 0 and then to 6; the third is rolled but not played. The pawn
  // therefore still stands on 6 when the last row moves it to 12, and that six counts as the first
  // of a new run.
  const std::string twoSixes = "T u1; R u1 6; M u1 0 -1 0; T u1; R u1 6; M u1 0 0 6; T u1; R u1 6; ";
  RunCases({
      {"third six passes the turn", kTwo, twoSixes + "T u2", {}},
      {"move after a third six", kTwo, twoSixes + "M u1 0 6 12", {"u1 moved after a third six"}},
      {"play on after a third six", kTwo, twoSixes + "T u1", {"u1 played on after a third six"}},
      {"sixes count afresh on the next turn",
       kTwo,
       twoSixes + "T u2; R u2 3; T u1; R u1 6; M u1 0 6 12; T u1",
       {}},
  });
}

TEST(RulesCheckerTest, WhichPawnMovesAndWhereItLands) {
  // Ends between roll and move: pawn 0 stands on its start cell with a 4 to play, and the other
  // three cannot leave the yard.
  const std::string opened = "T u1; R u1 6; M u1 0 -1 0; T u1; R u1 4; ";
  // Ends after u2's turn, one cell short of the win box, so a row must open with "T u1".
  const std::string at55 = Walk("u1", 0, 55, {"u2"});
  // From 55 only a 1 fits, so after a roll of 2 no pawn can move and the turn passes. The
  // overshooting row first brings pawn 1 out with a six: without a pawn able to move 3, the
  // checker would report that nothing could move and not the overshoot.
  RunCases({
      {"yard pawn enters on its start cell", kTwo, opened + "M u1 0 0 4", {}},
      {"yard pawn enters beyond its start cell",
       kTwo,
       "T u1; R u1 6; M u1 0 -1 6",
       {"pawn 0 of u1 entered at path index 6, not at its start cell"}},
      {"yard pawn without a six",
       kTwo,
       opened + "M u1 1 -1 0",
       {"pawn 1 of u1 left the yard on a roll of 4"}},
      {"wrong distance", kTwo, opened + "M u1 0 0 3", {"pawn 0 of u1 moved 3 for a roll of 4"}},
      {"wrong starting cell", kTwo, opened + "M u1 0 2 4", {"pawn 0 of u1 moved from 2 but stood on 0"}},
      {"move with nothing movable",
       kTwo,
       "T u1; R u1 4; M u1 0 -1 0",
       {"u1 moved though no pawn could move for a roll of 4"}},
      {"movable pawn left unmoved",
       kTwo,
       opened + "T u2",
       {"no move by u1 for a roll of 4 though pawn 0 could move"}},
      {"two moves for one roll",
       kTwo,
       "T u1; R u1 6; M u1 0 -1 0; M u1 1 -1 0",
       {"u1 moved twice for one roll"}},
      {"move out of turn", kTwo, "T u1; R u1 6; M u2 0 -1 0", {"u2 moved out of turn"}},
      {"no pawn of that id", kTwo, "T u1; R u1 6; M u1 4 -1 0", {"u1 has no pawn 4"}},
      {"pawn near the win box cannot overshoot, turn passes", kTwo, at55 + "T u1; R u1 2; T u2", {}},
      {"overshooting the win box",
       kTwo,
       at55 + "T u1; R u1 6; M u1 1 -1 0; T u1; R u1 3; M u1 0 55 58",
       {"pawn 0 of u1 moved 3 from 55, past the win box"}},
      {"reaching the win box earns another turn", kTwo, at55 + "T u1; R u1 1; M u1 0 55 56; T u1", {}},
      {"no extra turn after the win box",
       kTwo,
       at55 + "T u1; R u1 1; M u1 0 55 56; T u2",
       {"no extra turn for u1 after reaching the win box"}},
  });
}

TEST(RulesCheckerTest, LoneOpponentsOnAnUnsafeLandingCellAreBitten) {
  // u1 on 11 after a six; then u1 moves on to 17 (u2's lone pawn 0) or 13 (u2's start cell, pawn 1).
  const std::string at11 = kOpened + "R u1 6; M u1 0 5 11; T u1; ";
  // Red's path index equals the track cell, and u2's pawn on index 4 stands on 13 + 4 = 17. This
  // is u1's second six in a row, still below the limit of three.
  const std::string onto17 = at11 + "R u1 6; M u1 0 11 17; ";
  // Cell 13 is a multiple of 13 and so a safe cell; the roll of 2 keeps a six from earning the
  // turn, which passes to u2.
  const std::string onto13 = at11 + "R u1 2; M u1 0 11 13; ";
  // u1 on 14, u2's pawn 0 on 18: a roll of 4 bites without a six.
  const std::string biteOnFour =
      at11 + "R u1 3; M u1 0 11 14; T u2; R u2 1; M u2 0 4 5; T u1; R u1 4; M u1 0 14 18; B u2 0 5; ";
  // u2's pawns 0 and 1 both on cell 17, u1 lands there.
  const std::string ontoPair =
      at11 + "R u1 1; M u1 0 11 12; T u2; R u2 4; M u2 1 0 4; T u1; R u1 5; M u1 0 12 17; ";
  // Landing on 17 with a six earns another turn with or without a bite, so the rows about the turn
  // earned by biting use biteOnFour: 14 + 4 = 18, where u2's pawn stands on index 5. In the yard
  // row, u2's final six would be reported as a wrong starting cell if the bite had not moved the
  // pawn back.
  RunCases({
      {"bite and extra turn", kTwo, onto17 + "B u2 0 4; T u1", {}},
      {"bitten pawn is back in the yard",
       kTwo,
       onto17 + "B u2 0 4; T u1; R u1 2; M u1 0 17 19; T u2; R u2 6; M u2 0 -1 0",
       {}},
      {"bite missing", kTwo, onto17 + "T u1", {"bite missing: u2 pawn 0 on track cell 17"}},
      {"bite on a non-six earns another turn", kTwo, biteOnFour + "T u1", {}},
      {"no extra turn after a bite", kTwo, biteOnFour + "T u2", {"no extra turn for u1 after a bite"}},
      {"no bite on a safe cell", kTwo, onto13 + "T u2", {}},
      {"bite on a safe cell",
       kTwo,
       onto13 + "B u2 1 0; T u2",
       {"bite on safe cell: u2 pawn 1 on track cell 13"}},
      {"two pawns guard each other", kTwo, ontoPair + "T u2", {}},
      {"bite of a guarded pawn",
       kTwo,
       ontoPair + "B u2 0 4; T u2",
       {"bite of u2 pawn 0 on track cell 17, guarded by another pawn of u2"}},
      {"bite away from the landing cell",
       kTwo,
       onto17 + "B u2 0 4; B u2 1 0; T u1",
       {"bite of u2 pawn 1 away from the landing cell"}},
      {"bite of the mover's own pawn", kTwo, onto17 + "B u1 0 17", {"u1 bit its own pawn 0"}},
      {"bite without a move", kTwo, kOpened + "B u2 0 4", {"bite of u2 pawn 0 without a move"}},
  });
}

TEST(RulesCheckerTest, TheModeSendsABittenPawnToItsYardOrItsStartCell) {
  // The steps are the same for each mode, so a row differs only in the mode, in where the bite is
  // said to send the pawn and in what follows.
  const std::string onto17 = kOpened + "R u1 6; M u1 0 5 11; T u1; R u1 6; M u1 0 11 17; ";
  // The bites spell out their last number here, since leaving it out would mean the yard. The "P"
  // steps confirm the stored index: in QUICK, u2's pawns 0 and 1 both end up on index 0.
  RunCases({
      {"CLASSIC: to the yard", kTwo, onto17 + "B u2 0 4 -1; T u1; P u2 -1 0 -1 -1", {}},
      {"DICE_TURBO: to the yard", kTwo, onto17 + "B u2 0 4 -1; T u1", {}, GameMode::DICE_TURBO},
      {"QUICK: to the start cell", kTwo, onto17 + "B u2 0 4 0; T u1; P u2 0 0 -1 -1", {}, GameMode::QUICK},
      {"TOURNAMENT: to the start cell", kTwo, onto17 + "B u2 0 4 0; T u1", {}, GameMode::TOURNAMENT},
      {"QUICK: a pawn sent to the yard",
       kTwo,
       onto17 + "B u2 0 4 -1; T u1",
       {"u2 pawn 0 bitten to -1, expected its start cell (0)"},
       GameMode::QUICK},
      {"CLASSIC: a pawn sent to the start cell",
       kTwo,
       onto17 + "B u2 0 4 0; T u1",
       {"u2 pawn 0 bitten to 0, expected its yard (-1)"}},
      // From its start cell the pawn moves on without a six.
      {"QUICK: the bitten pawn plays on from its start cell",
       kTwo,
       onto17 + "B u2 0 4 0; T u1; R u1 1; M u1 0 17 18; T u2; R u2 3; M u2 0 0 3",
       {},
       GameMode::QUICK},
  });
}

TEST(RulesCheckerTest, TheBoardIsCheckedAgainstWhatWasReported) {
  // u2's lone pawn on track cell 17 is due to be bitten here, which lets a row report one place
  // for it and show another on the board.
  const std::string onto17 = kOpened + "R u1 6; M u1 0 5 11; T u1; R u1 6; M u1 0 11 17; ";
  // In the QUICK row the same board is shown twice but named once, because the checker takes over
  // the shown index after the first difference.
  RunCases({
      {"board as reported", kTwo, kOpened + "P u1 5 -1 -1 -1; P u2 4 0 -1 -1", {}},
      {"a pawn elsewhere", kTwo, kOpened + "P u2 4 1 -1 -1", {"board: u2 pawn 1 stands on 1, reported on 0"}},
      {"a bite reported to the yard, the pawn on its start cell",
       kTwo,
       onto17 + "B u2 0 4 -1; T u1; P u2 0 0 -1 -1; P u2 0 0 -1 -1",
       {"u2 pawn 0 bitten to -1, expected its start cell (0)",
        "board: u2 pawn 0 stands on 0, reported on -1"},
       GameMode::QUICK},
      {"unknown seat", kTwo, "P u9 -1 -1 -1 -1", {"board shows unknown seat u9"}},
  });
}

TEST(RulesCheckerTest, EveryLoneOpponentOnTheCellIsBitten) {
  // Track cell 27: u3 (yellow) makes a pair there that u2 (green) cannot bite, then moves one pawn on,
  // leaving one pawn of each; u1 (red) lands there with a six.
  const std::string onto27 =
      "T u1; R u1 6; M u1 0 -1 0; T u1; R u1 6; M u1 0 0 6; T u1; R u1 5; M u1 0 6 11; "
      "T u2; R u2 6; M u2 0 -1 0; T u2; R u2 4; M u2 0 0 4; "
      "T u3; R u3 6; M u3 0 -1 0; T u3; R u3 6; M u3 1 -1 0; T u3; R u3 1; M u3 0 0 1; "
      "T u1; R u1 5; M u1 0 11 16; T u2; R u2 5; M u2 0 4 9; T u3; R u3 1; M u3 1 0 1; "
      "T u1; R u1 5; M u1 0 16 21; T u2; R u2 5; M u2 0 9 14; T u3; R u3 2; M u3 1 1 3; "
      "T u1; R u1 6; M u1 0 21 27; ";
  // u1 on index 27, u2 on 13 + 14 and u3 on 26 + 1 share track cell 27, which is neither a start
  // nor a star cell. The first row reports u3 before u2, although the seats play the other way
  // round: the order of the bites does not matter.
  RunCases({
      {"both bitten", kThree, onto27 + "B u3 0 1; B u2 0 14; T u1", {}},
      {"one of two bites missing",
       kThree,
       onto27 + "B u2 0 14; T u1",
       {"bite missing: u3 pawn 0 on track cell 27"}},
  });
}

TEST(RulesCheckerTest, RanksInFinishingOrderAndTheEnd) {
  // Stops right after u1's fourth pawn reaches the win box, with the rank still owed, so the rows
  // can give it, give a wrong one or leave it out.
  const std::string u1Done = Finish("u1", {"u2"});
  // Both passers roll in seat order between u1's steps; with one of them left out, the turn order
  // itself would be reported.
  const std::string u1DoneOfThree = Finish("u1", {"u2", "u3"}) + "K u1 1; ";
  // With two seats, u2 is the last one playing once u1 has finished, so its rank of 2 is accepted
  // even where u1 got none or a wrong one. With three seats, the turn after u3 belongs to u2, as
  // u1 is skipped; u2's own finish then leaves u3 to take rank 3 without finishing.
  RunCases({
      {"two seats: the finisher wins, the other is last", kTwo, u1Done + "K u1 1; K u2 2; E", {}},
      {"finisher without a rank",
       kTwo,
       u1Done + "K u2 2; E",
       {"u1 finished without a rank", "match ended with ranks missing: u1"}},
      {"wrong rank", kTwo, u1Done + "K u1 2; K u2 2; E", {"u1 got rank 2, expected rank 1"}},
      {"last seat's rank missing", kTwo, u1Done + "K u1 1; E", {"match ended with ranks missing: u2"}},
      {"play goes on with one seat left",
       kTwo,
       u1Done + "K u1 1; T u2",
       {"turn for u2 with one seat left; the match should have ended"}},
      {"rank before finishing",
       kTwo,
       "T u1; R u1 3; K u1 1",
       {"u1 ranked before all its pawns reached the win box"}},
      {"three seats: finished seat is skipped, ranks 1 2 3",
       kThree,
       u1DoneOfThree + Finish("u2", {"u3"}) + "K u2 2; K u3 3; E",
       {}},
      {"turn for a finished seat",
       kThree,
       u1DoneOfThree + "T u2; R u2 1; T u3; R u3 1; T u1",
       {"turn for u1, who has finished"}},
      {"end with two seats playing",
       kThree,
       u1DoneOfThree + "E",
       {"match ended with 2 seats still playing", "match ended with ranks missing: u2, u3"}},
  });
}

TEST(RulesCheckerTest, StartNeedsDistinctSeats) {
  RulesChecker checker;
  // Both seats are red. The seats are checked in order of play, so u1 is taken first and u2 is the
  // one named.
  checker.Start({{"u1", PinColor::red, 0}, {"u2", PinColor::red, 1}});
  // The match did not start, so this turn is refused for that reason, although u1 itself was a
  // valid seat.
  checker.Turn("u1");
  EXPECT_EQ(checker.Violations(), (Texts{"seat u2 has a repeated or unknown id, colour or position",
                                         "turn before the match started"}));
}

}  // namespace
}  // namespace ludo::rules
