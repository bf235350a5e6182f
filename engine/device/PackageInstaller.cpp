// SPDX-License-Identifier: MIT
#include "engine/device/PackageInstaller.h"

#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/device/Launch.h"

namespace engine::device {
namespace {

// Starts the system's package tool on a file through one replaceable installer. InstallPackage
// tests the path and then calls the virtual Launch of the object it runs on;
// SystemPackageInstaller makes the path absolute there and starts xdg-open. The installer sits in
// a function-local static, built on first use, which Current, Reset and Replace share.
std::unique_ptr<PackageInstaller>& Current() {
  static std::unique_ptr<PackageInstaller> installer = std::make_unique<SystemPackageInstaller>();
  return installer;
}

}  // namespace

bool PackageInstaller::InstallPackage(const std::filesystem::path& package) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(package, error)) {
    LogError("PackageInstaller: no package file at " + package.string());
    return false;
  }
  return Launch(package);
}

PackageInstaller& PackageInstaller::Current() {
  // The namespace must be named: a plain Current() here would find this member and call itself
  // without end.
  return *device::Current();
}

void PackageInstaller::Reset() {
  device::Current() = std::make_unique<SystemPackageInstaller>();
}

void PackageInstaller::Replace(std::unique_ptr<PackageInstaller> installer) {
  device::Current() = std::move(installer);
}

bool SystemPackageInstaller::Launch(const std::filesystem::path& package) {
  // An absolute path never reads as an option of xdg-open.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(package, error);
  return !error && LaunchDetached("PackageInstaller", "xdg-open", {absolute.string()});
}

}  // namespace engine::device
