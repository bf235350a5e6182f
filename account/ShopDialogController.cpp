// SPDX-License-Identifier: MIT
#include "account/ShopDialogController.h"

#include <algorithm>
#include <string>

#include "account/MoneyFigures.h"
#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/NewsLink.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "engine/scene/App.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// Runs the add-cash dialog. Each opening asks for the plans again, and the reply decides which pay
// buttons show, fills the rows and supplies PaymentUrl. A row's Buy and the player's typing both
// end in the amount field, which the two payment paths read at the tap together with the coupon.
// Both paths finish in OpenPayment, and the flag it stores is what makes a later return from the
// background open the deposit status. The coupon lock outlasts closing, while the chosen plan and
// the background watch start afresh on each enabling.
constexpr std::string_view kOpenDepositStatus = "OpenDepositStatus";

// A field that has gone reads as empty, so callers treat it like a field with nothing typed.
std::string TextOf(const engine::Ref<engine::ui::InputField>& field) {
  return field.Get() ? field.Get()->GetText() : "";
}

// Writes without notifying, so a change made by the program is not reported as an edit by the
// player.
void Write(const engine::Ref<engine::ui::InputField>& field, std::string_view text) {
  if (engine::ui::InputField* alive = field.Get()) {
    alive->SetText(text, engine::ui::Notify::No);
  }
}

// Hands a payment address out; the payment counts as started only when the opener took it.
void OpenPayment(std::string_view url) {
  if (engine::device::UrlOpener::Current().Open(url)) {
    // CheckBackgroundStatus compares with this exact text, so the two must stay the same.
    PreferenceManager::SetLastPaymentStatus("true");
  }
}

}  // namespace

void ShopDialogController::InitDialog() {
  Open(AnimationStyle::LeftSlide);
}

void ShopDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void ShopDialogController::OnEnable() {
  // The watch is replaced whole, so nothing it noted during an earlier opening carries over.
  background = BackgroundWatch{.hasFocus = engine::App::Current().IsFocused()};
  // Nothing is cleared here: until the reply comes, the rows and PaymentUrl of the previous
  // opening remain.
  GetShopPlanList();
  Owner().SetAsLastSibling();
  selectedPlan = PlanModel{};
  const auto close = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, close);
  Listen(BtnClose, close);
  // The amount is checked here and not in OnClickBuyOnline, so any other caller of that public
  // method has to check it first. The UPI button below follows the same pattern.
  Listen(BtnBank, [this] {
    if (Amount().empty()) {
      dialogs::ShowToast("Please enter amount!");
      return;
    }
    OnClickBuyOnline();
  });
  Listen(BtnUpi, [this] {
    if (Amount().empty()) {
      dialogs::ShowToast("Please enter amount!");
      return;
    }
    OnClickBuyUPI();
  });
  Listen(BtnClearAmount, [this] { Write(InputFieldAmt, ""); });
  Listen(BtnClearCoupon, [this] { Write(InputFieldCoupon, ""); });
  Listen(BtnApplyCoupon, &ShopDialogController::ApplyCoupon);
  if (engine::ui::InputField* field = InputFieldAmt.Get()) {
    // This subscription is kept by hand and has to be ended in OnDialogDisabled. The callback
    // holds a Ref instead of a bare pointer, so it does nothing once the shop has gone.
    amountEdited_ = field->onEndEdit.Subscribe(
        [alive = engine::Ref<ShopDialogController>(this)](const std::string& text) {
          if (ShopDialogController* self = alive.Get()) {
            self->CheckInput(text);
          }
        });
  }
  // A coupon accepted during an earlier opening keeps its controls locked in this one.
  if (couponLocked_) {
    LockCoupon();
  }
}

void ShopDialogController::OnDialogDisabled() {
  amountEdited_.Unsubscribe();
}

// Without a connection object or a stored profile no request is sent, and the list stays as it
// was.
void ShopDialogController::GetShopPlanList() {
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (rpc != nullptr && profile) {
    rpc->GetShopPlan(engine::json::Json{{Constant::USER_ID, profile->UserId.value_or("")}},
                     engine::BindWeak(this, &ShopDialogController::OnResponseGetShopPlan));
  }
}

// Runs on every reply, so the two pay buttons follow the server's latest flags and not those of
// the first opening.
void ShopDialogController::OnResponseGetShopPlan(const ShopDataModel& data) {
  SetActive(BtnBank, data.IsEnableOnline);
  SetActive(BtnUpi, data.IsEnableUPI);
  PopulateList(data);
}

