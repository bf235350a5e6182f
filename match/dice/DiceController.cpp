// SPDX-License-Identifier: MIT
#include "match/dice/DiceController.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Random.h"
#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace ludo {
namespace {

// The engine's target frame rate as the application sets it at start (FrameRateManager::MaxRate): the
// engine itself does not cap the frame rate.
constexpr double kTargetFrameRate = 9999;
constexpr float kMaxRollScale = 1.5f;
// From scale 1 the seventh frame is the first to pass 1.5, at about 1.54. A roll of three frames
// only rises, to about 1.23.
constexpr float kRollScaleStep = 1.0f / 13.0f;
constexpr int kRollingFrames = 3;

}  // namespace

double DiceController::RollFrameSeconds() {
  // Comes to about 0.000006 s.
  return (60.0 / kTargetFrameRate) * 0.001;
}

// The Button must already be on the object; BuildDice adds it before this component.
void DiceController::Awake() {
  clicks_ = DiceButton().onClick.Subscribe(engine::BindWeak(this, &DiceController::OnClickDiceButton));
}

engine::ui::Button& DiceController::DiceButton() const {
  auto* button = Owner().GetComponent<engine::ui::Button>();
  ENGINE_VERIFY(button != nullptr);
  return *button;
}

engine::ui::Image& DiceController::DiceImage() const {
  auto* image = Owner().GetComponent<engine::ui::Image>();
  ENGINE_VERIFY(image != nullptr);
  return *image;
}

// A diceNumber of 0 leaves the value open, so the tap draws it; 1 to 6 fixes the result in
// advance.
void DiceController::Init(int diceNumber, std::function<void(int)> onClickDice, bool IsBotPlayer,
                          bool isAllowToRoll) {
  IsAllowToRoll = isAllowToRoll;
  OnClickDice = std::move(onClickDice);
  _diceNumber = diceNumber;
  SetIsInteractable(!IsBotPlayer);
}

void DiceController::OnClickDiceButton() {
  if (!IsAllowToRoll) {
    if (OnClickDice) {
      OnClickDice(_diceNumber);
    }
    return;
  }
  if (_diceNumber == 0) {
    // The index runs over 0..5 and picks from Numbers. The drawn value is stored, so DiceNumber()
    // returns it until Reset, Init or SetDiceNumber changes it.
    _diceNumber =
        Numbers[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Numbers.size())))];
  }
  // Passes a copy of the callback: an Init during the roll does not change who hears of this
  // result.
  Roll(_diceNumber, OnClickDice);
}

// Leaves _diceNumber alone: after Roll(5, ...) the dice shows 5 while DiceNumber() still returns
// the earlier value.
engine::RoutineHandle DiceController::Roll(int _DiceNumber, std::function<void(int)> OnDiceRolled) {
  return StartRoutine(Rolling(_DiceNumber, std::move(OnDiceRolled)));
}

// The parameters are taken by value because the routine outlives the call that started it; a
// reference could dangle after the first wait.
engine::Routine DiceController::Rolling(int value, std::function<void(int)> OnDiceRolled) {
  PlaySound(AUDIO::DICE_ROLL);
  SetIsInteractable(false);
  float scale = 1;
  bool rising = true;
  const double frameSeconds = RollFrameSeconds();
  // Index loop: the frames may be replaced while the roll waits.
  for (std::size_t frame = 0; frame < rollingSprites.size(); ++frame) {
    DiceImage().sprite = rollingSprites[frame];
    scale = rising ? scale + kRollScaleStep : scale - kRollScaleStep;
    // Tested after the step, so the peak may lie slightly over 1.5 before the scale turns back.
    if (scale >= kMaxRollScale) {
      rising = false;
    }
    if (scale <= 1) {
      rising = true;
    }
    DiceImage().Transform().localScale = {scale, scale, scale};
    co_await engine::Seconds(frameSeconds);
  }
  // With no rolling frames the loop is skipped and the face follows without a wait.
  ShowFace(value);
  if (OnDiceRolled) {
    OnDiceRolled(value);
  }
}

// Does not stop a roll in progress: that roll still shows its face and calls its callback when it
// ends.
void DiceController::Reset(bool IsDefaultImage) {
  _diceNumber = 0;
  SetIsInteractable(false);
  if (IsDefaultImage) {
    ShowFace(0);
  }
}

// The shown face and the stored value differ afterwards: after SetDiceSprite(4) the dice shows 4,
// but DiceNumber() is 0.
void DiceController::SetDiceSprite(int DiceNumber) {
  Reset(true);
  ShowFace(DiceNumber);
}

void DiceController::SetIsInteractable(bool interactable) {
  DiceButton().SetInteractable(interactable);
}

void DiceController::ShowFace(int value) {
  // The match checks every dice value it is given (0..6) before it reaches the dice.
  ENGINE_VERIFY(value >= 0 && static_cast<std::size_t>(value) < normalSprites.size());
  DiceImage().sprite = normalSprites[static_cast<std::size_t>(value)];
}

DiceController& BuildDice(engine::ui::RectTransform& parent, std::string name, float size) {
  engine::ui::Image& image = AddImage(parent, std::move(name), "", {0, 0}, {size, size});
  engine::Object& object = image.Owner();
  // The face reads the same whether the dice takes taps or not: a rolled value must not look greyed out.
  object.AddComponent<engine::ui::Button>().colors.disabledColor = engine::Color::White();
  auto& dice = object.AddComponent<DiceController>();
  // The idle face has to go in first, because ShowFace uses the value itself as the index.
  dice.normalSprites.push_back(NamedSprite("GamePlay/Dice/dice_idle"));
  for (int face = 1; face <= 6; ++face) {
    dice.normalSprites.push_back(NamedSprite("GamePlay/Dice/dice_" + std::to_string(face)));
  }
  for (int frame = 1; frame <= kRollingFrames; ++frame) {
    dice.rollingSprites.push_back(NamedSprite("GamePlay/Dice/dice_rolling_" + std::to_string(frame)));
  }
  // Must follow the filling of normalSprites: Reset(true) shows face 0, and ShowFace verifies the
  // index against the list's size.
  dice.Reset(true);
  return dice;
}

}  // namespace ludo
