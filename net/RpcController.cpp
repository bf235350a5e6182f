// SPDX-License-Identifier: MIT
// The pending list, the send step, the builders and the wiring; replies are in RpcResponses.cpp, the form
// endpoints in RpcForms.cpp.
#include "net/RpcController.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/BrowserController.h"
#include "core/startup/StartupLink.h"
#include "core/startup/Versions.h"
#include "engine/base/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/json/Codec.h"
#include "net/RpcSupport.h"
#include "net/ServerManager.h"

namespace ludo {
namespace {

using engine::json::Json;
using engine::json::ToJson;
using rpc::UserIdAndGuid;

// Turns a request into a named JSON call that waits in RpcRequestsList until the server link is
// found alive. A request method usually stores its callback in a slot, may show a loader and then
// calls WebRPC, which queues the call through ManageRPCRequest and asks ServerManager for a live
// check. When that succeeds, SendPending hands over the whole list in the order of entry. Start
// attaches RpcResponse, through which replies return, and BuildRpcController makes the component
// and points the start-up hooks at it.
constexpr std::string_view kTypeName = "RpcController";
constexpr std::string_view kRequestingOtp = "Requesting OTP";
constexpr std::string_view kRegisteringUser = "Registering User";

// Copies the text into the JSON value, because a queued request can outlive the view its caller
// passed in.
Json TextJson(std::string_view text) {
  return Json(std::string(text));
}

// Names the player without the Guid, for the calls that do not send one. The id is read when the
// request is built, not when it leaves the pending list.
Json UserIdOnly() {
  return Json{{Constant::USER_ID, ToJson(rpc::ProfileUserId())}};
}

}  // namespace

void RpcController::OnEnable() {
  Instance = engine::Ref<RpcController>(this);
  Owner().KeepAcrossScreens();
  // Cleared first, so that enabling again does not leave two sets of subscriptions, which would
  // raise each start-up event twice.
  relays_.clear();
  relays_.push_back(
      SignalRConnection::ReconnectedToServer.Subscribe([] { StartupLink::ReconnectedToServer.Raise(); }));
  // The state is narrowed to a flag: Connect gives true, any other InternetState gives false.
  relays_.push_back(SignalRConnection::InternetStateChange.Subscribe(
      [](InternetState state) { StartupLink::InternetStateChange.Raise(state == InternetState::Connect); }));
}

// Ends the relaying to StartupLink until OnEnable subscribes again. Instance and the pending list
// are left as they are.
void RpcController::OnDisable() {
  relays_.clear();
}

void RpcController::Start() {
  if (ServerManager* manager = ServerManager::Instance.Get()) {
    // Nothing else here attaches RpcResponse, so the manager must exist by now. The weak binding
    // keeps the manager from calling into a component that is gone.
    manager->AttachRpc(engine::BindWeak(this, &RpcController::RpcResponse));
  } else {
    engine::LogError(std::string(kTypeName) + "::Start: no game-server manager; replies will not arrive");
  }
}

// Queues first and sends later: the entry is in the list before the manager is looked up, so a
// call made while the link is down is kept and leaves after a later check that succeeds. When the
// method is already pending nothing is added, but the live check is still asked for.
void RpcController::WebRPC(std::string_view rpcName, Json data, std::int32_t actionCode) {
  RpcRequestModel entry;
  entry.Method = std::string(rpcName);
  entry.ActionCode = actionCode;
  entry.Data = std::move(data);
  engine::LogInfo("WebRPC::[" + std::string(rpcName) + "]::Data::" + engine::json::Dump(entry.Data));
  ManageRPCRequest(entry, true);
  ServerManager* manager = ServerManager::Instance.Get();
  if (manager == nullptr) {
    engine::LogError(std::string(kTypeName) + "::WebRPC: no game-server manager; the call stays pending");
    return;
  }
  // IsAlive keeps the latest pair of callbacks only: the latest call's step sends everything pending.
  auto armed = std::make_shared<bool>(true);
  // The Ref is resolved when the callback runs, so a component destroyed in the meantime is
  // skipped. The failure callback is empty on purpose of the queue: the entry simply stays pending
  // for a later call.
  manager->IsAlive(
      [self = engine::Ref<RpcController>(this), armed] {
        // Makes the step run at most once for this call, however often the callback is invoked.
        // The flag sits behind a shared_ptr, so copies of the callback share it; a bool captured
        // by value would be spent separately in each copy.
        if (!*armed) {
          return;
        }
        *armed = false;
        if (RpcController* alive = self.Get()) {
          alive->SendPending();
        }
      },
      [](std::string_view) {});
}

// Sends all that is queued, not just the call whose check succeeded. If GetStateList and
// GetGameRules were both queued while the link was down, the next successful check sends the two
// in that order.
void RpcController::SendPending() {
  ServerManager* manager = ServerManager::Instance.Get();
  // Leaves before the list is emptied, so the requests stay pending when there is no manager to
  // take them.
  if (manager == nullptr) {
    return;
  }
  // The list is swapped for an empty one before the first send. A request queued while RaiseEvent
  // runs goes into the new list, so it cannot invalidate this loop and is not wiped afterwards.
  const std::vector<RpcRequestModel> requests = std::exchange(RpcRequestsList, {});
  for (const RpcRequestModel& request : requests) {
    manager->RaiseEvent(engine::json::AsString(request.Method), request.Data, request.ActionCode,
                        RequestType::RPC);
  }
}

// Entries are matched by method name alone; Data and ActionCode play no part. Adding a method that
// is already pending changes nothing: the earlier entry keeps its place and its data. This keeps
// the list at one entry a method.
void RpcController::ManageRPCRequest(const RpcRequestModel& rpcData, bool IsRequestToAdd) {
  const std::string& method = engine::json::AsString(rpcData.Method);
  auto pending = std::find_if(RpcRequestsList.begin(), RpcRequestsList.end(),
                              [&method](const RpcRequestModel& entry) { return entry.Method == method; });
  // Removal needs just the Method of rpcData, and a method that is not pending is no error.
  if (!IsRequestToAdd) {
    if (pending != RpcRequestsList.end()) {
      RpcRequestsList.erase(pending);
    }
    return;
  }
  if (pending != RpcRequestsList.end()) {
    engine::LogInfo("ManageRPCRequest :::::Request already exists..." + method);
    return;
  }
  RpcRequestsList.push_back(rpcData);
}

// Names the player by mobile number and device id. MobileVerification below sends the user id and
// Guid in place of the device id.
void RpcController::MobileRegistration(REQUEST_TYPE requestType, StatusCallback callback,
                                       std::string_view mobileNo, std::string_view otp) {
  OnResMobileRegistration = std::move(callback);
  WebRPC(RPC::MOBILE_REGISTRATION,
         Json{{Constant::VERIFICATION_REQ_TYPE, ToJson(requestType)},
              {"MobileNo", TextJson(mobileNo)},
              {Constant::OTP, TextJson(otp)},
              {Constant::DEVICE_ID, ApplicationManager::GetDeviceId()}},
         0);
}

// As in the other requests with a callback, the slot is filled before WebRPC so that the reply
// finds it, and a later call of the same kind replaces it. The amount travels as the text given,
// without being parsed.
void RpcController::ApplyCoupon(StatusCallback callback, std::string_view amt, std::string_view coupon) {
  OnResApplyCoupon = std::move(callback);
  Json data = UserIdAndGuid();
  data[Constant::AMT] = TextJson(amt);
  data[Constant::COUPON] = TextJson(coupon);
  WebRPC(RPC::APPLY_COUPON, std::move(data), 0);
}

// Sends the same body as ApplyCoupon under another method, but its callback receives a text
// instead of a status.
void RpcController::AddMoney(Slot<std::string_view> callback, std::string_view amt, std::string_view coupon) {
  OnResPaymentUrl = std::move(callback);
  Json data = UserIdAndGuid();
  data[Constant::AMT] = TextJson(amt);
  data[Constant::COUPON] = TextJson(coupon);
  WebRPC(RPC::ADD_MONEY, std::move(data), 0);
}

void RpcController::ClaimWelcomeBonus() {
  WebRPC(RPC::CLAIM_WELCOME_BONUS, UserIdAndGuid(), 0);
}

void RpcController::GetHeadlines(H_TYPE type, Slot<const std::vector<HeadlinesDataModel>&> callback) {
  OnResponseGetHeadlines = std::move(callback);
  // Shown before the call is queued, so it is up even while the request is still waiting for the
  // link.
  dialogs::ShowDataLoader();
  Json data = UserIdOnly();
  data["HType"] = ToJson(type);
  WebRPC(RPC::GET_HEADLINES, std::move(data), 0);
}

void RpcController::GetStateList(Slot<const std::vector<StateModel>&> callback) {
  OnResponseGetStateList = std::move(callback);
  // The call has no arguments, so its Data is JSON null rather than an empty object.
  WebRPC(RPC::GET_STATE_LIST, nullptr, 0);
}

void RpcController::MobileVerification(REQUEST_TYPE requestType, StatusCallback callback,
                                       std::string_view mobileNo, std::string_view otp) {
  OnResMobileVerification = std::move(callback);
  Json data = UserIdAndGuid();
  data[Constant::VERIFICATION_REQ_TYPE] = ToJson(requestType);
  data["MobileNo"] = TextJson(mobileNo);
  data[Constant::OTP] = TextJson(otp);
  WebRPC(RPC::MOBILE_VERIFICATION, std::move(data), 0);
}

void RpcController::ClaimJackpot() {
  WebRPC(RPC::CLAIM_JACKPOT, UserIdAndGuid(), 0);
}

void RpcController::GetJackpotClaimTime() {
  WebRPC(RPC::GET_JACKPOT_CLAIM_TIME, UserIdAndGuid(), 0);
}

// The room code travels under the table id key, next to the user id alone.
void RpcController::GetPrivateGameInfo(std::string_view roomCode, Slot<const PvtTblInfoModel&> callback) {
  OnResponseGetPrivateGameInfo = std::move(callback);
  Json data = UserIdOnly();
  data[Constant::TABLE_ID] = TextJson(roomCode);
  WebRPC(RPC::PRIVATE_TABLE_GET, std::move(data), 0);
}

void RpcController::GetGameRules(Slot<const std::vector<GameRulesModel>&> callback) {
  OnResponseGetGameRules = std::move(callback);
  WebRPC(RPC::GAME_RULES, nullptr, 0);
}

void RpcController::GetLeaderboardRules(Slot<const NoticeModel&> callback) {
  OnResponseGetLeaderboardRules = std::move(callback);
  WebRPC(RPC::LEADER_BOARD_RULES, nullptr, 0);
}

// Takes no callback and shows no loader, so the caller gets no word of the outcome through this
// call.
void RpcController::UpdateFcmToken(std::string_view FcmToken) {
  Json data = UserIdOnly();
  data[Constant::DEVICE_ID] = ApplicationManager::GetDeviceId();
  data[Constant::DEVICE_TOKEN] = TextJson(FcmToken);
  WebRPC(RPC::UPDATE_FCM_TOKEN, std::move(data), 0);
}

// The caller builds the whole body and nothing is added here, so a user id or Guid that the server
// needs must already be in data. The same goes for the other requests that take a ready Json.
void RpcController::GetShopPlan(Json data, Slot<const ShopDataModel&> callback) {
  OnResponseGetShopPlan = std::move(callback);
  WebRPC(RPC::GET_SHOP_PLAN_NEW, std::move(data), 0);
}

void RpcController::GetUPITransectionID(Json data, Slot<const UPITransInfo&> callback) {
  OnResponseUPITransectionInfo = std::move(callback);
  WebRPC(RPC::GET_UPI_TRANS_INFO, std::move(data), 0);
}

// Has a loader but no callback argument, so it leaves the slots untouched.
void RpcController::ConvertAmount(const ConvertAmountReqModel& data) {
  dialogs::ShowDataLoader();
  WebRPC(RPC::CONVERT_AMOUNT, ToJson(data), 0);
}

void RpcController::GetNoticeData(Json data, Slot<const NoticeModel&> callback) {
  OnResponseNoticeData = std::move(callback);
  WebRPC(RPC::GET_NOTICE, std::move(data), 0);
}

void RpcController::CheckForUpdate(Json data, Slot<const UpdateAppModel&> callback) {
  OnResponseUpdateApp = std::move(callback);
  WebRPC(RPC::CHECK_FOR_UPDATE, std::move(data), 0);
}

void RpcController::GetOnlinePlayers() {
  WebRPC(RPC::GET_ONLINE_PLAYERS, nullptr, 0);
}

// The body holds the app version and the platform and nothing of the player, so it can be built
// before anyone has logged in.
void RpcController::GetContactUsData() {
  WebRPC(
      RPC::GET_CONTACT_US_DATA,
      Json{{Constant::APP_VER, ApplicationVersion()}, {Constant::PLATFORM, engine::device::PlatformName()}},
      0);
}

void RpcController::ChangePassword(const ChangePinReqModel& data, Slot<const ChangePinResModel&> callback) {
  OnResponseChangePassword = std::move(callback);
  dialogs::ShowLoader(kRequestingOtp);
  WebRPC(RPC::PIN_CHANGE, ToJson(data), 0);
}

void RpcController::GetLeaderboardWinList(Json data, Slot<const LeaderBoardWin&> callback) {
  OnResponseGetLeaderboardWinList = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::LEADER_BOARD_WIN, std::move(data), 0);
}

