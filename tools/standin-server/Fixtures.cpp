// SPDX-License-Identifier: MIT
#include "tools/standin-server/Fixtures.h"

#include "core/models/RpcModels.h"
#include "engine/base/TextFile.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "net/HubModels.h"

namespace standin {
namespace {

using engine::json::Json;

constexpr const char* kSections[] = {"rpc", "http", "api"};
constexpr std::string_view kBase = "{base}";
constexpr std::string_view kTournament = "{tournament}";

// Checks the form of one entry and, by recursion, of each of its cases. Load and SetEntry call it
// before they store an entry, because Chosen and Answers later read "by", "fail" and "otherwise"
// as text without testing their types. Members it does not know are let through.
bool IsEntry(const Json& entry) {
  if (!entry.is_object()) {
    return false;
  }
  // "by" and "cases" are of use only together, so an entry with just one of them is refused.
  if (entry.contains("by") != entry.contains("cases")) {
    return false;
  }
  if (entry.contains("cases")) {
    if (!entry["by"].is_string() || !entry["cases"].is_object()) {
      return false;
    }
    for (const auto& [value, choice] : entry["cases"].items()) {
      if (!IsEntry(choice)) {
        return false;
      }
    }
  }
  // An absent member passes; a present one must satisfy the given type test of Json.
  const auto is = [&entry](const char* name, bool (Json::*test)() const noexcept) {
    return !entry.contains(name) || (entry[name].*test)();
  };
  if (!is("reply", &Json::is_object) || !is("fail", &Json::is_string) || !is("silent", &Json::is_boolean) ||
      !is("twice", &Json::is_boolean) || !is("when", &Json::is_object) ||
      !is("otherwise", &Json::is_string) || !is("then", &Json::is_array) || !is("echo", &Json::is_boolean)) {
    return false;
  }
  for (const Json& call : entry.value("then", Json::array())) {
    if (!call.is_string()) {
      return false;
    }
  }
  return true;
}

// With Status false, Answers skips "echo" and RpcReplies sends no pushes.
Json Failure(const std::string& message) {
  return {{"Status", false}, {"Message", message}, {"Data", nullptr}};
}

}  // namespace

// Everything is read and checked into local variables first, and the members change only at the
// end. A file with an error anywhere therefore leaves the fixtures in use as they were.
bool Fixtures::Load(const std::string& file, std::string& error) {
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) {
    error = "cannot read the fixtures file " + file;
    return false;
  }
  const std::optional<Json> json = engine::json::Parse(*text);
  if (!json || !json->is_object()) {
    error = "the fixtures file " + file + " holds no JSON object";
    return false;
  }
  std::map<std::string, std::map<std::string, Json>> entries;
  for (const char* section : kSections) {
    // An absent section counts as an empty one; only a section that is there with another type is
    // an error.
    const Json members = json->value(section, Json::object());
    if (!members.is_object()) {
      error = std::string("the fixtures' \"") + section + "\" is not an object";
      return false;
    }
    for (const auto& [key, entry] : members.items()) {
      if (!IsEntry(entry)) {
        error = std::string("the fixture ") + section + "." + key + " is not an entry";
        return false;
      }
      entries[section][key] = entry;
    }
  }
  std::map<std::string, MatchScript> scripts;
  const Json scriptsJson = json->value("matchScripts", Json::object());
  if (!scriptsJson.is_object()) {
    error = "the fixtures' \"matchScripts\" is not an object";
    return false;
  }
  for (const auto& [name, steps] : scriptsJson.items()) {
    std::string why;
    std::optional<MatchScript> script = ParseMatchScript(steps, why);
    if (!script) {
      error = "the match script " + name + ": " + why;
      return false;
    }
    scripts[name] = std::move(*script);
  }
  const Json defaultName = json->value("defaultMatchScript", Json(kStandardMatchScript));
  // Three kinds of name pass: the empty one, the standard one even when the file does not define
  // it (FindMatchScript falls back to the built-in script), and any name read from "matchScripts"
  // above. That is why the scripts are parsed before this check.
  if (!defaultName.is_string() ||
      (!defaultName.get<std::string>().empty() && defaultName != kStandardMatchScript &&
       !scripts.contains(defaultName.get<std::string>()))) {
    error = "the fixtures' \"defaultMatchScript\" names no match script";
    return false;
  }
  const Json failJoins = json->value("failRandomJoins", Json(0));
  // The type test comes first, so 1.5 and "2" are refused as no whole numbers and -1 by the
  // comparison.
  if (!failJoins.is_number_integer() || failJoins < 0) {
    error = "the fixtures' \"failRandomJoins\" is not a whole number >= 0";
    return false;
  }
  std::map<std::string, HostedRoom> hosted;
  const Json hostedJson = json->value("hostedRooms", Json::object());
  if (!hostedJson.is_object()) {
    error = "the fixtures' \"hostedRooms\" is not an object";
    return false;
  }
  for (const auto& [name, room] : hostedJson.items()) {
    // value() throws on anything but an object, hence the is_object test in front. A missing
    // member reads as null here, which then fails is_string.
    const bool named = room.is_object() && room.value("lobby", Json()).is_string() &&
                       room.value("matchScript", Json()).is_string();
    const std::string script = named ? room["matchScript"].get<std::string>() : "";
    if (!named || !room.value("host", Json()).is_object() || !room.value("tableInfo", Json()).is_object() ||
        (script != kStandardMatchScript && !scripts.contains(script))) {
      error = "the hosted room " + name + " lacks its lobby, host, table or a known match script";
      return false;
    }
    hosted[name] = {room["lobby"].get<std::string>(), room["host"], room["tableInfo"], script};
  }
  // The lock is taken only for the swap, so other threads go on using the old fixtures while the
  // file is parsed. Replacements made with SetEntry or PatchAuthorize are dropped here; the
  // addresses and the count of rejoins to fail are kept.
  std::lock_guard lock(mutex_);
  file_ = std::move(entries);
  replaced_.clear();
  matchScripts_ = std::move(scripts);
  hostedRooms_ = std::move(hosted);
  defaultMatchScript_ = defaultName.get<std::string>();
  failRandomJoins_ = failJoins.get<int>();
  return true;
}

