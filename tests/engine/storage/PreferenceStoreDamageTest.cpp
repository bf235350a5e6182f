// SPDX-License-Identifier: MIT
// A preference file that cannot be used is kept aside and replaced by an empty store, never a crash.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/WallClock.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine::storage {
namespace {

using engine::testing::LogCapture;
using testing::ReadFile;
using testing::SetAsideCopies;
using testing::TemporaryFolder;
using testing::WriteFile;

// Runs SQL on the file with a connection of the test's own.
void Sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A store of many pages, fully moved into the database file by closing it.
void FillStore(const std::filesystem::path& file) {
  PreferenceStore prefs(file);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(
        prefs.SetString("key" + std::to_string(i), std::string(1000, static_cast<char>('a' + i % 26))));
  }
}

void ExpectEmptyAndUsable(PreferenceStore& prefs) {
  EXPECT_FALSE(prefs.HasKey("key7"));
  EXPECT_EQ(prefs.GetString("key7", "fallback"), "fallback");
  EXPECT_TRUE(prefs.SetString("new", "value"));
  EXPECT_EQ(prefs.GetString("new"), "value");
}

struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path& file)> damage;
};

// Names the case in test listings.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class PreferenceStoreDamageTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  TemporaryFolder folder_;
  std::filesystem::path file_ = folder_.Path() / "prefs.db";
};

TEST_P(PreferenceStoreDamageTest, OpensEmptyAndKeepsTheBadFileAside) {
  GetParam().damage(file_);
  const std::filesystem::file_type type = std::filesystem::status(file_).type();
  const bool wasFile = type == std::filesystem::file_type::regular;
  const std::string bytes = wasFile ? ReadFile(file_) : "";
  {
    LogCapture log;
    PreferenceStore prefs(file_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as")) << log.All();
    ExpectEmptyAndUsable(prefs);
  }
  const std::vector<std::filesystem::path> aside = SetAsideCopies(file_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(std::filesystem::status(aside[0]).type(), type);
  if (wasFile) {
    EXPECT_EQ(ReadFile(aside[0]), bytes) << "the bad file is kept as it was found";
  }
  // The replacement is a real store: what was written after the damage is there on the next start.
  LogCapture log;
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetString("new"), "value");
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

const DamageCase kDamageCases[] = {
    {"Garbage",
     [](const std::filesystem::path& file) {
       std::string garbage(8192, '\0');
       for (std::size_t i = 0; i < garbage.size(); ++i) {
         garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
       }
       WriteFile(file, garbage);
     }},
    {"TextFile", [](const std::filesystem::path& file) { WriteFile(file, "theme=dark\nvolume=7\n"); }},
    {"Truncated",
     [](const std::filesystem::path& file) {
       FillStore(file);
       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"HeaderOnly",
     [](const std::filesystem::path& file) {
       FillStore(file);
       std::filesystem::resize_file(file, 100);
     }},
    {"PagesOverwritten",
     [](const std::filesystem::path& file) {
       FillStore(file);
       std::string bytes = ReadFile(file);
       for (std::size_t i = 4096; i < bytes.size(); i += 997) {
         bytes[i] = static_cast<char>(~bytes[i]);
       }
       WriteFile(file, bytes);
     }},
    {"WrongSchema", [](const std::filesystem::path& file) { Sql(file, "CREATE TABLE prefs(a, b);"); }},
    {"ForeignDatabase",
     [](const std::filesystem::path& file) {
       Sql(file,
           "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users(name) VALUES('x');");
     }},
    {"FolderInItsPlace", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
    // Opening a pipe would block for ever.
    {"PipeInItsPlace", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Root may read and write any file, so as root the store is opened by a child that gives root up first.
bool OpenedAsAnotherUser(const std::filesystem::path& folder, const std::function<bool()>& open) {
  if (::geteuid() != 0) {
    return open();
  }
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    EXPECT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
  }
  EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // No test assertions in the child: the exit code tells.
    ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && open() ? 0 : 1);
  }
  int status = -1;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PreferenceStoreDamage, AFileThatCannotBeReadOrWrittenIsSetAside) {
  for (const auto mode : {std::filesystem::perms::none, std::filesystem::perms::owner_read}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.db";
    FillStore(file);
    std::filesystem::permissions(file, mode);
    EXPECT_TRUE(OpenedAsAnotherUser(folder.Path(), [&] {
      LogCapture log;
      PreferenceStore prefs(file);
      return log.Contains(LogLevel::Error, "kept as") && !prefs.HasKey("key7") &&
             prefs.SetString("new", "value") && prefs.GetString("new") == "value";
    }));
    EXPECT_EQ(SetAsideCopies(file).size(), 1u);
  }
}

TEST(PreferenceStoreDamage, DamageFoundByALaterCallFailsThatCallAndStartsEmpty) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  FillStore(file);
  PreferenceStore prefs(file);
  ASSERT_EQ(prefs.GetString("key7").size(), 1000u);

  // Every page but the first is overwritten behind the store's back. Another connection then commits a
  // change, so the store must read the pages again instead of answering from its cache.
  std::string bytes = ReadFile(file);
  std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
  WriteFile(file, bytes);
  Sql(file, "PRAGMA user_version = 7;");

  LogCapture log;
  EXPECT_EQ(prefs.GetString("key7", "fallback"), "fallback");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "read failed")) << log.All();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as")) << log.All();
  EXPECT_EQ(SetAsideCopies(file).size(), 1u);
  ExpectEmptyAndUsable(prefs);
}

TEST(PreferenceStoreDamage, AFolderThatCannotBeMadeLeavesAStoreThatFailsQuietly) {
  TemporaryFolder folder;
  WriteFile(folder.Path() / "blocker", "a file where the folder should be");
  LogCapture log;
  PreferenceStore prefs(folder.Path() / "blocker" / "prefs.db");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unavailable")) << log.All();
  EXPECT_FALSE(prefs.SetString("key", "value"));
  EXPECT_FALSE(prefs.SetInt("key", 1));
  EXPECT_FALSE(prefs.SetFloat("key", 1.0f));
  EXPECT_EQ(prefs.GetString("key", "fallback"), "fallback");
  EXPECT_EQ(prefs.GetInt("key", 5), 5);
  EXPECT_EQ(prefs.GetFloat("key", 5.0f), 5.0f);
  EXPECT_FALSE(prefs.HasKey("key"));
  EXPECT_FALSE(prefs.DeleteKey("key"));
  EXPECT_FALSE(prefs.DeleteAll());
}

// The copy is named by the UTC time of the damage; a second damage in the same second gets a new name.
TEST(PreferenceStoreDamage, CopiesAreNamedByTheUtcTimeAndNeverOverwritten) {
  // 2026-03-04 15:06:07 UTC.
  WallClock::SetForTesting(WallClock::TimePoint(std::chrono::seconds(1772636767)));
  TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  for (const char* garbage : {"first damage", "second damage"}) {
    WriteFile(file, std::string(4096, garbage[0]) + garbage);
    PreferenceStore prefs(file);
  }
  WallClock::SetForTesting(std::nullopt);
  const std::string stamped = file.string() + ".broken-20260304T150607Z";
  EXPECT_EQ(ReadFile(stamped).substr(4096), "first damage");
  EXPECT_EQ(ReadFile(stamped + "-2").substr(4096), "second damage");
}

}  // namespace
}  // namespace engine::storage
