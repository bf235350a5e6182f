// SPDX-License-Identifier: MIT
// The profile is read by nearly every screen and rewritten by every profile reply.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/storage/Storage.h"

namespace {

namespace fs = std::filesystem;
using ludo::PreferenceManager;
using ludo::UserProfileModel;

// Times reading and storing the user profile through PreferenceManager, and the bare JSON round
// trip of the same profile for comparison. FullProfile supplies the one sample that all three use.
// The fixture opens storage on a temporary folder and stores the profile before the first two run;
// the third touches no storage.
UserProfileModel FullProfile() {
  UserProfileModel profile;
  profile.Guid = "5f0c9e2a-41d7-4b8e-9a1f-0c6d2e7b9a10";
  profile.LoginId = "9876543210";
  profile.Pin = "739146";
  profile.PPic = "https://cdn.example.in/users/1042/profile.jpg";
  profile.UName = "Asha Verma";
  profile.UserId = "1042";
  profile.MobNo = "9876543210";
  profile.Email = "asha@example.in";
  profile.Name = "Asha";
  profile.ReferredBy = "RAVI22";
  profile.IsProfileLock = true;
  profile.CountryId = "91";
  profile.StateId = "12";
  profile.Earnings = "15230.5";
  profile.Coins = 1520.75;
  profile.GWon = "214";
  profile.WinR = "47%";
  profile.TwoPWin = "120";
  profile.FourPWin = "80";
  profile.PvtTblWin = "14";
  profile.IsKYC = true;
  profile.userType = ludo::UserType::Registered;
  profile.RefferCode = "ASHA1042";
  profile.IsActive = true;
  profile.DepositeCoin = "500";
  profile.BonusCoin = 25.5;
  profile.WinCoin = 995.25;
  profile.LobbyGames = ludo::LobbyGames{};
  profile.ReferEarned = 40;
  return profile;
}

class StoredProfile : public benchmark::Fixture {
 public:
  // The benchmark library calls this before each run of a fixture benchmark, outside the timed
  // loop. The folder is emptied before storage opens on it, so nothing left by an interrupted run
  // is there, and the profile is stored last because GetUserProfile needs one to read.
  void SetUp(const benchmark::State&) override {
    root_ = fs::temp_directory_path() / "ludo-prefs-bench";
    fs::remove_all(root_);
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(root_));
    json_ = engine::json::Write(FullProfile());
    PreferenceManager::SetUserProfile(json_);
  }
  // Storage is closed before its folder is deleted, so it is not left open on files that are gone.
  void TearDown(const benchmark::State&) override {
    engine::storage::Storage::Close();
    fs::remove_all(root_);
  }

 protected:
  fs::path root_;
  // Kept from SetUp so that the SetUserProfile loop times storing the text and not writing the
  // model as JSON.
  std::string json_;
};

BENCHMARK_F(StoredProfile, GetUserProfile)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(PreferenceManager::GetUserProfile());
  }
}

// Each pass stores the very text that SetUp stored, so the profile's content stays the same
// throughout.
BENCHMARK_F(StoredProfile, SetUserProfile)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(PreferenceManager::SetUserProfile(json_));
  }
}

void UserProfileJsonRoundTrip(benchmark::State& state) {
  const UserProfileModel profile = FullProfile();
  for (auto _ : state) {
    const std::string text = engine::json::Write(profile);
    benchmark::DoNotOptimize(engine::json::Read<UserProfileModel>(text));
  }
}
BENCHMARK(UserProfileJsonRoundTrip);

}  // namespace
