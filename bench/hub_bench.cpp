// SPDX-License-Identifier: MIT
// The hub client against the stand-in server on loopback: a round trip (client invocation, the stand-in's
// reply, the client's handler), and server-invoked calls at 5,000 a second, counted for loss. The frame
// loop spins without pacing, so the times are the client's and the network's, not a frame rate's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/hub/ClassicHubConnection.h"
#include "engine/json/Codec.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"
#include "engine/time/MachineClock.h"
#include "net/Encrypt.h"
#include "net/HubModels.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace {

using engine::hub::ConnectionState;
using engine::hub::TransportKind;
using engine::json::Json;

// One connected client and its stand-in.
class HubPeer {
 public:
  explicit HubPeer(TransportKind transport) {
    standin::testing::LaunchOptions options;
    options.keepAliveTimeout = 600;
    options.disconnectTimeout = 600;
    options.connectionTimeout = 600;
    ok_ = server_.Start(options);
    hub_ = std::make_unique<engine::hub::ClassicHubConnection>(
        engine::hub::HubOptions{.url = server_.Url("//signalr"), .hub = "Event", .transport = transport});
    hub_->Open();
    ok_ = ok_ && RunUntil([this] { return hub_->State() == ConnectionState::Connected; });
  }
  ~HubPeer() {
    hub_.reset();
    engine::net::Http::Reset();
  }

  bool Ok() const { return ok_; }
  engine::hub::HubConnection& Hub() { return *hub_; }
  standin::testing::StandInProcess& Server() { return server_; }

  // Frames of 50 microseconds of clock time until `done`, for at most `seconds` of real time.
  template <class Done>
  bool RunUntil(Done done, std::chrono::seconds seconds = std::chrono::seconds(30)) {
    const auto end = engine::MachineClock::now() + seconds;
    while (!done() && engine::MachineClock::now() < end) {
      harness_.FrameWithDelta(0.00005);
    }
    return done();
  }

 private:
  standin::testing::StandInProcess server_;
  engine::testing::Harness harness_;
  engine::net::CurlTransport& http_ =
      engine::net::Http::Install(std::make_unique<engine::net::CurlTransport>());
  std::unique_ptr<engine::hub::HubConnection> hub_;
  bool ok_ = false;
};

TransportKind Transport(const benchmark::State& state) {
  return state.range(0) == 0 ? TransportKind::ServerSentEvents : TransportKind::LongPolling;
}

void BM_HubRoundTrip(benchmark::State& state) {
  HubPeer peer(Transport(state));
  if (!peer.Ok()) {
    state.SkipWithError("the stand-in did not connect");
    return;
  }
  ludo::Actor actor;
  actor.UserId = "7";
  const std::string sealed =
      *ludo::Encrypt::ToEncrypt(engine::json::Write(actor), peer.Server().Settings().GameServerKey);
  long replies = 0;
  peer.Hub().On("OnConnectUser", [&replies](const Json&) { ++replies; });
  long sent = 0;
  for (auto _ : state) {
    peer.Hub().Invoke("ConnectUser", Json::array({sealed}));
    ++sent;
    if (!peer.RunUntil([&] { return replies == sent; })) {
      state.SkipWithError("no reply");
      break;
    }
  }
}
BENCHMARK(BM_HubRoundTrip)->Arg(0)->Arg(1)->ArgName("longPolling")->Unit(benchmark::kMicrosecond);

// A second of server calls at 5,000 a second; "lost" counts calls that never arrived, "disordered" those
// that came out of order.
void BM_HubServerCallsAt5000PerSecond(benchmark::State& state) {
  constexpr int kCalls = 5000;
  HubPeer peer(Transport(state));
  if (!peer.Ok()) {
    state.SkipWithError("the stand-in did not connect");
    return;
  }
  long received = 0;
  long disordered = 0;
  peer.Hub().On("EventResponse", [&](const Json& arguments) {
    disordered += arguments.at(1) == received ? 0 : 1;
    ++received;
  });
  long lost = 0;
  for (auto _ : state) {
    received = 0;
    if (!peer.Server().PushBurst("EventResponse", Json::array({"payload"}), kCalls, kCalls)) {
      state.SkipWithError("the stand-in refused the burst");
      break;
    }
    peer.RunUntil([&] { return received == kCalls; }, std::chrono::seconds(10));
    lost += kCalls - received;
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
  state.counters["lost"] = static_cast<double>(lost);
  state.counters["disordered"] = static_cast<double>(disordered);
}
BENCHMARK(BM_HubServerCallsAt5000PerSecond)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("longPolling")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
