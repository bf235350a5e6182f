// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/device/DeviceInfo.h"

namespace engine::device {
namespace {

// Checks what the device code reports about the machine it runs on. An id of 32 lower-case hex
// digits is derived from a machine id and has to be repeatable without showing its source, while
// the descriptive texts are held to a fixed value, a prefix or mere presence, since models and
// names differ between machines.
bool IsLowerHex(const std::string& text) {
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceInfoTest, TheIdIsStableAndHidesTheMachineId) {
  const std::string machineId = "3d1219c7c4c5404aaa1f6d2a48adfda4";
  const std::string id = DeviceIdFromMachineId(machineId);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(IsLowerHex(id));
  EXPECT_NE(id, machineId);
  EXPECT_EQ(DeviceIdFromMachineId(machineId), id);
  // The input differs from the first in its last digit alone, 5 for 4, so an id made from just the
  // front of the text would fail here.
  EXPECT_NE(DeviceIdFromMachineId("3d1219c7c4c5404aaa1f6d2a48adfda5"), id);

  const std::string machine = DeviceId();
  EXPECT_EQ(machine.size(), 32u);
  EXPECT_EQ(DeviceId(), machine);
}

TEST(DeviceInfoTest, ThePlatformIsTheDesktops) {
  EXPECT_EQ(PlatformName(), "Linux");
}

TEST(DeviceInfoTest, TheDescriptionTextsAreNeverEmptyButTheInstallers) {
  EXPECT_EQ(InstallerName(), "") << "nothing installs the desktop program";
  EXPECT_FALSE(DeviceModel().empty());
  EXPECT_FALSE(DeviceName().empty());
  // Searching backwards from position 0 can match at the very start only, which makes this a
  // prefix test.
  EXPECT_EQ(OperatingSystem().rfind("Linux ", 0), 0u);
}

}  // namespace
}  // namespace engine::device
