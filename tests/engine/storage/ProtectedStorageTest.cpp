// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProtectedStorage.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine::storage {
namespace {

using engine::testing::LogCapture;
using testing::FilesUnder;
using testing::Mode;
using testing::ReadFile;
using testing::SetAsideCopies;
using testing::TemporaryFolder;
using testing::WriteFile;
using namespace std::string_literals;

// Exercises sealed secret storage on a real temporary folder: round trips, refused names and
// sizes, changed entry files, damaged keys, and a search for plain secrets on disk and in the log.
// The fixture opens one storage in a subfolder of a fresh root, and Reopen plays the part of a
// program restart on the same files. Tests also go behind the interface and read, edit, rename or
// copy the entry and key files directly. Two parameterised suites run one body over a table of
// changes, one for an entry file and one for the key or its folder.
constexpr std::string_view kPin = "PIN-739184-qzx";
constexpr std::string_view kSession = "5f3c9a1e-7b2d-4e8f-a6c0-d19e2b7f4a35";

// The storage sits one level below the root, so tests can place things beside its folder, such as
// a second storage or a link target, and can notice a file that lands outside it.
class ProtectedStorageTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return root_.Path() / "protected"; }
  std::filesystem::path EntryFile(std::string_view name) const {
    return Folder() / (std::string(name) + ".sealed");
  }
  std::filesystem::path KeyFile() const { return Folder() / "storage.key"; }
  ProtectedStorage& Secrets() { return *secrets_; }
  void Reopen() {
    // The old storage is destroyed before the new one is built, so two never have this folder open
    // at once. Assigning the result of make_unique directly would build the new one first.
    secrets_.reset();
    secrets_ = std::make_unique<ProtectedStorage>(Folder());
  }

  // Must stay declared before secrets_: the initialiser of secrets_ calls Folder(), which reads
  // root_, and the reverse order of destruction lets the storage go before its folder does.
  TemporaryFolder root_;

 private:
  std::unique_ptr<ProtectedStorage> secrets_ = std::make_unique<ProtectedStorage>(Folder());
};

TEST_F(ProtectedStorageTest, SecretsRoundTripAndSurviveReopen) {
  // The edge values are the empty secret, multi-byte text, an embedded nul, which the s literal
  // keeps, and 64 * 1024 = 65536 bytes, the largest size accepted.
  const std::vector<std::string> secrets = {
      "", "1234", std::string(kSession), "रुपया ₹ 🎲", "with\0nul"s, std::string(64 * 1024, 's'),
  };
  for (std::size_t i = 0; i < secrets.size(); ++i) {
    ASSERT_TRUE(Secrets().Put("entry" + std::to_string(i), secrets[i]));
  }
  // Pass 0 reads through the storage that wrote the entries. Pass 1 reads through a reopened one,
  // so the values must then come from the files and the stored key.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < secrets.size(); ++i) {
      EXPECT_EQ(Secrets().Get("entry" + std::to_string(i)), secrets[i]) << "entry " << i << ", pass " << pass;
    }
    Reopen();
  }
}

TEST_F(ProtectedStorageTest, PutReplacesAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(Secrets().Put("Pin", "1111"));
  ASSERT_TRUE(Secrets().Put("Pin", "2222"));
  EXPECT_EQ(Secrets().Get("Pin"), "2222");
  std::vector<std::string> names;
  for (const auto& file : FilesUnder(Folder())) {
    names.push_back(file.filename().string());
  }
  // Sorted so the check does not depend on listing order; 'P' comes before 's' in byte order.
  // Comparing the whole list also catches a leftover file of an unexpected name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Pin.sealed", "storage.key"}));
}

TEST_F(ProtectedStorageTest, ASecretLargerThanTheLimitIsRefused) {
  LogCapture log;
  // 65537 bytes, one more than the largest secret of the round-trip test.
  EXPECT_FALSE(Secrets().Put("big", std::string(64 * 1024 + 1, 's')));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than")) << log.All();
  EXPECT_EQ(Secrets().Get("big"), std::nullopt);
}

