// SPDX-License-Identifier: MIT
// The recent games from "_Lobby" against the stand-in: the listing and a game's support chat.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/UrlOpener.h"
#include "engine/testing/PercentDecoded.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

// Opens the recent games from the lobby, checks the listed rows, and taps one row's help button to
// see which address would be opened. The recording opener stands in for the platform's, so the
// address is kept for the test and no browser starts.
constexpr std::string_view kRows = "_LobbyCanvas/MyGamesDialog/MainPanel/Games/Content/";

class GameHistoryTest : public ClientTest {
 protected:
  // The opener is installed globally, so it is taken out here before the next test. opener_ must
  // not be used after this.
  ~GameHistoryTest() override { engine::device::UrlOpener::Reset(); }

  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(GameHistoryTest, TheRecentGamesAreListedAndEachAsksForHelpAboutItself) {
  OpenLobby();
  harness_.Tap("_LobbyCanvas/Bar/BtnMyGames");
  // Rows count from 0, so Row2 is the third game; with Row3 inactive below, exactly three are
  // listed.
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(std::string(kRows) + "Row2"); })) << log_.All();
  RunFor(0.5);
  EXPECT_EQ(Received("getmygames"), 1);
  EXPECT_EQ(harness_.TextOf(std::string(kRows) + "Row0/Texts/TxtDate"), "Date:2026-12-24");
  EXPECT_EQ(harness_.TextOf(std::string(kRows) + "Row1/Texts/TxtGameId"), "Game ID: G-2");
  EXPECT_EQ(harness_.TextOf(std::string(kRows) + "Row1/Texts/TxtGameStatus"), "Status: Lost");
  EXPECT_EQ(harness_.TextOf(std::string(kRows) + "Row2/Texts/TxtGame"), "Game: 1 Goti");
  EXPECT_FALSE(harness_.IsActive(std::string(kRows) + "Row3"));

  harness_.Tap(std::string(kRows) + "Row2/BtnNeedHelp");
  ASSERT_EQ(opener_.Opened().size(), 1u);
  const std::string& address = opener_.Opened()[0];
  const std::size_t text = address.find("&text=");
  ASSERT_NE(text, std::string::npos) << address;
  EXPECT_NE(address.find("send?phone=919000012345"), std::string::npos) << address;
  // Skips the six characters of "&text=" and decodes the rest, so the message has to be the last
  // parameter. Row2 must name its own game, G-3.
  EXPECT_EQ(engine::testing::PercentDecoded(address.substr(text + 6)),
            "Hello Team,\nPlease check this Game Id: G-3 associated with my Player Id: 1001 as I have faced "
            "some issues in this game!");
}

}  // namespace
}  // namespace ludo::testing
