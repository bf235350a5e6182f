// SPDX-License-Identifier: MIT
// The deployment's settings: addresses, keys and lists the program never holds itself. They are read once at
// start from a JSON file (`--settings FILE`, else $LUDO_SETTINGS, else the checkout's config/local.json), and
// each value can be replaced by its environment variable (kSettingsVariables). Texts the file does not give
// stay empty; a list given by a variable is separated by commas.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"

namespace ludo {

struct Settings {
  // The game server's hub address, with or without "http://" in front.
  std::string ServerAddress;
  // When true a hub address without a scheme gets "http://" in front.
  bool IsAllowHttp = true;
  std::string APIBaseURL;
  // Cipher keys (AES: 16, 24 or 32 characters). Secret: never logged.
  std::string GameServerKey;
  std::string APIKey;
  std::string BrandName;
  std::string BackOfficeAPIURL;
  std::string TournamentAPIURL;
  std::string IpEchoURL;
  std::string FileUploadURL;
  // Secret: never logged.
  std::string BotToken;
  std::string BotChatId;
  std::string BotAPIBaseURL;
  std::string ClickToChatBaseURL;
  std::string TermsURL;
  std::string PrivacyURL;
  std::string SupportChatURL;
  std::string GoogleWebClientId;
  // Words barred from user names.
  std::vector<std::string> BannedWords;
  // The download address that ends the invitation texts.
  std::string InviteDownloadURL;
  // Ed25519 public key of the update packages, as text.
  std::string UpdatePublicKey;
  // Hosts the game server may be reached at; empty in the file means the host of ServerAddress.
  std::vector<std::string> AllowedServerHosts;
  // When true the network always counts as unreachable, whatever the system's routes say.
  bool ForceOffline = false;
  // The desktop's location: "latitude,longitude" in decimal degrees; empty for none (the location service
  // then fails at start).
  std::string FixedLocation;
  // The picture file the desktop's gallery picker picks; empty for none (nothing is picked).
  std::string PickerImagePath;
  // The platform the start-up's version decision takes the desktop for: "Android" (the Android version and
  // the in-app update), "iOS" (the iOS version, no in-app update) or any other name (neither).
  std::string PlatformName = "Android";
  // The outside home-configuration service the lobby asks once a visit (its answer is not used); empty
  // for none, and then nothing is sent.
  std::string HomeConfigURL;
  // Whether the machine counts as a handheld device, the only kind online tables are played on.
  bool IsHandheldDevice = true;

  ENGINE_RECORD(ServerAddress, IsAllowHttp, APIBaseURL, GameServerKey, APIKey, BrandName, BackOfficeAPIURL,
                TournamentAPIURL, IpEchoURL, FileUploadURL, BotToken, BotChatId, BotAPIBaseURL,
                ClickToChatBaseURL, TermsURL, PrivacyURL, SupportChatURL, GoogleWebClientId, BannedWords,
                InviteDownloadURL, UpdatePublicKey, AllowedServerHosts, ForceOffline, FixedLocation,
                PickerImagePath, PlatformName, HomeConfigURL, IsHandheldDevice)
};

struct SettingsVariable {
  std::string_view member;
  std::string_view variable;
};

// The environment variable that overrides each member, in the record's order.
inline constexpr std::array<SettingsVariable, 28> kSettingsVariables{{
    {"ServerAddress", "LUDO_SERVER_ADDRESS"},
    {"IsAllowHttp", "LUDO_ALLOW_HTTP"},
    {"APIBaseURL", "LUDO_API_BASE_URL"},
    {"GameServerKey", "LUDO_GAME_SERVER_KEY"},
    {"APIKey", "LUDO_API_KEY"},
    {"BrandName", "LUDO_BRAND_NAME"},
    {"BackOfficeAPIURL", "LUDO_BACK_OFFICE_API_URL"},
    {"TournamentAPIURL", "LUDO_TOURNAMENT_API_URL"},
    {"IpEchoURL", "LUDO_IP_ECHO_URL"},
    {"FileUploadURL", "LUDO_FILE_UPLOAD_URL"},
    {"BotToken", "LUDO_BOT_TOKEN"},
    {"BotChatId", "LUDO_BOT_CHAT_ID"},
    {"BotAPIBaseURL", "LUDO_BOT_API_BASE_URL"},
    {"ClickToChatBaseURL", "LUDO_CLICK_TO_CHAT_BASE_URL"},
    {"TermsURL", "LUDO_TERMS_URL"},
    {"PrivacyURL", "LUDO_PRIVACY_URL"},
    {"SupportChatURL", "LUDO_SUPPORT_CHAT_URL"},
    {"GoogleWebClientId", "LUDO_GOOGLE_WEB_CLIENT_ID"},
    {"BannedWords", "LUDO_BANNED_WORDS"},
    {"InviteDownloadURL", "LUDO_INVITE_DOWNLOAD_URL"},
    {"UpdatePublicKey", "LUDO_UPDATE_PUBLIC_KEY"},
    {"AllowedServerHosts", "LUDO_ALLOWED_SERVER_HOSTS"},
    {"ForceOffline", "LUDO_FORCE_OFFLINE"},
    {"FixedLocation", "LUDO_FIXED_LOCATION"},
    {"PickerImagePath", "LUDO_PICKER_IMAGE_PATH"},
    {"PlatformName", "LUDO_PLATFORM_NAME"},
    {"HomeConfigURL", "LUDO_HOME_CONFIG_URL"},
    {"IsHandheldDevice", "LUDO_IS_HANDHELD_DEVICE"},
}};

// Looks up an environment variable; nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
std::optional<std::string> ProcessEnvironment(std::string_view name);

// The checkout's config/local.json (fixed at build time).
std::string DefaultSettingsFile();

// Reads the settings from `file` (the --settings flag), else $LUDO_SETTINGS, else DefaultSettingsFile(), and
// applies the overrides. Nothing, with an error logged, when the file cannot be read, holds no JSON object
// or, overrides applied, gives no ServerAddress, APIBaseURL or BackOfficeAPIURL (empty or blank; one line
// names each missing one): the program must not start without its settings. Secrets never reach the log.
std::optional<Settings> LoadSettings(const std::optional<std::string>& file,
                                     const Environment& environment = ProcessEnvironment);

// The host part of an address: "http://10.0.0.2:5081/hub" gives "10.0.0.2".
std::string HostOf(std::string_view address);

// A base address from the settings, ready for a path starting with "/": blanks around it trimmed and every
// trailing "/" dropped ("http://x/bot/ " gives "http://x/bot").
std::string BaseAddress(std::string_view address);

}  // namespace ludo
