// SPDX-License-Identifier: MIT
// A screen capture for tests: keeps the file of every capture and writes `picture` there (a valid PNG by
// default, so that what reads the file finds one); SetFails(true) makes captures fail and write nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/ScreenCapture.h"
#include "engine/testing/TemporaryFolder.h"

namespace engine::testing {

class RecordingScreenCapture final : public device::ScreenCapture {
 public:
  bool CaptureToPng(const std::filesystem::path& file) override {
    captured_.push_back(file);
    if (fails_) {
      return false;
    }
    WriteFile(file, picture_);
    return true;
  }

  const std::vector<std::filesystem::path>& Captured() const { return captured_; }
  void SetFails(bool fails) { fails_ = fails; }
  void SetPicture(std::string picture) { picture_ = std::move(picture); }

 private:
  std::vector<std::filesystem::path> captured_;
  bool fails_ = false;
  // A 1 x 1 white PNG.
  std::string picture_ = std::string(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
      "\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xff"
      "\xff\x3f\x00\x05\xfe\x02\xfe\x0d\xef\x46\xb8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      69);
};

}  // namespace engine::testing
