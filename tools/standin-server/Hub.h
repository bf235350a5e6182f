// SPDX-License-Identifier: MIT
// The hub "Event" of the game server. Every client method takes one argument, the Base64 cipher of a
// record's JSON under the game-server key, and answers (if at all) by invoking a method on the client:
//   ConnectUser(Actor)            -> OnConnectUser(LobbyInfo), or OnConnectUserFailed when UserId is empty
//                                    or the accounts say this one is to fail (Accounts.h)
//   JoinRoom({"Method":"1"|"2"|"3"|"5", ...})
//                                 -> OnRoomJoined(RoomInfo) / OnSwitchRoom (5) / OnRoomJoinFailed
//   ReJoinRoom({"LobbyId","RoomId"}) -> OnRoomJoined when the connection, or another connection of its
//                                 user, sits in the room (that seat passes to this connection); else
//                                 OnRoomJoinFailed "Room not found" or "Not seated in the room"; and
//                                 "Rejoin refused" while the control port says so
//   LeaveRoom({"LobbyId","RoomId"})  -> OnLeaveRoom(RoomInfo)
//   PublicBroadcast(BroadcastDataModel) -> OnPublicBroadcast(the same) to every member of the room
//   OnRequestEvent(BaseDataModel) -> RPC: EventResponse with the scripted envelope, else the sign-up
//                                    accounts' answer (Accounts.h: sign-ups, PIN changes), else the
//                                    jackpot's (Jackpot.h), else the fixture's
//                                    answers (Fixtures.h: none, one or more), else the request echoed with
//                                    Status true; EVENT: goes to the room's match script; other types are
//                                    only recorded
// A random join fails with OnRoomJoinFailed "No room available" while the fixtures say so. Every room
// made runs the default match script (MatchScript.h); each step runs on its own later turn of the loop,
// and the script ends with its last step or its room.
//   OnGlobalEvent(BaseDataModel)  -> recorded only
// Invoke runs on the HTTP thread of /send: it decrypts and records the call and hands it to the loop, so
// the answer always comes on a later turn of the loop, through the Outbox.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"
#include "tools/standin-server/Accounts.h"
#include "tools/standin-server/Fixtures.h"
#include "tools/standin-server/Jackpot.h"
#include "tools/standin-server/Loop.h"
#include "tools/standin-server/MatchScript.h"
#include "tools/standin-server/Outbox.h"
#include "tools/standin-server/Recorder.h"
#include "tools/standin-server/Rooms.h"
#include "tools/standin-server/Scripts.h"

namespace standin {

class Hub {
 public:
  Hub(Loop& loop, Outbox& outbox, Recorder& recorder, const Scripts& scripts, Fixtures& fixtures,
      std::string gameServerKey);

  // Any thread. Nothing when the call was taken; otherwise why it was refused (an unknown method, not one
  // text argument, a text that does not decrypt or is not JSON), which the client gets as the hub error.
  std::optional<std::string> Invoke(const std::string& connection, std::string_view method,
                                    const engine::json::Json& arguments);
  // Any thread: the client stopped, so its seats are given up.
  void Aborted(const std::string& connection);

  // Loop thread.
  const Rooms& RoomTable() const { return rooms_; }
  // Runs the named script in the room from its first step, in place of the one running there; why not
  // when there is no such room or script.
  std::optional<std::string> StartMatch(const std::string& lobbyId, const std::string& roomId,
                                        const std::string& name);
  // Opens an empty room with these ids that runs the named script (waiting, as scripts do, for its
  // players to join by the ids); why not when the room is open already or there is no such script.
  std::optional<std::string> OpenRoom(const std::string& lobbyId, const std::string& roomId,
                                      const std::string& name);
  // {"matches":[{"LobbyId","RoomId","script","step"}]}: step is the index of the next one.
  engine::json::Json MatchesJson() const;
  Accounts& SignUps() { return accounts_; }

 private:
  using Handler = void (Hub::*)(const std::string& connection, const engine::json::Json& argument);
  // The method's handler (null for one that is only recorded) and its name as declared.
  static std::optional<Handler> HandlerOf(std::string_view method, std::string& name);

  void ConnectUser(const std::string& connection, const engine::json::Json& actor);
  void JoinRoom(const std::string& connection, const engine::json::Json& fields);
  void ReJoinRoom(const std::string& connection, const engine::json::Json& fields);
  // A join that names the room (a private table's code): the room of that name, or the hosted room of the
  // fixtures made for it with its host seated and its script started.
  JoinResult JoinByName(const std::string& connection, const RoomRequest& request);
  void LeaveRoom(const std::string& connection, const engine::json::Json& fields);
  // Gives the seat of another connection of this connection's user in `room` to it; false when none.
  bool TakeSeatOver(const std::string& connection, const Room& room);
  void PublicBroadcast(const std::string& connection, const engine::json::Json& broadcast);
  void OnRequestEvent(const std::string& connection, const engine::json::Json& envelope);

  using RoomKey = std::pair<std::string, std::string>;
  struct Match {
    std::string script;
    MatchScript steps;
    std::size_t next = 0;
    // Tells a continuation of this run from one of a run the room started later.
    std::uint64_t run = 0;
    // A turn of this run is due; at most one is.
    bool scheduled = false;
    // Client events no wait has taken yet: a player may act before the script reaches the wait (a pawn
    // tapped before the roll's echo went out).
    std::vector<std::string> early;
    // The Whenever steps reached so far.
    std::vector<MatchStep> answers;
  };
  // Runs the room's next step; a wait stays there until MatchEvent moves past it.
  void RunMatch(const RoomKey& room, std::uint64_t run);
  // Has the run's next step run on a later turn, `delayMs` from now.
  void ContinueMatch(const RoomKey& room, Match& match, int delayMs);
  // A match event from `connection` for `room`, with its Data.
  void MatchEvent(const std::string& connection, const RoomKey& room, const std::string& method,
                  const engine::json::Json& data);
  // The event of room-wide Data (from `step`, else built from the room) to every member.
  void SendMatchEvent(const Room& room, const MatchStep& step);
  // The Whenever step's answer to one member's event.
  void AnswerMatchEvent(const std::string& connection, const Room& room, const MatchStep& answer,
                        const engine::json::Json& data);

  // Sends the method with the record's JSON, sealed, as its one argument.
  void Reply(std::vector<std::string> connections, std::string_view method, const engine::json::Json& record);
  void ReplyRoom(const std::string& connection, std::string_view method, std::string_view message,
                 const std::string& lobbyId, const std::string& roomId);

  Loop& loop_;
  Outbox& outbox_;
  Recorder& recorder_;
  const Scripts& scripts_;
  Fixtures& fixtures_;
  const std::string key_;
  Rooms rooms_;
  Accounts accounts_;
  Jackpot jackpot_;
  // The UserId each connection connected with.
  std::map<std::string, std::string> users_;
  // The player properties of each connection's last join that had them.
  std::map<std::string, std::map<std::string, std::string>> joinedAs_;
  std::map<RoomKey, Match> matches_;
  std::uint64_t nextRun_ = 1;
};

}  // namespace standin
