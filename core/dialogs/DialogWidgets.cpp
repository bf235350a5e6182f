// SPDX-License-Identifier: MIT
#include "core/dialogs/DialogWidgets.h"

#include <memory>
#include <utility>

namespace ludo {

using engine::Vector2;
using engine::ui::RectTransform;

// Makes the basic pieces of a dialog's widget tree, and small helpers for captions and callbacks.
// Placed is the common base: AddImage and AddText create their object through it and add one
// component, and AddCaptionButton combines the two. The builders return references to widgets
// already attached under the parent, so a caller can go on adjusting them.
engine::ui::SpriteRef NamedSprite(std::string_view path) {
  return std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{std::string(path), 0, 0, {}});
}

// With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
// zero means exactly as large: in a 360 by 120 button the caption gets 360 by 120.
RectTransform& Stretch(RectTransform& rect) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.anchoredPosition = {};
  rect.sizeDelta = {};
  return rect;
}

RectTransform& AddDialogRoot(RectTransform& parent, std::string name) {
  RectTransform& root = Stretch(engine::ui::CreateUiObject(std::move(name), parent));
  // Black at 60% opacity, so what lies behind stays visible but dimmed.
  root.Owner().AddComponent<engine::ui::Image>().color = {0, 0, 0, 0.6f};
  root.Owner().SetActive(false);
  return root;
}

namespace {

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
  // An empty path leaves the sprite unset and the image type at its default, which gives a plain
  // coloured rectangle.
  if (!sprite.empty()) {
    image.sprite = NamedSprite(sprite);
    image.type = engine::ui::Image::Type::Sliced;
  }
  return image;
}

engine::ui::Text& AddText(RectTransform& parent, std::string name, Vector2 position, Vector2 size,
                          int fontSize, engine::ui::TextAnchor alignment) {
  auto& text = Placed(parent, std::move(name), position, size).Owner().AddComponent<engine::ui::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  // Labels never take the pointer from the button or dialog they sit on.
  text.raycastTarget = false;
  return text;
}

engine::ui::Button& AddCaptionButton(RectTransform& parent, std::string name, std::string_view caption,
                                     Vector2 position, Vector2 size) {
  // The name is moved into the image's object, and the button joins that same object, so the
  // caller finds image and button under one name.
  engine::ui::Image& image = AddImage(parent, std::move(name), kButtonSprite, position, size);
  auto& button = image.Owner().AddComponent<engine::ui::Button>();
  engine::ui::Text& label = AddText(image.Transform(), "Caption", {}, {}, 40);
  Stretch(label.Transform());
  label.color = engine::Color::White();
  label.text = std::string(caption);
  return button;
}

void SetCaption(engine::ui::Button& button, std::string_view caption) {
  // Inactive texts are searched too, so a caption can be written while its button or dialog is
  // hidden.
  if (auto* label = button.Owner().GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)) {
    label->text = std::string(caption);
  }
}

void RunAction(const std::function<void()>& action) {
  if (action) {
    // Replacing the stored std::function during the call would destroy the captures the running
    // action still uses; the copy keeps them alive until it returns.
    const std::function<void()> copy = action;
    copy();
  }
}

std::function<void()> SetActiveLater(engine::Object& object, bool active) {
  // The lambda holds a Ref instead of the reference, because the object may be destroyed before
  // the callback runs.
  return [object = engine::Ref<engine::Object>(&object), active] {
    if (engine::Object* alive = object.Get()) {
      alive->SetActive(active);
    }
  };
}

}  // namespace ludo
