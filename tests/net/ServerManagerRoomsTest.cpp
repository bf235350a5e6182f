// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/net/ServerManagerFixture.h"

namespace ludo::testing {
namespace {

using engine::json::AsString;

// Exercises the manager's room requests: what each one puts into its hub message, and how the
// server's replies reach the caller's callbacks. A test starts the manager, usually connected,
// calls a room method, then reads the JSON of the last message sent. Replies go in by method name
// and are handled within a frame, and the callbacks append what they got to heard_, so its order
// is the order of the calls. The manager's ActiveRoom ties the steps together: a successful join
// fills it, later sends take their ids from it, and a leave, a failed join or a switch empties it.
class ServerManagerRoomsTest : public ServerManagerTest {
 protected:
  // The base constructor has already run InitDefaultSetting here, so the profile and the token are
  // stored on top of the defaults and before a test starts the manager.
  ServerManagerRoomsTest() {
    StoreProfile();
    PreferenceManager::SetUserToken("token-1");
  }

  static TableInfoModel Table() {
    TableInfoModel table;
    table.LobbyName = "ONLINE";
    table.RoomName = "ONLINE_CLASSIC_10";
    table.MaxPlayer = 2;
    table.gameType = GameType::PRIVATE;
    table.BetAmount = 10;
    return table;
  }

  // The JSON of the last message sent, parsed.
  Json LastSent() { return *engine::json::Parse(Sent().back().json); }
  // A text member that is itself JSON, parsed.
  static Json Nested(const Json& text) { return *engine::json::Parse(text.get<std::string>()); }

  // Runs a frame after the call, so the reply has been handled by the time the test looks at
  // heard_ or ActiveRoom.
  void ServerReplies(std::string method, std::string_view json) {
    ServerCalls(std::move(method), json);
    harness_.Frames(1);
  }

  // Every callback a room request may call, as heard.
  std::vector<std::string> heard_;
  // The callback holds a pointer to the test, and the manager keeps it after calling it, so a
  // later reply can add to heard_ again.
  ServerManager::RoomCallback Joined() {
    return [this](const RoomInfo& info) { heard_.push_back("joined:" + AsString(info.RoomId)); };
  }
  // A failure may come without a room. With one, its Msg is recorded, so a reply with "full" gives
  // "failed:full"; without one the entry is "failed:no room".
  ServerManager::RoomFailureCallback JoinFailed() {
    return [this](const std::optional<RoomInfo>& info) {
      heard_.push_back("failed:" + (info ? AsString(info->Msg) : std::string("no room")));
    };
  }
};

TEST_F(ServerManagerRoomsTest, ARandomJoinSendsNoRoomNameAndTheTableInItsOptions) {
  ServerManager& manager = StartConnected();
  manager.JoinGame(Table(), GameJoinMode::RandomJoin, Joined(), JoinFailed(), true);
  ASSERT_EQ(SentMethods(), std::vector<std::string>{"JoinRoom"});
  const Json map = LastSent();
  std::vector<std::string> members;
  for (const auto& [key, value] : map.items()) {
    members.push_back(key);
  }
  // Compares the order as well as the names, so moving a member in the message breaks this test.
  EXPECT_EQ(members, (std::vector<std::string>{"lobby", "roomName", "Plugin", "IsPublicRoom", "roomOptions",
                                               "Method"}));
  EXPECT_EQ(map["lobby"], "ONLINE");
  // The table does have a room name, but a random join leaves it out here; it travels only inside
  // TableInfo, checked below.
  EXPECT_TRUE(map["roomName"].is_null());
  EXPECT_EQ(map["Plugin"], "LudoPlugin");
  // Flags and the join mode travel as text, "True" and "2", not as a JSON boolean and number.
  EXPECT_EQ(map["IsPublicRoom"], "True");
  EXPECT_EQ(map["Method"], "2");

  const Json options = Nested(map["roomOptions"]);
  EXPECT_EQ(options["MaxPlayers"], 2);
  EXPECT_EQ(options["PlayerTtl"], 120);
  EXPECT_EQ(options["EmptyRoomTtl"], 360);
  // The engine's own serializer: enumerations as numbers.
  const Json table = Nested(options["CustomRoomProperties"]["TableInfo"]);
  EXPECT_EQ(table["gameType"], 3);
  EXPECT_EQ(table["RoomName"], "ONLINE_CLASSIC_10");
  EXPECT_EQ(table["BetAmount"], 10.0);
  const Json& players = options["PlayerProperties"];
  // Table() does not set IsNewJoiner, so this is the default; the next test sets it to false and
  // expects "False".
  EXPECT_EQ(players["IsNewJoiner"], "True");
  EXPECT_EQ(Nested(players["HudData"])["WinR"], "0%");
  const Json profile = Nested(players["profile"]);
  EXPECT_EQ(profile["UserId"], "7");
  // The stored profile says "Registered"; on the way out the enumeration becomes its number, 1.
  EXPECT_EQ(profile["userType"], 1);
  // The stored Pin is "9876". The member stays in the profile but its text is blanked, and the
  // same goes for Guid.
  EXPECT_EQ(profile["Pin"], "");
  EXPECT_EQ(profile["Guid"], "");
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Info,
                    "ServerManager::JoinRandomRoom:::Plugin::LudoPlugin:::Lobby::ONLINE:::RoomName::"));
}

