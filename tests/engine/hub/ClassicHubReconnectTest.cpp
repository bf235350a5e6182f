// SPDX-License-Identifier: MIT
// Keep-alive, reconnects, giving up and falling back, on the virtual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hub/ClassicHubConnection.h"
#include "tests/engine/hub/HubFixture.h"

namespace engine::hub::testing {
namespace {

using net::HttpMethod;
using ::testing::Contains;
using ::testing::ElementsAre;

// Makes an owned string, because a std::string_view can't be joined to strings with + in the
// expected URLs and frames below.
std::string Text(std::string_view view) {
  return std::string(view);
}

// Builds the frame carrying "S":1, the one after which the client sends its start request. The
// fallback tests hand it over themselves instead of going through OpenLongPolling or OpenEvents.
std::string InitFrame() {
  return R"({"C":")" + Text(kCursor0) + R"(","S":1,"M":[]})";
}

// `elapsed` is the first frame at or after `expected` seconds: timers are checked once a frame.
void ExpectFirstFrameAt(double elapsed, double expected) {
  // The 1e-6 on both sides absorbs rounding in the summed frame times. With `expected` 8, the
  // frame may come from 8 to 8 + kFrame.
  EXPECT_GE(elapsed, expected - 1e-6);
  EXPECT_LT(elapsed, expected + kFrame + 1e-6);
}

// Drives the connection through lost, refused and silent requests by stepping the virtual clock
// one frame at a time. `http_`, `trace_` and `log_` outlive a single Open, so a test that opens
// more than once compares request counts with a baseline or clears the trace first.
class ClassicHubReconnectTest : public HubTest {
 protected:
  // Refuses every reconnect attempt with 503 until the connection closes or `seconds` pass; the times of
  // the attempts from `start`.
  std::vector<double> RefuseReconnects(double start, double seconds) {
    std::vector<double> attempts;
    // Starts from the requests already sent, so an attempt the caller has seen is neither returned
    // nor answered here. The caller must answer and record that one itself.
    std::size_t seen = Sent("reconnect").size();
    while (State() != ConnectionState::Closed && Now() - start < seconds) {
      if (Sent("reconnect").size() > seen) {
        seen = Sent("reconnect").size();
        attempts.push_back(Now() - start);
        // The refusal is given before the step, so the client handles it in the next frame. The
        // time recorded is that of the frame in which the attempt was first seen.
        Answer("reconnect", "Service Unavailable", 503);
      }
      Step();
    }
    return attempts;
  }
  // Make replaces the connection, so this can be called again within a test to start afresh on
  // another transport or with other timeouts.
  void Open(TransportKind transport, const ServerTimes& times = {}) {
    Make(transport);
    if (transport == TransportKind::LongPolling) {
      OpenLongPolling(times);
    } else {
      OpenEvents(times);
    }
  }
};

// Follows one silence from start to end. With a keep-alive of 8 s, the warning comes at 8 * 2/3 =
// 5.33 s, the loss at 8 s and the reconnect 2 s later, at 10 s. The 12 s disconnect timeout runs
// from there, so the connection closes at 22 s.
TEST_F(ClassicHubReconnectTest, SilentEventStreamIsSlowThenLostThenGivenUp) {
  Open(TransportKind::ServerSentEvents, {.keepAlive = "8.0", .disconnect = "12.0"});
  trace_.clear();
  // An empty event is traffic too: it restarts the silence, which makes t0 the point all the later
  // times count from.
  Feed("connect", "data: {}\n\n");
  Step();
  const double t0 = Now();
  StepUntil([&] { return log_.Contains(LogLevel::Warning, "keep-alive missed"); });
  ExpectFirstFrameAt(Now() - t0, 8.0 * 2 / 3);
  StepUntil([&] { return log_.Contains(LogLevel::Warning, "keep-alive timed out after 8000 ms"); });
  ExpectFirstFrameAt(Now() - t0, 8);
  // Losing the stream doesn't change the state by itself. The connection stays Connected for the 2
  // s before the reconnect goes out.
  EXPECT_EQ(State(), ConnectionState::Connected);
  StepUntil([&] { return State() == ConnectionState::Reconnecting; });
  ExpectFirstFrameAt(Now() - t0, 10);
  ASSERT_EQ(Sent("reconnect").size(), 1u);

  // Each attempt is refused at once and made again 2 s after the refusal came.
  std::vector<double> attempts = {Now() - t0};
  // The first attempt has to be refused here, since RefuseReconnects only looks at requests sent
  // after it is called.
  Answer("reconnect", "Service Unavailable", 503);
  Step();
  const std::vector<double> more = RefuseReconnects(t0, 30);
  attempts.insert(attempts.end(), more.begin(), more.end());
  ExpectFirstFrameAt(Now() - t0, 22);
  // The attempts come at 10 s and then a little over 2 s apart, the sixth just after 20 s. A
  // seventh would fall just after 22 s, when the connection has already closed.
  ASSERT_EQ(attempts.size(), 6u);
  for (std::size_t i = 1; i < attempts.size(); ++i) {
    // The extra kFrame is the frame in which the refusal is handled, as the 2 s only start then.
    ExpectFirstFrameAt(attempts[i] - attempts[i - 1], 2 + kFrame);
  }
  // The trace is read a frame after the state changed, so that events raised later than the state
  // change are in it as well. The other tests step once more for the same reason.
  Step();
  EXPECT_THAT(
      trace_,
      ElementsAre("Connected>Reconnecting", "Reconnecting",
                  "Error: Couldn't reconnect within the configured timeout of 12000 ms, disconnecting.",
                  "Reconnecting>Closed", "Closed"));
  EXPECT_TRUE(Sent("abort").empty());
}

// Both cases run for 12 * 5 = 60 s. Data every 5 s stays under the 5.33 s at which an 8 s
// keep-alive would warn, and a keep-alive of null turns the monitoring off, so complete silence is
// accepted.
TEST_F(ClassicHubReconnectTest, KeepAlivesOrNoMonitoringKeepTheStreamUp) {
  const struct {
    const char* keepAlive;
    bool feed;
  } cases[] = {{"8.0", true}, {"null", false}};
  for (const auto& c : cases) {
    Open(TransportKind::ServerSentEvents, {.keepAlive = c.keepAlive});
    // The second case runs on the same fake transport, so only reconnects sent from here on may
    // count.
    const std::size_t reconnects = Sent("reconnect").size();
    for (int i = 0; i < 12; ++i) {
      harness_.Seconds(5);
      if (c.feed) {
        Feed("connect", "data: {}\n\n");
      }
    }
    EXPECT_EQ(State(), ConnectionState::Connected) << c.keepAlive;
    EXPECT_EQ(Sent("reconnect").size(), reconnects) << c.keepAlive;
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, "keep-alive")) << c.keepAlive;
  }
}

