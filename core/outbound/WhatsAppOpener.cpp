// SPDX-License-Identifier: MIT
#include "core/outbound/WhatsAppOpener.h"

#include <optional>

#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "engine/scene/Object.h"

namespace ludo {

// Turns a phone number and a message into a click-to-chat link and hands it to the URL opener.
// OpenSupportChat gathers the number and the user id from the stored preferences, then goes
// through OpenWhatsApp, so the address check and the link format live in one place.
WhatsAppOpener::WhatsAppOpener(std::string_view clickToChatBaseUrl)
    : clickToChatBaseUrl(BaseAddress(clickToChatBaseUrl)) {}

bool WhatsAppOpener::OpenWhatsApp(std::string_view number, std::string_view msg) {
  if (clickToChatBaseUrl.empty()) {
    engine::LogWarning("WhatsAppOpener: no click-to-chat address is set (ClickToChatBaseURL); nothing opens");
    return false;
  }
  return engine::device::UrlOpener::Current().Open(clickToChatBaseUrl +
                                                   "/send?phone=" + ExtractPhoneNumber(number) +
                                                   "&text=" + engine::net::PercentEncode(msg));
}

bool WhatsAppOpener::OpenSupportChat(std::string_view gameId) {
  // Reduced to digits already here, so that a stored number without any digit counts as missing;
  // OpenWhatsApp extracts again, which leaves plain digits unchanged.
  const std::string number =
      ExtractPhoneNumber(engine::json::AsString(PreferenceManager::GetContactUsData().WhatsApp));
  if (number.empty()) {
    engine::LogWarning("WhatsAppOpener: the stored contact data has no support number; nothing opens");
    return false;
  }
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // A missing profile does not stop the chat: the message then goes out with an empty player id.
  return OpenWhatsApp(number, SupportMessage(gameId, profile ? engine::json::AsString(profile->UserId) : ""));
}

std::string WhatsAppOpener::ExtractPhoneNumber(std::string_view input) {
  std::string digits;
  for (const char c : input) {
    // The plain range test does not depend on the locale and drops the plus sign, blanks and
    // dashes: "+12 34-5" becomes "12345".
    if (c >= '0' && c <= '9') {
      digits += c;
    }
  }
  return digits;
}

std::string WhatsAppOpener::SupportMessage(std::string_view gameId, std::string_view userId) {
  return "Hello Team,\nPlease check this Game Id: " + std::string(gameId) +
         " associated with my Player Id: " + std::string(userId) +
         " as I have faced some issues in this game!";
}

void WhatsAppOpener::Awake() {
  Instance = engine::Ref<WhatsAppOpener>(this);
}

void WhatsAppOpener::OnEnable() {
  Owner().KeepAcrossScreens();
}

}  // namespace ludo
