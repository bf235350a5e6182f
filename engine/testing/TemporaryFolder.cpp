// SPDX-License-Identifier: MIT
#include "engine/testing/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/base/Verify.h"

namespace engine::testing {

// Gives a test a folder of its own on disk and moves whole files in and out as raw bytes. The
// constructor makes the folder and the destructor empties and removes it, so paths under it must
// not be used afterwards.
TemporaryFolder::TemporaryFolder() {
  // mkdtemp writes the unique name over the six X's in this buffer, so path_ is taken only after
  // the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "ludo-test-XXXXXX").string();
  ENGINE_VERIFY(::mkdtemp(pattern.data()) != nullptr);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  // Tests take permissions away; give them back so that everything can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Runs before the iterator steps into a subfolder, so a locked one can be entered. With
    // nofollow, a link's target outside the folder keeps its permissions.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow,
                                 error);
  }
  std::filesystem::remove_all(path_, error);
}

std::string ReadFile(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ENGINE_VERIFY(out.good());
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // The order is unspecified, so sort before comparing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files.push_back(entry.path());
    }
  }
  return files;
}

}  // namespace engine::testing