// One request serves two callbacks. Both slots are replaced together, since otherwise the previous
// caller's callback would stay in one of them.
void RpcController::GetLeaderboardList(Json data, Slot<const LeaderboardDataModel&> callback,
                                       Slot<const std::vector<LeaderBoardPrevious>&> previousMonthsCallback) {
  OnResponseGetLeaderboardList = std::move(callback);
  OnResponseGetLeaderboardPrevMonthData = std::move(previousMonthsCallback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::GET_LEADERBOARD_LIST, std::move(data), 0);
}

// Sends the code alone, without a user id, so it does not depend on a stored profile.
void RpcController::ValidateReferral(std::string_view referralCode, StatusCallback callback) {
  OnResponseValidateReferral = std::move(callback);
  WebRPC(RPC::VALIDATE_REFERRAL, Json{{Constant::REFERRAL_CODE, TextJson(referralCode)}}, 0);
}

void RpcController::GetOtp(const OtpReqModel& data, Slot<const OtpResModel&> callback) {
  OnResponseGetOtp = std::move(callback);
  dialogs::ShowLoader(kRequestingOtp);
  WebRPC(RPC::GET_OTP, ToJson(data), 0);
}

// Both slots are set in one go, so that this caller's success is not paired with an earlier
// caller's failure.
void RpcController::RegisterUser(const RegisterReqModel& data, Slot<const UserProfileModel&> callback,
                                 Slot<const UserProfileModel&> connectFailed) {
  OnResponseRegisterUser = std::move(callback);
  OnRegisterUserConnectFailed = std::move(connectFailed);
  dialogs::ShowLoader(kRegisteringUser);
  WebRPC(RPC::REGISTER_USER, ToJson(data), 0);
}

