// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/base/Redact.h"
#include "engine/json/Codec.h"
#include "engine/storage/Storage.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/time/WallClock.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;
using engine::json::Text;
using engine::storage::Storage;

// Checks what PreferenceManager keeps, how it reads back, and what it refuses. Its functions are
// static and work on the global Storage, so SetUp opens that on a fresh folder before a test calls
// them. Ordinary values go to the preferences as text, while PINs and the session Guid go to
// separate protected entries and are joined to the profile or login again on reading. Tests
// therefore look both through the getters and at the stored bytes, and damage a sealed file to see
// how an unreadable secret is told from an absent one.
class PreferenceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Storage::Open(engine::storage::DataFolders::Under(folder_.Path())); }

  // Runs even when an assertion ended the test early, so a clock fixed by one test does not reach
  // the next.
  void TearDown() override {
    Storage::Close();
    engine::WallClock::SetForTesting(std::nullopt);
  }

  // Flips a bit of the protected entry's sealed file: it is there but cannot be read. Its path.
  fs::path Damage(std::string_view entry) const {
    const fs::path sealed = folder_.Path() / "data" / "protected" / (std::string(entry) + ".sealed");
    std::string bytes = fs::exists(sealed) ? engine::testing::ReadFile(sealed) : std::string();
    // back() on an empty string is undefined, so a missing or empty file is reported as a test
    // failure instead.
    if (bytes.empty()) {
      ADD_FAILURE() << sealed << " holds nothing to damage";
      return sealed;
    }
    // Flips the lowest bit of the last byte. The length stays the same, so the entry is still
    // present but no longer opens.
    bytes.back() ^= 1;
    engine::testing::WriteFile(sealed, bytes);
    return sealed;
  }

  // Every byte of every file under the data folders, joined.
  std::string AllStoredBytes() const {
    // Takes in the sealed files as well as the preferences, so a secret written openly anywhere in
    // the folder is found.
    std::string bytes;
    for (const fs::path& file : engine::testing::FilesUnder(folder_.Path())) {
      bytes += engine::testing::ReadFile(file);
    }
    return bytes;
  }

  // A failed ASSERT returns from this helper but not from the calling test, which is marked as
  // failed and goes on.
  static void StoreProfile(std::string_view json) { ASSERT_TRUE(PreferenceManager::SetUserProfile(json)); }

  engine::testing::TemporaryFolder folder_;
};

// The secrets are distinctive texts, so a search of the stored bytes cannot hit them by chance.
// The lock is on and KYC is off, which lets the update tests see a change of either flag. Coins of
// 50.5 is the value that tests expect back after a refused update.
constexpr std::string_view kProfile = R"({"Guid":"5f0c9e2a-41d7-4b8e-9a1f-secret-session","Pin":"739146",
  "UName":"Asha","UserId":"1042","MobNo":"9876543210","IsProfileLock":true,"Earnings":"120",
  "Coins":50.5,"GWon":"7","WinR":"35%","TwoPWin":"4","FourPWin":"3","PvtTblWin":"1","IsKYC":false,
  "WinCoin":10,"userType":"Registered"})";

TEST_F(PreferenceManagerTest, SecretsNeverReachTheDataFolderInTheClear) {
  StoreProfile(kProfile);
  LoginReqModel login;
  login.MobNo = "9876543210";
  login.Pin = "582604";
  PreferenceManager::SaveLoginCred(login);
  // The merge writes the profile with its secrets back through the same gate.
  ASSERT_TRUE(PreferenceManager::UpdateUserProfile({.Coins = "60", .Pin = "406281"}));
  ASSERT_TRUE(PreferenceManager::UpdateUserProfile({.Coins = "61"}));

  const std::string stored = AllStoredBytes();
  // Covers the first PIN and its replacement, the session Guid and the login PIN, so an old copy
  // left behind is found too.
  for (std::string_view secret : {"739146", "406281", "5f0c9e2a-41d7-4b8e-9a1f-secret-session", "582604"}) {
    EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
  }
  // Proves that the search above looked at real data: an empty folder would pass it as well.
  EXPECT_NE(stored.find("Asha"), std::string::npos) << "the profile itself is stored";

  const auto profile = PreferenceManager::GetUserProfile();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->Pin, "406281");
  EXPECT_EQ(profile->Guid, "5f0c9e2a-41d7-4b8e-9a1f-secret-session");
  EXPECT_EQ(profile->UName, "Asha");
  const auto cred = PreferenceManager::GetLoginCred();
  ASSERT_TRUE(cred);
  EXPECT_EQ(cred->Pin, "582604");
  EXPECT_EQ(cred->MobNo, "9876543210");
}

