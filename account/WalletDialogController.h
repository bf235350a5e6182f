// SPDX-License-Identifier: MIT
// The wallet: the three pots (total, deposit, winnings), the withdrawal and conversion locks, and the
// ways on to the shop, the withdrawal dialog and the convert dialog. It slides in from the left.
//
//   InitDialog()   opens; HideDialog() closes and hides the shared data loader.
//   OnEnable       SetData(), comes to the front, wires its buttons (each but Off and Close opens its
//                  dialog, a closing one running SetData() again).
//   SetData()      asks for the balance; the reply fills the pots and starts both lock countdowns.
//   Back from the background (a pause or focus report, then paused and unfocused no longer) with
//   "pk_last_payment_status" "true": SetData() again.
#pragma once

#include <functional>

#include "account/BackgroundWatch.h"
#include "account/ConvertAmountDialogController.h"
#include "account/LockCountdown.h"
#include "core/models/WalletModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ludo {

class WalletDialogController final : public ui::DialogController<WalletDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Text> TxtTotalBalance;
  engine::Ref<engine::ui::Text> TxtDepositCoins;
  engine::Ref<engine::ui::Text> TxtWinCoin;
  engine::Ref<engine::ui::Text> TxtWinCoinConvert;
  engine::Ref<engine::ui::Button> BtnAddMoney;
  engine::Ref<engine::ui::Button> BtnWithdraw;
  engine::Ref<engine::ui::Button> BtnConvert;
  engine::Ref<engine::ui::Button> BtnConvertInfo;
  engine::Ref<WinningLockCountdown> WinningCountdownTimer;
  engine::Ref<ConvertLockCountdown> ConvertCountdownTimer;
  engine::Ref<ConvertAmountDialogController> ConvertAmountDialog;
  // The shop and the withdrawal dialog, opened by Add Money and Withdraw (nothing while unset).
  std::function<void()> openShop;
  std::function<void(std::function<void()> onClose)> openWithdraw;
  // Focused as the app is when the wallet opens: the engine reports only changes.
  BackgroundWatch background;

  void InitDialog();
  void HideDialog();
  void SetData();
  // Back from the background: SetData() when a payment was started.
  void CheckBackgroundStatus();
  // The balance reply of UpdateUI (SetData for the wallet); public for a screen that holds one already.
  void OnBalance(const UserCoinBalanceResModel& balance);

 private:
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
};

// "WalletDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", the pots ("Total",
// "Deposit", "Winnings"), "Money" ("BtnAddMoney", "BtnConvertInfo"), "Withdraw" (the box "WithdrawLock"
// with "BtnWithdraw" and its "Blocker", then "TxtTimer"), "Convertible" (TxtWinCoinConvert), "Convert"
// (the box "ConvertLock" with "BtnConvert" and its "Blocker", then "TxtTimer") and "BtnClose". `convert` is
// the convert dialog it opens.
WalletDialogController& BuildWalletDialog(engine::ui::RectTransform& parent,
                                          ConvertAmountDialogController& convert);

}  // namespace ludo
