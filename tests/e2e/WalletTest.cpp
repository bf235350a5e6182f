// SPDX-License-Identifier: MIT
// The wallet and the convert dialog from the lobby home, against the stand-in's balance.
#include <gtest/gtest.h>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "tests/e2e/MoneyFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

// Drives the client through the lobby's wallet by widget path and checks the texts it shows, the
// calls the server received and the stored profile. A test opens the wallet with OpenWallet, or
// prepares the server itself when the balance must differ. Conversion tests then go on to the
// convert dialog, whose limits come with a balance of its own. Waits between taps matter, because
// dialogs open, close and load over simulated time.
class WalletTest : public MoneyTest {};

// The deposit and winnings pots make 300 + 150 = 450, less than the total of 500, so the total
// cannot be their sum alone.
TEST_F(WalletTest, TheWalletShowsThePotsAndNoLock) {
  OpenWallet();
  EXPECT_EQ(harness_.TextOf(At(kWallet, "Total/TxtTotalBalance")), "₹500");
  EXPECT_EQ(harness_.TextOf(At(kWallet, "Deposit/TxtDepositCoins")), "₹300");
  EXPECT_EQ(harness_.TextOf(At(kWallet, "Winnings/TxtWinCoin")), "₹150");
  EXPECT_EQ(harness_.TextOf(At(kWallet, "Convertible/TxtWinCoinConvert")), "₹150");
  EXPECT_EQ(harness_.TextOf(At(kWallet, "Withdraw/TxtTimer")), "00h:00m:00s");
  EXPECT_FALSE(harness_.IsActive(At(kWallet, "Withdraw/WithdrawLock/Blocker")));
  EXPECT_EQ(LastData("getusercoinbalanceguid").value("UserId", ""), "1001");

  harness_.Tap(At(kWallet, "Money/BtnConvertInfo"));
  RunFor(0.5);
  EXPECT_EQ(harness_.TextOf(At(kInfo, "TxtTitle")), "Info");
  // The info dialog has to be dismissed before the wallet's own close button is tapped; the half
  // seconds let one dialog go before the next tap.
  harness_.Tap(At(kInfo, "BtnAction"));
  RunFor(0.5);
  harness_.Tap(At(kWallet, "BtnClose"));
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive("_LobbyCanvas/WalletDialog"));
}

TEST_F(WalletTest, ALockFromTheServerBlocksItsButton) {
  // The server must run before its balance can be replaced, and the replacement must be in place
  // before the client starts, or the wallet could show the default balance without a lock.
  ASSERT_TRUE(StartServer());
  // A withdrawal lock of a day and an hour; the conversion's is over.
  server_.SetFixture("getusercoinbalanceguid", Json{{"reply",
                                                     {{"Status", true},
                                                      {"Message", ""},
                                                      {"Data",
                                                       {{"UserId", "1001"},
                                                        {"Coins", 500},
                                                        {"WithdrawTime", "2026-12-27T11:00:00"},
                                                        {"ConvertTime", "2026-12-26T09:00:00"},
                                                        {"CurrentTime", "2026-12-26T10:00:00"}}}}}});
  SaveLogin(kDemoMobile, kDemoPin);
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  TapWallet();
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At(kWallet, "Withdraw/WithdrawLock/Blocker")); }));
  // The lock ends 25 hours after the CurrentTime of the same reply, so the countdown is measured
  // against the server's time and not the clock of the machine running the test.
  const std::string shown = harness_.TextOf(At(kWallet, "Withdraw/TxtTimer"));
  // The second form allows for up to ten seconds passing before the text is read. Hours run past
  // 24: a display that dropped the day would show about one hour.
  EXPECT_TRUE(shown == "25h:00m:00s" || shown.starts_with("24h:59m:5")) << shown << ": the whole day counts";
  // TryTap returns a value when the tap cannot be made, so a value here means that the button is
  // blocked.
  EXPECT_TRUE(harness_.TryTap(At(kWallet, "Withdraw/WithdrawLock/BtnWithdraw")).has_value());
  EXPECT_FALSE(harness_.IsActive(At(kWallet, "Convert/ConvertLock/Blocker")));
}

