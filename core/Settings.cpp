// SPDX-License-Identifier: MIT
#include "core/Settings.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Redact.h"
#include "engine/base/TextFile.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"

namespace ludo {
namespace {

// Blank items are dropped: "a, ,b," gives ["a","b"], and an empty text gives an empty list.
engine::json::Json CommaSeparated(std::string_view text) {
  engine::json::Json items = engine::json::Json::array();
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = engine::json::TrimBlanks(text.substr(0, comma));
    if (!item.empty()) {
      items.push_back(std::string(item));
    }
    // After the last item there is no comma, and the emptied text ends the loop.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return items;
}

}  // namespace

// The name is copied because getenv needs a terminated string, which a view does not promise. A
// variable set to nothing gives an empty text, not an absent one.
std::optional<std::string> ProcessEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::string DefaultSettingsFile() {
  return LUDO_DEFAULT_CONFIG_DIR "/local.json";
}

// Skips the scheme, then cuts at the first ":" or "/". Text with neither is returned whole, so a
// bare host name passes through.
std::string HostOf(std::string_view address) {
  address = engine::json::TrimBlanks(address);
  if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
    address.remove_prefix(scheme + 3);
  }
  return std::string(address.substr(0, address.find_first_of(":/")));
}

std::string BaseAddress(std::string_view address) {
  address = engine::json::TrimBlanks(address);
  while (!address.empty() && address.back() == '/') {
    address.remove_suffix(1);
  }
  return std::string(address);
}

// An empty path counts as not given at each step, so an empty flag falls through to the variable
// and then to the default file.
std::optional<Settings> LoadSettings(const std::optional<std::string>& file, const Environment& environment) {
  std::string path = file.value_or("");
  if (path.empty()) {
    path = environment("LUDO_SETTINGS").value_or("");
  }
  if (path.empty()) {
    path = DefaultSettingsFile();
  }
  const std::optional<std::string> text = engine::ReadWholeFile(path);
  if (!text) {
    engine::LogError("settings: the file " + path + " cannot be read; the program does not start without it");
    return std::nullopt;
  }
  std::optional<engine::json::Json> json = engine::json::Parse(*text);
  if (!json || !json->is_object()) {
    engine::LogError("settings: the file " + path + " holds no JSON object; the program does not start");
    return std::nullopt;
  }
  // Overrides go into the document as text, so the tolerant reader converts them like the file's values.
  const engine::json::Json defaults = engine::json::ToJson(Settings{});
  // The type of each default decides the form: a list member is split at commas, the rest go in as
  // text. Member names must therefore match the record's exactly.
  for (const SettingsVariable& entry : kSettingsVariables) {
    const std::optional<std::string> value = environment(entry.variable);
    // Only an unset variable is passed over; one set to an empty text replaces the file's value.
    if (!value) {
      continue;
    }
    const std::string member(entry.member);
    (*json)[member] = defaults[member].is_array() ? CommaSeparated(*value) : engine::json::Json(*value);
    // Names the member and its variable but not the value, which may be a key.
    engine::LogInfo("settings: " + member + " taken from $" + std::string(entry.variable));
  }
  Settings settings = engine::json::FromJson<Settings>(*json);
  // Without them the program would wait on "Connecting" for ever.
  std::string missing;
  // Checked after the overrides, so a variable can supply an address the file lacks, or blank out
  // one it has.
  for (const auto& [name, value] :
       {std::pair{"ServerAddress", &settings.ServerAddress}, std::pair{"APIBaseURL", &settings.APIBaseURL},
        std::pair{"BackOfficeAPIURL", &settings.BackOfficeAPIURL}}) {
    if (engine::json::TrimBlanks(*value).empty()) {
      missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
  }
  if (!missing.empty()) {
    engine::LogError("settings: the file " + path + " gives no " + missing + "; the program does not start");
    return std::nullopt;
  }
  // Only an empty list is filled in; a given one is used as it stands, without adding the host of
  // ServerAddress.
  if (settings.AllowedServerHosts.empty() && !HostOf(settings.ServerAddress).empty()) {
    settings.AllowedServerHosts.push_back(HostOf(settings.ServerAddress));
  }
  for (const std::string* secret : {&settings.GameServerKey, &settings.APIKey, &settings.BotToken}) {
    engine::RegisterSecret(engine::json::TrimBlanks(*secret));
  }
  engine::LogInfo("settings: read from " + path);
  return settings;
}

}  // namespace ludo
