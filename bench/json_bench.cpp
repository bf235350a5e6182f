// SPDX-License-Identifier: MIT
// Round trip of a record of 32 members of mixed kinds: Write, then Read.
#include <benchmark/benchmark.h>

#include "engine/json/Codec.h"

namespace {

using engine::json::DateTime;
using engine::json::Json;
using engine::json::Text;

// Times the JSON codec on one sample record, as a round trip and as each half alone, so the two
// halves can be set against the whole. SampleRoom fills a room with text, integers, floating-point
// numbers, flags, an enum, a date and a list of nested seats. The codec handles both structs
// through the member lists given to ENGINE_RECORD.
ENGINE_ENUM(BenchMode, int, Online, Computer, Local, Private)
ENGINE_ENUM(BenchLevel, int, Bronze = 1, Silver, Gold, Platinum)

struct BenchSeat {
  // SampleRoom fills seats by position, so the order of these members decides which value lands
  // where: {0, "u-10442", 520.25, Gold} is Index, UserId, Wallet, Level.
  std::int32_t Index = 0;
  Text UserId;
  double Wallet = 0;
  BenchLevel Level = BenchLevel::Bronze;
  ENGINE_RECORD(Index, UserId, Wallet, Level)
};

struct BenchRoom {
  Text RoomId;
  Text Name;
  Text OwnerId;
  Text OwnerName;
  Text Picture;
  Text Country;
  Text City;
  Text Message;
  std::string Currency = "INR";
  std::string Version;
  std::string Region;
  std::string Token;
  std::int32_t MaxPlayer = 4;
  std::int32_t Players = 0;
  std::int32_t Round = 0;
  std::int32_t TurnTime = 30;
  std::int32_t Dice = 0;
  std::int32_t Seat = -1;
  std::int64_t TableId = 0;
  std::int64_t Serial = 0;
  std::int64_t StartedAt = 0;
  double Stake = 0;
  double Prize = 0;
  double Fee = 0;
  double Balance = 0;
  float Ratio = 0;
  bool IsPrivate = false;
  bool IsBot = false;
  bool IsOpen = true;
  BenchMode Mode = BenchMode::Online;
  DateTime CreatedAt;
  std::vector<BenchSeat> Seats;
  // The list names all 32 members, nested Seats included; a member added above has to be added
  // here too to be part of what is measured.
  ENGINE_RECORD(RoomId, Name, OwnerId, OwnerName, Picture, Country, City, Message, Currency, Version, Region,
                Token, MaxPlayer, Players, Round, TurnTime, Dice, Seat, TableId, Serial, StartedAt, Stake,
                Prize, Fee, Balance, Ratio, IsPrivate, IsBot, IsOpen, Mode, CreatedAt, Seats)
};

BenchRoom SampleRoom() {
  BenchRoom room;
  room.RoomId = "7f3c2a9e-51b4-4d0e-9a63-2f1c8e7d4b10";
  room.Name = "Evening Classic";
  room.OwnerId = "u-10442";
  room.OwnerName = "Priya";
  room.Picture = "avatar_12";
  room.Country = "India";
  room.City = "Pune";
  room.Message = "Good luck, have fun";
  room.Version = "1.4.2";
  room.Region = "ap-south";
  room.Token = "c2a9e51b4d0e9a632f1c8e7d";
  room.Players = 3;
  room.Round = 12;
  room.Dice = 5;
  room.Seat = 2;
  // This is 2^53 + 1, which a double cannot hold: passed through one it would become
  // 9007199254740992. It needs the full 64-bit integer path.
  room.TableId = 9007199254740993;
  room.Serial = 120034;
  room.StartedAt = 1767000000;
  room.Stake = 50.0;
  room.Prize = 171.5;
  room.Fee = 9.75;
  room.Balance = 1234567.89;
  room.Ratio = 0.85f;
  room.IsPrivate = true;
  room.Mode = BenchMode::Private;
  // The half second gives the date a fractional part to write and read.
  room.CreatedAt = *DateTime::Parse("2026-12-26T03:20:07.5Z");
  room.Seats = {{0, "u-10442", 520.25, BenchLevel::Gold}, {1, "u-2231", 75.0, BenchLevel::Silver}};
  return room;
}

void BM_RecordRoundTrip(benchmark::State& state) {
  const BenchRoom room = SampleRoom();
  for (auto _ : state) {
    const std::string text = engine::json::Write(room);
    std::optional<BenchRoom> back = engine::json::Read<BenchRoom>(text);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_RecordRoundTrip);

void BM_RecordWrite(benchmark::State& state) {
  const BenchRoom room = SampleRoom();
  for (auto _ : state) {
    std::string text = engine::json::Write(room);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_RecordWrite);

void BM_RecordRead(benchmark::State& state) {
  // The text is made once, outside the timed loop, so writing is not counted here.
  const std::string text = engine::json::Write(SampleRoom());
  for (auto _ : state) {
    std::optional<BenchRoom> back = engine::json::Read<BenchRoom>(text);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_RecordRead);

}  // namespace
