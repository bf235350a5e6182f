// SPDX-License-Identifier: MIT
// The hub protocol on the wire, checked with a plain HTTP client: negotiate, the transports' frames,
// cursors, keep-alives, /send and the real server's error answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/json/Codec.h"
#include "engine/time/MachineClock.h"
#include "tests/tools/standin/WireClient.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {
namespace {

using engine::json::Json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class WireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchOptions options;
    // With a keep-alive after 1 second and the hold ending after 1.2, an idle poll sees a
    // keep-alive and still ends quickly.
    options.keepAliveTimeout = 1;
    options.connectionTimeout = 1.2;
    ASSERT_TRUE(server_.Start(options));
  }

  StandInProcess server_;
};

TEST_F(WireTest, NegotiateAnswersAtBothBasePathsWithTheTimeoutsAndAnEscapingToken) {
  struct Case {
    std::string base;
    std::string clientProtocol;
    std::string version;
  };
  // The cases pair each base path with a requested protocol and the version the server settles on:
  // 2.1 comes down to 2.0, 1.4 and 1.5 are kept, and an unreadable one falls back to 1.2.
  for (const Case& c : {Case{"//signalr", "2.1", "2.0"}, Case{"/signalr", "1.4", "1.4"},
                        Case{"/SignalR", "1.5", "1.5"}, Case{"/signalr", "junk", "1.2"}}) {
    WireClient client(server_, c.base);
    const HttpReply reply = client.Get("/negotiate?clientProtocol=" + c.clientProtocol + "&_=17");
    ASSERT_EQ(reply.status, 200) << c.base;
    const Json json = engine::json::Parse(reply.body).value_or(Json());
    std::vector<std::string> keys;
    // ElementsAre compares in order, so this also fixes the order in which the members are
    // written.
    for (const auto& [key, value] : json.items()) {
      keys.push_back(key);
    }
    EXPECT_THAT(keys, ElementsAre("Url", "ConnectionToken", "ConnectionId", "KeepAliveTimeout",
                                  "DisconnectTimeout", "ConnectionTimeout", "TryWebSockets",
                                  "ProtocolVersion", "TransportConnectTimeout", "LongPollDelay"));
    EXPECT_EQ(json["Url"], c.base);
    EXPECT_EQ(json["ProtocolVersion"], c.version) << c.clientProtocol;
    EXPECT_EQ(json["TryWebSockets"], false);
    // Checked on the raw text because the decimals matter: once parsed, 1.0 and 1 would compare as
    // equal.
    EXPECT_THAT(reply.body,
                HasSubstr(R"("KeepAliveTimeout":1.0,"DisconnectTimeout":30.0,"ConnectionTimeout":1.2)"));
    const std::string token = json["ConnectionToken"];
    // A token with '+' and '/' makes a client that forgets to escape it fail, which the
    // bad-request test relies on.
    EXPECT_NE(token.find('+'), std::string::npos) << token;
    EXPECT_NE(token.find('/'), std::string::npos) << token;
    EXPECT_TRUE(token.ends_with("==")) << token;
  }
}

TEST_F(WireTest, BadRequestsGetTheRealServersAnswers) {
  WireClient client(server_);
  ASSERT_TRUE(client.Open());
  const std::string token = "&connectionToken=" + Escape(client.Token());
  struct Case {
    std::string target;
    int status;
    std::string text;
  };
  // A missing transport is answered like an unknown one. Protocol faults give 400, while an
  // unknown hub or unreadable connectionData gives 500.
  for (const Case& c : {
           Case{"/connect?transport=carrierPigeon" + token, 400, "Protocol error: Unknown transport."},
           Case{"/poll?clientProtocol=2.1" + token, 400, "Protocol error: Unknown transport."},
           Case{"/start?transport=longPolling", 400, "Protocol error: Missing connection token."},
           Case{"/start?transport=longPolling&connectionToken=garbage", 400,
                "The ConnectionId is in the incorrect format."},
           // A '+' the client forgot to escape arrives as a space.
           Case{"/start?transport=longPolling&connectionToken=" + client.Token(), 400,
                "The ConnectionId is in the incorrect format."},
           Case{"/negotiate?connectionData=" + Escape(R"([{"name":"chathub"}])"), 500,
                "'chathub' Hub could not be resolved."},
           Case{"/start?transport=longPolling" + token + "&connectionData=" + Escape("[{"), 500,
                "The connectionData is not a list of hubs."},
       }) {
    const HttpReply reply = client.Post(c.target);
    EXPECT_EQ(reply.status, c.status) << c.target;
    EXPECT_EQ(reply.body, c.text) << c.target;
  }
  EXPECT_EQ(client.Get("/ping?_=1").body, R"({ "Response": "pong" })");
  EXPECT_EQ(client.Get("/start?" + client.Query()).body, R"({ "Response": "started" })");
  // A path outside the hub's base paths is a plain 404, not a protocol error.
  EXPECT_EQ(WireClient(server_, "/nowhere").Get("/negotiate").status, 404);
}

