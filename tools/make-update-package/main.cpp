// SPDX-License-Identifier: MIT
// Writes a signed update package (engine/device/UpdatePackage.h) from a payload file, or prints the public
// key that belongs to a private key, for the settings' UpdatePublicKey:
//
//   make-update-package --key KEY.pem --package NAME --version TEXT --payload FILE --out FILE
//   make-update-package --key KEY.pem --public-key
//
// KEY.pem is an Ed25519 private key as `openssl genpkey -algorithm ed25519` writes it. The stand-in's
// development key is tools/standin-server/fixtures/dev-test-update-signing-key.pem (a test key only).
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/TextFile.h"
#include "engine/crypto/Crypto.h"
#include "engine/device/UpdatePackage.h"

namespace {

int Usage() {
  std::fputs(
      "usage: make-update-package --key KEY.pem --package NAME --version TEXT --payload FILE --out FILE\n"
      "       make-update-package --key KEY.pem --public-key\n",
      stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fputs(("make-update-package: " + message + "\n").c_str(), stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string, std::less<>> options;
  bool printPublicKey = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--public-key") {
      printPublicKey = true;
    } else if (argument.starts_with("--") && i + 1 < argc) {
      options[std::string(argument.substr(2))] = argv[++i];
    } else {
      return Usage();
    }
  }
  const auto option = [&](std::string_view name) -> std::string {
    const auto found = options.find(name);
    return found != options.end() ? found->second : std::string();
  };
  if (option("key").empty()) {
    return Usage();
  }
  const std::optional<std::string> pem = engine::ReadWholeFile(option("key"));
  if (!pem) {
    return Fail("cannot read the key file " + option("key"));
  }
  const std::optional<engine::crypto::Bytes> privateKey = engine::crypto::Ed25519PrivateKeyFromPem(*pem);
  if (!privateKey) {
    return Fail("the key file holds no Ed25519 private key");
  }
  if (printPublicKey) {
    std::puts(engine::crypto::Base64Encode(*engine::crypto::Ed25519PublicKeyOf(*privateKey)).c_str());
    return 0;
  }
  if (option("package").empty() || option("version").empty() || option("payload").empty() ||
      option("out").empty()) {
    return Usage();
  }
  const std::optional<std::string> payload = engine::ReadWholeFile(option("payload"));
  if (!payload) {
    return Fail("cannot read the payload " + option("payload"));
  }
  const std::optional<engine::crypto::Bytes> package = engine::device::MakeUpdatePackage(
      {option("package"), option("version")}, engine::crypto::AsBytes(*payload), *privateKey);
  if (!package) {
    return Fail("signing failed");
  }
  std::ofstream out(option("out"), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(package->data()), static_cast<std::streamsize>(package->size()));
  out.close();
  if (!out) {
    return Fail("cannot write " + option("out"));
  }
  return 0;
}
