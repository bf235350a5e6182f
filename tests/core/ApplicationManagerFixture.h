// SPDX-License-Identifier: MIT
// A headless app with storage in a fresh folder and the screens "_Splash" (which builds the manager first),
// "_Login", "_Lobby" and "_Game", each of which then calls BuildScreen. The manager's process-wide state is
// put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "engine/base/Culture.h"
#include "engine/storage/Storage.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"

namespace ludo::testing {

class ApplicationManagerFixture : public ::testing::Test {
 protected:
  ApplicationManagerFixture() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    engine::App& app = harness_.App();
    app.RegisterScreen(std::string(Constant::SCENE_SPLASH), [this](engine::App&) {
      engine::Object::Create("ApplicationManager").AddComponent<ApplicationManager>();
      BuildScreen(Constant::SCENE_SPLASH);
    });
    for (const std::string_view screen :
         {Constant::SCENE_LOGIN, Constant::SCENE_LOBBY, Constant::SCENE_GAME}) {
      app.RegisterScreen(std::string(screen), [this, screen](engine::App&) { BuildScreen(screen); });
    }
  }

  ~ApplicationManagerFixture() override {
    ApplicationManager::SetOnlineMode();
    ApplicationManager::CachePath.clear();
    ApplicationManager::onUpdateUserPeer = nullptr;
    ApplicationManager::onShowMarquee = nullptr;
    engine::Culture::SetCurrent("");
    engine::storage::Storage::Close();
  }

  // The screen's own objects; by default one empty root named after it ("_LobbyCanvas").
  virtual void BuildScreen(std::string_view screen) {
    engine::Object::Create(std::string(screen) + "Canvas");
  }

  // Loads "_Splash" and runs the frame in which the manager starts.
  ApplicationManager& StartOnSplash() {
    harness_.LoadScreen(Constant::SCENE_SPLASH);
    harness_.Frames(1);
    ApplicationManager* manager = ApplicationManager::Instance.Get();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }

  engine::testing::TemporaryFolder folder_;
  engine::testing::UiHarness harness_;
};

}  // namespace ludo::testing
