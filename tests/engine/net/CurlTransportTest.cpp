// SPDX-License-Identifier: MIT
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"

namespace engine::net {
namespace {

using ::testing::HasSubstr;

// Runs CurlTransport against real loopback sockets, from the request to the resumed routine.
// LoopbackServer writes scripted bytes from its own thread while the test thread runs frames, and
// a Fetcher routine awaits Http::Send and stores the response in Received. PumpUntil alternates
// between waiting for the network and running a frame, because responses are handed over in a
// frame. The server thread and the test share the recorded requests, the pushed bytes and the end
// flag under one mutex.
std::string Reply(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// A listening socket on 127.0.0.1. With replies, a thread answers that many connections in turn: it reads
// one request (headers and Content-Length bytes), keeps it and writes the reply. Without, nobody ever
// answers: the kernel accepts the connection and the request waits. With Last::StaysOpen the last reply's
// connection stays open for what the test Pushes, until it calls End (or the server goes).
class LoopbackServer {
 public:
  enum class Last { Closes, StaysOpen };

  // The address is zeroed, so bind gets port 0 and the kernel picks a free port, which getsockname
  // then reads back for Url. The socket listens before the constructor returns, so a client can
  // connect at once, even before the thread reaches accept.
  explicit LoopbackServer(std::vector<std::string> replies = {}, Last last = Last::Closes)
      : listener_(socket(AF_INET, SOCK_STREAM, 0)), last_(last) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(listen(listener_, 64), 0);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (!replies.empty()) {
      // Started in the body, not the initializer list, because Serve uses the mutex and the
      // condition variable, which are declared after thread_ and so constructed later. The replies
      // move into the closure, as the thread outlives the parameter.
      thread_ = std::thread([this, replies = std::move(replies)] { Serve(replies); });
    }
  }
  // End comes first, or a thread waiting in Stream would never finish and join would hang. The
  // listener is closed last because Serve polls it until the thread is done.
  ~LoopbackServer() {
    End();
    if (thread_.joinable()) {
      thread_.join();
    }
    close(listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The requests answered so far, each as it came: head and body.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can inspect it while the server thread
    // adds more.
    return requests_;
  }
  // Waits up to `seconds` of real time until `count` requests were answered; whether they were.
  bool WaitForRequests(std::size_t count, double seconds) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping, so requests recorded earlier count and a spurious
    // wakeup does no harm.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return requests_.size() >= count; });
  }
  // More bytes on the connection that stays open.
  void Push(std::string bytes) {
    std::lock_guard lock(mutex_);
    // Appends, so several pushes made before the thread wakes go out together, in order.
    pushed_ += bytes;
    changed_.notify_all();
  }
  // Closes the connection that stays open once everything pushed is written.
  void End() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

 private:
  // Handles one connection at a time; further clients wait in the listen queue. A request is
  // recorded after its reply was written, which is why WaitForRequests can speak of answered
  // requests.
  void Serve(const std::vector<std::string>& replies) {
    for (const std::string& reply : replies) {
      pollfd ready{listener_, POLLIN, 0};
      // The limit of 5000 ms lets the thread finish, and the destructor's join return, when fewer
      // clients come than there are replies.
      if (poll(&ready, 1, 5000) != 1) {
        return;  // the client never came; the test's own checks say why
      }
      const int connection = accept(listener_, nullptr, nullptr);
      std::string request = Read(connection);
      EXPECT_EQ(write(connection, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
        changed_.notify_all();
      }
      // Compares addresses, not text, since an earlier reply may have the same content as the last
      // one.
      if (last_ == Last::StaysOpen && &reply == &replies.back()) {
        Stream(connection);
      }
      // For a reply without Content-Length, closing the connection is what tells the client that
      // the body is complete.
      close(connection);
    }
  }

  // Holds the mutex except while waiting, so Push and End block during a send.
  void Stream(int connection) {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return ended_ || !pushed_.empty(); });
      // Takes all pending bytes and leaves the buffer empty, so the next wait really waits. They
      // are written before ended_ is looked at, so a Push followed at once by End still goes out.
      const std::string bytes = std::exchange(pushed_, {});
      if (!bytes.empty()) {
        // The client may have gone; a failed write simply ends the stream.
        if (send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(bytes.size())) {
          // MSG_NOSIGNAL turns a vanished client into a failed send; otherwise SIGPIPE would by
          // default end the whole test process.
          return;
        }
      }
      if (ended_) {
        return;
      }
    }
  }

