// SPDX-License-Identifier: MIT
#include "account/ConvertAmountDialogController.h"

#include <string>

#include "account/MoneyRows.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/json/Ascii.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// Converts winnings into deposit money, with the balance as the source of every limit. Opening
// resets the form and schedules a balance request under this name; the reply fills the figures,
// stores the limits and unlocks the amount field. When editing ends, the shared convert rules work
// out the figures and decide whether Convert may be tapped. The conversion's answer comes back
// through an event of the RPC controller, not a callback of the request, so the dialog listens
// only while it is enabled.
constexpr std::string_view kUpdateUI = "UpdateUI";

}  // namespace

// Keeps the callback for a finished conversion: HideDialog does not run it, so closing with
// BtnClose leaves it uncalled. Convert is locked before the dialog becomes visible.
void ConvertAmountDialogController::InitDialog(std::function<void()> onClose) {
  OnClose = std::move(onClose);
  SetInteractable(BtnConvertDeposit, false);
  Open(AnimationStyle::LeftSlide);
}

void ConvertAmountDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void ConvertAmountDialogController::OnEnable() {
  Invoke(kUpdateUI, 0.5, [this] { UpdateUI(); });
  ResetFields();
  Owner().SetAsLastSibling();
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  // Fields and limits are read at the tap, not captured here, so limits from a balance that
  // arrives after opening are the ones used.
  Listen(BtnConvertDeposit, [this] { SendConvert(Fields(), limits); });
  if (engine::ui::InputField* field = InputFieldAmount.Get()) {
    amountEdited_ =
        field->onEndEdit.Subscribe(engine::BindWeak(this, &ConvertAmountDialogController::OnAmountEdited));
  }
  if (RpcController* rpc = RpcController::Instance.Get()) {
    converted_ = rpc->EventConvertRequestResponse.Subscribe(
        engine::BindWeak(this, &ConvertAmountDialogController::EventConvertRequestResponse));
  }
}

// The conversion event belongs to the shared controller. Still subscribed, a closed dialog would
// react to conversions started elsewhere, showing the message and running its old OnClose.
void ConvertAmountDialogController::OnDialogDisabled() {
  amountEdited_.Unsubscribe();
  converted_.Unsubscribe();
}

void ConvertAmountDialogController::UpdateUI() {
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetUserCoinBalance(engine::BindWeak(this, &ConvertAmountDialogController::OnBalance));
  }
}

// Bundles the references the shared rules work on, in the member order of ConvertFields; the three
// texts have the same type, so a swap would compile unnoticed.
ConvertFields ConvertAmountDialogController::Fields() const {
  return {InputFieldAmount, TxtAmtCD, TxtExtraCashAmtCD, TxtTotalAmtCD, BtnConvertDeposit};
}

// The total is added as Decimals before formatting: a deposit of 150 and winnings of 50 give 200.
// The reply is stored first, because OnAmountEdited ignores amounts while UserInfo is empty.
void ConvertAmountDialogController::OnBalance(const UserCoinBalanceResModel& balance) {
  UserInfo = balance;
  const Decimal deposit = Money(balance.DepositeCoin);
  const Decimal winnings = Money(balance.WinCoin);
  SetText(TxtDepositAmt, "Rs. " + deposit.ToString());
  SetText(TxtWithdrawableAmt, "Rs. " + winnings.ToString());
  SetText(TxtTotalDepositWithdrawable, "Rs. " + (deposit + winnings).ToString());
  SetText(TxtNoticeCD, balance.CdNote.value_or(""));
  SetText(TxtWinAmount, winnings.ToString());
  // The limits must be renewed before the title is taken from them, or it would show those of the
  // previous balance.
  limits = ConvertLimits::Of(balance);
  SetText(TxtInputFieldAmountTitleCD, limits.Title());
  if (engine::ui::InputField* field = InputFieldAmount.Get()) {
    field->SetInteractable(true);
  }
  dialogs::HideDataLoader();
}

// On a later opening UserInfo is still held, so the field is usable at once with the earlier
// limits until the new balance arrives.
void ConvertAmountDialogController::ResetFields() {
  ResetConvert(Fields());
  if (engine::ui::InputField* field = InputFieldAmount.Get()) {
    // Nothing to compare an amount with before the first balance.
    field->SetInteractable(UserInfo.has_value());
  }
}

// Before the first balance the limits are only default values, and a typed amount would be judged
// against them.
void ConvertAmountDialogController::OnAmountEdited(const std::string& text) {
  if (UserInfo) {
    ConvertEdited(Fields(), limits, text);
  }
}

void ConvertAmountDialogController::CalculateAmountCD() {
  CalculateConvert(Fields(), limits);
}

// Closes before running OnClose, so the opener's callback runs after the closing has begun.
void ConvertAmountDialogController::EventConvertRequestResponse(std::string_view message) {
  ShowMessage(message);
  HideDialog();
  RunAction(OnClose);
  SetInteractable(BtnConvertDeposit, true);
}

// The texts under "Balances" are filled by OnBalance, those under "Figures" by the convert rules.
// A figure row added here stays blank until one of the two writes it.
ConvertAmountDialogController& BuildConvertAmountDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "ConvertAmountDialog", .title = true, .titleText = "Convert to Deposit", .closeButton = true});
  auto& dialog = frame.Add<ConvertAmountDialogController>();
  dialog.BtnClose = frame.close;
  ui::Column balances = frame.body.AddColumn("Balances", 0);
  dialog.TxtDepositAmt = AddFigureRow(balances, "Deposit", "Deposit", "TxtDepositAmt");
  dialog.TxtWithdrawableAmt = AddFigureRow(balances, "Winnings", "Winnings", "TxtWithdrawableAmt");
  dialog.TxtTotalDepositWithdrawable =
      AddFigureRow(balances, "Total", "Total", "TxtTotalDepositWithdrawable");
  dialog.TxtWinAmount = AddFigureRow(balances, "Convertible", "Convertible", "TxtWinAmount");
  dialog.TxtInputFieldAmountTitleCD = frame.body.AddText("TxtInputFieldAmountTitleCD", ui::kTheme.small);
  dialog.InputFieldAmount =
      ui::AddInputRow(frame.body, {.name = "Amount",
                                   .fieldName = "InputFieldAmount",
                                   .label = "Amount",
                                   .placeholder = "Amount in Rs.",
                                   .contentType = engine::ui::InputField::ContentType::DecimalNumber,
                                   .characterLimit = 10})
          .field;
  ui::Column figures = frame.body.AddColumn("Figures", 0);
  dialog.TxtAmtCD = AddFigureRow(figures, "Amt", "Amount", "TxtAmtCD");
  dialog.TxtExtraCashAmtCD = AddFigureRow(figures, "ExtraCash", "Extra cash", "TxtExtraCashAmtCD");
  dialog.TxtTotalAmtCD = AddFigureRow(figures, "TotalAmt", "Total", "TxtTotalAmtCD");
  dialog.TxtNoticeCD = frame.body.AddText("TxtNoticeCD", ui::kTheme.small);
  dialog.BtnConvertDeposit = frame.body.AddButton("BtnConvertDeposit", "Convert", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
