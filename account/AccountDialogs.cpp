// SPDX-License-Identifier: MIT
#include "account/AccountDialogs.h"

#include "account/ChangePasswordDialogController.h"
#include "account/ReferAndEarnController.h"
#include "account/SettingsDialogController.h"
#include "account/SpinnerDialogController.h"
#include "account/WelcomeBonusDialogController.h"
#include "core/LobbyLink.h"
#include "core/PreferenceManager.h"

namespace ludo {
namespace {

// Opens the dialog through a weak handle, if it still exists.
template <class Dialog>
std::function<void()> Opener(Dialog& dialog) {
  return [alive = engine::Ref<Dialog>(&dialog)] {
    if (Dialog* shown = alive.Get()) {
      shown->InitDialog();
    }
  };
}

}  // namespace

void RegisterAccountDialogs() {
  LobbyLink::BuildAccountDialogs = [](engine::ui::RectTransform& canvas) {
    // In drawing order: the PIN change comes to the front as it opens, over the settings.
    SettingsDialogController& settings = BuildSettingsDialog(canvas, BuildChangePasswordDialog(canvas));
    AccountOpeners openers;
    openers.OpenSettings = Opener(settings);
    openers.OpenReferAndEarn = Opener(BuildReferAndEarnDialog(canvas));
    openers.OpenJackpot = Opener(BuildSpinnerDialog(canvas));
    openers.OfferWelcomeBonus = [open = Opener(BuildWelcomeBonusDialog(canvas))] {
      const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
      if (profile && profile->IsFirstBonus) {
        open();
      }
    };
    return openers;
  };
}

}  // namespace ludo
