// SPDX-License-Identifier: MIT
#include "account/MoneyDialogs.h"

#include "account/BankAccAddController.h"
#include "account/ConvertAmountDialogController.h"
#include "account/DepositStatusDialogController.h"
#include "account/ShopDialogController.h"
#include "account/UpiAddController.h"
#include "account/WalletDialogController.h"
#include "account/WithdrawAmountDialogController.h"
#include "core/LobbyLink.h"

namespace ludo {

void RegisterMoneyDialogs() {
  LobbyLink::BuildMoneyDialogs = [](engine::ui::RectTransform& canvas) {
    // In drawing order: the wallet's own dialogs come to the front as they open.
    ConvertAmountDialogController& convert = BuildConvertAmountDialog(canvas);
    UpiAddController& upi = BuildUpiAddDialog(canvas);
    BankAccAddController& bank = BuildBankAccAddDialog(canvas);
    BrowserController& browser = BuildBrowserPanel(canvas);
    WithdrawAmountDialogController& withdraw = BuildWithdrawAmountDialog(canvas, upi, bank, browser);
    WalletDialogController& wallet = BuildWalletDialog(canvas, convert);
    wallet.openWithdraw =
        [alive = engine::Ref<WithdrawAmountDialogController>(&withdraw)](std::function<void()> onClose) {
          if (WithdrawAmountDialogController* dialog = alive.Get()) {
            dialog->InitDialog(std::move(onClose));
          }
        };
    DepositStatusDialogController& status = BuildDepositStatusDialog(canvas);
    ShopDialogController& shop = BuildShopDialog(canvas, status);
    const auto openShop = [alive = engine::Ref<ShopDialogController>(&shop)] {
      if (ShopDialogController* dialog = alive.Get()) {
        dialog->InitDialog();
      }
    };
    wallet.openShop = openShop;
    MoneyOpeners openers;
    openers.OpenShop = openShop;
    openers.OpenWallet = [alive = engine::Ref<WalletDialogController>(&wallet)] {
      if (WalletDialogController* dialog = alive.Get()) {
        dialog->InitDialog();
      }
    };
    openers.OpenWithdraw = [alive = engine::Ref<WithdrawAmountDialogController>(&withdraw)] {
      if (WithdrawAmountDialogController* dialog = alive.Get()) {
        dialog->InitDialog([] {});
      }
    };
    return openers;
  };
}

}  // namespace ludo
