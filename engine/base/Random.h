// SPDX-License-Identifier: MIT
// Random numbers for play and looks (letters of a masked number, a computer player's choice); never for
// secrets, which take OpenSSL's generator. Tests fix the draws. Main thread only.
#pragma once

#include <functional>

namespace engine {

class Random {
 public:
  // Gets the range of a draw and returns the number.
  using Source = std::function<int(int minInclusive, int maxExclusive)>;

  // A whole number from minInclusive up to maxExclusive - 1; minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);

  // Every later draw comes from `source` (its answer is kept inside the range); nullptr goes back to the
  // generator.
  static void SetSourceForTesting(Source source);
};

}  // namespace engine
