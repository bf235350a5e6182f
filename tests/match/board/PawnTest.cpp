// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/UiHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/board/Cell.h"
#include "match/board/Pawn.h"
#include "match/board/Rotater.h"

namespace ludo::board {
namespace {

// Drives a single pawn through its moves, its selectable state and its return to the yard. The
// fixture assembles by hand what the pawn refers to: a button, an icon, a ring and a position
// text, all under one canvas. Tests start an action, let the harness run frames or seconds, then
// compare the pawn's fields with what its transform shows. Each test begins with the pawn in its
// default yard state.
class PawnTest : public ::testing::Test {
 protected:
  // The ring and the text are assigned before SetAsDefault, which writes the position into the
  // text. The ring starts hidden, so a test that finds it active knows the pawn switched it on.
  PawnTest() {
    harness_.SetScreenSize(1000, 1000);
    canvas_.Owner().AddComponent<engine::ui::Canvas>();
    pawn_.id = 2;
    pawn_.SetUserId("u1");
    pawn_.ImgPawnIcon = engine::Ref<engine::ui::Image>(&pawn_.Owner().AddComponent<engine::ui::Image>());
    engine::ui::RectTransform& ring = engine::ui::CreateUiObject("Ring", pawn_.Transform());
    ring.Owner().SetActive(false);
    pawn_.ImgActiveRing = engine::Ref<Rotater>(&ring.Owner().AddComponent<Rotater>());
    engine::ui::RectTransform& text = engine::ui::CreateUiObject("Position", pawn_.Transform());
    pawn_.txtPosition = engine::Ref<engine::ui::Text>(&text.Owner().AddComponent<engine::ui::Text>());
    pawn_.SetAsDefault();
    harness_.Frames(1);
  }

  // The sort index is ten times the id, so a mix-up of the two shows: cell 7 must give 70.
  Cell& MakeCell(engine::Vector2 at, int id) {
    engine::ui::RectTransform& transform = engine::ui::CreateUiObject("Cell", canvas_);
    transform.anchoredPosition = at;
    Cell& cell = transform.Owner().AddComponent<Cell>();
    cell.id = id;
    cell.sortIndex = id * 10;
    return cell;
  }

