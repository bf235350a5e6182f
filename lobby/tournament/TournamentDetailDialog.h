// SPDX-License-Identifier: MIT
// One tournament: its countdown, three tabs (Details, Winnings, Leaderboard) and, while the player may
// still enter, Play Now. Every request carries IsLive.
//
//   InitDialog(TId, panel, onClose, IsLive)   forgets the last details, comes to the front, shows `panel`'s
//                      tab (toggles and visibility only), hides Footer and asks for the details.
//   The details        stored; the countdown restarts; Footer shows (Play Now captioned with PlayStatus)
//                      unless the entries are full, MaxEntry is 0 or less, or CurrentTime is at or past
//                      EndTime; then the tab shown is filled. A reply without data, or whose TId names
//                      another tournament (an older request's, come late), changes nothing.
//   A tab toggle       turned on for another tab: the click and that tab, loaded (the leaderboard waits for
//                      the details when they have not come; the Details tab asks through GetData).
//   Play Now           the click, Play Now locked, "jointournament", and the id under "pk_tourney_id" at
//                      once. The game: the table (TournamentTable) under "pk_game_data" and "_Game"; the
//                      dialog stays. A refusal unlocks Play Now (the API client toasts why).
//   HideDialog()       clears "pk_tourney_id" and the three tabs, calls OnCloseDetail when set, deactivates.
//   Return from the background   asks for the details again while the dialog shows.
// Rules and video are hooks until their dialogs exist (each logs that it is not built yet).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/GameModels.h"
#include "core/models/TournamentModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/tournament/TournamentCountdown.h"
#include "lobby/tournament/TournamentDetailTabs.h"

namespace ludo {

ENGINE_ENUM(TournyPanel, int, DETAILS = 0, WINNING = 1, LEADERBOARD = 2)

class TournamentDetailDialog final : public ui::DialogController<TournamentDetailDialog> {
 public:
  engine::Ref<engine::ui::Button> BtnPlayNow;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnRules;
  engine::Ref<engine::ui::Button> BtnVideo;
  engine::Ref<engine::Object> Footer;
  engine::Ref<engine::ui::Text> TxtTournamentClosingTime;
  engine::Ref<engine::ui::Toggle> ToggleDetails;
  engine::Ref<engine::ui::Toggle> ToggleWinnings;
  engine::Ref<engine::ui::Toggle> ToggleLeaderboard;
  engine::Ref<DetailsController> Details;
  engine::Ref<WinningsController> Winnings;
  engine::Ref<LeaderboardController> Leaderboard;
  engine::Ref<TournamentCountdown> countdown;

  std::string tournamentId;
  std::optional<TournamentDetailsModel> tournamentDetails;
  TournyPanel tournyPanel = TournyPanel::DETAILS;
  std::function<void()> OnCloseDetail;
  bool IsLive = true;

  std::function<void()> onOpenGameRule;
  std::function<void(std::string_view url)> onOpenVideo;

  void InitDialog(std::string_view TId, TournyPanel panel, std::function<void()> onCloseDetail, bool isLive);
  void GetData();
  void SetData(const TournamentDetailsModel& details);
  void SetPanle(TournyPanel panel, bool IsDefault);
  void JoinGame(const CurrentGameDataModel& gameData);
  void HideDialog();

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnDetails(const std::optional<TournamentDetailsModel>& details);
  void PlayNow();
  void OnJoinFailed();
  void OnTabChanged(TournyPanel panel, bool on);
  void LoadPanel();

  engine::Subscription foreground_;
};

// `open` with the stored contact data's TournamentVideoUrl, when `open` is set.
void OpenTournamentVideo(const std::function<void(std::string_view url)>& open);

// "TournamentDetailDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "TxtTournamentClosingTime",
// "Buttons" ("BtnRules", "BtnVideo"), "Tabs" ("ToggleDetails", "ToggleWinnings", "ToggleLeaderboard"), the
// pages "Details", "Winnings" and "Leaderboard", "Footer" ("BtnPlayNow") and "BtnClose".
TournamentDetailDialog& BuildTournamentDetailDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
