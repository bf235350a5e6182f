// SPDX-License-Identifier: MIT
// Files for tests: a fresh folder of their own, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

// A new folder under the system's temporary folder (unique, so that runs side by side never share one),
// removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);
// Replaces the file's bytes; a failed write stops the test program.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// Every regular file under the folder, at any depth.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder);

}  // namespace engine::testing
