// SPDX-License-Identifier: MIT
// The match's event channel on "_Game". It turns the player's actions into numbered match events for the
// game server (string-to-string maps: numbers as decimal text, booleans "True"/"False", enumerations by
// member name; the code as decimal text in the envelope's Method), sends the room broadcasts "ChatMessage"
// and "SendEmoji", and hands every match event and broadcast of the active room to the match controller
// (LBaseGameController::Instance), its payload read into the event's model.
//
// Incoming events are checked here once: an envelope of another room, or one while ActiveRoom is unset, is
// dropped silently; a Method that is no decimal number, and a payload whose seat (0..3), pawn id (0..3),
// path index (-1..56), dice face (1..6; a turn's preset 0..6, 0 for none) or count of skipped turns (0 to
// the seat's five marks) is out of range, is logged and dropped. A code without a handler
// (SET_SCORE among them) is logged and ignored. A "SendEmoji" broadcast whose ToUserPosition is no seat is
// logged and dropped; broadcasts are not filtered by room here.
//
// Event 16 waits for its answer 116, which hides the loader it showed: 5 s without 116 sends 16 once more,
// and 5 s after that the loader goes all the same (logged), so that a lost answer does not keep the match
// behind the loader.
//
// Lifecycle:
//   OnEnable   Instance = this; UserProfile = the stored profile; ServerManager's event and broadcast
//              consumers = this channel (replacing whatever was there).
//   OnDisable  Instance = none; both consumers cleared.
#pragma once

#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/models/UserProfileModel.h"
#include "engine/json/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/LEventCode.h"
#include "match/MatchEventModels.h"
#include "net/HubModels.h"

namespace ludo {

class LEventController final : public engine::Component {
 public:
  // The wait for 116 after event 16 (real seconds), at most twice.
  static constexpr std::string_view kFocusAnswerWait = "FocusAnswerWait";
  static constexpr double kFocusAnswerSeconds = 5;

  // The channel of the running match screen; empty while none is active.
  inline static engine::Ref<LEventController> Instance;

  // Every payload's "UserId" is its UserId.
  UserProfileModel UserProfile;
  // The room of the running match, written on every join and re-join.
  RoomInfo ActiveRoom;

  void SetActiveRoom(const RoomInfo& roomInfo) { ActiveRoom = roomInfo; }

  // Senders: each logs the event and sends it on the active room.
  void InitGame();                               // 1 GAME_INIT
  void OnDiceRoll(int DiceNumber);               // 8 ON_DICE_ROLL
  void OnPawnClick(int pawnId, int DiceNumber);  // 9 ON_PAWN_CLICK
  void GameLeaveRequest();                       // 10 GAME_LEAVE_REQUEST
  void OnApplicationForground();                 // 16, after showing the shared loader (116 hides it)
  void PurchasesEvenOdd(int EOCost);             // 17 PURCHASES_EVEN_ODD
  void SetEvenOdd(NumberChoice numberChoice);    // 18 SET_EVEN_ODD
  void OnClickReadyButton(bool IsReady);         // 20 SET_PLAYER_READY_STATUS
  void SetAutoDiceRoll(bool value);              // 25 SET_AUTO_DICE_ROLL
  // Logs the event and its map, then sends it on the active room with action code 0.
  void RaiseEvent(LEventCode eventCode, const engine::json::Json& data);

  void PublicBrodcast(std::string_view Method, const engine::json::Json& data);
  void SendMessage(const ChatModel& data);     // "ChatMessage"
  void SendEmoji(const EmojiDataModel& data);  // "SendEmoji"

  // Receivers, registered with ServerManager while active.
  void EventResponse(const BaseDataModel& response);
  void OnBrodcastResponse(const BroadcastDataModel& response);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A new map holding only "UserId".
  engine::json::Json WithUserId() const;
  void Dispatch(LEventCode code, const std::string& json);
  void SendFocus();
  // Waits for 116; `resend` sends 16 once more when it does not come, else the loader goes.
  void AwaitFocusAnswer(bool resend);
};

}  // namespace ludo
