// SPDX-License-Identifier: MIT
#include "lobby/LocalGameStart.h"

#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"

namespace ludo {

LPlayerData LocalSeat(const Text& UserId, std::string_view idSuffix, std::int32_t Pos, std::string_view Name,
                      std::string_view picture, bool IsBot) {
  LPlayerData seat;
  seat.UserId = UserId.value_or("") + std::string(idSuffix);
  seat.Pos = Pos;
  seat.Name = std::string(Name);
  seat.PicUrl = ApplicationManager::GetDefaultUserImagePath(picture, {});
  seat.IsBot = IsBot;
  return seat;
}

bool StartLocalGame(const TableInfoModel& tableInfo, const std::vector<LPlayerData>& seats) {
  // A match of one seat (or none) would have nobody to play against: stay on the dialog.
  if (seats.size() < 2) {
    if (!dialogs::ShowToast(kSelectPlayers)) {
      engine::LogWarning("local game refused: " + std::string(kSelectPlayers));
    }
    return false;
  }
  PreferenceManager::SetTableInfo(engine::json::Write(tableInfo));
  PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
  // Before the load: the match reads the flag as it builds.
  ApplicationManager::SetOfflineMode(true);
  engine::App::Current().LoadScreen(Constant::SCENE_GAME);
  return true;
}

}  // namespace ludo
