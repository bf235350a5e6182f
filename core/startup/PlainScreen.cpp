// SPDX-License-Identifier: MIT
#include "core/startup/PlainScreen.h"

#include <optional>
#include <utility>

#include "core/PreferenceManager.h"
#include "core/ui/Widgets.h"

namespace ludo {

ui::Column PlainScreen::Build(const std::string& screen, Shows shows) {
  ui::Column column = ui::Column::On(AddScreenCanvas(screen + "Canvas"), ui::kTheme.spacing, {},
                                     engine::ui::TextAnchor::MiddleCenter);
  column.AddText("TxtScreen", ui::kTheme.display, screen);
  if (shows == Shows::NameAndPlayer) {
    // Read once, at build time: a profile stored later doesn't change the text. A missing profile
    // and a profile without UName both give an empty text.
    const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
    column.AddText("TxtPlayer", ui::kTheme.onBackground, profile ? profile->UName.value_or("") : "");
  }
  return column;
}

engine::App::ScreenBuilder PlainScreen::Builder(std::string screen, Shows shows) {
  // The closure owns its copy of the name, since it may run long after Builder has returned. The
  // column from Build is dropped here.
  return [screen = std::move(screen), shows](engine::App&) { Build(screen, shows); };
}

}  // namespace ludo
