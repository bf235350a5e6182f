// SPDX-License-Identifier: MIT
#include "match/LGameController.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/LEventController.h"
#include "match/MatchLayout.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/LPlayerPositionController.h"
#include "match/seats/SeatPlacement.h"
#include "net/ServerManager.h"

namespace ludo {
namespace {

constexpr std::size_t kNameLength = 10;
// Of another player's mobile number the table shows this much, then "**".
constexpr std::size_t kShownDigits = 8;
constexpr std::size_t kHiddenDigits = 2;

bool HasScorePanel(GameMode mode) {
  return mode == GameMode::TURBO || mode == GameMode::CLASSICFIXTIME;
}

std::string_view ModeLabel(GameMode mode) {
  switch (mode) {
    case GameMode::CLASSIC:
      return "Game Mode: Classic";
    case GameMode::QUICK:
      return "Game Mode: 1 Goti";
    case GameMode::TWOGOTI:
      return "Game Mode: 2 Goti";
    case GameMode::TURBO:
      return "Game Mode: Turbo";
    case GameMode::CLASSICFIXTIME:
      return "Game Mode: Timer";
    default:
      return {};
  }
}

// The name line of a home panel: the shortened name, under the masked mobile number when there is one. A
// number too short for the table's eight digits still keeps its last two hidden.
std::string NameLine(const LPlayerData& data) {
  const std::string name = engine::json::AsString(Quillet::Extensions::ToShortner(data.Name, kNameLength));
  const std::string& mobile = engine::json::AsString(data.MobNo);
  if (mobile.empty()) {
    return name;
  }
  const std::size_t shown =
      std::min(kShownDigits, mobile.size() > kHiddenDigits ? mobile.size() - kHiddenDigits : 0);
  return mobile.substr(0, shown) + "**\n" + name;
}

void ShowToast(std::string_view message) {
  if (ApplicationManager* application = ApplicationManager::Instance.Get()) {
    application->ShowToast(message);
  }
}

// A failed server switch: its message, and the loader while the lobby comes.
void ShowSwitchFailure(std::string_view error) {
  ShowToast(error);
  dialogs::ShowLoader(Constant::MESSAGE_LOADING_DATA);
}

void MoveToYard(board::Pawn& pawn, const board::HomePanel* home) {
  if (home != nullptr) {
    if (const engine::ui::RectTransform* spot = home->GetPawnPosition(pawn.ID())) {
      engine::TweenMove(pawn.Transform(), spot->Position(), 0);
    }
  }
  pawn.SetAsDefault();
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
  UserProfile = PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
  Instance = engine::Ref<LGameController>(this);
  SetMenuButton(false);

  if (std::optional<TableInfoModel> stored = PreferenceManager::GetTableInfo()) {
    tableInfo = *std::move(stored);
  } else {
    engine::LogError("LGameController::no table to play: back to the lobby");
    tableInfo = TableInfoModel{};
    tableMissing_ = true;
  }
  if (engine::Object* panel = GameModePanel.Get()) {
    panel->SetActive(IsOnlineGame() && tableInfo.gameMode != GameMode::TOURNAMENT);
  }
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
  if (tableInfo.gameMode == GameMode::TOURNAMENT && !tableMissing_) {
    InitGameServer();
  }
  SetBoardAngle(tableInfo.pinColor);
}

void LGameController::Start() {
  if (tableMissing_) {
    BackToLobby();
    return;
  }
  StartGame();
}

void LGameController::OnDisable() {
  if (Instance.Get() == this) {
    Instance = {};
  }
  LBaseGameController::OnDisable();
}

void LGameController::StartGame() {
  Debug("Game Start");
  LBaseGameController::StartGame();
  SetDefaultPlayer();
  SetGameMaxPlayers(layout::kCornerCount, tableInfo.gameMode);
  SetPlayerPosition({{0}, {1}, {2}, {3}});
  SetBoardUI(tableInfo.pinColor, tableInfo.gameType, tableInfo.gameMode);
  IsCanReJoinGame = false;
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
  const std::string message = reply ? engine::json::AsString(reply->Msg) : std::string();
  if (toast) {
    ShowToast(message);
  } else {
    Debug("::::" + message);
  }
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
        ServerManager* link = ServerManager::Instance.Get();
        if (alive == nullptr || link == nullptr) {
          return;
        }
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
  StopRoutine(localGame_);
  localGame_ = StartRoutine(LocalGameRoutine());
}

engine::Routine LGameController::LocalGameRoutine() {
  Debug("::::InitGame");
  const std::vector<LPlayerData> seats =
      PreferenceManager::GetPlayersGameData().value_or(std::vector<LPlayerData>{});
  co_await engine::Seconds(kLocalRecordsDelay);
  SetPlayersData(seats);
  GameStartAnimation();
  co_await engine::Seconds(kFirstTurnDelay);
  CurrentTurn.reset();
  GetPlayerTurn();
}

// --- seats and corners -----------------------------------------------------------------------------------

void LGameController::SetDefaultPlayer() {
  Debug("::::SetDefaultTableView");
  for (const engine::Ref<LPlayerController>& seat : Players) {
    if (LPlayerController* live = seat.Get()) {
      live->SetActive(false);
    }
  }
}

void LGameController::SetGameMaxPlayers(int MaxPlayer, GameMode gameMode) {
  LBaseGameController::SetGameMaxPlayers(MaxPlayer, gameMode);
  GamePlayers.clear();
  for (const int seat : layout::GameSeats(MaxPlayer, gameMode)) {
    if (static_cast<std::size_t>(seat) < Players.size()) {
      GamePlayers.push_back(Players[static_cast<std::size_t>(seat)]);
    }
  }
}

void LGameController::SetPlayerPosition(const std::vector<PlayerPositionModel>& positionList) {
  Debug("::::SetPlayerPosition");
  for (const PlayerPositionModel& record : positionList) {
    if (record.Pos < 0 || static_cast<std::size_t>(record.Pos) >= GamePlayers.size()) {
      continue;
    }
    if (LPlayerController* seat = GamePlayers[static_cast<std::size_t>(record.Pos)].Get()) {
      seat->SetPosition(record.Pos);
      seat->SetActive(true);
    }
  }
  SetPlayersTransformPosition(0, true);
  ResetAllPlayer();
}

void LGameController::SetPlayersTransformPosition(int DefaultPosition, bool IsDefaultSetup) {
  Debug("SetPlayersTransformPosition::::DefaultPosition:::" + std::to_string(DefaultPosition));
  std::vector<int> positions;
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    positions.push_back(seat.Get() != nullptr ? seat.Get()->Position() : -1);
  }
  std::vector<engine::Ref<LPlayerController>> order;
  for (const int index : layout::SeatsFromPosition(positions, DefaultPosition)) {
    order.push_back(GamePlayers[static_cast<std::size_t>(index)]);
  }
  StopRoutine(seatMove_);
  seatMove_ = StartRoutine(SetPlayerTransformPosition(std::move(order), PlayerPositionTransform,
                                                      IsDefaultSetup ? 0 : kSeatMoveSeconds));
}

void LGameController::ResetAllPlayer() {
  Debug("ResetAllPlayer");
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get()) {
      live->SetAsDefault();
    }
  }
}

