// SPDX-License-Identifier: MIT
// Small records for the codec tests: one member of each kind the codec supports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Codec.h"

namespace engine::json::fixtures {

ENGINE_ENUM(Seat, int, Red, Green, Yellow = 2, Blue)
ENGINE_ENUM(Stage, std::int64_t, Waiting = 10, Playing = 20, Finished = 30)

struct Pawn {
  std::int32_t Position = -1;
  Seat Owner = Seat::Red;
  ENGINE_RECORD(Position, Owner)
  friend bool operator==(const Pawn&, const Pawn&) = default;
};

// Declared out of alphabetical order, so that writing in the listed order shows.
struct Table {
  Text Name;
  std::string Code = "LUDO";
  std::int32_t MaxPlayer = 4;
  std::int64_t TableId = 0;
  double Stake = 10.5;
  float Bonus = 0.25f;
  bool IsPrivate = false;
  Seat Turn = Seat::Green;
  Stage State = Stage::Waiting;
  std::optional<Pawn> Leader;
  std::vector<Pawn> Pawns;
  std::optional<std::vector<std::int32_t>> Scores;
  std::vector<std::string> Tags = {"new"};
  Json Data;
  DateTime CreatedAt;
  ENGINE_RECORD(Name, Code, MaxPlayer, TableId, Stake, Bonus, IsPrivate, Turn, State, Leader, Pawns, Scores,
                Tags, Data, CreatedAt)
  friend bool operator==(const Table&, const Table&) = default;
};

// Every member away from its default.
inline Table FullTable() {
  Table table;
  table.Name = "Evening \"Classic\" \xE2\x82\xB9";
  table.Code = "";
  table.MaxPlayer = -2;
  table.TableId = 9007199254740993;
  table.Stake = 1234567.89;
  table.Bonus = 0.1f;
  table.IsPrivate = true;
  table.Turn = Seat::Blue;
  table.State = Stage::Finished;
  table.Leader = Pawn{57, Seat::Yellow};
  table.Pawns = {{0, Seat::Red}, {12, Seat::Blue}};
  table.Scores = std::vector<std::int32_t>{3, -1};
  table.Tags = {};
  table.Data = Json::parse(R"({"z":1,"a":[true,null,"x"]})");
  table.CreatedAt = *DateTime::Parse("2026-12-26T03:20:07.5Z");
  return table;
}

}  // namespace engine::json::fixtures
