// SPDX-License-Identifier: MIT
#include "match/PlayerPicture.h"

#include <algorithm>

#include "core/ApplicationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Ascii.h"

namespace ludo {
namespace {

constexpr std::size_t kBuiltInPictureLength = 6;

bool IsAvatarName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         engine::json::EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string DefaultPicture() {
  return ApplicationManager::GetDefaultUserImagePath(kDefaultPlayerPicture, "");
}

}  // namespace

std::string PlayerPicturePath(std::string_view PicUrl) {
  // A short value is joined to a resource path: only a plain name may be, so nothing reaches outside it.
  if (PicUrl.size() <= kBuiltInPictureLength) {
    return IsAvatarName(PicUrl) ? ApplicationManager::GetDefaultUserImagePath(PicUrl, "") : DefaultPicture();
  }
  // Anything else would be read as a resource path or fetched with another scheme.
  if (StartsWithIgnoringCase(PicUrl, "http://") || StartsWithIgnoringCase(PicUrl, "https://")) {
    return std::string(PicUrl);
  }
  engine::LogWarning("A picture value that is no http or https address shows the default avatar: " +
                     engine::Excerpt(PicUrl));
  return DefaultPicture();
}

}  // namespace ludo
