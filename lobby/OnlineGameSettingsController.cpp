// SPDX-License-Identifier: MIT
#include "lobby/OnlineGameSettingsController.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Record.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"
#include "lobby/OnlineGameStart.h"
#include "lobby/PinColorToggles.h"
#include "net/RpcController.h"

namespace ludo {

namespace {

// A table rebuilt to re-enter a game reads it back.
void StorePinColor(PinColor color) {
  // The enumerator's number is what gets stored, so reordering PinColor would change the meaning
  // of a value already saved.
  engine::storage::Storage::Prefs().SetInt(Constant::PK_PIN_COLOR, static_cast<std::int32_t>(color));
}

}  // namespace

// The order matters: the table is filled first because ResetFields builds the stake request from
// it, and the listeners come last so that resetting the toggles neither clicks nor runs
// ChooseColor.
void OnlineGameSettingsController::InitDialog(PlayersCount playersCount, GameMode gameMode) {
  Owner().SetAsLastSibling();
  Open(AnimationStyle::Pop);
  // Set before the request goes out; a reply that found it false would show no rows.
  open_ = true;
  // StartOnlineGame writes the stake, names and search flag into this same table, so a fresh one
  // keeps an earlier opening's values out.
  tableInfo = TableInfoModel{};
  tableInfo.BetAmount = 0;
  tableInfo.gameMode = gameMode;
  tableInfo.pinColor = PinColor::red;
  tableInfo.MaxPlayer = static_cast<std::int32_t>(playersCount);
  tableInfo.gameType = GameType::ONLINE;
  ResetFields();
  InitListner();
  switch (gameMode) {
    case GameMode::CLASSIC:
      SetText(TxtTitle, "Ludo Classic");
      break;
    case GameMode::QUICK:
      SetText(TxtTitle, "Ludo Quick");
      break;
    case GameMode::CLASSICFIXTIME:
      SetText(TxtTitle, "Ludo Timer");
      break;
    default:
      break;
  }
}

void OnlineGameSettingsController::ResetFields() {
  // What shows is what the table holds, and what a re-entry reads back: red at every opening (the
  // listeners are not wired yet).
  PinColorToggles{ToggleRed, ToggleGreen, ToggleYellow, ToggleBlue}.Show(PinColor::red);
  StorePinColor(PinColor::red);
  // Reads gameType, gameMode and MaxPlayer: two players in CLASSIC ask for "ONLINE_CLASSIC_2".
  GetOnlineGameBetList(StakeListKey(tableInfo));
}

void OnlineGameSettingsController::InitListner() {
  Listen(BtnBack, &OnlineGameSettingsController::OnBack);
  Listen(ToggleRed, [this](bool isOn) { ChooseColor(isOn, PinColor::red); });
  Listen(ToggleGreen, [this](bool isOn) { ChooseColor(isOn, PinColor::green); });
  Listen(ToggleBlue, [this](bool isOn) { ChooseColor(isOn, PinColor::blue); });
  Listen(ToggleYellow, [this](bool isOn) { ChooseColor(isOn, PinColor::yellow); });
  Listen(BtnHowToPlay, &OnlineGameSettingsController::OnHowToPlay);
  Listen(BtnGameRule, [this] {
    // An empty std::function throws when called. The mode is read at the tap, so it is that of the
    // latest InitDialog.
    if (onOpenGameRule) {
      onOpenGameRule(tableInfo.gameMode);
    }
  });
}

void OnlineGameSettingsController::HideDialog() {
  // Cleared before the closing animation, so a reply that lands while it plays already counts as
  // late.
  open_ = false;
  Close(AnimationStyle::Pop);
}

// Covers a deactivation that does not come through HideDialog.
void OnlineGameSettingsController::OnDialogDisabled() {
  open_ = false;
}

void OnlineGameSettingsController::GetOnlineGameBetList(const std::string& LobbyName) {
  // The qualifier is needed: the member of the same name hides the free function, and an
  // unqualified call would look only at the member.
  ludo::GetOnlineGameBetList(
      LobbyName, tableInfo.MaxPlayer,
      engine::BindWeak(this, &OnlineGameSettingsController::OnResponseGetOnlineGameBetlist));
}

void OnlineGameSettingsController::OnResponseGetOnlineGameBetlist(
    const std::vector<OnlineGameBetResModel>& dataList) {
  LocalBetList = SortedBets(dataList);
  // A reply after closing shows no rows.
  if (itemList) {
    // itemList is empty until the build function emplaces it. LocalBetList keeps the sorted reply
    // even when the rows are withheld.
    itemList->Show(open_ ? LocalBetList : std::vector<OnlineGameBetResModel>{});
  }
}

void OnlineGameSettingsController::OnBack() {
  PlayButtonClick();
  dialogs::HideDataLoader();
  // Without an RpcController only the refresh is skipped; the dialog still closes.
  if (RpcController* rpc = RpcController::Instance.Get()) {
    // The lobby's player counts refresh from the reply.
    rpc->GetOnlinePlayers();
  }
  HideDialog();
}

// Runs for a toggle going off as well as for one coming on. Both click, but only the one coming on
// may write, or the colour being left could overwrite the new choice.
void OnlineGameSettingsController::ChooseColor(bool isOn, PinColor color) {
  PlayButtonClick();
  if (!isOn) {
    return;
  }
  tableInfo.pinColor = color;
  StorePinColor(color);
}

void OnlineGameSettingsController::OnHowToPlay() {
  const ContactModel contact = PreferenceManager::GetContactUsData();
  // Points into `contact`, which must therefore outlive it. Each case either sets it or returns,
  // so it is not null at the dereference.
  const engine::json::Text* url = nullptr;
  switch (tableInfo.gameMode) {
    case GameMode::CLASSIC:
      url = &contact.ClassicVideoUrl;
      break;
    case GameMode::QUICK:
    case GameMode::TWOGOTI:
      url = &contact.QuickVideoUrl;
      break;
    case GameMode::TURBO:
      url = &contact.TurboVideoUrl;
      break;
    case GameMode::CLASSICFIXTIME:
      url = &contact.TimerVideoUrl;
      break;
    default:
      return;
  }
  engine::device::UrlOpener::Current().Open(engine::json::AsString(*url));
}

void OnlineGameSettingsController::OnStakeTapped(const OnlineGameBetResModel& bet) {
  PlayButtonClick();
  // Checked before the table is touched: with 10 coins a stake of 12.5 stops here and leaves
  // tableInfo as it was, while a stake of 10 goes on.
  if (!CoinsCover(bet.BetAmt)) {
    dialogs::ShowToast(kInsufficientCoins);
    RunAction(onOpenShop);
    return;
  }
  StartOnlineGame(tableInfo, bet.BetAmt);
}

OnlineGameSettingsController& BuildOnlineGameSettingsDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "OnlineGameSettingsDialog", .title = true, .titleText = "Ludo Classic"});
  auto& dialog = frame.Add<OnlineGameSettingsController>();
  dialog.TxtTitle = frame.title;
  // Defaults that the lobby's builder replaces: the rules opener once its dialog exists, the shop
  // opener only when the money dialogs supply one.
  dialog.onOpenGameRule = [](GameMode) { engine::LogNotice("The rules dialog is not built yet"); };
  dialog.onOpenShop = [] { engine::LogNotice("The shop is not built yet"); };

  ui::Row help = frame.body.AddRow("Help");
  dialog.BtnHowToPlay = help.AddButton("BtnHowToPlay", "How to Play");
  dialog.BtnGameRule = help.AddButton("BtnGameRule", "Rules");

  AddPinColorToggles(frame.body, dialog);

  dialog.itemList.emplace(frame.body,
                          engine::BindWeak(&dialog, &OnlineGameSettingsController::OnStakeTapped));

  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnBack = buttons.AddButton("BtnBack", "Back");
  return dialog;
}

}  // namespace ludo
