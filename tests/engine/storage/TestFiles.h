// SPDX-License-Identifier: MIT
// File helpers shared by the storage tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::storage::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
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
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// Every regular file under the folder, at any depth.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder);
// Entries next to the file whose names start with "<file name>.broken-".
std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& file);
// Permission bits of the file or folder (0777 mask).
unsigned Mode(const std::filesystem::path& path);

}  // namespace engine::storage::testing
