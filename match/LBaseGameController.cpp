// SPDX-License-Identifier: MIT
#include "match/LBaseGameController.h"

#include <ctime>

#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/Versions.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/time/WallClock.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameMessage.h"
#include "match/MatchLayout.h"
#include "match/seats/LPlayerPositionController.h"

namespace ludo {

// Publishes itself as the live match controller while it is enabled and gives the match operations
// their shared base behaviour. The event channel finds the controller through Instance and calls
// its operations from there, so an operation without an override ends in a warning in the log. The
// few operations with a body here choose the corner anchors in use, run the version and clock
// line, turn the board and show messages. They work on widgets that the screen's builder assigns
// beforehand, and those that touch a widget check for a missing one first.
void LBaseGameController::OnEnable() {
  Instance = engine::Ref<LBaseGameController>(this);
}

// Clears Instance only when it still refers to this object. If another controller was enabled
// before this one is disabled, Instance already names the newer one, and clearing it would cut
// that controller off from the events.
void LBaseGameController::OnDisable() {
  if (Instance.Get() == this) {
    Instance = {};
  }
}

void LBaseGameController::NotHandledYet(std::string_view operation) const {
  engine::LogWarning("LBaseGameController::" + std::string(operation) + " not handled yet");
}

void LBaseGameController::StartGame() {
  DisplayVersion();
  dialogs::HideLoader();
}

// Rebuilds the list from scratch, so repeated calls do not pile up anchors. An index into
// PlayerPositionTransform is not a corner number: with 2 players the list holds corners 0 and 2,
// so entry 1 is corner 2.
void LBaseGameController::SetGameMaxPlayers(int MaxPlayer, GameMode gameMode) {
  PlayerPositionTransform.clear();
  for (const int anchor : layout::CornerAnchors(MaxPlayer, gameMode)) {
    // An anchor the scene does not have is skipped, which leaves the list shorter than the player
    // count. The cast turns a negative number into a huge one, so it fails the same test.
    if (static_cast<std::size_t>(anchor) < PlayerPositions.size()) {
      PlayerPositionTransform.push_back(PlayerPositions[static_cast<std::size_t>(anchor)]);
    }
  }
}

void LBaseGameController::DisplayVersion() {
  engine::ui::Text* text = TxtAppVersion.Get();
  if (text == nullptr) {
    return;
  }
  if (!EnableAppVersion) {
    text->Owner().SetActive(false);
    return;
  }
  text->Owner().SetActive(true);
  // The old routine has to go before a new one starts, or two loops would write the same line
  // every second.
  StopRoutine(clockRoutine_);
  clockRoutine_ = StartRoutine(ClockRoutine());
}

// Loops without an end of its own: it runs until DisplayVersion replaces it or the object stops
// it. The text widget is looked up again on every pass because it may disappear during the wait.
engine::Routine LBaseGameController::ClockRoutine() {
  while (true) {
    if (engine::ui::Text* text = TxtAppVersion.Get()) {
      const std::tm now = engine::WallClock::LocalNow();
      // The format yields 17 characters plus the terminator, so 32 bytes are enough.
      char date[32] = {};
      // 12-hour clock without a marker, as the support team reads it.
      std::strftime(date, sizeof date, "%m/%d/%y %I:%M:%S", &now);
      text->text = "Date :" + std::string(date) + " Version :" + ApplicationVersion();
    }
    co_await engine::RealSeconds(1);
  }
}

void LBaseGameController::SetBoardAngle(PinColor color) {
  engine::ui::RectTransform* board = GameBoard.Get();
  if (board == nullptr) {
    return;
  }
  // The switch has no default branch, so this starting value is what a colour outside the four
  // cases gets.
  float angle = 90;
  switch (color) {
    case PinColor::red:
      angle = 90;
      break;
    case PinColor::green:
      angle = 180;
      break;
    case PinColor::yellow:
      angle = -90;
      break;
    case PinColor::blue:
      angle = 0;
      break;
  }
  engine::TweenRotateZ(*board, angle, 0);
}

// From here on, most bodies just log their own name. An override that is missing in the concrete
// controller therefore shows up as a warning, and the event has no other effect.
void LBaseGameController::SetDefaultPlayer() {
  NotHandledYet("SetDefaultPlayer");
}
void LBaseGameController::SetTableStructure(const TableInfoModel&) {
  NotHandledYet("SetTableStructure");
}
void LBaseGameController::SetPlayerPosition(const std::vector<PlayerPositionModel>&) {
  NotHandledYet("SetPlayerPosition");
}
void LBaseGameController::SetPlayersTransformPosition(int, bool) {
  NotHandledYet("SetPlayersTransformPosition");
}
void LBaseGameController::GameStartAnimation() {
  NotHandledYet("GameStartAnimation");
}
void LBaseGameController::SetWinner(const std::vector<LWinningDataModel>&) {
  NotHandledYet("SetWinner");
}
void LBaseGameController::SetPawnStyle() {
  NotHandledYet("SetPawnStyle");
}
void LBaseGameController::SetBoardStyle() {
  NotHandledYet("SetBoardStyle");
}
void LBaseGameController::ResetAllPlayer() {
  NotHandledYet("ResetAllPlayer");
}
void LBaseGameController::SetPlayerAsEmptyOrTakeSeat() {
  NotHandledYet("SetPlayerAsEmptyOrTakeSeat");
}
void LBaseGameController::SetPlayersData(const std::vector<LPlayerData>&) {
  NotHandledYet("SetPlayersData");
}
void LBaseGameController::SetPlayerData(const LPlayerData&) {
  NotHandledYet("SetPlayerData");
}
void LBaseGameController::StandUpPlayerResponse(const PlayerInfoModel&) {
  NotHandledYet("StandUpPlayerResponse");
}
void LBaseGameController::LeavePlayerResponse() {
  NotHandledYet("LeavePlayerResponse");
}
// The event channel lets a DiceNumber of 0 through here, meaning no preset face, so an override
// must not take it for a rolled 1..6.
void LBaseGameController::SetPlayerTurn(const LTurnModel&) {
  NotHandledYet("SetPlayerTurn");
}
void LBaseGameController::ShowToastMessage(const MsgModel& data) {
  GameMessage* message = gameMessage.Get();
  if (message == nullptr) {
    engine::LogWarning("ShowToastMessage: no message area; dropped");
    return;
  }
  const std::string& text = engine::json::AsString(data.Msg);
  // The comparison is exact, including case: "Flash" hides itself, while "flash" or an empty type
  // ends up as the waiting message.
  if (engine::json::AsString(data.MsgType) == engine::json::EnumName(MessageType::Flash).value_or("")) {
    message->ShowToast(text, true);
  } else {
    message->ShowGameWaitingToast(text, 0);
  }
}
// The text arrives as the broadcast carried it, checked only for not being null, so an override
// has to parse it and cope with a mismatch.
void LBaseGameController::ShowChatMessage(const std::string&) {
  NotHandledYet("ShowChatMessage");
}
void LBaseGameController::OnDiceRollResponse(const DiceRollData&) {
  NotHandledYet("OnDiceRollResponse");
}
void LBaseGameController::SetMovePawnData(const PawnClickData&) {
  NotHandledYet("SetMovePawnData");
}
void LBaseGameController::SetTurnSkip(const TurnSkipDataModel&) {
  NotHandledYet("SetTurnSkip");
}
void LBaseGameController::SetPlayerDiceTimer(const PawnSelectenTimeDataModel&) {
  NotHandledYet("SetPlayerDiceTimer");
}
void LBaseGameController::SetWaitGameInfo(const PrivateGameDataModel&) {
  NotHandledYet("SetWaitGameInfo");
}
// Two events end here: 117 passes IsPurchased as true, 118 as false.
void LBaseGameController::UpdateEvenOdd(const EvenOddDataModel&, bool) {
  NotHandledYet("UpdateEvenOdd");
}
void LBaseGameController::SetReadyButtonIsEnable(const std::vector<ReadyDataModel>&) {
  NotHandledYet("SetReadyButtonIsEnable");
}
void LBaseGameController::SetReadyStatus(const ReadyDataModel&) {
  NotHandledYet("SetReadyStatus");
}
void LBaseGameController::SetGameHandId(const HandIdDataModel&) {
  NotHandledYet("SetGameHandId");
}
void LBaseGameController::SyncGameData(const std::vector<SyncGameDataModel>&) {
  NotHandledYet("SyncGameData");
}
void LBaseGameController::SetTimer(const GameTimerModel&) {
  NotHandledYet("SetTimer");
}
void LBaseGameController::SetMoveLeft(int) {
  NotHandledYet("SetMoveLeft");
}
void LBaseGameController::SetTurboDiceNumbers(const DiceNumbersDataModel&) {
  NotHandledYet("SetTurboDiceNumbers");
}
void LBaseGameController::SetPlayerTurboTurn(const TurboTurnDataModel&) {
  NotHandledYet("SetPlayerTurboTurn");
}
void LBaseGameController::SetPlayerScore(const std::vector<PlayerPointsDataModel>&) {
  NotHandledYet("SetPlayerScore");
}
// These numbers come without a range check, so an override must look them up and not index with
// them.
void LBaseGameController::SetTurboSkipedNumbers(const std::vector<int>&) {
  NotHandledYet("SetTurboSkipedNumbers");
}
void LBaseGameController::ShowGameOver() {
  NotHandledYet("ShowGameOver");
}
void LBaseGameController::SetHighScorePlayerInfo(const TournyTopPlayerInfo&) {
  NotHandledYet("SetHighScorePlayerInfo");
}
void LBaseGameController::SetGameEndData(const TournyGameEndData&) {
  NotHandledYet("SetGameEndData");
}
void LBaseGameController::SendEmoji(const std::string&) {
  NotHandledYet("SendEmoji");
}

}  // namespace ludo
