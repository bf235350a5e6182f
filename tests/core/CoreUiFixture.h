// SPDX-License-Identifier: MIT
// Component tests of core widgets: a 1080 x 1920 headless screen with one canvas "Canvas" at scale 1, the
// stored settings in a fresh folder (sound on), and the AudioManager on a silent backend that records what
// played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/storage/Storage.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class CoreUiTest : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1080;

  CoreUiTest() {
    engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder_.Path()));
    PreferenceManager::InitDefaultSetting();
    BuildAudioManager();
    harness.SetScreenSize(kScreenWidth, 1920);
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    harness.Frames(1);
  }
  ~CoreUiTest() override {
    engine::audio::Audio::Reset();
    engine::storage::Storage::Close();
  }

  // How often the button click has sounded.
  long Clicks() const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == "ButtonClick";
    });
  }

  engine::testing::TemporaryFolder folder_;
  engine::audio::SilentAudio& audio =
      engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  engine::testing::UiHarness harness;
  engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
};

}  // namespace ludo
