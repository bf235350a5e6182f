// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/Storage.h"
#include "engine/testing/EventRecorder.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

using Strings = std::vector<std::string>;

// Gives -1 when no profile is stored, so a lost profile fails each balance check below instead of
// passing for an account with zero coins.
double StoredCoins() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  return profile ? profile->Coins : -1;
}

// Replies whose whole effect is what the slots and events heard and whether a toast showed.
struct ReplyCase {
  // Handed over exactly as written. The rows "getstatelist" and "GetStateList" end in the same
  // slot, so the case of a method name must not matter.
  std::string_view method;
  bool status;
  std::string_view data;
  // An empty message switches the toast check off for the row, because there is no text to count
  // toasts by.
  std::string_view message;
  // The exact entries expected in heard_, in order. An entry is the slot or event name, in many
  // rows followed by a colon and a value: two states give "OnResponseGetStateList:2". An empty
  // list means that nothing may be heard.
  Strings heard;
  // Read only for rows with a message. False beside a message is a real expectation: that text
  // must not be shown, as for "updatefcmtoken" with "ignored".
  bool toast;
};

// The rows run one after another on a single controller with one stored profile, so each row has
// to reset or measure against what earlier rows left behind.
TEST_F(RpcControllerTest, RepliesReachTheirSlotsAndEventsOrShowTheServersMessage) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  // Failure is not handled alike for all methods, so a new row needs its own look. A failed
  // "getstatelist" shows a toast and calls no slot, a failed "getonlinegamebetlist" shows a toast
  // and still calls its slot with an empty list, and a failed "mobileregistration" hands status
  // and message to the slot with no toast. Data of the wrong shape, such as an object where a list
  // belongs, reaches no slot.
  const std::vector<ReplyCase> cases = {
      {"getstatelist",
       true,
       R"([{"Id":"1","Name":"Goa"},{"Id":"2","Name":"Assam"}])",
       "",
       {"OnResponseGetStateList:2"},
       false},
      {"GetStateList", true, "[]", "", {"OnResponseGetStateList:0"}, false},
      {"getstatelist", false, "null", "no states", {}, true},
      {"getstatelist", true, R"({"not":"a list"})", "", {}, false},
      {"notice", true, R"({"Msg":"hello"})", "", {"OnResponseNoticeData:hello"}, false},
      {"getheadlines", true, R"([{"Headlines":"a"}])", "", {"OnResponseGetHeadlines:1"}, false},
      {"leaderboardrules", true, R"({"Msg":"r"})", "", {"OnResponseGetLeaderboardRules"}, false},
      {"getleaderboardlist", true, R"({"Img":"i"})", "", {"OnResponseGetLeaderboardList"}, false},
      {"getleaderboardlistprevious",
       true,
       R"([{},{}])",
       "",
       {"OnResponseGetLeaderboardPrevMonthData:2"},
       false},
      {"getwinleaderboardlist", true, R"({"Type":"Daily"})", "", {"OnResponseGetLeaderboardWinList"}, false},
      {"shopplanlistnew", true, R"({"PlanList":[]})", "", {"OnResponseGetShopPlan"}, false},
      {"checkforupdate", true, R"({"IsForcefulUpdate":true})", "", {"OnResponseUpdateApp"}, false},
      {"withdrawallist", true, R"([{"Id":1}])", "", {"OnResponseWithdrawlList:1"}, false},
      {"withdrawcancel", true, R"({"Id":1})", "", {"OnResponseCancelWithdraw"}, false},
      {"getwithdrawotp", true, R"({"Otp":"1"})", "", {"OnResGetWithdrawOtp"}, false},
      {"getotp", true, R"({"Otp":"1"})", "", {"OnResponseGetOtp"}, false},
      {"getpvttable", true, R"({"TblId":"AB"})", "", {"OnResponseGetPrivateGameInfo"}, false},
      {"createpvttable", true, R"({"TblId":"AB"})", "", {"OnResponseCreatePvtTable"}, false},
      {"joinpvttable", true, "{}", "", {"OnResponseJoinPvtTable"}, false},
      {"joinpvttable", false, "null", "full", {}, true},
      {"getonlinegamebetlist", true, R"([{"BetId":"1"}])", "", {"OnResponseGetOnlineGameBetlist:1"}, false},
      {"getonlinegamebetlist", false, "null", "no bets", {"OnResponseGetOnlineGameBetlist:0"}, true},
      {"upitransinfo", true, R"({"Url":"upi://pay"})", "", {"OnResponseUPITransectionInfo:upi://pay"}, false},
      {"upitransinfo", false, "null", "no upi", {"OnResponseUPITransectionInfo:"}, true},
      {"mobileregistration", false, "null", "bad otp", {"OnResMobileRegistration:False:bad otp"}, false},
      {"mobileverification", true, "null", "verified", {"OnResMobileVerification:True:verified"}, false},
      {"applycoupon", false, "null", "expired", {"OnResApplyCoupon:False:expired"}, false},
      {"validatereferral", true, "null", "ok", {"OnResponseValidateReferral:True:ok"}, false},
      {"getonlineplayers", true, R"({"Classic":"12"})", "", {"EventGetOnlinePlayers:12"}, false},
      {"getonlineplayers", false, "null", "down", {}, true},
      {"getjackpotclaimtime", true, "{}", "", {"EventJackpotClaimTime"}, false},
      {"claimjackpot", true, R"({"Coin":5})", "", {"EventClaimJackpot"}, false},
      {"addmoney",
       true,
       R"({"PaymentUrl":"https://pay.example/p"})",
       "",
       {"OnResPaymentUrl:https://pay.example/p"},
       false},
      {"getgamewindetails", true, "null", "", {"OnResponseGetGameWinDetails:0"}, false},
      {"getmygames", true, R"([{"GameId":"g"}])", "", {"OnResponseGetMyGames:1"}, false},
      {"getmygames", false, "null", "later", {}, true},
      {"retrievepin", true, R"({"Pin":"1111"})", "sent by sms", {"OnResponseRetrievePin"}, true},
      {"updatefcmtoken", true, "null", "ignored", {}, false},
      {"getgameinfo", false, "null", "ignored", {}, false},
  };
  for (const ReplyCase& c : cases) {
    heard_.clear();
    // The count keeps growing through the test, so it is taken before the reply and only the
    // difference is judged. Without this, the second row that uses the text "ignored" would depend
    // on the first.
    const long toasts = c.message.empty() ? 0 : Toasts(c.message);
    Reply(c.method, c.status, c.data, c.message);
    // A non-fatal check, so one failing row does not hide the rows after it. The method and status
    // are printed because the line number is the same for all of them.
    EXPECT_EQ(heard_, c.heard) << c.method << " " << c.status;
    if (!c.message.empty()) {
      EXPECT_EQ(Toasts(c.message) - toasts, c.toast ? 1 : 0) << c.method << " " << c.status;
    }
  }
}

