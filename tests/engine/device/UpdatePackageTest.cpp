// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/crypto/Crypto.h"
#include "engine/device/UpdatePackage.h"
#include "engine/testing/LogCapture.h"

namespace engine::device {
namespace {

using crypto::Bytes;

// Builds signed update packages, damages them in one way at a time and checks the verdict for
// each. Package() makes a good one from fixed keys, and the two offset helpers find the manifest
// and the payload inside it so that single bytes can be changed. The second test pins the byte
// layout those helpers rely on, so a change of format has to be made in both places.
constexpr std::string_view kName = "com.example.game";
// Any bytes of the right length serve as an Ed25519 private key; fixed ones make the packages the
// same on every run.
const Bytes kPrivateKey(crypto::kEd25519KeySize, 3);
const Bytes kOtherPrivateKey(crypto::kEd25519KeySize, 4);

// The result is dereferenced without a check, so the private key has to be of the proper size.
std::string PublicKeyText(const Bytes& privateKey) {
  return crypto::Base64Encode(*crypto::Ed25519PublicKeyOf(privateKey));
}

Bytes Package(std::string_view name = kName, const Bytes& privateKey = kPrivateKey) {
  return *MakeUpdatePackage({std::string(name), "1.1"}, crypto::AsBytes("the payload"), privateKey);
}

// Where the manifest and the payload start in Package(): magic, length, manifest, length, payload.
std::size_t ManifestStart() {
  // The magic LUDOPKG1 takes 8 bytes and the manifest's length 4, so the manifest starts at byte
  // 12.
  return kUpdatePackageMagic.size() + 4;
}
// Reads the manifest's length from bytes 8 to 11, highest byte first, and steps over the payload's
// own 8-byte length. The default manifest has 46 characters, so its payload starts at 12 + 46 + 8
// = 66. The package must have at least 12 bytes.
std::size_t PayloadStart(const Bytes& package) {
  const std::size_t manifestSize = (std::size_t{package[8]} << 24) | (std::size_t{package[9]} << 16) |
                                   (std::size_t{package[10]} << 8) | package[11];
  return ManifestStart() + manifestSize + 8;
}

TEST(UpdatePackageTest, PassesOnlyAnUnchangedPackageOfThisApplicationSignedWithTheKey) {
  const std::string publicKey = PublicKeyText(kPrivateKey);
  const struct {
    const char* what;
    std::function<Bytes()> make;
    std::string key;
    PackageCheck expected;
  } cases[] = {
      {"good", [] { return Package(); }, publicKey, PackageCheck::Passed},
      {"blanks around the key", [] { return Package(); }, " " + publicKey + "\n", PackageCheck::Passed},
      {"empty", [] { return Bytes(); }, publicKey, PackageCheck::Empty},
      {"payload changed",
       [] {
         // Flipping 0x20 turns the payload's first letter from t to T; the lengths still add up,
         // so the signature is what has to catch it.
         Bytes package = Package();
         package[PayloadStart(package)] ^= 0x20;
         return package;
       },
       publicKey, PackageCheck::BadSignature},
      {"manifest changed",
       [] {
         // Signed for a name ending in f and then patched to the expected one, so the name check
         // would pass and just the signature gives the change away.
         Bytes package = Package("com.example.gamf");
         package[ManifestStart() + 27] = 'e';  // {"Package":"com.example.gam|f
         return package;
       },
       publicKey, PackageCheck::BadSignature},
      {"signature changed",
       [] {
         Bytes package = Package();
         package.back() ^= 1;
         return package;
       },
       publicKey, PackageCheck::BadSignature},
      {"signed with another key", [] { return Package(kName, kOtherPrivateKey); }, publicKey,
       PackageCheck::BadSignature},
      {"another application's", [] { return Package("com.example.other"); }, publicKey,
       PackageCheck::WrongPackage},
      {"truncated",
       [] {
         // One byte short, the parts no longer fill the package, which counts as a broken format
         // and not as a bad signature.
         Bytes package = Package();
         package.pop_back();
         return package;
       },
       publicKey, PackageCheck::Malformed},
      {"bytes after the signature",
       [] {
         Bytes package = Package();
         package.push_back(0);
         return package;
       },
       publicKey, PackageCheck::Malformed},
      {"another format", [] { return Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}; }, publicKey,
       PackageCheck::Malformed},
      {"payload length past the end",
       [] {
         // The payload's length fills the 8 bytes before the payload, and this is its fourth. With
         // 0x7f there the length is at least 0x7f000000 in either byte order, far past the end.
         Bytes package = Package();
         package[PayloadStart(package) - 5] = 0x7f;
         return package;
       },
       publicKey, PackageCheck::Malformed},
      {"no key", [] { return Package(); }, "", PackageCheck::BadKey},
      {"a key of 31 bytes", [] { return Package(); }, crypto::Base64Encode(Bytes(31, 1)),
       PackageCheck::BadKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::LogCapture log;
    const Bytes package = c.make();
    EXPECT_EQ(CheckUpdatePackage(package, c.key, kName), c.expected) << Describe(c.expected);
  }
}

TEST(UpdatePackageTest, TheManifestTravelsAsJsonInFrontOfThePayload) {
  const Bytes package = Package();
  const std::string text(package.begin(), package.end());
  EXPECT_EQ(text.substr(0, 8), "LUDOPKG1");
  EXPECT_NE(text.find(R"({"Package":"com.example.game","Version":"1.1"})"), std::string::npos);
  EXPECT_EQ(text.substr(PayloadStart(package), 11), "the payload");
  // With a 64-byte Ed25519 signature this is 66 + 11 + 64 = 141 bytes, so nothing else follows the
  // payload.
  EXPECT_EQ(package.size(), PayloadStart(package) + 11 + crypto::kEd25519SignatureSize);
}

}  // namespace
}  // namespace engine::device
