// SPDX-License-Identifier: MIT
// Timer and tournament modes: the match clock and its warning, points, the game-over banner, the
// tournament panels, the high score and the tournament's end.
#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/quillet/Extensions.h"
#include "core/ui/Widgets.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "match/LGameController.h"
#include "match/PlayerPicture.h"
#include "match/board/FloatingText.h"
#include "match/board/HomePanel.h"
#include "match/modes/GameOverController.h"
#include "match/modes/GameTimer.h"
#include "match/modes/TimerEffect.h"
#include "match/modes/TournyWinDialogController.h"
#include "match/seats/LPlayerController.h"

namespace ludo {
namespace {

// Updates what the timer and tournament modes show during a match and at its end. Score entries go
// to the home panel of the seat they name and, in a tournament, also to the tournament score text,
// where LastScore remembers the previous value so that a rise can float up as a difference. The
// end of a tournament first empties the player's own seat and then opens the result dialog, which
// carries the callback for leaving.
constexpr int kHolderNameLength = 10;
constexpr std::string_view kHighScoreBy = "New High Score by ";
constexpr std::string_view kPrizePrefix = "Rs. ";
constexpr board::FloatingLook kScoreFloat{1.2f, 100};

}  // namespace

void LGameController::SetTimer(const GameTimerModel& data) {
  GameTimer* timer = TimerPanel.Get();
  if (timer == nullptr) {
    return;
  }
  timer->Owner().SetActive(true);
  // The callback runs later, when the controller may be gone, so it looks the controller up again
  // through its reference. The warning sound plays even if there is no banner to show.
  timer->Init(data, [self = engine::Ref<LGameController>(this)] {
    LGameController* alive = self.Get();
    if (alive == nullptr) {
      return;
    }
    if (TimerEffect* banner = alive->timerEffect.Get()) {
      banner->SetEffect();
    }
    PlaySound(AUDIO::WARNING);
  });
}

// Entries for users without a seat are skipped. The background flag is read once before the loop
// and cleared after it, so the first update after a return from the background is set without
// animation for all its entries and the next one animates again.
void LGameController::SetPlayerScore(const std::vector<PlayerPointsDataModel>& data) {
  const bool animate = !IsAppFromBackground;
  const bool tournament = tableInfo.gameMode == GameMode::TOURNAMENT;
  for (const PlayerPointsDataModel& entry : data) {
    LPlayerController* seat = GetPlayer(engine::json::AsString(entry.UserId));
    if (seat == nullptr) {
      continue;
    }
    if (board::HomePanel* home = GetHomePanel(seat->HomePosition())) {
      home->SetScore(entry.Points, animate);
    }
    if (tournament) {
      SetTournyPlayerScore(entry.Points, animate);
    }
  }
  IsAppFromBackground = false;
}

void LGameController::ShowGameOver() {
  if (GameOverController* banner = GameOverPanel.Get()) {
    banner->SetActive(true);
  }
}

void LGameController::SetHighScorePlayerInfo(const TournyTopPlayerInfo& data) {
  SetTournyHighScorePlayerName(engine::json::AsString(data.Name));
  SetTournyHighScorePlayerImage(engine::json::AsString(data.PicUrl));
  SetTournyHighScore(data.Score);
}

void LGameController::SetGameEndData(const TournyGameEndData& data) {
  // A second end, or one after the seat went, has no seat to empty; the result still shows.
  if (LPlayerController* mine = GetMePlayer(); mine != nullptr && mine->IsPlayer()) {
    PlayerInfoModel player;
    // Position and user id are copied out of the seat before the stand-up response is given the
    // model.
    player.Pos = mine->Position();
    player.UserId = mine->UserId();
    StandUpPlayerResponse(player);
  } else {
    Debug("SetGameEndData: no own seat to stand up");
  }
  if (TournyWinDialogController* dialog = tournyWinDialog.Get()) {
    dialog->InitDialog(data, engine::BindWeak(this, &LGameController::LeavePlayerResponse));
  }
}

void LGameController::TournyDefaultInit() {
  // This call also switches on the three tournament panels, and the text becomes "Rs. 0".
  SetTournyPrizePool("0");
  SetTournyTotalMove(0);
  // With zero and no animation nothing floats, and LastScore starts again from 0 when the score
  // text exists.
  SetTournyPlayerScore(0, false);
  SetTournyHighScore(0);
  SetTournyHighScorePlayerName({});
}

void LGameController::SetTournyPrizePool(const std::string& value) {
  SetActive(TournyPrizePoolPanel, true);
  SetActive(TournyTotalMovePanel, true);
  SetActive(TournyNewHighScorePanel, true);
  SetText(TxtTournyPrizePool, std::string(kPrizePrefix) + value);
}

void LGameController::SetTournyTotalMove(int value) {
  SetText(txtTournyTotalMove, std::to_string(value));
}

void LGameController::SetTournyPlayerScore(int value, bool IsEnableEffectAnim) {
  engine::ui::Text* text = txtTournyPlayerScore.Get();
  if (text == nullptr) {
    return;
  }
  if (value > 0 && IsEnableEffectAnim) {
    // The difference has to be taken before LastScore is overwritten below. With LastScore 40 and
    // a value of 55 the effect shows "+15"; a fall to 30 gives -10, which ScoreIncreaseEffect
    // drops, and 30 becomes the new base.
    ScoreIncreaseEffect(value - LastScore, true);
  }
  LastScore = value;
  text->text = std::to_string(value);
}

void LGameController::SetTournyHighScore(int value) {
  SetText(txtTournyHightScore, std::to_string(value));
}

void LGameController::SetTournyHighScorePlayerName(const std::string& value) {
  SetText(txtTournyHightScoreName,
          std::string(kHighScoreBy) +
              engine::json::AsString(Quillet::Extensions::ToShortner(value, kHolderNameLength)));
}

void LGameController::SetTournyHighScorePlayerImage(const std::string& value) {
  StartRoutine(ApplicationManager::GetImageFromURL(PlayerPicturePath(value), ImgTournyHightScoreUserImage));
}

void LGameController::ScoreIncreaseEffect(int value, bool IsIncrease) {
  const engine::Object* effect = TournyScoreEffect.Get();
  const engine::ui::Text* source = effect != nullptr ? effect->GetComponent<engine::ui::Text>() : nullptr;
  // Both a missing effect object and one without a text component leave source null. Only a
  // positive rise is shown, since the label always puts a plus sign before the number.
  if (source == nullptr || value <= 0 || !IsIncrease) {
    return;
  }
  board::FloatText(*source, "+" + std::to_string(value), source->color, kScoreFloat);
}

}  // namespace ludo
