// SPDX-License-Identifier: MIT
// The plan's payment sheet on the headless engine: the remote calls through the controller beside a fake
// hub, the URL opener recorded, the clock virtual.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/PaymentPanelController.h"
#include "core/ui/Widgets.h"
#include "engine/device/UrlOpener.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kSheet = "PayCanvas/PaymentPanel";

// Opens one sheet again and again with different plans and observes the two ways to pay: the bank
// button opens an address at once, while the UPI button asks the hub for a link and opens it when
// the reply comes. Either tap closes the sheet, so the effects are read from the opener, the sent
// calls and the toasts.
class PaymentPanelControllerTest : public RpcControllerTest {
 protected:
  void SetUp() override {
    StoreProfile();
    StartRpc();
    engine::ui::RectTransform& canvas = AddScreenCanvas("PayCanvas");
    // The payment sheet takes the browser panel as an argument, so that panel is built first, on
    // the same canvas.
    sheet_ = &BuildPaymentPanel(canvas, BuildBrowserPanel(canvas));
    harness_.Frames(1);
  }
  ~PaymentPanelControllerTest() override { engine::device::UrlOpener::Reset(); }

  static std::string At(std::string_view path) { return std::string(kSheet) + "/" + std::string(path); }

  // Only the id and the address vary, because a plan missing either one is refused; the name and
  // price feed the title.
  static PlanModel Plan(const char* id, const char* url) {
    PlanModel plan;
    plan.Id = id;
    plan.PlanName = "Starter";
    plan.Price = "200";
    plan.PaymentUrl = url;
    return plan;
  }

  // The wait covers the slide, after which the panel rests at height 0.
  void Open(const PlanModel& plan) {
    sheet_->InitDialog(plan);
    harness_.Seconds(0.2);
  }
  // Height relative to the anchor: 0 when open, minus the theme's sheetDrop when closed.
  float PanelY() {
    return harness_.Find(At("MainPanel"))->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y;
  }

  PaymentPanelController* sheet_ = nullptr;
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(PaymentPanelControllerTest, TheSheetSlidesUpAndBackDownAndEveryButtonClosesIt) {
  // BtnUpi comes last because its call goes unanswered here and leaves the data loader up, which
  // could cover the buttons of a further round.
  for (const char* button : {"BtnOff", "MainPanel/Pay/BtnBank", "MainPanel/Pay/BtnUpi"}) {
    SCOPED_TRACE(button);
    Open(Plan("3", "https://pay.example/plan?UserId="));
    EXPECT_TRUE(harness_.IsActive(std::string(kSheet)));
    EXPECT_EQ(PanelY(), 0);
    EXPECT_EQ(harness_.TextOf(At("MainPanel/TxtPlan")), "Starter ₹200");
    harness_.Tap(At(button));
    harness_.Seconds(0.2);
    EXPECT_FALSE(harness_.IsActive(std::string(kSheet)));
    EXPECT_EQ(PanelY(), -ui::kTheme.sheetDrop);
  }
}

TEST_F(PaymentPanelControllerTest, AChosenPlanPaysAndAPlanWithoutItsAddressOrIdIsRefused) {
  struct Case {
    const char* id;
    const char* url;
    const char* button;
    const char* toast;  // empty: the payment went out
  };
  const std::vector<Case> cases{
      {"3", "https://pay.example/plan?UserId=", "MainPanel/Pay/BtnBank", ""},
      {"3", "", "MainPanel/Pay/BtnBank", "Please select a plan"},
      {"3", "https://pay.example/plan?UserId=", "MainPanel/Pay/BtnUpi", ""},
      {"", "https://pay.example/plan?UserId=", "MainPanel/Pay/BtnUpi", "Please select a plan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " id " + c.id + " url " + c.url);
    // All three counters run over the whole test, so each round measures its own change.
    const long toasts = Toasts("Please select a plan");
    const std::size_t opened = opener_.Opened().size();
    const long links = SentCount("upitransinfo");
    Open(Plan(c.id, c.url));
    harness_.Tap(At(c.button));
    harness_.Frames(1);
    const bool paid = std::string_view(c.toast).empty();
    EXPECT_EQ(Toasts("Please select a plan"), toasts + (paid ? 0 : 1));
    // The buttons leave different traces: the bank payment shows in the opener, the UPI payment in
    // the calls to the hub.
    if (std::string_view(c.button).ends_with("BtnBank")) {
      ASSERT_EQ(opener_.Opened().size(), opened + (paid ? 1 : 0));
      if (paid) {
        // The plan's address ends in "UserId=" and the user's id, 7, is appended to it.
        EXPECT_EQ(opener_.Opened().back(), "https://pay.example/plan?UserId=7");
      }
    } else {
      ASSERT_EQ(SentCount("upitransinfo"), links + (paid ? 1 : 0));
      if (paid) {
        EXPECT_EQ(SentCalls().back().data, R"({"UserId":"7","PlanId":"3"})");
        EXPECT_TRUE(DataLoaderShows());
      }
    }
    // No reply is given in this test, so the loader of a paid UPI round is taken down by hand
    // before the next round taps again.
    HideLoaders();
    harness_.Seconds(0.2);
  }
}

TEST_F(PaymentPanelControllerTest, TheUpiReplyAfterTheSheetClosedOpensTheLinkOrAsksForSupport) {
  struct Case {
    const char* data;
    const char* opened;  // empty: nothing opened, the toast below
  };
  const std::vector<Case> cases{
      {R"({"Url":"upi://pay?pa=pelmora@upi&am=200"})", "upi://pay?pa=pelmora@upi&am=200"},
      {R"({"Url":""})", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const std::size_t opened = opener_.Opened().size();
    const long support = Toasts("Please contact our support");
    Open(Plan("3", "https://pay.example/plan?UserId="));
    harness_.Tap(At("MainPanel/Pay/BtnUpi"));
    harness_.Seconds(0.2);
    // The sheet has to be closed before the reply arrives, otherwise the round would not show that
    // the answer is still handled without it.
    ASSERT_FALSE(harness_.IsActive(std::string(kSheet)));
    // Both replies report success; the empty Url alone turns the second into a request to contact
    // support, with nothing opened.
    Reply("upitransinfo", true, c.data);
    harness_.Frames(1);
    // The loader goes away in both cases, also when there is no link to open.
    EXPECT_FALSE(DataLoaderShows());
    const bool link = !std::string_view(c.opened).empty();
    ASSERT_EQ(opener_.Opened().size(), opened + (link ? 1 : 0));
    if (link) {
      EXPECT_EQ(opener_.Opened().back(), c.opened);
    }
    EXPECT_EQ(Toasts("Please contact our support"), support + (link ? 0 : 1));
  }
}

}  // namespace
}  // namespace ludo::testing
