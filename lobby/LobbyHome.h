// SPDX-License-Identifier: MIT
// The "_Lobby" screen: its canvas, the LobbyController on it and every dialog it opens (inactive).
//
//   _LobbyCanvas                    Canvas, LobbyController, a column
//     Strip                         BtnProfile (ImgProfilePic), TxtUsername, the coins (TxtCoins,
//     BtnAddCoin),
//                                   BtnNotice (NoticeNotificationCounter), BtnSettings
//     PlayButtons                   a grid of tiles, each a picture, a title and the players online:
//                                   BtnPlayTimer (TxtTimerOnlinePlayers), BtnPlayTournament (TxtTourney,
//                                   TxtTourneyOnlinePlayers), BtnPlayOnlineGame (TxtClassicOnlinePlayers),
//                                   BtnPlayOneGoti (TxtOneGotiOnlinePlayers), BtnPlayPrivateGame,
//                                   BtnOfflineGames (opens OfflineGamePanel)
//     Bar                           BtnShare, BtnLeaderboard, BtnSpinner (SpinnerWheel), BtnMyGames, BtnKyc,
//                                   BtnWithdrawAmount, BtnWithdrawHistory, BtnGifts
//     Social                        BtnWhatsapp, BtnYoutube, BtnTelegram, BtnInstagram
//     OfflineGamePanel              inactive: BtnOffOfflineGames over the screen, BtnPlayOfflineGame
//                                   ("Pass and Play") and BtnPlayVsComputerGame
//     ...                           the dialogs, inactive
#pragma once

#include "core/Settings.h"
#include "engine/scene/App.h"

namespace ludo {

struct LobbyHome {
  static engine::App::ScreenBuilder Builder(const Settings& settings);
};

}  // namespace ludo
