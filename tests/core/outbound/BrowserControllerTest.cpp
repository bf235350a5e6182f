// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PreferenceManager.h"
#include "core/outbound/BrowserController.h"
#include "engine/device/UrlOpener.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Drives the browser panel on a test canvas through opening, closing and address logging. LoadPage
// shows the panel and hands the address to the installed opener; closing it, by a tap or by
// ClosePage, asks for the player's data through the static onGetUserData, which the fixture points
// at asked_. The profile, that callback and the opener are reached through static members, so the
// fixture sets them up for each test.
constexpr const char* kLedger =
    "http://127.0.0.1:5081/backoffice/user/ledger/?userid=1001&&guid=0f1e2d3c-guid";

// The panel on the test canvas under a sibling it must draw over, a signed-in player, and the server link's
// "getprofile" recorded.
class BrowserControllerTest : public CoreUiTest {
 protected:
  BrowserControllerTest() {
    EXPECT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId": "1001", "UName": "Demo Player"})"));
    BrowserController::onGetUserData = [this](std::string_view UserId) { asked_.emplace_back(UserId); };
    harness.Frames(1);
  }
  // The callback captures this, so it is cleared here; a later close would otherwise write to a
  // destroyed asked_.
  ~BrowserControllerTest() override {
    BrowserController::onGetUserData = nullptr;
    engine::device::UrlOpener::Reset();
  }

  engine::testing::LogCapture log_;
  // Initialised before browser_, so the recording opener is in place when the panel is built. The
  // reference is good only until Reset in the destructor.
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  BrowserController& browser_ = BuildBrowserPanel(canvas);
  engine::ui::RectTransform& later_ = engine::ui::CreateUiObject("LaterPanel", canvas);
  std::vector<std::string> asked_;
};

TEST_F(BrowserControllerTest, APageOpensInTheBrowserUnderItsTitleAndLogsNoQuery) {
  EXPECT_FALSE(harness.IsActive("Canvas/BrowserPanel"));
  browser_.LoadPage(kLedger, "Ledger");
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive("Canvas/BrowserPanel"));
  EXPECT_EQ(harness.TextOf("Canvas/BrowserPanel/MainPanel/TxtTitle"), "Ledger");
  // The opener must get the whole address, query included; only the log is cut short.
  EXPECT_EQ(opener_.Opened(), std::vector<std::string>{kLedger});
  // Over the panels built after it.
  EXPECT_EQ(browser_.Owner().SiblingIndex(), canvas.Owner().ChildCount() - 1);
  std::vector<std::string> changes;
  // Comparing the collected lines as a whole vector also proves that the address was logged just
  // once.
  for (const engine::testing::LogCapture::Line& line : log_.Lines()) {
    if (line.text.find("URL changed") != std::string::npos) {
      changes.push_back(line.text);
    }
  }
  EXPECT_EQ(changes, std::vector<std::string>{"URL changed: http://127.0.0.1:5081/backoffice/user/ledger/"});
  EXPECT_EQ(log_.All().find("userid=1001"), std::string::npos) << log_.All();
  EXPECT_EQ(log_.All().find("0f1e2d3c"), std::string::npos) << log_.All();
}

TEST_F(BrowserControllerTest, EachCloseAsksForThePlayersDataOnceEvenWhenThePageDidNothing) {
  for (int round = 1; round <= 2; ++round) {
    browser_.LoadPage("http://127.0.0.1:5081/rules", "Game Rules");
    harness.Frames(1);
    harness.Tap("Canvas/BrowserPanel/MainPanel/BtnClose");
    harness.Frames(1);
    EXPECT_FALSE(harness.IsActive("Canvas/BrowserPanel")) << round;
    // asked_ grows by one id a round. A close handler added again on each LoadPage would leave
    // three ids after the second round instead of two.
    EXPECT_EQ(asked_, std::vector<std::string>(round, "1001")) << "opening again must not double the close";
    EXPECT_EQ(Clicks(), round);
  }
}

TEST_F(BrowserControllerTest, ACloseWithoutAProfileOrAServerLinkAsksNothingAndSaysWhy) {
  browser_.LoadPage("http://127.0.0.1:5081/rules", "Game Rules");
  BrowserController::onGetUserData = nullptr;
  browser_.ClosePage();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "the server link is not built")) << log_.All();
  PreferenceManager::ResetUserProfile();
  // The callback is still null here, and the missing profile must be reported all the same.
  browser_.ClosePage();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "no stored profile")) << log_.All();
  EXPECT_FALSE(harness.IsActive("Canvas/BrowserPanel"));
}

TEST(BrowserControllerAddress, TheLoggedAddressEndsBeforeTheQuery) {
  // The cut falls at ? or at #; an address with neither, or an empty one, comes back whole.
  const std::pair<std::string, std::string> cases[] = {
      {"http://x/team?id=1001&&guid=g", "http://x/team"},
      {"http://x/page#top", "http://x/page"},
      {"http://x/rules", "http://x/rules"},
      {"", ""},
  };
  for (const auto& [url, logged] : cases) {
    EXPECT_EQ(BrowserController::WithoutQuery(url), logged) << url;
  }
}

}  // namespace
}  // namespace ludo
