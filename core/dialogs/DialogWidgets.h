// SPDX-License-Identifier: MIT
// Building blocks of the shared dialogs' widget trees. Sprites are named by resource path ("UI/panel"); the
// drawing layer loads their pixels. Positions are anchored positions from the centre of the parent.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace ludo {

inline constexpr std::string_view kPanelSprite = "UI/panel";
inline constexpr std::string_view kButtonSprite = "UI/button";
inline constexpr std::string_view kAppIconSprite = "app_icon";
// The application logo on the splash screen, where the loader's logo stands on it exactly.
inline constexpr engine::Vector2 kSplashLogoPosition{0, 160};
inline constexpr engine::Vector2 kSplashLogoSize{560, 560};

// The sprite of a resource, sized by the drawing layer when it loads it.
engine::ui::SpriteRef NamedSprite(std::string_view path);

// Anchors the rectangle to the whole parent.
engine::ui::RectTransform& Stretch(engine::ui::RectTransform& rect);

// A full-screen dialog under `parent`: a dimmed backdrop that keeps taps from what lies behind. Inactive.
engine::ui::RectTransform& AddDialogRoot(engine::ui::RectTransform& parent, std::string name);

// An image of `sprite` (none for a plain colour) at `position`, `size` units large.
engine::ui::Image& AddImage(engine::ui::RectTransform& parent, std::string name, std::string_view sprite,
                            engine::Vector2 position, engine::Vector2 size);

engine::ui::Text& AddText(engine::ui::RectTransform& parent, std::string name, engine::Vector2 position,
                          engine::Vector2 size, int fontSize,
                          engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

// A "UI/button" button with a centred caption in a child "Caption".
engine::ui::Button& AddCaptionButton(engine::ui::RectTransform& parent, std::string name,
                                     std::string_view caption, engine::Vector2 position,
                                     engine::Vector2 size = {360, 120});

// Writes the first text under the button, if it has one.
void SetCaption(engine::ui::Button& button, std::string_view caption);

// A subscription to the button's clicks that calls `handler` on `dialog` while it lives; none when the
// button is gone. Assigning it to the dialog's token ends the token's old subscription.
template <class Dialog>
engine::Subscription ListenToClicks(const engine::Ref<engine::ui::Button>& button, Dialog* dialog,
                                    void (Dialog::*handler)()) {
  engine::ui::Button* alive = button.Get();
  return alive != nullptr ? alive->onClick.Subscribe(engine::BindWeak(dialog, handler))
                          : engine::Subscription();
}

// Runs a copy of the action, if there is one: an action that shows its dialog again with a new action
// replaces the stored one while it runs.
void RunAction(const std::function<void()>& action);

// For animation callbacks: sets the object's active flag later, if it still exists then.
std::function<void()> SetActiveLater(engine::Object& object, bool active);

// Activates or deactivates the object of a widget that may be gone.
template <class Widget>
void SetActiveOf(const engine::Ref<Widget>& widget, bool active) {
  if (Widget* alive = widget.Get()) {
    alive->Owner().SetActive(active);
  }
}

// The same for a plain object that may be gone.
inline void SetActiveOf(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* alive = object.Get()) {
    alive->SetActive(active);
  }
}

}  // namespace ludo
