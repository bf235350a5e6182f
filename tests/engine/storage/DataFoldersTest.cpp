// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "engine/storage/DataFolders.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine::storage {
namespace {

using engine::testing::LogCapture;
using testing::Mode;
using testing::TemporaryFolder;
using testing::WriteFile;

// Checks how the data and cache folders are chosen from four environment variables, and how
// private folders are created. A case sets all four variables through ScopedEnvironment, calls
// DataFolders::FromEnvironment and compares both paths; the destructor then restores the former
// values. The order of kVariables is shared by every Environment, so changing it means changing
// each list of values too. The folder tests work in real temporary folders and look at permission
// bits and log lines.
constexpr std::array<const char*, 4> kVariables = {"LUDO_DATA_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                   "HOME"};
using Environment = std::array<std::optional<std::string>, kVariables.size()>;  // nullopt: unset

// Sets the variables for one case and puts the process's own values back at the end.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Environment& values) {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (const char* old = std::getenv(kVariables[i])) {
        // Copied into a string before Apply runs, because setenv may invalidate the pointer from
        // getenv. A variable that was not set leaves its entry as nullopt, which makes the
        // destructor unset it again.
        saved_[i] = old;
      }
      Apply(kVariables[i], values[i]);
    }
  }
  ~ScopedEnvironment() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      Apply(kVariables[i], saved_[i]);
    }
  }
  // A copy would restore the saved values a second time, possibly in the middle of another case.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  static void Apply(const char* name, const std::optional<std::string>& value) {
    // An empty string counts as a value here and is set as such, which differs from unset. The
    // EmptyMeansUnset case depends on it.
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  Environment saved_;
};

struct EnvironmentCase {
  const char* name;
  Environment environment;  // LUDO_DATA_DIR, XDG_DATA_HOME, XDG_CACHE_HOME, HOME
  const char* persistentData;
  const char* temporaryCache;
};

// Names the case in test listings.
void PrintTo(const EnvironmentCase& c, std::ostream* out) {
  *out << c.name;
}

// The two folders are decided separately, each by the first usable variable: LUDO_DATA_DIR, then
// its own XDG variable if that is absolute, then HOME. With only XDG_DATA_HOME=/xdg/data and
// HOME=/home/p, the data goes below /xdg/data while the cache goes below /home/p/.cache.
const EnvironmentCase kEnvironmentCases[] = {
    {"LudoDataDirOverridesAll", {"/play", "/xdg/data", "/xdg/cache", "/home/p"}, "/play/data", "/play/cache"},
    {"XdgFolders",
     {std::nullopt, "/xdg/data", "/xdg/cache", "/home/p"},
     "/xdg/data/pelmora",
     "/xdg/cache/pelmora"},
    {"HomeDefaults",
     {std::nullopt, std::nullopt, std::nullopt, "/home/p"},
     "/home/p/.local/share/pelmora",
     "/home/p/.cache/pelmora"},
    {"EmptyMeansUnset", {"", "", "", "/home/p"}, "/home/p/.local/share/pelmora", "/home/p/.cache/pelmora"},
    {"RelativeXdgIgnored",
     {std::nullopt, "rel/data", "rel/cache", "/home/p"},
     "/home/p/.local/share/pelmora",
     "/home/p/.cache/pelmora"},
    {"OnlyDataHomeSet",
     {std::nullopt, "/xdg/data", std::nullopt, "/home/p"},
     "/xdg/data/pelmora",
     "/home/p/.cache/pelmora"},
    {"OnlyCacheHomeSet",
     {std::nullopt, std::nullopt, "/xdg/cache", "/home/p"},
     "/home/p/.local/share/pelmora",
     "/xdg/cache/pelmora"},
};

class DataFoldersEnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(DataFoldersEnvironmentTest, PicksTheFolders) {
  ScopedEnvironment environment(GetParam().environment);
  const DataFolders folders = DataFolders::FromEnvironment();
  EXPECT_EQ(folders.persistentData, GetParam().persistentData);
  EXPECT_EQ(folders.temporaryCache, GetParam().temporaryCache);
}

// GoogleTest builds test names from the returned string, so case names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, DataFoldersEnvironmentTest, ::testing::ValuesIn(kEnvironmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolders, ARelativeLudoDataDirIsMadeAbsolute) {
  // Unlike a relative XDG path, which is ignored, a relative value here is used and joined to the
  // working directory.
  ScopedEnvironment environment({"session-3", std::nullopt, std::nullopt, "/home/p"});
  const DataFolders folders = DataFolders::FromEnvironment();
  EXPECT_EQ(folders.persistentData, std::filesystem::current_path() / "session-3" / "data");
  EXPECT_EQ(folders.temporaryCache, std::filesystem::current_path() / "session-3" / "cache");
}

TEST(DataFolders, WithoutHomeTheUsersHomeFolderIsUsed) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  // Copied at once, since getpwuid returns static storage that a later lookup may overwrite.
  const std::filesystem::path home = user->pw_dir;
  ScopedEnvironment environment({std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  const DataFolders folders = DataFolders::FromEnvironment();
  EXPECT_EQ(folders.persistentData, home / ".local/share/pelmora");
  EXPECT_EQ(folders.temporaryCache, home / ".cache/pelmora");
}

TEST(DataFolders, EnsurePrivateFolderCreatesOwnerOnlyFoldersAndLeavesOthersAlone) {
  TemporaryFolder root;
  // Set to something other than 0700, so that a change to this existing folder would show in the
  // check below.
  std::filesystem::permissions(root.Path(), std::filesystem::perms(0755));
  const std::filesystem::path nested = root.Path() / "a" / "b" / "c";
  ASSERT_TRUE(EnsurePrivateFolder(nested));
  for (const auto& folder : {root.Path() / "a", root.Path() / "a" / "b", nested}) {
    EXPECT_EQ(Mode(folder), 0700u) << folder;
  }
  EXPECT_EQ(Mode(root.Path()), 0755u) << "an existing folder is not changed";
  EXPECT_TRUE(EnsurePrivateFolder(nested)) << "existing is fine";
}

TEST(DataFolders, EnsurePrivateFolderFailsWithAnErrorWhenAFileIsInTheWay) {
  TemporaryFolder root;
  WriteFile(root.Path() / "file", "x");
  // The file blocks once as the target itself and once as a parent of the target. Each pass has
  // its own capture, so each failure must log exactly one line.
  for (const auto& folder : {root.Path() / "file", root.Path() / "file" / "below"}) {
    LogCapture log;
    EXPECT_FALSE(EnsurePrivateFolder(folder)) << folder;
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
  }
}

}  // namespace
}  // namespace engine::storage
