// SPDX-License-Identifier: MIT
// Whether a JSON value is of a record's shape: it reads as the record (or a list of it) and every member it
// holds is one of the record's, with the value it was read as. Catches a misspelt member in a fixture.
#pragma once

#include <string>

#include "engine/json/Codec.h"

namespace standin::testing {

// Every member of `part` (at any depth) is in `whole` with the same value.
inline bool Covers(const engine::json::Json& whole, const engine::json::Json& part) {
  if (part.is_object()) {
    if (!whole.is_object()) {
      return false;
    }
    for (const auto& [name, value] : part.items()) {
      if (!whole.contains(name) || !Covers(whole[name], value)) {
        return false;
      }
    }
    return true;
  }
  if (part.is_array()) {
    if (!whole.is_array() || whole.size() != part.size()) {
      return false;
    }
    for (std::size_t i = 0; i < part.size(); ++i) {
      if (!Covers(whole[i], part[i])) {
        return false;
      }
    }
    return true;
  }
  return whole == part;
}

// Empty when `data` is of T's shape (a non-empty list of T also counts); else what is wrong.
template <typename T>
std::string Shape(const engine::json::Json& data) {
  if (data.is_array()) {
    if (data.empty()) {
      return "an empty list";
    }
    for (const engine::json::Json& item : data) {
      if (std::string wrong = Shape<T>(item); !wrong.empty()) {
        return wrong;
      }
    }
    return {};
  }
  if (!data.is_object()) {
    return "not an object: " + engine::json::Dump(data);
  }
  const std::optional<T> value = engine::json::Read<T>(engine::json::Dump(data));
  if (!value) {
    return "does not read";
  }
  const engine::json::Json back = engine::json::ToJson(*value);
  for (const auto& [name, member] : data.items()) {
    if (!back.contains(name)) {
      return "no member " + name;
    }
    if (!Covers(back[name], member)) {
      return "member " + name + " reads as " + engine::json::Dump(back[name]);
    }
  }
  return {};
}

}  // namespace standin::testing
