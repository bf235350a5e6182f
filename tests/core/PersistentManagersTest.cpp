// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PersistentManagers.h"
#include "core/PreferenceManager.h"
#include "core/device/DeviceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/screen/UIScaleManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/storage/Storage.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

// The four screens, with the managers built on the first one as the program builds them.
class PersistentManagersTest : public ::testing::Test {
 protected:
  // Storage has to be open before the default settings are written. The splash screen is the one
  // that builds the managers; the other screens are registered empty, so whatever a test finds on
  // them was carried over from the first.
  PersistentManagersTest() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    PreferenceManager::InitDefaultSetting();
    harness.SetScreenSize(1080, 2340);
    harness.App().RegisterScreen(std::string(Constant::SCENE_SPLASH),
                                 [](engine::App&) { BuildPersistentManagers(""); });
    for (std::string_view screen : {Constant::SCENE_LOGIN, Constant::SCENE_LOBBY, Constant::SCENE_GAME}) {
      harness.App().RegisterScreen(std::string(screen), [](engine::App&) {});
    }
    harness.LoadScreen(Constant::SCENE_SPLASH);
    harness.Frames(1);
  }
  // Closes storage while folder_ still exists: members are destroyed after this body, and folder_
  // last of all, being declared first.
  ~PersistentManagersTest() override {
    engine::audio::Audio::Reset();
    engine::storage::Storage::Close();
  }

  engine::testing::TemporaryFolder folder_;
  engine::audio::SilentAudio& audio =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  engine::testing::UiHarness harness;
};

// Checks that the managers are still reachable after a screen change and still work there, by
// showing a toast and by handling the back key.
TEST_F(PersistentManagersTest, TheManagersOfTheFirstScreenServeEveryLaterScreen) {
  harness.LoadScreen(Constant::SCENE_LOBBY);
  harness.Frames(1);
  // These stop the test before a missing manager is dereferenced below.
  ASSERT_TRUE(ApplicationManager::Instance.Get());
  ASSERT_TRUE(ApplicationDialogManager::Instance.Get());
  ASSERT_TRUE(AudioManager::instance.Get());
  ASSERT_TRUE(DeviceManager::Instance());

  ApplicationManager& manager = *ApplicationManager::Instance.Get();
  manager.ShowToast("Failed to Connect to server");
  harness.Frames(2);
  ASSERT_EQ(manager.ToastObjectList.size(), 1u);
  engine::Object* toast = manager.ToastObjectList.front().Get();
  ASSERT_TRUE(toast);
  EXPECT_TRUE(toast->ActiveInHierarchy());
  // The toast hangs under the shared dialogs, not under an object of the lobby, which is
  // registered empty.
  EXPECT_TRUE(toast->IsChildOf(*harness.Find("SharedDialogs/Toasts")));
  EXPECT_EQ(toast->GetComponentInChildren<engine::ui::Text>()->text, "Failed to Connect to server");

  harness.PressBack();
  EXPECT_TRUE(harness.IsActive("SharedDialogs/ExitGameDialog")) << "the back key on the lobby";
}

// Loading the splash screen runs BuildPersistentManagers again. An equal count of root objects
// shows that the second run added no second set of managers.
TEST_F(PersistentManagersTest, ASecondLoadOfTheFirstScreenBuildsNothingNew) {
  const std::size_t roots = harness.App().RootCount();
  harness.LoadScreen(Constant::SCENE_SPLASH);
  harness.Frames(1);
  EXPECT_EQ(harness.App().RootCount(), roots);
}

}  // namespace
}  // namespace ludo
