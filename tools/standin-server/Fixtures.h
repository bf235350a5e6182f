// SPDX-License-Identifier: MIT
// The stand-in's canned answers, read from a JSON file (--fixtures, default fixtures/demo.json):
//   {"rpc":  {CALL: ENTRY, ...},   the answers to remote calls (OnRequestEvent envelopes), by call name
//    "http": {PATH: ENTRY, ...},   the back-office endpoints' answers, by path in lower case
//    ("api/authorize")
//    "api":  {METHOD: ENTRY, ...}, the API channel's answers (the tournament API), by Method
//    "matchScripts": {NAME: [STEPS], ...},   what the hub does in a room (MatchScript.h); a NAME of
//                                  "standard" replaces the built-in one
//    "defaultMatchScript": NAME,   the script every new room runs ("standard" when absent, "" none)
//    "failRandomJoins": n,         the first n random joins fail with OnRoomJoinFailed
//    "hostedRooms": {NAME: HOSTED, ...}}   rooms a scripted host holds open, made when a join first
//                                  names them (JoinRoom by room name, without ids)
// ENTRY: {"reply": {"Status":b,"Message":t,"Data":..}   the reply (an envelope, or an RpcResponseModel)
//         [,"fail": text]        answer Status false with this Message and no Data instead
//         [,"silent": true]      answer nothing
//         [,"twice": true]       send the reply twice
//         [,"when": {..}]        answer the reply only when the request's Data holds these members with these
//                                values; otherwise Status false with "otherwise" as the Message
//         [,"then": [CALLS]]     after a reply with Status true, also send these calls' replies (pushes)
//         [,"echo": true]        the reply's Data members that the request's Data also holds (not null)
//                                take the request's values, as a server echoes what it stored
//         [,"by": MEMBER, "cases": {VALUE: ENTRY, ..}]   when the request's Data holds MEMBER with one of
//                                these values (numbers as their JSON text), that case's ENTRY answers in
//                                place of this one ("then" stays this entry's unless the case has its
//                                own); any other value gets this one
// HOSTED: {"lobby": LOBBY, "host": PROFILE, "tableInfo": TABLE, "matchScript": NAME}: the room NAME in that
//         lobby, its host seated (the UserProfileModel PROFILE; the room's first member), TABLE (a
//         TableInfoModel) its "TableInfo" property and MaxPlayer its seats, and the script it runs from its
//         making.
// Every text "{base}" in a reply reads as the stand-in's own address, "http://127.0.0.1:PORT/", and
// "{tournament}" as the --tournament-server address. The control
// port can replace an entry and patch the /api/authorize reply. Any thread may use it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "tools/standin-server/MatchScript.h"

namespace standin {

struct HostedRoom {
  std::string lobby;
  engine::json::Json host;
  engine::json::Json tableInfo;
  std::string matchScript;
};

class Fixtures {
 public:
  // Replaces every entry with the file's; false, and the reason in `error`, when the file cannot be read or
  // is not of the form above.
  bool Load(const std::string& file, std::string& error);

  // The addresses that "{base}" and "{tournament}" stand for.
  void SetBase(std::string base, std::string tournament = {});

  // The envelopes that answer an RPC `request` envelope, in order (none: the entry says silent); nothing when
  // no entry names its call. Each takes the request's Type, RoomId, LobbyId and ActionCode.
  std::optional<std::vector<engine::json::Json>> RpcReplies(const engine::json::Json& request) const;
  // The envelope of a call's entry as a push (RoomId and LobbyId empty, ActionCode 0); nothing when none.
  std::optional<engine::json::Json> RpcPush(const std::string& call) const;
  // The RpcResponseModel answering the back-office `path`, with its Method set to the path; nothing when
  // no entry names it or its entry is silent. An entry's "by" reads a member of `request` (the form).
  std::optional<engine::json::Json> HttpReply(const std::string& path,
                                              const engine::json::Json& request = {}) const;
  // The envelope answering an API `request` envelope (Method, ActionCode and Type API taken from it); null
  // when the entry is silent; nothing when no entry names its Method.
  std::optional<engine::json::Json> ApiReply(const engine::json::Json& request) const;

  // A copy of the entry as it stands ("{base}" unread), the replaced one first; nothing when none.
  std::optional<engine::json::Json> EntryOf(const std::string& section, const std::string& key) const;
  // Replaces an entry ("rpc", "http" or "api" `section`); nothing restores the file's. False when the entry
  // is not of the form above.
  bool SetEntry(const std::string& section, const std::string& key, std::optional<engine::json::Json> entry);
  // Merges `patch` into the Data of the /api/authorize reply (a member set to null is removed); the new Data
  // as it is served.
  engine::json::Json PatchAuthorize(const engine::json::Json& patch);

  // The script of that name: the file's or the control port's, else the built-in "standard".
  std::optional<MatchScript> FindMatchScript(const std::string& name) const;
  // Empty: new rooms run none.
  std::string DefaultMatchScript() const;
  // The hosted room of that lobby and name; nothing when the file holds none.
  std::optional<HostedRoom> FindHostedRoom(const std::string& lobby, const std::string& name) const;
  // False, and why in `error`, when `steps` is not a script.
  bool SetMatchScript(const std::string& name, const engine::json::Json& steps, std::string& error);
  // False when no script has that name; empty runs none.
  bool SetDefaultMatchScript(const std::string& name, std::string& error);
  void FailRandomJoins(int count);
  // True (and one fewer to fail) when the next random join is to fail.
  bool TakeRandomJoinFailure();
  // The next `count` ReJoinRoom calls fail (set by the control port only).
  void FailRejoins(int count);
  bool TakeRejoinFailure();
  // {"scripts":[names],"default":name,"failRandomJoins":n,"failRejoins":n}
  engine::json::Json MatchJson() const;

  static constexpr const char* kAuthorize = "api/authorize";

 private:
  // The entry of `key` (letter case ignored), the replaced one first; null when there is none.
  const engine::json::Json* Entry(const std::string& section, const std::string& key) const;
  // The case of the entry that answers `requestData` (the entry itself when none does).
  static const engine::json::Json& Chosen(const engine::json::Json& entry,
                                          const engine::json::Json& requestData);
  // The entry's answers to `requestData` (see the form above), before "then".
  std::vector<engine::json::Json> Answers(const engine::json::Json& entry,
                                          const engine::json::Json& requestData) const;
  engine::json::Json WithBase(engine::json::Json json) const;

  mutable std::mutex mutex_;
  std::string base_;
  std::string tournament_;
  // By section, then key: the file's entries, and those the control port put in their place.
  std::map<std::string, std::map<std::string, engine::json::Json>> file_;
  std::map<std::string, std::map<std::string, engine::json::Json>> replaced_;
  std::map<std::string, MatchScript> matchScripts_;
  std::map<std::string, HostedRoom> hostedRooms_;
  std::string defaultMatchScript_ = kStandardMatchScript;
  int failRandomJoins_ = 0;
  int failRejoins_ = 0;
};

}  // namespace standin
