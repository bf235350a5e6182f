// SPDX-License-Identifier: MIT
// The control interface's hooks as a test sees them through StandInProcess, and the HTTP API channel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/models/GameModels.h"
#include "core/models/TournamentModels.h"
#include "engine/json/Codec.h"
#include "net/Encrypt.h"
#include "net/HubModels.h"
#include "tests/tools/standin/RecordShape.h"
#include "tests/tools/standin/WireClient.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {
namespace {

using engine::json::Json;

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchOptions options;
    options.connectionTimeout = 5;
    ASSERT_TRUE(server_.Start(options));
    ASSERT_TRUE(client_.emplace(server_).Open());
  }

  // An RPC envelope whose echo carries `actionCode`.
  void Rpc(int actionCode) {
    ludo::BaseDataModel request;
    request.Method = "Ping";
    request.ActionCode = actionCode;
    client_->Invoke("OnRequestEvent", engine::json::ToJson(request));
  }

  // The method of the next call and, for an EventResponse, its ActionCode.
  std::string Next() {
    const std::optional<WireClient::Call> call = client_->NextCall();
    if (!call) {
      // Returned as text so that a call that never came fails the comparison with a readable
      // value, instead of an empty optional being dereferenced.
      return "(none)";
    }
    return call->method == "EventResponse"
               ? call->method + " " + std::to_string(call->record.value("ActionCode", 0))
               : call->method;
  }

  // Marks a point in the client's queue: pushes skip the reply gate.
  void Marker() { ASSERT_EQ(server_.PushArguments("Marker", Json::array(), client_->Id()), 1); }

  StandInProcess server_;
  // Optional because a WireClient is built from a server that is already running, so SetUp fills
  // it after Start. It is declared after server_ and therefore destroyed before it.
  std::optional<WireClient> client_;
};

TEST_F(ControlTest, HeldRepliesWaitAndGoOutInOrderOnRelease) {
  ASSERT_TRUE(server_.HoldReplies());
  Rpc(1);
  Rpc(2);
  // The number is an index from 0, so 1 waits for the second call.
  ASSERT_TRUE(server_.WaitForReceived("OnRequestEvent", 1));
  // Both calls are in; their replies are made on the loop's next turns, then held.
  ASSERT_TRUE(
      WaitUntil([&] { return server_.Control("GET", "/status").value_or(Json())["replies"]["held"] == 2; }));
  // The marker is pushed once both replies are known to be held. A reply that had slipped through
  // would be ahead of it in the queue, and the next check would read that instead.
  Marker();
  EXPECT_EQ(Next(), "Marker");
  EXPECT_EQ(server_.ReleaseReplies(), 2);
  EXPECT_EQ(Next(), "EventResponse 1");
  EXPECT_EQ(Next(), "EventResponse 2");
}

TEST_F(ControlTest, DroppedRepliesNeverComeAndDelayedOnesComeAfterLaterPushes) {
  // Uses up one reply: of the two calls that follow, the first loses its answer and the second
  // keeps it. Reading 2 straight away shows that 1 was never queued.
  ASSERT_TRUE(server_.DropReplies(1));
  Rpc(1);
  Rpc(2);
  EXPECT_EQ(Next(), "EventResponse 2");

  ASSERT_TRUE(server_.DelayReplies(1000));
  Rpc(3);
  // Index 2 is the third call of this test. Without this wait the marker could be pushed before
  // the request had even arrived, and its coming first would prove nothing about the delay.
  ASSERT_TRUE(server_.WaitForReceived("OnRequestEvent", 2));
  Marker();
  EXPECT_EQ(Next(), "Marker");
  EXPECT_EQ(Next(), "EventResponse 3");
}

TEST_F(ControlTest, PushesGoToOneConnectionOrEveryConnectedOne) {
  WireClient other(server_);
  ASSERT_TRUE(other.Open());
  ludo::BaseDataModel envelope;
  envelope.Type = ludo::RequestType::GLOBAL;
  envelope.Method = "Maintenance";
  // With no connection id the push goes to all connections, and the result is how many it reached:
  // client_ and other.
  EXPECT_EQ(server_.Push("GlobalEventResponse", engine::json::ToJson(envelope)), 2);
  for (WireClient* client : {&*client_, &other}) {
    const std::optional<WireClient::Call> call = client->NextCall();
    ASSERT_TRUE(call);
    EXPECT_EQ(call->method, "GlobalEventResponse");
    EXPECT_EQ(call->record, engine::json::ToJson(envelope));
  }
  EXPECT_EQ(server_.PushArguments("Only", Json::array({1}), other.Id()), 1);
  EXPECT_EQ(other.NextInvocation().value_or(Json()), Json({{"H", "Event"}, {"M", "Only"}, {"A", {1}}}));
  // An id that is not connected gives an empty result. A returned 0 would fail here, because an
  // optional holding 0 still counts as true.
  EXPECT_FALSE(server_.PushArguments("Nobody", Json::array(), "8d6f5c1a-3b2e-4f7d-9a10-5e4c3b2a1f00"));
}

