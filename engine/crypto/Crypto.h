// SPDX-License-Identifier: MIT
// AES-CBC, MD5, Base64 and Ed25519 signatures over OpenSSL. Every failure is a value (nothing) plus a logged
// warning that names the reason and sizes only, never a key or a plain text.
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

// Ed25519 (RFC 8032): keys are the raw 32 bytes (the private key is its seed), signatures 64 bytes.
inline constexpr std::size_t kEd25519KeySize = 32;
inline constexpr std::size_t kEd25519SignatureSize = 64;
// Nothing for a private key that is not 32 bytes.
std::optional<Bytes> Ed25519Sign(ByteView message, ByteView privateKey);
// False for a wrong signature, and for a key or signature of the wrong size.
bool Ed25519Verify(ByteView message, ByteView signature, ByteView publicKey);
// The public key that belongs to the private key; nothing for a private key that is not 32 bytes.
std::optional<Bytes> Ed25519PublicKeyOf(ByteView privateKey);
// The raw private key of a PEM text (PKCS#8, as `openssl genpkey -algorithm ed25519` writes it); nothing
// for a text that holds no Ed25519 private key.
std::optional<Bytes> Ed25519PrivateKeyFromPem(std::string_view pem);

}  // namespace engine::crypto
