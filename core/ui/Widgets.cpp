// SPDX-License-Identifier: MIT
#include "core/ui/Widgets.h"

#include <memory>
#include <utility>

#include "engine/render/Pictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"

namespace ludo {

using engine::Vector2;
using engine::ui::RectTransform;
using ui::kTheme;

// Builds UI objects in code and returns references to their components, so that callers can go on
// adjusting them. Placed creates a child with a position and a size, and AddImage and the named
// AddText put their component on it; the other AddText works on an object that already exists. The
// setters further down take handles and look the widget up at the moment of the call, so a late
// call on a widget that is gone does nothing.
engine::ui::SpriteRef NamedSprite(std::string_view path) {
  // Loaded, a sliced sprite keeps its corners at their size; unsized it would be stretched whole.
  if (engine::ui::SpriteRef loaded = engine::render::Pictures::Current().LoadSprite(path)) {
    return loaded;
  }
  return std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{std::string(path), 0, 0, {}});
}

RectTransform& Stretch(RectTransform& rect, Vector2 inset) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.anchoredPosition = {};
  // With the anchors on the parent's corners, sizeDelta is added to the parent's size: an inset of
  // 10 in x gives -20, which takes 10 off the left and 10 off the right.
  rect.sizeDelta = {-2 * inset.x, -2 * inset.y};
  return rect;
}

RectTransform& AddScreenCanvas(std::string name) {
  RectTransform& canvas = engine::ui::CreateUiObject(std::move(name));
  canvas.Owner().AddComponent<engine::ui::Canvas>();
  auto& scaler = canvas.Owner().AddComponent<engine::ui::CanvasScaler>();
  scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = kTheme.referenceResolution;
  scaler.matchWidthOrHeight = kTheme.matchWidthOrHeight;
  engine::Object& background = Stretch(engine::ui::CreateUiObject("Background", canvas)).Owner();
  background.AddComponent<engine::ui::Image>().color = kTheme.background;
  background.AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  return canvas;
}

namespace {

// Leaves the anchors as CreateUiObject made them; `position` counts from there.
RectTransform& Placed(RectTransform& parent, std::string name, Vector2 position, Vector2 size) {
  RectTransform& rect = engine::ui::CreateUiObject(std::move(name), parent);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

}  // namespace

engine::ui::Image& AddImage(RectTransform& parent, std::string name, std::string_view sprite,
                            Vector2 position, Vector2 size) {
  auto& image = Placed(parent, std::move(name), position, size).Owner().AddComponent<engine::ui::Image>();
  // NamedSprite returns a sprite even when nothing loads, so an empty path must not reach it if
  // the image is to stay without one.
  if (!sprite.empty()) {
    image.sprite = NamedSprite(sprite);
    image.type = engine::ui::Image::Type::Sliced;
  }
  return image;
}

engine::ui::Text& AddText(RectTransform& rect, const ui::TextStyle& style) {
  auto& text = rect.Owner().AddComponent<engine::ui::Text>();
  text.fontSize = style.fontSize;
  text.color = style.color;
  text.alignment = style.alignment;
  // Labels never take the pointer from the button or dialog they sit on.
  text.raycastTarget = false;
  return text;
}

engine::ui::Text& AddText(RectTransform& parent, std::string name, Vector2 position, Vector2 size,
                          int fontSize, engine::ui::TextAnchor alignment) {
  // The colour stays the one a default TextStyle has; callers that want another set it on the
  // returned text.
  ui::TextStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  return AddText(Placed(parent, std::move(name), position, size), style);
}

void RunAction(const std::function<void()>& action) {
  if (action) {
    // Called in place, the closure would be destroyed, with its captures, as soon as it assigned a
    // new action to the variable it is stored in.
    const std::function<void()> copy = action;
    copy();
  }
}

std::function<void()> SetActiveLater(engine::Object& object, bool active) {
  // Captures a handle instead of the reference, so the callback may outlive the object. The call
  // picks the plain SetActive overload, not the template, which would ask the object for its
  // Owner().
  return [object = engine::Ref<engine::Object>(&object), active] { SetActive(object, active); };
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string_view value) {
  if (engine::ui::Text* alive = text.Get()) {
    alive->text = std::string(value);
  }
}

void SetCaption(const engine::Ref<engine::ui::Button>& button, std::string_view caption) {
  if (engine::ui::Button* alive = button.Get()) {
    // Inactive ones are searched too, so a caption can be set before its button is shown.
    if (auto* label = alive->Owner().GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)) {
      label->text = std::string(caption);
    }
  }
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
  if (engine::ui::Button* alive = button.Get()) {
    alive->SetInteractable(interactable);
  }
}

void SetIsOn(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
  if (engine::ui::Toggle* alive = toggle.Get()) {
    alive->SetIsOn(on);
  }
}

bool IsOn(const engine::Ref<engine::ui::Toggle>& toggle) {
  const engine::ui::Toggle* alive = toggle.Get();
  return alive != nullptr && alive->IsOn();
}

}  // namespace ludo