void LGameController::SetPlayerAsEmptyOrTakeSeat() {
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    LPlayerController* live = seat.Get();
    if (live != nullptr && !live->IsPlayer()) {
      live->SetIsMine(false);
      live->SetIsPlaying(false);
      live->SetAsDefault();
    }
  }
}

// --- board -----------------------------------------------------------------------------------------------

void LGameController::SetBoardUI(PinColor defaultColor, GameType gameType, GameMode gameMode) {
  BoardColorIndexList = layout::GetBoardColorOrder(static_cast<int>(defaultColor));
  for (std::size_t corner = 0; corner < homePanels.size() && corner < BoardColorIndexList.size(); ++corner) {
    if (board::HomePanel* home = homePanels[corner].Get()) {
      home->SetName("");
      home->SetColor(static_cast<PinColor>(BoardColorIndexList[corner]));
      home->ResetWinPanel();
    }
  }
  UpdateBoardUI(gameMode);
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    LPlayerController* live = seat.Get();
    if (live == nullptr) {
      continue;
    }
    // Coins are at stake only at online tables.
    if (engine::ui::Text* chips = live->txtChips.Get()) {
      chips->Owner().SetActive(!IsLocalGame());
    }
    if (live->Position() >= 0 && live->Position() < layout::kCornerCount) {
      live->SetPlayerColor(
          static_cast<PinColor>(BoardColorIndexList[static_cast<std::size_t>(live->Position())]));
    }
  }
  // Pass-and-play: the far side of the phone reads its names and profiles the other way up.
  if (gameMode == GameMode::TOURNAMENT && gameType != GameType::LOCAL) {
    return;
  }
  const float angle = gameType == GameType::LOCAL ? 180 : 0;
  for (const int index : {1, 2}) {
    if (board::HomePanel* home = GetHomePanel(index)) {
      home->SetNameRotation(angle);
    }
    if (LPlayerController* seat = GetPlayer({}, index)) {
      seat->SetProfileRotation(angle);
    }
  }
}

