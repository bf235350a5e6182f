// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/board/BoardBuilder.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"

namespace ludo::board {
namespace {

// A built board on a 1080 x 1920 canvas; tests look at the red corner.
class HomePanelTest : public ::testing::Test {
 protected:
  // The screen size and the Canvas component are in place before BuildBoard hangs the board under
  // the canvas. One frame then runs before a test reads or taps anything.
  HomePanelTest() {
    harness_.SetScreenSize(1080, 1920);
    canvas_.Owner().AddComponent<engine::ui::Canvas>();
    board_ = BuildBoard(canvas_);
    harness_.Frames(1);
  }
  // The pictures are installed globally, so they are reset for the next test. This body runs
  // before the members are destroyed, and pictures_ must not be used after it.
  ~HomePanelTest() override { engine::render::Pictures::Reset(); }

  // Homes are indexed by the numeric value of PinColor, and red is 0.
  HomePanel& Red() const { return *board_.homes[0].Get(); }
  // The floating score changes standing beside the score text.
  std::vector<std::string> Effects() const {
    std::vector<std::string> texts;
    // Children are visited in order, so the texts come oldest first, as in "+4" then "-3".
    const engine::Object& panel = *Red().ScorePanel.Get();
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
      const engine::Object& child = panel.Child(i);
      // An effect whose fade has ended can still be a child for a while, so those already asked to
      // be destroyed are left out, as are inactive ones.
      if (child.Name() == "txtScoreEffect" && child.ActiveSelf() && !child.IsDestroyRequested()) {
        texts.push_back(child.GetComponent<engine::ui::Text>()->text);
      }
    }
    return texts;
  }

  // Declared first so that the fake is installed before the harness, the canvas and the board come
  // to life. Install takes the ownership and this is only a reference.
  engine::testing::FakePictures& pictures_ =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  engine::testing::UiHarness harness_;
  engine::ui::RectTransform& canvas_ = engine::ui::CreateUiObject("Canvas");
  Board board_;
};

TEST_F(HomePanelTest, TheBuiltBoardWiresPathsSpotsAndPawns) {
  for (int colour = 0; colour < kColourCount; ++colour) {
    SCOPED_TRACE(colour);
    const HomePanel& home = *board_.homes[colour].Get();
    const std::vector<Cell*> path = home.GetPath();
    ASSERT_EQ(path.size(), std::size_t{kPathLength});
    const auto ids = PathOf(static_cast<PinColor>(colour));
    for (int i = 0; i < kPathLength; ++i) {
      // Comparing pointers proves that the path leads to the board's own cells and not to equal
      // copies. Colours must share these objects, or pawns of two owners could never meet on the
      // track.
      EXPECT_EQ(path[i], board_.cells[ids[i]].Get()) << "index " << i;
    }
    EXPECT_TRUE(path[0]->IsSafe());
    EXPECT_EQ(path[kWinBoxIndex]->Type(), CellType::WinBox);
    EXPECT_EQ(home.HomeColor(), static_cast<PinColor>(colour));
    for (int id = 0; id < 4; ++id) {
      const Pawn& pawn = *board_.pawns[colour][id].Get();
      EXPECT_EQ(pawn.Position(), -1);
      // World positions are compared, so the check does not depend on which parents the pawn and
      // its spot have.
      EXPECT_NEAR(pawn.Transform().Position().x, home.GetPawnPosition(id)->Position().x, 1e-3);
      EXPECT_NEAR(pawn.Transform().Position().y, home.GetPawnPosition(id)->Position().y, 1e-3);
    }
  }
  // Shared track: red's cell 13 is green's start.
  EXPECT_EQ(board_.homes[0].Get()->GetPath()[13], board_.homes[1].Get()->GetPath()[0]);
  // Squares are 64 units apart on the board.
  const engine::Vector3 a = board_.cells[0].Get()->Transform().LocalPosition();
  const engine::Vector3 b = board_.cells[1].Get()->Transform().LocalPosition();
  // The difference is positive because cell 1 is one row above cell 0 on the grid and the board's
  // y axis points up.
  EXPECT_NEAR(b.y - a.y, 64, 1e-3);
}

TEST_F(HomePanelTest, ASelectablePawnOnTheBoardTakesATap) {
  Pawn& pawn = *board_.pawns[2][1].Get();
  // Yellow's start is cell 26, the one whose splash is looked up by path further down.
  Cell& cell = *board_.cells[StartCell(PinColor::yellow)].Get();
  pawn.SetPosition(0);
  pawn.Move(cell, 0.25f, false, nullptr);
  // The move takes 0.25 seconds, so the pawn has arrived before it is added to the cell.
  harness_.Seconds(0.3);
  cell.AddPinToTile(pawn);
  int taps = 0;
  pawn.SetAsEnable([&taps](Pawn&) { ++taps; });
  harness_.Frames(2);
  // Pawn objects are named by colour and id, so Pawn2_1 is pawns[2][1].
  harness_.Tap("Canvas/Board/Pawn2_1");
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(pawn.CellId(), StartCell(PinColor::yellow));
  cell.Blink(engine::Color::White());
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Cell26/Splash"));
  harness_.Seconds(1.6);
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Cell26/Splash")) << "the splash hides itself";
}

TEST_F(HomePanelTest, ScoreChangesFloatByHowMuchAndWhichWay) {
  HomePanel& home = Red();
  home.SetScorePanelState(true);
  home.SetScore(0, true);
  EXPECT_TRUE(Effects().empty()) << "from 0 to 0 nothing floats";
  home.SetScore(4, true);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"+4"}));
  home.SetScore(1, true);
  // The second effect shows 1 - 4 = -3 while the first is still fading; a new change does not
  // replace a running one.
  EXPECT_EQ(Effects(), (std::vector<std::string>{"+4", "-3"}));
  home.SetScore(1, true);
  EXPECT_EQ(Effects().size(), 2u) << "no change, nothing floats";
  EXPECT_EQ(home.txtScore.Get()->text, "1");
  EXPECT_EQ(home.LastScore, 1);
  harness_.Seconds(2.6);
  EXPECT_TRUE(Effects().empty()) << "destroyed when the fade ends";

  // With false nothing floats, but the score is still stored. The next effect is therefore 5 - 3 =
  // +2, and not +4 counted from the earlier 1.
  home.SetScore(3, false);
  home.SetScore(5, true);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"+2"}));
}

