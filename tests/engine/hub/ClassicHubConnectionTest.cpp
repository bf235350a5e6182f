// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/hub/ClassicHubConnection.h"
#include "engine/json/Codec.h"
#include "tests/engine/hub/HubFixture.h"

namespace engine::hub::testing {
namespace {

using engine::testing::FakeHttpTransport;
using net::HttpMethod;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Plays the server's side of the classic SignalR protocol against the client, over a fake HTTP
// transport and a stepped frame clock. A test makes a connection, opens it and answers negotiate,
// connect and start in that order; after that the receive channel, a poll or an event stream,
// carries the server's calls. Frames have to be stepped between the answers, because the client
// moves on and notifies from its per-frame work. Notifications gather in the shared trace_, whose
// order is what many tests compare.
const std::vector<std::string> kOpened = {"Initial>Negotiating", "Negotiating>Connecting",
                                          "Connecting>Connected", "Connected"};

// Both parts are copied into strings first, since a string and a string_view cannot be joined with
// + in C++20.
std::string Base(std::string_view path) {
  return std::string(kBase) + "/" + std::string(path);
}

// Lets the fixture's string_view constants take part in string concatenation.
std::string Text(std::string_view view) {
  return std::string(view);
}

// Gives these tests a suite name of their own while they use the shared fixture as it is.
class ClassicHubConnectionTest : public HubTest {};

// Walks one connection through its whole exchange and pins method, address, form and timeout of
// the requests, since a server that speaks this protocol accepts no variations of them.
TEST_F(ClassicHubConnectionTest, LongPollingRequestsAreTheProtocolsOwn) {
  Make(TransportKind::LongPolling);
  hub_->Open();
  EXPECT_EQ(State(), ConnectionState::Negotiating);
  // The count is asserted, not just expected, so that a missing request ends the test before the
  // indexing below reads past the end.
  ASSERT_EQ(Sent("negotiate").size(), 1u);
  EXPECT_EQ(Sent("negotiate")[0].method, HttpMethod::Get);
  EXPECT_EQ(Sent("negotiate")[0].url,
            Base("negotiate?clientProtocol=2.1&connectionData=") + Text(kEncodedData));

  Answer("negotiate", NegotiateReply());
  Step();
  ASSERT_EQ(Sent("connect").size(), 1u);
  const net::HttpRequest connect = Sent("connect")[0];
  EXPECT_EQ(connect.method, HttpMethod::Post);
  EXPECT_EQ(connect.url, Base("connect?") + Query("longPolling"));
  EXPECT_EQ(connect.body, "");
  EXPECT_EQ(connect.contentType, "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(connect.timeoutSeconds, 120);

  // The first poll goes with /start, carrying the init frame's cursor in its form.
  Answer("connect", R"({"C":")" + Text(kCursor0) + R"(","S":1,"M":[]})");
  Step();
  ASSERT_EQ(Sent("start").size(), 1u);
  EXPECT_EQ(Sent("start")[0].method, HttpMethod::Get);
  EXPECT_EQ(Sent("start")[0].url, Base("start?") + Query("longPolling"));
  ASSERT_EQ(Sent("poll").size(), 1u);
  EXPECT_EQ(Sent("poll")[0].method, HttpMethod::Post);
  EXPECT_EQ(Sent("poll")[0].url, Base("poll?") + Query("longPolling"));
  EXPECT_EQ(Sent("poll")[0].body, "messageId=" + Text(kEncodedCursor0));
  EXPECT_EQ(Sent("poll")[0].timeoutSeconds, 120);

  Answer("start", Text(kStarted));
  Step(2);
  EXPECT_EQ(State(), ConnectionState::Connected);
  // The reply brings a new cursor and a groups token; the next poll must send both back, the
  // cursor in place of the old one, or the server would not know where to resume and which groups
  // the client is in.
  Answer("poll", R"({"C":")" + Text(kCursor1) + R"(","G":")" + Text(kGroups) + R"(","M":[]})");
  Step();
  ASSERT_EQ(Sent("poll").size(), 2u);
  EXPECT_EQ(Sent("poll")[1].body,
            "messageId=" + Text(kEncodedCursor1) + "&groupsToken=" + Text(kEncodedGroups));

  // Invocations are numbered from 0 on each connection, which shows as I:0 and I:1 in the two
  // bodies.
  hub_->Invoke("add", json::Json::parse("[2,3]"));
  hub_->Invoke("joinRoom", json::Json::parse(R"(["room+1 & co"])"));
  const std::vector<net::HttpRequest> sends = Sent("send");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].method, HttpMethod::Post);
  EXPECT_EQ(sends[0].url, Base("send?") + Query("longPolling"));
  EXPECT_EQ(sends[0].contentType, "application/x-www-form-urlencoded; charset=UTF-8");
  // Unescaped, the form's data field is {"H":"ChatHub","M":"add","A":[2,3],"I":0}.
  EXPECT_EQ(sends[0].body,
            "data=%7B%22H%22%3A%22ChatHub%22%2C%22M%22%3A%22add%22%2C%22A%22%3A%5B2%2C3%5D%2C%22I%22%3A0%7D");
  // In a form a bare + would be read as a blank and a bare & would end the field, so room+1 & co
  // has to travel as room%2B1%20%26%20co.
  EXPECT_EQ(
      sends[1].body,
      "data=%7B%22H%22%3A%22ChatHub%22%2C%22M%22%3A%22joinRoom%22%2C%22A%22%3A%5B%22room%2B1%20%26%20co%22"
      "%5D%2C%22I%22%3A1%7D");
}

// Here the connect request is itself the receive channel: it stays open after the init frame and
// delivers the later calls, so no poll may be sent.
TEST_F(ClassicHubConnectionTest, EventStreamRequestsAreTheProtocolsOwn) {
  Make(TransportKind::ServerSentEvents);
  Trace("addMessage");
  hub_->Open();
  Answer("negotiate", NegotiateReply());
  Step();
  ASSERT_EQ(Sent("connect").size(), 1u);
  const net::HttpRequest connect = Sent("connect")[0];
  EXPECT_EQ(connect.method, HttpMethod::Get);
  EXPECT_EQ(connect.url, Base("connect?") + Query("serverSentEvents"));
  ASSERT_EQ(connect.headers.size(), 1u);
  EXPECT_EQ(connect.headers[0].name, "Accept");
  EXPECT_EQ(connect.headers[0].value, "text/event-stream");
  EXPECT_EQ(connect.timeoutSeconds, 0);
  // The body has to be read while the request is still running, which takes a data callback, not a
  // final reply.
  EXPECT_TRUE(connect.onData);

  // "initialized" is no frame; the init frame comes split in two, with a Windows host's line ends.
  Feed("connect", "data: initialized\r\n\r\ndata: {\"C\":\"");
  // Half of the init frame has come by now, so start must wait until the rest and the blank line
  // that ends the event are there.
  Step();
  EXPECT_TRUE(Sent("start").empty());
  Feed("connect", Text(kCursor0) + "\",\"S\":1,\"M\":[]}\r\n\r\n");
  Step();
  ASSERT_EQ(Sent("start").size(), 1u);
  EXPECT_EQ(Sent("start")[0].url, Base("start?") + Query("serverSentEvents"));
  Answer("start", Text(kStarted));
  Step(2);
  EXPECT_EQ(State(), ConnectionState::Connected);

  // The second event uses plain line feeds and an empty object; it must parse as well and leave
  // the call before it as the last entry in the trace.
  Feed("connect",
       "data: " + Frame(Call("addMessage", R"(["alice","hello world"])"), kCursor1) + "\r\n\r\ndata: {}\n\n");
  Step(2);
  EXPECT_EQ(trace_.back(), R"(addMessage ["alice","hello world"])");
  hub_->Invoke("add", json::Json::parse("[2,3]"));
  ASSERT_EQ(Sent("send").size(), 1u);
  EXPECT_EQ(Sent("send")[0].url, Base("send?") + Query("serverSentEvents"));
  EXPECT_TRUE(Sent("poll").empty());
}

// The state itself changes at once, while the notifications about it wait for a frame, so code
// that calls Close is not called back from inside that call.
TEST_F(ClassicHubConnectionTest, EveryChangeIsRaisedInOrderAFrameAfterItHappened) {
  for (const TransportKind transport : {TransportKind::LongPolling, TransportKind::ServerSentEvents}) {
    // Both transports run in the same fixture, so what the first one left in the trace has to go.
    trace_.clear();
    Make(transport);
    if (transport == TransportKind::LongPolling) {
      OpenLongPolling();
    } else {
      OpenEvents();
    }
    EXPECT_EQ(trace_, kOpened);
    hub_->Close();
    EXPECT_EQ(State(), ConnectionState::Closed);
    // Close has already set the state, yet the trace still ends at Connected; the two closing
    // entries need the step below.
    EXPECT_EQ(trace_, kOpened);
    Step();
    EXPECT_THAT(trace_, ElementsAre("Initial>Negotiating", "Negotiating>Connecting", "Connecting>Connected",
                                    "Connected", "Connected>Closed", "Closed"));
  }
}

// One way for opening to fail: the server's replies and the error expected from them.
struct FailedOpen {
  // Becomes part of the test's name, where GoogleTest allows letters, digits and underscores but
  // no blanks.
  const char* name;
  int negotiateStatus;
  std::string negotiateReply;
  // Zero marks a case that fails in negotiation, so connect and start are not answered.
  int startStatus;
  std::string startReply;
  // Given without the "Error: " that the trace puts in front.
  std::string error;
};

class FailedOpenTest : public HubTest, public ::testing::WithParamInterface<FailedOpen> {};

// Builds the expected trace from the step that failed. A failed start passes through Connecting
// first, a failed negotiation goes straight from Negotiating to Closed, and in both the error is
// raised before the change of state.
TEST_P(FailedOpenTest, EndsClosedWithTheReasonAndOpensAgainOnReconnect) {
  const FailedOpen& c = GetParam();
  Make(TransportKind::LongPolling);
  hub_->Open();
  Answer("negotiate", c.negotiateReply, c.negotiateStatus);
  Step();
  const bool startFails = c.startStatus != 0;
  if (startFails) {
    Answer("connect", R"({"C":")" + Text(kCursor0) + R"(","S":1,"M":[]})");
    Step();
    Answer("start", c.startReply, c.startStatus);
    Step();
  }
  EXPECT_EQ(State(), ConnectionState::Closed);
  Step();
  const std::string before = startFails ? "Connecting" : "Negotiating";
  std::vector<std::string> expected = {"Initial>Negotiating"};
  if (startFails) {
    expected.push_back("Negotiating>Connecting");
  }
  expected.insert(expected.end(), {"Error: " + c.error, before + ">Closed", "Closed"});
  EXPECT_EQ(trace_, expected);
  // The server heard of a connection only once it was started.
  EXPECT_EQ(Sent("abort").size(), startFails ? 1u : 0u);

  // A closed connection starts over from negotiation, since nothing of the failed attempt can be
  // used again.
  hub_->Reconnect();
  EXPECT_EQ(State(), ConnectionState::Negotiating);
  EXPECT_EQ(Sent("negotiate").size(), 2u);
}

// The first five cases fail in negotiation and the last two in start. Most of them come with HTTP
// status 200, so the client has to judge the content of a reply and not just its status.
INSTANTIATE_TEST_SUITE_P(
    ClassicHubConnectionTest, FailedOpenTest,
    ::testing::Values(
        FailedOpen{"NegotiateStatus", 500, "Server busy", 0, "",
                   "Error during negotiation request: HTTP status 500: Server busy"},
        FailedOpen{"AspNetCore", 200,
                   R"({"connectionId":"x1y2z3","availableTransports":[{"transport":"WebSockets"}]})", 0, "",
                   "The server is an ASP.NET Core SignalR server, which this client does not speak to."},
        FailedOpen{"ServerError", 200, R"({"ConnectionToken":"t","ProtocolVersion":"2.0","Error":"Quota"})",
                   0, "", "The server refused the connection: Quota"},
        FailedOpen{"NoToken", 200, R"({"ProtocolVersion":"2.0"})", 0, "",
                   "The negotiate reply carries no connection token."},
        FailedOpen{"OldProtocol", 200, R"({"ConnectionToken":"t","ProtocolVersion":"1.3"})", 0, "",
                   "The server's protocol version '1.3' is not supported (1.4 to 2.1 are)."},
        FailedOpen{"StartStatus", 200, NegotiateReply(), 500, "OnConnected threw",
                   "Error during start request: HTTP status 500: OnConnected threw"},
        FailedOpen{"StartAnswer", 200, NegotiateReply(), 200, R"({ "Response": "pong" })",
                   "The start request was not answered with \"started\"."}),
    [](const ::testing::TestParamInfo<FailedOpen>& info) { return info.param.name; });

TEST_F(ClassicHubConnectionTest, ServerCallsReachTheirHandlersByNameIgnoringCase) {
  Make(TransportKind::LongPolling);
  OpenLongPolling();
  trace_.clear();
  Trace("AddMessage");
  hub_->On("gone", [this](const json::Json&) { trace_.push_back("gone"); });
  // Removing the handler with other letters than it was added with shows that Off ignores case as
  // On does.
  hub_->Off("GONE");
  // Seven messages in one frame: the three for addMessage on this hub arrive, in whatever case,
  // the last one without arguments arrives with an empty array, and the other three are dropped
  // with a warning each.
  Answer("poll", Frame(Call("addMessage", R"(["alice","hi"])") + "," + Call("ADDMESSAGE", "[1]") + "," +
                       Call("addMessage", "[2]", "OtherHub") + "," + Call("unknownMethod", "[]") + "," +
                       Call("gone", "[]") + "," + Call("addMessage", "[3]", "chathub") + "," +
                       R"({"H":"ChatHub","M":"addMessage"})"));
  Step(2);
  EXPECT_THAT(trace_, ElementsAre(R"(AddMessage ["alice","hi"])", "AddMessage [1]", "AddMessage [3]",
                                  "AddMessage []"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "for another hub, OtherHub"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no handler for the server's call of unknownMethod"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no handler for the server's call of gone"));

  // A second On of the same name in another case replaces the first.
  hub_->On("addmessage", [this](const json::Json&) { trace_.push_back("replaced"); });
  Answer("poll", Frame(Call("addMessage", "[4]")));
  Step(2);
  EXPECT_EQ(trace_.back(), "replaced");
  // Four entries from the first frame and one from the second, so the replaced handler did not run
  // beside the new one.
  EXPECT_EQ(trace_.size(), 5u);
}

// Damage is contained at two levels: a body that is no JSON object costs the whole frame and
// raises an error, while a bad message inside a good frame costs itself alone and leaves a
// warning.
TEST_F(ClassicHubConnectionTest, MalformedFramesAreDroppedAndTheConnectionGoesOn) {
  for (const TransportKind transport : {TransportKind::LongPolling, TransportKind::ServerSentEvents}) {
    Make(transport);
    Trace("addMessage");
    const bool polling = transport == TransportKind::LongPolling;
    if (polling) {
      OpenLongPolling();
    } else {
      OpenEvents();
    }
    trace_.clear();
    // Delivers one frame through whichever channel the transport uses: as the reply that ends a
    // poll, or as an event on the open stream.
    const auto receive = [&](const std::string& body) {
      if (polling) {
        Answer("poll", body);
      } else {
        Feed("connect", "data: " + body + "\n\n");
      }
      Step(2);
    };
    // Cut off in the middle, this is 5 bytes long; the next one is also 5 bytes and valid JSON,
    // but an array, so both give the same text.
    receive(R"({"C":)");
    receive("[1,2]");
    // The frame is sound but none of its four messages is: a number, a text, an object without a
    // method, and a call whose arguments are an object.
    receive(Frame(R"(42,"text",{"H":"ChatHub"},{"H":"ChatHub","M":"addMessage","A":{"x":1}})"));
    // Blanks in front of a frame are skipped, and a call after all the damage still gets through.
    receive("     " + Frame(Call("addMessage", R"(["after"])")));
    EXPECT_EQ(State(), ConnectionState::Connected);
    EXPECT_THAT(trace_, ElementsAre("Error: Dropped a frame that is not a JSON object (5 bytes).",
                                    "Error: Dropped a frame that is not a JSON object (5 bytes).",
                                    R"(addMessage ["after"])"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "a message without its hub (H) or method (M)"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "carries arguments (A) that are not an array"));
  }
}

TEST_F(ClassicHubConnectionTest, LongPollsWithBlanksOrNothingArePolledAgain) {
  Make(TransportKind::LongPolling);
  Trace("addMessage");
  OpenLongPolling();
  Answer("poll", "");
  Step();
  Answer("poll", "           " + Frame("", kCursor1));
  Step();
  // One poll from opening and one after each of the two replies; an empty reply is no error and
  // must not stop the polling.
  ASSERT_EQ(Sent("poll").size(), 3u);
  EXPECT_EQ(Sent("poll")[2].body, "messageId=" + Text(kEncodedCursor1));
  EXPECT_EQ(State(), ConnectionState::Connected);
}

// An invocation can fail in two ways. An error the hub itself reports goes to the caller alone,
// while a failed request or an unreadable reply also raises the connection's Error, since the
// trouble is not the call's own.
TEST_F(ClassicHubConnectionTest, InvocationResultsComeFromTheSendReply) {
  const struct {
    int status;
    const char* reply;
    bool ok;
    // As JSON text: the result R, or the data D that came with an error, or null when the reply
    // has neither.
    const char* value;
    const char* error;
    // The entry expected in the trace, or null when the connection's Error must stay quiet.
    const char* raised;
  } cases[] = {
      {200, R"({"R":5,"I":"0"})", true, "5", "", nullptr},
      {200, R"({"S":{"counter":2},"R":{"n":2},"I":"0"})", true, R"({"n":2})", "", nullptr},
      {200, R"({"I":"0"})", true, "null", "", nullptr},
      {200, "", true, "null", "", nullptr},
      {200, R"({"I":"0","H":true,"E":"Not allowed","D":{"code":42}})", false, R"({"code":42})", "Not allowed",
       nullptr},
      {200, R"({"I":"0","E":"There was an error invoking Hub method 'ChatHub.fail'."})", false, "null",
       "There was an error invoking Hub method 'ChatHub.fail'.", nullptr},
      {500, "Unknown hub", false, "null", "HTTP status 500",
       "Error: Sending invocation 0 failed: HTTP status 500: Unknown hub"},
      {200, "<html>", false, "null", "malformed reply",
       "Error: The reply to invocation 0 is not a JSON object."},
  };
  for (const auto& c : cases) {
    // A new connection for each case starts its ids at 0 again, which the replies above count on.
    Make(TransportKind::LongPolling);
    OpenLongPolling();
    trace_.clear();
    std::vector<InvocationResult> results;
    hub_->Invoke("add", json::Json::parse("[2,3]"),
                 [&results](InvocationResult result) { results.push_back(std::move(result)); });
    Step();
    Answer("send", c.reply, c.status);
    // The reply is handed out by the next frame's pump, not as it comes.
    EXPECT_TRUE(results.empty()) << c.reply;
    Step();
    ASSERT_EQ(results.size(), 1u) << c.reply;
    EXPECT_EQ(results[0].ok, c.ok) << c.reply;
    EXPECT_EQ(results[0].value, json::Json::parse(c.value)) << c.reply;
    EXPECT_EQ(results[0].error, c.error) << c.reply;
    EXPECT_EQ(trace_, c.raised ? std::vector<std::string>{c.raised} : std::vector<std::string>{}) << c.reply;
    // A failed invocation leaves the connection as it was.
    EXPECT_EQ(State(), ConnectionState::Connected) << c.reply;
  }
}

// Three invocations are under way at once and finish in the order c, a, b, so a result has to be
// matched by the id in the reply and not by the order of sending.
TEST_F(ClassicHubConnectionTest, InvocationsRunSideBySideAndRepliesFindThemById) {
  Make(TransportKind::LongPolling);
  OpenLongPolling();
  std::vector<std::string> results;
  const auto record = [&results](const char* name) {
    return [&results, name](InvocationResult result) {
      // A text result keeps its quotes because it is dumped as JSON, hence c="from the channel",
      // while a number gives a=1.
      results.push_back(std::string(name) + "=" + (result.ok ? json::Dump(result.value) : result.error));
    };
  };
  hub_->Invoke("a", json::Json::array(), record("a"));
  hub_->Invoke("b", json::Json::array(), record("b"));
  hub_->Invoke("c", json::Json::array(), record("c"));
  EXPECT_EQ(Held("send"), 3u);
  // A reply on the receive channel finds its invocation too.
  Answer("poll", R"({"I":"2","R":"from the channel"})");
  Answer("send", R"({"R":1,"I":"0"})");
  Step(2);
  EXPECT_THAT(results, ElementsAre("c=\"from the channel\"", "a=1"));
  // The /send of the invocation the channel completed is no longer awaited.
  EXPECT_EQ(Held("send"), 1u);
  // The last request still held is b's, whose result comes through after the other two are done.
  Answer("send", R"({"R":"late","I":"1"})");
  Step(2);
  EXPECT_THAT(results, ElementsAre("c=\"from the channel\"", "a=1", "b=\"late\""));
}

// A callback is owed an answer even when no reply can come: "not connected" for a call made too
// early, "connection lost" for one that was waiting when the connection closed.
TEST_F(ClassicHubConnectionTest, InvocationsFailWhenNotConnectedOrWhenTheConnectionCloses) {
  Make(TransportKind::LongPolling);
  // The name is captured by value, because the callback runs long after this call has returned.
  const auto record = [this](std::string name) {
    return [this, name](InvocationResult result) {
      trace_.push_back(name + ": " + (result.ok ? "ok" : result.error));
    };
  };
  hub_->Invoke("early", json::Json::array(), record("early"));
  // The failure is known at once, but its callback still waits for the next frame.
  EXPECT_TRUE(trace_.empty());
  Step();
  EXPECT_THAT(trace_, ElementsAre("early: not connected"));
  EXPECT_TRUE(Sent("send").empty());

  OpenLongPolling();
  trace_.clear();
  // Eleven, so that ids 10 and 2 would swap if they were ordered as texts.
  std::vector<std::string> expected = {"Connected>Closed", "Closed"};
  for (int i = 0; i < 11; ++i) {
    const std::string name = "call" + std::to_string(i);
    hub_->Invoke(name, json::Json::array(), record(name));
    expected.push_back(name + ": connection lost");
  }
  // The callbacks follow after the two closing notifications, in the order the calls were made.
  hub_->Close();
  Step();
  EXPECT_EQ(trace_, expected);
  Step();
  // The requests that nobody waits for any longer have been let go.
  EXPECT_EQ(Held("send"), 0u);
}

TEST_F(ClassicHubConnectionTest, CallsThatCameAreHandedOutInOrderAtTheNextFrame) {
  Make(TransportKind::LongPolling);
  OpenLongPolling();
  trace_.clear();
  Trace("addMessage");
  // Receiving and delivering are separate steps: the reply fills a buffer, and the next frame
  // hands the calls out, so nothing is in the trace until the step.
  Answer("poll", Frame(Call("addMessage", "[3]") + "," + Call("addMessage", "[4]") + "," +
                       Call("addMessage", "[5]")));
  EXPECT_TRUE(trace_.empty());
  Step();
  EXPECT_THAT(trace_, ElementsAre("addMessage [3]", "addMessage [4]", "addMessage [5]"));

  // A handler that clears the buffer drops the rest of its frame's calls.
  hub_->On("addMessage", [this](const json::Json& arguments) {
    trace_.push_back("clearing after " + json::Dump(arguments));
    hub_->ClearBuffer();
  });
  // Both calls come in one frame, and the handler runs for the first; the second must be gone
  // although it was already received.
  Answer("poll", Frame(Call("addMessage", "[6]") + "," + Call("addMessage", "[7]")));
  Step(3);
  EXPECT_EQ(trace_.back(), "clearing after [6]");
  // Three calls from before and the one clearing call; an entry for [7] would make five.
  EXPECT_EQ(trace_.size(), 4u);
}

// The first poll goes out together with start, so a call can arrive before start is answered. It
// has to wait, or handlers would run before the Connected notification.
TEST_F(ClassicHubConnectionTest, CallsReceivedWhileConnectingWaitForConnected) {
  // ClearBuffer drops them meanwhile.
  for (const bool clear : {false, true}) {
    Make(TransportKind::LongPolling);
    trace_.clear();
    Trace("addMessage");
    hub_->Open();
    Answer("negotiate", NegotiateReply());
    Step();
    Answer("connect", R"({"C":")" + Text(kCursor0) + R"(","S":1,"M":[]})");
    Step();
    Answer("poll", Frame(Call("addMessage", "[1]"), kCursor1));
    // Several frames pass to show that the call is held back by the state, not by a delay of a
    // frame.
    Step(3);
    EXPECT_EQ(State(), ConnectionState::Connecting);
    if (clear) {
      hub_->ClearBuffer();
    }
    Answer("start", Text(kStarted));
    Step(2);
    std::vector<std::string> expected = {"Initial>Negotiating", "Negotiating>Connecting",
                                         "Connecting>Connected", "Connected"};
    if (!clear) {
      // The held call comes after the Connected entry, not before it.
      expected.push_back("addMessage [1]");
    }
    EXPECT_EQ(trace_, expected) << clear;
  }
}

// Close has to tell the server with an abort and also drop the request it was receiving on, which
// differs by transport.
TEST_F(ClassicHubConnectionTest, CloseAbortsAndEndsTheReceiveChannel) {
  const struct {
    TransportKind transport;
    const char* name;
    // The request that stays open to receive: the current poll, or connect itself for the event
    // stream.
    const char* channel;
  } cases[] = {{TransportKind::LongPolling, "longPolling", "poll"},
               {TransportKind::ServerSentEvents, "serverSentEvents", "connect"}};
  for (const auto& c : cases) {
    Make(c.transport);
    if (c.transport == TransportKind::LongPolling) {
      OpenLongPolling();
    } else {
      OpenEvents();
    }
    // The transport remembers requests from the earlier pass too, so the count is compared with
    // its value before Close.
    const std::size_t aborts = Sent("abort").size();
    hub_->Close();
    ASSERT_EQ(Sent("abort").size(), aborts + 1) << c.name;
    const net::HttpRequest abort = Sent("abort").back();
    EXPECT_EQ(abort.method, HttpMethod::Post);
    EXPECT_EQ(abort.url, Base("abort?") + Query(c.name));
    EXPECT_EQ(abort.body, "");
    EXPECT_LE(abort.timeoutSeconds, 2);
    Step();
    EXPECT_EQ(Held(c.channel), 0u) << c.name;
    const std::size_t requests = http_.Requests().size();
    // Longer than the 120 seconds a poll may take, so a forgotten poll or a retry would show up as
    // a new request; the second Close must not send another abort either.
    harness_.Seconds(200);
    hub_->Close();
    EXPECT_EQ(http_.Requests().size(), requests) << c.name;
    // The abort goes on even without its connection.
    hub_.reset();
    Step();
    EXPECT_EQ(Held("abort"), 1u) << c.name;
    // Ends the held abort, so that the next pass finds one and not two.
    Answer("abort", "");
  }
}

// After it has called a handler the connection may no longer exist, so its frame work must not
// touch its own members again without checking. Three places that call out are tried, with more
// frames after them to bring any late access to light.
TEST_F(ClassicHubConnectionTest, HandlersMayDestroyTheConnection) {
  // In a server call's handler, with another call after it.
  Make(TransportKind::LongPolling);
  OpenLongPolling();
  hub_->On("addMessage", [this](const json::Json& arguments) {
    trace_.push_back("destroying in " + json::Dump(arguments));
    hub_.reset();
  });
  // The second call is already waiting when the first one's handler destroys the connection, and
  // must be dropped with it.
  Answer("poll", Frame(Call("addMessage", "[1]") + "," + Call("addMessage", "[2]")));
  Step(2);
  EXPECT_EQ(hub_, nullptr);
  EXPECT_EQ(trace_.back(), "destroying in [1]");
  Step(10);

  // In an invocation's result, with a notification after it.
  Make(TransportKind::LongPolling);
  OpenLongPolling();
  // The invocation is not answered; its callback runs because Close fails it, so the connection
  // goes away in the middle of its closing work.
  hub_->Invoke("a", json::Json::array(), [this](InvocationResult) { hub_.reset(); });
  hub_->Close();
  Step(3);
  EXPECT_EQ(hub_, nullptr);

  // In the Connected notification.
  Make(TransportKind::LongPolling);
  // The subscription lives until the test ends and so outlasts the connection whose event it
  // belongs to; letting go of it then must do no harm.
  const Subscription onConnected = hub_->Connected.Subscribe([this] { hub_.reset(); });
  hub_->Open();
  Answer("negotiate", NegotiateReply());
  Step();
  Answer("connect", R"({"C":")" + Text(kCursor0) + R"(","S":1,"M":[]})");
  Step();
  Answer("start", Text(kStarted));
  Step(3);
  EXPECT_EQ(hub_, nullptr);
  Step(10);
}

TEST_F(ClassicHubConnectionTest, AConnectionDestroyedByAnotherIsNotMovedOnAgain) {
  Make(TransportKind::LongPolling);
  OpenLongPolling();
  // A different port keeps the two connections' requests apart in the one fake transport.
  const std::string otherBase = "http://127.0.0.1:5082/signalr";
  auto other = std::make_unique<ClassicHubConnection>(
      HubOptions{.url = otherBase, .hub = "ChatHub", .transport = TransportKind::LongPolling});
  other->Open();
  ASSERT_TRUE(http_.Respond(otherBase + "/negotiate", FakeHttpTransport::Bytes(NegotiateReply())));
  Step();
  // No step follows this reply, so the other connection would send its start in the very frame in
  // which hub_'s handler destroys it.
  ASSERT_TRUE(http_.Respond(otherBase + "/connect", FakeHttpTransport::Bytes(R"({"C":"x","S":1,"M":[]})")));
  hub_->On("addMessage", [&other](const json::Json&) { other.reset(); });
  Answer("poll", Frame(Call("addMessage", "[1]")));
  // This frame hands out the call, and the other connection, made later, is not moved on.
  Step();
  EXPECT_EQ(other, nullptr);
  // A start request here would mean that the frame's loop still moved on a connection that was
  // destroyed earlier in the same frame.
  EXPECT_EQ(http_.HeldCount(otherBase + "/start"), 0u);
  Step(5);
}

// Make is the single point where the program chooses its hub client, and an installed factory
// takes over completely: even the null it returns is passed on, with no fallback to the classic
// client.
TEST_F(ClassicHubConnectionTest, MakeUsesTheInstalledFactoryElseTheClassicClient) {
  const HubOptions options{.url = std::string(kBase), .hub = "Event"};
  EXPECT_NE(dynamic_cast<ClassicHubConnection*>(HubConnection::Make(options).get()), nullptr);
  std::vector<std::string> made;
  HubConnection::InstallFactory([&made](HubOptions given) -> std::unique_ptr<HubConnection> {
    made.push_back(given.url + " " + given.hub);
    return nullptr;
  });
  EXPECT_EQ(HubConnection::Make(options), nullptr);
  EXPECT_THAT(made, ElementsAre(Text(kBase) + " Event"));
  // An empty function takes the factory out again. The factory is held outside the connections and
  // captures a local list by reference, so it must not stay installed after this test.
  HubConnection::InstallFactory({});
  EXPECT_NE(HubConnection::Make(options), nullptr);

  const std::pair<ConnectionState, const char*> names[] = {
      {ConnectionState::Initial, "Initial"},
      {ConnectionState::Authenticating, "Authenticating"},
      {ConnectionState::Negotiating, "Negotiating"},
      {ConnectionState::Connecting, "Connecting"},
      {ConnectionState::Connected, "Connected"},
      {ConnectionState::Reconnecting, "Reconnecting"},
      {ConnectionState::Closed, "Closed"}};
  // The traces in the other tests spell the states with these same names, so a renamed state has
  // to be changed there as well.
  for (const auto& [state, name] : names) {
    EXPECT_EQ(ToString(state), name);
  }
}

}  // namespace
}  // namespace engine::hub::testing