// Takes data by value because the device id is filled in here; whatever the caller put in DeviceId
// is overwritten.
void RpcController::LoginUser(LoginReqModel data, Slot<const UserProfileModel&> callback, Slot<> failure) {
  OnResponseLoginUser = std::move(callback);
  OnLoginFailed = std::move(failure);
  data.DeviceId = ApplicationManager::GetDeviceId();
  WebRPC(RPC::LOGIN_USER, ToJson(data), 0);
}

// Sends the user id without a Guid, unlike the request of the same name in APIController, which
// goes through the API channel.
void RpcController::GetCurrentGame(std::string_view UserId) {
  WebRPC(RPC::CURRENT_GAME, Json{{Constant::USER_ID, TextJson(UserId)}}, 0);
}

void RpcController::RetrievePin(const RetrievePinReqModel& data, Slot<const RetrievePinResModel&> callback) {
  OnResponseRetrievePin = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::RETRIEVE_PIN, ToJson(data), 0);
}

// Works on its own copy, because the stored profile's Guid replaces the one in data.
// WithdrawAmount does the same, so callers of either need not fill it in.
void RpcController::EditProfile(EditProfileReqModel data) {
  data.Guid = rpc::ProfileGuid();
  dialogs::ShowDataLoader();
  WebRPC(RPC::EDIT_PROFILE, ToJson(data), 0);
}

