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
// placeholder graphic is enabled only while the text is empty. The caret graphic (on an object of its own)
// is drawn only while the field has the focus, kCaretBlink seconds on and as long off on the clock's real
// time, on again at each focus and change: just after the shown text's last character, as tall as its
// line, or while the text is empty where the placeholder's first line starts (a Text placeholder) or where
// the text's first character would stand. It is placed each Update.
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

  static constexpr double kCaretBlink = 0.5;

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
  Graphic* Caret() const { return caret_.Get(); }
  void SetCaret(Graphic* caret);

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
  void Update() override;

 private:
  // The character as it goes in at the end of the text (Name changes letter case), or nothing.
  std::optional<std::string> Accept(std::string_view character) const;
  void Show();
  void ShowCaret();
  void RestartBlink();

  std::string text_;
  bool selectAll_ = false;
  Ref<ui::Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<Graphic> caret_;
  double blinkFrom_ = 0;
};

}  // namespace engine::ui
