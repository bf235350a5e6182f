// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Redact.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// "2 keep-alive missed": each line's level number and text.
std::vector<std::string> Written(const testing::LogCapture& log) {
  std::vector<std::string> lines;
  for (const testing::LogCapture::Line& line : log.Lines()) {
    lines.push_back(std::to_string(static_cast<int>(line.level)) + " " + line.text);
  }
  return lines;
}

TEST(LogTest, TheDetailedLinesAreWrittenOnlyWhileTheDetailedLogIsOn) {
  testing::LogCapture log;
  EXPECT_TRUE(SetLogDetailed(false)) << "a capture sees the detailed log";
  LogInfo("RaiseEvent::[ON_DICE_ROLL]");
  LogNotice("screen: _Lobby");
  LogWarning("keep-alive missed");
  LogError("no screen");
  EXPECT_FALSE(SetLogDetailed(true));
  LogInfo("EventResponse::[SET_SCORE]");
  // Info 0, Notice 1, Warning 2, Error 3.
  const std::vector<std::string> expected{"1 screen: _Lobby", "2 keep-alive missed", "3 no screen",
                                          "0 EventResponse::[SET_SCORE]"};
  EXPECT_EQ(Written(log), expected);
}

TEST(LogTest, ControlCharactersAreEscapedAndOurOwnLineBreaksKept) {
  testing::LogCapture log;
  LogWarning("OnLeaveRoom:::\n{\"Msg\":\"\x1b[2J\r\tbell\x07 del\x7f c1\xc2\x9b end \xc3\xa9\"}");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text,
            "OnLeaveRoom:::\n{\"Msg\":\"\\x1b[2J\\r\\tbell\\x07 del\\x7f c1\\u009b end \xc3\xa9\"}");
}

struct ExcerptCase {
  std::string name;
  std::string outside;
  std::string excerpt;
};

TEST(LogTest, AnExcerptIsEscapedOnOneLineAndCutWithItsFullLength) {
  const std::string tenMegabytes(10 * 1024 * 1024, 'x');
  const std::string atLimit(kExcerptBytes, 'y');
  // "é" is two bytes: one that would end at byte 301 is left out whole.
  const std::string accented = std::string(kExcerptBytes - 1, 'z') + "\xc3\xa9" + "tail";
  const std::vector<ExcerptCase> cases{
      {"short", "getprofile", "getprofile"},
      {"forged line", "getprofile\n[error] the wallet is empty", "getprofile\\n[error] the wallet is empty"},
      {"terminal escape", "name\x1b]0;title\x07", "name\\x1b]0;title\\x07"},
      {"at the limit", atLimit, atLimit},
      {"10 MB", tenMegabytes, std::string(kExcerptBytes, 'x') + "... (10485760 bytes)"},
      {"a character at the cut", accented, std::string(kExcerptBytes - 1, 'z') + "... (305 bytes)"},
      {"escaped after the cut", std::string(kExcerptBytes, '\n') + "more",
       [] {
         std::string escaped;
         for (std::size_t i = 0; i < kExcerptBytes; ++i) {
           escaped += "\\n";
         }
         return escaped + "... (304 bytes)";
       }()},
  };
  for (const ExcerptCase& c : cases) {
    EXPECT_EQ(Excerpt(c.outside), c.excerpt) << c.name;
  }
}

TEST(LogTest, AnExcerptIsRedactedBeforeItIsCut) {
  // A key or PIN cut in two would no longer be known: none of it may stand at the end of the excerpt.
  const std::string key = "dev-api-key-0123456789ab";
  RegisterSecret(key);
  const std::string text = std::string(kExcerptBytes - 10, 'a') + " " + key + " " + std::string(1000, 'b');
  const std::string excerpt = Excerpt(text);
  EXPECT_EQ(excerpt.find("dev-api"), std::string::npos) << excerpt;
  EXPECT_NE(excerpt.find(" ***"), std::string::npos) << excerpt;
  const std::string member = std::string(kExcerptBytes - 12, 'a') + R"({"Pin":"12345678901234"})";
  EXPECT_EQ(Excerpt(member).find("123"), std::string::npos) << Excerpt(member);
  ForgetSecrets();
}

}  // namespace
}  // namespace engine