  engine::testing::UiHarness harness_;
  engine::ui::RectTransform& canvas_ = engine::ui::CreateUiObject("Canvas");
  // The button first: the pawn listens to it from its OnEnable.
  Pawn& pawn_ = [this]() -> Pawn& {
    // This initialiser uses canvas_, so pawn_ has to stay declared after it.
    engine::Object& object = engine::ui::CreateUiObject("Pawn", canvas_).Owner();
    object.AddComponent<engine::ui::Button>();
    return object.AddComponent<Pawn>();
  }();
};

TEST_F(PawnTest, AWalkStepTakesItsTimeHopsAndRecordsTheCellOnArrival) {
  Cell& cell = MakeCell({100, 0}, 7);
  int arrived = 0;
  pawn_.Move(cell, 0.25f, true, [&arrived] { ++arrived; });
  harness_.Frames(8);  // about half way
  EXPECT_NEAR(pawn_.Transform().LocalPosition().x, 50, 8);
  // The hop is a swell of the pawn's scale that peaks at 1.5 in the middle of the step and is back
  // at 1 on arrival.
  EXPECT_NEAR(pawn_.Transform().localScale.x, 1.5f, 0.1f);
  // Until the arrival the pawn keeps its old cell, here -1 for none.
  EXPECT_EQ(pawn_.CellId(), -1);
  EXPECT_EQ(arrived, 0);
  harness_.Frames(9);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(pawn_.CellId(), 7);
  EXPECT_EQ(pawn_.SortIndexOnBoard(), 70);
  EXPECT_NEAR(pawn_.Transform().LocalPosition().x, 100, 1e-3);
  EXPECT_NEAR(pawn_.Transform().localScale.x, 1, 1e-4);
}

TEST_F(PawnTest, AWalkOfFourCellsTakesASecond) {
  std::vector<Cell*> cells;
  for (int i = 0; i < 4; ++i) {
    cells.push_back(&MakeCell({40.0f * static_cast<float>(i + 1), 0}, i));
  }
  std::vector<double> arrivals;
  // Each arrival starts the next step, as the movement does.
  std::function<void(int)> step = [&](int i) {
    // The index is captured by value because the call that started the step has returned by the
    // time its callback runs. The function object itself is captured by reference and must outlive
    // the harness run below.
    pawn_.Move(*cells[i], 0.25f, true, [&, i] {
      arrivals.push_back(harness_.App().Clock().Time());
      if (i + 1 < 4) {
        step(i + 1);
      }
    });
  };
  const double start = harness_.App().Clock().Time();
  step(0);
  harness_.Seconds(1.2);
  ASSERT_EQ(arrivals.size(), 4u);
  // Four steps of 0.25 seconds make 1 second. Each step can end up to a frame late and the next
  // starts only then, so four frames of delay are allowed.
  EXPECT_NEAR(arrivals.back() - start, 1.0, 4 * engine::testing::Harness::kFrameSeconds + 1e-9);
  EXPECT_EQ(pawn_.CellId(), 3);
}

TEST_F(PawnTest, APlainMoveChangesNoField) {
  Cell& cell = MakeCell({-80, 30}, 5);
  bool done = false;
  // This overload takes no flag. The pawn still travels and reports its arrival, but its cell id
  // stays -1.
  pawn_.Move(cell, 0.5f, [&done] { done = true; });
  harness_.Seconds(0.55);
  EXPECT_TRUE(done);
  EXPECT_EQ(pawn_.CellId(), -1);
  EXPECT_NEAR(pawn_.Transform().LocalPosition().y, 30, 1e-3);
}

TEST_F(PawnTest, ASelectablePawnPulsesTurnsItsRingAndReportsTaps) {
  // The position must be off the yard value -1, since a pawn in the yard does not pulse.
  pawn_.SetPosition(4);
  EXPECT_EQ(pawn_.txtPosition.Get()->text, "4");
  std::vector<int> tapped;
  pawn_.SetAsEnable([&tapped](Pawn& pawn) { tapped.push_back(pawn.ID()); });
  EXPECT_TRUE(pawn_.IsEnable());
  harness_.Seconds(0.3);
  EXPECT_NEAR(pawn_.Transform().localScale.x, Pawn::kPulseScale, 0.01f);
  harness_.Seconds(0.3);
  EXPECT_NEAR(pawn_.Transform().localScale.x, 1, 0.01f) << "yoyo back";
  EXPECT_TRUE(harness_.IsActive("Canvas/Pawn/Ring"));
  const float turned =
      pawn_.ImgActiveRing.Get()->Owner().GetComponent<engine::ui::RectTransform>()->localEulerAngles.z;
  EXPECT_GT(turned, 0) << "counter-clockwise at the default speed";

  harness_.Tap("Canvas/Pawn");
  EXPECT_EQ(tapped, (std::vector<int>{2}));

  // Reset comes in the middle of the pulse and must also bring the scale back to 1, hide the ring
  // and stop the taps.
  pawn_.Reset();
  harness_.Seconds(0.2);
  EXPECT_FALSE(pawn_.IsEnable());
  EXPECT_FALSE(harness_.IsActive("Canvas/Pawn/Ring"));
  EXPECT_NEAR(pawn_.Transform().localScale.x, 1, 1e-4);
  // TryTap returns a value when the tap could not be made.
  EXPECT_TRUE(harness_.TryTap("Canvas/Pawn").has_value());
  EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(PawnTest, AYardPawnNeverPulsesAndADeactivatedPawnHearsNoTaps) {
  int tapped = 0;
  pawn_.SetAsEnable([&tapped](Pawn&) { ++tapped; });
  harness_.Seconds(0.3);
  EXPECT_FLOAT_EQ(pawn_.Transform().localScale.x, 1);

  pawn_.SetAsActive(false);
  // The click is raised directly on the button, because a hidden pawn cannot be tapped. It shows
  // that the pawn has stopped listening, not merely that it is out of reach.
  pawn_.Owner().GetComponent<engine::ui::Button>()->onClick.Raise();
  EXPECT_EQ(tapped, 0);
  pawn_.SetAsActive(true);
  harness_.Tap("Canvas/Pawn");
  EXPECT_EQ(tapped, 1) << "one listener again, not two";
}

TEST_F(PawnTest, SetAsDefaultReturnsToTheYardState) {
  // Every value is first moved away from its default, so none of the checks below can pass just
  // because the field was never touched.
  pawn_.SetPosition(12);
  pawn_.SetCellId(30);
  pawn_.SetIsSafe(false);
  pawn_.SetSortIndexOnCell(2);
  pawn_.SetSortIndexOnBoard(40);
  pawn_.SetScale(0.5f);
  // The drawn scale is set apart from the pawn's own scale value, as SetAsDefault has to restore
  // both.
  pawn_.Transform().localScale = {0.5f, 0.5f, 0.5f};
  pawn_.SetAsActive(false);
  pawn_.SetAsDefault();
  EXPECT_TRUE(pawn_.Owner().ActiveSelf());
  EXPECT_EQ(pawn_.Position(), -1);
  EXPECT_EQ(pawn_.txtPosition.Get()->text, "-1");
  EXPECT_EQ(pawn_.CellId(), -1);
  EXPECT_TRUE(pawn_.IsSafe());
  EXPECT_EQ(pawn_.SortIndexOnCell(), 0);
  EXPECT_EQ(pawn_.SortIndexOnBoard(), 0);
  EXPECT_FLOAT_EQ(pawn_.Scale(), 1);
  EXPECT_FLOAT_EQ(pawn_.Transform().localScale.x, 1);
}

}  // namespace
}  // namespace ludo::board
