// SPDX-License-Identifier: MIT
#include "match/LEventController.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/Ref.h"
#include "match/LBaseGameController.h"
#include "match/seats/LPlayerBaseController.h"
#include "net/ServerManager.h"

namespace ludo {

using engine::json::Json;

namespace {

// Carries the match's traffic in both directions between the server connection and the live match
// controller. Requests are built as JSON around the user's id and leave through RaiseEvent under a
// numeric code, or as named broadcasts. Incoming events are filtered by room, their code is
// parsed, and the payload is read into its model and range checked before the controller sees it;
// a payload that fails is logged and dropped whole. Both directions depend on OnEnable, which
// loads the user profile and attaches the callbacks. The focus request is the one exchange that
// also watches for a missing answer.
constexpr std::string_view kChatMessage = "ChatMessage";
constexpr std::string_view kSendEmoji = "SendEmoji";
// Seats in events run 0..3. The scene's fifth seat, the solo one, has no number of its own here,
// so a Pos of 4 is rejected.
constexpr int kLastSeat = 3;
constexpr int kLastPawn = 3;
// Path positions run from -1 to 56 with both ends allowed; -2 and 57 are refused.
constexpr int kYard = -1;
constexpr int kTotalPosition = 56;

// Gives "[TABLE_INFO]:2" for a known code and "[]:21" for a number that is no member, so the log
// still shows what arrived.
std::string EventTitle(LEventCode code) {
  return "[" + std::string(GetEventName(code)) + "]:" + std::to_string(static_cast<int>(code));
}

// The first index of a server event that is out of range; the event is dropped when there is one.
class IndexCheck {
 public:
  void Seat(int value) { Range("seat", value, 0, kLastSeat); }
  void PawnId(int value) { Range("pawn", value, 0, kLastPawn); }
  void Path(int value) { Range("path position", value, kYard, kTotalPosition); }
  void Dice(int value) { Range("dice face", value, 1, 6); }
  // A turn's preset face: 0 leaves the roll to the dice.
  void TurnFace(int value) { Range("dice face", value, 0, 6); }
  // Turns skipped so far: a seat has no more marks than this to tick.
  void SkipCount(int value) { Range("turns skipped", value, 0, LPlayerBaseController::kMaxSkipMarks); }
  // Checks both the pawn's number and its place, since a handler may use either one as an index.
  void Pawns(const std::vector<LPawnDataModel>& pawns) {
    for (const LPawnDataModel& pawn : pawns) {
      PawnId(pawn.Index);
      Path(pawn.Position);
    }
  }
  // Empty means that every value tested so far was in range.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  // Both limits are inclusive, and only the first failure is kept, so the log names the value that
  // broke first. Seat(4) records "seat 4 is not in 0..3", and a bad pawn after it changes nothing.
  void Range(std::string_view what, int value, int low, int high) {
    if (!failure_ && (value < low || value > high)) {
      failure_ = std::string(what) + " " + std::to_string(value) + " is not in " + std::to_string(low) +
                 ".." + std::to_string(high);
    }
  }
  std::optional<std::string> failure_;
};

// The overloads are picked by payload type and cover the values that are used as indexes. An empty
// list passes, as there is nothing to test.
void Check(IndexCheck& check, const std::vector<PlayerPositionModel>& list) {
  for (const auto& item : list)
    check.Seat(item.Pos);
}
void Check(IndexCheck& check, const std::vector<LPlayerData>& list) {
  for (const auto& item : list) {
    check.Seat(item.Pos);
    check.Pawns(item.PawnData);
  }
}
// A turn may carry face 0, unlike a roll, where the face must be 1..6.
void Check(IndexCheck& check, const LTurnModel& data) {
  check.Seat(data.Pos);
  check.TurnFace(data.DiceNumber);
}
void Check(IndexCheck& check, const DiceRollData& data) {
  check.Seat(data.Pos);
  check.Dice(data.DiceNumber);
}
// Start and target may both be -1, the lowest path value.
void Check(IndexCheck& check, const PawnClickData& data) {
  check.PawnId(data.Index);
  check.Dice(data.DiceNumber);
  check.Path(data.FromPos);
  check.Path(data.ToPos);
}
void Check(IndexCheck& check, const PlayerInfoModel& data) {
  check.Seat(data.Pos);
}
void Check(IndexCheck& check, const TurnSkipDataModel& data) {
  check.Seat(data.Pos);
  check.SkipCount(data.TurnSkiped);
}
void Check(IndexCheck& check, const std::vector<LWinningDataModel>& list) {
  for (const auto& item : list)
    check.Seat(item.Pos);
}
void Check(IndexCheck& check, const PawnSelectenTimeDataModel& data) {
  check.Seat(data.Pos);
  check.Dice(data.DiceNumber);
}
void Check(IndexCheck& check, const std::vector<SyncGameDataModel>& list) {
  for (const auto& item : list) {
    check.Seat(item.Pos);
    check.Pawns(item.PawnData);
  }
}
// One bad face rejects the whole list, so the handler does not get a partial one.
void Check(IndexCheck& check, const DiceNumbersDataModel& data) {
  check.Seat(data.Pos);
  for (const DNumbers& number : data.Numbers)
    check.Dice(number.Number);
}
void Check(IndexCheck& check, const TurboTurnDataModel& data) {
  check.Seat(data.Pos);
  check.Dice(data.DiceNumber);
}
void Check(IndexCheck& check, const std::vector<PlayerPointsDataModel>& list) {
  for (const auto& item : list)
    check.Seat(item.Pos);
}
// Payloads without indexes. Event 131's numbers are indexes of the Turbo list, looked up among the panels'
// items (an unknown one is logged there), never used to index anything.
template <typename T>
void Check(IndexCheck&, const T&) {}

// The payload read as T and checked; nothing (logged) when it does not read or an index is out of range.
template <typename T>
std::optional<T> ReadPayload(LEventCode code, const std::string& json) {
  std::optional<T> payload = engine::json::Read<T>(json);
  if (!payload) {
    engine::LogError("EventResponse::" + EventTitle(code) + " dropped: the data is not its model");
    return std::nullopt;
  }
  IndexCheck check;
  // A type without an overload of its own falls to the empty template and passes unchecked, with
  // no compile error. A new model that carries a seat, pawn, path position or face therefore needs
  // its own Check.
  Check(check, *payload);
  if (check.Failure()) {
    engine::LogError("EventResponse::" + EventTitle(code) + " dropped: " + *check.Failure());
    return std::nullopt;
  }
  return payload;
}

// Hands the checked payload to the handler, which runs at once.
template <typename T, typename Handler>
void Deliver(LEventCode code, const std::string& json, Handler&& handle) {
  // The handlers capture the controller and the JSON text by reference, which holds because they
  // finish before this call returns. Moving the payload lets a handler that takes it by value
  // change it without another copy.
  if (std::optional<T> payload = ReadPayload<T>(code, json)) {
    handle(std::move(*payload));
  }
}

// Numbers inside a request travel as text, so a face of 5 is sent as "5".
std::string Decimal(int value) {
  return std::to_string(value);
}
// Flags are sent as the capitalised words "True" and "False", not as JSON booleans.
std::string Boolean(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// The profile is read once here, and every request takes its user id from this copy; a profile
// changed later is picked up at the next enable. Without a stored profile an empty one is used. If
// there is no ServerManager at this moment, no callbacks are attached until the component is
// enabled again.
void LEventController::OnEnable() {
  Instance = engine::Ref<LEventController>(this);
  UserProfile = PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
  if (ServerManager* manager = ServerManager::Instance.Get()) {
    manager->AttachEvent(engine::BindWeak(this, &LEventController::EventResponse));
    manager->AttachPublicBrodcast(engine::BindWeak(this, &LEventController::OnBrodcastResponse));
  }
}

void LEventController::OnDisable() {
  Instance = {};
  if (ServerManager* manager = ServerManager::Instance.Get()) {
    manager->DetachEvent();
    manager->DetachPublicBrodcast();
  }
}

// Returns a new object each time, so the callers can add their own fields without affecting
// another request.
Json LEventController::WithUserId() const {
  Json data = Json::object();
  data["UserId"] = engine::json::AsString(UserProfile.UserId);
  return data;
}

void LEventController::InitGame() {
  RaiseEvent(LEventCode::GAME_INIT, WithUserId());
}

// A roll of 5 leaves as method "8" with the user id and DiceNumber "5"; the server's answer comes
// back as event 108.
void LEventController::OnDiceRoll(int DiceNumber) {
  Json data = WithUserId();
  data["DiceNumber"] = Decimal(DiceNumber);
  RaiseEvent(LEventCode::ON_DICE_ROLL, data);
}

// The pawn's number goes out as Index, the same field in which answer 109 names the pawn to move.
void LEventController::OnPawnClick(int pawnId, int DiceNumber) {
  Json data = WithUserId();
  data["Index"] = Decimal(pawnId);
  data["DiceNumber"] = Decimal(DiceNumber);
  RaiseEvent(LEventCode::ON_PAWN_CLICK, data);
}

// Nothing changes locally yet; the controller acts when answer 110 arrives.
void LEventController::GameLeaveRequest() {
  RaiseEvent(LEventCode::GAME_LEAVE_REQUEST, WithUserId());
}

// The loader stays up until answer 116 hides it. AwaitFocusAnswer limits the wait: one resend,
// then the loader goes without an answer. That also covers an answer which EventResponse or
// Dispatch drops.
void LEventController::OnApplicationForground() {
  dialogs::ShowLoader("");
  SendFocus();
  AwaitFocusAnswer(true);
}

void LEventController::SendFocus() {
  RaiseEvent(LEventCode::ON_APPLICATION_FOCUS, WithUserId());
}

void LEventController::AwaitFocusAnswer(bool resend) {
  // Event 116 cancels this call by the same kFocusAnswerWait key. Real time keeps the wait the
  // same length even if game time is paused or scaled.
  Invoke(
      kFocusAnswerWait, kFocusAnswerSeconds,
      [this, resend] {
        if (resend) {
          engine::LogWarning("LEventController::no answer to event 16 in 5 s: sent again");
          SendFocus();
          // Passing false makes the next timeout the last one; passing true again would resend for
          // as long as the server stays silent.
          AwaitFocusAnswer(false);
          return;
        }
        engine::LogWarning("LEventController::no answer to event 16 sent twice: the loader goes");
        dialogs::HideLoader();
      },
      engine::TimeSource::Real);
}

// Answer 117 reports the purchase back through UpdateEvenOdd with IsPurchased set.
void LEventController::PurchasesEvenOdd(int EOCost) {
  Json data = WithUserId();
  data["EOCost"] = Decimal(EOCost);
  RaiseEvent(LEventCode::PURCHASES_EVEN_ODD, data);
}

void LEventController::SetEvenOdd(NumberChoice numberChoice) {
  Json data = WithUserId();
  // The choice is sent as its member name, unlike event codes, so renaming a member of
  // NumberChoice changes what the server receives. A value without a name goes out as empty text.
  data["NumberType"] = std::string(engine::json::EnumName(numberChoice).value_or(""));
  RaiseEvent(LEventCode::SET_EVEN_ODD, data);
}

void LEventController::OnClickReadyButton(bool IsReady) {
  Json data = WithUserId();
  data["IsReady"] = Boolean(IsReady);
  RaiseEvent(LEventCode::SET_PLAYER_READY_STATUS, data);
}

void LEventController::SetAutoDiceRoll(bool value) {
  Json data = WithUserId();
  data["IsDiceAuto"] = Boolean(value);
  RaiseEvent(LEventCode::SET_AUTO_DICE_ROLL, data);
}

// Every numbered request passes through here. The log line comes first, so a request also appears
// in the log when there is no ServerManager and nothing is sent.
void LEventController::RaiseEvent(LEventCode eventCode, const Json& data) {
  engine::LogInfo("RaiseEvent::" + EventTitle(eventCode) + ":data::\n" + engine::json::Dump(data));
  if (ServerManager* manager = ServerManager::Instance.Get()) {
    manager->RaiseEvent(Decimal(static_cast<int>(eventCode)), data, 0, RequestType::EVENT);
  }
}

// Broadcasts are identified by a name instead of an event number, and the receiving side compares
// that same name in OnBrodcastResponse.
void LEventController::PublicBrodcast(std::string_view Method, const Json& data) {
  if (ServerManager* manager = ServerManager::Instance.Get()) {
    manager->PublicBrodcast(Method, data);
  }
}

void LEventController::SendMessage(const ChatModel& data) {
  PublicBrodcast(kChatMessage, engine::json::ToJson(data));
}

void LEventController::SendEmoji(const EmojiDataModel& data) {
  PublicBrodcast(kSendEmoji, engine::json::ToJson(data));
}

void LEventController::EventResponse(const BaseDataModel& response) {
  // Without an active room, or with an answer for another room, the event is ignored without a log
  // line. This keeps late events of a room already left away from the current match.
  if (!ActiveRoom.RoomId || response.RoomId != ActiveRoom.RoomId) {
    return;
  }
  const std::string& method = engine::json::AsString(response.Method);
  int number = 0;
  const auto [end, error] = std::from_chars(method.data(), method.data() + method.size(), number);
  // The whole text must be a number that fits an int. "12a" stops before its end, "99999999999"
  // reports an overflow, and an empty text has no digits, so all three are dropped.
  if (error != std::errc() || end != method.data() + method.size() || method.empty()) {
    engine::LogError("EventResponse dropped: the method \"" + engine::Excerpt(method) +
                     "\" is not an event code");
    return;
  }
  // A number that is no member, such as 21, is kept as it is and ends in the default branch of
  // Dispatch.
  const auto code = static_cast<LEventCode>(number);
  // The data is turned back into text because ReadPayload parses text and the table info is stored
  // as text.
  const std::string json = engine::json::Dump(response.Data);
  engine::LogInfo("EventResponse::" + EventTitle(code) + ":Data::\n" + engine::Excerpt(json));
  Dispatch(code, json);
}

void LEventController::Dispatch(LEventCode code, const std::string& json) {
  // One lookup serves the whole dispatch, as the handlers run before it returns. With no
  // controller the event is dropped, not queued.
  LBaseGameController* match = LBaseGameController::Instance.Get();
  if (match == nullptr) {
    engine::LogWarning("EventResponse::" + EventTitle(code) + " dropped: no match controller");
    return;
  }
  switch (code) {
    case LEventCode::TABLE_INFO:
      Deliver<TableInfoModel>(code, json, [&](const TableInfoModel& table) {
        // Stores the text as it was received, not the model written out again, so fields the model
        // does not know survive. This happens only after the payload has passed its check, and
        // before the controller builds the table.
        PreferenceManager::SetTableInfo(json);
        match->SetTableStructure(table);
      });
      break;
    case LEventCode::SEAT_POSITION:
      Deliver<std::vector<PlayerPositionModel>>(code, json, [&](std::vector<PlayerPositionModel> positions) {
        // The controller expects the seats in ascending order: Pos 2, 0, 1 becomes 0, 1, 2.
        // Entries with the same Pos keep the order in which they were sent.
        std::stable_sort(positions.begin(), positions.end(),
                         [](const auto& a, const auto& b) { return a.Pos < b.Pos; });
        match->SetPlayerPosition(positions);
      });
      break;
    case LEventCode::FLASH_MESSAGE:
      Deliver<MsgModel>(code, json, [&](const MsgModel& message) { match->ShowToastMessage(message); });
      break;
    case LEventCode::SET_PLAYER_DATA:
      Deliver<std::vector<LPlayerData>>(
          code, json, [&](const std::vector<LPlayerData>& players) { match->SetPlayersData(players); });
      break;
    case LEventCode::GAME_START_RESPONSE:
      // This event is its own message: whatever data comes with it is not read.
      match->GameStartAnimation();
      break;
    case LEventCode::SET_PLAYER_TURN:
      Deliver<LTurnModel>(code, json, [&](LTurnModel turn) {
        // DNumber is filled from the DiceNumber that has just passed the check, so it replaces
        // anything the payload held there. The roll and the selection timer do the same.
        turn.DNumber = turn.DiceNumber;
        match->SetPlayerTurn(turn);
      });
      break;
    case LEventCode::ON_DICE_ROLL_RESPONSE:
      Deliver<DiceRollData>(code, json, [&](DiceRollData roll) {
        roll.DNumber = roll.DiceNumber;
        match->OnDiceRollResponse(roll);
      });
      break;
    case LEventCode::ON_PAWN_CLICK_RESPONSE:
      Deliver<PawnClickData>(code, json, [&](const PawnClickData& move) { match->SetMovePawnData(move); });
      break;
    case LEventCode::GAME_LEAVE_RESPONSE:
      match->LeavePlayerResponse();
      break;
    case LEventCode::STANDUP_RESPONSE:
      Deliver<PlayerInfoModel>(code, json,
                               [&](const PlayerInfoModel& player) { match->StandUpPlayerResponse(player); });
      break;
    case LEventCode::TURN_SKIP:
      Deliver<TurnSkipDataModel>(code, json,
                                 [&](const TurnSkipDataModel& skip) { match->SetTurnSkip(skip); });
      break;
    case LEventCode::SET_WINNER:
      Deliver<std::vector<LWinningDataModel>>(code, json, [&](const std::vector<LWinningDataModel>& winners) {
        match->SetWinner(winners);
        // An exit dialog still open is closed once the result has been handed over; a rejected
        // payload leaves it as it is.
        if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
          dialogs->HideExitGameDialog();
        }
      });
      break;
    case LEventCode::PAWN_SELECTION_TIMER:
      Deliver<PawnSelectenTimeDataModel>(code, json, [&](PawnSelectenTimeDataModel timer) {
        timer.DNumber = timer.DiceNumber;
        match->SetPlayerDiceTimer(timer);
      });
      break;
    case LEventCode::SET_PRIVATE_GAME_INFO:
      Deliver<PrivateGameDataModel>(code, json,
                                    [&](const PrivateGameDataModel& info) { match->SetWaitGameInfo(info); });
      break;
    case LEventCode::ON_APPLICATION_FOCUS_RESPONSE:
      // Without the cancel, the pending timeout would send event 16 again and later hide a loader
      // that might by then belong to something else.
      CancelInvoke(kFocusAnswerWait);
      dialogs::HideLoader();
      break;
    case LEventCode::PURCHASES_EVEN_ODD_RESPONSE:
      Deliver<EvenOddDataModel>(code, json,
                                [&](const EvenOddDataModel& model) { match->UpdateEvenOdd(model, true); });
      break;
    case LEventCode::UPDATE_EVEN_ODD_COUNT:
      Deliver<EvenOddDataModel>(code, json,
                                [&](const EvenOddDataModel& model) { match->UpdateEvenOdd(model, false); });
      break;
    case LEventCode::SET_READY_BUTTON_IS_ENABLE:
      Deliver<std::vector<ReadyDataModel>>(code, json, [&](const std::vector<ReadyDataModel>& ready) {
        match->SetReadyButtonIsEnable(ready);
      });
      break;
    case LEventCode::PLAYER_READY_STATUS_RESPONSE:
      Deliver<ReadyDataModel>(code, json, [&](const ReadyDataModel& ready) { match->SetReadyStatus(ready); });
      break;
    case LEventCode::GAME_HAND_ID:
      Deliver<HandIdDataModel>(code, json, [&](const HandIdDataModel& hand) { match->SetGameHandId(hand); });
      break;
    case LEventCode::SYNC_GAME_DATA:
      Deliver<std::vector<SyncGameDataModel>>(
          code, json, [&](const std::vector<SyncGameDataModel>& seats) { match->SyncGameData(seats); });
      break;
    case LEventCode::SET_GAME_TIME:
      Deliver<GameTimerModel>(code, json, [&](const GameTimerModel& timer) { match->SetTimer(timer); });
      break;
    case LEventCode::SET_TOTAL_GAME_MOVE:
      // The controller takes the bare count, so the model is unwrapped here.
      Deliver<MoveLeftDataModel>(code, json,
                                 [&](const MoveLeftDataModel& moves) { match->SetMoveLeft(moves.MoveLeft); });
      break;
    case LEventCode::SET_NUMBER_LIST:
      Deliver<DiceNumbersDataModel>(
          code, json, [&](const DiceNumbersDataModel& numbers) { match->SetTurboDiceNumbers(numbers); });
      break;
    case LEventCode::SET_PLAYER_TURN_TURBO:
      Deliver<TurboTurnDataModel>(code, json,
                                  [&](const TurboTurnDataModel& turn) { match->SetPlayerTurboTurn(turn); });
      break;
    case LEventCode::SET_PLAYER_POINTS:
      Deliver<std::vector<PlayerPointsDataModel>>(
          code, json,
          [&](const std::vector<PlayerPointsDataModel>& points) { match->SetPlayerScore(points); });
      break;
    case LEventCode::SET_TURBO_SKIPED_NUMBER:
      // The payload is a plain array of integers, which falls to the unchecked template.
      Deliver<std::vector<int>>(
          code, json, [&](const std::vector<int>& numbers) { match->SetTurboSkipedNumbers(numbers); });
      break;
    case LEventCode::SET_GAME_OVER:
      match->ShowGameOver();
      break;
    case LEventCode::SET_TOURNY_HIGH_SCORE_DATA:
      Deliver<TournyTopPlayerInfo>(
          code, json, [&](const TournyTopPlayerInfo& top) { match->SetHighScorePlayerInfo(top); });
      break;
    case LEventCode::TOURNY_GAME_END:
      Deliver<TournyGameEndData>(code, json,
                                 [&](const TournyGameEndData& end) { match->SetGameEndData(end); });
      break;
    default:
      // Requests the server never sends back, SET_SCORE, and numbers that are no code: logged above.
      break;
  }
}

void LEventController::OnBrodcastResponse(const BroadcastDataModel& response) {
  const std::string json = engine::json::Dump(response.Data);
  const std::string& method = engine::json::AsString(response.Method);
  // Data that is null or a missing method name stops here, before any controller is looked up.
  if (response.Data.is_null() || method.empty()) {
    engine::LogError("Something went wrong please check Brodcast response data");
    return;
  }
  LBaseGameController* match = LBaseGameController::Instance.Get();
  if (match == nullptr) {
    return;
  }
  // The chat text is passed on unread; a method that matches neither name is ignored.
  if (method == kChatMessage) {
    match->ShowChatMessage(json);
  } else if (method == kSendEmoji) {
    // The seat it flies to picks a screen corner: checked here like an event's seat.
    const std::optional<EmojiDataModel> emoji = engine::json::Read<EmojiDataModel>(json);
    // The model is read just to test the target seat. A text that does not parse fails first, so
    // the position is not touched without a model. Seat 3 passes, while 4 and -1 are dropped.
    if (!emoji || emoji->ToUserPosition < 0 || emoji->ToUserPosition > kLastSeat) {
      engine::LogError("OnBrodcastResponse::SendEmoji dropped: no seat 0..3 to send it to");
      return;
    }
    // The controller gets the received text, not the parsed model, and reads it again itself.
    match->SendEmoji(json);
  }
}

}  // namespace ludo
