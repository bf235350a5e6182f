// SPDX-License-Identifier: MIT
// Secrets (PINs, the session id): put, get and remove a text by name. One sealed file per entry.
//
// - An entry is the file "<name>.sealed": AES-256-GCM with a random 12-byte nonce, the entry name as
//   additional authenticated data and a 16-byte tag, so a file copied or renamed to another entry fails.
// - The key is 32 random bytes in the key file "storage.key", readable by the owner only (0600). Looser
//   permissions are tightened (logged). A damaged key file (of another size than 32 bytes, a folder, a
//   symbolic link), or anything but a folder where the folder belongs, is set aside as
//   "<path>.broken-<UTC time>" and a new key made (logged): entries sealed under the old key then read as
//   damaged until they are put again. When no key can be had, Put and Get fail. Remove and RemoveAll need
//   no key, so secrets can always be dropped.
// - Names are 1 to 64 of [A-Za-z0-9_.-]; any other name is refused and logged, never used as a path.
// - Put is atomic (temporary file, fsync, rename): a process killed at any point leaves the old secret or
//   the new one. Secrets up to 64 KiB.
// - Get: nullopt for a missing entry, and for a damaged or forged one with a logged error.
// - No secret is ever logged. Remove and RemoveAll succeed when there is nothing to remove.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

class ProtectedStorage {
 public:
  explicit ProtectedStorage(std::filesystem::path folder);
  ~ProtectedStorage();  // wipes the key from memory
  ProtectedStorage(const ProtectedStorage&) = delete;
  ProtectedStorage& operator=(const ProtectedStorage&) = delete;

  bool Put(std::string_view name, std::string_view secret);
  std::optional<std::string> Get(std::string_view name) const;
  // Whether the entry's file is there, readable or not: tells a missing secret from an unreadable one.
  bool Has(std::string_view name) const;
  bool Remove(std::string_view name);
  bool RemoveAll();

 private:
  enum class KeyFile { Read, Missing, Damaged, Failed };

  bool PrepareFolder();
  // Reads the key file, or makes a new key where there is none or it is damaged.
  bool LoadKey();
  KeyFile ReadKey();
  bool CreateKey();
  // The entry's file, or empty (logged) for a refused name.
  std::filesystem::path EntryFile(std::string_view name) const;

  std::filesystem::path folder_;
  std::array<unsigned char, 32> key_{};
  bool hasKey_ = false;
};

}  // namespace engine::storage