void Fixtures::SetBase(std::string base, std::string tournament) {
  std::lock_guard lock(mutex_);
  base_ = std::move(base);
  tournament_ = std::move(tournament);
}

// The caller must hold mutex_ and keep holding it while it uses the result, which points into one
// of the two maps. The keys are scanned one by one because the map's own lookup would respect
// letter case. If two keys of a table differ in case only, the first in map order wins.
const Json* Fixtures::Entry(const std::string& section, const std::string& key) const {
  for (const auto* table : {&replaced_, &file_}) {
    const auto found = table->find(section);
    if (found == table->end()) {
      continue;
    }
    for (const auto& [name, entry] : found->second) {
      if (engine::json::EqualsIgnoringCase(name, key)) {
        return &entry;
      }
    }
  }
  return nullptr;
}

// With "by" set to "Level", a request holding 3 is looked up as the text "3", and one holding "3"
// finds the same case. A case may branch again by a member of its own; when that inner lookup
// finds nothing, the inner case answers, not the outer entry. The result refers into `entry` and
// lives no longer than it.
const Json& Fixtures::Chosen(const Json& entry, const Json& requestData) {
  if (entry.contains("cases") && requestData.is_object()) {
    const auto member = requestData.find(entry["by"].get<std::string>());
    if (member != requestData.end()) {
      const std::string value =
          member->is_string() ? member->get<std::string>() : engine::json::Dump(*member);
      if (const auto choice = entry["cases"].find(value); choice != entry["cases"].end()) {
        return Chosen(*choice, requestData);
      }
    }
  }
  return entry;
}

// The order of the tests settles which member wins: "silent" before all else, then "fail", then
// "when". Call it with mutex_ held, since WithBase reads the addresses.
std::vector<Json> Fixtures::Answers(const Json& chosen, const Json& requestData) const {
  const Json& entry = Chosen(chosen, requestData);
  if (entry.value("silent", false)) {
    return {};
  }
  Json answer = entry.value("reply", Json::object());
  if (entry.contains("fail")) {
    answer = Failure(entry["fail"].get<std::string>());
  } else if (entry.contains("when")) {
    // A member the request lacks compares as null, and the comparison is by JSON type too, so 1
    // does not match "1". Request data that is no object fails a "when" that has any member. The
    // first mismatch decides.
    for (const auto& [member, value] : entry["when"].items()) {
      if (!requestData.is_object() || requestData.value(member, Json()) != value) {
        answer = Failure(entry.value("otherwise", std::string("Request refused")));
        break;
      }
    }
  }
  answer = WithBase(std::move(answer));
  // Echoing comes after WithBase so that the request's own text goes back untouched, even if it
  // holds "{base}". Only members the reply already has are overwritten: Data {"Name":"","Coins":5}
  // and a request {"Name":"Ann","Age":3} give {"Name":"Ann","Coins":5}.
  if (entry.value("echo", false) && answer.value("Status", false) && requestData.is_object() &&
      answer.contains("Data") && answer["Data"].is_object()) {
    for (auto& [member, value] : answer["Data"].items()) {
      if (const auto sent = requestData.find(member); sent != requestData.end() && !sent->is_null()) {
        value = *sent;
      }
    }
  }
  std::vector<Json> answers{answer};
  if (entry.value("twice", false)) {
    answers.push_back(answer);
  }
  return answers;
}