void RpcController::GetUserCoinBalance(Slot<const UserCoinBalanceResModel&> callback, Slot<> failure) {
  OnResponseGetUserCoinBalance = std::move(callback);
  OnGetUserCoinBalanceFailed = std::move(failure);
  WebRPC(RPC::GET_USER_COIN_BALANCE, UserIdAndGuid(), 0);
}

// The user id is the caller's, but the Guid comes from the stored profile.
void RpcController::GetUserData(std::string_view UserId, Slot<const UserProfileModel&> callback) {
  OnResponseGetUserData = std::move(callback);
  WebRPC(RPC::GET_PROFILE,
         Json{{Constant::USER_ID, TextJson(UserId)}, {Constant::GUID, ToJson(rpc::ProfileGuid())}}, 0);
}

void RpcController::GetOnlineGameBetlist(const OnlineGameBetReqModel& data,
                                         Slot<const std::vector<OnlineGameBetResModel>&> callback) {
  OnResponseGetOnlineGameBetlist = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::GET_ONLINE_GAME_BETLIST, ToJson(data), 0);
}

void RpcController::CreatePvtTable(const CreatePvtTblReqModel& data,
                                   Slot<const CreatePvtTblResModel&> callback) {
  OnResponseCreatePvtTable = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::CREATE_PVT_TABLE, ToJson(data), 0);
}

