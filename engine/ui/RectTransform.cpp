// SPDX-License-Identifier: MIT
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

// A canvas scaled to nothing would make its rectangle endless.
constexpr float kSmallestCanvasScale = 1e-3f;

// Stands in for the parent wherever the chain of RectTransforms ends.
RectGeometry ScreenGeometry() {
  const Vector2 screen = Screen::Current().Size();
  return {{0, 0, screen.x, screen.y}, {}};
}

RectGeometry CanvasGeometry(const Canvas& canvas) {
  const Vector2 screen = Screen::Current().Size();
  const float scale = std::max(canvas.ScaleFactor(), kSmallestCanvasScale);
  // The rectangle is centred on the origin, then scaled up and moved to the middle of the screen.
  // A 1920 x 1080 screen at scale 2 gives 960 x 540 units from (-480, -270), and that corner lands
  // on pixel (0, 0).
  const Vector2 size = screen * (1 / scale);
  return {{-size.x / 2, -size.y / 2, size.x, size.y},
          Affine2::Translation(screen * 0.5f) * Affine2::Scale({scale, scale})};
}

Vector2 LerpVector(Vector2 from, Vector2 to, Vector2 t) {
  return {Lerp(from.x, to.x, t.x), Lerp(from.y, to.y, t.y)};
}

// Where anchoredPosition is measured from, in the parent's space.
Vector2 AnchorPoint(const RectTransform& rect, const engine::Rect& parent) {
  // With anchors 0 and 1, pivot 0.5 and a parent running from -100 to 100, the point is -100 + 200
  // * 0.5 = 0.
  return parent.Min() + parent.Size() * LerpVector(rect.anchorMin, rect.anchorMax, rect.pivot);
}

template <class T>
void KeepFirst(T*& slot, Component& component) {
  // The first component of a type wins. A failed cast leaves the slot null, so later components
  // are still tried.
  if (slot == nullptr) {
    slot = dynamic_cast<T*>(&component);
  }
}

}  // namespace

RectGeometry RectTransform::Geometry() const {
  bool underCanvas = false;
  return Resolve(underCanvas);
}

RectGeometry RectTransform::Resolve(bool& underCanvas) const {
  // The top-most canvas of an unbroken chain of RectTransforms is driven by the screen.
  RectGeometry parent;
  if (const RectTransform* parentRect = ParentRect()) {
    // Ancestors resolve first and share the flag, so the outermost canvas claims it and a nested
    // canvas is placed like an ordinary rectangle.
    parent = parentRect->Resolve(underCanvas);
  } else {
    parent = ScreenGeometry();
  }
  if (!underCanvas) {
    if (const Canvas* canvas = Parts().canvas) {
      underCanvas = true;
      // The canvas's own anchors, offsets, rotation and scale play no part here.
      return CanvasGeometry(*canvas);
    }
  }
  return GeometryIn(parent);
}

engine::Rect RectTransform::Rect() const {
  bool underCanvas = false;
  return ResolveRect(underCanvas);
}

// The same walk as Resolve without the matrices, for callers that need only the size and local
// rectangle. Both must choose the same canvas, or Rect and Geometry would disagree.
engine::Rect RectTransform::ResolveRect(bool& underCanvas) const {
  const RectTransform* parentRect = ParentRect();
  const engine::Rect parent =
      parentRect != nullptr ? parentRect->ResolveRect(underCanvas) : ScreenGeometry().rect;
  if (!underCanvas) {
    if (const Canvas* canvas = Parts().canvas) {
      underCanvas = true;
      return CanvasGeometry(*canvas).rect;
    }
  }
  return RectIn(parent);
}

