// SPDX-License-Identifier: MIT
// The one JSON codec for records, as tolerant on reading as the server's platform.
//
// Writing: record members in their ENGINE_RECORD order; enumerations by member name (EnumForm::Name) or by
// number (EnumForm::Number, the room-property form), and a value that names no member by number either way;
// empty optionals (and absent texts) as null; a double in the shortest form that reads back to it, a float
// in its shortest float form, NaN and infinity as null; DateTime as its Format() text.
//
// Reading starts from T{}, so absent members keep their constructor defaults. Members are found by exact
// name, then ignoring letter case; unknown members are ignored; null leaves a non-optional member as it
// was. Also accepted: numbers and booleans sent as text ("12", " 1e3 ", "True"), texts sent as numbers or
// booleans, integers from integral floats in range, booleans from integers, enumerations by member name in
// any case, by number or by numeric text when that is a member. A value that cannot be converted keeps its
// default and logs a warning naming the member path ("$.Players[2].Seat") and the JSON kind found, never
// the value. Nothing here throws.
//
// Types, nested freely: Text, std::string, bool, std::int32_t, std::int64_t, float, double, ENGINE_ENUM
// enumerations, ENGINE_RECORD records, std::optional<T>, std::vector<T>, std::map<std::string, T>, Json (kept
// as is), DateTime.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Verify.h"
#include "engine/json/DateTime.h"
#include "engine/json/Enum.h"
#include "engine/json/Record.h"

namespace engine::json {

enum class EnumForm { Name, Number };

// The document; null for empty text; nothing (an error logged) when the text is not JSON or nests deeper
// than the server's platform reads.
std::optional<Json> Parse(std::string_view text);
// Compact text; invalid UTF-8 in a string becomes U+FFFD.
std::string Dump(const Json& json);

namespace detail {

// Where a value sits in the document, for warnings. Lives on the stack and becomes text only when a warning
// is written.
class Path {
 public:
  static Path Root() { return Path(nullptr, {}, 0); }
  Path Member(std::string_view name) const { return Path(this, name, 0); }
  Path Element(std::size_t index) const { return Path(this, {}, index); }
  // "$", "$.Profile.Coins", "$.Players[2].Seat".
  std::string ToString() const;

 private:
  Path(const Path* parent, std::string_view member, std::size_t index)
      : parent_(parent), member_(member), index_(index) {}

