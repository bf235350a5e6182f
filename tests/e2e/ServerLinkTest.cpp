// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/models/TableInfoModel.h"
#include "engine/json/Codec.h"
#include "tests/e2e/ServerLinkFixture.h"

namespace ludo::testing {
namespace {

using engine::hub::ConnectionState;
using engine::hub::TransportKind;
using engine::json::Json;

TableInfoModel Table() {
  TableInfoModel table;
  table.LobbyName = "ONLINE_CLASSIC";
  table.RoomName = "ONLINE_CLASSIC_10";
  table.MaxPlayer = 2;
  return table;
}

TEST_P(ServerLinkTest, ConnectsTheUserJoinsAndLeavesARoom) {
  // Stores a profile holding the guid and the pin 4711, which gives the searches for secrets below
  // something to find.
  StoreProfile("7");
  ServerManager& manager = StartConnected();
  EXPECT_EQ(manager.ConnectionState(), ConnectionState::Connected);

  bool userConnected = false;
  manager.ConnectUser(
      "7", [&] { userConnected = true; }, [] { ADD_FAILURE() << "user connect failed"; });
  ASSERT_TRUE(RunUntil([&] { return userConnected; })) << log_.All();
  // The callback shows only the client's side; the recorded call proves which user id reached the
  // server.
  const std::optional<standin::testing::ReceivedCall> actor = server_.WaitForReceived("ConnectUser");
  ASSERT_TRUE(actor);
  EXPECT_EQ(actor->json["UserId"], "7");

  std::optional<RoomInfo> joined;
  manager.JoinGame(
      Table(), GameJoinMode::CreateAndJoin, [&](const RoomInfo& room) { joined = room; },
      [](const std::optional<RoomInfo>&) { ADD_FAILURE() << "join failed"; }, true);
  ASSERT_TRUE(RunUntil([&] { return joined.has_value(); })) << log_.All();
  // Two missing ids would also compare equal, so the id must be present and non-empty before it is
  // compared.
  ASSERT_TRUE(joined->RoomId && !joined->RoomId->empty());
  EXPECT_EQ(manager.ActiveRoom.RoomId, joined->RoomId);
  // The room property "profile" reached the server without the secrets.
  const std::optional<standin::testing::ReceivedCall> join = server_.WaitForReceived("JoinRoom");
  ASSERT_TRUE(join);
  // The whole call is searched as text, so a secret is found in whatever field it sits, even
  // inside a string that itself holds JSON.
  EXPECT_EQ(join->json.dump().find("4711"), std::string::npos);
  EXPECT_EQ(join->json.dump().find("guid-e2e-secret"), std::string::npos);

  std::optional<RoomInfo> left;
  manager.LeaveRoom([&](const RoomInfo& room) { left = room; });
  ASSERT_TRUE(RunUntil([&] { return left.has_value(); })) << log_.All();
  EXPECT_EQ(left->RoomId, joined->RoomId);
  // A cleared room id may be either missing or empty; value_or lets both count as having left.
  EXPECT_EQ(manager.ActiveRoom.RoomId.value_or(""), "");
  for (std::string_view secret : {"4711", "guid-e2e-secret", server_.Settings().GameServerKey.c_str()}) {
    EXPECT_EQ(log_.All().find(secret), std::string::npos) << secret;
  }
}

TEST_P(ServerLinkTest, EnvelopesGoOutAndComeBackAndMatchEventsOnlyForTheActiveRoom) {
  ServerManager& manager = StartConnected();
  std::vector<BaseDataModel> rpc;
  std::vector<BaseDataModel> events;
  // Both handlers are attached before anything is sent, so no reply can arrive unheard.
  manager.AttachRpc([&](const BaseDataModel& envelope) { rpc.push_back(envelope); });
  manager.AttachEvent([&](const BaseDataModel& envelope) { events.push_back(envelope); });

  // A call the stand-in has no fixture for comes back as it went out.
  manager.RaiseEvent("echo", Json{{"UserId", "7"}}, 4, RequestType::RPC);
  ASSERT_TRUE(RunUntil([&] { return !rpc.empty(); })) << log_.All();
  EXPECT_EQ(rpc[0].Method, "echo");
  EXPECT_EQ(rpc[0].ActionCode, 4);
  EXPECT_TRUE(rpc[0].Status);
  EXPECT_EQ(rpc[0].Data, (Json{{"UserId", "7"}}));

  bool joined = false;
  manager.JoinGame(
      Table(), GameJoinMode::CreateAndJoin, [&](const RoomInfo&) { joined = true; },
      [](const std::optional<RoomInfo>&) {}, true);
  // The loop below dereferences ActiveRoom.RoomId, which needs the join to be complete.
  ASSERT_TRUE(RunUntil([&] { return joined; }));
  for (const std::string& room : {std::string("another-room"), *manager.ActiveRoom.RoomId}) {
    BaseDataModel event;
    event.Type = RequestType::EVENT;
    event.RoomId = room;
    event.Method = "107";
    event.Data = Json{{"Room", room}};
    ASSERT_EQ(server_.Push("EventResponse", engine::json::ToJson(event)), 1);
  }
  // The second push can only arrive after the first: once it is here, the first was dropped.
  ASSERT_TRUE(RunUntil([&] { return !events.empty(); })) << log_.All();
  // Leaves time for an unwanted second event to show up before the count is taken.
  RunFor(0.2);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].RoomId, manager.ActiveRoom.RoomId);
}