TEST_F(WireTest, LongPollingDeliversAfterTheCursorThenHoldsWithSpacesUntilTheConnectionTimeout) {
  WireClient client(server_);
  ASSERT_TRUE(client.Open());
  const std::string initCursor = client.Cursor();
  // Both pushes happen before the poll, so they must arrive together in one frame and in the order
  // they were pushed.
  ASSERT_EQ(server_.PushArguments("addMessage", Json::array({"alice", 7}), client.Id()), 1);
  ASSERT_EQ(server_.PushArguments("second", Json::array(), client.Id()), 1);

  const std::optional<Json> frame = client.Poll();
  ASSERT_TRUE(frame);
  EXPECT_EQ(engine::json::Dump(frame->value("M", Json())),
            R"([{"H":"Event","M":"addMessage","A":["alice",7]},{"H":"Event","M":"second","A":[]}])");
  EXPECT_NE(client.Cursor(), initCursor);
  EXPECT_THAT(client.Cursor(), HasSubstr("|"));

  // Nothing after the new cursor: held past one keep-alive, then an empty frame with the same cursor.
  const std::string cursor = client.Cursor();
  // Posted directly instead of through Poll, because the leading keep-alive space has to be seen
  // in the raw body. Parsing still works afterwards, since JSON allows whitespace before the
  // value.
  const HttpReply held = client.Post("/poll?" + client.Query(), "messageId=" + Escape(cursor));
  EXPECT_EQ(held.status, 200);
  EXPECT_THAT(held.body, StartsWith(" "));
  EXPECT_EQ(engine::json::Parse(held.body).value_or(Json()), Json({{"C", cursor}, {"M", Json::array()}}));

  // The cursor may also come in the query (the .NET client's form); an old cursor gets the messages again.
  const HttpReply again = client.Post("/poll?" + client.Query() + "&messageId=" + Escape(initCursor));
  // Polling again from the init cursor shows that delivery does not remove messages from the
  // connection's queue.
  EXPECT_THAT(again.body, HasSubstr("addMessage"));
}

TEST_F(WireTest, AHeldPollEndsWithTheMessageThatArrives) {
  WireClient client(server_);
  ASSERT_TRUE(client.Open());
  std::optional<Json> frame;
  // The poll blocks, so it needs its own thread. It writes frame and the client's cursor, and the
  // test reads frame only after the join.
  std::thread poller([&] { frame = client.Poll(); });
  // The poll is held until the push lands in the queue, whichever comes first.
  ASSERT_EQ(server_.PushArguments("late", Json::array({1}), client.Id()), 1);
  poller.join();
  ASSERT_TRUE(frame);
  EXPECT_THAT(engine::json::Dump(*frame), HasSubstr("late"));
}

TEST_F(WireTest, ServerSentEventsStreamTheInitFrameMessagesAndKeepAlives) {
  WireClient client(server_, "/signalr");
  ASSERT_TRUE(client.Open());
  httplib::Client http("127.0.0.1", server_.Port());
  std::string stream;
  bool pushed = false;
  const httplib::Result result =
      http.Get(("/signalr/connect?" + client.Query("serverSentEvents") + "&tid=3").c_str(),
               [&](const char* data, std::size_t length) {
                 // Chunks may split a frame anywhere, so each search runs over the whole text
                 // collected so far.
                 stream.append(data, length);
                 // The push waits for the init frame so that the message comes after it, and the
                 // flag keeps later chunks from pushing it again.
                 if (!pushed && stream.find("\"S\":1") != std::string::npos) {
                   pushed = true;
                   server_.PushArguments("addMessage", Json::array({"hi"}), client.Id());
                 }
                 // Read until a keep-alive follows the message.
                 return stream.find("addMessage") == std::string::npos ||
                        stream.find("data: {}\n\n", stream.find("addMessage")) == std::string::npos;
               });
  // The stream has no end of its own here: the receiver returns false once a keep-alive follows
  // the message, and httplib reports that as Canceled.
  EXPECT_EQ(result.error(), httplib::Error::Canceled);
  EXPECT_THAT(stream, StartsWith("data: initialized\n\ndata: {\"C\":\""));
  EXPECT_THAT(stream, HasSubstr("\"S\":1,\"M\":[]}\n\n"));
  EXPECT_THAT(stream, HasSubstr(R"(,"M":[{"H":"Event","M":"addMessage","A":["hi"]}]})"));

  // Reconnect with the cursor of the init frame: the message again, and no init frame.
  const std::size_t cursorAt = stream.find("{\"C\":\"") + 6;
  // The search text {"C":" is 6 characters long, so cursorAt is the first character of the cursor
  // and the copy runs up to its closing quote.
  const std::string initCursor = stream.substr(cursorAt, stream.find('"', cursorAt) - cursorAt);
  std::string again;
  http.Get(
      ("/signalr/reconnect?" + client.Query("serverSentEvents") + "&messageId=" + Escape(initCursor)).c_str(),
      [&](const char* data, std::size_t length) {
        again.append(data, length);
        // Returning false as soon as the message shows up ends this endless stream too.
        return again.find("addMessage") == std::string::npos;
      });
  EXPECT_THAT(again, StartsWith("data: initialized\n\n"));
  EXPECT_THAT(again, Not(HasSubstr("\"S\":1")));
  EXPECT_THAT(again, HasSubstr("addMessage"));
}

