// SPDX-License-Identifier: MIT
// The profile's text resources, JSON lists under resources/: "country" (CountryModel: the flag of the
// profile's CountryId) and "default_pic" (DefaultPicModel: the editor's avatars, pictures
// "Default/User/" + Id).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/AccountModels.h"
#include "engine/json/Codec.h"

namespace ludo {

inline constexpr std::string_view kCountryResource = "country";
inline constexpr std::string_view kDefaultPicResource = "default_pic";

// The text of resources/`path`.json; nothing, logged, when it is missing.
std::optional<std::string> ReadTextResource(std::string_view path);

// The JSON list in resources/`path`.json; empty, logged, when it is missing or no such list.
template <class T>
std::vector<T> ReadListResource(std::string_view path) {
  const std::optional<std::string> text = ReadTextResource(path);
  if (!text) {
    return {};
  }
  return engine::json::Read<std::vector<T>>(*text).value_or(std::vector<T>{});
}

// The sprite of the country's flag: "Flags/" + the FlagName of the "country" entry whose Id is
// `countryId`, else "Flags/default_country".
std::string CountryFlagSprite(std::string_view countryId);

}  // namespace ludo
