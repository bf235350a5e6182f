// SPDX-License-Identifier: MIT
#include "core/PreferenceManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "core/Constant.h"
#include "core/Enums.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Redact.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "engine/storage/Storage.h"
#include "engine/time/WallClock.h"

namespace ludo {
namespace {

using engine::json::EqualsIgnoringCase;
using engine::json::Json;
using engine::json::Text;
using engine::storage::Storage;

// Names of the protected entries. The session Guid joins the two PINs: it signs every money call.
constexpr std::string_view kLoginPinEntry = "login_pin";
constexpr std::string_view kProfilePinEntry = "profile_pin";
constexpr std::string_view kProfileGuidEntry = "profile_guid";

engine::storage::PreferenceStore& Prefs() {
  return Storage::Prefs();
}

// The profile as this process last read it, secrets included. Nearly every screen reads it, and reading it
// from the store (the row, its JSON and two sealed entries) cost about 30 us a read. Every profile write
// goes to the store before it returns and drops this copy, so the next read takes what was written.
struct KeptProfile {
  // The storage generation it was read in; nothing when nothing is kept.
  std::optional<std::uint64_t> generation;
  // An empty profile beside a set generation is an answer too: the store gave none, and
  // GetUserProfile does not ask again until the copy is dropped or the generation moves.
  std::optional<UserProfileModel> profile;
};

KeptProfile& Kept() {
  static KeptProfile kept;
  return kept;
}

// Clears the generation along with the profile. An empty generation equals no number, so the next
// GetUserProfile has to read the store.
void ForgetProfile() {
  Kept() = {};
}

// Keeps a secret in protected storage, or removes the entry when there is none to keep. Profile replies
// repeat the same PIN and Guid, so an unchanged secret is not sealed again.
void KeepSecret(std::string_view entry, const Text& secret) {
  // Null means "delete": a profile text without a Pin member removes the stored PIN, so callers
  // must pass on every secret they want kept.
  if (Quillet::Extensions::IsNullOrEmpty(secret)) {
    Storage::Protected().Remove(entry);
    return;
  }
  engine::RegisterSecret(*secret);
  // A missing or unreadable entry gives nothing, which differs from any secret that gets this far,
  // so it is written anew.
  if (Storage::Protected().Get(entry) != secret) {
    Storage::Protected().Put(entry, *secret);
  }
}

// A secret as stored, null when there is none; nothing at all when its entry is there but cannot be read
// (a refused key, a damaged file), so that a profile rewritten from it does not drop the secret.
std::optional<Text> ReadSecret(std::string_view entry) {
  // The outer optional says whether the entry could be read, the inner one whether there is a
  // secret. Callers must test the outer one before they take null for "none".
  if (auto secret = Storage::Protected().Get(entry)) {
    engine::RegisterSecret(*secret);
    return Text(std::move(*secret));
  }
  // Asked only after Get gave nothing: an entry that exists all the same is one that cannot be
  // read.
  if (Storage::Protected().Has(entry)) {
    return std::nullopt;
  }
  // An engaged result holding a null text. Returning nullopt here would report an unreadable entry
  // instead, and UpdateUserProfile would refuse every profile that has no PIN.
  return Text{};
}

// The reader matches member names in any letter case, so every spelling of a secret member goes.
void EraseMembers(Json& object, std::string_view name) {
  // The loop header does not advance: erase already returns the next member, and a further step
  // would skip the one after each match.
  for (auto it = object.begin(); it != object.end();) {
    it = EqualsIgnoringCase(it.key(), name) ? object.erase(it) : std::next(it);
  }
}

// Takes the first match in the object's own order. With both "PIN" and "Pin" present one value is
// used, while EraseMembers drops the two of them. A missing member reads as null.
Text MemberText(const Json& object, std::string_view name) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (EqualsIgnoringCase(it.key(), name)) {
      return engine::json::FromJson<Text>(it.value());
    }
  }
  return std::nullopt;
}

// Gives nothing both for a key never written and for stored text that does not read as T, so
// callers cannot tell the two apart.
template <typename T>
std::optional<T> ReadStored(std::string_view key) {
  if (!Prefs().HasKey(key)) {
    return std::nullopt;
  }
  return engine::json::Read<T>(Prefs().GetString(key));
}

// Stores the number unchecked; whatever is not ENABLE later reads as off in GetStatus.
void SetStatus(std::string_view key, int status) {
  Prefs().SetInt(key, status);
}

bool GetStatus(std::string_view key) {
  return Prefs().GetInt(key) == static_cast<int>(EnableStatus::ENABLE);
}

