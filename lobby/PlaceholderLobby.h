// SPDX-License-Identifier: MIT
// "_Lobby" until the lobby home is built: the plain screen (core/startup/PlainScreen.h) with more buttons
// on its canvas that open the set-up dialogs built beside them, as the lobby home's will: "BtnPlayOnline"
// ("Play Online": TWO, CLASSIC), "BtnTimer" ("Timer": TWO, CLASSICFIXTIME) and "BtnOneGoti" ("1 Goti":
// TWO, TWOGOTI) the online stake dialog, "BtnPassAndPlay" ("Pass and Play") and "BtnVsComputer" ("Vs
// Computer") the local ones, "BtnPrivateTable" ("Private Table") the private table's.
//
//   _LobbyCanvas                         Canvas, PlaceholderLobby, the plain screen's column
//     Background, TxtScreen, TxtPlayer   as PlainScreen
//     BtnPlayOnline ... BtnVsComputer    Button, caption in "Caption", under the texts
//     BtnWallet                          "Wallet": opens the wallet (when the money dialogs are built)
//     BtnMyGames                         "My Games": opens the recent games
//     BtnKyc                             "KYC": opens the PAN verification (when the money dialogs are built)
//     BtnLeaderboard                     "Leaderboard": opens the leaderboards
//     BtnTournaments                     "Tournaments": opens the tournament screen
//     OnlineGameSettingsDialog           inactive (OnlineGameSettingsController.h)
//     PlayOfflineSettingsDialog          inactive (PlayOfflineSettingsController.h)
//     PlayVsComputerGameSettingsDialog   inactive (PlayVsComputerGameSettingsController.h)
//     PrivateGameSettingsDialog          inactive (PrivateGameSettingsController.h)
//     ...                                the money dialogs (core/LobbyLink.h), inactive
//     MyGamesDialog                      inactive (MyGamesDialogController.h)
//     BtnHistory, BtnGifts               "History", "Gifts": the withdrawal history and the gift catalogue
//                                        (when the money dialogs are built)
//     BtnProfile                         "Profile": opens the profile page (when the profile is built)
//     GameDetailsDialog                  inactive: the profile's win history (GameDetailsDialogController.h)
//     ...                                the profile dialogs (core/LobbyLink.h), inactive
//     LeaderboardDialog                  inactive (LeaderboardDialogController.h)
//     Ticker                             the lobby's headlines (News.h)
//     InfoButtons                        a row: "BtnRules" ("Rules": the CLASSIC rules), "BtnNotice"
//                                        ("Notice": asks "notice", whose reply opens the notice),
//                                        "BtnHowTo" ("How To": the classic how-to video of the contact
//                                        data), "BtnOffers" ("Offers": the stored banners' carousel, and
//                                        the promotion picture over it when Constant::PromoBannerUrl is set)
//     GameRuleDialog ... GpsValidatorDialog  inactive: the information dialogs (GameRuleDialogController.h,
//                                        NoticeDialogController.h, VideoPlayerDialogController.h,
//                                        BannerDialogController.h, ImageBannerDialogController.h,
//                                        GpsValidatorDialogController.h; nothing opens the last)
//   The canvas also carries the home-configuration probe (Testing.h), which asks once a visit.
//     Account                            a row of BtnSettings, BtnRefer, BtnJackpot ("Settings", "Refer",
//                                        "Jackpot", when the account's dialogs are built), then those
//                                        dialogs, inactive (core/LobbyLink.h)
//     TournamentDialog, TournamentDetailDialog   inactive (tournament/TournamentDialogController.h)
//
// Lifecycle:
//   OnEnable   wires the buttons (each plays BUTTON_CLICK, then InitDialog) and listens to the hub's
//              state. Back from a local game (offline mode on) with a reachable network, it switches
//              offline mode off and connects the hub (ServerManager, when there is one). Offers the
//              welcome bonus (shown when the stored profile's IsFirstBonus is true).
// Whenever the hub's state becomes Connected, the stored profile's user is connected (ConnectUser).
// The listeners end when the lobby is disabled.
#pragma once

#include <functional>
#include <string_view>

