// SPDX-License-Identifier: MIT
#include "net/Encrypt.h"

namespace ludo {
namespace {

using engine::crypto::AsBytes;

// The server fixes the vector; every message uses the same one.
constexpr engine::crypto::Iv kZeroIv{};
// Some encoders put these three bytes before UTF-8 text; left in place, they would stand in front
// of the first character of the message.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::string> Encrypt::ToEncrypt(std::string_view text, std::string_view key) {
  const std::optional<engine::crypto::Bytes> cipher = ToByte(text, key);
  if (!cipher) {
    return std::nullopt;
  }
  return engine::crypto::Base64Encode(*cipher);
}

// Undoes ToEncrypt in reverse order: Base64 first, then the cipher. Either step can fail, and both
// failures look the same to the caller.
std::optional<std::string> Encrypt::ToDecrypt(std::string_view base64, std::string_view key) {
  const std::optional<engine::crypto::Bytes> cipher = engine::crypto::Base64Decode(base64);
  if (!cipher) {
    return std::nullopt;
  }
  const std::optional<engine::crypto::Bytes> plain =
      engine::crypto::AesCbcDecrypt(*cipher, AsBytes(key), kZeroIv);
  if (!plain) {
    return std::nullopt;
  }
  std::string text(plain->begin(), plain->end());
  // One mark at the very front is removed; the same bytes further on belong to the text.
  if (text.starts_with(kByteOrderMark)) {
    text.erase(0, kByteOrderMark.size());
  }
  return text;
}

// ToEncrypt builds on this, so both give the same cipher bytes.
std::optional<engine::crypto::Bytes> Encrypt::ToByte(std::string_view text, std::string_view key) {
  return engine::crypto::AesCbcEncrypt(AsBytes(text), AsBytes(key), kZeroIv);
}

}  // namespace ludo