TEST_F(PreferenceManagerTest, StoredSecretsAreMaskedInEveryLaterLogLine) {
  StoreProfile(kProfile);
  // Starts after the profile is stored, so the captured text holds nothing but the line logged
  // below.
  engine::testing::LogCapture log;
  engine::LogInfo("session 5f0c9e2a-41d7-4b8e-9a1f-secret-session, PIN 739146");
  EXPECT_EQ(log.All(), "session ***, PIN ***\n");
  engine::ForgetSecrets();
}

// A secret is recognised by its member name whatever the letter case. An exact match on "Pin"
// would leave "pin" standing in the stored text.
TEST_F(PreferenceManagerTest, SecretMembersGoInAnyLetterCase) {
  StoreProfile(R"({"pin":"739146","GUID":"session-0001","UName":"Asha"})");
  // Reads the raw stored text, because the getter puts the secrets back and would hide a leak.
  const std::string json = Storage::Prefs().GetString(Constant::PK_USER_PROFILE);
  EXPECT_EQ(json.find("739146"), std::string::npos);
  EXPECT_EQ(json.find("session-0001"), std::string::npos);
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Pin, "739146");
}

// Storing a profile replaces it whole. A protected entry left from the previous one would
// otherwise turn up in a profile that never had it.
TEST_F(PreferenceManagerTest, AProfileWithoutSecretsRemovesTheOldOnes) {
  StoreProfile(kProfile);
  StoreProfile(R"({"UName":"Asha"})");
  const auto profile = PreferenceManager::GetUserProfile();
  EXPECT_EQ(profile->Pin, std::nullopt);
  EXPECT_EQ(profile->Guid, std::nullopt);
}

// The test never stores the HUD data itself: storing the profile writes it as a second record
// taken from the profile's statistics.
TEST_F(PreferenceManagerTest, ProfileStoresHudDataFromItsStatistics) {
  StoreProfile(kProfile);
  const HudDataModel hud = PreferenceManager::GetHudData();
  EXPECT_EQ(hud.Earnings, "120");
  EXPECT_EQ(hud.GWon, "7");
  EXPECT_EQ(hud.WinR, "35%");
  EXPECT_EQ(hud.TwoPWin, "4");
  EXPECT_EQ(hud.FourPWin, "3");
  EXPECT_EQ(hud.PvtTblWin, "1");
}

TEST_F(PreferenceManagerTest, TextThatIsNoProfileIsRefusedAndTheStoredOneKept) {
  StoreProfile(kProfile);
  engine::testing::LogCapture log;
  // 200000 nested arrays. A parser that goes one call deeper per level without a limit would run
  // out of stack here, so the text has to be refused like any other bad one.
  const std::string deep = "{\"X\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
  for (std::string_view bad :
       {std::string_view(""), std::string_view("null"), std::string_view("[1,2]"),
        std::string_view("{\"UName\":"), std::string_view("\"text\""), std::string_view(deep)}) {
    // The message is cut to 20 characters because the nested text is about 400000 long.
    EXPECT_FALSE(PreferenceManager::SetUserProfile(bad)) << bad.substr(0, 20);
  }
  EXPECT_EQ(PreferenceManager::GetUserProfile()->UName, "Asha");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetUserProfile"));
}

