// SPDX-License-Identifier: MIT
// A text that may be longer than its place: the kit's scroll view `name` of `size` in `into` (ListView.h)
// holding one text `textName` in `style` across its width, as tall as its lines wrap; a longer text
// scrolls instead of stretching the dialog past the screen.
//
//   name          scroll view, `size`
//     Content     the column that grows with the text
//       textName  Text
#pragma once

#include <string>

#include "core/ui/Layout.h"
#include "core/ui/Theme.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace ludo::ui {

engine::Ref<engine::ui::Text> AddScrollingText(Layout& into, std::string name, std::string textName,
                                               engine::Vector2 size, const TextStyle& style);

}  // namespace ludo::ui
