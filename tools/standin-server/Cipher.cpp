// SPDX-License-Identifier: MIT
#include "tools/standin-server/Cipher.h"

#include "engine/json/Codec.h"
#include "net/Encrypt.h"

namespace standin {

// The key's fitness is left to ToEncrypt, whose empty result is passed on.
std::optional<std::string> Seal(const engine::json::Json& json, std::string_view key) {
  return ludo::Encrypt::ToEncrypt(engine::json::Dump(json), key);
}

Unsealed Unseal(std::string_view base64, std::string_view key) {
  const std::optional<std::string> plain = ludo::Encrypt::ToDecrypt(base64, key);
  if (!plain) {
    return {std::nullopt, "does not decrypt"};
  }
  std::optional<engine::json::Json> json = engine::json::Parse(*plain);
  // A literal null parses but is turned away as well, so callers that find a json value never find
  // null in it.
  if (!json || json->is_null()) {
    return {std::nullopt, "is not JSON"};
  }
  return {std::move(json), {}};
}

}  // namespace standin
