// SPDX-License-Identifier: MIT
// Withdrawals from the wallet by UPI and bank, and the two payout-account dialogs, against the stand-in.
#include <gtest/gtest.h>

#include <string>

#include "core/Constant.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/MoneyFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

// Drives withdrawals from the wallet and the adding of payout accounts, checking what the dialogs
// show against what the server received. The usual path is OpenWallet, then OpenWithdraw, which
// waits for the balance that supplies limits and account states. StartWithAccounts replaces both
// steps when those states must differ from the default, since they have to be set before the
// client starts. Amounts are then typed, figures compared as text through Shown, and the request
// inspected after its reply.
constexpr std::string_view kUpi = "_LobbyCanvas/UpiAddDialog/MainPanel";
constexpr std::string_view kBank = "_LobbyCanvas/BankAccAddDialog/MainPanel";

class WithdrawTest : public MoneyTest {
 protected:
  static std::string Page(std::string_view path) {
    return At(kWithdraw, "PageWithdraw/" + std::string(path));
  }

  // From the wallet, until the balance has filled the dialog.
  void OpenWithdraw() {
    // The wallet must already be open and its withdrawal not locked, otherwise this button cannot
    // be tapped.
    harness_.Tap(At(kWallet, "Withdraw/WithdrawLock/BtnWithdraw"));
    // The limits title stays empty until the balance arrives, which makes it the sign that fields,
    // fees and account rows are ready for use.
    ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(Page("TxtInputFieldAmountTitle")) != ""; }))
        << log_.All();
  }

  // Starts signed in with a balance whose payout rows have these states.
  void StartWithAccounts(std::string_view upi, std::string_view bank) {
    // Server, balance, saved login, client: the order matters, because the balance has to be in
    // place before the client can ask for it. "NONE" for an account also clears its added flag,
    // while another status sets it; the remark is filled for a rejected bank account alone.
    ASSERT_TRUE(StartServer());
    server_.SetFixture("getusercoinbalanceguid",
                       Json{{"reply",
                             {{"Status", true},
                              {"Message", ""},
                              {"Data",
                               {{"UserId", "1001"},
                                {"Coins", 500},
                                {"WinCoin", 150},
                                {"MinWithdraw", 100},
                                {"MaxWithdraw", 10000},
                                {"IsUpiAdded", upi != "NONE"},
                                {"IsBankAccountAdded", bank != "NONE"},
                                {"UpiAddStatus", upi},
                                {"BankAccAddStatus", bank},
                                {"BankAccountRemark", bank == "REJECTED" ? "Name does not match" : ""}}}}}});
    // With a saved login the client goes to the lobby without the test signing in by hand.
    SaveLogin(kDemoMobile, kDemoPin);
    StartClient();
    ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
    TapWallet();
    RunFor(1);
    OpenWithdraw();
  }

  struct Figures {
    // Kept as the displayed text, so that rounding and trailing zeros are compared too: "Rs. 2.2"
    // would differ from "Rs. 2.20".
    std::string fee, tds, net, total;
    bool operator==(const Figures&) const = default;
  };
  // The values follow the order of the fields in Figures: fee, tax, net, total. A change of order
  // in one place has to be made in the other.
  Figures Shown() {
    return {harness_.TextOf(Page("Figures/Charges/TxtChargesAmt")),
            harness_.TextOf(Page("Figures/Tds/TxtTdsAmt")),
            harness_.TextOf(Page("Figures/Net/TxtWithdrawalAmt")),
            harness_.TextOf(Page("Figures/Total/TxtTotalAmt"))};
  }
};

// Until the balance says which payout accounts exist, the row holds the two choices only: with the add
// buttons beside them it was wider than the panel and pushed the amount row past its edges.
TEST_F(WithdrawTest, BeforeItsBalanceTheMethodsRowFitsInThePanel) {
  OpenWallet();
  harness_.Tap(At(kWallet, "Withdraw/WithdrawLock/BtnWithdraw"));
  // The balance is asked for half a second after the dialog opened.
  RunFor(0.4);
  // Guards the premise of the test: once the balance has arrived the row has other contents, and
  // the measurements below would prove nothing about the state before it.
  ASSERT_EQ(harness_.TextOf(Page("TxtInputFieldAmountTitle")), "");
  // Brings pending layout up to date, so that the rectangles read next belong to the current
  // contents.
  engine::ui::LayoutRebuilder::RebuildAll();
  const engine::Rect panel =
      harness_.Find(kWithdraw)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
  for (std::string_view row : {"Methods", "Amount"}) {
    const engine::Rect shown =
        harness_.Find(Page(row))->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Just the left and right edges are compared, since a row that is too wide spills over
    // sideways.
    EXPECT_GE(shown.x, panel.x) << row;
    EXPECT_LE(shown.x + shown.width, panel.x + panel.width) << row;
  }
  EXPECT_FALSE(harness_.IsActive(Page("Methods/BtnAddUpi")));
  EXPECT_FALSE(harness_.IsActive(Page("Methods/BtnAddBankAccount")));
}