// A stream that ends normally is resumed, not closed. The reconnect must carry the last cursor and
// groups token received, and the start request isn't repeated afterwards.
TEST_F(ClassicHubReconnectTest, EndedEventStreamReconnectsTwoSecondsLaterWithItsCursor) {
  Make(TransportKind::ServerSentEvents);
  Trace("addMessage");
  OpenEvents();
  // Replaces the cursor of the init frame and brings a groups token. The reconnect URL below has
  // to show both, in their encoded form.
  Feed("connect", "data: {\"C\":\"" + Text(kCursor1) + "\",\"G\":\"" + Text(kGroups) + "\",\"M\":[]}\n\n");
  Step();
  trace_.clear();
  // Answering the held request ends the stream, while Feed would leave it open.
  Answer("connect", "");
  Step();
  const double t0 = Now();
  Step(60);
  // Still Connected well after the end: Reconnecting is entered only when the request is sent.
  EXPECT_EQ(State(), ConnectionState::Connected);
  StepUntil([&] { return !Sent("reconnect").empty(); });
  ExpectFirstFrameAt(Now() - t0, 2);
  EXPECT_EQ(State(), ConnectionState::Reconnecting);
  // Sent returns a new vector on each call, so the request is copied out before that vector is
  // gone.
  const net::HttpRequest reconnect = Sent("reconnect")[0];
  EXPECT_EQ(reconnect.method, HttpMethod::Get);
  EXPECT_EQ(reconnect.url, Text(kBase) + "/reconnect?transport=serverSentEvents&groupsToken=" +
                               Text(kEncodedGroups) + "&messageId=" + Text(kEncodedCursor1) +
                               "&clientProtocol=2.1&connectionToken=" + Text(kEncodedToken) +
                               "&connectionData=" + Text(kEncodedData));
  ASSERT_EQ(reconnect.headers.size(), 1u);
  EXPECT_EQ(reconnect.headers[0].value, "text/event-stream");

  // The stream counts as reconnected once it brings anything, "initialized" included.
  Feed("reconnect", "data: initialized\n\n");
  Step();
  EXPECT_EQ(State(), ConnectionState::Connected);
  Feed("reconnect", "data: " + Frame(Call("addMessage", "[1]"), kCursor1) + "\n\n");
  Step(2);
  EXPECT_THAT(trace_, ElementsAre("Connected>Reconnecting", "Reconnecting", "Reconnecting>Connected",
                                  "Reconnected", "addMessage [1]"));
  EXPECT_EQ(Sent("start").size(), 1u);
}