  // Collects bytes until the head and the announced body are there. A client that closes or falls
  // silent yields whatever came so far.
  static std::string Read(int connection) {
    std::string request;
    char buffer[4096];
    // npos is larger than any real size, so the loop goes on until the blank line is found and the
    // true length is known.
    std::size_t wanted = std::string::npos;
    while (request.size() < wanted) {
      // A client that stops sending ends the request, so that a failing test does not hang.
      pollfd ready{connection, POLLIN, 0};
      if (poll(&ready, 1, 5000) != 1) {
        break;
      }
      const ssize_t count = read(connection, buffer, sizeof buffer);
      if (count <= 0) {
        break;
      }
      request.append(buffer, static_cast<std::size_t>(count));
      const std::size_t headEnd = request.find("\r\n\r\n");
      if (wanted == std::string::npos && headEnd != std::string::npos) {
        const std::size_t field = request.find("Content-Length: ");
        // The field counts only if it lies before the blank line, so the same words in a body are
        // ignored. The 16 skips the field name, colon and space. With the head ending at 100 and a
        // length of 3, wanted becomes 100 + 4 + 3 = 107.
        const std::size_t length =
            field != std::string::npos && field < headEnd ? std::stoul(request.substr(field + 16)) : 0;
        wanted = headEnd + 4 + length;
      }
    }
    return request;
  }

  int listener_;
  Last last_;
  int port_ = 0;
  // Stays unjoinable when there are no replies, which the destructor checks before joining.
  std::thread thread_;
  // Guards requests_, pushed_ and ended_; changed_ is notified whenever one of them changes.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> requests_;
  std::string pushed_;
  bool ended_ = false;
};

// Responses in order of completion, which need not be the order in which the requests were
// started.
struct Received {
  std::vector<HttpResponse> responses;
};

class Fetcher : public Component {
 public:
  explicit Fetcher(Received* received) : received_(received) {}

  // Takes the request by value so that the coroutine frame owns it across the suspension. If the
  // routine is stopped while it waits, the line after co_await never runs and nothing is recorded.
  Routine Fetch(HttpRequest request) {
    HttpResponse response = co_await Http::Send(std::move(request));
    received_->responses.push_back(std::move(response));
  }

 private:
  Received* received_;
};

class CurlTransportTest : public ::testing::Test {
 protected:
  // Http is used through static calls, so an installed transport would otherwise stay in place for
  // the next test.
  void TearDown() override { Http::Reset(); }

  RoutineHandle Start(HttpRequest request) {
    return fetcher_.StartRoutine(fetcher_.Fetch(std::move(request)));
  }

  // Frames until `done` holds or a generous bound passed; the network is real, so each frame first waits a
  // little for it.
  template <class Done>
  void PumpUntil(Done done) {
    // Tests done before each round, so nothing runs if it already holds. A thousand rounds of up
    // to 10 ms wait about ten seconds at most; running out is not reported here, so callers check
    // the result themselves.
    for (int frame = 0; frame < 1000 && !done(); ++frame) {
      http_.WaitForActivity(0.01);
      harness_.Frames(1);
    }
  }
  // Frames until `count` responses came.
  void RunUntil(std::size_t count) {
    PumpUntil([&] { return received_.responses.size() >= count; });
    // Exact equality makes a surplus response fail as well as a missing one.
    ASSERT_EQ(received_.responses.size(), count);
  }

  // The reference points into the vector, so it holds only until another response is appended.
  const HttpResponse& Only() {
    RunUntil(1);
    return received_.responses.front();
  }

