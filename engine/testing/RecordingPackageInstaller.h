// SPDX-License-Identifier: MIT
// A package installer for tests: keeps the path of every package that reached it, installs nothing.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/device/PackageInstaller.h"

namespace engine::testing {

class RecordingPackageInstaller final : public device::PackageInstaller {
 public:
  const std::vector<std::filesystem::path>& Installed() const { return installed_; }

 protected:
  bool Launch(const std::filesystem::path& package) override {
    installed_.push_back(package);
    return true;
  }

 private:
  std::vector<std::filesystem::path> installed_;
};

}  // namespace engine::testing
