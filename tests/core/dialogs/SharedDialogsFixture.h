// SPDX-License-Identifier: MIT
// The shared dialogs built on the splash screen, with the four screens registered (empty builders).
#pragma once

#include <string>
#include <string_view>

#include "core/Constant.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {

class SharedDialogsTest : public CoreUiTest {
 protected:
  SharedDialogsTest() {
    for (std::string_view screen :
         {Constant::SCENE_SPLASH, Constant::SCENE_LOGIN, Constant::SCENE_LOBBY, Constant::SCENE_GAME}) {
      harness.App().RegisterScreen(std::string(screen), [](engine::App&) {});
    }
    harness.LoadScreen(Constant::SCENE_SPLASH);
    BuildSharedDialogs();
    harness.Frames(1);
  }

  static ApplicationDialogManager& Dialogs() { return *ApplicationDialogManager::Instance.Get(); }
  // A dialog's path under the dialog canvas.
  static std::string At(std::string_view path) { return "SharedDialogs/" + std::string(path); }
};

}  // namespace ludo
