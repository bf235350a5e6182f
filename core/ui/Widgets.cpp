// SPDX-License-Identifier: MIT
#include "core/ui/Widgets.h"

#include <memory>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace ludo {

using engine::Vector2;
using engine::ui::RectTransform;
using ui::kTheme;

engine::ui::SpriteRef NamedSprite(std::string_view path) {
  return std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{std::string(path), 0, 0, {}});
}

RectTransform& Stretch(RectTransform& rect, Vector2 inset) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.anchoredPosition = {};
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
  Stretch(engine::ui::CreateUiObject("Background", canvas)).Owner().AddComponent<engine::ui::Image>().color =
      kTheme.background;
  return canvas;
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
  ui::TextStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  return AddText(Placed(parent, std::move(name), position, size), style);
}

void RunAction(const std::function<void()>& action) {
  if (action) {
    const std::function<void()> copy = action;
    copy();
  }
}

std::function<void()> SetActiveLater(engine::Object& object, bool active) {
  return [object = engine::Ref<engine::Object>(&object), active] { SetActive(object, active); };
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string_view value) {
  if (engine::ui::Text* alive = text.Get()) {
    alive->text = std::string(value);
  }
}

void SetCaption(const engine::Ref<engine::ui::Button>& button, std::string_view caption) {
  if (engine::ui::Button* alive = button.Get()) {
    if (auto* label = alive->Owner().GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)) {
      label->text = std::string(caption);
    }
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

RectTransform& AddDialogRoot(RectTransform& parent, std::string name) {
  RectTransform& root = Stretch(engine::ui::CreateUiObject(std::move(name), parent));
  root.Owner().AddComponent<engine::ui::Image>().color = {0, 0, 0, 0.6f};
  root.Owner().SetActive(false);
  return root;
}

engine::ui::Button& AddCaptionButton(RectTransform& parent, std::string name, std::string_view caption,
                                     Vector2 position, Vector2 size) {
  engine::ui::Image& image = AddImage(parent, std::move(name), kButtonSprite, position, size);
  auto& button = image.Owner().AddComponent<engine::ui::Button>();
  engine::ui::Text& label = AddText(image.Transform(), "Caption", {}, {}, 40);
  Stretch(label.Transform());
  label.color = engine::Color::White();
  label.text = std::string(caption);
  return button;
}

void SetCaption(engine::ui::Button& button, std::string_view caption) {
  if (auto* label = button.Owner().GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)) {
    label->text = std::string(caption);
  }
}

engine::ui::Toggle& AddSetupToggle(RectTransform& parent, std::string name, std::string_view caption,
                                   engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                   engine::ui::ToggleGroup& group) {
  engine::ui::Image& box = AddImage(parent, std::move(name), kButtonSprite, position, size);
  box.color = color;
  engine::ui::Image& mark = AddImage(box.Transform(), "Checkmark", kPanelSprite, {}, {});
  Stretch(mark.Transform()).sizeDelta = {-16, -16};
  mark.color = {1, 1, 1, 0.45f};
  mark.raycastTarget = false;
  engine::ui::Text& label = AddText(box.Transform(), "Caption", {}, {}, 40);
  Stretch(label.Transform());
  label.color = engine::Color::White();
  label.text = std::string(caption);
  auto& toggle = box.Owner().AddComponent<engine::ui::Toggle>();
  toggle.SetMark(&mark);
  toggle.SetIsOn(false, engine::ui::Notify::No);
  toggle.SetGroup(&group);
  return toggle;
}

engine::ui::InputField& AddNameRow(RectTransform& parent, std::string name, std::string fieldName,
                                   std::string_view hint, engine::Vector2 position, engine::Color color) {
  engine::ui::Image& row = AddImage(parent, std::move(name), kPanelSprite, position, {800, 120});
  row.color = color;
  engine::ui::Image& box = AddImage(row.Transform(), std::move(fieldName), kPanelSprite, {}, {760, 96});
  auto& field = box.Owner().AddComponent<engine::ui::InputField>();
  field.characterLimit = kNameLimit;
  engine::ui::Text& text = AddText(box.Transform(), "Text", {}, {}, 44);
  Stretch(text.Transform()).sizeDelta = {-40, 0};
  text.color = engine::Color::Black();
  engine::ui::Text& placeholder = AddText(box.Transform(), "Placeholder", {}, {}, 44);
  Stretch(placeholder.Transform()).sizeDelta = {-40, 0};
  placeholder.color = {0, 0, 0, 0.4f};
  placeholder.text = std::string(hint);
  field.SetTextComponent(&text);
  field.SetPlaceholder(&placeholder);
  return field;
}

}  // namespace ludo
