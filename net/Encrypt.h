// SPDX-License-Identifier: MIT
// The payload cipher of every message to and from the game server: AES-CBC with PKCS#7 padding, a zero
// vector, the key text's UTF-8 bytes as they stand as the key (so it must be 16, 24 or 32 bytes), standard
// Base64 around the cipher text. Failures are nothing and a logged warning; the caller drops the message.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"

namespace ludo {

class Encrypt {
 public:
  Encrypt() = delete;

  // Base64 text of the cipher text.
  static std::optional<std::string> ToEncrypt(std::string_view text, std::string_view key);
  // The plain text; a leading UTF-8 byte-order mark is skipped.
  static std::optional<std::string> ToDecrypt(std::string_view base64, std::string_view key);
  // The raw cipher text of ToEncrypt.
  static std::optional<engine::crypto::Bytes> ToByte(std::string_view text, std::string_view key);
};

}  // namespace ludo