engine::Rect RectTransform::RectIn(const engine::Rect& parent) const {
  // A parent 200 wide, anchors 0.25 and 0.75 and a sizeDelta of 10 give 200 * 0.5 + 10 = 110; with
  // pivot 0.5 the rectangle then starts at -55. The pivot is the local origin.
  const Vector2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectGeometry RectTransform::GeometryIn(const RectGeometry& parent) const {
  const Vector2 at = AnchorPoint(*this, parent.rect) + anchoredPosition;
  // Points are scaled, then rotated, then moved, so both scale and rotation turn about the pivot.
  // The rectangle returned below stays unscaled, as the scale is carried by toScreen alone.
  Affine2 local = Affine2::Translation(at);
  if (localEulerAngles.z != 0) {
    local = local * Affine2::Rotation(localEulerAngles.z);
  }
  if (localScale.x != 1 || localScale.y != 1) {
    local = local * Affine2::Scale({localScale.x, localScale.y});
  }
  return {RectIn(parent.rect), parent.toScreen * local};
}

RectGeometry RectTransform::ParentGeometry() const {
  const RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->Geometry() : ScreenGeometry();
}

engine::Rect RectTransform::ParentLocalRect() const {
  const RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->Rect() : ScreenGeometry().rect;
}

const UiParts& RectTransform::Parts() const {
  const std::uint64_t version = Owner().ComponentsVersion();
  // Component lookups are repeated only when the owner's component version changes. Whether a
  // component is enabled is not part of the cache, so users of the parts have to ask for it each
  // time.
  if (partsVersion_ != version) {
    partsVersion_ = version;
    parts_ = {};
    Owner().ForEachComponent([this](Component& component) {
      KeepFirst(parts_.canvas, component);
      KeepFirst(parts_.group, component);
      KeepFirst(parts_.graphic, component);
      KeepFirst(parts_.mask, component);
      KeepFirst(parts_.rectMask, component);
      KeepFirst(parts_.layoutGroup, component);
      KeepFirst(parts_.fitter, component);
      KeepFirst(parts_.layoutElement, component);
      // Unlike the single slots above, every layout element is kept, since LayoutSizesOf weighs
      // them against each other.
      if (const auto* element = dynamic_cast<const ILayoutElement*>(&component)) {
        parts_.layoutSources.push_back({&component, element});
      }
    });
  }
  return parts_;
}

// Null for a root or a parent without a RectTransform; callers then measure against the screen.
RectTransform* RectTransform::ParentRect() const {
  const Object* parent = Owner().Parent();
  if (parent == nullptr) {
    return nullptr;
  }
  if (parent->ComponentsVersion() != parentVersion_) {
    parentVersion_ = parent->ComponentsVersion();
    parentRect_ = parent->GetComponent<RectTransform>();
  }
  return parentRect_;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
  const RectGeometry geometry = Geometry();
  return MapCorners(geometry.toScreen, geometry.rect);
}

engine::Rect RectTransform::ScreenRect() const {
  const RectGeometry geometry = Geometry();
  return MapBounds(geometry.toScreen, geometry.rect);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  const std::optional<Affine2> inverse = Geometry().toScreen.Inverse();
  // A scale of 0 on this object or one above it leaves no way back from the screen.
  if (!inverse) {
    return std::nullopt;
  }
  return inverse->Apply(screenPoint);
}

Vector3 RectTransform::Position() const {
  // The local origin is the pivot, so this is the pivot's place on the screen, not the rectangle's
  // centre.
  const Vector2 at = Geometry().toScreen.Apply({0, 0});
  return {at.x, at.y, 0};
}

void RectTransform::SetPosition(Vector3 position) {
  const std::optional<Affine2> inverse = ParentGeometry().toScreen.Inverse();
  // The point is taken into the parent's space, where the object's own rotation and scale do not
  // matter. Without an inverse the object stays where it is.
  if (inverse) {
    const Vector2 local = inverse->Apply({position.x, position.y});
    SetLocalPosition({local.x, local.y, 0});
  }
}

Vector3 RectTransform::LocalPosition() const {
  const Vector2 at = AnchorPoint(*this, ParentLocalRect()) + anchoredPosition;
  return {at.x, at.y, 0};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Only the offset from the anchor point changes, so the anchors and size are kept.
  anchoredPosition = Vector2{position.x, position.y} - AnchorPoint(*this, ParentLocalRect());
}

Vector2 RectTransform::OffsetMin() const {
  // The distance from the anchorMin point to the rectangle's lower left corner; the parent's size
  // cancels out.
  return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = offset - OffsetMin();
  sizeDelta = sizeDelta - change;
  // Shifting by the pivot's far share keeps the opposite corner still. With pivot 0.5, sizeDelta
  // 100 and position 0, moving the min offset from -50 to -30 gives sizeDelta 80 and position 10,
  // and the max offset remains 50.
  anchoredPosition = anchoredPosition + change * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - OffsetMax();
  sizeDelta = sizeDelta + change;
  // The mirror case: the pivot's near share of the change leaves OffsetMin as it was.
  anchoredPosition = anchoredPosition + change * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize = ParentLocalRect().Size();
  // The part that stretched anchors already supply is taken off: size 150 in a parent of 200 with
  // anchors 0 and 1 stores -50. The pivot point stays put, so the rectangle grows around it.
  AxisRef(sizeDelta, axis) =
      size - AxisOf(parentSize, axis) * (AxisOf(anchorMax, axis) - AxisOf(anchorMin, axis));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const Axis axis = edge == Edge::Top || edge == Edge::Bottom ? Axis::Vertical : Axis::Horizontal;
  // Top is a far edge because y grows upwards.
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  const float anchor = farEdge ? 1.0f : 0.0f;
  // Joining both anchors makes sizeDelta the whole size, which no longer follows the parent's. The
  // other axis is untouched.
  AxisRef(anchorMin, axis) = anchor;
  AxisRef(anchorMax, axis) = anchor;
  AxisRef(sizeDelta, axis) = size;
  const float pivotOnAxis = AxisOf(pivot, axis);
  // The position is that of the pivot. For inset 10, size 50 and pivot 0.5 it is 10 + 25 = 35 from
  // a near edge and -10 - 25 = -35 from a far one.
  AxisRef(anchoredPosition, axis) = farEdge ? -inset - size * (1 - pivotOnAxis) : inset + size * pivotOnAxis;
}

RectTransform& CreateUiObject(std::string name, Object* parent) {
  return Object::Create(std::move(name), parent).AddComponent<RectTransform>();
}

RectTransform& CreateUiObject(std::string name, RectTransform& parent) {
  return CreateUiObject(std::move(name), &parent.Owner());
}

}  // namespace engine::ui
