// SPDX-License-Identifier: MIT
#include "core/SettingToggles.h"

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/Enums.h"
#include "core/PreferenceManager.h"
#include "engine/scene/App.h"

namespace ludo {
namespace {

// The dialog may be gone, in which case its toggle is skipped. Without Notify::No, showing a
// stored value could run the change handler, with its click and its write.
void Show(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
  if (engine::ui::Toggle* alive = toggle.Get()) {
    alive->SetIsOn(on, engine::ui::Notify::No);
  }
}

}  // namespace

int EnableStatusOf(bool on) {
  return static_cast<int>(on ? EnableStatus::ENABLE : EnableStatus::DISABLE);
}

void ShowStoredSettings(const SettingToggles& toggles) {
  Show(toggles.sound, PreferenceManager::GetAudioStatus());
  Show(toggles.backgroundSound, PreferenceManager::GetBackgroundAudioStatus());
  Show(toggles.vibration, PreferenceManager::GetVibrationStatus());
  Show(toggles.gameChat, PreferenceManager::GetChatStatus());
}

// The returned handler captures only the function pointer, so it may outlive the dialog that asked
// for it.
std::function<void(bool)> StoreSetting(void (*set)(int)) {
  return [set](bool on) {
    PlayButtonClick();
    set(EnableStatusOf(on));
  };
}

void StoreBackgroundSound(bool on) {
  PlayButtonClick();
  PreferenceManager::SetBackgroundAudioStatus(EnableStatusOf(on));
  // Checked after the setting is stored, so a change made during the match still counts later.
  if (engine::App::Current().ActiveScreen() == Constant::SCENE_GAME) {
    return;
  }
  // Without an audio manager the setting is stored all the same.
  if (AudioManager* audio = AudioManager::instance.Get()) {
    if (on) {
      audio->PlayBackgroundSound();
    } else {
      audio->StopBackgroundSound();
    }
  }
}

}  // namespace ludo
