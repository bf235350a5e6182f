// SPDX-License-Identifier: MIT
// The match controller of "_Game": it reads the table the lobby stored, lays the board out for it (seats,
// corners, colours, header, players, pawns) and starts the match: a local game (COMPUTER, LOCAL) from the
// seats stored with the table, an online one (ONLINE, PRIVATE) by joining a room through ServerManager and
// announcing itself with event 1, a tournament after moving the hub to the tournament's own server. Every
// failure to reach or join a room ends on "_Lobby" (through the default server after a tournament switch).
//
// Seats carry two numbers: `Position`, the server seat 0..3 (order of play), and `HomePosition`, the board
// corner 0..3 of its widgets and home panel. Corner k's home panel has colour BoardColorIndexList[k]; outside
// tournaments, once the own record is applied, the own seat sits at corner 0 and the others follow in
// `Position` order.
//
// Lifecycle:
//   OnEnable   entry: sounds and data loader stopped, profile and table read, plug-in chosen (a tournament
//              starts its server switch), board turned for the table's colour; Instance = this.
//   Start      StartGame: the board laid out, then the join (a tournament waits for its switch).
//   OnDisable  Instance = none.
// Main thread only; server replies arrive on it through ServerManager.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/UserProfileModel.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "match/LBaseGameController.h"
#include "net/HubModels.h"

namespace engine {
class Object;
}  // namespace engine

namespace ludo {

namespace board {
class Cell;
}  // namespace board

class LGameController final : public LBaseGameController {
 public:
  static constexpr std::string_view kSortAllPawnOnBoard = "SortAllPawnOnBoard";
  static constexpr double kSortDelay = 1;
  static constexpr double kLocalRecordsDelay = 0.2;
  static constexpr float kSeatMoveSeconds = 0.1f;

  // The live controller; empty while no match screen is active.
  inline static engine::Ref<LGameController> Instance;

  // Screen widgets, set by the screen's builder; any may stay unset.
  engine::Ref<engine::ui::Text> TxtWinAmt;
  engine::Ref<engine::Object> GameModePanel;

  // The seats of this match (SetGameMaxPlayers).
  std::vector<engine::Ref<LPlayerController>> GamePlayers;
  // The PinColor value of each corner 0..3.
  std::vector<int> BoardColorIndexList;
  // Pawns on the board in a local game, in order of their last arrival.
  std::vector<engine::Ref<board::Pawn>> GameActivePawns;
  // A pawn record of an active seat was applied: the pawns stand where the server put them.
  bool IsTokenSet = false;
  // The highest rank among the last player records; local ranks continue from it.
  int GameWinRank = 0;
  UserProfileModel UserProfile;
  // The joined room, kept for re-joining.
  RoomInfo CurrentRoomInfo;
  bool IsCanReJoinGame = false;
  bool IsAppFromBackground = false;

  void StartGame() override;
  void SetDefaultPlayer() override;
  void SetGameMaxPlayers(int MaxPlayer, GameMode gameMode) override;
  void SetTableStructure(const TableInfoModel& data) override;
  void SetPlayerPosition(const std::vector<PlayerPositionModel>& positionList) override;
  void SetPlayersTransformPosition(int DefaultPosition, bool IsDefaultSetup) override;
  // The board and pawns have one style.
  void SetPawnStyle() override {}
  void SetBoardStyle() override {}
  void ResetAllPlayer() override;
  void SetPlayerAsEmptyOrTakeSeat() override;
  void SetPlayersData(const std::vector<LPlayerData>& playerDataList) override;
  void SetPlayerData(const LPlayerData& data) override;
  void StandUpPlayerResponse(const PlayerInfoModel& data) override;

  // Colours the corners from `defaultColor` (the own corner's) and resets the home panels for the table.
  void SetBoardUI(PinColor defaultColor, GameType gameType, GameMode gameMode);
  // Turbo panel in TURBO and CLASSICFIXTIME, score 0, no mover, tournament panel in TOURNAMENT.
  void UpdateBoardUI(GameMode gameMode);
  // "1st Mover" .. "4th Mover" by the table's MaxPlayer; "" for a seat without one.
  std::string GetMoverPosition(int Pos) const;
  // Places the seat's pawns from its record (only for an ACTIVE seat).
  void SetPawnPosition(LPlayerController& player, const std::vector<LPawnDataModel>& dataList,
                       const std::vector<board::Cell*>& path);
  // Every pawn of every active seat to its yard.
  void SetPawnDefaultPosition();
  void ClearActivePawns() { GameActivePawns.clear(); }
  bool IsLocalGame() const;
  bool IsOnlineGame() const;

  // Seats with a player, in ascending Position.
  std::vector<LPlayerController*> GetPlayers() const;
  // The same, ACTIVE only.
  std::vector<LPlayerController*> GetActivePlayers() const;
  // By UserId when it is given, else by Pos when it is 0 or more; none otherwise.
  LPlayerController* GetPlayer(const std::string& UserId, int Pos = -1) const;
  LPlayerController* GetMePlayer() const;
  const std::vector<engine::Ref<LPlayerController>>& GetAllPlayers() const { return GamePlayers; }
  // None, with an error line, without home panels (or for a corner that is none).
  board::HomePanel* GetHomePanel(int position) const;
  std::vector<board::HomePanel*> GetAllHomePanel() const;
  std::vector<board::Cell*> GetPath(int position) const;

  // The tournament's server, then the join.
  void InitGameServer();
  // Back to the default server after a tournament switch, then OnSwitch; at once in other modes.
  void InitDefaultServer(std::function<void()> OnSwitch);
  void InitGameJoin();
  void OnJoinGame(const RoomInfo& roomInfo);
  // Restarts the local-start routine.
  void InitLocalGame();

  // A rank above 0 marks the seat WIN and shows the rank on its home panel.
  void SetWinRank(const PlayerRankModel& data);
  // Keeps each pawn at most once, in order of its last arrival.
  void ManageActivePawns(board::Pawn& pawn, bool IsRemove);
  // Draw order of the pawns on the board: by SortIndexOnBoard, then SortIndexOnCell.
  void SortAllPawnOnBoard();
  void SortPawnOnBoard(board::Pawn& pawn);
  void SetMenuButton(bool value);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Debug(std::string_view step) const;
  engine::Routine LocalGameRoutine();
  void JoinFailed(const std::optional<RoomInfo>& reply, bool toast);
  void BackToLobby();
  // The board's pawns in drawing order (yard pawns left out).
  std::vector<board::Pawn*> PawnsInDrawingOrder() const;

  // No table was stored: the screen goes back to the lobby when it starts.
  bool tableMissing_ = false;
  engine::RoutineHandle seatMove_;
  engine::RoutineHandle localGame_;
};

}  // namespace ludo
