// SPDX-License-Identifier: MIT
// The convert dialog: winnings into deposit money, within the server's minimum and maximum, with its
// extra-cash percentage. It slides in from the left.
//
//   InitDialog(OnClose)  keeps OnClose, Convert untappable, opens.
//   OnEnable             UpdateUI() 0.5 s later ("UpdateUI"), ResetFields(), wires Close, the amount's end
//                        of editing and Convert, and hears EventConvertRequestResponse (once, however
//                        often it opened).
//   UpdateUI()           asks for the balance; its reply fills the figures and the limits (CdMaxAmt 0: up
//                        to WinCoin) and keeps it as UserInfo, which outlives the dialog's closing.
//   Until the first balance reply the amount field and Convert stay untappable.
//   A conversion's reply: the information dialog "Message", the dialog closes, OnClose runs.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "account/ConvertRules.h"
#include "core/models/WalletModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ludo {

class ConvertAmountDialogController final : public ui::DialogController<ConvertAmountDialogController> {
 public:
  engine::Ref<engine::ui::Text> TxtInputFieldAmountTitleCD;
  engine::Ref<engine::ui::Text> TxtNoticeCD;
  engine::Ref<engine::ui::Text> TxtAmtCD;
  engine::Ref<engine::ui::Text> TxtExtraCashAmtCD;
  engine::Ref<engine::ui::Text> TxtTotalAmtCD;
  engine::Ref<engine::ui::Button> BtnConvertDeposit;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::InputField> InputFieldAmount;
  engine::Ref<engine::ui::Text> TxtWinAmount;
  engine::Ref<engine::ui::Text> TxtDepositAmt;
  engine::Ref<engine::ui::Text> TxtWithdrawableAmt;
  engine::Ref<engine::ui::Text> TxtTotalDepositWithdrawable;

  // From the last balance reply.
  ConvertLimits limits;
  std::function<void()> OnClose;
  // The last balance reply; nothing before the first.
  std::optional<UserCoinBalanceResModel> UserInfo;

  void InitDialog(std::function<void()> onClose);
  void HideDialog();
  void UpdateUI();
  void ResetFields();
  void CalculateAmountCD();
  void EventConvertRequestResponse(std::string_view message);
  // The balance reply of UpdateUI (SetData for the wallet); public for a screen that holds one already.
  void OnBalance(const UserCoinBalanceResModel& balance);

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnAmountEdited(const std::string& text);
  ConvertFields Fields() const;

  engine::Subscription amountEdited_;
  engine::Subscription converted_;
};

// "ConvertAmountDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "Balances" (the three
// balance texts and "TxtWinAmount"), "TxtInputFieldAmountTitleCD", "Amount" (the field "InputFieldAmount"),
// "Figures" (TxtAmtCD, TxtExtraCashAmtCD, TxtTotalAmtCD), "TxtNoticeCD", "BtnConvertDeposit" and "BtnClose".
ConvertAmountDialogController& BuildConvertAmountDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
