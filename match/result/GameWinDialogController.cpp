// SPDX-License-Identifier: MIT
#include "match/result/GameWinDialogController.h"

#include <optional>
#include <utility>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/outbound/WhatsAppOpener.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Layout.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Enum.h"
#include "engine/json/Record.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/result/CongratulationAnim.h"
#include "match/result/WinParticles.h"

namespace ludo {
namespace {

// Shows a finished match's result and takes the player back to the lobby, by button or by a timed
// return. InitDialog stores the match's data, binds the winner rows, picks the banner or the win
// or lose picture, and starts the countdown. The button and the countdown meet in Leave, where
// left_ lets only the first through until the next InitDialog. BuildGameWinDialog creates the
// widgets beforehand, along with the row callback that reads the mode and the local flag back from
// the dialog.
std::string ModeName(int gameMode) {
  const std::optional<std::string_view> name = engine::json::EnumName(static_cast<GameMode>(gameMode));
  return name ? std::string(*name) : std::to_string(gameMode);
}

}  // namespace

// Only the first entry's prize decides: amounts of 0 and then 50 still give kFreeReturn.
int GameWinDialogController::ReturnSeconds(const std::vector<LWinningDataModel>& dataList) {
  // An empty list has no first entry to decide by: it counts as a match without a prize.
  return !dataList.empty() && dataList.front().WinAmt != 0 ? kPaidReturn : kFreeReturn;
}

void GameWinDialogController::InitDialog(const std::vector<LWinningDataModel>& dataList,
                                         std::function<void()> OnBackToLobby, int gameMode, int players,
                                         std::string_view gameid, bool IsLocalGame) {
  GameId = std::string(gameid);
  SetText(TxtGameMode, "Game Mode: " + ModeName(gameMode));
  SetText(TxtPlayers, std::to_string(players) + " Players");
  SetText(TxtWinners, "1 Winner");
  SetText(TxtGameId, "Game ID: " + GameId);
  this->dataList = dataList;
  this->OnBackToLobby = std::move(OnBackToLobby);
  // The row callback passes gameMode_ and isLocalGame_ to each WinnerItem, so both are set before
  // Bind; set later, rows filled during Bind would get the previous match's values.
  gameMode_ = static_cast<GameMode>(gameMode);
  isLocalGame_ = IsLocalGame;
  // Opens Leave again for this result; a dialog used a second time would otherwise refuse to go.
  left_ = false;
  // Active at once, so that the return counts from its first second.
  Owner().SetActive(true);
  Open(AnimationStyle::Pop);

  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  const std::string me = engine::json::AsString(profile ? profile->UserId : "");
  int ownRank = 0;
  for (const LWinningDataModel& entry : dataList) {
    // Both ids are compared as text, and an empty own id matches nobody. With no match ownRank
    // stays 0, which counts as not won.
    if (!me.empty() && engine::json::AsString(entry.UserId) == me) {
      ownRank = entry.Rank;
    }
  }
  if (items) {
    items->Bind(dataList);
    // Remembers how many rows belong to this result, so that ShownItems can stop there even if the
    // list's content has more children.
    shown_ = items->Content() != nullptr ? dataList.size() : 0;
  }

  // Stops confetti from an earlier result first, as only a won online match starts it again below.
  RestWinPartical();
  ludo::SetActive(ImgWinningStatus, !IsLocalGame);
  if (IsLocalGame) {
    if (CongratulationAnim* banner = WinLosePanel.Get()) {
      banner->InitVictoryPanel();
    }
  } else {
    ludo::SetActive(WinLosePanel, false);
    const bool won = ownRank == 1;
    if (engine::ui::Image* picture = ImgWinningStatus.Get()) {
      picture->sprite = NamedSprite(won ? kWinSprite : kLoseSprite);
    }
    if (won) {
      for (WinParticles* particles : {winPartical_1.Get(), winPartical_2.Get()}) {
        if (particles != nullptr) {
          particles->Play();
        }
      }
    }
  }
  // A countdown from an earlier InitDialog would otherwise keep running and call Leave too early
  // for this result.
  StopRoutine(autoBack_);
  autoBack_ = StartRoutine(AutoBackToLobby(ReturnSeconds(dataList)));
}

void GameWinDialogController::RestWinPartical() {
  for (WinParticles* particles : {winPartical_1.Get(), winPartical_2.Get()}) {
    if (particles != nullptr) {
      particles->Stop();
    }
  }
}

// Walks the content's children up to the smaller of shown_ and the child count. A child without a
// WinnerItem gives a null entry, so callers check each pointer.
std::vector<WinnerItem*> GameWinDialogController::ShownItems() const {
  std::vector<WinnerItem*> shown;
  if (!items) {
    return shown;
  }
  engine::ui::RectTransform* content = items->Content();
  for (std::size_t i = 0; content != nullptr && i < shown_ && i < content->Owner().ChildCount(); ++i) {
    shown.push_back(content->Owner().Child(i).GetComponent<WinnerItem>());
  }
  return shown;
}

void GameWinDialogController::OnEnable() {
  Listen(BtnBackToLobby, [this] {
    PlayButtonClick();
    Leave();
  });
  Listen(BtnNeedHelp, &GameWinDialogController::NeedHelp);
}

// Waits in one-second steps and then leaves the way the button does. Leave comes last because it
// stops autoBack_, the routine this runs in.
engine::Routine GameWinDialogController::AutoBackToLobby(int seconds) {
  for (int count = 0; count < seconds; ++count) {
    co_await engine::Seconds(1);
  }
  Leave();
}

// Sets left_ before running the callback, so a second call made from within it is turned away as
// well. The countdown and the confetti are stopped before control passes to the caller.
void GameWinDialogController::Leave() {
  if (left_) {
    engine::LogInfo("GameWinDialog: already left");
    return;
  }
  left_ = true;
  StopRoutine(autoBack_);
  RestWinPartical();
  RunAction(OnBackToLobby);
}

// Opens the support chat with the stored game id. The countdown is not touched, so the return to
// the lobby still comes while the player asks for help.
void GameWinDialogController::NeedHelp() {
  PlayButtonClick();
  if (WhatsAppOpener* opener = WhatsAppOpener::Instance.Get()) {
    opener->OpenSupportChat(GameId);
  } else {
    engine::LogWarning("GameWinDialog: no messenger link to ask for help with");
  }
}

GameWinDialogController& BuildGameWinDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "GameWinDialog"});
  auto& dialog = frame.Add<GameWinDialogController>();
  engine::ui::RectTransform& status = frame.body.AddBox("StatusBox", ui::kTheme.resultBanner);
  engine::ui::Image& picture =
      AddImage(status, "ImgWinningStatus", GameWinDialogController::kLoseSprite, {}, ui::kTheme.resultBanner);
  picture.raycastTarget = false;
  dialog.ImgWinningStatus = engine::Ref<engine::ui::Image>(&picture);
  // Shares StatusBox with ImgWinningStatus; InitDialog shows the banner for a local game and the
  // picture otherwise.
  dialog.WinLosePanel = engine::Ref<CongratulationAnim>(&BuildCongratulationAnim(status, {}));
  dialog.TxtGameMode = frame.body.AddText("TxtGameMode", ui::kTheme.heading);
  dialog.TxtPlayers = frame.body.AddText("TxtPlayers", ui::kTheme.body);
  dialog.TxtWinners = frame.body.AddText("TxtWinners", ui::kTheme.body);
  dialog.TxtGameId = frame.body.AddText("TxtGameId", ui::kTheme.small);
  // The fill callback holds a Ref to the dialog and checks it on each use, so a row filled after
  // the dialog is gone is skipped.
  dialog.items.emplace(
      frame.body, "Winners", ui::kTheme.resultList, ui::kTheme.resultRowHeight,
      [](ui::Row& row) { return BuildWinnerItem(row); },
      [self = engine::Ref<GameWinDialogController>(&dialog)](engine::Ref<WinnerItem>& item,
                                                             const LWinningDataModel& entry, std::size_t) {
        WinnerItem* row = item.Get();
        GameWinDialogController* alive = self.Get();
        if (row != nullptr && alive != nullptr) {
          row->SetData(entry, alive->gameMode_, alive->isLocalGame_);
        }
      });
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnNeedHelp = buttons.AddButton("BtnNeedHelp", "Need Help");
  dialog.BtnBackToLobby = buttons.AddButton("BtnBackToLobby", "Lobby");
  // Confetti over the panel: one emitter a half of the screen.
  WinParticles& left = BuildWinParticles(frame.root, "WinPartical1");
  // Ends this emitter's area at the middle of the width; the other one's begins there.
  left.Owner().GetComponent<engine::ui::RectTransform>()->anchorMax = {0.5f, 1};
  WinParticles& right = BuildWinParticles(frame.root, "WinPartical2");
  right.Owner().GetComponent<engine::ui::RectTransform>()->anchorMin = {0.5f, 0};
  // Sets the second emitter half of kPieces apart in phase, while the first keeps the phase it was
  // built with.
  right.phase = WinParticles::kPieces / 2;
  dialog.winPartical_1 = engine::Ref<WinParticles>(&left);
  dialog.winPartical_2 = engine::Ref<WinParticles>(&right);
  return dialog;
}

}  // namespace ludo
