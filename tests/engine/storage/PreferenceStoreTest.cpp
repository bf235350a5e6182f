// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine::storage {
namespace {

using engine::testing::LogCapture;
using testing::Mode;
using testing::TemporaryFolder;
using testing::WriteFile;
using Value = std::variant<std::string, std::int32_t, float>;

// Checks that the preference store gives back strings, 32-bit integers and floats exactly, and
// only through the getter of the kind last set. One list of samples runs through Set, which picks
// the setter, and ExpectHolds, which asks all three getters. The fixture can close its store and
// open another on the same file, to show that the data comes from disk. The last tests look at the
// permissions of the database, its side files and its folder.
constexpr std::string_view kStringFallback = "fallback";
// Like the other two fallbacks, this value appears in no sample, so a getter that fell back cannot
// be mistaken for one that found something. A new sample must keep clear of all three.
constexpr std::int32_t kIntFallback = -777;
constexpr float kFloatFallback = -7.75f;

bool Set(PreferenceStore& prefs, std::string_view key, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return prefs.SetString(key, *text);
  }
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return prefs.SetInt(key, *number);
  }
  // Only float is left at this point. A kind added to Value without its own branch above would
  // make std::get throw here.
  return prefs.SetFloat(key, std::get<float>(value));
}

// Reads the key with all three getters: the stored kind gives the value, the other two their fallback.
void ExpectHolds(const PreferenceStore& prefs, std::string_view key, const Value& value) {
  SCOPED_TRACE(std::string("key '") + std::string(key) + "'");
  EXPECT_TRUE(prefs.HasKey(key));
  const auto* text = std::get_if<std::string>(&value);
  EXPECT_EQ(prefs.GetString(key, kStringFallback), text != nullptr ? *text : kStringFallback);
  const auto* number = std::get_if<std::int32_t>(&value);
  EXPECT_EQ(prefs.GetInt(key, kIntFallback), number != nullptr ? *number : kIntFallback);
  const auto* real = std::get_if<float>(&value);
  const float stored = prefs.GetFloat(key, kFloatFallback);
  // NaN is unequal even to itself and has many bit patterns, so the check asks only that some NaN
  // comes back.
  if (real != nullptr && std::isnan(*real)) {
    EXPECT_TRUE(std::isnan(stored));
  } else {
    // Bit for bit: -0.0 and the smallest subnormal must come back as they went in.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stored),
              std::bit_cast<std::uint32_t>(real ? *real : kFloatFallback));
  }
}

// Samples at the edges of each kind, such as strings that look like numbers or SQL, the integer
// limits, both zeros and the infinities. The list is built once and keeps its order, so a test
// that writes sample i under "key" plus i can find it again by the same index.
const std::vector<Value>& Values() {
  static const std::vector<Value> values = {
      std::string(),
      std::string("hello"),
      std::string("42"),  // looks like a number, stays a string
      std::string("3.5"),
      std::string("it's \"quoted\" `three` ways"),
      std::string("'); DROP TABLE prefs; --"),
      std::string("नमस्ते ₹ 100 🎲 Ünïcödé"),
      std::string("line one\nline two\ttab"),
      std::string(2048, 'j'),
      std::int32_t{0},
      std::int32_t{-1},
      std::int32_t{42},
      std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max(),
      0.0f,
      -0.0f,
      -1.5f,
      0.1f,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
  };
  return values;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.Path() / "prefs.db"; }
  PreferenceStore& Prefs() { return *prefs_; }
  void Reopen() {
    // The old store must be closed first. Assigning the new one directly would construct it while
    // the old one still had the file open, and the test would no longer show a real restart.
    prefs_.reset();
    prefs_ = std::make_unique<PreferenceStore>(File());
  }

 private:
  TemporaryFolder folder_;
  // Declared after folder_ because this initialiser already calls File(). It is also destroyed
  // first, so the store is closed before its folder object goes.
  std::unique_ptr<PreferenceStore> prefs_ = std::make_unique<PreferenceStore>(File());
};

TEST_F(PreferenceStoreTest, EachValueRoundTripsInItsKindOnly) {
  for (std::size_t i = 0; i < Values().size(); ++i) {
    const std::string key = "key" + std::to_string(i);
    ASSERT_TRUE(Set(Prefs(), key, Values()[i]));
    ExpectHolds(Prefs(), key, Values()[i]);
  }
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
  for (std::size_t i = 0; i < Values().size(); ++i) {
    ASSERT_TRUE(Set(Prefs(), "key" + std::to_string(i), Values()[i]));
  }
  Reopen();
  for (std::size_t i = 0; i < Values().size(); ++i) {
    ExpectHolds(Prefs(), "key" + std::to_string(i), Values()[i]);
  }
}

TEST_F(PreferenceStoreTest, ASetOfAnotherKindReplacesValueAndKind) {
  const std::vector<Value> one_of_each = {std::string("text"), std::int32_t{7}, 2.5f};
  // Covers all nine ordered pairs, including a kind followed by itself. The key is never deleted
  // in between, so from the second pair on the first set replaces an older value as well.
  for (const Value& first : one_of_each) {
    for (const Value& second : one_of_each) {
      ASSERT_TRUE(Set(Prefs(), "key", first));
      ASSERT_TRUE(Set(Prefs(), "key", second));
      ExpectHolds(Prefs(), "key", second);
    }
  }
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheFallback) {
  EXPECT_FALSE(Prefs().HasKey("absent"));
  // Without a fallback argument, a missing key reads as an empty string, 0 or 0.0.
  EXPECT_EQ(Prefs().GetString("absent"), "");
  EXPECT_EQ(Prefs().GetString("absent", kStringFallback), kStringFallback);
  EXPECT_EQ(Prefs().GetInt("absent"), 0);
  EXPECT_EQ(Prefs().GetInt("absent", kIntFallback), kIntFallback);
  EXPECT_EQ(Prefs().GetFloat("absent"), 0.0f);
  EXPECT_EQ(Prefs().GetFloat("absent", kFloatFallback), kFloatFallback);
}