#include "core/Enums.h"
#include "core/LobbyLink.h"
#include "core/Settings.h"
#include "core/ui/DialogController.h"
#include "engine/hub/HubConnection.h"
#include "engine/scene/App.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "lobby/GameDetailsDialogController.h"
#include "lobby/LeaderboardDialogController.h"
#include "lobby/MyGamesDialogController.h"
#include "lobby/News.h"
#include "lobby/BannerDialogController.h"
#include "lobby/GameRuleDialogController.h"
#include "lobby/GpsValidatorDialogController.h"
#include "lobby/ImageBannerDialogController.h"
#include "lobby/MyGamesDialogController.h"
#include "lobby/NoticeDialogController.h"
#include "lobby/OnlineGameSettingsController.h"
#include "lobby/PlayOfflineSettingsController.h"
#include "lobby/PlayVsComputerGameSettingsController.h"
#include "lobby/PrivateGameSettingsController.h"
#include "lobby/VideoPlayerDialogController.h"
#include "lobby/tournament/TournamentDialogController.h"

namespace ludo {

class PlaceholderLobby final : public ui::DialogController<PlaceholderLobby> {
 public:
  engine::Ref<engine::ui::Button> BtnPlayOnline;
  engine::Ref<engine::ui::Button> BtnTimer;
  engine::Ref<engine::ui::Button> BtnOneGoti;
  engine::Ref<engine::ui::Button> BtnPassAndPlay;
  engine::Ref<engine::ui::Button> BtnVsComputer;
  engine::Ref<engine::ui::Button> BtnPrivateTable;
  engine::Ref<engine::ui::Button> BtnWallet;
  engine::Ref<OnlineGameSettingsController> OnlineGameSettings;
  engine::Ref<PlayOfflineSettingsController> PlayOfflineSettings;
  engine::Ref<PlayVsComputerGameSettingsController> PlayVsComputerGameSettings;
  engine::Ref<PrivateGameSettingsController> PrivateGameSettings;
  MoneyOpeners money;
  engine::Ref<engine::ui::Button> BtnMyGames;
  engine::Ref<MyGamesDialogController> MyGamesDialog;
  engine::Ref<engine::ui::Button> BtnKyc;
  engine::Ref<engine::ui::Button> BtnHistory;
  engine::Ref<engine::ui::Button> BtnGifts;
  engine::Ref<engine::ui::Button> BtnProfile;
  engine::Ref<GameDetailsDialogController> GameDetailsDialog;
  std::function<void()> openProfile;
  engine::Ref<engine::ui::Button> BtnLeaderboard;
  engine::Ref<LeaderboardDialogController> LeaderboardDialog;
  engine::Ref<engine::ui::Button> BtnRules;
  engine::Ref<engine::ui::Button> BtnNotice;
  engine::Ref<engine::ui::Button> BtnHowTo;
  engine::Ref<engine::ui::Button> BtnOffers;
  engine::Ref<GameRuleDialogController> GameRuleDialog;
  engine::Ref<NoticeDialogController> NoticeDialog;
  engine::Ref<VideoPlayerDialogController> VideoPlayerDialog;
  engine::Ref<BannerDialogController> BannerDialog;
  engine::Ref<ImageBannerDialogController> ImageBannerDialog;
  engine::Ref<GpsValidatorDialogController> GpsValidatorDialog;
  engine::Ref<engine::ui::Button> BtnSettings;
  engine::Ref<engine::ui::Button> BtnRefer;
  engine::Ref<engine::ui::Button> BtnJackpot;
  AccountOpeners account;
  engine::Ref<engine::ui::Button> BtnTournaments;
  engine::Ref<TournamentDialogController> TournamentDialog;

  // The settings give the probe its HomeConfigURL.
  static engine::App::ScreenBuilder Builder(const Settings& settings = {});

 private:
  void OnEnable() override;
  void OpenOnline(GameMode gameMode);
  void OpenPassAndPlay();
  void OpenVsComputer();
  void OpenPrivateTable();
  void OnHubConnected();
  void OnHubFailed(std::string_view message);
  void OnHubStateChanged(const engine::hub::HubConnection& connection, engine::hub::ConnectionState oldState,
                         engine::hub::ConnectionState newState);
  void OnDialogDisabled() override;
  void OpenNotice();
  void OpenHowTo();
  void OpenOffers();

  engine::Subscription hubState_;
};

}  // namespace ludo
