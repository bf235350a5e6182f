// SPDX-License-Identifier: MIT
#include "engine/storage/Storage.h"

#include <memory>

#include "engine/base/Verify.h"

namespace engine::storage {
namespace {

struct OpenStorage {
  DataFolders folders;
  PreferenceStore prefs;
  ProtectedStorage protectedStorage;

  explicit OpenStorage(const DataFolders& opened)
      : folders(opened),
        prefs(opened.persistentData / "prefs.db"),
        protectedStorage(opened.persistentData / "protected") {}
};

// Null means closed. Being a function-local static, the pointer is made at its first use and does
// not depend on the order of static initialisation.
std::unique_ptr<OpenStorage>& Current() {
  static std::unique_ptr<OpenStorage> current;
  return current;
}

// Kept outside OpenStorage so that the count survives a Close and goes on rising.
std::uint64_t& CurrentGeneration() {
  static std::uint64_t generation = 0;
  return generation;
}

}  // namespace

void Storage::Open(const DataFolders& folders) {
  // The old stores must be gone before new ones are built, because make_unique below runs before
  // the assignment would destroy them, and both sets may use the same files.
  Close();
  // The stores create their own folders; the cache is created here for whoever uses it.
  EnsurePrivateFolder(folders.temporaryCache);
  Current() = std::make_unique<OpenStorage>(folders);
  // Close has already added one, so the first Open goes from 0 to 2 and a Close after it gives 3.
  ++CurrentGeneration();
}

void Storage::Close() {
  Current().reset();
  ++CurrentGeneration();
}

std::uint64_t Storage::Generation() {
  return CurrentGeneration();
}

bool Storage::IsOpen() {
  return Current() != nullptr;
}

PreferenceStore& Storage::Prefs() {
  ENGINE_VERIFY(IsOpen());
  return Current()->prefs;
}

ProtectedStorage& Storage::Protected() {
  ENGINE_VERIFY(IsOpen());
  return Current()->protectedStorage;
}

const DataFolders& Storage::Folders() {
  ENGINE_VERIFY(IsOpen());
  return Current()->folders;
}

}  // namespace engine::storage
