// SPDX-License-Identifier: MIT
#include "match/LGameController.h"

#include <optional>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "match/LEventController.h"
#include "match/MatchLayout.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/SearchingPanelController.h"
#include "net/ServerManager.h"

namespace ludo {
namespace {

// A failed server switch: its message, and the loader while the lobby comes.
void ShowSwitchFailure(std::string_view error) {
  dialogs::ShowToast(error);
  dialogs::ShowLoader(Constant::MESSAGE_LOADING_DATA);
}

}  // namespace

void LGameController::Debug(std::string_view step) const {
  engine::LogInfo("LGameController::" + std::string(step));
}

// --- entry, start and exit -------------------------------------------------------------------------------

void LGameController::OnEnable() {
  LBaseGameController::OnEnable();
  if (AudioManager* audio = AudioManager::instance.Get()) {
    audio->StopBackgroundSound();
    audio->Stop(AUDIO::SEARCHING_PLAYER);
  }
  dialogs::HideDataLoader();
  // Without a stored profile the match goes on with a default-constructed one.
  UserProfile = PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
  Instance = engine::Ref<LGameController>(this);
  SetMenuButton(false);

  if (std::optional<TableInfoModel> stored = PreferenceManager::GetTableInfo()) {
    tableInfo = *std::move(stored);
  } else {
    engine::LogError("LGameController::no table to play: back to the lobby");
    tableInfo = TableInfoModel{};
    // Only the flag is set here: the rest of OnEnable still runs on the default table, and Start,
    // which runs later, goes to the lobby.
    tableMissing_ = true;
  }
  if (engine::Object* panel = GameModePanel.Get()) {
    panel->SetActive(IsOnlineGame() && tableInfo.gameMode != GameMode::TOURNAMENT);
  }
  // DICE_TURBO alone keeps the Plugin the stored table came with. The other modes overwrite it,
  // and TURBO, having no case of its own, gets "LudoPlugin" from the default branch.
  switch (tableInfo.gameMode) {
    case GameMode::CLASSICFIXTIME:
      tableInfo.Plugin = "LudoPluginTimer";
      break;
    case GameMode::DICE_TURBO:
      break;
    case GameMode::TOURNAMENT:
      tableInfo.Plugin = "LudoTournament";
      break;
    default:
      tableInfo.Plugin = "LudoPlugin";
      break;
  }
  // A tournament joins from the switch's success callback, which is why StartGame leaves the join
  // out for this mode. Without a stored table no switch may begin, since the screen is about to
  // leave.
  if (tableInfo.gameMode == GameMode::TOURNAMENT && !tableMissing_) {
    InitGameServer();
    TournyDefaultInit();
  }
  SetBoardAngle(tableInfo.pinColor);
  // The weak binding keeps the event from holding this controller alive, and the stored
  // subscription is what OnDisable empties to stop listening.
  forground_ = ApplicationManager::OnApplicationForground.Subscribe(
      engine::BindWeak(this, &LGameController::OnApplicationForground));
  stateChanged_ = SignalRConnection::ConnectionStateChanged.Subscribe(
      engine::BindWeak(this, &LGameController::OnStateChanged));
  if (SearchingPanelController* panel = SearchingPanel.Get()) {
    if (tableInfo.IsSearchingEnable) {
      panel->InitDialog(tableInfo);
    } else {
      panel->SetActive(false);
    }
  }
  if (ButtonReady* button = BtnReady.Get()) {
    readyClicked_ =
        button->Button.Get() != nullptr
            ? button->Button.Get()->onClick.Subscribe(engine::BindWeak(this, &LGameController::OnClickReady))
            : engine::Subscription{};
  }
  ListenToMenu();
  ListenToSocialOptions();
}

void LGameController::Start() {
  // Returning before StartGame means no board is laid out and no join is sent for a table that
  // does not exist.
  if (tableMissing_) {
    BackToLobby();
    return;
  }
  StartGame();
}

void LGameController::OnDisable() {
  // Another controller may have registered itself by now, so Instance is cleared only while it
  // still points here.
  if (Instance.Get() == this) {
    Instance = {};
  }
  forground_ = {};
  stateChanged_ = {};
  readyClicked_ = {};
  menuClicked_ = {};
  removeClicked_ = {};
  socialListeners_.clear();
  LBaseGameController::OnDisable();
}

void LGameController::StartGame() {
  Debug("Game Start");
  LBaseGameController::StartGame();
  SetDefaultPlayer();
  // All four corners get a seat whatever the table's size, matching the four positions 0..3 set
  // next.
  SetGameMaxPlayers(layout::kCornerCount, tableInfo.gameMode);
  SetPlayerPosition({{0}, {1}, {2}, {3}});
  SetSyncLoader(false);
  SetYourTurn(false);
  SetBoardUI(tableInfo.pinColor, tableInfo.gameType, tableInfo.gameMode);
  HideSocialOptions();
  // Stays false until OnJoinGame has stored the room's ids, as there is nothing to rejoin before
  // that.
  IsCanReJoinGame = false;
  SetMoveLeftPanel(tableInfo.gameMode == GameMode::TURBO);
  SetMoveLeft(0);
  if (tableInfo.gameMode != GameMode::TOURNAMENT) {
    InitGameJoin();
  }
}

// --- server and join -------------------------------------------------------------------------------------

void LGameController::BackToLobby() {
  engine::App::Current().LoadScreen(Constant::SCENE_LOBBY);
}

void LGameController::InitGameServer() {
  ServerManager* server = ServerManager::Instance.Get();
  if (server == nullptr) {
    engine::LogError("LGameController::InitGameServer without a server link");
    BackToLobby();
    return;
  }
  // The reply can come after the screen has gone, so the callback holds a Ref and tests it before
  // use. A failed switch shows its message, returns to the default server and then loads the
  // lobby.
  const engine::Ref<LGameController> self(this);
  server->SwitchServer(false, engine::json::AsString(tableInfo.PluginUrl),
                       engine::BindWeak(this, &LGameController::InitGameJoin),
                       [self](std::string_view error) {
                         if (LGameController* alive = self.Get()) {
                           ShowSwitchFailure(error);
                           alive->InitDefaultServer(engine::BindWeak(alive, &LGameController::BackToLobby));
                         }
                       });
}

void LGameController::InitDefaultServer(std::function<void()> OnSwitch) {
  ServerManager* server = ServerManager::Instance.Get();
  // Other modes never left the default server, and without a link there is nothing to switch, so
  // OnSwitch runs at once and the caller still gets its next step.
  if (tableInfo.gameMode != GameMode::TOURNAMENT || server == nullptr) {
    if (OnSwitch) {
      OnSwitch();
    }
    return;
  }
  server->SwitchServer(
      true, {},
      [OnSwitch = std::move(OnSwitch)] {
        if (OnSwitch) {
          OnSwitch();
        }
      },
      [](std::string_view error) {
        ShowSwitchFailure(error);
        engine::App::Current().LoadScreen(Constant::SCENE_LOBBY);
      });
}

void LGameController::JoinFailed(const std::optional<RoomInfo>& reply, bool toast) {
  // A failure without a reply yields an empty message.
  const std::string message = reply ? engine::json::AsString(reply->Msg) : std::string();
  if (toast) {
    dialogs::ShowToast(message);
  } else {
    Debug("::::" + message);
  }
  // For a tournament this first moves back to the default server; in other modes BackToLobby runs
  // immediately.
  InitDefaultServer(engine::BindWeak(this, &LGameController::BackToLobby));
}

void LGameController::InitGameJoin() {
  Debug("InitGameJoin");
  if (IsLocalGame()) {
    SetTableStructure(tableInfo);
    InitLocalGame();
    return;
  }
  ServerManager* server = ServerManager::Instance.Get();
  if (server == nullptr) {
    engine::LogError("LGameController::InitGameJoin without a server link");
    BackToLobby();
    return;
  }
  const engine::Ref<LGameController> self(this);
  const auto joined = engine::BindWeak(this, &LGameController::OnJoinGame);
  // A table that names its room is joined by its ids, with no fallback to another room: a failure
  // shows the server's message and leaves.
  if (tableInfo.IsJoinRoom) {
    server->JoinGame(tableInfo.LobbyId, tableInfo.RoomId, tableInfo.LobbyName, tableInfo.RoomName,
                     tableInfo.Plugin, tableInfo.IsNewJoiner, joined,
                     [self](const std::optional<RoomInfo>& reply) {
                       if (LGameController* alive = self.Get()) {
                         alive->JoinFailed(reply, true);
                       }
                     });
    return;
  }
  const auto failed = [self](const std::optional<RoomInfo>& reply) {
    if (LGameController* alive = self.Get()) {
      alive->JoinFailed(reply, false);
    }
  };
  if (tableInfo.gameType == GameType::PRIVATE) {
    server->JoinGame(tableInfo, GameJoinMode::CreateAndJoin, joined, failed, false);
    return;
  }
  // No open room to join: make one under a fresh name.
  server->JoinGame(
      tableInfo, GameJoinMode::RandomJoin, joined,
      [self, joined, failed](const std::optional<RoomInfo>&) {
        LGameController* alive = self.Get();
        // The link is looked up again because it may have changed or gone while the first request
        // was under way.
        ServerManager* link = ServerManager::Instance.Get();
        if (alive == nullptr || link == nullptr) {
          return;
        }
        // The new name is written into tableInfo itself, so later uses of the table see the room
        // actually requested.
        alive->tableInfo.RoomName = engine::NewGuid();
        link->JoinGame(alive->tableInfo, GameJoinMode::CreateAndJoin, joined, failed, true);
      },
      true);
}

void LGameController::OnJoinGame(const RoomInfo& roomInfo) {
  CurrentRoomInfo.LobbyId = roomInfo.LobbyId;
  CurrentRoomInfo.RoomId = roomInfo.RoomId;
  IsCanReJoinGame = true;
  LEventController* channel = LEventController::Instance.Get();
  if (channel != nullptr) {
    // Must come before InitGame below: event 1 is sent on the active room, and the channel drops
    // incoming events while none is set.
    channel->SetActiveRoom(roomInfo);
  }
  Debug("OnJoinGame");
  dialogs::HideLoader();
  IsAppFromBackground = false;
  if (channel != nullptr) {
    channel->InitGame();
  }
  Debug("OnJoinGame::::HideLoader");
}

void LGameController::InitLocalGame() {
  // Stopping the earlier run first keeps a restart from applying the seats and starting the first
  // turn twice.
  StopRoutine(localGame_);
  localGame_ = StartRoutine(LocalGameRoutine());
}

engine::Routine LGameController::LocalGameRoutine() {
  Debug("::::InitGame");
  // The seats are read before the first wait and kept in the routine, so a change to the stored
  // data during the delay has no effect.
  const std::vector<LPlayerData> seats =
      PreferenceManager::GetPlayersGameData().value_or(std::vector<LPlayerData>{});
  co_await engine::Seconds(kLocalRecordsDelay);
  SetPlayersData(seats);
  GameStartAnimation();
  co_await engine::Seconds(kFirstTurnDelay);
  // With no current turn, GetPlayerTurn starts the order from the beginning instead of following
  // an earlier turn. The first turn thus comes about 0.2 + 3.5 = 3.7 s after the routine starts.
  CurrentTurn.reset();
  GetPlayerTurn();
}

}  // namespace ludo
