// SPDX-License-Identifier: MIT
// The "_Splash" screen as the player first sees it: a full-screen canvas scaled from 1080 x 1920, a
// background, the app's logo (the "app_icon" sprite) and the loading text, the start-up sequence
// (SplashController, on the canvas) with its footer, version text and update dialog, and the managers every
// later screen uses (BuildPersistentManagers, given the settings they need) with the outbound channels
// (BuildOutboundChannels).
//
//   SplashCanvas              Canvas, CanvasScaler, SplashController
//     Background              Image, stretched over the screen
//     Logo                    Image "app_icon", square, above the middle
//     TxtLoading              Text Constant::MESSAGE_LOADING_SCENE, below the logo
//     Footer                  Image, a bar along the bottom; hidden until a start-up reply without IsFun
//     TxtAppVersion           Text, the application's version, above the footer
//     DialogAutoUpdate        the in-app update (DialogAutoUpdateController.h), inactive
#pragma once

#include <string>
#include <string_view>

#include "core/Settings.h"
#include "engine/scene/App.h"

namespace ludo {

struct SplashScreen {
  static constexpr std::string_view kCanvas = "SplashCanvas";
  static constexpr std::string_view kLogoSprite = "app_icon";

  // The screen's builder (App::RegisterScreen), with the settings' IpEchoURL, PlatformName,
  // UpdatePublicKey and the outbound channels' addresses.
  static engine::App::ScreenBuilder Builder(const Settings& settings);
};

}  // namespace ludo