void RpcController::JoinPvtTable(const JoinPvtTblReqModel& data, Slot<const JoinPvtTblResModel&> callback) {
  OnResponseJoinPvtTable = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::JOIN_PVT_TABLE, ToJson(data), 0);
}

void RpcController::GetWithdrawOtp(Slot<const OtpResModel&> callback) {
  OnResGetWithdrawOtp = std::move(callback);
  dialogs::ShowLoader(kRequestingOtp);
  WebRPC(RPC::GET_WITHDRAW_OTP, UserIdOnly(), 0);
}

void RpcController::WithdrawAmount(WithdrawAmountReqModel data) {
  data.Guid = rpc::ProfileGuid();
  dialogs::ShowDataLoader();
  WebRPC(RPC::WITHDRAW_AMOUNT, ToJson(data), 0);
}

void RpcController::GetGiftList(Json data) {
  dialogs::ShowDataLoader();
  WebRPC(RPC::GIFT_LIST, std::move(data), 0);
}

void RpcController::WithdrawGift(Json data, StatusCallback callback) {
  OnResWithdrawGift = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::WITHDRAWAL_REQUEST, std::move(data), 0);
}

void RpcController::GetWithdrawHistory(Slot<const std::vector<WithdrawHistoryModel>&> callback) {
  OnResponseWithdrawlList = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::WITHDRAWAL_LIST, UserIdOnly(), 0);
}

// Of the record just the Id is sent, as decimal text: 42 goes as "42". The other members have no
// effect on the request.
void RpcController::CancelWithdraw(const WithdrawHistoryModel& withdrawHistoryModel,
                                   Slot<const WithdrawHistoryModel&> callback) {
  OnResponseCancelWithdraw = std::move(callback);
  dialogs::ShowDataLoader();
  Json data = UserIdOnly();
  data[Constant::ID] = std::to_string(withdrawHistoryModel.Id);
  WebRPC(RPC::WITHDRAW_CANCEL, std::move(data), 0);
}

void RpcController::GetKycData(Slot<const KycModel&> callback) {
  OnResponseGetKycData = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::GET_KYC_DATA, UserIdOnly(), 0);
}

