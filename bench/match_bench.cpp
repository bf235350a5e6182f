// SPDX-License-Identifier: MIT
// A whole four-seat computer match on the virtual clock at 60 frames a second, animations included: from the
// screen's first frame to the result. The CPU column is the time the match costs the program (drawing the
// frames is the renderer's, measured in render_bench).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/Screen.h"
#include "match/GameScreen.h"
#include "match/LGameController.h"

namespace {

void BM_FourSeatComputerMatch(benchmark::State& state) {
  // The lines are made and redacted as in play; only writing them out is left to the host's sink.
  const engine::LogSink previous = engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::testing::TemporaryFolder folder;
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder.Path()));
    engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
    ludo::PreferenceManager::SetUserProfile(R"({"UserId":"1","UName":"Guest"})");
    ludo::TableInfoModel table;
    table.gameType = ludo::GameType::COMPUTER;
    table.MaxPlayer = 4;
    std::vector<ludo::LPlayerData> seats;
    for (int pos = 0; pos < 4; ++pos) {
      ludo::LPlayerData seat;
      seat.UserId = pos == 0 ? "1" : "1" + std::to_string(pos + 1);
      seat.Pos = pos;
      seat.Name = "Computer " + std::to_string(pos + 1);
      seat.IsBot = true;
      seats.push_back(seat);
    }
    ludo::PreferenceManager::SetTableInfo(engine::json::Write(table));
    ludo::PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
    {
      // The match without the drawing: the frames run the screen's objects, routines and tweens.
      engine::testing::Harness harness;
      engine::Screen::Current().SetSize(1080, 1920);
      harness.App().RegisterScreen(std::string(ludo::Constant::SCENE_GAME), ludo::GameScreen::Builder());
      state.ResumeTiming();
      harness.LoadScreen(ludo::Constant::SCENE_GAME);
      ludo::LGameController& match = *ludo::LGameController::Instance.Get();
      match.DiceGenerator = ludo::OfflineDiceGenerator(static_cast<std::uint32_t>(state.iterations() + 1));
      bool ended = false;
      const engine::Subscription end = match.Played.Subscribe(
          [&ended](const ludo::PlayStep& step) { ended = ended || step.kind == ludo::PlayStep::Kind::End; });
      while (!ended) {
        harness.Frames(1);
        ++frames;
      }
      state.PauseTiming();
    }
    engine::audio::Audio::Reset();
    engine::storage::Storage::Close();
    state.ResumeTiming();
  }
  engine::SetLogSink(previous);
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FourSeatComputerMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
