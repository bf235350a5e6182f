// SPDX-License-Identifier: MIT
// Plain stand-ins for "_Login", "_Lobby" and "_Game" until their own screens are built: a full-screen canvas
// "<screen>Canvas" with a background, "TxtScreen" (the screen's name) and, where asked for, "TxtPlayer"
// (the stored profile's UName; empty without a profile).
//
//   <screen>Canvas     AddScreenCanvas (core/ui/Widgets.h), a Column
//     Background       Image, stretched over the screen
//     TxtScreen        Text: the screen's name
//     TxtPlayer        Text: the signed-in player's name (PlainScreen::Shows::NameAndPlayer only)
#pragma once

#include <string>
#include <string_view>

#include "core/ui/Layout.h"
#include "engine/scene/App.h"

namespace ludo {

struct PlainScreen {
  enum class Shows { Name, NameAndPlayer };

  // Builds the screen now; a screen built on it adds to the returned column, under the texts.
  static ui::Column Build(const std::string& screen, Shows shows);
  static engine::App::ScreenBuilder Builder(std::string screen, Shows shows);
};

}  // namespace ludo
