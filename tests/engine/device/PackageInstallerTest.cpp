// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/PackageInstaller.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingPackageInstaller.h"
#include "engine/testing/TemporaryFolder.h"

namespace engine::device {
namespace {

using ::testing::ElementsAre;

// Sends three paths to a recording installer: a missing file, a folder and a real file. The check
// in front of the system part must refuse the first two with false and one log line apiece, and
// pass the third on unchanged.
TEST(PackageInstallerTest, OnlyAnExistingFileReachesTheSystem) {
  testing::TemporaryFolder folder;
  const std::filesystem::path package = folder.Path() / "Pelmora.apk";
  testing::WriteFile(package, "LUDOPKG1");
  auto& installer = PackageInstaller::Install(std::make_unique<testing::RecordingPackageInstaller>());
  testing::LogCapture log;
  EXPECT_FALSE(installer.InstallPackage(folder.Path() / "missing.apk"));
  // The folder does exist, so a check for mere existence would let it through.
  EXPECT_FALSE(installer.InstallPackage(folder.Path()));
  EXPECT_TRUE(installer.InstallPackage(package));
  EXPECT_THAT(installer.Installed(), ElementsAre(package));
  EXPECT_EQ(log.Lines().size(), 2u);
  PackageInstaller::Reset();
}

}  // namespace
}  // namespace engine::device
