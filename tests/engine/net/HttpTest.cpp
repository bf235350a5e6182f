// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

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
  std::optional<HttpResponse> response;
};

class Fetcher : public Component {
 public:
  explicit Fetcher(Received* received) : received_(received) {}

  Routine Fetch(HttpRequest request) {
    HttpResponse response = co_await Http::Send(std::move(request));
    received_->response = std::move(response);
  }

 private:
  Received* received_;
};

class HttpTest : public ::testing::Test {
 protected:
  void TearDown() override { Http::Reset(); }

  Fetcher& MakeFetcher() { return Object::Create("Fetcher").AddComponent<Fetcher>(&received_); }

  Received received_;
  engine::testing::Harness harness_;
};

TEST_F(HttpTest, WithoutTransportEveryRequestFailsAtOnce) {
  Fetcher& fetcher = MakeFetcher();
  fetcher.StartRoutine(fetcher.Fetch({.url = "http://127.0.0.1/a"}));
  ASSERT_TRUE(received_.response);
  EXPECT_EQ(received_.response->failure, HttpFailure::Network);
  EXPECT_FALSE(received_.response->Ok());
}

TEST_F(HttpTest, HeldRequestResumesTheRoutineAtTheNextRoutinePhase) {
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
  EXPECT_FALSE(received_.response);
  harness_.Frames(1);
  ASSERT_TRUE(received_.response);
  EXPECT_TRUE(received_.response->Ok());
  EXPECT_EQ(received_.response->statusCode, 200);
  EXPECT_EQ(received_.response->body, "done");
  EXPECT_FALSE(http.Respond(FakeHttpTransport::Bytes("none left")));
}

TEST_F(HttpTest, ScriptedRepliesAnswerEveryRequestToTheirUrl) {
  auto& http = Http::Install(std::make_unique<FakeHttpTransport>());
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
    http.ReplyTo("http://127.0.0.1/x", c.reply);
    received_.response.reset();
    Fetcher& fetcher = MakeFetcher();
    fetcher.StartRoutine(fetcher.Fetch({.url = "http://127.0.0.1/x"}));
    ASSERT_TRUE(received_.response);
    EXPECT_EQ(received_.response->failure, c.failure);
    EXPECT_EQ(received_.response->statusCode, c.status);
    EXPECT_EQ(received_.response->body, c.reply.body);
  }
  EXPECT_EQ(http.Requests().size(), 3u);
  EXPECT_EQ(http.HeldCount(), 0u);
}

TEST_F(HttpTest, ResettingTheTransportCancelsHeldRequests) {
  Http::Install(std::make_unique<FakeHttpTransport>());
  Fetcher& fetcher = MakeFetcher();
  fetcher.StartRoutine(fetcher.Fetch({.url = "http://127.0.0.1/slow"}));
  Http::Reset();
  harness_.Frames(1);
  ASSERT_TRUE(received_.response);
  EXPECT_EQ(received_.response->failure, HttpFailure::Cancelled);
}

}  // namespace
}  // namespace engine::net
