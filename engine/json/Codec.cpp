// SPDX-License-Identifier: MIT
#include "engine/json/Codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"

namespace engine::json::detail {
namespace {

// The server's platform reads no deeper by default; the limit also keeps every recursive walk of a document
// (copy, dump, compare) far from the end of the stack.
constexpr int kMaxDepth = 64;

// Invariant number text: '.' is the decimal point whatever the locale, blanks around it and a leading '+'
// allowed, as the server's platform reads numbers.
template <typename T>
std::optional<T> NumberFromText(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
    text.remove_prefix(1);
  }
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

template <typename T>
std::string NumberToText(T value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

const std::string& StringOf(const Json& json) {
  return json.get_ref<const std::string&>();
}

std::optional<std::int64_t> ToInt64(const Json& json) {
  switch (json.type()) {
    case Json::value_t::number_integer:
      return json.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      const auto value = json.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
      }
      return static_cast<std::int64_t>(value);
    }
    case Json::value_t::number_float: {
      // Only integral values inside [-2^63, 2^63); NaN fails the first test.
      const auto value = json.get<double>();
      if (value != std::trunc(value) || value < -0x1p63 || value >= 0x1p63) {
        return std::nullopt;
      }
      return static_cast<std::int64_t>(value);
    }
    case Json::value_t::string:
      return NumberFromText<std::int64_t>(StringOf(json));
    default:
      return std::nullopt;
  }
}

std::optional<double> ToDouble(const Json& json) {
  std::optional<double> value;
  if (json.is_number()) {
    value = json.get<double>();
  } else if (json.is_string()) {
    value = NumberFromText<double>(StringOf(json));
  }
  if (value && !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<float> ToFloat(const Json& json) {
  std::optional<float> value;
  if (json.is_string()) {
    // Straight to float: rounding through double first could land on the wrong float.
    value = NumberFromText<float>(StringOf(json));
  } else if (const std::optional<double> number = ToDouble(json)) {
    // Below this bound a double rounds to a finite float (the largest float plus half its last step).
    if (std::fabs(*number) >= 0x1.ffffffp127) {
      return std::nullopt;
    }
    value = static_cast<float>(*number);
  }
  if (value && !std::isfinite(*value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> ToBool(const Json& json) {
  switch (json.type()) {
    case Json::value_t::boolean:
      return json.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return json.get<std::int64_t>() != 0;
    case Json::value_t::string: {
      const std::string_view text = TrimBlanks(StringOf(json));
      if (EqualsIgnoringCase(text, "true")) {
        return true;
      }
      if (EqualsIgnoringCase(text, "false")) {
        return false;
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// Numbers and booleans as the server's platform writes them as text.
std::optional<std::string> ToText(const Json& json) {
  switch (json.type()) {
    case Json::value_t::string:
      return StringOf(json);
    case Json::value_t::boolean:
      return json.get<bool>() ? "True" : "False";
    case Json::value_t::number_integer:
      return NumberToText(json.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return NumberToText(json.get<std::uint64_t>());
    case Json::value_t::number_float: {
      const auto value = json.get<double>();
      if (!std::isfinite(value)) {
        return std::nullopt;
      }
      return NumberToText(value);
    }
    default:
      return std::nullopt;
  }
}

template <typename T, typename From>
bool Store(std::optional<From> converted, T& out, const Path& path, std::string_view expected,
           const Json& json) {
  if (!converted) {
    WarnUnreadable(path, expected, json);
    return false;
  }
  out = static_cast<T>(std::move(*converted));
  return true;
}

}  // namespace

std::string Path::ToString() const {
  std::vector<const Path*> steps;
  for (const Path* step = this; step->parent_ != nullptr; step = step->parent_) {
    steps.push_back(step);
  }
  std::string text = "$";
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if ((*step)->member_.empty()) {
      text += '[';
      text += NumberToText((*step)->index_);
      text += ']';
    } else {
      text += '.';
      text += (*step)->member_;
    }
  }
  return text;
}

void WarnUnreadable(const Path& path, std::string_view expected, const Json& found) {
  std::string message = "json: cannot read ";
  message += path.ToString();
  message += ": expected ";
  message += expected;
  message += ", found ";
  message += found.type_name();
  LogWarning(message);
}

const Json* FindMember(const Json& object, std::string_view name) {
  const Json::object_t& members = object.get_ref<const Json::object_t&>();
  const auto exact =
      std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
  if (exact != members.end()) {
    return &exact->second;
  }
  const auto loose = std::find_if(members.begin(), members.end(),
                                  [&](const auto& m) { return EqualsIgnoringCase(m.first, name); });
  return loose != members.end() ? &loose->second : nullptr;
}

Json WriteEnum(std::int64_t value, const EnumInfo& info, EnumForm form) {
  if (form == EnumForm::Name) {
    if (const std::optional<std::string_view> name = info.NameOf(value)) {
      return std::string(*name);
    }
  }
  return value;
}

std::optional<std::int64_t> ReadEnum(const Json& json, const EnumInfo& info) {
  if (json.is_string()) {
    if (const std::optional<std::int64_t> value = info.ValueOf(TrimBlanks(StringOf(json)))) {
      return value;
    }
  }
  const std::optional<std::int64_t> number = ToInt64(json);
  if (!number || !info.NameOf(*number)) {
    return std::nullopt;
  }
  return number;
}

Json Codec<bool>::Write(bool value, EnumForm) {
  return value;
}

bool Codec<bool>::Read(const Json& json, bool& out, const Path& path) {
  return Store(ToBool(json), out, path, "a boolean", json);
}

Json Codec<std::int32_t>::Write(std::int32_t value, EnumForm) {
  return value;
}

bool Codec<std::int32_t>::Read(const Json& json, std::int32_t& out, const Path& path) {
  std::optional<std::int64_t> value = ToInt64(json);
  if (value && (*value < std::numeric_limits<std::int32_t>::min() ||
                *value > std::numeric_limits<std::int32_t>::max())) {
    value.reset();
  }
  return Store(value, out, path, "a 32-bit integer", json);
}

Json Codec<std::int64_t>::Write(std::int64_t value, EnumForm) {
  return value;
}

bool Codec<std::int64_t>::Read(const Json& json, std::int64_t& out, const Path& path) {
  return Store(ToInt64(json), out, path, "a 64-bit integer", json);
}

// The float's own shortest digits ("0.1"), read as the double that they name, which the writer then prints
// in its shortest form: the text stays "0.1", not the float's exact 0.10000000149011612.
Json Codec<float>::Write(float value, EnumForm) {
  if (!std::isfinite(value)) {
    return nullptr;
  }
  char digits[32];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  double wide = 0;
  std::from_chars(digits, end, wide);
  return wide;
}

bool Codec<float>::Read(const Json& json, float& out, const Path& path) {
  return Store(ToFloat(json), out, path, "a number within float range", json);
}

Json Codec<double>::Write(double value, EnumForm) {
  if (!std::isfinite(value)) {
    return nullptr;
  }
  return value;
}

bool Codec<double>::Read(const Json& json, double& out, const Path& path) {
  return Store(ToDouble(json), out, path, "a finite number", json);
}

Json Codec<std::string>::Write(const std::string& value, EnumForm) {
  return value;
}

bool Codec<std::string>::Read(const Json& json, std::string& out, const Path& path) {
  return Store(ToText(json), out, path, "a text", json);
}

Json Codec<Json>::Write(const Json& value, EnumForm) {
  return value;
}

bool Codec<Json>::Read(const Json& json, Json& out, const Path&) {
  out = json;
  return true;
}

Json Codec<DateTime>::Write(const DateTime& value, EnumForm) {
  return value.Format();
}

bool Codec<DateTime>::Read(const Json& json, DateTime& out, const Path& path) {
  return Store(json.is_string() ? DateTime::Parse(StringOf(json)) : std::nullopt, out, path,
               "a date and time (yyyy-MM-ddTHH:mm:ss)", json);
}

}  // namespace engine::json::detail

namespace engine::json {

namespace {

// The deepest nesting of arrays and objects outside strings, by one quick pass over the text.
int NestingOf(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<Json> Parse(std::string_view text) {
  if (TrimBlanks(text).empty()) {
    return Json(nullptr);
  }
  // Text within the limit, nearly all of it, skips the parser's per-value callback, which costs more than
  // the parse itself; deeper text goes the careful way, which also tells broken text from deep text.
  if (NestingOf(text) <= detail::kMaxDepth) {
    try {
      return Json::parse(text.begin(), text.end());
    } catch (const Json::exception&) {
      // Reported below, by the same parse with its messages.
    }
  }
  bool tooDeep = false;
  const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    if (depth >= detail::kMaxDepth &&
        (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
      tooDeep = true;
    }
    // Once too deep, everything is discarded: the tree stays small while the parser runs to the end.
    return !tooDeep;
  };
  try {
    Json json = Json::parse(text.begin(), text.end(), limitDepth);
    if (tooDeep) {
      LogError("json: the text nests arrays and objects deeper than " + std::to_string(detail::kMaxDepth) +
               " levels");
      return std::nullopt;
    }
    return json;
  } catch (const Json::parse_error& error) {
    // The parser's own messages quote the text; only the position is logged.
    LogError("json: the text is not JSON (at byte " + std::to_string(error.byte) + ")");
  } catch (const Json::out_of_range&) {
    LogError("json: the text holds a number beyond the range of double");
  } catch (const Json::exception& error) {
    LogError("json: the text is not JSON (error " + std::to_string(error.id) + ")");
  }
  return std::nullopt;
}

std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
