// SPDX-License-Identifier: MIT
// The desktop build's signed update package, and its check. Nothing downloaded reaches the installer
// (PackageInstaller.h) before CheckUpdatePackage passed it.
//
// Layout, every length a big-endian unsigned number:
//
//   8 bytes    magic "LUDOPKG1"
//   4 bytes    manifest length M (at most kMaximumManifestSize)
//   M bytes    manifest: a UTF-8 JSON object {"Package": package name, "Version": version text}
//   8 bytes    payload length P
//   P bytes    payload: what the system's package tool is given
//   64 bytes   Ed25519 signature over every byte before it
//
// Nothing may follow the signature. The public key is the raw 32 bytes in standard Base64 (the settings'
// UpdatePublicKey); the signer holds the matching private key (tools/make-update-package).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"
#include "engine/json/Record.h"

namespace engine::device {

inline constexpr std::string_view kUpdatePackageMagic = "LUDOPKG1";
inline constexpr std::size_t kMaximumManifestSize = 64 * 1024;

struct UpdateManifest {
  std::string Package;
  std::string Version;
  ENGINE_RECORD(Package, Version)
};

// Why a package was refused; Passed for one that may be installed.
enum class PackageCheck {
  Passed,
  Empty,         // no bytes at all
  Malformed,     // not the layout above
  BadKey,        // the public key is not 32 bytes in Base64
  BadSignature,  // not signed by the key's owner, or changed since
  WrongPackage,  // signed, but the manifest names another application
};

// A short English reason for logs ("signature does not match").
std::string_view Describe(PackageCheck check);

// A signed package of the manifest and payload; nothing when the private key is not a 32-byte Ed25519 key.
std::optional<crypto::Bytes> MakeUpdatePackage(const UpdateManifest& manifest, crypto::ByteView payload,
                                               crypto::ByteView privateKey);

// Checks, in this order: not empty, the layout, the key, the signature, and last that the signed manifest
// names `packageName`. Each refusal is logged with its reason.
PackageCheck CheckUpdatePackage(crypto::ByteView package, std::string_view publicKeyBase64,
                                std::string_view packageName);

}  // namespace engine::device
