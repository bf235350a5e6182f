// SPDX-License-Identifier: MIT
#include "engine/base/Guid.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>

#include "engine/base/Verify.h"

namespace engine {

// Draws 16 bytes from OpenSSL's generator, stamps the version and variant bits over them and
// writes each as two hexadecimal digits.
std::string NewGuid() {
  std::array<unsigned char, 16> bytes{};
  ENGINE_VERIFY(RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
  std::string text;
  char digits[3] = {};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      text += '-';
    }
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

}  // namespace engine
