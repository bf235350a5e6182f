// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "account/GiftListDialogController.h"
#include "core/PreferenceManager.h"
#include "engine/ui/Canvas.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

// Exercises the gift catalogue and its claim button over the RPC fixture. Gifts come from the list
// kept in PreferenceManager and the player's coins and KYC flag from the stored profile, so a test
// sets those first, opens the dialog and taps a row. The outcome is read from the rows shown, the
// toasts, the withdrawal requests sent and a counter standing in for the KYC dialog.
constexpr std::string_view kPanel = "Canvas/GiftListDialog/MainPanel";
// Of the three costs just "100" is integer text, so Row0 is the one row that can be claimed.
constexpr std::string_view kGifts = R"([
  {"Id":"g1","Name":"Headphones","Pic":"","Cost":"100"},
  {"Id":"g2","Name":"Watch","Pic":"","Cost":"12.5"},
  {"Id":"g3","Name":"Mug","Pic":"","Cost":"free"}])";

class GiftListDialogTest : public testing::RpcControllerTest {
 protected:
  GiftListDialogController& Build() {
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    GiftListDialogController& built = BuildGiftListDialog(canvas);
    // The counter is initialised after the dialog member, so this callback must not run while
    // Build does.
    built.openKyc = [this] { ++kycOpened; };
    harness_.Frames(1);
    return built;
  }

  static void StoreProfile(double coins, bool kyc) {
    // std::to_string writes six decimals, so 99.5 becomes 99.500000, still a valid JSON number.
    ASSERT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"7","Coins":)" + std::to_string(coins) +
                                                  R"(,"IsKYC":)" + (kyc ? "true" : "false") + "}"));
  }

  void Open() {
    dialog.InitDialog();
    harness_.Seconds(0.5);
  }
  void Close() {
    harness_.Tap(std::string(kPanel) + "/BtnClose");
    harness_.Seconds(0.5);
  }

  static std::string Row(std::size_t row, std::string_view child) {
    const std::string path = std::string(kPanel) + "/Gifts/Content/Row" + std::to_string(row);
    // An empty child gives the path of the row itself, which Names uses to see where the rows end.
    return child.empty() ? path : path + "/" + std::string(child);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (std::size_t i = 0; harness_.IsActive(Row(i, "")); ++i) {
      names.push_back(harness_.TextOf(Row(i, "Texts/TxtName")));
    }
    return names;
  }

  GiftListDialogController& dialog = Build();
  int kycOpened = 0;
};

TEST_F(GiftListDialogTest, TheCatalogueFillsOnceAtTheFirstOpeningThatFindsAStoredList) {
  PreferenceManager::ClearGiftList();
  Open();
  EXPECT_TRUE(Names().empty());
  // No stored list differs from an empty one: nothing is shown, not even the notice, and a later
  // opening may still fill the catalogue.
  EXPECT_FALSE(harness_.IsActive(std::string(kPanel) + "/TxtNoDataFound"));
  Close();

  PreferenceManager::SetGiftList(kGifts);
  Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Headphones", "Watch", "Mug"}));
  EXPECT_EQ(harness_.TextOf(Row(0, "Texts/TxtCost")), "100");
  Close();

  PreferenceManager::SetGiftList("[]");
  Open();
  // The three rows stay although the stored list is now empty, because the catalogue was already
  // filled.
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(GiftListDialogTest, AnEmptyStoredListShowsTheNotice) {
  PreferenceManager::SetGiftList("[]");
  Open();
  EXPECT_TRUE(Names().empty());
  EXPECT_TRUE(harness_.IsActive(std::string(kPanel) + "/TxtNoDataFound"));
}

TEST_F(GiftListDialogTest, AClaimChecksTheIdentityThenTheCoinsAgainstTheIntegerCost) {
  struct Case {
    std::string_view name;
    double coins;
    bool kyc;
    int kycOpened;
    long sent;
    long insufficient;
  };
  // The first case has coins enough for the cost of 100, yet goes to KYC and sends nothing, which
  // shows that identity is checked first. Coins equal to the cost pass; 99.5 do not.
  const Case cases[] = {
      {"no KYC, rich", 5000, false, 1, 0, 0},
      {"KYC, exactly the cost", 100, true, 0, 1, 0},
      {"KYC, half a coin short", 99.5, true, 0, 0, 1},
  };
  PreferenceManager::SetGiftList(kGifts);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // Changed while the dialog is open, so the claim has to read the profile at the tap and not at
    // the opening.
    StoreProfile(c.coins, c.kyc);
    kycOpened = 0;
    const long sentBefore = SentCount("withdrawalrequest");
    const long toastsBefore = Toasts("Insufficient Balance!");
    harness_.Tap(Row(0, "BtnClaim"));
    harness_.Frames(1);
    EXPECT_EQ(kycOpened, c.kycOpened);
    EXPECT_EQ(SentCount("withdrawalrequest") - sentBefore, c.sent);
    EXPECT_EQ(Toasts("Insufficient Balance!") - toastsBefore, c.insufficient);
    // Ends the claim that was sent, so that the button can be tapped in the next case.
    Reply("withdrawalrequest", false, "null", "Out of stock");
    harness_.Frames(1);
  }
  EXPECT_EQ(SentCalls().back(), (testing::SentCall{"withdrawalrequest", R"({"UserId":"7","ID":"g1"})"}));
}

