// SPDX-License-Identifier: MIT
// How much a picked picture is scaled down before it is shown.
#pragma once

namespace ludo {

class TextureCompressionRate {
 public:
  // The larger side a picture is brought near.
  static constexpr int kTargetSide = 500;

  // The integer divisor of both sides: 1 while the larger side is below kTargetSide, else the larger side
  // divided by kTargetSide, rounded down (4000 x 3000 gives 8, 999 x 400 gives 1, 1000 x 300 gives 2).
  static int TextureCompressionRatio(int width, int height);
};

}  // namespace ludo
