// SPDX-License-Identifier: MIT
#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

// Turns anchors into alignment fractions and carries rectangles through affine maps, with
// MapBounds built on MapCorners. The anchor arithmetic relies on TextAnchor being listed row by
// row, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 across and 7 / 3 = 2 gives 1 down.
float AlignmentOnAxis(TextAnchor anchor, Axis axis) {
  const int index = static_cast<int>(anchor);
  return static_cast<float>(axis == Axis::Horizontal ? index % 3 : index / 3) * 0.5f;
}

Affine2 Affine2::Rotation(float degrees) {
  // Whole quarter turns stay exact, so a rotated-back widget lands on the same pixels.
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  float cosine = static_cast<float>(std::cos(radians));
  float sine = static_cast<float>(std::sin(radians));
  // At 90 degrees the computed cosine is a tiny non-zero number; rounding makes the pair exactly 0
  // and 1.
  if (std::fmod(static_cast<double>(degrees), 90.0) == 0) {
    cosine = std::round(cosine);
    sine = std::round(sine);
  }
  return {cosine, sine, -sine, cosine, 0, 0};
}

std::optional<Affine2> Affine2::Inverse() const {
  const float determinant = a * d - b * c;
  if (std::fabs(determinant) < 1e-12f) {
    return std::nullopt;
  }
  const float ia = d / determinant;
  const float ib = -b / determinant;
  const float ic = -c / determinant;
  const float id = a / determinant;
  // The inverse must take the translation off before the linear part, so its own offset is the
  // negated translation run through the inverted matrix.
  return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

std::array<Vector2, 4> MapCorners(const Affine2& map, const Rect& rect) {
  return {map.Apply({rect.x, rect.y}), map.Apply({rect.x, rect.y + rect.height}),
          map.Apply({rect.x + rect.width, rect.y + rect.height}), map.Apply({rect.x + rect.width, rect.y})};
}

Rect MapBounds(const Affine2& map, const Rect& rect) {
  const std::array<Vector2, 4> corners = MapCorners(map, rect);
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  // Any corner can become the extreme one after a rotation or a negative scale, so all four are
  // compared.
  for (const Vector2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Intersection(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that merely touch pass this test and get a zero width or height from the
  // subtraction below.
  if (right < left || top < bottom) {
    return {left, bottom, 0, 0};
  }
  return {left, bottom, right - left, top - bottom};
}

}  // namespace engine::ui
