// SPDX-License-Identifier: MIT
// A scripted server for the ClassicHubConnection tests: every request of the connection is held by a
// FakeHttpTransport, and the test answers them step by step (by path under the endpoint) on the virtual
// clock. The connection's six notifications and its server calls are kept in one trace, in order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hub/ClassicHubConnection.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace engine::hub::testing {

// The endpoint as the game's settings give it, double slash included.
inline constexpr std::string_view kBase = "http://127.0.0.1:5081//signalr";
inline constexpr std::string_view kToken = "AQAAANCMnd8BFdER/jHo+Aw==";
inline constexpr std::string_view kEncodedToken = "AQAAANCMnd8BFdER%2FjHo%2BAw%3D%3D";
inline constexpr std::string_view kEncodedData = "%5B%7B%22Name%22%3A%22ChatHub%22%7D%5D";
inline constexpr std::string_view kCursor0 = "d-3F2A91C4-B,0|C,1|D,0";
inline constexpr std::string_view kEncodedCursor0 = "d-3F2A91C4-B%2C0%7CC%2C1%7CD%2C0";
inline constexpr std::string_view kCursor1 = "d-3F2A91C4-B,1|C,1|D,0";
inline constexpr std::string_view kEncodedCursor1 = "d-3F2A91C4-B%2C1%7CC%2C1%7CD%2C0";
inline constexpr std::string_view kGroups = "Kj3vQ8Zp+w1sBn/7TqYfLm0xHc==";
inline constexpr std::string_view kEncodedGroups = "Kj3vQ8Zp%2Bw1sBn%2F7TqYfLm0xHc%3D%3D";
inline constexpr std::string_view kStarted = R"({ "Response": "started" })";
inline constexpr double kFrame = engine::testing::Harness::kFrameSeconds;

// The times of a negotiate reply, as JSON number texts ("null" for no keep-alive).
struct ServerTimes {
  std::string keepAlive = "20.0";
  std::string disconnect = "30.0";
  std::string connection = "110.0";
  std::string transportConnect = "5.0";
};
std::string NegotiateReply(const ServerTimes& times = {});
// A frame of cursor C0 carrying these messages (JSON objects, comma separated).
std::string Frame(std::string_view messages, std::string_view cursor = kCursor0);
std::string Call(std::string_view method, std::string_view arguments, std::string_view hub = "ChatHub");

class HubTest : public ::testing::Test {
 protected:
  HubTest();
  ~HubTest() override;

  void Make(TransportKind transport);
  ConnectionState State() const { return hub_->State(); }
  void Step(int frames = 1) { harness_.Frames(frames); }
  double Now() { return harness_.App().Clock().RealtimeSinceStartup(); }
  // Steps frame by frame until `done` holds, for at most `seconds`; the time it took.
  double StepUntil(const std::function<bool()>& done, double seconds = 120);

  // Answers the oldest held request to BASE/<path> (the test fails when none is held).
  void Answer(std::string_view path, std::string body, int status = 200);
  void Feed(std::string_view path, std::string_view bytes);
  std::size_t Held(std::string_view path) const;
  // Requests sent to BASE/<path>, oldest first.
  std::vector<net::HttpRequest> Sent(std::string_view path) const;
  // "transport=<name>&clientProtocol=2.1&connectionToken=...&connectionData=..."
  static std::string Query(std::string_view transport);

  // Open to Connected (notifications handed out), through the transport Make chose.
  void OpenLongPolling(const ServerTimes& times = {});
  void OpenEvents(const ServerTimes& times = {});
  // A handler for `method` that writes "method <arguments>" to the trace.
  void Trace(std::string_view method);

  engine::testing::LogCapture log_;
  engine::testing::Harness harness_;
  engine::testing::FakeHttpTransport& http_;
  std::unique_ptr<HubConnection> hub_;
  std::vector<std::string> trace_;

 private:
  std::vector<Subscription> subscriptions_;
};

}  // namespace engine::hub::testing
