// SPDX-License-Identifier: MIT
#include "engine/ui/InputField.h"

#include <cmath>
#include <utility>

#include "engine/base/Utf8.h"
#include "engine/scene/App.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Filters typed or assigned text into text_ and shows the result with a blinking caret. SetText
// and OnTextInput pass characters one by one through Accept, which judges each against the text so
// far, and OnBackspace takes the last one off. Show then refreshes the text component and
// placeholder, while ShowCaret, run from Update as well, places the caret. The EventSystem holds
// the focus; OnFocusLost closes an edit by raising onEndEdit.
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

// Where the caret stands in `text`'s own space, as drawn (DrawCommands.cpp places lines the same way):
// after the last line's end, or at the first line's start; its centre and height.
struct CaretPlace {
  Vector2 centre;
  float height = 0;
};

CaretPlace PlaceIn(const Text& text, bool atEnd) {
  const TextLayout& layout = text.Layout();
  const Rect rect = text.Transform().Rect();
  const float alignX = AlignmentOnAxis(text.alignment, Axis::Horizontal);
  const float alignY = AlignmentOnAxis(text.alignment, Axis::Vertical);
  // Without lines there is nothing to measure, so the caret takes the height of one line in the
  // text's font size.
  if (layout.lines.empty()) {
    const float height = CurrentFontMetrics().LineHeight(text.fontSize) * text.lineSpacing;
    const float top = rect.y + rect.height - (rect.height - height) * alignY;
    return {{rect.x + rect.width * alignX, top - height / 2}, height};
  }
  // y points up, so the top edge is the largest y and moves down by the unused height times the
  // alignment: a layout 40 high, centred in a rectangle 100 high, starts 30 below the top.
  float top = rect.y + rect.height - (rect.height - layout.height) * alignY;
  const std::size_t shown = atEnd ? layout.lines.size() - 1 : 0;
  for (std::size_t l = 0; l < shown; ++l) {
    top -= layout.lines[l].height;
  }
  const TextLine& line = layout.lines[shown];
  const float start = rect.x + (rect.width - line.width) * alignX;
  return {{atEnd ? start + line.width : start, top - line.height / 2}, line.height};
}

}  // namespace

void InputField::SetText(std::string_view given, Notify notify) {
  const std::string before = text_;
  // A copy: the text may be a view into text_ itself (a handler of onEndEdit trimming what it got).
  const std::string text(given);
  // Starting from empty makes assigned text obey the same rules as typed text: for IntegerNumber,
  // "1-2" becomes "12", because the minus is no longer first.
  text_.clear();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharLength(text, at);
    if (std::optional<std::string> accepted = Accept(text.substr(at, length))) {
      text_ += *accepted;
    }
    at += length;
  }
  Show();
  RestartBlink();
  // Compares the filtered result, so assigning text that filters down to the present one raises
  // nothing.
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

void InputField::SetCaret(Graphic* caret) {
  caret_ = Ref<Graphic>(caret);
  ShowCaret();
}

bool InputField::IsFocused() const {
  return EventSystem::Current().Focused() == this;
}

void InputField::ActivateInputField() {
  if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) {
    return;
  }
  EventSystem::Current().SetFocus(this);
  // The first accepted character then replaces the whole text, and a backspace clears it.
  selectAll_ = true;
  RestartBlink();
  ShowCaret();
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
      // A refused character puts the old text back and leaves it selected, so a later one can
      // still replace it.
      if (Accept(character)) {
        selectAll_ = false;
      } else {
        text_ = std::move(selected);
      }
    }
    // Asked again because the check above only settled the selection; this result may differ from
    // the input in case.
    if (std::optional<std::string> accepted = Accept(character)) {
      text_ += *accepted;
      Show();
      RestartBlink();
      // Raised per accepted character, so three accepted characters in one call raise it three
      // times.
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
    // Characters vary in byte length, so the walk goes from the front to find where the last one
    // starts. In "aé" that is byte 1, and the erase removes both bytes of the é.
    std::size_t last = 0;
    for (std::size_t at = 0; at < text_.size(); at += Utf8CharLength(text_, at)) {
      last = at;
    }
    text_.erase(last);
  }
  Show();
  RestartBlink();
  onValueChanged.Raise(text_);
}

void InputField::OnSubmit() {
  DeactivateInputField();
}

