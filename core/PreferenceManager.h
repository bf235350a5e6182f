// SPDX-License-Identifier: MIT
// The one typed gateway to the stored state. Every write reaches the preference store (and the protected
// storage for the secrets) before it returns, and every read gives a fresh copy. Only the profile is kept in
// memory between reads (it is read on nearly every screen): its writes here drop it, and so does reopening
// the storage; a profile written by another process meanwhile is seen after this one's next write or start.
//
// Secrets never reach the preference store: the PIN of the saved login, the PIN of the profile and the
// profile's session Guid live in protected storage, and the stored JSON carries neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/AccountModels.h"
#include "core/models/InfoModels.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "core/models/WalletModels.h"
#include "engine/json/Record.h"
#include "engine/scene/Event.h"

namespace ludo {

// The values that `UpdateUserProfile` merges into the stored profile; an absent value keeps the stored one.
// Call with designated initialisers: `UpdateUserProfile({.Coins = "120.5"})` (the braces keep GCC from
// warning about the members left out).
struct ProfileUpdate {
  engine::json::Text PPic{};
  engine::json::Text UName{};
  engine::json::Text UserId{};
  engine::json::Text CountryId{};
  engine::json::Text StateId{};
  engine::json::Text Earnings{};
  engine::json::Text Coins{};
  engine::json::Text GWon{};
  engine::json::Text WinR{};
  engine::json::Text TwoPWin{};
  engine::json::Text FourPWin{};
  engine::json::Text PvtTblWin{};
  engine::json::Text IsKYC{};
  engine::json::Text Pin{};
  engine::json::Text MobNo{};
  engine::json::Text ReferredBy{};
  std::optional<bool> IsProfileLock{};
  engine::json::Text WinCoins{};
  engine::json::Text Email{};
};

class PreferenceManager {
 public:
  // Raised after `SetContactUsData` stored the contact data; the server link points its HTTP API channel
  // at the tournament API then.
  static engine::Event<>& ContactUsDataStored();

  // The profile. `SetUserProfile` refuses (and logs) a text that is not a JSON object.
  static bool SetUserProfile(std::string_view json);
  static std::optional<UserProfileModel> GetUserProfile();
  // Fails, changing nothing, when no profile is stored or a number or flag does not parse.
  static bool UpdateUserProfile(const ProfileUpdate& update);
  static void ResetUserProfile();

  static void SaveLoginCred(const LoginReqModel& login);
  // The saved login with its PIN; nothing when none is saved or its PIN is kept but cannot be read (a
  // damaged sealed file, a key that no longer opens it), which is logged.
  static std::optional<LoginReqModel> GetLoginCred();

  static void SetTableInfo(std::string_view json);
  static std::optional<TableInfoModel> GetTableInfo();
  static void SetPlayersGameData(std::string_view json);
  static std::optional<std::vector<LPlayerData>> GetPlayersGameData();

  static void SetGameRules(const std::vector<GameRulesModel>& rules);
  static std::vector<GameRulesModel> GetGameRules();
  static void SetGiftList(std::string_view json);
  static std::optional<std::vector<GiftModel>> GetGiftList();
  static void ClearGiftList();
  static void SetBannerData(std::string_view json);
  static std::vector<BannerDataModel> GetBannerData();

  // Stores the text read as a `ContactModel` and written back, so unknown members are dropped and absent
  // ones take the model's defaults.
  static void SetContactUsData(std::string_view json);
  static ContactModel GetContactUsData();
  static HudDataModel GetHudData();

  static void SetScaleRatio(float ratio);
  static float GetScaleRatio();
  static void SetTournamentId(std::string_view id);
  // Null when nothing was stored; empty after a reset.
  static engine::json::Text GetTournamentId();
  static void ResetTournamentId();
  static void SetLastPaymentStatus(std::string_view status);
  static std::string GetLastPaymentStatus();
  static void SetFcmToken(std::string_view token);
  static std::string GetFcmToken();
  static void SetUserToken(std::string_view token);
  static std::string GetUserToken();

  // On/off settings, stored as `EnableStatus` ints; a getter is true exactly when the value is ENABLE.
  static void SetAudioStatus(int status);
  static void SetBackgroundAudioStatus(int status);
  static void SetVibrationStatus(int status);
  static void SetChatStatus(int status);
  static void SetDefaultSetting(int status);
  static bool GetAudioStatus();
  static bool GetBackgroundAudioStatus();
  static bool GetVibrationStatus();
  static bool GetChatStatus();
  static bool GetDefaultSetting();
  // First-start defaults: music and sound on, vibration off, chat on; nothing once they were written.
  static void InitDefaultSetting();

  // The notice badge shows once a local calendar day, until the notice is opened.
  static void SetNoticeCounter();
  static bool GetNoticeCounter();

  // The location-sent flag is not kept: the setter does nothing and the getter always answers true.
  static void SetLocationStatus(bool sent);
  static bool GetLocationStatus();

  // Deletes every key of the preference store and every protected entry (logout, a refused registration).
  static void DeleteAll();
};

}  // namespace ludo
