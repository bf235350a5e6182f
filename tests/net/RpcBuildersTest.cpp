// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/startup/StartupLink.h"
#include "core/startup/Versions.h"
#include "engine/testing/EventRecorder.h"
#include "net/RpcSupport.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;
using engine::testing::EventRecorder;

// Checks the remote calls that the controller's builder methods send through the hub. A table
// pairs each builder with the call name, the exact Data text and the loader it should show, and
// two tests run through that table: one compares what was sent, the other searches the log for
// secrets. The rest cover the pending list while the hub is down or up, the lifetime of the
// controller and the startup link's slots. StoreProfile comes before the builders run, because
// they take the user's id and Guid from the stored profile.
constexpr std::string_view kOtp = "otp-771955";
constexpr std::string_view kNewPin = "pin-604417";
constexpr std::string_view kPan = "PANX9911Q";
constexpr std::string_view kAccount = "acct-55501234";

// Works on its own copy of the text and goes on searching behind the inserted part, so a
// replacement that contains the searched text is not replaced again. The searched text must not be
// empty: an empty one is found at every position, and with a non-empty replacement the loop would
// not end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One row of the table: the call name expected on the hub, the builder to run and what it should
// send and show. The views point at string literals, so rows stay valid after Builders returns.
struct BuilderCase {
  std::string_view name;
  std::function<void(RpcController&)> call;
  // "{device}" stands for the device's identifier, "{version}" for the version text.
  std::string_view data;
  // "" none, "data" the data loader, else the loader's text.
  std::string_view loader;
};