  const Path* parent_;
  std::string_view member_;  // empty for a list element
  std::size_t index_;
};

// Logs that the value at `path` is not `expected` ("a boolean"), naming the JSON kind found.
void WarnUnreadable(const Path& path, std::string_view expected, const Json& found);
// The object's member of this name, exact first, then ignoring letter case; null when it has none.
const Json* FindMember(const Json& object, std::string_view name);
Json WriteEnum(std::int64_t value, const EnumInfo& info, EnumForm form);
// The value of a member given by name (any case), number or numeric text.
std::optional<std::int64_t> ReadEnum(const Json& json, const EnumInfo& info);

// One Codec<T> for each type. Write(value, form) makes its JSON; Read(json, out, path) converts, or leaves
// `out` as it was, logs a warning and returns false.
template <typename T>
struct Codec {
  static_assert(sizeof(T) == 0, "engine::json has no codec for this type");
};

template <typename T>
inline constexpr bool kTakesNull = false;
template <typename T>
inline constexpr bool kTakesNull<std::optional<T>> = true;
template <>
inline constexpr bool kTakesNull<Json> = true;

// Null keeps the default of a type that does not take null.
template <typename T>
bool ReadValue(const Json& json, T& out, const Path& path) {
  if (!kTakesNull<T> && json.is_null()) {
    return true;
  }
  return Codec<T>::Read(json, out, path);
}

template <>
struct Codec<bool> {
  static Json Write(bool value, EnumForm form);
  static bool Read(const Json& json, bool& out, const Path& path);
};

template <>
struct Codec<std::int32_t> {
  static Json Write(std::int32_t value, EnumForm form);
  static bool Read(const Json& json, std::int32_t& out, const Path& path);
};

template <>
struct Codec<std::int64_t> {
  static Json Write(std::int64_t value, EnumForm form);
  static bool Read(const Json& json, std::int64_t& out, const Path& path);
};

template <>
struct Codec<float> {
  static Json Write(float value, EnumForm form);
  static bool Read(const Json& json, float& out, const Path& path);
};

template <>
struct Codec<double> {
  static Json Write(double value, EnumForm form);
  static bool Read(const Json& json, double& out, const Path& path);
};

template <>
struct Codec<std::string> {
  static Json Write(const std::string& value, EnumForm form);
  static bool Read(const Json& json, std::string& out, const Path& path);
};

template <>
struct Codec<Json> {
  static Json Write(const Json& value, EnumForm form);
  static bool Read(const Json& json, Json& out, const Path& path);
};

template <>
struct Codec<DateTime> {
  static Json Write(const DateTime& value, EnumForm form);
  static bool Read(const Json& json, DateTime& out, const Path& path);
};

template <NamedEnum E>
struct Codec<E> {
  static Json Write(E value, EnumForm form) {
    return WriteEnum(static_cast<std::int64_t>(value), InfoOf<E>(), form);
  }
  static bool Read(const Json& json, E& out, const Path& path) {
    const std::optional<std::int64_t> value = ReadEnum(json, InfoOf<E>());
    if (!value) {
      WarnUnreadable(path, "a member name or number of the enumeration", json);
      return false;
    }
    out = static_cast<E>(*value);
    return true;
  }
};

template <typename T>
struct Codec<std::optional<T>> {
  static Json Write(const std::optional<T>& value, EnumForm form) {
    return value ? Codec<T>::Write(*value, form) : Json(nullptr);
  }
  // A present value starts from T{}, not from the default that it replaces.
  static bool Read(const Json& json, std::optional<T>& out, const Path& path) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    T value{};
    if (!ReadValue(json, value, path)) {
      return false;
    }
    out = std::move(value);
    return true;
  }
};

template <typename T>
struct Codec<std::vector<T>> {
  static Json Write(const std::vector<T>& items, EnumForm form) {
    Json array = Json::array();
    for (const T& item : items) {
      array.push_back(Codec<T>::Write(item, form));
    }
    return array;
  }
  // An element that cannot be converted stays T{}, so the others keep their places.
  static bool Read(const Json& json, std::vector<T>& out, const Path& path) {
    if (!json.is_array()) {
      WarnUnreadable(path, "an array", json);
      return false;
    }
    std::vector<T> items;
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      T item{};
      ReadValue(json[i], item, path.Element(i));
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

// An object whose member names are the keys.
template <typename T>
struct Codec<std::map<std::string, T>> {
  static Json Write(const std::map<std::string, T>& entries, EnumForm form) {
    Json object = Json::object();
    for (const auto& [key, value] : entries) {
      object[key] = Codec<T>::Write(value, form);
    }
    return object;
  }
  // A value that cannot be converted stays T{} under its key.
  static bool Read(const Json& json, std::map<std::string, T>& out, const Path& path) {
    if (!json.is_object()) {
      WarnUnreadable(path, "an object", json);
      return false;
    }
    std::map<std::string, T> entries;
    for (const auto& [key, value] : json.items()) {
      ReadValue(value, entries[key], path.Member(key));
    }
    out = std::move(entries);
    return true;
  }
};

template <Record R>
struct Codec<R> {
  static Json Write(const R& record, EnumForm form) {
    const auto names = Names();
    Json object = Json::object();
    // Names are unique in a record: members go straight to the end, without a search for each.
    Json::object_t& members = object.get_ref<Json::object_t&>();
    members.reserve(names.size());
    std::size_t i = 0;
    std::apply(
        [&](const auto&... field) {
          (members.emplace_back(names[i++], Codec<std::decay_t<decltype(field)>>::Write(field, form)), ...);
        },
        record.JsonFields());
    return object;
  }
  // Each member converts on its own: one that cannot keeps its default.
  static bool Read(const Json& json, R& out, const Path& path) {
    if (!json.is_object()) {
      WarnUnreadable(path, "an object", json);
      return false;
    }
    const auto names = Names();
    std::size_t i = 0;
    std::apply([&](auto&... field) { (ReadMember(json, names[i++], field, path), ...); }, out.JsonFields());
    return true;
  }

 private:
  static std::span<const std::string_view> Names() {
    const std::span<const std::string_view> names = R::JsonNames().Names();
    ENGINE_VERIFY(names.size() == std::tuple_size_v<decltype(std::declval<const R&>().JsonFields())>);
    return names;
  }
  template <typename T>
  static void ReadMember(const Json& object, std::string_view name, T& field, const Path& path) {
    if (const Json* member = FindMember(object, name)) {
      ReadValue(*member, field, path.Member(name));
    }
  }
};

}  // namespace detail

template <typename T>
Json ToJson(const T& value, EnumForm form = EnumForm::Name) {
  return detail::Codec<T>::Write(value, form);
}

// Compact text, without blanks.
template <typename T>
std::string Write(const T& value, EnumForm form = EnumForm::Name) {
  return Dump(ToJson(value, form));
}

// Starts from T{}; what cannot be converted keeps its default (and is logged).
template <typename T>
T FromJson(const Json& json) {
  T value{};
  detail::ReadValue(json, value, detail::Path::Root());
  return value;
}

// Nothing for empty text and for JSON null; nothing, with a logged error, when the text is not JSON; nothing,
// with a logged warning, when the whole value is of the wrong kind (a record sent as an array).
template <typename T>
std::optional<T> Read(std::string_view text) {
  const std::optional<Json> json = Parse(text);
  if (!json || json->is_null()) {
    return std::nullopt;
  }
  T value{};
  if (!detail::ReadValue(*json, value, detail::Path::Root())) {
    return std::nullopt;
  }
  return value;
}

}  // namespace engine::json