// Two digits of day, two of month, then the year: eight characters for a four-digit year, well
// within the 16. The text is only compared for equality, so its order does not matter for sorting.
std::string TodayAsNoticeDate() {
  const std::tm today = engine::WallClock::LocalNow();
  char text[16];
  std::strftime(text, sizeof text, "%d%m%Y", &today);
  return text;
}

// As the platform parses an amount: blanks around it, a sign, group separators; never the locale.
std::optional<double> ParseDouble(std::string_view text) {
  text = engine::json::TrimBlanks(text);
  // from_chars takes a minus sign but no plus, so the plus has to go first.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
  }
  std::string digits(text);
  // Commas go wherever they stand: "1,250.5" becomes "1250.5" and reads as 1250.5.
  std::erase(digits, ',');
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing text such as "12abc", which from_chars would read as 12. The
  // finite check refuses "inf" and "nan", which it accepts as numbers. Empty text fails with an
  // error code.
  if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Accepts just the two words, in any letter case and with blanks around them; "1" or "yes" gives
// nothing, which makes UpdateUserProfile fail.
std::optional<bool> ParseBool(std::string_view text) {
  text = engine::json::TrimBlanks(text);
  if (EqualsIgnoringCase(text, "true")) {
    return true;
  }
  if (EqualsIgnoringCase(text, "false")) {
    return false;
  }
  return std::nullopt;
}

// Since an empty value keeps the stored one, an update can replace such a field but never clear
// it.
void OverwriteIfGiven(Text& field, const Text& value) {
  if (!Quillet::Extensions::IsNullOrEmpty(value)) {
    field = value;
  }
}

// Here a text of blanks alone is written: only null and empty keep the stored value.
void OverwriteIfNotEmpty(Text& field, const Text& value) {
  if (value && !value->empty()) {
    field = value;
  }
}

}  // namespace

// Built on the first call, so a subscriber can attach during start-up whatever the order in which
// static objects are initialised.
engine::Event<>& PreferenceManager::ContactUsDataStored() {
  static engine::Event<> event;
  return event;
}

// Splits the text in two: the PIN and Guid go to protected storage, the rest to the preference
// store. It then derives the HUD figures from the same document, so both change together.
bool PreferenceManager::SetUserProfile(std::string_view json) {
  std::optional<Json> parsed = engine::json::Parse(json);
  if (!parsed || !parsed->is_object()) {
    engine::LogError("SetUserProfile: the profile is not a JSON object; the stored one is kept");
    return false;
  }
  // Dropped only once the text is accepted, so a refused one leaves the kept copy in use, and
  // before the first write, so no later read can return the old profile.
  ForgetProfile();
  Json& profile = *parsed;
  // Both secrets must be taken out before EraseMembers runs; afterwards they would read as null
  // and KeepSecret would delete the stored entries.
  KeepSecret(kProfilePinEntry, MemberText(profile, "Pin"));
  KeepSecret(kProfileGuidEntry, MemberText(profile, "Guid"));
  EraseMembers(profile, "Pin");
  EraseMembers(profile, "Guid");
  // Writes the parsed document, not the model, so members the model does not know survive here.
  Prefs().SetString(Constant::PK_USER_PROFILE, engine::json::Dump(profile));

  const auto stored = engine::json::FromJson<UserProfileModel>(profile);
  HudDataModel hud;
  hud.Earnings = stored.Earnings;
  hud.GWon = stored.GWon;
  hud.WinR = stored.WinR;
  hud.TwoPWin = stored.TwoPWin;
  hud.FourPWin = stored.FourPWin;
  hud.PvtTblWin = stored.PvtTblWin;
  Prefs().SetString(Constant::KEY_USER_HUD_DATA, engine::json::Write(hud));
  return true;
}

// Returns a copy, so callers may change it freely; nothing is stored until it goes through
// SetUserProfile.
std::optional<UserProfileModel> PreferenceManager::GetUserProfile() {
  KeptProfile& kept = Kept();
  // Differs after ForgetProfile, before the first read, and when the storage has moved to another
  // generation since the copy was made.
  if (kept.generation != Storage::Generation()) {
    kept.profile = ReadStored<UserProfileModel>(Constant::PK_USER_PROFILE);
    if (kept.profile) {
      // An unreadable secret becomes null here, just like a missing one. Readers can still show
      // the profile, but a writer must ask ReadSecret itself, as UpdateUserProfile does.
      kept.profile->Pin = ReadSecret(kProfilePinEntry).value_or(std::nullopt);
      kept.profile->Guid = ReadSecret(kProfileGuidEntry).value_or(std::nullopt);
    }
    // Set even when no profile was found, so that repeated calls without one do not go back to the
    // store.
    kept.generation = Storage::Generation();
  }
  return kept.profile;
}

