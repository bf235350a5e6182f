// SPDX-License-Identifier: MIT
#include "app/Screens.h"

#include <string>
#include <utility>

#include "core/Constant.h"
#include "core/SplashScreen.h"
#include "core/startup/PlainScreen.h"
#include "lobby/PlaceholderLobby.h"
#include "net/RpcController.h"
#include "net/ServerManager.h"

namespace ludo {

void RegisterScreens(engine::App& app, const Settings& settings) {
  app.RegisterScreen(std::string(Constant::SCENE_SPLASH),
                     [settings, splash = SplashScreen::Builder(settings)](engine::App& current) {
                       splash(current);
                       BuildServerManager(settings);
                       BuildRpcController(settings);
                     });
  using Shows = PlainScreen::Shows;
  for (const auto& [screen, shows] : {std::pair{Constant::SCENE_LOGIN, Shows::NameAndPlayer},
                                      std::pair{Constant::SCENE_GAME, Shows::Name}}) {
    app.RegisterScreen(std::string(screen), PlainScreen::Builder(std::string(screen), shows));
  }
  app.RegisterScreen(std::string(Constant::SCENE_LOBBY), PlaceholderLobby::Builder());
}

}  // namespace ludo