TEST_F(PreferenceManagerTest, UpdateMergesOnlyWhatIsGiven) {
  struct Case {
    const char* name;
    ProfileUpdate update;
    std::function<void(const UserProfileModel&)> check;
  };
  // Blank input is not treated alike for all members: an empty KYC value and a blank name leave
  // the stored ones as they are, while a blank mobile number is written. The first row also checks
  // that members absent from the update survive the merge, the protected PIN among them.
  const Case cases[] = {
      {"coins keep everything else",
       {.Coins = "75.25"},
       [](const UserProfileModel& p) {
         EXPECT_EQ(p.Coins, 75.25);
         EXPECT_TRUE(p.IsProfileLock);
         EXPECT_EQ(p.UName, "Asha");
         EXPECT_EQ(p.Pin, "739146");
         EXPECT_EQ(p.WinCoin, 10);
       }},
      {"win coins", {.WinCoins = "12.5"}, [](const UserProfileModel& p) { EXPECT_EQ(p.WinCoin, 12.5); }},
      {"kyc true", {.IsKYC = "true"}, [](const UserProfileModel& p) { EXPECT_TRUE(p.IsKYC); }},
      {"kyc any case", {.IsKYC = "TRUE"}, [](const UserProfileModel& p) { EXPECT_TRUE(p.IsKYC); }},
      {"empty kyc keeps", {.IsKYC = ""}, [](const UserProfileModel& p) { EXPECT_FALSE(p.IsKYC); }},
      {"blank name keeps", {.UName = "   "}, [](const UserProfileModel& p) { EXPECT_EQ(p.UName, "Asha"); }},
      {"blank mobile is written", {.MobNo = " "}, [](const UserProfileModel& p) { EXPECT_EQ(p.MobNo, " "); }},
      {"lock given",
       {.IsProfileLock = false},
       [](const UserProfileModel& p) { EXPECT_FALSE(p.IsProfileLock); }},
      {"new pin stays protected",
       {.Pin = "111222"},
       [](const UserProfileModel& p) { EXPECT_EQ(p.Pin, "111222"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stores the full profile again, so that no case sees the changes of the one before it.
    StoreProfile(kProfile);
    ASSERT_TRUE(PreferenceManager::UpdateUserProfile(c.update));
    c.check(*PreferenceManager::GetUserProfile());
  }
}

TEST_F(PreferenceManagerTest, UpdateRewritesHudDataFromTheStoredStatistics) {
  StoreProfile(kProfile);
  // Changes one statistic. The HUD record must show the new 8 along with the 120 that was already
  // in the profile, so it has to be built from the merged profile and not from the update alone.
  ASSERT_TRUE(PreferenceManager::UpdateUserProfile({.Coins = "1", .GWon = "8"}));
  EXPECT_EQ(PreferenceManager::GetHudData().GWon, "8");
  EXPECT_EQ(PreferenceManager::GetHudData().Earnings, "120");
}

TEST_F(PreferenceManagerTest, AnUnreadableValueFailsTheWholeUpdate) {
  // Each update pairs a valid new name with one value that cannot be read. If the name were
  // written before the other value is checked, the profile would end up half updated.
  const ProfileUpdate bad[] = {
      {.UName = "Ravi", .Coins = "12,x"},
      {.UName = "Ravi", .IsKYC = "yes"},
      {.UName = "Ravi", .WinCoins = "ten"},
  };
  for (const ProfileUpdate& update : bad) {
    StoreProfile(kProfile);
    EXPECT_FALSE(PreferenceManager::UpdateUserProfile(update));
    EXPECT_EQ(PreferenceManager::GetUserProfile()->UName, "Asha");
  }
}

// An unreadable PIN is not the same as no PIN. Writing a profile without one removes the protected
// entry, so a merge that went ahead here would destroy a PIN that is still on disk.
TEST_F(PreferenceManagerTest, AnUnreadableSecretIsKeptAndTheUpdateRefused) {
  StoreProfile(kProfile);
  // A damaged sealed file cannot be read; rewriting the profile from it must not drop it.
  const fs::path sealed = Damage("profile_pin");

  engine::testing::LogCapture log;
  // The new coins value is valid in itself; it is the unreadable PIN that makes the update fail.
  EXPECT_FALSE(PreferenceManager::UpdateUserProfile({.Coins = "5"}));
  EXPECT_TRUE(fs::exists(sealed));
  // The rest of the profile can still be read, and it holds the old amount.
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Coins, 50.5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UpdateUserProfile"));
}

// The profile read is kept in memory between reads: a read after any write gives what was written.
TEST_F(PreferenceManagerTest, AReadAfterEachKindOfWriteGivesWhatWasWritten) {
  struct Step {
    std::string_view name;
    std::function<void()> write;
    std::optional<std::string> uName;  // nothing: no profile
    Text pin;
  };
  // Taken before a step changes folders, so that a later step can come back to this one.
  const engine::storage::DataFolders folders = Storage::Folders();
  // The steps build on each other and must run in this order. "Meera" with "2468" is written by
  // the third step, disappears when another folder is opened, and must be back once the first
  // folder is opened again. A profile remembered across the change of folder would fail one of the
  // two.
  const std::vector<Step> steps = {
      {"stored", [] { StoreProfile(kProfile); }, "Asha", "739146"},
      {"merged", [] { ASSERT_TRUE(PreferenceManager::UpdateUserProfile({.UName = "Ravi", .Pin = "1357"})); },
       "Ravi", "1357"},
      {"replaced", [] { StoreProfile(R"({"UName":"Meera","Pin":"2468"})"); }, "Meera", "2468"},
      {"another folder",
       [this] { Storage::Open(engine::storage::DataFolders::Under(folder_.Path() / "other")); }, std::nullopt,
       std::nullopt},
      {"the first folder again", [folders] { Storage::Open(folders); }, "Meera", "2468"},
      {"reset", [] { PreferenceManager::ResetUserProfile(); }, std::nullopt, std::nullopt},
      {"stored again", [] { StoreProfile(kProfile); }, "Asha", "739146"},
      {"everything deleted", [] { PreferenceManager::DeleteAll(); }, std::nullopt, std::nullopt},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.write();
    // Reads twice, because the first read after a write may fill the memory that the second is
    // served from. Both must give the same.
    for (int read = 0; read < 2; ++read) {
      const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
      // The profile has to be present exactly when the step expects a name.
      ASSERT_EQ(profile.has_value(), step.uName.has_value());
      if (profile) {
        EXPECT_EQ(profile->UName, step.uName);
        EXPECT_EQ(profile->Pin, step.pin);
      }
    }
  }
}

TEST_F(PreferenceManagerTest, AmountsParseAsThePlatformParsesThem) {
  struct Case {
    const char* coins;
    std::optional<double> expected;
  };
  // Outer spaces, a sign and a thousands comma are accepted, so "1,234.5" gives 1234.5. Infinity,
  // not-a-number, trailing letters and a number too large for a double are refused.
  const Case cases[] = {
      {"12", 12},
      {" 12.5 ", 12.5},
      {"+7", 7},
      {"1,234.5", 1234.5},
      {"-3", -3},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"12x", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const Case& c : cases) {
    StoreProfile(kProfile);
    EXPECT_EQ(PreferenceManager::UpdateUserProfile({.Coins = c.coins}), c.expected.has_value()) << c.coins;
    // A refused amount leaves the 50.5 of kProfile, which is what value_or falls back to.
    EXPECT_EQ(PreferenceManager::GetUserProfile()->Coins, c.expected.value_or(50.5)) << c.coins;
  }
}

// An update merges into what is stored and does not create a profile out of the given members.
TEST_F(PreferenceManagerTest, UpdateWithoutAStoredProfileFails) {
  EXPECT_FALSE(PreferenceManager::UpdateUserProfile({.Coins = "5"}));
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
}

TEST_F(PreferenceManagerTest, FirstStartWritesDefaultsOnce) {
  PreferenceManager::InitDefaultSetting();
  EXPECT_TRUE(PreferenceManager::GetBackgroundAudioStatus());
  EXPECT_TRUE(PreferenceManager::GetAudioStatus());
  EXPECT_FALSE(PreferenceManager::GetVibrationStatus());
  EXPECT_TRUE(PreferenceManager::GetChatStatus());
  EXPECT_TRUE(PreferenceManager::GetDefaultSetting());

  // Both settings are turned to the opposite of their defaults, so a second initialisation that
  // wrote the defaults again would show in either one.
  PreferenceManager::SetAudioStatus(static_cast<int>(EnableStatus::DISABLE));
  PreferenceManager::SetVibrationStatus(static_cast<int>(EnableStatus::ENABLE));
  PreferenceManager::InitDefaultSetting();
  EXPECT_FALSE(PreferenceManager::GetAudioStatus());
  EXPECT_TRUE(PreferenceManager::GetVibrationStatus());
}

// Settings without a stored value read as off, not as their defaults. DeleteAll also removes the
// mark that the defaults were written, which is why the next initialisation writes them again.
TEST_F(PreferenceManagerTest, DeleteAllTurnsEverySettingOffUntilTheNextStart) {
  PreferenceManager::InitDefaultSetting();
  StoreProfile(kProfile);
  PreferenceManager::DeleteAll();
  EXPECT_FALSE(PreferenceManager::GetBackgroundAudioStatus());
  EXPECT_FALSE(PreferenceManager::GetAudioStatus());
  EXPECT_FALSE(PreferenceManager::GetChatStatus());
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_FALSE(PreferenceManager::GetLoginCred());

  PreferenceManager::InitDefaultSetting();
  EXPECT_TRUE(PreferenceManager::GetAudioStatus());
}

// A login with an empty PIN is still a login and reads back with an empty text, not with a missing
// value.
TEST_F(PreferenceManagerTest, ALoginSavedWithoutAPinKeepsItsEmptyPin) {
  LoginReqModel login;
  login.MobNo = "9876543210";
  PreferenceManager::SaveLoginCred(login);
  EXPECT_EQ(PreferenceManager::GetLoginCred()->Pin, "");
}

// Here a PIN was stored but cannot be opened. Handing the login out without it would look like the
// empty PIN of the previous test, so no login is returned and a warning is logged.
TEST_F(PreferenceManagerTest, ALoginWhosePinCannotBeReadIsNoLogin) {
  LoginReqModel login;
  login.MobNo = "9876543210";
  login.Pin = "582604";
  PreferenceManager::SaveLoginCred(login);
  Damage("login_pin");

  engine::testing::LogCapture log;
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GetLoginCred"));
}

TEST_F(PreferenceManagerTest, ResetUserProfileForgetsProfileLoginAndSecrets) {
  StoreProfile(kProfile);
  LoginReqModel login;
  login.Pin = "582604";
  PreferenceManager::SaveLoginCred(login);
  PreferenceManager::ResetUserProfile();
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  // Asks the protected store directly, since the getters return nothing once the main records are
  // gone and would not show entries left behind.
  EXPECT_FALSE(Storage::Protected().Get("login_pin"));
  EXPECT_FALSE(Storage::Protected().Get("profile_pin"));
  EXPECT_FALSE(Storage::Protected().Get("profile_guid"));
}

TEST_F(PreferenceManagerTest, NoticeBadgeShowsOncePerLocalDay) {
  const char* zone = std::getenv("TZ");
  // Copied because setenv may overwrite the text that getenv points to.
  const std::string savedZone = zone ? zone : "";
  // In this notation the sign is reversed: -5:30 means five and a half hours ahead of UTC. tzset
  // then makes the C library take up the change.
  setenv("TZ", "IST-5:30", 1);  // India, without needing the zone database
  tzset();
  // 20:00 UTC is already the next day in India.
  const auto evening = std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + std::chrono::hours{20};
  // 20:00 UTC on 25 December is 01:30 on the 26th in this zone, hence the stored "26122026", day
  // first. Three hours later it is 04:30 on the same local day and the badge stays off; after 24
  // hours it is the 27th and the badge returns.
  engine::WallClock::SetForTesting(evening);
  EXPECT_TRUE(PreferenceManager::GetNoticeCounter());
  PreferenceManager::SetNoticeCounter();
  EXPECT_FALSE(PreferenceManager::GetNoticeCounter());
  EXPECT_EQ(Storage::Prefs().GetString(Constant::PK_NOTICE_DATE), "26122026");
  engine::WallClock::SetForTesting(evening + std::chrono::hours{3});
  EXPECT_FALSE(PreferenceManager::GetNoticeCounter());
  engine::WallClock::SetForTesting(evening + std::chrono::hours{24});
  EXPECT_TRUE(PreferenceManager::GetNoticeCounter());

  // An unset variable is not the same as an empty one, so it is unset again rather than set to the
  // empty copy.
  if (zone) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(PreferenceManagerTest, ContactDataIsRewrittenThroughItsModel) {
  // Nothing is stored yet, so this text is the model's own default.
  EXPECT_EQ(PreferenceManager::GetContactUsData().WinSignup, "Win Rs.5/- for each sign up");

  int raised = 0;
  auto subscription = PreferenceManager::ContactUsDataStored().Subscribe([&raised] { ++raised; });
  // The text is read into the model and written out from it. That drops the unknown member and
  // turns the amount given as text into the number 25.
  PreferenceManager::SetContactUsData(R"({"Email":"help@example.in","Unheard":42,"BonusAmt":"25"})");
  EXPECT_EQ(raised, 1);

  const std::string stored = Storage::Prefs().GetString(Constant::KEY_CONTACT_US_DATA);
  EXPECT_EQ(stored.find("Unheard"), std::string::npos);
  const ContactModel contact = PreferenceManager::GetContactUsData();
  EXPECT_EQ(contact.Email, "help@example.in");
  EXPECT_EQ(contact.BonusAmt, 25);
  // Members missing from the given text keep their defaults instead of becoming empty.
  EXPECT_EQ(contact.WinSignup, "Win Rs.5/- for each sign up");
  EXPECT_EQ(contact.WinCommission, "Win 2% of commission fees whenever your referral plays a game.");

  engine::testing::LogCapture log;
  // Refused texts neither overwrite the stored contact data nor raise the event, so the count
  // stays at 1.
  for (std::string_view bad : {"", "null", "{\"Email\":", "[1]"}) {
    PreferenceManager::SetContactUsData(bad);
  }
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(PreferenceManager::GetContactUsData().Email, "help@example.in");
}

// Callers have to tell three kinds of absence apart: records that come back as nothing, lists and
// texts that come back empty, and the location status, which is on until stored otherwise.
TEST_F(PreferenceManagerTest, AbsentRecordsReadAsNothingOrDefaults) {
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  EXPECT_FALSE(PreferenceManager::GetTableInfo());
  EXPECT_FALSE(PreferenceManager::GetPlayersGameData());
  EXPECT_FALSE(PreferenceManager::GetGiftList());
  EXPECT_TRUE(PreferenceManager::GetGameRules().empty());
  EXPECT_TRUE(PreferenceManager::GetBannerData().empty());
  EXPECT_EQ(PreferenceManager::GetHudData().Earnings, std::nullopt);
  EXPECT_EQ(PreferenceManager::GetScaleRatio(), 0.0f);
  EXPECT_EQ(PreferenceManager::GetLastPaymentStatus(), "");
  EXPECT_TRUE(PreferenceManager::GetLocationStatus());
}

// Reset stores an empty text rather than removing the entry, so a check for null alone does not
// tell whether there is a tournament.
TEST_F(PreferenceManagerTest, TournamentIdIsNullUntilStoredAndEmptyAfterReset) {
  EXPECT_EQ(PreferenceManager::GetTournamentId(), std::nullopt);
  PreferenceManager::SetTournamentId("T-88");
  EXPECT_EQ(PreferenceManager::GetTournamentId(), "T-88");
  PreferenceManager::ResetTournamentId();
  EXPECT_EQ(PreferenceManager::GetTournamentId(), "");
}

TEST_F(PreferenceManagerTest, TablesAndSeatsRoundTrip) {
  TableInfoModel table;
  table.RoomName = "ONLINE_CLASSIC_10";
  table.BetAmount = 10;
  PreferenceManager::SetTableInfo(engine::json::Write(table));
  EXPECT_EQ(PreferenceManager::GetTableInfo()->RoomName, "ONLINE_CLASSIC_10");

  // The first seat keeps its default values, so the round trip covers an untouched seat next to a
  // named one.
  std::vector<LPlayerData> seats(2);
  seats[1].Name = "Computer";
  PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
  const auto read = PreferenceManager::GetPlayersGameData();
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].Name, "Computer");
  // The untouched seat must come back with its four pawn entries, neither lost nor doubled by the
  // reading.
  EXPECT_EQ((*read)[0].PawnData.size(), 4u);

  PreferenceManager::SetGameRules({GameRulesModel{.GameMode = "CLASSIC", .GameRules = "Roll a six"}});
  EXPECT_EQ(PreferenceManager::GetGameRules().at(0).GameRules, "Roll a six");
}

}  // namespace
}  // namespace ludo
