// SPDX-License-Identifier: MIT
// The whole client against the stand-in server on loopback: from the first frame of "_Splash" to "_Lobby"
// with a saved login (the start-up check, the hub connect, the login, the user connect), and a remote call's
// round trip once signed in. The frame loop spins without pacing, so the times are the client's and the
// network's, not a frame rate's; the CPU column is the program's own time. The last bench runs the round
// trip in the program's own frame loop instead, paced at 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/time/MachineClock.h"
#include "net/RpcController.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace {

standin::testing::StandInProcess& Server() {
  static standin::testing::StandInProcess server;
  if (!server.Running()) {
    standin::testing::LaunchOptions options;
    options.keepAliveTimeout = 600;
    options.lifetimeSeconds = 600;
    server.Start(options);
  }
  return server;
}

// One start of the client with the demo account's saved login, in a fresh data folder.
class Client {
 public:
  Client() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    engine::net::Reachability::SetProbe([] { return true; });
    ludo::LoginReqModel login;
    login.MobNo = "9876543210";
    login.Pin = "1234";
    ludo::PreferenceManager::SaveLoginCred(login);
  }
  ~Client() {
    engine::net::Http::Reset();
    engine::audio::Audio::Reset();
    engine::net::Reachability::SetProbe(nullptr);
    engine::storage::Storage::Close();
  }

  bool StartToLobby() {
    ludo::RegisterScreens(harness_.App(), Server().ClientSettings());
    harness_.App().LoadScreen(ludo::Constant::SCENE_SPLASH);
    return RunUntil([this] { return harness_.App().ActiveScreen() == ludo::Constant::SCENE_LOBBY; });
  }

  engine::App& App() { return harness_.App(); }
  engine::testing::UiHarness& Harness() { return harness_; }

  template <class Done>
  bool RunUntil(Done done) {
    const auto end = engine::MachineClock::now() + std::chrono::seconds(30);
    while (!done() && engine::MachineClock::now() < end) {
      harness_.FrameWithDelta(0.00005);
    }
    return done();
  }

 private:
  engine::testing::TemporaryFolder folder_;
  engine::audio::SilentAudio& audio_ =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  engine::testing::UiHarness harness_;
  engine::net::CurlTransport& http_ =
      engine::net::Http::Install(std::make_unique<engine::net::CurlTransport>());
};

void BM_StartToLobby(benchmark::State& state) {
  if (!Server().Running()) {
    state.SkipWithError("the stand-in did not start");
    return;
  }
  for (auto _ : state) {
    Client client;
    if (!client.StartToLobby()) {
      state.SkipWithError("the lobby never opened");
      break;
    }
  }
}
BENCHMARK(BM_StartToLobby)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_RemoteCallRoundTrip(benchmark::State& state) {
  Client client;
  if (!Server().Running() || !client.StartToLobby()) {
    state.SkipWithError("the lobby never opened");
    return;
  }
  long replies = 0;
  for (auto _ : state) {
    const long expected = replies + 1;
    ludo::RpcController::Instance.Get()->GetUserCoinBalance(
        [&replies](const ludo::UserCoinBalanceResModel&) { ++replies; });
    if (!client.RunUntil([&] { return replies == expected; })) {
      state.SkipWithError("no reply");
      break;
    }
  }
}
BENCHMARK(BM_RemoteCallRoundTrip)->Unit(benchmark::kMicrosecond);

// To a lobby home the player can use: its first requests answered and the data loader gone.
void BM_StartToUsableLobbyHome(benchmark::State& state) {
  if (!Server().Running()) {
    state.SkipWithError("the stand-in did not start");
    return;
  }
  for (auto _ : state) {
    Client client;
    const auto usable = [&client] {
      const engine::Object* loader = client.App().Find("SharedDialogs/DataLoaderDialog");
      return loader != nullptr && !loader->ActiveInHierarchy() &&
             ludo::PreferenceManager::GetGiftList().has_value();
    };
    if (!client.StartToLobby() || !client.RunUntil(usable)) {
      state.SkipWithError("the lobby home never became usable");
      break;
    }
  }
}
BENCHMARK(BM_StartToUsableLobbyHome)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// One frame of the lobby home at 60 frames a second, its spinner turning, headless.
void BM_LobbyHomeFrame(benchmark::State& state) {
  Client client;
  if (!Server().Running() || !client.StartToLobby()) {
    state.SkipWithError("the lobby never opened");
    return;
  }
  engine::testing::UiHarness& harness = client.Harness();
  for (auto _ : state) {
    harness.FrameWithDelta(1.0 / 60);
  }
}
BENCHMARK(BM_LobbyHomeFrame)->Unit(benchmark::kMicrosecond);

// The same call in the program's own loop at 60 frames a second. The tap lands between two frames, where
// the window's events are read; "frames" counts the frames run from the tap until the reply was handled.
void BM_AppLoopRemoteCallRoundTrip(benchmark::State& state) {
  Client client;
  if (!Server().Running() || !client.StartToLobby()) {
    state.SkipWithError("the lobby never opened");
    return;
  }
  constexpr long kFrameLimit = 600;
  const engine::Clock& clock = client.App().Clock();
  double frames = 0;
  for (auto _ : state) {
    std::uint64_t tappedAt = 0;
    std::optional<std::uint64_t> handledAt;
    ludo::RunFrames(client.App(), nullptr, [&](long frame) {
      if (frame == 0) {
        tappedAt = clock.FrameCount();
        ludo::RpcController::Instance.Get()->GetUserCoinBalance(
            [&](const ludo::UserCoinBalanceResModel&) { handledAt = clock.FrameCount(); });
      }
      return !handledAt && frame < kFrameLimit;
    });
    if (!handledAt) {
      state.SkipWithError("no reply");
      break;
    }
    frames += static_cast<double>(*handledAt - tappedAt);
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AppLoopRemoteCallRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

}  // namespace
