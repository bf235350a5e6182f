// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/hub/HubWire.h"
#include "engine/testing/LogCapture.h"

namespace engine::hub::wire {
namespace {

using ::testing::HasSubstr;

// Checks the text side of the hub protocol without any connection or transport. Each reader gives
// a Decoded that holds either a value or a problem text, so a test looks at value first and at
// problem when there is none. ReadNegotiation and ReadFrame take raw text, while ReadServerCall
// and ReadInvocationReply take JSON that is already parsed, such as one entry of a frame's
// messages. The last test covers the opposite direction, the text the client sends, together with
// the check for the start reply.
constexpr const char* kNegotiateReply =
    R"({"Url":"/signalr","ConnectionToken":"AQAAANCMnd8BFdER/jHo+Aw==",)"
    R"("ConnectionId":"8d6f5c1a-3b2e-4f7d-9a10-5e4c3b2a1f00","KeepAliveTimeout":20.0,)"
    R"("DisconnectTimeout":30.0,"ConnectionTimeout":110.0,"TryWebSockets":false,"ProtocolVersion":"2.0",)"
    R"("TransportConnectTimeout":5.0,"LongPollDelay":0.0})";

TEST(HubWireTest, NegotiateReplyGivesTokenAndTimes) {
  // The four times in this reply equal the defaults of the next test, so it is the 12.5, 8, 6 and
  // 0.5 there which show that times are really taken from the text.
  const Decoded<Negotiation> reply = ReadNegotiation(kNegotiateReply);
  // ASSERT rather than EXPECT, because the lines below dereference value.
  ASSERT_TRUE(reply.value) << reply.problem;
  EXPECT_EQ(reply.value->connectionToken, "AQAAANCMnd8BFdER/jHo+Aw==");
  EXPECT_EQ(reply.value->connectionId, "8d6f5c1a-3b2e-4f7d-9a10-5e4c3b2a1f00");
  EXPECT_EQ(reply.value->protocolVersion, "2.0");
  EXPECT_EQ(reply.value->keepAliveTimeout, 20.0);
  EXPECT_EQ(reply.value->disconnectTimeout, 30.0);
  EXPECT_EQ(reply.value->connectionTimeout, 110.0);
  EXPECT_EQ(reply.value->transportConnectTimeout, 5.0);
}

TEST(HubWireTest, NegotiateReplyDefaultsAndKeepAliveOff) {
  engine::testing::LogCapture log;
  // A missing time takes its default of 20, 30, 110 or 5 seconds. In the last row -1 and 0 are
  // given but out of range, and they fall back to 30 and 110 in the same way.
  const struct {
    const char* body;
    // Empty means keep-alive is off, which only an explicit null asks for; a reply that leaves the
    // key out still gets 20.
    std::optional<double> keepAlive;
    double disconnect;
    double connection;
    double transportConnect;
  } cases[] = {
      {R"({"ConnectionToken":"t","ProtocolVersion":"1.4"})", 20, 30, 110, 5},
      {R"({"ConnectionToken":"t","ProtocolVersion":"1.5","KeepAliveTimeout":null,"DisconnectTimeout":12.5})",
       std::nullopt, 12.5, 110, 5},
      {R"({"ConnectionToken":"t","ProtocolVersion":"2.1","KeepAliveTimeout":8,"ConnectionTimeout":6,)"
       R"("TransportConnectTimeout":0.5})",
       8, 30, 6, 0.5},
      {R"({"ConnectionToken":"t","ProtocolVersion":"2.0","DisconnectTimeout":-1,"ConnectionTimeout":0})", 20,
       30, 110, 5},
  };
  for (const auto& c : cases) {
    const Decoded<Negotiation> reply = ReadNegotiation(c.body);
    ASSERT_TRUE(reply.value) << c.body << ": " << reply.problem;
    EXPECT_EQ(reply.value->keepAliveTimeout, c.keepAlive) << c.body;
    EXPECT_EQ(reply.value->disconnectTimeout, c.disconnect) << c.body;
    EXPECT_EQ(reply.value->connectionTimeout, c.connection) << c.body;
    EXPECT_EQ(reply.value->transportConnectTimeout, c.transportConnect) << c.body;
  }
  // The capture spans the whole loop; this warning belongs to the row with -1.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "DisconnectTimeout is out of range"));
}

TEST(HubWireTest, NegotiateRepliesThatAreRefused) {
  engine::testing::LogCapture log;
  // The problem is matched as a part of the text. The first row has no ConnectionToken either, yet
  // it must be reported as ASP.NET Core and not as a missing token. An Error refuses the reply
  // even when token and version are fine. Versions 1.3 and 2.2 lie just outside the accepted 1.4
  // to 2.1, and "2.0x" shows that the whole version text has to match.
  const struct {
    const char* body;
    const char* problem;
  } cases[] = {
      {R"({"connectionId":"x1y2z3","availableTransports":[{"transport":"WebSockets"}]})", "ASP.NET Core"},
      {R"({"ConnectionToken":"t","ProtocolVersion":"2.0","Error":"Quota exceeded"})", "Quota exceeded"},
      {R"({"ProtocolVersion":"2.0"})", "no connection token"},
      {R"({"ConnectionToken":"","ProtocolVersion":"2.0"})", "no connection token"},
      {R"({"ConnectionToken":"t"})", "protocol version '' is not supported"},
      {R"({"ConnectionToken":"t","ProtocolVersion":"1.3"})", "'1.3' is not supported"},
      {R"({"ConnectionToken":"t","ProtocolVersion":"2.2"})", "'2.2' is not supported"},
      {R"({"ConnectionToken":"t","ProtocolVersion":"2.0x"})", "not supported"},
      {R"([1,2])", "not a JSON object"},
      {"<html>busy</html>", "not a JSON object"},
  };
  for (const auto& c : cases) {
    const Decoded<Negotiation> reply = ReadNegotiation(c.body);
    EXPECT_FALSE(reply.value) << c.body;
    EXPECT_THAT(reply.problem, HasSubstr(c.problem)) << c.body;
  }
}

TEST(HubWireTest, FramesAndTheirKeys) {
  // Leading blanks and the unknown key X must not disturb the reading. S, T and D become flags
  // when they are 1.
  const Decoded<Frame> frame =
      ReadFrame(R"(   {"C":"d-3F2A91C4-B,2|C,1|D,1","S":1,"T":1,"G":"Kj3v+w==","L":2000,"D":1,)"
                R"("M":[{"H":"ChatHub","M":"addMessage","A":["alice","hi"]}],"X":"unknown"})");
  ASSERT_TRUE(frame.value) << frame.problem;
  EXPECT_EQ(frame.value->cursor, "d-3F2A91C4-B,2|C,1|D,1");
  EXPECT_EQ(frame.value->groupsToken, "Kj3v+w==");
  EXPECT_TRUE(frame.value->initialized);
  EXPECT_TRUE(frame.value->reconnect);
  EXPECT_TRUE(frame.value->disconnected);
  EXPECT_EQ(frame.value->pollDelayMs, 2000);
  ASSERT_EQ(frame.value->messages.size(), 1u);
  EXPECT_EQ(frame.value->messages[0]["M"], "addMessage");
  EXPECT_FALSE(frame.value->error);
  EXPECT_FALSE(frame.value->reply);

  // Empty and blank text count as a frame that carries nothing, not as an error. In the last text
  // the keys are known but hold unusable values: S is 2 rather than 1, C is a number and M is an
  // object, and each is passed over without refusing the frame.
  for (const char* empty : {"", "     ", "{}", R"({"S":2,"T":0,"C":5,"M":{}})"}) {
    const Decoded<Frame> nothing = ReadFrame(empty);
    ASSERT_TRUE(nothing.value) << empty;
    EXPECT_FALSE(nothing.value->cursor || nothing.value->initialized || nothing.value->reconnect) << empty;
    EXPECT_TRUE(nothing.value->messages.empty()) << empty;
  }
  EXPECT_EQ(ReadFrame(R"({"E":"Service unavailable"})").value->error, "Service unavailable");
  // 1e300 fits no integer type, so the delay is capped at 3'600'000 ms, which is one hour.
  EXPECT_EQ(ReadFrame(R"({"L":1e300})").value->pollDelayMs, 3'600'000);
  EXPECT_TRUE(ReadFrame(R"({"R":5,"I":"1"})").value->reply);
}

TEST(HubWireTest, MalformedFramesAreRefused) {
  engine::testing::LogCapture log;
  // Broken JSON and valid JSON of another kind, such as 42 or a string, end in the same problem
  // text.
  for (const char* text : {"{\"C\":", "[1]", "\"text\"", "42", "initialized"}) {
    const Decoded<Frame> frame = ReadFrame(text);
    EXPECT_FALSE(frame.value) << text;
    EXPECT_THAT(frame.problem, HasSubstr("not a JSON object")) << text;
  }
}

TEST(HubWireTest, ServerCalls) {
  const Decoded<ServerCall> call =
      ReadServerCall(json::Json::parse(R"({"H":"ChatHub","M":"addMessage","A":[1]})"));
  ASSERT_TRUE(call.value) << call.problem;
  EXPECT_EQ(call.value->hub, "ChatHub");
  EXPECT_EQ(call.value->method, "addMessage");
  EXPECT_EQ(call.value->arguments, json::Json::parse("[1]"));
  // A call without A has an empty argument list, not a null one, so handlers can always treat
  // arguments as an array.
  EXPECT_EQ(ReadServerCall(json::Json::parse(R"({"H":"h","M":"m"})")).value->arguments, json::Json::array());
  // H and M are both required. A may be missing, but when present it must be an array, hence the
  // refusal of {}.
  for (const char* bad :
       {R"({"M":"m","A":[]})", R"({"H":"h","A":[]})", R"({"H":"h","M":"m","A":{}})", "[]"}) {
    EXPECT_FALSE(ReadServerCall(json::Json::parse(bad)).value) << bad;
  }
  EXPECT_TRUE(IsProgress(json::Json::parse(R"({"I":"P|6","P":{"I":"6","D":50}})")));
  EXPECT_FALSE(IsProgress(json::Json::parse(R"({"H":"h","M":"m","A":[]})")));
}

TEST(HubWireTest, InvocationReplies) {
  // The value column is JSON text and is parsed before comparing. Without R the value is null; in
  // the failed call with D it is that object, {"code":42}. A numeric id, 7, is turned into the
  // text "7". The progress row gives ok and null just as {"I":"0"} does, so only the progress flag
  // tells an interim message from a finished call.
  const struct {
    const char* reply;
    const char* id;
    bool ok;
    const char* value;
    const char* error;
    bool progress;
  } cases[] = {
      {R"({"R":5,"I":"1"})", "1", true, "5", "", false},
      {R"({"I":"0"})", "0", true, "null", "", false},
      {R"({"S":{"counter":2},"R":2,"I":"2"})", "2", true, "2", "", false},
      {R"({"I":"4","E":"There was an error invoking Hub method 'chathub.fail'."})", "4", false, "null",
       "There was an error invoking Hub method 'chathub.fail'.", false},
      {R"({"I":"5","H":true,"E":"Not allowed","D":{"code":42}})", "5", false, R"({"code":42})", "Not allowed",
       false},
      {R"({"I":7,"R":"x"})", "7", true, R"("x")", "", false},
      {R"({"I":"P|6","P":{"I":"6","D":50}})", "P|6", true, "null", "", true},
  };
  for (const auto& c : cases) {
    const Decoded<InvocationReply> reply = ReadInvocationReply(json::Json::parse(c.reply));
    ASSERT_TRUE(reply.value) << c.reply << ": " << reply.problem;
    EXPECT_EQ(reply.value->id, c.id) << c.reply;
    EXPECT_EQ(reply.value->result.ok, c.ok) << c.reply;
    EXPECT_EQ(reply.value->result.value, json::Json::parse(c.value)) << c.reply;
    EXPECT_EQ(reply.value->result.error, c.error) << c.reply;
    EXPECT_EQ(reply.value->progress, c.progress) << c.reply;
  }
  // Without an id the reply could not be matched to its invocation, so it is refused even though
  // it has a result.
  EXPECT_FALSE(ReadInvocationReply(json::Json::parse(R"({"R":5})")).value);
}

TEST(HubWireTest, WhatTheClientWrites) {
  EXPECT_EQ(InvocationText("ChatHub", "add", json::Json::parse("[2,3]"), 1),
            R"({"H":"ChatHub","M":"add","A":[2,3],"I":1})");
  // This is the text whose percent-encoded form the hub fixture keeps as kEncodedData.
  EXPECT_EQ(ConnectionData("ChatHub"), R"([{"Name":"ChatHub"}])");
  EXPECT_TRUE(IsStarted(R"({ "Response": "started" })"));
  engine::testing::LogCapture log;
  // The key is matched with its exact case, and text that is not JSON gives false.
  for (const char* no : {R"({ "Response": "pong" })", "", "started", R"({"response":"started"})"}) {
    EXPECT_FALSE(IsStarted(no)) << no;
  }
}

}  // namespace
}  // namespace engine::hub::wire
