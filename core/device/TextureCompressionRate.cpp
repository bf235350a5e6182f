// SPDX-License-Identifier: MIT
#include "core/device/TextureCompressionRate.h"

#include <algorithm>

namespace ludo {

int TextureCompressionRate::TextureCompressionRatio(int width, int height) {
  const int larger = std::max(width, height);
  // Without the test, 499 would give divisor 0. From 500 up, the larger side ends between 500 and
  // 999.
  return larger < kTargetSide ? 1 : larger / kTargetSide;
}

}  // namespace ludo
