// SPDX-License-Identifier: MIT
#include "account/WalletDialogController.h"

#include <string>

#include "account/MoneyFigures.h"
#include "account/MoneyRows.h"
#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/scene/App.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// Shows the balance the server reports and hands its times to the two lock countdowns. Refreshes
// take one path, SetData asking and OnBalance filling in, whether the wallet has just opened, a
// dialog opened from it has ended or the app has come back after a payment. Callbacks given to
// other dialogs hold a Ref instead of a bare pointer, so that one called after the wallet is gone
// does nothing. The shop and withdrawal openers are set from outside; the convert dialog is handed
// to the builder.
constexpr std::string_view kConvertInfo =
    "Get 5% Extra Cash for Converting your winning into deposit wallet. Note: You can transfer money upto 6 "
    "times a day.";

// The locked button in a box of its own, its blocker over it, then the countdown's text.
template <class Countdown>
engine::Ref<Countdown> AddLockedButton(ui::Row& row, std::string boxName, std::string buttonName,
                                       std::string_view caption, engine::Ref<engine::ui::Button>& button) {
  // The countdown component sits on this box, together with the button and the blocker, while its
  // text is the box's neighbour in the row and so lies outside the blocked area.
  engine::ui::RectTransform& box = row.AddBox(std::move(boxName), ui::kTheme.button);
  button = ui::Column::On(box, 0).AddButton(std::move(buttonName), caption);
  auto& countdown = box.Owner().AddComponent<Countdown>();
  AddBlocker(countdown, box);
  countdown.TxtTimer = row.AddText("TxtTimer", ui::kTheme.body);
  return engine::Ref<Countdown>(&countdown);
}

}  // namespace

void WalletDialogController::InitDialog() {
  Open(AnimationStyle::LeftSlide);
}

void WalletDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
  dialogs::HideDataLoader();
}

void WalletDialogController::OnEnable() {
  // A fresh watch on each enabling drops the pause and focus state left from the last time the
  // wallet was shown.
  background = BackgroundWatch{.hasFocus = engine::App::Current().IsFocused()};
  SetData();
  Owner().SetAsLastSibling();
  const auto close = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, close);
  Listen(BtnClose, close);
  Listen(BtnAddMoney, [this] {
    PlayButtonClick();
    RunAction(openShop);
  });
  Listen(BtnWithdraw, [this] {
    PlayButtonClick();
    if (openWithdraw) {
      // The withdrawal dialog gets the reload as its argument, so the pots can follow a withdrawal
      // without that dialog knowing the wallet.
      openWithdraw([alive = engine::Ref<WalletDialogController>(this)] {
        if (WalletDialogController* wallet = alive.Get()) {
          wallet->SetData();
        }
      });
    }
  });
  Listen(BtnConvert, [this] {
    PlayButtonClick();
    if (ConvertAmountDialogController* convert = ConvertAmountDialog.Get()) {
      convert->InitDialog([alive = engine::Ref<WalletDialogController>(this)] {
        if (WalletDialogController* wallet = alive.Get()) {
          wallet->SetData();
        }
      });
    }
  });
  Listen(BtnConvertInfo, [] {
    PlayButtonClick();
    if (ApplicationDialogManager* shared = ApplicationDialogManager::Instance.Get()) {
      shared->ShowInfoDialog("Info", kConvertInfo, "Ok", {});
    }
  });
}

// The labels change only in OnBalance; without a controller, or until a reply comes, they keep
// their last figures.
void WalletDialogController::SetData() {
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetUserCoinBalance(engine::BindWeak(this, &WalletDialogController::OnBalance));
  }
}

// The winnings are written twice, to the pot and to the convertible row. Both countdowns get the
// reply's own CurrentTime beside their target time, so the two locks start from the same moment.
void WalletDialogController::OnBalance(const UserCoinBalanceResModel& balance) {
  const std::string rupee = ApplicationManager::GetRupeeSymbol();
  SetText(TxtTotalBalance, rupee + Plain(balance.Coins));
  SetText(TxtDepositCoins, rupee + Plain(balance.DepositeCoin));
  SetText(TxtWinCoin, rupee + Plain(balance.WinCoin));
  SetText(TxtWinCoinConvert, rupee + Plain(balance.WinCoin));
  if (WinningLockCountdown* winning = WinningCountdownTimer.Get()) {
    winning->InitCountdownTimer(balance.WithdrawTime, balance.CurrentTime);
  }
  if (ConvertLockCountdown* convert = ConvertCountdownTimer.Get()) {
    convert->InitCountdownTimer(balance.ConvertTime, balance.CurrentTime);
  }
}

void WalletDialogController::OnApplicationPause(bool paused) {
  // A return to the app can show up as a pause report, a focus report or both. One watch takes
  // both kinds, and only a report it answers with true leads to the check.
  if (background.Paused(paused)) {
    CheckBackgroundStatus();
  }
}

void WalletDialogController::OnApplicationFocus(bool focused) {
  if (background.Focused(focused)) {
    CheckBackgroundStatus();
  }
}

void WalletDialogController::CheckBackgroundStatus() {
  // The status is compared as text: anything but exactly "true" means no reload. It is not reset
  // here, so each later return reloads too for as long as it stays "true".
  if (PreferenceManager::GetLastPaymentStatus() == "true") {
    SetData();
  }
}

WalletDialogController& BuildWalletDialog(engine::ui::RectTransform& parent,
                                          ConvertAmountDialogController& convert) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "WalletDialog", .title = true, .titleText = "Wallet", .closeButton = true, .offButton = true});
  auto& dialog = frame.Add<WalletDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.ConvertAmountDialog = engine::Ref<ConvertAmountDialogController>(&convert);
  dialog.TxtTotalBalance = AddFigureRow(frame.body, "Total", "Total balance", "TxtTotalBalance");
  dialog.TxtDepositCoins = AddFigureRow(frame.body, "Deposit", "Deposit", "TxtDepositCoins");
  dialog.TxtWinCoin = AddFigureRow(frame.body, "Winnings", "Winnings", "TxtWinCoin");
  ui::Row money = frame.body.AddRow("Money");
  dialog.BtnAddMoney = money.AddButton("BtnAddMoney", "Add Money");
  dialog.BtnConvertInfo = money.AddButton("BtnConvertInfo", "Info");
  ui::Row withdraw = frame.body.AddRow("Withdraw");
  // The helper returns the countdown and sets the button through its last argument, so this one
  // call fills both WinningCountdownTimer and BtnWithdraw. The convert row below is made the same
  // way.
  dialog.WinningCountdownTimer = AddLockedButton<WinningLockCountdown>(
      withdraw, "WithdrawLock", "BtnWithdraw", "Withdraw", dialog.BtnWithdraw);
  dialog.TxtWinCoinConvert = AddFigureRow(frame.body, "Convertible", "Convertible", "TxtWinCoinConvert");
  ui::Row convertRow = frame.body.AddRow("Convert");
  dialog.ConvertCountdownTimer = AddLockedButton<ConvertLockCountdown>(
      convertRow, "ConvertLock", "BtnConvert", "Convert", dialog.BtnConvert);
  return dialog;
}

}  // namespace ludo
