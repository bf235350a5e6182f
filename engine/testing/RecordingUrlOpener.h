// SPDX-License-Identifier: MIT
// A URL opener for tests: keeps every address that passed the opener's checks, opens nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"

namespace engine::testing {

class RecordingUrlOpener final : public device::UrlOpener {
 public:
  const std::vector<std::string>& Opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine::testing
