// SPDX-License-Identifier: MIT
// One toast: a short message that pops in, stays a while, fades out and goes. ApplicationManager::ShowToast
// keeps one at a time: it destroys the toasts it made before and builds a new one with BuildToast.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace ludo {

class ToastController final : public engine::Component {
 public:
  // The toast's object: its first text holds the message, its canvas group's alpha fades it.
  engine::Ref<engine::Object> goToast;

  // Writes the message, activates goToast at alpha 1 and scale 0.6 and pops it to full size over 0.35 s
  // (out-bounce). With IsAutoHide the toast then stays 3 s, fades out over 0.35 s (linear) and goToast is
  // destroyed, 3.7 s after it showed; without, it stays until something destroys it. Nothing when goToast
  // is gone.
  void Show(std::string_view ToastMessage, bool IsAutoHide = true);
  // Deactivates goToast.
  void Hide();
};

// One toast at a time beside a template: destroys every toast listed in `shown`, builds a new one
// (BuildToast) under the template's parent, activates it, lists it and shows the message on it. Without a
// template the message is logged and dropped.
void ReplaceToast(const engine::Ref<ToastController>& templateToast,
                  std::vector<engine::Ref<engine::Object>>& shown, std::string_view message, bool IsAutoHide);

// Creates one toast object "Toast" under `parent`, inactive until Show: a dark panel near the bottom of the
// parent with a canvas group and the message text "TxtToast". It lets taps through to what lies behind.
ToastController& BuildToast(engine::Object& parent);

}  // namespace ludo
