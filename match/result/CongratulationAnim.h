// SPDX-License-Identifier: MIT
// The victory banner of local games on the result dialog. InitVictoryPanel shows it and flies VictoryPanel
// to `destination` in 0.3 s while it grows to 1.3 (out-bounce), then shrinks it back to 1 in 0.2 s
// (in-bounce); the banner stays. Only the victory face is used: YouWinPanel and YouLosePanel stay empty.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class CongratulationAnim final : public engine::Component {
 public:
  static constexpr double kFlySeconds = 0.3;
  static constexpr float kFlyScale = 1.3f;
  static constexpr double kSettleSeconds = 0.2;

  engine::Ref<engine::ui::RectTransform> destination;
  engine::Ref<engine::ui::RectTransform> YouWinPanel;
  engine::Ref<engine::ui::RectTransform> YouLosePanel;
  engine::Ref<engine::ui::RectTransform> VictoryPanel;

  void InitVictoryPanel();
};

// "WinLosePanel" under `parent` (no layout group places it), inactive: "VictoryPanel" (the banner
// "GamePlay/Start/victory") starting below `destination`, which stands at `at` from the parent's centre.
CongratulationAnim& BuildCongratulationAnim(engine::ui::RectTransform& parent, engine::Vector2 at);

}  // namespace ludo
