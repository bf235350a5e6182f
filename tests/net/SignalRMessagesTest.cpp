// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/EventRecorder.h"
#include "net/NetworkConstent.h"
#include "net/SignalRConnection.h"
#include "tests/net/HubFixture.h"

namespace ludo::testing {
namespace {

using engine::testing::EventRecorder;
using engine::testing::FakeHttpTransport;

// Checks what SignalRConnection puts on the wire and what it makes of the answers, in both of its
// channels. Hub senders are compared by method name and exact JSON, and messages pushed by the hub
// must come out as static events after a frame. RaiseAPI runs as a routine over a fake HTTP
// transport and ends in the same EventResponse event that hub messages use, which events_ records.
// Payloads are enciphered in both channels, with kGameServerKey for the hub and kApiKey for HTTP.
// Each test starts with one client whose hub is already Connected.
class SignalRMessagesTest : public HubTest {
 protected:
  // The client is made in the initialiser list because Hub() needs its connection when the body
  // runs.
  SignalRMessagesTest() : client_(MakeClient()) { Hub().SetState(ConnectionState::Connected); }

  // Only the two ids are set, since they are the only room fields that the expected JSON shows.
  static RoomInfo Room() {
    RoomInfo room;
    room.LobbyId = "L1";
    room.RoomId = "R1";
    return room;
  }
  // Sets a single field, so the other members show up in the JSON with their defaults, 0 or null.
  static RoomOptions Options() {
    RoomOptions options;
    options.MaxPlayers = 4;
    return options;
  }

