// SPDX-License-Identifier: MIT
#include "match/menu/HelpDialogController.h"

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/device/AddImage.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/FileUploader.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/base/Log.h"
#include "engine/device/GalleryPicker.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"

namespace ludo {

// Collects a player's issue report and hands it to the uploader. InitDialog stores the game id and
// opens the form; OnEnable then refills the categories and connects the controls. The picker
// answers through OnPicked, which keeps the path in filePath until Submit reads it together with
// the fields and the stored profile. The id and the path are members, so they outlast a closing of
// the form.
void HelpDialogController::InitDialog(std::string_view id) {
  gameId = std::string(id);
  Open(AnimationStyle::LeftSlide);
}

void HelpDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void HelpDialogController::OnEnable() {
  const auto hide = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, hide);
  Listen(BtnClose, hide);
  // The event belongs to the field itself, so the Ref must be resolved before there is anything to
  // listen to.
  if (engine::ui::InputField* email = InputFieldEmail.Get()) {
    ListenTo(email->onEndEdit, &HelpDialogController::OnEmailEnd);
  }
  if (engine::ui::Dropdown* dropdown = DropdownIssueCategory.Get()) {
    // Without the clearing, a second opening would list the four categories twice, and a choice
    // such as index 5 would lie past the end of `options` in Submit.
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
  }
  Listen(BtnAttachFile, &HelpDialogController::AttachFile);
  Listen(BtnSubmit, &HelpDialogController::Submit);
}

void HelpDialogController::OnEmailEnd(const std::string& email) {
  // Only a hint: the text stays in the field and nothing is blocked.
  if (!ApplicationManager::IsValidEmail(email)) {
    dialogs::ShowToast(kInvalidEmail);
  }
}

void HelpDialogController::AttachFile() {
  PlayButtonClick();
  engine::device::GalleryPicker& picker = engine::device::GalleryPicker::Current();
  // Before Show: a picker may hand the file on at once.
  ListenTo(picker.Picked, &HelpDialogController::OnPicked);
  picker.Show(AddImage::kPickerTitle, AddImage::kPickedFileName, AddImage::kPickerMaximumSize);
}

// Nothing is uploaded yet. A second pick replaces the first, so one report carries one file.
void HelpDialogController::OnPicked(const std::string& path) {
  filePath = path;
  SetCaption(BtnAttachFile, path);
}

void HelpDialogController::Submit() {
  PlayButtonClick();
  const engine::ui::InputField* email = InputFieldEmail.Get();
  // An absent field counts as an empty one; the form stays as it is and no message is shown.
  if (email == nullptr || email->GetText().empty()) {
    return;
  }
  FileUploader* uploader = FileUploader::Instance.Get();
  if (uploader == nullptr) {
    engine::LogError("HelpDialog: no uploader; the issue is not sent");
    return;
  }
  const engine::ui::Dropdown* dropdown = DropdownIssueCategory.Get();
  // A negative Value() would turn into a huge unsigned number here, fail the `chosen <
  // options.size()` test below and so select the first category. An absent drop-down gives 0, the
  // same entry.
  const std::size_t chosen = dropdown != nullptr ? static_cast<std::size_t>(dropdown->Value()) : 0;
  const engine::ui::InputField* issue = InputFieldIssue.Get();
  // filePath is passed on even when it is empty because no picture was picked. With no stored
  // profile the UserId comes from a default model. The fallback to options.front() needs `options`
  // to hold at least one entry.
  uploader->UploadFile(
      filePath, email->GetText(),
      engine::json::AsString(PreferenceManager::GetUserProfile().value_or(UserProfileModel{}).UserId), gameId,
      chosen < options.size() ? options[chosen] : options.front(), issue != nullptr ? issue->GetText() : "");
}

HelpDialogController& BuildHelpDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "HelpDialog", .title = true, .titleText = "Help", .closeButton = true, .offButton = true});
  auto& dialog = frame.Add<HelpDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.InputFieldEmail =
      ui::AddInputRow(frame.body, {.name = "Email",
                                   .fieldName = "InputFieldEmail",
                                   .placeholder = "Your e-mail",
                                   .contentType = engine::ui::InputField::ContentType::EmailAddress})
          .field;
  // Built from the dialog's own `options`, the list that Submit later indexes with the drop-down's
  // value, so both must keep the same order.
  dialog.DropdownIssueCategory = ui::AddDropdownRow(frame.body, "Category", {}, dialog.options);
  dialog.InputFieldIssue =
      ui::AddInputRow(frame.body,
                      {.name = "Issue", .fieldName = "InputFieldIssue", .placeholder = "What happened?"})
          .field;
  // As wide as the rows: it shows the picked file's path.
  dialog.BtnAttachFile =
      frame.body.AddButton("BtnAttachFile", HelpDialogController::kAttachCaption, ui::kTheme.formRow);
  dialog.BtnSubmit = frame.body.AddButton("BtnSubmit", "Submit", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
