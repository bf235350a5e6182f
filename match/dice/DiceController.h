// SPDX-License-Identifier: MIT
// A seat's dice, on the dice button's object (its Image shows the face, its Button takes the taps).
//
//   idle       after Reset(true): no value, the idle face, not tappable
//   armed      after Init: tappable unless the seat is a bot (a bot's dice is rolled by code)
//   rolling    while the roll routine runs: not tappable, so a second roll cannot start from a tap
//   showing    after the roll: the rolled face, still not tappable, until the next Reset or Init
//
// The roll is a routine on this component: it stops, without its callback, when the dice leaves the active
// hierarchy. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace ludo {

class DiceController final : public engine::Component {
 public:
  // Index 0 is the idle face (no value set), 1..6 the faces of the values; seven sprites.
  std::vector<engine::ui::SpriteRef> normalSprites;
  // The frames of the roll, each shown once in order.
  std::vector<engine::ui::SpriteRef> rollingSprites;
  // The values a tap draws from, uniformly, when no value is set.
  std::array<int, 6> Numbers{1, 2, 3, 4, 5, 6};
  // True: a tap rolls. False: a tap only reports the set value, at once.
  bool IsAllowToRoll = true;
  // Called with the value when a tap's roll ends (or at once when rolling is not allowed).
  std::function<void(int)> OnClickDice;

  // The value the next roll shows; 0 = none yet.
  int DiceNumber() const { return _diceNumber; }
  void SetDiceNumber(int value) { _diceNumber = value; }

  // Stores the rule and the callback, sets the value and makes the button tappable unless IsBotPlayer.
  void Init(int diceNumber, std::function<void(int)> OnClickDice, bool IsBotPlayer, bool IsAllowToRoll);
  // The tap. Rolling allowed: rolls the set value, or a drawn one (then stored) when none is set, and calls
  // OnClickDice when the roll ends. Not allowed: OnClickDice(value) at once, no animation.
  void OnClickDiceButton();
  // Plays DICE_ROLL, makes the button not tappable, shows each rolling frame for one wait of
  // RollFrameSeconds() while the dice swells to 1.5 and back, then shows the face of `_DiceNumber` (0..6)
  // and calls OnDiceRolled with it. The scale stays where the last frame left it.
  engine::RoutineHandle Roll(int _DiceNumber, std::function<void(int)> OnDiceRolled);
  // No value, not tappable; with IsDefaultImage the idle face.
  void Reset(bool IsDefaultImage);
  // Reset(true), then the face of the value (0..6), without setting it.
  void SetDiceSprite(int DiceNumber);
  void SetIsInteractable(bool interactable);

  // The wait after each rolling frame: (60 / the engine's target frame rate) ms, shorter than a rendered
  // frame, so each roll frame stays on screen for one frame.
  static double RollFrameSeconds();

 private:
  void Awake() override;
  engine::Routine Rolling(int value, std::function<void(int)> OnDiceRolled);
  void ShowFace(int value);
  // The widgets on the dice's own object (the builder puts them there; missing ones are a set-up error).
  engine::ui::Button& DiceButton() const;
  engine::ui::Image& DiceImage() const;

  int _diceNumber = 0;
  engine::Subscription clicks_;
};

// A dice button "name" under `parent`, `size` units square, showing the idle face, not tappable, with the
// faces "GamePlay/Dice/dice_idle", "GamePlay/Dice/dice_1".."dice_6" and the rolling frames
// "GamePlay/Dice/dice_rolling_1".."dice_rolling_3".
DiceController& BuildDice(engine::ui::RectTransform& parent, std::string name = "Dice", float size = 120);

}  // namespace ludo