std::optional<std::vector<Json>> Fixtures::RpcReplies(const Json& request) const {
  const auto model = engine::json::FromJson<ludo::BaseDataModel>(request);
  const std::string call = engine::json::AsString(model.Method);
  std::lock_guard lock(mutex_);
  const Json* entry = Entry("rpc", call);
  if (!entry) {
    return std::nullopt;
  }
  std::vector<Json> replies;
  for (const Json& answer : Answers(*entry, model.Data)) {
    auto reply = engine::json::FromJson<ludo::BaseDataModel>(answer);
    reply.Type = model.Type;
    reply.RoomId = model.RoomId;
    reply.LobbyId = model.LobbyId;
    // The caller's own spelling goes back, which may differ from the fixture's key in letter case.
    reply.Method = call;
    reply.ActionCode = model.ActionCode;
    replies.push_back(engine::json::ToJson(reply));
  }
  // Pushes follow a successful answer only (a refused login gets no banners).
  const bool answered = !replies.empty() && replies.front().value("Status", false);
  // A case with pushes of its own sends them in place of the entry's.
  const Json& chosen = Chosen(*entry, model.Data);
  const Json& pushes = chosen.contains("then") ? chosen : *entry;
  for (const Json& then : answered ? pushes.value("then", Json::array()) : Json::array()) {
    // Pushes are one level deep: the "then" of a pushed entry is not followed, so entries that
    // name each other cannot loop. They are answered with null request data, so a pushed entry
    // uses none of its cases, and a "when" with members yields its refusal. A call without an
    // entry is skipped.
    if (const Json* pushed = Entry("rpc", then.get<std::string>())) {
      for (const Json& answer : Answers(*pushed, Json())) {
        auto reply = engine::json::FromJson<ludo::BaseDataModel>(answer);
        reply.Method = then.get<std::string>();
        replies.push_back(engine::json::ToJson(reply));
      }
    }
  }
  return replies;
}

std::optional<Json> Fixtures::RpcPush(const std::string& call) const {
  std::lock_guard lock(mutex_);
  const Json* entry = Entry("rpc", call);
  if (!entry) {
    return std::nullopt;
  }
  // Only "reply" is read here, so "fail", "when", "silent", "twice" and "cases" have no effect on
  // a push sent this way.
  auto reply = engine::json::FromJson<ludo::BaseDataModel>(WithBase(entry->value("reply", Json::object())));
  reply.Method = call;
  return engine::json::ToJson(reply);
}

std::optional<Json> Fixtures::HttpReply(const std::string& path, const Json& request) const {
  std::lock_guard lock(mutex_);
  const Json* entry = Entry("http", path);
  if (!entry) {
    return std::nullopt;
  }
  const std::vector<Json> answers = Answers(*entry, request);
  if (answers.empty()) {
    return std::nullopt;
  }
  // One request gets one response, so the second copy that "twice" makes is ignored.
  auto reply = engine::json::FromJson<ludo::RpcResponseModel>(answers.front());
  reply.Method = path;
  return engine::json::ToJson(reply);
}

std::optional<Json> Fixtures::EntryOf(const std::string& section, const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Json* entry = Entry(section, key);
  return entry ? std::optional<Json>(*entry) : std::nullopt;
}

std::optional<Json> Fixtures::ApiReply(const Json& request) const {
  const auto model = engine::json::FromJson<ludo::BaseDataModel>(request);
  const std::string method = engine::json::AsString(model.Method);
  std::lock_guard lock(mutex_);
  const Json* entry = Entry("api", method);
  if (!entry) {
    return std::nullopt;
  }
  const std::vector<Json> answers = Answers(*entry, model.Data);
  if (answers.empty()) {
    return Json();
  }
  auto reply = engine::json::FromJson<ludo::BaseDataModel>(answers.front());
  // Unlike in RpcReplies, RoomId and LobbyId are not taken from the request; they stay as the
  // fixture's reply gives them.
  reply.Type = ludo::RequestType::API;
  reply.Method = method;
  reply.ActionCode = model.ActionCode;
  return engine::json::ToJson(reply);
}

bool Fixtures::SetEntry(const std::string& section, const std::string& key, std::optional<Json> entry) {
  if ((section != "rpc" && section != "http" && section != "api") || (entry && !IsEntry(*entry))) {
    return false;
  }
  std::lock_guard lock(mutex_);
  if (entry) {
    replaced_[section][key] = std::move(*entry);
  } else {
    // Taking the replacement away lets Entry find the file's entry again. Erasing a key that was
    // never replaced does nothing.
    replaced_[section].erase(key);
  }
  return true;
}

