// SPDX-License-Identifier: MIT
// A tap at the centre of an object on the screen, as the player's mouse gives it in a window program. The
// object must be what takes the pointer there (it, or something below it): false, said on stderr, when
// something else covers it, and then nothing is tapped.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "tests/window/Marks.h"

namespace ludo::window {

inline bool Tap(const engine::Object& object) {
  const engine::Vector2 centre = OnScreen(object).Center();
  const engine::Object* hit = engine::ui::EventSystem::HitObject(centre);
  if (hit == nullptr || !hit->IsChildOf(object)) {
    std::fprintf(stderr, "%s is covered by %s\n", object.Name().c_str(),
                 hit != nullptr ? hit->Name().c_str() : "nothing that takes the pointer");
    return false;
  }
  engine::ui::EventSystem::Current().PointerDown(centre);
  engine::ui::EventSystem::Current().PointerUp(centre);
  return true;
}

inline bool Tap(const engine::App& app, std::string_view path) {
  const engine::Object* object = app.Find(path);
  if (object == nullptr) {
    std::fprintf(stderr, "nothing to tap at %.*s\n", static_cast<int>(path.size()), path.data());
    return false;
  }
  return Tap(*object);
}

}  // namespace ludo::window
