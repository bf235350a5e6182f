// SPDX-License-Identifier: MIT
// A chat bubble at a corner of the board: the sender's line on the bubble's picture. The line is plain
// text: what a peer typed is shown as typed, tags and all, never styled by them. ShowMessage shows the
// bubble, which destroys itself 4 s of real time later, whatever the game's time scale.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class ChatPanelItem final : public engine::Component {
 public:
  static constexpr std::string_view kHide = "HideChatBubble";
  static constexpr double kShowSeconds = 4;

  engine::Ref<engine::ui::Text> TxtMessage;
  engine::Ref<engine::ui::Image> imgChatBg;

  void ShowMessage(std::string_view message);
};

// "ChatPanelItem" under `parent`, inactive: the bubble "imgChatBg" with "TxtMessage" on it.
ChatPanelItem& BuildChatPanelItem(engine::ui::RectTransform& parent);

}  // namespace ludo
