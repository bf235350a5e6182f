// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "match/LBaseGameController.h"
#include "match/LEventController.h"
#include "net/ServerManager.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo {
namespace {

using engine::json::Json;
using engine::json::ToJson;
using engine::json::Write;

// Records every operation the channel calls, with its payload as JSON.
class RecordingMatch final : public LBaseGameController {
 public:
  // One entry per call, in call order: the operation's name, then a colon and the payload if it
  // has one. Tests compare the whole list, so an extra, missing or misplaced call fails as well as
  // a wrong payload.
  std::vector<std::string> calls;
  // The stored table when SetTableStructure ran.
  std::optional<TableInfoModel> storedTable;

  // The stored table is read inside the call because only that proves the order. Read after the
  // event, it would look the same whether the table was stored before or after the match was told.
  void SetTableStructure(const TableInfoModel& table) override {
    storedTable = PreferenceManager::GetTableInfo();
    Record("SetTableStructure", table);
  }
  void SetPlayerPosition(const std::vector<PlayerPositionModel>& v) override {
    Record("SetPlayerPosition", v);
  }
  void ShowToastMessage(const MsgModel& v) override { Record("ShowToastMessage", v); }
  void SetPlayersData(const std::vector<LPlayerData>& v) override { Record("SetPlayersData", v); }
  void GameStartAnimation() override { calls.push_back("GameStartAnimation"); }
  void SetPlayerTurn(const LTurnModel& v) override { Record("SetPlayerTurn", v); }
  void OnDiceRollResponse(const DiceRollData& v) override { Record("OnDiceRollResponse", v); }
  void SetMovePawnData(const PawnClickData& v) override { Record("SetMovePawnData", v); }
  void LeavePlayerResponse() override { calls.push_back("LeavePlayerResponse"); }
  void StandUpPlayerResponse(const PlayerInfoModel& v) override { Record("StandUpPlayerResponse", v); }
  void SetTurnSkip(const TurnSkipDataModel& v) override { Record("SetTurnSkip", v); }
  void SetWinner(const std::vector<LWinningDataModel>& v) override { Record("SetWinner", v); }
  void SetPlayerDiceTimer(const PawnSelectenTimeDataModel& v) override { Record("SetPlayerDiceTimer", v); }
  void SetWaitGameInfo(const PrivateGameDataModel& v) override { Record("SetWaitGameInfo", v); }
  // The flag is an argument and not part of the model, so it goes into the recorded name. That
  // keeps event 117 (true) and event 118 (false) apart even if their payloads were equal.
  void UpdateEvenOdd(const EvenOddDataModel& v, bool IsPurchased) override {
    Record(IsPurchased ? "UpdateEvenOdd(true)" : "UpdateEvenOdd(false)", v);
  }
  void SetReadyButtonIsEnable(const std::vector<ReadyDataModel>& v) override {
    Record("SetReadyButtonIsEnable", v);
  }
  void SetReadyStatus(const ReadyDataModel& v) override { Record("SetReadyStatus", v); }
  void SetGameHandId(const HandIdDataModel& v) override { Record("SetGameHandId", v); }
  void SyncGameData(const std::vector<SyncGameDataModel>& v) override { Record("SyncGameData", v); }
  void SetTimer(const GameTimerModel& v) override { Record("SetTimer", v); }
  void SetMoveLeft(int v) override { calls.push_back("SetMoveLeft:" + std::to_string(v)); }
  void SetTurboDiceNumbers(const DiceNumbersDataModel& v) override { Record("SetTurboDiceNumbers", v); }
  void SetPlayerTurboTurn(const TurboTurnDataModel& v) override { Record("SetPlayerTurboTurn", v); }
  void SetPlayerScore(const std::vector<PlayerPointsDataModel>& v) override { Record("SetPlayerScore", v); }
  void SetTurboSkipedNumbers(const std::vector<int>& v) override { Record("SetTurboSkipedNumbers", v); }
  void ShowGameOver() override { calls.push_back("ShowGameOver"); }
  void SetHighScorePlayerInfo(const TournyTopPlayerInfo& v) override { Record("SetHighScorePlayerInfo", v); }
  void SetGameEndData(const TournyGameEndData& v) override { Record("SetGameEndData", v); }
  // Chat and emoji come as JSON text instead of a model, so the text is recorded exactly as it was
  // received.
  void ShowChatMessage(const std::string& json) override { calls.push_back("ShowChatMessage:" + json); }
  void SendEmoji(const std::string& json) override { calls.push_back("SendEmoji:" + json); }

