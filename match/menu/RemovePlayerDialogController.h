// SPDX-License-Identifier: MIT
// The list from which a player can be removed from the board: one row per board position 0..3. Init fills
// the row at each seat's Position with the seat's name and a remove button, both only while the seat is
// playing (IsPlaying; otherwise the row shows, blank, and cannot be tapped). A row's button plays
// BUTTON_CLICK and calls the action with the seat's UserId. The dialog pops open on Init and closes by
// BtnClose.
//
//   RemovePlayerDialog     this component
//     MainPanel            TxtTitle, Player0..Player3 (ItemPlayer: TxtName, BtnRemovePlayer), BtnClose
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class LPlayerController;

// One row of the list; hidden until SetData.
class ItemPlayer final : public ui::DialogController<ItemPlayer> {
 public:
  engine::Ref<engine::ui::Text> txtName;
  engine::Ref<engine::ui::Button> BtnRemovePlayer;
  std::function<void()> OnClickRemove;

  // Shows the row; the name and the button only when IsEnable.
  void SetData(std::string_view Name, bool IsEnable, std::function<void()> onClickRemove);

 private:
  void OnEnable() override;
};

class RemovePlayerDialogController final : public ui::DialogController<RemovePlayerDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnClose;
  std::vector<engine::Ref<ItemPlayer>> itemPlayers;

  // Seats outside 0..3 are left out (logged).
  void Init(const std::vector<LPlayerController*>& players, std::function<void(std::string)> OnPlayerRemove);
  void HideDialog();

 private:
  void OnEnable() override;
};

// "RemovePlayerDialog" under `parent`, inactive, laid out as the header says.
RemovePlayerDialogController& BuildRemovePlayerDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
