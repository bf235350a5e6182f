// SPDX-License-Identifier: MIT
#include "lobby/SetupWidgets.h"

#include <utility>

#include "core/dialogs/DialogWidgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ludo {

using engine::ui::RectTransform;

// Builds the toggles and name rows of the set-up dialogs, and reads or sets a toggle whose object
// may be gone. Each builder puts its component on the box image's own object and hands it the
// child widgets it drives: the check mark for a toggle, the text and the placeholder for a field.
engine::ui::Toggle& AddSetupToggle(RectTransform& parent, std::string name, std::string_view caption,
                                   engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                   engine::ui::ToggleGroup& group) {
  engine::ui::Image& box = AddImage(parent, std::move(name), kButtonSprite, position, size);
  box.color = color;
  // A frame just inside the box: visible on every tint.
  engine::ui::Image& mark = AddImage(box.Transform(), "Checkmark", kPanelSprite, {}, {});
  // Stretched over the box, the mark is 16 smaller in width and height, so a 200 by 100 box gets a
  // 184 by 84 mark.
  Stretch(mark.Transform()).sizeDelta = {-16, -16};
  mark.color = {1, 1, 1, 0.45f};
  // The mark covers nearly the whole box, so it must let pointer hits through to the box, which
  // carries the toggle.
  mark.raycastTarget = false;
  engine::ui::Text& label = AddText(box.Transform(), "Caption", {}, {}, 40);
  Stretch(label.Transform());
  label.color = engine::Color::White();
  label.text = std::string(caption);
  auto& toggle = box.Owner().AddComponent<engine::ui::Toggle>();
  toggle.SetMark(&mark);
  // Switched off silently and before it joins the group, so building a dialog neither runs a
  // change handler nor brings a second chosen toggle into the group.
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
  // Forty less than the 760 wide box leaves 720 for the text; the placeholder takes the same width
  // so that hint and typed text line up.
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

void SetIsOnOf(const engine::Ref<engine::ui::Toggle>& toggle, bool on) {
  if (engine::ui::Toggle* alive = toggle.Get()) {
    alive->SetIsOn(on);
  }
}

bool IsOnOf(const engine::Ref<engine::ui::Toggle>& toggle) {
  const engine::ui::Toggle* alive = toggle.Get();
  return alive != nullptr && alive->IsOn();
}

}  // namespace ludo
