// SPDX-License-Identifier: MIT
// The frame of a window tool that shows "_Game": the settings read, the stored data opened, the game the
// tool stores (`storeGame`) loaded offline in a real window, `onFrame` called each frame until it returns
// false, then the last frame saved as `screenshot` and the marks written. Status 0, or 1 when the settings
// cannot be read, no window opens or a file cannot be written.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/Settings.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"

namespace ludo::window {

inline int RunGameWindow(const std::string& screenshot, const std::function<void()>& storeGame,
                         const std::function<bool(engine::App&, long)>& onFrame,
                         const std::function<bool(const engine::App&, const std::string&)>& writeMarks) {
  const std::optional<Settings> settings = LoadSettings(std::nullopt);
  if (!settings) {
    return 1;
  }
  engine::storage::Storage::Open(engine::storage::DataFolders::FromEnvironment());
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  storeGame();
  bool ran = false;
  {
    engine::App app;
    RegisterScreens(app, *settings);
    std::unique_ptr<engine::render::Window> open = engine::render::Window::Open({});
    if (open != nullptr) {
      ApplicationManager::SetOfflineMode(true);
      app.LoadScreen(Constant::SCENE_GAME);
      RunFrames(app, open.get(), [&](long frame) { return onFrame(app, frame); });
      ran = open->SaveScreenshot(screenshot) && writeMarks(app, screenshot + ".marks");
    }
  }
  engine::render::Pictures::Reset();
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}

}  // namespace ludo::window
