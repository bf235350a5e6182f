// SPDX-License-Identifier: MIT
// An older online set-up dialog that chooses its own player count and mode; nothing in the program opens
// it. InitDialog pops it open on a fresh ONLINE, QUICK, yellow table of two (the toggles: two players and
// one goti on) and asks for the stake list (ONLINE_QUICK_2). A count or mode toggle that comes on sets the
// table and asks for the list of the new key (a mode with no count toggle on asks for none); a colour
// toggle that comes on sets pinColor only. A stake the coins do not cover only toasts; one they cover starts
// the match with the mode of the classic toggle (on: CLASSIC, off: QUICK). Every toggle clicks, also when
// it goes off. The listeners end when the dialog is deactivated.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/models/GameModels.h"
#include "core/models/TableInfoModel.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "lobby/StakeList.h"

namespace ludo {

class OneGotiGameSettingsController final : public ui::DialogController<OneGotiGameSettingsController> {
 public:
  engine::Ref<engine::ui::Button> BtnBack;
  engine::Ref<engine::ui::Toggle> ToggleTwoPlayers;
  engine::Ref<engine::ui::Toggle> ToggleFourPlayers;
  engine::Ref<engine::ui::Toggle> ToggleClassic;
  engine::Ref<engine::ui::Toggle> ToggleOneGoti;
  engine::Ref<engine::ui::Toggle> ToggleRed;
  engine::Ref<engine::ui::Toggle> ToggleGreen;
  engine::Ref<engine::ui::Toggle> ToggleBlue;
  engine::Ref<engine::ui::Toggle> ToggleYellow;
  std::optional<StakeList> itemList;

  TableInfoModel tableInfo;
  std::vector<OnlineGameBetResModel> LocalBetList;

  void InitDialog();
  void ResetFields();
  void InitListner();
  void HideDialog();
  void OnResponseGetOnlineGameBetlist(const std::vector<OnlineGameBetResModel>& dataList);
  // A tap on a shown row.
  void OnStakeTapped(const OnlineGameBetResModel& bet);

 private:
  void OnDialogDisabled() override;
  void OnBack();
  void OnPlayers(bool isOn, std::int32_t players);
  void OnMode(bool isOn, GameMode mode);
  void ChooseColor(bool isOn, PinColor color);
  void RequestStakes();

  // From InitDialog until HideDialog or deactivation; the dialog itself turns active only with the
  // animation's first step, which a quick reply may beat.
  bool open_ = false;
};

// The dialog "OneGotiGameSettingsDialog" under `parent`, inactive: "MainPanel" with the groups
// "PlayersCount" (ToggleTwoPlayers, ToggleFourPlayers) and "Mode" (ToggleClassic, ToggleOneGoti), the colour
// toggles in "PinColor", the list "Stakes" and "Buttons" with "BtnBack".
OneGotiGameSettingsController& BuildOneGotiGameSettingsDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
