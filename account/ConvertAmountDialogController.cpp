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

constexpr std::string_view kUpdateUI = "UpdateUI";

std::string Limits(const Decimal& min, const Decimal& max) {
  return "*(Min-" + min.ToString() + ", Max-" + max.ToString() + ")";
}

}  // namespace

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
  Listen(BtnConvertDeposit, &ConvertAmountDialogController::OnConvert);
  if (engine::ui::InputField* field = InputFieldAmount.Get()) {
    amountEdited_ =
        field->onEndEdit.Subscribe(engine::BindWeak(this, &ConvertAmountDialogController::OnAmountEdited));
  }
  if (RpcController* rpc = RpcController::Instance.Get()) {
    converted_ = rpc->EventConvertRequestResponse.Subscribe(
        engine::BindWeak(this, &ConvertAmountDialogController::EventConvertRequestResponse));
  }
}

void ConvertAmountDialogController::OnDialogDisabled() {
  amountEdited_.Unsubscribe();
  converted_.Unsubscribe();
}

void ConvertAmountDialogController::UpdateUI() {
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetUserCoinBalance(engine::BindWeak(this, &ConvertAmountDialogController::OnBalance));
  }
}

void ConvertAmountDialogController::OnBalance(const UserCoinBalanceResModel& balance) {
  UserInfo = balance;
  const Decimal deposit = Money(balance.DepositeCoin);
  const Decimal winnings = Money(balance.WinCoin);
  SetText(TxtDepositAmt, "Rs. " + deposit.ToString());
  SetText(TxtWithdrawableAmt, "Rs. " + winnings.ToString());
  SetText(TxtTotalDepositWithdrawable, "Rs. " + (deposit + winnings).ToString());
  SetText(TxtNoticeCD, balance.CdNote.value_or(""));
  SetText(TxtWinAmount, winnings.ToString());
  convertibleAmt = winnings;
  minConvertible = Decimal(balance.CdMinAmt);
  maxConvertible = balance.CdMaxAmt == 0 ? winnings : Decimal(balance.CdMaxAmt);
  SetText(TxtInputFieldAmountTitleCD, Limits(minConvertible, maxConvertible));
  if (engine::ui::InputField* field = InputFieldAmount.Get()) {
    field->SetInteractable(true);
  }
  dialogs::HideDataLoader();
}

void ConvertAmountDialogController::ResetFields() {
  if (engine::ui::InputField* field = InputFieldAmount.Get()) {
    field->SetText("", engine::ui::Notify::No);
    // Nothing to compare an amount with before the first balance.
    field->SetInteractable(UserInfo.has_value());
  }
  SetInteractable(BtnConvertDeposit, false);
  SetText(TxtAmtCD, "0");
  SetText(TxtExtraCashAmtCD, "0");
  SetText(TxtTotalAmtCD, "0");
}

void ConvertAmountDialogController::OnAmountEdited(const std::string& text) {
  if (!UserInfo) {
    return;
  }
  const std::optional<Decimal> amount = TypedAmount(text);
  if (amount && *amount > Money(UserInfo->WinCoin)) {
    dialogs::ShowToast("Insufficient Balance!");
    if (engine::ui::InputField* field = InputFieldAmount.Get()) {
      field->SetText("", engine::ui::Notify::No);
    }
    return;
  }
  CalculateAmountCD();
}

void ConvertAmountDialogController::CalculateAmountCD() {
  SetInteractable(BtnConvertDeposit, false);
  SetText(TxtAmtCD, "0");
  SetText(TxtExtraCashAmtCD, "0");
  SetText(TxtTotalAmtCD, "0");
  const std::optional<Decimal> amount =
      InputFieldAmount.Get() ? TypedAmount(InputFieldAmount.Get()->GetText()) : std::nullopt;
  switch (CheckLimits(amount, minConvertible, maxConvertible)) {
    case Limit::BelowMinimum:
      dialogs::ShowToast("Min. convertible amount is " + minConvertible.ToString());
      return;
    case Limit::AboveMaximum:
      dialogs::ShowToast("Max. convertible amount is " + maxConvertible.ToString());
      return;
    case Limit::Within:
      break;
  }
  SetInteractable(BtnConvertDeposit, true);
  const ConvertTexts texts = ConvertTextsFor(*amount, UserInfo ? UserInfo->CdCashBackPerc : 0);
  SetText(TxtAmtCD, texts.amount);
  SetText(TxtExtraCashAmtCD, texts.extra);
  SetText(TxtTotalAmtCD, texts.total);
}

void ConvertAmountDialogController::OnConvert() {
  PlayButtonClick();
  const std::optional<Decimal> amount =
      InputFieldAmount.Get() ? TypedAmount(InputFieldAmount.Get()->GetText()) : std::nullopt;
  if (!amount) {
    dialogs::ShowToast("All fields are mandatory!");
    return;
  }
  if (*amount > convertibleAmt) {
    dialogs::ShowToast("Insufficient Convertible Balance!");
    return;
  }
  ConvertAmount();
}

void ConvertAmountDialogController::ConvertAmount() {
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (rpc != nullptr && profile && InputFieldAmount.Get()) {
    rpc->ConvertAmount({.UserId = profile->UserId,
                        .Guid = profile->Guid,
                        .Amount = std::string(engine::json::TrimBlanks(InputFieldAmount.Get()->GetText()))});
  }
  ResetFields();
}

void ConvertAmountDialogController::EventConvertRequestResponse(std::string_view message) {
  if (ApplicationDialogManager* shared = ApplicationDialogManager::Instance.Get()) {
    shared->ShowInfoDialog("Message", message, "Ok", {});
  }
  HideDialog();
  RunAction(OnClose);
  SetInteractable(BtnConvertDeposit, true);
}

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
