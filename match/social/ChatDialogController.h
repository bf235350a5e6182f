// SPDX-License-Identifier: MIT
// The chat of a match: preset lines and a field for a line of one's own. A preset's button sends the text
// of its label; BtnSend sends the field's text unless it is empty or only white space (then nothing
// happens and the dialog stays). Sending runs OnClickSend with the line, clears the field and closes the
// dialog. BtnClose and BtnOff close it. Every button plays BUTTON_CLICK first. It pops open and closed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class InputField;
class RectTransform;
}  // namespace engine::ui

namespace ludo {

class ChatDialogController final : public ui::DialogController<ChatDialogController> {
 public:
  // The preset lines, in the dialog's order.
  static constexpr std::string_view kPresetLines[] = {"Hello!", "Good luck!", "Well played!", "Hurry up!",
                                                      "Oops!",  "Nice move!", "Thank you!",   "Bye!"};
  static constexpr int kCharacterLimit = 60;

  std::vector<engine::Ref<engine::ui::Button>> chatItems;
  engine::Ref<engine::ui::InputField> inputChat;
  engine::Ref<engine::ui::Button> BtnSend;
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  std::function<void(const std::string&)> OnClickSend;

  // Shows the dialog with an empty field; `onClickSend` replaces the last one.
  void InitDialog(std::function<void(const std::string&)> onClickSend);
  void OnSendMessage(const std::string& message);
  void SetActive(bool value);

 private:
  void OnEnable() override;
  void SendTyped();
  void Hide();
};

// "ChatDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "ChatItems" (one "ChatItem{n}" button
// a preset line, its label in "Caption"), the field row "InputRow" holding "inputChat", "BtnSend", and
// "BtnClose"; "BtnOff" around the panel.
ChatDialogController& BuildChatDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
