// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/storage/Storage.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine::storage {
namespace {

using testing::Mode;
using testing::TemporaryFolder;

// Tests the process-wide Storage, which opens and closes a preference store and a protected store
// together under one set of data folders. That state is static and would carry over into the next
// test, so the fixture closes it in its destructor, whose body runs while root_ still exists. Each
// test calls Open before it uses a store.
class StorageTest : public ::testing::Test {
 protected:
  // Also runs after a test that has already called Close, so closing twice must be allowed.
  ~StorageTest() override { Storage::Close(); }
  TemporaryFolder root_;
};

TEST_F(StorageTest, OpenCreatesTheFoldersAndBothStores) {
  const DataFolders folders = DataFolders::Under(root_.Path() / "session");
  Storage::Open(folders);
  ASSERT_TRUE(Storage::IsOpen());
  EXPECT_EQ(Storage::Folders().persistentData, root_.Path() / "session" / "data");
  EXPECT_EQ(Storage::Folders().temporaryCache, root_.Path() / "session" / "cache");
  EXPECT_TRUE(Storage::Prefs().SetString("Name", "Player One"));
  EXPECT_TRUE(Storage::Protected().Put("Pin", "4711"));

  EXPECT_TRUE(std::filesystem::is_regular_file(folders.persistentData / "prefs.db"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folders.persistentData / "protected" / "Pin.sealed"));
  for (const auto& folder :
       {folders.persistentData, folders.temporaryCache, folders.persistentData / "protected"}) {
    EXPECT_EQ(Mode(folder), 0700u) << folder;
  }
}

TEST_F(StorageTest, OpenAgainClosesWhatWasOpen) {
  const DataFolders first = DataFolders::Under(root_.Path() / "first");
  const DataFolders second = DataFolders::Under(root_.Path() / "second");
  Storage::Open(first);
  ASSERT_TRUE(Storage::Prefs().SetInt("Coins", 10));
  ASSERT_TRUE(Storage::Protected().Put("Pin", "1111"));

  Storage::Open(second);
  EXPECT_EQ(Storage::Folders().persistentData, second.persistentData);
  // The second folder has stores of its own, so nothing written under the first may show through.
  EXPECT_FALSE(Storage::Prefs().HasKey("Coins"));
  EXPECT_EQ(Storage::Protected().Get("Pin"), std::nullopt);

  // Going back to the first folder shows that switching away closed its stores with their data
  // kept.
  Storage::Open(first);
  EXPECT_EQ(Storage::Prefs().GetInt("Coins"), 10);
  EXPECT_EQ(Storage::Protected().Get("Pin"), "1111");
}

TEST_F(StorageTest, CloseEndsAccess) {
  Storage::Open(DataFolders::Under(root_.Path()));
  Storage::Close();
  EXPECT_FALSE(Storage::IsOpen());
  // EXPECT_DEATH runs the call in a child process and looks for "IsOpen" in its error output, so
  // the failed check has to print its condition. The test process itself carries on.
  EXPECT_DEATH(Storage::Prefs(), "IsOpen");
  EXPECT_DEATH(Storage::Protected(), "IsOpen");
}

}  // namespace
}  // namespace engine::storage