// An attempt that brings no bytes is given up after 3 s, and the next follows the usual 2 s later,
// which makes 5 s between the two.
TEST_F(ClassicHubReconnectTest, SilentReconnectAttemptIsReplacedFiveSecondsLater) {
  Open(TransportKind::ServerSentEvents);
  Answer("connect", "");
  Step();
  StepUntil([&] { return Sent("reconnect").size() == 1; });
  const double t1 = Now();
  StepUntil([&] { return Sent("reconnect").size() == 2; });
  ExpectFirstFrameAt(Now() - t1, 5);
  Step();
  // Two were sent but one is held, so the replaced attempt was dropped and can't deliver a late
  // answer.
  EXPECT_EQ(Held("reconnect"), 1u);
  EXPECT_EQ(State(), ConnectionState::Reconnecting);
  // Bytes after the 3 s still count, as long as no other attempt replaced the stream.
  harness_.Seconds(4);
  Feed("reconnect", "data: initialized\n\n");
  Step();
  EXPECT_EQ(State(), ConnectionState::Connected);
  // Passes the moment at which the replacement was due. The count stays at 2 because the late
  // bytes called it off.
  harness_.Seconds(5);
  EXPECT_EQ(Sent("reconnect").size(), 2u);
}

// Long polling differs from the event stream in both steps: it is Reconnecting as soon as the poll
// fails, and it counts as Connected again after a quiet wait, without an answer to the reconnect.
TEST_F(ClassicHubReconnectTest, FailedPollReconnectsThreeSecondsLaterAndIsBackASecondAfter) {
  Open(TransportKind::LongPolling);
  // Gives the client a new cursor and a groups token, which the reconnect then sends in its POST
  // body and not in the URL.
  Answer("poll", R"({"C":")" + Text(kCursor1) + R"(","G":")" + Text(kGroups) + R"(","M":[]})");
  Step();
  trace_.clear();
  Answer("poll", "Internal Server Error", 500);
  Step();
  const double t0 = Now();
  EXPECT_EQ(State(), ConnectionState::Reconnecting);
  Step();
  EXPECT_THAT(trace_, ElementsAre("Error: Long polling request failed: HTTP status 500",
                                  "Connected>Reconnecting", "Reconnecting"));
  StepUntil([&] { return !Sent("reconnect").empty(); });
  ExpectFirstFrameAt(Now() - t0, 3);
  const double t1 = Now();
  const net::HttpRequest reconnect = Sent("reconnect")[0];
  EXPECT_EQ(reconnect.method, HttpMethod::Post);
  EXPECT_EQ(reconnect.url, Text(kBase) + "/reconnect?" + Query("longPolling"));
  EXPECT_EQ(reconnect.body, "messageId=" + Text(kEncodedCursor1) + "&groupsToken=" + Text(kEncodedGroups));

  // Back while the reconnect is still held: one error, one second.
  StepUntil([&] { return State() == ConnectionState::Connected; });
  ExpectFirstFrameAt(Now() - t1, 1);
  EXPECT_EQ(Held("reconnect"), 1u);
  const std::size_t polls = Sent("poll").size();
  Answer("reconnect", Frame("", kCursor1));
  Step();
  // Polling resumes only when the reconnect is answered, although the state has been Connected
  // since before that.
  EXPECT_EQ(Sent("poll").size(), polls + 1);
  EXPECT_EQ(Sent("reconnect").size(), 1u);
  Step();
  EXPECT_THAT(trace_,
              ElementsAre("Error: Long polling request failed: HTTP status 500", "Connected>Reconnecting",
                          "Reconnecting", "Reconnecting>Connected", "Reconnected"));
}

