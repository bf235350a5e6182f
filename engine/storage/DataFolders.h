// SPDX-License-Identifier: MIT
// Where the program keeps its files.
#pragma once

#include <filesystem>

namespace engine::storage {

// Persistent data: $XDG_DATA_HOME/pelmora (default ~/.local/share/pelmora); temporary cache:
// $XDG_CACHE_HOME/pelmora (default ~/.cache/pelmora). $LUDO_DATA_DIR, when set, overrides both
// (persistent = $LUDO_DATA_DIR/data, cache = $LUDO_DATA_DIR/cache), for tests and play sessions.
// Empty or relative XDG variables are ignored; without $HOME the user's home from the passwd database is
// used. Reading the environment creates nothing; Storage::Open creates the folders.
struct DataFolders {
  std::filesystem::path persistentData;
  std::filesystem::path temporaryCache;

  static DataFolders FromEnvironment();
  static DataFolders Under(const std::filesystem::path& root);  // root/data, root/cache (tests)
};

// Creates the folder and any missing parents with mode 0700 (existing ones are left as they are).
// False, with a logged error, when it cannot or when something else than a folder is in the way.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

}  // namespace engine::storage
