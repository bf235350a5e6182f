// SPDX-License-Identifier: MIT
// A match script: what the stand-in does in one room, step by step. In JSON, a list of steps:
//   {"waitFor": CODE}             wait for the room's client to send that match event (an OnRequestEvent
//                                 envelope of Type EVENT with that Method and the room's RoomId); one
//                                 that came earlier and no wait took yet counts
//   {"send": CODE [,"data": ..]}  send that match event (an EventResponse envelope of Type EVENT) to every
//                                 member of the room; without "data" the stand-in builds it from the room
//                                 (MatchEventData), with it every member gets that Data as it stands
//   {"delayMs": n}                wait n ms
//   {"whenever": CODE, "send": CODE2 [,"data": ..]}
//                                 from this step on, answer every event CODE from a member of the room
//                                 with CODE2 to that member (the answer built from its event, AnswerData,
//                                 or "data" as it stands); the script goes on at once, and a script that
//                                 has such answers stays (after its last step) until its room goes
// The built-in "standard" script waits for event 1, then sends 2, 3, 5 and 106.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "tools/standin-server/Rooms.h"

namespace standin {

struct MatchStep {
  enum class Kind { WaitFor, Send, Delay, Whenever };
  Kind kind = Kind::Send;
  // The event code of WaitFor, and the one sent by Send and Whenever.
  int code = 0;
  int delayMs = 0;
  // The Data of Send and Whenever; nothing builds it from the room or the event answered.
  std::optional<engine::json::Json> data;
  // The client's event that Whenever answers.
  int on = 0;
};

using MatchScript = std::vector<MatchStep>;

constexpr const char* kStandardMatchScript = "standard";

// The steps of `json`; nothing, and in `error` which step is wrong and why, when it is not of the form above.
std::optional<MatchScript> ParseMatchScript(const engine::json::Json& json, std::string& error);
MatchScript StandardMatchScript();

// A member of a room, as the match events name it.
struct Seat {
  std::string userId;
  std::string name;
  std::string picUrl;
  std::string mobNo;
  double coins = 0;
  // A HudDataModel as JSON text.
  std::string hudData;
};

// The seat of a member from the player properties of its join (the "profile" and "HudData" texts the
// client sends); "Player N" (N = seat + 1) with the connection's user when the profile is missing.
Seat SeatOf(const std::string& userId, std::size_t seat,
            const std::map<std::string, std::string>& properties);

// The Data the stand-in builds for event `code` from the room, for the member at `seat` (index of
// `seats`, the room's members in the order they joined): 2 the table (the room's "TableInfo" property, or a
// plain TableInfoModel, with the room's ids and the member's colour by its seat), 3 the seats ([{"Pos"}]),
// 5 the players (LPlayerData from SeatOf, ACTIVE, pawns in the yard), any other an empty object. Members
// sit at Pos 0, 1, 2, 3 in join order; in a two-player room at 0 and 2.
engine::json::Json MatchEventData(int code, const Room& room, const std::vector<Seat>& seats,
                                  std::size_t seat);

// The Data the stand-in builds for the answer `code` to a client event's Data (a map of texts): 120 the
// ready state ({"UserId", "IsReady": the event's "IsReady" is "True"}), any other an empty object.
engine::json::Json AnswerData(int code, const engine::json::Json& event);

}  // namespace standin
