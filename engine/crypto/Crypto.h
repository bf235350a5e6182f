// SPDX-License-Identifier: MIT
// AES-CBC, MD5 and Base64 over OpenSSL. Every failure is a value (nothing) plus a logged warning that names
// the reason and sizes only, never a key or a plain text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using Iv = std::array<std::uint8_t, 16>;

// The bytes of a text, unchanged.
inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// AES-128, -192 or -256 by the key's length (16, 24 or 32 bytes), CBC mode, PKCS#7 padding. Nothing for
// any other key length.
std::optional<Bytes> AesCbcEncrypt(ByteView plain, ByteView key, const Iv& iv);
// Nothing for a bad key length, a cipher text that is not whole blocks, or bad padding.
std::optional<Bytes> AesCbcDecrypt(ByteView cipher, ByteView key, const Iv& iv);

enum class HexCase { Lower, Upper };
// 32 hex digits.
std::string Md5Hex(ByteView data, HexCase letterCase);

// Standard alphabet ("+", "/"), "=" padding, no line breaks.
std::string Base64Encode(ByteView data);
// Strict: length a multiple of 4, only alphabet characters, "=" only as the last one or two. Nothing
// otherwise.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