// Goes through three request builders and answers each with its own method name, covering a
// refused reply, a reply with its name in capitals and a refused reply without a message.
TEST_F(RpcControllerTest, EachReplyHidesTheLoaderItsBuilderShowed) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  rpc.GetMyGames({});
  // Proves that the loader was up first. Otherwise the check after the reply would also pass if
  // nothing had ever been shown.
  ASSERT_TRUE(DataLoaderShows());
  Reply("getmygames", false, "null", "x");
  EXPECT_FALSE(DataLoaderShows());

  rpc.GetWithdrawOtp({});
  // Opens the data loader by hand, so that it is up when the reply comes, whatever the builder
  // itself showed. The one reply must then leave neither the data loader nor the loader dialog
  // active.
  ApplicationDialogManager::Instance.Get()->ShowDataLoader();
  Reply("GETWITHDRAWOTP", true, "{}");
  EXPECT_FALSE(DataLoaderShows());
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));

  rpc.RegisterUser({}, {});
  ASSERT_TRUE(LoaderShows("Registering User"));
  // The message is empty here, so closing the loader must not depend on having something to tell
  // the player.
  Reply("registeruser", false, "null", "");
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
}

// A method made of spaces counts as missing, just like an empty one. Each of the two replies
// writes one log line, hence the count of two.
TEST_F(RpcControllerTest, ARepliesWithoutAMethodAreLoggedAndDropped) {
  StartRpc();
  Reply("", true);
  Reply("   ", true);
  EXPECT_EQ(LogLinesWith("Something went wrong please check RPC response data"), 2);
}

