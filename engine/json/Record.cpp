// SPDX-License-Identifier: MIT
#include "engine/json/Record.h"

#include <algorithm>

#include "engine/base/Verify.h"
#include "engine/json/Ascii.h"

namespace engine::json {

const std::string& AsString(const Text& text) {
  static const std::string kEmpty;
  return text ? *text : kEmpty;
}

FieldNames::FieldNames(std::string_view list) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = TrimBlanks(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    ENGINE_VERIFY(!name.empty());
    // The codec writes members without looking for an earlier one of the same name.
    ENGINE_VERIFY(std::find(names_.begin(), names_.end(), name) == names_.end());
    names_.push_back(name);
  }
}

}  // namespace engine::json
