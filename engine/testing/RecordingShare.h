// SPDX-License-Identifier: MIT
// A share for tests: keeps every message that passed the share's checks, sends nothing.
#pragma once

#include <vector>

#include "engine/device/Share.h"

namespace engine::testing {

class RecordingShare final : public device::Share {
 public:
  const std::vector<device::ShareContent>& Shared() const { return shared_; }

 protected:
  bool Launch(const device::ShareContent& content) override {
    shared_.push_back(content);
    return true;
  }

 private:
  std::vector<device::ShareContent> shared_;
};

}  // namespace engine::testing
