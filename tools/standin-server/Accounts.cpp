// SPDX-License-Identifier: MIT
#include "tools/standin-server/Accounts.h"

namespace standin {
namespace {

using engine::json::Json;

// Reads a field as text. A non-object, a missing key and a value of another type, such as a PIN
// sent as the number 1234, all come back empty, so callers need only one test.
std::string TextOf(const Json& data, const char* key) {
  if (!data.is_object()) {
    return {};
  }
  const auto found = data.find(key);
  return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// Returns nullopt for a call not handled here, and also for a login whose id was never registered,
// so the caller must be ready to answer both itself.
std::optional<Accounts::Answer> Accounts::Reply(std::string_view call, const Json& data) {
  if (call == "mobileregistration") {
    return MobileRegistration(data);
  }
  if (call == "registeruser") {
    return Register(data);
  }
  if (call == "loginuser") {
    return Login(data);
  }
  return std::nullopt;
}

Accounts::Answer Accounts::MobileRegistration(const Json& data) const {
  // Any other request type, or none, counts as asking for a code; Otp is looked at only when
  // verifying.
  if (TextOf(data, "VerificationReqType") != "VERIFY_MOBILE") {
    return {true, "OTP sent", nullptr};
  }
  if (TextOf(data, "Otp") != kOtp) {
    return {false, "Wrong OTP, please try again", nullptr};
  }
  return {true, "Mobile number verified", nullptr};
}

Accounts::Answer Accounts::Register(const Json& data) {
  if (failRegistration_) {
    return {false, "Registration failed", nullptr};
  }
  const std::string loginId = TextOf(data, "LoginId");
  const std::string pin = TextOf(data, "PIN");
  if (loginId.empty() || pin.empty()) {
    return {false, "LoginId and PIN are required", nullptr};
  }
  // Taken only after the checks above, so a refused registration uses up no id.
  const std::string userId = std::to_string(nextUserId_++);
  // "9876543210" gives "Player 3210". The length test keeps the unsigned subtraction from wrapping
  // on ids shorter than four.
  const std::string lastFour = loginId.size() > 4 ? loginId.substr(loginId.size() - 4) : loginId;
  Json profile{{"Guid", "session-" + userId},
               {"LoginId", loginId},
               {"Pin", pin},
               {"UName", "Player " + lastFour},
               {"UserId", userId},
               {"MobNo", loginId},
               {"Coins", 0},
               {"IsActive", true}};
  // Registering the same LoginId again replaces the earlier PIN and profile, under a new UserId.
  byLoginId_[loginId] = {pin, profile};
  return {true, "Registered", profile};
}

std::optional<Accounts::Answer> Accounts::Login(const Json& data) const {
  std::string loginId = TextOf(data, "LoginId");
  if (loginId.empty()) {
    loginId = TextOf(data, "MobNo");
  }
  const auto account = byLoginId_.find(loginId);
  if (account == byLoginId_.end()) {
    return std::nullopt;
  }
  // Register and ChangePin both refuse an empty PIN, so a request without Pin cannot match.
  if (TextOf(data, "Pin") != account->second.pin) {
    return {{false, "Invalid mobile number or PIN", nullptr}};
  }
  return {{true, "Login successful", account->second.profile}};
}

// Looks among the registered accounts first, then at the one login held in the caller's JSON,
// which is edited in place. Returns nullopt when neither has this UserId.
std::optional<Accounts::Answer> Accounts::ChangePin(const Json& data, Json& login) {
  const std::string userId = TextOf(data, "UserId");
  const std::string current = TextOf(data, "CurrentPin");
  const std::string pin = TextOf(data, "NewPin");
  const Answer wrong{false, "Wrong PIN", nullptr};
  for (auto& [loginId, account] : byLoginId_) {
    if (account.profile.value("UserId", "") != userId) {
      continue;
    }
    if (current != account.pin || pin.empty()) {
      return wrong;
    }
    // The PIN is kept twice: Login compares this one and sends back the profile's, so both must
    // change together.
    account.pin = pin;
    account.profile["Pin"] = pin;
    return {{true, "PIN changed", Json{{"Pin", pin}, {"MobNo", loginId}, {"UserId", userId}}}};
  }
  // The contains tests come first because operator[] on a non-const object would insert a missing
  // key.
  if (!login.is_object() || !login.contains("when") || !login["when"].is_object() ||
      !login.contains("reply") || !login["reply"].is_object() ||
      TextOf(login["reply"].value("Data", Json()), "UserId") != userId) {
    return std::nullopt;
  }
  Json& when = login["when"];
  if (current != TextOf(when, "Pin") || pin.empty()) {
    return wrong;
  }
  when["Pin"] = pin;
  login["reply"]["Data"]["Pin"] = pin;
  return {{true, "PIN changed", Json{{"Pin", pin}, {"MobNo", TextOf(when, "MobNo")}, {"UserId", userId}}}};
}

// Uses up one pending failure per call; at zero it reports false and stays there.
bool Accounts::TakeUserConnectFailure() {
  if (failUserConnects_ <= 0) {
    return false;
  }
  --failUserConnects_;
  return true;
}

}  // namespace standin
