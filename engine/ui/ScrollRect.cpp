// SPDX-License-Identifier: MIT
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {
namespace {

// Scrolling works by changing the content's anchoredPosition, with distances worked out in the
// viewport's space. Measure gives the viewport rectangle and the content bounds in that space;
// dragging, the wheel and the setters derive a distance from them or from the pointer, and
// MoveContent applies it. Player movement and Update then go through KeepInside, and a change is
// raised only if the position differs from the one noted at the start.
constexpr float kTolerance = 1e-3f;

engine::Rect BoundsIn(const RectTransform& space, const RectTransform& rect) {
  const std::optional<Affine2> toSpace = space.Geometry().toScreen.Inverse();
  const RectGeometry geometry = rect.Geometry();
  return MapBounds(toSpace.value_or(Affine2{}) * geometry.toScreen, geometry.rect);
}

// The share of the hidden length that lies before the view's low edge. With the view at 0..100 and
// the content at -50..250, 200 units are hidden and 50 lie before the view, giving 0.25.
float Normalized(const engine::Rect& view, const engine::Rect& content, Axis axis) {
  const float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
  const float start = AxisOf(view.Min(), axis) - AxisOf(content.Min(), axis);
  if (hidden <= kTolerance) {
    return start > kTolerance ? 1.0f : 0.0f;
  }
  return start / hidden;
}

}  // namespace

Vector2 ScrollRect::Allowed(Vector2 distance) const {
  return {horizontal ? distance.x : 0, vertical ? distance.y : 0};
}

RectTransform* ScrollRect::Viewport() const {
  RectTransform* viewport = viewport_.Get();
  return viewport != nullptr ? viewport : Owner().GetComponent<RectTransform>();
}

std::optional<ScrollRect::Bounds> ScrollRect::Measure() const {
  RectTransform* content = content_.Get();
  const RectTransform* viewport = Viewport();
  // A viewport scaled to nothing has no inverse map, so nothing can be measured in its space.
  if (content == nullptr || viewport == nullptr || !viewport->Geometry().toScreen.Inverse()) {
    return std::nullopt;
  }
  return Bounds{viewport->Rect(), BoundsIn(*viewport, *content)};
}

Vector2 ScrollRect::NormalizedPosition() const {
  if (RectTransform* content = content_.Get()) {
    LayoutRebuilder::ForceRebuild(*content);
  }
  const std::optional<Bounds> bounds = Measure();
  if (!bounds) {
    return {};
  }
  return {Normalized(bounds->view, bounds->content, Axis::Horizontal),
          Normalized(bounds->view, bounds->content, Axis::Vertical)};
}

// Each axis measures again and raises its own event, so one call can raise onValueChanged twice.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxis(Axis::Horizontal, position.x);
  SetAxis(Axis::Vertical, position.y);
}

void ScrollRect::SetAxis(Axis axis, float value) {
  if (RectTransform* content = content_.Get()) {
    LayoutRebuilder::ForceRebuild(*content);
  }
  const std::optional<Bounds> bounds = Measure();
  if (!bounds) {
    return;
  }
  const float hidden = AxisOf(bounds->content.Size(), axis) - AxisOf(bounds->view.Size(), axis);
  if (hidden <= kTolerance) {
    return;
  }
  // The reverse of Normalized: for 0.25 with 200 hidden and the view starting at 0, the content's
  // low edge has to be at -50.
  const float wantedMin = AxisOf(bounds->view.Min(), axis) - std::clamp(value, 0.0f, 1.0f) * hidden;
  Vector2 distance;
  AxisRef(distance, axis) = wantedMin - AxisOf(bounds->content.Min(), axis);
  // Setting in code moves the axis whether or not the player may drag it.
  RectTransform& content = *content_.Get();
  const Vector2 before = content.anchoredPosition;
  MoveContent(distance);
  if (content.anchoredPosition != before) {
    onValueChanged.Raise(NormalizedPosition());
  }
}

