// SPDX-License-Identifier: MIT
#include "match/dice/HandIcon.h"

#include <utility>

#include "core/ApplicationManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace ludo {
namespace {

constexpr float kVerticalAngle = 90;

// The turn of a transform on the screen: its own and every parent's.
float WorldAngle(const engine::ui::RectTransform* rect) {
  // Adding the z angles is enough while the transforms turn about z alone: a rect at 90 under a
  // parent at 180 gives 270.
  float angle = 0;
  for (; rect != nullptr; rect = rect->ParentRect()) {
    angle += rect->localEulerAngles.z;
  }
  return angle;
}

}  // namespace

engine::ui::RectTransform& HandIcon::Rect() const {
  auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(rect != nullptr);
  return *rect;
}

// Call this before SetActive(true), which takes its start and its target from the two positions
// kept here. The last two parameters are ignored.
void HandIcon::SetPosition(bool IsLeft, engine::ui::RectTransform& handPosition,
                           engine::ui::RectTransform& _animPosition, float /*Angle*/, bool /*IsAlignLeft*/) {
  sourcePosition = handPosition.Position();
  engine::ui::RectTransform& rect = Rect();
  rect.SetPosition(sourcePosition);
  animPosition = engine::Ref<engine::ui::RectTransform>(&_animPosition);
  auto* image = Owner().GetComponent<engine::ui::Image>();
  ENGINE_VERIFY(image != nullptr);
  if (IsVertical) {
    image->sprite = NamedSprite(ApplicationManager::GetHandIcon(false));
    // Cancels the parent's turn so that the hand matches handPosition on the screen: a spot at 180
    // under a parent at 90 needs a local angle of 90.
    rect.localEulerAngles.z = WorldAngle(&handPosition) - WorldAngle(rect.ParentRect());
  } else {
    image->sprite = NamedSprite(ApplicationManager::GetHandIcon(IsLeft));
  }
}

void HandIcon::SetActive(bool active) {
  engine::ui::RectTransform& rect = Rect();
  // The swing loops without end and would otherwise keep moving the hand against the position set
  // below.
  swing_.Kill();
  Owner().SetActive(active);
  // Done when hiding as well, since a killed swing leaves the hand somewhere along its way.
  rect.SetPosition(sourcePosition);
  if (!active) {
    return;
  }
  if (IsVertical) {
    // Replaces the angle that SetPosition worked out with a fixed local one.
    rect.localEulerAngles.z = kVerticalAngle;
  }
  engine::ui::RectTransform* target = animPosition.Get();
  // Without a target the hand is still shown, but stays at its place.
  if (target == nullptr) {
    return;
  }
  // Only one axis follows the target, which keeps the swing straight. From (100, 50) with the
  // target at (140, 80), a vertical hand swings to (100, 80) and a horizontal one to (140, 50).
  engine::Vector3 end = sourcePosition;
  if (IsVertical) {
    end.y = target->Position().y;
  } else {
    end.x = target->Position().x;
  }
  swing_ = engine::TweenMove(rect, end, kSwingSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

HandIcon& BuildHandIcon(engine::ui::RectTransform& parent, std::string name, bool IsVertical, float size) {
  engine::ui::Image& image = AddImage(parent, std::move(name), "", {0, 0}, {size, size});
  image.sprite = NamedSprite(ApplicationManager::GetHandIcon(false));
  auto& hand = image.Owner().AddComponent<HandIcon>();
  hand.IsVertical = IsVertical;
  // SetActive puts the hand at sourcePosition, so this keeps it where it was built until
  // SetPosition is called.
  hand.sourcePosition = image.Transform().Position();
  image.Owner().SetActive(false);
  return hand;
}

}  // namespace ludo
