// SPDX-License-Identifier: MIT
// The withdrawal's OTP confirmation on the headless engine: the remote calls through the controller beside
// a fake hub, the clock virtual.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "account/OtpVerificationController.h"
#include "core/ui/Widgets.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kPanel = "OtpCanvas/OtpVerificationDialog/MainPanel";

// Opens the confirmation for a fixed bank request and plays the hub's side by hand. Verify and
// Resend each send a call and leave a loader over the dialog until Reply answers it, so the tests
// alternate taps, replies and virtual time. The one dialog built in SetUp serves repeated
// openings.
class OtpVerificationControllerTest : public RpcControllerTest {
 protected:
  void SetUp() override {
    StoreProfile();
    StartRpc();
    dialog_ = &BuildOtpVerificationDialog(AddScreenCanvas("OtpCanvas"));
    harness_.Frames(1);
  }

  static std::string At(std::string_view path) { return std::string(kPanel) + "/" + std::string(path); }

  // The bank request of 250 opened for confirmation, its countdown started.
  void Open() {
    // Neither Otp nor Guid is filled in, so both must be added before the call goes out. The
    // closing half second puts each test at 0.5 s into the countdown, midway between ticks.
    WithdrawAmountReqModel request;
    request.UserId = "7";
    request.Type = "BANK";
    request.Amount = "250";
    dialog_->InitDialog(request, "9876543210");
    dialog_->InitTimer();
    harness_.Seconds(0.5);
  }

  // Attempts a tap, so a loader over the button makes it false even when the button itself is
  // enabled.
  bool Tappable(std::string_view path) { return !harness_.TryTap(At(path)).has_value(); }
  // Reads the state without tapping, since a tap would send a request. The active check comes
  // first and spares the lookup for a hidden button.
  bool ResendTappable() {
    return harness_.IsActive(At("Buttons/BtnResend")) &&
           harness_.Find(At("Buttons/BtnResend"))->GetComponent<engine::ui::Button>()->Interactable();
  }

  OtpVerificationController* dialog_ = nullptr;
};

TEST_F(OtpVerificationControllerTest, VerifySendsTheRequestWithTheTrimmedOtpOnceUntilItsReply) {
  Open();
  EXPECT_EQ(harness_.TextOf(At("TxtMobileNumber")), "We have sent an OTP on 9876543210");
  // An empty field is refused before anything is sent; the count of one call further down includes
  // this tap.
  harness_.Tap(At("Buttons/BtnVerify"));
  EXPECT_EQ(Toasts("Please enter Password!"), 1);
  harness_.Type(At("Otp/InputFieldOtp"), " 123456 ");
  harness_.Tap(At("Buttons/BtnVerify"));
  harness_.Frames(1);
  EXPECT_FALSE(Tappable("Buttons/BtnVerify")) << "the data loader covers it until the reply";
  ASSERT_EQ(SentCount("withdrawamountguid"), 1);
  const std::string sent = SentCalls().back().data;
  // Members are looked for one by one, so their order in the JSON does not matter.
  for (const char* member : {R"("UserId":"7")", R"("Guid":"guid-secret-4242")", R"("Type":"BANK")",
                             R"("Amount":"250")", R"("Otp":"123456")"}) {
    EXPECT_NE(sent.find(member), std::string::npos) << member << " in " << sent;
  }

  // Refused: the dispatcher's toast, the dialog stays for another try.
  Reply("withdrawamountguid", false, "null", "Wrong OTP");
  harness_.Frames(1);
  EXPECT_EQ(Toasts("Wrong OTP"), 1);
  EXPECT_TRUE(harness_.IsActive(std::string(kPanel)));
  // The OTP is not typed again: the refusal lifts the loader and leaves the entry in place for the
  // next try.
  harness_.Tap(At("Buttons/BtnVerify"));
  harness_.Frames(1);
  EXPECT_EQ(SentCount("withdrawamountguid"), 2);

  Reply("withdrawamountguid", true, R"({"Coins":400,"TdsAmt":0})", "Withdrawal requested");
  harness_.Seconds(0.5);
  EXPECT_EQ(Toasts("Withdrawal request sent successfully!"), 1);
  EXPECT_FALSE(harness_.IsActive("OtpCanvas/OtpVerificationDialog"));
}

TEST_F(OtpVerificationControllerTest, TheCountdownRunsSixtyToZeroThenOffersTheResend) {
  struct Case {
    double after;  // seconds since the countdown began
    const char* timer;
    bool resend;
  };
  // The number shown is 60 less the whole seconds passed: 59.5 s gives 60 - 59 = 1. Zero stays for
  // one more second, so at 60.5 s the resend is still withheld and at 61.5 s it is offered.
  const std::vector<Case> cases{{0.5, "Didn't receive OTP? Resend in 60 seconds", false},
                                {59.5, "Didn't receive OTP? Resend in 1 seconds", false},
                                {60.5, "Didn't receive OTP? Resend in 0 seconds", false},
                                {61.5, "Didn't receive OTP? Resend in 0 seconds", true}};
  Open();
  // Open has already used half a second, so each round advances only the difference, 59 s for the
  // second case.
  double now = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    harness_.Seconds(c.after - now);
    now = c.after;
    EXPECT_EQ(harness_.TextOf(At("TxtTimer")), c.timer);
    EXPECT_EQ(ResendTappable(), c.resend);
  }
  harness_.Tap(At("Buttons/BtnResend"));
  harness_.Frames(1);
  EXPECT_EQ(SentCount("getwithdrawotp"), 1);
  EXPECT_FALSE(Tappable("Buttons/BtnResend")) << "the loader covers it until the reply";
  Reply("getwithdrawotp", true, R"({"Otp":"123456","MobileNo":"9876543210"})", "OTP sent");
  harness_.Frames(1);
  // The resend goes out one frame after the reply, without waiting for another countdown.
  harness_.Tap(At("Buttons/BtnResend"));
  harness_.Frames(1);
  EXPECT_EQ(SentCount("getwithdrawotp"), 2) << "after the reply it sends again";
}

TEST_F(OtpVerificationControllerTest, BackClosesAndAReopeningEmptiesTheOtpAndHearsOneReply) {
  Open();
  // Left in the field on purpose, so the empty text after reopening shows that InitDialog or
  // InitTimer clears it.
  harness_.Type(At("Otp/InputFieldOtp"), "111111");
  harness_.Tap(At("BtnBack"));
  harness_.Seconds(0.5);
  EXPECT_FALSE(harness_.IsActive("OtpCanvas/OtpVerificationDialog"));
  Open();
  EXPECT_EQ(harness_.TextOf(At("Otp/InputFieldOtp")), "");
  harness_.Type(At("Otp/InputFieldOtp"), "123456");
  harness_.Tap(At("Buttons/BtnVerify"));
  // If each opening added a listener without dropping the earlier one, this single reply would
  // raise the toast twice.
  Reply("withdrawamountguid", true, R"({"Coins":400,"TdsAmt":0})", "Withdrawal requested");
  harness_.Seconds(0.5);
  EXPECT_EQ(Toasts("Withdrawal request sent successfully!"), 1) << "one subscription after two openings";
}

}  // namespace
}  // namespace ludo::testing