// Fills the request models first and then lists the rows. The lambdas capture the models by copy,
// because they run after this function has returned. Fields left unset here show up as null in the
// expected Data, or as the model's default, such as RegisterType GOOGLE.
std::vector<BuilderCase> Builders() {
  LoginReqModel login;
  login.MobNo = "9000000001";
  login.Pin = std::string(kPin);
  // A value that must not be sent: the expected loginuser Data carries the device's own identifier
  // in its place.
  login.DeviceId = "the caller's";
  RegisterReqModel reg;
  // DeviceId is left unset here and stays null in the expected Data: registration, unlike login,
  // does not fill it in.
  reg.MobNo = "9000000002";
  reg.PIN = std::string(kPin);
  reg.Otp = std::string(kOtp);
  OtpReqModel otp;
  otp.MobNo = "9000000003";
  otp.PIN = std::string(kPin);
  otp.OTPType = "Reg";
  ChangePinReqModel pin;
  pin.UserId = "7";
  pin.CurrentPin = std::string(kPin);
  pin.NewPin = std::string(kNewPin);
  WithdrawAmountReqModel withdraw;
  // No Guid is set here or on the edit model, yet both expected texts have one, so the controller
  // adds it from the stored profile.
  withdraw.UserId = "7";
  withdraw.Type = "BANK";
  withdraw.AccountNumber = std::string(kAccount);
  withdraw.Amount = "250";
  withdraw.Otp = std::string(kOtp);
  EditProfileReqModel edit;
  edit.UserId = "7";
  edit.UName = "Ravi";
  ConvertAmountReqModel convert;
  convert.UserId = "7";
  convert.Guid = std::string(kGuid);
  convert.Amount = "10";
  WithdrawHistoryModel row;
  // A number in the model, but the cancel call sends it as the text "42".
  row.Id = 42;
  OnlineGameBetReqModel bets;
  bets.UserId = "7";
  bets.Lobby = "CLASSIC";
  bets.Players = 4;
  CreatePvtTblReqModel create;
  create.UserId = "7";
  // The amount is written as 20.0, since the field holds a floating-point number, while Players
  // stays a plain 2.
  create.BetAmount = 20;
  create.Players = 2;
  JoinPvtTblReqModel join;
  join.UserId = "7";
  join.TblId = "T1";
  RetrievePinReqModel retrieve;
  retrieve.MobNo = "9000000004";

  // Shared by the builders that send just the user's id and Guid. It is a pointer to a literal, so
  // the rows can keep a view of it.
  const auto ids = R"({"UserId":"7","Guid":"guid-secret-4242"})";
  // A builder without arguments to send is expected to give Data as null, while one that was
  // handed an empty object gives {}. The two are different texts on the wire. An empty {} in a
  // callback's place means that the row does not listen for the reply.
  return {
      {"mobileregistration",
       [](RpcController& c) { c.MobileRegistration(REQUEST_TYPE::GET_OTP, {}, "9000000005", kOtp); },
       R"({"VerificationReqType":"GET_OTP","MobileNo":"9000000005","Otp":"otp-771955","DeviceId":"{device}"})",
       ""},
      {"applycoupon", [](RpcController& c) { c.ApplyCoupon({}, "100", "WELCOME"); },
       R"({"UserId":"7","Guid":"guid-secret-4242","Amt":"100","Coupon":"WELCOME"})", ""},
      {"addmoney", [](RpcController& c) { c.AddMoney({}, "50", ""); },
       R"({"UserId":"7","Guid":"guid-secret-4242","Amt":"50","Coupon":""})", ""},
      {"claimwelcomebonus", [](RpcController& c) { c.ClaimWelcomeBonus(); }, ids, ""},
      {"getheadlines", [](RpcController& c) { c.GetHeadlines(H_TYPE::LOBBY, {}); },
       R"({"UserId":"7","HType":"LOBBY"})", "data"},
      {"getstatelist", [](RpcController& c) { c.GetStateList({}); }, "null", ""},
      {"mobileverification",
       [](RpcController& c) { c.MobileVerification(REQUEST_TYPE::VERIFY_MOBILE, {}, "9000000006", kOtp); },
       R"({"UserId":"7","Guid":"guid-secret-4242","VerificationReqType":"VERIFY_MOBILE","MobileNo":"9000000006","Otp":"otp-771955"})",
       ""},
      {"claimjackpot", [](RpcController& c) { c.ClaimJackpot(); }, ids, ""},
      {"getjackpotclaimtime", [](RpcController& c) { c.GetJackpotClaimTime(); }, ids, ""},
      {"getpvttable", [](RpcController& c) { c.GetPrivateGameInfo("AB12CD", {}); },
       R"({"UserId":"7","TblId":"AB12CD"})", ""},
      {"gamerules", [](RpcController& c) { c.GetGameRules({}); }, "null", ""},
      {"leaderboardrules", [](RpcController& c) { c.GetLeaderboardRules({}); }, "null", ""},
      {"updatefcmtoken", [](RpcController& c) { c.UpdateFcmToken("push-token"); },
       R"({"UserId":"7","DeviceId":"{device}","DeviceToken":"push-token"})", ""},
      {"shopplanlistnew",
       [](RpcController& c) {
         // This builder and others that take a Json pass it on as it is: no Guid or device is
         // added to what the caller gave.
         c.GetShopPlan(Json{{"UserId", "7"}}, {});
       },
       R"({"UserId":"7"})", ""},
      {"upitransinfo",
       [](RpcController& c) {
         c.GetUPITransectionID(Json{{"UserId", "7"}, {"PlanId", "3"}}, {});
       },
       R"({"UserId":"7","PlanId":"3"})", ""},
      {"convertamount", [convert](RpcController& c) { c.ConvertAmount(convert); },
       R"({"UserId":"7","Guid":"guid-secret-4242","Amount":"10"})", "data"},
      {"notice", [](RpcController& c) { c.GetNoticeData(Json::object(), {}); }, "{}", ""},
      {"checkforupdate",
       [](RpcController& c) {
         c.CheckForUpdate(Json{{"Platform", "Linux"}}, {});
       },
       R"({"Platform":"Linux"})", ""},
      {"getonlineplayers", [](RpcController& c) { c.GetOnlinePlayers(); }, "null", ""},
      {"getcontactusdata", [](RpcController& c) { c.GetContactUsData(); },
       R"({"AppVer":"{version}","Platform":"Linux"})", ""},
      {"pinchange", [pin](RpcController& c) { c.ChangePassword(pin, {}); },
       R"({"UserId":"7","CurrentPin":"9876","NewPin":"pin-604417"})", "Requesting OTP"},
      {"getwinleaderboardlist",
       [](RpcController& c) {
         c.GetLeaderboardWinList(Json{{"UserId", "7"}, {"Time", "Daily"}}, {});
       },
       R"({"UserId":"7","Time":"Daily"})", "data"},
      {"getleaderboardlist",
       [](RpcController& c) {
         c.GetLeaderboardList(Json{{"UserId", "7"}, {"Time", "CurrentMonth"}}, {}, {});
       },
       R"({"UserId":"7","Time":"CurrentMonth"})", "data"},
      {"validatereferral", [](RpcController& c) { c.ValidateReferral("REF1", {}); },
       R"({"ReferralCode":"REF1"})", ""},
      {"getotp", [otp](RpcController& c) { c.GetOtp(otp, {}); },
       R"({"MobNo":"9000000003","UName":null,"PIN":"9876","ReferralCode":null,"OTPType":"Reg"})",
       "Requesting OTP"},
      {"registeruser", [reg](RpcController& c) { c.RegisterUser(reg, {}); },
       R"({"MobNo":"9000000002","Email":null,"LoginId":null,"UName":null,"PIN":"9876","Otp":"otp-771955","DeviceId":null,"DeviceToken":null,"ReferralCode":null,"RegisterType":"GOOGLE","IsMobileVerified":true})",
       "Registering User"},
      {"loginuser", [login](RpcController& c) { c.LoginUser(login, {}, {}); },
       R"({"MobNo":"9000000001","LoginId":null,"Pin":"9876","DeviceId":"{device}","DeviceToken":null})", ""},
      {"currentgame", [](RpcController& c) { c.GetCurrentGame("9"); }, R"({"UserId":"9"})", ""},
      {"retrievepin", [retrieve](RpcController& c) { c.RetrievePin(retrieve, {}); },
       R"({"MobNo":"9000000004"})", "data"},
      {"editprofileguid", [edit](RpcController& c) { c.EditProfile(edit); },
       R"({"Guid":"guid-secret-4242","UserId":"7","UName":"Ravi","CountryId":null,"StateId":null,"PPic":null,"ReferredBy":null,"MobNo":null,"Email":null})",
       "data"},
      {"getusercoinbalanceguid", [](RpcController& c) { c.GetUserCoinBalance({}); }, ids, ""},
      {"getprofile", [](RpcController& c) { c.GetUserData("9", {}); },
       R"({"UserId":"9","Guid":"guid-secret-4242"})", ""},
      {"getonlinegamebetlist", [bets](RpcController& c) { c.GetOnlineGameBetlist(bets, {}); },
       R"({"UserId":"7","Lobby":"CLASSIC","Players":4})", "data"},
      {"createpvttable", [create](RpcController& c) { c.CreatePvtTable(create, {}); },
       R"({"UserId":"7","BetAmount":20.0,"Players":2,"Game":null,"GameMode":null})", "data"},
      {"joinpvttable", [join](RpcController& c) { c.JoinPvtTable(join, {}); },
       R"({"UserId":"7","TblId":"T1"})", "data"},
      {"getwithdrawotp", [](RpcController& c) { c.GetWithdrawOtp({}); }, R"({"UserId":"7"})",
       "Requesting OTP"},
      {"withdrawamountguid", [withdraw](RpcController& c) { c.WithdrawAmount(withdraw); },
       R"({"UserId":"7","Guid":"guid-secret-4242","Type":"BANK","PaytmNo":null,"Upi":null,"AccountHolderName":null,"AccountNumber":"acct-55501234","IfscCode":null,"Amount":"250","Otp":"otp-771955"})",
       "data"},
      {"giftlist", [](RpcController& c) { c.GetGiftList(Json::object()); }, "{}", "data"},
      {"withdrawalrequest",
       [](RpcController& c) {
         c.WithdrawGift(Json{{"UserId", "7"}, {"ID", "5"}});
       },
       R"({"UserId":"7","ID":"5"})", "data"},
      {"withdrawallist", [](RpcController& c) { c.GetWithdrawHistory({}); }, R"({"UserId":"7"})", "data"},
      {"withdrawcancel", [row](RpcController& c) { c.CancelWithdraw(row, {}); },
       R"({"UserId":"7","Id":"42"})", "data"},
      {"getkycdata", [](RpcController& c) { c.GetKycData({}); }, R"({"UserId":"7"})", "data"},
      {"getgamewindetails", [](RpcController& c) { c.GetGameWinDetails(GameWinType::FOUR_PLAYER, {}); },
       R"({"UserId":"7","WinType":"FOUR_PLAYER"})", "data"},
      {"getmygames", [](RpcController& c) { c.GetMyGames({}); }, ids, "data"},
  };
}

