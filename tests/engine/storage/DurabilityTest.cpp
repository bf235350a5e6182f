// SPDX-License-Identifier: MIT
// A process killed right after a write call returns loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProtectedStorage.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine::storage {
namespace {

using testing::TemporaryFolder;

constexpr std::string_view kProfile = R"({"name":"Player One","city":"Pune"})";
constexpr std::string_view kSession = "5f3c9a1e-7b2d-4e8f-a6c0-d19e2b7f4a35";

// Runs in the forked child: no test assertions there, only the writes, then the kill. A failed write ends
// the child with an exit code instead, which the parent reports.
[[noreturn]] void WriteAndDie(const std::filesystem::path& root) {
  PreferenceStore prefs(root / "prefs.db");
  ProtectedStorage secrets(root / "protected");
  const bool written = prefs.SetString("Profile", "first") && prefs.SetString("Profile", kProfile) &&
                       prefs.SetInt("Coins", 1250) && prefs.SetFloat("Volume", 0.625f) &&
                       prefs.SetInt("Gone", 1) && prefs.DeleteKey("Gone") && secrets.Put("Session", "old") &&
                       secrets.Put("Session", kSession);
  if (!written) {
    ::_exit(1);
  }
  ::raise(SIGKILL);
  ::_exit(2);
}

TEST(Durability, WritesSurviveAProcessKilledRightAfterTheCall) {
  TemporaryFolder folder;
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    WriteAndDie(folder.Path());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the child did not die by the kill; exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  // The killed writer could not fold its log into the database: the reader must find the writes there.
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.db-wal"));

  PreferenceStore prefs(folder.Path() / "prefs.db");
  EXPECT_EQ(prefs.GetString("Profile"), kProfile);
  EXPECT_EQ(prefs.GetInt("Coins"), 1250);
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.625f);
  EXPECT_FALSE(prefs.HasKey("Gone"));
  ProtectedStorage secrets(folder.Path() / "protected");
  EXPECT_EQ(secrets.Get("Session"), kSession);
}

}  // namespace
}  // namespace engine::storage
