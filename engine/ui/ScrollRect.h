// SPDX-License-Identifier: MIT
// A scroll view: the content rectangle moves inside the viewport (its own rectangle unless one is set),
// dragged by the pointer or the wheel, on the axes allowed. Put a Mask or RectMask2D on the viewport to
// clip the content.
//
// normalizedPosition per axis: 0 shows the content's left or bottom edge, 1 its right or top edge, so
// (0, 1) is the top-left. Set values are limited to 0..1; content no bigger than the viewport on an axis
// does not move on it, and reads as 0 there (1 when it sits beyond the start). Reading and setting lay
// the content out first (LayoutRebuilder::ForceRebuild), so sizes given this frame count.
//
// Clamped (the default) keeps the content covering the viewport: after each drag, wheel step and
// Update; content smaller than the viewport sits where its pivot puts it (pivot (0, 1): top-left). The
// content follows the pointer from where the drag began; there is no inertia. onValueChanged raises the
// normalized position each time the content moves.
#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  // Canvas units a wheel step moves the content.
  float scrollSensitivity = 40;
  Event<Vector2> onValueChanged;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetAxis(Axis::Horizontal, value); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetAxis(Axis::Vertical, value); }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event) override;

 protected:
  void Update() override;

 private:
  // The viewport's rectangle and the content's bounds, both in the viewport's space.
  struct Bounds {
    engine::Rect view;
    engine::Rect content;
  };

  std::optional<Bounds> Measure() const;
  void SetAxis(Axis axis, float value);
  // Moves the content by a distance in the viewport's space.
  void MoveContent(Vector2 viewportDistance);
  // The distance on the axes the player may scroll.
  Vector2 Allowed(Vector2 distance) const;
  void KeepInside();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  std::optional<Vector2> dragFrom_;  // the pointer on the screen where the drag began
  Vector2 contentAtDragStart_;
};

}  // namespace engine::ui
