// SPDX-License-Identifier: MIT
// Registers the player's UPI address with the back office ("api/upiverification"). The address is
// checked when its editing ends: blanks go, and a text that is no UPI address is refused and emptied.
// The form post and its endings are AccountFormDialog's.
#pragma once

#include "account/AccountFormDialog.h"
#include "engine/ui/InputField.h"

namespace ludo {

class UpiAddController final : public AccountFormDialog<UpiAddController> {
 public:
  engine::Ref<engine::ui::InputField> InputFieldUpi;

  void ResetFields();

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnUpiEdited(const std::string& text);
  void Proceed();

  engine::Subscription upiEdited_;
};

// "UpiAddDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "Upi" (the field "InputFieldUpi"),
// "Loader", "BtnProceed" and "BtnClose".
UpiAddController& BuildUpiAddDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
