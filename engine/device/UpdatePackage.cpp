// SPDX-License-Identifier: MIT
#include "engine/device/UpdatePackage.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"

namespace engine::device {
namespace {

// Builds signed update packages and decides whether a received one may be installed.
// MakeUpdatePackage appends the fields in order, signs the bytes so far and adds the signature.
// CheckUpdatePackage has Split cut the package with a Reader, verifies the signature over the same
// span of bytes, and only then parses the manifest. Parts holds views and no copies, so the
// package's bytes must outlive it.
constexpr std::size_t kManifestLengthSize = 4;
constexpr std::size_t kPayloadLengthSize = 8;

void AppendNumber(crypto::Bytes& out, std::uint64_t value, std::size_t size) {
  // Highest byte first: 300 in 4 bytes becomes 0, 0, 1, 44. Bits of the value above `size` bytes
  // are dropped.
  for (std::size_t i = size; i-- > 0;) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// Reads the bytes in front and moves past them; false when too few are left.
class Reader {
 public:
  explicit Reader(crypto::ByteView bytes) : bytes_(bytes) {}

  bool Take(std::size_t size, crypto::ByteView& out) {
    // Tested before cutting, since first and subspan need a size within the view. On failure
    // neither `out` nor the position changes.
    if (size > bytes_.size()) {
      return false;
    }
    out = bytes_.first(size);
    bytes_ = bytes_.subspan(size);
    return true;
  }
  bool TakeNumber(std::size_t size, std::uint64_t& out) {
    crypto::ByteView digits;
    if (!Take(size, digits)) {
      return false;
    }
    out = 0;
    for (const std::uint8_t digit : digits) {
      // Undoes AppendNumber: 0, 0, 1, 44 gives 1 after the third byte, then 256 + 44 = 300. Eight
      // bytes just fill the result.
      out = (out << 8) | digit;
    }
    return true;
  }
  std::size_t Left() const { return bytes_.size(); }

 private:
  crypto::ByteView bytes_;
};

struct Parts {
  crypto::ByteView manifest;
  crypto::ByteView signedBytes;
  crypto::ByteView signature;
};

std::optional<Parts> Split(crypto::ByteView package) {
  Reader reader(package);
  Parts parts;
  crypto::ByteView magic;
  std::uint64_t manifestSize = 0;
  std::uint64_t payloadSize = 0;
  crypto::ByteView payload;
  // The order matters, as each length is read and bounded before it is used, and the first failure
  // ends the chain. The payload length is compared while still 64 bits wide, before it becomes the
  // size_t that Take expects.
  if (!reader.Take(kUpdatePackageMagic.size(), magic) ||
      std::string_view(reinterpret_cast<const char*>(magic.data()), magic.size()) != kUpdatePackageMagic ||
      !reader.TakeNumber(kManifestLengthSize, manifestSize) || manifestSize > kMaximumManifestSize ||
      !reader.Take(manifestSize, parts.manifest) || !reader.TakeNumber(kPayloadLengthSize, payloadSize) ||
      payloadSize > reader.Left() || !reader.Take(payloadSize, payload)) {
    return std::nullopt;
  }
  // All that was consumed so far, magic and lengths included. A 40-byte manifest and a 1000-byte
  // payload give 8 + 4 + 40 + 8 + 1000 = 1060 signed bytes, in a package of 1124.
  parts.signedBytes = package.first(package.size() - reader.Left());
  if (!reader.Take(crypto::kEd25519SignatureSize, parts.signature) || reader.Left() != 0) {
    return std::nullopt;
  }
  return parts;
}

PackageCheck Refuse(PackageCheck check) {
  LogWarning("update package refused: " + std::string(Describe(check)));
  return check;
}

}  // namespace

std::string_view Describe(PackageCheck check) {
  switch (check) {
    case PackageCheck::Passed:
      return "passed";
    case PackageCheck::Empty:
      return "the file is empty";
    case PackageCheck::Malformed:
      return "not an update package";
    case PackageCheck::BadKey:
      return "the update public key is not a 32-byte key in Base64";
    case PackageCheck::BadSignature:
      return "signature does not match";
    case PackageCheck::WrongPackage:
      return "the package is for another application";
  }
  return "unknown";
}

std::optional<crypto::Bytes> MakeUpdatePackage(const UpdateManifest& manifest, crypto::ByteView payload,
                                               crypto::ByteView privateKey) {
  const std::string manifestText = json::Write(manifest);
  crypto::Bytes package(kUpdatePackageMagic.begin(), kUpdatePackageMagic.end());
  AppendNumber(package, manifestText.size(), kManifestLengthSize);
  package.insert(package.end(), manifestText.begin(), manifestText.end());
  AppendNumber(package, payload.size(), kPayloadLengthSize);
  package.insert(package.end(), payload.begin(), payload.end());
  // Signs before the signature is appended, so the signed bytes are the ones Split later returns
  // as signedBytes.
  const std::optional<crypto::Bytes> signature = crypto::Ed25519Sign(package, privateKey);
  if (!signature) {
    return std::nullopt;
  }
  package.insert(package.end(), signature->begin(), signature->end());
  return package;
}

PackageCheck CheckUpdatePackage(crypto::ByteView package, std::string_view publicKeyBase64,
                                std::string_view packageName) {
  if (package.empty()) {
    return Refuse(PackageCheck::Empty);
  }
  const std::optional<Parts> parts = Split(package);
  if (!parts) {
    return Refuse(PackageCheck::Malformed);
  }
  // Blanks around the configured key are tolerated; the size test then makes sure that the
  // verification gets a key of full length.
  const std::optional<crypto::Bytes> key = crypto::Base64Decode(json::TrimBlanks(publicKeyBase64));
  if (!key || key->size() != crypto::kEd25519KeySize) {
    return Refuse(PackageCheck::BadKey);
  }
  if (!crypto::Ed25519Verify(parts->signedBytes, parts->signature, *key)) {
    return Refuse(PackageCheck::BadSignature);
  }
  // Only a signed manifest is read: its words are the signer's.
  const std::optional<UpdateManifest> manifest = json::Read<UpdateManifest>(
      std::string_view(reinterpret_cast<const char*>(parts->manifest.data()), parts->manifest.size()));
  // A signed manifest that does not parse is refused with the same result as a foreign one. The
  // names must match exactly, case included.
  if (!manifest || manifest->Package != packageName) {
    return Refuse(PackageCheck::WrongPackage);
  }
  LogInfo("update package " + manifest->Package + " " + manifest->Version + " passed its check");
  return PackageCheck::Passed;
}

}  // namespace engine::device
