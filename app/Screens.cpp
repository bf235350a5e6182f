// SPDX-License-Identifier: MIT
#include "app/Screens.h"

#include <string>

#include "account/AccountDialogs.h"
#include "account/LoginDialogController.h"
#include "account/MoneyDialogs.h"
#include "account/ProfileDialogs.h"
#include "core/Constant.h"
#include "core/SplashScreen.h"
#include "lobby/LobbyHome.h"
#include "lobby/News.h"
#include "match/GameScreen.h"
#include "net/APIController.h"
#include "net/RpcController.h"
#include "net/ServerManager.h"

namespace ludo {

// Ties each scene name to the callable that builds its screen, and registers the dialogs and
// headlines that go with them. The splash callable also builds the server, RPC and API objects, so
// those come into being with the splash screen and not during registration.
void RegisterScreens(engine::App& app, const Settings& settings) {
  // `settings` is captured by copy: the callable is kept by the app, while the parameter is only a
  // reference to the caller's object.
  app.RegisterScreen(std::string(Constant::SCENE_SPLASH),
                     [settings, splash = SplashScreen::Builder(settings)](engine::App& current) {
                       splash(current);
                       BuildServerManager(settings);
                       BuildRpcController(settings);
                       BuildAPIController();
                     });
  app.RegisterScreen(std::string(Constant::SCENE_LOGIN), LoginDialogController::Builder(settings));
  RegisterMoneyDialogs();
  RegisterHeadlines();
  RegisterAccountDialogs();
  app.RegisterScreen(std::string(Constant::SCENE_LOBBY), LobbyHome::Builder(settings));
  app.RegisterScreen(std::string(Constant::SCENE_GAME), GameScreen::Builder(settings.InviteDownloadURL));
  RegisterProfileDialogs(settings.BannedWords);
}

}  // namespace ludo
