// SPDX-License-Identifier: MIT
#include "engine/device/ScreenCapture.h"

#include "engine/base/Log.h"

namespace engine::device {
namespace {

// Without a window there is no screen to read.
class NoScreenCapture final : public ScreenCapture {
 public:
  bool CaptureToPng(const std::filesystem::path& file) override {
    // Nothing touches `file`, so one that already exists keeps its content.
    LogWarning("ScreenCapture: there is no screen to capture to " + file.string());
    return false;
  }
};

std::unique_ptr<ScreenCapture>& Current() {
  static std::unique_ptr<ScreenCapture> capture = std::make_unique<NoScreenCapture>();
  return capture;
}

}  // namespace

ScreenCapture& ScreenCapture::Current() {
  // Qualified to reach the holder above; unqualified, the name would be this member again.
  return *device::Current();
}

void ScreenCapture::Reset() {
  device::Current() = std::make_unique<NoScreenCapture>();
}

void ScreenCapture::Replace(std::unique_ptr<ScreenCapture> capture) {
  // Assigning destroys the previous capture, so a reference kept from Current or Install must not
  // be used after this.
  device::Current() = std::move(capture);
}

}  // namespace engine::device