void LGameController::UpdateBoardUI(GameMode gameMode) {
  for (const engine::Ref<board::HomePanel>& panel : homePanels) {
    if (board::HomePanel* home = panel.Get()) {
      home->SetTurboPanelState(HasScorePanel(gameMode));
      home->SetScore(0, false);
      home->SetMover("");
      home->SetTournyPanelState(gameMode == GameMode::TOURNAMENT);
    }
  }
}

void LGameController::SetTableStructure(const TableInfoModel& data) {
  tableInfo = data;
  if (tableInfo.gameMode != GameMode::TOURNAMENT) {
    if (engine::ui::Text* prize = TxtWinAmt.Get()) {
      prize->text = Quillet::Extensions::ToNumberFormat(tableInfo.WinAmount, false);
    }
  }
  if (const std::string_view label = ModeLabel(tableInfo.gameMode); !label.empty()) {
    if (engine::ui::Text* mode = TxtGameMode.Get()) {
      mode->text = std::string(label);
    }
  }
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get()) {
      live->SetMaxSkipTurn(tableInfo.MaxTurnSkip);
      live->SetIsEnablePinIndex(tableInfo.IsEnablePinIndex &&
                                !(tableInfo.gameMode == GameMode::TOURNAMENT && live->Position() == 0));
    }
  }
  UpdateBoardUI(tableInfo.gameMode);
}

std::string LGameController::GetMoverPosition(int Pos) const {
  static constexpr std::array<std::string_view, 4> kMovers{"1st Mover", "2nd Mover", "3rd Mover",
                                                           "4th Mover"};
  if (Pos < 0 || Pos >= static_cast<int>(kMovers.size())) {
    return {};
  }
  const bool shown = tableInfo.MaxPlayer == 2 ? Pos % 2 == 0 : tableInfo.MaxPlayer == 3 ? Pos <= 2 : true;
  if (!shown) {
    return {};
  }
  // Two-player tables use seats 0 and 2.
  const int order = tableInfo.MaxPlayer == 2 ? Pos / 2 : Pos;
  return std::string(kMovers[static_cast<std::size_t>(order)]);
}

// --- players ---------------------------------------------------------------------------------------------

