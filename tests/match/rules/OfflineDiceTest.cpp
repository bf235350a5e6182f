// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "match/rules/OfflineDice.h"
#include "tests/match/rules/RulesFixture.h"

namespace ludo {
namespace {

// Checks the weighted dice of a local game: the filter that takes out faces, the list each
// situation draws from, and the record kept for each seat. A roll looks at the seat's entry in
// TurnSixCountList and at its pawns, draws a face and updates the entry, so each roll can change
// the odds of the next. For that reason the tests preset or clear the list before they measure.
// The seed is fixed, so a run repeats the same draws.
constexpr std::uint32_t kSeed = 20240611;
// A face weighs as much as the number of times it is listed. Sixes are 7 of 12 here, 5 of 10 in
// kListA, 3 of 8 in kListB, 2 of 7 in kListC and 1 of 11 in kListD.
const std::vector<int> kOpenList = {6, 6, 4, 6, 5, 6, 6, 1, 6, 2, 3, 6};
const std::vector<int> kListA = {6, 4, 6, 5, 6, 1, 6, 2, 3, 6};
const std::vector<int> kListB = {1, 6, 2, 4, 6, 5, 3, 6};
const std::vector<int> kListC = {2, 6, 5, 1, 4, 6, 3};
const std::vector<int> kListD = {1, 2, 1, 3, 2, 4, 3, 5, 4, 6, 5};
// The 4 stands here twice, so the filter has to remove every copy of a face and not just the
// first.
const std::vector<int> kAllFaces = {1, 2, 3, 4, 5, 6, 4};

// Long runs would write a line a roll.
class QuietLog {
 public:
  // SetLogSink hands back the sink it replaces. Restoring that one in the destructor also works
  // when an ASSERT leaves the test early.
  QuietLog() : previous_(engine::SetLogSink({})) {}
  ~QuietLog() { engine::SetLogSink(previous_); }
  // A copy would put the old sink back a second time, at the end of its own life.
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  engine::LogSink previous_;
};

class OfflineDiceTest : public RulesTest {
 protected:
  OfflineDiceGenerator dice{kSeed};
};

TEST_F(OfflineDiceTest, TheGapFilterRemovesGapsToUnsafeFrontPawns) {
  // For each pair on the board the gap is removed as a face if the pawn in front is unsafe. With
  // 5, 7 (safe) and 9, the pair 5-7 removes nothing, 7-9 removes 2 and 5-9 removes 4, which leaves
  // 1, 3, 5, 6. Pawns on 10, 11, 14 and 16 have the gaps 1 to 6, so nothing is left.
  const struct {
    const char* name;
    std::vector<PawnAt> pawns;
    std::vector<int> left;
  } cases[] = {
      {"front pawn unsafe", {{10, false}, {14, false}}, {1, 2, 3, 5, 6}},
      {"front pawn safe", {{10, false}, {14, true}}, kAllFaces},
      {"one cell", {{10, false}, {10, false}}, kAllFaces},
      {"one pawn on the board", {{10, false}}, kAllFaces},
      {"yard pawns make no pair", {{-1, false}, {3, false}}, kAllFaces},
      {"every pair, not only neighbours", {{5, false}, {7, true}, {9, false}}, {1, 3, 5, 6}},
      {"order by position, not by id", {{14, false}, {10, false}}, {1, 2, 3, 5, 6}},
      {"gaps cover every face", {{10, false}, {11, false}, {14, false}, {16, false}}, {}},
  };
  for (const auto& entry : cases) {
    Place(entry.pawns);
    EXPECT_EQ(dice.GetUnMergeDiceNumber(kAllFaces, pawns), entry.left) << entry.name;
  }
}

TEST_F(OfflineDiceTest, TheGapFilterLogsWhatIsLeft) {
  Place({{10, false}, {14, false}});
  engine::testing::LogCapture log;
  // The gap 14 - 10 = 4 takes the 4 out of kListB; the other faces stay in their order, repeats
  // included.
  dice.GetUnMergeDiceNumber(kListB, pawns);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "UnMerged Numbers Is::::::[1,6,2,6,5,3,6]"));
}

