// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/PreferenceManager.h"
#include "engine/ui/ToggleGroup.h"
#include "lobby/PlayOfflineSettingsController.h"
#include "tests/lobby/LocalSetupFixture.h"

namespace ludo {
namespace {

using testing::ExpectedSeat;

// Plays the pass-and-play settings dialog from opening to the start of a local match. The fixture
// builds the dialog on the shared canvas, Open() shows it, and the tests tap count toggles, type
// names and press Start or Back. A start is judged by what it leaves behind: the table and the
// seats in PreferenceManager, the offline flag and the loaded game. The parameterised suite covers
// the seat layouts, and the single tests cover the guest id, a refused start, the click sounds and
// reopening.
constexpr std::string_view kPanel = "Canvas/PlayOfflineSettingsDialog/MainPanel";
constexpr double kAnimationSeconds = 0.5;

std::string At(std::string_view path) {
  return std::string(kPanel) + "/" + std::string(path);
}

// The row name appears twice in the path: FieldOf("Red") gives At("Red/InputFieldRedPlayerName").
std::string FieldOf(std::string_view row) {
  return At(std::string(row) + "/InputField" + std::string(row) + "PlayerName");
}

class PlayOfflineSettingsTest : public testing::LocalSetupTest {
 protected:
  // The canvas belongs to the base fixture, so it exists by the time the dialog is built on it.
  PlayOfflineSettingsTest() : dialog(BuildPlayOfflineSettingsDialog(canvas)) {}

  // Waits out the opening animation, so callers can tap straight away. It may be called again
  // after a close, as the reopening test does.
  void Open() {
    dialog.InitDialog();
    harness.Seconds(kAnimationSeconds);
  }

