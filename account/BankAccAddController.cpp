// SPDX-License-Identifier: MIT
#include "account/BankAccAddController.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/json/Ascii.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// Collects a bank account in four fields, checks them and posts them for verification. Text is
// cleaned on the way in: blanks leave the two number fields as they change, and the IFSC is
// normalised when its editing ends. Proceed therefore only looks for empty fields and for numbers
// that differ, then hands the request to the base's Post, which owns the busy state and both
// endings. The listeners are set up at each enabling, so the builder must have filled the
// references before the dialog first opens.
std::string TextOf(const engine::Ref<engine::ui::InputField>& field) {
  return field.Get() ? field.Get()->GetText() : "";
}

// Writes without notifying: DropBlanks and OnIfscEdited run from the fields' own events, and a
// notifying write could call them again.
void Write(const engine::Ref<engine::ui::InputField>& field, std::string_view text) {
  if (engine::ui::InputField* alive = field.Get()) {
    alive->SetText(text, engine::ui::Notify::No);
  }
}

// An account number as typed, every blank dropped.
void DropBlanks(const engine::Ref<engine::ui::InputField>& field) {
  // Example: "12 34 5" becomes "12345". The field is rewritten only when a blank was found, so
  // ordinary typing is left alone.
  std::string text = TextOf(field);
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  if (std::any_of(text.begin(), text.end(), blank)) {
    text.erase(std::remove_if(text.begin(), text.end(), blank), text.end());
    Write(field, text);
  }
}

}  // namespace

// Runs through ResetFields before each opening. Besides the texts it restores the idle state,
// Loader hidden and Proceed tappable, so that a post begun in an earlier opening leaves no trace.
void BankAccAddController::ResetField() {
  for (const auto* field :
       {&InputFieldAccountName, &InputFieldAccountNumber, &InputFieldConfirmAccountNumber, &InputFieldIFSC}) {
    Write(*field, "");
  }
  SetActive(Loader, false);
  SetInteractable(BtnProceed, true);
}

void BankAccAddController::OnEnable() {
  Owner().SetAsLastSibling();
  ListenToClose();
  Listen(BtnProceed, &BankAccAddController::Proceed);
  Listen(InputFieldAccountNumber, [this](const std::string&) { DropBlanks(InputFieldAccountNumber); });
  Listen(InputFieldConfirmAccountNumber,
         [this](const std::string&) { DropBlanks(InputFieldConfirmAccountNumber); });
  // The end of editing is subscribed to directly, so the subscription is kept in a member and
  // dropped in OnDialogDisabled.
  if (engine::ui::InputField* field = InputFieldIFSC.Get()) {
    ifscEdited_ = field->onEndEdit.Subscribe(engine::BindWeak(this, &BankAccAddController::OnIfscEdited));
  }
}

void BankAccAddController::OnDialogDisabled() {
  ifscEdited_.Unsubscribe();
}

// Trims and upper-cases first, then checks: " abcd0123456 " is written back as "ABCD0123456".
// Empty text fails the pattern too and gets the same toast.
void BankAccAddController::OnIfscEdited(const std::string& text) {
  std::string ifsc(engine::json::TrimBlanks(text));
  // The lambda takes unsigned char because std::toupper is undefined for negative char values.
  std::transform(ifsc.begin(), ifsc.end(), ifsc.begin(), [](unsigned char c) { return std::toupper(c); });
  // Four letters, a zero, then six letters or digits, 11 characters in all: "ABCD0123456" passes,
  // "ABCD1123456" fails on its fifth character. Static, so the pattern is compiled once.
  static const std::regex kIfsc("^[A-Z]{4}0[A-Z0-9]{6}$", std::regex::icase);
  if (!std::regex_match(ifsc, kIfsc)) {
    dialogs::ShowToast("Invalid Ifsc code!");
    // An invalid code is emptied rather than left standing, so Proceed's check for empty fields
    // stops the form later.
    ifsc.clear();
  }
  Write(InputFieldIFSC, ifsc);
}

void BankAccAddController::Proceed() {
  PlayButtonClick();
  const std::string name = TextOf(InputFieldAccountName);
  const std::string number = TextOf(InputFieldAccountNumber);
  const std::string confirm = TextOf(InputFieldConfirmAccountNumber);
  const std::string ifsc = TextOf(InputFieldIFSC);
  if (name.empty() || number.empty() || confirm.empty() || ifsc.empty()) {
    dialogs::ShowToast("All fields are mandatory!");
    return;
  }
  // Compared as text, not as numbers, so leading zeros count: "0123" and "123" do not match.
  if (number != confirm) {
    dialogs::ShowToast("Account No mismatch!");
    return;
  }
  // Without the RPC controller or a stored profile it returns before Post, so Loader is not shown
  // and Proceed stays tappable.
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (rpc == nullptr || !profile) {
    return;
  }
  const BvRequest request{.userId = profile->UserId,
                          .guid = profile->Guid,
                          .name = name,
                          .phone = profile->MobNo,
                          .accountNo = number,
                          .ifscCode = ifsc};
  // The request is captured by value and the controller weakly. Both callbacks must be passed on,
  // since only they hide Loader and make Proceed tappable again.
  Post([rpc = engine::Ref<RpcController>(rpc), request](Success success, Failure failure) {
    if (RpcController* live = rpc.Get()) {
      live->BankAccountVerificationApi(std::move(success), std::move(failure), request);
    }
  });
}

// The dialog stays inactive while its references are filled; OnEnable reads them when it opens.
// Both number rows take the same content type and the limit of 18 characters, so that what fits
// one fits the other.
BankAccAddController& BuildBankAccAddDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "BankAccAddDialog", .title = true, .titleText = "Add Bank Account", .closeButton = true});
  auto& dialog = frame.Add<BankAccAddController>();
  dialog.BtnClose = frame.close;
  using Type = engine::ui::InputField::ContentType;
  dialog.InputFieldAccountName = ui::AddInputRow(frame.body, {.name = "AccountName",
                                                              .fieldName = "InputFieldAccountName",
                                                              .placeholder = "Account holder's name",
                                                              .contentType = Type::Name})
                                     .field;
  dialog.InputFieldAccountNumber = ui::AddInputRow(frame.body, {.name = "AccountNumber",
                                                                .fieldName = "InputFieldAccountNumber",
                                                                .placeholder = "Account number",
                                                                .contentType = Type::IntegerNumber,
                                                                .characterLimit = 18})
                                       .field;
  dialog.InputFieldConfirmAccountNumber =
      ui::AddInputRow(frame.body, {.name = "ConfirmAccountNumber",
                                   .fieldName = "InputFieldConfirmAccountNumber",
                                   .placeholder = "Confirm account number",
                                   .contentType = Type::IntegerNumber,
                                   .characterLimit = 18})
          .field;
  dialog.InputFieldIFSC =
      ui::AddInputRow(frame.body, {.name = "Ifsc", .fieldName = "InputFieldIFSC", .placeholder = "IFSC"})
          .field;
  dialog.Loader = frame.body.AddText("Loader", ui::kTheme.small, "Please wait...");
  dialog.BtnProceed = frame.body.AddButton("BtnProceed", "Proceed", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
