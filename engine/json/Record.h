// SPDX-License-Identifier: MIT
// Records that the JSON codec reads and writes. A record is a plain struct whose fields carry their
// defaults as member initialisers; one line inside it lists the fields in their JSON order:
//
//   struct LoginReqModel {
//     Text MobNo;
//     int MaxPlayer = 4;
//     ENGINE_RECORD(MobNo, MaxPlayer)
//   };
//
// The field names are taken from that list's own text, so each field is named once more, right beside
// its declaration, and nowhere else.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::json {

// Any JSON value, members kept in the order they were written.
using Json = nlohmann::ordered_json;

// A text that may be absent (written as null).
using Text = std::optional<std::string>;

// The text, or an empty one when it is absent.
const std::string& AsString(const Text& text);

class FieldNames {
 public:
  // `list` is the field list as written ("A, B, C"); it must outlive the object (a literal does). Names are
  // unique and not empty, or the program stops.
  explicit FieldNames(std::string_view list);
  std::span<const std::string_view> Names() const { return names_; }

 private:
  std::vector<std::string_view> names_;
};

template <typename T>
concept Record = requires(T& record, const T& constRecord) {
  record.JsonFields();
  constRecord.JsonFields();
  { T::JsonNames() } -> std::same_as<const FieldNames&>;
};

}  // namespace engine::json

#define ENGINE_RECORD(...)                                       \
  auto JsonFields() {                                            \
    return std::tie(__VA_ARGS__);                                \
  }                                                              \
  auto JsonFields() const {                                      \
    return std::tie(__VA_ARGS__);                                \
  }                                                              \
  static const ::engine::json::FieldNames& JsonNames() {         \
    static const ::engine::json::FieldNames names(#__VA_ARGS__); \
    return names;                                                \
  }
