// SPDX-License-Identifier: MIT
// A match against the stand-in: the signed-in player opens "_Game" on a stored table, as the stake dialog
// will.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "match/LGameController.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {

class MatchTest : public ClientTest {
 protected:
  static TableInfoModel ClassicTable() {
    TableInfoModel table;
    table.gameType = GameType::ONLINE;
    table.gameMode = GameMode::CLASSIC;
    table.MaxPlayer = 2;
    table.LobbyName = "ONLINE_CLASSIC";
    table.RoomName = "ONLINE_CLASSIC_10";
    table.BetAmount = 10;
    table.WinAmount = 18;
    return table;
  }

  void OpenMatch(const TableInfoModel& table) {
    PreferenceManager::SetTableInfo(engine::json::Write(table));
    harness_.App().LoadScreen(Constant::SCENE_GAME);
  }

  // The room calls of one server, as their Method numbers and room names.
  static std::vector<std::pair<std::string, std::string>> Joins(standin::testing::StandInProcess& server) {
    std::vector<std::pair<std::string, std::string>> joins;
    for (const standin::testing::ReceivedCall& call : server.Received()) {
      if (call.method == "JoinRoom") {
        const engine::json::Json& name = call.json["roomName"];
        joins.emplace_back(call.json.value("Method", ""), name.is_string() ? name.get<std::string>() : "");
      }
    }
    return joins;
  }

  // The match events the server received, as their Method numbers ("8" for a roll).
  std::vector<standin::testing::ReceivedCall> Events(std::string_view code) {
    std::vector<standin::testing::ReceivedCall> events;
    for (standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.method == "OnRequestEvent" && call.json.value("Method", "") == code) {
        events.push_back(std::move(call));
      }
    }
    return events;
  }

  // The events of a number the client sent, their values of `key` in order.
  std::vector<std::string> Sent(std::string_view method, std::string_view key) {
    std::vector<std::string> values;
    for (const standin::testing::ReceivedCall& call : Events(method)) {
      values.push_back(call.json["Data"].value(std::string(key), ""));
    }
    return values;
  }

  static LGameController* Match() { return LGameController::Instance.Get(); }
};

}  // namespace ludo::testing