void RpcController::GetGameWinDetails(GameWinType gameWinType,
                                      Slot<const std::vector<GameDetails>&> callback) {
  OnResponseGetGameWinDetails = std::move(callback);
  dialogs::ShowDataLoader();
  Json data = UserIdOnly();
  data[Constant::WIN_TYPE] = ToJson(gameWinType);
  WebRPC(RPC::GET_GAME_WIN_DETAILS, std::move(data), 0);
}

void RpcController::GetMyGames(Slot<const std::vector<MyGames>&> callback) {
  OnResponseGetMyGames = std::move(callback);
  dialogs::ShowDataLoader();
  WebRPC(RPC::GET_MY_GAMES, UserIdAndGuid(), 0);
}

// Waits one frame, logs the state and then waits delayTime seconds, so for an awaiting caller the
// delay is the effect that counts. It touches no member of the component.
engine::Routine RpcController::UpdateUserPeer(bool IsLogout, float delayTime) {
  co_await engine::NextFrame();
  // Built and dropped: the server has no peer update to take it.
  const Json data{{Constant::USER_ID, ToJson(rpc::ProfileUserId())},
                  {"IsLogout", IsLogout ? "True" : "False"}};
  engine::LogInfo("UpdateUserPeer::" + engine::json::Dump(data));
  co_await engine::RealSeconds(delayTime);
}

// With a live controller it returns at once: settings is not read then, and the hooks stay as they
// were set.
RpcController& BuildRpcController(const Settings& settings) {
  if (RpcController* live = RpcController::Instance.Get()) {
    return *live;
  }
  engine::Object& object = engine::Object::Create(std::string(kTypeName));
  auto& controller = object.AddComponent<RpcController>();
  // The paths start with "/": a settings file's trailing slash would double it.
  controller.BackOfficeAPIURL = BaseAddress(settings.BackOfficeAPIURL);

  // The start-up sequence reaches the server link only through these.
  StartupLink::CheckForMaintenanceAndUpdate = [](StartupLink::MaintenanceSuccess success,
                                                 StartupLink::Failure failure) {
    // The hooks look Instance up when they are called instead of capturing controller, so they
    // hold no dangling reference once the component is gone. They report a failure in that case,
    // so that the start-up sequence is not left waiting for an answer.
    if (RpcController* rpc = RpcController::Instance.Get()) {
      rpc->CheckForMaintenanceAndUpdateApi(std::move(success), std::move(failure));
    } else if (failure) {
      failure("The server link is not built");
    }
  };
  // Goes straight to ServerManager, so this hook works without a live RpcController.
  StartupLink::Connect = [](StartupLink::Done OnConnected, StartupLink::Failure OnFailedToConnect) {
    if (ServerManager* manager = ServerManager::Instance.Get()) {
      manager->Connect(std::move(OnConnected), std::move(OnFailedToConnect));
    } else if (OnFailedToConnect) {
      OnFailedToConnect("The server link is not built");
    }
  };
  // Has no failure callback, so without a controller the request is skipped and the caller is not
  // told.
  StartupLink::GetContactUsData = [] {
    if (RpcController* rpc = RpcController::Instance.Get()) {
      rpc->GetContactUsData();
    }
  };
  // The two callbacks end up in the login slots of LoginUser, so a later login replaces them.
  // Without a controller the login counts as failed at once.
  StartupLink::LoginUser = [](LoginReqModel login, StartupLink::LoggedIn OnLoggedIn,
                              StartupLink::Done OnLoginFailed) {
    if (RpcController* rpc = RpcController::Instance.Get()) {
      rpc->LoginUser(std::move(login), std::move(OnLoggedIn), std::move(OnLoginFailed));
    } else if (OnLoginFailed) {
      OnLoginFailed();
    }
  };
  ApplicationManager::onUpdateUserPeer = &RpcController::UpdateUserPeer;
  BrowserController::onGetUserData = [](std::string_view UserId) {
    if (RpcController* rpc = RpcController::Instance.Get()) {
      // The empty callback also replaces one left in the slot by an earlier GetUserData.
      rpc->GetUserData(UserId, {});
    }
  };
  return controller;
}

}  // namespace ludo
