// SPDX-License-Identifier: MIT
// Helpers every subsystem uses: rich-text wrappers, blank-text tests, text shortening, the compact number
// form of amounts and prizes, enumeration conversion and a few widget helpers. All are pure functions of
// their arguments; the widget helpers change only the widget they are given, which must be live.
// Texts are UTF-8; "characters" are Unicode code points.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/quillet/Colors.h"
#include "core/quillet/Decimal.h"
#include "core/quillet/TransformClone.h"
#include "engine/json/Enum.h"
#include "engine/json/Record.h"

namespace engine {
class Object;
}  // namespace engine
namespace engine::ui {
class Image;
class InputField;
class RectTransform;
class Text;
enum class EventTriggerType;
}  // namespace engine::ui

namespace Quillet {

using engine::json::Text;

class Extensions {
 public:
  // "<color=CODE>message</color>": CODE is the member's name, or for boldYellow..hintgreen its colour
  // code; a value outside the enumeration is written as its number.
  static std::string Colored(std::string_view message, Colors color);
  // The same with the code or name as given.
  static std::string Colored(std::string_view message, std::string_view colorCode);
  static std::string Sized(std::string_view message, int size);  // "<size=N>message</size>"
  static std::string Bold(std::string_view message);             // "<b>message</b>"
  static std::string Italics(std::string_view message);          // "<i>message</i>"

  // True for null, empty or white space only.
  static bool IsNullOrEmpty(std::string_view value);
  // Exactly a Text: literals and strings take the overload above.
  template <std::same_as<Text> T>
  static bool IsNullOrEmpty(const T& value) {
    return !value || IsNullOrEmpty(std::string_view(*value));
  }

  // The widget's text.
  static bool IsNullOrEmpty(const engine::ui::Text& value);
  static bool IsNullOrEmpty(const engine::ui::InputField& value);

  // The image takes the colour as Colored writes it ("red", "#DEAD2D", ...), read as an HTML colour; one
  // that does not read leaves the image as it is. The eight-digit codes carry alpha 00 and are used so.
  static void ToColor(engine::ui::Image& image, Colors color);
  // Pure red when the text contains "-" (a loss), else pure green.
  static void ToColor(engine::ui::Text& text);

  // Adds a new event trigger to the object with one entry whose only listener runs `action`. The entry
  // listens for pointer down, whatever eventTriggerType says. The action runs later, from the pointer:
  // reach screen objects through Refs.
  static void ToAddEvent(engine::Object& object, engine::ui::EventTriggerType eventTriggerType,
                         std::function<void()> action);
  // Where the element stands: its pivot on the screen, local scale, pivot, world turn and rectangle size.
  static TransformClone Clone(const engine::ui::RectTransform& transform);

  // Null for a null or empty value. Otherwise the value trimmed of white space; when that has `length`
  // characters or more, its first `length` characters and "..." (a negative length counts as 0).
  static Text ToShortner(const Text& value, int length);
  // Every occurrence of the character becomes one blank, so the character count stays.
  static std::string ToRemoveChar(std::string_view value, char32_t removeChar);
  // Every occurrence of replaceValue becomes replaceTo; an empty replaceValue changes nothing.
  static std::string ToReplace(std::string_view value, std::string_view replaceValue,
                               std::string_view replaceTo);
  // "One" to "Ten" for 1 to 10, the decimal number otherwise.
  static std::string ToWord(int value);

  // The value as a decimal (floats keep 7 significant digits, doubles 15), then ToCharDigit. Text that
  // is not a number comes back unchanged, a binary value beyond the decimal range as its shortest text;
  // both with a warning in the log.
  static std::string ToNumberFormat(std::string_view value, bool IsConvertToChar = true,
                                    bool IsCharEnableOnThousand = false);
  // int has its own overload so that an int argument does not sit between long, float and double.
  static std::string ToNumberFormat(int value, bool IsConvertToChar = true,
                                    bool IsCharEnableOnThousand = false);
  static std::string ToNumberFormat(std::int64_t value, bool IsConvertToChar = true,
                                    bool IsCharEnableOnThousand = false);
  static std::string ToNumberFormat(float value, bool IsConvertToChar = true,
                                    bool IsCharEnableOnThousand = false);
  static std::string ToNumberFormat(double value, bool IsConvertToChar = true,
                                    bool IsCharEnableOnThousand = false);
  static std::string ToNumberFormat(const Decimal& value, bool IsConvertToChar = true,
                                    bool IsCharEnableOnThousand = false);
  // The compact form: at least 1,000,000,000 in "B", 1,000,000 in "M", 10,000 (or 1,000 with
  // IsCharEnableOnThousand) in "K", anything else plain. The shown value has at most two decimals,
  // rounded half away from zero, trailing zeros dropped, "." as the point: 1234567 gives "1.23M",
  // 999999 gives "1000K", negative numbers stay plain. Without IsConvertToChar always plain.
  static std::string ToCharDigit(const Decimal& number, bool IsConvertToChar = true,
                                 bool IsCharEnableOnThousand = false);

  // The member with this value, or nothing when no member has it.
  template <engine::json::NamedEnum T>
  static std::optional<T> ToEnum(int value) {
    return engine::json::EnumFromValue<T>(value);
  }
  // The member of this name in any letter case, or nothing.
  template <engine::json::NamedEnum T>
  static std::optional<T> ToEnum(std::string_view value) {
    return engine::json::EnumFromName<T>(value);
  }
  // Position of the value among the members sorted by value, or -1.
  template <engine::json::NamedEnum T>
  static int IndexOf(T value) {
    return engine::json::InfoOf<T>().IndexOf(static_cast<std::int64_t>(value));
  }

  // Appends the second list to the first (they may be the same list) and returns the first.
  template <typename T>
  static std::vector<T>& SyncPlayer(std::vector<T>& MaxPositionPlayer,
                                    const std::vector<T>& MinPositionPlayer) {
    // By index over a size taken first: appending a list to itself stays valid.
    const std::size_t count = MinPositionPlayer.size();
    MaxPositionPlayer.reserve(MaxPositionPlayer.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
      MaxPositionPlayer.push_back(MinPositionPlayer[i]);
    }
    return MaxPositionPlayer;
  }
};

}  // namespace Quillet
