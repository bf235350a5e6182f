// SPDX-License-Identifier: MIT
#include "lobby/tournament/TournamentDialogController.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"

namespace ludo {

// Runs a two-tab tournament screen and connects it to its panels and the detail dialog.
// BuildTournamentDialog creates the widgets and stores refs to them, OnEnable attaches the click
// and toggle handlers, and both InitDialog and a toggle lead to SetPanel, which brings up one
// tab's panel and deactivates the other. tournyMode is the state that SetPanel shares with the
// toggle handlers. OpenTournamentList reaches the screen through the static Instance, so the build
// has to come first.
void TournamentDialogController::InitDialog(std::string_view TId) {
  Owner().SetAsLastSibling();
  Owner().SetActive(true);
  tournyMode = TournyMode::LIVE;
  SetPanel(TournyMode::LIVE, true);
  if (!TId.empty()) {
    if (TournamentDetailDialog* detail = TournamentDetail.Get()) {
      detail->InitDialog(PreferenceManager::GetTournamentId().value_or(""), TournyPanel::LEADERBOARD, nullptr,
                         true);
    }
  }
  if (Constant::IsNewUserTournament) {
    // Cleared before the video opens, so the next InitDialog does not open it again unless the
    // flag is set anew.
    Constant::IsNewUserTournament = false;
    OpenTournamentVideo(onOpenVideo);
  }
}

void TournamentDialogController::OnEnable() {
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
  Listen(ToggleLive, [this](bool on) {
    // The tab being turned off reports on == false and is ignored; the mode test ignores the tab
    // that is already shown.
    if (on && tournyMode != TournyMode::LIVE) {
      PlayButtonClick();
      SetPanel(TournyMode::LIVE, false);
    }
  });
  Listen(ToggleCompleted, [this](bool on) {
    if (on && tournyMode != TournyMode::COMPLETED) {
      PlayButtonClick();
      SetPanel(TournyMode::COMPLETED, false);
    }
  });
}

void TournamentDialogController::SetPanel(TournyMode mode, bool IsDefault) {
  // Set before the toggle is touched: with Notify::Yes, SetIsOn can call the toggle's handler,
  // which then finds its own tab in tournyMode and neither clicks nor enters SetPanel again.
  tournyMode = mode;
  const bool live = mode == TournyMode::LIVE;
  if (engine::ui::Toggle* toggle = (live ? ToggleLive : ToggleCompleted).Get()) {
    toggle->SetIsOn(true, IsDefault ? engine::ui::Notify::No : engine::ui::Notify::Yes);
  }
  if (live) {
    if (TournamentCompletedDataController* completed = TournamentCompletedData.Get()) {
      completed->Owner().SetActive(false);
    }
    if (TournamentLiveDataController* panel = TournamentLiveData.Get()) {
      // Activates the panel itself and restarts its polling, hence no SetActive(true) here.
      panel->InitDialog();
    }
    return;
  }
  if (TournamentLiveDataController* panel = TournamentLiveData.Get()) {
    panel->Owner().SetActive(false);
  }
  if (TournamentCompletedDataController* completed = TournamentCompletedData.Get()) {
    completed->InitDataList();
  }
}

void TournamentDialogController::HideDialog() {
  Owner().SetActive(false);
  // Closing deactivates both panels: the polling stops and the cards go.
  if (TournamentLiveDataController* panel = TournamentLiveData.Get()) {
    // Clears the panel's own flag besides the dialog's, so reopening the dialog leaves this panel
    // off until SetPanel picks a tab.
    panel->Owner().SetActive(false);
  }
  if (TournamentCompletedDataController* completed = TournamentCompletedData.Get()) {
    completed->Owner().SetActive(false);
  }
}

TournamentDialogController& BuildTournamentDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "TournamentDialog", .title = true, .titleText = "Tournaments", .closeButton = true});
  auto& dialog = frame.Add<TournamentDialogController>();
  TournamentDialogController::Instance = engine::Ref<TournamentDialogController>(&dialog);
  dialog.MainPanel = {};
  dialog.BtnClose = frame.close;
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnRules = buttons.AddButton("BtnRules", "Rules");
  dialog.BtnVideo = buttons.AddButton("BtnVideo", "Video");
  ui::Row tabs = frame.body.AddRow("Tabs");
  // One group for both toggles, so that turning one on turns the other off.
  engine::ui::ToggleGroup& group = tabs.AddToggleGroup();
  dialog.ToggleLive = tabs.AddToggle("ToggleLive", "Live", ui::kTheme.choice, &group);
  dialog.ToggleCompleted = tabs.AddToggle("ToggleCompleted", "Completed", ui::kTheme.choice, &group);
  auto& live = BuildTournamentLiveData(frame.body);
  auto& completed = BuildTournamentCompletedData(frame.body);
  dialog.TournamentLiveData = engine::Ref<TournamentLiveDataController>(&live);
  dialog.TournamentCompletedData = engine::Ref<TournamentCompletedDataController>(&completed);
  auto& detail = BuildTournamentDetailDialog(parent);
  dialog.TournamentDetail = engine::Ref<TournamentDetailDialog>(&detail);
  // Live cards and completed rows share this one detail dialog.
  live.TournamentDetail = dialog.TournamentDetail;
  completed.TournamentDetail = dialog.TournamentDetail;
  dialog.onOpenGameRule = [] { engine::LogNotice("The rules dialog is not built yet"); };
  dialog.onOpenVideo = [](std::string_view) { engine::LogNotice("The video dialog is not built yet"); };
  // Copied only after the dialog's hooks are set, as an earlier copy would be empty. Replacing a
  // hook on the dialog later leaves the detail's copy as it is.
  detail.onOpenGameRule = dialog.onOpenGameRule;
  detail.onOpenVideo = dialog.onOpenVideo;
  return dialog;
}

bool OpenTournamentList() {
  TournamentDialogController* dialog = TournamentDialogController::Instance.Get();
  if (dialog == nullptr) {
    return false;
  }
  // No TId is passed, so the detail dialog stays out of it.
  dialog->InitDialog();
  return true;
}

}  // namespace ludo
