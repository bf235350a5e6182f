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
// Where the operations live:
//   LGameController.cpp          entry, start and exit; the server, the join and the local start
//   LGameControllerSeats.cpp     seats and corners, the board's colours and header, player records, pawn
//                                placement, stand-up, ranks, the menu button
//   LGameControllerQueries.cpp   pawns on the board and their drawing order; seat, panel and path look-ups
//   LGameControllerTurns.cpp     start of play, turns, rolls, the pawn choice, the computer's move, timers
//                                and skips, the local turn order, the end
//   LGameControllerMoves.cpp     walks, arrival, bites
//   LGameControllerRejoin.cpp    the leave, the return to the foreground, the hub connected again, rejoins
//   LGameControllerWait.cpp      the wait before the start: the matchmaking panel, the private room's
//                                dialog, the ready button
//   LGameControllerModes.cpp     Timer and tournament modes: the clock, points, the game-over banner, the
//                                tournament panels, high score and end
//   LGameControllerMenu.cpp      the menu button, the game rules page, the remove-player list
//   LGameControllerTurbo.cpp     TURBO: the number lists, turns by number, skipped numbers, moves left
//   LGameControllerSocial.cpp    chat, the player card and emojis, the even/odd power-up, auto roll, the
//                                hand id and help
// Event 23 (SyncGameData) is applied in LGameControllerSeats.cpp with the other pawn placement. The match's
// decisions (rejoin roads and ids, the sync plan: match/rules/Rejoin.h) are plain-data modules under
// match/rules/ (state in, a plan out), which this controller applies.
//
// Leaving and coming back (online tables only; a local leave loads "_Lobby" at once, with no traffic):
//   The leave shows "Exit To Lobby" and sends LeaveRoom; the reply, 10 s without one, or the hub closing
//   first hides BtnReady and goes back to the lobby (a tournament by the default server). From then on
//   nothing re-joins: neither the Connected state nor a return from the background.
//   A return from the background with the room joined sends event 16 when the hub is Connected, else runs
//   the foreground road (disconnect, connect, user connect, rejoin); before the first join it joins again
//   when Connected. The hub's Connected state runs the reconnected road (user connect, rejoin; the join when
//   never joined). One road at a time: the Connected state of the foreground road's own connect starts
//   nothing, in whichever order it and the connect's callback arrive. Both roads end a rejoin with event 16.
//   Every failure on them shows "Loading Data" and goes back to the lobby.
//
// Lifecycle:
//   OnEnable   entry: sounds and data loader stopped, profile and table read, plug-in chosen (a tournament
//              starts its server switch), board turned for the table's colour; Instance = this; listens to
//              ApplicationManager::OnApplicationForground and SignalRConnection::ConnectionStateChanged.
//   Start      StartGame: the board laid out, then the join (a tournament waits for its switch).
//   OnDisable  Instance = none; both subscriptions end.
// Main thread only; server replies arrive on it through ServerManager.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/UserProfileModel.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/Sprite.h"
#include "match/LBaseGameController.h"
#include "match/rules/OfflineDice.h"
#include "match/rules/Rejoin.h"
#include "net/HubModels.h"
#include "net/SignalRConnection.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace ludo {

namespace board {
class Cell;
}  // namespace board

class BrowserController;
class ButtonReady;
class ChatDialogController;
class DiceController;
class GameOverController;
class GameTimer;
class TimerEffect;
class GameMenuController;
class HelpDialogController;
class RemovePlayerDialogController;
class TurboNumbersListController;
class EmojiItem;
class PlayerHudDialogController;

// A slot 1..3 of the matchmaking panel and the player in it.
struct SearchingIndexModel {
  std::string UserId;
  int Index = 0;
  bool IsActive = false;
};

// One step of play as it happens, for whoever follows the match: a turn given, a roll applied, a pawn's
// whole move (from the yard: -1 to 0), a pawn bitten (From where it stood, To where it goes: -1 its yard in
// CLASSIC and DICE_TURBO, 0 its start cell in the other modes), a rank given, the end.
struct PlayStep {
  enum class Kind { Turn, Roll, Move, Bite, Rank, End };
  Kind kind = Kind::Turn;
  std::string UserId;
  int Value = 0;  // the roll, the rank
  int PawnId = -1;
  int From = -1;
  int To = -1;
};

