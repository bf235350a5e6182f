// SPDX-License-Identifier: MIT
#include "engine/storage/DataFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine::storage {
namespace {

constexpr const char* kProgramFolder = "pelmora";

// An unset and an empty variable mean the same, as the XDG base directory rules have it.
std::filesystem::path Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
  if (std::filesystem::path home = Variable("HOME"); !home.empty()) {
    return home;
  }
  // Services and some launchers start programs without $HOME.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return found->pw_dir;
  }
  LogWarning("data folders: no home folder known, using the current folder");
  return std::filesystem::current_path();
}

// The XDG rules ignore relative paths in these variables.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& defaultUnderHome) {
  std::filesystem::path folder = Variable(variable);
  if (folder.empty() || folder.is_relative()) {
    folder = HomeFolder() / defaultUnderHome;
  }
  return folder / kProgramFolder;
}

}  // namespace

DataFolders DataFolders::FromEnvironment() {
  if (std::filesystem::path root = Variable("LUDO_DATA_DIR"); !root.empty()) {
    // Absolute, so that a later change of the working folder moves nothing.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    return Under(error ? root : absolute);
  }
  return {XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CACHE_HOME", ".cache")};
}

DataFolders DataFolders::Under(const std::filesystem::path& root) {
  return {root / "data", root / "cache"};
}

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) {
    return true;  // the current folder
  }
  // std::filesystem::create_directories would use 0777 less the umask; data folders are the owner's only.
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      LogError("data folders: cannot create " + partial.string() + ": " + std::strerror(errno));
      return false;
    }
  }
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    LogError("data folders: " + folder.string() + " is not a folder");
    return false;
  }
  return true;
}

}  // namespace engine::storage
