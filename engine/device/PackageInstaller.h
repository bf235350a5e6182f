// SPDX-License-Identifier: MIT
// Hands a downloaded update package to the system's package tool. Only a package that passed
// CheckUpdatePackage (UpdatePackage.h) is given to it. The process has one current installer: the
// system's (xdg-open) unless a test installs a recording one. Main thread only.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <utility>

namespace engine::device {

class PackageInstaller {
 public:
  virtual ~PackageInstaller() = default;

  // True when the system's tool was started with the file; a path that is not a regular file, or a launch
  // that fails, is logged and gives false.
  bool InstallPackage(const std::filesystem::path& package);

  static PackageInstaller& Current();
  template <std::derived_from<PackageInstaller> T>
  static T& Install(std::unique_ptr<T> installer) {
    T& installed = *installer;
    Replace(std::move(installer));
    return installed;
  }
  // Back to the system's installer.
  static void Reset();

 protected:
  // Gets the path of a regular file.
  virtual bool Launch(const std::filesystem::path& package) = 0;

 private:
  static void Replace(std::unique_ptr<PackageInstaller> installer);
};

// Runs `xdg-open FILE` without a shell, the absolute path as its one argument, and does not wait for it.
class SystemPackageInstaller final : public PackageInstaller {
 protected:
  bool Launch(const std::filesystem::path& package) override;
};

}  // namespace engine::device
