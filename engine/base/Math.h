// SPDX-License-Identifier: MIT
// Small value types shared by layout, drawing and tweens.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3, Vector3) = default;
};

// An axis-aligned rectangle: (x, y) is its minimum corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges included.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour with components from 0 to 1.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or one of the colour names rich text knows ("red", "aqua",
  // "lightblue", ...); nothing for anything else.
  static std::optional<Color> FromHtml(std::string_view text);

  friend bool operator==(Color, Color) = default;
};

// Unclamped: t outside [0, 1] goes past the ends (an overshooting ease).
inline float Lerp(float from, float to, float t) {
  return from + (to - from) * t;
}
inline Vector2 Lerp(Vector2 from, Vector2 to, float t) {
  return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}
inline Vector3 Lerp(Vector3 from, Vector3 to, float t) {
  return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)};
}
inline Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

// Whether two floats agree to within a small tolerance, for positions and scales that were animated.
inline bool NearlyEqual(float a, float b, float tolerance = 1e-4f) {
  return std::fabs(a - b) <= tolerance;
}

}  // namespace engine