TEST_F(WithdrawTest, ByUpiTheFiguresAreExactAndTheTdsDialogFollowsTheReply) {
  OpenWallet();
  OpenWithdraw();
  EXPECT_EQ(harness_.TextOf(Page("TxtInputFieldAmountTitle")), "*(Min-100, Max-10000)");
  EXPECT_EQ(harness_.TextOf(Page("TxtTdsFreeWithdrawal")), "You can withdraw upto Rs. 100 without any TDS");
  EXPECT_TRUE(harness_.IsActive(Page("Methods/ToggleUpi")));
  EXPECT_FALSE(harness_.IsActive(Page("Methods/BtnAddUpi")));
  EXPECT_EQ(harness_.TextOf(Page("Figures/Charges/TxtCharges")), "Withdrawal Fee (2%)")
      << "the UPI toggle is on";
  EXPECT_EQ(harness_.TextOf(Page("Figures/Tds/TxtTds")), "TDS (30%)");

  harness_.Type(Page("Amount/InputFieldAmount"), "110");
  // The fee is 2% of 110, 2.2. Of the 107.8 left, 100 is free of TDS, so 30% of 7.8 gives 2.34.
  // The net is 110 - 2.2 - 2.34 = 105.46, and the total stays the amount typed.
  EXPECT_EQ(Shown(), (Figures{"Rs. 2.2", "Rs. 2.34", "Rs. 105.46", "Rs. 110"}));
  // Taken after the withdrawal dialog has loaded its own balance, so the one extra request
  // expected below is the wallet's refresh.
  const long balances = Received("getusercoinbalanceguid");
  harness_.Tap(Page("Buttons/BtnWithdraw"));
  ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At(kInfo, "TxtMessage")) != ""; })) << log_.All();
  EXPECT_EQ(harness_.TextOf(At(kInfo, "TxtMessage")), "TDS of Rs.2.34 successfully refunded to your wallet");
  EXPECT_EQ(ToastText(), "Withdrawal requested");
  const Json sent = LastData("withdrawamountguid");
  // The whole object is compared, so an added or missing field fails too. Fields of the other
  // methods are null, while the UPI address is an empty string: the client sends the chosen type
  // and not the registered address.
  EXPECT_EQ(sent, (Json{{"UserId", "1001"},
                        {"Guid", kDemoGuid},
                        {"Type", "UPI"},
                        {"PaytmNo", nullptr},
                        {"Upi", ""},
                        {"AccountHolderName", nullptr},
                        {"AccountNumber", nullptr},
                        {"IfscCode", nullptr},
                        {"Amount", "110"},
                        {"Otp", nullptr}}));
  EXPECT_TRUE(RunUntilReceived("getusercoinbalanceguid", balances + 1)) << "the wallet refreshes";
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive("_LobbyCanvas/WithdrawAmountDialog"));
  // The log of the whole run is searched, because the guid went out with the request and must not
  // be written there.
  EXPECT_EQ(log_.All().find(kDemoGuid), std::string::npos);
}

