// SPDX-License-Identifier: MIT
#include "account/ProfileResources.h"

#include <array>

#include "core/ApplicationManager.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/resources/Resources.h"

namespace ludo {

// Finds JSON resources by a name given without its extension and picks a country's flag from one
// of them. A name that is not found gives no text and a warning.
std::optional<std::string> ReadTextResource(std::string_view path) {
  static constexpr std::array<std::string_view, 1> kJson{"json"};
  const std::optional<std::filesystem::path> file = engine::Resources::Find(path, kJson);
  if (!file) {
    engine::LogWarning("No text resource " + std::string(path));
    return std::nullopt;
  }
  return engine::ReadWholeFile(file->string());
}

// Reads the country list anew on each call; the first entry with the Id wins. A missing list or an
// unknown Id ends in the default flag.
std::string CountryFlagSprite(std::string_view countryId) {
  for (const CountryModel& country : ReadListResource<CountryModel>(kCountryResource)) {
    if (country.Id && *country.Id == countryId) {
      return ApplicationManager::GetCountryFlag(country.FlagName.value_or(""));
    }
  }
  return ApplicationManager::GetCountryFlag("");
}

}  // namespace ludo
