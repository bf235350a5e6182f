// SPDX-License-Identifier: MIT
// The shop from the wallet: plans, the coupon, paying online and by UPI, and the deposit status on the
// return from the outside payment, against the stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PreferenceManager.h"
#include "engine/device/UrlOpener.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/e2e/MoneyFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

class ShopTest : public MoneyTest {
 protected:
  // Install replaced the opener behind a static interface, so it has to be put back here or the
  // recorder would outlive its test. opener_ must not be used after this.
  ~ShopTest() override { engine::device::UrlOpener::Reset(); }

  // Waits for the second plan row, not just the first, because the tests go on to use Row1. It
  // returns void since ASSERT_TRUE can only be used in a function without a result.
  void OpenShop() {
    OpenWallet();
    harness_.Tap(At(kWallet, "Money/BtnAddMoney"));
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At(kShop, "Plans/Content/Row1")); })) << log_.All();
    RunFor(0.5);
  }
  std::string Amount() { return At(kShop, "Amount/InputFieldAmt"); }
  std::string CouponField() { return At(kShop, "Coupon/InputFieldCoupon"); }

  // The two Status values differ: the outer one says the request succeeded, the inner one is the
  // payment's own state. The Coin of 550 is what the profile must hold once the record has been
  // taken over, and TotalCoin is the "Rs.50" on the status dialog.
  static Json LastPayment(std::string_view status) {
    Json data = {{"TxnDate", "2026-12-26"}, {"Id", "P-7"},
                 {"PaymentBy", "UPI"},      {"Status", status},
                 {"TotalCoin", "50"},       {"balance", {{"UserId", "1001"}, {"Coin", "550"}}}};
    return Json{{"reply", {{"Status", true}, {"Message", ""}, {"Data", data}}}};
  }

  // GoogleTest builds a new fixture object for each test, so this starts with an empty list of
  // opened links. The unique_ptr hands over ownership, and the reference is how the tests still
  // reach the recorder.
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(ShopTest, TheCouponIsCheckedInOrderAndAGoodOneLocksForTheLobbysLife) {
  OpenShop();
  EXPECT_EQ(harness_.TextOf(At(kShop, "Plans/Content/Row0/TxtAmount")), "₹50");
  EXPECT_EQ(harness_.TextOf(At(kShop, "Plans/Content/Row1/TxtAmount")), "₹200");
  // With both fields empty the amount is asked for first; the coupon's own message comes only once
  // an amount is there.
  harness_.Tap(At(kShop, "BtnApplyCoupon"));
  EXPECT_EQ(ToastText(), "Please enter amount!");
  harness_.Tap(At(kShop, "Plans/Content/Row1/BtnPurchase"));
  EXPECT_EQ(harness_.TextOf(Amount()), "200") << "Buy copies the price and pays nothing";
  EXPECT_TRUE(opener_.Opened().empty());
  harness_.Tap(At(kShop, "BtnApplyCoupon"));
  EXPECT_EQ(ToastText(), "Please enter a valid coupon code!");

  harness_.Type(CouponField(), "BAD");
  harness_.Tap(At(kShop, "BtnApplyCoupon"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Invalid coupon code"; })) << log_.All();
  // A refused code is wiped from the field, and the button works again for the next try.
  EXPECT_EQ(harness_.TextOf(CouponField()), "");
  harness_.Type(CouponField(), "WELCOME50");
  harness_.Tap(At(kShop, "BtnApplyCoupon"));
  // TryTap returns a value when the tap could not be made, so has_value() means the button is
  // blocked.
  EXPECT_TRUE(harness_.TryTap(At(kShop, "BtnApplyCoupon")).has_value()) << "sent once until its reply";
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Coupon applied"; })) << log_.All();
  // The amount copied by Buy goes out with the code, as the text "200" and not as a number.
  EXPECT_EQ(LastData("applycoupon"),
            (Json{{"UserId", "1001"}, {"Guid", kDemoGuid}, {"Amt", "200"}, {"Coupon", "WELCOME50"}}));

  // Closing and reopening within the same lobby shows that the lock belongs to the lobby and not
  // to one opening of the dialog.
  harness_.Tap(At(kShop, "BtnClose"));
  RunFor(0.5);
  harness_.Tap(At(kWallet, "Money/BtnAddMoney"));
  RunFor(1);
  for (const char* locked : {"BtnApplyCoupon", "Clear/BtnClearCoupon", "Coupon/InputFieldCoupon"}) {
    EXPECT_TRUE(harness_.TryTap(At(kShop, locked)).has_value()) << locked;
  }
  // Two requests, for BAD and WELCOME50: the taps without an amount or a code and the blocked ones
  // sent nothing.
  EXPECT_EQ(Received("applycoupon"), 2);
}

TEST_F(ShopTest, PayOnlineOpensTheLastPlansPageWithTheValuesEncoded) {
  OpenShop();
  harness_.Tap(At(kShop, "Pay/BtnBank"));
  EXPECT_EQ(ToastText(), "Please enter amount!");
  // The field drops the leading zero, so the link later carries 100.
  harness_.Type(Amount(), "0100");
  EXPECT_EQ(harness_.TextOf(Amount()), "100");
  // The code holds characters that have a meaning in a query: unencoded, its "&" would end the
  // Coupon value and start another parameter. The space becomes %20, "&" becomes %26 and "="
  // becomes %3D.
  harness_.Type(CouponField(), "A B&C=1");
  // Checked before the tap too, so that the "true" below can only come from this payment.
  EXPECT_NE(PreferenceManager::GetLastPaymentStatus(), "true");
  harness_.Tap(At(kShop, "Pay/BtnBank"));
  ASSERT_EQ(opener_.Opened().size(), 1u);
  const std::string page = server_.Url("/pay/online?UserId=");
  const std::string opened = opener_.Opened()[0];
  ASSERT_TRUE(opened.starts_with(page)) << opened;
  EXPECT_EQ(opened.substr(page.size()), "1001&Coupon=A%20B%26C%3D1&Amount=100");
  EXPECT_EQ(PreferenceManager::GetLastPaymentStatus(), "true");
}

TEST_F(ShopTest, PayOnlineWithoutAPaymentUrlOpensNothingAndSaysSo) {
  const auto plan = [](const char* id, const char* price) {
    return Json{{"Id", id},      {"PlanName", "Plan"}, {"Price", price},
                {"Coin", price}, {"Descr", ""},        {"PaymentUrl", ""}};
  };
  // The wallet is opened alone because the plan list has to be replaced before the shop is opened.
  OpenWallet();
  ASSERT_TRUE(server_.SetFixture(
      "shopplanlistnew", Json{{"reply",
                               {{"Status", true},
                                {"Message", ""},
                                {"Data",
                                 {{"IsEnableOnline", true},
                                  {"IsEnableUPI", true},
                                  {"PlanList", Json::array({plan("1", "50"), plan("2", "200")})}}}}}}));
  harness_.Tap(At(kWallet, "Money/BtnAddMoney"));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At(kShop, "Plans/Content/Row1")); })) << log_.All();
  RunFor(0.5);
  harness_.Type(Amount(), "200");
  harness_.Tap(At(kShop, "Pay/BtnBank"));
  EXPECT_EQ(ToastText(), "Online payment is not available right now");
  EXPECT_TRUE(opener_.Opened().empty());
  EXPECT_NE(PreferenceManager::GetLastPaymentStatus(), "true");
}