TEST_F(ProtectedStorageTest, MissingEntriesAreAbsentWithoutAnError) {
  LogCapture log;
  EXPECT_EQ(Secrets().Get("Pin"), std::nullopt);
  // Removing an absent entry counts as success. False is the answer for a refused name.
  EXPECT_TRUE(Secrets().Remove("Pin"));
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(ProtectedStorageTest, RemoveDropsOneEntry) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  ASSERT_TRUE(Secrets().Put("Session", kSession));
  EXPECT_TRUE(Secrets().Remove("Pin"));
  EXPECT_EQ(Secrets().Get("Pin"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(EntryFile("Pin")));
  EXPECT_EQ(Secrets().Get("Session"), kSession);
}

TEST_F(ProtectedStorageTest, RemoveAllDropsEntriesAndLeftoversButKeepsTheKey) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  ASSERT_TRUE(Secrets().Put("Session", kSession));
  // The name lacks the .sealed suffix, so RemoveAll has to clear more than the files that look
  // like entries.
  WriteFile(Folder() / "tmp-AbC123", "left by a killed process");
  // The key's bytes are compared afterwards, because a key deleted and made anew would pass a mere
  // check that the file exists.
  const std::string key = ReadFile(KeyFile());
  EXPECT_TRUE(Secrets().RemoveAll());
  EXPECT_EQ(Secrets().Get("Pin"), std::nullopt);
  EXPECT_EQ(Secrets().Get("Session"), std::nullopt);
  ASSERT_EQ(FilesUnder(Folder()), std::vector<std::filesystem::path>{KeyFile()});
  EXPECT_EQ(ReadFile(KeyFile()), key);
  // The same storage object must go on working after RemoveAll, without a reopen.
  ASSERT_TRUE(Secrets().Put("Pin", "after"));
  EXPECT_EQ(Secrets().Get("Pin"), "after");
}

TEST_F(ProtectedStorageTest, NamesOfTheAllowedAlphabetWork) {
  // Letters, digits, '.', '_' and '-' are allowed, up to 64 characters. Even "." and ".." are
  // ordinary names here, as the suffix turns them into the files "..sealed" and "...sealed".
  const std::vector<std::string> names = {"a", "Pin", "session.id",        "A-Z_a-z.0-9",
                                          ".", "..",  std::string(64, 'n')};
  for (const std::string& name : names) {
    EXPECT_TRUE(Secrets().Put(name, "secret of " + name)) << name;
  }
  // Read back only after all names are written, so two names that shared one file would show as a
  // wrong secret.
  for (const std::string& name : names) {
    EXPECT_EQ(Secrets().Get(name), "secret of " + name) << name;
  }
  // Counted from the root and not from the storage folder, so a file written elsewhere under the
  // root raises the count. Seven names and the key make 8.
  EXPECT_EQ(FilesUnder(root_.Path()).size(), names.size() + 1) << "each entry one file, and the key";
}

TEST_F(ProtectedStorageTest, OtherNamesAreRefusedAndNeverReachTheFileSystem) {
  // Covers the empty name, one character over the limit, separators, blanks, control characters
  // and a non-ASCII letter. The s suffix on "nul\0inside" matters: without it the string would end
  // at the nul and become the valid name "nul".
  const std::vector<std::string> names = {
      "",  std::string(65, 'n'), "../escape", "a/b", "/etc/passwd", "a b",
      "ä", "nul\0inside"s,       "line\n",    "*",   "~",
  };
  ASSERT_TRUE(Secrets().Put("existing", "kept"));
  // Taken after a valid Put, so the comparison at the end notices a lost file as well as a new
  // one.
  const std::vector<std::filesystem::path> before = FilesUnder(root_.Path());
  for (const std::string& name : names) {
    SCOPED_TRACE("name '" + name + "'");
    LogCapture log;
    EXPECT_FALSE(Secrets().Put(name, kPin));
    EXPECT_EQ(Secrets().Get(name), std::nullopt);
    EXPECT_FALSE(Secrets().Remove(name));
    // One line for each of Put, Get and Remove. Get has to log too, since its nullopt alone looks
    // the same as a missing entry.
    EXPECT_EQ(log.Lines().size(), 3u) << log.All();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused an entry name")) << log.All();
  }
  EXPECT_EQ(FilesUnder(root_.Path()), before);
  // "../escape" joined to the storage folder would resolve to this path.
  EXPECT_FALSE(std::filesystem::exists(root_.Path() / "escape.sealed"));
}

