// SPDX-License-Identifier: MIT
// The screen capture: none without a window, and the recording one that tests install.
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/ScreenCapture.h"
#include "engine/render/SdlPictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingScreenCapture.h"
#include "engine/testing/TemporaryFolder.h"

namespace engine::device {
namespace {

TEST(ScreenCaptureTest, WithoutAWindowNothingIsCapturedAndTheRecordingOneWritesAPicture) {
  testing::TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "shared img.png";
  {
    testing::LogCapture log;
    EXPECT_FALSE(ScreenCapture::Current().CaptureToPng(file));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no screen to capture"));
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  auto& capture = ScreenCapture::Install(std::make_unique<testing::RecordingScreenCapture>());
  EXPECT_TRUE(ScreenCapture::Current().CaptureToPng(file));
  // What it writes is a picture the program can read back.
  const std::optional<render::PixelBuffer> pixels = render::SdlPictures().Decode(testing::ReadFile(file));
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 1);
  capture.SetFails(true);
  EXPECT_FALSE(ScreenCapture::Current().CaptureToPng(folder.Path() / "second.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "second.png"));
  ASSERT_EQ(capture.Captured().size(), 2u);
  EXPECT_EQ(capture.Captured()[0], file);
  ScreenCapture::Reset();
  EXPECT_FALSE(ScreenCapture::Current().CaptureToPng(file));
}

}  // namespace
}  // namespace engine::device
