// SPDX-License-Identifier: MIT
// A record's JSON in and out of the payload cipher (ludo::Encrypt), as every hub argument and API body
// travels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Record.h"

namespace standin {

// The Base64 cipher text of the JSON; nothing when the key is unusable.
std::optional<std::string> Seal(const engine::json::Json& json, std::string_view key);

struct Unsealed {
  std::optional<engine::json::Json> json;
  // Why there is none: "does not decrypt" or "is not JSON".
  std::string error;
};
Unsealed Unseal(std::string_view base64, std::string_view key);

}  // namespace standin