class LGameController final : public LBaseGameController {
 public:
  static constexpr std::string_view kSortAllPawnOnBoard = "SortAllPawnOnBoard";
  static constexpr double kSortDelay = 1;
  // After event 23 placed a pawn.
  static constexpr double kSyncSortDelay = 0.5;
  // The longest an online leave waits for the server's "OnLeaveRoom" (real seconds).
  static constexpr std::string_view kLeaveRoomTimeout = "LeaveRoomTimeout";
  static constexpr double kLeaveRoomWait = 10;
  static constexpr double kLocalRecordsDelay = 0.2;
  static constexpr float kSeatMoveSeconds = 0.1f;
  static constexpr std::string_view kGetPlayerTurn = "GetPlayerTurn";
  static constexpr double kFirstTurnDelay = 3.5;
  // The next local turn after a roll without a move or a third six, and after a plain move.
  static constexpr double kNoMoveDelay = 0.5;
  static constexpr double kPlainMoveDelay = 0.1;
  // A bitten pawn of CLASSIC and DICE_TURBO waits at its door, then walks to its yard.
  static constexpr double kDoorWait = 0.1;
  static constexpr double kToYardSeconds = 0.35;

  // The live controller; empty while no match screen is active.
  inline static engine::Ref<LGameController> Instance;

  // Screen widgets, set by the screen's builder; any may stay unset.
  engine::Ref<engine::ui::Text> TxtWinAmt;
  engine::Ref<engine::Object> GameModePanel;
  // Shown while event 23 is applied.
  engine::Ref<engine::Object> SyncLoader;
  // The private table's ready button; hidden when an online match is left.
  engine::Ref<ButtonReady> BtnReady;
  // The menu BtnMenu opens, the list BtnRemovePlayer opens, the web page of the game rules, and the issue
  // form (opened with the game's id by a help button of the screen).
  engine::Ref<GameMenuController> MenuDialog;
  engine::Ref<RemovePlayerDialogController> RemovePlayerDialog;
  engine::Ref<BrowserController> Browser;
  engine::Ref<HelpDialogController> HelpDialog;
  // TURBO: the own number panels and the moves left.
  engine::Ref<TurboNumbersListController> NumberPanelNormal;
  engine::Ref<TurboNumbersListController> NumberPanelFull;
  engine::Ref<engine::Object> MoveLeftPanel;
  engine::Ref<engine::ui::Text> txtMoveLeft;
  // Each panel has been rebuilt from the last list (event 29).
  bool IsNumberListReady_01 = false;
  bool IsNumberListReady_02 = false;
  // Chat, the player card and the thrown emoji's template (hidden, under EmojiParent).
  engine::Ref<ChatDialogController> ChatDialog;
  engine::Ref<PlayerHudDialogController> PlayerHudDialog;
  engine::Ref<EmojiItem> emojiItem;
  // The options: the even/odd power-up's panel, its button, toggles and count, and the auto-roll toggle.
  engine::Ref<engine::Object> EvenOddPanel;
  engine::Ref<engine::ui::Button> BtnEvenOdd;
  engine::Ref<engine::ui::Toggle> toggleEven;
  engine::Ref<engine::ui::Toggle> toggleOdd;
  engine::Ref<engine::ui::Text> txtEvenOddStatus;
  engine::Ref<engine::ui::Toggle> toggleAutoDiceRoll;
  // The own power-ups left.
  int EvenOddCount = 0;
  // The match's hand id (event 22).
  std::string HandId;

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
  // The other players' slots of the matchmaking panel (the own one is slot 0).
  std::vector<SearchingIndexModel> searchingIndices{{{}, 1, false}, {{}, 2, false}, {{}, 3, false}};

