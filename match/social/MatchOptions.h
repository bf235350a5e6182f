// SPDX-License-Identifier: MIT
// The match's options, in the two strips between the board and the seats: above the board the help
// button, the auto-roll toggle and the chat button; below it the even/odd power-up's panel with its
// button, its two toggles and the count left. Every one starts hidden but help; the match controller shows
// them for the table (LGameController.h).
#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Button;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace ludo {

struct MatchOptions {
  engine::Ref<engine::ui::Button> BtnHelp;
  engine::Ref<engine::ui::Button> BtnChat;
  engine::Ref<engine::ui::Toggle> toggleAutoDiceRoll;
  engine::Ref<engine::Object> EvenOddPanel;
  engine::Ref<engine::ui::Button> BtnEvenOdd;
  engine::Ref<engine::ui::Toggle> toggleEven;
  engine::Ref<engine::ui::Toggle> toggleOdd;
  engine::Ref<engine::ui::Text> txtEvenOddStatus;
};

// "OptionsTop" ("HelpPlace/BtnHelp", "AutoRollPlace/toggleAutoDiceRoll", "ChatPlace/BtnChat") and
// "EvenOddPanel" ("BtnEvenOdd", "toggleEven", "toggleOdd", "txtEvenOddStatus") on the match's canvas.
MatchOptions BuildMatchOptions(engine::ui::RectTransform& canvas);

}  // namespace ludo
