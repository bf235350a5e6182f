// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/LobbyLink.h"
#include "core/PreferenceManager.h"
#include "engine/device/LocationService.h"
#include "engine/device/PushMessaging.h"
#include "engine/device/UrlOpener.h"
#include "engine/testing/FakeLocationService.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyHome.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

using testing::ConnectionState;

// Builds the lobby screen on the shared RPC fixture and checks what it shows, which dialogs it
// opens and which calls it sends. The money, account and profile dialogs are replaced through
// LobbyLink by openers that push a name into opened_, so tests read that list instead of real
// dialogs. OpenLobby stores a profile and builds the screen, and LeaveLobby ends it. The RPC
// controller, its record of calls and the static settings outlive a lobby, so tests with several
// visits compare against counts taken earlier and clear opened_ themselves.
constexpr std::string_view kCanvas = "_LobbyCanvas";
constexpr std::string_view kLoader = "SharedDialogs/LoaderDialog";

// Most paths are relative to the lobby canvas; the shared dialogs lie outside it and are addressed
// without this helper.
std::string At(std::string_view path) {
  return std::string(kCanvas) + "/" + std::string(path);
}

// A registered player with a complete profile: mobile number and state, so nothing forces the editor.
std::string Profile(std::string_view extra = "") {
  // The extra text goes last and has to begin with a comma. It may repeat a key from above, and
  // the later value then wins: with ,"StateId":"0" the object holds StateId twice and the lobby
  // sees 0.
  return std::string(R"({"Guid":"guid-secret-4242","UserId":"7","UName":"Asha","Coins":12.5,)") +
         R"("userType":"Registered","MobNo":"9876543210","StateId":"12")" + std::string(extra) + "}";
}

class LobbyHomeTest : public testing::RpcControllerTest {
 protected:
  LobbyHomeTest() {
    // Makes an opener that records its name. The name is captured by value, so it outlasts this
    // constructor, but the opener also holds this and must not be called once the fixture is gone.
    const auto note = [this](std::string name) { return [this, name] { opened_.push_back(name); }; };
    // The builders have to be set before a lobby is built, as that is when they are called. They
    // copy note, which is a local of this constructor.
    LobbyLink::BuildMoneyDialogs = [note](engine::ui::RectTransform&) {
      MoneyOpeners openers;
      openers.OpenWallet = note("wallet");
      openers.OpenShop = note("shop");
      openers.OpenKyc = note("kyc");
      openers.OpenWithdrawHistory = note("history");
      openers.OpenGiftList = note("gifts");
      return openers;
    };
    LobbyLink::BuildAccountDialogs = [note](engine::ui::RectTransform&, const std::function<void()>&) {
      AccountOpeners openers;
      openers.OpenReferAndEarn = note("refer");
      openers.OpenSettings = note("settings");
      openers.OpenJackpot = note("spinner");
      return openers;
    };
    LobbyLink::BuildProfileDialogs = [note](engine::ui::RectTransform&, const ProfileLinks&) {
      ProfileOpeners openers;
      openers.OpenProfile = note("profile");
      openers.OpenProfileCompletion = note("completion");
      return openers;
    };
  }
  ~LobbyHomeTest() override {
    // The builders are static and their openers point into this fixture, so they are cleared
    // before it goes.
    LobbyLink::BuildMoneyDialogs = nullptr;
    LobbyLink::BuildAccountDialogs = nullptr;
    LobbyLink::BuildProfileDialogs = nullptr;
    engine::device::UrlOpener::Reset();
    engine::device::LocationService::Reset();
    // Tests here change these two static flags; they are set back so that the next test does not
    // inherit the change.
    Constant::IsFun = false;
    Constant::IsShowNotice = true;
  }