// Long seeded runs: the record is preset before every roll, so each roll is drawn in the same situation
// and the faces follow that situation's list.
TEST_F(OfflineDiceTest, TheSituationChoosesTheWeightedList) {
  // The record holds the user, rolls, sixes and misses in the yard. The rate is sixes * 100 /
  // (rolls + 1) in whole numbers, so 25 rolls with one six give 100 / 26 = 3. Rates up to 5 take
  // kListB, 6 to 15 kListC and 16 kListD; no six yet takes kListA. Three misses lead to the open
  // list only while no pawn is on the board, and finished pawns do not count as on it.
  const struct {
    const char* name;
    bool withSeat;
    std::vector<PawnAt> pawns;
    // Before this roll; none for the seat's first roll.
    std::optional<DiceInfoData> record;
    std::vector<int> list;
  } cases[] = {
      {"first roll, all in the yard", true, {}, std::nullopt, kListA},
      {"two rolls without a six in the yard", true, {}, DiceInfoData{"u1", 2, 0, 2}, kListA},
      {"three rolls without a six in the yard", true, {}, DiceInfoData{"u1", 3, 0, 3}, kOpenList},
      {"finished pawns, the rest in the yard", true, {{56}, {56}}, DiceInfoData{"u1", 9, 2, 3}, kOpenList},
      {"no seat", false, {}, DiceInfoData{"u1", 3, 0, 3}, kOpenList},
      {"on the board, no six yet", true, {{10}, {20}}, DiceInfoData{"u1", 20, 0, 5}, kListA},
      {"six rate 100 / 26 = 3", true, {{10}}, DiceInfoData{"u1", 25, 1, 0}, kListB},
      {"six rate 100 / 20 = 5", true, {{10}}, DiceInfoData{"u1", 19, 1, 0}, kListB},
      {"six rate 100 / 16 = 6", true, {{10}}, DiceInfoData{"u1", 15, 1, 0}, kListC},
      {"six rate 200 / 21 = 9", true, {{10}, {20}}, DiceInfoData{"u1", 20, 2, 0}, kListC},
      {"six rate 300 / 20 = 15", true, {{10}}, DiceInfoData{"u1", 19, 3, 0}, kListC},
      {"six rate 400 / 25 = 16", true, {{10}}, DiceInfoData{"u1", 24, 4, 0}, kListD},
      {"gap of 4 to an unsafe pawn",
       true,
       {{10, false}, {14, false}},
       std::nullopt,
       {6, 6, 5, 6, 1, 6, 2, 3, 6}},
      // Nothing is left after the filter: the unfiltered list.
      {"gaps cover every face",
       true,
       {{10, false}, {11, false}, {14, false}, {16, false}},
       std::nullopt,
       kListA},
  };
  // With 6000 rolls the share of a face strays by about 0.0065 at most (one standard deviation),
  // so 0.02 is roughly three of them. It still tells the lists apart: their shares of sixes differ
  // by at least 0.08.
  constexpr int kRolls = 6000;
  constexpr double kTolerance = 0.02;
  const QuietLog quiet;
  for (const auto& entry : cases) {
    Place(entry.pawns);
    // Seven slots, so that a face is its own index; slot 0 stays unused.
    std::array<int, 7> counts{};
    for (int roll = 0; roll < kRolls; ++roll) {
      // Each roll writes to the record, so it is set again every time; otherwise the run would
      // drift into other situations.
      dice.TurnSixCountList.clear();
      if (entry.record) {
        dice.TurnSixCountList.push_back(*entry.record);
      }
      const int value = dice.GetDiceValue(
          "u1", entry.withSeat ? std::span<const PawnView>(pawns) : std::span<const PawnView>());
      // Must stop the test on a bad value, since the next line uses it as an index.
      ASSERT_TRUE(value >= 1 && value <= 6) << entry.name << ": " << value;
      ++counts[value];
    }
    for (int face = 1; face <= 6; ++face) {
      // The cast comes before the division, which would otherwise drop the fraction: three sixes
      // in kListB's eight entries give 0.375.
      const double expected =
          static_cast<double>(std::count(entry.list.begin(), entry.list.end(), face)) / entry.list.size();
      EXPECT_NEAR(static_cast<double>(counts[face]) / kRolls, expected, kTolerance)
          << entry.name << ", face " << face;
    }
  }
}

