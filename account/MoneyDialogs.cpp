// SPDX-License-Identifier: MIT
#include "account/MoneyDialogs.h"

#include "account/ConvertAmountDialogController.h"
#include "account/WalletDialogController.h"
#include "core/LobbyLink.h"

namespace ludo {

void RegisterMoneyDialogs() {
  LobbyLink::BuildMoneyDialogs = [](engine::ui::RectTransform& canvas) {
    // In drawing order: the wallet's own dialogs come to the front as they open.
    ConvertAmountDialogController& convert = BuildConvertAmountDialog(canvas);
    WalletDialogController& wallet = BuildWalletDialog(canvas, convert);
    MoneyOpeners openers;
    openers.OpenWallet = [alive = engine::Ref<WalletDialogController>(&wallet)] {
      if (WalletDialogController* dialog = alive.Get()) {
        dialog->InitDialog();
      }
    };
    return openers;
  };
}

}  // namespace ludo
