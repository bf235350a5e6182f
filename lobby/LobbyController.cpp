// SPDX-License-Identifier: MIT
#include "lobby/LobbyController.h"

#include <string>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Log.h"
#include "engine/device/LocationService.h"
#include "engine/device/PushMessaging.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Record.h"
#include "engine/scene/App.h"
#include "engine/tween/UiTweens.h"
#include "match/PlayerPicture.h"
#include "net/RpcController.h"
#include "net/ServerManager.h"

namespace ludo {

namespace {

using engine::hub::ConnectionState;

// Null while no manager is alive, so callers test the result before each use and fetch it again
// inside late callbacks.
ServerManager* Server() {
  return ServerManager::Instance.Get();
}

RpcController* Rpc() {
  return RpcController::Instance.Get();
}

// A missing manager counts as not connected, so callers need no null test of their own.
bool HubConnected() {
  ServerManager* server = Server();
  return server != nullptr && server->ConnectionState() == ConnectionState::Connected;
}

// With nothing stored this is a default profile, never an absent one. Its optional fields can
// still be empty, which is why callers add value_or.
UserProfileModel StoredProfile() {
  return PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
}

// A null button or a negative index leaves the order as it is. The sign test must come before the
// cast: -1 as std::size_t would be the largest index there is.
void MoveTo(const engine::Ref<engine::ui::Button>& button, std::int32_t index) {
  if (engine::ui::Button* alive = button.Get(); alive != nullptr && index >= 0) {
    alive->Owner().SetSiblingIndex(static_cast<std::size_t>(index));
  }
}

}  // namespace

// Fills the lobby from stored data first, then asks the server for fresh data if the hub is up. It
// runs at each enable, so what it starts is stopped again in OnDialogDisabled.
void LobbyController::OnEnable() {
  if (AudioManager* audio = AudioManager::instance.Get()) {
    audio->PlayBackgroundSound();
  }
  SetText(TxtTourney, Constant::TourneyTitle);
  // The promotion needs its dialog, an address and a build that is not IsFun; if one is missing,
  // it is skipped without a message.
  if (ImageBannerDialogController* promotion = ImageBannerDialog.Get();
      promotion != nullptr && !Constant::PromoBannerUrl.empty() && !Constant::IsFun) {
    promotion->InitDialog(Constant::PromoBannerUrl);
  }
  StartSpinnerTurn();
  if (const std::vector<BannerDataModel> banners = PreferenceManager::GetBannerData();
      !banners.empty() && bannerDialog.Get() != nullptr) {
    bannerDialog.Get()->SetActive(true);
    bannerDialog.Get()->OnInit(banners);
  }
  // Without stored LobbyGames the play buttons keep the order and visibility they already have.
  if (const std::optional<LobbyGames> games = StoredProfile().LobbyGames) {
    OrganizePlayButtons(*games);
  }
  SetActive(NoticeNotificationCounter, PreferenceManager::GetNoticeCounter());
  // Subscribed before the requests below, so that an event raised by an early reply finds its
  // handler in place.
  Subscribe();
  userProfile = StoredProfile();
  InvokeRepeating(kUpdateOnlineCount, kFirstCount, kCountPeriod, [this] { UpdateOnlineCount(); });
  InitProfile();
  // It opens only for a profile with IsFirstBonus.
  RunAction(account.OfferWelcomeBonus);
  if (ApplicationManager::GetInternetStatus()) {
    if (ApplicationManager::IsOfflineMode()) {
      // Cleared before reconnecting, because IsRegisteredOnline is false in offline mode and the
      // connect callback would then stop short of ConnectUser.
      ApplicationManager::SetOfflineMode(false);
      OnReconnectUser();
    }
    // These requests need a live hub. If it is still down, the profile is asked for later, once
    // OnReconnectedToServer or the callback in OnReconnectUser has connected the user.
    if (HubConnected()) {
      Invoke(kGetNoticeData, 0, [this] { GetNoticeData(); });
      GetGiftList();
      if (IsRegisteredOnline()) {
        RequestProfile();
      }
    }
  }
  WireButtons();
}

// Counterpart of OnEnable: ends the repeating count request, the withdraw timer, the event
// handlers and the wheel's tween.
void LobbyController::OnDialogDisabled() {
  CancelInvoke(kUpdateOnlineCount);
  CancelInvoke(kWithdrawWaitName);
  // This list has to match the members assigned in Subscribe. A new subscription must be added
  // here too, or its handler would go on running while the lobby is disabled.
  for (engine::Subscription* subscription :
       {&pushToken_, &pushMessage_, &withdrawAmount_, &editProfile_, &claimGift_, &pictureUpdated_,
        &profileUpdated_, &onlinePlayers_, &foreground_, &internetState_, &connectionState_, &jackpotCoins_,
        &coinsAfterPurchase_}) {
    subscription->Unsubscribe();
  }
  spinnerTurn_.Kill();
}

// Keeps every handle in a member for OnDialogDisabled. Handlers that are methods of the lobby are
// bound weakly, so a subscription does not hold on to the lobby.
void LobbyController::Subscribe() {
  pushToken_ = engine::device::PushMessaging::TokenReceived.Subscribe(
      engine::BindWeak(this, &LobbyController::OnPushToken));
  // A message that arrives while the program runs does nothing here.
  pushMessage_ = engine::device::PushMessaging::MessageReceived.Subscribe([](std::string_view) {});
  // Without a controller these handlers are not attached, and nothing retries until Subscribe runs
  // at the next enable.
  if (RpcController* rpc = Rpc()) {
    withdrawAmount_ =
        rpc->EventWithdrawAmount.Subscribe(engine::BindWeak(this, &LobbyController::SetUserCoins));
    editProfile_ =
        rpc->EventDelegateEditProfile.Subscribe(engine::BindWeak(this, &LobbyController::ProfileUpdated));
    claimGift_ =
        rpc->EventDelegateClaimGiftRes.Subscribe(engine::BindWeak(this, &LobbyController::GiftClaimed));
    pictureUpdated_ = rpc->EventDelegateProfilePicUpdated.Subscribe(
        engine::BindWeak(this, &LobbyController::ProfilePictureUpdated));
    profileUpdated_ =
        rpc->EventUserProfileUpdated.Subscribe(engine::BindWeak(this, &LobbyController::RefreshProfile));
    onlinePlayers_ =
        rpc->EventGetOnlinePlayers.Subscribe(engine::BindWeak(this, &LobbyController::UpdatedOnlinePlayers));
  }
  foreground_ = ApplicationManager::OnApplicationForground.Subscribe(
      engine::BindWeak(this, &LobbyController::OnReconnectUser));
  internetState_ = SignalRConnection::InternetStateChange.Subscribe(
      engine::BindWeak(this, &LobbyController::OnInternetStateChange));
  connectionState_ = SignalRConnection::ConnectionStateChanged.Subscribe(
      engine::BindWeak(this, &LobbyController::OnStateChanged));
  // SubscribeJackpotCoins is an optional hook; left unset, jackpotCoins_ gets no new subscription
  // and the wheel's prize does not refresh the coins from here.
  if (account.SubscribeJackpotCoins) {
    jackpotCoins_ = account.SubscribeJackpotCoins(engine::BindWeak(this, &LobbyController::JackpotClaimed));
  }
  if (RpcController* rpc = Rpc()) {
    coinsAfterPurchase_ =
        rpc->EventUpdateCoinAfterPurchase.Subscribe(engine::BindWeak(this, &LobbyController::UpdateCoins));
  }
}

void LobbyController::WireButtons() {
  // The four links are copied into their handlers now, so contact data stored later reaches these
  // buttons only when WireButtons runs again. BtnAddCoin differs: it reads IsActive at each press.
  const ContactModel contact = PreferenceManager::GetContactUsData();
  Listen(BtnWhatsapp, [this, link = contact.WhatsApp] { OpenLink(link); });
  Listen(BtnYoutube, [this, link = contact.YouTube] { OpenLink(link); });
  Listen(BtnTelegram, [this, link = contact.Telegram] { OpenLink(link); });
  Listen(BtnInstagram, [this, link = contact.Instagram] { OpenLink(link); });
  // Internet is tested before the account type, so an offline guest gets the toast and not the
  // login question. IsGuestUser shows that question itself.
  Listen(BtnProfile, [this] {
    PlayButtonClick();
    if (!ApplicationManager::GetInternetStatus()) {
      dialogs::ShowToast(kNoInternet);
    } else if (!IsGuestUser()) {
      RunAction(profile.OpenProfile);
    }
  });
  Listen(BtnPlayTimer, [this] { OpenOnline(PlayersCount::TWO, GameMode::CLASSICFIXTIME); });
  Listen(BtnPlayOnlineGame, [this] { OpenOnline(PlayersCount::TWO, GameMode::CLASSIC); });
  Listen(BtnPlayOneGoti, [this] { OpenOnline(PlayersCount::TWO, GameMode::TWOGOTI); });
  Listen(BtnPlayVsComputerGame, [this] {
    SetActiveOfflineGamePanel(false);
    PlayButtonClick();
    if (PlayVsComputerGameSettingsController* dialog = PlayVsComputerGameSettings.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnPlayPrivateGame, [this] {
    // The click sound is played inside PassesOnlineGuards, so it is not played again here.
    if (PassesOnlineGuards()) {
      if (PrivateGameSettingsController* dialog = PrivateGameSettings.Get()) {
        dialog->InitDialog();
      }
    }
  });
  // The panel starts closed at each enable, whatever state it was left in.
  SetActiveOfflineGamePanel(false);
  Listen(BtnOffOfflineGames, [this] { SetActiveOfflineGamePanel(false); });
  Listen(BtnOfflineGames, [this] { SetActiveOfflineGamePanel(true); });
  Listen(BtnPlayOfflineGame, [this] {
    // The panel closes before the settings dialog opens, so it is not left open behind the dialog.
    SetActiveOfflineGamePanel(false);
    PlayButtonClick();
    if (PlayOfflineSettingsController* dialog = PlayOfflineSettings.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnPlayTournament, [this] {
    PlayButtonClick();
    if (TournamentDialogController* dialog = TournamentDialog.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnShare, [this] {
    PlayButtonClick();
    RunAction(account.OpenReferAndEarn);
  });
  Listen(BtnLeaderboard, [this] {
    PlayButtonClick();
    if (LeaderboardDialogController* dialog = LeaderboardDialog.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnSettings, [this] {
    PlayButtonClick();
    RunAction(account.OpenSettings);
  });
  Listen(BtnAddCoin, [this] {
    // With IsActive false the press does nothing at all, not even the click sound.
    if (PreferenceManager::GetContactUsData().IsActive) {
      PlayButtonClick();
      RunAction(money.OpenShop);
    }
  });
  Listen(BtnNotice, &LobbyController::OnNotice);
  Listen(BtnSpinner, [this] {
    PlayButtonClick();
    RunAction(account.OpenJackpot);
  });
  Listen(BtnWithdrawHistory, [this] {
    PlayButtonClick();
    RunAction(money.OpenWithdrawHistory);
  });
  Listen(BtnWithdrawAmount, &LobbyController::OnWithdrawAmount);
  dialogs::HideLoader();
  Listen(BtnKyc, [this] {
    // Without the location permission the player gets the permission dialog instead, and has to
    // press again after granting it.
    if (IsLocPermissionGranted()) {
      RunAction(money.OpenKyc);
    }
  });
  Listen(BtnMyGames, [this] {
    if (MyGamesDialogController* dialog = MyGamesDialog.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnGifts, [this] {
    PlayButtonClick();
    RunAction(money.OpenGiftList);
  });
}

// The old tween is killed first, or a second call would leave two tweens turning the same wheel.
void LobbyController::StartSpinnerTurn() {
  spinnerTurn_.Kill();
  if (engine::ui::RectTransform* wheel = SpinnerWheel.Get()) {
    // Starting at 0 makes each round run from 0 to 360 degrees. Those two angles look the same, so
    // the restart shows no jump.
    wheel->localEulerAngles.z = 0;
    spinnerTurn_ = engine::TweenRotateZ(*wheel, 360, kSpinnerTurn);
    spinnerTurn_.SetLoops(-1, engine::LoopType::Restart);
  }
}

void LobbyController::OrganizePlayButtons(const LobbyGames& lobbyGames) {
  // Each move shifts the others, so the order of the moves matters.
  MoveTo(BtnPlayTimer, lobbyGames.ClassicFixTime);
  MoveTo(BtnPlayTournament, lobbyGames.Tournament);
  MoveTo(BtnPlayOnlineGame, lobbyGames.Classic);
  MoveTo(BtnPlayOfflineGame, lobbyGames.Offline);
  MoveTo(BtnPlayOneGoti, lobbyGames.Quick);
  // Visibility is set apart from order: a button that is switched off has still been moved above
  // and takes part in the order.
  SetActive(BtnPlayTimer, lobbyGames.IsClassicFixTimeActive);
  SetActive(BtnPlayTournament, lobbyGames.IsTournamentActive);
  SetActive(BtnPlayOnlineGame, lobbyGames.IsClassicActive);
  SetActive(BtnPlayOfflineGame, lobbyGames.IsOfflineActive);
  SetActive(BtnPlayOneGoti, lobbyGames.IsQuickActive);
}

// Copies the stored profile into userProfile, which IsRegisteredOnline and IsGuestUser read, then
// refreshes the picture, name and coins. Replies that change the profile have to be in the store
// before this runs.
void LobbyController::InitProfile() {
  userProfile = StoredProfile();
  SetProfilePicture();
  SetUsername(userProfile.UName);
  SetUserCoins();
  const std::string mobile = userProfile.MobNo.value_or("");
  const std::string state = userProfile.StateId.value_or("");
  // A missing mobile number, a missing state or state "0" each open the completion dialog. A
  // number with state "0" opens it; a number with state "7" does not. The test is repeated at
  // every refresh, so the dialog can return until both are stored.
  if (!Constant::IsFun && (mobile.empty() || state == "0" || state.empty())) {
    RunAction(profile.OpenProfileCompletion);
  }
}

void LobbyController::RefreshProfile() {
  InitProfile();
}

void LobbyController::SetProfilePicture() {
  engine::ui::Image* image = ImgProfilePic.Get();
  // A hidden picture object is left alone and no download is started for it.
  if (image == nullptr || !image->Owner().ActiveSelf()) {
    return;
  }
  // The seats' picture rule: a short value is a built-in avatar, an address only when http(s).
  StartRoutine(ApplicationManager::GetImageFromURL(PlayerPicturePath(StoredProfile().PPic.value_or("")),
                                                   ImgProfilePic));
}

void LobbyController::SetUsername(const Text& name) {
  SetText(TxtUsername, Quillet::Extensions::ToShortner(name, kNameLength).value_or(""));
}

// Reads the balance from the store, so whoever changes the coins must store them before calling
// this or raising an event that leads here.
void LobbyController::SetUserCoins() {
  SetText(TxtCoins, Quillet::Extensions::ToNumberFormat(StoredProfile().Coins, false, false));
}

// The amount passed with the event is ignored; the label follows the stored balance.
void LobbyController::UpdateCoins(double /*coins*/) {
  SetUserCoins();
}

void LobbyController::JackpotClaimed() {
  SetUserCoins();
}

void LobbyController::GiftClaimed(const UserCoinBalanceResModel& /*reply*/) {
  InitProfile();
}

// The name comes from the reply, while the picture is taken from the stored profile.
void LobbyController::ProfileUpdated(const EditProfileResModel& reply) {
  SetUsername(reply.UName);
  SetProfilePicture();
}

// Uses the given address as it is, without the PlayerPicturePath mapping and without the test for
// a hidden picture that SetProfilePicture makes.
void LobbyController::ProfilePictureUpdated(std::string_view ProfilePicUrl) {
  StartRoutine(ApplicationManager::GetImageFromURL(std::string(ProfilePicUrl), ImgProfilePic));
}

void LobbyController::UpdateOnlineCount() {
  if (RpcController* rpc = Rpc()) {
    rpc->GetOnlinePlayers();
  }
}

void LobbyController::UpdatedOnlinePlayers(const OnlinePlayers& counts) {
  // A count the server left out shows the prefix alone.
  const auto show = [](const engine::Ref<engine::ui::Text>& text, const Text& count) {
    SetText(text, std::string(kPlayersPrefix) + count.value_or(""));
  };
  show(TxtClassicOnlinePlayers, counts.Classic);
  show(TxtOneGotiOnlinePlayers, counts.OneGoti);
  show(TxtTourneyOnlinePlayers, counts.Tourney);
  show(TxtTimerOnlinePlayers, counts.ClassicFixTime);
}

// Only asks for the notice; OnResponseNoticeData decides whether it is shown.
void LobbyController::GetNoticeData() {
  if (RpcController* rpc = Rpc()) {
    rpc->GetNoticeData(engine::json::Json::object(),
                       engine::BindWeak(this, &LobbyController::OnResponseNoticeData));
  }
}

void LobbyController::OnResponseNoticeData(const NoticeModel& notice) {
  NoticeDialogController* dialog = NoticeDialog.Get();
  // With IsShowNotice false the reply is dropped silently. OnNotice sets the flag, so a notice the
  // player asked for passes this test.
  if (dialog != nullptr && Constant::IsShowNotice && !Constant::IsFun) {
    dialog->InitDialog("Notice", notice.Msg.value_or(""));
  }
}

void LobbyController::GetGiftList() {
  if (RpcController* rpc = Rpc()) {
    rpc->GetGiftList(engine::json::Json::object());
  }
}

// Tests the userProfile copy, not the store, so the answer is only as recent as the last
// InitProfile or OnEnable.
bool LobbyController::IsRegisteredOnline() const {
  return userProfile.userType == UserType::Registered && !ApplicationManager::IsOfflineMode();
}

void LobbyController::RequestProfile() {
  if (RpcController* rpc = Rpc()) {
    rpc->GetUserData(userProfile.UserId.value_or(""),
                     [alive = engine::Ref<LobbyController>(this)](const UserProfileModel&) {
                       if (LobbyController* lobby = alive.Get()) {
                         lobby->InitProfile();
                       }
                     });
  }
}

// Full reconnect as a chain of callbacks: Disconnect, Connect, ConnectUser, then RequestProfile.
// The lobby or the manager can be gone by the time a step answers, so each step looks them up
// again.
void LobbyController::OnReconnectUser() {
  ServerManager* server = Server();
  // A live connection is left untouched, and the return comes before the loader is shown, so no
  // loader is left up with nothing to hide it.
  if (server == nullptr || server->ConnectionState() == ConnectionState::Connected) {
    return;
  }
  dialogs::ShowLoader("");
  server->Disconnect([alive = engine::Ref<LobbyController>(this)] {
    ServerManager* live = Server();
    if (alive.Get() == nullptr || live == nullptr) {
      return;
    }
    live->Connect(
        [alive] {
          // Hidden before the tests below, so the loader goes away even if the lobby is gone or
          // the player is a guest.
          dialogs::HideLoader();
          LobbyController* lobby = alive.Get();
          ServerManager* connected = Server();
          if (lobby == nullptr || connected == nullptr || !lobby->IsRegisteredOnline()) {
            return;
          }
          connected->ConnectUser(
              StoredProfile().UserId.value_or(""),
              [alive] {
                if (LobbyController* user = alive.Get()) {
                  user->RequestProfile();
                }
              },
              [] { engine::LogWarning("Lobby: the user connect failed"); });
        },
        [](std::string_view message) {
          engine::LogWarning("Lobby: no hub connection: " + std::string(message));
        });
  });
}

void LobbyController::OnInternetStateChange(InternetState state) {
  if (state == InternetState::Connect) {
    // With the hub's connection intact nothing would hide the loop's "Connecting": the player would wait
    // behind it for good.
    if (HubConnected()) {
      dialogs::HideLoader();
    }
    // Returns at once if the hub is connected, so calling it in both cases does no harm.
    OnReconnectUser();
    return;
  }
  // Offline mode does not need the network, so losing it must not cover the screen with a loader.
  if (ApplicationManager::IsOfflineMode()) {
    return;
  }
  dialogs::ShowLoader("Connecting");
  dialogs::ShowToast(kNoInternet);
}

void LobbyController::OnStateChanged(const engine::hub::HubConnection& /*connection*/,
                                     ConnectionState /*oldState*/, ConnectionState newState) {
  // The old state does not matter: a first connection and a regained one are handled alike.
  if (newState == ConnectionState::Connected) {
    OnReconnectedToServer();
  }
}

// A new hub connection has to be tied to the player again with ConnectUser before the profile is
// requested.
void LobbyController::OnReconnectedToServer() {
  ServerManager* server = Server();
  // The guest's user id names nobody on the server.
  if (server == nullptr || !IsRegisteredOnline()) {
    return;
  }
  dialogs::ShowLoader("");
  server->ConnectUser(
      StoredProfile().UserId.value_or(""),
      [alive = engine::Ref<LobbyController>(this)] {
        dialogs::HideLoader();
        // Tested a second time because the profile or the offline mode can change while the reply
        // is awaited.
        if (LobbyController* lobby = alive.Get(); lobby != nullptr && lobby->IsRegisteredOnline()) {
          lobby->RequestProfile();
        }
      },
      [] {
        dialogs::HideLoader();
        engine::LogWarning("Lobby: the user connect failed");
      });
}

void LobbyController::OnApplicationPause(bool pauseStatus) {
  isPaused = pauseStatus;
  CheckBackgroundStatus();
}

void LobbyController::OnApplicationFocus(bool focusStatus) {
  hasFocus = focusStatus;
  CheckBackgroundStatus();
}

// Pause and focus arrive as separate events, so the return counts only when the app is both
// unpaused and focused. Example: pause on sets wasInBackground; pause off without focus keeps it;
// focus on then runs the refresh once, and a further event finds the flag cleared.
void LobbyController::CheckBackgroundStatus() {
  if (isPaused || !hasFocus) {
    wasInBackground = true;
    return;
  }
  if (!wasInBackground) {
    return;
  }
  // The status is stored as text, and only the exact value "true" refreshes the coins on return.
  if (PreferenceManager::GetLastPaymentStatus() == "true") {
    SetUserCoins();
  }
  wasInBackground = false;
}

void LobbyController::OnPushToken(std::string_view token) {
  // Stored even when it is empty or no controller is alive; only the sending needs both a
  // controller and a token.
  PreferenceManager::SetFcmToken(token);
  if (RpcController* rpc = Rpc(); rpc != nullptr && !token.empty()) {
    rpc->UpdateFcmToken(token);
  }
}

// More than a query: for a guest it also opens the login question, so call it only where the
// action is to be refused. "Yes" loads the login screen, "No" does nothing further.
bool LobbyController::IsGuestUser() {
  if (userProfile.userType != UserType::Guest) {
    return false;
  }
  if (ApplicationDialogManager* shared = ApplicationDialogManager::Instance.Get()) {
    shared->ShowConfirmationDialog(
        kGuestTitle, kGuestMessage, "Yes", "No",
        [] { engine::App::Current().LoadScreen(std::string(Constant::SCENE_LOGIN)); }, [] {});
  }
  // Still true when no dialog manager is alive, so a guest is refused even if the question cannot
  // be shown.
  return true;
}

// Common gate of the online games. It stops at the first failed test, so the player sees one
// message at a time: internet, then guest, then device.
bool LobbyController::PassesOnlineGuards() {
  PlayButtonClick();
  if (!ApplicationManager::GetInternetStatus()) {
    dialogs::ShowToast(kNoInternet);
    return false;
  }
  if (IsGuestUser()) {
    return false;
  }
  if (!isHandheldDevice) {
    dialogs::ShowToast(kNotHandheld);
    return false;
  }
  return true;
}

void LobbyController::OpenOnline(PlayersCount players, GameMode mode) {
  if (!PassesOnlineGuards()) {
    return;
  }
  if (OnlineGameSettingsController* dialog = OnlineGameSettings.Get()) {
    dialog->InitDialog(players, mode);
  }
}

void LobbyController::OnNotice() {
  SetActive(NoticeNotificationCounter, false);
  PreferenceManager::SetNoticeCounter();
  PlayButtonClick();
  // Set before the request, because OnResponseNoticeData drops the reply while the flag is false.
  Constant::IsShowNotice = true;
  GetNoticeData();
}

void LobbyController::OnWithdrawAmount() {
  // Switched off before anything else so that a second press cannot send a second request. Every
  // way out below must switch it on again.
  SetInteractable(BtnWithdrawAmount, false);
  PlayButtonClick();
  RpcController* rpc = Rpc();
  if (!IsLocPermissionGranted() || rpc == nullptr) {
    SetInteractable(BtnWithdrawAmount, true);
    return;
  }
  // A refused or lost reply gives the button back too.
  Invoke(kWithdrawWaitName, kWithdrawWait, [this] { SetInteractable(BtnWithdrawAmount, true); });
  // Both callbacks cancel the timer started above, so whichever comes first, reply, failure or
  // timeout, gives the button back.
  rpc->GetUserCoinBalance(
      [alive = engine::Ref<LobbyController>(this)](const UserCoinBalanceResModel&) {
        if (LobbyController* lobby = alive.Get()) {
          lobby->WithdrawBalanceArrived();
        }
      },
      [alive = engine::Ref<LobbyController>(this)] {
        if (LobbyController* lobby = alive.Get()) {
          lobby->CancelInvoke(kWithdrawWaitName);
          SetInteractable(lobby->BtnWithdrawAmount, true);
        }
      });
}

void LobbyController::WithdrawBalanceArrived() {
  // An old timer left running would switch the button on in the middle of a later request: press,
  // reply, press again, and the first press's timer would fire during the second wait.
  CancelInvoke(kWithdrawWaitName);
  SetInteractable(BtnWithdrawAmount, true);
  // The reply is not passed in; the stored IsKYC picks the wallet when true and the KYC dialog
  // when false.
  RunAction(StoredProfile().IsKYC ? money.OpenWallet : money.OpenKyc);
}

// Like IsGuestUser, this does more than answer: without the permission it opens the info dialog
// and returns false at once, without waiting for the player. The caller's action is not resumed
// after a grant.
bool LobbyController::IsLocPermissionGranted() {
  if (engine::device::LocationService::Current().IsPermissionGranted()) {
    return true;
  }
  if (ApplicationDialogManager* shared = ApplicationDialogManager::Instance.Get()) {
    shared->ShowInfoDialog(kLocationTitle, kLocationMessage, kLocationButton, [] {
      // The permission is read again at the press of the dialog's button, and the dialog closes
      // only if it has been granted by then.
      if (engine::device::LocationService::Current().IsPermissionGranted()) {
        if (ApplicationDialogManager* live = ApplicationDialogManager::Instance.Get()) {
          live->HideInfoDialog();
        }
      }
    });
  }
  return false;
}

void LobbyController::UpdateLocation() {
  // While the permission is still missing, this test opens the info dialog again; once it is
  // granted, the dialog and the loader are both removed.
  if (!IsLocPermissionGranted()) {
    return;
  }
  if (ApplicationDialogManager* shared = ApplicationDialogManager::Instance.Get()) {
    shared->HideInfoDialog();
  }
  dialogs::HideLoader();
}

// The panel and BtnOffOfflineGames, the button that closes it, are always switched together, so
// the closing button is never left active without its panel.
void LobbyController::SetActiveOfflineGamePanel(bool active) {
  SetActive(OfflineGamePanel, active);
  SetActive(BtnOffOfflineGames, active);
}

void LobbyController::OpenLink(const Text& link) const {
  const std::string address = link.value_or("");
  // An absent link and an empty one are treated alike: a warning in the log, and nothing is
  // opened.
  if (address.empty()) {
    engine::LogWarning("Lobby: no address for this link");
    return;
  }
  engine::device::UrlOpener::Current().Open(address);
}

}  // namespace ludo
