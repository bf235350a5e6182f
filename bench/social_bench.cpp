// SPDX-License-Identifier: MIT
// One frame of a busy table: fifty "ChatMessage" and fifty "SendEmoji" broadcasts arrive together and the
// frame that shows them runs (bubbles built and placed, emojis cloned with their frames, flights begun).
// The CPU column is the program's processor time for the broadcasts and that frame; the bubbles and
// emojis of one round are gone before the next.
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
#include "match/LEventController.h"
#include "match/LGameController.h"

namespace {

// Stores a local four-seat table in the preferences, loads the game screen on it once, then
// replays the same prepared list of 100 broadcasts in each timed round. The broadcasts go straight
// into the event controller's response handler instead of arriving over a connection. Log sink,
// storage and audio are process-wide, so they are set up before the harness exists and put back
// after it is gone.
constexpr int kEach = 50;
constexpr int kSeats = 4;

// Alternates chat and emoji, each emoji going to the seat after its sender. User ids count from 1
// and positions from 0: index 3 gives sender "4", target "1" at position 0 and emoji type 3.
std::vector<ludo::BroadcastDataModel> Broadcasts() {
  std::vector<ludo::BroadcastDataModel> broadcasts;
  for (int index = 0; index < kEach; ++index) {
    const std::string from = std::to_string(index % kSeats + 1);
    broadcasts.push_back(
        {"R1", "L1", "ChatMessage",
         engine::json::Json{{"UserId", from}, {"Message", "Well played! " + std::to_string(index)}}});
    broadcasts.push_back({"R1", "L1", "SendEmoji",
                          engine::json::Json{{"FromUserId", from},
                                             {"ToUserId", std::to_string((index + 1) % kSeats + 1)},
                                             {"ToUserPosition", (index + 1) % kSeats},
                                             {"emojiType", index % 10}}});
  }
  return broadcasts;
}

void BM_FiftyChatAndFiftyEmojiBroadcastsInOneFrame(benchmark::State& state) {
  const engine::LogSink previous = engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  engine::testing::TemporaryFolder folder;
  engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder.Path()));
  engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  ludo::PreferenceManager::InitDefaultSetting();
  ludo::PreferenceManager::SetUserProfile(R"({"UserId":"1","UName":"Guest","Coins":100})");
  ludo::TableInfoModel table;
  table.gameType = ludo::GameType::LOCAL;
  table.MaxPlayer = kSeats;
  std::vector<ludo::LPlayerData> seats;
  for (int pos = 0; pos < kSeats; ++pos) {
    ludo::LPlayerData seat;
    seat.UserId = std::to_string(pos + 1);
    seat.Pos = pos;
    seat.Name = "Player " + std::to_string(pos + 1);
    seats.push_back(seat);
  }
  // Stored ahead of LoadScreen, so the table and its four seats are already there when the scene
  // comes up.
  ludo::PreferenceManager::SetTableInfo(engine::json::Write(table));
  ludo::PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
  {
    // Lives in its own block so that the app is torn down while audio and storage are still in
    // place.
    engine::testing::Harness harness;
    engine::Screen::Current().SetSize(1080, 1920);
    harness.App().RegisterScreen(std::string(ludo::Constant::SCENE_GAME), ludo::GameScreen::Builder());
    harness.LoadScreen(ludo::Constant::SCENE_GAME);
    harness.Seconds(1);
    // Built once outside the loop, which keeps the cost of making the JSON out of the measurement.
    const std::vector<ludo::BroadcastDataModel> broadcasts = Broadcasts();
    for (auto _ : state) {
      ludo::LEventController& channel = *ludo::LEventController::Instance.Get();
      for (const ludo::BroadcastDataModel& broadcast : broadcasts) {
        channel.OnBrodcastResponse(broadcast);
      }
      harness.Frames(1);
      state.PauseTiming();
      // Five seconds of frames, untimed, clear the table; without them each round would also carry
      // the bubbles and emojis of earlier ones.
      harness.Seconds(5);
      state.ResumeTiming();
    }
  }
  engine::audio::Audio::Reset();
  engine::storage::Storage::Close();
  engine::SetLogSink(previous);
}
// The fixed count bounds the untimed part too: 30 rounds run 150 harness seconds of clearing.
BENCHMARK(BM_FiftyChatAndFiftyEmojiBroadcastsInOneFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(30);

}  // namespace
