// SPDX-License-Identifier: MIT
// The rules of a game mode, from the stored "gamerules" list. It slides in from the left.
//
//   InitDialog(gameMode)  for each name of kRuleNames the first stored entry whose GameMode is that name,
//                         exactly (letter case counts), gives its field its GameRules, unless they are
//                         empty; a field no entry gives keeps what it had ("No Data Found" at first).
//                         Then it opens and shows the mode's field in TxtContent: CLASSIC classicRules,
//                         QUICK and TWOGOTI quickRules, TURBO turboRules, CLASSICFIXTIME timerRules,
//                         TOURNAMENT tournamentRules; any other mode leaves the text as it was.
//                         shologutiRules and twogotiRules are shown by no mode.
//   Off, Close            the click, then HideDialog.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class GameRuleDialogController final : public ui::DialogController<GameRuleDialogController> {
 public:
  static constexpr std::string_view kNoData = "No Data Found";

  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Text> TxtContent;
  std::string classicRules{kNoData};
  std::string turboRules{kNoData};
  std::string timerRules{kNoData};
  std::string tournamentRules{kNoData};
  std::string shologutiRules{kNoData};
  std::string quickRules{kNoData};
  std::string twogotiRules{kNoData};

  // The server's mode names and the field each fills, in the order they are looked up.
  struct RuleName {
    std::string_view gameMode;
    std::string GameRuleDialogController::*field;
  };
  static constexpr std::array<RuleName, 7> kRuleNames{{
      {"Classic", &GameRuleDialogController::classicRules},
      {"Turbo", &GameRuleDialogController::turboRules},
      {"CLASSICFIXTIME", &GameRuleDialogController::timerRules},
      {"Tournament", &GameRuleDialogController::tournamentRules},
      {"shologuti", &GameRuleDialogController::shologutiRules},
      {"Quick", &GameRuleDialogController::quickRules},
      {"TwoGoti", &GameRuleDialogController::twogotiRules},
  }};

  void InitDialog(GameMode gameMode);
  void HideDialog();

 private:
  void OnEnable() override;
  void FillRules();
};

// "GameRuleDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle" ("Game Rules"),
// "Rules" (the scrolling "Content/TxtContent") and "BtnClose".
GameRuleDialogController& BuildGameRuleDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