  // Turn flow.
  float moveDelay = 0.25f;  // seconds a cell
  float biteDelay = 0.3f;
  int Player6MaxLimit = 3;
  int Player6Count = 0;
  bool IsPlayerGet6 = false;
  bool IsPlayerBite = false;
  bool IsPlayerPawnInWinBox = false;
  // The local turn order, one record a seat.
  std::vector<LTurnModel> turnPlayerList;
  // The local turn in progress; none before the first.
  std::optional<LTurnModel> CurrentTurn;
  // The local games' dice.
  OfflineDiceGenerator DiceGenerator{std::random_device{}()};
  engine::Event<const PlayStep&> Played;

  // Timer and tournament modes (LGameControllerModes.cpp); any widget may stay unset.
  engine::Ref<GameTimer> TimerPanel;
  engine::Ref<TimerEffect> timerEffect;
  engine::Ref<GameOverController> GameOverPanel;
  engine::Ref<engine::Object> TournyPrizePoolPanel;
  engine::Ref<engine::Object> TournyTotalMovePanel;
  engine::Ref<engine::Object> TournyNewHighScorePanel;
  engine::Ref<engine::ui::Text> TxtTournyPrizePool;
  engine::Ref<engine::ui::Text> txtTournyTotalMove;
  engine::Ref<engine::ui::Text> txtTournyPlayerScore;
  engine::Ref<engine::ui::Text> txtTournyHightScore;
  engine::Ref<engine::ui::Text> txtTournyHightScoreName;
  engine::Ref<engine::ui::Image> ImgTournyHightScoreUserImage;
  // Template of the floating +N, kept hidden; a text.
  engine::Ref<engine::Object> TournyScoreEffect;
  // The own tournament score last shown.
  int LastScore = 0;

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
  void GameStartAnimation() override;
  void SetPlayerTurn(const LTurnModel& data) override;
  void OnDiceRollResponse(const DiceRollData& data) override;
  void SetMovePawnData(const PawnClickData& data) override;
  // Ticks the seat's marks 0..TurnSkiped - 1, never more marks than the seat has.
  void SetTurnSkip(const TurnSkipDataModel& data) override;
  void SetPlayerDiceTimer(const PawnSelectenTimeDataModel& data) override;
  void SetWinner(const std::vector<LWinningDataModel>& WinningDataList) override;
  // Leaves the match (event 110, the result dialogs, the menu): local games load "_Lobby" at once; online
  // ones leave the room first (see the top). A second call during a leave does nothing.
  void LeavePlayerResponse() override;
  // Event 23: every path forgets its pawns (for a non-empty list), then the pawns stand where the plan
  // puts them (match/rules/Rejoin.h: PlanSync); SyncLoader shows until the sort 0.5 s later, or goes at
  // once when nothing was placed.
  void SyncGameData(const std::vector<SyncGameDataModel>& dataList) override;
  // Event 15: PRIVATE opens the private room's dialog (leaving by event 10), ONLINE starts the panel's
  // room countdown; other tables ignore it.
  void SetWaitGameInfo(const PrivateGameDataModel& data) override;
  // Event 19: the dialog and the waiting toast go; BtnReady shows while the own entry is not ready.
  void SetReadyButtonIsEnable(const std::vector<ReadyDataModel>& data) override;
  // Event 120 for a seated user: the seat's ready mark, and BtnReady for the own seat.
  void SetReadyStatus(const ReadyDataModel& data) override;
  // Event 26: the clock restarts (TimerPanel shown); its one-minute warning shows the banner and plays
  // WARNING.
  void SetTimer(const GameTimerModel& data) override;
  // Event 31: each entry's points on its seat's home panel (entries without a seat skipped), animated
  // unless this is the first update after a return from the background; in TOURNAMENT also the own
  // score. Only a tournament lays its score out: a Timer match's seats never feed it.
  void SetPlayerScore(const std::vector<PlayerPointsDataModel>& data) override;
  // Event 32: the "Game Over" banner.
  void ShowGameOver() override;
  // Event 33: the holder's name, picture and score, in this order.
  void SetHighScorePlayerInfo(const TournyTopPlayerInfo& data) override;
  // Event 34: the own seat stands up (when there is one and it is still seated), then the result dialog,
  // whose button leaves the match (through the default server).
  void SetGameEndData(const TournyGameEndData& data) override;
  // The tournament panels' start: "Rs. 0" (the three panels shown), moves 0, own score 0 without effect,
  // high score 0, "New High Score by " with no name.
  void TournyDefaultInit();
  // Shows the three tournament panels; "Rs. " and the value.
  void SetTournyPrizePool(const std::string& value);
  // The tournament's moves left, as decimal: for the moves-left event in TOURNAMENT.
  void SetTournyTotalMove(int value);
  // The own score; with IsEnableEffectAnim a rise above 0 floats "+N" first.
  void SetTournyPlayerScore(int value, bool IsEnableEffectAnim);
  void SetTournyHighScore(int value);
  // "New High Score by " and the name shortened to 10 characters.
  void SetTournyHighScorePlayerName(const std::string& value);
  // PlayerPicturePath of the value (match/PlayerPicture.h), loaded into ImgTournyHightScoreUserImage.
  void SetTournyHighScorePlayerImage(const std::string& value);
  // "+N" floating off the own score: only for a rise (value > 0, IsIncrease).
  void ScoreIncreaseEffect(int value, bool IsIncrease);
  // The ready button's tap: event 20 with the opposite of what it shows.
  void OnClickReady();
  // Event 29: the own list rebuilds both panels and slides the normal one in (the full one out); another
  // player's list only clears the ready flags.
  void SetTurboDiceNumbers(const DiceNumbersDataModel& data) override;
  // Event 30: the turn by number. Index -1 is an extra roll (the banner, no number blinks); otherwise the
  // own seat's panels blink that index once both lists are ready. The own seat gets the Turbo hand, one
  // vibration, TURN and its movable pawns for DiceNumber; every turn's seat its dice face and ring.
  void SetPlayerTurboTurn(const TurboTurnDataModel& data) override;
  // Event 131: each index marked skipped on both panels, in order; nothing without an own seat.
  void SetTurboSkipedNumbers(const std::vector<int>& dataList) override;
  // Event 28: txtMoveLeft shows the value; in TOURNAMENT it goes to SetTournyTotalMove instead.
  void SetMoveLeft(int value) override;
  void SetMoveLeftPanel(bool value);