// The wait until a held reconnect counts as success grows with the errors in a row: 1 s after one
// error, 3 s after two. Here the failed poll is the first and the refused reconnect the second.
TEST_F(ClassicHubReconnectTest, EachFailedReconnectLengthensTheBackOff) {
  Open(TransportKind::LongPolling);
  trace_.clear();
  Answer("poll", "", 500);
  Step();
  StepUntil([&] { return Sent("reconnect").size() == 1; });
  Answer("reconnect", "Service Unavailable", 503);
  Step();
  const double failed = Now();
  StepUntil([&] { return Sent("reconnect").size() == 2; });
  // The pause before the next attempt stays at 3 s. Only the wait after sending it gets longer.
  ExpectFirstFrameAt(Now() - failed, 3);
  const double sent = Now();
  StepUntil([&] { return State() == ConnectionState::Connected; });
  ExpectFirstFrameAt(Now() - sent, 3);
  // The error is raised once, when the connection was lost.
  Step();
  EXPECT_EQ(std::count_if(trace_.begin(), trace_.end(),
                          [](const std::string& entry) { return entry.starts_with("Error:"); }),
            1);
}

// The 12 s run from the failed poll, not from the first attempt.
TEST_F(ClassicHubReconnectTest, LongPollingGivesUpAfterTheDisconnectTimeout) {
  Open(TransportKind::LongPolling, {.disconnect = "12.0"});
  trace_.clear();
  Answer("poll", "", 500);
  Step();
  const double t0 = Now();
  const std::vector<double> attempts = RefuseReconnects(t0, 30);
  ExpectFirstFrameAt(Now() - t0, 12);
  // The attempts fall at 3 s and just after 6 s and 9 s. A fourth would come just after 12 s, too
  // late for the timeout.
  EXPECT_EQ(attempts.size(), 3u);
  Step();
  EXPECT_THAT(
      trace_,
      ElementsAre("Error: Long polling request failed: HTTP status 500", "Connected>Reconnecting",
                  "Reconnecting",
                  "Error: Couldn't reconnect within the configured timeout of 12000 ms, disconnecting.",
                  "Reconnecting>Closed", "Closed"));
  EXPECT_TRUE(Sent("abort").empty());
}

