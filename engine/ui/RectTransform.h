// SPDX-License-Identifier: MIT
// Rect layout: every UI object carries a RectTransform (make one with CreateUiObject). Its rectangle is
// placed in the parent's rectangle by anchors (fractions of the parent, 0..1), a pivot (fraction of its
// own rectangle), anchoredPosition (pivot offset from the anchor point) and sizeDelta (size beyond the
// anchored span), then scaled and turned about the pivot.
//
//   size       = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot at   = parent min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// Defaults: anchors and pivot (0.5, 0.5), sizeDelta (100, 100), scale 1, no rotation.
//
// Spaces: "local" is the parent's rectangle space (canvas units, the parent's pivot at the origin);
// "screen" is pixels with the origin bottom-left and y up (Geometry.h). The top-most canvas of a tree is
// driven by the screen: its rectangle is the screen divided by the canvas scale factor and its own fields
// are ignored. A RectTransform with no RectTransform parent and no canvas is placed in the screen
// rectangle, unscaled.
//
// Everything is computed on demand from the current fields up the tree, so it is always current; layout
// groups and fitters write these fields when the layout is rebuilt (LayoutRebuilder.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;

// The UI components on one object, the first of each kind; walks over the tree read these instead of
// searching the components of every object every frame.
struct UiParts {
  struct LayoutSource {
    const Component* component;
    const ILayoutElement* element;
  };

  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* layoutElement = nullptr;
  std::vector<LayoutSource> layoutSources;  // every ILayoutElement, in component order
};

// A rectangle in its own space and the map from that space to the screen.
struct RectGeometry {
  engine::Rect rect;
  Affine2 toScreen;
};

class RectTransform final : public Component {
 public:
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector3 localScale{1, 1, 1};
  // Degrees; z turns the rectangle counter-clockwise about its pivot, x and y are kept but not used.
  Vector3 localEulerAngles;

  // The rectangle in its own space: the pivot at the origin, so x = -pivot.x * width.
  engine::Rect Rect() const;
  RectGeometry Geometry() const;
  // This rectangle placed in a parent whose geometry is given (used by walks that go down the tree).
  RectGeometry GeometryIn(const RectGeometry& parent) const;
  // The parent's geometry, or the unscaled screen rectangle without a RectTransform parent.
  RectGeometry ParentGeometry() const;
  RectTransform* ParentRect() const;
  // Looked up again only after a component of the object is added or removed.
  const UiParts& Parts() const;

  // Corners on the screen: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> WorldCorners() const;
  // The axis-aligned bounds on the screen.
  engine::Rect ScreenRect() const;
  // The point in the rectangle's own space, nothing when the rectangle is scaled to nothing.
  std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;

  // The pivot on the screen (z is 0). Setting moves anchoredPosition; the canvas's own transform does not
  // move. Positions set on a transform scaled to nothing are ignored.
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  // The pivot in the parent's space (z is 0 and ignored).
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position);

  // Lower-left and upper-right corners relative to the anchors; setting one keeps the other in place.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);

  // Makes the rectangle `size` long on the axis with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the axis to one parent edge, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

 private:
  RectGeometry Resolve(bool& underCanvas) const;
  // Resolve without the map to the screen: layouts read sizes far more often than positions.
  engine::Rect ResolveRect(bool& underCanvas) const;
  engine::Rect RectIn(const engine::Rect& parent) const;
  // The parent's Rect(), or the unscaled screen rectangle without a RectTransform parent.
  engine::Rect ParentLocalRect() const;

  mutable UiParts parts_;
  mutable std::optional<std::uint64_t> partsVersion_;
  // The parent's RectTransform as last looked up, with the parent's components' version then (which
  // names the parent too): every geometry read climbs the whole chain.
  mutable std::uint64_t parentVersion_ = 0;
  mutable RectTransform* parentRect_ = nullptr;
};

// A new active object with a RectTransform, the last child of `parent` (a root for nullptr).
RectTransform& CreateUiObject(std::string name, Object* parent = nullptr);
RectTransform& CreateUiObject(std::string name, RectTransform& parent);

}  // namespace engine::ui
