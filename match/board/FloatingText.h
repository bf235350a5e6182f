// SPDX-License-Identifier: MIT
// A score change floating off a score: a copy of a hidden template text, beside it under the same parent.
#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace ludo::board {

// How far the copy grows and rises.
struct FloatingLook {
  float scale = 1;
  float rise = 0;
};

// Shows `text` in `color` on a copy of `source`: from scale 0.5 to look.scale in 0.7 s (out-bounce),
// rising look.rise units over 1 s, fading out over 1 s from 1.5 s on, then destroyed (2.5 s in all).
void FloatText(const engine::ui::Text& source, std::string text, engine::Color color, FloatingLook look);

}  // namespace ludo::board