TEST_F(WalletTest, AConversionChecksTheAmountSendsItAndRefreshesTheWallet) {
  OpenWallet();
  // Counted after the wallet has loaded, so that the later comparison sees just the requests
  // caused by the conversion dialog and its result.
  const long balances = Received("getusercoinbalanceguid");
  harness_.Tap(At(kWallet, "Convert/ConvertLock/BtnConvert"));
  // Short enough that the dialog's balance has not arrived yet; a longer wait would make the field
  // editable and the next check fail.
  RunFor(0.4);
  EXPECT_TRUE(harness_.TryType(At(kConvert, "Amount/InputFieldAmount"), "150").has_value())
      << "no edits before the first balance";
  ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At(kConvert, "TxtInputFieldAmountTitleCD")) != ""; }));
  EXPECT_EQ(harness_.TextOf(At(kConvert, "TxtInputFieldAmountTitleCD")), "*(Min-100, Max-150)");
  // 450 is deposit plus winnings, 300 + 150, and not the wallet's total of 500.
  EXPECT_EQ(harness_.TextOf(At(kConvert, "Balances/Total/TxtTotalDepositWithdrawable")), "Rs. 450");
  EXPECT_EQ(harness_.TextOf(At(kConvert, "TxtNoticeCD")), "Converted money cannot be withdrawn.");

  const std::string field = At(kConvert, "Amount/InputFieldAmount");
  struct Refusal {
    const char* typed;
    const char* toast;
  };
  // Above the winnings before any limit; below the minimum; not a number: empty.
  const Refusal refusals[] = {{"260", "Insufficient Balance!"},
                              {"99.5", "Min. convertible amount is 100"},
                              {"-5", "Min. convertible amount is 100"}};
  // The order counts: -5 comes last because its text is checked after the loop, to show that an
  // amount below the minimum stays in the field.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.typed);
    harness_.Type(field, r.typed);
    EXPECT_EQ(ToastText(), r.toast);
    EXPECT_EQ(harness_.TextOf(At(kConvert, "Figures/Amt/TxtAmtCD")), "0");
  }
  EXPECT_EQ(harness_.TextOf(field), "-5") << "only an amount above the winnings is emptied";
  // 150 equals both the maximum and the winnings, so this covers the inclusive upper bound. The
  // extra cash is 5% of it, 7.50, which gives the total of 157.50.
  harness_.Type(field, "150");
  EXPECT_EQ(harness_.TextOf(At(kConvert, "Figures/Amt/TxtAmtCD")), "150.00");
  EXPECT_EQ(harness_.TextOf(At(kConvert, "Figures/ExtraCash/TxtExtraCashAmtCD")), "7.50");
  EXPECT_EQ(harness_.TextOf(At(kConvert, "Figures/TotalAmt/TxtTotalAmtCD")), "157.50");

  harness_.Tap(At(kConvert, "BtnConvertDeposit"));
  ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At(kInfo, "TxtMessage")) == "Converted"; }))
      << log_.All();
  const Json sent = LastData("convertamount");
  // The amount is sent as the text typed, not as the formatted 150.00 of the figures.
  EXPECT_EQ(sent.value("Amount", ""), "150");
  EXPECT_EQ(sent.value("UserId", ""), "1001");
  EXPECT_EQ(sent.value("Guid", ""), kDemoGuid);
  EXPECT_EQ(harness_.TextOf(At(kInfo, "TxtTitle")), "Message");
  EXPECT_TRUE(RunUntilReceived("getusercoinbalanceguid", balances + 2)) << "the dialog's and the wallet's";
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive("_LobbyCanvas/ConvertAmountDialog"));
  // Taking 150 from winnings of 150 would leave 0, so 100 shows that the profile follows the
  // refreshed balance and not a subtraction in the client.
  EXPECT_EQ(PreferenceManager::GetUserProfile()->WinCoin, 100);
  EXPECT_EQ(log_.All().find(kDemoGuid), std::string::npos);
}

TEST_F(WalletTest, ARefusedConversionLeavesTheDialogOpenAndEmptyAndRepliesOnce) {
  OpenWallet();
  // Opened and closed twice: the reply is still handled once.
  for (int i = 0; i < 2; ++i) {
    harness_.Tap(At(kWallet, "Convert/ConvertLock/BtnConvert"));
    RunFor(1);
    harness_.Tap(At(kConvert, "BtnClose"));
    RunFor(0.5);
  }
  harness_.Tap(At(kWallet, "Convert/ConvertLock/BtnConvert"));
  // Long enough for the balance to arrive, without which the field refuses typing.
  RunFor(1);
  // 101 lies within the limits of 100 and 150, so the client lets it through and the refusal comes
  // from the server.
  harness_.Type(At(kConvert, "Amount/InputFieldAmount"), "101");
  harness_.Tap(At(kConvert, "BtnConvertDeposit"));
  ASSERT_TRUE(RunUntil([&] {
    return harness_.TextOf(At(kInfo, "TxtMessage")) == "Conversion limit reached";
  })) << log_.All();
  RunFor(0.5);
  EXPECT_TRUE(harness_.IsActive("_LobbyCanvas/ConvertAmountDialog"));
  EXPECT_EQ(harness_.TextOf(At(kConvert, "Amount/InputFieldAmount")), "");
  // A tap handler added again at each of the three openings would have sent the request more than
  // once.
  EXPECT_EQ(Received("convertamount"), 1);
}

}  // namespace
}  // namespace ludo::testing
