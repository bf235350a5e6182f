// SPDX-License-Identifier: MIT
// The wait before the start: the matchmaking panel's slots, event 15's countdowns, the ready button.
#include <algorithm>

#include "core/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "match/GameMessage.h"
#include "match/LEventController.h"
#include "match/LGameController.h"
#include "match/seats/LPlayerController.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"

namespace ludo {

// Passes server data to the wait screens: a private table gets a dialog whose callback sends a
// leave request, an online one a countdown. Ready states flow from the data to the button and the
// seat, while a click only sends a request. Joining and leaving players are matched to slots of
// the matchmaking panel through searchingIndices, so a slot that one player frees can go to the
// next.
void LGameController::SetWaitGameInfo(const PrivateGameDataModel& data) {
  if (tableInfo.gameType == GameType::PRIVATE) {
    if (PrivateRoomInfoDialogController* dialog = PrivateRoomInfoDialog.Get()) {
      // The controller is looked up when the callback runs, not when the dialog is set up, since
      // it may be gone by then.
      dialog->InitDialog(data, [] {
        if (LEventController* channel = LEventController::Instance.Get()) {
          channel->GameLeaveRequest();
        }
      });
    }
  } else if (tableInfo.gameType == GameType::ONLINE) {
    if (SearchingPanelController* panel = SearchingPanel.Get()) {
      panel->SetRoomTimer(data.ActionTime);
    }
  }
}

void LGameController::SetReadyButtonIsEnable(const std::vector<ReadyDataModel>& data) {
  if (PrivateRoomInfoDialogController* dialog = PrivateRoomInfoDialog.Get()) {
    dialog->SetActive(false);
  }
  if (GameMessage* message = gameMessage.Get()) {
    message->HideGameWaitingToast();
  }
  const std::string& me = engine::json::AsString(UserProfile.UserId);
  const auto own = std::find_if(data.begin(), data.end(), [&](const ReadyDataModel& entry) {
    return engine::json::AsString(entry.UserId) == me;
  });
  // A list without the own user leaves the button as it was.
  if (own != data.end()) {
    if (ButtonReady* button = BtnReady.Get()) {
      // Shown only while the own player still has to get ready.
      button->SetActive(!own->IsReady);
    }
  }
}

// Updates the seat of whichever player the data names; for the own seat the button follows too, so
// that OnClickReady reads the current state.
void LGameController::SetReadyStatus(const ReadyDataModel& data) {
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    engine::LogInfo("LGameController::SetReadyStatus: no seat for the user");
    return;
  }
  if (seat->IsMine()) {
    if (ButtonReady* button = BtnReady.Get()) {
      button->SetIsReady(data.IsReady);
    }
  }
  seat->SetIsReady(data.IsReady);
}

void LGameController::OnClickReady() {
  PlayButtonClick();
  const ButtonReady* button = BtnReady.Get();
  if (LEventController* channel = LEventController::Instance.Get(); channel != nullptr && button != nullptr) {
    // Asks for the opposite of the state shown. The button is not changed here; SetReadyStatus
    // does that.
    channel->OnClickReadyButton(!button->IsReady());
  }
}

void LGameController::AnnounceToSearchingPanel(const LPlayerController& seat, const LPlayerData& data) {
  SearchingPanelController* panel = SearchingPanel.Get();
  if (!IsOnlineGame() || panel == nullptr || !panel->IsActive) {
    return;
  }
  const std::string picture = engine::json::AsString(data.PicUrl);
  const std::string name = engine::json::AsString(data.Name);
  if (seat.IsMine()) {
    // Slot 0 is the own player's and takes no entry in searchingIndices.
    panel->OnJoinPlayer(0, picture, name);
    return;
  }
  auto slot = std::find_if(searchingIndices.begin(), searchingIndices.end(),
                           [&](const SearchingIndexModel& index) { return index.UserId == seat.UserId(); });
  // The search by user id comes first, so a player announced twice refreshes the same slot instead
  // of filling a second one.
  if (slot == searchingIndices.end()) {
    slot = std::find_if(searchingIndices.begin(), searchingIndices.end(),
                        [](const SearchingIndexModel& index) { return !index.IsActive; });
  }
  if (slot == searchingIndices.end()) {
    engine::LogWarning("LGameController: no free slot on the wait panel for another player");
    return;
  }
  slot->IsActive = true;
  slot->UserId = seat.UserId();
  panel->OnJoinPlayer(slot->Index, picture, name);
}

void LGameController::LeaveSearchingPanel(const LPlayerController& seat) {
  SearchingPanelController* panel = SearchingPanel.Get();
  if (!IsOnlineGame() || panel == nullptr || !panel->IsActive || seat.IsMine()) {
    return;
  }
  for (SearchingIndexModel& slot : searchingIndices) {
    if (slot.UserId == seat.UserId()) {
      // Both fields are reset: the id so that a later search no longer matches it, the flag so
      // that AnnounceToSearchingPanel can give the slot away again.
      slot.UserId.clear();
      slot.IsActive = false;
      panel->OnLeftPlayer(slot.Index);
    }
  }
}

}  // namespace ludo
