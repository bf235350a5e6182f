// SPDX-License-Identifier: MIT
#include "account/MoneyDialogs.h"

#include <functional>

#include "account/BankAccAddController.h"
#include "account/ConvertAmountDialogController.h"
#include "account/DepositStatusDialogController.h"
#include "account/DialogOpener.h"
#include "account/GiftListDialogController.h"
#include "account/KycDialogController.h"
#include "account/ShopDialogController.h"
#include "account/UpiAddController.h"
#include "account/WalletDialogController.h"
#include "account/WithdrawAmountDialogController.h"
#include "account/WithdrawlHistoryDialogController.h"
#include "core/LobbyLink.h"

namespace ludo {

// Installs the function that builds the money dialogs on a given canvas, connects them to each
// other and returns the openers for them; no dialog is built until that function is called.
// Dialogs that others take as arguments are built first, and links to a dialog built later are
// assigned once it exists. The build order is also the drawing order, so moving a line can change
// both.
void RegisterMoneyDialogs() {
  LobbyLink::BuildMoneyDialogs = [](engine::ui::RectTransform& canvas) {
    // In drawing order: the wallet's own dialogs come to the front as they open.
    ConvertAmountDialogController& convert = BuildConvertAmountDialog(canvas);
    UpiAddController& upi = BuildUpiAddDialog(canvas);
    BankAccAddController& bank = BuildBankAccAddDialog(canvas);
    BrowserController& browser = BuildBrowserPanel(canvas);
    WithdrawAmountDialogController& withdraw = BuildWithdrawAmountDialog(canvas, upi, bank, browser);
    WalletDialogController& wallet = BuildWalletDialog(canvas, convert);
    // The wallet supplies its own onClose, which is handed on to the withdraw dialog. The Ref is
    // resolved at the time of the call; if the dialog is gone, nothing opens and onClose is not
    // run from here.
    wallet.openWithdraw =
        [alive = engine::Ref<WithdrawAmountDialogController>(&withdraw)](std::function<void()> onClose) {
          if (WithdrawAmountDialogController* dialog = alive.Get()) {
            dialog->InitDialog(std::move(onClose));
          }
        };
    DepositStatusDialogController& status = BuildDepositStatusDialog(canvas);
    ShopDialogController& shop = BuildShopDialog(canvas, status);
    // Assigned here because the shop is built after the wallet, on top of the status dialog it
    // needs.
    wallet.openShop = OpenerOf(shop);
    MoneyOpeners openers;
    openers.OpenShop = OpenerOf(shop);
    openers.OpenWallet = OpenerOf(wallet);
    openers.OpenWithdrawHistory = OpenerOf(BuildWithdrawlHistoryDialog(canvas));
    GiftListDialogController& gifts = BuildGiftListDialog(canvas);
    openers.OpenGiftList = OpenerOf(gifts);
    // Over the gifts: a claim without identity verification opens it.
    KycDialogController& kyc = BuildKycDialog(canvas);
    openers.OpenKyc = OpenerOf(kyc);
    // The gift list gets the same kind of opener as the returned set, assigned late because the
    // KYC dialog is built after it.
    gifts.openKyc = OpenerOf(kyc);
    // Unlike the wallet's route, this opener takes no close callback, so it passes one that does
    // nothing.
    openers.OpenWithdraw = [alive = engine::Ref<WithdrawAmountDialogController>(&withdraw)] {
      if (WithdrawAmountDialogController* dialog = alive.Get()) {
        dialog->InitDialog([] {});
      }
    };
    return openers;
  };
}

}  // namespace ludo
