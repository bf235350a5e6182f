// SPDX-License-Identifier: MIT
// The add-cash shop: the server's plans, an amount and an optional coupon, and the two ways to pay outside
// the program (the last plan's payment page in the browser, or a UPI link). It slides in from the left.
//
//   InitDialog()  opens; OnEnable asks for the plans ("shopplanlistnew"), renews selectedPlan and wires
//                 the controls. A plan's Buy copies its Price into the amount; it pays nothing itself.
//   CheckInput    the amount's end of editing: leading zeros dropped; anything but an amount above 0 is
//                 emptied.
//   Apply coupon  refused, in order, without an amount, without a coupon, and while the contact data's
//                 IsCouponActive is true (the coupon emptied); sent once until its reply; a good coupon
//                 locks the coupon controls for the rest of the lobby screen's life.
//   Pay online    the last plan's PaymentUrl + UserId + "&Coupon=" + coupon + "&Amount=" + amount, the
//                 three values percent-encoded, to the URL opener; nothing without a PaymentUrl (said so).
//   Pay by UPI    "upitransinfo" (once until its reply); a link in the reply goes to the URL opener.
//   "pk_last_payment_status" becomes "true" only when the URL opener took a payment address.
//   Back from the background with it "true", DepositStatusDialog opens on the next frame, so that every
//   other listener of the same report (the wallet) has read the flag before that dialog writes "false".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "account/BackgroundWatch.h"
#include "account/DepositStatusDialogController.h"
#include "core/models/WalletModels.h"
#include "core/ui/DialogController.h"
#include "core/ui/ListView.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ludo {

// A plan's row: its price and Buy.
struct ItemShop {
  engine::Ref<engine::ui::Text> TxtAmount;
  engine::Ref<engine::ui::Button> BtnPurchase;
  engine::Subscription purchase;
};

class ShopDialogController final : public ui::DialogController<ShopDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnBank;
  engine::Ref<engine::ui::Button> BtnUpi;
  engine::Ref<engine::ui::InputField> InputFieldAmt;
  engine::Ref<engine::ui::Button> BtnClearAmount;
  engine::Ref<engine::ui::InputField> InputFieldCoupon;
  engine::Ref<engine::ui::Button> BtnClearCoupon;
  engine::Ref<engine::ui::Button> BtnApplyCoupon;
  engine::Ref<DepositStatusDialogController> DepositStatusDialog;
  // The plan rows now shown.
  std::optional<ui::ListView<PlanModel, ItemShop>> list;
  PlanModel selectedPlan;
  // The payment address of the last plan in the list.
  std::string PaymentUrl;
  // Focused as the app is when the shop opens: the engine reports only changes.
  BackgroundWatch background;

  void InitDialog();
  void HideDialog();
  void GetShopPlanList();
  void OnResponseGetShopPlan(const ShopDataModel& data);
  void PopulateList(const ShopDataModel& data);
  void ClearList();
  void CheckInput(std::string_view inputText);
  void OnClickBuyOnline();
  void OnClickBuyUPI();
  // Back from the background: the deposit status when a payment was started.
  void CheckBackgroundStatus();

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void ApplyCoupon();
  void OnCoupon(bool status, std::string_view message);
  void OnUpiLink(const UPITransInfo& info);
  std::string Amount() const;
  std::string Coupon() const;
  void LockCoupon();

  engine::Subscription amountEdited_;
  // Set by a good coupon; the shop lives as long as the lobby screen.
  bool couponLocked_ = false;
};

// "ShopDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "Plans" (rows
// "Content/Row<i>" with "TxtAmount" and "BtnPurchase"), "Amount" (InputFieldAmt), "Coupon"
// (InputFieldCoupon), "Clear" ("BtnClearAmount", "BtnClearCoupon"), "BtnApplyCoupon", "Pay" ("BtnBank",
// "BtnUpi") and "BtnClose". `status` is the deposit-status dialog it opens.
ShopDialogController& BuildShopDialog(engine::ui::RectTransform& parent,
                                      DepositStatusDialogController& status);

}  // namespace ludo
