// SPDX-License-Identifier: MIT
// The lobby home, "_Lobby": the profile strip (picture, name, coins), the players online per game kind, the
// notice badge and the play buttons the server orders and switches (the profile's LobbyGames). It guards
// the online buttons, opens every lobby dialog, follows the managers' reports of new coins and profiles,
// and keeps the player connected: back from the background, when the network returns and whenever the hub
// reaches Connected. The screen is built by LobbyHome (LobbyHome.h); this is its logic.
//
// Activation, in order: music; the tournament title; the promotion image (a PromoBannerUrl and not IsFun);
// the spinner's endless turn (360° every 2 s); the banners when stored; the button layout (skipped for a
// profile without LobbyGames: the screen's own order and visibility stay); the notice badge once a local
// day; push and manager subscriptions; the count request 1 s after, then every 15 s; the strip (and the
// forced profile completion unless IsFun); the welcome bonus; with a network: offline mode off and a
// reconnect, then, with the hub Connected, the notice (next frame), the gift list and, for a registered
// player online, the profile; the buttons wired. Deactivation ends the count request, every subscription,
// every listener and the spinner's turn.
//
// Only a Registered profile's user is ever connected: the guest's "1" is never sent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/LobbyLink.h"
#include "core/models/AccountModels.h"
#include "core/models/GameModels.h"
#include "core/models/InfoModels.h"
#include "core/models/UserProfileModel.h"
#include "core/models/WalletModels.h"
#include "core/ui/DialogController.h"
#include "engine/hub/HubConnection.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BannerDialogController.h"
#include "lobby/GameDetailsDialogController.h"
#include "lobby/GameRuleDialogController.h"
#include "lobby/GpsValidatorDialogController.h"
#include "lobby/ImageBannerDialogController.h"
#include "lobby/LeaderboardDialogController.h"
#include "lobby/MyGamesDialogController.h"
#include "lobby/NoticeDialogController.h"
#include "lobby/OnlineGameSettingsController.h"
#include "lobby/PlayOfflineSettingsController.h"
#include "lobby/PlayVsComputerGameSettingsController.h"
#include "lobby/PrivateGameSettingsController.h"
#include "lobby/VideoPlayerDialogController.h"
#include "lobby/tournament/TournamentDialogController.h"
#include "net/SignalRConnection.h"

namespace ludo {

class LobbyController final : public ui::DialogController<LobbyController> {
 public:
  static constexpr std::string_view kUpdateOnlineCount = "UpdateOnlineCount";
  static constexpr std::string_view kGetNoticeData = "GetNoticeData";
  static constexpr double kFirstCount = 1;
  static constexpr double kCountPeriod = 15;
  static constexpr double kSpinnerTurn = 2;
  // The withdraw button comes back at the latest this long after its balance request.
  static constexpr double kWithdrawWait = 10;
  static constexpr std::string_view kWithdrawWaitName = "WithdrawWait";
  static constexpr int kNameLength = 10;

  static constexpr std::string_view kNoInternet = "Please check internet connection!";
  static constexpr std::string_view kNotHandheld = "Online game can only be played on handheld device!";
  static constexpr std::string_view kGuestTitle = "Alert";
  static constexpr std::string_view kGuestMessage =
      "You are a Guest User, If you want to Play Online please login!";
  static constexpr std::string_view kLocationTitle = "Warning";
  static constexpr std::string_view kLocationMessage =
      "Technical error ! Unable to access your location, kindly click on allow location services or from "
      "settings > Apps > Permissions > Allow location to our application.";
  static constexpr std::string_view kLocationButton = "ok";
  static constexpr std::string_view kPlayersPrefix = "Players: ";

  engine::Ref<engine::ui::Text> TxtTourney;
  engine::Ref<engine::ui::Text> TxtClassicOnlinePlayers;
  engine::Ref<engine::ui::Text> TxtOneGotiOnlinePlayers;
  engine::Ref<engine::ui::Text> TxtTourneyOnlinePlayers;
  engine::Ref<engine::ui::Text> TxtTimerOnlinePlayers;
  engine::Ref<engine::ui::Text> TxtCoins;
  engine::Ref<engine::ui::Text> TxtUsername;
  engine::Ref<engine::ui::Image> ImgProfilePic;
  engine::Ref<engine::Object> NoticeNotificationCounter;
  engine::Ref<engine::Object> OfflineGamePanel;

