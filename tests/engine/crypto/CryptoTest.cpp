// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"
#include "engine/testing/LogCapture.h"

namespace engine::crypto {
namespace {

std::string AsText(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

constexpr Iv kZeroIv{};

// Expected values made with the OpenSSL command line, e.g.
//   printf '%s' 'Ludo King' | openssl enc -aes-128-cbc -K <hex of key> -iv <hex of iv> | base64 -w0
TEST(CryptoTest, AesCbcMatchesOpenSslCommandLine) {
  const Iv counting{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  const std::string countingKey{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  struct Case {
    std::string key;
    Iv iv;
    std::string_view plain;
    std::string_view base64;
  };
  const Case cases[] = {
      {"0123456789abcdef", kZeroIv, "Ludo King", "FgHUptFNFyJjuM77GsPcVQ=="},
      {"0123456789abcdefghijklmn", kZeroIv, "Ludo King", "DhhngvgWf0UilcyqqY87wg=="},
      {"0123456789abcdefghijklmnopqrstuv", kZeroIv, "Ludo King", "S8Szuj3mjUJJbDa+1jUnPg=="},
      {countingKey, counting, "Ludo King", "wI/uaMAkTOCAfXVikJjVEA=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.size());
    const std::optional<Bytes> cipher = AesCbcEncrypt(AsBytes(c.plain), AsBytes(c.key), c.iv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Base64Encode(*cipher), c.base64);
    const std::optional<Bytes> plain = AesCbcDecrypt(*cipher, AsBytes(c.key), c.iv);
    ASSERT_TRUE(plain);
    EXPECT_EQ(AsText(*plain), c.plain);
  }
}

TEST(CryptoTest, AesCbcRefusesWhatItCannotUseAndLogsNoSecret) {
  const std::string key = "0123456789abcdef";
  const Bytes good = *AesCbcEncrypt(AsBytes("secret plain text"), AsBytes(key), kZeroIv);
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes lastBlockFlipped = good;
  lastBlockFlipped.back() ^= 0x01;

  testing::LogCapture log;
  EXPECT_FALSE(AesCbcEncrypt(AsBytes("secret plain text"), AsBytes("0123456789abcdefX"), kZeroIv));
  EXPECT_FALSE(AesCbcEncrypt(AsBytes("secret plain text"), {}, kZeroIv));
  EXPECT_FALSE(AesCbcDecrypt(good, AsBytes("0123456789abcde"), kZeroIv));
  EXPECT_FALSE(AesCbcDecrypt(truncated, AsBytes(key), kZeroIv));
  EXPECT_FALSE(AesCbcDecrypt({}, AsBytes(key), kZeroIv));
  EXPECT_FALSE(AesCbcDecrypt(lastBlockFlipped, AsBytes(key), kZeroIv));
  EXPECT_FALSE(AesCbcDecrypt(good, AsBytes("fedcba9876543210"), kZeroIv));

  EXPECT_EQ(log.Lines().size(), 7u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "key of 17 bytes"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad padding"));
  EXPECT_EQ(log.All().find("secret"), std::string::npos);
  EXPECT_EQ(log.All().find("0123456789"), std::string::npos);
}

TEST(CryptoTest, Md5KnownVectorsInBothCases) {
  EXPECT_EQ(Md5Hex(AsBytes(""), HexCase::Lower), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex(AsBytes("The quick brown fox jumps over the lazy dog"), HexCase::Lower),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Md5Hex(AsBytes("The quick brown fox jumps over the lazy dog"), HexCase::Upper),
            "9E107D9D372BB6826BD81D3542A419D6");
  // From md5sum over the UTF-8 bytes.
  EXPECT_EQ(Md5Hex(AsBytes("नमस्ते"), HexCase::Lower), "16e2d966d4ab046e2442bc008b4da566");
}

// RFC 4648 section 10.
TEST(CryptoTest, Base64TestVectorsBothWays) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& [plain, base64] : cases) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), base64);
    const std::optional<Bytes> decoded = Base64Decode(base64);
    ASSERT_TRUE(decoded) << base64;
    EXPECT_EQ(AsText(*decoded), plain);
  }
}

TEST(CryptoTest, Base64RefusesInvalidText) {
  const std::string_view cases[] = {
      "Zg",                          // not a multiple of 4
      "Zg=",                         // likewise
      "Zm9v\n",                      // line break
      "Zm 9",                        // blank
      "Zm9-",                        // URL alphabet
      "Z===",                        // three padding characters
      "====",                        // only padding
      "Zg==Zm9v",                    // padding in the middle
      std::string_view("Zm\0v", 4),  // a zero byte
      "\xe0\xa4\xa8\xe0",            // UTF-8 letters
  };
  testing::LogCapture log;
  for (const std::string_view text : cases) {
    EXPECT_FALSE(Base64Decode(text)) << text;
  }
  EXPECT_EQ(log.Lines().size(), std::size(cases));
}

}  // namespace
}  // namespace engine::crypto
