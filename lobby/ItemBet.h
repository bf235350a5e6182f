// SPDX-License-Identifier: MIT
// One stake row: its image (ground), button and three texts. SetData activates the row and fills it:
// "Players: " and OnlinePlayer, "Free" for a stake of exactly 0 or "Entry: " and the stake, the prize alone
// (numbers in GeneralNumber's form), and the ground ActiveColor when OnlinePlayer reads as a whole number of
// 1 or more, else NormalColor (also for text that is no number).
#pragma once

#include <functional>

#include "core/models/GameModels.h"
#include "core/ui/Layout.h"
#include "core/ui/Theme.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ludo {

class ItemBet final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtOnlinePlayers;
  engine::Ref<engine::ui::Text> TxtWinAmount;
  engine::Ref<engine::ui::Text> TxtBetAmount;
  engine::Ref<engine::ui::Image> Image;
  engine::Ref<engine::ui::Button> Button;
  engine::Color ActiveColor = ui::kTheme.activeRow;
  engine::Color NormalColor = ui::kTheme.normalRow;

  void SetData(const OnlineGameBetResModel& data);
  // A click on the row runs `action`, in place of what it ran before.
  void OnTap(std::function<void()> action);

 private:
  engine::Subscription tap_;
};

// The row's widgets on the list row: the ground and button on the row's own object, then "TxtBetAmount",
// "TxtWinAmount" and "TxtOnlinePlayers" in reading order.
engine::Ref<ItemBet> BuildItemBet(ui::Row& row);

}  // namespace ludo