 private:
  // Write puts out the fields of the model and not the server's text, so a field the server left
  // out shows up with its default. The expected strings in the tests are therefore longer than the
  // data sent.
  template <typename T>
  void Record(const std::string& name, const T& value) {
    calls.push_back(name + ":" + Write(value));
  }
};

class MatchEventChannelTest : public testing::ServerManagerTest {
 protected:
  // The profile is stored before anything starts, since the channel takes its user from it; that
  // is where the "UserId":"7" in the outgoing events comes from. The room is set twice because the
  // manager and the channel each compare an event's room with their own. Match and channel sit on
  // one object, so deactivating it switches off both.
  MatchEventChannelTest() {
    StoreProfile();
    manager_ = &StartConnected();
    manager_->ActiveRoom = room_;
    engine::Object& object = engine::Object::Create("GameController");
    match_ = &object.AddComponent<RecordingMatch>();
    channel_ = &object.AddComponent<LEventController>();
    channel_->SetActiveRoom(room_);
  }

  // The server sends a match event on `roomId`.
  void ServerEvent(std::string_view method, std::string_view data, std::string_view roomId = "R1") {
    // The envelope is raised on the connection's own event, so it skips the hub and its cipher but
    // still passes through the manager and then the channel. Both room checks therefore apply to
    // it.
    BaseDataModel envelope;
    envelope.Type = RequestType::EVENT;
    envelope.RoomId = std::string(roomId);
    envelope.LobbyId = "L1";
    envelope.Method = std::string(method);
    // Text that does not parse becomes JSON null, the same as passing "null" for an event without
    // data.
    envelope.Data = engine::json::Parse(data).value_or(Json());
    SignalRConnection::EventResponse.Raise(envelope);
  }

