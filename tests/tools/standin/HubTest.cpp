// SPDX-License-Identifier: MIT
// The hub "Event": encrypted records in and out, the user connect, the rooms, broadcasts and the RPC
// envelope, seen from long-polling clients.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Codec.h"
#include "net/HubModels.h"
#include "tests/tools/standin/WireClient.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {
namespace {

using engine::json::Json;

// Each test gets a new server without clients and opens as many connections as it needs. Every
// client has its own queue, and a test must read an answer off the right one before it looks for
// the next.
class HubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchOptions options;
    options.connectionTimeout = 5;
    ASSERT_TRUE(server_.Start(options));
  }

  // The vector holds pointers, so the returned reference stays valid when later clients make it
  // grow. The check is an EXPECT because ASSERT can only be used in a function returning void.
  WireClient& Client() {
    clients_.push_back(std::make_unique<WireClient>(server_));
    EXPECT_TRUE(clients_.back()->Open());
    return *clients_.back();
  }

  // A room call's fields, as the client sends them: texts only.
  static Json Join(std::string method, std::string room, int maxPlayers = 4, bool isPublic = true) {
    ludo::RoomOptions options;
    options.MaxPlayers = maxPlayers;
    // An empty room name is sent as null, which is how the random joins leave the room open. The
    // options go as JSON written into a text, so the server has to parse them a second time to
    // find MaxPlayers.
    return {{"Method", method},
            {"lobby", "Stake10"},
            {"roomName", room.empty() ? Json() : Json(room)},
            {"Plugin", "LudoPlugin"},
            {"IsPublicRoom", isPublic ? "True" : "False"},
            {"roomOptions", engine::json::Write(options)}};
  }

  // The next call's method, and its RoomInfo.
  static std::pair<std::string, ludo::RoomInfo> RoomReply(WireClient& client) {
    // Takes one call off the client's queue. Some tests call this only for that effect, so that
    // the next read doesn't find a join's answer.
    const std::optional<WireClient::Call> call = client.NextCall();
    if (!call) {
      // No method has this name, so a missing answer fails the caller's comparison and shows as
      // such in the message.
      return {"(none)", {}};
    }
    return {call->method, engine::json::FromJson<ludo::RoomInfo>(call->record)};
  }

  // Declared before the clients so that it is destroyed after them.
  StandInProcess server_;
  std::vector<std::unique_ptr<WireClient>> clients_;
};

TEST_F(HubTest, ConnectUserAnswersWithTheLobbyOrFailsWithoutAUserId) {
  struct Case {
    std::string userId;
    std::string method;
    std::string lobby;
  };
  // Each case opens a new client, so the second isn't affected by the user connected in the first.
  for (const Case& c : {Case{"u-1", "OnConnectUser", "Default"}, Case{"", "OnConnectUserFailed", ""}}) {
    WireClient& client = Client();
    ludo::Actor actor;
    actor.UserId = c.userId;
    actor.DeviceId = "device-1";
    actor.Lat = 12.97;
    // The direct result carries just the invocation's number, "0" for the first one on a new
    // connection. The real answer, good or bad, comes as a separate call to the client.
    ASSERT_EQ(client.Invoke("ConnectUser", engine::json::ToJson(actor)), Json({{"I", "0"}}));
    const std::optional<WireClient::Call> call = client.NextCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->method, c.method);
    const auto info = engine::json::FromJson<ludo::LobbyInfo>(call->record);
    EXPECT_EQ(engine::json::AsString(info.LobbyId), c.lobby);
    EXPECT_FALSE(engine::json::AsString(info.Msg).empty());
  }
  // Two ConnectUser calls were made by now; the fields below belong to the first, the one with a
  // user id.
  const std::optional<ReceivedCall> received = server_.WaitForReceived("ConnectUser");
  ASSERT_TRUE(received);
  EXPECT_EQ(received->json["UserId"], "u-1");
  EXPECT_EQ(received->json["Lat"], 12.97);
}

