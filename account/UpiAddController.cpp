// SPDX-License-Identifier: MIT
#include "account/UpiAddController.h"

#include <algorithm>
#include <string>

#include "core/ApplicationManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "net/RpcController.h"

namespace ludo {

// Takes a UPI address, tidies it when its editing ends and posts it with the stored profile's name
// and ids. The two steps meet only in the input field: the edit handler writes back either an
// accepted address or an empty text, so Proceed has to test for emptiness alone. The edit
// subscription lives from enable to disable.
void UpiAddController::ResetFields() {
  if (engine::ui::InputField* field = InputFieldUpi.Get()) {
    field->SetText("", engine::ui::Notify::No);
  }
  SetActive(Loader, false);
  SetInteractable(BtnProceed, true);
}

void UpiAddController::OnEnable() {
  Owner().SetAsLastSibling();
  ListenToClose();
  Listen(BtnProceed, &UpiAddController::Proceed);
  if (engine::ui::InputField* field = InputFieldUpi.Get()) {
    upiEdited_ = field->onEndEdit.Subscribe(engine::BindWeak(this, &UpiAddController::OnUpiEdited));
  }
}

void UpiAddController::OnDialogDisabled() {
  upiEdited_.Unsubscribe();
}

void UpiAddController::OnUpiEdited(const std::string& text) {
  std::string upi = text;
  // Inner blanks go as well as outer ones: "na me@bank" becomes "name@bank" before it is checked.
  upi.erase(std::remove(upi.begin(), upi.end(), ' '), upi.end());
  if (!ApplicationManager::IsValidUpi(upi)) {
    dialogs::ShowToast("Invalid UPI No!");
    upi.clear();
  }
  InputFieldUpi.Get()->SetText(upi, engine::ui::Notify::No);
}

void UpiAddController::Proceed() {
  PlayButtonClick();
  const std::string upi = InputFieldUpi.Get() ? InputFieldUpi.Get()->GetText() : "";
  if (upi.empty()) {
    dialogs::ShowToast("Please enter UPI No!");
    return;
  }
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // Without a controller or a stored profile there is nobody to send for: the tap ends here
  // without a toast.
  if (rpc == nullptr || !profile) {
    return;
  }
  const UpiRequest request{
      .vpa = upi, .name = profile->Name.value_or(""), .userId = profile->UserId, .guid = profile->Guid};
  // The request is captured by value and the controller by Ref, so the callable needs none of this
  // method's locals; a controller gone by then means no call.
  Post([rpc = engine::Ref<RpcController>(rpc), request](Success success, Failure failure) {
    if (RpcController* live = rpc.Get()) {
      live->UpiVerificationApi(std::move(success), std::move(failure), request);
    }
  });
}

UpiAddController& BuildUpiAddDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "UpiAddDialog", .title = true, .titleText = "Add UPI", .closeButton = true});
  auto& dialog = frame.Add<UpiAddController>();
  dialog.BtnClose = frame.close;
  dialog.InputFieldUpi =
      ui::AddInputRow(frame.body, {.name = "Upi", .fieldName = "InputFieldUpi", .placeholder = "name@bank"})
          .field;
  dialog.Loader = frame.body.AddText("Loader", ui::kTheme.small, "Please wait...");
  dialog.BtnProceed = frame.body.AddButton("BtnProceed", "Proceed", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
