// SPDX-License-Identifier: MIT
#include "match/social/ChatDialogController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/AudioManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

// Two preset lines a row, each as wide as half the panel.
constexpr engine::Vector2 kPresetButton{400, 110};
// Eight preset lines in two columns make four rows.
constexpr int kPresetColumns = 2;

// An empty text counts as blank, since all_of is true for an empty range. The unsigned char
// parameter is needed because isspace is undefined for negative values, which the bytes of
// non-ASCII text can have where char is signed.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Read at the click, so the line sent is the one the button shows then. A button that is gone or
// has no label yields an empty string, which is still sent, as only typed text is tested for
// blanks.
std::string CaptionOf(const engine::Ref<engine::ui::Button>& button) {
  engine::ui::Button* alive = button.Get();
  engine::ui::Text* caption =
      alive != nullptr ? alive->Owner().GetComponentInChildren<engine::ui::Text>() : nullptr;
  return caption != nullptr ? caption->text : std::string();
}

}  // namespace

void ChatDialogController::InitDialog(std::function<void(const std::string&)> onClickSend) {
  OnClickSend = std::move(onClickSend);
  if (engine::ui::InputField* field = inputChat.Get()) {
    field->SetText("", engine::ui::Notify::No);
  }
  SetActive(true);
}

void ChatDialogController::OnSendMessage(const std::string& message) {
  // The callback runs before the field is cleared, because SendTyped passes the field's text and a
  // message referring to it would be emptied by the clear. Without a callback the dialog still
  // clears and closes.
  if (OnClickSend) {
    OnClickSend(message);
  }
  if (engine::ui::InputField* field = inputChat.Get()) {
    field->SetText("", engine::ui::Notify::No);
  }
  SetActive(false);
}

void ChatDialogController::SetActive(bool value) {
  if (value) {
    Open(AnimationStyle::Pop);
  } else {
    Close(AnimationStyle::Pop);
  }
}

void ChatDialogController::OnEnable() {
  for (const engine::Ref<engine::ui::Button>& item : chatItems) {
    // The handler holds its own copy of the reference, so it does not depend on the vector's
    // storage, which may move when chatItems grows.
    Listen(item, [this, item] {
      PlayButtonClick();
      OnSendMessage(CaptionOf(item));
    });
  }
  Listen(BtnSend, &ChatDialogController::SendTyped);
  Listen(BtnClose, &ChatDialogController::Hide);
  Listen(BtnOff, &ChatDialogController::Hide);
}

void ChatDialogController::SendTyped() {
  PlayButtonClick();
  // The click has already sounded, so a tap on blank text is heard although nothing is sent. Other
  // text goes out untrimmed, with its outer spaces.
  const engine::ui::InputField* field = inputChat.Get();
  if (field == nullptr || IsBlank(field->GetText())) {
    return;
  }
  OnSendMessage(field->GetText());
}

void ChatDialogController::Hide() {
  PlayButtonClick();
  SetActive(false);
}

ChatDialogController& BuildChatDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "ChatDialog", .title = true, .titleText = "Chat", .closeButton = true, .offButton = true});
  auto& dialog = frame.Add<ChatDialogController>();
  ui::Grid presets = frame.body.AddGrid("ChatItems", kPresetButton, kPresetColumns,
                                        {ui::kTheme.spacing, ui::kTheme.spacing});
  int index = 0;
  for (const std::string_view line : ChatDialogController::kPresetLines) {
    // Filled while the dialog is inactive, because OnEnable walks chatItems to attach the
    // handlers; a button added after that has none until the next enable.
    dialog.chatItems.push_back(presets.AddButton("ChatItem" + std::to_string(index++), line, kPresetButton));
  }
  ui::InputRow input = ui::AddInputRow(frame.body, {.name = "InputRow",
                                                    .fieldName = "inputChat",
                                                    .placeholder = "Type a message",
                                                    .characterLimit = ChatDialogController::kCharacterLimit});
  dialog.inputChat = input.field;
  dialog.BtnSend = frame.body.AddButton("BtnSend", "Send");
  // The frame supplies these two because closeButton and offButton were requested above; both lead
  // to Hide.
  dialog.BtnClose = frame.close;
  dialog.BtnOff = frame.off;
  return dialog;
}

}  // namespace ludo