TEST_P(ServerLinkTest, ABroadcastReachesEveryMemberOfTheRoomTheSenderIncluded) {
  ServerManager& manager = StartConnected();
  std::vector<BroadcastDataModel> broadcasts;
  manager.AttachPublicBrodcast([&](const BroadcastDataModel& broadcast) { broadcasts.push_back(broadcast); });
  bool joined = false;
  manager.JoinGame(
      Table(), GameJoinMode::CreateAndJoin, [&](const RoomInfo&) { joined = true; },
      [](const std::optional<RoomInfo>&) {}, true);
  ASSERT_TRUE(RunUntil([&] { return joined; }));

  // No room is passed, yet the broadcast must come back with the active room's id. This client is
  // the only one the test starts, so what it receives is its own message.
  manager.PublicBrodcast("ChatMessage", Json{{"UserId", "7"}, {"Message", "all the best"}});
  ASSERT_TRUE(RunUntil([&] { return !broadcasts.empty(); })) << log_.All();
  EXPECT_EQ(broadcasts[0].Method, "ChatMessage");
  EXPECT_EQ(broadcasts[0].RoomId, manager.ActiveRoom.RoomId);
  EXPECT_EQ(broadcasts[0].Data["Message"], "all the best");
}

TEST_P(ServerLinkTest, TheScreenQueryIsAnsweredWithTheActiveScreensName) {
  StartConnected();
  // The fixture registers this screen with an empty builder; only its name matters for the answer.
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  BaseDataModel query;
  query.Type = RequestType::GLOBAL;
  query.Method = "200";
  query.Data = Json{{"UserId", "7"}, {"Pos", 1}, {"LobbyId", "L1"}, {"RoomId", "R9"}};
  ASSERT_EQ(server_.Push("GlobalEventResponse", engine::json::ToJson(query)), 1);

  std::optional<standin::testing::ReceivedCall> answer;
  ASSERT_TRUE(RunUntil([&] {
    // With a wait of zero this only looks and returns. A longer wait here would hold up the frames
    // the client needs to answer the query.
    answer = server_.WaitForReceived("OnGlobalEvent", 0, std::chrono::milliseconds(0));
    return answer.has_value();
  })) << log_.All();
  EXPECT_EQ(answer->json["Type"], "GLOBAL");
  EXPECT_EQ(answer->json["Method"], "200");
  // The query carried LobbyId and RoomId inside Data, but the answer has them at the top level,
  // while Pos stays in Data.
  EXPECT_EQ(answer->json["LobbyId"], "L1");
  EXPECT_EQ(answer->json["RoomId"], "R9");
  EXPECT_EQ(answer->json["Data"]["AppScreen"], "_Lobby");
  EXPECT_EQ(answer->json["Data"]["Pos"], 1);
}