  // The second value is the lobby and the third the room, matching the LobbyId "L1" and RoomId
  // "R1" that ServerEvent puts in its envelope.
  RoomInfo room_ = {std::nullopt, "L1", "R1"};
  ServerManager* manager_ = nullptr;
  RecordingMatch* match_ = nullptr;
  LEventController* channel_ = nullptr;
};

TEST_F(MatchEventChannelTest, EveryOutgoingEventCarriesItsExactMap) {
  // Numbers and flags travel as strings: OnPawnClick(2, 6) gives "Index":"2" and "DiceNumber":"6",
  // and a flag becomes "True" or "False" with a capital. Calls that differ only in their argument,
  // such as the two ready states, share one code. An outgoing dice number is not held to 1..6, as
  // the 8 shows.
  const struct {
    std::function<void(LEventController&)> send;
    std::string_view method;
    std::string_view data;
  } cases[] = {
      {[](LEventController& c) { c.InitGame(); }, "1", R"({"UserId":"7"})"},
      {[](LEventController& c) { c.OnDiceRoll(8); }, "8", R"({"UserId":"7","DiceNumber":"8"})"},
      {[](LEventController& c) { c.OnPawnClick(2, 6); }, "9",
       R"({"UserId":"7","Index":"2","DiceNumber":"6"})"},
      {[](LEventController& c) { c.GameLeaveRequest(); }, "10", R"({"UserId":"7"})"},
      {[](LEventController& c) { c.OnApplicationForground(); }, "16", R"({"UserId":"7"})"},
      {[](LEventController& c) { c.PurchasesEvenOdd(25); }, "17", R"({"UserId":"7","EOCost":"25"})"},
      {[](LEventController& c) { c.SetEvenOdd(NumberChoice::EVEN); }, "18",
       R"({"UserId":"7","NumberType":"EVEN"})"},
      {[](LEventController& c) { c.SetEvenOdd(NumberChoice::ALL); }, "18",
       R"({"UserId":"7","NumberType":"ALL"})"},
      {[](LEventController& c) { c.OnClickReadyButton(true); }, "20", R"({"UserId":"7","IsReady":"True"})"},
      {[](LEventController& c) { c.OnClickReadyButton(false); }, "20", R"({"UserId":"7","IsReady":"False"})"},
      {[](LEventController& c) { c.SetAutoDiceRoll(true); }, "25", R"({"UserId":"7","IsDiceAuto":"True"})"},
  };
  for (const auto& c : cases) {
    // The count before the call proves that each operation sends exactly one message. The
    // assertion below stops the test before back() could pick up the message of an earlier case.
    const std::size_t before = Sent().size();
    c.send(*channel_);
    ASSERT_EQ(Sent().size(), before + 1) << c.method;
    EXPECT_EQ(Sent().back().method, "OnRequestEvent");
    // The envelope is compared as text, which fixes the order of its keys too. Message, Status and
    // ActionCode keep their defaults in every request.
    EXPECT_EQ(Sent().back().json, R"({"Type":"EVENT","RoomId":"R1","LobbyId":"L1","Method":")" +
                                      std::string(c.method) + R"(","Message":null,"Data":)" +
                                      std::string(c.data) + R"(,"Status":false,"ActionCode":0})");
  }
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Info, "RaiseEvent::[ON_DICE_ROLL]:8:data::\n{\"UserId\":\"7\""));
  // Code 16 in the table above is the event that put the loader up, and the sends after it left it
  // showing. Its answer, 116, carries no data and is enough to take it down.
  EXPECT_TRUE(LoaderShows("")) << "the focus event shows the loader; its answer hides it";
  ServerEvent("116", "null");
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
}

TEST_F(MatchEventChannelTest, ChatAndEmojiGoOutAsRoomBroadcasts) {
  channel_->SendMessage({"7", "hello"});
  channel_->SendEmoji({"7", "9", 2, Emoji::Tea});
  // The size is asserted before the two messages are indexed. Only Method and Data are compared,
  // so the rest of the broadcast envelope is left open here.
  const std::vector<testing::SentMessage> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  const Json chat = *engine::json::Parse(sent[0].json);
  const Json emoji = *engine::json::Parse(sent[1].json);
  EXPECT_EQ(chat["Method"], "ChatMessage");
  EXPECT_EQ(engine::json::Dump(chat["Data"]), R"({"UserId":"7","Message":"hello"})");
  EXPECT_EQ(emoji["Method"], "SendEmoji");
  // Unlike the match events, an emoji keeps its seat as a JSON number, while the emoji itself goes
  // out by name.
  EXPECT_EQ(engine::json::Dump(emoji["Data"]),
            R"({"FromUserId":"7","ToUserId":"9","ToUserPosition":2,"emojiType":"Tea"})");
}