  // Declared before harness_ and so destroyed after it, because the fetcher keeps a bare pointer
  // to it. The fetcher in turn comes last, when both the harness and the transport are in place.
  Received received_;
  engine::testing::Harness harness_;
  CurlTransport& http_ = Http::Install(std::make_unique<CurlTransport>());
  Fetcher& fetcher_ = Object::Create("Fetcher").AddComponent<Fetcher>(&received_);
};

TEST_F(CurlTransportTest, GetDeliversStatusBodyHeadersAndProgress) {
  LoopbackServer server({Reply(200, "hello, world")});
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  HttpRequest request;
  request.url = server.Url("/greeting?x=1");
  request.headers = {{"X-Session", "abc 123"}};
  request.progress = [&progress](std::int64_t received, std::int64_t total) {
    progress.emplace_back(received, total);
  };
  Start(std::move(request));
  const HttpResponse& response = Only();
  EXPECT_TRUE(response.Ok()) << response.error;
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.body, "hello, world");
  ASSERT_FALSE(progress.empty());
  // The last report has both numbers at 12, the length of the body and of its Content-Length.
  EXPECT_EQ(progress.back(), std::make_pair(std::int64_t{12}, std::int64_t{12}));
  const std::string sent = server.Requests().at(0);
  EXPECT_THAT(sent, ::testing::StartsWith("GET /greeting?x=1 HTTP/1.1\r\n"));
  EXPECT_THAT(sent, HasSubstr("\r\nX-Session: abc 123\r\n"));
}

