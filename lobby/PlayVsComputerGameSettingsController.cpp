// SPDX-License-Identifier: MIT
#include "lobby/PlayVsComputerGameSettingsController.h"

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "lobby/LocalGameStart.h"
#include "lobby/PinColorToggles.h"

namespace ludo {

using engine::Ref;
using engine::ui::Toggle;

// ResetFields runs after the table is rebuilt and has the last word on the count, so each opening
// starts with MaxPlayer 2, matching the toggle it switches on. The listeners follow, so the reset
// runs none of this opening's handlers.
void PlayVsComputerGameSettingsController::InitDialog() {
  Owner().SetAsLastSibling();
  Open(AnimationStyle::Pop);
  userProfile = PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
  tableInfo = TableInfoModel{};
  tableInfo.BetAmount = 0;
  tableInfo.MaxPlayer = 4;
  tableInfo.gameType = GameType::COMPUTER;
  tableInfo.gameMode = GameMode::CLASSIC;
  tableInfo.pinColor = PinColor::red;
  ResetFields();
  InitListner();
}

void PlayVsComputerGameSettingsController::ResetFields() {
  SetIsOn(ToggleFourPlayers, false);
  SetIsOn(ToggleTwoPlayers, true);
  tableInfo.MaxPlayer = 2;
  // Only the toggles change here; the matching pinColor was set by InitDialog. The toggles are
  // passed in seat order, yellow before blue, which differs from the order in which the class
  // declares them.
  PinColorToggles{ToggleRed, ToggleGreen, ToggleYellow, ToggleBlue}.Show(PinColor::red);
}

// The four colour toggles share ChooseColor, each lambda supplying the colour its toggle stands
// for.
void PlayVsComputerGameSettingsController::InitListner() {
  Listen(BtnBack, &PlayVsComputerGameSettingsController::OnBack);
  Listen(ToggleTwoPlayers, &PlayVsComputerGameSettingsController::OnTwoPlayers);
  Listen(ToggleFourPlayers, &PlayVsComputerGameSettingsController::OnFourPlayers);
  Listen(ToggleRed, [this](bool isOn) { ChooseColor(isOn, PinColor::red); });
  Listen(ToggleGreen, [this](bool isOn) { ChooseColor(isOn, PinColor::green); });
  Listen(ToggleBlue, [this](bool isOn) { ChooseColor(isOn, PinColor::blue); });
  Listen(ToggleYellow, [this](bool isOn) { ChooseColor(isOn, PinColor::yellow); });
  Listen(BtnStart, &PlayVsComputerGameSettingsController::OnStart);
}

void PlayVsComputerGameSettingsController::HideDialog() {
  Close(AnimationStyle::Pop);
}

void PlayVsComputerGameSettingsController::OnBack() {
  PlayButtonClick();
  HideDialog();
}

void PlayVsComputerGameSettingsController::OnTwoPlayers(bool isOn) {
  PlayButtonClick();
  if (isOn) {
    tableInfo.MaxPlayer = 2;
  }
}

void PlayVsComputerGameSettingsController::OnFourPlayers(bool isOn) {
  PlayButtonClick();
  if (isOn) {
    tableInfo.MaxPlayer = 4;
  }
}

// Going from red to green calls this with false for red and true for green. The check keeps the
// toggle going off from writing its own colour over the new one.
void PlayVsComputerGameSettingsController::ChooseColor(bool isOn, PinColor color) {
  PlayButtonClick();
  if (isOn) {
    tableInfo.pinColor = color;
  }
}

void PlayVsComputerGameSettingsController::OnStart() {
  PlayButtonClick();
  StartLocalGame(tableInfo, Seats());
}

// The chosen colour does not enter the seats; it travels to the match in tableInfo.pinColor. The
// last argument marks the computer seats: false for "You", true for the others.
std::vector<LPlayerData> PlayVsComputerGameSettingsController::Seats() const {
  const Text& U = userProfile.UserId;
  // The own seat always sits at position 0, whatever colour was chosen.
  const auto you = [&] { return LocalSeat(U, "", 0, "You", "1", false); };
  if (IsOn(ToggleTwoPlayers)) {
    // The single opponent sits at position 2, as the second player does in a pass-and-play game of
    // two.
    return {you(), LocalSeat(U, "2", 2, "Computer", "comp_1", true)};
  }
  if (IsOn(ToggleFourPlayers)) {
    // Computer numbers run one behind the seat numbers, because the player holds seat 1: "Computer
    // 3" is seat "4" at position 3 with the id "comp_3".
    return {you(), LocalSeat(U, "2", 1, "Computer 1", "comp_1", true),
            LocalSeat(U, "3", 2, "Computer 2", "comp_2", true),
            LocalSeat(U, "4", 3, "Computer 3", "comp_3", true)};
  }
  // No count toggle is on, and the empty list lets StartLocalGame refuse.
  return {};
}

PlayVsComputerGameSettingsController& BuildPlayVsComputerGameSettingsDialog(
    engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "PlayVsComputerGameSettingsDialog", .title = true, .titleText = "Vs Computer"});
  auto& dialog = frame.Add<PlayVsComputerGameSettingsController>();

  ui::Row counts = frame.body.AddRow("PlayersCount");
  engine::ui::ToggleGroup& countGroup = counts.AddToggleGroup();
  dialog.ToggleTwoPlayers = counts.AddToggle("ToggleTwoPlayers", "2 Players", ui::kTheme.choice, &countGroup);
  dialog.ToggleFourPlayers =
      counts.AddToggle("ToggleFourPlayers", "4 Players", ui::kTheme.choice, &countGroup);

  // The colour refs are not assigned in this function; the dialog is handed over so that they can
  // be filled there.
  AddPinColorToggles(frame.body, dialog);

  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnBack = buttons.AddButton("BtnBack", "Back");
  dialog.BtnStart = buttons.AddButton("BtnStart", "Start");
  return dialog;
}

}  // namespace ludo
