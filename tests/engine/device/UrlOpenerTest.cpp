// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/UrlOpener.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingUrlOpener.h"

namespace engine::device {
namespace {

using ::testing::ElementsAre;

// Runs addresses through the opener's check with a recorder in the system's place. An address
// needs a scheme that starts with a letter, and no blank or line break; some schemes, such as
// file, smb and ssh, are refused in either case of letters, while an application's scheme such as
// upi passes.
TEST(UrlOpenerTest, OnlyAddressesReachTheSystem) {
  auto& opener = UrlOpener::Install(std::make_unique<testing::RecordingUrlOpener>());
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://www.example.com/page?a=1&b=2", true},
      {"http://127.0.0.1:8080/", true},
      {"upi://pay?pa=x@bank&am=10.00", true},
      {"", false},
      {"-e", false},
      {"--help", false},
      {"www.example.com", false},
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"smb://host/share", false},
      {"ssh://host", false},
      {"ghelp:evince", false},
      {"HTTPS://www.example.com/", true},
      {"https://a.com/x y", false},
      {"https://a.com/\nrm", false},
      {"1http://a.com", false},
  };
  testing::LogCapture log;
  for (const auto& c : cases) {
    EXPECT_EQ(UrlOpener::Current().Open(c.url), c.opened) << c.url;
  }
  // The accepted addresses arrive in call order and as written, so the upper-case HTTPS is not
  // normalised on the way.
  EXPECT_THAT(opener.Opened(), ElementsAre("https://www.example.com/page?a=1&b=2", "http://127.0.0.1:8080/",
                                           "upi://pay?pa=x@bank&am=10.00", "HTTPS://www.example.com/"));
  // The refused address is part of the warning.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
  UrlOpener::Reset();
}

}  // namespace
}  // namespace engine::device
