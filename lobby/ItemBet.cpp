// SPDX-License-Identifier: MIT
#include "lobby/ItemBet.h"

#include <charconv>
#include <string>
#include <utility>

#include "core/ui/Widgets.h"
#include "engine/json/Record.h"
#include "lobby/OnlineGameStart.h"

namespace ludo {

namespace {

// The players waiting at the stake: the text read as a whole number, 0 when it is none (the server's text
// is shown as it came either way).
long WaitingPlayers(const engine::json::Text& OnlinePlayer) {
  const std::string text = engine::json::AsString(OnlinePlayer);
  long players = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), players);
  // The end check refuses text with anything after the digits, and from_chars skips no leading
  // blanks: "12" gives 12, while "12 ", " 12" and "1,200" give 0, as does a number too large for
  // long.
  return error == std::errc{} && end == text.data() + text.size() ? players : 0;
}

}  // namespace

// Sets each text and the ground colour anew, so a row can be filled again with another stake and
// keeps nothing of the last one.
void ItemBet::SetData(const OnlineGameBetResModel& data) {
  Owner().SetActive(true);
  SetText(TxtOnlinePlayers, "Players: " + engine::json::AsString(data.OnlinePlayer));
  SetText(TxtBetAmount, data.BetAmt == 0 ? std::string("Free") : "Entry: " + GeneralNumber(data.BetAmt));
  SetText(TxtWinAmount, GeneralNumber(data.WinAmt));
  if (engine::ui::Image* image = Image.Get()) {
    image->color = WaitingPlayers(data.OnlinePlayer) >= 1 ? ActiveColor : NormalColor;
  }
}

void ItemBet::OnTap(std::function<void()> action) {
  if (engine::ui::Button* button = Button.Get()) {
    // tap_ holds the row's one subscription; assigning over it is what ends the former action.
    tap_ = button->onClick.Subscribe(std::move(action));
  }
}

engine::Ref<ItemBet> BuildItemBet(ui::Row& row) {
  engine::Object& object = row.Rect().Owner();
  auto& image = object.AddComponent<engine::ui::Image>();
  image.sprite = NamedSprite(ui::kTheme.buttonSprite);
  // Sliced, so the sprite's corners keep their shape when the row is stretched.
  image.type = engine::ui::Image::Type::Sliced;
  auto& item = object.AddComponent<ItemBet>();
  item.Image = engine::Ref<engine::ui::Image>(&image);
  item.Button = engine::Ref<engine::ui::Button>(&object.AddComponent<engine::ui::Button>());
  item.TxtBetAmount = row.AddText("TxtBetAmount", ui::kTheme.body);
  // This caption never changes, so no field keeps it.
  row.AddText("TxtWin", ui::kTheme.small, "Win");
  item.TxtWinAmount = row.AddText("TxtWinAmount", ui::kTheme.heading);
  item.TxtOnlinePlayers = row.AddText("TxtOnlinePlayers", ui::kTheme.small);
  return engine::Ref<ItemBet>(&item);
}

}  // namespace ludo