  SignalRConnection& client_;
  EventRecorder<const BaseDataModel&> events_{SignalRConnection::EventResponse};
};

TEST_F(SignalRMessagesTest, EachSenderInvokesItsHubMethodWithTheExactJson) {
  // The backslashes are really part of the text: roomOptions is a string that itself holds JSON,
  // so its inner quotes travel escaped. Each room row puts the braces around this.
  constexpr std::string_view options =
      R"(\"MaxPlayers\":4,\"PlayerTtl\":0,\"EmptyRoomTtl\":0,\"CustomRoomProperties\":null,\"PlayerProperties\":null)";
  const struct {
    std::string_view name;
    // Takes the client as a parameter, so a row only describes the call and the loop below decides
    // when it is made.
    std::function<void(SignalRConnection&)> send;
    std::string_view method;
    std::string json;
    // The log line's start; empty: the sender does not log.
    std::string_view logged;
  } cases[] = {
      {"join or create",
       [](SignalRConnection& c) {
         // The flag true is written as the string "True", and the join kind as the string "1", not
         // as a JSON boolean and number.
         c.JoinOrCreateRoom("Classic", "ONLINE_CLASSIC_10", "LudoPlugin", Options(), true);
       },
       "JoinRoom",
       R"({"lobby":"Classic","roomName":"ONLINE_CLASSIC_10","Plugin":"LudoPlugin","IsPublicRoom":"True",)"
       R"("roomOptions":"{)" +
           std::string(options) + R"(}","Method":"1"})",
       "JoinOrCreateRoom:::\n"},
      {"random join without a room name",
       [](SignalRConnection& c) {
         // A missing room name is sent as null; the member is not left out.
         c.JoinRandomRoom("Classic", std::nullopt, "LudoPlugin", Options(), false);
       },
       "JoinRoom",
       R"({"lobby":"Classic","roomName":null,"Plugin":"LudoPlugin","IsPublicRoom":"False",)"
       R"("roomOptions":"{)" +
           std::string(options) + R"(}","Method":"2"})",
       "JoinRandomRoom:::\n"},
      {"join by ids, no IsPublicRoom",
       [](SignalRConnection& c) { c.JoinRoom("L1", "R1", "LudoPlugin", "Classic", "T123", Options()); },
       "JoinRoom",
       R"({"lobby":"Classic","roomName":"T123","LobbyId":"L1","RoomId":"R1","Plugin":"LudoPlugin",)"
       R"("roomOptions":"{)" +
           std::string(options) + R"(}","Method":"3"})",
       "JoinRoom:::\n"},
      {"re-join", [](SignalRConnection& c) { c.ReJoinRoom("L1", "R1"); }, "ReJoinRoom",
       R"({"LobbyId":"L1","RoomId":"R1","Method":"4"})", "ReJoinRoom:::\n"},
      {"switch room goes to JoinRoom", [](SignalRConnection& c) { c.SwitchRoom("L1", "R1"); }, "JoinRoom",
       R"({"LobbyId":"L1","RoomId":"R1","Method":"5"})", "SwitchRoom:::\n"},
      {"leave with an empty map", [](SignalRConnection& c) { c.LeaveRoom("L1", "R1", {}); }, "LeaveRoom",
       R"({"LobbyId":"L1","RoomId":"R1","PlayerInfo":"{}"})", "LeaveRoom:::\n"},
      {"leave with the player's data",
       [](SignalRConnection& c) {
         // The value is JSON text inside a map that is itself sent as a string, so it is escaped
         // twice: a quote of the map becomes \" and a quote of the profile becomes \\\". The row
         // above has an empty map, which is sent as "{}", while the row below passes no map and
         // the member disappears.
         c.LeaveRoom("L1", "R1", {{"profile", R"({"UserId":"7"})"}});
       },
       "LeaveRoom",
       R"({"LobbyId":"L1","RoomId":"R1","PlayerInfo":"{\"profile\":\"{\\\"UserId\\\":\\\"7\\\"}\"}"})",
       "LeaveRoom:::\n"},
      {"leave without data", [](SignalRConnection& c) { c.LeaveRoom("L1", "R1"); }, "LeaveRoom",
       R"({"LobbyId":"L1","RoomId":"R1"})", "LeaveRoom:::\n"},
      {"match event",
       [](SignalRConnection& c) {
         // Unlike PlayerInfo, Data stays a nested object. Message and Status are not given by the
         // caller and go out as null and false.
         c.RaiseEvent(Room(), "9", Json{{"Pawn", "2"}}, 7, RequestType::EVENT);
       },
       "OnRequestEvent",
       R"({"Type":"EVENT","RoomId":"R1","LobbyId":"L1","Method":"9","Message":null,"Data":{"Pawn":"2"},)"
       R"("Status":false,"ActionCode":7})",
       ""},
      {"global event",
       [](SignalRConnection& c) {
         // The number 1 stays a number in Data, while the "2" of the match event stays a string:
         // values are passed through with their types.
         c.RaiseGlobalEvent(Room(), "200", Json{{"Pos", 1}}, 0, RequestType::GLOBAL);
       },
       "OnGlobalEvent",
       R"({"Type":"GLOBAL","RoomId":"R1","LobbyId":"L1","Method":"200","Message":null,"Data":{"Pos":1},)"
       R"("Status":false,"ActionCode":0})",
       ""},
      {"broadcast", [](SignalRConnection& c) { c.PublicBrodcast(Room(), "ChatMessage", "hi"); },
       "PublicBroadcast", R"({"RoomId":"R1","LobbyId":"L1","Method":"ChatMessage","Data":"hi"})",
       "PublicBrodcast:::\n"},
      {"user connect",
       [](SignalRConnection& c) {
         // Lat and Long are left unset and still appear, as 0.0.
         Actor actor;
         actor.UserId = "7";
         actor.IpAddress = "1.2.3.4";
         actor.DeviceId = "d";
         actor.UserToken = "t";
         c.ConnectUser(actor);
       },
       "ConnectUser",
       R"({"UserId":"7","IpAddress":"1.2.3.4","Lat":0.0,"Long":0.0,"DeviceId":"d","UserToken":"t"})",
       "ConnectUser:::\n"},
  };
  for (const auto& c : cases) {
    // The hub and the log keep growing over the rows, so each row is measured against the counts
    // taken just before its call.
    const std::size_t sent = Hub().Sent().size();
    const std::size_t lines = log_.Lines().size();
    c.send(client_);
    ASSERT_EQ(Hub().Sent().size(), sent + 1) << c.name;
    // Sent() gives the message as readable JSON, while Hub().Sent() below holds the raw call, used
    // to check that the whole message is one argument.
    EXPECT_EQ(Sent().back().method, c.method) << c.name;
    EXPECT_EQ(Sent().back().json, c.json) << c.name;
    EXPECT_EQ(Hub().Sent().back().arguments.size(), 1u) << c.name;
    if (c.logged.empty()) {
      // The two event senders must stay silent, so the log may not grow by even one line.
      EXPECT_EQ(log_.Lines().size(), lines) << c.name;
    } else {
      ASSERT_EQ(log_.Lines().size(), lines + 1) << c.name;
      // The log line is the prefix followed by the same JSON that was sent, before enciphering.
      EXPECT_EQ(log_.Lines().back().text, std::string(c.logged) + c.json) << c.name;
    }
  }
}

