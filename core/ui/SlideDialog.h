// SPDX-License-Identifier: MIT
// The base of a list dialog that slides in from the left: shown, it comes to the front of its siblings,
// and BtnOff and BtnClose play the click and call HideDialog, which slides it out (inactive at the end).
// A dialog that listens to more on enabling calls SlideDialog::OnEnable first.
#pragma once

#include "core/AudioManager.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace ludo::ui {

template <class Self>
class SlideDialog : public DialogController<Self> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;

  void HideDialog() { this->Close(AnimationStyle::LeftSlide); }

 protected:
  void SlideIn() { this->Open(AnimationStyle::LeftSlide); }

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

}  // namespace ludo::ui
