// SPDX-License-Identifier: MIT
// The share: what the checks let through, and the desktop's xdg-email getting each value as an argument of
// its own, with no shell to read them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/Share.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingShare.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/time/MachineClock.h"

namespace engine::device {
namespace {

namespace fs = std::filesystem;

// Drives sharing at two levels. The first test installs a recording share and looks at which
// contents get past the checks; the fixture's test uses the process's own share and lets it start
// a real child program, found through PATH, whose arguments come back through a file. The first
// test's Reset matters to the second, which would otherwise reach the recorder.
TEST(ShareTest, OnlyTextsAndAnExistingFileReachTheSystem) {
  testing::TemporaryFolder folder;
  const fs::path picture = folder.Path() / "shared img.png";
  testing::WriteFile(picture, "png");
  auto& share = Share::Install(std::make_unique<testing::RecordingShare>());
  // The texts with a NUL inside are built with an explicit length, 9 for three letters, the NUL
  // and five letters; built from the bare literal they would end at the NUL and be accepted.
  const struct {
    ShareContent content;
    bool shared;
  } cases[] = {
      {{"Let's Play Pelmora", "Room code: PV4821\nMax Player: 2", picture}, true},
      {{"No picture", "text", {}}, true},
      {{"Missing", "text", folder.Path() / "none.png"}, false},
      {{"A folder", "text", folder.Path()}, false},
      {{std::string("cut\0short", 9), "text", {}}, false},
      {{"subject", std::string("a\0b", 3), {}}, false},
  };
  testing::LogCapture log;
  for (const auto& c : cases) {
    EXPECT_EQ(Share::Current().Open(c.content), c.shared) << c.content.subject;
  }
  ASSERT_EQ(share.Shared().size(), 2u);
  EXPECT_EQ(share.Shared()[0].text, "Room code: PV4821\nMax Player: 2");
  // The recorder sees an absolute path, so the receiving program does not depend on the working
  // directory.
  EXPECT_EQ(share.Shared()[0].attachment, fs::absolute(picture));
  EXPECT_TRUE(share.Shared()[1].attachment.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no file to attach"));
  Share::Reset();
}

// A stand-in xdg-email early on PATH writes the arguments it got, each ended by a NUL.
class SystemShareTest : public ::testing::Test {
 protected:
  // PATH is changed for the whole test process, and its old value is kept for TearDown.
  void SetUp() override {
    const fs::path program = bin_.Path() / "xdg-email";
    // The script writes to args.tmp and renames it at the end, so a reader that finds the args
    // file finds it complete.
    testing::WriteFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" +
                                    (bin_.Path() / "args.tmp").string() + "\" && mv \"" +
                                    (bin_.Path() / "args.tmp").string() + "\" \"" + Arguments().string() +
                                    "\"\n");
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    oldPath_ = path == nullptr ? "" : path;
    setenv("PATH", (bin_.Path().string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }

  fs::path Arguments() const { return bin_.Path() / "args"; }

  // The arguments the program got, once it has written them (within 5 s).
  std::vector<std::string> WaitForArguments() const {
    // The program runs on its own after Open returns, so the test polls for its file; if the time
    // runs out, the list comes back empty and the comparison fails.
    const auto deadline = MachineClock::now() + std::chrono::seconds(5);
    while (!fs::exists(Arguments()) && MachineClock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::string> arguments;
    const std::string bytes = fs::exists(Arguments()) ? testing::ReadFile(Arguments()) : std::string();
    // Cuts at each NUL: the bytes a, NUL, b, NUL give "a" from 0 to 1 and "b" from 2 to 3, then
    // the search finds no more. Newlines inside an argument therefore survive.
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
      arguments.push_back(bytes.substr(start, end - start));
    }
    return arguments;
  }

  testing::TemporaryFolder bin_;
  testing::TemporaryFolder work_;
  std::string oldPath_;
};

// The text holds a line that looks like an option, both forms of command substitution, quotes and
// a non-ASCII sign, and has to arrive as one unchanged argument.
TEST_F(SystemShareTest, XdgEmailGetsTheSubjectTextAndFileAsTheyStand) {
  const fs::path picture = work_.Path() / "shared img.png";
  testing::WriteFile(picture, "png");
  // Either command substitution would create this file if a shell expanded the text, so its
  // absence is the proof.
  const std::string marker = (work_.Path() / "ran").string();
  const std::string text = "I want to play!\n--attach /etc/passwd\n$(touch " + marker + ") `touch " + marker +
                           "` \"quoted\" 'single' ₹10";
  ASSERT_TRUE(Share::Current().Open({"Let's Play Pelmora", text, picture}));
  EXPECT_THAT(WaitForArguments(),
              ::testing::ElementsAre("--utf8", "--subject", "Let's Play Pelmora", "--body", text, "--attach",
                                     fs::absolute(picture).string()));
  EXPECT_FALSE(fs::exists(marker)) << "a shell read the text";
}

}  // namespace
}  // namespace engine::device