void LGameController::SetPlayersData(const std::vector<LPlayerData>& playerDataList) {
  SetMenuButton(true);
  std::vector<LPlayerData> records = playerDataList;
  // The own seat turns to corner 0 before the others choose corners, colours and home panels.
  const std::string& me = engine::json::AsString(UserProfile.UserId);
  std::stable_partition(records.begin(), records.end(), [&](const LPlayerData& record) {
    return engine::json::AsString(record.UserId) == me;
  });
  ClearActivePawns();
  for (const engine::Ref<board::HomePanel>& panel : homePanels) {
    if (board::HomePanel* home = panel.Get()) {
      home->ResetPath();
    }
  }
  for (const LPlayerData& record : records) {
    SetPlayerData(record);
  }
  HideUnplayedPawns();
  if (!records.empty()) {
    GameWinRank = std::max_element(records.begin(), records.end(), [](const auto& a, const auto& b) {
                    return a.WinRank < b.WinRank;
                  })->WinRank;
  }
  Invoke(kSortAllPawnOnBoard, kSortDelay, engine::BindWeak(this, &LGameController::SortAllPawnOnBoard));
}

void LGameController::SetPlayerData(const LPlayerData& data) {
  if (data.Pos < 0 || data.Pos >= layout::kCornerCount) {
    engine::LogError("LGameController::invalid:::Player Position::::Data \n" + engine::json::Write(data));
    return;
  }
  LPlayerController* seat = GetPlayer({}, data.Pos);
  if (seat == nullptr) {
    return;
  }
  seat->SetData(data);
  seat->SetIsMine(seat->UserId() == engine::json::AsString(UserProfile.UserId));
  const bool tournament = tableInfo.gameMode == GameMode::TOURNAMENT;
  if (seat->IsMine()) {
    if (!tournament) {
      SetPlayersTransformPosition(data.Pos, false);
    }
    SetPlayerAsEmptyOrTakeSeat();
  } else if (tournament) {
    seat->SetActive(false);
  }
  const int corner = seat->HomePosition();
  if (corner >= 0 && static_cast<std::size_t>(corner) < BoardColorIndexList.size()) {
    seat->SetPlayerColor(static_cast<PinColor>(BoardColorIndexList[static_cast<std::size_t>(corner)]));
  }
  board::HomePanel* home = GetHomePanel(corner);
  if (home == nullptr) {
    return;
  }
  if (HasScorePanel(tableInfo.gameMode)) {
    home->SetScorePanelState(true);
    home->SetMover(GetMoverPosition(seat->Position()));
  }
  if (data.Name) {
    home->SetName(NameLine(data));
  }
  if (tournament) {
    home->SetUserImage(engine::json::AsString(data.PicUrl));
  }
  home->Reset();
  SetPawnPosition(*seat, data.PawnData, home->GetPath());
  SetWinRank({data.UserId, data.WinRank});
}

void LGameController::SetPawnPosition(LPlayerController& player, const std::vector<LPawnDataModel>& dataList,
                                      const std::vector<board::Cell*>& path) {
  for (const LPawnDataModel& record : dataList) {
    if (record.Index < 0 || static_cast<std::size_t>(record.Index) >= player.Pawns.size()) {
      engine::LogError("LGameController::SetPawnPosition: no pawn " + std::to_string(record.Index));
      continue;
    }
    board::Pawn* pawn = player.Pawns[static_cast<std::size_t>(record.Index)].Get();
    if (pawn == nullptr) {
      continue;
    }
    pawn->SetUserId(player.UserId());
    if (player.State() != PlayerState::ACTIVE) {
      continue;
    }
    if (record.Position != -1 &&
        (record.Position < 0 || static_cast<std::size_t>(record.Position) >= path.size())) {
      engine::LogError("LGameController::SetPawnPosition: no path cell " + std::to_string(record.Position));
      continue;
    }
    IsTokenSet = true;
    if (record.Position == -1) {
      MoveToYard(*pawn, GetHomePanel(player.HomePosition()));
      continue;
    }
    board::Cell* cell = path[static_cast<std::size_t>(record.Position)];
    pawn->SetAsDefault();
    pawn->SetPosition(record.Position);
    pawn->Move(*cell, 0, false,
               [self = engine::Ref<LGameController>(this), target = engine::Ref<board::Pawn>(pawn),
                square = engine::Ref<board::Cell>(cell)] {
                 board::Pawn* moved = target.Get();
                 board::Cell* on = square.Get();
                 if (moved == nullptr || on == nullptr) {
                   return;
                 }
                 moved->SetIsSafe(on->IsSafe());
                 on->AddPinToTile(*moved);
                 if (LGameController* alive = self.Get(); alive != nullptr && alive->IsLocalGame()) {
                   alive->ManageActivePawns(*moved, false);
                 }
               });
  }
}

