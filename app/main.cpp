// SPDX-License-Identifier: MIT
// The desktop host: opens the stored state and the window, starts the engine on the splash screen and runs
// it at 60 frames a second until the window is closed, the program is interrupted or asks to quit (or, with
// --frames N, for N frames).
//
//   --headless         no window: the frames draw through the headless backend
//   --frames N         stops after N frames
//   --screenshot FILE  writes the last frame the window showed as a PNG when it stops
//   --settings FILE    the deployment's settings (else $LUDO_SETTINGS, else the checkout's
//   config/local.json);
//                      a file that cannot be read or lacks the server's addresses ends the program with
//                      status 2
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/Settings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/base/Log.h"
#include "engine/device/GalleryPicker.h"
#include "engine/device/LocationService.h"
#include "engine/json/Ascii.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/Reachability.h"
#include "engine/net/SystemReachability.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/render/WindowScreenCapture.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"

namespace {

std::atomic<bool> stopRequested = false;

// Values pasted into a settings file often carry a stray blank or line end.
std::string Trimmed(const std::string& text) {
  return std::string(engine::json::TrimBlanks(text));
}

void RequestStop(int) {
  stopRequested = true;
}

struct Options {
  std::optional<long> frames;
  bool headless = false;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::string> settings;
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
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--screenshot" && i + 1 < argc) {
      options.screenshot = argv[++i];
    } else if (argument == "--settings" && i + 1 < argc) {
      options.settings = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  if (options.headless && options.screenshot) {
    return std::nullopt;  // nothing to take a picture of
  }
  return options;
}

// Runs the app until it should stop; false when the screenshot could not be written.
bool Run(const Options& options, const ludo::Settings& settings) {
  engine::App app;
  ludo::RegisterScreens(app, settings);
  std::unique_ptr<engine::render::Window> window;
  if (!options.headless) {
    window = engine::render::Window::Open();
    if (window == nullptr) {
      engine::LogError("no window could be opened; --headless runs without one");
      return false;
    }
    engine::device::ScreenCapture::Install(std::make_unique<engine::render::WindowScreenCapture>(*window));
  }
  // The capture reads the window, so it goes first.
  const struct ForgetCapture {
    ~ForgetCapture() { engine::device::ScreenCapture::Reset(); }
  } forgetCapture;
  app.LoadScreen(ludo::Constant::SCENE_SPLASH);
  engine::LogNotice(window != nullptr ? "Pelmora Ludo started; close the window or press Ctrl-C to end it"
                                      : "Pelmora Ludo started headless; Ctrl-C ends it");
  const long frame = ludo::RunFrames(app, window.get(), [&options](long done) {
    return !stopRequested && (!options.frames || done < *options.frames);
  });
  if (window == nullptr) {
    return true;
  }
  engine::LogInfo("window: " + std::to_string(window->PresentedFrames()) + " of " + std::to_string(frame) +
                  " frames drawn");
  return !options.screenshot || window->SaveScreenshot(*options.screenshot);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    engine::LogError(
        "usage: app [--headless] [--frames N] [--screenshot FILE (not with --headless)] [--settings FILE]");
    return 2;
  }
  const std::optional<ludo::Settings> settings = ludo::LoadSettings(options->settings);
  if (!settings) {
    return 2;
  }
  if (settings->ForceOffline) {
    engine::LogInfo("settings: ForceOffline is set; the network counts as unreachable");
    engine::net::Reachability::SetProbe([] { return false; });
  } else {
    engine::net::Reachability::SetProbe(engine::net::SystemReachability());
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  engine::storage::Storage::Open(engine::storage::DataFolders::FromEnvironment());
  if (const char* audio = std::getenv("LUDO_AUDIO");
      audio == nullptr || std::string_view(audio) != "silent") {
    engine::audio::Audio::Install(engine::audio::SdlMixerAudio::Open());
  }
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  engine::device::LocationService::Install(std::make_unique<engine::device::FixedLocationService>(
      engine::device::FixedLocationService::ParsePosition(settings->FixedLocation)));
  engine::device::GalleryPicker::Install(
      std::make_unique<engine::device::FixedPathPicker>(Trimmed(settings->PickerImagePath)));
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    engine::LogError("libcurl could not start; the program runs without a network");
  } else {
    engine::net::Http::Install(std::make_unique<engine::net::CurlTransport>());
  }
  const bool ran = Run(*options, *settings);
  engine::net::Http::Reset();
  engine::net::Reachability::SetProbe(nullptr);
  curl_global_cleanup();
  engine::device::GalleryPicker::Reset();
  engine::device::LocationService::Reset();
  engine::render::Pictures::Reset();
  engine::audio::Audio::Reset();
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}
