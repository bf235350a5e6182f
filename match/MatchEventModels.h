// SPDX-License-Identifier: MIT
// The payloads of the match events and room broadcasts. JSON keys are the member names in this order,
// enumerations travel by member name, an absent key keeps the default. A seat's player and its pawns
// (LPlayerData, LPawnDataModel, HudDataModel) live with the shared models; `DNumber` is the channel's copy
// of `DiceNumber`, written on arrival.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "core/models/FieldTypes.h"
#include "core/models/MatchPlayerModels.h"

namespace ludo {

ENGINE_ENUM(Emoji, int, Like = 0, Kiss = 1, Angry = 2, Claping = 3, Cry = 4, Music = 5, Smile = 6, Oops = 7,
            Smoking = 8, Tea = 9)
// The screen corner of a seat's anchor.
ENGINE_ENUM(PositionIndex, int, _0 = 0, _1 = 1, _2 = 2, _3 = 3)

struct PlayerPositionModel {
  // Seat 0..3.
  std::int32_t Pos = 0;
  ENGINE_RECORD(Pos)
};

struct MsgModel {
  // "Flash" for a toast; any other text for a waiting message.
  Text MsgType;
  Text Msg;
  ENGINE_RECORD(MsgType, Msg)
};

struct LTurnModel {
  Text UserId;
  std::int32_t Pos = 0;
  // Full turn time and time left, in seconds.
  std::int32_t TableActionTime = 0;
  std::int32_t ActionTime = 0;
  bool IsWin = false;
  std::int32_t DiceNumber = 0;
  std::int32_t DNumber = 0;
  bool SetTimer = false;
  bool IsExtra = false;
  ENGINE_RECORD(UserId, Pos, TableActionTime, ActionTime, IsWin, DiceNumber, DNumber, SetTimer, IsExtra)
};

struct DiceRollData {
  Text UserId;
  std::int32_t Pos = 0;
  std::int32_t DiceNumber = 0;
  std::int32_t DNumber = 0;
  ENGINE_RECORD(UserId, Pos, DiceNumber, DNumber)
};

struct PawnClickData {
  Text UserId;
  // Pawn id 0..3.
  std::int32_t Index = 0;
  std::int32_t DiceNumber = 0;
  // Path indexes.
  std::int32_t FromPos = 0;
  std::int32_t ToPos = 0;
  ENGINE_RECORD(UserId, Index, DiceNumber, FromPos, ToPos)
};

struct PlayerInfoModel {
  Text UserId;
  std::int32_t Pos = 0;
  ENGINE_RECORD(UserId, Pos)
};

struct TurnSkipDataModel {
  Text UserId;
  std::int32_t Pos = 0;
  // Turns skipped so far.
  std::int32_t TurnSkiped = 0;
  ENGINE_RECORD(UserId, Pos, TurnSkiped)
};

struct LWinningDataModel {
  Text UserId;
  Text Name;
  std::int32_t Rank = 0;
  std::int32_t Pos = 0;
  double WinAmt = 0;
  Text PicUrl = "1";
  std::int32_t Points = 0;
  ENGINE_RECORD(UserId, Name, Rank, Pos, WinAmt, PicUrl, Points)
};

struct PawnSelectenTimeDataModel {
  Text UserId;
  std::int32_t Pos = 0;
  std::int32_t TableActionTime = 0;
  std::int32_t ActionTime = 0;
  std::int32_t DiceNumber = 0;
  std::int32_t DNumber = 0;
  bool IsJoiner = false;
  ENGINE_RECORD(UserId, Pos, TableActionTime, ActionTime, DiceNumber, DNumber, IsJoiner)
};

struct PrivateGameDataModel {
  Text RoomCode;
  std::int32_t ActionTime = 0;
  Text MaxPlayer;
  Text GameMode;
  ENGINE_RECORD(RoomCode, ActionTime, MaxPlayer, GameMode)
};

struct EvenOddDataModel {
  Text UserId;
  std::int32_t EOCount = 0;
  double Coins = 0;
  bool IsCanBuyEO = false;
  ENGINE_RECORD(UserId, EOCount, Coins, IsCanBuyEO)
};

struct ReadyDataModel {
  Text UserId;
  bool IsReady = false;
  ENGINE_RECORD(UserId, IsReady)
};

struct HandIdDataModel {
  Text HandId;
  ENGINE_RECORD(HandId)
};

struct SyncGameDataModel {
  Text UserId;
  std::int32_t Pos = 0;
  std::vector<LPawnDataModel> PawnData = PawnsInYard();
  ENGINE_RECORD(UserId, Pos, PawnData)
};

// Both UTC; the match clock starts at EndUtcTime - UtcTime.
struct GameTimerModel {
  DateTime EndUtcTime;
  DateTime UtcTime;
  ENGINE_RECORD(EndUtcTime, UtcTime)
};

struct MoveLeftDataModel {
  std::int32_t MoveLeft = 0;
  ENGINE_RECORD(MoveLeft)
};

struct DNumbers {
  std::int32_t Index = 0;
  bool IsActive = false;
  bool IsSkip = false;
  std::int32_t Number = 0;
  ENGINE_RECORD(Index, IsActive, IsSkip, Number)
};

struct DiceNumbersDataModel {
  Text UserId;
  std::int32_t Pos = 0;
  std::vector<DNumbers> Numbers;
  ENGINE_RECORD(UserId, Pos, Numbers)
};

struct TurboTurnDataModel {
  Text UserId;
  std::int32_t Pos = 0;
  std::int32_t TableActionTime = 0;
  std::int32_t ActionTime = 0;
  std::int32_t Index = 0;
  std::int32_t DiceNumber = 0;
  ENGINE_RECORD(UserId, Pos, TableActionTime, ActionTime, Index, DiceNumber)
};

struct PlayerPointsDataModel {
  Text UserId;
  std::int32_t Pos = 0;
  std::int32_t Points = 0;
  ENGINE_RECORD(UserId, Pos, Points)
};

struct TournyTopPlayerInfo {
  Text Name;
  Text PicUrl;
  std::int32_t Score = 0;
  ENGINE_RECORD(Name, PicUrl, Score)
};

struct TournyGameEndData {
  std::int32_t TopScore = 0;
  std::int32_t YourScore = 0;
  std::int32_t EntryLeft = 0;
  ENGINE_RECORD(TopScore, YourScore, EntryLeft)
};

// Room broadcast "ChatMessage".
struct ChatModel {
  Text UserId;
  Text Message;
  ENGINE_RECORD(UserId, Message)
};

// Room broadcast "SendEmoji".
struct EmojiDataModel {
  Text FromUserId;
  Text ToUserId;
  std::int32_t ToUserPosition = 0;
  Emoji emojiType = Emoji::Like;
  ENGINE_RECORD(FromUserId, ToUserId, ToUserPosition, emojiType)
};

// Not on the wire: the win rank the match records for a seat.
struct PlayerRankModel {
  Text UserId;
  std::int32_t Rank = 0;
  ENGINE_RECORD(UserId, Rank)
};

// A seat's HUD holder; it carries nothing yet.
struct LPlayerHudDataModel {};

// No event the client handles carries it.
struct PawnBiteData {
  Text UserId;
  std::int32_t PawnId = 0;
  ENGINE_RECORD(UserId, PawnId)
};

}  // namespace ludo
