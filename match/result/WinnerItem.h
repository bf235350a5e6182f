// SPDX-License-Identifier: MIT
// One row of the result dialog: rank, picture, name, score and amount of one entry of event 13 (or of the
// local result). SetData shows the row and fills it:
//   txtRank        Rank in decimal
//   txtName        Name as plain text: a tag in a peer's name is shown, never obeyed
//   txtWinAmount   empty in a local game; online "+" and the amount above 0, else the amount in red
//   txtScore       "(Points)" in TURBO and CLASSICFIXTIME, "-" in every other mode
//   ImgProfilePic  the seats' picture rule (PlayerPicturePath, match/PlayerPicture.h), loaded by
//                  ApplicationManager::GetImageFromURL
// Rows are pooled: every field is written on each SetData, the amount's colour too.
#pragma once

#include "core/Enums.h"
#include "core/ui/Layout.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/MatchEventModels.h"

namespace ludo {

class WinnerItem final : public engine::Component {
 public:
  // A prize that is none, or a loss.
  static constexpr engine::Color kLossColor{1, 0, 0, 1};

  engine::Ref<engine::ui::Text> txtName;
  engine::Ref<engine::ui::Text> txtWinAmount;
  engine::Ref<engine::ui::Text> txtRank;
  engine::Ref<engine::ui::Text> txtScore;
  engine::Ref<engine::ui::Image> ImgProfilePic;

  void SetData(const LWinningDataModel& data, GameMode gameMode, bool IsLocalGame);
};

// The row's widgets on a list row, in reading order: "TxtRank", "ImgProfilePic", "TxtName", "TxtScore",
// "TxtWinAmount"; the row's ground is "GamePlay/Result/row".
engine::Ref<WinnerItem> BuildWinnerItem(ui::Row& row);

}  // namespace ludo