// Method and message come from the server, so the log line must stay a single line of bounded
// length whatever they contain.
TEST_F(RpcControllerTest, TheServersMethodAndMessageAreLoggedOnOneLineAndCut) {
  StartRpc();
  // 1 << 20 is 1048576, the byte count that the shortened log line has to report.
  const std::string huge(1 << 20, 'm');
  Reply("getprofile\n[error] forged", true, "null", huge);
  // Stops the test here if nothing was logged, since back() on an empty list is undefined.
  ASSERT_FALSE(log_.Lines().empty());
  const std::string& line = log_.Lines().back().text;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "a line break from the server starts no line";
  // The raw string holds a backslash followed by the letter n, not a line break: the log must show
  // the break in escaped form and keep the text around it.
  EXPECT_NE(line.find(R"(RpcResponse::[getprofile\n[error] forged])"), std::string::npos) << line;
  EXPECT_NE(line.find("... (1048576 bytes)"), std::string::npos);
  EXPECT_LT(line.size(), 1000u);
}

// Three methods carry a new balance. Each one stores it and raises EventWithdrawAmount first; two
// of them then raise an event of their own that takes the reply's message.
TEST_F(RpcControllerTest, MoneyRepliesStoreTheCoinsAndRaiseTheirEvents) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("withdrawamountguid", true, R"({"Coins":40,"TdsAmt":2.5})", "requested");
  // The coins arrive as the whole number 40 and are heard as "40.0", followed by the deducted 2.5
  // and the message.
  EXPECT_EQ(heard_, (Strings{"EventWithdrawAmount", "EventWithdrawRequestResponse:40.0:2.5:requested"}));
  EXPECT_EQ(StoredCoins(), 40);

  heard_.clear();
  Reply("claimwelcomebonus", true, R"({"Coins":55})");
  EXPECT_EQ(heard_, Strings{"EventWithdrawAmount"});
  EXPECT_EQ(StoredCoins(), 55);

  heard_.clear();
  Reply("convertamount", true, R"({"Coins":30,"WinCoin":5})", "converted");
  EXPECT_EQ(heard_, (Strings{"EventWithdrawAmount", "EventConvertRequestResponse:converted"}));
  EXPECT_EQ(StoredCoins(), 30);
  EXPECT_EQ(PreferenceManager::GetUserProfile()->WinCoin, 5);
  // The message of a successful conversion travels in the event alone, so a toast would show it a
  // second time.
  EXPECT_EQ(Toasts("converted"), 0);
}

// The counterpart of the successful conversion: a refusal puts the server's message into a dialog
// that the player has to confirm, and again shows no toast.
TEST_F(RpcControllerTest, AFailedConversionShowsTheMessageDialogAndNoToast) {
  StoreProfile();
  StartRpc();
  Reply("convertamount", false, "null", "Minimum is 10");
  // The dialog is looked up after one frame has run, not straight after the reply.
  harness_.Frames(1);
  ASSERT_TRUE(harness_.IsActive("SharedDialogs/InfoDialog"));
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtTitle"), "Message");
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtMessage"), "Minimum is 10");
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/BtnAction"), "Ok");
  EXPECT_EQ(Toasts("Minimum is 10"), 0);
  harness_.Tap("SharedDialogs/InfoDialog/MainPanel/BtnAction");
  // Lets a second pass after the tap before the dialog is expected to be gone.
  harness_.Seconds(1);
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/InfoDialog"));
}