TEST_F(ControlTest, ABurstArrivesWholeAndInOrderWithEachCallsIndex) {
  // Each call gets its index added behind the given arguments, so ["x"] arrives as ["x", 0] up to
  // ["x", 39]. A lost, doubled or swapped call shows as a wrong number.
  ASSERT_TRUE(server_.PushBurst("Tick", Json::array({"x"}), 40, 2000));
  for (int i = 0; i < 40; ++i) {
    // An assertion that stops the test: after one gap all later indexes would be off as well and
    // just repeat the failure.
    ASSERT_EQ(client_->NextInvocation().value_or(Json()),
              Json({{"H", "Event"}, {"M", "Tick"}, {"A", {"x", i}}}))
        << i;
  }
  // A burst of no calls is refused.
  EXPECT_FALSE(server_.PushBurst("Tick", Json::array(), 0, 10));
}

TEST(ControlCloseTest, ClosingConnectionsEndsPollsUntilTheClientReconnects) {
  struct Case {
    DropMode mode;
    // The held poll's and the next poll's answer: a frame with the reconnect hint, or nothing (it broke
    // off).
    bool hint;
  };
  for (const Case& c : {Case{DropMode::Reconnect, true}, Case{DropMode::Cut, false}}) {
    StandInProcess server;
    LaunchOptions options;
    options.connectionTimeout = 30;
    ASSERT_TRUE(server.Start(options));
    WireClient client(server);
    ASSERT_TRUE(client.Open());
    std::optional<Json> held;
    // The poll blocks until the server answers or breaks it off, so it needs its own thread. That
    // thread writes held, which may be read only after the join below.
    std::thread poller([&] { held = client.Poll(); });
    // Waits until the server counts 2 channels for the connection, the sign that the poll has
    // arrived. Closing earlier could find no held poll to end.
    ASSERT_TRUE(WaitUntil([&] {
      const Json list = server.Connections().value_or(Json::object()).value("connections", Json::array());
      return !list.empty() && list[0].value("channels", 0) == 2;
    }));
    EXPECT_EQ(server.CloseConnections(c.mode), 1);
    // No push is made before this, so it is the close that has to end the poll.
    poller.join();
    EXPECT_EQ(server.Connections().value_or(Json())["connections"], Json::array());
    // A forgotten connection's next poll ends the same way (it may have been between two polls).
    for (const std::optional<Json>& frame : {held, client.Poll()}) {
      // The loop's first frame is from the poll that was held during the close, the second from
      // one sent afterwards. Reconnect must give a frame both times, Cut must give none.
      ASSERT_EQ(frame.has_value(), c.hint);
      if (c.hint) {
        EXPECT_EQ(frame->value("T", 0), 1);
        EXPECT_EQ(frame->value("M", Json()), Json::array());
      }
    }
    // Its /reconnect is taken and reads what came since.
    ASSERT_EQ(server.PushArguments("AfterTheDrop", Json::array(), client.Id()), 1);
    ASSERT_TRUE(client.Poll("/reconnect"));
    EXPECT_EQ(client.NextInvocation().value_or(Json()).value("M", ""), "AfterTheDrop");
    ASSERT_EQ(server.PushArguments("Again", Json::array(), client.Id()), 1);
    EXPECT_EQ(client.NextInvocation().value_or(Json()).value("M", ""), "Again") << "polls are answered again";
  }
}

