// SPDX-License-Identifier: MIT
#include "match/GameMessage.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/dialogs/ToastController.h"
#include "core/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

// Shows match messages either as a passing toast or on a waiting panel with an optional countdown.
// ShowToast first hides an active waiting panel, so the two are not left on screen together, while
// ShowGameWaitingToast opens the panel and may start the Countdown routine. countdown_ is the
// handle through which a new countdown or HideGameWaitingToast stops the running one.
void GameMessage::ShowToast(std::string_view Message, bool IsAutoHide) {
  if (engine::Object* panel = GameWaitingToastPanel.Get(); panel != nullptr && panel->ActiveSelf()) {
    HideGameWaitingToast();
  }
  ReplaceToast(Toast, ToastObjectList, Message, IsAutoHide);
}

void GameMessage::ShowGameWaitingToast(std::string_view Message, int WaitSeconds) {
  ludo::SetActive(GameWaitingToastPanel, true);
  if (engine::ui::Text* text = TxtWaitingMessage.Get()) {
    text->text = std::string(Message);
  }
  if (WaitSeconds <= 0) {
    return;
  }
  // Stopped before the new start, or two routines would write to the same text.
  StopRoutine(countdown_);
  IsEnableGameToast = true;
  countdown_ = StartRoutine(Countdown(std::string(Message), WaitSeconds));
}

// Message is taken by value because the routine outlives the caller's string across each co_await.
engine::Routine GameMessage::Countdown(std::string Message, int WaitSeconds) {
  // With WaitSeconds 3 the text ends in 3, 2, 1, 0, four ticks over three seconds; the test below
  // skips the wait after 0.
  for (int left = WaitSeconds; left >= 0; --left) {
    PlaySound(AUDIO::CLOCK_TICK);
    if (engine::ui::Text* text = TxtWaitingMessage.Get()) {
      text->text = Message + std::to_string(left);
    }
    if (left > 0) {
      co_await engine::Seconds(1);
    }
  }
}

void GameMessage::HideGameWaitingToast() {
  StopRoutine(countdown_);
  ludo::SetActive(GameWaitingToastPanel, false);
  IsEnableGameToast = false;
}

GameMessage& BuildGameMessage(engine::ui::RectTransform& canvas) {
  engine::ui::RectTransform& root = Stretch(engine::ui::CreateUiObject("GameMessage", canvas));
  auto& message = root.Owner().AddComponent<GameMessage>();
  message.Toast = engine::Ref<ToastController>(&BuildToast(root.Owner()));

  engine::ui::Image& panel =
      AddImage(root, "GameWaitingToastPanel", ui::kTheme.panelSprite, {}, ui::kTheme.waitingPanel);
  panel.color = ui::kTheme.waitingPanelColor;
  panel.raycastTarget = false;
  engine::ui::Text& text = AddText(
      Stretch(engine::ui::CreateUiObject("TxtWaitingMessage", panel.Transform()), ui::kTheme.toastTextInset),
      ui::kTheme.waiting);
  panel.Owner().SetActive(false);

  message.GameWaitingToastPanel = engine::Ref<engine::Object>(&panel.Owner());
  message.TxtWaitingMessage = engine::Ref<engine::ui::Text>(&text);
  return message;
}

}  // namespace ludo
