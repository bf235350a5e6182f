// SPDX-License-Identifier: MIT
// The road into a private table, in two tabs. InitDialog pops the dialog open (active from the
// animation's start) on a fresh PRIVATE table (CLASSIC, two players, red, stake 0) and on the Create tab
// (two players and classic on), and asks for the stake list "PRIVATE_CLASSIC_2" (StakeListKey).
//
// Create: the stake rows in the order the server sent them, free stakes left out (ItemPrivateGameBet),
// one chosen at a time in the group on ContentPrivateGameBet. Every change of a row's toggle, on or off,
// clicks and puts that row's stake on the table with the mode the classic toggle shows; moving from row A
// to row B reports A's off before B's on, so B's stake is the one kept. A count (2, 3, 4) or a mode
// (classic, one-goti: QUICK) switched on asks for its list again; the stake chosen stays on the table
// until another row is chosen. BtnCreate clicks and then: no stake toasts "Please select your bet
// amount!"; a stake above the stored coins toasts "Insufficient coin to play game!" and opens the shop;
// otherwise the loader "Connecting" shows and "createpvttable" goes out with the count, the stake, Game
// "Ludo" and GameMode "Classic" (also for a QUICK table: the table itself carries its mode to the
// match). Its reply enters the match on the table named by TblId (EnterPrivateTable). A refusal hides the
// loader and toasts the server's message (the reply dispatcher).
//
// Join: the keypad (JoinPrivateTableDialogController.h) in place of the Create tab's content.
//
// Listeners (in order: back, the two tabs, the three counts, the two modes, create; each clicks first;
// removed when the dialog is deactivated): back hides the data loader and pops the dialog closed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/models/GameModels.h"
#include "core/models/TableInfoModel.h"
#include "core/ui/DialogController.h"
#include "core/ui/ListView.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "lobby/ItemPrivateGameBet.h"
#include "lobby/JoinPrivateTableDialogController.h"

namespace ludo {

class PrivateGameSettingsController final : public ui::DialogController<PrivateGameSettingsController> {
 public:
  static constexpr std::string_view kSelectBet = "Please select your bet amount!";

  engine::Ref<engine::ui::Button> BtnBack;
  engine::Ref<engine::ui::Button> BtnCreate;
  engine::Ref<engine::ui::Toggle> ToggleCreatePrivateGame;
  engine::Ref<engine::ui::Toggle> ToggleJoinPrivateGame;
  engine::Ref<engine::ui::Toggle> ToggleTwoPlayers;
  engine::Ref<engine::ui::Toggle> ToggleThreePlayers;
  engine::Ref<engine::ui::Toggle> ToggleFourPlayers;
  engine::Ref<engine::ui::Toggle> ToggleClassic;
  engine::Ref<engine::ui::Toggle> ToggleOneGoti;
  engine::Ref<engine::ui::ToggleGroup> ContentPrivateGameBet;
  engine::Ref<engine::Object> CreatePanel;
  engine::Ref<JoinPrivateTableDialogController> JoinPrivateTableDialog;
  // The rows shown; its content carries ContentPrivateGameBet.
  using BetList = ui::ListView<OnlineGameBetResModel, engine::Ref<ItemPrivateGameBet>>;
  std::optional<BetList> itemList;
  // Until the shop is built, it logs that it is not built yet.
  std::function<void()> onOpenShop;

  TableInfoModel tableInfo;

  void InitDialog();
  void ResetFields();
  void InitListner();
  void HideDialog();
  void GetOnlineGameBetList(const std::string& LobbyName);
  void OnResponseGetOnlineGameBetlist(const std::vector<OnlineGameBetResModel>& dataList);
  void CreatePvtTable();
  void OnResponseCreatePvtTable(const CreatePvtTblResModel& reply);
  // The rows shown (free stakes are not), in order.
  std::vector<engine::Ref<ItemPrivateGameBet>> Shown() const;

 private:
  // It makes the rows, whose toggles report to OnBetChanged.
  friend PrivateGameSettingsController& BuildPrivateGameSettingsDialog(engine::ui::RectTransform& parent);

  void OnDialogDisabled() override;
  void OnBack();
  void OnCreateTab(bool isOn);
  void OnJoinTab(bool isOn);
  void ChooseCount(bool isOn, std::int32_t players);
  void ChooseMode(bool isOn, GameMode gameMode);
  void OnBetChanged(const OnlineGameBetResModel& bet);

  // From InitDialog until HideDialog or deactivation, as the online dialog's.
  bool open_ = false;
  std::vector<engine::Ref<ItemPrivateGameBet>> rows_;
};

// The dialog "PrivateGameSettingsDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", the tabs
// "Tabs" ("TabCreate", "TabJoin"), the page "PageCreate" (CreatePanel: "PlayersCount" with
// "ToggleTwoPlayers" .. "ToggleFourPlayers", "GameMode" with "ToggleClassic" and "ToggleOneGoti", the list
// "Stakes" and "BtnCreate"), the page "PageJoin" (the keypad) and "Buttons" with "BtnBack".
PrivateGameSettingsController& BuildPrivateGameSettingsDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