// Keys that a store building SQL from text, comparing without case or matching patterns would confuse.
TEST_F(PreferenceStoreTest, EveryKeyTextIsItsOwnKey) {
  const std::vector<std::string> keys = {
      "",
      "key",
      "Key",
      "KEY",
      "key ",
      " key",
      "k%",
      "k_",
      "k*",
      "k'",
      "k\"",
      "k;",
      "k\\",
      "key' OR '1'='1",
      "x'); DELETE FROM prefs; --",
      "ключ",
      "चाबी",
      "🔑",
      "a.b",
      "a/b",
      std::string(1000, 'k'),
  };
  // All keys are written before any is read, so two keys treated as one show up as a wrong value.
  // If case were ignored, "KEY" would overwrite "key", which would then read "value 3" instead of
  // "value 1".
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(Prefs().SetString(keys[i], "value " + std::to_string(i)));
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(Prefs().GetString(keys[i]), "value " + std::to_string(i)) << "key '" << keys[i] << "'";
  }
  // Taken as a pattern, this would match every key that starts with k, such as "key" and "k_".
  // Only the literal key may go.
  ASSERT_TRUE(Prefs().DeleteKey("k%"));
  for (const std::string& key : keys) {
    EXPECT_EQ(Prefs().HasKey(key), key != "k%") << "key '" << key << "'";
  }
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOneKeyAndLastsAcrossReopen) {
  ASSERT_TRUE(Prefs().SetInt("keep", 1));
  ASSERT_TRUE(Prefs().SetFloat("drop", 2.0f));
  EXPECT_TRUE(Prefs().DeleteKey("drop"));
  EXPECT_TRUE(Prefs().DeleteKey("drop")) << "deleting a missing key succeeds";
  Reopen();
  EXPECT_FALSE(Prefs().HasKey("drop"));
  EXPECT_EQ(Prefs().GetFloat("drop", kFloatFallback), kFloatFallback);
  EXPECT_EQ(Prefs().GetInt("keep"), 1);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  for (std::size_t i = 0; i < Values().size(); ++i) {
    ASSERT_TRUE(Set(Prefs(), "key" + std::to_string(i), Values()[i]));
  }
  EXPECT_TRUE(Prefs().DeleteAll());
  // Looking through a new store shows that the deletion reached the file and not just the open
  // connection.
  Reopen();
  for (std::size_t i = 0; i < Values().size(); ++i) {
    EXPECT_FALSE(Prefs().HasKey("key" + std::to_string(i)));
  }
  EXPECT_TRUE(Prefs().SetString("after", "works"));
  EXPECT_EQ(Prefs().GetString("after"), "works");
}

// The process's umask for one case; the old one is put back at the end.
class ScopedUmask {
 public:
  // umask sets the new mask and returns the former one, so a single call both applies and saves.
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  // A copy would put the old mask back twice, the first time too early.
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

// The store holds the player's number, name and e-mail: no one else may read it, nor its log.
TEST(PreferenceStoreFiles, TheDatabaseItsSideFilesAndItsFolderAreTheOwnersOnlyWhateverTheUmask) {
  // Mask 0000 removes no bits, so it shows the modes the store itself asks for. A file created
  // with 0666 would stay 0666 there, but become 0644 under 0022 and 0664 under 0002.
  for (const mode_t mask : {0000, 0022, 0002}) {
    SCOPED_TRACE(mask);
    const ScopedUmask umask(mask);
    TemporaryFolder root;
    const std::filesystem::path folder = root.Path() / "data";
    PreferenceStore prefs(folder / "prefs.db");
    ASSERT_TRUE(prefs.SetString("MobNo", "9000000001"));
    EXPECT_EQ(Mode(folder), 0700u);
    // Checked while the store is still open, because SQLite normally removes the log and
    // shared-memory files when the last connection closes.
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
      EXPECT_EQ(Mode(folder / file), 0600u) << file;
    }
  }
}

TEST(PreferenceStoreFiles, FilesLeftReadableByOthersAreTightenedWithAWarning) {
  // With nothing masked, a side file that is created on opening cannot get its tight mode from the
  // umask.
  const ScopedUmask umask(0);
  TemporaryFolder root;
  const std::filesystem::path file = root.Path() / "prefs.db";
  {
    // Closing this store at the end of the block leaves the value in the database file itself, so
    // the empty log written next hides nothing.
    PreferenceStore prefs(file);
    ASSERT_TRUE(prefs.SetString("MobNo", "9000000001"));
  }
  // As an older version made them, with a log left by a killed process.
  WriteFile(file.string() + "-wal", "");
  for (const std::string& name : {file.string(), file.string() + "-wal"}) {
    ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
  }
  LogCapture log;
  PreferenceStore prefs(file);
  // Tightening the permissions must not cost any data: the value is still read, and no fallback is
  // returned.
  EXPECT_EQ(prefs.GetString("MobNo"), "9000000001");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "readable by others")) << log.All();
  // The shared-memory file was not loosened above. It is checked too, since the open store has it
  // and it must be as private as the other two.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(Mode(file.string() + suffix), 0600u) << suffix;
  }
}

}  // namespace
}  // namespace engine::storage
