// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/board/Cell.h"
#include "match/board/Pawn.h"

namespace ludo::board {
namespace {

// Runs Cell and Pawn components under a test harness, with the cells and pawns as children of one
// board object so that their local positions compare directly. Pawns enter a cell through
// AddPinToTile. List order and the result of FindInsecurePawns are then read at once, while
// positions and scales are read after the harness has run for 0.2 seconds.
constexpr float kUnit = 100;

class CellTest : public ::testing::Test {
 protected:
  // worldScale is set to kUnit, so the spread cases can be written in board units and multiplied
  // by 100 for both the cell's place and the expected pawn places.
  Cell& MakeCell(engine::Vector2 at, bool safe = false) {
    engine::ui::RectTransform& transform = engine::ui::CreateUiObject("Cell", board_);
    transform.anchoredPosition = at;
    Cell& cell = transform.Owner().AddComponent<Cell>();
    cell.isSafe = safe;
    cell.worldScale = kUnit;
    return cell;
  }

  // The button goes on before the pawn, which listens to it from its OnEnable. The owner decides
  // the pawn's place in a shared cell's list and whether it counts as an opponent.
  Pawn& MakePawn(const std::string& owner, int id) {
    engine::ui::RectTransform& transform = engine::ui::CreateUiObject("Pawn", board_);
    transform.Owner().AddComponent<engine::ui::Button>();
    Pawn& pawn = transform.Owner().AddComponent<Pawn>();
    pawn.id = id;
    pawn.SetUserId(owner);
    return pawn;
  }

  static std::vector<int> Ids(const std::vector<Pawn*>& pawns) {
    std::vector<int> ids;
    for (const Pawn* pawn : pawns) {
      ids.push_back(pawn->ID());
    }
    return ids;
  }