// Entry looks in replaced_ first, so patches add up: {"A":1} followed by {"B":2} leaves both
// members. One lock spans the reading and the storing, so that two patches at once cannot lose one
// another.
Json Fixtures::PatchAuthorize(const Json& patch) {
  std::lock_guard lock(mutex_);
  const Json* current = Entry("http", kAuthorize);
  Json entry = current ? *current : Json{{"reply", {{"Status", true}, {"Message", ""}}}};
  // The brackets create "reply" and "Data" when they are absent; the new null then becomes an
  // object below, ready for the merge.
  Json& data = entry["reply"]["Data"];
  if (!data.is_object()) {
    data = Json::object();
  }
  data.merge_patch(patch);
  // This must come before the move, as `data` refers into `entry`. The stored entry keeps its
  // "{base}" texts, so a later SetBase still takes effect; only the returned copy has them filled
  // in.
  Json result = WithBase(data);
  replaced_["http"][kAuthorize] = std::move(entry);
  return result;
}

std::optional<MatchScript> Fixtures::FindMatchScript(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const auto found = matchScripts_.find(name);
  if (found != matchScripts_.end()) {
    return found->second;
  }
  return name == kStandardMatchScript ? std::optional<MatchScript>(StandardMatchScript()) : std::nullopt;
}

std::string Fixtures::DefaultMatchScript() const {
  std::lock_guard lock(mutex_);
  return defaultMatchScript_;
}

std::optional<HostedRoom> Fixtures::FindHostedRoom(const std::string& lobby, const std::string& name) const {
  std::lock_guard lock(mutex_);
  const auto found = hostedRooms_.find(name);
  // The map is keyed by room name alone, so the lobby is compared afterwards and a name can be
  // hosted in one lobby only.
  if (found == hostedRooms_.end() || found->second.lobby != lobby) {
    return std::nullopt;
  }
  return found->second;
}

bool Fixtures::SetMatchScript(const std::string& name, const Json& steps, std::string& error) {
  if (name.empty()) {
    error = "a match script needs a name";
    return false;
  }
  std::optional<MatchScript> script = ParseMatchScript(steps, error);
  if (!script) {
    return false;
  }
  std::lock_guard lock(mutex_);
  matchScripts_[name] = std::move(*script);
  return true;
}

bool Fixtures::SetDefaultMatchScript(const std::string& name, std::string& error) {
  // FindMatchScript locks mutex_ itself, and a std::mutex cannot be locked twice by one thread, so
  // this check has to stay ahead of the lock below.
  if (!name.empty() && !FindMatchScript(name)) {
    error = "no match script is named \"" + name + "\"";
    return false;
  }
  std::lock_guard lock(mutex_);
  defaultMatchScript_ = name;
  return true;
}

void Fixtures::FailRandomJoins(int count) {
  std::lock_guard lock(mutex_);
  failRandomJoins_ = count;
}

// Testing and counting down happen under one lock, so each planned failure is handed out once.
// After FailRandomJoins(2) two calls return true and the third false; a zero or negative count
// fails none.
bool Fixtures::TakeRandomJoinFailure() {
  std::lock_guard lock(mutex_);
  if (failRandomJoins_ <= 0) {
    return false;
  }
  --failRandomJoins_;
  return true;
}

void Fixtures::FailRejoins(int count) {
  std::lock_guard lock(mutex_);
  failRejoins_ = count;
}

bool Fixtures::TakeRejoinFailure() {
  std::lock_guard lock(mutex_);
  if (failRejoins_ <= 0) {
    return false;
  }
  --failRejoins_;
  return true;
}

Json Fixtures::MatchJson() const {
  std::lock_guard lock(mutex_);
  // The standard script is listed first even when only the built-in one exists, and the loop skips
  // its name so that a replaced one does not appear twice.
  Json names = Json::array({kStandardMatchScript});
  for (const auto& [name, script] : matchScripts_) {
    if (name != kStandardMatchScript) {
      names.push_back(name);
    }
  }
  return {{"scripts", std::move(names)},
          {"default", defaultMatchScript_},
          {"failRandomJoins", failRandomJoins_},
          {"failRejoins", failRejoins_}};
}

// Walks arrays and objects down to their texts and replaces the tokens there; the names of members
// are left alone. It takes no lock, so the caller must hold mutex_.
Json Fixtures::WithBase(Json json) const {
  if (json.is_string()) {
    std::string text = json.get<std::string>();
    for (const auto& [token, value] : {std::pair{kBase, &base_}, std::pair{kTournament, &tournament_}}) {
      // The search goes on behind the inserted text, so an address that itself holds the token
      // cannot loop forever. With base_ "B/", "{base}a" becomes "B/a" and the search resumes at
      // index 2.
      for (std::size_t at = text.find(token); at != std::string::npos;
           at = text.find(token, at + value->size())) {
        text.replace(at, token.size(), *value);
      }
    }
    return text;
  }
  if (json.is_object() || json.is_array()) {
    for (Json& member : json) {
      member = WithBase(std::move(member));
    }
  }
  return json;
}

}  // namespace standin
