// SPDX-License-Identifier: MIT
#include "engine/base/Random.h"

#include <algorithm>
#include <random>
#include <utility>

namespace engine {
namespace {

// Keeps one generator, seeded from std::random_device on first use, beside an optional replacement
// source that Range asks first.
struct State {
  std::mt19937 generator{std::random_device{}()};
  Random::Source source;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  State& state = Current();
  if (state.source) {
    return std::clamp(state.source(minInclusive, maxExclusive), minInclusive, maxExclusive - 1);
  }
  // The distribution includes both ends, hence the minus one; it cannot underflow, as an empty
  // range has already returned.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(state.generator);
}

void Random::SetSourceForTesting(Source source) {
  Current().source = std::move(source);
}

}  // namespace engine