// The distance goes from the viewport's space to the screen and from there into the space of the
// content's parent, the one anchoredPosition is measured in. This keeps the movement right when
// the two are scaled or turned differently. If the parent's map cannot be inverted, the content
// stays put.
void ScrollRect::MoveContent(Vector2 viewportDistance) {
  RectTransform* content = content_.Get();
  const RectTransform* viewport = Viewport();
  if (content == nullptr || viewport == nullptr) {
    return;
  }
  const Vector2 onScreen = viewport->Geometry().toScreen.ApplyVector(viewportDistance);
  if (const std::optional<Affine2> toParent = content->ParentGeometry().toScreen.Inverse()) {
    content->anchoredPosition = content->anchoredPosition + toParent->ApplyVector(onScreen);
  }
}

void ScrollRect::KeepInside() {
  const std::optional<Bounds> bounds = Measure();
  if (movementType != MovementType::Clamped || !bounds) {
    return;
  }
  Vector2 correction;
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    float low = AxisOf(bounds->content.Min(), axis);
    float high = AxisOf(bounds->content.Max(), axis);
    const float viewLow = AxisOf(bounds->view.Min(), axis);
    const float viewHigh = AxisOf(bounds->view.Max(), axis);
    // Smaller content counts as the view's size, grown around its pivot.
    const float excess = (viewHigh - viewLow) - (high - low);
    if (excess > 0) {
      const float pivot = AxisOf(content_.Get()->pivot, axis);
      // With a view of 0..100, content at 20..80 and pivot 1, the excess of 40 all goes below,
      // giving -20..80. The high edge is then 20 short, so the content moves up to 40..100.
      low -= excess * pivot;
      high += excess * (1 - pivot);
    }
    if (low > viewLow + kTolerance) {
      AxisRef(correction, axis) = viewLow - low;
    } else if (high < viewHigh - kTolerance) {
      AxisRef(correction, axis) = viewHigh - high;
    }
  }
  // An axis the player may not scroll is not corrected either.
  MoveContent(Allowed(correction));
}

// Without content no start is recorded, so the drag events that follow are ignored.
void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  if (RectTransform* content = content_.Get()) {
    dragFrom_ = event.position;
    contentAtDragStart_ = content->anchoredPosition;
  }
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  RectTransform* content = content_.Get();
  const RectTransform* viewport = Viewport();
  if (!dragFrom_ || content == nullptr || viewport == nullptr) {
    return;
  }
  const std::optional<Affine2> toViewport = viewport->Geometry().toScreen.Inverse();
  if (!toViewport) {
    return;
  }
  const Vector2 before = content->anchoredPosition;
  // Each event starts again from the position at the drag's start and applies the whole pointer
  // distance. Clamping therefore does not add up: after pulling 50 units past an edge, the pointer
  // must come back 50 before the content moves.
  content->anchoredPosition = contentAtDragStart_;
  MoveContent(Allowed(toViewport->ApplyVector(event.position - *dragFrom_)));
  KeepInside();
  if (content->anchoredPosition != before) {
    onValueChanged.Raise(NormalizedPosition());
  }
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragFrom_.reset();
}

void ScrollRect::OnScroll(const PointerEventData& event) {
  RectTransform* content = content_.Get();
  if (content == nullptr) {
    return;
  }
  const Vector2 before = content->anchoredPosition;
  // A step up shows what is above: the content goes down.
  MoveContent(Allowed({event.scrollDelta.x * scrollSensitivity, -event.scrollDelta.y * scrollSensitivity}));
  KeepInside();
  if (content->anchoredPosition != before) {
    onValueChanged.Raise(NormalizedPosition());
  }
}

// Pulls the content back when sizes or positions changed outside of scrolling. It waits while a
// drag is under way, since OnDrag does its own clamping.
void ScrollRect::Update() {
  RectTransform* content = content_.Get();
  if (content == nullptr || dragFrom_) {
    return;
  }
  const Vector2 before = content->anchoredPosition;
  KeepInside();
  if (content->anchoredPosition != before) {
    onValueChanged.Raise(NormalizedPosition());
  }
}

}  // namespace engine::ui