TEST_F(WithdrawTest, ByBankTheFixedFeeIsShownAndSentAsBank) {
  OpenWallet();
  OpenWithdraw();
  // UPI is on when the dialog opens, so the bank has to be chosen before the fee text and figures
  // are read.
  harness_.Tap(Page("Methods/ToggleBankAccount"));
  EXPECT_EQ(harness_.TextOf(Page("Figures/Charges/TxtCharges")), "Withdrawal Fee (5)");
  harness_.Type(Page("Amount/InputFieldAmount"), "120");
  // The fee is a flat 5 instead of a percentage. Of the 115 left, 15 lies above the free 100, and
  // 30% of it is 4.5; the net is 120 - 5 - 4.5 = 110.5.
  EXPECT_EQ(Shown(), (Figures{"Rs. 5", "Rs. 4.5", "Rs. 110.5", "Rs. 120"}));
  harness_.Tap(Page("Buttons/BtnWithdraw"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Withdrawal requested"; })) << log_.All();
  const Json sent = LastData("withdrawamountguid");
  EXPECT_EQ(sent.value("Type", ""), "BANK");
  // The mirror image of a UPI request: here the account number is the empty string and the UPI
  // address is null.
  EXPECT_EQ(sent["AccountNumber"], "");
  EXPECT_TRUE(sent["Upi"].is_null());
  // Gives a TDS dialog the time to appear, so that its absence means something.
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(At(kInfo, "")) &&
               harness_.TextOf(At(kInfo, "TxtMessage")).starts_with("TDS"))
      << "no TDS: no dialog";
}

TEST_F(WithdrawTest, RefusalsComeInTheirOrderAndAFailedRequestKeepsTheDialog) {
  OpenWallet();
  OpenWithdraw();
  struct Refusal {
    const char* typed;
    const char* toast;
    const char* left;
  };
  // 20000 breaks both the winnings of 150 and the maximum of 10000, so its toast shows which check
  // comes first. 99 is just below the minimum, and -5 shows that a negative amount gets the same
  // refusal.
  const Refusal refusals[] = {
      // Above the winnings, before the maximum: emptied.
      {"20000", "Insufficient Balance!", ""},
      {"99", "Min. withdrawal amount is 100", "99"},
      {"-5", "Min. withdrawal amount is 100", "-5"},
  };
  const std::string field = Page("Amount/InputFieldAmount");
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.typed);
    harness_.Type(field, r.typed);
    EXPECT_EQ(ToastText(), r.toast);
    EXPECT_EQ(harness_.TextOf(field), r.left);
    // A value from TryTap means that the tap was not possible, so a refused amount cannot be sent
    // even when it is left in the field.
    EXPECT_EQ(harness_.TryTap(Page("Buttons/BtnWithdraw")).has_value(), true) << "Withdraw stays untappable";
  }
  // 101 passes the client's checks, so this refusal is the server's. In contrast to a success, the
  // dialog stays open with an emptied field, ready for another try.
  harness_.Type(field, "101");
  harness_.Tap(Page("Buttons/BtnWithdraw"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Withdrawals are paused"; })) << log_.All();
  RunFor(0.5);
  EXPECT_TRUE(harness_.IsActive("_LobbyCanvas/WithdrawAmountDialog"));
  EXPECT_EQ(harness_.TextOf(field), "");
}

TEST_F(WithdrawTest, RowsFollowTheirStatusAndAUpiAddressIsAdded) {
  // No UPI account and a bank account awaiting approval: neither can be paid to, yet the two rows
  // must look different.
  StartWithAccounts("NONE", "PENDING");
  EXPECT_EQ(harness_.SpriteOf(Page("Methods/BtnAddUpi")), "Withdraw/status-new");
  EXPECT_EQ(harness_.SpriteOf(Page("Methods/BtnAddBankAccount")), "Withdraw/status-pending");
  // The toggle for choosing a method is hidden for an account that has not been added; the add
  // button takes its place.
  EXPECT_FALSE(harness_.IsActive(Page("Methods/ToggleUpi")));
  EXPECT_TRUE(harness_.TryTap(Page("Methods/BtnAddBankAccount")).has_value()) << "pending: no tap";
  // A registered account that is not approved yet: Withdraw is tappable, but no method is on.
  harness_.Type(Page("Amount/InputFieldAmount"), "110");
  harness_.Tap(Page("Buttons/BtnWithdraw"));
  EXPECT_EQ(ToastText(), "Please Add UPI Or Bank Account!");
  // The toast comes from the client itself, before a request goes out.
  EXPECT_EQ(Received("withdrawamountguid"), 0);

  const long balances = Received("getusercoinbalanceguid");
  harness_.Tap(Page("Methods/BtnAddUpi"));
  RunFor(0.5);
  harness_.Type(At(kUpi, "Upi/InputFieldUpi"), "not an address");
  EXPECT_EQ(ToastText(), "Invalid UPI No!");
  // The blank inside the address is removed and not refused, and the cleaned text is what the form
  // later carries as vpa.
  harness_.Type(At(kUpi, "Upi/InputFieldUpi"), "asha.demo @okbank");
  EXPECT_EQ(harness_.TextOf(At(kUpi, "Upi/InputFieldUpi")), "asha.demo@okbank");
  harness_.Tap(At(kUpi, "BtnProceed"));
  // Checked right after the tap, with no time run in between, so the loader must appear at once
  // and not with the reply.
  EXPECT_TRUE(harness_.IsActive(At(kUpi, "Loader")));
  EXPECT_TRUE(harness_.TryTap(At(kUpi, "BtnProceed")).has_value()) << "sent once until the reply";
  ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive(At(kUpi, "Loader")); })) << log_.All();
  EXPECT_EQ(
      LastForm("api/upiverification"),
      (Json{{"userId", "1001"}, {"guid", kDemoGuid}, {"name", "Demo Player"}, {"vpa", "asha.demo@okbank"}}));
  EXPECT_TRUE(RunUntilReceived("getusercoinbalanceguid", balances + 1)) << "the withdrawal dialog reloads";
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive("_LobbyCanvas/UpiAddDialog"));
  EXPECT_EQ(log_.All().find("asha.demo@okbank"), std::string::npos);
}

