// SPDX-License-Identifier: MIT
#include "tests/engine/hub/HubFixture.h"

#include <utility>

#include "engine/json/Codec.h"

namespace engine::hub::testing {

using engine::testing::FakeHttpTransport;

// The timeouts go in as raw JSON text without quotes, so a test can pass "8.0" as well as "null".
std::string NegotiateReply(const ServerTimes& times) {
  return R"({"Url":"//signalr","ConnectionToken":")" + std::string(kToken) +
         R"(","ConnectionId":"8d6f5c1a-3b2e-4f7d-9a10-5e4c3b2a1f00","KeepAliveTimeout":)" + times.keepAlive +
         R"(,"DisconnectTimeout":)" + times.disconnect + R"(,"ConnectionTimeout":)" + times.connection +
         R"(,"TryWebSockets":false,"ProtocolVersion":"2.0","TransportConnectTimeout":)" +
         times.transportConnect + R"(,"LongPollDelay":0.0})";
}

// `messages` must already be JSON, with commas between several. An empty string gives "M":[], a
// frame that only moves the cursor.
std::string Frame(std::string_view messages, std::string_view cursor) {
  return R"({"C":")" + std::string(cursor) + R"(","M":[)" + std::string(messages) + "]}";
}

// `arguments` is the whole JSON array: "addMessage" with "[1]" gives "M":"addMessage","A":[1].
// Nothing is escaped.
std::string Call(std::string_view method, std::string_view arguments, std::string_view hub) {
  return R"({"H":")" + std::string(hub) + R"(","M":")" + std::string(method) + R"(","A":)" +
         std::string(arguments) + "}";
}

HubTest::HubTest() : http_(net::Http::Install(std::make_unique<FakeHttpTransport>())) {}

HubTest::~HubTest() {
  // The connection goes first, so that it is destroyed while the fake transport is still
  // installed.
  hub_.reset();
  net::Http::Reset();
}

// Starts a new connection with new subscriptions but leaves `trace_` and the recorded requests as
// they are.
void HubTest::Make(TransportKind transport) {
  hub_ = std::make_unique<ClassicHubConnection>(
      HubOptions{.url = std::string(kBase), .hub = "ChatHub", .transport = transport});
  subscriptions_.clear();
  subscriptions_.push_back(hub_->StateChanged.Subscribe([this](ConnectionState from, ConnectionState to) {
    trace_.push_back(std::string(ToString(from)) + ">" + std::string(ToString(to)));
  }));
  subscriptions_.push_back(hub_->Connected.Subscribe([this] { trace_.push_back("Connected"); }));
  subscriptions_.push_back(hub_->Closed.Subscribe([this] { trace_.push_back("Closed"); }));
  subscriptions_.push_back(hub_->Reconnecting.Subscribe([this] { trace_.push_back("Reconnecting"); }));
  subscriptions_.push_back(hub_->Reconnected.Subscribe([this] { trace_.push_back("Reconnected"); }));
  subscriptions_.push_back(
      hub_->Error.Subscribe([this](const std::string& text) { trace_.push_back("Error: " + text); }));
}

// The condition is checked before the first step, so one that already holds takes no time. Running
// out of time fails the test but still returns, and the test goes on.
double HubTest::StepUntil(const std::function<bool()>& done, double seconds) {
  const double start = Now();
  while (!done() && Now() - start < seconds) {
    Step();
  }
  EXPECT_TRUE(done()) << "not within " << seconds << " s";
  return Now() - start;
}

// Completes a held request. The assertion ends only this helper, not the test that called it.
void HubTest::Answer(std::string_view path, std::string body, int status) {
  ASSERT_TRUE(http_.Respond(std::string(kBase) + "/" + std::string(path),
                            FakeHttpTransport::Bytes(std::move(body), status)))
      << "no " << path << " request is held";
}

void HubTest::Feed(std::string_view path, std::string_view bytes) {
  ASSERT_TRUE(http_.Feed(std::string(kBase) + "/" + std::string(path), bytes)) << "no " << path << " stream";
}

std::size_t HubTest::Held(std::string_view path) const {
  return http_.HeldCount(std::string(kBase) + "/" + std::string(path));
}

std::vector<net::HttpRequest> HubTest::Sent(std::string_view path) const {
  std::vector<net::HttpRequest> sent;
  // The "?" ends the path, so only requests with exactly this path and a query are found.
  const std::string start = std::string(kBase) + "/" + std::string(path) + "?";
  for (const net::HttpRequest& request : http_.Requests()) {
    if (request.url.starts_with(start)) {
      sent.push_back(request);
    }
  }
  return sent;
}

// The order of the parameters matters, because the tests compare whole URLs.
std::string HubTest::Query(std::string_view transport) {
  return "transport=" + std::string(transport) +
         "&clientProtocol=2.1&connectionToken=" + std::string(kEncodedToken) +
         "&connectionData=" + std::string(kEncodedData);
}

// Each answer needs its request to be held already, so a step follows every one to let the client
// send the next: negotiate, connect, start.
void HubTest::OpenLongPolling(const ServerTimes& times) {
  hub_->Open();
  Answer("negotiate", NegotiateReply(times));
  Step();
  Answer("connect", R"({"C":")" + std::string(kCursor0) + R"(","S":1,"M":[]})");
  Step();
  Answer("start", std::string(kStarted));
  Step(2);
  ASSERT_EQ(State(), ConnectionState::Connected);
}

void HubTest::OpenEvents(const ServerTimes& times) {
  hub_->Open();
  Answer("negotiate", NegotiateReply(times));
  Step();
  // Fed and not answered, because the stream must stay open after the handshake.
  Feed("connect",
       "data: initialized\n\ndata: {\"C\":\"" + std::string(kCursor0) + "\",\"S\":1,\"M\":[]}\n\n");
  Step();
  Answer("start", std::string(kStarted));
  Step(2);
  ASSERT_EQ(State(), ConnectionState::Connected);
}

// Registers on the current connection, so it has to follow Make. The handler keeps its own copy of
// the name, as the view may not outlive this call.
void HubTest::Trace(std::string_view method) {
  hub_->On(method, [this, name = std::string(method)](const json::Json& arguments) {
    trace_.push_back(name + " " + json::Dump(arguments));
  });
}

}  // namespace engine::hub::testing
