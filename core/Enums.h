// SPDX-License-Identifier: MIT
// The enumerations shared by every subsystem. Records store and send them by member name, so the names
// below are part of the wire format and of the preference store: never rename a member.
#pragma once

#include "engine/json/Enum.h"

namespace ludo {

ENGINE_ENUM(GameType, int, ONLINE = 0, COMPUTER = 1, LOCAL = 2, PRIVATE = 3)
ENGINE_ENUM(GameMode, int, CLASSIC = 0, QUICK = 1, TWOGOTI = 2, TURBO = 3, CLASSICFIXTIME = 4, DICE_TURBO = 5,
            TOURNAMENT = 6)
ENGINE_ENUM(PinColor, int, red = 0, green = 1, yellow = 2, blue = 3)
ENGINE_ENUM(PlayersCount, int, TWO = 2, THREE = 3, FOUR = 4)
ENGINE_ENUM(GameWinType, int, TWO_PLAYER = 0, FOUR_PLAYER = 1, PRIVATE = 2)
ENGINE_ENUM(UserType, int, Guest = 0, Registered = 1)
// The stored form of every on/off setting.
ENGINE_ENUM(EnableStatus, int, DISABLE = 0, ENABLE = 1)
ENGINE_ENUM(AIMode, int, EASY = 0, MEDIUM = 1, HARD = 2)
ENGINE_ENUM(CellType, int, None = 0, Door = 1, Star = 2, Arrow = 3, WinBox = 4)
ENGINE_ENUM(PlayerState, int, ACTIVE = 0, INACTIVE = 1, WIN = 2)
ENGINE_ENUM(Arrow, int, None = 0, Up = 1, Down = 2, Left = 3, Right = 4)
ENGINE_ENUM(MessageType, int, Flash = 0, Wait = 1)
ENGINE_ENUM(NumberChoice, int, ALL = 0, EVEN = 1, ODD = 2)
ENGINE_ENUM(GlobalEventCode, int, PLAYER_SCREEN = 200, PLAYER_SCREEN_UPDATE = 2001)
ENGINE_ENUM(WD_TYPE, int, PAYTM = 0, UPI = 1, BANK = 2)
ENGINE_ENUM(LEADERBOARD_PERIOD, int, CurrentMonth = 0, LastMonth = 1, All = 2, Month = 3, Daily = 4)
ENGINE_ENUM(REGISTER_TYPE, int, GOOGLE = 0, FACEBOOK = 1)
ENGINE_ENUM(REQUEST_TYPE, int, GET_OTP = 0, VERIFY_MOBILE = 1, RETRIEVE_OTP = 2)
ENGINE_ENUM(H_TYPE, int, NONE = 0, LOBBY = 1, SHOP = 2, WITHDRAW = 3)
// The back office's review state of the UPI address and of the bank account.
ENGINE_ENUM(AccountApprovalStatus, int, NONE = 0, PENDING = 1, REJECTED = 2, APPROVED = 3)
// Sent by name in `OtpReqModel::OTPType`.
ENGINE_ENUM(OtpType, int, Reg = 0, Login = 1)

}  // namespace ludo
