// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/Settings.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "engine/base/TextFile.h"
#include "engine/crypto/Crypto.h"
#include "engine/device/UpdatePackage.h"
#include "engine/testing/LogCapture.h"

namespace ludo {
namespace {

// A package the stand-in signs with its development key passes the check of the checkout's settings.
TEST(DevelopmentKeyTest, TheCheckoutsSettingsVerifyPackagesOfTheStandInsTestKey) {
  engine::testing::LogCapture log;
  // The lookup passed in answers nullopt for every name, so no override comes through it and the
  // key is the one the settings file gives.
  const std::optional<Settings> settings =
      LoadSettings(DefaultSettingsFile(), [](std::string_view) { return std::nullopt; });
  ASSERT_TRUE(settings);
  // The settings file sits one folder below the root of the checkout, so two steps up lead from
  // the file to that root.
  const std::filesystem::path key = std::filesystem::path(DefaultSettingsFile()).parent_path().parent_path() /
                                    "tools/standin-server/fixtures/dev-test-update-signing-key.pem";
  const std::optional<std::string> pem = engine::ReadWholeFile(key.string());
  ASSERT_TRUE(pem) << key;
  const std::optional<engine::crypto::Bytes> privateKey = engine::crypto::Ed25519PrivateKeyFromPem(*pem);
  ASSERT_TRUE(privateKey);
  // The public half is derived from the private key and compared in its Base64 form. Replacing one
  // of the two without the other fails here.
  EXPECT_EQ(settings->UpdatePublicKey,
            engine::crypto::Base64Encode(*engine::crypto::Ed25519PublicKeyOf(*privateKey)));
  const std::optional<engine::crypto::Bytes> package =
      engine::device::MakeUpdatePackage({std::string(DialogAutoUpdateController::kPackageName), "1.1"},
                                        engine::crypto::AsBytes("build"), *privateKey);
  ASSERT_TRUE(package);
  // The check gets the key from the settings, not the derived one, so signing and checking meet
  // only through the two files.
  EXPECT_EQ(engine::device::CheckUpdatePackage(*package, settings->UpdatePublicKey,
                                               DialogAutoUpdateController::kPackageName),
            engine::device::PackageCheck::Passed);
}

}  // namespace
}  // namespace ludo
