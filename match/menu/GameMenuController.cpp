// SPDX-License-Identifier: MIT
#include "match/menu/GameMenuController.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "match/LEventController.h"
#include "match/LGameController.h"
#include "match/menu/GameSettingsDialogController.h"

namespace ludo {

// Shows the in-match menu and carries out the choice made in it. Show stores the table type before
// it activates the object, since LeaveGame later picks its path from that value. OnEnable then
// wires the buttons through ListenAndHide, so each tap clicks, hides the menu and only then runs
// its own action.
void GameMenuController::Show(GameType type) {
  gameType = type;
  Owner().SetActive(true);
}

void GameMenuController::Hide() {
  Owner().SetActive(false);
}

template <class Then>
void GameMenuController::ListenAndHide(const engine::Ref<engine::ui::Button>& button, Then then) {
  // The menu is already inactive when `then` runs, so a page or dialog opened by it does not come
  // up beneath the menu.
  Listen(button, [this, then = std::move(then)] {
    PlayButtonClick();
    Hide();
    then();
  });
}

void GameMenuController::OnEnable() {
  Owner().SetAsLastSibling();
  ListenAndHide(BtnClose, [] {});
  ListenAndHide(BtnGameRule, [] {
    if (LGameController* match = LGameController::Instance.Get()) {
      match->GameRules();
    }
  });
  // The Ref is copied when the menu opens and resolved at the tap; if it holds no dialog, the tap
  // just hides the menu.
  ListenAndHide(BtnSettings, [settings = GameSettingsDialog] {
    if (GameSettingsDialogController* dialog = settings.Get()) {
      dialog->InitDialog();
    }
  });
  ListenAndHide(BtnExit, [this] { LeaveGame(); });
}

void GameMenuController::LeaveGame() {
  if (gameType == GameType::COMPUTER || gameType == GameType::LOCAL) {
    if (LBaseGameController* match = LBaseGameController::Instance.Get()) {
      match->LeavePlayerResponse();
    }
    // Without this return a local table would also ask for confirmation and send the server
    // request.
    return;
  }
  ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
  if (dialogs == nullptr) {
    engine::LogError("GameMenu: no confirmation dialog; the match is not left");
    return;
  }
  // Only the server's 110 takes the player out: the leave must reach the room first.
  dialogs->ShowConfirmationDialog(
      kExitTitle, kExitMessage, "Yes", "No",
      [] {
        // Looked up when "Yes" is tapped, not when the question is asked; the lambda captures
        // nothing, so it does not depend on the menu.
        if (LEventController* channel = LEventController::Instance.Get()) {
          channel->GameLeaveRequest();
        }
      },
      [] {});
}

// GameSettingsDialog is not set here and must be filled in for BtnSettings to open anything.
GameMenuController& BuildGameMenu(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "GameMenu", .title = true, .titleText = "Menu", .closeButton = true});
  auto& menu = frame.Add<GameMenuController>();
  menu.BtnClose = frame.close;
  menu.BtnGameRule = frame.body.AddButton("BtnGameRule", "Game Rules", ui::kTheme.wideButton);
  menu.BtnSettings = frame.body.AddButton("BtnSettings", "Settings", ui::kTheme.wideButton);
  menu.BtnExit = frame.body.AddButton("BtnExit", "Exit", ui::kTheme.wideButton);
  return menu;
}

}  // namespace ludo
