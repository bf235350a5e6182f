// SPDX-License-Identifier: MIT
#include "match/turbo/TurboPanels.h"

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/turbo/TurboNumbersListController.h"

namespace ludo {
namespace {

// The band under the board: from its bottom edge (480 below the middle) to the lower seats (570 below).
constexpr float kBandTop = 483;
constexpr float kBandHeight = 84;
// Half of the canvas's 1920 units. It turns a distance below the middle into a height above the
// bottom edge, so shownY is 960 - 483 = 477.
constexpr float kHalfScreen = 960;
constexpr float kLightText = 1;
constexpr int kTitleFont = 22;
constexpr int kCountFont = 40;

// Across the 910 units the grid runs from -105 - 340 = -445 to 235 and the button from 345 - 100 =
// 245 to 445, which leaves 10 units between them and at either end. Widening one means narrowing
// or moving the other.
const TurboPanelLayout kNormal{
    .name = "NumberPanelNormal",
    .size = {910, kBandHeight},
    .shownY = kHalfScreen - kBandTop,
    .gridPosition = {-105, 0},
    .gridSize = {680, 64},
    .cell = {64, 64},
    .columns = 100,  // one row; what does not fit is clipped
    .buttonPosition = {345, 0},
    .buttonSize = {200, 64},
    .viewAllCaption = "View All",
    .hideInactive = true,
};

// Over the band and the lower seats, down to 10 units above the screen's edge.
const TurboPanelLayout kFull{
    .name = "NumberPanelFull",
    .size = {1040, kHalfScreen - kBandTop - 10},
    .shownY = kHalfScreen - kBandTop,
    .gridPosition = {0, -58},
    .gridSize = {850, 334},
    .cell = {76, 76},
    .columns = 10,
    .buttonPosition = {415, 176},
    .buttonSize = {170, 64},
    .viewAllCaption = "Close",
    .hideInactive = false,
};

engine::ui::Text& LightText(engine::ui::RectTransform& parent, std::string name, engine::Vector2 at,
                            engine::Vector2 size, int fontSize) {
  engine::ui::Text& text = AddText(parent, std::move(name), at, size, fontSize);
  text.color = {kLightText, kLightText, kLightText, 1};
  return text;
}

}  // namespace

TurboPanels BuildTurboPanels(engine::ui::RectTransform& canvas) {
  // The centre lies at -483 - 42 = -525, so the panel fills the band's height exactly. In x it
  // runs from -525 to -385; the normal panel, 910 wide around x = 75, begins at -380.
  engine::ui::Image& moves = AddImage(canvas, "MoveLeftPanel", "GamePlay/turbo_panel",
                                      {-455, -kBandTop - kBandHeight / 2}, {140, kBandHeight});
  LightText(moves.Transform(), "TxtMoveLeftTitle", {0, 22}, {144, 34}, kTitleFont).text = "Moves Left";
  engine::ui::Text& count = LightText(moves.Transform(), "txtMoveLeft", {0, -14}, {144, 50}, kCountFont);
  count.text = "0";
  moves.Owner().SetActive(false);

  TurboNumbersListController& normal = BuildTurboNumbersPanel(canvas, kNormal);
  engine::ui::RectTransform& normalRect = *normal.Owner().GetComponent<engine::ui::RectTransform>();
  // Only x is changed; y stays as the panel's builder left it.
  normalRect.anchoredPosition.x = 75;
  TurboNumbersListController& full = BuildTurboNumbersPanel(canvas, kFull);
  // The title shares the strip above the grid with the button: the grid ends at -58 + 167 = 109,
  // the title begins at 176 - 30 = 146.
  LightText(*full.Owner().GetComponent<engine::ui::RectTransform>(), "TxtTitle", {-300, 176}, {400, 60},
            kCountFont)
      .text = "Your Numbers";
  // Each panel refers to the other, so the links can be made only once both exist.
  normal.OtherNumberPanel = engine::Ref<TurboNumbersListController>(&full);
  full.OtherNumberPanel = engine::Ref<TurboNumbersListController>(&normal);
  return {engine::Ref<TurboNumbersListController>(&normal), engine::Ref<TurboNumbersListController>(&full),
          engine::Ref<engine::Object>(&moves.Owner()), engine::Ref<engine::ui::Text>(&count)};
}

}  // namespace ludo