TEST_F(ControlTest, AStoppedListenerRefusesAndStartsAgainOnTheSamePortWithItsConnections) {
  // Kept for the comparison after the restart of the listener: clients go on using the old
  // address, so the port must not change.
  const int port = server_.Port();
  ASSERT_TRUE(server_.StopListener());
  EXPECT_EQ(WireClient(server_).Get("/negotiate").status, 0);
  // The control port is separate from the public one and goes on answering while that is stopped.
  EXPECT_EQ(server_.Control("GET", "/status").value_or(Json())["listening"], false);
  ASSERT_TRUE(server_.StartListener());
  EXPECT_EQ(server_.Control("GET", "/status").value_or(Json())["port"], port);
  WireClient fresh(server_);
  EXPECT_TRUE(fresh.Open());
  // The connection made before the stop is still known.
  Rpc(8);
  // client_ did not open again, so an echo here shows that stopping the listener did not make the
  // server forget the connection.
  EXPECT_EQ(Next(), "EventResponse 8");
}

TEST_F(ControlTest, TheProcessRestartsOnTheSamePortsAndStopsCleanly) {
  const int port = server_.Port();
  const int controlPort = server_.ControlPort();
  ASSERT_TRUE(server_.Restart());
  EXPECT_EQ(server_.Port(), port);
  EXPECT_EQ(server_.ControlPort(), controlPort);
  // Opens a new client, since client_ was connected to the process that the restart ended.
  EXPECT_TRUE(WireClient(server_).Open());
  EXPECT_TRUE(server_.Stop());
  EXPECT_FALSE(server_.Running());
}

TEST_F(ControlTest, BadControlRequestsAreRefusedWithAReason) {
  // Posts directly because Control just gives an empty result for a refusal, while this test needs
  // the status and the reason in the body.
  httplib::Client http("127.0.0.1", server_.ControlPort());
  struct Case {
    std::string path;
    std::string body;
    int status;
  };
  // Unusable bodies get 400, among them one with both args and record. 404 is for an unknown path
  // and for an index under which no request is held.
  for (const Case& c :
       {Case{"/push", R"({"args":[]})", 400}, Case{"/push", R"({"method":"M","args":{}})", 400},
        Case{"/push", R"({"method":"M","args":[],"record":{}})", 400},
        Case{"/replies/delay", R"({"ms":-1})", 400},
        Case{"/script/api", R"({"method":"M","status":42})", 400},
        Case{"/script/api", R"({"method":"M","wrongKey":1})", 400},
        Case{"/api/release", R"({"index":7})", 404}, Case{"/push", "not json", 400},
        Case{"/nowhere", "{}", 404}}) {
    const httplib::Result result = http.Post(c.path.c_str(), c.body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << c.path << " " << c.body;
    EXPECT_TRUE(engine::json::Parse(result->body).value_or(Json()).contains("error")) << c.path;
  }
}

// The API channel on the public port, at the path of APIBaseURL.
class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start()); }

  // To `server`, server_ when none is given.
  httplib::Result Post(const std::string& form, const std::string& path = "/api/",
                       const StandInProcess* server = nullptr) {
    // A null server means the fixture's own; the tournament test passes a second process instead.
    httplib::Client http("127.0.0.1", (server != nullptr ? *server : server_).Port());
    return http.Post(path, form, "application/x-www-form-urlencoded");
  }
  // Encrypts the dumped JSON under the API key. The result still needs Escape before it goes into
  // a form, where a bare "+" would be read as a space.
  std::string Sealed(const Json& json) {
    return ludo::Encrypt::ToEncrypt(engine::json::Dump(json), server_.Settings().APIKey).value_or("");
  }
  // The envelope in a reply body.
  ludo::BaseDataModel Opened(const std::string& body) {
    // Undoes Sealed in three steps: the body to its outer model, Data decrypted, the plain text to
    // an envelope. A step that fails falls back to an empty value, so a bad reply ends as a
    // default envelope and fails the caller's comparison.
    const auto reply = engine::json::Read<ludo::ApiDataModel>(body).value_or(ludo::ApiDataModel{});
    const std::optional<std::string> plain =
        ludo::Encrypt::ToDecrypt(engine::json::AsString(reply.Data), server_.Settings().APIKey);
    return engine::json::Read<ludo::BaseDataModel>(plain.value_or("")).value_or(ludo::BaseDataModel{});
  }

  StandInProcess server_;
};