TEST_F(CurlTransportTest, PostSendsAnEncodedForm) {
  // A space becomes %20, not a plus sign, and a real plus becomes %2B. Each Devanagari code point
  // is three UTF-8 bytes and so three escapes. An empty value keeps its equals sign.
  EXPECT_EQ(FormEncode({{"name", "Ravi Kumar"}, {"a&b", "1=2+3"}, {"city", "मुंबई"}, {"empty", ""}}),
            "name=Ravi%20Kumar&a%26b=1%3D2%2B3&city=%E0%A4%AE%E0%A5%81%E0%A4%82%E0%A4%AC%E0%A4%88&empty=");
  LoopbackServer server({Reply(201, "made")});
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.Url("/form");
  request.body = FormEncode({{"k", "v w"}});
  request.contentType = "application/x-www-form-urlencoded";
  Start(std::move(request));
  EXPECT_TRUE(Only().Ok());
  const std::string sent = server.Requests().at(0);
  EXPECT_THAT(sent, ::testing::StartsWith("POST /form HTTP/1.1\r\n"));
  EXPECT_THAT(sent, HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
  EXPECT_THAT(sent, ::testing::EndsWith("\r\n\r\nk=v%20w"));
}

TEST_F(CurlTransportTest, PostSendsMultipartParts) {
  LoopbackServer server({Reply(200, "")});
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.Url("/upload");
  // The image data has a NUL inside, so its length of 6 is given explicitly; it shows that parts
  // are sent by length and not cut at the NUL.
  request.parts = {{.name = "user", .data = "42"},
                   {.name = "image",
                    .data = std::string("\x89PNG\0\1", 6),
                    .fileName = "me.png",
                    .contentType = "image/png"}};
  Start(std::move(request));
  EXPECT_TRUE(Only().Ok());
  const std::string sent = server.Requests().at(0);
  EXPECT_THAT(sent, HasSubstr("Content-Type: multipart/form-data; boundary="));
  EXPECT_THAT(sent, HasSubstr("Content-Disposition: form-data; name=\"user\"\r\n\r\n42\r\n"));
  EXPECT_THAT(sent, HasSubstr("Content-Disposition: form-data; name=\"image\"; filename=\"me.png\"\r\n"
                              "Content-Type: image/png\r\n\r\n" +
                              std::string("\x89PNG\0\1", 6) + "\r\n"));
}

TEST_F(CurlTransportTest, ARequestGoesOutAtOnceAndItsReplyIsHandedOverInTheNextFrame) {
  LoopbackServer server({Reply(200, "done")});
  // Larger than the size from which libcurl would wait for a 100 Continue before the body.
  const std::string body(4096, 'x');
  Start({.method = HttpMethod::Post, .url = server.Url("/roll"), .body = body, .contentType = "text/plain"});
  // No frame runs meanwhile: the server has the whole request, and has answered.
  ASSERT_TRUE(server.WaitForRequests(1, 5));
  EXPECT_THAT(server.Requests().front(), HasSubstr(body));
  // The reply may reach the transport during this wait, yet the routine must not see it before a
  // frame runs.
  http_.WaitForActivity(5);
  EXPECT_TRUE(received_.responses.empty());
  harness_.Frames(1);
  ASSERT_EQ(received_.responses.size(), 1u);
  EXPECT_EQ(received_.responses.front().body, "done");
}

TEST_F(CurlTransportTest, ErrorStatusesFailWithTheirBody) {
  LoopbackServer server({Reply(404, "no such page"), Reply(500, "broken")});
  Start({.url = server.Url("/missing")});
  // The first response is awaited before the second request starts, because the server hands out
  // replies in the order of connections.
  RunUntil(1);
  Start({.url = server.Url("/broken")});
  RunUntil(2);
  for (const auto& [response, status, body] : {std::tuple{received_.responses[0], 404, "no such page"},
                                               std::tuple{received_.responses[1], 500, "broken"}}) {
    EXPECT_EQ(response.failure, HttpFailure::Status);
    EXPECT_EQ(response.statusCode, status);
    EXPECT_EQ(response.body, body);
    EXPECT_EQ(response.error, "HTTP status " + std::to_string(status));
  }
}

TEST_F(CurlTransportTest, RedirectsAreFollowedOnlyToHttp) {
  // Needs three connections: /first, the /next it redirects to, and /elsewhere. The server closes
  // after each reply, so following the redirect opens a new connection.
  LoopbackServer server(
      {"HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\n\r\n", Reply(200, "there"),
       "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n"});
  Start({.url = server.Url("/first")});
  RunUntil(1);
  EXPECT_TRUE(received_.responses[0].Ok()) << received_.responses[0].error;
  EXPECT_EQ(received_.responses[0].body, "there");
  EXPECT_THAT(server.Requests().at(1), ::testing::StartsWith("GET /next HTTP/1.1\r\n"));
  Start({.url = server.Url("/elsewhere")});
  RunUntil(2);
  EXPECT_EQ(received_.responses[1].failure, HttpFailure::Network);
  EXPECT_TRUE(received_.responses[1].body.empty());
}

TEST_F(CurlTransportTest, RefusedConnectionIsANetworkFailure) {
  std::string url;
  {
    // The inner block closes the listener before the request starts, which leaves a port where
    // nothing listens.
    LoopbackServer gone;
    url = gone.Url("/");
  }
  Start({.url = url});
  const HttpResponse& response = Only();
  EXPECT_EQ(response.failure, HttpFailure::Network);
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlTransportTest, SilentServerTimesOut) {
  // With no replies the kernel still completes the connection, so this exercises the wait for an
  // answer and not a failed connect.
  LoopbackServer silent;
  Start({.url = silent.Url("/"), .timeoutSeconds = 0.3});
  const HttpResponse& response = Only();
  EXPECT_EQ(response.failure, HttpFailure::Timeout);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(CurlTransportTest, StoppedRoutineCancelsItsTransferWithoutACompletion) {
  LoopbackServer silent;
  const RoutineHandle routine = Start({.url = silent.Url("/")});
  harness_.Frames(2);
  ASSERT_EQ(http_.ActiveCount(), 1u);
  fetcher_.StopRoutine(routine);
  // Gives the transport one frame to drop the transfer before the count must be zero.
  harness_.Frames(1);
  EXPECT_EQ(http_.ActiveCount(), 0u);
  EXPECT_TRUE(received_.responses.empty());
}

TEST_F(CurlTransportTest, ShuttingDownCancelsWaitingRequests) {
  LoopbackServer silent;
  Start({.url = silent.Url("/")});
  harness_.Frames(2);
  // Unlike a stopped routine, one that is still waiting when the transport goes does get a
  // response, marked Cancelled.
  Http::Reset();
  harness_.Frames(1);
  ASSERT_EQ(received_.responses.size(), 1u);
  EXPECT_EQ(received_.responses[0].failure, HttpFailure::Cancelled);
}

TEST_F(CurlTransportTest, StreamHandsOnBytesAsTheyArriveAndCompletesWithAnEmptyBody) {
  // No Content-Length is given, so the body lasts until the server closes the connection.
  LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\ndata: one\n\n"},
                        LoopbackServer::Last::StaysOpen);
  std::string streamed;
  HttpRequest request;
  request.url = server.Url("/events");
  request.timeoutSeconds = 0;
  request.onData = [&streamed](std::string_view bytes) { streamed += bytes; };
  Start(std::move(request));
  PumpUntil([&] { return streamed.size() >= 11; });
  EXPECT_EQ(streamed, "data: one\n\n");
  server.Push("data: two\r\n\r\n");
  // 24 is the 11 bytes of the first event plus the 13 of the second. Bytes are counted, not calls,
  // because TCP may split or join the pieces.
  PumpUntil([&] { return streamed.size() >= 24; });
  EXPECT_EQ(streamed, "data: one\n\ndata: two\r\n\r\n");
  EXPECT_TRUE(received_.responses.empty());

  server.Push("data: last\n\n");
  server.End();
  const HttpResponse& response = Only();
  EXPECT_TRUE(response.Ok()) << response.error;
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.body, "");
  EXPECT_EQ(streamed, "data: one\n\ndata: two\r\n\r\ndata: last\n\n");
}

