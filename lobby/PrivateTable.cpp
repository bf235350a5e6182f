// SPDX-License-Identifier: MIT
#include "lobby/PrivateTable.h"

#include <utility>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"

namespace ludo {

// Marks the table as private under the given code and stores it as JSON before the match screen is
// asked for, so the record is complete when that screen loads.
void EnterPrivateTable(TableInfoModel& table, std::string code) {
  table.LobbyName = std::string(kPrivateLobbyName);
  table.RoomName = std::move(code);
  PreferenceManager::SetTableInfo(engine::json::Write(table));
  engine::App::Current().LoadScreen(Constant::SCENE_GAME);
}

}  // namespace ludo
