// SPDX-License-Identifier: MIT
// The tournament screen of "_Lobby": two tabs, Live (TournamentLiveDataController) and Completed
// (TournamentCompletedDataController), and the detail dialog a card or row opens.
//
//   InitDialog(TId)    comes to the front, shows the Live tab (its toggle set silently); with a TId, also
//                      opens the detail of the id stored under "pk_tourney_id" on its leaderboard tab, live.
//   A tab toggle       turned on for the other tab: the click and that tab (the other panel deactivates,
//                      which stops the live polling and destroys the cards).
//   BtnClose           the click, HideDialog (deactivates at once; both panels stop with it).
// Rules and video are hooks until their dialogs exist (each logs that it is not built yet).
#pragma once

#include <functional>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "lobby/tournament/TournamentCompletedDataController.h"
#include "lobby/tournament/TournamentDetailDialog.h"
#include "lobby/tournament/TournamentLiveDataController.h"

namespace ludo {

ENGINE_ENUM(TournyMode, int, LIVE = 0, COMPLETED = 1)

class TournamentDialogController final : public ui::DialogController<TournamentDialogController> {
 public:
  // The screen of the lobby shown now; empty outside "_Lobby".
  inline static engine::Ref<TournamentDialogController> Instance;

  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnRules;
  engine::Ref<engine::ui::Button> BtnVideo;
  engine::Ref<engine::ui::Toggle> ToggleLive;
  engine::Ref<engine::ui::Toggle> ToggleCompleted;
  engine::Ref<TournamentLiveDataController> TournamentLiveData;
  engine::Ref<TournamentCompletedDataController> TournamentCompletedData;
  engine::Ref<TournamentDetailDialog> TournamentDetail;
  TournyMode tournyMode = TournyMode::LIVE;

  std::function<void()> onOpenGameRule;
  std::function<void(std::string_view url)> onOpenVideo;

  void InitDialog(std::string_view TId = {});
  void SetPanel(TournyMode mode, bool IsDefault);
  void HideDialog();

 private:
  void OnEnable() override;
};

// "TournamentDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "Buttons" ("BtnRules",
// "BtnVideo"), "Tabs" ("ToggleLive", "ToggleCompleted"), "TournamentLiveData", "TournamentCompletedData"
// and "BtnClose"; beside it, drawn over it, "TournamentDetailDialog".
TournamentDialogController& BuildTournamentDialog(engine::ui::RectTransform& parent);

// Opens the tournament screen of the lobby shown now on its Live tab (the promotion image's action); false
// outside "_Lobby".
bool OpenTournamentList();

}  // namespace ludo
