// SPDX-License-Identifier: MIT
// The widget primitives under the kit: sprites by resource path ("UI/panel", loaded by the drawing layer),
// screen canvases, images and texts placed by hand (for data such as the board's geometry; dialogs lay out
// with Layout.h instead), and null-safe access to widgets through their handles.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/Theme.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ludo {

// The sprite of a resource with its size and sliced border, as the installed picture services
// (engine/render/Pictures.h) load it; without them (headless tests), or for a missing file, a sprite of the
// path alone, unsized.
engine::ui::SpriteRef NamedSprite(std::string_view path);

// Anchors the rectangle to the whole parent, `inset` in from each side (x from left and right, y from top
// and bottom).
engine::ui::RectTransform& Stretch(engine::ui::RectTransform& rect, engine::Vector2 inset = {});

// A full-screen portrait canvas `name`, a root (Canvas, CanvasScaler from the theme's reference resolution)
// with the theme's "Background" stretched over it, outside any layout group the canvas gets.
engine::ui::RectTransform& AddScreenCanvas(std::string name);

// An image of `sprite` (sliced; none for a plain colour) at `position` from the parent's centre, `size`
// large.
engine::ui::Image& AddImage(engine::ui::RectTransform& parent, std::string name, std::string_view sprite,
                            engine::Vector2 position, engine::Vector2 size);

// The text in `style` on the object (it never takes the pointer from what it sits on).
engine::ui::Text& AddText(engine::ui::RectTransform& rect, const ui::TextStyle& style);
// A text `name` at `position` from the parent's centre, `size` large.
engine::ui::Text& AddText(engine::ui::RectTransform& parent, std::string name, engine::Vector2 position,
                          engine::Vector2 size, int fontSize,
                          engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

// Runs a copy of the action, if there is one: an action that shows its dialog again with a new action
// replaces the stored one while it runs.
void RunAction(const std::function<void()>& action);

// For animation callbacks: sets the object's active flag later, if it still exists then.
std::function<void()> SetActiveLater(engine::Object& object, bool active);

// Null-safe writes through handles: nothing happens when the widget is gone.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string_view value);
// The first text under the button.
void SetCaption(const engine::Ref<engine::ui::Button>& button, std::string_view caption);
void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable);
// Notifying the toggle's listeners.
void SetIsOn(const engine::Ref<engine::ui::Toggle>& toggle, bool on);
// False for a toggle that is gone.
bool IsOn(const engine::Ref<engine::ui::Toggle>& toggle);

// Activates or deactivates the object of a widget that may be gone.
template <class Widget>
void SetActive(const engine::Ref<Widget>& widget, bool active) {
  if (Widget* alive = widget.Get()) {
    alive->Owner().SetActive(active);
  }
}

// The same for a plain object that may be gone.
inline void SetActive(const engine::Ref<engine::Object>& object, bool active) {
  if (engine::Object* alive = object.Get()) {
    alive->SetActive(active);
  }
}

}  // namespace ludo
