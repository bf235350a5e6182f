// SPDX-License-Identifier: MIT
// The jackpot wheel, its claim countdown and the welcome bonus on the headless engine: the remote calls
// through the controller beside a fake hub, the clock virtual and stepped in 0.02 s frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "account/SpinnerDialogController.h"
#include "account/WelcomeBonusDialogController.h"
#include "core/ui/Widgets.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kPanel = "Canvas/SpinnerDialog/MainPanel";
constexpr std::string_view kSpin = "Canvas/SpinnerDialog/MainPanel/BtnSpin";
constexpr std::string_view kTimer = "Canvas/SpinnerDialog/MainPanel/Countdown/TxtTimer";
constexpr double kFrame = 0.02;

class SpinnerTest : public RpcControllerTest {
 protected:
  void SetUp() override {
    PreferenceManager::SetUserProfile(
        R"({"Guid":"guid-secret-4242","UserId":"7","UName":"Asha","Coins":12.5,"IsProfileLock":true})");
    StartRpc();
    engine::ui::RectTransform& canvas = AddScreenCanvas("Canvas");
    wheel_ = &BuildSpinnerDialog(canvas);
    bonus_ = &BuildWelcomeBonusDialog(canvas);
    harness_.Frames(1);
  }

  void Run(double seconds) {
    for (double done = 0; done < seconds - 1e-9; done += kFrame) {
      harness_.FrameWithDelta(kFrame);
    }
  }

  // Opened, and the claim time asked 1 s later.
  void Open() {
    wheel_->InitDialog();
    Run(1.1);
  }

  static void ClaimTime(std::string_view claim, std::string_view now = "2026-12-27T10:00:00Z") {
    Reply("getjackpotclaimtime", true,
          R"({"ClaimTime":")" + std::string(claim) + R"(","CurrentTime":")" + std::string(now) + R"("})");
  }

  bool SpinTappable() { return harness_.Find(kSpin)->GetComponent<engine::ui::Button>()->Interactable(); }
  float Angle() { return wheel_->Wheel.Get()->localEulerAngles.z; }

  SpinnerDialogController* wheel_ = nullptr;
  WelcomeBonusDialogController* bonus_ = nullptr;
};

// The countdown from the server's two times: locked and blank until the first reply, then counting down
// in whole seconds (days kept in the hours) to "Claim Now!", which unlocks the spin.
TEST_F(SpinnerTest, TheCountdownLocksUntilTheClaimTimeAndCountsDaysInTheHours) {
  struct Case {
    const char* claim;
    double after;  // seconds of 0.02 s frames after the reply
    const char* shown;
    bool tappable;
  };
  const std::vector<Case> cases{
      {"2026-12-27T11:30:00Z", kFrame, "01h:29m:59s", false},
      {"2026-12-27T11:30:00Z", 59.5, "01h:29m:00s", false},
      {"2026-12-28T12:00:00Z", kFrame, "25h:59m:59s", false},
      {"2026-12-28T12:00:00Z", 9.5, "25h:59m:50s", false},
      {"2026-12-27T10:00:03Z", 2.5, "00h:00m:00s", false},
      {"2026-12-27T10:00:03Z", 3.04, "Claim Now!", true},
      {"2026-12-27T09:00:00Z", kFrame, "Claim Now!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.claim) + " +" + std::to_string(c.after));
    wheel_->HideDialog();
    harness_.Frames(1);
    const long asked = SentCount("getjackpotclaimtime");
    wheel_->InitDialog();
    Run(0.9);
    EXPECT_EQ(SentCount("getjackpotclaimtime"), asked) << "asked 1 s after the opening";
    EXPECT_EQ(harness_.TextOf(kTimer), "");
    EXPECT_FALSE(SpinTappable()) << "no reply yet";
    Run(0.2);
    EXPECT_EQ(SentCount("getjackpotclaimtime"), asked + 1);
    Run(2);
    EXPECT_EQ(harness_.TextOf(kTimer), "") << "still no reply";
    EXPECT_FALSE(SpinTappable());
    ClaimTime(c.claim);
    Run(c.after);
    EXPECT_EQ(harness_.TextOf(kTimer), c.shown);
    EXPECT_EQ(SpinTappable(), c.tappable);
  }
}

// Each prize by its exact text; a second spin to the same prize turns the wheel again.
TEST_F(SpinnerTest, TheWheelTurnsToThePrizesAngleEvenForTheSamePrizeTwice) {
  struct Case {
    const char* prize;
    float angle;
    const char* announced;
  };
  const std::vector<Case> cases{{"0", 3757, "Better Luck Next Time!"},
                                {"0.5", 3982, "+0.5"},
                                {"1", 4072, "+1"},
                                {"1.5", 4162, "+1.5"},
                                {"2", 4252, "+2"},
                                {"2.5", 4382, "+2.5"},
                                {"2.5", 4382, "+2.5"},
                                {"3.5", 3939, "+3.5"},
                                {"4", 3846, "+4"},
                                {"2.50", 3600, "+2.50"},
                                {"5", 3600, "+5"}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prize);
    const float before = Angle();
    Reply("claimjackpot", true, R"({"Jackpot":")" + std::string(c.prize) + R"(","Coin":20})");
    Run(2.5);
    EXPECT_GT(std::abs(Angle() - std::fmod(before, 360.0f)), 360) << "turning mid-way";
    Run(2.6);
    EXPECT_FLOAT_EQ(Angle(), c.angle);
    EXPECT_EQ(harness_.TextOf("Canvas/SpinnerDialog/TxtAnimated"), c.announced);
    Run(4);
  }
  EXPECT_EQ(WheelAngle("1"), 4072);
}