TEST_F(ServerManagerRoomsTest, JoinOrCreateNamesTheRoomAndJoinSendsNothing) {
  ServerManager& manager = StartConnected();
  TableInfoModel table = Table();
  table.IsNewJoiner = false;
  manager.JoinGame(table, GameJoinMode::CreateAndJoin, Joined(), JoinFailed(), false);
  const Json map = LastSent();
  EXPECT_EQ(map["roomName"], "ONLINE_CLASSIC_10");
  EXPECT_EQ(map["IsPublicRoom"], "False");
  EXPECT_EQ(map["Method"], "1");
  EXPECT_EQ(Nested(map["roomOptions"])["PlayerProperties"]["IsNewJoiner"], "False");

  manager.JoinGame(Table(), GameJoinMode::Join, Joined(), JoinFailed(), true);
  // Gives anything deferred two frames to go out, so the count of one below is still the message
  // of the first join.
  harness_.Frames(2);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(manager.PendingSendCount(), 0u);
  EXPECT_TRUE(heard_.empty());
}

TEST_F(ServerManagerRoomsTest, AJoinByIdsCarriesThePlayerOnlyAndNoPublicFlag) {
  ServerManager& manager = StartConnected();
  manager.JoinGame("L1", "R1", "ONLINE", "T123", "LudoPlugin", false, Joined(), JoinFailed());
  const Json map = LastSent();
  std::vector<std::string> members;
  for (const auto& [key, value] : map.items()) {
    members.push_back(key);
  }
  EXPECT_EQ(members, (std::vector<std::string>{"lobby", "roomName", "LobbyId", "RoomId", "Plugin",
                                               "roomOptions", "Method"}));
  EXPECT_EQ(map["Method"], "3");
  const Json options = Nested(map["roomOptions"]);
  // This overload is given ids and no table, so the size and the time to live, 2 and 120 for a
  // table join, are 0, and there are no custom properties.
  EXPECT_EQ(options["MaxPlayers"], 0);
  EXPECT_EQ(options["PlayerTtl"], 0);
  EXPECT_TRUE(options["CustomRoomProperties"].is_null());
  EXPECT_EQ(options["PlayerProperties"]["IsNewJoiner"], "False");
  EXPECT_EQ(Nested(options["PlayerProperties"]["profile"])["Pin"], "");
}

