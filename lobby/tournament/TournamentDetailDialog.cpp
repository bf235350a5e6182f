// SPDX-License-Identifier: MIT
#include "lobby/tournament/TournamentDetailDialog.h"

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "lobby/tournament/TournamentTexts.h"
#include "net/APIController.h"

namespace ludo {
namespace {

// Drives the view of one tournament from opening to closing. The shared state is the id, IsLive
// and the current tab: InitDialog sets them, GetData asks with them, and the reply runs through
// OnDetails and SetData to LoadPanel, which fills whichever tab is current by then. Toggles enter
// through OnTabChanged and SetPanle, and choosing Details sends them back to GetData. A successful
// join stores the table and loads the game screen.
template <class Tab>
void ShowTab(const engine::Ref<Tab>& tab, bool shown) {
  if (Tab* alive = tab.Get()) {
    alive->Owner().SetActive(shown);
  }
}

}  // namespace

void TournamentDetailDialog::InitDialog(std::string_view TId, TournyPanel panel,
                                        std::function<void()> onCloseDetail, bool isLive) {
  IsLive = isLive;
  OnCloseDetail = std::move(onCloseDetail);
  tournamentId = std::string(TId);
  // No figures of the tournament shown before.
  tournamentDetails.reset();
  Owner().SetAsLastSibling();
  Owner().SetActive(true);
  SetPanle(panel, true);
  SetActive(Footer, false);
  // A join that was not refused leaves the button locked, so each opening unlocks it.
  SetInteractable(BtnPlayNow, true);
  GetData();
}

void TournamentDetailDialog::OnEnable() {
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(BtnRules, [this] {
    PlayButtonClick();
    RunAction(onOpenGameRule);
  });
  Listen(BtnVideo, [this] {
    PlayButtonClick();
    OpenTournamentVideo(onOpenVideo);
  });
  Listen(BtnPlayNow, &TournamentDetailDialog::PlayNow);
  Listen(ToggleDetails, [this](bool on) { OnTabChanged(TournyPanel::DETAILS, on); });
  Listen(ToggleWinnings, [this](bool on) { OnTabChanged(TournyPanel::WINNING, on); });
  Listen(ToggleLeaderboard, [this](bool on) { OnTabChanged(TournyPanel::LEADERBOARD, on); });
  // This subscription and the Details tab's request below hold weak references, so both do nothing
  // once the dialog is gone.
  foreground_ = ApplicationManager::OnApplicationForground.Subscribe([alive = engine::Ref(this)] {
    if (TournamentDetailDialog* self = alive.Get(); self != nullptr && self->Owner().ActiveInHierarchy()) {
      self->GetData();
    }
  });
  if (Details.Get() != nullptr) {
    Details.Get()->onRequestDetails = [alive = engine::Ref(this)] {
      if (TournamentDetailDialog* self = alive.Get()) {
        self->GetData();
      }
    };
  }
}

// Ends the foreground subscription made in OnEnable; the next enable makes a new one.
void TournamentDetailDialog::OnDialogDisabled() {
  foreground_.Unsubscribe();
}

// Switching from Details to Winnings can report twice, Details off and Winnings on. Only the on
// report for a tab that is not yet current goes further, so the click plays once.
void TournamentDetailDialog::OnTabChanged(TournyPanel panel, bool on) {
  if (on && tournyPanel != panel) {
    PlayButtonClick();
    SetPanle(panel, false);
  }
}

// The id is copied when asking and compared with the current one when the reply comes, so opening
// another tournament in between discards the answer. A reply with no data passes that test and is
// dropped in OnDetails.
void TournamentDetailDialog::GetData() {
  if (APIController* api = APIController::Instance.Get()) {
    const std::string asked = tournamentId;
    api->GetTournamentDetails(
        asked, IsLive, [alive = engine::Ref(this), asked](const std::optional<TournamentDetailsModel>& d) {
          TournamentDetailDialog* self = alive.Get();
          // The slot holds the latest request's callback, so an older request's reply, come late, lands here
          // too: details that name another tournament change nothing, as do those of one no longer shown.
          const bool forAsked = !d || !d->TId || *d->TId == asked;
          if (self != nullptr && self->tournamentId == asked && forAsked) {
            self->OnDetails(d);
          }
        });
  }
}

void TournamentDetailDialog::OnDetails(const std::optional<TournamentDetailsModel>& details) {
  if (!details) {
    return;
  }
  // Stored before SetData, since LoadPanel hands this member to the Details tab: were it still
  // empty, that tab would ask again and each reply would start another request.
  tournamentDetails = details;
  SetData(*details);
}

void TournamentDetailDialog::SetData(const TournamentDetailsModel& details) {
  if (TournamentCountdown* timer = countdown.Get()) {
    timer->StartTimer(TxtTournamentClosingTime, details.StartTime, details.EndTime, details.CurrentTime);
  }
  const bool canPlay = tournament::CanPlay(details);
  SetActive(Footer, canPlay);
  if (canPlay) {
    SetCaption(BtnPlayNow, details.PlayStatus.value_or(""));
  }
  // With Winnings or Leaderboard showing, this sends that list's own request too, so a refresh of
  // the details also refreshes the list.
  LoadPanel();
}

void TournamentDetailDialog::LoadPanel() {
  switch (tournyPanel) {
    case TournyPanel::LEADERBOARD:
      // The leaderboard shows the prize pool in place of an empty list, so it needs the details
      // first. Until they come only its page shows; their reply leads back here and loads it.
      if (LeaderboardController* tab = Leaderboard.Get(); tab != nullptr && tournamentDetails) {
        tab->InitDialog(tournamentId, tournamentDetails->PrizePool, IsLive);
      }
      break;
    case TournyPanel::WINNING:
      if (WinningsController* tab = Winnings.Get()) {
        tab->InitDialog(tournamentId, IsLive);
      }
      break;
    case TournyPanel::DETAILS:
      if (DetailsController* tab = Details.Get()) {
        tab->InitDialog(tournamentDetails);
      }
      break;
  }
}

// With IsDefault true nothing is loaded, as InitDialog sends the request itself; with false the
// tab is loaded here.
void TournamentDetailDialog::SetPanle(TournyPanel panel, bool IsDefault) {
  // Set before the toggle is touched: with Notify::Yes the toggle may call OnTabChanged, which
  // must find the new tab already current or it would enter here again.
  tournyPanel = panel;
  const engine::Ref<engine::ui::Toggle>& toggle = panel == TournyPanel::DETAILS   ? ToggleDetails
                                                  : panel == TournyPanel::WINNING ? ToggleWinnings
                                                                                  : ToggleLeaderboard;
  if (engine::ui::Toggle* on = toggle.Get()) {
    on->SetIsOn(true, IsDefault ? engine::ui::Notify::No : engine::ui::Notify::Yes);
  }
  ShowTab(Details, panel == TournyPanel::DETAILS);
  ShowTab(Winnings, panel == TournyPanel::WINNING);
  ShowTab(Leaderboard, panel == TournyPanel::LEADERBOARD);
  if (IsDefault) {
    return;
  }
  if (panel == TournyPanel::DETAILS) {
    // A fresh request: its reply also restarts the countdown and sets Play Now.
    if (DetailsController* tab = Details.Get()) {
      tab->InitDialog(std::nullopt);
    }
    return;
  }
  LoadPanel();
}

// Locks the button before the request goes out, so a second tap cannot send a second join while
// the first is pending.
void TournamentDetailDialog::PlayNow() {
  PlayButtonClick();
  SetInteractable(BtnPlayNow, false);
  if (APIController* api = APIController::Instance.Get()) {
    api->JoinTournament(tournamentId, engine::BindWeak(this, &TournamentDetailDialog::JoinGame),
                        engine::BindWeak(this, &TournamentDetailDialog::OnJoinFailed));
  }
  PreferenceManager::SetTournamentId(tournamentId);
}

void TournamentDetailDialog::OnJoinFailed() {
  SetInteractable(BtnPlayNow, true);
}

// The table is stored as JSON before the screen change, so it is in place when the game screen
// starts.
void TournamentDetailDialog::JoinGame(const CurrentGameDataModel& gameData) {
  PreferenceManager::SetTableInfo(engine::json::Write(TournamentTable(gameData)));
  engine::App::Current().LoadScreen(std::string(Constant::SCENE_GAME));
}

// OnCloseDetail runs after the stored id and the tabs are cleared but while the dialog is still
// active, so the callback sees that state.
void TournamentDetailDialog::HideDialog() {
  PreferenceManager::ResetTournamentId();
  if (DetailsController* tab = Details.Get()) {
    tab->ClearData();
  }
  if (LeaderboardController* tab = Leaderboard.Get()) {
    tab->ClearData();
  }
  if (WinningsController* tab = Winnings.Get()) {
    tab->ClearData();
  }
  RunAction(OnCloseDetail);
  Owner().SetActive(false);
}

// When the contact data holds no URL the hook is still called, with an empty text.
void OpenTournamentVideo(const std::function<void(std::string_view url)>& open) {
  if (open) {
    open(PreferenceManager::GetContactUsData().TournamentVideoUrl.value_or(""));
  }
}

TournamentDetailDialog& BuildTournamentDetailDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent,
      {.name = "TournamentDetailDialog", .title = true, .titleText = "Tournament", .closeButton = true});
  auto& dialog = frame.Add<TournamentDetailDialog>();
  // Shown and hidden at once, no animation.
  dialog.MainPanel = {};
  dialog.BtnClose = frame.close;
  dialog.countdown =
      engine::Ref<TournamentCountdown>(&frame.root.Owner().AddComponent<TournamentCountdown>());
  dialog.TxtTournamentClosingTime = frame.body.AddText("TxtTournamentClosingTime", ui::kTheme.heading);
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnRules = buttons.AddButton("BtnRules", "Rules");
  dialog.BtnVideo = buttons.AddButton("BtnVideo", "Video");
  ui::Row tabs = frame.body.AddRow("Tabs");
  // One group for the three toggles, so that turning one on turns the others off.
  engine::ui::ToggleGroup& group = tabs.AddToggleGroup();
  dialog.ToggleDetails = tabs.AddToggle("ToggleDetails", "Details", ui::kTheme.choice, &group);
  dialog.ToggleWinnings = tabs.AddToggle("ToggleWinnings", "Winnings", ui::kTheme.choice, &group);
  dialog.ToggleLeaderboard = tabs.AddToggle("ToggleLeaderboard", "Leaderboard", ui::kTheme.choice, &group);
  dialog.Details = engine::Ref<DetailsController>(&BuildDetailsTab(frame.body));
  dialog.Winnings = engine::Ref<WinningsController>(&BuildWinningsTab(frame.body));
  dialog.Leaderboard = engine::Ref<LeaderboardController>(&BuildLeaderboardTab(frame.body));
  ui::Row footer = frame.body.AddRow("Footer");
  dialog.Footer = engine::Ref<engine::Object>(&footer.Rect().Owner());
  dialog.BtnPlayNow = footer.AddButton("BtnPlayNow", "Play Now", ui::kTheme.wideButton);
  dialog.onOpenGameRule = [] { engine::LogNotice("The rules dialog is not built yet"); };
  dialog.onOpenVideo = [](std::string_view) { engine::LogNotice("The video dialog is not built yet"); };
  return dialog;
}

}  // namespace ludo
