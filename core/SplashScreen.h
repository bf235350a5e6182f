// SPDX-License-Identifier: MIT
// The "_Splash" screen as the player first sees it: a full-screen canvas scaled from 1080 x 1920, a
// background, the app's logo (the "app_icon" sprite) and the loading text, and the managers every later
// screen uses (BuildPersistentManagers, given the settings they need). The start-up work adds its objects to
// the canvas.
//
//   SplashCanvas              Canvas, CanvasScaler
//     Background              Image, stretched over the screen
//     Logo                    Image "app_icon", square, above the middle
//     TxtLoading              Text Constant::MESSAGE_LOADING_SCENE, below the logo
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/App.h"

namespace ludo {

struct SplashScreen {
  static constexpr std::string_view kCanvas = "SplashCanvas";
  static constexpr std::string_view kLogoSprite = "app_icon";

  // The screen's builder (App::RegisterScreen); `ipEchoUrl` is the settings' IpEchoURL.
  static engine::App::ScreenBuilder Builder(std::string ipEchoUrl);
};

}  // namespace ludo