TEST_F(HubTest, JoinOrCreateSeatsUpToMaxPlayersThenRefuses) {
  WireClient& first = Client();
  WireClient& second = Client();
  WireClient& third = Client();
  // Method "1" joins the room of that name or makes it. The limit of 2 is given by each client,
  // but the room has one limit, checked at the end.
  first.Invoke("JoinRoom", Join("1", "table-a", 2));
  const auto [created, room] = RoomReply(first);
  ASSERT_EQ(created, "OnRoomJoined");
  EXPECT_EQ(room.Msg, "Room created");
  EXPECT_EQ(room.LobbyId, "Stake10");

  second.Invoke("JoinRoom", Join("1", "table-a", 2));
  const auto [joined, same] = RoomReply(second);
  EXPECT_EQ(joined, "OnRoomJoined");
  // The same id shows that the second join found the first room and made no other.
  EXPECT_EQ(same.RoomId, room.RoomId);

  third.Invoke("JoinRoom", Join("1", "table-a", 2));
  const auto [refused, full] = RoomReply(third);
  EXPECT_EQ(refused, "OnRoomJoinFailed");
  EXPECT_EQ(full.Msg, "Room is full");

  const Json rooms = server_.Rooms().value_or(Json())["rooms"];
  // Fatal, because the lines below index the first room. One room also means the refused join made
  // none.
  ASSERT_EQ(rooms.size(), 1u);
  // Members are listed in the order they joined, and the refused third client isn't among them.
  EXPECT_EQ(rooms[0]["members"], Json::array({first.Id(), second.Id()}));
  EXPECT_EQ(rooms[0]["roomName"], "table-a");
  // Sent inside the options text, the limit comes back as a number.
  EXPECT_EQ(rooms[0]["MaxPlayers"], 2);
}

TEST_F(HubTest, RandomJoinTakesAnOpenPublicRoomElseMakesOne) {
  WireClient& host = Client();
  WireClient& privateHost = Client();
  WireClient& guest = Client();
  WireClient& late = Client();
  // This room is made first and has three of four seats free, so a random join that ignored the
  // public flag would have a room to take. The host's new room shows that it doesn't.
  privateHost.Invoke("JoinRoom", Join("1", "friends", 4, false));
  const std::string privateRoom = RoomReply(privateHost).second.RoomId.value_or("");
  // Method "2" with no name is the random join. With no open public room yet, it makes one for two
  // players.
  host.Invoke("JoinRoom", Join("2", "", 2));
  const auto [hostMethod, hostRoom] = RoomReply(host);
  ASSERT_EQ(hostMethod, "OnRoomJoined");
  EXPECT_EQ(hostRoom.Msg, "Room created");
  EXPECT_NE(hostRoom.RoomId, privateRoom);

  guest.Invoke("JoinRoom", Join("2", "", 2));
  EXPECT_EQ(RoomReply(guest).second.RoomId, hostRoom.RoomId);
  // Full now: the next random join makes a third room.
  late.Invoke("JoinRoom", Join("2", "", 2));
  const auto [lateMethod, lateRoom] = RoomReply(late);
  EXPECT_EQ(lateRoom.Msg, "Room created");
  EXPECT_NE(lateRoom.RoomId, hostRoom.RoomId);
  // The private room, the host's full one and the late client's.
  EXPECT_EQ(server_.Rooms().value_or(Json())["rooms"].size(), 3u);
}