TEST_F(ShopTest, PayByUpiSendsOnceUntilItsReply) {
  OpenShop();
  harness_.Type(Amount(), "50");
  harness_.Tap(At(kShop, "Pay/BtnUpi"));
  EXPECT_TRUE(harness_.TryTap(At(kShop, "Pay/BtnUpi")).has_value()) << "a second tap waits for the reply";
  ASSERT_TRUE(RunUntil([&] { return !opener_.Opened().empty(); })) << log_.All();
  // Time for a wrongly sent second request to arrive before the count is taken.
  RunFor(0.5);
  EXPECT_EQ(Received("upitransinfo"), 1);
  harness_.Tap(At(kShop, "Pay/BtnUpi"));
  ASSERT_TRUE(RunUntilReceived("upitransinfo", 2)) << "after the reply it sends again";
}

TEST_F(ShopTest, PayByUpiThenTheReturnOpensTheDepositStatusOnceWithTheNewCoins) {
  OpenShop();
  // Set before paying, so the record is ready when the return asks for it.
  server_.SetBackOfficeFixture("api/last-payment-status", LastPayment("SUCCESS"));
  struct Link {
    const char* amount;
    const char* toast;
  };
  // An empty link and a refused one start no payment.
  for (const Link& link : {Link{"2", "Please contact our support"}, Link{"3", "UPI payments are paused"}}) {
    SCOPED_TRACE(link.amount);
    harness_.Type(Amount(), link.amount);
    harness_.Tap(At(kShop, "Pay/BtnUpi"));
    ASSERT_TRUE(RunUntil([&] { return ToastText() == link.toast; })) << log_.All();
    EXPECT_TRUE(opener_.Opened().empty());
    EXPECT_NE(PreferenceManager::GetLastPaymentStatus(), "true");
  }
  harness_.Type(Amount(), "50");
  harness_.Tap(At(kShop, "Pay/BtnUpi"));
  ASSERT_TRUE(RunUntil([&] { return !opener_.Opened().empty(); })) << log_.All();
  EXPECT_EQ(opener_.Opened()[0], "upi://pay?pa=pelmora@upi&pn=Pelmora&am=50");
  EXPECT_EQ(LastData("upitransinfo").value("Amt", ""), "50");
  EXPECT_EQ(PreferenceManager::GetLastPaymentStatus(), "true");

  // The wallet stays open under the shop: it reads the flag before the deposit status writes "false".
  const long balances = Received("getusercoinbalanceguid");
  // The first round opens the status. In the second the title is already filled and the wait ends
  // at once, so the half second after it is what gives an unwanted second request time to show up.
  for (int i = 0; i < 2; ++i) {
    harness_.Pause();
    harness_.Resume();
    ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At(kStatus, "TxtDepositStatusTitle")) != ""; }))
        << log_.All();
    RunFor(0.5);
  }
  EXPECT_EQ(Received("api/last-payment-status"), 1) << "one return after one payment";
  EXPECT_EQ(Received("getusercoinbalanceguid"), balances + 1) << "the wallet refreshed once";
  EXPECT_EQ(harness_.TextOf(At(kStatus, "TxtDepositStatusTitle")), "Deposit SUCCESS");
  EXPECT_EQ(harness_.TextOf(At(kStatus, "TxtAmount")), "Amount\t\t\t: \tRs.50");
  EXPECT_TRUE(harness_.IsActive(At(kStatus, "Pictures/ImgStatusSuccess")));
  EXPECT_FALSE(harness_.IsActive(At(kStatus, "Pictures/ImgStatusPending")));
  // 550 is the Coin in LastPayment's balance, so the profile was updated from the payment's
  // record.
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Coins, 550);
  EXPECT_EQ(PreferenceManager::GetLastPaymentStatus(), "false");
}

