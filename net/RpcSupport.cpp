// SPDX-License-Identifier: MIT
#include "net/RpcSupport.h"

#include <charconv>
#include <optional>

#include "core/Constant.h"
#include "core/PreferenceManager.h"

namespace ludo::rpc {

engine::json::Text ProfileUserId() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // A stored profile without an id and no stored profile at all both give null, so callers cannot
  // tell them apart.
  return profile ? profile->UserId : std::nullopt;
}

engine::json::Text ProfileGuid() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  return profile ? profile->Guid : std::nullopt;
}

engine::json::Json UserIdAndGuid() {
  return engine::json::Json{{Constant::USER_ID, engine::json::ToJson(ProfileUserId())},
                            {Constant::GUID, engine::json::ToJson(ProfileGuid())}};
}

std::string DecimalText(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 always suffice and the error
  // code needs no check.
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace ludo::rpc
