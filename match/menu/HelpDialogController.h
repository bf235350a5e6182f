// SPDX-License-Identifier: MIT
// The issue form: the player's e-mail, an issue category, a description and a picture from the gallery,
// uploaded for support with the game it is about. It slides in from the left and out again, and stays
// open after a submit. filePath and gameId stay from one opening to the next.
//
// InitDialog(gameId) keeps the game id and opens the form; whatever opens it (a help button of the match)
// passes the game's id, the hand id in a match.
// On each opening the categories are put into the drop-down afresh (never added to the old ones).
// The e-mail field's end of editing toasts "Invalid Email Id" for a text that is no e-mail address.
// BtnAttachFile opens the gallery picker; the picked file's path goes to filePath and to the button's
// caption.
// BtnSubmit: nothing while the e-mail field is empty (an address that is not valid is not stopped here);
// otherwise one FileUploader::UploadFile(filePath, e-mail, the stored profile's UserId, gameId, the chosen
// category's text, the description). Every button plays BUTTON_CLICK first.
//
//   HelpDialog              this component
//     BtnOff                a tap beside the panel closes it
//     MainPanel             TxtTitle, Email (InputFieldEmail), Category (Dropdown), Issue
//                           (InputFieldIssue), BtnAttachFile, BtnSubmit, BtnClose in its corner
//
// Lifecycle:
//   OnEnable   refills the drop-down; listens to the buttons, the e-mail field and (once asked) the
//              picker until it is disabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class HelpDialogController final : public ui::DialogController<HelpDialogController> {
 public:
  static constexpr std::string_view kInvalidEmail = "Invalid Email Id";
  static constexpr std::string_view kAttachCaption = "Attach File";

  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnSubmit;
  engine::Ref<engine::ui::Button> BtnAttachFile;
  engine::Ref<engine::ui::InputField> InputFieldEmail;
  engine::Ref<engine::ui::InputField> InputFieldIssue;
  engine::Ref<engine::ui::Dropdown> DropdownIssueCategory;
  std::string filePath;
  std::string gameId;
  // The issue categories, in the drop-down's order.
  std::vector<std::string> options{"Select your issue", "1. Game is slow.", "2. Game stucked in middle.",
                                   "3. Not able to play."};

  void InitDialog(std::string_view gameId);
  void HideDialog();
  void Submit();

 private:
  void OnEnable() override;
  void OnEmailEnd(const std::string& email);
  void AttachFile();
  void OnPicked(const std::string& path);
};

// "HelpDialog" under `parent`, inactive, laid out as the header says.
HelpDialogController& BuildHelpDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