// Statuses 400, 401 and 403 end the connection without a retry, whereas the 500 and 503 of the
// other tests lead to another attempt.
TEST_F(ClassicHubReconnectTest, RefusedPollOrReconnectStopsAtOnce) {
  const struct {
    TransportKind transport;
    const char* refused;
    int status;
    const char* error;
  } cases[] = {
      {TransportKind::LongPolling, "poll", 401, "Long polling request refused (HTTP status 401); stopping."},
      {TransportKind::LongPolling, "poll", 403, "Long polling request refused (HTTP status 403); stopping."},
      {TransportKind::LongPolling, "poll", 400, "Long polling request refused (HTTP status 400); stopping."},
      {TransportKind::LongPolling, "reconnect", 401,
       "Long polling request refused (HTTP status 401); stopping."},
      {TransportKind::ServerSentEvents, "reconnect", 403,
       "The server refused the reconnect (HTTP status 403)."},
  };
  for (const auto& c : cases) {
    Open(c.transport);
    const std::size_t aborts = Sent("abort").size();
    // To be refused a reconnect, the client must first lose its connection. A poll has to fail
    // with 500 for that, while an event stream only has to end, even with 200. The string_view
    // makes this compare the text and not the pointers.
    if (std::string_view(c.refused) == "reconnect") {
      Answer(c.transport == TransportKind::LongPolling ? "poll" : "connect", "",
             c.transport == TransportKind::LongPolling ? 500 : 200);
      Step();
      // Waits on held requests, because Sent would also count the reconnects of earlier cases.
      StepUntil([&] { return Held("reconnect") == 1; });
    }
    trace_.clear();
    Answer(c.refused, "Unauthorized", c.status);
    Step();
    EXPECT_EQ(State(), ConnectionState::Closed) << c.error;
    Step();
    // Contains is used since the entries around the error depend on the case: a poll is refused
    // while Connected, a reconnect while Reconnecting.
    EXPECT_THAT(trace_, Contains("Error: " + std::string(c.error)));
    EXPECT_EQ(trace_.back(), "Closed");
    EXPECT_EQ(Sent("abort").size(), aborts) << c.error;
  }
}

// Two fields of a poll's answer steer the client: "L":2000 puts the next poll off by 2 s, and
// "T":1 asks for a reconnect.
TEST_F(ClassicHubReconnectTest, ServerDelaysThePollOrAsksForAReconnect) {
  Open(TransportKind::LongPolling);
  Answer("poll", R"({"C":")" + Text(kCursor1) + R"(","L":2000,"M":[]})");
  Step();
  const double t0 = Now();
  const std::size_t polls = Sent("poll").size();
  StepUntil([&] { return Sent("poll").size() == polls + 1; });
  ExpectFirstFrameAt(Now() - t0, 2);

  trace_.clear();
  Answer("poll", R"({"C":")" + Text(kCursor1) + R"(","T":1,"M":[]})");
  Step();
  // The reconnect goes out within one frame, without the 3 s pause that follows a failed poll.
  EXPECT_EQ(Sent("reconnect").size(), 1u);
  Step();
  EXPECT_THAT(trace_,
              ElementsAre("Connected>Reconnecting", "Reconnecting", "Reconnecting>Connected", "Reconnected"));
  Answer("reconnect", Frame("", kCursor1));
  Step();
  // One of the two is the delayed poll and the other follows the answered reconnect, so none was
  // sent while the reconnect was held.
  EXPECT_EQ(Sent("poll").size(), polls + 2);
}

// An "E" or "D" in a frame closes the connection straight from Connected, without Reconnecting in
// between. With "E" its text is the error raised; "D" has a fixed one.
TEST_F(ClassicHubReconnectTest, ServerErrorOrDisconnectStopsWithoutAbort) {
  const struct {
    TransportKind transport;
    const char* frame;
    const char* error;
  } cases[] = {
      {TransportKind::LongPolling, R"({"C":"x","E":"Service unavailable","M":[]})", "Service unavailable"},
      {TransportKind::LongPolling, R"({"C":"x","D":1,"M":[]})", "The server ended the connection."},
      {TransportKind::ServerSentEvents, R"({"E":"Service unavailable"})", "Service unavailable"},
  };
  for (const auto& c : cases) {
    Open(c.transport);
    const std::size_t aborts = Sent("abort").size();
    trace_.clear();
    if (c.transport == TransportKind::LongPolling) {
      Answer("poll", c.frame);
    } else {
      Feed("connect", "data: " + std::string(c.frame) + "\n\n");
    }
    Step();
    EXPECT_EQ(State(), ConnectionState::Closed) << c.frame;
    Step();
    EXPECT_THAT(trace_, ElementsAre("Error: " + std::string(c.error), "Connected>Closed", "Closed"));
    EXPECT_EQ(Sent("abort").size(), aborts) << c.frame;
  }
}

