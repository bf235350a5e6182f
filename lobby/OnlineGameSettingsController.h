// SPDX-License-Identifier: MIT
// The road into an online match with a stake. InitDialog(playersCount, gameMode), from the lobby's online
// buttons, pops the dialog open (active from the animation's start) on a fresh ONLINE table of that count
// and mode, red, stake 0; the colour toggles show red again (and "PinColor" is red); it asks for the stake
// list (StakeListKey) and titles itself by mode: CLASSIC "Ludo Classic", QUICK "Ludo Quick", CLASSICFIXTIME
// "Ludo Timer" (any other mode keeps the title it had).
//
// The reply is sorted (SortedBets), kept in LocalBetList and shown one row a stake (a reply after closing
// shows none). A tap on a row clicks; a stake the stored coins do not cover toasts "Insufficient coin to
// play game!" and opens the shop; one they cover starts the match (StartOnlineGame).
//
// Listeners (removed when the dialog is deactivated): back clicks, hides the data loader, asks for the
// online player counts (GetOnlinePlayers) and pops closed; a colour toggle clicks, and when it comes on
// sets pinColor and stores "PinColor" (red 0, green 1, yellow 2, blue 3); how to play opens the mode's
// video from the stored contact data (CLASSIC the classic, QUICK and TWOGOTI the quick, TURBO the turbo,
// CLASSICFIXTIME the timer video; other modes nothing); rules opens the rules dialog for the mode. Neither
// of the last two clicks.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/models/GameModels.h"
#include "core/models/TableInfoModel.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/StakeList.h"

namespace ludo {

class OnlineGameSettingsController final : public ui::DialogController<OnlineGameSettingsController> {
 public:
  engine::Ref<engine::ui::Text> TxtTitle;
  engine::Ref<engine::ui::Button> BtnBack;
  engine::Ref<engine::ui::Button> BtnHowToPlay;
  engine::Ref<engine::ui::Button> BtnGameRule;
  engine::Ref<engine::ui::Toggle> ToggleRed;
  engine::Ref<engine::ui::Toggle> ToggleGreen;
  engine::Ref<engine::ui::Toggle> ToggleBlue;
  engine::Ref<engine::ui::Toggle> ToggleYellow;
  // The rows on screen; ContentBet is its content.
  std::optional<StakeList> itemList;

  // Until the rules dialog and the shop are built, each logs that it is not built yet.
  std::function<void(GameMode gameMode)> onOpenGameRule;
  std::function<void()> onOpenShop;

  TableInfoModel tableInfo;
  std::vector<OnlineGameBetResModel> LocalBetList;

  void InitDialog(PlayersCount playersCount, GameMode gameMode);
  // Red on, the other colours off, red stored as "PinColor"; asks for the stake list of the table.
  void ResetFields();
  void InitListner();
  void HideDialog();
  void GetOnlineGameBetList(const std::string& LobbyName);
  void OnResponseGetOnlineGameBetlist(const std::vector<OnlineGameBetResModel>& dataList);
  // A tap on a shown row.
  void OnStakeTapped(const OnlineGameBetResModel& bet);

 private:
  void OnDialogDisabled() override;
  void OnBack();
  void ChooseColor(bool isOn, PinColor color);
  void OnHowToPlay();

  // From InitDialog until HideDialog or deactivation; the dialog itself turns active only with the
  // animation's first step, which a quick reply may beat.
  bool open_ = false;
};

// The dialog "OnlineGameSettingsDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "Help" with
// "BtnHowToPlay" and "BtnGameRule", the colour toggles in the group "PinColor", the list "Stakes"
// (StakeList.h) and "Buttons" with "BtnBack".
OnlineGameSettingsController& BuildOnlineGameSettingsDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
