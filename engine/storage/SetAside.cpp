// SPDX-License-Identifier: MIT
#include "engine/storage/SetAside.h"

#include <ctime>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/time/WallClock.h"

namespace engine::storage {
namespace {

std::string UtcStamp() {
  const std::tm utc = WallClock::UtcNow();
  char stamp[32];
  // The stamp has only digits, "T" and "Z", so it is valid in a file name and sorts by time.
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

}  // namespace

std::filesystem::path SetAside(const std::filesystem::path& path, std::span<const char* const> sideSuffixes) {
  const std::string base = path.string() + ".broken-" + UtcStamp();
  std::filesystem::path aside = base;
  std::error_code error;
  // symlink_status does not follow links, so a dangling link also counts as a taken name and is
  // not replaced by the rename. A name whose status cannot be read counts as free, which ends the
  // loop.
  for (int attempt = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++attempt) {
    aside = base + "-" + std::to_string(attempt);
  }
  std::filesystem::rename(path, aside, error);
  if (error) {
    LogError("cannot set aside " + path.string() + ": " + error.message());
    return {};
  }
  // Reached only once the main rename has succeeded. The side files take the final name, with any
  // "-2", so the set still matches.
  for (const char* suffix : sideSuffixes) {
    const std::filesystem::path from = path.string() + suffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(from, error))) {
      std::filesystem::rename(from, aside.string() + suffix, error);
    }
  }
  return aside;
}

}  // namespace engine::storage
