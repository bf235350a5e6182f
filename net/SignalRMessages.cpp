// SPDX-License-Identifier: MIT
// The hub's messages both ways and the HTTP API channel of SignalRConnection.
#include <optional>

#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/net/Http.h"
#include "net/Encrypt.h"
#include "net/NetworkConstent.h"
#include "net/SignalRConnection.h"
#include "net/quillet/Constant.h"

namespace ludo {
namespace {

using engine::json::Json;
using engine::json::Text;

// The server-invoked hub methods.
constexpr std::string_view kEventResponse = "EventResponse";
// Each of these names is used twice: ServerMethods binds the handler under it, and the handler
// passes it on as the label of its log lines. The text has to match what the hub invokes, or the
// call finds no handler.
constexpr std::string_view kOnPublicBroadcast = "OnPublicBroadcast";
constexpr std::string_view kGlobalEventResponse = "GlobalEventResponse";
constexpr std::string_view kOnRoomJoined = "OnRoomJoined";
constexpr std::string_view kOnRoomJoinFailed = "OnRoomJoinFailed";
constexpr std::string_view kOnLeaveRoom = "OnLeaveRoom";
constexpr std::string_view kOnSwitchRoom = "OnSwitchRoom";
constexpr std::string_view kOnConnectUser = "OnConnectUser";
constexpr std::string_view kOnConnectUserFailed = "OnConnectUserFailed";

std::string MemberName(std::string_view name) {
  return std::string(name);
}

// A room map's value: every value is a text, an absent one null.
Json TextValue(const Text& text) {
  return engine::json::ToJson(text);
}

// The number travels as text, so Methods::ReJoinRoom is sent as "4". The enum's values are
// therefore part of what the server reads, and renumbering them changes the requests.
std::string MethodNumber(Methods method) {
  return std::to_string(static_cast<int>(method));
}

// The join-or-create and random-join map, members in the order the server reads them.
Json JoinMap(const Text& lobbyName, const Text& roomName, const Text& pluginName,
             const RoomOptions& roomOptions, bool IsPublicRoom, Methods method) {
  Json map = Json::object();
  map[MemberName(NetworkConstent::Lobby)] = TextValue(lobbyName);
  map[MemberName(NetworkConstent::RoomName)] = TextValue(roomName);
  map[MemberName(NetworkConstent::PluginName)] = TextValue(pluginName);
  // Sent as the text "True" or "False", not as a JSON boolean, because the map holds texts only.
  map[MemberName(NetworkConstent::IsPublicRoom)] = IsPublicRoom ? "True" : "False";
  // The options are written to JSON first and stored as a string, so they sit as JSON inside JSON
  // and the receiver has to parse this member a second time.
  map[MemberName(NetworkConstent::RoomOption)] = engine::json::Write(roomOptions);
  map[MemberName(NetworkConstent::Method)] = MethodNumber(method);
  return map;
}

// The common start of the calls that name a room by its ids. Callers append their own member after
// these two, and the shorter LeaveRoom sends the map as it is.
Json IdsMap(const Text& LobbyId, const Text& RoomId) {
  Json map = Json::object();
  map[MemberName(NetworkConstent::LobbyId)] = TextValue(LobbyId);
  map[MemberName(NetworkConstent::RoomId)] = TextValue(RoomId);
  return map;
}

// The first argument of a server call, deciphered under the game-server key; nothing, logged, when it is
// missing, not a text or does not decipher.
std::optional<std::string> DecipherArgument(std::string_view method, const Json& arguments) {
  // The order of the tests matters: front() may only be asked of an array that has an element.
  // Arguments after the first are ignored.
  if (!arguments.is_array() || arguments.empty() || !arguments.front().is_string()) {
    engine::LogError("hub: " + std::string(method) + " came without its text argument; it is dropped");
    return std::nullopt;
  }
  // The key is fetched at each call, so a key set later applies from the next message on.
  std::optional<std::string> plain =
      Encrypt::ToDecrypt(arguments.front().get<std::string>(), Quillet::Constant::GameServerKey());
  if (!plain) {
    engine::LogError("hub: " + std::string(method) + " could not be deciphered; it is dropped");
  }
  return plain;
}

template <class T>
std::optional<T> ReadRecord(std::string_view method, const std::string& plain) {
  // Read gives nothing when the text does not fit T; the log line names the method but leaves the
  // text out.
  std::optional<T> record = engine::json::Read<T>(plain);
  if (!record) {
    engine::LogError("hub: " + std::string(method) + " does not hold its record; it is dropped");
  }
  return record;
}

template <class T>
std::optional<T> ReadArgument(std::string_view method, const Json& arguments) {
  // Both steps log their own failure, so a handler built on this needs only to test the result and
  // stay silent when it is empty.
  const std::optional<std::string> plain = DecipherArgument(method, arguments);
  if (!plain) {
    return std::nullopt;
  }
  return ReadRecord<T>(method, *plain);
}

}  // namespace

const std::vector<std::pair<std::string_view, SignalRConnection::ServerMethod>>&
SignalRConnection::ServerMethods() {
  // Built once, on the first call, and then shared by every instance. Binding and unbinding both
  // walk this table, so a new server method needs its name, its handler and one entry here. The
  // views stay valid because they point at constants of this file.
  static const std::vector<std::pair<std::string_view, ServerMethod>> methods{
      {kEventResponse, &SignalRConnection::HandleEventResponse},
      {kOnPublicBroadcast, &SignalRConnection::HandlePublicBroadcast},
      {kGlobalEventResponse, &SignalRConnection::HandleGlobalEventResponse},
      {kOnRoomJoined, &SignalRConnection::HandleRoomJoined},
      {kOnRoomJoinFailed, &SignalRConnection::HandleRoomJoinFailed},
      {kOnLeaveRoom, &SignalRConnection::HandleLeaveRoom},
      {kOnSwitchRoom, &SignalRConnection::HandleSwitchRoom},
      {kOnConnectUser, &SignalRConnection::HandleConnectUser},
      {kOnConnectUserFailed, &SignalRConnection::HandleConnectUserFailed},
  };
  return methods;
}

void SignalRConnection::Send(std::string_view hubMethod, const std::string& json) {
  // The senders return nothing, so a message that cannot go out shows only in the log and the
  // caller is not told.
  if (signalR == nullptr) {
    engine::LogError("hub: no connection is made; " + std::string(hubMethod) + " is not sent");
    return;
  }
  const std::optional<std::string> cipher = Encrypt::ToEncrypt(json, Quillet::Constant::GameServerKey());
  // Without a cipher the message is given up; the plain JSON is never sent in its place.
  if (!cipher) {
    engine::LogError("hub: " + std::string(hubMethod) + " could not be enciphered; it is not sent");
    return;
  }
  // The hub call takes a list of arguments, so the single cipher text is wrapped in an array of
  // one element.
  signalR->Invoke(hubMethod, Json::array({*cipher}));
}

void SignalRConnection::SendRoomCall(std::string_view logName, std::string_view hubMethod, const Json& map) {
  const std::string json = engine::json::Dump(map);
  // The log name is separate from the hub method because several calls go out as
  // NetworkConstent::JoinRoom; with this label the log still tells a random join from a switch.
  // The text is logged before Send enciphers it.
  engine::LogInfo(std::string(logName) + ":::\n" + json);
  Send(hubMethod, json);
}

void SignalRConnection::RaiseEvent(const RoomInfo& roomInfo, std::string_view method, Json data,
                                   std::int32_t ActionCode, RequestType requestType) {
  // Members not set below keep the defaults of BaseDataModel and are left to Write; requestNumber,
  // for one, is filled only for the API channel.
  BaseDataModel envelope;
  envelope.Type = requestType;
  envelope.RoomId = roomInfo.RoomId;
  envelope.LobbyId = roomInfo.LobbyId;
  envelope.Method = std::string(method);
  // `data` came by value, so it can be moved into the envelope without another copy of the JSON
  // tree.
  envelope.Data = std::move(data);
  envelope.ActionCode = ActionCode;
  Send(NetworkConstent::OnRequestEvent, engine::json::Write(envelope));
}

void SignalRConnection::RaiseGlobalEvent(const RoomInfo& roomInfo, std::string_view method, Json data,
                                         std::int32_t ActionCode, RequestType requestType) {
  BaseDataModel envelope;
  envelope.Type = requestType;
  envelope.RoomId = roomInfo.RoomId;
  envelope.LobbyId = roomInfo.LobbyId;
  envelope.Method = std::string(method);
  envelope.Data = std::move(data);
  envelope.ActionCode = ActionCode;
  // The envelope is filled just as in RaiseEvent; only the hub method differs, so a member added
  // to one of the two is likely needed in the other.
  Send(NetworkConstent::OnRequestGlobleEvent, engine::json::Write(envelope));
}

void SignalRConnection::PublicBrodcast(const RoomInfo& roomInfo, std::string_view method, Json data) {
  // The broadcast has its own record, and no request type or action code is set on it, unlike the
  // envelopes of the two event senders.
  BroadcastDataModel broadcast;
  broadcast.RoomId = roomInfo.RoomId;
  broadcast.LobbyId = roomInfo.LobbyId;
  broadcast.Method = std::string(method);
  broadcast.Data = std::move(data);
  const std::string json = engine::json::Write(broadcast);
  engine::LogInfo("PublicBrodcast:::\n" + json);
  Send(NetworkConstent::PublicBroadcast, json);
}

void SignalRConnection::ConnectUser(const Actor& actor) {
  // The actor itself is the whole message: no envelope and no room ids are put around it.
  const std::string json = engine::json::Write(actor);
  engine::LogInfo("ConnectUser:::\n" + json);
  Send(NetworkConstent::ConnectUser, json);
}

void SignalRConnection::JoinOrCreateRoom(const Text& lobbyName, const Text& roomName, const Text& pluginName,
                                         const RoomOptions& roomOptions, bool IsPublicRoom) {
  // This call and JoinRandomRoom use the same hub method and the same members; the Method number,
  // "1" here and "2" there, is what sets the two requests apart.
  SendRoomCall(
      "JoinOrCreateRoom", NetworkConstent::JoinRoom,
      JoinMap(lobbyName, roomName, pluginName, roomOptions, IsPublicRoom, Methods::JoinOrCreateRoom));
}

void SignalRConnection::JoinRandomRoom(const Text& lobbyName, const Text& roomName, const Text& pluginName,
                                       const RoomOptions& roomOptions, bool IsPublicRoom) {
  SendRoomCall("JoinRandomRoom", NetworkConstent::JoinRoom,
               JoinMap(lobbyName, roomName, pluginName, roomOptions, IsPublicRoom, Methods::JoinRandomRoom));
}

void SignalRConnection::JoinRoom(const Text& LobbyId, const Text& RoomId, const Text& pluginName,
                                 const Text& lobbyName, const Text& roomName,
                                 const RoomOptions& roomOptions) {
  // Built by hand rather than with JoinMap: this request carries both the names and the ids of the
  // room and has no IsPublicRoom member.
  Json map = Json::object();
  map[MemberName(NetworkConstent::Lobby)] = TextValue(lobbyName);
  map[MemberName(NetworkConstent::RoomName)] = TextValue(roomName);
  map[MemberName(NetworkConstent::LobbyId)] = TextValue(LobbyId);
  map[MemberName(NetworkConstent::RoomId)] = TextValue(RoomId);
  map[MemberName(NetworkConstent::PluginName)] = TextValue(pluginName);
  map[MemberName(NetworkConstent::RoomOption)] = engine::json::Write(roomOptions);
  map[MemberName(NetworkConstent::Method)] = MethodNumber(Methods::JoinRoom);
  SendRoomCall("JoinRoom", NetworkConstent::JoinRoom, map);
}

void SignalRConnection::ReJoinRoom(const Text& LobbyId, const Text& RoomId) {
  Json map = IdsMap(LobbyId, RoomId);
  map[MemberName(NetworkConstent::Method)] = MethodNumber(Methods::ReJoinRoom);
  // Rejoining has a hub method of its own, yet the map still carries its Method number as the join
  // calls do.
  SendRoomCall("ReJoinRoom", NetworkConstent::RejoinRoom, map);
}

void SignalRConnection::SwitchRoom(const Text& LobbyId, const Text& RoomId) {
  Json map = IdsMap(LobbyId, RoomId);
  map[MemberName(NetworkConstent::Method)] = MethodNumber(Methods::SwitchRoom);
  // Goes out through the join method, with the ids alone: no names, plugin or options are sent.
  SendRoomCall("SwitchRoom", NetworkConstent::JoinRoom, map);
}

void SignalRConnection::LeaveRoom(const Text& LobbyId, const Text& RoomId, const TextMap& Param) {
  Json map = IdsMap(LobbyId, RoomId);
  // The map is flattened to JSON text, so PlayerInfo arrives as one string and not as a nested
  // object.
  map[MemberName(NetworkConstent::PlayerInfo)] = engine::json::Write(Param);
  SendRoomCall("LeaveRoom", NetworkConstent::LeaveRoom, map);
}

void SignalRConnection::LeaveRoom(const Text& LobbyId, const Text& RoomId) {
  // PlayerInfo is left out altogether here, not sent as null.
  SendRoomCall("LeaveRoom", NetworkConstent::LeaveRoom, IdsMap(LobbyId, RoomId));
}

void SignalRConnection::HandleEventResponse(const Json& arguments) {
  // The envelope lives only as long as this block. Listeners get a reference to it, so one that
  // needs the data after the raise has to copy it.
  if (const auto envelope = ReadArgument<BaseDataModel>(kEventResponse, arguments)) {
    EventResponse.Raise(*envelope);
  }
}

void SignalRConnection::HandlePublicBroadcast(const Json& arguments) {
  if (const auto broadcast = ReadArgument<BroadcastDataModel>(kOnPublicBroadcast, arguments)) {
    BrodcastResponse.Raise(*broadcast);
  }
}

void SignalRConnection::HandleGlobalEventResponse(const Json& arguments) {
  if (const auto envelope = ReadArgument<BaseDataModel>(kGlobalEventResponse, arguments)) {
    GlobalEventResponse.Raise(*envelope);
  }
}

void SignalRConnection::HandleRoomJoined(const Json& arguments) {
  // The handler only turns the argument into a record; what happens next is up to the virtual
  // OnRoomJoined, so a derived manager overrides that and leaves the binding table alone.
  if (const auto info = ReadArgument<RoomInfo>(kOnRoomJoined, arguments)) {
    OnRoomJoined(*info);
  }
}

void SignalRConnection::HandleRoomJoinFailed(const Json& arguments) {
  if (const auto info = ReadArgument<RoomInfo>(kOnRoomJoinFailed, arguments)) {
    OnRoomJoinFailed(*info);
  }
}

void SignalRConnection::HandleLeaveRoom(const Json& arguments) {
  // Split into its two steps, instead of one ReadArgument call, so that the deciphered text can be
  // logged in between. A text that is not a RoomInfo therefore still leaves its excerpt in the
  // log.
  const std::optional<std::string> plain = DecipherArgument(kOnLeaveRoom, arguments);
  if (!plain) {
    return;
  }
  engine::LogInfo("OnLeaveRoom:::\n" + engine::Excerpt(*plain));
  if (const auto info = ReadRecord<RoomInfo>(kOnLeaveRoom, *plain)) {
    OnLeaveRoom(*info);
  }
}

void SignalRConnection::HandleSwitchRoom(const Json& arguments) {
  if (const auto info = ReadArgument<RoomInfo>(kOnSwitchRoom, arguments)) {
    OnSwitchRoom(*info);
  }
}

void SignalRConnection::HandleConnectUser(const Json& arguments) {
  // The two user connect replies carry a LobbyInfo where the room replies carry a RoomInfo, so the
  // type given here must fit the parameter of the hook it feeds.
  if (const auto info = ReadArgument<LobbyInfo>(kOnConnectUser, arguments)) {
    OnUserConnected(*info);
  }
}

void SignalRConnection::HandleConnectUserFailed(const Json& arguments) {
  if (const auto info = ReadArgument<LobbyInfo>(kOnConnectUserFailed, arguments)) {
    OnConnectUserFailed(*info);
  }
}

// The bodies of these two hooks are empty, so without an override the reply is read and then
// ignored, with no log line.
void SignalRConnection::OnUserConnected(const LobbyInfo&) {}

void SignalRConnection::OnConnectUserFailed(const LobbyInfo&) {}

// Errors never cross the frame loop as exceptions: a reply that no derived manager handles is logged.
void SignalRConnection::OnRoomJoined(const RoomInfo&) {
  engine::LogError("SignalRConnection::OnRoomJoined is not implemented here; the reply is dropped");
}

void SignalRConnection::OnRoomJoinFailed(const RoomInfo&) {
  engine::LogError("SignalRConnection::OnRoomJoinFailed is not implemented here; the reply is dropped");
}

void SignalRConnection::OnSwitchRoom(const RoomInfo&) {
  engine::LogError("SignalRConnection::OnSwitchRoom is not implemented here; the reply is dropped");
}

void SignalRConnection::OnLeaveRoom(const RoomInfo&) {
  engine::LogError("SignalRConnection::OnLeaveRoom is not implemented here; the reply is dropped");
}

engine::Routine SignalRConnection::RaiseAPI(std::string method, Json data, std::string ApiUrl,
                                            std::int32_t ActionCode, std::uint64_t requestNumber) {
  // The parameters of this coroutine are taken by value: they are kept in its frame and stay valid
  // across the wait for the reply, which references to the caller's variables might not.
  const std::string url = ApiUrl.empty() ? APIBaseURL : ApiUrl;
  BaseDataModel envelope;
  envelope.Data = std::move(data);
  // Copied and not moved, because `method` is needed again for OnAPIResponse on every way out.
  envelope.Method = method;
  envelope.ActionCode = ActionCode;
  const std::string json = engine::json::Write(envelope);
  engine::LogInfo("RaiseApi--->Url:::" + url + "::::Data:::\n" + json);
  // This channel uses the API key for the request and for the reply; the hub's messages use the
  // game-server key.
  const std::optional<std::string> cipher = Encrypt::ToEncrypt(json, Quillet::Constant::APIKey());
  if (!cipher) {
    // A failure is reported as an envelope too, so a caller waiting for `requestNumber` gets its
    // answer even when nothing was sent.
    OnAPIResponse(method, std::nullopt, false, "The request could not be enciphered", requestNumber);
    co_return;
  }
  engine::net::HttpRequest request;
  request.method = engine::net::HttpMethod::Post;
  request.url = url;
  request.contentType = "application/x-www-form-urlencoded";
  // Base64 text can hold "+", "/" and "=", which have meanings of their own in a form body, so the
  // cipher has to pass through the form encoding.
  request.body = engine::net::FormEncode({{MemberName(NetworkConstent::Data), *cipher}});
  // The routine is suspended here; the rest runs once the request has ended, in success or
  // failure.
  const engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
  // A status outside 2xx still carries the server's body, which is read as any reply.
  if (!response.Ok() && response.failure != engine::net::HttpFailure::Status) {
    engine::LogError("Error While Sending: " + response.error);
    OnAPIResponse(method, std::nullopt, false, response.error, requestNumber);
    co_return;
  }
  engine::LogInfo("API Response::::" + response.StatusAndSize());
  const std::optional<Json> body = engine::json::Parse(response.body);
  // Valid JSON is not enough: a bare array or number is refused as well, since the record below is
  // read from an object's members.
  if (!body || !body->is_object()) {
    OnAPIResponse(method, std::nullopt, false, "The API reply is not a JSON object", requestNumber);
    co_return;
  }
  // True means only that a JSON object came back. Its Data may still be absent or unreadable, and
  // OnAPIResponse decides that.
  OnAPIResponse(method, engine::json::FromJson<ApiDataModel>(*body).Data, true, {}, requestNumber);
}

void SignalRConnection::OnAPIResponse(std::string_view method, const Text& content, bool Status,
                                      std::string_view Message, std::uint64_t requestNumber) {
  BaseDataModel envelope;
  envelope.Method = std::string(method);
  if (Status) {
    // Absent content is treated like a failed decipher: `plain` stays empty in both cases, and the
    // message chosen below is the one about deciphering.
    const std::optional<std::string> plain =
        content ? Encrypt::ToDecrypt(*content, Quillet::Constant::APIKey()) : std::nullopt;
    std::optional<BaseDataModel> reply;
    if (plain) {
      reply = engine::json::Read<BaseDataModel>(*plain);
    }
    if (reply) {
      // Replaces the whole envelope, the Method set above included, so on success the server's own
      // Method, Status and Message stand. On the failure paths the request's method name remains.
      envelope = std::move(*reply);
    } else {
      // `plain` tells the two failures apart: if it is set, the text was deciphered but did not
      // read as an envelope; if it is empty, there was nothing to read.
      const std::string why =
          plain ? "The API reply is not an envelope" : "The API reply could not be deciphered";
      engine::LogWarning("API RESPONSE-->" + std::string(method) + ": " + why + "; its data are dropped");
      envelope.Status = false;
      envelope.Message = why;
    }
  } else {
    envelope.Status = false;
    envelope.Message = std::string(Message);
  }
  // These two are set last because the reply may have overwritten the whole envelope. Listeners
  // can then rely on Type API and on the number the caller gave, whatever the server put there.
  envelope.Type = RequestType::API;
  envelope.requestNumber = requestNumber;
  EventResponse.Raise(envelope);
}

}  // namespace ludo