// Answers to a request use its code plus 100: a dice roll goes out as 8 and comes back as 108, a
// pawn click as 9 and 109. Smaller codes such as 4, 5 or 7 are events the server starts itself.
TEST_F(MatchEventChannelTest, EachEventReachesItsOperationWithItsModel) {
  // The expected text also fixes what the models fill in. Event 7 sends DiceNumber 5 with DNumber
  // 1 and the match gets 5 in both, so DNumber follows DiceNumber. Event 23 sends no pawns and the
  // match gets four of them, each at position -1. A winner without a picture gets PicUrl "1".
  const struct {
    std::string_view method;
    std::string_view data;
    std::string expected;
  } cases[] = {
      {"4", R"({"MsgType":"Wait","Msg":"Waiting"})",
       R"(ShowToastMessage:{"MsgType":"Wait","Msg":"Waiting"})"},
      {"5", R"([{"UserId":"3","Pos":1,"PawnData":[{"Index":0,"Position":5}]}])",
       R"(SetPlayersData:[{"UserId":"3","Pos":1,"Name":null,"MobNo":null,"Coins":0.0,"PicUrl":null,"IsBot":false,)"
       R"("WinRank":0,"state":"INACTIVE","PawnData":[{"Index":0,"Position":5}],"HudData":"","IsCanBuyEO":false,)"
       R"("EOCount":0}])"},
      {"106", "null", "GameStartAnimation"},
      {"7", R"({"UserId":"3","Pos":2,"DiceNumber":5,"DNumber":1})",
       R"(SetPlayerTurn:{"UserId":"3","Pos":2,"TableActionTime":0,"ActionTime":0,"IsWin":false,"DiceNumber":5,)"
       R"("DNumber":5,"SetTimer":false,"IsExtra":false})"},
      {"108", R"({"UserId":"3","Pos":2,"DiceNumber":4})",
       R"(OnDiceRollResponse:{"UserId":"3","Pos":2,"DiceNumber":4,"DNumber":4})"},
      {"109", R"({"UserId":"3","Index":1,"DiceNumber":6,"FromPos":-1,"ToPos":0})",
       R"(SetMovePawnData:{"UserId":"3","Index":1,"DiceNumber":6,"FromPos":-1,"ToPos":0})"},
      {"110", "null", "LeavePlayerResponse"},
      {"111", R"({"UserId":"3","Pos":3})", R"(StandUpPlayerResponse:{"UserId":"3","Pos":3})"},
      {"12", R"({"UserId":"3","Pos":0,"TurnSkiped":2})",
       R"(SetTurnSkip:{"UserId":"3","Pos":0,"TurnSkiped":2})"},
      {"13", R"([{"UserId":"3","Rank":1,"Pos":0,"WinAmt":9.5}])",
       R"(SetWinner:[{"UserId":"3","Name":null,"Rank":1,"Pos":0,"WinAmt":9.5,"PicUrl":"1","Points":0}])"},
      {"14", R"({"Pos":1,"DiceNumber":3,"IsJoiner":true})",
       R"(SetPlayerDiceTimer:{"UserId":null,"Pos":1,"TableActionTime":0,"ActionTime":0,"DiceNumber":3,"DNumber":3,)"
       R"("IsJoiner":true})"},
      {"15", R"({"RoomCode":"AB12","ActionTime":30,"MaxPlayer":"4","GameMode":"CLASSIC"})",
       R"(SetWaitGameInfo:{"RoomCode":"AB12","ActionTime":30,"MaxPlayer":"4","GameMode":"CLASSIC"})"},
      {"117", R"({"UserId":"7","EOCount":3,"Coins":10,"IsCanBuyEO":true})",
       R"(UpdateEvenOdd(true):{"UserId":"7","EOCount":3,"Coins":10.0,"IsCanBuyEO":true})"},
      {"118", R"({"UserId":"7","EOCount":2})",
       R"(UpdateEvenOdd(false):{"UserId":"7","EOCount":2,"Coins":0.0,"IsCanBuyEO":false})"},
      {"19", R"([{"UserId":"7","IsReady":true}])",
       R"(SetReadyButtonIsEnable:[{"UserId":"7","IsReady":true}])"},
      {"120", R"({"UserId":"7","IsReady":false})", R"(SetReadyStatus:{"UserId":"7","IsReady":false})"},
      {"22", R"({"HandId":"H-1"})", R"(SetGameHandId:{"HandId":"H-1"})"},
      {"23", R"([{"UserId":"7","Pos":0}])",
       R"(SyncGameData:[{"UserId":"7","Pos":0,"PawnData":[{"Index":0,"Position":-1},{"Index":1,"Position":-1},)"
       R"({"Index":2,"Position":-1},{"Index":3,"Position":-1}]}])"},
      {"28", R"({"MoveLeft":12})", "SetMoveLeft:12"},
      {"29", R"({"UserId":"7","Pos":0,"Numbers":[{"Index":0,"IsActive":true,"IsSkip":false,"Number":6}]})",
       R"(SetTurboDiceNumbers:{"UserId":"7","Pos":0,"Numbers":[{"Index":0,"IsActive":true,"IsSkip":false,"Number":6}]})"},
      {"30", R"({"UserId":"7","Pos":1,"Index":2,"DiceNumber":3})",
       R"(SetPlayerTurboTurn:{"UserId":"7","Pos":1,"TableActionTime":0,"ActionTime":0,"Index":2,"DiceNumber":3})"},
      {"31", R"([{"UserId":"7","Pos":1,"Points":40}])",
       R"(SetPlayerScore:[{"UserId":"7","Pos":1,"Points":40}])"},
      {"131", "[2,5]", "SetTurboSkipedNumbers:[2,5]"},
      // Indexes into the Turbo list, not dice faces: 0 and indexes past 6 are numbers of a long list.
      {"131", "[3,0,24]", "SetTurboSkipedNumbers:[3,0,24]"},
      {"32", "null", "ShowGameOver"},
      {"33", R"({"Name":"Ravi","PicUrl":"3","Score":90})",
       R"(SetHighScorePlayerInfo:{"Name":"Ravi","PicUrl":"3","Score":90})"},
      {"34", R"({"TopScore":90,"YourScore":40,"EntryLeft":1})",
       R"(SetGameEndData:{"TopScore":90,"YourScore":40,"EntryLeft":1})"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the comparison with a list of one entry also fails when an event
    // reaches two operations or none.
    match_->calls.clear();
    ServerEvent(c.method, c.data);
    EXPECT_EQ(match_->calls, std::vector<std::string>{c.expected}) << c.method;
  }
}

TEST_F(MatchEventChannelTest, SeatsArriveInSeatOrderAndTheTableIsStoredFirst) {
  // Seats are sent as 2, 0, 3 and must arrive as 0, 2, 3: they are sorted by Pos, and the gap at 1
  // is not filled. The table comes second here, so the calls also show that the two events do not
  // depend on a fixed order.
  ServerEvent("3", R"([{"Pos":2},{"Pos":0},{"Pos":3}])");
  ServerEvent("2", R"({"RoomName":"ONLINE_CLASSIC_10","MaxPlayer":2,"pinColor":"green"})");
  ASSERT_EQ(match_->calls.size(), 2u);
  EXPECT_EQ(match_->calls[0], R"(SetPlayerPosition:[{"Pos":0},{"Pos":2},{"Pos":3}])");
  // Asserted because the next lines dereference the optional, which is empty if nothing was stored
  // by the time of the call.
  ASSERT_TRUE(match_->storedTable);
  EXPECT_EQ(match_->storedTable->MaxPlayer, 2);
  EXPECT_EQ(match_->storedTable->pinColor, PinColor::green);
  EXPECT_EQ(engine::json::AsString(match_->storedTable->RoomName), "ONLINE_CLASSIC_10");
}

// Limits depend on the event as well as the field. A turn (7) accepts dice faces 0..6, because 0
// is a turn without a roll to show, while a roll (108) and the dice timer (14) need 1..6. Seats
// and pawns run 0..3, path positions -1..56 and skipped turns 0..5.
TEST_F(MatchEventChannelTest, AnEventWithAnIndexOutOfRangeIsLoggedAndDropped) {
  // One bad element drops the whole event: with seats 0 and 4, the valid seat 0 does not reach the
  // match either. The last case fails earlier than the range checks, since a list cannot be read
  // as a single message.
  const struct {
    std::string_view method;
    std::string_view data;
    std::string_view logged;
  } cases[] = {
      {"3", R"([{"Pos":0},{"Pos":4}])", "seat 4 is not in 0..3"},
      {"5", R"([{"Pos":1,"PawnData":[{"Index":4,"Position":0}]}])", "pawn 4 is not in 0..3"},
      {"5", R"([{"Pos":1,"PawnData":[{"Index":0,"Position":57}]}])", "path position 57 is not in -1..56"},
      {"7", R"({"Pos":-1,"DiceNumber":2})", "seat -1 is not in 0..3"},
      {"7", R"({"Pos":1,"DiceNumber":7,"SetTimer":true})", "dice face 7 is not in 0..6"},
      {"7", R"({"Pos":1,"DiceNumber":-1})", "dice face -1 is not in 0..6"},
      {"12", R"({"Pos":1,"TurnSkiped":2147483647})", "turns skipped 2147483647 is not in 0..5"},
      {"12", R"({"Pos":1,"TurnSkiped":6})", "turns skipped 6 is not in 0..5"},
      {"12", R"({"Pos":1,"TurnSkiped":-1})", "turns skipped -1 is not in 0..5"},
      {"108", R"({"Pos":1,"DiceNumber":7})", "dice face 7 is not in 1..6"},
      {"108", R"({"Pos":1,"DiceNumber":0})", "dice face 0 is not in 1..6"},
      {"109", R"({"Index":1,"DiceNumber":3,"FromPos":-2,"ToPos":1})", "path position -2 is not in -1..56"},
      {"109", R"({"Index":1,"DiceNumber":3,"FromPos":55,"ToPos":58})", "path position 58 is not in -1..56"},
      {"13", R"([{"Pos":9}])", "seat 9 is not in 0..3"},
      {"14", R"({"Pos":1,"DiceNumber":9})", "dice face 9 is not in 1..6"},
      {"23", R"([{"Pos":0,"PawnData":[{"Index":-1,"Position":0}]}])", "pawn -1 is not in 0..3"},
      {"4", R"([1,2])", "the data is not its model"},
  };
  for (const auto& c : cases) {
    match_->calls.clear();
    ServerEvent(c.method, c.data);
    EXPECT_TRUE(match_->calls.empty()) << c.method << " " << c.data;
    // The log is not cleared between cases, so each case needs a text of its own; a repeated one
    // could be satisfied by the line of an earlier case.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.logged)) << c.method << " " << c.data;
  }
  // From here the calls add up over five events, one call each. They cover pawn 3, dice faces 0, 1
  // and 6, seats 0 and 3, the final position 56, and 0 and 5 skipped turns. A limit moved inwards
  // by one would lower the count.
  match_->calls.clear();
  ServerEvent("109", R"({"Index":3,"DiceNumber":1,"FromPos":55,"ToPos":56})");
  ServerEvent("7", R"({"Pos":3,"DiceNumber":0,"SetTimer":true})");
  ServerEvent("7", R"({"Pos":0,"DiceNumber":6})");
  ServerEvent("12", R"({"Pos":0,"TurnSkiped":0})");
  ServerEvent("12", R"({"Pos":0,"TurnSkiped":5})");
  EXPECT_EQ(match_->calls.size(), 5u) << "the ends of the ranges pass";
}

TEST_F(MatchEventChannelTest, CodesWithoutAHandlerAndOtherRoomsNeverReachTheMatch) {
  for (std::string_view method : {"127", "6", "8", "21", "999", "-1", "abc", "", "8x"}) {
    // Room and lobby match and the data names a valid seat, so the method alone decides that
    // nothing arrives.
    ServerEvent(method, R"({"UserId":"7","Pos":0})");
  }
  // A known code without a handler is still logged under its name, while a method that is not a
  // number is logged as an error.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "EventResponse::[SET_SCORE]:127:Data::"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the method \"abc\" is not an event code"));

  // Event 110 reaches the match when all rooms agree, so each step below changes only rooms. With
  // the manager on R1 and the channel on R2, an event for R1 passes the first check and stops at
  // the second.
  channel_->SetActiveRoom({std::nullopt, "L1", "R2"});
  ServerEvent("110", "null");  // the manager still plays R1: the channel drops it
  manager_->ActiveRoom.RoomId = "R2";
  ServerEvent("110", "null", "R1");  // the manager drops it
  // The manager is on R2 by now and lets this event through, which leaves the channel's empty room
  // as the reason it is dropped.
  channel_->ActiveRoom = {};
  ServerEvent("110", "null", "R2");  // no room yet
  EXPECT_TRUE(match_->calls.empty());
}

TEST_F(MatchEventChannelTest, BroadcastsReachChatAndEmojiOnly) {
  // The method is a nullable text, so a case below can leave it out altogether.
  const auto broadcast = [](engine::json::Text method, Json data) {
    BroadcastDataModel b;
    b.RoomId = "R1";
    b.Method = std::move(method);
    b.Data = std::move(data);
    SignalRConnection::BrodcastResponse.Raise(b);
  };
  broadcast("ChatMessage", Json{{"UserId", "3"}, {"Message", "hi"}});
  broadcast("SendEmoji", Json{{"FromUserId", "3"}});
  broadcast("Other", Json{{"A", 1}});
  // The match gets the data as sent, not a filled-in model: the emoji text holds just FromUserId.
  // It also shows that a missing ToUserPosition is no reason to drop an emoji, and that "Other"
  // goes nowhere.
  EXPECT_EQ(match_->calls, (std::vector<std::string>{R"(ShowChatMessage:{"UserId":"3","Message":"hi"})",
                                                     R"(SendEmoji:{"FromUserId":"3"})"}));
  match_->calls.clear();
  // Seats 4 and -1 lie just outside 0..3, and a list has no seat field at all. Each is dropped
  // with one log line, hence the count of 3.
  broadcast("SendEmoji", Json{{"FromUserId", "3"}, {"ToUserPosition", 4}});
  broadcast("SendEmoji", Json{{"FromUserId", "3"}, {"ToUserPosition", -1}});
  broadcast("SendEmoji", Json::array({1}));
  EXPECT_TRUE(match_->calls.empty());
  EXPECT_EQ(LogLinesWith("SendEmoji dropped: no seat 0..3 to send it to"), 3);
  // Two ways for a broadcast to be incomplete, null data and no method. Both end in the same log
  // line, so it is counted twice.
  broadcast("ChatMessage", Json());
  broadcast(std::nullopt, Json{{"A", 1}});
  EXPECT_TRUE(match_->calls.empty());
  EXPECT_EQ(LogLinesWith("Something went wrong please check Brodcast response data"), 2);
}

// The channel hooks its two callbacks into the manager when it becomes active and removes them
// when it is deactivated. Without the removal the manager would go on calling a channel that is
// switched off.
TEST_F(MatchEventChannelTest, TheChannelIsTheManagersConsumerOnlyWhileActive) {
  EXPECT_EQ(LEventController::Instance.Get(), channel_);
  EXPECT_EQ(engine::json::AsString(channel_->UserProfile.UserId), "7");
  channel_->Owner().SetActive(false);
  EXPECT_EQ(LEventController::Instance.Get(), nullptr);
  EXPECT_FALSE(manager_->_EventResponse);
  EXPECT_FALSE(manager_->_BrodcastResponse);
  channel_->Owner().SetActive(true);
  EXPECT_TRUE(manager_->_EventResponse);
  EXPECT_TRUE(manager_->_BrodcastResponse);
}

// ServerCalls enters at the hub's own methods, so these messages take the steps that ServerEvent
// skips before they meet the same manager and channel.
TEST_F(MatchEventChannelTest, EncipheredEventsAndBroadcastsFromTheHubReachTheMatch) {
  ServerCalls(
      "EventResponse",
      R"({"Type":"EVENT","RoomId":"R1","LobbyId":"L1","Method":"108","Data":{"Pos":1,"DiceNumber":6}})");
  ServerCalls(
      "OnPublicBroadcast",
      R"({"RoomId":"R1","LobbyId":"L1","Method":"ChatMessage","Data":{"UserId":"3","Message":"hi"}})");
  // A frame passes before the calls are read; events raised through ServerEvent need none and have
  // reached the match when it returns.
  harness_.Frames(1);
  EXPECT_EQ(match_->calls, (std::vector<std::string>{
                               R"(OnDiceRollResponse:{"UserId":null,"Pos":1,"DiceNumber":6,"DNumber":6})",
                               R"(ShowChatMessage:{"UserId":"3","Message":"hi"})"}));
}

}  // namespace
}  // namespace ludo
