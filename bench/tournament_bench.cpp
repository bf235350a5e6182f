// SPDX-License-Identifier: MIT
// The tournament screens: an API round trip on loopback (the request enciphered and posted, the stand-in's
// answer from its fixtures, deciphered and dispatched to the slot), fifty live cards rebuilt from one reply,
// and a frame of the Live tab with fifty counting cards drawn headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Http.h"
#include "engine/render/Headless.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/time/MachineClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "lobby/tournament/TournamentDialogController.h"
#include "net/APIController.h"
#include "net/ServerManager.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace {

using engine::json::Json;

// Measures the tournament list at three depths: the full request over loopback, the rebuild of the
// cards from a reply held in memory, and a plain frame with the cards already there. The first
// drives the API controller against a real server process; the other two share a screen fixture
// that hands the controller a ready reply, so no network time enters. All three rest on one guard
// for the process-wide log, storage and audio, which must be created first and destroyed last.
constexpr int kCards = 50;

// The store, silent audio and no log lines for the bench's life.
class Quiet {
 public:
  // The old sink is kept from the first initialiser on, so the set-up calls in the body are
  // already silent.
  Quiet() : previous_(engine::SetLogSink([](engine::LogLevel, std::string_view) {})) {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
    ludo::PreferenceManager::InitDefaultSetting();
    ludo::PreferenceManager::SetUserProfile(R"({"UserId":"1001","UName":"Demo Player","Guid":"g"})");
  }
  // The body runs before the members are destroyed, so storage is closed while its folder still
  // exists.
  ~Quiet() {
    engine::audio::Audio::Reset();
    engine::storage::Storage::Close();
    engine::SetLogSink(previous_);
  }

 private:
  engine::LogSink previous_;
  engine::testing::TemporaryFolder folder_;
};

void BM_TournamentApiRoundTrip(benchmark::State& state) {
  Quiet quiet;
  standin::testing::StandInProcess server;
  standin::testing::LaunchOptions options;
  options.keepAliveTimeout = 600;
  if (!server.Start(options)) {
    state.SkipWithError("the stand-in did not start");
    return;
  }
  {
    // The inner block ends the harness before the server process and the guard go away.
    engine::testing::Harness harness;
    engine::net::Http::Install(std::make_unique<engine::net::CurlTransport>());
    ludo::BuildServerManager(server.ClientSettings());
    ludo::APIController& api = ludo::BuildAPIController();
    harness.Frames(1);
    for (auto _ : state) {
      bool answered = false;
      // The flag is set just for a reply that carries a list. An answer without one leaves the
      // loop waiting until the ten-second limit and ends as "no reply".
      api.GetLiveTournamentList([&answered](const auto& list) { answered = list.has_value(); });
      const auto end = engine::MachineClock::now() + std::chrono::seconds(10);
      while (!answered && engine::MachineClock::now() < end) {
        // The tiny step makes the loop poll as fast as the machine allows while app time hardly
        // moves: 20,000 of these frames add up to one second.
        harness.FrameWithDelta(0.00005);
      }
      if (!answered) {
        state.SkipWithError("no reply");
        break;
      }
    }
    engine::net::Http::Reset();
  }
}
BENCHMARK(BM_TournamentApiRoundTrip)->Unit(benchmark::kMicrosecond);

// Varies the cards by index. Against a current time of 10:00, even cards started at 9:00 and odd
// ones start at 12:00, while all end 25 h 2 min 3 s later. Card 7 has a prize pool of 7000, 7 of
// 100 entries, MaxEntry 1 and IsTop false.
Json FiftyLive() {
  Json list = Json::array();
  for (int i = 0; i < kCards; ++i) {
    list.push_back({{"TId", "T" + std::to_string(i)},
                    {"PrizePool", 1000 * i},
                    {"TotalEntries", 100},
                    {"Entries", i},
                    {"Prize", 100 * i},
                    {"MaxEntry", i % 3},
                    {"EndTime", "2026-12-28T11:02:03"},
                    {"StartTime", i % 2 == 0 ? "2026-12-27T09:00:00" : "2026-12-27T12:00:00"},
                    {"CurrentTime", "2026-12-27T10:00:00"},
                    {"IsTop", i % 4 == 0},
                    {"EntryFee", 10},
                    {"AssuredWinners", 40}});
  }
  return list;
}

// The lobby's tournament screen on a canvas, open on the Live tab.
class LiveTab {
 public:
  LiveTab() {
    engine::Screen::Current().SetSize(1080, 1920);
    ludo::BuildAudioManager();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    screen_ = &ludo::BuildTournamentDialog(canvas);
    api_ = &ludo::BuildAPIController();
    // A frame runs between building the dialog and InitDialog, and another after it, so the screen
    // has been through its first frames before a reply comes.
    harness_.Frames(1);
    screen_->InitDialog();
    harness_.Frames(1);
    reply_.Type = ludo::RequestType::API;
    reply_.Method = std::string(ludo::ApiMethod::GET_LIVE_TOURNAMENT_LIST);
    reply_.Status = true;
    reply_.Data = FiftyLive();
  }
  // Keeps the order of a real exchange: the tab asks first, then the prepared reply is dispatched
  // by its Method as if it had just arrived.
  void Reply() {
    screen_->TournamentLiveData.Get()->GetData();
    api_->ApiResponse(reply_);
  }
  std::size_t Cards() const { return screen_->TournamentLiveData.Get()->CardCount(); }
  engine::testing::Harness& Harness() { return harness_; }

 private:
  // Declared first, so it is constructed before the constructor body builds the scene and is
  // destroyed after the other members. The two pointers below do not own what they point to.
  engine::testing::Harness harness_;
  ludo::TournamentDialogController* screen_ = nullptr;
  ludo::APIController* api_ = nullptr;
  ludo::BaseDataModel reply_;
};

void BM_FiftyLiveCardsRebuilt(benchmark::State& state) {
  Quiet quiet;
  LiveTab tab;
  for (auto _ : state) {
    tab.Reply();
    // The old cards go at the frame's end.
    tab.Harness().Frames(1);
  }
  // Read after the last rebuild; 50 means that each entry of the reply gave one card.
  state.counters["cards"] = static_cast<double>(tab.Cards());
}
BENCHMARK(BM_FiftyLiveCardsRebuilt)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FrameWithFiftyCountingCards(benchmark::State& state) {
  Quiet quiet;
  LiveTab tab;
  tab.Reply();
  // These frames take the building and first layout of the cards out of the timing, leaving the
  // steady cost per frame.
  tab.Harness().Frames(2);
  engine::render::Headless headless;
  for (auto _ : state) {
    tab.Harness().Frames(1);
    headless.Draw();
  }
  state.counters["cards"] = static_cast<double>(tab.Cards());
}
BENCHMARK(BM_FrameWithFiftyCountingCards)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
