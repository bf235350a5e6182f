// SPDX-License-Identifier: MIT
// The match controller's Turbo operations on the "_Game" screen, on the virtual clock: an online TURBO
// table with the own seat (u1) and one opponent (u12), every pawn on its start cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameScreen.h"
#include "match/LGameController.h"
#include "match/board/Pawn.h"
#include "match/dice/ActionTimeController.h"
#include "match/dice/DiceController.h"
#include "match/seats/LPlayerController.h"
#include "match/turbo/TurboNumberItem.h"
#include "match/turbo/TurboNumbersListController.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Every object path in these tests starts from this root, so a lookup such as Find or IsActive
// joins it to a seat's or panel's name with "/".
constexpr std::string_view kCanvas = "GameCanvas";

// All four pawns are given position 0. With every pawn on one cell a roll leaves nothing to tell
// them apart, which is what the selectable counts in the turn test rest on.
LPlayerData Seat(std::string userId, int pos) {
  LPlayerData data;
  data.UserId = std::move(userId);
  data.Pos = pos;
  data.Name = "Player";
  data.state = PlayerState::ACTIVE;
  data.PawnData = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  return data;
}

// Fields run index, active, skip flag, number: index 0 carries a 4, index 1 a 2 and index 2 a 6. A
// Turn built for this list has to pair index and dice the same way, as Turn("u1", 1, 2) does.
DiceNumbersDataModel List(std::string userId) {
  DiceNumbersDataModel list;
  list.UserId = std::move(userId);
  list.Numbers = {{0, true, false, 4}, {1, true, false, 2}, {2, true, false, 6}};
  return list;
}

// Both times are 10, so a turn starts with its whole time left; a test that needs a late turn
// lowers ActionTime alone. An index of -1 stands for an extra roll, which belongs to no number of
// the list.
TurboTurnDataModel Turn(std::string userId, int index, int dice) {
  TurboTurnDataModel turn;
  turn.UserId = std::move(userId);
  turn.TableActionTime = 10;
  turn.ActionTime = 10;
  turn.Index = index;
  turn.DiceNumber = dice;
  return turn;
}

class LGameControllerTurboTest : public CoreUiTest {
 protected:
  // The screens are registered before Open loads one. The lobby's builder does nothing, so going
  // there needs no content. The stored profile makes u1 the own seat, and the vibration status is
  // set because the turn test counts "Vibrate" log lines.
  LGameControllerTurboTest() {
    harness.App().RegisterScreen(std::string(Constant::SCENE_GAME), GameScreen::Builder());
    harness.App().RegisterScreen(std::string(Constant::SCENE_LOBBY), [](engine::App&) {});
    PreferenceManager::SetUserProfile(R"({"UserId":"u1","UName":"Me"})");
    PreferenceManager::SetVibrationStatus(1);
  }
  // The installed pictures are shared by the whole program, so they are taken out again for later
  // tests. The member pictures refers to that object and must not be used after this.
  ~LGameControllerTurboTest() override { engine::render::Pictures::Reset(); }

  // Laid out as a local table (no server here), then played as an online one; the local start's first turn
  // would come 3.5 s after the opening, so a test ends before.
  LGameController& Open(GameMode mode = GameMode::TURBO) {
    TableInfoModel table;
    table.gameType = GameType::LOCAL;
    table.gameMode = mode;
    table.MaxPlayer = 2;
    // The table and the empty player list are stored before LoadScreen, because the match starts
    // from what is in the preferences.
    PreferenceManager::SetTableInfo(engine::json::Write(table));
    PreferenceManager::SetPlayersGameData("[]");
    harness.LoadScreen(Constant::SCENE_GAME);
    // Ends just past the controller's own delay for local records, so the seats set below come
    // after that step and are not overtaken by it.
    harness.Seconds(LGameController::kLocalRecordsDelay + 0.05);
    // Some tests open the screen several times, so the controller is fetched after each load; a
    // reference from an earlier Open must not be used again.
    LGameController& match = *LGameController::Instance.Get();
    match.tableInfo.gameType = GameType::ONLINE;
    match.SetPlayersData({Seat("u1", 0), Seat("u12", 2)});
    harness.Frames(2);
    return match;
  }