TEST_F(CurlTransportTest, StreamRefusedWithAnErrorStatusKeepsItsBodyInTheResponse) {
  LoopbackServer server({Reply(503, "busy")});
  std::string streamed;
  HttpRequest request;
  request.url = server.Url("/events");
  request.onData = [&streamed](std::string_view bytes) { streamed += bytes; };
  Start(std::move(request));
  // The callback gets nothing for a 503, so the error text cannot be mistaken for stream data.
  const HttpResponse& response = Only();
  EXPECT_EQ(response.failure, HttpFailure::Status);
  EXPECT_EQ(response.body, "busy");
  EXPECT_EQ(streamed, "");
}

TEST_F(CurlTransportTest, AbandonedStreamIsCancelledAndHearsNothingMore) {
  LoopbackServer server({"HTTP/1.1 200 OK\r\n\r\nfirst"}, LoopbackServer::Last::StaysOpen);
  std::string streamed;
  HttpRequest request;
  request.url = server.Url("/events");
  request.timeoutSeconds = 0;
  request.onData = [&streamed](std::string_view bytes) { streamed += bytes; };
  const RoutineHandle routine = Start(std::move(request));
  PumpUntil([&] { return !streamed.empty(); });
  ASSERT_EQ(streamed, "first");
  fetcher_.StopRoutine(routine);
  server.Push("second");
  harness_.Frames(1);
  EXPECT_EQ(http_.ActiveCount(), 0u);
  // Up to 20 waits of 10 ms give the bytes of the late push time to arrive, so a transfer left
  // running would show up in streamed.
  for (int frame = 0; frame < 20; ++frame) {
    http_.WaitForActivity(0.01);
    harness_.Frames(1);
  }
  EXPECT_EQ(streamed, "first");
  EXPECT_TRUE(received_.responses.empty());
}

TEST_F(CurlTransportTest, ManyConcurrentRequestsAllComplete) {
  // Stays below the listen queue of 64, since the server answers one by one while the other
  // clients wait.
  constexpr int kCount = 20;
  std::vector<std::string> replies;
  for (int i = 0; i < kCount; ++i) {
    replies.push_back(Reply(200, "ok"));
  }
  LoopbackServer server(replies);
  for (int i = 0; i < kCount; ++i) {
    Start({.url = server.Url("/" + std::to_string(i))});
  }
  RunUntil(kCount);
  for (const HttpResponse& response : received_.responses) {
    EXPECT_TRUE(response.Ok()) << response.error;
    EXPECT_EQ(response.body, "ok");
  }
  EXPECT_EQ(server.Requests().size(), static_cast<std::size_t>(kCount));
  EXPECT_EQ(http_.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::net
