// SPDX-License-Identifier: MIT
// The desktop host: opens the stored state, starts the engine on the splash screen and runs it at 60 frames
// a second until the program is interrupted or asks to quit (or, with --frames N, for N frames).
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/Constant.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/base/Log.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"

namespace {

std::atomic<bool> stopRequested = false;

void RequestStop(int) {
  stopRequested = true;
}

struct Options {
  std::optional<long> frames;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--frames" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      long frames = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
      if (error != std::errc{} || end != value.data() + value.size() || frames < 0) {
        return std::nullopt;
      }
      options.frames = frames;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    engine::LogError("usage: app [--frames N]");
    return 2;
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  engine::storage::Storage::Open(engine::storage::DataFolders::FromEnvironment());
  if (const char* audio = std::getenv("LUDO_AUDIO");
      audio == nullptr || std::string_view(audio) != "silent") {
    engine::audio::Audio::Install(engine::audio::SdlMixerAudio::Open());
  }
  {
    engine::App app;
    for (std::string_view screen : {ludo::Constant::SCENE_SPLASH, ludo::Constant::SCENE_LOGIN,
                                    ludo::Constant::SCENE_LOBBY, ludo::Constant::SCENE_GAME}) {
      app.RegisterScreen(std::string(screen), [](engine::App&) {});
    }
    app.LoadScreen(ludo::Constant::SCENE_SPLASH);
    engine::LogInfo("Pelmora Ludo started; Ctrl-C ends it");

    using Clock = std::chrono::steady_clock;
    constexpr auto kFramePeriod = std::chrono::microseconds(16'667);
    auto last = Clock::now();
    for (long frame = 0;
         !stopRequested && !app.QuitRequested() && (!options->frames || frame < *options->frames); ++frame) {
      const auto now = Clock::now();
      app.Frame(std::chrono::duration<double>(now - last).count());
      last = now;
      std::this_thread::sleep_until(now + kFramePeriod);
    }
  }
  engine::audio::Audio::Reset();
  engine::storage::Storage::Close();
  return 0;
}
