// SPDX-License-Identifier: MIT
#include "engine/crypto/Crypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Log.h"

namespace engine::crypto {
namespace {

// Wraps OpenSSL's EVP calls in functions that take byte views and return new buffers, text or a
// verdict. Both AES entry points run through AesCbc, and signing and public-key derivation both
// build their key in Ed25519PrivateKey. OpenSSL objects sit in unique_ptrs with small deleters, so
// an early return frees them too. The functions share no mutable state, only the constant Base64
// alphabet and the table built from it.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// A null result is how AesCbc learns that the key length is unsupported. The returned cipher
// descriptions belong to OpenSSL and must not be freed.
const EVP_CIPHER* AesCbcFor(std::size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

enum class Direction { Encrypt, Decrypt };

std::optional<Bytes> AesCbc(Direction direction, ByteView input, ByteView key, const Iv& iv) {
  const char* what = direction == Direction::Encrypt ? "AES-CBC encrypt" : "AES-CBC decrypt";
  const EVP_CIPHER* cipher = AesCbcFor(key.size());
  if (cipher == nullptr) {
    LogWarning(std::string(what) + ": key of " + std::to_string(key.size()) + " bytes; needs 16, 24 or 32");
    return std::nullopt;
  }
  // PKCS#7 adds at least one byte, so even an empty plain text encrypts to 16 bytes; an empty
  // cipher text therefore cannot be genuine.
  if (direction == Direction::Decrypt && (input.empty() || input.size() % 16 != 0)) {
    LogWarning(std::string(what) + ": " + std::to_string(input.size()) + " bytes are not whole blocks");
    return std::nullopt;
  }
  CipherContext context(EVP_CIPHER_CTX_new());
  // Room for one more block of padding on the way in.
  Bytes output(input.size() + 16);
  int length = 0;
  int finalLength = 0;
  const int encrypt = direction == Direction::Encrypt ? 1 : 0;
  // The && chain stops at the first failing step, so a null context is never used. The final call
  // writes behind the bytes that the update produced, hence the offset by length.
  const bool done =
      context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt) == 1 &&
      EVP_CipherUpdate(context.get(), output.data(), &length, input.data(), static_cast<int>(input.size())) ==
          1 &&
      EVP_CipherFinal_ex(context.get(), output.data() + length, &finalLength) == 1;
  if (!done) {
    LogWarning(
        std::string(what) + ": " +
        (direction == Direction::Decrypt ? "bad padding (wrong key or damaged text)" : "cipher failed"));
    return std::nullopt;
  }
  // Cuts the buffer to what was really written. Encrypting 20 bytes reserves 36, the update yields
  // 16 and the final block 16, so 32 remain.
  output.resize(static_cast<std::size_t>(length + finalLength));
  return output;
}

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverse of the alphabet, built at compile time: 'A' gives 0, '/' gives 63, and a character
// outside it, '=' included, gives -1.
constexpr std::array<std::int8_t, 256> kBase64Values = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
    values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return values;
}();

// The cast matters where char is signed: a byte above 127 would otherwise become a negative index.
int Base64Value(char c) {
  return kBase64Values[static_cast<unsigned char>(c)];
}

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
struct DigestContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

// A key file protected by a passphrase is refused rather than asked about on the terminal.
int NoPassphrase(char*, int, int, void*) {
  return 0;
}

// Gives a null key both for a wrong size and when OpenSSL refuses the bytes. Callers test for null
// and log their own warning as well, so a wrong size leaves two log lines.
Key Ed25519PrivateKey(ByteView privateKey) {
  if (privateKey.size() != kEd25519KeySize) {
    LogWarning("Ed25519: private key of " + std::to_string(privateKey.size()) + " bytes; needs 32");
    return nullptr;
  }
  return Key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size()));
}

}  // namespace

std::optional<Bytes> AesCbcEncrypt(ByteView plain, ByteView key, const Iv& iv) {
  return AesCbc(Direction::Encrypt, plain, key, iv);
}

std::optional<Bytes> AesCbcDecrypt(ByteView cipher, ByteView key, const Iv& iv) {
  return AesCbc(Direction::Decrypt, cipher, key, iv);
}

