// SPDX-License-Identifier: MIT
#include "lobby/PlayOfflineSettingsController.h"

#include <array>
#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/animation/AnimationController.h"
#include "core/ui/Widgets.h"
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

void PlayOfflineSettingsController::InitDialog() {
  Owner().SetAsLastSibling();
  userProfile = PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
  tableInfo = TableInfoModel{};
  tableInfo.BetAmount = 0;
  tableInfo.gameMode = GameMode::CLASSIC;
  tableInfo.pinColor = PinColor::red;
  tableInfo.gameType = GameType::LOCAL;
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::OpenAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), true));
  }
  ResetFields();
  InitListner();
}

void PlayOfflineSettingsController::ManagePlayers(PlayersCount playersCount) {
  for (const Ref<engine::Object>& row : {Red, Green, Blue, Yellow}) {
    SetActiveOf(row, true);
  }
  if (playersCount == PlayersCount::THREE) {
    SetActiveOf(Blue, false);
  } else if (playersCount == PlayersCount::TWO) {
    SetActiveOf(Green, false);
    SetActiveOf(Blue, false);
  }
  tableInfo.MaxPlayer = static_cast<std::int32_t>(playersCount);
}

void PlayOfflineSettingsController::ResetFields() {
  SetIsOnOf(ToggleFourPlayers, false);
  SetIsOnOf(ToggleThreePlayers, false);
  SetIsOnOf(ToggleTwoPlayers, true);
  ManagePlayers(PlayersCount::TWO);
}

void PlayOfflineSettingsController::InitListner() {
  using Self = PlayOfflineSettingsController;
  back_ = ListenToClicks(BtnBack, this, &Self::OnBack);
  twoPlayers_ = ListenToToggle(ToggleTwoPlayers, this, &Self::OnTwoPlayers);
  threePlayers_ = ListenToToggle(ToggleThreePlayers, this, &Self::OnThreePlayers);
  fourPlayers_ = ListenToToggle(ToggleFourPlayers, this, &Self::OnFourPlayers);
  start_ = ListenToClicks(BtnStart, this, &Self::OnStart);
}

void PlayOfflineSettingsController::HideDialog() {
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::CloseAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), false));
  }
}

void PlayOfflineSettingsController::OnDisable() {
  back_.Unsubscribe();
  twoPlayers_.Unsubscribe();
  threePlayers_.Unsubscribe();
  fourPlayers_.Unsubscribe();
  start_.Unsubscribe();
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

void PlayOfflineSettingsController::OnStart() {
  PlayButtonClick();
  StartLocalGame(tableInfo, Seats());
}

std::vector<LPlayerData> PlayOfflineSettingsController::Seats() const {
  const Text& U = userProfile.UserId;
  // Seat order; Pos is the row's colour (red 0, green 1, yellow 2, blue 3).
  const auto red = [&] {
    return LocalSeat(U, "", 0, NameOf(InputFieldRedPlayerName, "Player1"), "1", false);
  };
  if (IsOnOf(ToggleTwoPlayers)) {
    return {red(), LocalSeat(U, "2", 2, NameOf(InputFieldYellowPlayerName, "Player2"), "2", false)};
  }
  if (IsOnOf(ToggleThreePlayers)) {
    return {red(), LocalSeat(U, "2", 1, NameOf(InputFieldGreenPlayerName, "Player2"), "2", false),
            LocalSeat(U, "3", 2, NameOf(InputFieldYellowPlayerName, "Player3"), "3", false)};
  }
  if (IsOnOf(ToggleFourPlayers)) {
    return {red(), LocalSeat(U, "2", 1, NameOf(InputFieldGreenPlayerName, "Player2"), "2", false),
            LocalSeat(U, "3", 2, NameOf(InputFieldYellowPlayerName, "Player3"), "3", false),
            LocalSeat(U, "4", 3, NameOf(InputFieldBluePlayerName, kFourthPlayerName), "4", false)};
  }
  return {};
}

PlayOfflineSettingsController& BuildPlayOfflineSettingsDialog(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "PlayOfflineSettingsDialog");
  auto& dialog = root.Owner().AddComponent<PlayOfflineSettingsController>();
  engine::ui::RectTransform& panel = AddImage(root, "MainPanel", kPanelSprite, {}, {920, 1320}).Transform();
  dialog.MainPanel = Ref<engine::ui::RectTransform>(&panel);
  AddText(panel, "TxtTitle", {0, 560}, {840, 100}, 56).text = "Pass and Play";

  auto& counts =
      engine::ui::CreateUiObject("PlayersCount", panel).Owner().AddComponent<engine::ui::ToggleGroup>();
  constexpr engine::Color countColor{0.23f, 0.44f, 0.85f, 1};
  dialog.ToggleTwoPlayers = Ref<Toggle>(
      &AddSetupToggle(panel, "ToggleTwoPlayers", "2 Players", {-280, 400}, {260, 110}, countColor, counts));
  dialog.ToggleThreePlayers = Ref<Toggle>(
      &AddSetupToggle(panel, "ToggleThreePlayers", "3 Players", {0, 400}, {260, 110}, countColor, counts));
  dialog.ToggleFourPlayers = Ref<Toggle>(
      &AddSetupToggle(panel, "ToggleFourPlayers", "4 Players", {280, 400}, {260, 110}, countColor, counts));

  // The rows in seat order, top to bottom.
  struct Row {
    const char* name;
    const char* field;
    PinColor color;
    Ref<engine::Object>& row;
    Ref<InputField>& input;
  };
  const std::array<Row, 4> rows{{
      {"Red", "InputFieldRedPlayerName", PinColor::red, dialog.Red, dialog.InputFieldRedPlayerName},
      {"Green", "InputFieldGreenPlayerName", PinColor::green, dialog.Green, dialog.InputFieldGreenPlayerName},
      {"Yellow", "InputFieldYellowPlayerName", PinColor::yellow, dialog.Yellow,
       dialog.InputFieldYellowPlayerName},
      {"Blue", "InputFieldBluePlayerName", PinColor::blue, dialog.Blue, dialog.InputFieldBluePlayerName},
  }};
  float y = 220;
  for (const Row& row : rows) {
    InputField& field =
        AddNameRow(panel, row.name, row.field, "Enter name", {0, y}, ApplicationManager::GetColor(row.color));
    row.input = Ref<InputField>(&field);
    row.row = Ref<engine::Object>(field.Owner().Parent());
    y -= 150;
  }
  dialog.BtnBack = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnBack", "Back", {-210, -520}));
  dialog.BtnStart = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnStart", "Start", {210, -520}));
  return dialog;
}

}  // namespace ludo
