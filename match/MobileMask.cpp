// SPDX-License-Identifier: MIT
#include "match/MobileMask.h"

#include <algorithm>

namespace ludo {
namespace {

// Cuts a number to its visible start and appends two asterisks.
constexpr std::size_t kShownDigits = 8;
constexpr std::size_t kHiddenDigits = 2;

}  // namespace

std::string MaskedMobileNo(std::string_view mobile) {
  // Sizes are unsigned: without the check, one minus two would wrap round.
  const std::size_t shown =
      std::min(kShownDigits, mobile.size() > kHiddenDigits ? mobile.size() - kHiddenDigits : 0);
  return std::string(mobile.substr(0, shown)) + "**";
}

}  // namespace ludo