  // A reference to the controller the builder returned; the tests use it to reach toggles, fields
  // and tableInfo directly, also while the dialog is hidden.
  PlayOfflineSettingsController& dialog;
};

// One way to fill in the dialog and the match it must produce. The number of seats doubles as the
// expected MaxPlayer, so a case cannot state the two differently.
struct PassAndPlayCase {
  const char* label;
  // The count toggle tapped after opening; none keeps the two players of the opening.
  const char* countToggle;
  // Row and name typed before the start.
  std::vector<std::pair<const char*, const char*>> typed;
  // Rows left out of this list are expected to be hidden, so a case checks all four rows.
  std::vector<const char*> shownRows;
  // Listed in stored order. With two players the second seat has position 2, not 1, because yellow
  // sits opposite red.
  std::vector<ExpectedSeat> seats;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PassAndPlayCase& c, std::ostream* os) {
  *os << c.label;
}

// The parameter is mixed in here and not in the base fixture, so PlayOfflineSettingsTest stays
// usable with plain TEST_F.
class PassAndPlaySeatsTest : public PlayOfflineSettingsTest,
                             public ::testing::WithParamInterface<PassAndPlayCase> {};

TEST_P(PassAndPlaySeatsTest, StartStoresTheTableAndTheSeatsAndLoadsTheGameOffline) {
  const PassAndPlayCase& c = GetParam();
  Open();
  // A null pointer means no tap, which keeps the two players chosen by the opening.
  if (c.countToggle != nullptr) {
    harness.Tap(At(c.countToggle));
  }
  for (const char* row : {"Red", "Green", "Yellow", "Blue"}) {
    // Searching for a string_view makes std::find compare the text; two const char pointers would
    // be compared by address.
    const bool shown =
        std::find(c.shownRows.begin(), c.shownRows.end(), std::string_view(row)) != c.shownRows.end();
    EXPECT_EQ(harness.IsActive(At(row)), shown) << row;
  }
  // Names go in after the count toggle, when the rows they belong to are shown. Fields not typed
  // in stay empty and must yield the default names, such as Player3 for the third seat.
  for (const auto& [row, name] : c.typed) {
    harness.Type(FieldOf(row), name);
  }
  harness.Tap(At("Buttons/BtnStart"));
  // Stops here on failure, since the stored table and seats are only worth reading once a match
  // has started.
  ASSERT_TRUE(GameLoaded());
  // The fixture's flag tells whether offline mode was already on while the game was being built;
  // checking the mode now would not show that order.
  EXPECT_TRUE(gameBuiltOffline_) << "offline mode is on before the match builds";

  const std::optional<TableInfoModel> table = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->gameType, GameType::LOCAL);
  EXPECT_EQ(table->gameMode, GameMode::CLASSIC);
  EXPECT_EQ(table->pinColor, PinColor::red);
  EXPECT_EQ(table->MaxPlayer, static_cast<int>(c.seats.size()));
  EXPECT_EQ(table->BetAmount, 0);
  EXPECT_EQ(table->Plugin, "LudoPlugin");
  // A local match has no room, so the field must be absent and not an empty string.
  EXPECT_EQ(table->RoomName, std::nullopt);
  ExpectStoredSeats(c.seats);
}

INSTANTIATE_TEST_SUITE_P(Counts, PassAndPlaySeatsTest,
                         ::testing::Values(
                             // Two players sit on red and yellow, never green.
                             PassAndPlayCase{"TwoNamed",
                                             nullptr,
                                             {{"Red", "Asha"}, {"Yellow", "Bina"}},
                                             {"Red", "Yellow"},
                                             {{"77", 0, "Asha", "default/User/1", false},
                                              {"772", 2, "Bina", "default/User/2", false}}},
                             PassAndPlayCase{"TwoDefaults",
                                             nullptr,
                                             {},
                                             {"Red", "Yellow"},
                                             {{"77", 0, "Player1", "default/User/1", false},
                                              {"772", 2, "Player2", "default/User/2", false}}},
                             PassAndPlayCase{"ThreeOnlyGreenTyped",
                                             "PlayersCount/ToggleThreePlayers",
                                             {{"Green", "Gita"}},
                                             {"Red", "Green", "Yellow"},
                                             {{"77", 0, "Player1", "default/User/1", false},
                                              {"772", 1, "Gita", "default/User/2", false},
                                              {"773", 2, "Player3", "default/User/3", false}}},
                             PassAndPlayCase{"FourOnlyBlueTyped",
                                             "PlayersCount/ToggleFourPlayers",
                                             {{"Blue", "Dev"}},
                                             {"Red", "Green", "Yellow", "Blue"},
                                             {{"77", 0, "Player1", "default/User/1", false},
                                              {"772", 1, "Player2", "default/User/2", false},
                                              {"773", 2, "Player3", "default/User/3", false},
                                              {"774", 3, "Dev", "default/User/4", false}}},
                             PassAndPlayCase{"FourDefaults",
                                             "PlayersCount/ToggleFourPlayers",
                                             {},
                                             {"Red", "Green", "Yellow", "Blue"},
                                             {{"77", 0, "Player1", "default/User/1", false},
                                              {"772", 1, "Player2", "default/User/2", false},
                                              {"773", 2, "Player3", "default/User/3", false},
                                              {"774", 3, "Player4", "default/User/4", false}}}),
                         [](const ::testing::TestParamInfo<PassAndPlayCase>& info) {
                           // GoogleTest builds the test name from this, so labels must be unique
                           // and hold only letters and digits.
                           return std::string(info.param.label);
                         });

TEST_F(PlayOfflineSettingsTest, TheGuestsSeatsAppendADigitToItsId) {
  // Stored before the dialog opens and starts the match, so the seats are derived from this id and
  // not from the 77 of the cases above.
  StoreUserId("1");
  Open();
  harness.Tap(At("PlayersCount/ToggleFourPlayers"));
  harness.Tap(At("Buttons/BtnStart"));
  ASSERT_TRUE(GameLoaded());
  const std::optional<std::vector<LPlayerData>> seats = PreferenceManager::GetPlayersGameData();
  ASSERT_TRUE(seats.has_value());
  std::vector<std::string> ids;
  for (const LPlayerData& seat : *seats) {
    // A seat without an id shows up as an empty string in the comparison below, where
    // dereferencing the empty optional would be undefined.
    ids.push_back(seat.UserId.value_or(""));
  }
  // The first seat keeps the id itself, and the others append their number in the list: 1 becomes
  // 12, 13 and 14.
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "12", "13", "14"}));
}

