// SPDX-License-Identifier: MIT
// A tap at the centre of an object on the screen, as the player's mouse gives it in a window program.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "tests/window/Marks.h"

namespace ludo::window {

inline void Tap(const engine::App& app, std::string_view path) {
  const engine::Object* object = app.Find(path);
  if (object == nullptr) {
    std::fprintf(stderr, "nothing to tap at %.*s\n", static_cast<int>(path.size()), path.data());
    return;
  }
  const engine::Rect rect = OnScreen(*object);
  const engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  engine::ui::EventSystem::Current().PointerDown(centre);
  engine::ui::EventSystem::Current().PointerUp(centre);
}

}  // namespace ludo::window
