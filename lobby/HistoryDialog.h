// SPDX-License-Identifier: MIT
// The base of the game-history dialogs: they slide in from the left, come to the front when shown, and
// Off and Close play the click and call HideDialog, which also hides the data loader (their request may
// still be out).
#pragma once

#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ludo {

template <class Self>
class HistoryDialog : public ui::DialogController<Self> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Text> TxtTitle;

  void HideDialog() {
    this->Close(AnimationStyle::LeftSlide);
    if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
      dialogs->HideDataLoader();
    }
  }

 protected:
  void OnEnable() override {
    this->Owner().SetAsLastSibling();
    for (const auto* button : {&BtnOff, &BtnClose}) {
      this->Listen(*button, [this] {
        PlayButtonClick();
        HideDialog();
      });
    }
  }
};

}  // namespace ludo
