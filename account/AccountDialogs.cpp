// SPDX-License-Identifier: MIT
#include "account/AccountDialogs.h"

#include "account/ChangePasswordDialogController.h"
#include "account/DialogOpener.h"
#include "account/ReferAndEarnController.h"
#include "account/SettingsDialogController.h"
#include "account/SpinnerDialogController.h"
#include "account/WelcomeBonusDialogController.h"
#include "core/LobbyLink.h"
#include "core/PreferenceManager.h"

namespace ludo {
void RegisterAccountDialogs() {
  LobbyLink::BuildAccountDialogs = [](engine::ui::RectTransform& canvas) {
    // In drawing order: the PIN change comes to the front as it opens, over the settings.
    SettingsDialogController& settings = BuildSettingsDialog(canvas, BuildChangePasswordDialog(canvas));
    AccountOpeners openers;
    openers.OpenSettings = OpenerOf(settings);
    openers.OpenReferAndEarn = OpenerOf(BuildReferAndEarnDialog(canvas));
    openers.OpenJackpot = OpenerOf(BuildSpinnerDialog(canvas));
    openers.OfferWelcomeBonus = [open = OpenerOf(BuildWelcomeBonusDialog(canvas))] {
      const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
      if (profile && profile->IsFirstBonus) {
        open();
      }
    };
    return openers;
  };
}

}  // namespace ludo