// Auto tries server-sent events first and moves to long polling if they fail before the init
// frame. A stream that brought only "initialized" still falls back, and one that stays silent is
// given 5 s.
TEST_F(ClassicHubReconnectTest, AutoFallsBackToLongPollingBeforeTheInitFrame) {
  const struct {
    const char* name;
    int status;  // 0: the stream stays silent
    const char* bytes;
    double fallbackAfter;
  } cases[] = {
      {"refused", 500, "", kFrame},
      {"ended", 200, "data: initialized\n\n", kFrame},
      {"silent", 0, "", 5},
  };
  for (const auto& c : cases) {
    trace_.clear();
    Make(TransportKind::Auto);
    // Each case sends two connects, so connects + 1 is the event stream and connects + 2 the long
    // poll.
    const std::size_t connects = Sent("connect").size();
    hub_->Open();
    Answer("negotiate", NegotiateReply());
    Step();
    const double t0 = Now();
    ASSERT_EQ(Sent("connect").size(), connects + 1) << c.name;
    EXPECT_EQ(Sent("connect").back().url, Text(kBase) + "/connect?" + Query("serverSentEvents"));
    if (c.status != 0) {
      Answer("connect", c.bytes, c.status);
    }
    StepUntil([&] { return Sent("connect").size() == connects + 2; }, 10);
    ExpectFirstFrameAt(Now() - t0, c.fallbackAfter);
    EXPECT_EQ(Sent("connect").back().method, HttpMethod::Post) << c.name;
    EXPECT_EQ(Sent("connect").back().url, Text(kBase) + "/connect?" + Query("longPolling"));
    Step();
    // Also holds in the silent case, where the event stream was never answered: it was dropped
    // before the fallback took over.
    EXPECT_EQ(Held("connect"), 1u) << c.name;
    Answer("connect", InitFrame());
    Step();
    EXPECT_EQ(Sent("start").back().url, Text(kBase) + "/start?" + Query("longPolling"));
    Answer("start", Text(kStarted));
    Step(2);
    EXPECT_EQ(State(), ConnectionState::Connected) << c.name;
    // No error appears, as a fallback that succeeds is not reported to the subscriber.
    EXPECT_THAT(trace_, ElementsAre("Initial>Negotiating", "Negotiating>Connecting", "Connecting>Connected",
                                    "Connected"));
  }
}

TEST_F(ClassicHubReconnectTest, WithoutAnotherTransportAFailedConnectCloses) {
  Make(TransportKind::ServerSentEvents);
  hub_->Open();
  Answer("negotiate", NegotiateReply());
  Step();
  Answer("connect", "", 500);
  Step(2);
  EXPECT_THAT(trace_, ElementsAre("Initial>Negotiating", "Negotiating>Connecting",
                                  "Error: No transport could be initialized successfully.",
                                  "Connecting>Closed", "Closed"));
  EXPECT_EQ(Sent("connect").size(), 1u);
}

