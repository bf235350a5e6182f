// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/PreferenceManager.h"
#include "engine/ui/ToggleGroup.h"
#include "lobby/PlayVsComputerGameSettingsController.h"
#include "tests/lobby/LocalSetupFixture.h"

namespace ludo {
namespace {

using testing::ExpectedSeat;

// Plays the dialog that sets up a match against computer players. The fixture builds it on the
// shared canvas, and the tests tap its count and colour toggles and then Start or Back. The
// parameterised suite compares the table and the seats that a start stores in PreferenceManager,
// while the other tests cover a refused start, the click sounds and the reset on reopening.
constexpr std::string_view kPanel = "Canvas/PlayVsComputerGameSettingsDialog/MainPanel";
constexpr double kAnimationSeconds = 0.5;

std::string At(std::string_view path) {
  return std::string(kPanel) + "/" + std::string(path);
}

class PlayVsComputerTest : public testing::LocalSetupTest {
 protected:
  PlayVsComputerTest() : dialog(BuildPlayVsComputerGameSettingsDialog(canvas)) {}

  // Returns only after the opening animation has run, so the toggles can be tapped at once.
  void Open() {
    dialog.InitDialog();
    harness.Seconds(kAnimationSeconds);
  }

  // Gives the tests the toggles and tableInfo directly, which they need while the dialog is closed
  // and cannot be tapped.
  PlayVsComputerGameSettingsController& dialog;
};

// One set of choices with the table and seats it must lead to. MaxPlayer has no field of its own;
// the test takes it from the number of seats.
struct VsComputerCase {
  const char* label;
  // The root of the seat ids: 77 gives 772 for the next seat, and the guest's 1 gives 12.
  const char* userId;
  // Toggles tapped after opening, in order.
  std::vector<const char*> taps;
  // Expected on the table only; no seat in the list carries the colour.
  PinColor pinColor;
  std::vector<ExpectedSeat> seats;
};

// Lets GoogleTest print the case by its label instead of dumping its bytes.
void PrintTo(const VsComputerCase& c, std::ostream* os) {
  *os << c.label;
}

class VsComputerSeatsTest : public PlayVsComputerTest,
                            public ::testing::WithParamInterface<VsComputerCase> {};

TEST_P(VsComputerSeatsTest, StartStoresTheTableAndTheSeatsAndLoadsTheGameOffline) {
  const VsComputerCase& c = GetParam();
  // Stored before the dialog opens, so both opening and starting see the id of this case.
  StoreUserId(c.userId);
  Open();
  // The order matters where two toggles share a group: in YellowChosen, green is tapped first and
  // yellow after it, and the last choice must win.
  for (const char* toggle : c.taps) {
    harness.Tap(At(toggle));
  }
  harness.Tap(At("Buttons/BtnStart"));
  ASSERT_TRUE(GameLoaded());
  // Recorded by the fixture during the build, so it fails if offline mode is switched on only
  // after the game screen exists.
  EXPECT_TRUE(gameBuiltOffline_) << "offline mode is on before the match builds";

  const std::optional<TableInfoModel> table = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->gameType, GameType::COMPUTER);
  EXPECT_EQ(table->gameMode, GameMode::CLASSIC);
  EXPECT_EQ(table->pinColor, c.pinColor);
  EXPECT_EQ(table->MaxPlayer, static_cast<int>(c.seats.size()));
  EXPECT_EQ(table->BetAmount, 0);
  EXPECT_EQ(table->PlayerTTL, 120);
  EXPECT_TRUE(table->IsNewJoiner);
  ExpectStoredSeats(c.seats);
}

// Two players take positions 0 and 2 and the lone bot is plainly called Computer. Four players
// take 0 to 3 and the bots are numbered from 1, so the bot on seat 3 is Computer 2 with picture
// comp_2.
INSTANTIATE_TEST_SUITE_P(
    Counts, VsComputerSeatsTest,
    ::testing::Values(VsComputerCase{"TwoPlayersOneBotOpposite",
                                     "77",
                                     {},
                                     PinColor::red,
                                     {{"77", 0, "You", "default/User/1", false},
                                      {"772", 2, "Computer", "default/User/comp_1", true}}},
                      VsComputerCase{"FourPlayersThreeBots",
                                     "77",
                                     {"PlayersCount/ToggleFourPlayers"},
                                     PinColor::red,
                                     {{"77", 0, "You", "default/User/1", false},
                                      {"772", 1, "Computer 1", "default/User/comp_1", true},
                                      {"773", 2, "Computer 2", "default/User/comp_2", true},
                                      {"774", 3, "Computer 3", "default/User/comp_3", true}}},
                      // The colour is the table's; the own seat stays at position 0.
                      VsComputerCase{"YellowChosen",
                                     "77",
                                     {"PinColor/ToggleGreen", "PinColor/ToggleYellow"},
                                     PinColor::yellow,
                                     {{"77", 0, "You", "default/User/1", false},
                                      {"772", 2, "Computer", "default/User/comp_1", true}}},
                      VsComputerCase{"GuestFourPlayers",
                                     "1",
                                     {"PlayersCount/ToggleFourPlayers", "PinColor/ToggleBlue"},
                                     PinColor::blue,
                                     {{"1", 0, "You", "default/User/1", false},
                                      {"12", 1, "Computer 1", "default/User/comp_1", true},
                                      {"13", 2, "Computer 2", "default/User/comp_2", true},
                                      {"14", 3, "Computer 3", "default/User/comp_3", true}}}),
    [](const ::testing::TestParamInfo<VsComputerCase>& info) { return std::string(info.param.label); });

TEST_F(PlayVsComputerTest, StartWithNoCountOnRefusesAndStays) {
  Open();
  // A toggle group normally keeps one toggle on; allowing it to switch off is what makes the state
  // without a count reachable by a tap.
  dialog.ToggleTwoPlayers.Get()->Group()->allowSwitchOff = true;
  harness.Tap(At("PlayersCount/ToggleTwoPlayers"));
  ASSERT_FALSE(dialog.ToggleTwoPlayers.Get()->IsOn());
  harness.Tap(At("Buttons/BtnStart"));
  EXPECT_FALSE(GameLoaded());
  EXPECT_EQ(LastToast(), "Please select players!");
  EXPECT_TRUE(harness.IsActive("Canvas/PlayVsComputerGameSettingsDialog"));
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
  // The refusal must come before anything is stored, so no seats may be found.
  EXPECT_FALSE(PreferenceManager::GetPlayersGameData().has_value());
}

// Each choice counts twice here, once for the toggle going off and once for the one going on: 0 +
// 2 + 2, and Back adds 1 to make 5.
TEST_F(PlayVsComputerTest, EveryToggleClicksAlsoWhenItGoesOff) {
  Open();
  harness.Tap(At("PinColor/ToggleYellow"));
  EXPECT_EQ(Clicks(), 2) << "red off, yellow on";
  harness.Tap(At("PlayersCount/ToggleFourPlayers"));
  EXPECT_EQ(Clicks(), 4) << "two off, four on";
  harness.Tap(At("Buttons/BtnBack"));
  EXPECT_EQ(Clicks(), 5);
}

// Leaves a green table of four behind, closes, and checks that the next opening falls back to red
// and two.
TEST_F(PlayVsComputerTest, ReopeningStartsAFreshRedTableOfTwo) {
  Open();
  harness.Tap(At("PlayersCount/ToggleFourPlayers"));
  harness.Tap(At("PinColor/ToggleGreen"));
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::green);
  harness.Tap(At("Buttons/BtnBack"));
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive("Canvas/PlayVsComputerGameSettingsDialog"));
  // Changes a toggle behind the dialog's back. The table must stay green, and the toggle must be
  // off again after the next opening.
  dialog.ToggleYellow.Get()->SetIsOn(true);
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::green) << "nobody listens while closed";

  Open();
  // The table is checked as well as the toggles, because a reset of one without the other would
  // show a colour that is not the one played.
  EXPECT_EQ(dialog.tableInfo.pinColor, PinColor::red);
  EXPECT_EQ(dialog.tableInfo.MaxPlayer, 2);
  EXPECT_TRUE(dialog.ToggleTwoPlayers.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleFourPlayers.Get()->IsOn());
  // What shows is what the table holds.
  EXPECT_TRUE(dialog.ToggleRed.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleGreen.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleYellow.Get()->IsOn());
}

}  // namespace
}  // namespace ludo
