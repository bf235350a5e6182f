// SPDX-License-Identifier: MIT
#include "tools/standin-server/Hub.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "net/HubModels.h"
#include "net/NetworkConstent.h"
#include "tools/standin-server/Cipher.h"
#include "tools/standin-server/Wire.h"

namespace standin {
namespace {

using engine::json::Json;
using ludo::NetworkConstent;

// The lobby of a user who has joined none, and of a room call that names none.
constexpr std::string_view kDefaultLobby = "Default";

// A text member of a room call, exactly by its key; empty when absent or null.
std::string Field(const Json& fields, std::string_view key) {
  if (!fields.is_object()) {
    return {};
  }
  const auto found = fields.find(std::string(key));
  if (found == fields.end() || found->is_null()) {
    return {};
  }
  // A number or boolean is read as its JSON text, so a Method of 2 and one of "2" are the same to
  // JoinRoom.
  return found->is_string() ? found->get<std::string>() : engine::json::Dump(*found);
}

std::string LobbyOf(const Json& fields) {
  std::string lobby = Field(fields, NetworkConstent::Lobby);
  return lobby.empty() ? std::string(kDefaultLobby) : lobby;
}

Json RoomInfoJson(std::string_view message, const std::string& lobbyId, const std::string& roomId) {
  ludo::RoomInfo info;
  info.Msg = std::string(message);
  info.LobbyId = lobbyId;
  info.RoomId = roomId;
  return engine::json::ToJson(info);
}

// A match event of the room, without its Data.
ludo::BaseDataModel EventOf(const Room& room, int code) {
  ludo::BaseDataModel event;
  event.Type = ludo::RequestType::EVENT;
  event.RoomId = room.roomId;
  event.LobbyId = room.lobbyId;
  // The code travels as decimal text, 12 as "12", the form in which MatchEvent compares the events
  // that clients send.
  event.Method = std::to_string(code);
  event.Status = true;
  return event;
}

}  // namespace

Hub::Hub(Loop& loop, Outbox& outbox, Recorder& recorder, const Scripts& scripts, Fixtures& fixtures,
         std::string gameServerKey)
    : loop_(loop),
      outbox_(outbox),
      recorder_(recorder),
      scripts_(scripts),
      fixtures_(fixtures),
      key_(std::move(gameServerKey)) {}

// There are three results: nothing for an unknown method, a null handler for one that is only
// recorded, and otherwise the member function to run. `name` gets the table's spelling, whatever
// letter case the client used, and is left as it was for an unknown method.
std::optional<Hub::Handler> Hub::HandlerOf(std::string_view method, std::string& name) {
  // The size must grow with each new row. One that is too large would leave a row with an empty
  // name and a null handler at the end.
  static const std::array<std::pair<std::string_view, Handler>, 7> kMethods{{
      {NetworkConstent::ConnectUser, &Hub::ConnectUser},
      {NetworkConstent::JoinRoom, &Hub::JoinRoom},
      {NetworkConstent::RejoinRoom, &Hub::ReJoinRoom},
      {NetworkConstent::LeaveRoom, &Hub::LeaveRoom},
      {NetworkConstent::PublicBroadcast, &Hub::PublicBroadcast},
      {NetworkConstent::OnRequestEvent, &Hub::OnRequestEvent},
      // Recorded only: tests answer global events themselves.
      {NetworkConstent::OnRequestGlobleEvent, nullptr},
  }};
  for (const auto& [known, handler] : kMethods) {
    if (engine::json::EqualsIgnoringCase(known, method)) {
      name = std::string(known);
      return handler;
    }
  }
  return std::nullopt;
}

// Checks and records the call, then hands it to the loop. The returned text is the reason for a
// refusal; nothing means only that the call was accepted, as its outcome reaches the client later
// through Reply. Refused calls are recorded as well, with their error.
std::optional<std::string> Hub::Invoke(const std::string& connection, std::string_view method,
                                       const Json& arguments) {
  ReceivedEntry entry{"hub", connection, std::string(method), nullptr, {}};
  const std::optional<Handler> handler = HandlerOf(method, entry.method);
  if (!handler) {
    entry.error = "unknown method";
  } else if (!arguments.is_array() || arguments.size() != 1 || !arguments[0].is_string()) {
    entry.error = "wants one text argument";
  } else {
    Unsealed argument = Unseal(arguments[0].get<std::string>(), key_);
    if (argument.json) {
      entry.json = *argument.json;
    } else {
      entry.error = "the argument " + argument.error + " under the game-server key";
    }
  }
  if (!entry.error.empty()) {
    engine::LogWarning("standin: refused hub call " + entry.method + ": " + entry.error);
    std::string error = entry.error;
    recorder_.Add(std::move(entry));
    return error;
  }
  // The copy is made before the entry is moved into the recorder. Recording comes ahead of posting
  // so that a call is on record before its handler can send a reply.
  Json argument = entry.json;
  recorder_.Add(std::move(entry));
  if (*handler == nullptr) {
    return std::nullopt;
  }
  // The task holds copies of the connection and the argument, because the caller's strings may be
  // gone when it runs. It also holds `this`, so the hub must outlive the tasks it has posted.
  loop_.Post([this, connection, handler = *handler, argument = std::move(argument)] {
    (this->*handler)(connection, argument);
  });
  return std::nullopt;
}

// Forgets the connection's seats, user and player properties. matches_ is not touched here:
// RunMatch erases a match whose room is gone when its next turn comes.
void Hub::Aborted(const std::string& connection) {
  loop_.Post([this, connection] {
    rooms_.LeaveAll(connection);
    users_.erase(connection);
    joinedAs_.erase(connection);
  });
}

void Hub::ConnectUser(const std::string& connection, const Json& actorJson) {
  const auto actor = engine::json::FromJson<ludo::Actor>(actorJson);
  ludo::LobbyInfo info;
  // The empty UserId is tested first, so such a call does not reach TakeUserConnectFailure and
  // cannot use up a failure meant for another user.
  if (engine::json::AsString(actor.UserId).empty() || accounts_.TakeUserConnectFailure()) {
    info.Msg = engine::json::AsString(actor.UserId).empty() ? "UserId is empty" : "User connect refused";
    Reply({connection}, "OnConnectUserFailed", engine::json::ToJson(info));
    return;
  }
  // This link from connection to user is what TakeSeatOver later compares to find the seat of a
  // user who comes back on a new connection.
  users_[connection] = *actor.UserId;
  info.Msg = "Connected";
  info.LobbyId = std::string(kDefaultLobby);
  Reply({connection}, "OnConnectUser", engine::json::ToJson(info));
}

// Method picks the way in: "1" joins or creates by name, "2" takes a random room, "3" joins by
// name or by ids, and "5" switches rooms. The branches either answer a failure at once or leave a
// JoinResult, which the switch at the end turns into one reply.
void Hub::JoinRoom(const std::string& connection, const Json& fields) {
  const std::string method = Field(fields, NetworkConstent::Method);
  RoomRequest request;
  request.lobby = LobbyOf(fields);
  request.name = Field(fields, NetworkConstent::RoomName);
  request.plugin = Field(fields, NetworkConstent::PluginName);
  // Only "False", in any letter case, makes the room private; a missing member or any other text
  // leaves it public.
  request.isPublic = !engine::json::EqualsIgnoringCase(Field(fields, NetworkConstent::IsPublicRoom), "False");
  const std::string optionsText = Field(fields, NetworkConstent::RoomOption);
  if (!optionsText.empty()) {
    // The options arrive as JSON inside a text. If that cannot be read, the join goes on with
    // default options instead of being refused.
    request.options = engine::json::Read<ludo::RoomOptions>(optionsText).value_or(ludo::RoomOptions{});
  }
  const std::string lobbyId = Field(fields, NetworkConstent::LobbyId);
  const std::string roomId = Field(fields, NetworkConstent::RoomId);

  JoinResult result;
  if (method == "1" && !request.name.empty()) {
    result = rooms_.JoinOrCreate(connection, request);
  } else if (method == "2" && fixtures_.TakeRandomJoinFailure()) {
    // Method is compared before TakeRandomJoinFailure is called, so only random joins use up a
    // planned failure.
    ReplyRoom(connection, "OnRoomJoinFailed", "No room available", request.lobby, {});
    return;
  } else if (method == "2") {
    result = rooms_.JoinRandom(connection, request);
  } else if (method == "3" && lobbyId.empty() && roomId.empty() && !request.name.empty()) {
    // The name counts only when both ids are empty; with either of them given, the branch below
    // looks the room up by ids.
    result = JoinByName(connection, request);
  } else if (method == "3") {
    result = rooms_.JoinById(connection, lobbyId, roomId);
  } else if (method == "5") {
    result = rooms_.Switch(connection, lobbyId, roomId);
  } else {
    engine::LogWarning("standin: JoinRoom with an unknown Method or without a room name");
    ReplyRoom(connection, "OnRoomJoinFailed", "Unknown join request", lobbyId, roomId);
    return;
  }
  switch (result.outcome) {
    case JoinOutcome::Created:
      // StartMatch only posts the script's first turn. The player properties below are therefore
      // stored before that turn runs and can name the player in its events.
      if (const std::string script = fixtures_.DefaultMatchScript(); !script.empty()) {
        StartMatch(result.room->lobbyId, result.room->roomId, script);
      }
      [[fallthrough]];
    case JoinOutcome::Joined:
      // A join without PlayerProperties keeps those stored by an earlier join of the same
      // connection.
      if (request.options.PlayerProperties) {
        joinedAs_[connection] = *request.options.PlayerProperties;
      }
      ReplyRoom(connection, method == "5" ? "OnSwitchRoom" : "OnRoomJoined",
                result.outcome == JoinOutcome::Created ? "Room created" : "Room joined", result.room->lobbyId,
                result.room->roomId);
      return;
    case JoinOutcome::Full:
      ReplyRoom(connection, "OnRoomJoinFailed", "Room is full", result.room->lobbyId, result.room->roomId);
      return;
    case JoinOutcome::NotFound:
      // There is no room to take ids from, so the ones the client sent go back.
      ReplyRoom(connection, "OnRoomJoinFailed", "Room not found", lobbyId, roomId);
      return;
  }
}

// An open room is tried first. Failing that, a hosted room of the fixtures is made with its host
// as first member, its script is started, and the join is tried again. The result of this second
// join is returned, not the Created of the host's own, so JoinRoom does not start the default
// script over the hosted one.
JoinResult Hub::JoinByName(const std::string& connection, const RoomRequest& request) {
  JoinResult result = rooms_.JoinByName(connection, request.lobby, request.name);
  if (result.outcome != JoinOutcome::NotFound) {
    return result;
  }
  const std::optional<HostedRoom> hosted = fixtures_.FindHostedRoom(request.lobby, request.name);
  if (!hosted) {
    return result;
  }
  // The host is no connection: what the room sends it is dropped.
  const std::string host = "host:" + request.name;
  RoomRequest made = request;
  made.isPublic = false;
  // The joining player's options are dropped, since seats and table come from the fixture: a
  // tableInfo without MaxPlayer gets 4 seats. Room properties are texts, so the table is stored as
  // dumped JSON.
  made.options = ludo::RoomOptions{};
  made.options.MaxPlayers = hosted->tableInfo.value("MaxPlayer", 4);
  made.options.CustomRoomProperties =
      std::map<std::string, std::string>{{"TableInfo", engine::json::Dump(hosted->tableInfo)}};
  const Room& room = *rooms_.JoinOrCreate(host, made).room;
  // The made-up host connection gets a user and properties like a real one, so SendMatchEvent can
  // fill its seat without a special case.
  users_[host] = hosted->host.value("UserId", "");
  joinedAs_[host] = {{"profile", engine::json::Dump(hosted->host)}};
  if (const std::optional<std::string> refused = StartMatch(room.lobbyId, room.roomId, hosted->matchScript)) {
    engine::LogWarning("standin: the hosted room runs no script: " + *refused);
  }
  return rooms_.JoinByName(connection, request.lobby, request.name);
}

void Hub::ReJoinRoom(const std::string& connection, const Json& fields) {
  const std::string lobbyId = Field(fields, NetworkConstent::LobbyId);
  const std::string roomId = Field(fields, NetworkConstent::RoomId);
  const Room* room = rooms_.Find(lobbyId, roomId);
  std::string_view refused;
  // A planned failure is tested before the room and the seat, so it is used up even when the room
  // does not exist, and no seat changes hands. A connection that is still a member passes without
  // a takeover.
  if (fixtures_.TakeRejoinFailure()) {
    refused = "Rejoin refused";
  } else if (!room) {
    refused = "Room not found";
  } else if (!room->IsMember(connection) && !TakeSeatOver(connection, *room)) {
    refused = "Not seated in the room";
  }
  if (refused.empty()) {
    ReplyRoom(connection, "OnRoomJoined", "Room joined", lobbyId, roomId);
  } else {
    ReplyRoom(connection, "OnRoomJoinFailed", refused, lobbyId, roomId);
  }
}

// Finds the seat held by the same user on another connection. If "c1" sits there as user "7" and
// "c2" has since connected as "7", c2 takes c1's seat. A connection that has not been through
// ConnectUser has no user to compare and gets none.
bool Hub::TakeSeatOver(const std::string& connection, const Room& room) {
  const auto user = users_.find(connection);
  if (user == users_.end()) {
    return false;
  }
  for (const std::string& member : room.members) {
    const auto seated = users_.find(member);
    if (seated == users_.end() || seated->second != user->second) {
      continue;
    }
    // The seat's player properties go with it: the match names the player from them.
    if (const auto properties = joinedAs_.find(member); properties != joinedAs_.end()) {
      joinedAs_[connection] = properties->second;
    }
    // A copy of the name is passed because `member` refers into the room's own list, which the
    // takeover may change.
    return rooms_.TakeOver(std::string(member), connection, room.lobbyId, room.roomId);
  }
  return false;
}

void Hub::LeaveRoom(const std::string& connection, const Json& fields) {
  const std::string lobbyId = Field(fields, NetworkConstent::LobbyId);
  const std::string roomId = Field(fields, NetworkConstent::RoomId);
  const bool left = rooms_.Leave(connection, lobbyId, roomId);
  // When the last leave has closed the room, its match goes too. A turn still posted for it finds
  // no entry in RunMatch and does nothing. The reply below goes out under the same name whether or
  // not the connection was seated.
  if (!rooms_.Find(lobbyId, roomId)) {
    matches_.erase({lobbyId, roomId});
  }
  ReplyRoom(connection, "OnLeaveRoom", left ? "Left the room" : "Not in the room", lobbyId, roomId);
}

void Hub::PublicBroadcast(const std::string&, const Json& broadcastJson) {
  const auto broadcast = engine::json::FromJson<ludo::BroadcastDataModel>(broadcastJson);
  const Room* room =
      rooms_.Find(engine::json::AsString(broadcast.LobbyId), engine::json::AsString(broadcast.RoomId));
  if (!room) {
    engine::LogWarning("standin: a broadcast for a room that does not exist was dropped");
    return;
  }
  // The members' list is used whole, so a sender who is seated gets the broadcast back as well.
  Reply(room->members, "OnPublicBroadcast", engine::json::ToJson(broadcast));
}

// An event goes to the room's match and is done. A remote call is offered to one source after
// another, and the first with an answer wins: the scripts, the accounts, the jackpot, the
// fixtures, and last a plain success that returns the request's own Data.
void Hub::OnRequestEvent(const std::string& connection, const Json& envelopeJson) {
  const auto request = engine::json::FromJson<ludo::BaseDataModel>(envelopeJson);
  if (request.Type == ludo::RequestType::EVENT) {
    MatchEvent(connection, {engine::json::AsString(request.LobbyId), engine::json::AsString(request.RoomId)},
               engine::json::AsString(request.Method), request.Data);
  }
  if (request.Type != ludo::RequestType::RPC) {
    return;
  }
  if (const std::optional<Json> script = scripts_.Rpc(engine::json::AsString(request.Method))) {
    Reply({connection}, "EventResponse", ScriptedEnvelope(*script, envelopeJson));
    return;
  }
  const std::string call = engine::json::ToLowerAscii(engine::json::AsString(request.Method));
  std::optional<Accounts::Answer> answer;
  if (call == "pinchange") {
    // ChangePin works on a copy of the login fixture. The copy is stored back only when the change
    // succeeded and there was an entry to begin with, so later logins are answered from the
    // updated one.
    Json login = fixtures_.EntryOf("rpc", "loginuser").value_or(Json());
    answer = accounts_.ChangePin(request.Data, login);
    if (answer && answer->status && !login.is_null()) {
      fixtures_.SetEntry("rpc", "loginuser", login);
    }
  } else {
    answer = accounts_.Reply(call, request.Data);
  }
  if (!answer) {
    answer = jackpot_.Reply(call, request.Data);
  }
  if (answer) {
    ludo::BaseDataModel reply;
    reply.RoomId = request.RoomId;
    reply.LobbyId = request.LobbyId;
    reply.Method = request.Method;
    reply.Message = answer->message;
    reply.Data = answer->data;
    reply.Status = answer->status;
    reply.ActionCode = request.ActionCode;
    Reply({connection}, "EventResponse", engine::json::ToJson(reply));
    return;
  }
  // A silent entry gives an empty list, not a missing one. Nothing is sent then, but the return
  // still keeps the default answer below from going out.
  if (const std::optional<std::vector<Json>> answers = fixtures_.RpcReplies(envelopeJson)) {
    for (const Json& answer : *answers) {
      Reply({connection}, "EventResponse", answer);
    }
    return;
  }
  ludo::BaseDataModel reply;
  reply.Type = ludo::RequestType::RPC;
  reply.RoomId = request.RoomId;
  reply.LobbyId = request.LobbyId;
  reply.Method = request.Method;
  reply.Data = request.Data;
  reply.Status = true;
  reply.ActionCode = request.ActionCode;
  Reply({connection}, "EventResponse", engine::json::ToJson(reply));
}

// Starting a script in a room that already runs one replaces it. Turns posted for the old match
// carry its run number: if run 4 is replaced by run 5, a late turn of 4 no longer matches and
// RunMatch ignores it.
std::optional<std::string> Hub::StartMatch(const std::string& lobbyId, const std::string& roomId,
                                           const std::string& name) {
  if (!rooms_.Find(lobbyId, roomId)) {
    return "no room " + roomId + " in the lobby " + lobbyId;
  }
  std::optional<MatchScript> steps = fixtures_.FindMatchScript(name);
  if (!steps) {
    return "no match script is named \"" + name + "\"";
  }
  const RoomKey room{lobbyId, roomId};
  const std::uint64_t run = nextRun_++;
  Match& match = matches_[room] = Match{name, std::move(*steps), 0, run, false, {}, {}};
  ContinueMatch(room, match, 0);
  return std::nullopt;
}

std::optional<std::string> Hub::OpenRoom(const std::string& lobbyId, const std::string& roomId,
                                         const std::string& name) {
  // The script is looked up before the room is opened, so a wrong name does not leave an open room
  // without a match.
  if (!fixtures_.FindMatchScript(name)) {
    return "no match script is named \"" + name + "\"";
  }
  if (!rooms_.Open(lobbyId, roomId)) {
    return "the room " + roomId + " of the lobby " + lobbyId + " is open already";
  }
  return StartMatch(lobbyId, roomId, name);
}

Json Hub::MatchesJson() const {
  Json list = Json::array();
  for (const auto& [room, match] : matches_) {
    list.push_back(
        {{"LobbyId", room.first}, {"RoomId", room.second}, {"script", match.script}, {"step", match.next}});
  }
  return {{"matches", std::move(list)}};
}

// Carries out one step per turn; a step that is finished posts the next turn itself. The chain
// stops at a wait whose event has not come, until MatchEvent restarts it, and after the last step.
void Hub::RunMatch(const RoomKey& key, std::uint64_t run) {
  const auto found = matches_.find(key);
  if (found == matches_.end() || found->second.run != run) {
    return;
  }
  const Room* room = rooms_.Find(key.first, key.second);
  Match& match = found->second;
  // Cleared before the step runs and set again by ContinueMatch. False while a match waits, it
  // tells MatchEvent that no turn is due and that it must post one.
  match.scheduled = false;
  // A finished match is kept as long as it has standing answers, because MatchEvent still needs
  // them; otherwise it is erased here.
  if (!room || (match.next >= match.steps.size() && match.answers.empty())) {
    matches_.erase(found);
    return;
  }
  if (match.next >= match.steps.size()) {
    return;  // only answers now
  }
  const MatchStep& step = match.steps[match.next];
  switch (step.kind) {
    case MatchStep::Kind::WaitFor: {
      const auto early = std::find(match.early.begin(), match.early.end(), std::to_string(step.code));
      if (early == match.early.end()) {
        return;  // MatchEvent moves on
      }
      // One arrival is used up per wait, so two waits for the same code need two events.
      match.early.erase(early);
      ++match.next;
      ContinueMatch(key, match, 0);
      return;
    }
    case MatchStep::Kind::Delay:
      // The index moves on at once and the pause lies in the posted turn: with a delay of 500
      // followed by a send, the send runs 500 ms later.
      ++match.next;
      ContinueMatch(key, match, step.delayMs);
      return;
    case MatchStep::Kind::Send:
      SendMatchEvent(*room, step);
      ++match.next;
      ContinueMatch(key, match, 0);
      return;
    case MatchStep::Kind::Whenever:
      match.answers.push_back(step);
      ++match.next;
      ContinueMatch(key, match, 0);
      return;
  }
}

// Events from connections that are not seated in the room are ignored. Otherwise the standing
// answers are sent first, then the event either ends the current wait or is kept for a later one.
void Hub::MatchEvent(const std::string& connection, const RoomKey& key, const std::string& method,
                     const Json& data) {
  const auto found = matches_.find(key);
  const Room* room = rooms_.Find(key.first, key.second);
  if (found == matches_.end() || !room || !room->IsMember(connection)) {
    return;
  }
  Match& match = found->second;
  bool answered = false;
  for (const MatchStep& answer : match.answers) {
    if (std::to_string(answer.on) == method) {
      AnswerMatchEvent(connection, *room, answer, data);
      answered = true;
    }
  }
  const bool waiting =
      match.next < match.steps.size() && match.steps[match.next].kind == MatchStep::Kind::WaitFor;
  if (!waiting || std::to_string(match.steps[match.next].code) != method) {
    // An answered event is done with; it is not kept for a later wait.
    if (!answered) {
      match.early.push_back(method);
    }
    return;
  }
  // Take the steps delay 500, wait for 7, send 8. During the pause the index already points at the
  // wait, so a 7 arriving after 200 ms moves it to the send, which the pending turn runs at 500
  // ms. Posting another turn here would start a second chain through the same steps.
  ++match.next;
  // An event that comes while a step before its wait is still due counts; that step's turn goes on.
  if (!match.scheduled) {
    ContinueMatch(key, match, 0);
  }
}

// Even a delay of 0 goes through the loop, so steps do not nest. The task keeps the key and the
// run number, not the match itself, which may be replaced or erased before the turn comes.
void Hub::ContinueMatch(const RoomKey& key, Match& match, int delayMs) {
  match.scheduled = true;
  loop_.PostAt(Loop::Clock::now() + std::chrono::milliseconds(delayMs),
               [this, key, run = match.run] { RunMatch(key, run); });
}

void Hub::SendMatchEvent(const Room& room, const MatchStep& step) {
  std::vector<Seat> seats;
  for (const std::string& member : room.members) {
    const auto user = users_.find(member);
    const auto properties = joinedAs_.find(member);
    // The seat number is the count of seats filled so far, which follows the order of the room's
    // members. A member without a known user is shown by its connection name.
    seats.push_back(
        SeatOf(user == users_.end() ? member : user->second, seats.size(),
               properties == joinedAs_.end() ? std::map<std::string, std::string>() : properties->second));
  }
  ludo::BaseDataModel event = EventOf(room, step.code);
  for (std::size_t seat = 0; seat < room.members.size(); ++seat) {
    // Data written in the script is the same for each member. Without it, MatchEventData gets the
    // receiver's seat number as well, so the event is built and sent once per member.
    event.Data = step.data ? *step.data : MatchEventData(step.code, room, seats, seat);
    Reply({room.members[seat]}, "EventResponse", engine::json::ToJson(event));
  }
}

void Hub::AnswerMatchEvent(const std::string& connection, const Room& room, const MatchStep& answer,
                           const Json& data) {
  ludo::BaseDataModel event = EventOf(room, answer.code);
  // Only the sender gets this answer; unless the script gives the Data, it is made from what the
  // event carried.
  event.Data = answer.data ? *answer.data : AnswerData(answer.code, data);
  Reply({connection}, "EventResponse", engine::json::ToJson(event));
}

// The record is encrypted once and the same text goes to all the connections, as the single
// argument of the call, the form Invoke also demands of clients. If encryption fails, the message
// is logged and dropped, and the caller is not told.
void Hub::Reply(std::vector<std::string> connections, std::string_view method, const Json& record) {
  const std::optional<std::string> sealed = Seal(record, key_);
  if (!sealed) {
    engine::LogError("standin: a reply could not be encrypted under the game-server key");
    return;
  }
  outbox_.Send(std::move(connections), wire::Invocation(method, Json::array({*sealed})));
}

void Hub::ReplyRoom(const std::string& connection, std::string_view method, std::string_view message,
                    const std::string& lobbyId, const std::string& roomId) {
  Reply({connection}, method, RoomInfoJson(message, lobbyId, roomId));
}

}  // namespace standin