// The init frame is the point of no return. Once it has triggered the start request, the end of
// the stream fails the connection, even with Auto and long polling still untried.
TEST_F(ClassicHubReconnectTest, NoFallbackOnceStartWasSent) {
  Make(TransportKind::Auto);
  hub_->Open();
  Answer("negotiate", NegotiateReply());
  Step();
  Feed("connect", "data: initialized\n\ndata: " + InitFrame() + "\n\n");
  Step();
  ASSERT_EQ(Sent("start").size(), 1u);
  Answer("connect", "");
  Step(2);
  EXPECT_THAT(trace_,
              ElementsAre("Initial>Negotiating", "Negotiating>Connecting",
                          "Error: Error during start request: the event stream ended (closed by the server).",
                          "Connecting>Closed", "Closed"));
  EXPECT_EQ(Sent("connect").size(), 1u);
  // Unlike the closes after a lost or refused connection, this one does tell the server with an
  // abort.
  ASSERT_EQ(Sent("abort").size(), 1u);
  EXPECT_EQ(Sent("abort")[0].url, Text(kBase) + "/abort?" + Query("serverSentEvents"));
  Step();
  // The start request was still unanswered when the stream ended, and closing must drop it.
  EXPECT_EQ(Held("start"), 0u);
}

// The gap that counts is that of a single frame: 49 s is accepted, and the following 51 s is
// reported as 51000 ms, not as the sum of both.
TEST_F(ClassicHubReconnectTest, InactivityBeyondTheReconnectWindowCloses) {
  Open(TransportKind::LongPolling);
  trace_.clear();
  harness_.FrameWithDelta(49);
  EXPECT_EQ(State(), ConnectionState::Connected);
  harness_.FrameWithDelta(51);
  EXPECT_EQ(State(), ConnectionState::Closed);
  Step();
  EXPECT_THAT(trace_, ElementsAre("Error: The client has been inactive for 51000 ms, beyond the inactivity "
                                  "timeout of 50000 ms. Stopping the connection.",
                                  "Connected>Closed", "Closed"));
  EXPECT_TRUE(Sent("abort").empty());

  // Without keep-alives there is no window.
  Open(TransportKind::LongPolling, {.keepAlive = "null"});
  harness_.FrameWithDelta(100);
  EXPECT_EQ(State(), ConnectionState::Connected);
}

// What Reconnect does depends on the state: it opens a new connection, does nothing while
// Connected, and cuts the wait short while Reconnecting.
TEST_F(ClassicHubReconnectTest, ReconnectTriesAtOnceOnlyWhileReconnecting) {
  Make(TransportKind::LongPolling);
  hub_->Reconnect();
  EXPECT_EQ(State(), ConnectionState::Negotiating);
  hub_->Close();
  OpenLongPolling();
  const std::size_t requests = http_.Requests().size();
  hub_->Reconnect();
  Step();
  // Compares all requests, so that an extra poll would be noticed as well as a reconnect.
  EXPECT_EQ(http_.Requests().size(), requests);
  Answer("poll", "", 500);
  Step();
  hub_->Reconnect();
  Step();
  // Sent within a frame of the call, in place of the 3 s wait after a failed poll.
  EXPECT_EQ(Sent("reconnect").size(), 1u);

  // An event stream waits its 2 s in Connected, where Reconnect does nothing; then skips a retry's wait.
  Open(TransportKind::ServerSentEvents);
  Answer("connect", "");
  Step();
  hub_->Reconnect();
  Step();
  // This one is still the reconnect of the long polling part above; the new stream has sent none.
  EXPECT_EQ(Sent("reconnect").size(), 1u);
  StepUntil([&] { return Sent("reconnect").size() == 2; });
  Answer("reconnect", "", 503);
  Step();
  hub_->Reconnect();
  Step();
  // The refused attempt would be repeated after 2 s, but the call brings the next one forward to
  // the following frame.
  EXPECT_EQ(Sent("reconnect").size(), 3u);
}

TEST_F(ClassicHubReconnectTest, TimersRunOnRealTimeWhateverTheTimeScale) {
  // Scale 0 stops scaled time altogether, so a timer that used it would never fire and StepUntil
  // would fail after its 10 s.
  harness_.App().Clock().SetTimeScale(0);
  Open(TransportKind::LongPolling);
  Answer("poll", "", 500);
  Step();
  const double t0 = Now();
  StepUntil([&] { return !Sent("reconnect").empty(); }, 10);
  ExpectFirstFrameAt(Now() - t0, 3);
}

}  // namespace
}  // namespace engine::hub::testing
