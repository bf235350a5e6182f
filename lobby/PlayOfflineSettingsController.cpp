// SPDX-License-Identifier: MIT
#include "lobby/PlayOfflineSettingsController.h"

#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "lobby/LocalGameStart.h"

namespace ludo {

using engine::Ref;
using engine::ui::InputField;
using engine::ui::Toggle;

namespace {

// The typed name, or the seat's default for a missing or empty field.
std::string NameOf(const Ref<InputField>& field, std::string_view fallback) {
  const InputField* alive = field.Get();
  return alive != nullptr && !alive->GetText().empty() ? alive->GetText() : std::string(fallback);
}

}  // namespace

// The table is rebuilt before ResetFields because ManagePlayers writes MaxPlayer into it; a later
// rebuild would wipe the count. Wiring comes last, so the toggles are set before this opening's
// handlers are attached and the reset makes no click.
void PlayOfflineSettingsController::InitDialog() {
  Owner().SetAsLastSibling();
  userProfile = PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
  tableInfo = TableInfoModel{};
  tableInfo.BetAmount = 0;
  tableInfo.gameMode = GameMode::CLASSIC;
  tableInfo.pinColor = PinColor::red;
  tableInfo.gameType = GameType::LOCAL;
  Open(AnimationStyle::Pop);
  ResetFields();
  InitListner();
}

// Shows all four rows before hiding some, so the result does not depend on the previous count:
// going from TWO to THREE must bring green back. FOUR matches neither branch and keeps every row.
// Hiding a row leaves its typed text in the field, but Seats does not read the fields of rows
// hidden here.
void PlayOfflineSettingsController::ManagePlayers(PlayersCount playersCount) {
  for (const Ref<engine::Object>& row : {Red, Green, Blue, Yellow}) {
    SetActive(row, true);
  }
  if (playersCount == PlayersCount::THREE) {
    SetActive(Blue, false);
  } else if (playersCount == PlayersCount::TWO) {
    SetActive(Green, false);
    SetActive(Blue, false);
  }
  // The enumerator's number becomes MaxPlayer as it stands, so the values of PlayersCount have to
  // be the counts themselves.
  tableInfo.MaxPlayer = static_cast<std::int32_t>(playersCount);
}

// ManagePlayers is called directly because InitListner has not run yet: switching the toggle on
// does not by itself set the rows and MaxPlayer.
void PlayOfflineSettingsController::ResetFields() {
  SetIsOn(ToggleFourPlayers, false);
  SetIsOn(ToggleThreePlayers, false);
  SetIsOn(ToggleTwoPlayers, true);
  ManagePlayers(PlayersCount::TWO);
}

// Runs on every opening, since deactivation drops the listeners.
void PlayOfflineSettingsController::InitListner() {
  Listen(BtnBack, &PlayOfflineSettingsController::OnBack);
  Listen(ToggleTwoPlayers, &PlayOfflineSettingsController::OnTwoPlayers);
  Listen(ToggleThreePlayers, &PlayOfflineSettingsController::OnThreePlayers);
  Listen(ToggleFourPlayers, &PlayOfflineSettingsController::OnFourPlayers);
  Listen(BtnStart, &PlayOfflineSettingsController::OnStart);
}

void PlayOfflineSettingsController::HideDialog() {
  Close(AnimationStyle::Pop);
}

// Clearing waits for the deactivation instead of happening in HideDialog, so the names stay
// readable while the closing animation plays. All four fields are emptied, including those whose
// rows are hidden, or an old name would return with a higher count at the next opening.
void PlayOfflineSettingsController::OnDialogDisabled() {
  for (const Ref<InputField>& field : {InputFieldRedPlayerName, InputFieldGreenPlayerName,
                                       InputFieldBluePlayerName, InputFieldYellowPlayerName}) {
    if (InputField* alive = field.Get()) {
      alive->SetText("");
    }
  }
}

void PlayOfflineSettingsController::OnBack() {
  PlayButtonClick();
  HideDialog();
}

// Moving from two players to four reports twice: this handler gets false and OnFourPlayers gets
// true. Only the toggle that went on changes the rows, so the order of the two calls does not
// matter.
void PlayOfflineSettingsController::OnTwoPlayers(bool isOn) {
  PlayButtonClick();
  if (isOn) {
    ManagePlayers(PlayersCount::TWO);
  }
}

void PlayOfflineSettingsController::OnThreePlayers(bool isOn) {
  if (isOn) {
    ManagePlayers(PlayersCount::THREE);
  }
}

void PlayOfflineSettingsController::OnFourPlayers(bool isOn) {
  PlayButtonClick();
  if (isOn) {
    ManagePlayers(PlayersCount::FOUR);
  }
}

// The names are read at this moment, so anything typed up to the press counts. MaxPlayer comes
// from the last ManagePlayers call and the seats from the toggles; both follow the same choice and
// must agree.
void PlayOfflineSettingsController::OnStart() {
  PlayButtonClick();
  StartLocalGame(tableInfo, Seats());
}

// Builds one entry per visible row. Default names follow the seat number, not the colour: yellow
// falls back to "Player2" in a game of two but to "Player3" in a game of three or four. With three
// players, "Ace" typed for red and the rest empty, the result is Ace at 0, Player2 at 1 and
// Player3 at 2.
std::vector<LPlayerData> PlayOfflineSettingsController::Seats() const {
  const Text& U = userProfile.UserId;
  // Seat order; Pos is the row's colour (red 0, green 1, yellow 2, blue 3).
  const auto red = [&] {
    return LocalSeat(U, "", 0, NameOf(InputFieldRedPlayerName, "Player1"), "1", false);
  };
  if (IsOn(ToggleTwoPlayers)) {
    // The second player takes position 2, not 1, because yellow is the other row ManagePlayers
    // leaves visible for two.
    return {red(), LocalSeat(U, "2", 2, NameOf(InputFieldYellowPlayerName, "Player2"), "2", false)};
  }
  if (IsOn(ToggleThreePlayers)) {
    return {red(), LocalSeat(U, "2", 1, NameOf(InputFieldGreenPlayerName, "Player2"), "2", false),
            LocalSeat(U, "3", 2, NameOf(InputFieldYellowPlayerName, "Player3"), "3", false)};
  }
  if (IsOn(ToggleFourPlayers)) {
    return {red(), LocalSeat(U, "2", 1, NameOf(InputFieldGreenPlayerName, "Player2"), "2", false),
            LocalSeat(U, "3", 2, NameOf(InputFieldYellowPlayerName, "Player3"), "3", false),
            LocalSeat(U, "4", 3, NameOf(InputFieldBluePlayerName, kFourthPlayerName), "4", false)};
  }
  // An empty list is how "no count chosen" reaches StartLocalGame.
  return {};
}

// The component is added first so that its refs can be filled as each widget is made; InitDialog
// relies on them all being set.
PlayOfflineSettingsController& BuildPlayOfflineSettingsDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "PlayOfflineSettingsDialog", .title = true, .titleText = "Pass and Play"});
  auto& dialog = frame.Add<PlayOfflineSettingsController>();

  ui::Row counts = frame.body.AddRow("PlayersCount", ui::kTheme.spacing);
  // One shared group makes the three counts exclude each other.
  engine::ui::ToggleGroup& group = counts.AddToggleGroup();
  dialog.ToggleTwoPlayers = counts.AddToggle("ToggleTwoPlayers", "2 Players", ui::kTheme.choice, &group);
  dialog.ToggleThreePlayers = counts.AddToggle("ToggleThreePlayers", "3 Players", ui::kTheme.choice, &group);
  dialog.ToggleFourPlayers = counts.AddToggle("ToggleFourPlayers", "4 Players", ui::kTheme.choice, &group);

  // The rows in seat order, top to bottom.
  const auto nameRow = [&](const char* colour, PinColor color, Ref<engine::Object>& row,
                           Ref<InputField>& field) {
    // The colour word also forms the field's object name: "Red" gives "InputFieldRedPlayerName".
    // The new row and field are written back through the reference parameters into the dialog.
    ui::InputRow added =
        ui::AddInputRow(frame.body, {.name = colour,
                                     .fieldName = std::string("InputField") + colour + "PlayerName",
                                     .placeholder = "Enter name",
                                     .characterLimit = PlayOfflineSettingsController::kNameLimit,
                                     .tint = ApplicationManager::GetColor(color)});
    row = added.row;
    field = added.field;
  };
  nameRow("Red", PinColor::red, dialog.Red, dialog.InputFieldRedPlayerName);
  nameRow("Green", PinColor::green, dialog.Green, dialog.InputFieldGreenPlayerName);
  nameRow("Yellow", PinColor::yellow, dialog.Yellow, dialog.InputFieldYellowPlayerName);
  nameRow("Blue", PinColor::blue, dialog.Blue, dialog.InputFieldBluePlayerName);

  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnBack = buttons.AddButton("BtnBack", "Back");
  dialog.BtnStart = buttons.AddButton("BtnStart", "Start");
  return dialog;
}

}  // namespace ludo
