// SPDX-License-Identifier: MIT
// The withdrawal history and the gift catalogue from the lobby home, against the stand-in.
#include <gtest/gtest.h>

#include <string>

#include "core/PreferenceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "net/RpcController.h"
#include "tests/e2e/MoneyFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

constexpr std::string_view kHistory = "_LobbyCanvas/WithdrawlHistoryDialog/MainPanel";
constexpr std::string_view kGifts = "_LobbyCanvas/GiftListDialog/MainPanel";

class GiftsAndHistoryTest : public MoneyTest {
 protected:
  // The text of the row of that name among the cells in view; "" when none shows it.
  std::string RowText(std::string_view name, std::string_view text) {
    // Searches by name and not by index, because a cell's number does not tell which row it shows
    // after a scroll.
    for (std::size_t cell = 0; cell < 10; ++cell) {
      const std::string texts =
          At(kHistory, "ContentWithdrawHistory/Content/Cell" + std::to_string(cell) + "/Texts/");
      if (harness_.IsActive(texts + "TxtName") && harness_.TextOf(texts + "TxtName") == name) {
        const std::string path = texts + std::string(text);
        // A hidden text also gives "", so an empty result means either no such row in view or a
        // text switched off.
        return harness_.IsActive(path) ? harness_.TextOf(path) : "";
      }
    }
    return "";
  }
  // 0 is the bottom of the list and 1 the top. The short run afterwards lets the cells take on
  // their new rows.
  void ScrollHistoryTo(float normalized) {
    harness_.Find(At(kHistory, "ContentWithdrawHistory"))
        ->GetComponent<engine::ui::ScrollRect>()
        ->SetVerticalNormalizedPosition(normalized);
    RunFor(0.1);
  }
  static std::string Gift(std::size_t row, std::string_view child) {
    return At(kGifts, "Gifts/Content/Row" + std::to_string(row) + "/" + std::string(child));
  }

  void ExpectNoSecretsLogged() {
    const std::string all = log_.All();
    EXPECT_EQ(all.find(kDemoGuid), std::string::npos);
    // The PIN is searched for in quotes, as a JSON value would carry it, so its digits inside
    // another number do not match.
    EXPECT_EQ(all.find("\"" + std::string(kDemoPin) + "\""), std::string::npos);
  }
};

TEST_F(GiftsAndHistoryTest, TheHistoryListsTheServersRowsAndFiftyOnAnotherOpening) {
  OpenLobby();
  harness_.Tap("_LobbyCanvas/Bar/BtnWithdrawHistory");
  ASSERT_TRUE(RunUntil([&] { return RowText("UPI withdrawal", "TxtName") != ""; })) << log_.All();
  // Compares the whole object, so an extra member in the request would fail too.
  EXPECT_EQ(LastData("withdrawallist"), (Json{{"UserId", "1001"}}));
  EXPECT_EQ(RowText("UPI withdrawal", "TxtAction"), "Status: Pending");
  // The line above found this row in view, so the empty text here means that a pending request
  // shows no date.
  EXPECT_EQ(RowText("UPI withdrawal", "TxtApprovedDate"), "");
  EXPECT_EQ(RowText("Bank withdrawal", "TxtApprovedDate"), "Approved On: 2026-12-19");
  ScrollHistoryTo(0);
  EXPECT_EQ(RowText("Ludo Mug", "TxtApprovedDate"), "Rejected On: 2026-12-16");
  EXPECT_EQ(RowText("Ludo Mug", "TxtRequestedDate"), "Requested On: 2026-12-15");

  Json rows = Json::array();
  for (int i = 0; i < 50; ++i) {
    rows.push_back(
        {{"Id", i}, {"Name", "Request " + std::to_string(i)}, {"Cost", "10"}, {"Action", "Pending"}});
  }
  // Replaced while the dialog is still open, so the new rows can appear only if the next opening
  // sends a second request.
  server_.SetFixture("withdrawallist", Json{{"reply", {{"Status", true}, {"Message", ""}, {"Data", rows}}}});
  harness_.Tap(At(kHistory, "BtnClose"));
  RunFor(0.5);
  harness_.Tap("_LobbyCanvas/Bar/BtnWithdrawHistory");
  ASSERT_TRUE(RunUntil([&] { return RowText("Request 0", "TxtCoin") == "10"; })) << log_.All();
  EXPECT_EQ(Received("withdrawallist"), 2);
  ScrollHistoryTo(0);
  EXPECT_EQ(RowText("Request 49", "TxtAction"), "Status: Pending");
  // Request 0 has left the view at the bottom of the list, so no cell shows it any more.
  EXPECT_EQ(RowText("Request 0", "TxtAction"), "");
  ExpectNoSecretsLogged();
}

TEST_F(GiftsAndHistoryTest, AGiftIsClaimedAndAnotherRefused) {
  OpenLobby();
  // Requests the list directly and waits until it is stored, so the dialog has its gifts when it
  // opens.
  RpcController::Instance.Get()->GetGiftList(Json::object());
  ASSERT_TRUE(RunUntil([] { return PreferenceManager::GetGiftList().has_value(); }));
  // Marks the player's KYC as done before any claim is tapped.
  ASSERT_TRUE(PreferenceManager::UpdateUserProfile({.IsKYC = "true"}));
  ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive("SharedDialogs/DataLoaderDialog"); }));
  harness_.Tap("_LobbyCanvas/Bar/BtnGifts");
  RunFor(0.5);
  EXPECT_EQ(harness_.TextOf(Gift(2, "Texts/TxtName")), "Ludo Mug");

  harness_.Tap(Gift(2, "BtnClaim"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Gift claimed"; })) << log_.All();
  // Compared as text, so the order of the members and the id being a string both count. Row2 is
  // the third gift, with id 3.
  EXPECT_EQ(LastData("withdrawalrequest").dump(), R"({"UserId":"1001","ID":"3"})");

  harness_.Tap(Gift(1, "BtnClaim"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Out of stock"; })) << log_.All();
  EXPECT_TRUE(harness_.Find(Gift(1, "BtnClaim"))->GetComponent<engine::ui::Button>()->IsInteractable())
      << "tappable again after the refusal";

  // Refused by the client itself: the toast appears, but the count below stays at the two requests
  // sent for Row2 and Row1.
  harness_.Tap(Gift(0, "BtnClaim"));
  RunFor(0.2);
  EXPECT_EQ(ToastText(), "Insufficient Balance!");
  EXPECT_EQ(Received("withdrawalrequest"), 2);
  ExpectNoSecretsLogged();
}

}  // namespace
}  // namespace ludo::testing
