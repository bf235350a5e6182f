// SPDX-License-Identifier: MIT
// The player card of a seat at an online or private table: the seat's picture, name with user id and
// coins, its statistics from the seat's HUD data, and one button per emoji to throw at that seat. An emoji
// button calls OnClickEmoji with (its emoji, emojiCost) and closes the card; BtnClose and BtnOff close it.
// Every button plays BUTTON_CLICK first. Names are plain text (a peer's "<b>" is shown, not obeyed). It
// pops open and closed.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "match/MatchEventModels.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class EmojiItem;
class LPlayerController;

class PlayerHudDialogController final : public ui::DialogController<PlayerHudDialogController> {
 public:
  // What one emoji costs; the server charges, this is what the card asks of the player's coins.
  static constexpr int kEmojiCost = 1;

  engine::Ref<engine::ui::Text> txtName;
  engine::Ref<engine::ui::Text> txtCoin;
  engine::Ref<engine::ui::Text> txtEmojiCost;
  engine::Ref<engine::ui::Text> txtTotalEarningValue;
  engine::Ref<engine::ui::Text> txtWinRateValue;
  engine::Ref<engine::ui::Text> txt2PlayerWinValue;
  engine::Ref<engine::ui::Text> txt4PlayerWinValue;
  engine::Ref<engine::ui::Text> txtPrivateTableWin;
  engine::Ref<engine::ui::Image> ImgProfilePic;
  // One a member of Emoji, in its order.
  std::vector<engine::Ref<EmojiItem>> emojiItems;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnOff;
  int emojiCost = kEmojiCost;
  std::function<void(Emoji, int)> OnClickEmoji;

  // Shows the card for `player`. Without HUD data the statistics keep what they showed.
  void InitDialog(LPlayerController& player, std::function<void(Emoji, int)> onClickEmoji);
  void SetActive(bool value);

 private:
  void OnEnable() override;
  void Hide();
};

// "PlayerHudDialog" under `parent`, inactive: "MainPanel" with "PictureFrame" holding "ImgProfilePic",
// "txtName", the rows of "Stats" (each a label and its value, "txtCoin" first), "txtEmojiCost", "Emojis"
// (cells "Emoji0".."Emoji9", each holding its "EmojiItem" button) and "BtnClose"; "BtnOff" around the panel.
PlayerHudDialogController& BuildPlayerHudDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