  // Members are built in this order and destroyed in reverse, so the harness exists before the
  // board object is created and outlives the reference to it.
  engine::testing::Harness harness_;
  engine::ui::RectTransform& board_ = engine::ui::CreateUiObject("Board");
};

TEST_F(CellTest, OnePawnSitsOnTheCellAtFullScale) {
  Cell& cell = MakeCell({150, -40});
  Pawn& pawn = MakePawn("b", 0);
  // Starting at half size shows that entering the cell alone brings the pawn back to 1.
  pawn.SetScale(0.5f);
  cell.AddPinToTile(pawn);
  harness_.Seconds(0.2);
  EXPECT_NEAR(pawn.Transform().LocalPosition().x, 150, 1e-3);
  EXPECT_NEAR(pawn.Transform().LocalPosition().y, -40, 1e-3);
  EXPECT_FLOAT_EQ(pawn.Scale(), 1);
  EXPECT_NEAR(pawn.Transform().localScale.x, 1, 1e-4);
}

struct SpreadCase {
  const char* name;
  engine::Vector2 cell;
  bool vertical;
  bool secondAdjusted;
  int count;
  // Expected coordinate on the layout axis, in board units, list order.
  std::vector<float> along;
};

TEST_F(CellTest, SharedCellsSpreadTheirPawnsAlongTheLayoutAxis) {
  // The expected gaps follow 0.43 / (count + 1): about 0.1434 for two pawns, 0.1075 for three and
  // 0.086 for four. The adjusted pair is also shifted: it is centred on -0.43 instead of the
  // cell's -0.3, so both pawns lie on the same side of the cell.
  const SpreadCase cases[] = {
      {"two right of centre", {1.0f, 0.5f}, false, false, 2, {1.0f + 0.0717f, 1.0f - 0.0717f}},
      {"two left of centre", {-1.0f, 0.5f}, false, false, 2, {-1.0f - 0.0717f, -1.0f + 0.0717f}},
      {"three vertical above", {0.2f, 2.0f}, true, false, 3, {2.0f + 0.1075f, 2.0f, 2.0f - 0.1075f}},
      {"four vertical below", {0.0f, -1.0f}, true, false, 4, {-1.129f, -1.043f, -0.957f, -0.871f}},
      {"two from the centre line", {0.0f, -0.3f}, true, true, 2, {-0.3583f, -0.5017f}},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Cell& cell = MakeCell(c.cell * kUnit);
    cell.IsVertical = c.vertical;
    cell.IsSecondAdjusted = c.secondAdjusted;
    std::vector<Pawn*> pawns;
    for (int k = 0; k < c.count; ++k) {
      // Owners in reverse order: the layout sorts by owner.
      Pawn& pawn = MakePawn(std::string(1, static_cast<char>('d' - k)), k);
      pawn.Transform().anchoredPosition = c.cell * kUnit;
      cell.AddPinToTile(pawn);
      pawns.push_back(&pawn);
    }
    harness_.Seconds(0.2);
    // This must stop the test on a mismatch, since the loop below indexes the list up to count.
    ASSERT_EQ(cell.PawnList().size(), std::size_t(c.count));
    for (int k = 0; k < c.count; ++k) {
      const Pawn& pawn = *cell.PawnList()[k];
      // With three pawns the owners arrive as d, c, b and the list reads b, c, d; the first is 'd'
      // - 3 + 1 = 'b'.
      EXPECT_EQ(pawn.UserId(), std::string(1, static_cast<char>('d' - c.count + 1 + k)));
      const engine::Vector3 at = pawn.Transform().LocalPosition();
      EXPECT_NEAR(c.vertical ? at.y : at.x, c.along[k] * kUnit, 0.05f) << "pawn " << k;
      // The other coordinate stays on the cell.
      EXPECT_NEAR(c.vertical ? at.x : at.y, (c.vertical ? c.cell.x : c.cell.y) * kUnit, 1e-3) << "pawn " << k;
      // Two pawns get 0.75, three 0.5 and four 0.375. A pawn alone on the cell gets 1, not 1.5.
      EXPECT_FLOAT_EQ(pawn.Scale(), 1.5f / static_cast<float>(c.count));
      EXPECT_NEAR(pawn.Transform().localScale.x, 1.5f / static_cast<float>(c.count), 1e-4);
    }
  }
}

TEST_F(CellTest, TheSamePawnAddedTwiceKeepsOneEntryWithANewArrivalNumber) {
  Cell& cell = MakeCell({0, 0});
  Pawn& first = MakePawn("a", 0);
  Pawn& second = MakePawn("a", 1);
  cell.AddPinToTile(first);
  cell.AddPinToTile(second);
  cell.AddPinToTile(first);
  EXPECT_EQ(Ids(cell.PawnList()), (std::vector<int>{1, 0}));
  // The arrivals were numbered 0, 1 and 2. The third call gave the first pawn a new number and so
  // moved it behind the second, as both have the same owner.
  EXPECT_EQ(first.SortIndexOnCell(), 2);
  cell.RemovePinToTile(&second);
  EXPECT_EQ(Ids(cell.PawnList()), (std::vector<int>{0}));
  cell.Reset();
  EXPECT_TRUE(cell.PawnList().empty());
}

struct BiteCase {
  const char* name;
  bool safe;
  std::vector<std::pair<std::string, int>> pawns;  // owner, id; in arrival order
  std::string mover;
  // The ids come in owner order, not arrival order: in the last case b's pawn 1 precedes c's pawn
  // 0, though c came first.
  std::vector<int> bitten;
};

TEST_F(CellTest, FindInsecurePawnsReturnsLoneOpponents) {
  const BiteCase cases[] = {
      {"a lone opponent", false, {{"b", 0}, {"a", 1}}, "a", {0}},
      {"a block of two", false, {{"b", 0}, {"b", 1}, {"a", 2}}, "a", {}},
      {"on a safe cell", true, {{"b", 0}, {"a", 1}}, "a", {}},
      {"the mover alone", false, {{"a", 0}}, "a", {}},
      {"the mover's own pawns", false, {{"a", 0}, {"a", 1}}, "a", {}},
      {"lone opponents of two owners, a block of a third",
       false,
       {{"c", 0}, {"b", 1}, {"d", 2}, {"d", 3}, {"a", 4}},
       "a",
       {1, 0}},
  };
  for (const BiteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own cell, so pawns left over from earlier cases cannot count in this one.
    Cell& cell = MakeCell({0, 0}, c.safe);
    for (const auto& [owner, id] : c.pawns) {
      cell.AddPinToTile(MakePawn(owner, id));
    }
    EXPECT_EQ(Ids(cell.FindInsecurePawns(c.mover)), c.bitten);
  }
}

TEST_F(CellTest, ADestroyedPawnLeavesTheList) {
  Cell& cell = MakeCell({0, 0});
  Pawn& gone = MakePawn("b", 0);
  cell.AddPinToTile(gone);
  cell.AddPinToTile(MakePawn("a", 1));
  gone.Owner().Destroy();
  // The frame gives the requested destruction time to take effect before the list is read.
  harness_.Frames(1);
  EXPECT_EQ(Ids(cell.PawnList()), (std::vector<int>{1}));
  // If b's pawn were still listed, it would be a lone opponent of a and would be returned here.
  EXPECT_TRUE(cell.FindInsecurePawns("a").empty());
}

}  // namespace
}  // namespace ludo::board
