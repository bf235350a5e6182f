// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/Harness.h"

namespace engine::net {
namespace {

using engine::testing::FakeHttpTransport;

// Keeps what the routine received; lives ahead of the harness, which destroys routines still waiting.
struct Received {
  // Empty means the routine has not resumed yet, which differs from a response that reports a
  // failure.
  std::optional<HttpResponse> response;
};

class Fetcher : public Component {
 public:
  explicit Fetcher(Received* received) : received_(received) {}

  // Runs up to co_await inside StartRoutine. When the answer is available at once it also finishes
  // there, which is why some tests check the result without running a frame.
  Routine Fetch(HttpRequest request) {
    HttpResponse response = co_await Http::Send(std::move(request));
    received_->response = std::move(response);
  }

 private:
  Received* received_;
};

class HttpTest : public ::testing::Test {
 protected:
  // Removes the transport while the harness still exists, so the next test starts without one.
  void TearDown() override { Http::Reset(); }

  // Every fetcher made here writes to the same received_, so a later response replaces an earlier
  // one.
  Fetcher& MakeFetcher() { return Object::Create("Fetcher").AddComponent<Fetcher>(&received_); }

  Received received_;
  engine::testing::Harness harness_;
};

TEST_F(HttpTest, WithoutTransportEveryRequestFailsAtOnce) {
  Fetcher& fetcher = MakeFetcher();
  fetcher.StartRoutine(fetcher.Fetch({.url = "http://127.0.0.1/a"}));
  // No frame has run: with no transport installed the failure is ready immediately and the routine
  // does not wait.
  ASSERT_TRUE(received_.response);
  EXPECT_EQ(received_.response->failure, HttpFailure::Network);
  EXPECT_FALSE(received_.response->Ok());
}

TEST_F(HttpTest, HeldRequestResumesTheRoutineAtTheNextRoutinePhase) {
  // Install returns the fake by its own type, which gives the test access to Respond and Requests
  // after ownership has passed to Http.
  auto& http = Http::Install(std::make_unique<FakeHttpTransport>());
  Fetcher& fetcher = MakeFetcher();
  harness_.Frames(1);
  fetcher.StartRoutine(fetcher.Fetch({.method = HttpMethod::Post,
                                      .url = "http://127.0.0.1/form",
                                      .body = "a=1",
                                      .contentType = "text/plain"}));
  harness_.Frames(3);
  EXPECT_FALSE(received_.response);
  ASSERT_EQ(http.HeldCount(), 1u);
  ASSERT_EQ(http.Requests().size(), 1u);
  EXPECT_EQ(http.Requests()[0].method, HttpMethod::Post);
  EXPECT_EQ(http.Requests()[0].body, "a=1");

  ASSERT_TRUE(http.Respond(FakeHttpTransport::Bytes("done")));
  // Respond only makes the answer ready. The routine resumes in the next frame, so code after
  // co_await does not run inside the call to Respond.
  EXPECT_FALSE(received_.response);
  harness_.Frames(1);
  ASSERT_TRUE(received_.response);
  EXPECT_TRUE(received_.response->Ok());
  EXPECT_EQ(received_.response->statusCode, 200);
  EXPECT_EQ(received_.response->body, "done");
  // The single held request is already answered, so there is nothing left to respond to and the
  // call says so.
  EXPECT_FALSE(http.Respond(FakeHttpTransport::Bytes("none left")));
}

TEST_F(HttpTest, ScriptedRepliesAnswerEveryRequestToTheirUrl) {
  auto& http = Http::Install(std::make_unique<FakeHttpTransport>());
  // A script for another address, which must not affect the requests to /x below.
  http.ReplyTo("http://127.0.0.1/missing", FakeHttpTransport::Bytes("not here", 404));
  const struct {
    HttpResponse reply;
    HttpFailure failure;
    int status;
  } cases[] = {
      {FakeHttpTransport::Bytes("not here", 404), HttpFailure::Status, 404},
      {FakeHttpTransport::Bytes("", 204), HttpFailure::None, 204},
      {HttpResponse::Failed(HttpFailure::Timeout, "timed out"), HttpFailure::Timeout, 0},
  };
  for (const auto& c : cases) {
    // Scripting the same address again replaces the earlier reply, so each row sees its own.
    http.ReplyTo("http://127.0.0.1/x", c.reply);
    // Cleared so that the previous row's response cannot satisfy the checks of this one.
    received_.response.reset();
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartRoutine(fetcher.Fetch({.url = "http://127.0.0.1/x"}));
    ASSERT_TRUE(received_.response);
    EXPECT_EQ(received_.response->failure, c.failure);
    EXPECT_EQ(received_.response->statusCode, c.status);
    EXPECT_EQ(received_.response->body, c.reply.body);
  }
  // One request for each row; scripted replies are recorded as requests but never held.
  EXPECT_EQ(http.Requests().size(), 3u);
  EXPECT_EQ(http.HeldCount(), 0u);
}

TEST_F(HttpTest, ResettingTheTransportCancelsHeldRequests) {
  Http::Install(std::make_unique<FakeHttpTransport>());
  Fetcher& fetcher = MakeFetcher();
  fetcher.StartRoutine(fetcher.Fetch({.url = "http://127.0.0.1/slow"}));
  // Reset comes while the request is held; the routine then learns of the cancellation in the
  // following frame.
  Http::Reset();
  harness_.Frames(1);
  ASSERT_TRUE(received_.response);
  EXPECT_EQ(received_.response->failure, HttpFailure::Cancelled);
}

TEST_F(HttpTest, FakeAnswersHeldRequestsByTheStartOfTheirUrl) {
  auto& http = Http::Install(std::make_unique<FakeHttpTransport>());
  Fetcher& first = MakeFetcher();
  first.StartRoutine(first.Fetch({.url = "http://127.0.0.1/a/poll?x=1"}));
  // The second fetcher gets its own Received, so the test can tell which of the two requests was
  // answered.
  Received other;
  Fetcher& second = Object::Create("Second").AddComponent<Fetcher>(&other);
  second.StartRoutine(second.Fetch({.url = "http://127.0.0.1/a/send?x=2"}));
  EXPECT_EQ(http.HeldCount(), 2u);
  // Matching goes by the beginning of the address: /a/send finds /a/send?x=2 but not /a/poll?x=1.
  EXPECT_EQ(http.HeldCount("http://127.0.0.1/a/send"), 1u);
  ASSERT_NE(http.Held("http://127.0.0.1/a/send"), nullptr);
  EXPECT_EQ(http.Held("http://127.0.0.1/a/send")->url, "http://127.0.0.1/a/send?x=2");
  EXPECT_EQ(http.Held("http://127.0.0.1/b"), nullptr);
  EXPECT_FALSE(http.Respond("http://127.0.0.1/b", FakeHttpTransport::Bytes("")));

  ASSERT_TRUE(http.Respond("http://127.0.0.1/a/send", FakeHttpTransport::Bytes("sent")));
  harness_.Frames(1);
  ASSERT_TRUE(other.response);
  EXPECT_EQ(other.response->body, "sent");
  // The poll request is untouched by the answer to its neighbour and remains the one still held.
  EXPECT_FALSE(received_.response);
  EXPECT_EQ(http.HeldCount(), 1u);
}

TEST_F(HttpTest, FakeStreamsAreHeldFedAndEndedWithAnEmptyBody) {
  auto& http = Http::Install(std::make_unique<FakeHttpTransport>());
  // A request with onData is held even though a reply is scripted for its address, so the test
  // decides when bytes flow.
  http.ReplyTo("http://127.0.0.1/events", FakeHttpTransport::Bytes("scripted"));
  std::string streamed;
  Fetcher& fetcher = MakeFetcher();
  HttpRequest request;
  request.url = "http://127.0.0.1/events";
  request.onData = [&streamed](std::string_view bytes) { streamed += bytes; };
  fetcher.StartRoutine(fetcher.Fetch(std::move(request)));
  ASSERT_EQ(http.HeldCount(), 1u);
  EXPECT_FALSE(http.Feed("http://127.0.0.1/other", "x"));
  // Feed calls onData directly, so the bytes are there without a frame.
  ASSERT_TRUE(http.Feed("http://127.0.0.1/events", "data: 1\n\n"));
  EXPECT_EQ(streamed, "data: 1\n\n");

  // Ending a stream sends the given body through onData as its last piece, and the response itself
  // then carries an empty body, as the real transport does.
  ASSERT_TRUE(http.Respond("http://127.0.0.1/events", FakeHttpTransport::Bytes("data: 2\n\n")));
  EXPECT_EQ(streamed, "data: 1\n\ndata: 2\n\n");
  harness_.Frames(1);
  ASSERT_TRUE(received_.response);
  EXPECT_TRUE(received_.response->Ok());
  EXPECT_EQ(received_.response->body, "");
}

TEST_F(HttpTest, FakeNoLongerHoldsARequestNoOneAwaits) {
  auto& http = Http::Install(std::make_unique<FakeHttpTransport>());
  Fetcher& fetcher = MakeFetcher();
  const RoutineHandle routine = fetcher.StartRoutine(fetcher.Fetch({.url = "http://127.0.0.1/slow"}));
  harness_.Frames(1);
  ASSERT_EQ(http.HeldCount(), 1u);
  fetcher.StopRoutine(routine);
  // The fake drops the request as soon as the routine stops, with no frame in between.
  EXPECT_EQ(http.HeldCount(), 0u);
  EXPECT_FALSE(http.Respond(FakeHttpTransport::Bytes("late")));
  // One more frame shows that neither the stop nor the refused answer resumes the routine later.
  harness_.Frames(1);
  EXPECT_FALSE(received_.response);
}

}  // namespace
}  // namespace engine::net