  // The managers up once with the hub in `state`, then "_Lobby" built afresh with the profile stored.
  LobbyController& OpenLobby(const std::string& profile = Profile(),
                             ConnectionState state = ConnectionState::Connected) {
    EXPECT_TRUE(PreferenceManager::SetUserProfile(profile));
    // The first call starts the RPC side in the wanted state. Later calls find the controller
    // still alive and change the hub's state if it differs, so SentCalls keeps growing across
    // lobbies.
    if (RpcController::Instance.Get() == nullptr) {
      StartRpc(state);
    } else if (Hub().State() != state) {
      Hub().SetState(state);
    }
    harness_.LoadScreen(Constant::SCENE_LOBBY);
    harness_.Frames(1);
    // The loaded screen gets a frame before the builder fills it, and the second frame lets the
    // lobby's first requests go out.
    LobbyHome::Builder(settings_)(harness_.App());
    harness_.Frames(1);
    // The gift list's data loader waits for a reply no test gives.
    HideLoaders();
    // The reference belongs to this lobby; a test that opens another has to take the new one.
    return *harness_.Find(kCanvas)->GetComponent<LobbyController>();
  }

  // Back to the empty "_Login", which ends the lobby.
  void LeaveLobby() {
    harness_.LoadScreen(Constant::SCENE_LOGIN);
    harness_.Frames(1);
  }

