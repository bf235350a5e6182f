// SPDX-License-Identifier: MIT
// The private table's ready button. Not ready: it pulses (scale 1.07 and back, 0.5 s each way) on
// ImgReady with "Press To Play Game!"; ready: still, on ImgCancel with "Cancel To Play". A tap only reports
// (onClick): the button changes when the server's answer calls SetIsReady.
// Main thread only.
#pragma once

#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace ludo {

class ButtonReady final : public engine::Component {
 public:
  static constexpr std::string_view ImgReady = "GamePlay/btn_ready";
  static constexpr std::string_view ImgCancel = "GamePlay/btn_cancel";
  static constexpr std::string_view kReadyText = "Press To Play Game!";
  static constexpr std::string_view kCancelText = "Cancel To Play";
  static constexpr float kPulseScale = 1.07f;
  static constexpr double kPulseSeconds = 0.5;

  engine::Ref<engine::ui::Button> Button;

  bool IsReady() const { return isReady_; }
  // Shown: not ready. Hidden: its pulse ends.
  void SetActive(bool value);
  void SetIsReady(bool value);

 private:
  bool isReady_ = false;
};

// "BtnReady" under `parent` at `position` from its centre (a button with a caption), inactive.
ButtonReady& BuildButtonReady(engine::ui::RectTransform& parent, engine::Vector2 position);

}  // namespace ludo
