// SPDX-License-Identifier: MIT
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <array>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Keeps value_ within the options, shows the choice in the caption, and builds and tears down the
// pop-up list. Each change of value_ ends in RefreshShownValue, which limits it once more. Show
// puts the list under the root canvas and records it in list_, with its click subscriptions in
// listClicks_; Hide drops both. A click on an item reaches Choose, which closes the list and then
// calls SetValue.
const Canvas* CanvasAbove(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    if (const Canvas* canvas = at->GetComponent<Canvas>()) {
      return &canvas->RootCanvas();
    }
  }
  return nullptr;
}

// With the anchors on the parent's corners, a zero sizeDelta means exactly the parent's size.
// Returns its argument so that calls can be chained.
RectTransform& Stretched(RectTransform& rect) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
  return rect;
}

}  // namespace

void Dropdown::SetValue(int value) {
  // Limited before comparing: with 3 options and value_ at 2, SetValue(9) raises nothing.
  value = Limited(value);
  if (value != value_) {
    SetValueWithoutNotify(value);
    onValueChanged.Raise(value_);
  }
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Limited(value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // options is public and may have shrunk: a value_ of 4 with 3 options left becomes 2, without an
  // event.
  value_ = Limited(value_);
  const OptionData* shown = options.empty() ? nullptr : &options[static_cast<std::size_t>(value_)];
  if (ui::Text* caption = captionText_.Get()) {
    caption->text = shown != nullptr ? shown->text : std::string();
  }
  if (Image* image = captionImage_.Get()) {
    image->sprite = shown != nullptr ? shown->image : nullptr;
    image->SetEnabled(image->sprite != nullptr);
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    options.push_back({text, nullptr});
  }
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetCaptionText(ui::Text* text) {
  captionText_ = Ref<ui::Text>(text);
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
  captionImage_ = Ref<Image>(image);
  RefreshShownValue();
}

void Dropdown::Show() {
  const Canvas* canvas = CanvasAbove(Owner());
  const RectTransform* own = Owner().GetComponent<RectTransform>();
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || canvas == nullptr || own == nullptr) {
    return;
  }
  RectTransform& canvasRect = *canvas->Owner().GetComponent<RectTransform>();
  RectTransform& list = Stretched(CreateUiObject("Dropdown List", canvasRect));
  list_ = Ref<Object>(&list.Owner());

  // Created before Items, so that Items draws over it and gets the pointer first. The clear Image
  // gives the pointer a graphic to hit.
  RectTransform& blocker = Stretched(CreateUiObject("Blocker", list));
  blocker.Owner().AddComponent<Image>().color = Color::Clear();
  listClicks_.push_back(
      blocker.Owner().AddComponent<Button>().onClick.Subscribe(BindWeak(this, &Dropdown::Hide)));

  // The dropdown's corners in the canvas's space place the list under it, or over it near the bottom.
  const std::array<Vector2, 4> corners = own->WorldCorners();
  const auto toCanvas = [&canvasRect](Vector2 point) {
    return canvasRect.ScreenToLocal(point).value_or(point);
  };
  const Vector2 bottomLeft = toCanvas(corners[0]);
  const Vector2 topLeft = toCanvas(corners[1]);
  const float width = toCanvas(corners[3]).x - bottomLeft.x;
  const float itemHeight = topLeft.y - bottomLeft.y;
  const float height = itemHeight * static_cast<float>(options.size());
  // y grows upwards. From a bottom edge at -200, three options of height 40 would reach -320; if
  // the canvas ends at -300, the list opens upwards.
  const bool below = bottomLeft.y - height >= canvasRect.Rect().y;

  RectTransform& items = CreateUiObject("Items", list);
  // The pivot lies on the edge that touches the dropdown: the top edge of a list below it, the
  // bottom edge of one above.
  items.pivot = {0, below ? 1.0f : 0.0f};
  items.anchoredPosition = below ? bottomLeft : topLeft;
  items.sizeDelta = {width, height};
  items.Owner().AddComponent<Image>();
  VerticalLayoutGroup& column = items.Owner().AddComponent<VerticalLayoutGroup>();
  column.childControlHeight = false;
  column.childForceExpandHeight = false;

  const ui::Text* caption = captionText_.Get();
  for (std::size_t i = 0; i < options.size(); ++i) {
    RectTransform& item = CreateUiObject("Item " + std::to_string(i), items);
    item.sizeDelta = {width, itemHeight};
    Image& background = item.Owner().AddComponent<Image>();
    if (static_cast<int>(i) == value_) {
      background.color = {0.85f, 0.85f, 0.85f, 1};
    }
    Button& button = item.Owner().AddComponent<Button>();
    // Holds a Ref rather than a bare this, so a click does nothing once the dropdown is gone.
    listClicks_.push_back(button.onClick.Subscribe([self = Ref<Dropdown>(this), index = static_cast<int>(i)] {
      if (Dropdown* dropdown = self.Get()) {
        dropdown->Choose(index);
      }
    }));
    ui::Text& label = Stretched(CreateUiObject("Label", item)).Owner().AddComponent<ui::Text>();
    label.text = options[i].text;
    label.alignment = TextAnchor::MiddleLeft;
    if (caption != nullptr) {
      label.fontSize = caption->fontSize;
      label.color = caption->color;
      label.font = caption->font;
    }
  }
}

// May be called with the list closed, as OnDisable can do. Resetting list_ makes IsExpanded false
// at once, whenever Destroy takes effect.
void Dropdown::Hide() {
  listClicks_.clear();
  if (Object* list = list_.Get()) {
    list->Destroy();
  }
  list_ = {};
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) {
    IsExpanded() ? Hide() : Show();
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

int Dropdown::Limited(int value) const {
  return options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Choose(int index) {
  // Closed first, so onValueChanged listeners find the list gone, and one that calls Show keeps
  // its new list. Choosing the current option only closes.
  Hide();
  SetValue(index);
}

}  // namespace engine::ui