// Each roll checked against the previous record: sixes reset the yard count, other values count only
// while no pawn is on the board.
TEST_F(OfflineDiceTest, EveryRollUpdatesTheSeatsRecord) {
  const struct {
    const char* name;
    std::vector<PawnAt> pawns;
    bool yardCounting;
  } cases[] = {
      {"all in the yard", {}, true},
      {"a pawn on the board", {{20}}, false},
  };
  const QuietLog quiet;
  for (const auto& entry : cases) {
    Place(entry.pawns);
    // The generator is shared by both cases; without this the second would go on from the first
    // one's counts.
    dice.TurnSixCountList.clear();
    DiceInfoData before{"u1"};
    int sixes = 0;
    int openedAfterThree = 0;
    for (int roll = 0; roll < 300; ++roll) {
      const int value = dice.GetDiceValue("u1", pawns);
      ASSERT_EQ(dice.TurnSixCountList.size(), 1u) << entry.name;
      const DiceInfoData& after = dice.TurnSixCountList.front();
      EXPECT_EQ(after.UserId, "u1");
      EXPECT_EQ(after.TurnCount, before.TurnCount + 1) << entry.name;
      if (value == 6) {
        ++sixes;
        // Taken from the record before the roll, as the six has already set the new one back to 0.
        openedAfterThree += before.LastNon6Turn >= 3 ? 1 : 0;
        EXPECT_EQ(after.SixCount, before.SixCount + 1) << entry.name;
        EXPECT_EQ(after.LastNon6Turn, 0) << entry.name;
      } else {
        EXPECT_EQ(after.SixCount, before.SixCount) << entry.name;
        // All in the yard, the rolls 5, 2, 3 count 1, 2, 3 and a six returns to 0. With a pawn on
        // the board the count stays where it is.
        EXPECT_EQ(after.LastNon6Turn, before.LastNon6Turn + (entry.yardCounting ? 1 : 0)) << entry.name;
      }
      // A copy, because after refers to the entry in the list, which the next roll changes.
      before = after;
    }
    EXPECT_GT(sixes, 0) << entry.name;
    if (entry.yardCounting) {
      // Without a six rolled after three misses, the run would not have covered that situation at
      // all.
      EXPECT_GT(openedAfterThree, 0) << "the run reaches the open list";
    }
  }
}

TEST_F(OfflineDiceTest, EachSeatKeepsItsOwnRecordInOrderOfFirstRoll) {
  const QuietLog quiet;
  // "u2" rolls first and twice, "u1" once in between, so the order in the list and the separate
  // counts both show.
  dice.GetDiceValue("u2", {});
  dice.GetDiceValue("u1", pawns);
  dice.GetDiceValue("u2", {});

  ASSERT_EQ(dice.TurnSixCountList.size(), 2u);
  EXPECT_EQ(dice.TurnSixCountList[0].UserId, "u2");
  EXPECT_EQ(dice.TurnSixCountList[0].TurnCount, 2);
  EXPECT_EQ(dice.TurnSixCountList[1].UserId, "u1");
  EXPECT_EQ(dice.TurnSixCountList[1].TurnCount, 1);
}

}  // namespace
}  // namespace ludo