// Merges into a copy and writes only in the last line, so each early return leaves the stored
// profile and the kept copy as they were.
bool PreferenceManager::UpdateUserProfile(const ProfileUpdate& update) {
  auto profile = GetUserProfile();
  if (!profile) {
    engine::LogError("UpdateUserProfile: no profile is stored");
    return false;
  }
  // GetUserProfile shows an unreadable secret as null, and SetUserProfile would take that null for
  // "none" and remove the entry. Stopping here keeps it.
  if (!ReadSecret(kProfilePinEntry) || !ReadSecret(kProfileGuidEntry)) {
    engine::LogError(
        "UpdateUserProfile: the profile's protected entries cannot be read; the profile is unchanged");
    return false;
  }
  OverwriteIfGiven(profile->PPic, update.PPic);
  OverwriteIfGiven(profile->UName, update.UName);
  OverwriteIfGiven(profile->Pin, update.Pin);
  OverwriteIfGiven(profile->UserId, update.UserId);
  OverwriteIfGiven(profile->CountryId, update.CountryId);
  OverwriteIfGiven(profile->StateId, update.StateId);
  OverwriteIfGiven(profile->Earnings, update.Earnings);
  // An empty amount means "not given" and keeps the stored one; only text that is present but no
  // number fails the whole update. "0" is a number and is written.
  if (!Quillet::Extensions::IsNullOrEmpty(update.Coins)) {
    const auto coins = ParseDouble(*update.Coins);
    if (!coins) {
      engine::LogError("UpdateUserProfile: Coins is not a number; the profile is unchanged");
      return false;
    }
    profile->Coins = *coins;
  }
  if (!Quillet::Extensions::IsNullOrEmpty(update.WinCoins)) {
    const auto winCoins = ParseDouble(*update.WinCoins);
    if (!winCoins) {
      engine::LogError("UpdateUserProfile: WinCoins is not a number; the profile is unchanged");
      return false;
    }
    // The update's WinCoins lands in the profile's WinCoin; the two names differ by one letter.
    profile->WinCoin = *winCoins;
  }
  OverwriteIfGiven(profile->GWon, update.GWon);
  OverwriteIfGiven(profile->WinR, update.WinR);
  OverwriteIfGiven(profile->TwoPWin, update.TwoPWin);
  OverwriteIfGiven(profile->FourPWin, update.FourPWin);
  OverwriteIfGiven(profile->PvtTblWin, update.PvtTblWin);
  if (!Quillet::Extensions::IsNullOrEmpty(update.IsKYC)) {
    const auto isKyc = ParseBool(*update.IsKYC);
    if (!isKyc) {
      engine::LogError("UpdateUserProfile: IsKYC is not true or false; the profile is unchanged");
      return false;
    }
    profile->IsKYC = *isKyc;
  }
  // An optional flag, so a given false is written too; only an absent one keeps the stored value.
  if (update.IsProfileLock) {
    profile->IsProfileLock = *update.IsProfileLock;
  }
  OverwriteIfNotEmpty(profile->MobNo, update.MobNo);
  OverwriteIfNotEmpty(profile->ReferredBy, update.ReferredBy);
  OverwriteIfNotEmpty(profile->Email, update.Email);
  // The JSON carries the PIN and Guid again, and SetUserProfile moves them back to protected
  // storage, refreshes the HUD figures and drops the kept copy.
  return SetUserProfile(engine::json::Write(*profile));
}

// Removes the saved login and the profile together with their three protected entries. Settings
// and other keys stay; DeleteAll clears those.
void PreferenceManager::ResetUserProfile() {
  ForgetProfile();
  Prefs().DeleteKey(Constant::PK_USER_CRED);
  Prefs().DeleteKey(Constant::PK_USER_PROFILE);
  Storage::Protected().Remove(kLoginPinEntry);
  Storage::Protected().Remove(kProfilePinEntry);
  Storage::Protected().Remove(kProfileGuidEntry);
}

// A login without a PIN also removes the PIN of an earlier one, so an old PIN is never paired with
// a new login.
void PreferenceManager::SaveLoginCred(const LoginReqModel& login) {
  KeepSecret(kLoginPinEntry, login.Pin);
  LoginReqModel withoutPin = login;
  withoutPin.Pin = "";
  Prefs().SetString(Constant::PK_USER_CRED, engine::json::Write(withoutPin));
}