TEST_F(ApiTest, EchoesTheEnvelopeWithStatusTrueOrAnswersTheScript) {
  ludo::BaseDataModel request;
  request.Type = ludo::RequestType::API;
  request.Method = "GetProfile";
  request.Data = Json{{"MobNo", "9800000000"}};
  httplib::Result result = Post("Data=" + Escape(Sealed(engine::json::ToJson(request))));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  // The expected echo is the request itself with just Status changed, so a member lost or altered
  // on the way fails the comparison.
  ludo::BaseDataModel echo = request;
  echo.Status = true;
  EXPECT_EQ(engine::json::ToJson(Opened(result->body)), engine::json::ToJson(echo));

  // The script sets nothing but Message. Method and Type in the reply must then be filled in by
  // the server from the request, which the checks below rely on.
  ludo::BaseDataModel scripted;
  scripted.Message = "Profile not found";
  ASSERT_TRUE(server_.ScriptApi("GetProfile", scripted, 200));
  result = Post("Data=" + Escape(Sealed(engine::json::ToJson(request))));
  ASSERT_TRUE(result);
  const ludo::BaseDataModel reply = Opened(result->body);
  EXPECT_EQ(reply.Message, "Profile not found");
  EXPECT_EQ(reply.Method, "GetProfile");
  EXPECT_EQ(reply.Type, ludo::RequestType::API);

  // Without a reply the script answers with the bare status: 503 and an empty body, not a sealed
  // envelope.
  ASSERT_TRUE(server_.ScriptApi("GetProfile", std::nullopt, 503));
  result = Post("Data=" + Escape(Sealed(engine::json::ToJson(request))));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 503);
  EXPECT_EQ(result->body, "");
  ASSERT_TRUE(server_.ClearApiScript("GetProfile"));
  EXPECT_EQ(Post("Data=" + Escape(Sealed(engine::json::ToJson(request))))->status, 200);

  // API calls are recorded under the envelope's Method and already decrypted, so the fields inside
  // Data can be read directly.
  const std::optional<ReceivedCall> received = server_.WaitForReceived("GetProfile");
  ASSERT_TRUE(received);
  EXPECT_EQ(received->channel, "api");
  EXPECT_EQ(received->json["Data"]["MobNo"], "9800000000");
}

TEST_F(ApiTest, AWrongKeyAnswersWhatItWouldUnderAnotherKey) {
  ludo::BaseDataModel request;
  request.Type = ludo::RequestType::API;
  request.Method = "GetProfile";
  const std::string form = "Data=" + Escape(Sealed(engine::json::ToJson(request)));
  ludo::BaseDataModel scripted;
  scripted.Message = "Profile not found";
  // The usual answer, then a script's, each under the other key.
  for (const std::optional<ludo::BaseDataModel>& reply : {std::optional<ludo::BaseDataModel>(), {scripted}}) {
    // The first round has no reply and goes through ScriptApiWrongKey. The second needs a reply
    // together with wrongKey, so it sends the control request itself.
    if (reply) {
      ASSERT_TRUE(server_.Control(
          "POST", "/script/api",
          {{"method", "GetProfile"}, {"reply", engine::json::ToJson(*reply)}, {"wrongKey", true}}));
    } else {
      ASSERT_TRUE(server_.ScriptApiWrongKey("GetProfile"));
    }
    const httplib::Result result = Post(form);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const auto body = engine::json::Read<ludo::ApiDataModel>(result->body);
    ASSERT_TRUE(body && body->Data) << result->body;
    const std::optional<std::string> plain = ludo::Encrypt::ToDecrypt(*body->Data, server_.Settings().APIKey);
    // Decrypting with the wrong key may fail or may yield meaningless text. Either passes, as long
    // as no envelope can be read from it.
    EXPECT_FALSE(plain && engine::json::Read<ludo::BaseDataModel>(*plain)) << "readable under the API key";
  }
  ASSERT_TRUE(server_.ClearApiScript("GetProfile"));
  EXPECT_TRUE(Opened(Post(form)->body).Status);
}

