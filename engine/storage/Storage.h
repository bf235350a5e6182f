// SPDX-License-Identifier: MIT
// The process's stored state: the data folders, the preference store and the protected storage, opened once
// by the app (and by each test in a temporary folder). Main thread only.
#pragma once

#include <cstdint>

#include "engine/storage/DataFolders.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProtectedStorage.h"

namespace engine::storage {

class Storage {
 public:
  // Closes what was open, creates the folders (0700) and opens persistentData/"prefs.db" and the protected
  // storage in persistentData/"protected".
  static void Open(const DataFolders& folders);
  static void Close();
  static bool IsOpen();
  // Changes at every Open and Close: a value kept from the stored state belongs to the generation it was
  // read in.
  static std::uint64_t Generation();
  // Each ENGINE_VERIFY(IsOpen()).
  static PreferenceStore& Prefs();
  static ProtectedStorage& Protected();
  static const DataFolders& Folders();
};

}  // namespace engine::storage