struct Tampering {
  // Also becomes the suffix of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  // Edits the raw bytes of the sealed file in place and may change their number.
  std::function<void(std::string& sealed)> change;
};

// Names the case in test listings.
void PrintTo(const Tampering& c, std::ostream* out) {
  *out << c.name;
}

class ProtectedStorageTamperTest : public ProtectedStorageTest,
                                   public ::testing::WithParamInterface<Tampering> {};

// The entry is read through the same storage that wrote it, so this also requires Get to go back
// to the file instead of answering from a remembered value.
TEST_P(ProtectedStorageTamperTest, ATamperedFileGivesNothingAndLogsAnError) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  std::string sealed = ReadFile(EntryFile("Pin"));
  // The offsets follow from the layout: 4 + 12 = 16 is the first ciphertext byte, and size - 17 is
  // the last one before the 16-byte tag. A file cut to 20 bytes is shorter than the 32 that magic,
  // nonce and tag need by themselves.
  GetParam().change(sealed);
  WriteFile(EntryFile("Pin"), sealed);
  LogCapture log;
  EXPECT_EQ(Secrets().Get("Pin"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Pin'")) << log.All();
  // The error may name the entry but must not quote its secret.
  EXPECT_EQ(log.All().find(kPin), std::string::npos);
}

// Layout: 4 bytes magic, 12 nonce, the ciphertext, 16 tag.
const Tampering kTamperings[] = {
    {"MagicFlipped", [](std::string& s) { s[0] ^= 0x01; }},
    {"NonceFlipped", [](std::string& s) { s[4 + 5] ^= 0x80; }},
    {"CipherTextFlipped", [](std::string& s) { s[16] ^= 0x01; }},
    {"LastCipherTextByteFlipped", [](std::string& s) { s[s.size() - 17] ^= 0x40; }},
    {"TagFlipped", [](std::string& s) { s.back() ^= 0x01; }},
    {"OneByteShort", [](std::string& s) { s.pop_back(); }},
    {"OneByteLonger", [](std::string& s) { s.push_back('x'); }},
    {"ShorterThanNonceAndTag", [](std::string& s) { s.resize(20); }},
    {"Empty", [](std::string& s) { s.clear(); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedStorageTamperTest, ::testing::ValuesIn(kTamperings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectedStorageTest, AFileRenamedToAnotherEntryFailsAuthentication) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  // The bytes and the key stay the same and only the name differs, so Get can refuse the file only
  // if the entry name is part of what is authenticated.
  std::filesystem::rename(EntryFile("Pin"), EntryFile("Session"));
  LogCapture log;
  EXPECT_EQ(Secrets().Get("Session"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Session'")) << log.All();
}

TEST_F(ProtectedStorageTest, AFileSealedUnderAnotherKeyFailsAuthentication) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  const std::filesystem::path otherFolder = root_.Path() / "other";
  // Built before the copy because opening the storage creates the folder that copy_file needs. The
  // entry keeps its name, which leaves the key as the one difference.
  ProtectedStorage other(otherFolder);
  std::filesystem::copy_file(EntryFile("Pin"), otherFolder / "Pin.sealed");
  LogCapture log;
  EXPECT_EQ(other.Get("Pin"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Pin'")) << log.All();
}

TEST_F(ProtectedStorageTest, KeyAndFolderAreTheOwnersOnly) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  // The exact key length, which the damage cases below miss by one byte in either direction.
  EXPECT_EQ(std::filesystem::file_size(KeyFile()), 32u);
  EXPECT_EQ(Mode(KeyFile()), 0600u);
  EXPECT_EQ(Mode(EntryFile("Pin")), 0600u);
  EXPECT_EQ(Mode(Folder()), 0700u);
}

TEST_F(ProtectedStorageTest, ALooserKeyFileIsTightenedWithAWarning) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  // permissions() replaces the whole mode by default, so the key goes from 0600 to 0444. Opening
  // must therefore give back the owner's write bit as well as take away the read bits of the
  // others.
  std::filesystem::permissions(KeyFile(), std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
  LogCapture log;
  Reopen();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "storage.key")) << log.All();
  EXPECT_EQ(Mode(KeyFile()), 0600u);
  // Reading the old secret shows that the key was kept and only its mode changed.
  EXPECT_EQ(Secrets().Get("Pin"), kPin);
}

// One way to spoil the key or its folder. The folder flag selects which path the test expects to
// find set aside, and damage receives the storage folder in both cases.
struct KeyDamage {
  const char* name;
  // What is set aside: the key file, or the whole folder.
  bool folder;
  std::function<void(const std::filesystem::path& folder)> damage;
};

// GoogleTest finds this overload through the argument's namespace. Without it, a parameter of this
// type would be printed as raw bytes.
void PrintTo(const KeyDamage& c, std::ostream* out) {
  *out << c.name;
}

// Leaves a regular file under the key's name, so the cases that use it are told from a good key by
// their length: 0, 16, 31 or 33 bytes instead of 32.
void ReplaceKey(const std::filesystem::path& folder, std::string_view bytes) {
  WriteFile(folder / "storage.key", bytes);
}

class ProtectedStorageKeyDamageTest : public ProtectedStorageTest,
                                      public ::testing::WithParamInterface<KeyDamage> {};

// Refused and left in place, the damage would keep every later sign-in from keeping its PIN.
TEST_P(ProtectedStorageKeyDamageTest, TheDamageIsSetAsideAndANewKeyKeepsLaterSecrets) {
  ASSERT_TRUE(Secrets().Put("Pin", kPin));
  GetParam().damage(Folder());
  const std::filesystem::path damaged = GetParam().folder ? Folder() : KeyFile();
  // symlink_status does not follow links, so the link case is recorded as a link and not as the
  // regular file it points to. Contents are kept for regular files alone, as a folder has none to
  // compare.
  const std::filesystem::file_type type = std::filesystem::symlink_status(damaged).type();
  const std::string bytes = type == std::filesystem::file_type::regular ? ReadFile(damaged) : "";
  {
    // The block ends this capture before the last one starts, so the errors expected here do not
    // count against the clean reopen at the end.
    LogCapture log;
    Reopen();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as")) << log.All();
    // Has to come before the Put below. With a damaged key the old entry file is still there but
    // no longer opens; with a damaged folder it is gone. Both must read as absent.
    EXPECT_EQ(Secrets().Get("Pin"), std::nullopt) << "sealed under the lost key";
    EXPECT_TRUE(Secrets().Put("Pin", "2468"));
    EXPECT_EQ(Secrets().Get("Pin"), "2468");
    EXPECT_EQ(log.All().find(kPin), std::string::npos);
  }
  // Looks beside the damaged path: inside the storage folder for a key, in the root for the folder
  // itself.
  const std::vector<std::filesystem::path> aside = SetAsideCopies(damaged);
  ASSERT_EQ(aside.size(), 1u);
  // A link must be moved aside as a link, neither followed nor replaced by a copy of its target.
  EXPECT_EQ(std::filesystem::symlink_status(aside[0]).type(), type);
  if (type == std::filesystem::file_type::regular) {
    EXPECT_EQ(ReadFile(aside[0]), bytes) << "the damaged file is kept as it was found";
  }
  EXPECT_EQ(std::filesystem::file_size(KeyFile()), 32u);
  EXPECT_EQ(Mode(KeyFile()), 0600u);
  EXPECT_EQ(Mode(Folder()), 0700u);
  // The new key is the one of the next start.
  LogCapture log;
  // A second start must accept the new key quietly. Setting it aside again would lose the PIN just
  // stored.
  Reopen();
  EXPECT_EQ(Secrets().Get("Pin"), "2468");
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

const KeyDamage kKeyDamages[] = {
    {"Empty", false, [](const std::filesystem::path& f) { ReplaceKey(f, ""); }},
    {"Truncated", false, [](const std::filesystem::path& f) { ReplaceKey(f, std::string(31, 'k')); }},
    {"HalfWritten", false, [](const std::filesystem::path& f) { ReplaceKey(f, std::string(16, 'k')); }},
    {"OneByteLonger", false, [](const std::filesystem::path& f) { ReplaceKey(f, std::string(33, 'k')); }},
    {"AFolder", false,
     [](const std::filesystem::path& f) {
       // The file has to go first, as create_directory cannot make a folder where a file exists.
       std::filesystem::remove(f / "storage.key");
       std::filesystem::create_directory(f / "storage.key");
     }},
    {"ASymbolicLink", false,
     [](const std::filesystem::path& f) {
       // The target has the right length of 32 bytes, so the key is turned down for being a link
       // and not for its size.
       WriteFile(f.parent_path() / "elsewhere.key", std::string(32, 'k'));
       std::filesystem::remove(f / "storage.key");
       std::filesystem::create_symlink(f.parent_path() / "elsewhere.key", f / "storage.key");
     }},
    {"AFileInPlaceOfTheFolder", true,
     [](const std::filesystem::path& f) {
       // Takes the key and the sealed entry away with the folder, then puts a plain file at the
       // same path.
       std::filesystem::remove_all(f);
       WriteFile(f, "not a folder");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedStorageKeyDamageTest, ::testing::ValuesIn(kKeyDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The strongest check there is: whatever path a secret takes, its bytes are nowhere on disk or in the log.
TEST_F(ProtectedStorageTest, NoSecretAppearsInTheClearInAnyFileOrTheLog) {
  const std::vector<std::string_view> secrets = {kPin, kSession};
  LogCapture log;
  {
    // A preference store beside it, as the app has.
    PreferenceStore prefs(root_.Path() / "prefs.db");
    ASSERT_TRUE(prefs.SetString("Name", "Player One"));
    ASSERT_TRUE(Secrets().Put("Pin", kPin));
    ASSERT_TRUE(Secrets().Put("Session", kSession));
    ASSERT_TRUE(Secrets().Put("Pin", kPin));  // a replacement goes through a temporary file
    EXPECT_EQ(Secrets().Get("Pin"), kPin);
    // Paths that log: a refused name and a forged entry.
    EXPECT_FALSE(Secrets().Put("bad name", kPin));
    // A valid sealed file under another entry's name fails authentication, which brings the log an
    // error about an entry that really holds a secret.
    std::filesystem::copy_file(EntryFile("Session"), EntryFile("Forged"));
    EXPECT_EQ(Secrets().Get("Forged"), std::nullopt);
    Reopen();
    EXPECT_EQ(Secrets().Get("Session"), kSession);
  }
  // The searches below would pass trivially on an empty log or too few files. The five expected at
  // least are prefs.db, storage.key and the sealed files Pin, Session and Forged.
  ASSERT_FALSE(log.Lines().empty());
  // Listed after the block, when the preference store is closed and what it writes on closing is
  // on disk too.
  const std::vector<std::filesystem::path> files = FilesUnder(root_.Path());
  ASSERT_GE(files.size(), 5u);
  for (const std::string_view secret : secrets) {
    for (const std::filesystem::path& file : files) {
      EXPECT_EQ(ReadFile(file).find(secret), std::string::npos) << secret << " in " << file;
    }
    EXPECT_EQ(log.All().find(secret), std::string::npos) << secret << " in the log";
  }
}

}  // namespace
}  // namespace engine::storage