// The selection and caret are settled before the event is raised, so changes a handler makes to
// the field are not overwritten here.
void InputField::OnFocusLost() {
  selectAll_ = false;
  ShowCaret();
  onEndEdit.Raise(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
  ShowCaret();
}

// The caret is refreshed on each update, both to blink and to follow the text when its layout or
// place on screen changes.
void InputField::Update() {
  Selectable::Update();
  ShowCaret();
}

// Returns the character in the form to store, or nothing if it is refused. It reads text_ as
// everything before that character, so a caller must append each result before asking about the
// next.
std::optional<std::string> InputField::Accept(std::string_view character) const {
  // The limit counts characters, not bytes; zero or less means no limit.
  if (character.empty() ||
      (characterLimit > 0 && Utf8CharCount(text_) >= static_cast<std::size_t>(characterLimit))) {
    return std::nullopt;
  }
  // A UTF-8 character of one byte is ASCII; the letter and digit tests below apply to that case
  // alone.
  const bool ascii = character.size() == 1;
  const char c = character.front();
  const char previous = text_.empty() ? '\0' : text_.back();
  const auto accept = [&](bool ok) { return ok ? std::optional<std::string>(character) : std::nullopt; };
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      // Control characters, line breaks among them, are refused.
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
        // Capitalises the start of each word, lowers the rest and keeps the letter after an
        // apostrophe as typed: "o'BRIEN" becomes "O'Brien".
        return std::string(1, startsWord ? ToUpper(c) : previous == '\'' ? c : ToLower(c));
      }
      if (c == ' ') {
        return accept(!text_.empty() && previous != ' ' && previous != '\'');
      }
      // One apostrophe is allowed in the whole text, and not at the start of a word.
      return accept(c == '\'' && !text_.empty() && previous != ' ' && text_.find('\'') == std::string::npos);
    case ContentType::EmailAddress:
      if (!ascii) {
        return std::nullopt;
      }
      if (c == '@') {
        return accept(text_.find('@') == std::string::npos);
      }
      if (c == '.') {
        // Refuses a second dot directly after the first.
        return accept(previous != '.');
      }
      return accept(IsDigit(c) || IsLetter(c) || kEmailSymbols.find(c) != std::string_view::npos);
  }
  return std::nullopt;
}

void InputField::Show() {
  if (ui::Text* shown = textComponent_.Get()) {
    // Typed markup must appear as the characters entered, not as formatting.
    shown->supportRichText = false;
    const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    // One asterisk per character, not per byte, so an é shows as one.
    shown->text = masked ? std::string(Utf8CharCount(text_), '*') : text_;
  }
  if (Graphic* placeholder = placeholder_.Get()) {
    placeholder->SetEnabled(text_.empty());
  }
}

void InputField::RestartBlink() {
  // Unscaled time keeps the blink independent of the app's time scale.
  blinkFrom_ = App::Current().Clock().UnscaledTime();
}

void InputField::ShowCaret() {
  Graphic* caret = caret_.Get();
  if (caret == nullptr) {
    return;
  }
  const double blinking = App::Current().Clock().UnscaledTime() - blinkFrom_;
  // Lit for the first half of each cycle, so resetting blinkFrom_ makes the caret visible at once.
  const bool on = IsFocused() && IsActiveAndEnabled() && std::fmod(blinking, 2 * kCaretBlink) < kCaretBlink;
  caret->SetEnabled(on);
  const auto* placeholder = dynamic_cast<const ui::Text*>(placeholder_.Get());
  // With no text yet, the caret stands at the start of the placeholder's first line, if the
  // placeholder is a Text.
  const bool fromPlaceholder = text_.empty() && placeholder != nullptr;
  const ui::Text* shown = fromPlaceholder ? placeholder : textComponent_.Get();
  if (!on || shown == nullptr) {
    return;
  }
  const CaretPlace place = PlaceIn(*shown, !fromPlaceholder);
  // The place is in the text's own space, while the caret has its own transform, so the two meet
  // in screen space.
  const Vector2 centre = shown->Transform().Geometry().toScreen.Apply(place.centre);
  RectTransform& rect = caret->Transform();
  // The height follows the line; the caret's width stays as it was set up.
  rect.sizeDelta.y = place.height;
  rect.SetPosition({centre.x, centre.y, 0});
}

}  // namespace engine::ui