// With plans whose addresses are "a", "b" and "c", PaymentUrl becomes "c". If the last plan has no
// address it becomes empty, even when earlier plans have one, and OnClickBuyOnline then refuses.
// An empty list removes the rows but leaves the previous PaymentUrl in place.
void ShopDialogController::PopulateList(const ShopDataModel& data) {
  ClearList();
  // The list is optional and is only filled in by BuildShopDialog, so it is tested before each
  // use.
  if (list) {
    list->Bind(data.PlanList);
  }
  if (!data.PlanList.empty()) {
    PaymentUrl = data.PlanList.back().PaymentUrl.value_or("");
  }
}

void ShopDialogController::ClearList() {
  if (list) {
    list->Bind({});
  }
}

void ShopDialogController::CheckInput(std::string_view inputText) {
  // A copy: the text may be the field's own, which the write below replaces.
  std::string rest(inputText);
  // "007.50" has its first other character at index 2 and becomes "7.50". "000" has none, so the
  // count is capped at the length 3 and nothing is left.
  rest.erase(0, std::min(rest.find_first_not_of('0'), rest.size()));
  const std::optional<Decimal> amount = Decimal::ParseTyped(rest);
  // The test for a value comes first because reading an empty optional is undefined. The trimmed
  // text is written back, not the parsed number, so "7.50" keeps its last zero.
  Write(InputFieldAmt, amount && *amount > Decimal{} ? rest : "");
}

std::string ShopDialogController::Amount() const {
  return TextOf(InputFieldAmt);
}

std::string ShopDialogController::Coupon() const {
  return TextOf(InputFieldCoupon);
}

// Called when a coupon is accepted and again on each later enabling. Nothing here sets
// couponLocked_ back. The coupon's text stays in the field, so Coupon() still returns it for both
// payment paths.
void ShopDialogController::LockCoupon() {
  couponLocked_ = true;
  if (engine::ui::InputField* field = InputFieldCoupon.Get()) {
    field->SetInteractable(false);
  }
  SetInteractable(BtnClearCoupon, false);
  SetInteractable(BtnApplyCoupon, false);
}

void ShopDialogController::ApplyCoupon() {
  PlayButtonClick();
  if (Amount().empty()) {
    dialogs::ShowToast("Please enter amount!");
    return;
  }
  if (Coupon().empty()) {
    dialogs::ShowToast("Please enter a valid coupon code!");
    return;
  }
  if (PreferenceManager::GetContactUsData().IsCouponActive) {
    dialogs::ShowToast("Coupon cannot be appplied at the moment!");
    Write(InputFieldCoupon, "");
    return;
  }
  if (RpcController* rpc = RpcController::Instance.Get()) {
    // Disabled before the request leaves, so a second tap cannot send the coupon twice; OnCoupon
    // enables it again only after a refusal. Without an RpcController it stays enabled, as no
    // reply would come.
    SetInteractable(BtnApplyCoupon, false);
    rpc->ApplyCoupon(engine::BindWeak(this, &ShopDialogController::OnCoupon), Amount(), Coupon());
  }
}

// A refusal empties the field and gives the button back, so another coupon can be tried. The
// server's message is shown for either outcome.
void ShopDialogController::OnCoupon(bool status, std::string_view message) {
  if (status) {
    LockCoupon();
  } else {
    Write(InputFieldCoupon, "");
    SetInteractable(BtnApplyCoupon, true);
  }
  dialogs::ShowToast(message);
}

void ShopDialogController::OnClickBuyOnline() {
  PlayButtonClick();
  // Also the case before the first plan reply has arrived.
  if (PaymentUrl.empty()) {
    dialogs::ShowToast("Online payment is not available right now");
    return;
  }
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  const std::string userId = profile ? profile->UserId.value_or("") : "";
  // The stored address has to end where the user id belongs, as the id is appended directly. For
  // id 42, coupon "A&B" and amount 100 the appended part is "42&Coupon=A%26B&Amount=100";
  // unencoded, the coupon's "&" would begin another parameter.
  OpenPayment(PaymentUrl + engine::net::PercentEncode(userId) + "&Coupon=" +
              engine::net::PercentEncode(Coupon()) + "&Amount=" + engine::net::PercentEncode(Amount()));
}

void ShopDialogController::OnClickBuyUPI() {
  PlayButtonClick();
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (rpc == nullptr || !profile) {
    // Leaves before the loader is shown and the button disabled, because in this class only the
    // reply in OnUpiLink undoes those two.
    return;
  }
  dialogs::ShowDataLoader();
  SetInteractable(BtnUpi, false);
  rpc->GetUPITransectionID(engine::json::Json{{Constant::USER_ID, profile->UserId.value_or("")},
                                              {Constant::GUID, profile->Guid.value_or("")},
                                              {Constant::AMT, Amount()},
                                              {Constant::COUPON, Coupon()}},
                           engine::BindWeak(this, &ShopDialogController::OnUpiLink));
}

