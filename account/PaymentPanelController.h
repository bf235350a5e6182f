// SPDX-License-Identifier: MIT
// A bottom sheet that pays for one chosen plan: online (the plan's page in the browser panel) or by UPI
// (a link from "upitransinfo"). Nothing on screen opens it yet.
//
//   InitDialog(plan)  keeps the plan, comes to the front and slides MainPanel up to the screen's bottom in
//                     0.1 s; wires BtnUpi (OnClickBuyUPI, then HideDialog), BtnBank (OnClickBuyOnline,
//                     then HideDialog) and BtnOff (HideDialog).
//   HideDialog()      slides MainPanel kTheme.sheetDrop below the bottom in 0.1 s, then deactivates (the
//                     listeners end with it).
//   OnClickBuyOnline  click; a plan without PaymentUrl toasts "Please select a plan"; else Browser loads
//                     PaymentUrl + the stored profile's UserId, titled "Shop".
//   OnClickBuyUPI     click; a plan without Id toasts "Please select a plan"; else the data loader and
//                     "upitransinfo" {UserId, PlanId}. The reply (heard after the sheet closed) hides the
//                     loader; an empty Url toasts "Please contact our support", else the URL opener opens it.
//
//   PaymentPanel   backdrop, this component
//     BtnOff       clear, over the screen
//     MainPanel    TxtTitle, TxtPlan (the plan's name and price), Pay (BtnBank, BtnUpi); anchored to the
//                  screen's bottom
#pragma once

#include "core/models/WalletModels.h"
#include "core/outbound/BrowserController.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class PaymentPanelController final : public ui::DialogController<PaymentPanelController> {
 public:
  engine::Ref<engine::ui::Button> BtnUpi;
  engine::Ref<engine::ui::Button> BtnBank;
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Text> TxtPlan;
  engine::Ref<BrowserController> Browser;
  PlanModel plan;

  void InitDialog(PlanModel chosen);
  void HideDialog();
  void OnClickBuyOnline();
  void OnClickBuyUPI();

 private:
  void OnUpiLink(const UPITransInfo& info);
};

// "PaymentPanel" under `parent`, inactive, its sheet below the screen; `browser` shows the online payment.
PaymentPanelController& BuildPaymentPanel(engine::ui::RectTransform& parent, BrowserController& browser);

}  // namespace ludo