  // Gives the numbers' own indexes, not their places in the panel. The two differ once the normal
  // panel has dropped a number.
  static std::vector<int> Blinking(const TurboNumbersListController& panel) {
    std::vector<int> blinking;
    for (const engine::Ref<TurboNumberItem>& item : panel.Numbers) {
      if (item.Get()->IsBlinking()) {
        blinking.push_back(item.Get()->Index());
      }
    }
    return blinking;
  }
  // Reads the panel's list and not what is visible: a removed number is missing here, while a
  // faded one is still listed.
  static std::vector<int> Indexes(const TurboNumbersListController& panel) {
    std::vector<int> indexes;
    for (const engine::Ref<TurboNumberItem>& item : panel.Numbers) {
      indexes.push_back(item.Get()->Index());
    }
    return indexes;
  }
  static int Selectable(const LPlayerController& seat) {
    return static_cast<int>(std::count_if(seat.Pawns.begin(), seat.Pawns.end(),
                                          [](const auto& pawn) { return pawn.Get()->IsEnable(); }));
  }
  // The record is never cleared here, so the count covers everything played so far. Callers take
  // it before and after a step and compare the difference.
  long Played(std::string_view clip) const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [&](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == clip;
    });
  }
  // Counts only lines caught by the given capture, so the capture has to be created after the
  // set-up whose vibrations should not count.
  static long Vibrations(const engine::testing::LogCapture& log) {
    return std::count_if(log.Lines().begin(), log.Lines().end(),
                         [](const auto& line) { return line.text == "Vibrate"; });
  }
  // Copies of the extra-roll banner floating beside the seat's template.
  std::vector<const engine::ui::RectTransform*> Banners(std::string_view seat) {
    std::vector<const engine::ui::RectTransform*> banners;
    engine::Object& root = *harness.App().Find(std::string(kCanvas) + "/" + std::string(seat));
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      // The copies carry the template's name, so the name alone would also match the template. It
      // is hidden, and ActiveSelf leaves it out.
      if (root.Child(i).Name() == "ExtraRollEffect" && root.Child(i).ActiveSelf()) {
        banners.push_back(root.Child(i).GetComponent<engine::ui::RectTransform>());
      }
    }
    return banners;
  }

  // The fake is owned by Pictures after Install, and only a reference is kept. A member
  // initializer runs before the constructor's body, so the fake is in place before any screen is
  // built.
  engine::testing::FakePictures& pictures =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
};

