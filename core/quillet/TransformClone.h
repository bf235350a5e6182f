// SPDX-License-Identifier: MIT
// Where a UI element stood: a snapshot taken from its transform and rectangle.
#pragma once

#include <array>

namespace Quillet {

struct TransformClone {
  std::array<float, 3> position{};    // world position
  std::array<float, 3> localScale{};  // local scale
  std::array<float, 2> pivot{};       // pivot of the rectangle
  std::array<float, 4> rotation{};    // world rotation, quaternion x, y, z, w
  std::array<float, 2> sizeDelta{};   // width and height of the rectangle
  int RowIndex = 0;                   // set by callers only
  int CardIndex = 0;                  // set by callers only
};

}  // namespace Quillet
