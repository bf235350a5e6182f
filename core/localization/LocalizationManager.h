// SPDX-License-Identifier: MIT
// The string tables, one per language, read from XML texts when the manager is made on the first screen
// (BuildLocalizationManager), kept across screen loads, never changed after; only the current language may
// change. A file:
//
//   <Language ID="0" LANG="English">
//     <Text key="PlayOnline">Play Online</Text>     any element name; the value is all the text inside
//   </Language>
//
// Files are read in order; one that is no XML, or whose root lacks "ID" (a decimal integer) or "LANG", or
// a child "key", ends the loading there: the languages before it stay, it and the later ones are left out.
// Only the five predefined entities and character references are read: no DTD, no external entity.
//
// GetText(key): the first value of `key` (exact, case-sensitive) in the languages whose id is the current
// one, in file order; "Undefined" when none holds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace ludo {

enum class LanguageCode { ENGLISH = 0, HINDI = 1 };

struct TextKeyValue {
  std::string key;
  std::string value;
};

struct Language {
  std::string languageString;
  int languageID = 0;
  std::vector<TextKeyValue> textKeyValueList;
};

class LocalizationManager final : public engine::Component {
 public:
  static constexpr std::string_view kUndefined = "Undefined";

  // The manager, set as it is made; empty before the first screen made it.
  static engine::Ref<LocalizationManager> Instance;

  // `languageFiles` are the XML texts, read in Awake.
  LocalizationManager(std::vector<std::string> languageFiles, int currentLanguageID);

  int currentLanguageID = 0;
  std::vector<std::string> languageFiles;
  std::vector<Language> languages;

  std::string GetText(std::string_view key) const;
  // Sets the current language, then refreshes the texts under `object`.
  void ChangeLanguage(int changedLanguageId, engine::Object& object);
  // Every active LocalizationUIText under `object` (itself included) off, then all on again in order.
  void InitializeLanguage(engine::Object& object);
  // Keeps the object's top-most parent across screen loads.
  static void DontDestroyChildOnLoad(engine::Object& object);

 private:
  void Awake() override;
  void OnDestroy() override;
};

// Beside a text widget: each time it becomes active, the Text on its object gets GetText(key); without a
// manager the text stays as it is.
class LocalizationUIText final : public engine::Component {
 public:
  explicit LocalizationUIText(std::string key) : key(std::move(key)) {}

  std::string key;

 private:
  void OnEnable() override;
};

// "LocalizationManager", a root kept across screens, with the tables of resources/Localization (English,
// ID 0, the current language); nothing when one is there already.
void BuildLocalizationManager();

}  // namespace ludo