// Joins the stored login with its protected PIN; it changes nothing in storage, even when the PIN
// cannot be read.
std::optional<LoginReqModel> PreferenceManager::GetLoginCred() {
  auto login = ReadStored<LoginReqModel>(Constant::PK_USER_CRED);
  if (!login) {
    return std::nullopt;
  }
  std::optional<Text> pin = ReadSecret(kLoginPinEntry);
  // Signing in with an empty PIN in place of the saved one could only fail: the player signs in again.
  if (!pin) {
    engine::LogWarning("GetLoginCred: the saved login's PIN cannot be read; the login is not used");
    return std::nullopt;
  }
  // A login saved without a PIN keeps the empty one it was stored with.
  if (*pin) {
    login->Pin = std::move(*pin);
  }
  return login;
}

// Stored as received, without parsing. Text that does not fit the model shows up only later, when
// GetTableInfo gives nothing.
void PreferenceManager::SetTableInfo(std::string_view json) {
  Prefs().SetString(Constant::PK_GAME_DATA, json);
}

std::optional<TableInfoModel> PreferenceManager::GetTableInfo() {
  return ReadStored<TableInfoModel>(Constant::PK_GAME_DATA);
}

void PreferenceManager::SetPlayersGameData(std::string_view json) {
  Prefs().SetString(Constant::PK_PLAYERS_GAME_DATA, json);
}

std::optional<std::vector<LPlayerData>> PreferenceManager::GetPlayersGameData() {
  return ReadStored<std::vector<LPlayerData>>(Constant::PK_PLAYERS_GAME_DATA);
}

void PreferenceManager::SetGameRules(const std::vector<GameRulesModel>& rules) {
  Prefs().SetString(Constant::PK_GAME_RULES, engine::json::Write(rules));
}

// Falls back to an empty list, so a caller can loop over the result at once but cannot tell "none
// stored" from "stored empty".
std::vector<GameRulesModel> PreferenceManager::GetGameRules() {
  return ReadStored<std::vector<GameRulesModel>>(Constant::PK_GAME_RULES)
      .value_or(std::vector<GameRulesModel>{});
}

void PreferenceManager::SetGiftList(std::string_view json) {
  Prefs().SetString(Constant::PK_GIFT_LIST, json);
}

// Unlike the rules and banners, a missing list stays distinct from an empty one, so ClearGiftList
// leaves nothing here and not a list of zero gifts.
std::optional<std::vector<GiftModel>> PreferenceManager::GetGiftList() {
  return ReadStored<std::vector<GiftModel>>(Constant::PK_GIFT_LIST);
}

void PreferenceManager::ClearGiftList() {
  Prefs().DeleteKey(Constant::PK_GIFT_LIST);
}

void PreferenceManager::SetBannerData(std::string_view json) {
  Prefs().SetString(Constant::KEY_BANNER_DATA, json);
}

std::vector<BannerDataModel> PreferenceManager::GetBannerData() {
  return ReadStored<std::vector<BannerDataModel>>(Constant::KEY_BANNER_DATA)
      .value_or(std::vector<BannerDataModel>{});
}

void PreferenceManager::SetContactUsData(std::string_view json) {
  const std::optional<ContactModel> contact = engine::json::Read<ContactModel>(json);
  if (!contact) {
    engine::LogError("SetContactUsData: the contact data are not a record; the stored ones are kept");
    return;
  }
  Prefs().SetString(Constant::KEY_CONTACT_US_DATA, engine::json::Write(*contact));
  // Raised after the write, so a handler that calls GetContactUsData gets the new data. Refused
  // text raises nothing.
  ContactUsDataStored().Raise();
}

ContactModel PreferenceManager::GetContactUsData() {
  return ReadStored<ContactModel>(Constant::KEY_CONTACT_US_DATA).value_or(ContactModel{});
}

// These figures are written by SetUserProfile, so they match the last profile stored; before that
// the model's defaults are returned.
HudDataModel PreferenceManager::GetHudData() {
  return ReadStored<HudDataModel>(Constant::KEY_USER_HUD_DATA).value_or(HudDataModel{});
}

void PreferenceManager::SetScaleRatio(float ratio) {
  Prefs().SetFloat(Constant::PK_SCALE_RATIO, ratio);
}
float PreferenceManager::GetScaleRatio() {
  return Prefs().GetFloat(Constant::PK_SCALE_RATIO);
}

void PreferenceManager::SetTournamentId(std::string_view id) {
  Prefs().SetString(Constant::PK_TOURNEY_ID, id);
}