TEST_F(HubTest, JoinByIdsSwitchRejoinAndLeave) {
  WireClient& owner = Client();
  WireClient& player = Client();
  owner.Invoke("JoinRoom", Join("1", "one"));
  const ludo::RoomInfo one = RoomReply(owner).second;
  // Joining a second room doesn't give up the first: the owner stays seated in both, which the
  // member lists below rely on.
  owner.Invoke("JoinRoom", Join("1", "two"));
  const ludo::RoomInfo two = RoomReply(owner).second;

  struct Case {
    Json fields;
    std::string method;
    std::string message;
  };
  const std::vector<Case> cases{
      {{{"Method", "3"}, {"LobbyId", "Stake10"}, {"RoomId", "room-99"}},
       "OnRoomJoinFailed",
       "Room not found"},
      {{{"Method", "3"}, {"LobbyId", "Stake10"}, {"RoomId", *one.RoomId}, {"roomOptions", "{}"}},
       "OnRoomJoined",
       "Room joined"},
      {{{"Method", "5"}, {"LobbyId", "Stake10"}, {"RoomId", *two.RoomId}}, "OnSwitchRoom", "Room joined"},
      {{{"Method", "9"}}, "OnRoomJoinFailed", "Unknown join request"},
  };
  // The order of the cases matters. All run on one player: the second seats it in room one, and
  // the switch in the third must then take it out again. The failing first and last cases must
  // leave the seats as they are.
  for (const Case& c : cases) {
    player.Invoke("JoinRoom", c.fields);
    const auto [method, info] = RoomReply(player);
    EXPECT_EQ(method, c.method) << c.fields.dump();
    EXPECT_EQ(info.Msg, c.message) << c.fields.dump();
  }
  // The switch left room one.
  const Json rooms = server_.Rooms().value_or(Json())["rooms"];
  ASSERT_EQ(rooms.size(), 2u);
  // Rooms are listed in the order they were made. Room one holds only its owner again, and the
  // player now sits behind the owner in room two.
  EXPECT_EQ(rooms[0]["members"], Json::array({owner.Id()}));
  EXPECT_EQ(rooms[1]["members"], Json::array({owner.Id(), player.Id()}));

  // The player is still seated in room two, so its rejoin is accepted.
  player.Invoke("ReJoinRoom", {{"LobbyId", "Stake10"}, {"RoomId", *two.RoomId}, {"Method", "4"}});
  EXPECT_EQ(RoomReply(player).first, "OnRoomJoined");
  player.Invoke("ReJoinRoom", {{"LobbyId", "Stake10"}, {"RoomId", "room-99"}, {"Method", "4"}});
  EXPECT_EQ(RoomReply(player).first, "OnRoomJoinFailed");

  // The last member to leave takes the room away; leaving again is answered too.
  owner.Invoke("LeaveRoom", {{"LobbyId", "Stake10"}, {"RoomId", *one.RoomId}, {"PlayerInfo", "{}"}});
  const auto [left, info] = RoomReply(owner);
  EXPECT_EQ(left, "OnLeaveRoom");
  EXPECT_EQ(info.Msg, "Left the room");
  // The answer names the room that was left, which matters to a client seated in more than one, as
  // the owner is here.
  EXPECT_EQ(info.RoomId, one.RoomId);
  // The room is gone by now. The reply has the same form but another message, so a client that
  // leaves twice isn't kept waiting.
  owner.Invoke("LeaveRoom", {{"LobbyId", "Stake10"}, {"RoomId", *one.RoomId}});
  EXPECT_EQ(RoomReply(owner).second.Msg, "Not in the room");
  // Room two stays, as leaving room one didn't touch the owner's seat there.
  EXPECT_EQ(server_.Rooms().value_or(Json())["rooms"].size(), 1u);
}

// A join that names its room without ids (a private table's code): the room of that name, never a new one,
// but for a hosted room of the fixtures, made with its host seated and its script running.
TEST_F(HubTest, AJoinByNameTakesTheNamedRoomOrTheHostedOneAndMakesNoOther) {
  WireClient& owner = Client();
  WireClient& player = Client();
  owner.Invoke("JoinRoom", Join("1", "7305918264", 2));
  // The answer itself isn't needed, but waiting for it makes sure the room exists before the
  // player asks for it by name.
  RoomReply(owner);
  // Both ids are null, so the lobby and the name are all the server has to find the room by.
  const auto byName = [](std::string lobby, std::string name) {
    return Json{{"Method", "3"},     {"lobby", lobby},         {"roomName", name},   {"LobbyId", nullptr},
                {"RoomId", nullptr}, {"Plugin", "LudoPlugin"}, {"roomOptions", "{}"}};
  };
  struct Case {
    Json fields;
    std::string method;
    std::string message;
  };
  const std::vector<Case> cases{
      {byName("Stake10", "7305918264"), "OnRoomJoined", "Room joined"},
      {byName("Stake10", "1234567890"), "OnRoomJoinFailed", "Room not found"},
      // The hosted code, but in another lobby than its own.
      {byName("Stake10", "4821093756"), "OnRoomJoinFailed", "Room not found"},
      {byName("PRIVATE", "4821093756"), "OnRoomJoined", "Room joined"},
  };
  // One player runs all the cases. Method "3" doesn't leave the earlier room, so it ends up seated
  // in both rooms it finds.
  for (const Case& c : cases) {
    player.Invoke("JoinRoom", c.fields);
    const auto [method, info] = RoomReply(player);
    EXPECT_EQ(method, c.method) << c.fields.dump();
    EXPECT_EQ(info.Msg, c.message) << c.fields.dump();
  }
  const Json rooms = server_.Rooms().value_or(Json())["rooms"];
  // Four joins, but only one new room: the two that failed made none, and the hosted one was made
  // for the last.
  ASSERT_EQ(rooms.size(), 2u) << rooms.dump();
  EXPECT_EQ(rooms[0]["members"], Json::array({owner.Id(), player.Id()}));
  EXPECT_EQ(rooms[1]["LobbyId"], "PRIVATE");
  EXPECT_EQ(rooms[1]["MaxPlayers"], 2);
  // The host has the first seat though no client of this test stands behind it. With a limit of 2,
  // the player fills the room.
  EXPECT_EQ(rooms[1]["members"], Json::array({"host:4821093756", player.Id()}));
  const Json matches = server_.Matches().value_or(Json());
  // Searches the whole answer as text, so the test doesn't depend on where in it the name stands.
  EXPECT_THAT(matches.dump(), ::testing::HasSubstr("private-host"));
}

