// SPDX-License-Identifier: MIT
// Enumerations that know their member names. Declare one with
//
//   ENGINE_ENUM(GameType, int, ONLINE = 0, COMPUTER = 1, LOCAL = 2, PRIVATE = 3)
//
// at namespace scope: it defines `enum class GameType : int` and its member table, found by argument-
// dependent lookup. Members may leave out "= value" to take the previous value plus one. The table is read
// from the declaration's own text, so names and values are written once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json {

struct EnumMember {
  std::string_view name;
  std::int64_t value;
};

class EnumInfo {
 public:
  // `declaration` is the member list as written: "A = 0, B = 1". A malformed list fails loudly.
  explicit EnumInfo(std::string_view declaration);

  // Members sorted by value (stable for equal values).
  std::span<const EnumMember> Members() const { return members_; }
  std::optional<std::string_view> NameOf(std::int64_t value) const;
  // Exact name first, then ignoring letter case.
  std::optional<std::int64_t> ValueOf(std::string_view name) const;
  // Position of the value among the sorted members, or -1.
  int IndexOf(std::int64_t value) const;

 private:
  std::vector<EnumMember> members_;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumInfoOf(e) } -> std::same_as<const EnumInfo&>;
};

template <NamedEnum E>
const EnumInfo& InfoOf() {
  return EnumInfoOf(E{});
}

template <NamedEnum E>
std::optional<std::string_view> EnumName(E value) {
  return InfoOf<E>().NameOf(static_cast<std::int64_t>(value));
}

// The member with this value, or nothing when no member has it.
template <NamedEnum E>
std::optional<E> EnumFromValue(std::int64_t value) {
  if (!InfoOf<E>().NameOf(value)) {
    return std::nullopt;
  }
  return static_cast<E>(value);
}

// The member of this name, in any letter case.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  if (auto value = InfoOf<E>().ValueOf(name)) {
    return static_cast<E>(*value);
  }
  return std::nullopt;
}

}  // namespace engine::json

#define ENGINE_ENUM(Name, Underlying, ...)                    \
  enum class Name : Underlying { __VA_ARGS__ };               \
  inline const ::engine::json::EnumInfo& EnumInfoOf(Name) {   \
    static const ::engine::json::EnumInfo info(#__VA_ARGS__); \
    return info;                                              \
  }
