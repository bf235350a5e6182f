// SPDX-License-Identifier: MIT
// Registers the player's bank account with the back office ("api/bankverification"): holder's name,
// account number twice (blanks dropped as typed) and IFSC (upper-cased and checked when its editing
// ends). The form post and its endings are AccountFormDialog's.
#pragma once

#include "account/AccountFormDialog.h"
#include "engine/ui/InputField.h"

namespace ludo {

class BankAccAddController final : public AccountFormDialog<BankAccAddController> {
 public:
  engine::Ref<engine::ui::InputField> InputFieldAccountName;
  engine::Ref<engine::ui::InputField> InputFieldAccountNumber;
  engine::Ref<engine::ui::InputField> InputFieldConfirmAccountNumber;
  engine::Ref<engine::ui::InputField> InputFieldIFSC;

  // Empties the four fields.
  void ResetField();
  void ResetFields() { ResetField(); }

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnIfscEdited(const std::string& text);
  void Proceed();

  engine::Subscription ifscEdited_;
};

// "BankAccAddDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", the rows "AccountName",
// "AccountNumber", "ConfirmAccountNumber" and "Ifsc" (fields InputFieldAccountName ... InputFieldIFSC),
// "Loader", "BtnProceed" and "BtnClose".
BankAccAddController& BuildBankAccAddDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
