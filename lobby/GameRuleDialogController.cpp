// SPDX-License-Identifier: MIT
#include "lobby/GameRuleDialogController.h"

#include <algorithm>
#include <vector>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/ScrollingText.h"

namespace ludo {

// Shows the rules of one game mode. InitDialog has FillRules copy the stored rules into the text
// fields, opens the dialog and then puts the field chosen by the mode into TxtContent. The fields
// outlast each opening, so a mode missing from the store still shows what it had before.
void GameRuleDialogController::InitDialog(GameMode gameMode) {
  FillRules();
  Open(AnimationStyle::LeftSlide);
  const std::string* shown = nullptr;
  switch (gameMode) {
    case GameMode::CLASSIC:
      shown = &classicRules;
      break;
    case GameMode::QUICK:
    case GameMode::TWOGOTI:
      shown = &quickRules;
      break;
    case GameMode::TURBO:
      shown = &turboRules;
      break;
    case GameMode::CLASSICFIXTIME:
      shown = &timerRules;
      break;
    case GameMode::TOURNAMENT:
      shown = &tournamentRules;
      break;
    // The dialog is already open here and keeps its earlier text; returning also keeps the null
    // pointer from being read below.
    default:
      return;
  }
  SetText(TxtContent, *shown);
}

// Searches by name, so only the first entry for a mode counts. If the first "Quick" entry has
// empty rules, a second one is not tried and quickRules stays as it was.
void GameRuleDialogController::FillRules() {
  const std::vector<GameRulesModel> rules = PreferenceManager::GetGameRules();
  for (const RuleName& name : kRuleNames) {
    const auto entry = std::find_if(rules.begin(), rules.end(), [&](const GameRulesModel& rule) {
      return engine::json::AsString(rule.GameMode) == name.gameMode;
    });
    // The end check must come first, since entry points at nothing when no name matched.
    if (entry != rules.end() && !engine::json::AsString(entry->GameRules).empty()) {
      this->*name.field = engine::json::AsString(entry->GameRules);
    }
  }
}

void GameRuleDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void GameRuleDialogController::OnEnable() {
  // Loops over the addresses, so the Ref members are not copied; the handler captures only the
  // dialog, not the loop's pointer.
  for (const auto* button : {&BtnOff, &BtnClose}) {
    Listen(*button, [this] {
      PlayButtonClick();
      HideDialog();
    });
  }
}

GameRuleDialogController& BuildGameRuleDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "GameRuleDialog",
                                                        .title = true,
                                                        .titleText = "Game Rules",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<GameRuleDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  // The rules a server sends may run long: they scroll within the screen.
  dialog.TxtContent =
      ui::AddScrollingText(frame.body, "Rules", "TxtContent", ui::kTheme.rulesText, ui::kTheme.body);
  // Matches the fields' starting text, and stays if the first opening is for a mode without a
  // field.
  SetText(dialog.TxtContent, GameRuleDialogController::kNoData);
  return dialog;
}

}  // namespace ludo
