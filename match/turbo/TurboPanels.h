// SPDX-License-Identifier: MIT
// The Turbo widgets of the match screen, in the band between the board and the lower seats: the moves-left
// panel on the left and the normal number panel beside it (it slides up from below the screen); the full
// panel covers the lower seats when shown. Both number panels start hidden; the moves-left panel too.
//
//   MoveLeftPanel       TxtMoveLeftTitle "Moves Left", txtMoveLeft
//   NumberPanelNormal   Numbers (one row, HideInactive), BtnViewAll "View All"
//   NumberPanelFull     TxtTitle "Your Numbers", Numbers (ten to a row), BtnViewAll "Close"
#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class TurboNumbersListController;

struct TurboPanels {
  engine::Ref<TurboNumbersListController> normal;
  engine::Ref<TurboNumbersListController> full;
  engine::Ref<engine::Object> moveLeftPanel;
  engine::Ref<engine::ui::Text> txtMoveLeft;
};

// On the screen's canvas (1080 x 1920 units, the board 960 units square in its middle).
TurboPanels BuildTurboPanels(engine::ui::RectTransform& canvas);

}  // namespace ludo