TEST_F(HomePanelTest, RankShowsTheImageAndTheCrownOnlyForTheWinner) {
  HomePanel& home = Red();
  // Rank 0 has a picture of its own and shows it, but it does not open the winner panel.
  home.SetRank(0);
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/ImgRank"));
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Home0/WinnerPanel"));
  EXPECT_EQ(harness_.SpriteOf("Canvas/Board/Home0/ImgRank"), "GamePlay/Rank/0");
  home.SetRank(1);
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/WinnerPanel"));
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/ImgCrown"));
  // The order matters: rank 4 comes right after the winner's rank, so a crown that is still shown
  // can only be left from rank 1. Rank 2 then has a visible crown to take away.
  home.SetRank(4);
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/ImgCrown")) << "other ranks leave the crown";
  home.SetRank(2);
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Home0/ImgCrown"));
  home.Reset();
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Home0/WinnerPanel"));
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Home0/ImgRank"));
}

TEST_F(HomePanelTest, NamePictureBlinkAndExit) {
  HomePanel& home = Red();
  home.SetName("Asha");
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/NamePlate"));
  EXPECT_EQ(harness_.TextOf("Canvas/Board/Home0/NamePlate/TxtName"), "Asha");

  // The picture has to be known before it is asked for. The user image "3" is looked up under
  // default/User/.
  pictures_.AddSprite("default/User/3");
  home.SetUserImage("3");
  harness_.Frames(1);
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/ProfilePanel"));
  EXPECT_EQ(harness_.SpriteOf("Canvas/Board/Home0/ProfilePanel"), "default/User/3");
  // An empty image name hides the panel at once, with no frame in between.
  home.SetUserImage("");
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Home0/ProfilePanel"));

  home.SetBlink(true);
  EXPECT_FLOAT_EQ(home.ImgBackground.Get()->color.a, HomePanel::kBlinkAlpha);
  harness_.Seconds(0.35);
  // The value fits a linear fade from 0.5 to 0 in 0.7 seconds: 0.35 seconds is half way, which
  // leaves 0.25.
  EXPECT_NEAR(home.ImgBackground.Get()->color.a, 0.25f, 0.03f);
  harness_.Seconds(0.4);
  // At 0.75 seconds the second round has just begun, at about 0.46. A fade that ran back up
  // instead of starting over would still be near 0.04.
  EXPECT_GT(home.ImgBackground.Get()->color.a, 0.4f) << "starts over from 0.5";

  // The blink is still running here. Leaving must end it, or the background would not rest at 0
  // after the wait.
  home.SetAsExitPlayer();
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/ExitPlayerPanel"));
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Home0/NamePlate"));
  harness_.Seconds(0.3);
  EXPECT_FLOAT_EQ(home.ImgBackground.Get()->color.a, 0);
}

