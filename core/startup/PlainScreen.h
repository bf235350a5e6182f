// SPDX-License-Identifier: MIT
// Plain stand-ins for "_Login", "_Lobby" and "_Game" until their own screens are built: a full-screen canvas
// "<screen>Canvas" with a background, "TxtScreen" (the screen's name) and, where asked for, "TxtPlayer"
// (the stored profile's UName; empty without a profile).
//
//   <screen>Canvas     Canvas, CanvasScaler (1080 x 1920)
//     Background       Image, stretched over the screen
//     TxtScreen        Text: the screen's name
//     TxtPlayer        Text: the signed-in player's name (PlainScreen::Shows::NameAndPlayer only)
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/App.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace ludo {

struct PlainScreen {
  enum class Shows { Name, NameAndPlayer };

  // A full-screen portrait canvas "name" (Canvas, CanvasScaler 1080 x 1920) with the dark "Background".
  static engine::ui::RectTransform& AddCanvas(std::string name);

  static engine::App::ScreenBuilder Builder(std::string screen, Shows shows);
};

}  // namespace ludo