// Runs the table against a connected hub. For each row it hides the loaders, calls the builder and
// then compares the newest sent call, the pending list and the loaders with the row.
TEST_F(RpcControllerTest, EveryBuilderSendsItsCallWithItsDataAndShowsItsLoader) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  const std::string device = ApplicationManager::GetDeviceId();
  for (const BuilderCase& c : Builders()) {
    // A loader left over from the previous row would otherwise be taken for this row's.
    HideLoaders();
    // The list of sent calls grows over the whole loop, so a row is judged by the growth of one,
    // which catches both a missing and a doubled call.
    const std::size_t before = SentCalls().size();
    c.call(rpc);
    const std::vector<SentCall> sent = SentCalls();
    ASSERT_EQ(sent.size(), before + 1) << c.name;
    // The device identifier and version are known at run time alone, so the table holds
    // placeholders that are filled in here.
    const std::string data =
        Replace(Replace(std::string(c.data), "{device}", device), "{version}", ApplicationVersion());
    EXPECT_EQ(sent.back(), (SentCall{std::string(c.name), data}));
    // A connected hub takes the call at once, so its entry must already have left the pending
    // list.
    EXPECT_TRUE(rpc.RpcRequestsList.empty()) << c.name;
    EXPECT_EQ(DataLoaderShows(), c.loader == "data") << c.name;
    // True for a row that names a text, such as "Requesting OTP". For "" and "data" it is false,
    // and then no text loader may show.
    const bool loader = !c.loader.empty() && c.loader != "data";
    EXPECT_EQ(LoaderShows(c.loader), loader) << c.name;
  }
}

