// SPDX-License-Identifier: MIT
#include "tools/standin-server/MatchScript.h"

#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "engine/json/Codec.h"

namespace standin {
namespace {

using engine::json::Json;

// Event codes are small positive numbers; anything else is a typo in a script.
constexpr int kLargestCode = 999;
// Keeps pinColor within 0 to 3, as MatchEventData takes the position modulo this.
constexpr int kSeatColours = 4;

// Compares while the value is still JSON, so 5000000000 is refused rather than cut down to an int.
// 2.0 and "2" are refused too, as only JSON integers count.
std::optional<int> WholeNumber(const Json& value, int lowest, int highest) {
  if (!value.is_number_integer() || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value.get<int>();
}

// Checks one step and turns it into a MatchStep. On failure `why` holds the end of a sentence that
// ParseMatchScript begins with the step's number. The order of the checks matters, because the
// later ones rely on what the earlier ones ruled out.
std::optional<MatchStep> ParseStep(const Json& step, std::string& why) {
  if (!step.is_object()) {
    why = "is not an object";
    return std::nullopt;
  }
  // An unknown member is an error, so that a misspelt "dealyMs" is reported instead of ignored.
  for (const auto& [key, value] : step.items()) {
    if (key != "waitFor" && key != "send" && key != "data" && key != "delayMs" && key != "whenever") {
      why = "has an unknown member \"" + key + "\"";
      return std::nullopt;
    }
  }
  // "whenever" is not counted, since it goes with "send": {"whenever": 119, "send": 120} gives 1,
  // while {"waitFor": 1, "send": 2} gives 2 and is refused.
  const int kinds = static_cast<int>(step.contains("waitFor")) + static_cast<int>(step.contains("send")) +
                    static_cast<int>(step.contains("delayMs"));
  if (kinds != 1) {
    why = "wants exactly one of \"waitFor\", \"send\" and \"delayMs\"";
    return std::nullopt;
  }
  MatchStep result;
  if (step.contains("whenever")) {
    const std::optional<int> on = WholeNumber(step["whenever"], 1, kLargestCode);
    if (!on || !step.contains("send")) {
      why = on ? "has \"whenever\" without \"send\"" : "wants \"whenever\" as an event code of 1 to 999";
      return std::nullopt;
    }
    // From here on "whenever" implies "send", so neither a delay nor a wait can carry it.
    result.on = *on;
  }
  if (step.contains("delayMs")) {
    const std::optional<int> ms = WholeNumber(step["delayMs"], 0, 3'600'000);
    if (!ms || step.contains("data")) {
      why = ms ? "has \"data\" without \"send\"" : "wants \"delayMs\" as a whole number of 0 to 3600000";
      return std::nullopt;
    }
    result.kind = MatchStep::Kind::Delay;
    result.delayMs = *ms;
    return result;
  }
  const bool send = step.contains("send");
  const std::optional<int> code = WholeNumber(step[send ? "send" : "waitFor"], 1, kLargestCode);
  if (!code) {
    why = std::string("wants \"") + (send ? "send" : "waitFor") + "\" as an event code of 1 to 999";
    return std::nullopt;
  }
  if (!send && step.contains("data")) {
    why = "has \"data\" without \"send\"";
    return std::nullopt;
  }
  result.kind = !send                       ? MatchStep::Kind::WaitFor
                : step.contains("whenever") ? MatchStep::Kind::Whenever
                                            : MatchStep::Kind::Send;
  result.code = *code;
  // Stays unset without "data", which tells a step with Data of its own from one whose Data is
  // built.
  if (step.contains("data")) {
    result.data = step["data"];
  }
  return result;
}

}  // namespace

std::optional<MatchScript> ParseMatchScript(const Json& json, std::string& error) {
  if (!json.is_array() || json.empty()) {
    error = "a match script is a non-empty list of steps";
    return std::nullopt;
  }
  MatchScript script;
  for (std::size_t i = 0; i < json.size(); ++i) {
    std::string why;
    std::optional<MatchStep> step = ParseStep(json[i], why);
    if (!step) {
      // Counted from 1, so a bad second entry reads "step 2 has an unknown member ...".
      error = "step " + std::to_string(i + 1) + " " + why;
      return std::nullopt;
    }
    script.push_back(std::move(*step));
  }
  return script;
}

MatchScript StandardMatchScript() {
  using Kind = MatchStep::Kind;
  // The values follow the order of MatchStep's fields: kind, code, delayMs, data, on. The data
  // stays unset, so by MatchEventData 2, 3 and 5 get built Data and 106 an empty object.
  return {{Kind::WaitFor, 1, 0, {}, 0},
          {Kind::Send, 2, 0, {}, 0},
          {Kind::Send, 3, 0, {}, 0},
          {Kind::Send, 5, 0, {}, 0},
          {Kind::Send, 106, 0, {}, 0}};
}

Seat SeatOf(const std::string& userId, std::size_t seat,
            const std::map<std::string, std::string>& properties) {
  // The fallback name counts from 1: seat 0 is "Player 1". A profile that can be read replaces it,
  // along with the empty picture and number and the 0 coins.
  Seat result{userId, "Player " + std::to_string(seat + 1), {}, {}, 0, {}};
  const auto text = [&properties](const char* key) {
    const auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
  };
  if (const std::optional<ludo::UserProfileModel> profile =
          engine::json::Read<ludo::UserProfileModel>(text("profile"))) {
    result.name = engine::json::AsString(profile->UName);
    result.picUrl = engine::json::AsString(profile->PPic);
    result.mobNo = engine::json::AsString(profile->MobNo);
    result.coins = profile->Coins;
  }
  result.hudData = text("HudData");
  return result;
}

namespace {

// Two-player tables play on the diagonal seats 0 and 2.
std::int32_t PosOf(const Room& room, std::size_t index) {
  const auto pos = static_cast<std::int32_t>(index);
  // Index 1 sits at 2 in a two-player room and at 1 in any other. Events 2, 3 and 5 all go through
  // here, so a member's colour follows from the same Pos the others are told.
  return room.options.MaxPlayers == 2 ? pos * 2 : pos;
}

// The table the room was made for (its "TableInfo" property), or a plain one.
ludo::TableInfoModel TableOf(const Room& room) {
  if (room.options.CustomRoomProperties) {
    const auto found = room.options.CustomRoomProperties->find("TableInfo");
    if (found != room.options.CustomRoomProperties->end()) {
      // A property that cannot be read as a table counts as absent.
      if (std::optional<ludo::TableInfoModel> table =
              engine::json::Read<ludo::TableInfoModel>(found->second)) {
        return *table;
      }
    }
  }
  return {};
}

}  // namespace

// Only event 2 uses `seat`, for the colour, so it has to be built anew for each member; 3 and 5
// come out the same for all.
Json MatchEventData(int code, const Room& room, const std::vector<Seat>& seats, std::size_t seat) {
  switch (code) {
    case 2: {
      ludo::TableInfoModel table = TableOf(room);
      // Set after the property is read, so the room's own names and ids win over those in
      // "TableInfo".
      table.LobbyName = room.lobbyId;
      table.RoomName = room.name;
      table.LobbyId = room.lobbyId;
      table.RoomId = room.roomId;
      // 0 leaves the table's own number, just as an empty plugin below leaves the table's own.
      if (room.options.MaxPlayers > 0) {
        table.MaxPlayer = room.options.MaxPlayers;
      }
      if (!room.plugin.empty()) {
        table.Plugin = room.plugin;
      }
      table.pinColor = static_cast<ludo::PinColor>(PosOf(room, seat) % kSeatColours);
      return engine::json::ToJson(table);
    }
    case 3: {
      Json positions = Json::array();
      for (std::size_t index = 0; index < seats.size(); ++index) {
        positions.push_back({{"Pos", PosOf(room, index)}});
      }
      return positions;
    }
    case 5: {
      Json players = Json::array();
      for (std::size_t index = 0; index < seats.size(); ++index) {
        ludo::LPlayerData player;
        player.UserId = seats[index].userId;
        player.Pos = PosOf(room, index);
        player.Name = seats[index].name;
        player.PicUrl = seats[index].picUrl;
        player.MobNo = seats[index].mobNo;
        player.Coins = seats[index].coins;
        player.HudData = seats[index].hudData;
        player.state = ludo::PlayerState::ACTIVE;
        players.push_back(engine::json::ToJson(player));
      }
      return players;
    }
    default:
      return Json::object();
  }
}

Json AnswerData(int code, const Json& event) {
  if (code != 120) {
    return Json::object();
  }
  const auto text = [&event](const char* key) {
    const auto found = event.is_object() ? event.find(key) : event.end();
    return found != event.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  // Only the exact text "True" counts: "true" gives false, and so does a JSON boolean true, which
  // `text` turns into an empty text.
  return {{"UserId", text("UserId")}, {"IsReady", text("IsReady") == "True"}};
}

}  // namespace standin