  // Chat. BtnChat: the dialog while the stored chat status is enabled, else the consent question ("Yes"
  // enables chat; the next tap opens the dialog).
  void OnClickChat();
  // BtnChat's picture fades in 0.1 s to alpha 1 with chat enabled, 0.4 without.
  void ValidateChatOption();
  // Broadcast "ChatMessage": a bubble at the sender's corner; nothing with chat disabled or from a user
  // without a seat.
  void ShowChatMessage(const std::string& jsonData) override;
  // The player card of a seat, ONLINE and PRIVATE only.
  void OnClickPlayer(LPlayerController& player);
  // The card's emoji: refused ("insufficient coin to send emoji") when the profile read at the screen's
  // start has fewer coins than `cost`, else broadcast "SendEmoji" at `target`. The cost is advice: the
  // server charges.
  void OnSendEmoji(const LPlayerController& target, Emoji emoji, int cost);
  // Broadcast "SendEmoji": a clone of emojiItem flies from the sender's seat to the target's in 0.3 s,
  // plays and is destroyed. Nothing is cloned for an emojiType outside the ten, a sender or target without
  // a seat, no template or no frames.
  void SendEmoji(const std::string& jsonData) override;

  // The even/odd power-up. BtnEvenOdd: the purchase offer (event 17 with the table's EvenOddCost, advice:
  // the server charges) when no power-ups are left, the seat may buy and the stored coins suffice.
  void EnableEvenOddOption();
  // Events 117 (IsPurchased: the seat's and the stored coins, a toast) and 118: the count left.
  void UpdateEvenOdd(const EvenOddDataModel& data, bool IsPurchased) override;
  // EvenOddCount, "{0} Left", and the toggles enabled while any are left.
  void SetEvenOddStatus(int count);
  // Nothing while none are left; else the toggles' interactivity, and off (without event 18) when false.
  void SetActiveEvenOddPabel(bool value);
  // A toggle's change: event 18 with EVEN, ODD or ALL; nothing while the toggles are disabled.
  void SetEvenOdd();
  // The auto-roll toggle's change: event 25 with its state.
  void SetAutoDiceRoll();
  void SetActiveAutoDiceRoll(bool value);
  // Event 22: HandId, TxtHandId, and the auto-roll toggle as the table allows it (never in TURBO).
  void SetGameHandId(const HandIdDataModel& data) override;
  // BtnHelp: the support chat about the hand id shown.
  void OnClickHelp();

