// SPDX-License-Identifier: MIT
// The PIN change: the current PIN, the new one and the new one again, each masked (Password fields). It
// slides in from the left and out.
//
//   InitDialog(IsMandatory)  opens; mandatory makes BtnOff not interactable and hides BtnClose, otherwise
//                            both close it.
//   ChangePin()              BtnOk: each field is taken without surrounding blanks, and the first check
//                            that fails is a toast: a field empty (blanks alone count as empty) "All fields
//                            are mandatory!"; a new PIN not exactly 6 characters "Pin must be of 6
//                            characters.!"; the two new PINs differing "Password didn't match!". Otherwise
//                            "pinchange" goes out with the stored profile's UserId and the trimmed PINs.
//   OnResponseChangePassword the success: "Password changes successfully!" and the dialog closes (the
//                            dispatcher has stored the new PIN in the saved login). A refusal is the
//                            dispatcher's toast of the server's message, the dialog stays open.
//
//   ChangePasswordDialog   this component
//     BtnOff               a tap beside the panel
//     MainPanel            TxtTitle, CurrentPin, NewPin, ReenterNewPin (input rows: InputFieldCurrentPin,
//                          InputFieldNewPin, InputFieldReenterNewPin), BtnOk, BtnClose in its corner
//   OnDialogDisabled empties the three fields.
#pragma once

#include "core/models/AccountModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class ChangePasswordDialogController final : public ui::DialogController<ChangePasswordDialogController> {
 public:
  static constexpr int kPinLength = 6;

  engine::Ref<engine::ui::InputField> InputFieldCurrentPin;
  engine::Ref<engine::ui::InputField> InputFieldNewPin;
  engine::Ref<engine::ui::InputField> InputFieldReenterNewPin;
  engine::Ref<engine::ui::Button> BtnOk;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnOff;

  void InitDialog(bool IsMandatory);
  void HideDialog();
  void ChangePin();
  void OnResponseChangePassword(const ChangePinResModel& reply);

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
};

// "ChangePasswordDialog" under `parent`, inactive, laid out as the header says.
ChangePasswordDialogController& BuildChangePasswordDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