  engine::Ref<engine::ui::Button> BtnProfile;
  engine::Ref<engine::ui::Button> BtnWhatsapp;
  engine::Ref<engine::ui::Button> BtnYoutube;
  engine::Ref<engine::ui::Button> BtnTelegram;
  engine::Ref<engine::ui::Button> BtnInstagram;
  engine::Ref<engine::ui::Button> BtnPlayOnlineGame;
  engine::Ref<engine::ui::Button> BtnPlayOneGoti;
  engine::Ref<engine::ui::Button> BtnPlayVsComputerGame;
  engine::Ref<engine::ui::Button> BtnPlayPrivateGame;
  engine::Ref<engine::ui::Button> BtnPlayOfflineGame;
  engine::Ref<engine::ui::Button> BtnPlayTimer;
  engine::Ref<engine::ui::Button> BtnPlayTournament;
  engine::Ref<engine::ui::Button> BtnMyGames;
  engine::Ref<engine::ui::Button> BtnKyc;
  engine::Ref<engine::ui::Button> BtnShare;
  engine::Ref<engine::ui::Button> BtnLeaderboard;
  engine::Ref<engine::ui::Button> BtnSettings;
  engine::Ref<engine::ui::Button> BtnAddCoin;
  engine::Ref<engine::ui::Button> BtnNotice;
  engine::Ref<engine::ui::Button> BtnWithdrawHistory;
  engine::Ref<engine::ui::Button> BtnSpinner;
  engine::Ref<engine::ui::Button> BtnWithdrawAmount;
  engine::Ref<engine::ui::Button> BtnOfflineGames;
  engine::Ref<engine::ui::Button> BtnOffOfflineGames;
  // The gift catalogue's opener (the screen's own).
  engine::Ref<engine::ui::Button> BtnGifts;
  // What turns endlessly on the spinner button.
  engine::Ref<engine::ui::RectTransform> SpinnerWheel;

  engine::Ref<OnlineGameSettingsController> OnlineGameSettings;
  engine::Ref<PrivateGameSettingsController> PrivateGameSettings;
  engine::Ref<PlayOfflineSettingsController> PlayOfflineSettings;
  engine::Ref<PlayVsComputerGameSettingsController> PlayVsComputerGameSettings;
  engine::Ref<MyGamesDialogController> MyGamesDialog;
  // The profile's win history.
  engine::Ref<GameDetailsDialogController> GameDetailsDialog;
  engine::Ref<LeaderboardDialogController> LeaderboardDialog;
  engine::Ref<NoticeDialogController> NoticeDialog;
  // The stake dialog's rules.
  engine::Ref<GameRuleDialogController> GameRuleDialog;
  engine::Ref<TournamentDialogController> TournamentDialog;
  engine::Ref<VideoPlayerDialogController> VideoPlayerDialog;
  // The banner carousel and the promotion picture.
  engine::Ref<BannerDialogController> bannerDialog;
  engine::Ref<ImageBannerDialogController> ImageBannerDialog;
  // Built, opened by nothing.
  engine::Ref<GpsValidatorDialogController> GpsValidatorDialog;
  // The account's dialogs (core/LobbyLink.h); an empty opener opens nothing.
  MoneyOpeners money;
  AccountOpeners account;
  ProfileOpeners profile;

  // When false (a setting), the online guard's handheld check refuses online play.
  bool isHandheldDevice = true;

  // Pause and focus reports of the application (the engine's).
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationFocus(bool focusStatus) override;

  // Algorithm pieces other screens' reports reach.
  void InitProfile();
  void RefreshProfile();
  void SetUserCoins();
  void UpdateCoins(double coins);
  void JackpotClaimed();
  void GiftClaimed(const UserCoinBalanceResModel& reply);
  void ProfileUpdated(const EditProfileResModel& reply);
  void ProfilePictureUpdated(std::string_view ProfilePicUrl);
  void UpdatedOnlinePlayers(const OnlinePlayers& counts);
  void OrganizePlayButtons(const LobbyGames& lobbyGames);
  void OnReconnectUser();
  void OnInternetStateChange(InternetState state);
  bool IsGuestUser();
  bool IsLocPermissionGranted();
  // Public and uncalled: with the permission granted meanwhile, closes the information dialog and the loader.
  void UpdateLocation();
  void SetActiveOfflineGamePanel(bool active);

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;

  void Subscribe();
  void WireButtons();
  void StartSpinnerTurn();
  void SetProfilePicture();
  void SetUsername(const Text& name);
  void UpdateOnlineCount();
  void GetNoticeData();
  void OnResponseNoticeData(const NoticeModel& notice);
  void GetGiftList();
  void RequestProfile();
  void OnStateChanged(const engine::hub::HubConnection& connection, engine::hub::ConnectionState oldState,
                      engine::hub::ConnectionState newState);
  void OnReconnectedToServer();
  void CheckBackgroundStatus();
  void OnPushToken(std::string_view token);
  // Sound, then the guards; true when the online dialog may open.
  bool PassesOnlineGuards();
  void OpenOnline(PlayersCount players, GameMode mode);
  void OnNotice();
  void OnWithdrawAmount();
  void WithdrawBalanceArrived();
  void OpenLink(const Text& link) const;
  bool IsRegisteredOnline() const;

  UserProfileModel userProfile;
  bool isPaused = false;
  bool hasFocus = true;
  bool wasInBackground = false;

  engine::Subscription pushToken_;
  engine::Subscription pushMessage_;
  engine::Subscription withdrawAmount_;
  engine::Subscription editProfile_;
  engine::Subscription claimGift_;
  engine::Subscription pictureUpdated_;
  engine::Subscription profileUpdated_;
  engine::Subscription onlinePlayers_;
  engine::Subscription foreground_;
  engine::Subscription internetState_;
  engine::Subscription connectionState_;
  engine::Subscription jackpotCoins_;
  engine::Subscription coinsAfterPurchase_;
  engine::TweenHandle spinnerTurn_;
};

}  // namespace ludo
