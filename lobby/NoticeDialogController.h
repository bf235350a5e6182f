// SPDX-License-Identifier: MIT
// A title and a text: the lobby's notice and the leaderboard's rules. It slides in from the left and
// comes to the front (HistoryDialog.h).
//
//   InitDialog(title, notice)  Constant::IsShowNotice = false, the texts set, open.
//   Off, Close                 the click, then HideDialog, which also hides the data loader.
#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/HistoryDialog.h"

namespace ludo {

class NoticeDialogController final : public HistoryDialog<NoticeDialogController> {
 public:
  engine::Ref<engine::ui::Text> TxtNotice;

  void InitDialog(std::string_view title, std::string_view notice);
};

// "NoticeDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "Notice" (the scrolling
// "Content/TxtNotice") and "BtnClose".
NoticeDialogController& BuildNoticeDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
