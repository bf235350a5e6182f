// SPDX-License-Identifier: MIT
#include "match/social/PlayerHudDialogController.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/quillet/Extensions.h"
#include "core/ui/DialogFrame.h"
#include "engine/json/Enum.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/seats/LPlayerController.h"
#include "match/social/EmojiItem.h"

namespace ludo {
namespace {

// Fills a pop-up card from a seat's player and turns presses on its emoji buttons into a callback.
// BuildPlayerHudDialog creates the widgets and stores references to them; OnEnable connects the
// buttons; InitDialog opens the card and writes the player's values. OnClickEmoji and emojiCost
// are read at the moment of a press, so one set of buttons serves whichever player the card was
// last opened for.
constexpr std::string_view kPictureFrame = "GamePlay/card_frame";
// The picture inside the frame's ring.
constexpr engine::Vector2 kPictureInset{26, 26};
// The builder casts 0 to 9 to Emoji, so this count has to follow the enum: with a smaller one the
// last members get no button.
constexpr int kEmojiCount = 10;
constexpr int kEmojiColumns = 5;
// Five columns take 5 * 140 + 4 * 24 = 796 in width, and the ten cells make two rows, 2 * 140 + 24
// = 304 high.
constexpr engine::Vector2 kEmojiCell{140, 140};
constexpr engine::Vector2 kEmojiSpacing{24, 24};

// Returns the value's text, since the label never changes. The name "txtCoin" gives "txtCoinRow",
// "txtCoinLabel" and "txtCoin"; it is moved from only in the last use.
engine::Ref<engine::ui::Text> AddStat(ui::Column& stats, std::string name, std::string_view label) {
  ui::Row row = stats.AddRow(name + "Row");
  row.AddText(name + "Label", ui::kTheme.body, label);
  return row.AddText(std::move(name), ui::kTheme.heading);
}

// Only 1 takes the singular: 1 gives "Each emoji costs 1 coin", 0 and 2 give "coins".
std::string CostLine(int cost) {
  return "Each emoji costs " + std::to_string(cost) + (cost == 1 ? " coin" : " coins");
}

}  // namespace

void PlayerHudDialogController::InitDialog(LPlayerController& player,
                                           std::function<void(Emoji, int)> onClickEmoji) {
  SetActive(true);
  // In time although the card is already opening: the listeners look at this field only when a
  // button is pressed.
  OnClickEmoji = std::move(onClickEmoji);
  if (engine::ui::Image* picture = ImgProfilePic.Get()) {
    picture->sprite = player.ProfilePic();
  }
  SetText(txtName, player.Name() + " (" + player.UserId() + ")");
  SetText(txtCoin, Quillet::Extensions::ToNumberFormat(player.Coins(), false));
  SetText(txtEmojiCost, CostLine(emojiCost));
  if (player.HasHudData()) {
    const HudDataModel hud = player.GetHudData();
    SetText(txtTotalEarningValue, engine::json::AsString(hud.Earnings));
    // The percent sign is added here, so the HUD data has to carry the bare rate.
    SetText(txtWinRateValue, engine::json::AsString(hud.WinR) + "%");
    SetText(txt2PlayerWinValue, engine::json::AsString(hud.TwoPWin));
    SetText(txt4PlayerWinValue, engine::json::AsString(hud.FourPWin));
    SetText(txtPrivateTableWin, engine::json::AsString(hud.PvtTblWin));
  }
}

void PlayerHudDialogController::SetActive(bool value) {
  if (value) {
    Open(AnimationStyle::Pop);
  } else {
    Close(AnimationStyle::Pop);
  }
}

// Connects the buttons when the card becomes active, so the references must be filled before that;
// BuildPlayerHudDialog does it while the dialog is inactive.
void PlayerHudDialogController::OnEnable() {
  for (const engine::Ref<EmojiItem>& item : emojiItems) {
    EmojiItem* alive = item.Get();
    if (alive == nullptr) {
      continue;
    }
    // The lambda keeps the Ref and not the raw pointer, and looks the emoji up again at the press,
    // when the item may be gone.
    Listen(engine::Ref<engine::ui::Button>(alive->Owner().GetComponent<engine::ui::Button>()), [this, item] {
      PlayButtonClick();
      if (const EmojiItem* emoji = item.Get(); emoji != nullptr && OnClickEmoji) {
        OnClickEmoji(emoji->Type(), emojiCost);
      }
      // Runs whether or not a callback was called, so a press closes the card even when none is
      // set.
      SetActive(false);
    });
  }
  Listen(BtnClose, &PlayerHudDialogController::Hide);
  Listen(BtnOff, &PlayerHudDialogController::Hide);
}

void PlayerHudDialogController::Hide() {
  PlayButtonClick();
  SetActive(false);
}

PlayerHudDialogController& BuildPlayerHudDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame =
      ui::BuildDialogFrame(parent, {.name = "PlayerHudDialog", .closeButton = true, .offButton = true});
  auto& card = frame.Add<PlayerHudDialogController>();
  engine::ui::Image& ring = *frame.body.AddImage("PictureFrame", kPictureFrame, ui::kTheme.largeIcon).Get();
  ring.type = engine::ui::Image::Type::Simple;
  engine::ui::Image& picture = AddImage(ring.Transform(), "ImgProfilePic", "", {0, 0}, {});
  // The inset of 26 on each side keeps the picture smaller than the ring that is its parent.
  Stretch(picture.Transform(), kPictureInset);
  card.ImgProfilePic = engine::Ref<engine::ui::Image>(&picture);
  card.txtName = frame.body.AddText("txtName", ui::kTheme.heading);
  // A peer's name is shown as it is spelt.
  card.txtName.Get()->supportRichText = false;
  ui::Column stats = frame.body.AddColumn("Stats");
  card.txtCoin = AddStat(stats, "txtCoin", "Coins:");
  card.txtTotalEarningValue = AddStat(stats, "txtTotalEarningValue", "Total Earning:");
  card.txtWinRateValue = AddStat(stats, "txtWinRateValue", "Win Rate:");
  card.txt2PlayerWinValue = AddStat(stats, "txt2PlayerWinValue", "2 Player Wins:");
  card.txt4PlayerWinValue = AddStat(stats, "txt4PlayerWinValue", "4 Player Wins:");
  card.txtPrivateTableWin = AddStat(stats, "txtPrivateTableWin", "Private Table Wins:");
  card.txtEmojiCost = frame.body.AddText("txtEmojiCost", ui::kTheme.small);
  ui::Grid emojis = frame.body.AddGrid("Emojis", kEmojiCell, kEmojiColumns, kEmojiSpacing);
  for (int index = 0; index < kEmojiCount; ++index) {
    engine::ui::RectTransform& cell = emojis.AddBox("Emoji" + std::to_string(index), kEmojiCell);
    EmojiItem& item = BuildEmojiItem(cell, "EmojiItem", kEmojiCell, true);
    // All ten folders are loaded while the card is built, so opening it later loads no frames;
    // each button shows the first frame of its own.
    item.SetEmojiSprites(static_cast<Emoji>(index));
    card.emojiItems.emplace_back(&item);
  }
  card.BtnClose = frame.close;
  card.BtnOff = frame.off;
  return card;
}

}  // namespace ludo
