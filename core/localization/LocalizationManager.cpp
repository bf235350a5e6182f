// SPDX-License-Identifier: MIT
#include "core/localization/LocalizationManager.h"

#include <charconv>
#include <optional>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

// The language files, in the order they are read.
constexpr std::string_view kLanguageFiles[] = {"Localization/English"};
// The extensions handed to Resources::Find together with each name in kLanguageFiles.
constexpr std::string_view kXml[] = {"xml"};

// Accepts the text only when the whole of it is one int: "12" gives 12 and "-3" gives -3, while
// "", "+1", " 1" and a number too large for int give nothing.
std::optional<int> DecimalInteger(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use and still reports success, so "1x" is
  // refused only because `end` falls short of the text's end.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// All the text inside the node, its descendants' included, in document order.
void AppendInnerText(const pugi::xml_node& node, std::string& into) {
  // The default parse drops text nodes that are only white space, so "<b>Play</b> <i>Online</i>"
  // yields "PlayOnline", while "<b>Play</b> Online" keeps its space.
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      into += child.value();
    } else if (child.type() == pugi::node_element) {
      AppendInnerText(child, into);
    }
  }
}

// The file's language; nothing, logged, when it is not of the form in the header.
std::optional<Language> ReadLanguage(const std::string& xml, std::size_t index) {
  pugi::xml_document document;
  // The default parse reads no DTD and expands no entity but the predefined ones.
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  // Looking these up before the parse result is checked does no harm: pugixml answers a lookup on
  // a null node with a null attribute, which the test below turns into a refusal.
  const pugi::xml_node root = document.document_element();
  const pugi::xml_attribute id = root.attribute("ID");
  const pugi::xml_attribute lang = root.attribute("LANG");
  const std::optional<int> languageId = id ? DecimalInteger(id.value()) : std::nullopt;
  const std::string where = "Localization: language file " + std::to_string(index);
  if (!parsed || !languageId || !lang) {
    engine::LogWarning(
        where +
        (parsed ? " lacks a decimal ID or a LANG" : " is no XML: " + std::string(parsed.description())) +
        "; it and the later files are left out");
    return std::nullopt;
  }
  Language language{lang.value(), *languageId, {}};
  for (const pugi::xml_node& child : root.children()) {
    // Loose text between the entries is passed over here; without this it would count as an entry
    // lacking a key and end the loading.
    if (child.type() != pugi::node_element) {
      continue;
    }
    const pugi::xml_attribute key = child.attribute("key");
    // Only a missing attribute fails; key="" is accepted as an empty key. Failing here also
    // discards the entries already gathered from this file.
    if (!key) {
      engine::LogWarning(where + " has an entry without a key; it and the later files are left out");
      return std::nullopt;
    }
    TextKeyValue entry{key.value(), {}};
    AppendInnerText(child, entry.value);
    language.textKeyValueList.push_back(std::move(entry));
  }
  return language;
}

// Depth first, an object before its children. An inactive object cuts off its whole subtree, and
// disabled components are left out, so InitializeLanguage never switches on a text that was off.
void CollectTexts(engine::Object& object, std::vector<engine::Ref<LocalizationUIText>>& into) {
  if (!object.ActiveInHierarchy()) {
    return;
  }
  for (LocalizationUIText* text : object.GetComponents<LocalizationUIText>()) {
    if (text->Enabled()) {
      into.emplace_back(text);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    CollectTexts(object.Child(i), into);
  }
}

}  // namespace

engine::Ref<LocalizationManager> LocalizationManager::Instance;

LocalizationManager::LocalizationManager(std::vector<std::string> languageFiles, int currentLanguageID)
    : currentLanguageID(currentLanguageID), languageFiles(std::move(languageFiles)) {}

void LocalizationManager::Awake() {
  Instance = engine::Ref<LocalizationManager>(this);
  DontDestroyChildOnLoad(Owner());
  for (std::size_t i = 0; i < languageFiles.size(); ++i) {
    std::optional<Language> language = ReadLanguage(languageFiles[i], i);
    if (!language) {
      break;
    }
    languages.push_back(std::move(*language));
  }
}

void LocalizationManager::OnDestroy() {
  // If another manager has since become Instance in its own Awake, the destruction of this one
  // must leave that reference alone.
  if (Instance.Get() == this) {
    Instance = {};
  }
}

// Two loaded languages may share an id: a key absent from the first is then still looked for in
// the next. An entry with an empty value counts as found and gives an empty string.
std::string LocalizationManager::GetText(std::string_view key) const {
  for (const Language& language : languages) {
    if (language.languageID != currentLanguageID) {
      continue;
    }
    for (const TextKeyValue& entry : language.textKeyValueList) {
      if (entry.key == key) {
        return entry.value;
      }
    }
  }
  return std::string(kUndefined);
}

void LocalizationManager::ChangeLanguage(int changedLanguageId, engine::Object& object) {
  // Must be set before the refresh, since the texts read it through GetText as they are switched
  // on again. The id isn't checked against the loaded languages; with one that none of them has,
  // GetText gives kUndefined.
  currentLanguageID = changedLanguageId;
  InitializeLanguage(object);
}

// Switching a text off and on makes its OnEnable run, which fetches the wording anew. The list is
// gathered first because CollectTexts skips disabled texts and would miss them after the first
// loop.
void LocalizationManager::InitializeLanguage(engine::Object& object) {
  std::vector<engine::Ref<LocalizationUIText>> texts;
  CollectTexts(object, texts);
  for (const engine::Ref<LocalizationUIText>& text : texts) {
    if (LocalizationUIText* alive = text.Get()) {
      alive->SetEnabled(false);
    }
  }
  for (const engine::Ref<LocalizationUIText>& text : texts) {
    // Looked up again because a component may have been destroyed since it was collected.
    if (LocalizationUIText* alive = text.Get()) {
      alive->SetEnabled(true);
    }
  }
}

void LocalizationManager::DontDestroyChildOnLoad(engine::Object& object) {
  object.KeepAcrossScreens();
}

// An unknown key overwrites the widget's text with "Undefined"; the old text stays only when there
// is no manager.
void LocalizationUIText::OnEnable() {
  LocalizationManager* manager = LocalizationManager::Instance.Get();
  engine::ui::Text* text = Owner().GetComponent<engine::ui::Text>();
  if (manager != nullptr && text != nullptr) {
    text->text = manager->GetText(key);
  }
}

void BuildLocalizationManager() {
  if (LocalizationManager::Instance.Get() != nullptr) {
    return;
  }
  std::vector<std::string> files;
  for (const std::string_view name : kLanguageFiles) {
    const std::optional<std::filesystem::path> file = engine::Resources::Find(name, kXml);
    std::optional<std::string> text = file ? engine::ReadWholeFile(file->string()) : std::nullopt;
    // A file not found and a file that can't be read end up here alike. It is skipped without a
    // gap, so the index in ReadLanguage's warnings counts only the files that were read.
    if (!text) {
      engine::LogWarning("Localization: no language file " + std::string(name));
      continue;
    }
    files.push_back(std::move(*text));
  }
  engine::Object::Create("LocalizationManager")
      .AddComponent<LocalizationManager>(std::move(files), static_cast<int>(LanguageCode::ENGLISH));
}

}  // namespace ludo