// One tap sends one claim, whatever the countdown reads until the next claim-time reply; the coins are
// stored at the claim reply, so closing mid-turn loses nothing, and the profile lock stays.
TEST_F(SpinnerTest, OneTapOneClaimTheCoinsStoredAtTheReplyAndTheLockHeldUntilTheNextClaimTime) {
  Open();
  ClaimTime("2026-12-27T09:00:00Z");
  Run(kFrame);
  ASSERT_TRUE(SpinTappable());
  harness_.Tap(kSpin);
  Run(1);
  EXPECT_EQ(harness_.TextOf(kTimer), "Claim Now!");
  EXPECT_TRUE(harness_.TryTap(kSpin).has_value()) << "locked while the claim is out";
  EXPECT_EQ(SentCount("claimjackpot"), 1);

  HideLoaders();
  Reply("claimjackpot", true, R"({"Jackpot":"2.5","Coin":502.5})");
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Coins, 502.5);
  EXPECT_TRUE(PreferenceManager::GetUserProfile()->IsProfileLock) << "the lock is left as stored";
  Run(5.1);
  EXPECT_EQ(SentCount("getjackpotclaimtime"), 2) << "asked again at the turn's end";
  EXPECT_TRUE(harness_.TryTap(kSpin).has_value()) << "locked until that reply";
  ClaimTime("2026-12-27T11:30:00Z");
  Run(kFrame);
  EXPECT_EQ(harness_.TextOf(kTimer), "01h:29m:59s");
  EXPECT_EQ(SentCount("claimjackpot"), 1);

  // Closed mid-turn: the coins of the reply are kept.
  wheel_->HideDialog();
  Open();
  ClaimTime("2026-12-27T09:00:00Z");
  Run(kFrame);
  harness_.Tap(kSpin);
  Reply("claimjackpot", true, R"({"Jackpot":"1","Coin":503.5})");
  Run(1);
  wheel_->HideDialog();
  harness_.Frames(1);
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Coins, 503.5);
}

// A refused claim (the dispatcher's toast, no event) lets go of the lock 10 s after the tap.
TEST_F(SpinnerTest, ARefusedClaimUnlocksTheSpinWithinTenSeconds) {
  Open();
  ClaimTime("2026-12-27T09:00:00Z");
  Run(kFrame);
  harness_.Tap(kSpin);
  Reply("claimjackpot", false, "null", "Come back later");
  Run(0.5);
  EXPECT_EQ(Toasts("Come back later"), 1);
  EXPECT_FALSE(SpinTappable());
  Run(9.6);
  EXPECT_TRUE(SpinTappable());
  EXPECT_FLOAT_EQ(Angle(), 0) << "the wheel did not turn";
}

// The bonus amount as a plain number, and the buttons: Off does nothing, Claim runs the callback and hides.
TEST_F(SpinnerTest, TheWelcomeBonusShowsTheAmountAndClaimHides) {
  for (auto [amount, text] : {std::pair{"50", "Woohoo You Got A Bonus Of\nRs. 50/-"},
                              std::pair{"12.5", "Woohoo You Got A Bonus Of\nRs. 12.5/-"}}) {
    SCOPED_TRACE(amount);
    PreferenceManager::SetContactUsData(R"({"BonusAmt":)" + std::string(amount) + "}");
    int claimed = 0;
    bonus_->OnResClaimed = [&claimed] { ++claimed; };
    bonus_->InitDialog();
    harness_.Seconds(2);
    EXPECT_EQ(harness_.TextOf("Canvas/WelcomeBonusDialog/MainPanel/TxtBonusAmt"), text);
    EXPECT_FLOAT_EQ(bonus_->TxtBonusAmt.Get()->Transform().localScale.x, 1) << "the punch has died away";
    // Beside the panel (the harness taps only a widget's centre, which the panel covers).
    bonus_->BtnOff.Get()->onClick.Raise();
    harness_.Seconds(0.5);
    EXPECT_TRUE(harness_.IsActive("Canvas/WelcomeBonusDialog"));
    harness_.Tap("Canvas/WelcomeBonusDialog/MainPanel/BtnClaim");
    harness_.Seconds(0.5);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(harness_.IsActive("Canvas/WelcomeBonusDialog"));
  }
}

}  // namespace
}  // namespace ludo::testing