TEST_F(PlayOfflineSettingsTest, StartWithNoCountOnRefusesAndStays) {
  Open();
  // The player switches the only count that is on off.
  dialog.ToggleTwoPlayers.Get()->Group()->allowSwitchOff = true;
  harness.Tap(At("PlayersCount/ToggleTwoPlayers"));
  ASSERT_FALSE(dialog.ToggleTwoPlayers.Get()->IsOn());
  // Taken after the toggle was tapped, because two players going off clicks as well; only the
  // click of Start should be counted.
  const long clicksBefore = Clicks();
  harness.Tap(At("Buttons/BtnStart"));
  EXPECT_EQ(Clicks(), clicksBefore + 1);
  EXPECT_FALSE(GameLoaded());
  EXPECT_EQ(LastToast(), "Please select players!");
  EXPECT_TRUE(harness.IsActive("Canvas/PlayOfflineSettingsDialog"));
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
  // A refused start must leave nothing behind: neither the table nor the seats may have been
  // written before the count was checked.
  EXPECT_FALSE(PreferenceManager::GetTableInfo().has_value());
  EXPECT_FALSE(PreferenceManager::GetPlayersGameData().has_value());

  // A count chosen afterwards starts the match.
  harness.Tap(At("PlayersCount/ToggleThreePlayers"));
  harness.Tap(At("Buttons/BtnStart"));
  EXPECT_TRUE(GameLoaded());
}

// One tap changes two toggles of the group, the old one going off and the new one going on, and
// the click count is the sum of what both report.
TEST_F(PlayOfflineSettingsTest, OnlyTheThreePlayersToggleIsSilent) {
  Open();
  EXPECT_EQ(Clicks(), 0) << "opening plays nothing";
  harness.Tap(At("PlayersCount/ToggleThreePlayers"));
  // The total goes from 0 to 1: two going off adds one click and three going on adds none.
  EXPECT_EQ(Clicks(), 1) << "only two going off clicks";
  harness.Tap(At("PlayersCount/ToggleFourPlayers"));
  // The total goes from 1 to 2: three going off adds nothing and four going on adds one.
  EXPECT_EQ(Clicks(), 2) << "three going off is silent, four going on clicks";
}

TEST_F(PlayOfflineSettingsTest, ClosingRemovesTheListenersAndEmptiesTheNames) {
  Open();
  // The last child of the canvas counts as the top one, so opening must have moved the dialog
  // behind no other.
  EXPECT_EQ(&canvas.Owner().Child(canvas.Owner().ChildCount() - 1), &dialog.Owner()) << "on top";
  harness.Tap(At("PlayersCount/ToggleFourPlayers"));
  harness.Type(FieldOf("Blue"), "Dev");
  harness.Type(FieldOf("Red"), "Asha");
  harness.Tap(At("Buttons/BtnBack"));
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive("Canvas/PlayOfflineSettingsDialog"));
  // The controller is read directly, because the check is on the fields of a dialog that is no
  // longer active.
  EXPECT_EQ(dialog.InputFieldRedPlayerName.Get()->GetText(), "");
  EXPECT_EQ(dialog.InputFieldBluePlayerName.Get()->GetText(), "");

  // Set in code since the hidden toggle cannot be tapped. MaxPlayer must keep the 4 from the
  // earlier tap; a listener left behind would make it 3.
  dialog.ToggleThreePlayers.Get()->SetIsOn(true);
  EXPECT_EQ(dialog.tableInfo.MaxPlayer, 4) << "nobody listens while closed";

  // Opening again starts over at two players.
  Open();
  // Three was switched on while the dialog was closed, so this also proves that opening resets the
  // toggles and does not merely keep their last state.
  EXPECT_TRUE(dialog.ToggleTwoPlayers.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleThreePlayers.Get()->IsOn());
  EXPECT_FALSE(dialog.ToggleFourPlayers.Get()->IsOn());
  EXPECT_EQ(dialog.tableInfo.MaxPlayer, 2);
  // Green has no seat in a match of two, so its row must be hidden again after the four-player
  // choice.
  EXPECT_FALSE(harness.IsActive(At("Green")));
}

}  // namespace
}  // namespace ludo
