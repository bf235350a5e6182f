// SPDX-License-Identifier: MIT
// The base of the match controller on "_Game". It holds what every match operation needs and declares the
// operations as virtual methods; the event channel (LEventController) calls them on `Instance`. Bodies here:
// StartGame, SetGameMaxPlayers, DisplayVersion, ShowToastMessage and SetBoardAngle. Every other operation
// logs that it is not handled yet: the concrete match controller (LGameController) overrides it.
//
// Lifecycle:
//   OnEnable   Instance = this.
//   OnDisable  Instance = none (when it is still this); the clock routine stops with the object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/models/TableInfoModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "match/MatchEventModels.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

namespace board {
class HomePanel;
class Pawn;
}  // namespace board

class GameMessage;
class GameStartController;
class GameWinDialogController;
class YourTurnItem;
class LPlayerController;
class PrivateRoomInfoDialogController;
class SearchingPanelController;
class TournyWinDialogController;
class LPlayerPositionController;

class LBaseGameController : public engine::Component {
 public:
  // The live match controller; empty while none is active.
  inline static engine::Ref<LBaseGameController> Instance;

  // Screen widgets, set by the screen's builder.
  engine::Ref<engine::ui::Text> TxtAppVersion;  // may stay unset
  engine::Ref<engine::ui::Text> TxtHandId;
  engine::Ref<engine::ui::Text> TxtGameMode;
  // Show the version and clock line.
  bool EnableAppVersion = false;
  // Turned by SetBoardAngle for the table's colour.
  engine::Ref<engine::ui::RectTransform> GameBoard;
  engine::Ref<engine::ui::Button> BtnHelp;
  engine::Ref<engine::ui::Button> BtnMenu;
  engine::Ref<engine::ui::Button> BtnChat;
  engine::Ref<engine::ui::Button> BtnRemovePlayer;
  engine::Ref<engine::ui::RectTransform> EmojiParent;
  // The in-match toast and waiting message.
  engine::Ref<GameMessage> gameMessage;
  // The matchmaking wait panel and the private room's dialog.
  engine::Ref<SearchingPanelController> SearchingPanel;
  engine::Ref<PrivateRoomInfoDialogController> PrivateRoomInfoDialog;
  // The tournament's result.
  engine::Ref<TournyWinDialogController> tournyWinDialog;
  // The result dialog, the local start's countdown banner and the own turn's marker.
  engine::Ref<GameWinDialogController> GameWinDialog;
  engine::Ref<GameStartController> GameStartPanel;
  engine::Ref<YourTurnItem> YourTurn;
  // The scene's seats: corners 0..3, then the solo seat of tournament play.
  std::vector<engine::Ref<LPlayerController>> Players;
  // All sixteen pawns.
  std::vector<engine::Ref<board::Pawn>> Pawns;
  // The scene's corner anchors, PositionIndex _0.._3 in order, then the solo seat's.
  std::vector<engine::Ref<LPlayerPositionController>> PlayerPositions;
  // The board's corners in corner order.
  std::vector<engine::Ref<board::HomePanel>> homePanels;
  // The anchors in use for the player count (SetGameMaxPlayers).
  std::vector<engine::Ref<LPlayerPositionController>> PlayerPositionTransform;
  // The table being played; the match controller writes it.
  TableInfoModel tableInfo;

  // Shows the version line, then hides the shared loader.
  virtual void StartGame();
  virtual void SetDefaultPlayer();
  // The anchors in use: 4 players every corner, 3 corners 0..2, 2 the diagonal pair 0 and 2, any other
  // count none; in TOURNAMENT the solo seat's anchor stands in for the first.
  virtual void SetGameMaxPlayers(int MaxPlayer, GameMode gameMode);
  virtual void SetTableStructure(const TableInfoModel& tableInfo);
  // Ordered by Pos.
  virtual void SetPlayerPosition(const std::vector<PlayerPositionModel>& positionList);
  virtual void SetPlayersTransformPosition(int DefaultPosition, bool IsDefaultSetup);
  virtual void GameStartAnimation();
  virtual void SetWinner(const std::vector<LWinningDataModel>& WinningDataList);
  virtual void SetPawnStyle();
  virtual void SetBoardStyle();
  virtual void ResetAllPlayer();
  virtual void SetPlayerAsEmptyOrTakeSeat();
  virtual void SetPlayersData(const std::vector<LPlayerData>& playersData);
  virtual void SetPlayerData(const LPlayerData& playerData);
  virtual void StandUpPlayerResponse(const PlayerInfoModel& data);
  virtual void LeavePlayerResponse();
  virtual void SetPlayerTurn(const LTurnModel& playerTurnData);
  // With TxtAppVersion set: hidden unless EnableAppVersion; else "Date :MM/dd/yy hh:mm:ss Version :V",
  // rewritten every real second by one clock routine (a new call replaces it).
  virtual void DisplayVersion();
  // Event 4: MsgType "Flash" shows Msg as a toast that hides itself; any other type shows it as the
  // waiting message, without a countdown.
  virtual void ShowToastMessage(const MsgModel& data);
  // Broadcast "ChatMessage", as JSON text.
  virtual void ShowChatMessage(const std::string& jsonData);

  // Events the concrete match controller handles with operations of its own.
  virtual void OnDiceRollResponse(const DiceRollData& data);
  virtual void SetMovePawnData(const PawnClickData& data);
  virtual void SetTurnSkip(const TurnSkipDataModel& data);
  virtual void SetPlayerDiceTimer(const PawnSelectenTimeDataModel& data);
  virtual void SetWaitGameInfo(const PrivateGameDataModel& data);
  virtual void UpdateEvenOdd(const EvenOddDataModel& data, bool IsPurchased);
  virtual void SetReadyButtonIsEnable(const std::vector<ReadyDataModel>& data);
  virtual void SetReadyStatus(const ReadyDataModel& data);
  virtual void SetGameHandId(const HandIdDataModel& data);
  virtual void SyncGameData(const std::vector<SyncGameDataModel>& data);
  virtual void SetTimer(const GameTimerModel& data);
  virtual void SetMoveLeft(int MoveLeft);
  virtual void SetTurboDiceNumbers(const DiceNumbersDataModel& data);
  virtual void SetPlayerTurboTurn(const TurboTurnDataModel& data);
  virtual void SetPlayerScore(const std::vector<PlayerPointsDataModel>& data);
  virtual void SetTurboSkipedNumbers(const std::vector<int>& numbers);
  virtual void ShowGameOver();
  virtual void SetHighScorePlayerInfo(const TournyTopPlayerInfo& data);
  virtual void SetGameEndData(const TournyGameEndData& data);
  // Broadcast "SendEmoji", as JSON text.
  virtual void SendEmoji(const std::string& jsonData);

  // Turns GameBoard at once: red 90, green 180, yellow -90, blue 0 degrees; any other value 90.
  void SetBoardAngle(PinColor color);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void NotHandledYet(std::string_view operation) const;
  engine::Routine ClockRoutine();

  engine::RoutineHandle clockRoutine_;
};

}  // namespace ludo
