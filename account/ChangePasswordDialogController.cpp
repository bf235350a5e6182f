// SPDX-License-Identifier: MIT
#include "account/ChangePasswordDialogController.h"

#include <string>
#include <string_view>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/json/Ascii.h"
#include "net/RpcController.h"

namespace ludo {
namespace {

// Lets the player change the PIN: three masked fields are checked locally, then sent to the server
// with the stored user's id. Opening decides whether the player may leave without a change, and
// enabling wires the buttons. A tap on OK reads trimmed copies of the fields, and the first failed
// check ends the attempt with a toast. A successful reply closes the dialog, and closing by
// whatever route empties the fields.
std::string Trimmed(const engine::Ref<engine::ui::InputField>& field) {
  const engine::ui::InputField* alive = field.Get();
  return alive != nullptr ? std::string(engine::json::TrimBlanks(alive->GetText())) : std::string();
}

void Empty(const engine::Ref<engine::ui::InputField>& field) {
  if (engine::ui::InputField* alive = field.Get()) {
    alive->SetText("");
  }
}

// Shared by the three rows so that each gets the Password content type; a PIN row added without it
// would show its digits.
ui::InputRow AddPinRow(ui::Layout& body, std::string name, std::string fieldName, std::string_view hint) {
  return ui::AddInputRow(body, {.name = std::move(name),
                                .fieldName = std::move(fieldName),
                                .placeholder = hint,
                                .contentType = engine::ui::InputField::ContentType::Password});
}

}  // namespace

// Blocks only the player's two ways out. HideDialog does not look at the flag, so a successful
// change still closes a mandatory dialog. Both buttons are set at each opening, so a mandatory
// opening does not carry over to the next.
void ChangePasswordDialogController::InitDialog(bool IsMandatory) {
  if (engine::ui::Button* off = BtnOff.Get()) {
    off->SetInteractable(!IsMandatory);
  }
  SetActive(BtnClose, !IsMandatory);
  Open(AnimationStyle::LeftSlide);
}

void ChangePasswordDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void ChangePasswordDialogController::OnEnable() {
  // Moves to the end of the canvas's children to be drawn over the settings dialog, which is built
  // after this one.
  Owner().SetAsLastSibling();
  const auto hide = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, hide);
  Listen(BtnClose, hide);
  Listen(BtnOk, [this] {
    PlayButtonClick();
    ChangePin();
  });
}

void ChangePasswordDialogController::ChangePin() {
  const std::string current = Trimmed(InputFieldCurrentPin);
  const std::string pin = Trimmed(InputFieldNewPin);
  const std::string again = Trimmed(InputFieldReenterNewPin);
  // Checked on the trimmed PINs: the server gets them trimmed, so a blank must not pass for a digit.
  if (current.empty() || pin.empty() || again.empty()) {
    dialogs::ShowToast("All fields are mandatory!");
    return;
  }
  // Only the new PIN's length is checked; the current one is left to the server. Example: " 12345
  // " is trimmed to five characters and refused. The toast spells out the 6 itself, so change it
  // together with kPinLength.
  if (pin.size() != kPinLength) {
    dialogs::ShowToast("Pin must be of 6 characters.!");
    return;
  }
  if (pin != again) {
    dialogs::ShowToast("Password didn't match!");
    return;
  }
  RpcController* rpc = RpcController::Instance.Get();
  if (rpc == nullptr) {
    return;
  }
  ChangePinReqModel request;
  request.UserId = PreferenceManager::GetUserProfile().value_or(UserProfileModel{}).UserId;
  request.CurrentPin = current;
  request.NewPin = pin;
  // The reply can arrive after the dialog is gone, so the callback is bound weakly instead of
  // capturing this.
  rpc->ChangePassword(request,
                      engine::BindWeak(this, &ChangePasswordDialogController::OnResponseChangePassword));
}

void ChangePasswordDialogController::OnResponseChangePassword(const ChangePinResModel& /*reply*/) {
  dialogs::ShowToast("Password changes successfully!");
  HideDialog();
}

// Keeps typed PINs from surviving a closing: the next opening starts with empty fields, after a
// success as well as after a cancel.
void ChangePasswordDialogController::OnDialogDisabled() {
  Empty(InputFieldCurrentPin);
  Empty(InputFieldNewPin);
  Empty(InputFieldReenterNewPin);
}

// Asks the frame for an off button as well as a close button, because InitDialog switches both
// according to IsMandatory.
ChangePasswordDialogController& BuildChangePasswordDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "ChangePasswordDialog",
                                                        .title = true,
                                                        .titleText = "Change PIN",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<ChangePasswordDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.InputFieldCurrentPin =
      AddPinRow(frame.body, "CurrentPin", "InputFieldCurrentPin", "Current PIN").field;
  dialog.InputFieldNewPin = AddPinRow(frame.body, "NewPin", "InputFieldNewPin", "New PIN").field;
  dialog.InputFieldReenterNewPin =
      AddPinRow(frame.body, "ReenterNewPin", "InputFieldReenterNewPin", "Re-enter new PIN").field;
  dialog.BtnOk = frame.body.AddButton("BtnOk", "OK");
  return dialog;
}

}  // namespace ludo
