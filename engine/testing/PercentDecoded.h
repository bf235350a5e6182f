// SPDX-License-Identifier: MIT
// A query value as a test reads it back: each "%XX" turned into its byte again (the links the program
// writes carry no "+" for a blank).
#pragma once

#include <string>
#include <string_view>

namespace engine::testing {

inline std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace engine::testing
