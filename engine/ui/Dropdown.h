// SPDX-License-Identifier: MIT
// A choice among option texts. The caption text (and image) show the chosen option.
//
// SetValue(v) takes v limited to the options (0 without any) and raises onValueChanged(v) when it
// changes; SetValueWithoutNotify changes it silently. Changing `options` needs RefreshShownValue.
//
// A click while interactable opens the list: an object "Dropdown List" made the last child of the root
// canvas, with a full-screen "Blocker" (a tap on it closes the list) and "Items" below the dropdown (or
// above when there is no room below), one button "Item <index>" per option, as high as the dropdown, with
// a Text child "Label". A tap on an item chooses it (with notification) and closes the list; the list
// also closes when the dropdown is disabled. The list is destroyed when it closes.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Dropdown final : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    SpriteRef image;
  };

  std::vector<OptionData> options;
  Event<int> onValueChanged;

  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  ui::Text* CaptionText() const { return captionText_.Get(); }
  void SetCaptionText(ui::Text* text);
  Image* CaptionImage() const { return captionImage_.Get(); }
  void SetCaptionImage(Image* image);

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnDisable() override;

 private:
  int Limited(int value) const;
  void Choose(int index);

  int value_ = 0;
  Ref<ui::Text> captionText_;
  Ref<Image> captionImage_;
  Ref<Object> list_;
  std::vector<Subscription> listClicks_;
};

}  // namespace engine::ui