// Each byte becomes two digits, high half first: 0xAF gives "af" or "AF". A failed digest gives an
// empty string, not an empty optional as elsewhere here.
std::string Md5Hex(ByteView data, HexCase letterCase) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1) {
    LogWarning("MD5: digest failed");
    return {};
  }
  const char* digits = letterCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    hex.push_back(digits[digest[i] >> 4]);
    hex.push_back(digits[digest[i] & 0x0F]);
  }
  return hex;
}

std::string Base64Encode(ByteView data) {
  // Rounds up to whole groups of three bytes, each giving four characters: 4 bytes make 4 * (6 /
  // 3) = 8 characters.
  std::string text(4 * ((data.size() + 2) / 3), '\0');
  // EVP_EncodeBlock writes a terminating zero after the text.
  text.push_back('\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                      static_cast<int>(data.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  const auto refuse = [&](std::string_view reason) {
    LogWarning("Base64: " + std::string(reason) + " (" + std::to_string(text.size()) + " characters)");
    return std::nullopt;
  };
  if (text.size() % 4 != 0) {
    return refuse("length is not a multiple of 4");
  }
  // At most two '=' are counted as padding. A third one stays among the digits and is refused
  // there as an invalid character. Empty text passes and decodes to empty bytes, which is not a
  // failure.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  const std::string_view digits = text.substr(0, text.size() - padding);
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const char c : digits) {
    const int value = Base64Value(c);
    if (value < 0) {
      return refuse("invalid character");
    }
    // At most 6 bits are left over from the previous round, so 12 are pending at most and the
    // 16-bit mask loses none of them. For "QQ==" both digits are 16: the buffer becomes 1040 with
    // 12 bits, and 1040 >> 4 gives 65, the single byte 'A'.
    buffer = ((buffer << 6) | static_cast<std::uint32_t>(value)) & 0xFFFF;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
    }
  }
  return bytes;
}

std::optional<Bytes> Ed25519Sign(ByteView message, ByteView privateKey) {
  const Key key = Ed25519PrivateKey(privateKey);
  const DigestContext context(EVP_MD_CTX_new());
  Bytes signature(kEd25519SignatureSize);
  // Goes in as the room in the buffer and comes back as the bytes written, so it is checked again
  // after the call.
  std::size_t size = signature.size();
  // The digest argument stays null because Ed25519 does its own hashing; it also needs the
  // one-shot EVP_DigestSign instead of piecewise updates.
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()) != 1 ||
      size != kEd25519SignatureSize) {
    LogWarning("Ed25519: signing failed");
    return std::nullopt;
  }
  return signature;
}

bool Ed25519Verify(ByteView message, ByteView signature, ByteView publicKey) {
  if (publicKey.size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize) {
    LogWarning("Ed25519: key of " + std::to_string(publicKey.size()) + " bytes, signature of " +
               std::to_string(signature.size()) + " bytes; need 32 and 64");
    return false;
  }
  const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  const DigestContext context(EVP_MD_CTX_new());
  // Only a result of exactly 1 means a match; OpenSSL reports mismatches and errors with other
  // values. A signature that does not match returns false without a log line.
  return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                          message.size()) == 1;
}

std::optional<Bytes> Ed25519PublicKeyOf(ByteView privateKey) {
  const Key key = Ed25519PrivateKey(privateKey);
  Bytes publicKey(kEd25519KeySize);
  std::size_t size = publicKey.size();
  if (!key || EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &size) != 1 ||
      size != kEd25519KeySize) {
    LogWarning("Ed25519: no public key for this private key");
    return std::nullopt;
  }
  return publicKey;
}

std::optional<Bytes> Ed25519PrivateKeyFromPem(std::string_view pem) {
  // The BIO reads straight from the caller's text without copying it, so that text must stay alive
  // until parsing ends.
  const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  const Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, NoPassphrase, nullptr) : nullptr);
  Bytes privateKey(kEd25519KeySize);
  std::size_t size = privateKey.size();
  // PEM text can hold other key types, such as RSA, so the type is checked before the raw bytes
  // are asked for.
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519 ||
      EVP_PKEY_get_raw_private_key(key.get(), privateKey.data(), &size) != 1 || size != kEd25519KeySize) {
    LogWarning("Ed25519: the PEM text holds no Ed25519 private key");
    return std::nullopt;
  }
  return privateKey;
}

}  // namespace engine::crypto
