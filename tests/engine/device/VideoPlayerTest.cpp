// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/UrlOpener.h"
#include "engine/device/VideoPlayer.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingUrlOpener.h"

namespace engine::device {
namespace {

using ::testing::ElementsAre;

// The desktop's player: web addresses go to the URL opener as they stand, and playback starts once one
// was handed over; anything else, and anything the opener refuses, plays nothing and starts nothing.
TEST(VideoPlayerTest, TheSystemPlayerHandsWebAddressesToTheOpenerAndThenStarts) {
  auto& opener = UrlOpener::Install(std::make_unique<testing::RecordingUrlOpener>());
  VideoPlayer::Reset();
  const struct {
    const char* url;
    bool played;
  } cases[] = {
      {"https://videos.example/classic.mp4", true},
      {"HTTP://127.0.0.1:5081/videos/quick", true},
      {"upi://pay?pa=x@bank", false},  // the opener would take it, but it is no video
      {"file:///home/asha/video.mp4", false},
      {"-e", false},
      {"", false},
      {"https://videos.example/a b", false},  // refused by the opener
  };
  testing::LogCapture log;
  for (const auto& c : cases) {
    int started = 0;
    EXPECT_EQ(VideoPlayer::Current().Play(c.url, [&started] { ++started; }), c.played) << c.url;
    EXPECT_EQ(started, c.played ? 1 : 0) << c.url;
  }
  EXPECT_THAT(opener.Opened(),
              ElementsAre("https://videos.example/classic.mp4", "HTTP://127.0.0.1:5081/videos/quick"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "VideoPlayer: not a web address to play: upi://pay?pa=x@bank"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "VideoPlayer: the video was refused: https://videos.example/a b"));
  UrlOpener::Reset();
}

}  // namespace
}  // namespace engine::device
