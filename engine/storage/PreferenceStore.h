// SPDX-License-Identifier: MIT
// The engine's key-value preference store: strings, ints and floats by key.
// One SQLite file, one row a key.
//
// - A key holds one value of one kind. A Get of another kind than the stored one returns the fallback; a Set
//   of another kind replaces both the value and the kind. Keys and values are any text (NaN floats too).
// - Every write is committed before the call returns: a process killed right after loses nothing.
// - Never fails hard. A damaged, unreadable or foreign file is set aside as "<file>.broken-<UTC time>" (never
//   deleted) and replaced by an empty store, with a logged error. Damage found by a later call is handled the
//   same way, and that call fails. Writes return false and reads the fallback whenever the store fails.
// - Use from one thread at a time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::storage {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path databaseFile);  // opens or creates; never fails hard
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  bool HasKey(std::string_view key) const;
  // Both succeed when there is nothing to delete; false means the store failed.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

 private:
  enum Query : std::size_t { kSet, kGet, kHas, kDelete, kDeleteAll, kQueryCount };
  enum class OpenResult { Ready, Damaged, Failed };

  // The connection is replaced when damage shows, from const reads too: hence the mutable members.
  void Open() const;
  OpenResult TryOpen() const;
  void Close() const;
  // Steps a cached statement once: bind(statement) fills the parameters, onRow(statement) reads a result row.
  template <typename Bind, typename OnRow>
  bool Run(Query query, std::string_view operation, Bind bind, OnRow onRow) const;
  // True for a finished step; otherwise logs, and on damage sets the file aside and opens an empty one.
  bool Finished(int result, std::string_view operation) const;

  std::filesystem::path databaseFile_;
  mutable sqlite3* db_ = nullptr;
  mutable std::array<sqlite3_stmt*, kQueryCount> statements_{};
};

}  // namespace engine::storage