TEST_F(SignalRMessagesTest, ServerMessagesAreDecipheredIntoTheirEvents) {
  EventRecorder<const BroadcastDataModel&> broadcasts(SignalRConnection::BrodcastResponse);
  EventRecorder<const BaseDataModel&> globals(SignalRConnection::GlobalEventResponse);
  // Each of the three messages goes to its own event. The counts of exactly one below also show
  // that none of them is raised on a second event as well.
  ServerCalls("EventResponse", R"({"Type":"RPC","Method":"getprofile","Data":{"UserId":"7"},"Status":true})");
  ServerCalls("OnPublicBroadcast", R"({"RoomId":"R1","Method":"SendEmoji","Data":{"Id":3}})");
  ServerCalls("GlobalEventResponse", R"({"Type":"GLOBAL","Method":"200","Data":{}})");
  // The messages are turned into events in a frame, not while they are being pushed.
  harness_.Frames(1);
  ASSERT_EQ(events_.Count(), 1u);
  const BaseDataModel& envelope = std::get<0>(events_.Last());
  EXPECT_EQ(envelope.Method, "getprofile");
  EXPECT_TRUE(envelope.Status);
  EXPECT_EQ(envelope.Data, (Json{{"UserId", "7"}}));
  ASSERT_EQ(broadcasts.Count(), 1u);
  EXPECT_EQ(std::get<0>(broadcasts.Last()).Method, "SendEmoji");
  ASSERT_EQ(globals.Count(), 1u);
  EXPECT_EQ(std::get<0>(globals.Last()).Type, RequestType::GLOBAL);
}

TEST_F(SignalRMessagesTest, BadInputFromTheServerIsLoggedAndDropped) {
  const struct {
    std::string_view name;
    // Handed to the hub as it is. Every row breaks a later step than the one before: the argument
    // list, its string, the Base64, the key, the JSON and finally its shape, since [1,2] is valid
    // JSON but not an object.
    Json arguments;
  } cases[] = {
      {"no argument", Json::array()},
      {"not an argument list", Json::object()},
      {"a number", Json::array({5})},
      {"not Base64", Json::array({"%%%not base64%%%"})},
      {"another key", Json::array({*Encrypt::ToEncrypt(R"({"Type":"RPC"})", "another-key-0123")})},
      {"not JSON", Json::array({*Encrypt::ToEncrypt("not json", kGameServerKey)})},
      {"not a record", Json::array({*Encrypt::ToEncrypt("[1,2]", kGameServerKey)})},
  };
  for (const auto& c : cases) {
    // Errors pile up over the rows, so only the increase in this row counts.
    const long errors = std::count_if(log_.Lines().begin(), log_.Lines().end(),
                                      [](const auto& line) { return line.level == engine::LogLevel::Error; });
    // The same bad input goes to four handlers, and each must log at least one error, hence at
    // least 4 below. A step may log more than once.
    for (std::string_view method : {"EventResponse", "OnRoomJoined", "OnLeaveRoom", "OnConnectUser"}) {
      Hub().Push(std::string(method), c.arguments);
    }
    harness_.Frames(1);
    EXPECT_EQ(events_.Count(), 0u) << c.name;
    const long after = std::count_if(log_.Lines().begin(), log_.Lines().end(),
                                     [](const auto& line) { return line.level == engine::LogLevel::Error; });
    EXPECT_GE(after - errors, 4) << c.name;
    // That text comes from handlers that were reached with a readable message. Finding it would
    // mean that bad input got past the deciphering.
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "not implemented")) << c.name;
  }
}