TEST_F(WireTest, SendAnswersAtOnceAndRefusesWhatTheHubCannotTake) {
  WireClient client(server_);
  ASSERT_TRUE(client.Open());
  // Refused calls are still answered with status 200; the fault is in "E". The id goes out as the
  // number 4 and comes back as the text "4".
  EXPECT_EQ(client.Send("OnGlobalEvent", Json::array({"not a cipher"}), 4),
            Json({{"I", "4"}, {"E", "There was an error invoking Hub method 'event.OnGlobalEvent'."}}));
  EXPECT_EQ(client.Send("NoSuchMethod", Json::array({"x"}), 5),
            Json({{"I", "5"}, {"E", "There was an error invoking Hub method 'event.NoSuchMethod'."}}));
  EXPECT_EQ(client.Send("ConnectUser", Json::array({1, 2}), 6),
            Json({{"I", "6"}, {"E", "There was an error invoking Hub method 'event.ConnectUser'."}}));
  // The method name matches regardless of case, and the call is later listed under its proper
  // spelling. The id is 0 because this is the client's first Invoke; Send with a given id does not
  // advance the counter.
  EXPECT_EQ(client.Invoke("onglobalevent", Json::object({{"Type", "GLOBAL"}})), Json({{"I", "0"}}));

  const HttpReply unknownHub =
      client.Post("/send?" + client.Query(), "data=" + Escape(R"({"H":"chathub","M":"x","A":[],"I":1})"));
  EXPECT_EQ(unknownHub.status, 500);
  EXPECT_EQ(unknownHub.body, "'chathub' Hub could not be resolved.");
  EXPECT_EQ(client.Post("/send?" + client.Query(), "data=nope").status, 400);

  const std::vector<ReceivedCall> received = server_.Received();
  // Four calls are listed, the three refused ones among them. The unknown hub and the unreadable
  // data were turned away before they counted as calls.
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0].error, "the argument does not decrypt under the game-server key");
  EXPECT_EQ(received[1].error, "unknown method");
  EXPECT_EQ(received[2].error, "wants one text argument");
  EXPECT_EQ(received[3].method, "OnGlobalEvent");
  EXPECT_EQ(received[3].connection, client.Id());
  EXPECT_EQ(received[3].json, Json::object({{"Type", "GLOBAL"}}));
  EXPECT_EQ(received[3].error, "");
}

// The hold is set to 60 seconds so that only the abort can explain a poll that ends early. The
// test waits until the poll is really held before aborting; otherwise the abort could come first
// and the poll would find no connection.
TEST(WireAbortTest, AbortEndsAHeldPollWithAnEmptyFrame) {
  StandInProcess server;
  LaunchOptions options;
  options.connectionTimeout = 60;
  ASSERT_TRUE(server.Start(options));
  WireClient client(server);
  ASSERT_TRUE(client.Open());
  const auto start = engine::MachineClock::now();
  std::optional<Json> frame;
  std::thread poller([&] { frame = client.Poll(); });
  // The poll is the connection's second channel, after /connect.
  EXPECT_TRUE(WaitUntil([&] {
    // If the list cannot be fetched, it counts as empty, so the wait simply tries again.
    const Json list = server.Connections().value_or(Json::object()).value("connections", Json::array());
    return !list.empty() && list[0].value("channels", 0) == 2;
  }));
  // A second client sends the abort because the first one is busy with the held poll. The
  // connection is named by the token in the query, so it does not matter which client sends it.
  EXPECT_EQ(WireClient(server).Post("/abort?" + client.Query()).status, 200);
  poller.join();
  ASSERT_TRUE(frame);
  // The fallback is null, not an empty list, so a frame without "M" would fail here.
  EXPECT_EQ(frame->value("M", Json()), Json::array());
  // Long before the hold would have run out.
  EXPECT_LT(engine::MachineClock::now() - start, std::chrono::seconds(30));
  // The abort must also remove the connection from the server's list, not just release the poll.
  EXPECT_EQ(server.Connections().value_or(Json())["connections"], Json::array());
}

}  // namespace
}  // namespace standin::testing