TEST_F(HubTest, ASeatBelongsToItsUserWhoseNewConnectionTakesItOverOnReJoin) {
  // A client connected as that user, or as none.
  const auto connected = [this](const std::string& userId) -> WireClient& {
    WireClient& client = Client();
    if (!userId.empty()) {
      ludo::Actor actor;
      actor.UserId = userId;
      client.Invoke("ConnectUser", engine::json::ToJson(actor));
      EXPECT_EQ(RoomReply(client).first, "OnConnectUser");
    }
    // The return type is written out to keep this a reference to the stored client; without it the
    // lambda would try to return a copy.
    return client;
  };
  WireClient& first = connected("1001");
  WireClient& rival = connected("2002");
  first.Invoke("JoinRoom", Join("1", "table", 2));
  const ludo::RoomInfo room = RoomReply(first).second;
  // Both seats are taken now, so a rejoin below can succeed only by having or taking over a seat,
  // never by filling a free one.
  rival.Invoke("JoinRoom", Join("1", "table", 2));
  ASSERT_EQ(RoomReply(rival).first, "OnRoomJoined");
  const Json rejoin{{"LobbyId", "Stake10"}, {"RoomId", *room.RoomId}};
  // Asks the server anew at each call, so the checks below see the seats as they are at that
  // moment.
  const auto members = [this] { return server_.Rooms().value_or(Json())["rooms"][0]["members"]; };

  WireClient& again = connected("1001");
  WireClient& stranger = connected("3003");
  WireClient& anonymous = connected("");
  struct Case {
    WireClient* client;
    Json fields;
    bool failNext;
    std::string message;
  };
  const std::vector<Case> cases{
      // The seated connection (a reconnect keeps its id) keeps its seat.
      {&first, rejoin, false, "Room joined"},
      {&again, {{"LobbyId", "Stake10"}, {"RoomId", "room-99"}}, false, "Room not found"},
      {&stranger, rejoin, false, "Not seated in the room"},
      {&anonymous, rejoin, false, "Not seated in the room"},
      {&again, rejoin, true, "Rejoin refused"},
      {&again, rejoin, false, "Room joined"},
  };
  // Order matters here too. The new connection is refused twice, for an unknown room and by the
  // armed failure, and must still get the seat at the end. The first client's case has to come
  // before that, while it is still seated.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    if (c.failNext) {
      // Arms a single refusal. The last case sends the same fields again and succeeds, so the
      // failure is used up by one rejoin.
      ASSERT_TRUE(server_.FailRejoins(1));
    }
    c.client->Invoke("ReJoinRoom", c.fields);
    const auto [method, info] = RoomReply(*c.client);
    // The message decides the expected method: only "Room joined" is a success, and each other
    // text in the table comes with a failed join.
    EXPECT_EQ(method, c.message == "Room joined" ? "OnRoomJoined" : "OnRoomJoinFailed");
    EXPECT_EQ(info.Msg, c.message);
  }
  // The new connection sits where the old one sat, and the room's traffic now goes to it.
  EXPECT_EQ(members(), Json::array({again.Id(), rival.Id()}));
  ludo::BroadcastDataModel hello;
  hello.LobbyId = "Stake10";
  hello.RoomId = room.RoomId;
  hello.Method = "ChatMessage";
  rival.Invoke("PublicBroadcast", engine::json::ToJson(hello));
  // Reads only the method here; the record is a broadcast, not a RoomInfo.
  EXPECT_EQ(RoomReply(again).first, "OnPublicBroadcast");
  // The old connection is no longer seated: its rejoin finds its user's seat taken by `again`, and gives
  // it back to the old connection.
  first.Invoke("ReJoinRoom", rejoin);
  // Also shows that the broadcast didn't go to the old connection, as it would have been read here
  // first.
  EXPECT_EQ(RoomReply(first).first, "OnRoomJoined");
  EXPECT_EQ(members(), Json::array({first.Id(), rival.Id()}));
  // Counts the refusals still armed, and none is left over for later rejoins.
  EXPECT_EQ(server_.Matches().value_or(Json())["failRejoins"], 0);
}