// Two balance replies in a row: the first is the player's own first payment, the second is not.
// Both store the balance, but only the first may reach analytics.
TEST_F(RpcControllerTest, TheCoinBalanceSendsThePurchaseEventsOnlyForItsOwnPayments) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("getusercoinbalanceguid", true,
        R"({"Coins":99.5,"IsAddedBySelf":true,"PaymentCount":1,"CoinsPurchased":100})");
  EXPECT_EQ(heard_, (Strings{"OnResponseGetUserCoinBalance:99.5", "EventUpdateCoinAfterPurchase:99.5"}));
  EXPECT_EQ(StoredCoins(), 99.5);
  // The middle name is built from CoinsPurchased, so 100 gives "add_amount_100". "first_payment"
  // goes with a PaymentCount of 1. The check is fatal because the first event is read by index
  // next.
  ASSERT_EQ(analytics_.Names(), (Strings{"purchase", "add_amount_100", "first_payment"}));
  const auto& purchase = analytics_.Events()[0].parameters;
  ASSERT_EQ(purchase.size(), 2u);
  EXPECT_EQ(purchase[0].name + "=" + purchase[0].value, "Currency=INR");
  EXPECT_EQ(purchase[1].name + "=" + purchase[1].value, "Value=100");

  Reply("getusercoinbalanceguid", true, R"({"Coins":80,"IsAddedBySelf":false,"PaymentCount":2})");
  // The recorded events are not cleared in between, so three is still the total from the first
  // reply.
  EXPECT_EQ(analytics_.Names().size(), 3u) << "a second payment sends nothing";
  EXPECT_EQ(StoredCoins(), 80);
}

// The same reply is sent twice, and the only change in between is the subscription, so that alone
// decides whether the 500 coins are stored.
TEST_F(RpcControllerTest, AGiftClaimStoresTheCoinsOnlyForASubscribedScreenAndAlwaysShowsTheMessage) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Reply("withdrawalrequest", true, R"({"Coins":500})", "Gift claimed");
  EXPECT_EQ(Toasts("Gift claimed"), 1);
  // 12.5 is the balance the stored profile started with: without a subscriber it stays untouched,
  // although the message was shown.
  EXPECT_EQ(StoredCoins(), 12.5);

  // Subscribes to the gift event for the rest of the test, standing in for an open screen.
  engine::testing::EventRecorder<const UserCoinBalanceResModel&> claims(rpc.EventDelegateClaimGiftRes);
  Reply("withdrawalrequest", true, R"({"Coins":500})", "Gift claimed");
  EXPECT_EQ(claims.Count(), 1u);
  EXPECT_EQ(StoredCoins(), 500);
  // Two in total, one toast for each reply, with or without a subscriber.
  EXPECT_EQ(Toasts("Gift claimed"), 2);
}

// One method with two outcomes, chosen by IsActive. The lobby is loaded first so that the later
// move to the login screen can be seen.
TEST_F(RpcControllerTest, TheProfileReplyStoresAnActiveProfileAndSignsAnInactiveOneOut) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  Reply("getprofile", true, R"({"UserId":"7","UName":"Asha K","IsActive":true,"userType":"Guest"})");
  EXPECT_EQ(heard_, (Strings{"EventUserProfileUpdated", "OnResponseGetUserData"}));
  EXPECT_EQ(PreferenceManager::GetUserProfile()->UName, "Asha K");
  // The reply says "Guest", yet the stored profile must be Registered: the user type is not taken
  // over from the server.
  EXPECT_EQ(PreferenceManager::GetUserProfile()->userType, UserType::Registered);

  heard_.clear();
  Reply("getprofile", true, R"({"UserId":"7","IsActive":false})", "Account blocked");
  harness_.Frames(1);
  // An inactive profile must not be announced to listeners, since the stored one is removed in the
  // same step.
  EXPECT_TRUE(heard_.empty());
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_EQ(Toasts("Account blocked"), 1);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOGIN);
}

// The ignored case has to run first, because the sign-out that takes effect deletes the profile
// and login the first half relies on.
TEST_F(RpcControllerTest, TheServersSignOutActsEverywhereButOnTheLoginScreen) {
  StoreProfile();
  LoginReqModel saved;
  saved.MobNo = "9000000001";
  PreferenceManager::SaveLoginCred(saved);
  StartRpc();
  harness_.LoadScreen(Constant::SCENE_LOGIN);
  Reply("n_logout", true, "null", "Signed in elsewhere");
  harness_.Frames(1);
  // On the login screen the reply changes nothing: the profile stays and no toast appears.
  EXPECT_TRUE(PreferenceManager::GetUserProfile());
  EXPECT_EQ(Toasts("Signed in elsewhere"), 0);

  harness_.LoadScreen(Constant::SCENE_LOBBY);
  // Sent with a false status and other capitals than before. The sign-out must act all the same,
  // so it depends on neither.
  Reply("N_Logout", false, "null", "Signed in elsewhere");
  harness_.Frames(1);
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  EXPECT_EQ(Toasts("Signed in elsewhere"), 1);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOGIN);
}

