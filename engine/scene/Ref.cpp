// SPDX-License-Identifier: MIT
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
namespace {

// A slot is alive for the key whose generation it holds; releasing it moves the generation on, so every key
// handed out before goes dead at once. Generation 0 is never handed out, which keeps empty keys dead.
struct Registry {
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> freeSlots;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

RefTarget::RefTarget() {
  Registry& registry = TheRegistry();
  if (registry.freeSlots.empty()) {
    key_.index = static_cast<std::uint32_t>(registry.generations.size());
    registry.generations.push_back(1);
  } else {
    key_.index = registry.freeSlots.back();
    registry.freeSlots.pop_back();
  }
  key_.generation = registry.generations[key_.index];
}

RefTarget::~RefTarget() {
  Registry& registry = TheRegistry();
  std::uint32_t& generation = registry.generations[key_.index];
  generation = generation == UINT32_MAX ? 1 : generation + 1;
  registry.freeSlots.push_back(key_.index);
}

namespace detail {

bool IsAlive(RefKey key) {
  const Registry& registry = TheRegistry();
  return key.generation != 0 && key.index < registry.generations.size() &&
         registry.generations[key.index] == key.generation;
}

}  // namespace detail
}  // namespace engine
