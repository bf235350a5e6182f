// SPDX-License-Identifier: MIT
#include "match/menu/RemovePlayerDialogController.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "match/MatchLayout.h"
#include "match/seats/LPlayerController.h"

namespace ludo {

// Fills and shows the list from which a seat's player can be removed. Init opens the dialog and
// passes each seat's name, playing state and remove action to the row at its position through
// SetData. The row keeps that action in OnClickRemove, and its button runs whatever is stored
// there at the tap.
void ItemPlayer::SetData(std::string_view Name, bool IsEnable, std::function<void()> onClickRemove) {
  Owner().SetActive(true);
  OnClickRemove = std::move(onClickRemove);
  SetText(txtName, IsEnable ? Name : std::string_view{});
  SetInteractable(BtnRemovePlayer, IsEnable);
}

void ItemPlayer::OnEnable() {
  // Reads OnClickRemove at the tap, so a new SetData on a row that is already active changes the
  // action without listening again.
  Listen(BtnRemovePlayer, [this] {
    PlayButtonClick();
    RunAction(OnClickRemove);
  });
}

// The pointers in `players` must not be null. Rows that no seat's position names are left as they
// were.
void RemovePlayerDialogController::Init(const std::vector<LPlayerController*>& players,
                                        std::function<void(std::string)> OnPlayerRemove) {
  Open(AnimationStyle::Pop);
  for (const LPlayerController* seat : players) {
    const int position = seat->Position();
    // The negative test comes first, because position -1 cast to size_t would become a huge index.
    if (position < 0 || position >= static_cast<int>(itemPlayers.size())) {
      engine::LogError("RemovePlayerDialog: a seat at position " + std::to_string(position) + " has no row");
      continue;
    }
    if (ItemPlayer* row = itemPlayers[static_cast<std::size_t>(position)].Get()) {
      // The action holds its own copies of the callback and the user id, so a later tap does not
      // touch the seat.
      row->SetData(seat->Name(), seat->IsPlaying(), [OnPlayerRemove, userId = seat->UserId()] {
        if (OnPlayerRemove) {
          OnPlayerRemove(userId);
        }
      });
    }
  }
}

void RemovePlayerDialogController::HideDialog() {
  Close(AnimationStyle::Pop);
}

void RemovePlayerDialogController::OnEnable() {
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
}

RemovePlayerDialogController& BuildRemovePlayerDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "RemovePlayerDialog", .title = true, .titleText = "Remove Player", .closeButton = true});
  auto& dialog = frame.Add<RemovePlayerDialogController>();
  dialog.BtnClose = frame.close;
  // Rows are appended in position order, which makes the index in itemPlayers equal to the board
  // position that Init looks up.
  for (int position = 0; position < layout::kCornerCount; ++position) {
    ui::Row row = frame.body.AddRow("Player" + std::to_string(position));
    auto& item = row.Rect().Owner().AddComponent<ItemPlayer>();
    item.txtName = row.AddText("TxtName", ui::kTheme.body);
    item.BtnRemovePlayer = row.AddButton("BtnRemovePlayer", "Remove");
    row.Rect().Owner().SetActive(false);
    dialog.itemPlayers.emplace_back(&item);
  }
  return dialog;
}

}  // namespace ludo