// One "currentgame" reply and the kind of table it should leave stored.
struct CurrentGameCase {
  std::string_view data;
  std::optional<GameType> stored;  // nothing: no table, no screen
};

// "ABCDEFGHIJ" has 10 characters and gives a private game; "ONLINE_X_10" has 11 and gives an
// online one. A reply with an empty RoomId, or with no data at all, stores no table and leaves the
// player in the lobby.
TEST_F(RpcControllerTest, ARunningGameIsStoredAndEnteredAndTheRoomNameLengthTellsPrivateFromOnline) {
  StoreProfile();
  StartRpc();
  // The table takes its pin colour from this preference and not from the reply: 2 becomes
  // PinColor::yellow in each stored table.
  engine::storage::Storage::Prefs().SetInt(Constant::PK_PIN_COLOR, 2);
  const std::vector<CurrentGameCase> cases = {
      {R"({"RoomName":"ABCDEFGHIJ","LobbyId":"L","RoomId":"R","MaxPlayer":2,"Bet":10,"gameMode":"TURBO"})",
       GameType::PRIVATE},
      {R"({"RoomName":"ONLINE_X_10","LobbyId":"L","RoomId":"R","MaxPlayer":4,"Bet":10,"TId":"T9"})",
       GameType::ONLINE},
      {R"({"RoomName":"ONLINE_X_10","LobbyId":"L","RoomId":""})", std::nullopt},
      {"null", std::nullopt},
  };
  for (const CurrentGameCase& c : cases) {
    harness_.LoadScreen(Constant::SCENE_LOBBY);
    // Removes the table of the previous row. Otherwise a row that should store nothing would find
    // the old one.
    engine::storage::Storage::Prefs().DeleteKey(Constant::PK_GAME_DATA);
    Reply("currentgame", true, c.data);
    harness_.Frames(1);
    const std::optional<TableInfoModel> table = PreferenceManager::GetTableInfo();
    // Fatal, because the checks further down read both the table and the expected type, which is
    // valid only if both are present.
    ASSERT_EQ(table.has_value(), c.stored.has_value()) << c.data;
    EXPECT_EQ(harness_.App().ActiveScreen(), c.stored ? Constant::SCENE_GAME : Constant::SCENE_LOBBY)
        << c.data;
    if (!table) {
      continue;
    }
    EXPECT_EQ(table->gameType, *c.stored);
    EXPECT_EQ(table->pinColor, PinColor::yellow);
    EXPECT_TRUE(table->IsJoinRoom);
    EXPECT_FALSE(table->IsNewJoiner);
    EXPECT_EQ(table->RoomId, "R");
    EXPECT_EQ(table->BetAmount, 10);
  }
  // The last row stored no table, and the one from the row before had been deleted.
  EXPECT_EQ(PreferenceManager::GetTableInfo(), std::nullopt);
  // The tournament id of the second row is still there: it is kept apart from the table, and the
  // later replies without a TId do not clear it.
  EXPECT_EQ(PreferenceManager::GetTournamentId(), "T9");

  // Two refusals, one without and one with a message. Only the empty one is logged as dropped; the
  // other shows its toast.
  Reply("currentgame", false, "null", "");
  Reply("currentgame", false, "null", "No game");
  EXPECT_EQ(LogLinesWith("message dropped: "), 1) << "an empty message shows no toast";
  EXPECT_EQ(Toasts("No game"), 1);
}