// Each case opens a fresh match, optionally hands it a list, then starts one turn. The seat whose
// turn it is gets the timer and any banner; the hand, sound, vibration and selectable pawns are
// expected for the own turn only, even when no number can blink.
TEST_F(LGameControllerTurboTest, ATurboTurnBlinksTheOwnNumberOnceBothListsAreReady) {
  const struct {
    std::string name;
    std::string listOf;  // "" for no list
    TurboTurnDataModel turn;
    std::vector<int> blinking;
    bool mine;
    long banners;
  } cases[] = {
      {"own list, own turn", "u1", Turn("u1", 1, 2), {1}, true, 0},
      {"own turn before the list", "", Turn("u1", 1, 2), {}, true, 0},
      {"another player's list", "u12", Turn("u1", 1, 2), {}, true, 0},
      {"an extra roll", "u1", Turn("u1", -1, 5), {}, true, 1},
      {"the opponent's turn", "u1", Turn("u12", 2, 6), {}, false, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    LGameController& match = Open();
    if (!test.listOf.empty()) {
      match.SetTurboDiceNumbers(List(test.listOf));
    }
    // Only the own list sets both flags; with no list or the opponent's, at least one stays false
    // and nothing may blink.
    EXPECT_EQ(match.IsNumberListReady_01 && match.IsNumberListReady_02, test.listOf == "u1");
    const long turnsBefore = Played("Turn");
    engine::testing::LogCapture log;
    match.SetPlayerTurboTurn(test.turn);
    harness.Frames(2);
    for (const auto& panel : {match.NumberPanelNormal, match.NumberPanelFull}) {
      EXPECT_EQ(Blinking(*panel.Get()), test.blinking);
      // The index follows the turn, not the list: an own turn for index 1 gives 1 even before the
      // list has come and nothing blinks. An extra roll and the opponent's turn for index 2 both
      // give -1.
      EXPECT_EQ(panel.Get()->CurrentBlinkIndex, test.mine && test.turn.Index >= 0 ? test.turn.Index : -1);
    }
    LPlayerController& me = *match.GetPlayer("u1");
    LPlayerController& other = *match.GetPlayer("u12");
    LPlayerController& turnSeat = test.mine ? me : other;
    const auto banners = Banners(turnSeat.Owner().Name());
    ASSERT_EQ(static_cast<long>(banners.size()), test.banners);
    if (!banners.empty()) {
      // Over the seat's dice, where the seats were laid out (the hidden template takes no tween).
      const auto& dice = *turnSeat.diceController.Get()->Owner().GetComponent<engine::ui::RectTransform>();
      EXPECT_NEAR(banners[0]->Position().x, dice.Position().x, 1);
    }
    EXPECT_EQ(harness.IsActive(std::string(kCanvas) + "/" + me.Owner().Name() + "/TurboHandIcon"), test.mine);
    EXPECT_EQ(Vibrations(log), test.mine ? 1 : 0);
    EXPECT_EQ(Played("Turn") - turnsBefore, test.mine ? 1 : 0);
    // All four pawns share the start cell: a single choice, still offered for a tap in TURBO.
    EXPECT_EQ(Selectable(me), test.mine ? 4 : 0);
    EXPECT_TRUE(turnSeat.diceController.Get() != nullptr);
    EXPECT_TRUE(turnSeat.ActionTimeLayer.Get()->GetComponent<ActionTimeController>()->IsActiveTimer);
  }
}

// Plays index 0 of the list, a 4, from cell 0 to cell 4, then lets a second turn run out
// untouched.
TEST_F(LGameControllerTurboTest, TheOwnMoveUsesUpItsNumberAndATimeOutTakesThePawnsBack) {
  LGameController& match = Open();
  match.SetTurboDiceNumbers(List("u1"));
  match.SetPlayerTurboTurn(Turn("u1", 0, 4));
  harness.Frames(2);
  PawnClickData move;
  move.UserId = "u1";
  move.Index = 0;
  move.DiceNumber = 4;
  move.FromPos = 0;
  move.ToPos = 4;
  match.SetMovePawnData(move);
  // One moveDelay for each of the four cells, plus 0.3 s for the panels to react once the pawn has
  // arrived.
  harness.Seconds(4 * match.moveDelay + 0.3);
  EXPECT_EQ(match.GetPlayer("u1")->Pawns[0].Get()->Position(), 4);
  // The same move leaves different lists: the normal panel drops index 0, while the full one keeps
  // all three and only dims the one played. That is why the checks for blinking and alpha look at
  // the full panel.
  EXPECT_EQ(Indexes(*match.NumberPanelNormal.Get()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Indexes(*match.NumberPanelFull.Get()), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Blinking(*match.NumberPanelFull.Get()).empty());
  EXPECT_LT(harness.AlphaOf(std::string(kCanvas) + "/NumberPanelFull/Numbers/Number0"), 0.75f);

  // The next turn, a second from its end, runs out before a tap: the hand goes and the pawns are no longer
  // offered.
  TurboTurnDataModel late = Turn("u1", 1, 2);
  // TableActionTime stays 10, so this turn arrives with one of its ten seconds left, and the 1.1 s
  // wait below outlasts it.
  late.ActionTime = 1;
  match.SetPlayerTurboTurn(late);
  harness.Frames(2);
  LPlayerController& me = *match.GetPlayer("u1");
  // Without this, the zero expected after the time-out would also hold if the pawns had never been
  // offered.
  ASSERT_GT(Selectable(me), 0);
  harness.Seconds(1.1);
  EXPECT_EQ(Selectable(me), 0);
  EXPECT_FALSE(harness.IsActive(std::string(kCanvas) + "/" + me.Owner().Name() + "/TurboHandIcon"));
}

TEST_F(LGameControllerTurboTest, SkippedNumbersAreMarkedOnBothPanelsOfTheOwnSeatOnly) {
  LGameController& match = Open();
  match.SetTurboDiceNumbers(List("u1"));
  // These are indexes, not dice numbers: index 1 carries the number 2 and must stay, while indexes
  // 2 and 0, the 6 and the 4, are skipped. They come out of order on purpose of the check that
  // each is looked up by itself.
  match.SetTurboSkipedNumbers({2, 0});
  harness.Seconds(0.2);
  EXPECT_EQ(Indexes(*match.NumberPanelNormal.Get()), std::vector<int>{1});
  for (const int index : {0, 2}) {
    EXPECT_TRUE(harness.IsActive(std::string(kCanvas) + "/NumberPanelFull/Numbers/Number" +
                                 std::to_string(index) + "/SkipedPanel"));
  }
  EXPECT_FALSE(harness.IsActive(std::string(kCanvas) + "/NumberPanelFull/Numbers/Number1/SkipedPanel"));
}

TEST_F(LGameControllerTurboTest, MovesLeftShowInTurboAndGoToTheTournamentsDisplayThere) {
  const std::string panel = std::string(kCanvas) + "/MoveLeftPanel";
  Open(GameMode::CLASSIC);
  EXPECT_FALSE(harness.IsActive(panel));
  LGameController& match = Open(GameMode::TURBO);
  ASSERT_TRUE(harness.IsActive(panel));
  EXPECT_EQ(harness.TextOf(panel + "/txtMoveLeft"), "0");
  match.SetMoveLeft(12);
  EXPECT_EQ(harness.TextOf(panel + "/txtMoveLeft"), "12");
  // The mode is changed on the open match, with no reload, so the next SetMoveLeft has to go by
  // the mode at the time of the call. The panel then keeps its 12 and the 9 appears in the
  // tournament's text.
  match.tableInfo.gameMode = GameMode::TOURNAMENT;
  match.SetMoveLeft(9);
  EXPECT_EQ(harness.TextOf(panel + "/txtMoveLeft"), "12");
  ASSERT_NE(match.txtTournyTotalMove.Get(), nullptr);
  EXPECT_EQ(match.txtTournyTotalMove.Get()->text, "9");
}

}  // namespace
}  // namespace ludo
