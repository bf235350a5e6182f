// SPDX-License-Identifier: MIT
// The desktop's screen capture: the window draws its current frame and writes it as PNG. The host installs
// it while the window is open and resets the capture before the window goes.
#pragma once

#include "engine/device/ScreenCapture.h"
#include "engine/render/Window.h"

namespace engine::render {

class WindowScreenCapture final : public device::ScreenCapture {
 public:
  explicit WindowScreenCapture(Window& window) : window_(window) {}

  bool CaptureToPng(const std::filesystem::path& file) override { return window_.SaveScreenshot(file); }

 private:
  Window& window_;
};

}  // namespace engine::render