TEST_P(ServerLinkTest, AfterTheServerWentAwayTheClientSaysSoOnceAndReconnectsWhenItIsBack) {
  // Shortens the disconnect timeout from 600 to 4, so the client gives up reconnecting and reaches
  // Closed within the test.
  ServerManager& manager = Start(Launch(4));
  bool connected = false;
  manager.Connect([&connected] { connected = true; }, [](std::string_view) {});
  ASSERT_TRUE(RunUntil([&] { return connected; })) << log_.All();
  int reconnected = 0;
  const engine::Subscription subscription =
      SignalRConnection::ReconnectedToServer.Subscribe([&reconnected] { ++reconnected; });

  standin::testing::LaunchOptions again = Launch(4);
  // The restarted server must take the same port, since the client keeps retrying the address it
  // already has.
  again.port = server_.Port();
  ASSERT_TRUE(server_.Stop());
  ASSERT_TRUE(RunUntil([&] { return manager.ConnectionState() == ConnectionState::Closed; })) << log_.All();
  // Three runs of the reconnect timer against a server that is not there: 1 s, 6 s, 11 s after the close.
  RunFor(12);
  EXPECT_EQ(Toasts("Disconnected from server!"), 1);
  EXPECT_GE(LogLinesWith("OnCloseReconnect"), 3);
  EXPECT_EQ(reconnected, 0);

  ASSERT_TRUE(server_.Start(again));
  // Waiting for exactly 1 also makes a second reconnect notice fail, if it comes before the check.
  ASSERT_TRUE(RunUntil([&] { return reconnected == 1; }, 1200)) << log_.All();
  EXPECT_EQ(manager.ConnectionState(), ConnectionState::Connected);
  EXPECT_EQ(Toasts("Disconnected from server!"), 1);
}

TEST_P(ServerLinkTest, OfflineModeClosesTheConnectionAndNothingIsRetried) {
  ServerManager& manager = StartConnected();
  ApplicationManager::SetOfflineMode(true);
  ASSERT_TRUE(RunUntil([&] { return manager.ConnectionState() == ConnectionState::Closed; }));
  // Long enough to expose a retry: in the test above the timer runs 1, 6 and 11 seconds after the
  // close.
  RunFor(20);
  EXPECT_EQ(manager.ConnectionState(), ConnectionState::Closed);
  EXPECT_EQ(LogLinesWith("OnCloseReconnect"), 0);
  EXPECT_EQ(Toasts("Disconnected from server!"), 0);
  // Asks the server as well, so a client that merely reports Closed while its connection stays
  // open would fail.
  const std::optional<Json> connections = server_.Connections();
  ASSERT_TRUE(connections);
  EXPECT_TRUE((*connections)["connections"].empty()) << connections->dump();
}

TEST_P(ServerLinkTest, ASwitchMovesTheUserToAnotherServerAndBack) {
  StoreProfile("7");
  ServerManager& manager = StartConnected();
  standin::testing::StandInProcess other;
  ASSERT_TRUE(other.Start(Launch()));

  bool switched = false;
  manager.SwitchServer(
      false, "127.0.0.1:" + std::to_string(other.Port()), [&] { switched = true; },
      [](std::string_view message) { ADD_FAILURE() << message; });
  ASSERT_TRUE(RunUntil([&] { return switched; })) << log_.All();
  // The test never calls ConnectUser on the other server, so the switch itself has to sign the
  // stored user in there.
  EXPECT_TRUE(other.WaitForReceived("ConnectUser"));
  EXPECT_FALSE(manager.IsSwitchingServer);

  // Both switches set the same flag; left true, it would end the second wait at once.
  switched = false;
  manager.SwitchServer(
      true, "", [&] { switched = true; }, [](std::string_view message) { ADD_FAILURE() << message; });
  ASSERT_TRUE(RunUntil([&] { return switched; })) << log_.All();
  EXPECT_TRUE(server_.WaitForReceived("ConnectUser"));
  EXPECT_EQ(manager.GetServerAddress(), "http://127.0.0.1:" + std::to_string(server_.Port()) + "//signalr");
  EXPECT_EQ(Toasts("Disconnected from server!"), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, ServerLinkTest,
                         ::testing::Values(TransportKind::ServerSentEvents, TransportKind::LongPolling),
                         [](const auto& info) {
                           // The returned text becomes part of the test's name and must be unique
                           // within the suite, so a third transport would need a branch of its
                           // own.
                           return info.param == TransportKind::ServerSentEvents ? "ServerSentEvents"
                                                                                : "LongPolling";
                         });

}  // namespace
}  // namespace ludo::testing
