// SPDX-License-Identifier: MIT
#include "match/social/ChatPanelItem.h"

#include <string>

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

constexpr std::string_view kBubbleSprite = "GamePlay/chat_bubble";
// Room for two lines of a preset or a short typed message over a corner's yard.
constexpr engine::Vector2 kBubbleSize{420, 150};
constexpr engine::Vector2 kTextInset{30, 18};
constexpr int kFontSize = 32;
constexpr int kMinFontSize = 18;
constexpr engine::Color kTextColor{0.1f, 0.1f, 0.15f, 1};

}  // namespace

void ChatPanelItem::ShowMessage(std::string_view message) {
  SetText(TxtMessage, message);
  Owner().SetActive(true);
  // Real time: a bubble reads the same however fast the board plays.
  Invoke(
      kHide, kShowSeconds, [this] { Owner().Destroy(); }, engine::TimeSource::Real);
}

ChatPanelItem& BuildChatPanelItem(engine::ui::RectTransform& parent) {
  engine::ui::Image& bubble = AddImage(parent, "ChatPanelItem", kBubbleSprite, {0, 0}, kBubbleSize);
  bubble.raycastTarget = false;
  engine::ui::Text& text = AddText(bubble.Transform(), "TxtMessage", {0, 0}, kBubbleSize, kFontSize);
  Stretch(text.Transform(), kTextInset);
  text.color = kTextColor;
  // A peer's line is shown as typed: "<size=300>" is text, not an order.
  text.supportRichText = false;
  // A long typed line shrinks to fit the bubble rather than run off it.
  text.resizeTextForBestFit = true;
  text.resizeTextMinSize = kMinFontSize;
  text.resizeTextMaxSize = kFontSize;
  auto& item = bubble.Owner().AddComponent<ChatPanelItem>();
  item.TxtMessage = engine::Ref<engine::ui::Text>(&text);
  item.imgChatBg = engine::Ref<engine::ui::Image>(&bubble);
  bubble.Owner().SetActive(false);
  return item;
}

}  // namespace ludo