// Sends every builder's call, plays replies that carry the same secrets back, and makes two form
// requests, so that requests and replies are both logged before the log is searched.
TEST_F(RpcControllerTest, RequestLogsCarryNoSecret) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  for (const BuilderCase& c : Builders()) {
    c.call(rpc);
  }
  // The replies repeat the Guid, pin, one-time code and PAN, which puts the logging of incoming
  // data to the test as well.
  Reply("loginuser", true,
        R"({"UserId":"7","Guid":"guid-secret-4242","Pin":"9876","UName":"Asha","IsActive":true})");
  Reply("getotp", true, R"({"Otp":"otp-771955","MobileNo":"9000000003"})");
  Reply("getkycdata", true, R"({"PanNo":"PANX9911Q","KycStatus":"PENDING"})");
  KycModel kyc;
  kyc.PanNo = std::string(kPan);
  kyc.Guid = std::string(kGuid);
  // This call and the bank one below go out as HTTP forms and not through the hub, so they reach
  // other log lines.
  rpc.KycApi({}, {}, kyc);
  BvRequest bank;
  bank.accountNo = std::string(kAccount);
  bank.guid = std::string(kGuid);
  rpc.BankAccountVerificationApi({}, {}, bank);
  harness_.Frames(2);
  // Without these two checks the search below would also pass if nothing had been logged at all.
  ASSERT_GT(LogLinesWith("WebRPC::[loginuser]"), 0);
  ASSERT_GT(LogLinesWith("RpcResponse::[getkycdata]"), 0);
  ExpectNoSecretInLog({kPin, kGuid, kOtp, kNewPin, kPan, kAccount});
}

TEST_F(RpcControllerTest, WithTheHubUpACallGoesOutAtOnceAndLeavesNothingPending) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  rpc.GetUserCoinBalance({});
  EXPECT_EQ(
      SentCalls(),
      (std::vector<SentCall>{{"getusercoinbalanceguid", R"({"UserId":"7","Guid":"guid-secret-4242"})"}}));
  EXPECT_TRUE(rpc.RpcRequestsList.empty());
  // Further frames give a repeated send the chance to show itself.
  harness_.Frames(3);
  EXPECT_EQ(SentCalls().size(), 1u) << "the send step ran once";
}

// Makes three calls under two names while the hub is connecting, then lets it connect. The list
// must keep the first call of a name, hold the order of arrival and be empty after sending.
TEST_F(RpcControllerTest, WhileTheHubIsDownCallsWaitOnePerNameAndAllGoOutOnceWhenItIsUp) {
  StoreProfile();
  RpcController& rpc = StartRpc(ConnectionState::Connecting);
  rpc.GetUserData("7", {});
  rpc.GetUserCoinBalance({});
  // Shares the name getprofile with the first call, so it is dropped and logged although it asks
  // for another user. UserId 7 is what goes out later, not 8.
  rpc.GetUserData("8", {});
  ASSERT_EQ(rpc.RpcRequestsList.size(), 2u);
  EXPECT_EQ(rpc.RpcRequestsList[0].Method, "getprofile");
  EXPECT_EQ(rpc.RpcRequestsList[1].Method, "getusercoinbalanceguid");
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Info, "ManageRPCRequest :::::Request already exists...getprofile"));
  EXPECT_TRUE(SentCalls().empty());

  // Reaching Connected is what releases the waiting calls; the frames after it give the controller
  // time to send them.
  Hub().SetState(ConnectionState::Connected);
  harness_.Frames(2);
  EXPECT_EQ(SentCalls(), (std::vector<SentCall>{
                             {"getprofile", R"({"UserId":"7","Guid":"guid-secret-4242"})"},
                             {"getusercoinbalanceguid", R"({"UserId":"7","Guid":"guid-secret-4242"})"},
                         }));
  EXPECT_TRUE(rpc.RpcRequestsList.empty());
}

