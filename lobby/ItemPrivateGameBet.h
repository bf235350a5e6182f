// SPDX-License-Identifier: MIT
// One stake row of a private table: its ground, toggle and two texts. SetData activates the row and
// fills it ("Entry: " and the stake, the prize alone, both in GeneralNumber's form), then deactivates it
// again for a stake of exactly 0: a private table is never offered free.
#pragma once

#include <functional>

#include "core/models/GameModels.h"
#include "core/ui/Layout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace ludo {

class ItemPrivateGameBet final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtBetAmount;
  engine::Ref<engine::ui::Text> TxtWinAmount;
  engine::Ref<engine::ui::Toggle> Toggle;

  void SetData(const OnlineGameBetResModel& bet);
  // Every change of the row's toggle, on or off, runs `action`, in place of what it ran before.
  void OnChanged(std::function<void(bool isOn)> action);

 private:
  engine::Subscription changed_;
};

// The row's widgets on the list row: the ground, its mark "Checkmark" (shown while on) and the toggle, in
// `group`, on the row's own object, then "TxtBetAmount", "TxtWin" and "TxtWinAmount" in reading order.
engine::Ref<ItemPrivateGameBet> BuildItemPrivateGameBet(ui::Row& row, engine::ui::ToggleGroup* group);

}  // namespace ludo
