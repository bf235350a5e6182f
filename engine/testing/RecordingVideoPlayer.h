// SPDX-License-Identifier: MIT
// A video player for tests: keeps every address that passed the player's checks and plays nothing. By
// default playback starts at once; HoldStarts() keeps each start until StartPlayback(); Refuse() makes it
// refuse every address, as a player that cannot open it. Stop drops a start still held.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/VideoPlayer.h"

namespace engine::testing {

class RecordingVideoPlayer final : public device::VideoPlayer {
 public:
  const std::vector<std::string>& Played() const { return played_; }
  int Stops() const { return stops_; }
  void HoldStarts() { hold_ = true; }
  void Refuse() { refuse_ = true; }
  // Reports the held start, if any; false when none is held.
  bool StartPlayback() {
    if (!held_) {
      return false;
    }
    std::function<void()> started = std::exchange(held_, nullptr);
    started();
    return true;
  }

 protected:
  bool Launch(const std::string& url, std::function<void()> onStarted) override {
    if (refuse_) {
      return false;
    }
    played_.push_back(url);
    if (!onStarted) {
      return true;
    }
    if (hold_) {
      held_ = std::move(onStarted);
    } else {
      onStarted();
    }
    return true;
  }
  void Halt() override {
    ++stops_;
    held_ = nullptr;
  }

 private:
  std::vector<std::string> played_;
  std::function<void()> held_;
  int stops_ = 0;
  bool hold_ = false;
  bool refuse_ = false;
};

}  // namespace engine::testing