  // The names of the grid's shown tiles, in their order.
  std::vector<std::string> ShownTiles() {
    std::vector<std::string> names;
    engine::Object& grid = *harness_.Find(At("PlayButtons"));
    // Child order is the order of the tiles in the grid, so this list proves both the ordering and
    // the switching off.
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
      if (grid.Child(i).ActiveSelf()) {
        names.push_back(grid.Child(i).Name());
      }
    }
    return names;
  }

  // Names in the order the openers were called, kept across lobbies until a test clears it.
  std::vector<std::string> opened_;
  // Records the addresses the lobby asks to open, so that nothing leaves the test.
  engine::testing::RecordingUrlOpener& urls_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(LobbyHomeTest, TheServersLayoutOrdersAndSwitchesThePlayTiles) {
  struct Case {
    const char* name;
    std::string lobbyGames;
    std::vector<std::string> tiles;
  };
  const std::string allOn =
      R"("IsClassicActive":true,"IsOfflineActive":true,"IsClassicFixTimeActive":true,"IsTournamentActive":true)";
  // A number is a position among all the grid's children. In the first case Quick is 4, so
  // BtnPlayOneGoti comes fifth, behind BtnPlayPrivateGame, which has no number and is left in
  // position 3. With all zeros the four tiles come out in the reverse of the screen's own order,
  // as a tile put at the front pushes back those put there before it.
  const Case cases[] = {
      // Pass and Play stands in the offline panel, so its number orders it there, not among the tiles.
      {"the order numbers",
       R"({"ClassicFixTime":0,"Tournament":1,"Classic":2,"Offline":3,"Quick":4,"IsQuickActive":true,)" +
           allOn + "}",
       {"BtnPlayTimer", "BtnPlayTournament", "BtnPlayOnlineGame", "BtnPlayPrivateGame", "BtnPlayOneGoti",
        "BtnOfflineGames"}},
      {"classic first, one goti off",
       R"({"Classic":0,"Quick":1,"ClassicFixTime":2,"Tournament":3,"Offline":4,"IsQuickActive":false,)" +
           allOn + "}",
       {"BtnPlayOnlineGame", "BtnPlayTimer", "BtnPlayTournament", "BtnPlayPrivateGame", "BtnOfflineGames"}},
      {"all zeros",
       R"({"Classic":0,"Quick":0,"ClassicFixTime":0,"Tournament":0,"Offline":0,"IsQuickActive":true,)" +
           allOn + "}",
       {"BtnPlayOneGoti", "BtnPlayOnlineGame", "BtnPlayTournament", "BtnPlayTimer", "BtnPlayPrivateGame",
        "BtnOfflineGames"}},
      {"no layout: the screen's own",
       "",
       {"BtnPlayTimer", "BtnPlayTournament", "BtnPlayOnlineGame", "BtnPlayOneGoti", "BtnPlayPrivateGame",
        "BtnOfflineGames"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a layout the whole LobbyGames key is left out, not sent as an empty value.
    const std::string games =
        std::string(c.lobbyGames).empty() ? "" : R"(,"LobbyGames":)" + std::string(c.lobbyGames);
    OpenLobby(Profile(games));
    EXPECT_EQ(ShownTiles(), c.tiles);
    EXPECT_EQ(harness_.TextOf(At("Strip/TxtUsername")), "Asha") << "the activation ran on";
    LeaveLobby();
  }
}

TEST_F(LobbyHomeTest, TheOnlineButtonsPassTheirGuardsInOrder) {
  struct Case {
    const char* name;
    bool reachable;
    const char* userType;
    bool handheld;
    const char* toast;
    bool alert;
    bool opens;
  };
  // The first row is a guest as well as offline, yet expects the toast and no alert, which pins
  // the network check before the guest check. The other failing rows pass the network check and
  // trip one guard each.
  const Case cases[] = {
      {"no network", false, "Guest", true, "Please check internet connection!", false, false},
      {"a guest", true, "Guest", true, "", true, false},
      {"not handheld", true, "Registered", false, "Online game can only be played on handheld device!", false,
       false},
      {"all passed", true, "Registered", true, "", false, true},
  };
  const std::pair<const char*, const char*> buttons[] = {
      {"PlayButtons/BtnPlayOnlineGame", "OnlineGameSettingsDialog"},
      {"PlayButtons/BtnPlayTimer", "OnlineGameSettingsDialog"},
      {"PlayButtons/BtnPlayOneGoti", "OnlineGameSettingsDialog"},
      {"PlayButtons/BtnPlayPrivateGame", "PrivateGameSettingsDialog"}};
  for (const Case& c : cases) {
    for (const auto& [button, dialog] : buttons) {
      SCOPED_TRACE(std::string(c.name) + " " + button);
      settings_.IsHandheldDevice = c.handheld;
      // The network counts as reachable while the lobby opens and is switched to the case's value
      // afterwards, so the loss is met by the tap and not by the opening.
      reachable_ = true;
      OpenLobby(Profile(R"(,"userType":")" + std::string(c.userType) + R"(")"));
      reachable_ = c.reachable;
      // Toasts counts up over the whole test, and the same text recurs for four buttons, so the
      // check is for one more than before.
      const long toasts = std::string(c.toast).empty() ? 0 : Toasts(c.toast);
      harness_.Tap(At(button));
      harness_.Seconds(0.5);
      if (!std::string(c.toast).empty()) {
        EXPECT_EQ(Toasts(c.toast), toasts + 1);
      }
      EXPECT_EQ(harness_.IsActive("SharedDialogs/ConfirmationDialog"), c.alert);
      if (c.alert) {
        EXPECT_EQ(harness_.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtTitle"), "Alert");
        // The confirmation dialog is shared and not part of the lobby, so it is hidden here or the
        // next round could find it still active.
        ApplicationDialogManager::Instance.Get()->HideConfirmationDialog();
      }
      EXPECT_EQ(harness_.IsActive(At(dialog)), c.opens);
      LeaveLobby();
    }
  }
}

TEST_F(LobbyHomeTest, TheStripShowsTheShortenedNameThePlainCoinsAndForcesAnIncompleteProfile) {
  // The 13 characters of the name are cut to the first ten, the space included, followed by three
  // dots. The coins are shown without grouping, as 1250.5.
  OpenLobby(Profile(R"(,"UName":"Abhimanyu Raj","Coins":1250.5)"));
  EXPECT_EQ(harness_.TextOf(At("Strip/TxtUsername")), "Abhimanyu ...");
  EXPECT_EQ(harness_.TextOf(At("Strip/Coins/TxtCoins")), "1250.5");
  EXPECT_TRUE(opened_.empty());

  struct Case {
    const char* extra;
    bool fun;
    bool forced;
  };
  // An empty mobile number, or a state that is 0 or empty, opens the completion dialog. The last
  // row repeats state 0 with IsFun set, and there nothing is forced.
  const Case cases[] = {{R"(,"MobNo":"")", false, true},
                        {R"(,"StateId":"0")", false, true},
                        {R"(,"StateId":"")", false, true},
                        {R"(,"StateId":"0")", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    opened_.clear();
    Constant::IsFun = c.fun;
    // A lobby is still open from the lines above or from the round before. IsFun is set ahead of
    // the new one because the profile is checked while the lobby opens.
    LeaveLobby();
    OpenLobby(Profile(c.extra));
    EXPECT_EQ(opened_ == std::vector<std::string>{"completion"}, c.forced);
  }
}

TEST_F(LobbyHomeTest, TheCountsAreAskedAfterOneSecondThenEveryFifteenAndNotAfterLeaving) {
  OpenLobby();
  const auto counts = [this] { return SentCount(RPC::GET_ONLINE_PLAYERS); };
  // The clock reads about 0.9, 1.1, 16.1 and 31.1 seconds at the four checks, while the requests
  // fall due at about 1, 16 and 31.
  harness_.Seconds(0.9);
  EXPECT_EQ(counts(), 0);
  harness_.Seconds(0.2);
  EXPECT_EQ(counts(), 1);
  harness_.Seconds(15);
  EXPECT_EQ(counts(), 2);
  harness_.Seconds(15);
  EXPECT_EQ(counts(), 3);
  // The counts come as strings, one key to a tile: Classic feeds BtnPlayOnlineGame and
  // ClassicFixTime feeds BtnPlayTimer.
  Reply(RPC::GET_ONLINE_PLAYERS, true,
        R"({"Classic":"120","OneGoti":"8","Tourney":"40","ClassicFixTime":"3"})");
  EXPECT_EQ(harness_.TextOf(At("PlayButtons/BtnPlayOnlineGame/TxtPlayers")), "Players: 120");
  EXPECT_EQ(harness_.TextOf(At("PlayButtons/BtnPlayOneGoti/TxtPlayers")), "Players: 8");
  EXPECT_EQ(harness_.TextOf(At("PlayButtons/BtnPlayTournament/TxtPlayers")), "Players: 40");
  EXPECT_EQ(harness_.TextOf(At("PlayButtons/BtnPlayTimer/TxtPlayers")), "Players: 3");

  LeaveLobby();
  // Forty seconds would bring at least two more requests if the timer outlived the lobby.
  harness_.Seconds(40);
  EXPECT_EQ(counts(), 3);
}

TEST_F(LobbyHomeTest, WithTheHubConnectedTheNoticeGiftsAndProfileAreAskedOnlyThen) {
  OpenLobby(Profile(), ConnectionState::Connected);
  EXPECT_EQ(SentCount(RPC::GET_NOTICE), 1) << "on the frame after the activation";
  EXPECT_EQ(SentCount(RPC::GIFT_LIST), 1);
  EXPECT_EQ(SentCount(RPC::GET_PROFILE), 1);
  Reply(RPC::GET_NOTICE, true, R"({"Msg":"Diwali tables tonight"})");

  LeaveLobby();
  // The calls of the first lobby are still in the record, so the second is judged by whether the
  // record grows.
  const std::size_t before = SentCalls().size();
  OpenLobby(Profile(), ConnectionState::Reconnecting);
  // The requests go out on the frame after the activation, so one more frame is run before
  // concluding that none were sent.
  harness_.Frames(1);
  EXPECT_EQ(SentCalls().size(), before) << "nothing while the hub is not connected";
}

TEST_F(LobbyHomeTest, TheNoticeButtonHidesTheBadgeForTheDayAndAsksForTheNotice) {
  OpenLobby();
  ASSERT_TRUE(harness_.IsActive(At("Strip/BtnNotice/NoticeNotificationCounter")));
  // Opening the lobby has already asked for the notice once, so the tap is measured against this
  // count.
  const long notices = SentCount(RPC::GET_NOTICE);
  // Set to false first, so that finding it true afterwards proves the tap did it.
  Constant::IsShowNotice = false;
  harness_.Tap(At("Strip/BtnNotice"));
  harness_.Frames(1);
  EXPECT_FALSE(harness_.IsActive(At("Strip/BtnNotice/NoticeNotificationCounter")));
  EXPECT_TRUE(Constant::IsShowNotice);
  EXPECT_EQ(SentCount(RPC::GET_NOTICE), notices + 1);
  // A newly built lobby still hides the badge, so the day of the tap must be kept outside the
  // screen.
  LeaveLobby();
  OpenLobby();
  EXPECT_FALSE(harness_.IsActive(At("Strip/BtnNotice/NoticeNotificationCounter"))) << "the same local day";
}

TEST_F(LobbyHomeTest, OnlyARegisteredPlayerIsConnectedWhenTheHubComesUp) {
  struct Case {
    const char* userType;
    std::vector<std::string> sent;
  };
  const Case cases[] = {{"Registered", {"ConnectUser"}}, {"Guest", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userType);
    // The lobby opens with the hub down, so that the later switch to Connected is a real change of
    // state.
    OpenLobby(Profile(R"(,"userType":")" + std::string(c.userType) + R"(")"), ConnectionState::Reconnecting);
    const std::size_t before = SentMethods().size();
    Hub().SetState(ConnectionState::Connected);
    harness_.Frames(1);
    std::vector<std::string> connects;
    const std::vector<std::string> methods = SentMethods();
    for (std::size_t i = before; i < methods.size(); ++i) {
      // Other calls may go out when the hub comes up; they are passed over, and the test judges
      // ConnectUser alone.
      if (methods[i] == "ConnectUser") {
        connects.push_back(methods[i]);
      }
    }
    EXPECT_EQ(connects, c.sent);
    LeaveLobby();
  }
}

TEST_F(LobbyHomeTest, ALostNetworkShowsConnectingAndTheToastButNotInOfflineMode) {
  OpenLobby();
  const long toasts = Toasts(LobbyController::kNoInternet);
  SignalRConnection::InternetStateChange.Raise(InternetState::Disconnect);
  EXPECT_TRUE(LoaderShows("Connecting"));
  // At least one more toast is asked for, not an exact number.
  EXPECT_GT(Toasts(LobbyController::kNoInternet), toasts);
  // The loader from the first raise is hidden, otherwise the last check could not tell whether the
  // second raise showed one.
  HideLoader();
  ApplicationManager::SetOfflineMode(true);
  SignalRConnection::InternetStateChange.Raise(InternetState::Disconnect);
  EXPECT_FALSE(harness_.IsActive(kLoader));
}

TEST_F(LobbyHomeTest, WithdrawOpensTheWalletOrKycByVerificationAndComesBackAfterARefusal) {
  struct Case {
    const char* name;
    const char* extra;
    bool status;
    std::vector<std::string> opened;
  };
  // A profile without IsKYC counts as not verified. The refused case is verified, so the refusal
  // alone keeps the wallet shut.
  const Case cases[] = {{"verified", R"(,"IsKYC":true)", true, {"wallet"}},
                        {"not verified", "", true, {"kyc"}},
                        {"refused", R"(,"IsKYC":true)", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened_.clear();
    LobbyController& lobby = OpenLobby(Profile(c.extra));
    const long balances = SentCount(RPC::GET_USER_COIN_BALANCE);
    harness_.Tap(At("Bar/BtnWithdrawAmount"));
    // The button is locked from the tap until the reply, so a second tap cannot ask for the
    // balance twice. The reply unlocks it even when it is a refusal.
    EXPECT_FALSE(lobby.BtnWithdrawAmount.Get()->Interactable());
    EXPECT_EQ(SentCount(RPC::GET_USER_COIN_BALANCE), balances + 1);
    Reply(RPC::GET_USER_COIN_BALANCE, c.status, R"({"Coins":40})", "Try later");
    EXPECT_TRUE(lobby.BtnWithdrawAmount.Get()->Interactable());
    EXPECT_EQ(opened_, c.opened);
    LeaveLobby();
  }
}

TEST_F(LobbyHomeTest, AWithdrawWhoseReplyNeverComesIsUsableAgainAfterTenSeconds) {
  LobbyController& lobby = OpenLobby();
  harness_.Tap(At("Bar/BtnWithdrawAmount"));
  // No reply is fed, so the timeout alone can unlock the button: still locked at 9.9 seconds,
  // usable at 10.1.
  harness_.Seconds(9.9);
  EXPECT_FALSE(lobby.BtnWithdrawAmount.Get()->Interactable());
  harness_.Seconds(0.2);
  EXPECT_TRUE(lobby.BtnWithdrawAmount.Get()->Interactable());
}

TEST_F(LobbyHomeTest, WithoutTheLocationPermissionWithdrawAndKycWarnAndStayUsable) {
  // Installed before the lobby opens; the fixture's destructor resets the service.
  auto& location =
      engine::device::LocationService::Install(std::make_unique<engine::testing::FakeLocationService>());
  location.permissionGranted = false;
  LobbyController& lobby = OpenLobby();
  for (const char* button : {"Bar/BtnWithdrawAmount", "Bar/BtnKyc"}) {
    SCOPED_TRACE(button);
    harness_.Tap(At(button));
    harness_.Seconds(0.5);
    EXPECT_TRUE(harness_.IsActive("SharedDialogs/InfoDialog"));
    EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtTitle"), "Warning");
    ApplicationDialogManager::Instance.Get()->HideInfoDialog();
    // The warning gets time to go, so that the second button is tapped with no dialog showing and
    // has to raise its own.
    harness_.Seconds(0.5);
  }
  EXPECT_TRUE(lobby.BtnWithdrawAmount.Get()->Interactable());
  // With no balance request sent, the permission must be checked before the call and not after its
  // reply.
  EXPECT_EQ(SentCount(RPC::GET_USER_COIN_BALANCE), 0);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(LobbyHomeTest, BackFromTheBackgroundWithAPaymentPendingTheCoinsAreReadAgain) {
  OpenLobby();
  ASSERT_EQ(harness_.TextOf(At("Strip/Coins/TxtCoins")), "12.5");
  // The status is kept as text, and "true" marks a payment as pending.
  PreferenceManager::SetLastPaymentStatus("true");
  harness_.App().SetPaused(true);
  // The stored profile changes while the application is paused. No reply is fed, so the new label
  // has to come from the stored coins when it resumes.
  PreferenceManager::UpdateUserProfile({.Coins = "112.5"});
  harness_.App().SetPaused(false);
  EXPECT_EQ(harness_.TextOf(At("Strip/Coins/TxtCoins")), "112.5");
  PreferenceManager::SetLastPaymentStatus("false");
  // The second half goes through focus instead of pause. With no payment pending the stored 5 is
  // not read, and the label keeps 112.5.
  harness_.App().SetFocused(false);
  PreferenceManager::UpdateUserProfile({.Coins = "5"});
  harness_.App().SetFocused(true);
  EXPECT_EQ(harness_.TextOf(At("Strip/Coins/TxtCoins")), "112.5") << "no payment pending";
}

TEST_F(LobbyHomeTest, AddCoinActsOnlyWhileTheShopIsActive) {
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active);
    opened_.clear();
    // Stored before the lobby is opened, so the screen finds the shop's state already set.
    PreferenceManager::SetContactUsData(std::string(R"({"IsActive":)") + (active ? "true" : "false") + "}");
    OpenLobby();
    // Sounds recorded earlier, including those of an earlier round, are left out by comparing with
    // this size.
    const long clicks = audio_.Record().size();
    harness_.Tap(At("Strip/Coins/BtnAddCoin"));
    EXPECT_EQ(opened_, active ? std::vector<std::string>{"shop"} : std::vector<std::string>{});
    EXPECT_EQ(static_cast<long>(audio_.Record().size()) > clicks, active) << "no sound when nothing opens";
    LeaveLobby();
  }
}

TEST_F(LobbyHomeTest, APushTokenIsStoredAndSentUnlessEmpty) {
  OpenLobby();
  engine::device::PushMessaging::TokenReceived.Raise("token-1");
  EXPECT_EQ(PreferenceManager::GetFcmToken(), "token-1");
  EXPECT_EQ(SentCount(RPC::UPDATE_FCM_TOKEN), 1);
  // An empty token still replaces the stored one but is not sent, so the count stays at 1.
  engine::device::PushMessaging::TokenReceived.Raise("");
  EXPECT_EQ(PreferenceManager::GetFcmToken(), "");
  EXPECT_EQ(SentCount(RPC::UPDATE_FCM_TOKEN), 1);
  LeaveLobby();
  // The event is static and can be raised without a lobby. The store still holds the empty token,
  // which shows that the lobby stopped listening when it ended.
  engine::device::PushMessaging::TokenReceived.Raise("token-2");
  EXPECT_EQ(PreferenceManager::GetFcmToken(), "") << "no lobby, no listener";
}

TEST_F(LobbyHomeTest, TheAccountButtonsAndLinksOpenWhatTheyName) {
  PreferenceManager::SetContactUsData(
      R"({"IsActive":true,"WhatsApp":"https://chat.example/91","YouTube":"https://video.example/c","Telegram":"https://send.example/t","Instagram":"https://photo.example/i"})");
  OpenLobby(Profile(R"(,"IsKYC":true)"));
  // The second name of a pair is the one given to note in the constructor, so a match proves that
  // the button is wired to that opener.
  const std::pair<const char*, const char*> buttons[] = {
      {"Strip/BtnProfile", "profile"}, {"Strip/BtnSettings", "settings"},     {"Bar/BtnShare", "refer"},
      {"Bar/BtnSpinner", "spinner"},   {"Bar/BtnWithdrawHistory", "history"}, {"Bar/BtnKyc", "kyc"},
      {"Bar/BtnGifts", "gifts"}};
  for (const auto& [button, name] : buttons) {
    SCOPED_TRACE(button);
    opened_.clear();
    harness_.Tap(At(button));
    EXPECT_EQ(opened_, std::vector<std::string>{name});
  }
  for (const char* link :
       {"Social/BtnWhatsapp", "Social/BtnYoutube", "Social/BtnTelegram", "Social/BtnInstagram"}) {
    harness_.Tap(At(link));
  }
  // The opener's record is not cleared between taps, so one comparison covers all four links and
  // their order.
  EXPECT_EQ(urls_.Opened(), (std::vector<std::string>{"https://chat.example/91", "https://video.example/c",
                                                      "https://send.example/t", "https://photo.example/i"}));
  // The offline panel and the dialog behind it are built by the lobby itself, so they are checked
  // by their active flags and not through opened_.
  harness_.Tap(At("PlayButtons/BtnOfflineGames"));
  EXPECT_TRUE(harness_.IsActive(At("OfflineGamePanel")));
  harness_.Tap(At("OfflineGamePanel/MainPanel/BtnPlayVsComputerGame"));
  // Half a second covers the change from the panel to the settings dialog.
  harness_.Seconds(0.5);
  EXPECT_FALSE(harness_.IsActive(At("OfflineGamePanel")));
  EXPECT_TRUE(harness_.IsActive(At("PlayVsComputerGameSettingsDialog")));
}

}  // namespace
}  // namespace ludo
