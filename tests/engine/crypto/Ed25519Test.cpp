// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"
#include "engine/testing/LogCapture.h"

namespace engine::crypto {
namespace {

Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// RFC 8032, section 7.1, tests 1 and 2.
TEST(Ed25519Test, MatchesTheRfcVectors) {
  const struct {
    std::string_view privateKey;
    std::string_view publicKey;
    std::string_view message;
    std::string_view signature;
  } cases[] = {
      {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
       "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
       "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf"
       "5f0595"
       "bbe24655141438e7a100b"},
      {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
       "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
       "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2"
       "eaeb43"
       "02aeeb00d291612bb0c00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.publicKey);
    const Bytes privateKey = FromHex(c.privateKey);
    const Bytes message = FromHex(c.message);
    EXPECT_EQ(Ed25519PublicKeyOf(privateKey), FromHex(c.publicKey));
    EXPECT_EQ(Ed25519Sign(message, privateKey), FromHex(c.signature));
    EXPECT_TRUE(Ed25519Verify(message, FromHex(c.signature), FromHex(c.publicKey)));
  }
}

TEST(Ed25519Test, RefusesChangedMessagesSignaturesAndKeys) {
  const Bytes privateKey(kEd25519KeySize, 7);
  const Bytes publicKey = *Ed25519PublicKeyOf(privateKey);
  const Bytes otherKey = *Ed25519PublicKeyOf(Bytes(kEd25519KeySize, 8));
  const ByteView message = AsBytes("Complete: 100 %");
  const Bytes signature = *Ed25519Sign(message, privateKey);
  Bytes flipped = signature;
  flipped[10] ^= 1;
  testing::LogCapture log;
  EXPECT_TRUE(Ed25519Verify(message, signature, publicKey));
  EXPECT_FALSE(Ed25519Verify(AsBytes("Complete: 10 %"), signature, publicKey));
  EXPECT_FALSE(Ed25519Verify(message, flipped, publicKey));
  EXPECT_FALSE(Ed25519Verify(message, signature, otherKey));
  EXPECT_FALSE(Ed25519Verify(message, Bytes(signature.begin(), signature.end() - 1), publicKey));
  EXPECT_FALSE(Ed25519Verify(message, signature, Bytes(31, 0)));
  EXPECT_FALSE(Ed25519Sign(message, Bytes(31, 0)));
  EXPECT_FALSE(Ed25519PublicKeyOf(Bytes(33, 0)));
}

TEST(Ed25519Test, ReadsThePrivateKeyOfAPemFile) {
  // openssl genpkey -algorithm ed25519, for the RFC's first key.
  const std::string_view pem =
      "-----BEGIN PRIVATE KEY-----\n"
      "MC4CAQAwBQYDK2VwBCIEIJ1hsZ3v/VpguoRK9JLsLMREScVpezJpGXA7rAMcrn9g\n"
      "-----END PRIVATE KEY-----\n";
  EXPECT_EQ(Ed25519PrivateKeyFromPem(pem),
            FromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60"));
  testing::LogCapture log;
  EXPECT_FALSE(Ed25519PrivateKeyFromPem(""));
  EXPECT_FALSE(Ed25519PrivateKeyFromPem("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"));
}

}  // namespace
}  // namespace engine::crypto
