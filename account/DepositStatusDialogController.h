// SPDX-License-Identifier: MIT
// The last payment's state, shown on the return from an outside payment. It slides in from the left.
//
//   InitDialog()  writes "false" to "pk_last_payment_status", opens and asks the back office
//                 ("api/last-payment-status").
//   Check Status  asks again (once until the reply); Off does nothing, Close closes.
//   A reply with a record fills the texts, shows the pending or success picture by its Status and stores
//   the balance's Coin as the profile's Coins. A reply with Status false or without a record shows its
//   message and changes nothing; a failed post changes nothing.
#pragma once

#include <optional>

#include "core/models/RpcModels.h"
#include "core/models/WalletModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ludo {

class DepositStatusDialogController final : public ui::DialogController<DepositStatusDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Image> ImgStatusPending;
  engine::Ref<engine::ui::Image> ImgStatusSuccess;
  engine::Ref<engine::ui::Text> TxtDepositStatusTitle;
  engine::Ref<engine::ui::Text> TxtAmount;
  engine::Ref<engine::ui::Text> TxtStatus;
  engine::Ref<engine::ui::Text> TxtOrderId;
  engine::Ref<engine::ui::Text> TxtTxnDate;
  engine::Ref<engine::ui::Button> BtnCheckStatus;

  void InitDialog();
  void HideDialog();
  // The back office's reply; public for a screen that holds one already.
  void OnReply(const RpcResponseModel& reply, const std::optional<LastPaymentInfo>& info);

 private:
  void OnEnable() override;
  void Ask();
};

// "DepositStatusDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "Pictures"
// ("ImgStatusPending", "ImgStatusSuccess"), "TxtDepositStatusTitle", "TxtAmount", "TxtStatus",
// "TxtOrderId", "TxtTxnDate", "BtnCheckStatus" and "BtnClose".
DepositStatusDialogController& BuildDepositStatusDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
