// SPDX-License-Identifier: MIT
#include "lobby/ItemPrivateGameBet.h"

#include <string>
#include <utility>

#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "lobby/OnlineGameStart.h"

namespace ludo {

// Builds and fills a stake row that the player chooses by a toggle. The builder sets the
// references, SetData writes the texts, and OnChanged passes the toggle's changes on. SetData
// activates the row before it looks at the stake, so a row hidden for a stake of 0 comes back when
// it is filled again with 10.
void ItemPrivateGameBet::SetData(const OnlineGameBetResModel& bet) {
  Owner().SetActive(true);
  SetText(TxtBetAmount, "Entry: " + GeneralNumber(bet.BetAmt));
  SetText(TxtWinAmount, GeneralNumber(bet.WinAmt));
  if (bet.BetAmt == 0) {
    Owner().SetActive(false);
  }
}

void ItemPrivateGameBet::OnChanged(std::function<void(bool isOn)> action) {
  if (engine::ui::Toggle* toggle = Toggle.Get()) {
    changed_ = toggle->onValueChanged.Subscribe(std::move(action));
  }
}

engine::Ref<ItemPrivateGameBet> BuildItemPrivateGameBet(ui::Row& row, engine::ui::ToggleGroup* group) {
  engine::Object& object = row.Rect().Owner();
  auto& ground = object.AddComponent<engine::ui::Image>();
  ground.sprite = NamedSprite(ui::kTheme.buttonSprite);
  ground.type = engine::ui::Image::Type::Sliced;
  ground.color = ui::kTheme.normalRow;
  // The chosen row shows lit inside a dark edge, under its texts.
  auto& mark =
      Stretch(engine::ui::CreateUiObject("Checkmark", row.Rect())).Owner().AddComponent<engine::ui::Image>();
  mark.sprite = NamedSprite(ui::kTheme.selectedSprite);
  mark.type = engine::ui::Image::Type::Sliced;
  mark.color = ui::kTheme.activeRow;
  // The mark only shows the state; taps go to the ground, which sits on the toggle's own object.
  mark.raycastTarget = false;
  // Without this the row would give the mark a place of its own beside the texts instead of
  // letting it stretch beneath them.
  mark.Owner().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  auto& toggle = object.AddComponent<engine::ui::Toggle>();
  toggle.SetMark(&mark);
  // Switched off without notice, so building a row reports no change.
  toggle.SetIsOn(false, engine::ui::Notify::No);
  toggle.SetGroup(group);

  auto& item = object.AddComponent<ItemPrivateGameBet>();
  item.Toggle = engine::Ref<engine::ui::Toggle>(&toggle);
  // The texts are added after the mark, so they draw over it.
  item.TxtBetAmount = row.AddText("TxtBetAmount", ui::kTheme.body);
  row.AddText("TxtWin", ui::kTheme.small, "Win");
  item.TxtWinAmount = row.AddText("TxtWinAmount", ui::kTheme.heading);
  return engine::Ref<ItemPrivateGameBet>(&item);
}

}  // namespace ludo
