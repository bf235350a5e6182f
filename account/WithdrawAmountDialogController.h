// SPDX-License-Identifier: MIT
// The withdrawal of winnings to the player's UPI address or bank account, with a second page that
// converts winnings into deposit money. It slides in from the left.
//
//   InitDialog(OnClose)  keeps OnClose, Withdraw and Convert untappable, opens.
//   OnEnable             UpdateUI() 0.5 s later ("UpdateUI"), ResetFields(), hears EventWithdrawAmount,
//                        EventConvertRequestResponse and EventWithdrawRequestResponse (once each, however
//                        often it opened), comes to the front and wires its controls.
//   UpdateUI()           asks for the balance; the reply fills the figures and limits, shows each payout
//                        row by its approval status and switches an approved method's toggle on (UPI
//                        first: one toggle group, so one method is on). Until the first reply the amount
//                        fields and the buttons stay untappable.
//   The fee shown and the Type sent are always the method that is on (withdrawType).
//   Refusals, in order: an amount above the winnings when editing ends ("Insufficient Balance!",
//   emptied), then below the minimum, above the maximum; at Withdraw: empty ("All fields are
//   mandatory!"), above the winnings, then no method on ("Please Add UPI Or Bank Account!").
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "account/BankAccAddController.h"
#include "account/ConvertRules.h"
#include "account/MoneyFigures.h"
#include "account/UpiAddController.h"
#include "core/Enums.h"
#include "core/models/WalletModels.h"
#include "core/outbound/BrowserController.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ludo {

class WithdrawAmountDialogController final : public ui::DialogController<WithdrawAmountDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Text> TxtBonus;
  engine::Ref<engine::ui::Text> TxtWinAmount;
  engine::Ref<engine::ui::Text> TxtDepositAmt;
  engine::Ref<engine::ui::Text> TxtWithdrawableAmt;
  engine::Ref<engine::ui::Text> TxtTotalDepositWithdrawable;
  // The withdrawal page.
  engine::Ref<engine::ui::InputField> InputFieldAmount;
  engine::Ref<engine::ui::Text> TxtInputFieldAmountTitle;
  engine::Ref<engine::ui::Text> TxtTdsFreeWithdrawal;
  engine::Ref<engine::ui::Text> TxtCharges;
  engine::Ref<engine::ui::Text> TxtChargesAmt;
  engine::Ref<engine::ui::Text> TxtTds;
  engine::Ref<engine::ui::Text> TxtTdsAmt;
  engine::Ref<engine::ui::Text> TxtWithdrawalAmt;
  engine::Ref<engine::ui::Text> TxtTotalAmt;
  engine::Ref<engine::ui::Button> BtnWithdraw;
  engine::Ref<engine::ui::Toggle> ToggleUpi;
  engine::Ref<engine::ui::Toggle> ToggleBankAccount;
  engine::Ref<engine::ui::Button> BtnAddUpi;
  engine::Ref<engine::ui::Button> BtnAddBankAccount;
  engine::Ref<engine::ui::Text> TxtUpiRemark;
  engine::Ref<engine::ui::Text> TxtBankAccRemark;
  engine::Ref<engine::ui::Button> BtnTDSTutorial;
  engine::Ref<engine::ui::Button> BtnTdsHistory;
  // The conversion page.
  engine::Ref<engine::ui::InputField> InputFieldAmountCD;
  engine::Ref<engine::ui::Text> TxtInputFieldAmountTitleCD;
  engine::Ref<engine::ui::Text> TxtNoticeCD;
  engine::Ref<engine::ui::Text> TxtAmtCD;
  engine::Ref<engine::ui::Text> TxtExtraCashAmtCD;
  engine::Ref<engine::ui::Text> TxtTotalAmtCD;
  engine::Ref<engine::ui::Button> BtnConvertDeposit;
  engine::Ref<engine::ui::Text> TxtWinAmtCD;
  engine::Ref<engine::ui::Text> TxtDepositAmtCD;
  engine::Ref<engine::ui::Text> TxtWithdrawableAmtCD;
  engine::Ref<engine::ui::Text> TxtTotalDepositWithdrawableCD;
  // Sub-dialogs.
  engine::Ref<UpiAddController> UpiAdd;
  engine::Ref<BankAccAddController> BankAccAdd;
  engine::Ref<BrowserController> Browser;

  // BANK when made; kept between openings.
  WD_TYPE withdrawType = WD_TYPE::BANK;
  WithdrawAmountReqModel withdrawAmountReqModel;
  Decimal withdrawableAmt;
  Decimal minWithdrawal;
  Decimal maxWithdrawal;
  // The conversion page's, from the last balance reply.
  ConvertLimits limits;
  Decimal withdrawalCharge;
  bool IsFixed = false;
  std::function<void()> OnClose;
  std::optional<UserCoinBalanceResModel> UserInfo;

  void InitDialog(std::function<void()> onClose);
  void HideDialog();
  void UpdateUI();
  void SetWithdrawalCharge();
  void CalculateAmount();
  void CalculateAmountCD();
  void ResetFields();
  void WithdrawAmount();
  void OnResWithdrawAmount();
  void EventWithdrawRequestResponse(double coins, double tds, std::string_view message);
  void EventConvertRequestResponse(std::string_view message);
  // The balance reply of UpdateUI (SetData for the wallet); public for a screen that holds one already.
  void OnBalance(const UserCoinBalanceResModel& balance);

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void ShowRow(AccountApprovalStatus status, const engine::Ref<engine::ui::Button>& add,
               const engine::Ref<engine::ui::Toggle>& toggle);
  void OnAmountEdited(const std::string& text);
  void OnMethodToggled(WD_TYPE method, bool on);
  void OnWithdraw();
  ConvertFields FieldsCD() const;
  // The figures of the amount typed, shown; nothing when the field holds no amount.
  std::optional<Decimal> ShowFigures();
  void EnableInput(bool enabled);

  std::vector<engine::Subscription> subscriptions_;
};

// "WithdrawAmountDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "Balances", the tabs
// "Tabs" and their pages "PageWithdraw" and "PageConvert", and "BtnClose". The UPI and bank dialogs and
// the browser panel are given.
WithdrawAmountDialogController& BuildWithdrawAmountDialog(engine::ui::RectTransform& parent,
                                                          UpiAddController& upi, BankAccAddController& bank,
                                                          BrowserController& browser);

}  // namespace ludo