// Covers the replies whose lists and settings are kept in the preferences, and the one request
// that follows from them.
TEST_F(RpcControllerTest, TheContactDataAskForTheRulesAndAreStored) {
  StoreProfile();
  StartRpc();
  Reply("getcontactusdata", true, R"({"BaseUrl":"http://bo.example/","SupportContact":"911"})");
  // The contact reply itself triggers the request for the game rules, which is sent with null as
  // its data. Nothing else may go out.
  EXPECT_EQ(SentCalls(), (std::vector<SentCall>{{"gamerules", "null"}}));
  EXPECT_EQ(PreferenceManager::GetContactUsData().BaseUrl, "http://bo.example/");

  Reply("gamerules", true, R"([{"GameMode":"CLASSIC","GameRules":"be kind"}])");
  // Fatal, since the first rule is read by index next.
  ASSERT_EQ(PreferenceManager::GetGameRules().size(), 1u);
  EXPECT_EQ(PreferenceManager::GetGameRules()[0].GameRules, "be kind");

  Reply("banner_list", true, R"([{"Id":"1","Url":"u","Img":"i"}])");
  EXPECT_EQ(PreferenceManager::GetBannerData().size(), 1u);
  Reply("giftlist", true, R"([{"Id":"g1","Name":"Mug"}])");
  ASSERT_TRUE(PreferenceManager::GetGiftList());
  EXPECT_EQ(PreferenceManager::GetGiftList()->size(), 1u);
}

// Both JSON texts show an empty Pin because that is how the login is kept under its preference
// key. The real PIN comes back through GetLoginCred, so it is compared in a field of its own.
struct PinChangeCase {
  std::string_view saved;  // the saved login's JSON without its PIN
  std::string_view data;   // the reply's Data
  std::string_view login;  // the saved login's JSON after the reply, without its PIN
  std::string_view pin;    // the saved login's PIN after the reply
};

TEST_F(RpcControllerTest, APinChangeGivesTheSavedLoginTheNewPinAndKeepsWhatTheReplyDoesNotCarry) {
  const std::vector<PinChangeCase> cases = {
      // Saved by its LoginId at registration: the LoginId stays, the reply's number joins it.
      {R"({"MobNo":null,"LoginId":"asha","Pin":"","DeviceId":"d1","DeviceToken":"t1"})",
       R"({"Pin":"2468","MobNo":"9000000001","UserId":"7"})",
       R"({"MobNo":"9000000001","LoginId":"asha","Pin":"","DeviceId":"d1","DeviceToken":"t1"})", "2468"},
      {R"({"MobNo":"9000000001","LoginId":null,"Pin":"","DeviceId":null,"DeviceToken":null})",
       R"({"Pin":"2468","MobNo":"9000000002","UserId":"7"})",
       R"({"MobNo":"9000000002","LoginId":null,"Pin":"","DeviceId":null,"DeviceToken":null})", "2468"},
      // A reply without a number, or with an empty one, leaves the saved number.
      {R"({"MobNo":"9000000001","LoginId":"asha","Pin":"","DeviceId":null,"DeviceToken":null})",
       R"({"Pin":"2468","UserId":"7"})",
       R"({"MobNo":"9000000001","LoginId":"asha","Pin":"","DeviceId":null,"DeviceToken":null})", "2468"},
      {R"({"MobNo":"9000000001","LoginId":"asha","Pin":"","DeviceId":null,"DeviceToken":null})",
       R"({"Pin":"2468","MobNo":"","UserId":"7"})",
       R"({"MobNo":"9000000001","LoginId":"asha","Pin":"","DeviceId":null,"DeviceToken":null})", "2468"},
  };
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  for (const PinChangeCase& c : cases) {
    // Names the row by its saved login in each failure message, as all rows share the same checks.
    SCOPED_TRACE(c.saved);
    LoginReqModel saved = engine::json::Read<LoginReqModel>(c.saved).value();
    // An old PIN that differs from the reply's "2468", so the final check can tell a replaced PIN
    // from one left alone.
    saved.Pin = "9876";
    PreferenceManager::SaveLoginCred(saved);
    heard_.clear();
    Reply("pinchange", true, c.data);
    EXPECT_EQ(heard_, Strings{"OnResponseChangePassword"});
    EXPECT_EQ(PreferenceManager::GetUserProfile()->Pin, "2468");
    // Compares the whole stored text, so a null that turned into an empty string, or a lost device
    // id, would fail too.
    EXPECT_EQ(engine::storage::Storage::Prefs().GetString(Constant::PK_USER_CRED), c.login);
    const std::optional<LoginReqModel> login = PreferenceManager::GetLoginCred();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->Pin, c.pin);
  }
}

