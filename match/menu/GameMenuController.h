// SPDX-License-Identifier: MIT
// The match menu over the board: close, the game rules, the settings and the exit. Every button plays
// BUTTON_CLICK and hides the menu first; then the rules page (LGameController::GameRules), the settings
// (GameSettingsDialog.InitDialog) or LeaveGame.
//
// LeaveGame: a local game (COMPUTER, LOCAL) is left at once (LeavePlayerResponse). Any other asks "Exit to
// Lobby" / "Are you sure you want to leave the game?"; "Yes" sends event 10 and the server's 110 leaves
// the match; "No" does nothing.
//
//   GameMenu          this component
//     MainPanel       TxtTitle, BtnGameRule, BtnSettings, BtnExit, BtnClose in its corner
//
// Lifecycle:
//   OnEnable   moves the menu over its siblings; listens to its buttons until it is disabled.
#pragma once

#include <string_view>

#include "core/Enums.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class GameSettingsDialogController;

class GameMenuController final : public ui::DialogController<GameMenuController> {
 public:
  static constexpr std::string_view kExitTitle = "Exit to Lobby";
  static constexpr std::string_view kExitMessage = "Are you sure you want to leave the game?";

  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnGameRule;
  engine::Ref<engine::ui::Button> BtnSettings;
  engine::Ref<engine::ui::Button> BtnExit;
  engine::Ref<GameSettingsDialogController> GameSettingsDialog;
  // The table's type, kept by Show.
  GameType gameType = GameType::ONLINE;

  void Show(GameType type);
  void Hide();
  void LeaveGame();

 private:
  void OnEnable() override;
  // BUTTON_CLICK and Hide, then `then`.
  template <class Then>
  void ListenAndHide(const engine::Ref<engine::ui::Button>& button, Then then);
};

// "GameMenu" under `parent`, inactive, laid out as the header says.
GameMenuController& BuildGameMenu(engine::ui::RectTransform& parent);

}  // namespace ludo