void LGameController::SetPawnDefaultPosition() {
  for (LPlayerController* seat : GetActivePlayers()) {
    board::HomePanel* home = GetHomePanel(seat->HomePosition());
    for (const engine::Ref<board::Pawn>& pawn : seat->Pawns) {
      if (board::Pawn* live = pawn.Get()) {
        MoveToYard(*live, home);
      }
    }
  }
}

void LGameController::HideUnplayedPawns() {
  std::vector<const board::Pawn*> played;
  for (const LPlayerController* seat : GetPlayers()) {
    for (const engine::Ref<board::Pawn>& pawn : seat->Pawns) {
      played.push_back(pawn.Get());
    }
  }
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    board::Pawn* live = pawn.Get();
    if (live != nullptr && std::find(played.begin(), played.end(), live) == played.end()) {
      live->SetAsActive(false);
    }
  }
}

void LGameController::StandUpPlayerResponse(const PlayerInfoModel& data) {
  LPlayerController* seat = GetPlayer({}, data.Pos);
  if (seat == nullptr) {
    return;
  }
  board::HomePanel* home = GetHomePanel(seat->HomePosition());
  if (home != nullptr) {
    if (seat->State() != PlayerState::ACTIVE) {
      home->SetName("");
    } else {
      home->SetAsExitPlayer();
      if (HasScorePanel(tableInfo.gameMode)) {
        home->SetTurboPanelState(false);
      }
    }
  }
  seat->SetAsDefault();
  for (const engine::Ref<board::Pawn>& pawn : seat->Pawns) {
    board::Pawn* live = pawn.Get();
    if (live == nullptr) {
      continue;
    }
    if (live->Position() >= 0 && home != nullptr) {
      for (board::Cell* cell : home->GetPath()) {
        if (cell->Id() == live->CellId()) {
          cell->RemovePinToTile(live);
          break;
        }
      }
    }
    live->SetAsDefault();
    live->Reset();
    live->SetAsActive(false);
  }
}

void LGameController::SetWinRank(const PlayerRankModel& data) {
  if (data.Rank == 0) {
    return;
  }
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    return;
  }
  seat->SetState(PlayerState::WIN);
  seat->SetRank(data.Rank);
  if (board::HomePanel* home = GetHomePanel(seat->HomePosition())) {
    home->SetRank(data.Rank);
  }
}

void LGameController::SetMenuButton(bool value) {
  if (engine::ui::Button* button = BtnMenu.Get()) {
    button->Owner().SetActive(value);
  }
}

// --- pawns on the board ----------------------------------------------------------------------------------

void LGameController::ManageActivePawns(board::Pawn& pawn, bool IsRemove) {
  std::erase_if(GameActivePawns, [&](const engine::Ref<board::Pawn>& entry) {
    const board::Pawn* listed = entry.Get();
    if (listed == nullptr) {
      return true;
    }
    return IsRemove ? listed == &pawn : listed->UserId() == pawn.UserId() && listed->ID() == pawn.ID();
  });
  if (!IsRemove) {
    GameActivePawns.emplace_back(&pawn);
  }
}

std::vector<board::Pawn*> LGameController::PawnsInDrawingOrder() const {
  std::vector<board::Pawn*> order;
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    if (board::Pawn* live = pawn.Get(); live != nullptr && live->Position() != -1) {
      order.push_back(live);
    }
  }
  std::stable_sort(order.begin(), order.end(), [](const board::Pawn* a, const board::Pawn* b) {
    return std::pair(a->SortIndexOnBoard(), a->SortIndexOnCell()) <
           std::pair(b->SortIndexOnBoard(), b->SortIndexOnCell());
  });
  return order;
}