TEST_F(ServerManagerRoomsTest, TheJoinedRoomCarriesTheCallsAndTheLeaveClearsIt) {
  ServerManager& manager = StartConnected();
  manager.JoinGame(Table(), GameJoinMode::RandomJoin, Joined(), JoinFailed(), true);
  ServerReplies("OnRoomJoined", R"({"Msg":"joined","LobbyId":"L1","RoomId":"R1"})");
  EXPECT_EQ(heard_, std::vector<std::string>{"joined:R1"});
  EXPECT_EQ(manager.ActiveRoom.LobbyId, "L1");
  EXPECT_EQ(manager.ActiveRoom.RoomId, "R1");

  // The call names no room: the ids L1 and R1 in the expected JSON come from ActiveRoom, which the
  // join reply has just filled.
  manager.RaiseEvent("9", Json{{"PawnIndex", "1"}}, 0, RequestType::EVENT);
  EXPECT_EQ(Sent().back().json, R"({"Type":"EVENT","RoomId":"R1","LobbyId":"L1","Method":"9","Message":null,)"
                                R"("Data":{"PawnIndex":"1"},"Status":false,"ActionCode":0})");
  manager.PublicBrodcast("SendEmoji", Json{{"Id", 3}});
  EXPECT_EQ(Sent().back().method, "PublicBroadcast");
  EXPECT_EQ(LastSent()["RoomId"], "R1");

  manager.LeaveRoom([this](const RoomInfo& info) { heard_.push_back("left:" + AsString(info.Msg)); });
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "ServerManager::Raise a Leave Request::::LobbyId:::L1"));
  const Json leave = LastSent();
  EXPECT_EQ(Sent().back().method, "LeaveRoom");
  EXPECT_EQ(leave["LobbyId"], "L1");
  EXPECT_EQ(leave["RoomId"], "R1");
  // PlayerInfo is JSON text, and the profile inside it is JSON text again, hence two rounds of
  // parsing.
  const Json player = Nested(leave["PlayerInfo"]);
  EXPECT_EQ(Nested(player["profile"])["UserId"], "7");
  EXPECT_EQ(Nested(player["profile"])["Pin"], "");

  ServerReplies("OnLeaveRoom", R"({"Msg":"left","LobbyId":"L1","RoomId":"R1"})");
  // A second reply calls the same callback again, since a slot is not emptied after use.
  ServerReplies("OnLeaveRoom", R"({"Msg":"again","LobbyId":"L1","RoomId":"R1"})");
  EXPECT_EQ(heard_, (std::vector<std::string>{"joined:R1", "left:left", "left:again"}))
      << "slots stay filled";
  // Cleared ids are empty text, not null.
  EXPECT_EQ(manager.ActiveRoom.RoomId, "");
  EXPECT_EQ(manager.ActiveRoom.LobbyId, "");
}

TEST_F(ServerManagerRoomsTest, ALeaveTakesTheActiveRoomAsItIsWhenItGoesOut) {
  ServerManager& manager = Start();
  manager.ActiveRoom.LobbyId = "L1";
  manager.ActiveRoom.RoomId = "R1";
  manager.LeaveRoom({});
  // The leave is held because there is no connection yet. Its message is built when it goes out,
  // so it carries R9, not the R1 that was active at the time of the call.
  manager.ActiveRoom.RoomId = "R9";
  Hub().SetState(ConnectionState::Connected);
  EXPECT_EQ(LastSent()["RoomId"], "R9");
}

TEST_F(ServerManagerRoomsTest, AFailedJoinAndASwitchClearTheRoomAndReport) {
  ServerManager& manager = StartConnected();
  manager.ActiveRoom.LobbyId = "L1";
  manager.ActiveRoom.RoomId = "R1";
  manager.JoinGame(Table(), GameJoinMode::CreateAndJoin, Joined(), JoinFailed(), true);
  // The ids were set by hand above, so the empty RoomId below shows that the failure reply cleared
  // them.
  ServerReplies("OnRoomJoinFailed", R"({"Msg":"full","LobbyId":"L1","RoomId":"R1"})");
  EXPECT_EQ(heard_, std::vector<std::string>{"failed:full"});
  EXPECT_EQ(manager.ActiveRoom.RoomId, "");

  manager.SwitchRoom("L2", "R2",
                     [this](const RoomInfo& info) { heard_.push_back("switched:" + AsString(info.RoomId)); });
  EXPECT_EQ(Sent().back().method, "JoinRoom");
  // A switch uses the hub method of a join and differs by its mode, "5"; the other modes seen here
  // are "1" create, "2" random, "3" by ids and "4" rejoin.
  EXPECT_EQ(Sent().back().json, R"({"LobbyId":"L2","RoomId":"R2","Method":"5"})");
  // Filled by hand so that there is something for the switch reply to clear.
  manager.ActiveRoom.RoomId = "R2";
  ServerReplies("OnSwitchRoom", R"({"Msg":"moved","LobbyId":"L2","RoomId":"R2"})");
  EXPECT_EQ(heard_.back(), "switched:R2");
  EXPECT_EQ(manager.ActiveRoom.RoomId, "");
}

