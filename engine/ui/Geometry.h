// SPDX-License-Identifier: MIT
// Value types of UI geometry. Screen space is in pixels with the origin at the bottom-left corner of the
// screen and y pointing up; the window flips y when it draws.
#pragma once

#include <array>
#include <optional>

#include "engine/base/Math.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

// The component on the axis, to write.
inline float& AxisRef(Vector2& v, Axis axis) {
  return axis == Axis::Horizontal ? v.x : v.y;
}
inline float AxisOf(Vector2 v, Axis axis) {
  return axis == Axis::Horizontal ? v.x : v.y;
}

// Where content sits in a box: text in its rectangle, children in a layout group.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 for left or top, 0.5 for centre, 1 for right or bottom.
float AlignmentOnAxis(TextAnchor anchor, Axis axis);

// Insets in canvas units.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  static Affine2 Translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
  static Affine2 Scale(Vector2 scale) { return {scale.x, 0, 0, scale.y, 0, 0}; }
  static Affine2 Rotation(float degrees);

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // A direction or a distance: the translation left out.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Nothing for a map that flattens the plane (a scale of 0).
  std::optional<Affine2> Inverse() const;

  // (m * n).Apply(p) == m.Apply(n.Apply(p)).
  friend Affine2 operator*(const Affine2& m, const Affine2& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
};

// The rectangle's corners through the map: bottom-left, top-left, top-right, bottom-right.
std::array<Vector2, 4> MapCorners(const Affine2& map, const Rect& rect);
// The smallest axis-aligned rectangle holding the mapped rectangle.
Rect MapBounds(const Affine2& map, const Rect& rect);
// Empty (zero size) when they do not overlap.
Rect Intersection(const Rect& a, const Rect& b);

}  // namespace engine::ui
