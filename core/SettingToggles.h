// SPDX-License-Identifier: MIT
// The four on/off settings as the settings dialogs show and store them (PreferenceManager's EnableStatus
// ints): each toggle is set from its stored setting without notifying, so showing them stores and plays
// nothing; a change plays BUTTON_CLICK and stores the setting.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"

namespace ludo {

struct SettingToggles {
  engine::Ref<engine::ui::Toggle> backgroundSound;
  engine::Ref<engine::ui::Toggle> sound;
  engine::Ref<engine::ui::Toggle> vibration;
  engine::Ref<engine::ui::Toggle> gameChat;
};

// ENABLE (1) when on, DISABLE (0) when off.
int EnableStatusOf(bool on);

void ShowStoredSettings(const SettingToggles& toggles);

// BUTTON_CLICK, then the setting stored by `set`.
std::function<void(bool)> StoreSetting(void (*set)(int));

// BUTTON_CLICK and the music setting stored; outside "_Game" the music also starts (on) or stops (off) at
// once. Inside the match it only stores: the match plays no music.
void StoreBackgroundSound(bool on);

}  // namespace ludo