  // A finished roll of a seat: the rule of sixes, then the pawn choice (the computer's for a bot seat).
  void OnPlayerDiceRolled(const DiceRollData& data);
  // Offers the movable pawns for a tap, or plays a single local choice.
  void FindMoveablePawn(LPlayerController& player, int DiceNumber);
  // Commits a choice: locally the move, online event 9.
  void OnPawnClick(board::Pawn& pawn, int DiceNumber);
  // The computer's choice for a bot seat.
  void PlayAIMove(LPlayerController& player, int DiceNumber);
  // The next local turn, an extra turn, or the end.
  void GetPlayerTurn();
  std::vector<LTurnModel> GetDefaultTurnList();
  LTurnModel ManageTurnList(const std::optional<LTurnModel>& lastTurn);
  void ResetActiveTurn();
  void ResetEnabledPawn(LPlayerController& player);
  void ResetTurnProperties();
  // One step of a walk from `sourcePosition` to `targetPosition`.
  void MovePawn(LPlayerController& player, board::Pawn& pawn, int sourcePosition, int targetPosition,
                const std::vector<board::Cell*>& path);
  void OnMoveDone(LPlayerController& player, board::Pawn& pawn, board::Cell& cell);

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
  // Hides the pawns of the corners no player sits at (two- and three-seat tables, seats still empty).
  void HideUnplayedPawns();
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
  // ApplicationManager::OnApplicationForground.
  void OnApplicationForground();
  // SignalRConnection::ConnectionStateChanged: the Connected state calls OnReconnectedToServer when the
  // rules allow it (ShouldReconnect).
  void OnStateChanged(const engine::hub::HubConnection& connection, engine::hub::ConnectionState oldState,
                      engine::hub::ConnectionState newState);
  // The reconnected road.
  void OnReconnectedToServer();
  // Keeps the room's ids for the next rejoin.
  void OnReJoinGame(const RoomInfo& roomInfo);
  // The rules' view of the rejoin state.
  RejoinState GetRejoinState() const;
  // Restarts the local-start routine.
  void InitLocalGame();

