// SPDX-License-Identifier: MIT
// Writes the whole screen, as last drawn, to a PNG file. The process has one current capture: none until
// the host installs the window's (engine/render/WindowScreenCapture.h), so a headless run captures
// nothing; tests install a recording one. Main thread only.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <utility>

namespace engine::device {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;

  // True when `file` (replaced if it exists) holds the screen as PNG; false after a logged warning.
  virtual bool CaptureToPng(const std::filesystem::path& file) = 0;

  static ScreenCapture& Current();
  template <std::derived_from<ScreenCapture> T>
  static T& Install(std::unique_ptr<T> capture) {
    T& installed = *capture;
    Replace(std::move(capture));
    return installed;
  }
  // Back to none.
  static void Reset();

 private:
  static void Replace(std::unique_ptr<ScreenCapture> capture);
};

}  // namespace engine::device
