// SPDX-License-Identifier: MIT
#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/SetAside.h"

namespace engine::storage {
namespace {

// One row a key. The value column has no declared type, so SQLite keeps each value exactly as bound
// (no affinity turns the text "42" into a number); kind says which Get may read it.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char* kQueries[] = {
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// What SQLite keeps beside the database: its write-ahead log, shared memory and rollback journal.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

enum class Kind : int { String = 1, Int = 2, Float = 3 };

bool IsDamage(int result) {
  const int primary = result & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool HasKind(sqlite3_stmt* row, Kind kind) {
  return sqlite3_column_int(row, 0) == static_cast<int>(kind);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL instead of an empty text.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

auto BindKey(std::string_view key) {
  return [key](sqlite3_stmt* statement) { return BindText(statement, 1, key) == SQLITE_OK; };
}

auto BindKeyAndKind(std::string_view key, Kind kind) {
  return [key, kind](sqlite3_stmt* statement) {
    return BindText(statement, 1, key) == SQLITE_OK &&
           sqlite3_bind_int(statement, 2, static_cast<int>(kind)) == SQLITE_OK;
  };
}

// Resets the statement when the step is over, so that no read transaction stays open between calls
// and no binding outlives the texts it points into.
class Use {
 public:
  explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
  ~Use() {
    if (statement_ != nullptr) {
      sqlite3_reset(statement_);
      sqlite3_clear_bindings(statement_);
    }
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* Statement() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// Runs a statement without parameters to its end; the rows' first column as text, for pragmas and checks.
int Collect(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (result == SQLITE_OK || result == SQLITE_ROW) {
    result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(statement);
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

// Left in place, the log and journal of a damaged database would be replayed into the new empty store.
bool SetAsideDatabase(const std::filesystem::path& file) {
  const std::filesystem::path aside = SetAside(file, kSideFiles);
  if (aside.empty()) {
    return false;
  }
  LogError("preference store: unusable " + file.string() + " kept as " + aside.string() + ", starting empty");
  return true;
}

// The store holds the player's number, name and e-mail. SQLite would create the database 0644 less the umask;
// made here first it is the owner's only, and SQLite gives its log and shared-memory files the database's
// mode. Files left looser by an older version are tightened, with a warning.
void KeepOwnerOnly(const std::filesystem::path& file, bool create) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) {
    if (errno != ENOENT) {
      LogWarning("preference store: cannot open " + file.string() + ": " + std::strerror(errno));
    }
    return;
  }
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0077) != 0) {
    LogWarning("preference store: " + file.string() + " was readable by others; now owner only");
    if (::fchmod(fd, 0600) != 0) {
      LogError("preference store: cannot tighten " + file.string() + ": " + std::strerror(errno));
    }
  }
  ::close(fd);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path databaseFile)
    : databaseFile_(std::move(databaseFile)) {
  Open();
}

PreferenceStore::~PreferenceStore() {
  Close();
}

void PreferenceStore::Open() const {
  if (!EnsurePrivateFolder(databaseFile_.parent_path())) {
    LogError("preference store: unavailable, nothing will be kept");
    return;
  }
  OpenResult result = TryOpen();
  if (result == OpenResult::Damaged) {
    Close();
    result = SetAsideDatabase(databaseFile_) ? TryOpen() : OpenResult::Failed;
  }
  if (result != OpenResult::Ready) {
    Close();
    LogError("preference store: unavailable, nothing will be kept");
  }
}

PreferenceStore::OpenResult PreferenceStore::TryOpen() const {
  const std::string file = databaseFile_.string();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(databaseFile_, error);
  const bool existed = std::filesystem::exists(status);
  if (existed && !std::filesystem::is_regular_file(status)) {
    LogError("preference store: " + file + " is not a file");
    return OpenResult::Damaged;
  }
  KeepOwnerOnly(databaseFile_, true);
  for (const char* side : kSideFiles) {
    KeepOwnerOnly(file + side, false);
  }
  const auto fail = [&](std::string_view what, int result) {
    LogError("preference store: " + file + ": " + std::string(what) + ": " + sqlite3_errstr(result));
    return IsDamage(result) || (existed && (result & 0xff) == SQLITE_CANTOPEN) ? OpenResult::Damaged
                                                                               : OpenResult::Failed;
  };

  int result = sqlite3_open_v2(file.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) {
    return fail("cannot open", result);
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // SQLite falls back to reading a file it may not write; that would break the promise of every write.
    LogError("preference store: " + file + " is read-only");
    return OpenResult::Damaged;
  }
  sqlite3_busy_timeout(db_, 1000);

  // Checked before anything is written, so that a foreign file is set aside as it was found.
  std::vector<std::string> rows;
  if (result = Collect(db_, "PRAGMA quick_check", rows); result != SQLITE_OK) {
    return fail("check", result);
  }
  if (rows != std::vector<std::string>{"ok"}) {
    return fail("check found damage", SQLITE_CORRUPT);
  }
  rows.clear();
  if (result = Collect(db_, "SELECT sql FROM sqlite_schema", rows); result != SQLITE_OK) {
    return fail("read schema", result);
  }
  const bool fresh = rows.empty();
  if (!fresh && rows != std::vector<std::string>{kSchema}) {
    return fail("not a preference store", SQLITE_NOTADB);
  }

  // The write-ahead log with synchronous=NORMAL: a commit is one write() into the log, so it is in the
  // system's hands (and survives a killed process) before the call returns, without an fsync per write.
  // A power cut may lose the last commits but never breaks the file. Measured (bench/storage_bench.cpp):
  // 14 us a 2 KB write, against 150 us with FULL, which would also take a profile save from 1.0 to 1.6 ms.
  rows.clear();
  if (result = Collect(db_, "PRAGMA journal_mode=WAL", rows); result != SQLITE_OK) {
    return fail("set journal", result);
  }
  if (rows != std::vector<std::string>{"wal"}) {
    LogWarning("preference store: " + file + ": no write-ahead log, writes will be slower");
  }
  rows.clear();
  if (result = Collect(db_, "PRAGMA synchronous=NORMAL", rows); result != SQLITE_OK) {
    return fail("set synchronous", result);
  }
  if (fresh) {
    if (result = Collect(db_, kSchema, rows); result != SQLITE_OK) {
      return fail("create schema", result);
    }
  }
  for (std::size_t query = 0; query < kQueryCount; ++query) {
    result =
        sqlite3_prepare_v3(db_, kQueries[query], -1, SQLITE_PREPARE_PERSISTENT, &statements_[query], nullptr);
    if (result != SQLITE_OK) {
      return fail("prepare", result);
    }
  }
  return OpenResult::Ready;
}

void PreferenceStore::Close() const {
  for (sqlite3_stmt*& statement : statements_) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  // Closing the last connection also moves the log into the database file.
  sqlite3_close(db_);
  db_ = nullptr;
}

template <typename Bind, typename OnRow>
bool PreferenceStore::Run(Query query, std::string_view operation, Bind bind, OnRow onRow) const {
  int result = SQLITE_OK;
  {
    Use use(statements_[query]);
    if (use.Statement() == nullptr) {
      return false;  // unavailable; logged when it became so
    }
    if (!bind(use.Statement())) {
      LogError("preference store: " + std::string(operation) + ": " + sqlite3_errmsg(db_));
      return false;
    }
    result = sqlite3_step(use.Statement());
    if (result == SQLITE_ROW) {
      onRow(use.Statement());
    }
  }
  return Finished(result, operation);
}

bool PreferenceStore::Finished(int result, std::string_view operation) const {
  if (result == SQLITE_DONE || result == SQLITE_ROW) {
    return true;
  }
  LogError("preference store: " + std::string(operation) + " failed: " + sqlite3_errstr(result));
  if (IsDamage(result)) {
    Close();
    if (SetAsideDatabase(databaseFile_)) {
      Open();
    }
  }
  return false;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  const auto bind = [&](sqlite3_stmt* statement) {
    return BindKeyAndKind(key, Kind::String)(statement) && BindText(statement, 3, value) == SQLITE_OK;
  };
  return Run(kSet, "write", bind, [](sqlite3_stmt*) {});
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  const auto bind = [&](sqlite3_stmt* statement) {
    return BindKeyAndKind(key, Kind::Int)(statement) && sqlite3_bind_int(statement, 3, value) == SQLITE_OK;
  };
  return Run(kSet, "write", bind, [](sqlite3_stmt*) {});
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL; GetFloat turns it back.
  const auto bind = [&](sqlite3_stmt* statement) {
    return BindKeyAndKind(key, Kind::Float)(statement) &&
           sqlite3_bind_double(statement, 3, static_cast<double>(value)) == SQLITE_OK;
  };
  return Run(kSet, "write", bind, [](sqlite3_stmt*) {});
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  std::string value(fallback);
  Run(kGet, "read", BindKey(key), [&](sqlite3_stmt* row) {
    if (HasKind(row, Kind::String)) {
      const unsigned char* text = sqlite3_column_text(row, 1);
      value.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                   static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    }
  });
  return value;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
  std::int32_t value = fallback;
  Run(kGet, "read", BindKey(key), [&](sqlite3_stmt* row) {
    const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
    // The range check guards against a file edited by hand.
    if (HasKind(row, Kind::Int) && stored >= std::numeric_limits<std::int32_t>::min() &&
        stored <= std::numeric_limits<std::int32_t>::max()) {
      value = static_cast<std::int32_t>(stored);
    }
  });
  return value;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  float value = fallback;
  Run(kGet, "read", BindKey(key), [&](sqlite3_stmt* row) {
    if (HasKind(row, Kind::Float)) {
      value = sqlite3_column_type(row, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                         : static_cast<float>(sqlite3_column_double(row, 1));
    }
  });
  return value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  bool found = false;
  Run(kHas, "lookup", BindKey(key), [&](sqlite3_stmt*) { found = true; });
  return found;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  return Run(kDelete, "delete", BindKey(key), [](sqlite3_stmt*) {});
}

bool PreferenceStore::DeleteAll() {
  return Run(
      kDeleteAll, "delete all", [](sqlite3_stmt*) { return true; }, [](sqlite3_stmt*) {});
}

}  // namespace engine::storage