TEST_F(WithdrawTest, ABankAccountIsAddedAndEveryOutcomeHidesTheLoader) {
  // A rejected account has been added but can be tried again: its button shows the retry picture
  // and can be tapped, unlike a pending one, and the server's remark tells the reason.
  StartWithAccounts("APPROVED", "REJECTED");
  EXPECT_EQ(harness_.SpriteOf(Page("Methods/BtnAddBankAccount")), "Withdraw/status-retry");
  EXPECT_EQ(harness_.TextOf(Page("TxtBankAccRemark")), "Name does not match");
  EXPECT_TRUE(harness_.IsActive(Page("Methods/ToggleUpi")));
  harness_.Tap(Page("Methods/BtnAddBankAccount"));
  RunFor(0.5);
  // Fills in the complete form, so that each round below starts from the same input whatever the
  // round before left behind. The bank code is typed in lower case with blanks around it to
  // exercise its clean-up.
  const auto fill = [&] {
    harness_.Type(At(kBank, "AccountName/InputFieldAccountName"), "Asha Demo");
    harness_.Type(At(kBank, "AccountNumber/InputFieldAccountNumber"), "123456789012");
    harness_.Type(At(kBank, "ConfirmAccountNumber/InputFieldConfirmAccountNumber"), "123456789012");
    harness_.Type(At(kBank, "Ifsc/InputFieldIFSC"), " sbin0001234 ");
  };
  // The right length, but the fifth character of an IFSC is a zero, and here it is X. The field is
  // emptied on refusal.
  harness_.Type(At(kBank, "Ifsc/InputFieldIFSC"), "SBINX001234");
  EXPECT_EQ(ToastText(), "Invalid Ifsc code!");
  EXPECT_EQ(harness_.TextOf(At(kBank, "Ifsc/InputFieldIFSC")), "");
  harness_.Tap(At(kBank, "BtnProceed"));
  EXPECT_EQ(ToastText(), "All fields are mandatory!");

  // The back office breaks off, then refuses, then takes it.
  struct Outcome {
    // Empty for the dropped connection, where no reply exists; the loop reads it just when drop is
    // false.
    std::optional<Json> reply;
    bool drop;
    // Null when the toast is not checked, as for the accepted account.
    const char* toast;
    bool closes;
  };
  // The outcome that closes the dialog must stay last: the loop does not open it again, and the
  // round after it would find no fields to fill.
  const Outcome outcomes[] = {
      {std::nullopt, true, "Could not reach the server, please try again.", false},
      {Json{{"reply", {{"Status", false}, {"Message", "Account could not be verified"}}}}, false,
       "Account could not be verified", false},
      {Json{{"reply", {{"Status", true}, {"Message", "Bank account verified"}}}}, false, nullptr, true},
  };
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.drop ? "drop" : o.reply->dump());
    // With a count of one the fault is used up by this round's request, so the next round gets its
    // fixture.
    if (o.drop) {
      server_.SetBackOfficeFault("api/bankverification", standin::BackOfficeFault{.drop = true, .count = 1});
    } else {
      server_.SetBackOfficeFixture("api/bankverification", o.reply);
    }
    fill();
    EXPECT_EQ(harness_.TextOf(At(kBank, "Ifsc/InputFieldIFSC")), "SBIN0001234");
    const long posts = Received("api/bankverification");
    harness_.Tap(At(kBank, "BtnProceed"));
    // Waits for the loader to go instead of for a message, since that is the one sign shared by
    // the three outcomes, the lost connection included.
    ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive(At(kBank, "Loader")); })) << log_.All();
    RunFor(0.5);
    // One post per tap: a client that repeated the dropped request by itself would fail here.
    EXPECT_EQ(Received("api/bankverification"), posts + 1);
    if (o.toast != nullptr) {
      EXPECT_EQ(ToastText(), o.toast);
    }
    EXPECT_EQ(harness_.IsActive("_LobbyCanvas/BankAccAddDialog"), !o.closes);
  }
  // The last form is the one the server accepted, sent after two failures. Its phone number is not
  // typed in this dialog, so the client adds it.
  const Json form = LastForm("api/bankverification");
  EXPECT_EQ(form.value("accountNo", ""), "123456789012");
  EXPECT_EQ(form.value("ifscCode", ""), "SBIN0001234");
  EXPECT_EQ(form.value("phone", ""), "9876543210");
  EXPECT_EQ(log_.All().find("123456789012"), std::string::npos);
}

}  // namespace
}  // namespace ludo::testing
