// SPDX-License-Identifier: MIT
// The widget helpers of Extensions (the colour of an image sits with the colour table in Extensions.cpp).
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/quillet/Extensions.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillet {

bool Extensions::IsNullOrEmpty(const engine::ui::Text& value) {
  return IsNullOrEmpty(std::string_view(value.text));
}

bool Extensions::IsNullOrEmpty(const engine::ui::InputField& value) {
  return IsNullOrEmpty(std::string_view(value.GetText()));
}

void Extensions::ToColor(engine::ui::Text& text) {
  text.color =
      text.text.find('-') != std::string::npos ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
}

void Extensions::ToAddEvent(engine::Object& object, engine::ui::EventTriggerType /*eventTriggerType*/,
                            std::function<void()> action) {
  object.AddComponent<engine::ui::EventTrigger>().AddListener(
      engine::ui::EventTriggerType::PointerDown,
      [action = std::move(action)](const engine::ui::PointerEventData&) {
        if (action) {
          action();
        }
      });
}

TransformClone Extensions::Clone(const engine::ui::RectTransform& transform) {
  // Widgets turn about z only (x and y are kept but not drawn), so the world turn is the sum of the z
  // angles up to the top-most rectangle.
  float degrees = 0;
  for (const engine::ui::RectTransform* at = &transform; at != nullptr; at = at->ParentRect()) {
    degrees += at->localEulerAngles.z;
  }
  const float half = degrees * std::numbers::pi_v<float> / 360;
  const engine::Vector3 position = transform.Position();
  const engine::Rect rect = transform.Rect();
  TransformClone clone;
  clone.position = {position.x, position.y, position.z};
  clone.localScale = {transform.localScale.x, transform.localScale.y, transform.localScale.z};
  clone.pivot = {transform.pivot.x, transform.pivot.y};
  clone.rotation = {0, 0, std::sin(half), std::cos(half)};
  clone.sizeDelta = {rect.width, rect.height};
  return clone;
}

}  // namespace Quillet
