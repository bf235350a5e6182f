// SPDX-License-Identifier: MIT
// "_Game" at an online table with the server link on a fake hub: user 7 (the stored profile, 12.5 coins)
// at seat 0, "Ravi" (8) at seat 2. What the match sent is read back from the hub.
#pragma once

#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "match/GameScreen.h"
#include "match/LGameController.h"
#include "net/ServerManager.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo::testing {

class MatchSocialTest : public ServerManagerTest {
 protected:
  static constexpr std::string_view kOptions = "GameCanvas/OptionsTop/";
  static constexpr std::string_view kEvenOdd = "GameCanvas/EvenOddPanel/";
  static constexpr std::string_view kConfirm =
      "SharedDialogs/ConfirmationDialog/MainPanel/Buttons/BtnConfirm";

  MatchSocialTest() {
    gameScreen_ = GameScreen::Builder();
    StoreProfile();
  }

  static TableInfoModel Table(GameType type = GameType::ONLINE, GameMode mode = GameMode::CLASSIC) {
    TableInfoModel table;
    table.gameType = type;
    table.gameMode = mode;
    table.MaxPlayer = 2;
    table.IsEvenOddEnable = true;
    table.EvenOddCost = 10;
    table.EvenOddCount = 3;
    return table;
  }

  // The match joined in room L1/R1 with both seats; `mine` is the own seat's record.
  LGameController& Seated(const TableInfoModel& table, LPlayerData mine = {}) {
    if (ServerManager::Instance.Get() == nullptr) {
      StartConnected();
    }
    PreferenceManager::SetTableInfo(engine::json::Write(table));
    harness_.LoadScreen(Constant::SCENE_GAME);
    harness_.Frames(2);
    ServerCalls("OnRoomJoined", R"({"LobbyId":"L1","RoomId":"R1"})");
    harness_.Frames(1);
    LGameController& match = *LGameController::Instance.Get();
    mine.UserId = "7";
    mine.Pos = 0;
    mine.state = PlayerState::ACTIVE;
    LPlayerData other;
    other.UserId = "8";
    other.Pos = 2;
    other.Name = "<b>Ravi</b>";
    other.Coins = 250;
    other.state = PlayerState::ACTIVE;
    other.HudData = R"({"Earnings":"1200","WinR":"55","TwoPWin":"9","FourPWin":"2"})";
    match.SetPlayersData({mine, other});
    harness_.Frames(2);
    return match;
  }

  // The match events and broadcasts sent after the first `skip` messages, as "CODE {data}" and
  // "Method {data}".
  std::vector<std::string> Outgoing(std::size_t skip = 0) {
    std::vector<std::string> out;
    const std::vector<SentMessage> sent = Sent();
    for (std::size_t index = skip; index < sent.size(); ++index) {
      const SentMessage& message = sent[index];
      const std::optional<engine::json::Json> json = engine::json::Parse(message.json);
      if (!json) {
        continue;
      }
      if (message.method == "OnRequestEvent" || message.method == "PublicBroadcast") {
        out.push_back(json->value("Method", std::string()) + " " +
                      engine::json::Dump(json->value("Data", Json())));
      }
    }
    return out;
  }
};

}  // namespace ludo::testing