// Requests sent from their own threads while the gate holds, numbered as asked; each one's status, 0 until
// it is answered.
class ApiGateTest : public ApiTest {
 protected:
  // Joins what a failed assertion left behind, since destroying a joinable std::thread ends the
  // whole program. Threads never started or already joined by Answer are skipped. A request that
  // is still held here ends at the latest by its ten-second read timeout.
  ~ApiGateTest() override {
    for (std::thread& thread : threads_) {
      if (thread.joinable()) {
        thread.join();
      }
    }
  }
  void Ask(std::string_view method) {
    ludo::BaseDataModel request;
    request.Method = std::string(method);
    const std::string form = "Data=" + Escape(Sealed(engine::json::ToJson(request)));
    // The slot is picked on the test's thread, before asked_ moves on, so the new thread never
    // touches asked_. There is room for three requests; at() throws on a fourth.
    std::atomic<int>& answer = answers_.at(asked_);
    // form is copied because it is gone when Ask returns. answer can be a reference, since the
    // array outlives the threads that the destructor joins.
    threads_.at(asked_++) = std::thread([this, form, &answer] {
      httplib::Client http("127.0.0.1", server_.Port());
      http.set_read_timeout(std::chrono::seconds(10));
      const httplib::Result result = http.Post("/api/", form, "application/x-www-form-urlencoded");
      // -1 means the request ended with no HTTP answer, which keeps it apart from the 0 of one
      // that is still waiting.
      answer = result ? result->status : -1;
    });
  }
  // The status the request got, once it has one.
  int Answer(std::size_t number) {
    // Blocks until the request is over. It can be called once for each number, because joining the
    // same thread twice throws.
    threads_.at(number).join();
    return answers_[number];
  }
  // The held requests' indexes by arrival, once `count` are held.
  std::vector<std::uint64_t> Held(std::size_t count) {
    std::vector<std::uint64_t> indexes;
    for (const HeldApiCall& call : server_.WaitForHeldApi(count)) {
      indexes.push_back(call.index);
    }
    return indexes;
  }

  std::array<std::thread, 3> threads_;
  std::size_t asked_ = 0;
  // Atomic because a request's thread writes its entry while the test may read it without joining.
  std::array<std::atomic<int>, 3> answers_{};
};

TEST_F(ApiGateTest, HeldRequestsAreAnsweredOneByOneInTheOrderReleased) {
  ASSERT_TRUE(server_.HoldApi());
  Ask("First");
  // The first request must be held before the second is sent; otherwise the two threads could
  // arrive in either order and the indexes would not match their numbers.
  ASSERT_EQ(Held(1).size(), 1U);
  Ask("Second");
  const std::vector<std::uint64_t> held = Held(2);
  ASSERT_EQ(held.size(), 2U);
  EXPECT_EQ(server_.HeldApi()[1].method, "Second");
  ASSERT_TRUE(server_.ReleaseApi(held[1]));
  EXPECT_EQ(Answer(1), 200);
  // Read directly and not through Answer, which would block: this request has not been released
  // yet.
  EXPECT_EQ(answers_[0], 0) << "the first still waits";
  EXPECT_FALSE(server_.ReleaseApi(held[1])) << "answered already";
  ASSERT_TRUE(server_.ReleaseApi(held[0]));
  EXPECT_EQ(Answer(0), 200);

  Ask("Third");
  // The two earlier requests are gone from the list, and the gate still holds new ones after
  // single releases.
  ASSERT_EQ(Held(1).size(), 1U);
  EXPECT_EQ(server_.ReleaseAllApi(), 1);
  EXPECT_EQ(Answer(2), 200);
  const std::optional<Json> status = server_.Control("GET", "/status");
  ASSERT_TRUE(status);
  // Releasing all also ends the holding, whereas releasing one by one left it on.
  EXPECT_EQ((*status)["api"], Json({{"holding", false}, {"held", Json::array()}}));
}

TEST_F(ApiGateTest, AStoppedPortLetsItsHeldRequestsGoAndTheProcessStops) {
  ASSERT_TRUE(server_.HoldApi());
  Ask("First");
  ASSERT_EQ(Held(1).size(), 1U);
  ASSERT_TRUE(server_.StopListener());
  // Nothing released the request; stopping the port has to end it. The value may be an error
  // status or -1, just not a normal answer.
  EXPECT_NE(Answer(0), 200);
  EXPECT_TRUE(server_.HeldApi().empty());
  ASSERT_TRUE(server_.StartListener());
  Ask("Second");
  // The hold belongs to the server and not to the listener, so it outlives the stop and start.
  ASSERT_EQ(Held(1).size(), 1U) << "holding goes on";
  EXPECT_TRUE(server_.Stop()) << "the process ends with a request held";
}