TEST_F(ShopTest, CheckStatusShowsPendingAndAReplyWithoutARecordChangesNothing) {
  OpenShop();
  harness_.Type(Amount(), "50");
  harness_.Tap(At(kShop, "Pay/BtnUpi"));
  ASSERT_TRUE(RunUntil([&] { return !opener_.Opened().empty(); })) << log_.All();
  server_.SetBackOfficeFixture("api/last-payment-status", LastPayment("PENDING"));
  harness_.Pause();
  harness_.Resume();
  ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At(kStatus, "TxtStatus")) != ""; })) << log_.All();
  EXPECT_EQ(harness_.TextOf(At(kStatus, "TxtStatus")), "Status\t\t\t: \tPENDING");
  EXPECT_TRUE(harness_.IsActive(At(kStatus, "Pictures/ImgStatusPending")));
  // The pending record carried 550 coins. Moving the profile to 500 makes a second write visible:
  // had the reply without Data reused the old balance, the last check would read 550.
  PreferenceManager::UpdateUserProfile({.Coins = "500"});

  server_.SetBackOfficeFixture("api/last-payment-status",
                               Json{{"reply", {{"Status", true}, {"Message", "No payment found"}}}});
  RunFor(0.5);
  harness_.Tap(At(kStatus, "BtnCheckStatus"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "No payment found"; })) << log_.All();
  EXPECT_EQ(harness_.TextOf(At(kStatus, "TxtStatus")), "Status\t\t\t: \tPENDING");
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Coins, 500);
}

}  // namespace
}  // namespace ludo::testing
