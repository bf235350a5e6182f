// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"
#include "core/models/FieldTypes.h"

namespace ludo {

// The profile's lobby layout: the integers place the game buttons, the flags switch them on.
struct LobbyGames {
  // The defaults are eight different places, 0 to 7, so a fresh record puts no two games in the
  // same one.
  std::int32_t Classic = 0;
  std::int32_t Turbo = 1;
  std::int32_t Private = 2;
  std::int32_t Offline = 3;
  std::int32_t ClassicFixTime = 4;
  std::int32_t Tournament = 5;
  std::int32_t SholoGuti = 6;
  std::int32_t Quick = 7;
  // A fresh layout has every game switched off, although each already has a place.
  bool IsClassicActive = false;
  bool IsTurboActive = false;
  bool IsPrivateActive = false;
  bool IsOfflineActive = false;
  bool IsClassicFixTimeActive = false;
  bool IsTournamentActive = false;
  bool IsSholoGutiActive = false;
  bool IsQuickActive = false;
  ENGINE_RECORD(Classic, Turbo, Private, Offline, ClassicFixTime, Tournament, SholoGuti, Quick,
                IsClassicActive, IsTurboActive, IsPrivateActive, IsOfflineActive, IsClassicFixTimeActive,
                IsTournamentActive, IsSholoGutiActive, IsQuickActive)
};

// The signed-in player: the replies of "loginuser", "registeruser" and "getprofile", and the stored profile.
struct UserProfileModel {
  Text Guid;
  Text LoginId;
  Text Pin;
  Text PPic;
  // Together with UserId "1" and UserType::Guest, this makes a default-built profile a guest
  // rather than one with null texts.
  Text UName = "Guest";
  Text UserId = "1";
  Text MobNo;
  Text Email;
  Text Name;
  Text ReferredBy;
  bool IsProfileLock = false;
  Text CountryId = "0";
  Text StateId = "0";
  // The six statistics are texts, WinR with its percent sign, and bear the names of HudDataModel's
  // fields; there they start null, here as zeros.
  Text Earnings = "0";
  double Coins = 0;
  Text GWon = "0";
  Text WinR = "0%";
  Text TwoPWin = "0";
  Text FourPWin = "0";
  Text PvtTblWin = "0";
  bool IsKYC = false;
  UserType userType = UserType::Guest;
  Text RefferCode;
  bool IsActive = false;
  bool IsClaimedBonus = false;
  // Unlike BonusCoin and WinCoin this is a text and starts null, so check it before converting it
  // to a number.
  Text DepositeCoin;
  double BonusCoin = 0;
  double WinCoin = 0;
  // Null means no layout was given, which differs from a layout with all flags off. The type is
  // qualified because the member has the same name.
  std::optional<ludo::LobbyGames> LobbyGames;
  bool IsFun = false;
  double ReferEarned = 0;
  bool IsFirstBonus = false;
  ENGINE_RECORD(Guid, LoginId, Pin, PPic, UName, UserId, MobNo, Email, Name, ReferredBy, IsProfileLock,
                CountryId, StateId, Earnings, Coins, GWon, WinR, TwoPWin, FourPWin, PvtTblWin, IsKYC,
                userType, RefferCode, IsActive, IsClaimedBonus, DepositeCoin, BonusCoin, WinCoin, LobbyGames,
                IsFun, ReferEarned, IsFirstBonus)
};

}  // namespace ludo
