// SPDX-License-Identifier: MIT
#include "engine/json/Enum.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Verify.h"
#include "engine/json/Ascii.h"

namespace engine::json {

// Turns the text of an enumeration's member list into a table sorted by value, then answers
// look-ups by value or by name with linear searches over it. The constructor does all the parsing
// and the other methods only read. Names are views into the declaration's text, which must
// therefore outlive the object.
EnumInfo::EnumInfo(std::string_view declaration) {
  std::int64_t next = 0;
  while (!TrimBlanks(declaration).empty()) {
    const std::size_t comma = declaration.find(',');
    std::string_view entry = declaration.substr(0, comma);
    declaration = comma == std::string_view::npos ? std::string_view{} : declaration.substr(comma + 1);

    std::string_view name = entry;
    const std::size_t equals = entry.find('=');
    if (equals != std::string_view::npos) {
      name = entry.substr(0, equals);
      const std::string_view number = TrimBlanks(entry.substr(equals + 1));
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), next);
      // The whole text must be a decimal number: "0x10" stops at the "x" and fails.
      ENGINE_VERIFY(error == std::errc{} && end == number.data() + number.size());
    }
    name = TrimBlanks(name);
    ENGINE_VERIFY(!name.empty());
    members_.push_back({name, next});
    // After "A = 5" a plain "B" gets 6.
    ++next;
  }
  // Stability makes NameOf and IndexOf pick the member declared first when several share a value.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const EnumMember& a, const EnumMember& b) { return a.value < b.value; });
}

std::optional<std::string_view> EnumInfo::NameOf(std::int64_t value) const {
  for (const EnumMember& member : members_) {
    if (member.value == value) {
      return member.name;
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const EnumMember& member : members_) {
    if (member.name == name) {
      return member.value;
    }
  }
  // A second pass, so that an exact match further down wins over an earlier one that differs in
  // case.
  for (const EnumMember& member : members_) {
    if (EqualsIgnoringCase(member.name, name)) {
      return member.value;
    }
  }
  return std::nullopt;
}

int EnumInfo::IndexOf(std::int64_t value) const {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].value == value) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace engine::json