TEST_F(SignalRMessagesTest, TheApiChannelPostsTheEnvelopeInOneFormFieldAndRaisesTheReply) {
  // The reply says RPC on purpose: the event must carry API all the same, so listeners can tell
  // which channel answered.
  const std::string reply = *Encrypt::ToEncrypt(
      R"({"Type":"RPC","Method":"livetournamentlist","Message":"ok","Data":[1],"Status":true,"ActionCode":3})",
      kApiKey);
  // The body is plain JSON with a single Data member, and only the value of that member is
  // enciphered.
  http_.ReplyTo(std::string(kApiUrl), FakeHttpTransport::Bytes(R"({"Data":")" + reply + R"("})"));
  // The empty address selects the configured URL.
  client_.StartRoutine(client_.RaiseAPI("livetournamentlist", Json{{"UserId", "7"}}, "", 3));
  // The routine advances with the frames: the request goes out and the reply is raised within
  // these two.
  harness_.Frames(2);

  ASSERT_EQ(http_.Requests().size(), 1u);
  const engine::net::HttpRequest& request = http_.Requests()[0];
  EXPECT_EQ(request.method, engine::net::HttpMethod::Post);
  EXPECT_EQ(request.url, kApiUrl);
  EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
  const std::string envelope =
      R"({"Type":"RPC","RoomId":null,"LobbyId":null,"Method":"livetournamentlist","Message":null,)"
      R"("Data":{"UserId":"7"},"Status":false,"ActionCode":3})";
  // The expected body is enciphered again here, so this comparison needs ToEncrypt to give the
  // same result for the same text and key.
  EXPECT_EQ(request.body, engine::net::FormEncode({{"Data", *Encrypt::ToEncrypt(envelope, kApiKey)}}));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info,
                            "RaiseApi--->Url:::" + std::string(kApiUrl) + "::::Data:::\n" + envelope));

  ASSERT_EQ(events_.Count(), 1u);
  const BaseDataModel& answer = std::get<0>(events_.Last());
  EXPECT_EQ(answer.Type, RequestType::API);
  EXPECT_EQ(answer.Method, "livetournamentlist");
  EXPECT_EQ(answer.Message, "ok");
  EXPECT_TRUE(answer.Status);
  EXPECT_EQ(answer.Data, Json::array({1}));
  EXPECT_EQ(answer.ActionCode, 3);

  // A given address wins over the configured one; an error status still carries the server's reply.
  http_.ReplyTo("http://other/api", FakeHttpTransport::Bytes(R"({"Data":")" + reply + R"("})", 500));
  client_.StartRoutine(client_.RaiseAPI("jointournament", Json(), "http://other/api", 0));
  harness_.Frames(2);
  ASSERT_EQ(events_.Count(), 2u);
  // Status is taken from the deciphered envelope and not from the HTTP code: the same reply gives
  // true with a 500.
  EXPECT_TRUE(std::get<0>(events_.Last()).Status);
  EXPECT_EQ(http_.Requests().back().url, "http://other/api");
}

TEST_F(SignalRMessagesTest, EveryApiFailureEndsInOneEnvelopeWithStatusFalse) {
  const struct {
    std::string_view name;
    engine::net::HttpResponse response;
    // For a transport failure this is the transport's own text; for a bad reply it names the step
    // that failed. A wrong key and a missing Data member give the same message.
    std::string_view message;
  } cases[] = {
      {"transport failure",
       engine::net::HttpResponse::Failed(engine::net::HttpFailure::Network, "Could not resolve host"),
       "Could not resolve host"},
      {"timeout", engine::net::HttpResponse::Failed(engine::net::HttpFailure::Timeout, "Timed out"),
       "Timed out"},
      {"reply made with another key",
       FakeHttpTransport::Bytes(R"({"Data":")" +
                                *Encrypt::ToEncrypt(R"({"Status":true})", "another-key-0123") + R"("})"),
       "The API reply could not be deciphered"},
      {"reply under another member",
       FakeHttpTransport::Bytes(R"({"Payload":")" + *Encrypt::ToEncrypt(R"({"Status":true})", kApiKey) +
                                R"("})"),
       "The API reply could not be deciphered"},
      {"body not JSON", FakeHttpTransport::Bytes("<html>busy</html>"), "The API reply is not a JSON object"},
      {"deciphered Data not an envelope",
       FakeHttpTransport::Bytes(R"({"Data":")" + *Encrypt::ToEncrypt("[1]", kApiKey) + R"("})"),
       "The API reply is not an envelope"},
  };
  for (const auto& c : cases) {
    // Starts the row at zero, so the count of one means one envelope for this request, neither
    // none nor two.
    events_.Clear();
    // An address of its own for each row keeps a reply prepared for one from answering another.
    const std::string url = "http://api/" + std::string(c.name);
    http_.ReplyTo(url, c.response);
    client_.StartRoutine(client_.RaiseAPI("tournamentdetails", Json(), url, 5));
    harness_.Frames(3);
    ASSERT_EQ(events_.Count(), 1u) << c.name;
    const BaseDataModel& answer = std::get<0>(events_.Last());
    EXPECT_EQ(answer.Type, RequestType::API) << c.name;
    // The envelope for a failure is made by the client, which fills in the method that was asked
    // for, so a listener waiting for that method still gets an end to its request.
    EXPECT_EQ(answer.Method, "tournamentdetails") << c.name;
    EXPECT_FALSE(answer.Status) << c.name;
    EXPECT_EQ(answer.Message, c.message) << c.name;
  }
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Error While Sending: Could not resolve host"));
}

}  // namespace
}  // namespace ludo::testing