// The loader and the button are restored before the link is looked at, so a reply without a link
// also leaves the dialog usable.
void ShopDialogController::OnUpiLink(const UPITransInfo& info) {
  dialogs::HideDataLoader();
  SetInteractable(BtnUpi, true);
  const std::string url = info.Url.value_or("");
  if (url.empty()) {
    dialogs::ShowToast("Please contact our support");
    return;
  }
  OpenPayment(url);
}

// Pause and focus reports feed the same watch, and its answer decides whether a report counts as a
// return from the background. Both handlers must keep passing their reports on, even those that
// lead to nothing here.
void ShopDialogController::OnApplicationPause(bool paused) {
  if (background.Paused(paused)) {
    CheckBackgroundStatus();
  }
}

void ShopDialogController::OnApplicationFocus(bool focused) {
  if (background.Focused(focused)) {
    CheckBackgroundStatus();
  }
}

void ShopDialogController::CheckBackgroundStatus() {
  if (PreferenceManager::GetLastPaymentStatus() != "true") {
    return;
  }
  // The deposit dialog is looked up when the delayed call runs, so one that has gone by then is
  // passed over.
  Invoke(kOpenDepositStatus, 0, [this] {
    if (DepositStatusDialogController* status = DepositStatusDialog.Get()) {
      status->InitDialog();
    }
  });
}

ShopDialogController& BuildShopDialog(engine::ui::RectTransform& parent,
                                      DepositStatusDialogController& status) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "ShopDialog", .title = true, .titleText = "Add Cash", .closeButton = true, .offButton = true});
  auto& dialog = frame.Add<ShopDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.DepositStatusDialog = engine::Ref<DepositStatusDialogController>(&status);
  // The row callbacks below capture this Ref and not the local reference, so a Buy tap can tell
  // whether the shop still exists.
  const engine::Ref<ShopDialogController> alive(&dialog);
  dialog.list.emplace(
      frame.body, "Plans", ui::kTheme.planList, ui::kTheme.stakeRowHeight,
      [](ui::Row& row) {
        // The subscription starts empty; it is filled when a plan is bound to the row.
        return ItemShop{row.AddText("TxtAmount", ui::kTheme.body), row.AddButton("BtnPurchase", "Buy"), {}};
      },
      [alive](ItemShop& row, const PlanModel& plan, std::size_t) {
        SetText(row.TxtAmount, ApplicationManager::GetRupeeSymbol() + plan.Price.value_or(""));
        if (engine::ui::Button* buy = row.BtnPurchase.Get()) {
          // The price is copied into the callback because the plan is only a reference passed in
          // for binding. The button's tap needs it much later.
          row.purchase = buy->onClick.Subscribe([alive, price = plan.Price.value_or("")] {
            if (ShopDialogController* shop = alive.Get()) {
              PlayButtonClick();
              Write(shop->InputFieldAmt, price);
            }
          });
        }
      });
  using Type = engine::ui::InputField::ContentType;
  dialog.InputFieldAmt = ui::AddInputRow(frame.body, {.name = "Amount",
                                                      .fieldName = "InputFieldAmt",
                                                      .label = "Amount",
                                                      .placeholder = "Amount in Rs.",
                                                      .contentType = Type::DecimalNumber,
                                                      .characterLimit = 10})
                             .field;
  dialog.InputFieldCoupon = ui::AddInputRow(frame.body, {.name = "Coupon",
                                                         .fieldName = "InputFieldCoupon",
                                                         .label = "Coupon",
                                                         .placeholder = "Coupon code"})
                                .field;
  ui::Row clear = frame.body.AddRow("Clear");
  dialog.BtnClearAmount = clear.AddButton("BtnClearAmount", "Clear Amount");
  dialog.BtnClearCoupon = clear.AddButton("BtnClearCoupon", "Clear Coupon");
  dialog.BtnApplyCoupon = frame.body.AddButton("BtnApplyCoupon", "Apply Coupon", ui::kTheme.wideButton);
  ui::Row pay = frame.body.AddRow("Pay");
  dialog.BtnBank = pay.AddButton("BtnBank", "Pay Online");
  dialog.BtnUpi = pay.AddButton("BtnUpi", "Pay by UPI");
  // The builder is a hook that may be unset, so it is tested before the call. The news goes below
  // the pay row because it is added last.
  if (NewsLink::BuildNews) {
    NewsLink::BuildNews(frame.body, DIALOG::SHOP);
  }
  return dialog;
}

}  // namespace ludo