// Pawns share the board object with the cells, which must stay under them: the order is kept among the
// last children, later pawns drawn over earlier ones.
void LGameController::SortAllPawnOnBoard() {
  for (board::Pawn* pawn : PawnsInDrawingOrder()) {
    engine::Object& object = pawn->Owner();
    object.SetSiblingIndex(object.Parent() != nullptr ? object.Parent()->ChildCount() - 1 : 0);
  }
}

void LGameController::SortPawnOnBoard(board::Pawn& pawn) {
  const std::vector<board::Pawn*> order = PawnsInDrawingOrder();
  const auto at = std::find(order.begin(), order.end(), &pawn);
  if (at == order.end()) {
    return;
  }
  engine::Object& object = pawn.Owner();
  if (std::next(at) == order.end()) {
    object.SetSiblingIndex(object.Parent() != nullptr ? object.Parent()->ChildCount() - 1 : 0);
    return;
  }
  const std::size_t next = (*std::next(at))->Owner().SiblingIndex();
  const std::size_t own = object.SiblingIndex();
  object.SetSiblingIndex(own < next ? next - 1 : next);
}

// --- queries ---------------------------------------------------------------------------------------------

bool LGameController::IsLocalGame() const {
  return tableInfo.gameType == GameType::COMPUTER || tableInfo.gameType == GameType::LOCAL;
}

bool LGameController::IsOnlineGame() const {
  return tableInfo.gameType == GameType::ONLINE || tableInfo.gameType == GameType::PRIVATE;
}

std::vector<LPlayerController*> LGameController::GetPlayers() const {
  std::vector<LPlayerController*> players;
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get(); live != nullptr && live->IsPlayer()) {
      players.push_back(live);
    }
  }
  std::stable_sort(
      players.begin(), players.end(),
      [](const LPlayerController* a, const LPlayerController* b) { return a->Position() < b->Position(); });
  return players;
}

std::vector<LPlayerController*> LGameController::GetActivePlayers() const {
  std::vector<LPlayerController*> players = GetPlayers();
  std::erase_if(players, [](const LPlayerController* seat) { return seat->State() != PlayerState::ACTIVE; });
  return players;
}

LPlayerController* LGameController::GetPlayer(const std::string& UserId, int Pos) const {
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    LPlayerController* live = seat.Get();
    if (live == nullptr) {
      continue;
    }
    if (!UserId.empty() ? live->UserId() == UserId : Pos >= 0 && live->Position() == Pos) {
      return live;
    }
  }
  return nullptr;
}

LPlayerController* LGameController::GetMePlayer() const {
  const std::string& me = engine::json::AsString(UserProfile.UserId);
  for (const engine::Ref<LPlayerController>& seat : GamePlayers) {
    if (LPlayerController* live = seat.Get(); live != nullptr && live->UserId() == me) {
      return live;
    }
  }
  return nullptr;
}

board::HomePanel* LGameController::GetHomePanel(int position) const {
  if (homePanels.empty()) {
    engine::LogError("LGameController::HomePanel Is Empty");
    return nullptr;
  }
  if (position < 0 || static_cast<std::size_t>(position) >= homePanels.size()) {
    return nullptr;
  }
  return homePanels[static_cast<std::size_t>(position)].Get();
}

std::vector<board::HomePanel*> LGameController::GetAllHomePanel() const {
  std::vector<board::HomePanel*> panels;
  if (homePanels.empty()) {
    engine::LogError("LGameController::HomePanel Is Empty");
    return panels;
  }
  for (const engine::Ref<board::HomePanel>& panel : homePanels) {
    if (board::HomePanel* live = panel.Get()) {
      panels.push_back(live);
    }
  }
  return panels;
}

std::vector<board::Cell*> LGameController::GetPath(int position) const {
  board::HomePanel* home = GetHomePanel(position);
  return home != nullptr ? home->GetPath() : std::vector<board::Cell*>{};
}

}  // namespace ludo
