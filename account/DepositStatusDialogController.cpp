// SPDX-License-Identifier: MIT
#include "account/DepositStatusDialogController.h"

#include <string>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/json/Ascii.h"
#include "net/RpcController.h"

namespace ludo {

// Asks for the last payment and turns the answer into text lines, a picture and a stored coin
// balance. InitDialog and the check button both go through Ask, which disables that button until a
// reply or an error comes back. A reply runs on into OnReply; an error just enables the button
// again and leaves the texts alone. OnReply uses no state left by Ask, so it can also be called
// directly with a reply already held.
void DepositStatusDialogController::InitDialog() {
  PreferenceManager::SetLastPaymentStatus("false");
  Open(AnimationStyle::LeftSlide);
  Ask();
}

void DepositStatusDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void DepositStatusDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  // An empty handler: a tap here neither closes the dialog nor plays the click.
  Listen(BtnOff, [] {});
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(BtnCheckStatus, [this] {
    PlayButtonClick();
    Ask();
  });
}

void DepositStatusDialogController::Ask() {
  RpcController* rpc = RpcController::Instance.Get();
  // Tested before the button is disabled, so without a controller the button is not left waiting
  // for a reply that cannot come.
  if (rpc == nullptr) {
    return;
  }
  SetInteractable(BtnCheckStatus, false);
  // Both callbacks may run after the dialog is gone, so each checks this Ref before touching a
  // member.
  const engine::Ref<DepositStatusDialogController> alive(this);
  rpc->GetlastPaymentStatusApi(
      [alive](const RpcResponseModel& reply, const std::optional<LastPaymentInfo>& info) {
        if (DepositStatusDialogController* self = alive.Get()) {
          self->OnReply(reply, info);
        }
      },
      [alive](std::string_view) {
        if (DepositStatusDialogController* self = alive.Get()) {
          SetInteractable(self->BtnCheckStatus, true);
        }
      });
}

void DepositStatusDialogController::OnReply(const RpcResponseModel& reply,
                                            const std::optional<LastPaymentInfo>& info) {
  // Comes before the early return below, so a reply without a record also makes the button usable
  // again.
  SetInteractable(BtnCheckStatus, true);
  if (!reply.Status || !info) {
    // Nothing to show and nothing to store: the server's word on it, or ours.
    const std::string message = reply.Message.value_or("");
    // A missing Message and an empty one both end in the fixed text.
    dialogs::ShowToast(message.empty() ? "No payment found yet" : message);
    return;
  }
  // A missing field becomes empty text after its label and does not stop the rest. Status
  // "Pending" with TotalCoin "50" gives the title "Deposit Pending" and an amount ending in
  // "Rs.50".
  const std::string status = info->Status.value_or("");
  SetText(TxtDepositStatusTitle, "Deposit " + status);
  SetText(TxtAmount, "Amount\t\t\t: \tRs." + info->TotalCoin.value_or(""));
  SetText(TxtStatus, "Status\t\t\t: \t" + status);
  SetText(TxtOrderId, "Order ID\t\t: \t" + info->Id.value_or(""));
  SetText(TxtTxnDate, "Txn Date\t\t: \t" + info->TxnDate.value_or(""));
  // Lowered for the comparison alone; the texts above keep the server's spelling.
  const std::string lower = engine::json::ToLowerAscii(status);
  // The two pictures are switched together, so exactly one of them is active after either status.
  // Another status leaves both as they were.
  if (lower == "pending" || lower == "success") {
    SetActive(ImgStatusPending, lower == "pending");
    SetActive(ImgStatusSuccess, lower == "success");
  }
  // Without a balance or its Coin the stored coins stay untouched; they are not set to zero.
  if (info->balance && info->balance->Coin) {
    PreferenceManager::UpdateUserProfile({.Coins = info->balance->Coin});
  }
}

DepositStatusDialogController& BuildDepositStatusDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "DepositStatusDialog",
                                                        .title = true,
                                                        .titleText = "Deposit Status",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<DepositStatusDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  ui::Row pictures = frame.body.AddRow("Pictures");
  dialog.ImgStatusPending = pictures.AddImage("ImgStatusPending", "Shop/status-pending", ui::kTheme.icon);
  dialog.ImgStatusSuccess = pictures.AddImage("ImgStatusSuccess", "Shop/status-success", ui::kTheme.icon);
  // Leaves the pending picture as the one active before the first reply.
  SetActive(dialog.ImgStatusSuccess, false);
  dialog.TxtDepositStatusTitle = frame.body.AddText("TxtDepositStatusTitle", ui::kTheme.heading);
  // Each pair ties a member's address to its object name, so one loop creates the text and stores
  // its Ref in the right field. The pairs must all have the same type for the list to compile.
  for (auto [field, name] :
       {std::pair{&dialog.TxtAmount, "TxtAmount"}, std::pair{&dialog.TxtStatus, "TxtStatus"},
        std::pair{&dialog.TxtOrderId, "TxtOrderId"}, std::pair{&dialog.TxtTxnDate, "TxtTxnDate"}}) {
    *field = frame.body.AddText(name, ui::kTheme.body);
  }
  dialog.BtnCheckStatus = frame.body.AddButton("BtnCheckStatus", "Check Status", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
