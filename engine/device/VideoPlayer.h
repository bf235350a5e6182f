// SPDX-License-Identifier: MIT
// Plays a video from a web address (the phone's player). The process has one current player: the system's,
// which hands the address to the URL opener, unless a test installs a recording one. Main thread only.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::device {

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;

  // Plays the video at `url`: an http or https address only. True when the player took it; `onStarted`
  // then runs once playback has started (the system's player: at once, the address handed over), and
  // never after Stop. Anything else, or a player that refuses it, is logged and gives false, and
  // `onStarted` never runs.
  bool Play(std::string_view url, std::function<void()> onStarted);
  // Ends the video being played, if any; a start not yet reported is dropped.
  void Stop() { Halt(); }

  static VideoPlayer& Current();
  template <std::derived_from<VideoPlayer> T>
  static T& Install(std::unique_ptr<T> player) {
    T& installed = *player;
    Replace(std::move(player));
    return installed;
  }
  // Back to the system's player.
  static void Reset();

 protected:
  // Gets an address that passed the checks; runs `onStarted` when playback starts.
  virtual bool Launch(const std::string& url, std::function<void()> onStarted) = 0;
  virtual void Halt() {}

 private:
  static void Replace(std::unique_ptr<VideoPlayer> player);
};

// The desktop has no player of its own: the address goes to UrlOpener::Current() (xdg-open, the browser
// plays it), and playback counts as started once it was handed over. Stop leaves the browser alone.
class SystemVideoPlayer final : public VideoPlayer {
 protected:
  bool Launch(const std::string& url, std::function<void()> onStarted) override;
};

}  // namespace engine::device
