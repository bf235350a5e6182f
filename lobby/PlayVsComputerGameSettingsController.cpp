// SPDX-License-Identifier: MIT
#include "lobby/PlayVsComputerGameSettingsController.h"

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/animation/AnimationController.h"
#include "core/ui/Widgets.h"
#include "lobby/LocalGameStart.h"

namespace ludo {

using engine::Ref;
using engine::ui::Toggle;

void PlayVsComputerGameSettingsController::InitDialog() {
  Owner().SetAsLastSibling();
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::OpenAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), true));
  }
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
  SetIsOnOf(ToggleFourPlayers, false);
  SetIsOnOf(ToggleTwoPlayers, true);
  tableInfo.MaxPlayer = 2;
  // Each one set: the group does not act for toggles of an inactive dialog.
  SetIsOnOf(ToggleGreen, false);
  SetIsOnOf(ToggleBlue, false);
  SetIsOnOf(ToggleYellow, false);
  SetIsOnOf(ToggleRed, true);
}

void PlayVsComputerGameSettingsController::InitListner() {
  using Self = PlayVsComputerGameSettingsController;
  back_ = ListenToClicks(BtnBack, this, &Self::OnBack);
  twoPlayers_ = ListenToToggle(ToggleTwoPlayers, this, &Self::OnTwoPlayers);
  fourPlayers_ = ListenToToggle(ToggleFourPlayers, this, &Self::OnFourPlayers);
  red_ = ListenToToggle(ToggleRed, this, &Self::OnRed);
  green_ = ListenToToggle(ToggleGreen, this, &Self::OnGreen);
  blue_ = ListenToToggle(ToggleBlue, this, &Self::OnBlue);
  yellow_ = ListenToToggle(ToggleYellow, this, &Self::OnYellow);
  start_ = ListenToClicks(BtnStart, this, &Self::OnStart);
}

void PlayVsComputerGameSettingsController::HideDialog() {
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::CloseAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), false));
  }
}

void PlayVsComputerGameSettingsController::OnDisable() {
  back_.Unsubscribe();
  twoPlayers_.Unsubscribe();
  fourPlayers_.Unsubscribe();
  red_.Unsubscribe();
  green_.Unsubscribe();
  blue_.Unsubscribe();
  yellow_.Unsubscribe();
  start_.Unsubscribe();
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

void PlayVsComputerGameSettingsController::OnRed(bool isOn) {
  ChooseColor(isOn, PinColor::red);
}

void PlayVsComputerGameSettingsController::OnGreen(bool isOn) {
  ChooseColor(isOn, PinColor::green);
}

void PlayVsComputerGameSettingsController::OnBlue(bool isOn) {
  ChooseColor(isOn, PinColor::blue);
}

void PlayVsComputerGameSettingsController::OnYellow(bool isOn) {
  ChooseColor(isOn, PinColor::yellow);
}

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

std::vector<LPlayerData> PlayVsComputerGameSettingsController::Seats() const {
  const Text& U = userProfile.UserId;
  // The own seat always sits at position 0, whatever colour was chosen.
  const auto you = [&] { return LocalSeat(U, "", 0, "You", "1", false); };
  if (IsOnOf(ToggleTwoPlayers)) {
    return {you(), LocalSeat(U, "2", 2, "Computer", "comp_1", true)};
  }
  if (IsOnOf(ToggleFourPlayers)) {
    return {you(), LocalSeat(U, "2", 1, "Computer 1", "comp_1", true),
            LocalSeat(U, "3", 2, "Computer 2", "comp_2", true),
            LocalSeat(U, "4", 3, "Computer 3", "comp_3", true)};
  }
  return {};
}

PlayVsComputerGameSettingsController& BuildPlayVsComputerGameSettingsDialog(
    engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "PlayVsComputerGameSettingsDialog");
  auto& dialog = root.Owner().AddComponent<PlayVsComputerGameSettingsController>();
  engine::ui::RectTransform& panel = AddImage(root, "MainPanel", kPanelSprite, {}, {920, 1100}).Transform();
  dialog.MainPanel = Ref<engine::ui::RectTransform>(&panel);
  AddText(panel, "TxtTitle", {0, 450}, {840, 100}, 56).text = "Vs Computer";

  auto& counts =
      engine::ui::CreateUiObject("PlayersCount", panel).Owner().AddComponent<engine::ui::ToggleGroup>();
  constexpr engine::Color countColor{0.23f, 0.44f, 0.85f, 1};
  dialog.ToggleTwoPlayers = Ref<Toggle>(
      &AddSetupToggle(panel, "ToggleTwoPlayers", "2 Players", {-170, 280}, {300, 110}, countColor, counts));
  dialog.ToggleFourPlayers = Ref<Toggle>(
      &AddSetupToggle(panel, "ToggleFourPlayers", "4 Players", {170, 280}, {300, 110}, countColor, counts));

  AddText(panel, "TxtColor", {0, 120}, {840, 80}, 44).text = "Choose your colour";
  auto& colors =
      engine::ui::CreateUiObject("PinColor", panel).Owner().AddComponent<engine::ui::ToggleGroup>();
  const auto colorToggle = [&](const char* name, PinColor color, float x) {
    return Ref<Toggle>(
        &AddSetupToggle(panel, name, "", {x, -60}, {160, 160}, ApplicationManager::GetColor(color), colors));
  };
  dialog.ToggleRed = colorToggle("ToggleRed", PinColor::red, -300);
  dialog.ToggleGreen = colorToggle("ToggleGreen", PinColor::green, -100);
  dialog.ToggleYellow = colorToggle("ToggleYellow", PinColor::yellow, 100);
  dialog.ToggleBlue = colorToggle("ToggleBlue", PinColor::blue, 300);
  dialog.ToggleRed.Get()->SetIsOn(true, engine::ui::Notify::No);

  dialog.BtnBack = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnBack", "Back", {-210, -400}));
  dialog.BtnStart = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnStart", "Start", {210, -400}));
  return dialog;
}

}  // namespace ludo
