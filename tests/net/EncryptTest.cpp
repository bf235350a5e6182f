// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"
#include "engine/testing/LogCapture.h"
#include "net/Encrypt.h"

namespace ludo {
namespace {

constexpr std::string_view kKey16 = "0123456789abcdef";
constexpr std::string_view kKey24 = "0123456789abcdefghijklmn";
constexpr std::string_view kKey32 = "0123456789abcdefghijklmnopqrstuv";
// Six characters, sixteen UTF-8 bytes.
constexpr std::string_view kHindiKey16 = "नमस्त1";

// Expected values made with the OpenSSL command line and the zero vector, the key given as hex:
//   printf '%s' "$text" | openssl enc -aes-128-cbc -K "$(printf '%s' "$key" | xxd -p)" -iv 000...0 | base64
//   -w0
// (-aes-192-cbc and -aes-256-cbc for the longer keys; the vector is 32 zero digits).
TEST(EncryptTest, MatchesOpenSslForEveryKeySize) {
  struct Case {
    std::string_view key;
    std::string_view text;
    std::string_view base64;
  };
  const Case cases[] = {
      {kKey16, "", "N3Ii4GGpJMWRzZwn6hY+1A=="},
      {kKey16, "0123456789ABCDEF", "8tEfBieo2DtRkfT5WQkj0Oxai8LC1GQdT2SPz5V4/EY="},
      {kKey16, R"({"Type":"RPC","UserId":"7"})", "akPpRsidDaRG3jywHCH/OjP8o16E9PuPMj+YbXaKox4="},
      {kKey16, "नमस्ते लूडो", "ZTGjQnlXadDkHnIlli5sMQnSoiU0tZHDN/Iozu9lugg="},
      {kKey24, "", "A2Z1rBt2U1vHNjhgw2aSaQ=="},
      {kKey24, "0123456789ABCDEF", "62vYarLCdR9ILJ2byy4QVkUPZ6hGGGdPhRIIl8EMQcY="},
      {kKey24, R"({"Type":"RPC","UserId":"7"})", "nmU0sGRki9QRn6qiVLQ7nA9Wnt5lg3GObVbcx7BKzis="},
      {kKey24, "नमस्ते लूडो", "LOsAfOTv4poHmU7EX4/3gAPefi+dgTKDNcMQCk+FGy4="},
      {kKey32, "", "zKGJcn0+JLNUCgiokKlCUw=="},
      {kKey32, "0123456789ABCDEF", "cTIqtWlwESQU3ySM0Xwe4uyO5oEdNp2PmC6q7qYUfqI="},
      {kKey32, R"({"Type":"RPC","UserId":"7"})", "h56I8syv1t5n2wQMCz1bP3iF/O4dkMaMb9U2apynaZY="},
      {kKey32, "नमस्ते लूडो", "BUjeGWFlAE2sdudeh6WlsZ2y5Cw27i7nBWGz59BkN3k="},
      {kHindiKey16, "Ludo King", "3XtmmmvhyBh1vzlZKzHVsw=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " / " + std::string(c.text));
    EXPECT_EQ(Encrypt::ToEncrypt(c.text, c.key), c.base64);
    // The vector is fixed, so the same text always gives the same cipher text.
    EXPECT_EQ(Encrypt::ToEncrypt(c.text, c.key), c.base64);
    EXPECT_EQ(Encrypt::ToDecrypt(c.base64, c.key), c.text);
  }
}

TEST(EncryptTest, PaddingAddsUpToWholeBlocks) {
  struct Case {
    std::string text;
    std::size_t bytes;
    std::size_t base64Length;
  };
  const Case cases[] = {
      {"", 16, 24},
      {std::string(15, 'x'), 16, 24},
      // A whole block of text gets a whole block of padding.
      {std::string(16, 'x'), 32, 44},
      {std::string(17, 'x'), 32, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    const auto bytes = Encrypt::ToByte(c.text, kKey16);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), c.bytes);
    EXPECT_EQ(engine::crypto::Base64Encode(*bytes), Encrypt::ToEncrypt(c.text, kKey16));
    EXPECT_EQ(Encrypt::ToEncrypt(c.text, kKey16)->size(), c.base64Length);
  }
}

TEST(EncryptTest, DecryptSkipsALeadingByteOrderMark) {
  // printf '\xef\xbb\xbf{"A":1}' | openssl enc -aes-128-cbc -K <hex of kKey16> -iv 0...0 | base64 -w0
  EXPECT_EQ(Encrypt::ToDecrypt("IuH4YU8l2BAlz2ui+6APJw==", kKey16), R"({"A":1})");
}

TEST(EncryptTest, GarbageGivesNothingAndALogLineWithoutSecrets) {
  const std::string good = *Encrypt::ToEncrypt("secret plain text", kKey16);
  struct Case {
    std::string_view what;
    std::string base64;
    std::string key;
  };
  const Case cases[] = {
      {"17-byte key", good, "0123456789abcdefX"},
      // Sixteen characters, but 28 UTF-8 bytes.
      {"non-ASCII key of 28 bytes", good, "नमस्ते3456789abc"},
      {"empty key", good, ""},
      {"not Base64", "not base64!", std::string(kKey16)},
      {"line break", good.substr(0, 20) + "\n" + good.substr(20), std::string(kKey16)},
      {"truncated cipher text", good.substr(0, good.size() - 4), std::string(kKey16)},
      {"not whole blocks", engine::crypto::Base64Encode(engine::crypto::AsBytes("0123456789abcdef0")),
       std::string(kKey16)},
      {"empty text", "", std::string(kKey16)},
      {"other key", good, "fedcba9876543210"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::LogCapture log;
    EXPECT_FALSE(Encrypt::ToDecrypt(c.base64, c.key));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ""));
    EXPECT_EQ(log.All().find("secret"), std::string::npos);
    if (!c.key.empty()) {
      EXPECT_EQ(log.All().find(c.key), std::string::npos);
    }
  }
  engine::testing::LogCapture log;
  EXPECT_FALSE(Encrypt::ToEncrypt("secret plain text", "0123456789abcdefX"));
  EXPECT_FALSE(Encrypt::ToByte("secret plain text", "नमस्ते3456789abc"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "key of 17 bytes"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "key of 28 bytes"));
}

}  // namespace
}  // namespace ludo
