// SPDX-License-Identifier: MIT
#include "account/PaymentPanelController.h"

#include <optional>
#include <string>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/device/UrlOpener.h"
#include "engine/tween/UiTweens.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// Shows a sheet for one plan and sends its payment either to the browser panel or to a link opened
// by the device. InitDialog activates the sheet, stores the plan and wires the buttons on each
// opening; HideDialog slides it out and deactivates it at the end. The UPI way spans the closing:
// OnClickBuyUPI asks for a link, the sheet closes at once, and OnUpiLink handles the reply later,
// using nothing but the reply.
constexpr double kSlideSeconds = 0.1;

// Reads the stored profile on each call. A missing profile and a profile without UserId both give
// an empty string.
std::string ProfileUserId() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  return profile ? profile->UserId.value_or("") : "";
}

}  // namespace

void PaymentPanelController::InitDialog(PlanModel chosen) {
  Owner().SetActive(true);
  Owner().SetAsLastSibling();
  plan = std::move(chosen);
  SetText(TxtPlan,
          plan.PlanName.value_or("") + " " + ApplicationManager::GetRupeeSymbol() + plan.Price.value_or(""));
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    // A closing slide may still be running. Left alone, it would pull against this one, and its
    // completion would deactivate the sheet just reopened.
    engine::KillTweens(*panel);
    engine::TweenAnchorPos(*panel, {0, 0}, kSlideSeconds);
  }
  // Deactivation ends the listeners, so they are wired here on each opening. The payment action
  // runs before HideDialog, and the sheet closes even when the action only showed a toast.
  Listen(BtnUpi, [this] {
    OnClickBuyUPI();
    HideDialog();
  });
  Listen(BtnBank, [this] {
    OnClickBuyOnline();
    HideDialog();
  });
  Listen(BtnOff, &PaymentPanelController::HideDialog);
}

void PaymentPanelController::HideDialog() {
  engine::ui::RectTransform* panel = MainPanel.Get();
  // With no panel there is no slide whose completion could deactivate the sheet, so it is done
  // directly.
  if (panel == nullptr) {
    Owner().SetActive(false);
    return;
  }
  engine::KillTweens(*panel);
  engine::TweenAnchorPos(*panel, {0, -ui::kTheme.sheetDrop}, kSlideSeconds)
      .OnComplete([alive = engine::Ref<PaymentPanelController>(this)] {
        if (PaymentPanelController* self = alive.Get()) {
          self->Owner().SetActive(false);
        }
      });
}

void PaymentPanelController::OnClickBuyOnline() {
  PlayButtonClick();
  const std::string url = plan.PaymentUrl.value_or("");
  if (url.empty()) {
    dialogs::ShowToast("Please select a plan");
    return;
  }
  if (BrowserController* browser = Browser.Get()) {
    // The id is appended with nothing between, so PaymentUrl has to end right where the id
    // belongs.
    browser->LoadPage(url + ProfileUserId(), "Shop");
  }
}

void PaymentPanelController::OnClickBuyUPI() {
  PlayButtonClick();
  const std::string id = plan.Id.value_or("");
  if (id.empty()) {
    dialogs::ShowToast("Please select a plan");
    return;
  }
  if (RpcController* rpc = RpcController::Instance.Get()) {
    dialogs::ShowDataLoader();
    rpc->GetUPITransectionID(
        engine::json::Json{{Constant::USER_ID, ProfileUserId()}, {Constant::PLAN_ID, id}},
        engine::BindWeak(this, &PaymentPanelController::OnUpiLink));
  }
}

void PaymentPanelController::OnUpiLink(const UPITransInfo& info) {
  // The loader goes before the Url is looked at, so a reply without a link releases the screen
  // too.
  dialogs::HideDataLoader();
  const std::string url = info.Url.value_or("");
  if (url.empty()) {
    dialogs::ShowToast("Please contact our support");
    return;
  }
  engine::device::UrlOpener::Current().Open(url);
}

PaymentPanelController& BuildPaymentPanel(engine::ui::RectTransform& parent, BrowserController& browser) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "PaymentPanel", .title = true, .titleText = "Pay for the plan", .offButton = true});
  auto& sheet = frame.Add<PaymentPanelController>();
  sheet.BtnOff = frame.off;
  sheet.Browser = engine::Ref<BrowserController>(&browser);
  sheet.TxtPlan = frame.body.AddText("TxtPlan", ui::kTheme.body);
  ui::Row pay = frame.body.AddRow("Pay");
  sheet.BtnBank = pay.AddButton("BtnBank", "Pay Online");
  sheet.BtnUpi = pay.AddButton("BtnUpi", "Pay by UPI");
  if (engine::ui::RectTransform* panel = frame.panel.Get()) {
    // A sheet standing on the screen's bottom edge, waiting below it while closed.
    panel->anchorMin = {0.5f, 0};
    panel->anchorMax = {0.5f, 0};
    panel->pivot = {0.5f, 0};
    // With anchors and pivot at the bottom centre, y is the height of the sheet's lower edge above
    // the parent's: 0 is open and -sheetDrop is closed, the same two values the slides end on.
    panel->anchoredPosition = {0, -ui::kTheme.sheetDrop};
  }
  return sheet;
}

}  // namespace ludo
