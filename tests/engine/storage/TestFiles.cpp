// SPDX-License-Identifier: MIT
#include "tests/engine/storage/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine::storage::testing {

std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".broken-";
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // The kept log and index carry the same name with their own suffix.
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      copies.push_back(entry.path());
    }
  }
  return copies;
}

unsigned Mode(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

}  // namespace engine::storage::testing
