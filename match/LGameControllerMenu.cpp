// SPDX-License-Identifier: MIT
// The menu button, the game rules page and the remove-player list.
#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/BrowserController.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "match/LGameController.h"
#include "match/menu/GameMenuController.h"
#include "match/menu/RemovePlayerDialogController.h"
#include "match/seats/LPlayerController.h"

namespace ludo {

// Connects two table buttons to their handlers, opens the rules page and takes a player off the
// board. A click plays the button sound and then opens its dialog if that dialog still exists. The
// remove dialog gets the current players and a callback, so the id chosen there comes back into
// RemovePlayer, which turns it into a seat position for StandUpPlayerResponse.
void LGameController::ListenToMenu() {
  const auto clicks = [this](const engine::Ref<engine::ui::Button>& button,
                             void (LGameController::*handler)()) {
    engine::ui::Button* alive = button.Get();
    // A missing button gives an empty subscription, so the member is assigned either way.
    return alive != nullptr ? alive->onClick.Subscribe(engine::BindWeak(this, handler))
                            : engine::Subscription{};
  };
  menuClicked_ = clicks(BtnMenu, &LGameController::OnClickMenu);
  removeClicked_ = clicks(BtnRemovePlayer, &LGameController::OnClickRemovePlayer);
  // Online seats are the server's: only a local table may take a player off the board.
  ludo::SetActive(BtnRemovePlayer, IsLocalGame());
}

void LGameController::OnClickMenu() {
  PlayButtonClick();
  if (GameMenuController* menu = MenuDialog.Get()) {
    menu->Show(tableInfo.gameType);
  }
}

void LGameController::GameRules() {
  // The connection is tested before the page panel, so an offline player gets the toast even when
  // no panel exists.
  if (!ApplicationManager::GetInternetStatus()) {
    dialogs::ShowToast(Constant::MESSAGE_INTERNET_CONNECTION_ERROR);
    return;
  }
  BrowserController* browser = Browser.Get();
  if (browser == nullptr) {
    engine::LogError("LGameController::GameRules without a page panel");
    return;
  }
  browser->LoadPage(engine::json::AsString(PreferenceManager::GetContactUsData().GameRuleUrl), "Game Rules");
}

void LGameController::OnClickRemovePlayer() {
  PlayButtonClick();
  if (RemovePlayerDialogController* dialog = RemovePlayerDialog.Get()) {
    dialog->Init(GetPlayers(), engine::BindWeak(this, &LGameController::RemovePlayer));
  }
}

void LGameController::RemovePlayer(const std::string& UserId) {
  const LPlayerController* seat = GetPlayer(UserId);
  if (seat == nullptr) {
    engine::LogWarning("LGameController::RemovePlayer: no seat for that user");
    return;
  }
  PlayerInfoModel data;
  data.UserId = UserId;
  // The position is read from the seat before the stand-up response runs; the model's other fields
  // keep their defaults.
  data.Pos = seat->Position();
  StandUpPlayerResponse(data);
}

}  // namespace ludo