// The reply holds a number and a PIN, enough to make up a login. It must still update the profile
// alone, so a player without a saved login does not gain one.
TEST_F(RpcControllerTest, APinChangeSavesNoLoginWhereNoneWasSaved) {
  StoreProfile();
  StartRpc();
  Reply("pinchange", true, R"({"Pin":"2468","MobNo":"9000000001","UserId":"7"})");
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Pin, "2468");
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
}

// The order matters: "Pending" comes first to show that the flag is still off, then "APPROVED" in
// capitals turns it on.
TEST_F(RpcControllerTest, AnApprovedKycInAnyCaseMarksTheProfileOnce) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("getkycdata", true, R"({"KycStatus":"Pending"})");
  EXPECT_FALSE(PreferenceManager::GetUserProfile()->IsKYC);
  Reply("getkycdata", true, R"({"KycStatus":"APPROVED"})");
  EXPECT_TRUE(PreferenceManager::GetUserProfile()->IsKYC);
  // A successful reply without data still calls the slot, with an empty status, so a waiting
  // screen gets its answer.
  Reply("getkycdata", true, "null");
  EXPECT_EQ(heard_, (Strings{"OnResponseGetKycData:Pending", "OnResponseGetKycData:APPROVED",
                             "OnResponseGetKycData:"}));
}

// The edit reply carries just three fields. They replace the stored ones, and the rest of the
// profile has to survive, such as the balance of 12.5.
TEST_F(RpcControllerTest, AProfileEditIsMergedIntoTheStoredProfile) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("editprofileguid", true, R"({"UName":"Ravi","Email":"r@example.in","IsProfileLock":true})");
  EXPECT_EQ(heard_, Strings{"EventDelegateEditProfile"});
  const UserProfileModel profile = *PreferenceManager::GetUserProfile();
  EXPECT_EQ(profile.UName, "Ravi");
  EXPECT_EQ(profile.Email, "r@example.in");
  EXPECT_TRUE(profile.IsProfileLock);
  EXPECT_EQ(profile.Coins, 12.5) << "what the reply does not carry stays";
}

// Fills the preferences with a login and several unrelated settings before the refusal, so that
// wiping everything instead of just the profile and login would be noticed.
TEST_F(RpcControllerTest, ARefusedRegistrationForgetsOnlyTheProfileAndLoginAndGoesToLogin) {
  StoreProfile();
  LoginReqModel login;
  login.LoginId = "9000000001";
  login.Pin = std::string(kPin);
  PreferenceManager::SaveLoginCred(login);
  PreferenceManager::SetTournamentId("T1");
  PreferenceManager::SetFcmToken("push-token-1");
  PreferenceManager::SetContactUsData(R"({"BaseUrl":"http://bo.example/"})");
  PreferenceManager::SetVibrationStatus(static_cast<int>(EnableStatus::ENABLE));
  StartRpc();
  Reply("registeruser", false, "null", "Number in use");
  harness_.Frames(1);
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  // What the player set and the start-up fetched stays.
  EXPECT_EQ(PreferenceManager::GetTournamentId(), "T1");
  EXPECT_EQ(PreferenceManager::GetFcmToken(), "push-token-1");
  EXPECT_EQ(PreferenceManager::GetContactUsData().BaseUrl, "http://bo.example/");
  EXPECT_TRUE(PreferenceManager::GetVibrationStatus());
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOGIN);
  EXPECT_EQ(Toasts("Number in use"), 1);
}