TEST_F(GiftListDialogTest, ACostThatIsNoIntegerTextLeavesTheClaimUntappable) {
  StoreProfile(5000, true);
  PreferenceManager::SetGiftList(kGifts);
  Open();
  // TryTap yields a value when the tap could not be made, so an empty result means Row0 took it.
  EXPECT_FALSE(harness_.TryTap(Row(0, "BtnClaim")).has_value());
  Reply("withdrawalrequest", true, R"({"Coins":4900})", "Gift claimed");
  harness_.Frames(1);
  // Checked after the reply, as the end of a claim must not enable rows whose cost could not be
  // read.
  for (const std::size_t row : {1u, 2u}) {
    EXPECT_TRUE(harness_.TryTap(Row(row, "BtnClaim")).has_value()) << row;
  }
  EXPECT_EQ(SentCount("withdrawalrequest"), 1);
  EXPECT_EQ(GiftListDialogController::ReadCost("-3"), -3);
  EXPECT_EQ(GiftListDialogController::ReadCost("9223372036854775807"), INT64_MAX);
  // The whole text must be a decimal integer that fits 64 signed bits: blanks and exponents are
  // refused, and the last value is one above INT64_MAX.
  for (const std::string_view bad : {"", " 100", "100 ", "1e3", "9223372036854775808"}) {
    EXPECT_FALSE(GiftListDialogController::ReadCost(bad)) << bad;
  }
}

TEST_F(GiftListDialogTest, ADoubleTapSendsOneClaimAndTheButtonReturnsWithTheReplyOrAfterTenSeconds) {
  StoreProfile(5000, true);
  PreferenceManager::SetGiftList(kGifts);
  Open();
  harness_.Tap(Row(0, "BtnClaim"));
  // No frame has run since the first tap, so the button must be blocked within the tap itself.
  EXPECT_TRUE(harness_.TryTap(Row(0, "BtnClaim")).has_value());
  harness_.Frames(1);
  EXPECT_EQ(SentCount("withdrawalrequest"), 1);

  Reply("withdrawalrequest", false, "null", "Out of stock");
  harness_.Frames(1);
  EXPECT_EQ(Toasts("Out of stock"), 1);
  harness_.Tap(Row(0, "BtnClaim"));
  harness_.Frames(1);
  EXPECT_EQ(SentCount("withdrawalrequest"), 2);

  // No reply at all.
  harness_.Seconds(GiftListDialogController::kClaimWaitSeconds - 0.5);
  EXPECT_TRUE(harness_.TryTap(Row(0, "BtnClaim")).has_value());
  harness_.Seconds(1);
  harness_.Tap(Row(0, "BtnClaim"));
  harness_.Frames(1);
  EXPECT_EQ(SentCount("withdrawalrequest"), 3);
}

}  // namespace
}  // namespace ludo