  // A rank above 0 marks the seat WIN and shows the rank on its home panel.
  void SetWinRank(const PlayerRankModel& data);
  // Keeps each pawn at most once, in order of its last arrival.
  void ManageActivePawns(board::Pawn& pawn, bool IsRemove);
  // Draw order of the pawns on the board: by SortIndexOnBoard, then SortIndexOnCell; then SyncLoader goes.
  void SortAllPawnOnBoard();
  void SortPawnOnBoard(board::Pawn& pawn);
  // Shows or hides BtnMenu: hidden from the screen's activation until the players are set or a turn starts.
  void SetMenuButton(bool value);
  // BtnMenu: BUTTON_CLICK, then the menu for the table's type.
  void OnClickMenu();
  // Without the network the toast "Please check internet connection!"; otherwise the stored contact
  // data's GameRuleUrl in Browser, titled "Game Rules".
  void GameRules();
  // BtnRemovePlayer: BUTTON_CLICK, then RemovePlayerDialog with the seats; a row's action is RemovePlayer.
  void OnClickRemovePlayer();
  // Stands the seat of that user up (StandUpPlayerResponse at its Position); nothing for a user without a
  // seat.
  void RemovePlayer(const std::string& UserId);
  // Shows (pulsing) or hides the own turn's marker.
  void SetYourTurn(bool shown);
  // The matchmaking panel while it shows at an online table: the seat's slot (0 for the own seat).
  void AnnounceToSearchingPanel(const LPlayerController& seat, const LPlayerData& data);
  void LeaveSearchingPanel(const LPlayerController& seat);
  // Match set-up: chat button, power-up panel and auto-roll toggle hidden.
  void HideSocialOptions();
  // The own seat's record and the start of play at an online or private table (not in TOURNAMENT): the
  // chat button, and the power-up panel when the table enables it.
  void ShowSocialOptions();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Debug(std::string_view step) const;
  // The pawns as the log shows them: {UserId, ID, Position}.
  static std::string PawnsJson(const std::vector<board::Pawn*>& pawns);
  // The seat's movable pawns (the rules' FindMoveablePawn), in pawn order.
  static std::vector<board::Pawn*> MovablePawns(const LPlayerController& player, int DiceNumber);
  // The movable pawns of a pawn choice, with the turn's flags set and the list logged; with none a local
  // turn passes 0.5 s later.
  std::vector<board::Pawn*> BeginPawnChoice(const LPlayerController& player, int DiceNumber);
  engine::Routine LocalGameRoutine();
  void Report(PlayStep step) { Played.Raise(step); }
  void ScheduleTurn(double delay);
  // Stops the roll animation in progress and rolls the seat's dice.
  void PlayRoll(LPlayerController& seat, int DiceNumber, std::function<void(int)> OnRolled);
  void OnOwnRollShown(int DiceNumber);
  void BiteBack(board::Pawn& victim);
  void OnBittenPawnHome();
  void JoinFailed(const std::optional<RoomInfo>& reply, bool toast);
  void BackToLobby();
  // Rejoins and leaves.
  void OnLeaveRoomReply();
  // Nothing re-joins from here on; back to the lobby (through the default server after a tournament).
  void LeaveToLobby();
  // "Loading Data", then LeaveToLobby.
  void FailToLobby(std::string_view why);
  // Starts a road: a new generation, so that callbacks of an older road are ignored.
  int BeginRoad(RejoinRoad road);
  bool IsCurrentRoad(int generation) const { return generation == roadGeneration_; }
  void ConnectUserThenRejoin(int generation);
  void RejoinRoomOf(int generation);
  void SetSyncLoader(bool shown);
  // Listens to BtnMenu and BtnRemovePlayer; the remove button shows in local games only.
  void ListenToMenu();
  // After a pawn's walk: in TURBO the own number just played turns inactive on both panels.
  void OnTurboMoveDone(const LPlayerController& player);
  // The board's pawns in drawing order (yard pawns left out).
  std::vector<board::Pawn*> PawnsInDrawingOrder() const;

  // No table was stored: the screen goes back to the lobby when it starts.
  bool tableMissing_ = false;
  engine::RoutineHandle seatMove_;
  engine::RoutineHandle localGame_;
  // Bitten pawns still on their way home.
  int pendingBites_ = 0;
  engine::Ref<DiceController> rollingDice_;
  engine::RoutineHandle diceRoll_;
  engine::Subscription forground_;
  engine::Subscription stateChanged_;
  // The leave, or a way back to the lobby, has started; the leave's end has run.
  bool leaving_ = false;
  bool leaveDone_ = false;
  RejoinRoad road_ = RejoinRoad::None;
  // The foreground road's connect came back; the hub left Connected after that.
  bool roadConnected_ = false;
  bool roadDropped_ = false;
  int roadGeneration_ = 0;
  engine::Subscription readyClicked_;
  engine::Subscription menuClicked_;
  engine::Subscription removeClicked_;
  // The options' and the seats' profile buttons, while the screen is active.
  void ListenToSocialOptions();
  // An emoji's frames, loaded at its first throw.
  const std::vector<engine::ui::SpriteRef>& FramesOf(Emoji emoji);
  std::vector<engine::Subscription> socialListeners_;
  std::map<Emoji, std::vector<engine::ui::SpriteRef>> emojiFrames_;
};

}  // namespace ludo