TEST_F(ApiTest, UnreadableRequestsGetAClearError) {
  // A proper envelope sealed under the game server's key: for the API it must look just as
  // unreadable as "***" and give the same reason.
  const std::string hubSealed =
      ludo::Encrypt::ToEncrypt(R"({"Method":"X"})", server_.Settings().GameServerKey).value_or("");
  struct Case {
    std::string form;
    std::string reason;
  };
  // The reason tells how far the request got: no Data field, Data that does not decrypt, or Data
  // that decrypts to something other than an envelope. "just text" is sealed as a JSON string, so
  // it parses but is no object.
  for (const Case& c : {
           Case{"Other=1", "Bad request: no Data field in the form"},
           Case{"Data=" + Escape("***"), "Bad request: the Data field does not decrypt under the API key"},
           Case{"Data=" + Escape(hubSealed),
                "Bad request: the Data field does not decrypt under the API key"},
           Case{"Data=" + Escape(Sealed("just text")),
                "Bad request: the Data field is not an envelope under the API key"},
       }) {
    const httplib::Result result = Post(c.form);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << c.form;
    EXPECT_EQ(result->body, c.reason);
  }
  httplib::Client http("127.0.0.1", server_.Port());
  EXPECT_EQ(http.Get("/api/")->status, 405);
}

// The tournament API's fixtures at the path of TournamentAPIURL, by method and by the request's Tid.
TEST_F(ApiTest, TheTournamentApiAnswersItsRecordsByTournament) {
  // A second process, because tournamentServer has to be set before the start. Sealed and Opened
  // still use the key of server_, so both processes must have the same API key.
  StandInProcess api;
  LaunchOptions options;
  options.tournamentServer = "127.0.0.1:6100";
  ASSERT_TRUE(api.Start(options));
  const std::string path = "/tournament/";
  const auto ask = [&](std::string_view method, Json data) {
    ludo::BaseDataModel request;
    request.Type = ludo::RequestType::API;
    request.Method = std::string(method);
    request.Data = std::move(data);
    const httplib::Result result = Post("Data=" + Escape(Sealed(engine::json::ToJson(request))), path, &api);
    // A failed request is reported here with its method, and the caller gets a default envelope to
    // go on with.
    EXPECT_TRUE(result && result->status == 200) << method;
    return result ? Opened(result->body) : ludo::BaseDataModel{};
  };
  const Json user{{"UserId", "1001"}, {"Guid", "g"}};
  const auto forTournament = [&](std::string_view tid, std::string_view live) {
    Json data = user;
    data["IsLive"] = std::string(live);
    data["Tid"] = std::string(tid);
    return data;
  };
  // A size of 0 means that the number of records is not checked; the lists name the count they
  // expect.
  const struct {
    std::string_view method;
    Json data;
    std::string (*shape)(const Json&);
    std::size_t size;
  } cases[] = {
      {"livetournamentlist", user, Shape<ludo::TournamentLiveDataModel>, 3},
      {"completedtournamentlist", user, Shape<ludo::TournamentCompletedDataModel>, 2},
      {"tournamentdetails", forTournament("T100", "True"), Shape<ludo::TournamentDetailsModel>, 0},
      {"tournamentdetails", forTournament("C900", "False"), Shape<ludo::TournamentDetailsModel>, 0},
      {"tournamentwinninglist", forTournament("T100", "True"), Shape<ludo::TournamentWinningsDataModel>, 3},
      {"tournamentleaderboardlist", forTournament("C900", "False"), Shape<ludo::TournamentLeaderboardModel>,
       0},
      {"jointournament", forTournament("T100", "True"), Shape<ludo::CurrentGameDataModel>, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + engine::json::Dump(c.data));
    const ludo::BaseDataModel reply = ask(c.method, c.data);
    EXPECT_TRUE(reply.Status);
    EXPECT_EQ(reply.Method, c.method);
    EXPECT_EQ(c.shape(reply.Data), "");
    if (c.size > 0) {
      EXPECT_EQ(reply.Data.size(), c.size);
    }
  }
  // The address given in the launch options comes back in the join reply.
  EXPECT_EQ(ask("jointournament", forTournament("T100", "True")).Data["PluginUrl"], "127.0.0.1:6100");
  // A refused join is still HTTP 200, as ask expects; the refusal is in the envelope's Status and
  // Message.
  const ludo::BaseDataModel full = ask("jointournament", forTournament("T300", "True"));
  EXPECT_FALSE(full.Status);
  EXPECT_EQ(full.Message, "Full");
  // The same tournament answered in the table with IsLive "False", so the reply depends on that
  // field as well as on Tid.
  EXPECT_FALSE(ask("tournamentdetails", forTournament("C900", "True")).Status)
      << "a completed one asked live";
}

}  // namespace
}  // namespace standin::testing
