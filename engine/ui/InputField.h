// SPDX-License-Identifier: MIT
// A single-line text box. A click while it is interactable gives it the keyboard focus (EventSystem.h)
// with all of its text selected, so the first character typed replaces it. Typing appends at the end;
// Backspace removes the last character (or all, while selected); Enter or losing the focus ends editing
// and raises onEndEdit(text). Each change raises onValueChanged(text), one per character typed.
//
// What may be typed, by contentType (a character that does not fit is dropped):
//   Standard, Password  anything but control characters
//   IntegerNumber       digits, '-' first
//   DecimalNumber       digits, '-' first, one '.'
//   Pin                 digits
//   Alphanumeric        ASCII letters and digits
//   Name                letters (any non-ASCII character counts as one), each word capitalised and the rest
//                       in lower case (kept after an apostrophe); single spaces between words; one
//                       apostrophe, not after a space
//   EmailAddress        ASCII letters, digits, !#$%&'*+-/=?^_`{|}~, '.' not twice in a row, one '@'
// characterLimit (0 for none) counts characters (code points). SetText filters the same way.
//
// The text component shows the text plainly (rich text off), as '*'s for Password and Pin; the
// placeholder graphic is enabled only while the text is empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField final : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
 public:
  enum class ContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
  };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text, Notify notify = Notify::Yes);
  ui::Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(ui::Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const;
  // Takes the focus (all selected) when active, enabled and interactable.
  void ActivateInputField();
  // Ends editing when it has the focus.
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData& event) override;
  void OnTextInput(std::string_view text) override;
  void OnBackspace() override;
  void OnSubmit() override;
  void OnFocusLost() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The character as it goes in at the end of the text (Name changes letter case), or nothing.
  std::optional<std::string> Accept(std::string_view character) const;
  void Show();

  std::string text_;
  bool selectAll_ = false;
  Ref<ui::Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