TEST_F(HubTest, PublicBroadcastReachesEveryMemberAndNoOneElse) {
  WireClient& sender = Client();
  WireClient& member = Client();
  WireClient& outsider = Client();
  sender.Invoke("JoinRoom", Join("1", "chat"));
  const ludo::RoomInfo room = RoomReply(sender).second;
  member.Invoke("JoinRoom", Join("1", "chat"));
  // Takes the join's answer off the queue, or the loop below would read it in place of the
  // broadcast.
  RoomReply(member);

  ludo::BroadcastDataModel broadcast;
  broadcast.RoomId = room.RoomId;
  broadcast.LobbyId = room.LobbyId;
  broadcast.Method = "SendEmoji";
  broadcast.Data = Json{{"Emoji", 3}, {"Seat", 1}};
  sender.Invoke("PublicBroadcast", engine::json::ToJson(broadcast));
  // The sender is a member like the others and gets its own broadcast back.
  for (WireClient* client : {&sender, &member}) {
    const std::optional<WireClient::Call> call = client->NextCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->method, "OnPublicBroadcast");
    // The record is relayed whole and unchanged, routing fields included.
    EXPECT_EQ(call->record, engine::json::ToJson(broadcast));
  }
  // Both members have it, so the relay is done: the outsider's first message is this marker.
  server_.PushArguments("Marker", Json::array(), outsider.Id());
  // Reads the raw message, since the marker carries no record to decode. A broadcast sent to the
  // outsider would have come before it.
  EXPECT_EQ(outsider.NextInvocation().value_or(Json()).value("M", ""), "Marker");
}

TEST_F(HubTest, RpcEnvelopesAreEchoedOrScriptedAndOtherTypesOnlyRecorded) {
  WireClient& client = Client();
  ludo::BaseDataModel request;
  request.Type = ludo::RequestType::RPC;
  request.RoomId = "room-1";
  request.LobbyId = "Stake10";
  request.Method = "GetWallet";
  request.Data = Json{{"Coins", 10}};
  request.ActionCode = 41;

  // A copy that differs in type and method only. It is sent ahead of the RPC so that an answer to
  // it would be the first one read.
  ludo::BaseDataModel event = request;
  event.Type = ludo::RequestType::EVENT;
  event.Method = "7";
  client.Invoke("OnRequestEvent", engine::json::ToJson(event));
  client.Invoke("OnRequestEvent", engine::json::ToJson(request));
  // The EVENT envelope has no answer: the first answer is the RPC's.
  std::optional<WireClient::Call> call = client.NextCall();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->method, "EventResponse");
  // The expected echo is the request with nothing but its Status set to true.
  ludo::BaseDataModel echo = request;
  echo.Status = true;
  EXPECT_EQ(call->record, engine::json::ToJson(echo));

  ludo::BaseDataModel scripted;
  scripted.Method = "GetWallet";
  scripted.Message = "Insufficient balance";
  scripted.Status = false;
  ASSERT_TRUE(server_.ScriptRpc("GetWallet", scripted));
  // The script sets no ActionCode, so getting 42 back shows that the server copies the request's
  // code into the scripted reply. Clients can match scripted answers to their calls just like
  // echoed ones.
  request.ActionCode = 42;
  client.Invoke("OnRequestEvent", engine::json::ToJson(request));
  call = client.NextCall();
  ASSERT_TRUE(call);
  const auto reply = engine::json::FromJson<ludo::BaseDataModel>(call->record);
  EXPECT_EQ(reply.Message, "Insufficient balance");
  EXPECT_FALSE(reply.Status);
  EXPECT_EQ(reply.ActionCode, 42);
  EXPECT_EQ(reply.Type, ludo::RequestType::RPC);

  const std::vector<ReceivedCall> received = server_.Received();
  // The event and both RPCs: the event is recorded although it was never answered.
  ASSERT_EQ(received.size(), 3u);
  // The type travels as its name, not as a number.
  EXPECT_EQ(received[0].json["Type"], "EVENT");
  EXPECT_EQ(received[0].json["Method"], "7");
  EXPECT_EQ(received[2].json["ActionCode"], 42);
}

}  // namespace
}  // namespace standin::testing
