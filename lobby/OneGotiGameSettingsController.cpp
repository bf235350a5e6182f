// SPDX-License-Identifier: MIT
#include "lobby/OneGotiGameSettingsController.h"

#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "lobby/OnlineGameStart.h"
#include "lobby/PinColorToggles.h"

namespace ludo {

// Lets the player set up an online match and start it by tapping a stake. The toggles write their
// choices into tableInfo, a change of count or mode requests the matching stake list, and the
// reply fills the rows. A tapped row passes tableInfo and its stake to StartOnlineGame. InitDialog
// needs its order: the table is filled before ResetFields, which already requests a list from it,
// and the listeners come last, so those of this opening do not hear the toggles being preset. The
// flag open_ decides whether a reply may show rows.
void OneGotiGameSettingsController::InitDialog() {
  Owner().SetAsLastSibling();
  Open(AnimationStyle::Pop);
  open_ = true;
  tableInfo = TableInfoModel{};
  tableInfo.BetAmount = 0;
  tableInfo.MaxPlayer = 2;
  tableInfo.gameType = GameType::ONLINE;
  tableInfo.gameMode = GameMode::QUICK;
  tableInfo.pinColor = PinColor::yellow;
  ResetFields();
  InitListner();
}

// Presets the toggles and MaxPlayer only; gameMode and pinColor keep what the caller has put in
// tableInfo, and the request at the end uses that mode.
void OneGotiGameSettingsController::ResetFields() {
  SetIsOn(ToggleOneGoti, true);
  SetIsOn(ToggleClassic, false);
  SetIsOn(ToggleFourPlayers, false);
  SetIsOn(ToggleTwoPlayers, true);
  PinColorToggles{ToggleRed, ToggleGreen, ToggleYellow, ToggleBlue}.Show(PinColor::yellow);
  tableInfo.MaxPlayer = 2;
  RequestStakes();
}

// Choosing another toggle of a group changes two of them: going from two players to four reports
// off for the one and on for the other. Both handlers click, but only the one for the toggle that
// came on changes the table.
void OneGotiGameSettingsController::InitListner() {
  Listen(BtnBack, &OneGotiGameSettingsController::OnBack);
  Listen(ToggleTwoPlayers, [this](bool isOn) { OnPlayers(isOn, 2); });
  Listen(ToggleFourPlayers, [this](bool isOn) { OnPlayers(isOn, 4); });
  Listen(ToggleClassic, [this](bool isOn) { OnMode(isOn, GameMode::CLASSIC); });
  Listen(ToggleOneGoti, [this](bool isOn) { OnMode(isOn, GameMode::QUICK); });
  Listen(ToggleRed, [this](bool isOn) { ChooseColor(isOn, PinColor::red); });
  Listen(ToggleGreen, [this](bool isOn) { ChooseColor(isOn, PinColor::green); });
  Listen(ToggleBlue, [this](bool isOn) { ChooseColor(isOn, PinColor::blue); });
  Listen(ToggleYellow, [this](bool isOn) { ChooseColor(isOn, PinColor::yellow); });
}

void OneGotiGameSettingsController::HideDialog() {
  // Cleared before the closing animation rather than after it, so a reply that arrives during the
  // animation shows no rows.
  open_ = false;
  Close(AnimationStyle::Pop);
}

// Covers a deactivation that did not go through HideDialog.
void OneGotiGameSettingsController::OnDialogDisabled() {
  open_ = false;
}

void OneGotiGameSettingsController::OnResponseGetOnlineGameBetlist(
    const std::vector<OnlineGameBetResModel>& dataList) {
  LocalBetList = SortedBets(dataList);
  // A reply after closing shows no rows.
  if (itemList) {
    itemList->Show(open_ ? LocalBetList : std::vector<OnlineGameBetResModel>{});
  }
}

void OneGotiGameSettingsController::OnStakeTapped(const OnlineGameBetResModel& bet) {
  PlayButtonClick();
  // The stake is checked before anything is changed, so after a refusal the dialog stays open with
  // its choices intact.
  if (!CoinsCover(bet.BetAmt)) {
    dialogs::ShowToast(kInsufficientCoins);
    return;
  }
  // The mode is read again from the toggle, so the match follows what the dialog shows at the tap;
  // anything but Classic counts as QUICK.
  tableInfo.gameMode = IsOn(ToggleClassic) ? GameMode::CLASSIC : GameMode::QUICK;
  StartOnlineGame(tableInfo, bet.BetAmt);
}

void OneGotiGameSettingsController::OnBack() {
  PlayButtonClick();
  // HideDialog has no call of its own for the data loader, so Back hides it first.
  dialogs::HideDataLoader();
  HideDialog();
}

void OneGotiGameSettingsController::OnPlayers(bool isOn, std::int32_t players) {
  PlayButtonClick();
  if (isOn) {
    tableInfo.MaxPlayer = players;
    RequestStakes();
  }
}

void OneGotiGameSettingsController::OnMode(bool isOn, GameMode mode) {
  PlayButtonClick();
  if (!isOn) {
    return;
  }
  // The mode is stored even if no count toggle is on and the method returns without a request.
  // With four players on, switching to Classic gives CLASSIC and 4, then one request.
  tableInfo.gameMode = mode;
  if (IsOn(ToggleTwoPlayers)) {
    tableInfo.MaxPlayer = 2;
  } else if (IsOn(ToggleFourPlayers)) {
    tableInfo.MaxPlayer = 4;
  } else {
    return;
  }
  RequestStakes();
}

void OneGotiGameSettingsController::ChooseColor(bool isOn, PinColor color) {
  PlayButtonClick();
  if (isOn) {
    tableInfo.pinColor = color;
  }
}

// Key and player count both come from tableInfo, so callers must update it before calling.
void OneGotiGameSettingsController::RequestStakes() {
  GetOnlineGameBetList(
      StakeListKey(tableInfo), tableInfo.MaxPlayer,
      engine::BindWeak(this, &OneGotiGameSettingsController::OnResponseGetOnlineGameBetlist));
}

OneGotiGameSettingsController& BuildOneGotiGameSettingsDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "OneGotiGameSettingsDialog", .title = true, .titleText = "Play Online"});
  auto& dialog = frame.Add<OneGotiGameSettingsController>();

  ui::Row counts = frame.body.AddRow("PlayersCount");
  // Both count toggles get the same group, which makes them alternatives; the mode toggles below
  // have a group of their own, so the two choices are independent.
  engine::ui::ToggleGroup& countGroup = counts.AddToggleGroup();
  dialog.ToggleTwoPlayers = counts.AddToggle("ToggleTwoPlayers", "2 Players", ui::kTheme.choice, &countGroup);
  dialog.ToggleFourPlayers =
      counts.AddToggle("ToggleFourPlayers", "4 Players", ui::kTheme.choice, &countGroup);
  ui::Row modes = frame.body.AddRow("Mode");
  engine::ui::ToggleGroup& modeGroup = modes.AddToggleGroup();
  dialog.ToggleClassic = modes.AddToggle("ToggleClassic", "Classic", ui::kTheme.choice, &modeGroup);
  dialog.ToggleOneGoti = modes.AddToggle("ToggleOneGoti", "1 Goti", ui::kTheme.choice, &modeGroup);

  AddPinColorToggles(frame.body, dialog);

  dialog.itemList.emplace(frame.body,
                          engine::BindWeak(&dialog, &OneGotiGameSettingsController::OnStakeTapped));

  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnBack = buttons.AddButton("BtnBack", "Back");
  return dialog;
}

}  // namespace ludo
