// SPDX-License-Identifier: MIT
// Widgets of the local set-up dialogs, on top of core/dialogs/DialogWidgets.h. Positions are anchored
// positions from the centre of the parent.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace ludo {

// A toggle `name`: a "UI/button" box tinted `color`, a check mark "Checkmark" shown while on and a caption
// "Caption". Off, in `group`.
engine::ui::Toggle& AddSetupToggle(engine::ui::RectTransform& parent, std::string name,
                                   std::string_view caption, engine::Vector2 position, engine::Vector2 size,
                                   engine::Color color, engine::ui::ToggleGroup& group);

inline constexpr int kNameLimit = 15;

// A name row `name` in `color` with its name field `fieldName` (at most kNameLimit characters): the typed
// text in "Text" and the hint in "Placeholder".
engine::ui::InputField& AddNameRow(engine::ui::RectTransform& parent, std::string name, std::string fieldName,
                                   std::string_view hint, engine::Vector2 position, engine::Color color);

// A subscription to the toggle's changes that calls `handler` on `dialog` while it lives; none when the
// toggle is gone.
template <class Dialog>
engine::Subscription ListenToToggle(const engine::Ref<engine::ui::Toggle>& toggle, Dialog* dialog,
                                    void (Dialog::*handler)(bool)) {
  engine::ui::Toggle* alive = toggle.Get();
  return alive != nullptr ? alive->onValueChanged.Subscribe(engine::BindWeak(dialog, handler))
                          : engine::Subscription();
}

// Sets a toggle that may be gone (notifying).
void SetIsOnOf(const engine::Ref<engine::ui::Toggle>& toggle, bool on);
// False for a toggle that is gone.
bool IsOnOf(const engine::Ref<engine::ui::Toggle>& toggle);

}  // namespace ludo