TEST_F(HomePanelTest, TurboHidesTheScoreAndTheScorePanelStartsFromNought) {
  HomePanel& home = Red();
  home.SetScorePanelState(true);
  home.SetScore(7, false);
  home.SetTurboPanelState(true);
  EXPECT_FALSE(harness_.IsActive("Canvas/Board/Home0/ScorePanel"));
  home.SetMover("12");
  EXPECT_TRUE(harness_.IsActive("Canvas/Board/Home0/TurboPanel"));
  EXPECT_EQ(harness_.TextOf("Canvas/Board/Home0/TurboPanel/txtMover"), "12");
  // Showing the score panel again discards the 7 set earlier, and this reset floats no "-7".
  home.SetScorePanelState(true);
  EXPECT_EQ(home.txtScore.Get()->text, "0");
  EXPECT_TRUE(Effects().empty());
}

// The plates that show under the object, each marked when nothing is written on it.
std::vector<std::string> ShownPlates(const engine::Object& object) {
  std::vector<std::string> plates;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::Object& child = object.Child(i);
    // A hidden child is skipped with everything below it, since nothing under it can be seen even
    // if it is active itself.
    if (!child.ActiveSelf()) {
      continue;
    }
    const auto* image = child.GetComponent<engine::ui::Image>();
    // A plate is recognised by its background picture, not by its object name, so a new panel with
    // this sprite is covered without a change here.
    if (image != nullptr && image->sprite && image->sprite->path == "UI/panel") {
      // The text may sit on a nested child, so the search goes down from the plate.
      const auto* text = child.GetComponentInChildren<engine::ui::Text>();
      plates.push_back(child.Name() + (text == nullptr || text->text.empty() ? " (empty)" : ""));
    }
    // Plates inside plates are listed too, right after the one that holds them.
    for (std::string& name : ShownPlates(child)) {
      plates.push_back(std::move(name));
    }
  }
  return plates;
}

struct PlateCase {
  std::string_view match;
  bool turbo;
  bool tournament;
  std::string mover;
  std::vector<std::string> plates;
};

// A plate shows only with something on it: a tournament's corner and a Timer match's unplayed corner none,
// a seated Timer corner its mover.
TEST_F(HomePanelTest, PlatesShowOnlyWithSomethingOnThem) {
  const std::vector<PlateCase> cases = {
      {"tournament", false, true, "", {}},
      {"unplayed Timer corner", true, false, "", {}},
      {"seated Timer corner", true, false, "1st Mover", {"TurboPanel"}},
      {"Timer corner left", false, false, "1st Mover", {}},
      {"classic", false, false, "", {}},
  };
  for (const PlateCase& c : cases) {
    SCOPED_TRACE(c.match);
    // The same panel serves all cases without a rebuild, so each setter must also undo what the
    // case before it turned on. "Timer corner left" relies on this: the mover text is still given,
    // but the plate from the seated case has to go.
    HomePanel& home = Red();
    home.SetTurboPanelState(c.turbo);
    home.SetMover(c.mover);
    home.SetTournyPanelState(c.tournament);
    EXPECT_EQ(ShownPlates(home.Owner()), c.plates);
  }
}

TEST(HomePanelWithoutBoard, MissingPathAndSpotsAreWarnedAndEmpty) {
  engine::testing::Harness harness;
  engine::testing::LogCapture log;
  // The object carries only the HomePanel component, with no path, spots or widgets assigned.
  HomePanel& home = engine::ui::CreateUiObject("Home").Owner().AddComponent<HomePanel>();
  // This call and the next must come before the log checks, because it is the lookups that write
  // the warnings.
  EXPECT_TRUE(home.GetPath().empty());
  EXPECT_EQ(home.GetPawnPosition(0), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, HomePanel::kPathMissing));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, HomePanel::kSpotsMissing));
  // Widgets a screen lacks: nothing happens.
  home.SetScore(3, true);
  home.SetName("x");
  home.SetBlink(true);
  home.SetRank(1);
  home.SetTurboPanelState(true);
  home.SetMover("1");
  // Without a score text SetScore stores nothing either, so the 3 is not remembered.
  EXPECT_EQ(home.LastScore, 0);
}

}  // namespace
}  // namespace ludo::board