// Starts without a stored profile and follows a login to its end: the reply stores the profile and
// sends ConnectUser, the device info goes out over HTTP, and the hub's OnConnectUser leads to the
// login slot and the request for a running game.
TEST_F(RpcControllerTest, ALoginStoresTheProfileConnectsTheUserAndAsksForTheRunningGame) {
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("loginuser", true, R"({"UserId":"7","UName":"Asha","Guid":"guid-secret-4242","userType":"Guest"})");
  EXPECT_EQ(PreferenceManager::GetUserProfile()->userType, UserType::Registered);
  // Checked before any frame has run, so the connect must be sent while the reply is being
  // handled.
  ASSERT_EQ(SentMethods().back(), "ConnectUser");
  EXPECT_NE(Sent().back().json.find(R"("UserId":"7")"), std::string::npos);
  harness_.Frames(2);
  ASSERT_EQ(http_.Requests().size(), 1u);
  EXPECT_EQ(http_.Requests()[0].url, std::string(kBackOffice) + "/api/update-device-info");

  ServerCalls("OnConnectUser", R"({"Msg":"ok","LobbyId":"LB"})");
  harness_.Frames(1);
  // heard_ has not been cleared since the reply, so the single entry also shows that the slot was
  // not called twice, once for the reply and once for the connect.
  EXPECT_EQ(heard_, Strings{"OnResponseLoginUser"});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "User Successfully connected!"));
  EXPECT_EQ(SentCalls().back(), (SentCall{"currentgame", R"({"UserId":"7"})"}));
}

// Three ways to fail that all have to end in OnLoginFailed: a refusal by the server, a good reply
// whose user connect then fails, and a good status without a profile.
TEST_F(RpcControllerTest, ALoginThatTheServerOrTheHubRefusesIsAFailedLogin) {
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("loginuser", false, "null", "Wrong PIN");
  EXPECT_EQ(heard_, Strings{"OnLoginFailed"});
  EXPECT_EQ(Toasts("Wrong PIN"), 1);

  heard_.clear();
  Reply("loginuser", true, R"({"UserId":"7"})");
  ServerCalls("OnConnectUserFailed", R"({"Msg":"unknown user"})");
  harness_.Frames(1);
  EXPECT_EQ(heard_, Strings{"OnLoginFailed"});
  // The toast carries a fixed text here, not the hub's "unknown user".
  EXPECT_EQ(Toasts("ConnectUser failed on GameServer!"), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Failed to connect user!"));

  heard_.clear();
  Reply("loginuser", true, "null");
  EXPECT_EQ(heard_, Strings{"OnLoginFailed"})
      << "a login without a profile does not leave the caller waiting";
}

// Same connect step as after a login, but the result goes to the registration slot. The reply and
// the hub's answer together must call it just once.
TEST_F(RpcControllerTest, ARegistrationCallsItsOwnSlotOnceTheUserIsConnected) {
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("registeruser", true, R"({"UserId":"8"})");
  ServerCalls("OnConnectUser", R"({"Msg":"ok","LobbyId":"LB"})");
  harness_.Frames(1);
  EXPECT_EQ(heard_, Strings{"OnResponseRegisterUser"});
  EXPECT_TRUE(SentCalls().empty()) << "a registration asks for no running game";
}

// Differs from a failed login: the caller gets the profile back, here with UserId 8, through a
// slot of its own, and OnLoginFailed is not heard.
TEST_F(RpcControllerTest, ARegistrationWhoseUserConnectFailsHandsTheStoredProfileBack) {
  RpcController& rpc = StartRpc();
  Record(rpc);
  Reply("registeruser", true, R"({"UserId":"8"})");
  ServerCalls("OnConnectUserFailed", R"({"Msg":"unknown user"})");
  harness_.Frames(1);
  EXPECT_EQ(heard_, Strings{"OnRegisterUserConnectFailed:8"});
  EXPECT_EQ(Toasts("ConnectUser failed on GameServer!"), 1);
  EXPECT_EQ(PreferenceManager::GetUserProfile()->UserId, "8") << "the account exists: its profile stays";
}

// Sends a complete envelope as JSON through the hub's EventResponse call, so reading the type,
// method, status and data is covered along with the dispatch.
TEST_F(RpcControllerTest, RepliesArriveFromTheHubThroughTheManager) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  Record(rpc);
  BaseDataModel envelope;
  envelope.Type = RequestType::RPC;
  envelope.Method = "Notice";
  envelope.Status = true;
  envelope.Data = engine::json::Json{{"Msg", "from the hub"}};
  ServerCalls("EventResponse", engine::json::Write(envelope));
  // The slot is checked after a frame has run, as with the other calls that come in from the hub.
  harness_.Frames(1);
  EXPECT_EQ(heard_, Strings{"OnResponseNoticeData:from the hub"});
}

}  // namespace
}  // namespace ludo::testing