TEST_F(ServerManagerRoomsTest, AReJoinShowsTheLoaderAndSendsTheRoomsIds) {
  ServerManager& manager = StartConnected();
  RoomInfo room;
  room.LobbyId = "L1";
  room.RoomId = "R1";
  manager.ReJoinRoom(room, Joined(), JoinFailed());
  EXPECT_TRUE(LoaderShows("Synchronizing game data"));
  EXPECT_EQ(Sent().back().method, "ReJoinRoom");
  EXPECT_EQ(Sent().back().json, R"({"LobbyId":"L1","RoomId":"R1","Method":"4"})");
  // A rejoin has no reply of its own: OnRoomJoined answers it through the same callback as a join.
  ServerReplies("OnRoomJoined", R"({"Msg":"back","LobbyId":"L1","RoomId":"R1"})");
  EXPECT_EQ(heard_, std::vector<std::string>{"joined:R1"});
}

TEST_F(ServerManagerRoomsTest, TheUserConnectSendsTheActorWithoutCheckingTheConnection) {
  ServerManager& manager = Start();
  int connected = 0;
  int failed = 0;
  manager.ConnectUser(
      "7", [&connected] { ++connected; }, [&failed] { ++failed; });
  // Unlike a leave, which is held until the connection is up, the user connect is handed to the
  // client at once and is lost when there is none.
  ASSERT_EQ(Hub().Invocations().size(), 1u);
  EXPECT_FALSE(Hub().Invocations()[0].sent) << "not connected: the client drops it";
  EXPECT_EQ(Hub().OpenCount() + Hub().ReconnectCount(), 0);

  Hub().SetState(ConnectionState::Connected);
  // Has to be called again, because the dropped first call is not repeated on connecting.
  manager.ConnectUser(
      "7", [&connected] { ++connected; }, [&failed] { ++failed; });
  EXPECT_EQ(Sent().back().method, "ConnectUser");
  EXPECT_EQ(Sent().back().json, R"({"UserId":"7","IpAddress":null,"Lat":0.0,"Long":0.0,"DeviceId":")" +
                                    ApplicationManager::GetDeviceId() + R"(","UserToken":"token-1"})");
  ServerReplies("OnConnectUser", R"({"Msg":"ok","LobbyId":"LB"})");
  ServerReplies("OnConnectUserFailed", R"({"Msg":"no"})");
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info,
                            R"(ServerManager::OnUserConnected:::::{"Msg":"ok","LobbyId":"LB"})"));
}

TEST_F(ServerManagerRoomsTest, NoSecretLeavesThePhoneInARoomPropertyOrReachesTheLog) {
  ServerManager& manager = StartConnected();
  manager.JoinGame(Table(), GameJoinMode::CreateAndJoin, Joined(), JoinFailed(), true);
  manager.JoinGame("L1", "R1", "ONLINE", "T1", "LudoPlugin", true, Joined(), JoinFailed());
  ServerReplies("OnRoomJoined", R"({"Msg":"joined","LobbyId":"L1","RoomId":"R1"})");
  manager.LeaveRoom({});
  manager.ConnectUser("7", {}, {});
  manager.RaiseAPI("jointournament", Json{{"UserId", "7"}});
  harness_.Frames(2);
  // Goes over each kind of message sent above, since both joins, the leave and the user connect
  // are built from stored player data or ids.
  for (const SentMessage& message : Sent()) {
    EXPECT_EQ(message.json.find(kPin), std::string::npos) << message.method;
    EXPECT_EQ(message.json.find(kGuid), std::string::npos) << message.method;
  }
  // The log is searched for the two keys from the settings as well, which the API request above
  // might bring in.
  ExpectNoSecretInLog({kPin, kGuid, kGameServerKey, kApiKey});
}

}  // namespace
}  // namespace ludo::testing
