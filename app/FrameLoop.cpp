// SPDX-License-Identifier: MIT
#include "app/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/render/Headless.h"

namespace ludo {

long RunFrames(engine::App& app, engine::render::Window* window, const std::function<bool(long)>& keepGoing) {
  engine::render::Headless headless;
  using Clock = std::chrono::steady_clock;
  constexpr auto kFramePeriod = std::chrono::microseconds(16'667);
  auto last = Clock::now();
  long frame = 0;
  for (; keepGoing(frame) && !app.QuitRequested(); ++frame) {
    const auto now = Clock::now();
    if (window != nullptr && !window->PumpEvents()) {
      break;
    }
    // While paused (minimised) the app gets no frames, and no jump of time when it comes back.
    if (!app.IsPaused()) {
      app.Frame(std::chrono::duration<double>(now - last).count());
      if (window != nullptr) {
        window->Draw();
      } else {
        headless.Draw();
      }
    }
    last = now;
    std::this_thread::sleep_until(now + kFramePeriod);
  }
  return frame;
}

}  // namespace ludo