// Drives ManageRPCRequest directly: true adds an entry unless its name is already waiting, false
// removes by name.
TEST_F(RpcControllerTest, TheListTakesOneEntryPerNameAndRemovesTheFirstOfAName) {
  // The hub stays in Connecting so that the entries wait in the list and can be looked at.
  RpcController& rpc = StartRpc(ConnectionState::Connecting);
  RpcRequestModel a;
  a.Method = "x";
  a.Data = 1;
  RpcRequestModel b = a;
  b.Data = 2;
  rpc.ManageRPCRequest(a, true);
  rpc.ManageRPCRequest(b, true);
  ASSERT_EQ(rpc.RpcRequestsList.size(), 1u);
  EXPECT_EQ(rpc.RpcRequestsList[0].Data, 1) << "the pending entry keeps its own data";
  // Passes the model with Data 2 although the list holds the one with Data 1. The entry still
  // goes, because the match is on Method and not on Data.
  rpc.ManageRPCRequest(b, false);
  EXPECT_TRUE(rpc.RpcRequestsList.empty());
}

// Checks that a second build and a change of screen leave the same controller in place, then uses
// the startup link's slots and events in its stead.
TEST_F(RpcControllerTest, TheControllerIsKeptAndTheStartupLinkReachesTheServerLink) {
  StoreProfile();
  RpcController& rpc = StartRpc();
  // Compares addresses: building again must hand back the existing controller, not an equal new
  // one.
  EXPECT_EQ(&BuildRpcController(settings_), &rpc);
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_EQ(RpcController::Instance.Get(), &rpc);

  ASSERT_TRUE(StartupLink::GetContactUsData && StartupLink::LoginUser && StartupLink::Connect &&
              StartupLink::CheckForMaintenanceAndUpdate);
  StartupLink::GetContactUsData();
  LoginReqModel login;
  login.MobNo = "9000000001";
  StartupLink::LoginUser(login, {}, {});
  const std::vector<SentCall> sent = SentCalls();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].method, "getcontactusdata");
  EXPECT_EQ(sent[1].method, "loginuser");
  int connected = 0;
  // The hub is already connected, so the callback must have run by the time Connect returns; no
  // frame passes before the check.
  StartupLink::Connect([&connected] { ++connected; }, {});
  EXPECT_EQ(connected, 1);

  // The recorders have to subscribe before the events are raised, as they count what they hear
  // from then on.
  EventRecorder<bool> internet(StartupLink::InternetStateChange);
  EventRecorder<> reconnected(StartupLink::ReconnectedToServer);
  // The link turns the connection's state into a bool: Disconnect arrives as false and Connect as
  // true, in the order raised.
  SignalRConnection::InternetStateChange.Raise(InternetState::Disconnect);
  SignalRConnection::InternetStateChange.Raise(InternetState::Connect);
  SignalRConnection::ReconnectedToServer.Raise();
  ASSERT_EQ(internet.Count(), 2u);
  EXPECT_EQ(std::get<0>(internet.Calls()[0]), false);
  EXPECT_EQ(std::get<0>(internet.Calls()[1]), true);
  EXPECT_EQ(reconnected.Count(), 1u);
}

// The peer update is expected to end in a log line with its data, where the bool true is written
// as the text "True", and not in a call on the hub.
TEST_F(RpcControllerTest, ThePeerUpdateWaitsAndSendsNothing) {
  StoreProfile();
  StartRpc();
  ASSERT_TRUE(ApplicationManager::onUpdateUserPeer);
  ApplicationManager::Instance.Get()->UpdatePeer(true);
  harness_.Frames(3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, R"(UpdateUserPeer::{"UserId":"7","IsLogout":"True"})"));
  EXPECT_TRUE(SentCalls().empty());
}

}  // namespace
}  // namespace ludo::testing
