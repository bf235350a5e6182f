// SPDX-License-Identifier: MIT
// A clipboard for tests: keeps every text copied, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/device/Clipboard.h"

namespace engine::testing {

class RecordingClipboard final : public device::Clipboard {
 public:
  const std::vector<std::string>& Copied() const { return copied_; }

 protected:
  bool Put(const std::string& text) override {
    copied_.push_back(text);
    return true;
  }

 private:
  std::vector<std::string> copied_;
};

}  // namespace engine::testing
