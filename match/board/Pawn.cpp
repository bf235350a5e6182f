// SPDX-License-Identifier: MIT
#include "match/board/Pawn.h"

#include <string>

#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/board/Cell.h"
#include "match/board/Rotater.h"

namespace ludo::board {

// Looked up on the pawn's own object at every call, not cached; an object without a RectTransform
// fails the verify here.
engine::ui::RectTransform& Pawn::Transform() const {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(transform != nullptr);
  return *transform;
}

void Pawn::SetPosition(int value) {
  position_ = value;
  if (engine::ui::Text* text = txtPosition.Get()) {
    text->text = std::to_string(value);
  }
}

void Pawn::SetActivePositionText(bool value) {
  if (engine::ui::Text* text = txtPosition.Get()) {
    text->Owner().SetActive(value);
  }
}

void Pawn::SetPawnIocn(std::shared_ptr<const engine::ui::Sprite> sprite) {
  if (engine::ui::Image* image = ImgPawnIcon.Get()) {
    image->sprite = std::move(sprite);
  }
}

void Pawn::IsInteractable(bool value) {
  if (auto* button = Owner().GetComponent<engine::ui::Button>()) {
    button->SetInteractable(value);
  }
}

void Pawn::IsRaycastEnable(bool value) {
  if (engine::ui::Image* image = ImgPawnIcon.Get()) {
    image->raycastTarget = value;
  }
}

void Pawn::IsEnableRotation(bool value) {
  if (Rotater* ring = ImgActiveRing.Get()) {
    ring->Owner().SetActive(value);
    ring->SetEnabled(value);
  }
}

void Pawn::SetAsActive(bool value) {
  Owner().SetActive(value);
}

// The yard check comes before both branches, so at position -1 this neither starts nor stops a
// pulse. To end a running pulse, Reset has to come before SetAsDefault, which sets the position to
// -1.
void Pawn::IsScaling(bool value) {
  if (position_ == -1) {
    return;
  }
  engine::ui::RectTransform& transform = Transform();
  if (value) {
    // The target is an absolute 1.08, not a factor of scale_: a pawn resting at 0.7 swings between
    // 0.7 and 1.08.
    engine::TweenScale(transform, kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    return;
  }
  // The pulse loops without end, so it must be killed first, or it would go on driving the same
  // scale as the settling tween.
  engine::KillTweens(transform);
  engine::TweenScale(transform, scale_, kSettleSeconds);
}

// For a pawn in the yard IsScaling returns early: it gets the ring, the button and the taps, but
// no pulse.
void Pawn::SetAsEnable(std::function<void(Pawn&)> OnClick) {
  IsScaling(true);
  isEnable_ = true;
  IsInteractable(true);
  IsRaycastEnable(true);
  IsEnableRotation(true);
  onClick_ = std::move(OnClick);
}

void Pawn::Reset() {
  IsScaling(false);
  isEnable_ = false;
  IsInteractable(false);
  IsRaycastEnable(false);
  IsEnableRotation(false);
  // With no callback stored, OnTapped drops a tap that still arrives.
  onClick_ = nullptr;
}

// Resets state and scale but does not move the pawn to its yard spot. The win flag, the user id
// and the tap callback keep their values; Reset clears the callback.
void Pawn::SetAsDefault() {
  SetAsActive(true);
  IsInteractable(false);
  IsRaycastEnable(false);
  isSafe_ = true;
  sortIndexOnCell_ = 0;
  sortIndexOnBoard_ = 0;
  SetPosition(-1);
  cellId_ = -1;
  // Written together with scale_, because IsScaling(false) brings the transform back to scale_.
  Transform().localScale = {1, 1, 1};
  scale_ = 1;
}

// `delay` is the length of the tween, not a wait before it. scale_ stays as it was, so a later
// IsScaling(false) goes back to the old value unless SetScale is called too.
void Pawn::SetDefaultScale(float value, float delay) {
  engine::TweenScale(Transform(), value, delay);
}

void Pawn::Move(Cell& target, float evaluateTime, bool IsTweenJump, std::function<void()> OnTapTile) {
  engine::ui::RectTransform& transform = Transform();
  // The tween can end after the pawn or the cell is gone, so its callback holds Refs and checks
  // both before it writes.
  const engine::Ref<Pawn> self(this);
  const engine::Ref<Cell> cell(&target);
  engine::TweenMove(transform, target.Transform().Position(), evaluateTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, cell, done = std::move(OnTapTile)] {
        Pawn* pawn = self.Get();
        const Cell* reached = cell.Get();
        if (pawn != nullptr && reached != nullptr) {
          // position_ is not touched by the move; the caller updates it with SetPosition.
          pawn->cellId_ = reached->id;
          pawn->sortIndexOnBoard_ = reached->sortIndex;
        }
        // Outside the check above, so whoever waits for this step is told even when the pawn or
        // the cell is gone.
        if (done) {
          done();
        }
      });
  if (IsTweenJump) {
    // The hop runs beside the move and takes the same total time: a 0.3 s step grows for 0.15 s
    // and shrinks for 0.15 s. It ends at 1, whatever scale_ holds.
    const double half = evaluateTime / 2.0;
    engine::TweenSequence(transform)
        .Append(engine::TweenScale(transform, kHopScale, half).SetEase(engine::Ease::Linear))
        .Append(engine::TweenScale(transform, 1.0f, half).SetEase(engine::Ease::Linear));
  }
}

void Pawn::Move(Cell& target, float evaluateTime, std::function<void()> OnMoveDone) {
  engine::TweenMove(Transform(), target.Transform().Position(), evaluateTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete(std::move(OnMoveDone));
}

void Pawn::OnEnable() {
  if (auto* button = Owner().GetComponent<engine::ui::Button>()) {
    tapped_ = button->onClick.Subscribe(engine::BindWeak(this, &Pawn::OnTapped));
  }
}

void Pawn::OnDisable() {
  tapped_.Unsubscribe();
}

void Pawn::OnTapped() {
  if (onClick_) {
    onClick_(*this);
  }
}

}  // namespace ludo::board
