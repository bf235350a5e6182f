// SPDX-License-Identifier: MIT
#include "lobby/PrivateGameSettingsController.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "core/ui/Theme.h"
#include "engine/base/Log.h"
#include "lobby/OnlineGameStart.h"
#include "lobby/PrivateTable.h"
#include "lobby/StakeList.h"
#include "net/RpcController.h"

namespace ludo {

// Both open_ and the table must be set before ResetFields, which asks for the stake list: the key
// is made from tableInfo, and a reply that finds open_ false builds no rows. The listeners are
// wired last, so the reset plays no clicks and sends one request instead of one per toggle.
void PrivateGameSettingsController::InitDialog() {
  Owner().SetAsLastSibling();
  Open(AnimationStyle::Pop);
  open_ = true;
  tableInfo = TableInfoModel{};
  tableInfo.MaxPlayer = 2;
  tableInfo.gameType = GameType::PRIVATE;
  tableInfo.gameMode = GameMode::CLASSIC;
  tableInfo.pinColor = PinColor::red;
  // Zero stands for "no stake chosen"; CreatePvtTable refuses until a row has replaced it.
  tableInfo.BetAmount = 0;
  ResetFields();
  InitListner();
}

void PrivateGameSettingsController::ResetFields() {
  // Each toggle set on its own: the groups do not act for toggles of a dialog that is not active yet.
  SetActive(CreatePanel, true);
  if (JoinPrivateTableDialogController* keypad = JoinPrivateTableDialog.Get()) {
    keypad->HideDialog();
  }
  SetIsOn(ToggleJoinPrivateGame, false);
  SetIsOn(ToggleCreatePrivateGame, true);
  SetIsOn(ToggleOneGoti, false);
  SetIsOn(ToggleClassic, true);
  SetIsOn(ToggleFourPlayers, false);
  SetIsOn(ToggleThreePlayers, false);
  SetIsOn(ToggleTwoPlayers, true);
  tableInfo.MaxPlayer = 2;
  // Asked for directly, as the count and mode handlers that normally do it are not wired yet.
  GetOnlineGameBetList(StakeListKey(tableInfo));
}

void PrivateGameSettingsController::InitListner() {
  Listen(BtnBack, &PrivateGameSettingsController::OnBack);
  Listen(ToggleCreatePrivateGame, &PrivateGameSettingsController::OnCreateTab);
  Listen(ToggleJoinPrivateGame, &PrivateGameSettingsController::OnJoinTab);
  Listen(ToggleTwoPlayers, [this](bool isOn) { ChooseCount(isOn, 2); });
  Listen(ToggleThreePlayers, [this](bool isOn) { ChooseCount(isOn, 3); });
  Listen(ToggleFourPlayers, [this](bool isOn) { ChooseCount(isOn, 4); });
  Listen(ToggleClassic, [this](bool isOn) { ChooseMode(isOn, GameMode::CLASSIC); });
  Listen(ToggleOneGoti, [this](bool isOn) { ChooseMode(isOn, GameMode::QUICK); });
  Listen(BtnCreate, &PrivateGameSettingsController::CreatePvtTable);
}

// The flag drops when closing starts, not when it ends, so a stake list arriving during the
// animation builds no rows.
void PrivateGameSettingsController::HideDialog() {
  open_ = false;
  Close(AnimationStyle::Pop);
}

// Covers a deactivation that did not go through HideDialog.
void PrivateGameSettingsController::OnDialogDisabled() {
  open_ = false;
}

void PrivateGameSettingsController::OnBack() {
  PlayButtonClick();
  // The data loader is not a child of this dialog, so closing the dialog would not take it away.
  dialogs::HideDataLoader();
  HideDialog();
}

void PrivateGameSettingsController::OnCreateTab(bool isOn) {
  PlayButtonClick();
  if (!isOn) {
    return;
  }
  SetActive(CreatePanel, true);
  if (JoinPrivateTableDialogController* keypad = JoinPrivateTableDialog.Get()) {
    keypad->HideDialog();
  }
}

void PrivateGameSettingsController::OnJoinTab(bool isOn) {
  PlayButtonClick();
  if (!isOn) {
    return;
  }
  SetActive(CreatePanel, false);
  // OnResponseGetOnlineGameBetlist looks at this toggle to tell which tab shows, so it has to be
  // off while the keypad is up.
  SetIsOn(ToggleCreatePrivateGame, false);
  if (JoinPrivateTableDialogController* keypad = JoinPrivateTableDialog.Get()) {
    keypad->InitDialog();
  }
}

// Going from 2 to 4 players calls this with (false, 2) and (true, 4); only the second changes the
// table and sends a request. MaxPlayer is written first because both the list key and the request
// read it from tableInfo.
void PrivateGameSettingsController::ChooseCount(bool isOn, std::int32_t players) {
  PlayButtonClick();
  if (!isOn) {
    return;
  }
  tableInfo.MaxPlayer = players;
  GetOnlineGameBetList(StakeListKey(tableInfo));
}

// As in ChooseCount, the mode is stored before the key is made from the table, or the request
// would name the previous mode's list.
void PrivateGameSettingsController::ChooseMode(bool isOn, GameMode gameMode) {
  PlayButtonClick();
  if (!isOn) {
    return;
  }
  tableInfo.gameMode = gameMode;
  GetOnlineGameBetList(StakeListKey(tableInfo));
}

void PrivateGameSettingsController::GetOnlineGameBetList(const std::string& LobbyName) {
  // The ludo:: prefix reaches the free function, which this member's own name hides. The weak
  // binding lets a reply that comes after the dialog is destroyed go nowhere.
  ludo::GetOnlineGameBetList(
      LobbyName, tableInfo.MaxPlayer,
      engine::BindWeak(this, &PrivateGameSettingsController::OnResponseGetOnlineGameBetlist));
}

void PrivateGameSettingsController::OnResponseGetOnlineGameBetlist(
    const std::vector<OnlineGameBetResModel>& dataList) {
  // A reply after closing, or while the Join tab shows, builds no rows.
  if (itemList) {
    // An empty list is bound instead of returning early, so the rows of an earlier list are not
    // kept. Both conditions are needed: the Create toggle can still be on after closing, and the
    // dialog can be open on the Join tab.
    itemList->Bind(open_ && IsOn(ToggleCreatePrivateGame) ? dataList : std::vector<OnlineGameBetResModel>{});
  }
}

// rows_ holds each row ever built, including pooled ones that are switched off, so the inactive
// ones are left out. ActiveSelf asks about the row alone: rows still count while the Create page
// around them is hidden.
std::vector<engine::Ref<ItemPrivateGameBet>> PrivateGameSettingsController::Shown() const {
  std::vector<engine::Ref<ItemPrivateGameBet>> shown;
  for (const engine::Ref<ItemPrivateGameBet>& row : rows_) {
    if (const ItemPrivateGameBet* item = row.Get(); item != nullptr && item->Owner().ActiveSelf()) {
      shown.push_back(row);
    }
  }
  return shown;
}

void PrivateGameSettingsController::OnBetChanged(const OnlineGameBetResModel& bet) {
  PlayButtonClick();
  tableInfo.gameMode = IsOn(ToggleClassic) ? GameMode::CLASSIC : GameMode::QUICK;
  tableInfo.BetAmount = bet.BetAmt;
}

// The checks run from the cheapest answer for the player to the request itself: a stake chosen,
// enough coins, a connection object. The loader goes up only after all three, so a press that
// stops early leaves none on the screen.
void PrivateGameSettingsController::CreatePvtTable() {
  PlayButtonClick();
  if (tableInfo.BetAmount == 0) {
    dialogs::ShowToast(kSelectBet);
    return;
  }
  if (!CoinsCover(tableInfo.BetAmount)) {
    dialogs::ShowToast(kInsufficientCoins);
    // A player short of coins is sent on to the shop through a replaceable action, which the
    // builder fills with a log notice.
    RunAction(onOpenShop);
    return;
  }
  RpcController* rpc = RpcController::Instance.Get();
  if (rpc == nullptr) {
    return;
  }
  dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  CreatePvtTblReqModel request;
  // Without a stored profile the request goes out with no user id.
  request.UserId = profile ? profile->UserId : std::nullopt;
  request.Players = tableInfo.MaxPlayer;
  request.BetAmount = tableInfo.BetAmount;
  request.Game = "Ludo";
  // Also for a QUICK table, as the server has always been asked: the table carries its mode to the
  // match, and the server's event 2 brings the table it made.
  request.GameMode = "Classic";
  rpc->CreatePvtTable(request,
                      engine::BindWeak(this, &PrivateGameSettingsController::OnResponseCreatePvtTable));
}

// Only the table id comes from the reply. Count, stake and mode are taken from tableInfo, which is
// how a QUICK choice survives a request that says "Classic".
void PrivateGameSettingsController::OnResponseCreatePvtTable(const CreatePvtTblResModel& reply) {
  EnterPrivateTable(tableInfo, engine::json::AsString(reply.TblId));
}

PrivateGameSettingsController& BuildPrivateGameSettingsDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "PrivateGameSettingsDialog", .title = true, .titleText = "Private Table"});
  auto& dialog = frame.Add<PrivateGameSettingsController>();
  dialog.onOpenShop = [] { engine::LogNotice("The shop is not built yet"); };

  // The order of the labels fixes the indices used below: 0 is Create and 1 is Join, for toggles
  // and pages alike.
  ui::Tabs tabs = ui::AddTabs(frame.body, "Tabs", {"Create", "Join"});
  dialog.ToggleCreatePrivateGame = tabs.toggles[0];
  dialog.ToggleJoinPrivateGame = tabs.toggles[1];

  ui::Column& create = tabs.pages[0];
  // The panel is the whole Create page, so switching it off hides the counts, modes, stakes and
  // the Create button together.
  dialog.CreatePanel = engine::Ref<engine::Object>(&create.Rect().Owner());
  // Three choices across: closer together than a row's usual spacing, so they fit the panel.
  ui::Row counts = create.AddRow("PlayersCount", ui::kTheme.spacing);
  engine::ui::ToggleGroup& countGroup = counts.AddToggleGroup();
  dialog.ToggleTwoPlayers = counts.AddToggle("ToggleTwoPlayers", "2 Players", ui::kTheme.choice, &countGroup);
  dialog.ToggleThreePlayers =
      counts.AddToggle("ToggleThreePlayers", "3 Players", ui::kTheme.choice, &countGroup);
  dialog.ToggleFourPlayers =
      counts.AddToggle("ToggleFourPlayers", "4 Players", ui::kTheme.choice, &countGroup);
  ui::Row modes = create.AddRow("GameMode");
  engine::ui::ToggleGroup& modeGroup = modes.AddToggleGroup();
  dialog.ToggleClassic = modes.AddToggle("ToggleClassic", "Classic", ui::kTheme.choice, &modeGroup);
  dialog.ToggleOneGoti = modes.AddToggle("ToggleOneGoti", "1 Goti", ui::kTheme.choice, &modeGroup);

  // The raw pointer is captured by callbacks kept in the dialog's own itemList, so they do not
  // outlive the dialog.
  PrivateGameSettingsController* self = &dialog;
  dialog.itemList.emplace(
      create, "Stakes", ui::kTheme.stakeList, ui::kTheme.stakeRowHeight,
      [self](ui::Row& row) {
        // The group is looked up when a row is built, not when this lambda is made. It is assigned
        // further down, so no list may be bound before this function has finished.
        engine::Ref<ItemPrivateGameBet> item =
            BuildItemPrivateGameBet(row, self->ContentPrivateGameBet.Get());
        self->rows_.push_back(item);
        return item;
      },
      [self](engine::Ref<ItemPrivateGameBet>& item, const OnlineGameBetResModel& bet, std::size_t) {
        ItemPrivateGameBet* row = item.Get();
        if (row == nullptr) {
          return;
        }
        // A pooled row comes back as a new one would: not chosen, and standing for this stake only.
        if (engine::ui::Toggle* toggle = row->Toggle.Get()) {
          // The row may still carry the listener of its former stake. Without Notify::No, a chosen
          // row reused from stake 100 for stake 500 would report 100 as it is cleared.
          toggle->SetIsOn(false, engine::ui::Notify::No);
        }
        row->SetData(bet);
        // The stake is copied into the callback because the list passed to Bind may be gone by the
        // time the player taps. The dialog is held by a ref that is checked on each call, not by
        // the raw pointer.
        row->OnChanged([alive = engine::Ref<PrivateGameSettingsController>(self), bet](bool) {
          if (PrivateGameSettingsController* dialog = alive.Get()) {
            dialog->OnBetChanged(bet);
          }
        });
      });
  // The group sits on the list's content object and is shared by all rows, so choosing one stake
  // releases the other.
  auto& group = dialog.itemList->Content()->Owner().AddComponent<engine::ui::ToggleGroup>();
  // No row is chosen for the player, and a new list leaves the last stake chosen on the table.
  group.allowSwitchOff = true;
  dialog.ContentPrivateGameBet = engine::Ref<engine::ui::ToggleGroup>(&group);
  dialog.BtnCreate = create.AddButton("BtnCreate", "Create");

  dialog.JoinPrivateTableDialog =
      engine::Ref<JoinPrivateTableDialogController>(&BuildJoinPrivateTableDialog(tabs.pages[1]));

  // Back is added to the frame's body, outside both pages, so it stays in reach on either tab.
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnBack = buttons.AddButton("BtnBack", "Back");
  return dialog;
}

}  // namespace ludo
