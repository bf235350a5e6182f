// SPDX-License-Identifier: MIT
#include "account/AccountDialogs.h"

#include <utility>

#include "account/ChangePasswordDialogController.h"
#include "account/DialogOpener.h"
#include "account/ReferAndEarnController.h"
#include "account/SettingsDialogController.h"
#include "account/SpinnerDialogController.h"
#include "account/WelcomeBonusDialogController.h"
#include "core/LobbyLink.h"
#include "core/PreferenceManager.h"

namespace ludo {
// Stores a builder in the lobby link; nothing is built until the lobby calls it with its canvas.
// The builder then creates the dialogs under that canvas and hands back openers, so the lobby
// never holds the controllers themselves. The KYC opener travels the other way, into the settings
// dialog.
void RegisterAccountDialogs() {
  LobbyLink::BuildAccountDialogs = [](engine::ui::RectTransform& canvas, std::function<void()> openKyc) {
    // In drawing order: the PIN change comes to the front as it opens, over the settings.
    SettingsDialogController& settings = BuildSettingsDialog(canvas, BuildChangePasswordDialog(canvas));
    settings.openKycDialog = std::move(openKyc);
    AccountOpeners openers;
    openers.OpenSettings = OpenerOf(settings);
    openers.OpenReferAndEarn = OpenerOf(BuildReferAndEarnDialog(canvas));
    SpinnerDialogController& spinner = BuildSpinnerDialog(canvas);
    openers.OpenJackpot = OpenerOf(spinner);
    // Holds the wheel by weak reference: once it is destroyed, a subscriber gets an empty
    // Subscription instead of a dangling pointer.
    openers.SubscribeJackpotCoins =
        [alive = engine::Ref<SpinnerDialogController>(&spinner)](std::function<void()> heard) {
          SpinnerDialogController* live = alive.Get();
          return live != nullptr ? live->EventJackpotCoinsUpdate.Subscribe(std::move(heard))
                                 : engine::Subscription();
        };
    // The profile is read at each offer, not at build time, so IsFirstBonus is the value stored at
    // that moment.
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
