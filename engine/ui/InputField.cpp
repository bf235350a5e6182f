// SPDX-License-Identifier: MIT
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/base/Utf8.h"

namespace engine::ui {
namespace {

constexpr std::string_view kEmailSymbols = "!#$%&'*+-/=?^_`{|}~";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

void InputField::SetText(std::string_view text, Notify notify) {
  const std::string before = text_;
  text_.clear();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharLength(text, at);
    if (std::optional<std::string> accepted = Accept(text.substr(at, length))) {
      text_ += *accepted;
    }
    at += length;
  }
  Show();
  if (text_ != before && notify == Notify::Yes) {
    onValueChanged.Raise(text_);
  }
}

void InputField::SetTextComponent(ui::Text* text) {
  textComponent_ = Ref<ui::Text>(text);
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = Ref<Graphic>(placeholder);
  Show();
}

bool InputField::IsFocused() const {
  return EventSystem::Current().Focused() == this;
}

void InputField::ActivateInputField() {
  if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) {
    return;
  }
  EventSystem::Current().SetFocus(this);
  selectAll_ = true;
}

void InputField::DeactivateInputField() {
  if (IsFocused()) {
    EventSystem::Current().SetFocus(nullptr);
  }
}

void InputField::OnPointerClick(const PointerEventData&) {
  ActivateInputField();
}

void InputField::OnTextInput(std::string_view text) {
  if (!IsInteractable()) {
    return;
  }
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharLength(text, at);
    const std::string_view character = text.substr(at, length);
    at += length;
    if (selectAll_) {
      // Typing over the selection: the character is checked against the empty text it leaves.
      std::string selected = std::exchange(text_, {});
      if (Accept(character)) {
        selectAll_ = false;
      } else {
        text_ = std::move(selected);
      }
    }
    if (std::optional<std::string> accepted = Accept(character)) {
      text_ += *accepted;
      Show();
      onValueChanged.Raise(text_);
    }
  }
}

void InputField::OnBackspace() {
  if (!IsInteractable() || text_.empty()) {
    return;
  }
  if (selectAll_) {
    text_.clear();
    selectAll_ = false;
  } else {
    std::size_t last = 0;
    for (std::size_t at = 0; at < text_.size(); at += Utf8CharLength(text_, at)) {
      last = at;
    }
    text_.erase(last);
  }
  Show();
  onValueChanged.Raise(text_);
}

void InputField::OnSubmit() {
  DeactivateInputField();
}

void InputField::OnFocusLost() {
  selectAll_ = false;
  onEndEdit.Raise(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

std::optional<std::string> InputField::Accept(std::string_view character) const {
  if (character.empty() ||
      (characterLimit > 0 && Utf8CharCount(text_) >= static_cast<std::size_t>(characterLimit))) {
    return std::nullopt;
  }
  const bool ascii = character.size() == 1;
  const char c = character.front();
  const char previous = text_.empty() ? '\0' : text_.back();
  const auto accept = [&](bool ok) { return ok ? std::optional<std::string>(character) : std::nullopt; };
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return accept(!ascii || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f));
    case ContentType::IntegerNumber:
      return accept(ascii && (IsDigit(c) || (c == '-' && text_.empty())));
    case ContentType::DecimalNumber:
      return accept(ascii && (IsDigit(c) || (c == '-' && text_.empty()) ||
                              (c == '.' && text_.find('.') == std::string::npos)));
    case ContentType::Pin:
      return accept(ascii && IsDigit(c));
    case ContentType::Alphanumeric:
      return accept(ascii && (IsDigit(c) || IsLetter(c)));
    case ContentType::Name:
      if (!ascii) {
        return std::string(character);
      }
      if (IsLetter(c)) {
        const bool startsWord = text_.empty() || previous == ' ';
        return std::string(1, startsWord ? ToUpper(c) : previous == '\'' ? c : ToLower(c));
      }
      if (c == ' ') {
        return accept(!text_.empty() && previous != ' ' && previous != '\'');
      }
      return accept(c == '\'' && !text_.empty() && previous != ' ' && text_.find('\'') == std::string::npos);
    case ContentType::EmailAddress:
      if (!ascii) {
        return std::nullopt;
      }
      if (c == '@') {
        return accept(text_.find('@') == std::string::npos);
      }
      if (c == '.') {
        return accept(previous != '.');
      }
      return accept(IsDigit(c) || IsLetter(c) || kEmailSymbols.find(c) != std::string_view::npos);
  }
  return std::nullopt;
}

void InputField::Show() {
  if (ui::Text* shown = textComponent_.Get()) {
    shown->supportRichText = false;
    const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    shown->text = masked ? std::string(Utf8CharCount(text_), '*') : text_;
  }
  if (Graphic* placeholder = placeholder_.Get()) {
    placeholder->SetEnabled(text_.empty());
  }
}

}  // namespace engine::ui
