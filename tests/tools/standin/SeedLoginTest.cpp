// SPDX-License-Identifier: MIT
// seed-login stores a saved login that the client's preference manager reads back, its PIN kept in
// protected storage only.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "core/PreferenceManager.h"
#include "engine/storage/Storage.h"
#include "engine/testing/TemporaryFolder.h"

namespace standin::testing {
namespace {

// Runs the seed-login binary as a separate process against a temporary data folder, then reads the
// saved login back through the client's own preference code. Seed starts the tool and gives its
// exit code; Stored opens storage on the same folder, reads the login and closes storage again.
// The two only meet in the files on disk, so storage is open here just while Stored runs. The
// steps of the test build on each other, because every later run finds the login that the earlier
// ones left.
class SeedLoginTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::storage::Storage::Close(); }

  int Seed(const std::string& arguments) {
    // The string goes through a shell, which is why the caller puts the folder path in single
    // quotes.
    const std::string command = std::string(SEED_LOGIN_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A tool ended by a signal has no exit code; -1 keeps that apart from the 0 and 2 the test
    // expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::optional<ludo::LoginReqModel> Stored() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    std::optional<ludo::LoginReqModel> login = ludo::PreferenceManager::GetLoginCred();
    engine::storage::Storage::Close();
    return login;
  }

  engine::testing::TemporaryFolder folder_;
};

TEST_F(SeedLoginTest, TheSavedLoginReadsBackWithItsPinOutsideThePreferenceStore) {
  const std::string dir = "--data-dir '" + folder_.Path().string() + "'";
  ASSERT_EQ(Seed(dir + " --mobile 9876543210 --pin 7305"), 0);
  std::optional<ludo::LoginReqModel> login = Stored();
  ASSERT_TRUE(login);
  EXPECT_EQ(engine::json::AsString(login->MobNo), "9876543210");
  EXPECT_EQ(engine::json::AsString(login->Pin), "7305");
  for (const auto& file : engine::testing::FilesUnder(folder_.Path() / "data")) {
    if (file.parent_path().filename() != "protected") {
      EXPECT_EQ(engine::testing::ReadFile(file).find("7305"), std::string::npos) << file;
    }
  }

  // --keep-existing leaves the stored one; without it the new one replaces it.
  ASSERT_EQ(Seed(dir + " --mobile 9000000000 --pin 1111 --keep-existing"), 0);
  EXPECT_EQ(engine::json::AsString(Stored()->MobNo), "9876543210");
  ASSERT_EQ(Seed(dir + " --mobile 9000000000 --pin 1111"), 0);
  login = Stored();
  EXPECT_EQ(engine::json::AsString(login->MobNo), "9000000000");
  EXPECT_EQ(engine::json::AsString(login->Pin), "1111");

  // Without --data-dir the tool must refuse with status 2.
  EXPECT_EQ(Seed("--mobile 9000000000 --pin 1111"), 2);
}

}  // namespace
}  // namespace standin::testing