Text PreferenceManager::GetTournamentId() {
  // The key is tested first because ResetTournamentId writes an empty text and keeps the key: null
  // and empty mean different things to callers.
  if (!Prefs().HasKey(Constant::PK_TOURNEY_ID)) {
    return std::nullopt;
  }
  return Prefs().GetString(Constant::PK_TOURNEY_ID);
}

void PreferenceManager::ResetTournamentId() {
  Prefs().SetString(Constant::PK_TOURNEY_ID, "");
}

void PreferenceManager::SetLastPaymentStatus(std::string_view status) {
  Prefs().SetString(Constant::PK_LAST_PAYMENT_STATUS, status);
}
std::string PreferenceManager::GetLastPaymentStatus() {
  return Prefs().GetString(Constant::PK_LAST_PAYMENT_STATUS);
}

void PreferenceManager::SetFcmToken(std::string_view token) {
  Prefs().SetString(Constant::PK_FCM_TOKEN, token);
}
std::string PreferenceManager::GetFcmToken() {
  return Prefs().GetString(Constant::PK_FCM_TOKEN);
}

void PreferenceManager::SetUserToken(std::string_view token) {
  Prefs().SetString(Constant::PK_USER_TOKEN, token);
}
std::string PreferenceManager::GetUserToken() {
  return Prefs().GetString(Constant::PK_USER_TOKEN);
}

// Each of these setters takes a plain int, so it can be passed to StoreSetting as a function
// pointer.
void PreferenceManager::SetAudioStatus(int status) {
  SetStatus(Constant::PK_ENABLE_AUDIO, status);
}
void PreferenceManager::SetBackgroundAudioStatus(int status) {
  SetStatus(Constant::PK_ENABLE_BG_AUDIO, status);
}
void PreferenceManager::SetVibrationStatus(int status) {
  SetStatus(Constant::PK_ENABLE_VIBRATION, status);
}
void PreferenceManager::SetChatStatus(int status) {
  SetStatus(Constant::PK_ENABLE_CHAT, status);
}
// Not a player's setting but the mark that the defaults were written. Any value except ENABLE
// makes the next InitDefaultSetting overwrite the player's choices.
void PreferenceManager::SetDefaultSetting(int status) {
  SetStatus(Constant::PK_INIT_DEFAULT_SETTING, status);
}
bool PreferenceManager::GetAudioStatus() {
  return GetStatus(Constant::PK_ENABLE_AUDIO);
}
bool PreferenceManager::GetBackgroundAudioStatus() {
  return GetStatus(Constant::PK_ENABLE_BG_AUDIO);
}
bool PreferenceManager::GetVibrationStatus() {
  return GetStatus(Constant::PK_ENABLE_VIBRATION);
}
bool PreferenceManager::GetChatStatus() {
  return GetStatus(Constant::PK_ENABLE_CHAT);
}
bool PreferenceManager::GetDefaultSetting() {
  return GetStatus(Constant::PK_INIT_DEFAULT_SETTING);
}

void PreferenceManager::InitDefaultSetting() {
  if (GetDefaultSetting()) {
    return;
  }
  constexpr int kOn = static_cast<int>(EnableStatus::ENABLE);
  constexpr int kOff = static_cast<int>(EnableStatus::DISABLE);
  SetBackgroundAudioStatus(kOn);
  SetAudioStatus(kOn);
  SetVibrationStatus(kOff);
  SetChatStatus(kOn);
  // The mark comes last: if the program stops midway, the next start finds no mark and writes all
  // the defaults again.
  SetDefaultSetting(kOn);
}

// Keeps today's date, not a count; GetNoticeCounter compares it with the current day.
void PreferenceManager::SetNoticeCounter() {
  Prefs().SetString(Constant::PK_NOTICE_DATE, TodayAsNoticeDate());
}

// True means the badge is due: no date is stored, or the stored one is not today's. Opening the
// notice makes it false until local midnight.
bool PreferenceManager::GetNoticeCounter() {
  const std::string stored = Prefs().GetString(Constant::PK_NOTICE_DATE);
  return stored.empty() || stored != TodayAsNoticeDate();
}

void PreferenceManager::SetLocationStatus(bool) {}
bool PreferenceManager::GetLocationStatus() {
  return true;
}

// The mark of InitDefaultSetting goes as well, so its next call restores the default settings.
void PreferenceManager::DeleteAll() {
  ForgetProfile();
  Prefs().DeleteAll();
  Storage::Protected().RemoveAll();
}

}  // namespace ludo
