// SPDX-License-Identifier: MIT
#include "engine/device/VideoPlayer.h"

#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Ascii.h"

namespace engine::device {
namespace {

// Plays a video by checking its address and passing it to one replaceable player. Play accepts web
// addresses only and calls the virtual Launch; SystemVideoPlayer there forwards the address to the
// current UrlOpener, which applies its own checks.
std::unique_ptr<VideoPlayer>& Current() {
  static std::unique_ptr<VideoPlayer> player = std::make_unique<SystemVideoPlayer>();
  return player;
}

// A video is a web address: the URL opener would also take "upi:" links, which play nothing.
bool IsWebAddress(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) {
    return false;
  }
  const std::string_view scheme = url.substr(0, colon);
  return json::EqualsIgnoringCase(scheme, "http") || json::EqualsIgnoringCase(scheme, "https");
}

}  // namespace

bool VideoPlayer::Play(std::string_view url, std::function<void()> onStarted) {
  if (!IsWebAddress(url)) {
    LogWarning("VideoPlayer: not a web address to play: " + Excerpt(url));
    return false;
  }
  // The callback moves into the player, which must not run it when it returns false.
  if (!Launch(std::string(url), std::move(onStarted))) {
    LogWarning("VideoPlayer: the video was refused: " + Excerpt(url));
    return false;
  }
  return true;
}

VideoPlayer& VideoPlayer::Current() {
  return *device::Current();
}

void VideoPlayer::Reset() {
  device::Current() = std::make_unique<SystemVideoPlayer>();
}

void VideoPlayer::Replace(std::unique_ptr<VideoPlayer> player) {
  device::Current() = std::move(player);
}

bool SystemVideoPlayer::Launch(const std::string& url, std::function<void()> onStarted) {
  if (!UrlOpener::Current().Open(url)) {
    return false;
  }
  // Runs inside Play, before it returns, so a caller must be ready for the callback by then. An
  // empty function is allowed and skipped.
  if (onStarted) {
    onStarted();
  }
  return true;
}

}  // namespace engine::device
