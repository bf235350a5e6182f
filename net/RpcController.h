// SPDX-License-Identifier: MIT
// The gateway for named remote calls to the game server, reached through RpcController::Instance. A screen
// calls one builder with its arguments and a callback: the builder keeps the callback in the one slot of that
// call (a later call of the same builder replaces it), builds the call's Data, shows its loader and hands the
// call to WebRPC. WebRPC parks it in RpcRequestsList (one entry per call name) and sends every parked call
// through ServerManager once the hub reports alive. Replies come back as RPC envelopes to RpcResponse, which
// stores what must be kept, calls the slot and raises the events (RpcResponses.cpp). The plain HTTP form
// endpoints of the back office live here too (RpcForms.cpp). Build it with BuildRpcController from the first
// screen; its object is kept across screen loads.
//
// Lifecycle:
//   OnEnable   Instance = this; keeps its top-most parent across screens; passes SignalRConnection's
//              ReconnectedToServer and InternetStateChange (Connect true, Disconnect false) on to
//              StartupLink.
//   Start      ServerManager::Instance's remote-call consumer becomes RpcResponse (weakly bound).
//   OnDisable  ends the passing on.
//
// Every slot and event is called only when set; no reply clears a slot. Secrets (PIN, OTP, Guid, PAN, account
// number) never go into a log line built here; the engine's log redacts what the data may carry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/Settings.h"
#include "core/models/AccountModels.h"
#include "core/models/GameModels.h"
#include "core/models/InfoModels.h"
#include "core/models/KycModels.h"
#include "core/models/LeaderboardModels.h"
#include "core/models/RpcModels.h"
#include "core/models/UserProfileModel.h"
#include "core/models/VersionModels.h"
#include "core/models/WalletModels.h"
#include "engine/json/Record.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "net/HubModels.h"

namespace ludo {

class RpcController final : public engine::Component {
 public:
  template <class... Args>
  using Slot = std::function<void(Args...)>;
  using StatusCallback = Slot<bool, std::string_view>;
  using Failure = Slot<std::string_view>;

  // The live instance; empty before the first one became active.
  inline static engine::Ref<RpcController> Instance;

  // Nothing raises it; screens may subscribe.
  inline static engine::Event<const std::vector<BannerDataModel>&> OnBannerResponse;
  // Raised when the start-up check's reply stored a scale ratio.
  inline static engine::Event<> OnGetScaleRatio;

  // The pending calls, at most one per Method, in the order they were added.
  std::vector<RpcRequestModel> RpcRequestsList;

  // Callback slots, one per call.
  StatusCallback OnResMobileRegistration;
  StatusCallback OnResApplyCoupon;
  Slot<std::string_view> OnResPaymentUrl;
  Slot<const std::vector<HeadlinesDataModel>&> OnResponseGetHeadlines;
  Slot<const std::vector<StateModel>&> OnResponseGetStateList;
  StatusCallback OnResMobileVerification;
  Slot<const PvtTblInfoModel&> OnResponseGetPrivateGameInfo;
  Slot<const std::vector<GameRulesModel>&> OnResponseGetGameRules;
  Slot<const NoticeModel&> OnResponseGetLeaderboardRules;
  Slot<const ShopDataModel&> OnResponseGetShopPlan;
  Slot<const UPITransInfo&> OnResponseUPITransectionInfo;
  Slot<const NoticeModel&> OnResponseNoticeData;
  Slot<const UpdateAppModel&> OnResponseUpdateApp;
  Slot<const ChangePinResModel&> OnResponseChangePassword;
  Slot<const LeaderBoardWin&> OnResponseGetLeaderboardWinList;
  Slot<const LeaderboardDataModel&> OnResponseGetLeaderboardList;
  Slot<const std::vector<LeaderBoardPrevious>&> OnResponseGetLeaderboardPrevMonthData;
  StatusCallback OnResponseValidateReferral;
  StatusCallback OnResWithdrawGift;
  Slot<const OtpResModel&> OnResponseGetOtp;
  Slot<const UserProfileModel&> OnResponseRegisterUser;
  // A registration whose hub user connect failed: the account exists, so the caller can connect again.
  Slot<const UserProfileModel&> OnRegisterUserConnectFailed;
  Slot<const UserProfileModel&> OnResponseLoginUser;
  Slot<> OnLoginFailed;
  Slot<const RetrievePinResModel&> OnResponseRetrievePin;
  Slot<const UserCoinBalanceResModel&> OnResponseGetUserCoinBalance;
  // A balance reply that was refused or unreadable.
  Slot<> OnGetUserCoinBalanceFailed;
  Slot<const UserProfileModel&> OnResponseGetUserData;
  Slot<const std::vector<OnlineGameBetResModel>&> OnResponseGetOnlineGameBetlist;
  Slot<const CreatePvtTblResModel&> OnResponseCreatePvtTable;
  Slot<const JoinPvtTblResModel&> OnResponseJoinPvtTable;
  Slot<const OtpResModel&> OnResGetWithdrawOtp;
  Slot<const std::vector<WithdrawHistoryModel>&> OnResponseWithdrawlList;
  Slot<const WithdrawHistoryModel&> OnResponseCancelWithdraw;
  Slot<const KycModel&> OnResponseGetKycData;
  Slot<const std::vector<GameDetails>&> OnResponseGetGameWinDetails;
  Slot<const std::vector<MyGames>&> OnResponseGetMyGames;
  // The location endpoint's slot.
  Slot<const UpdateLocationModel&> OnUpdateLoc;

  // Events raised by replies.
  engine::Event<const OnlinePlayers&> EventGetOnlinePlayers;
  engine::Event<> EventWithdrawAmount;
  // (coins, tds, message).
  engine::Event<double, double, std::string_view> EventWithdrawRequestResponse;
  engine::Event<std::string_view> EventConvertRequestResponse;
  engine::Event<const JackpotTimeModel&> EventJackpotClaimTime;
  engine::Event<const JackpotModel&> EventClaimJackpot;
  engine::Event<const UserCoinBalanceResModel&> EventDelegateClaimGiftRes;
  engine::Event<const EditProfileResModel&> EventDelegateEditProfile;
  engine::Event<> EventUserProfileUpdated;
  engine::Event<double> EventUpdateCoinAfterPurchase;
  // The new picture's address.
  engine::Event<std::string_view> EventDelegateProfilePicUpdated;

  // The back-office API address of the start-up check, the device information and the last payment,
  // without a trailing "/" (the paths bring their own).
  std::string BackOfficeAPIURL;

  // Queues the call and sends every pending one once the hub is alive. Builders pass action code 0.
  void WebRPC(std::string_view rpcName, engine::json::Json data, std::int32_t actionCode);
  // Adds rpcData unless its Method is pending (logged, list unchanged); or removes the first entry of it.
  void ManageRPCRequest(const RpcRequestModel& rpcData, bool IsRequestToAdd);

  // Builders. UserId and Guid come from the stored profile when the builder runs; dictionaries are JSON
  // objects sent as given.
  void MobileRegistration(REQUEST_TYPE requestType, StatusCallback callback, std::string_view mobileNo,
                          std::string_view otp);
  void ApplyCoupon(StatusCallback callback, std::string_view amt, std::string_view coupon);
  void AddMoney(Slot<std::string_view> callback, std::string_view amt, std::string_view coupon);
  void ClaimWelcomeBonus();
  // Shows the data loader.
  void GetHeadlines(H_TYPE type, Slot<const std::vector<HeadlinesDataModel>&> callback);
  void GetStateList(Slot<const std::vector<StateModel>&> callback);
  void MobileVerification(REQUEST_TYPE requestType, StatusCallback callback, std::string_view mobileNo,
                          std::string_view otp);
  void ClaimJackpot();
  void GetJackpotClaimTime();
  void GetPrivateGameInfo(std::string_view roomCode, Slot<const PvtTblInfoModel&> callback);
  void GetGameRules(Slot<const std::vector<GameRulesModel>&> callback);
  void GetLeaderboardRules(Slot<const NoticeModel&> callback);
  void UpdateFcmToken(std::string_view FcmToken);
  void GetShopPlan(engine::json::Json data, Slot<const ShopDataModel&> callback);
  void GetUPITransectionID(engine::json::Json data, Slot<const UPITransInfo&> callback);
  // Shows the data loader.
  void ConvertAmount(const ConvertAmountReqModel& data);
  void GetNoticeData(engine::json::Json data, Slot<const NoticeModel&> callback);
  void CheckForUpdate(engine::json::Json data, Slot<const UpdateAppModel&> callback);
  void GetOnlinePlayers();
  void GetContactUsData();
  // Shows the loader "Requesting OTP".
  void ChangePassword(const ChangePinReqModel& data, Slot<const ChangePinResModel&> callback);
  // Both show the data loader.
  void GetLeaderboardWinList(engine::json::Json data, Slot<const LeaderBoardWin&> callback);
  void GetLeaderboardList(engine::json::Json data, Slot<const LeaderboardDataModel&> callback,
                          Slot<const std::vector<LeaderBoardPrevious>&> previousMonthsCallback);
  void ValidateReferral(std::string_view referralCode, StatusCallback callback);
  // Shows the loader "Requesting OTP".
  void GetOtp(const OtpReqModel& data, Slot<const OtpResModel&> callback);
  // Shows the loader "Registering User". `connectFailed` hears the stored profile when the server took
  // the registration but the hub refused the user connect after it.
  void RegisterUser(const RegisterReqModel& data, Slot<const UserProfileModel&> callback,
                    Slot<const UserProfileModel&> connectFailed = {});
  // The request's DeviceId becomes the device's identifier. OnLoginFailed hears a refused login and a
  // login whose hub user connect failed.
  void LoginUser(LoginReqModel data, Slot<const UserProfileModel&> callback, Slot<> failure);
  void GetCurrentGame(std::string_view UserId);
  // The rest show the data loader, but GetUserCoinBalance, GetUserData and GetWithdrawOtp (the loader
  // "Requesting OTP").
  void RetrievePin(const RetrievePinReqModel& data, Slot<const RetrievePinResModel&> callback);
  // The request's Guid becomes the stored profile's.
  void EditProfile(EditProfileReqModel data);
  // `failure` hears a refused or unreadable reply (after the refusal's toast).
  void GetUserCoinBalance(Slot<const UserCoinBalanceResModel&> callback, Slot<> failure = {});
  void GetUserData(std::string_view UserId, Slot<const UserProfileModel&> callback);
  void GetOnlineGameBetlist(const OnlineGameBetReqModel& data,
                            Slot<const std::vector<OnlineGameBetResModel>&> callback);
  void CreatePvtTable(const CreatePvtTblReqModel& data, Slot<const CreatePvtTblResModel&> callback);
  void JoinPvtTable(const JoinPvtTblReqModel& data, Slot<const JoinPvtTblResModel&> callback);
  void GetWithdrawOtp(Slot<const OtpResModel&> callback);
  // The request's Guid becomes the stored profile's.
  void WithdrawAmount(WithdrawAmountReqModel data);
  void GetGiftList(engine::json::Json data);
  // `callback` (when set) hears the reply's outcome, after its toast: a claim's button waits for it.
  void WithdrawGift(engine::json::Json data, StatusCallback callback = {});
  void GetWithdrawHistory(Slot<const std::vector<WithdrawHistoryModel>&> callback);
  void CancelWithdraw(const WithdrawHistoryModel& withdrawHistoryModel,
                      Slot<const WithdrawHistoryModel&> callback);
  void GetKycData(Slot<const KycModel&> callback);
  void GetGameWinDetails(GameWinType gameWinType, Slot<const std::vector<GameDetails>&> callback);
  void GetMyGames(Slot<const std::vector<MyGames>&> callback);

  // Waits a frame, builds {UserId, IsLogout}, waits delayTime seconds of real time and sends nothing.
  static engine::Routine UpdateUserPeer(bool IsLogout, float delayTime);

  // One call per RPC envelope: the handler of its lower-cased Method (RpcResponses.cpp).
  void RpcResponse(const BaseDataModel& responseData);

  // The plain HTTP form endpoints (RpcForms.cpp). Each starts a routine on this component that posts a
  // URL-encoded form and ends in exactly one of its callbacks: success with the reply read as
  // RpcResponseModel, or failure with a message when the transport fails, the body is not JSON or, where the
  // method reads a record from Data, Data is there but no record (nothing is stored then). Where a method
  // has no failure callback the failure is only logged.
  void CheckForMaintenanceAndUpdateApi(
      Slot<const RpcResponseModel&, const std::optional<MaintenanceUpdateModel>&> success, Failure failure);
  void UpdateDeviceInfo();
  void GetlastPaymentStatusApi(Slot<const RpcResponseModel&, const std::optional<LastPaymentInfo>&> success,
                               Failure failure);
  void KycDataApi(Slot<const RpcResponseModel&> success, Failure failure);
  void KycApi(Slot<const RpcResponseModel&> success, Failure failure, const KycModel& data);
  void BankAccountVerificationApi(Slot<const RpcResponseModel&> success, Failure failure,
                                  const BvRequest& data);
  void UpiVerificationApi(Slot<const RpcResponseModel&> success, Failure failure, const UpiRequest& data);
  void UpdateLocationApi(std::string_view latitude, std::string_view longitude,
                         Slot<const UpdateLocationModel&> callback);
  void UploadMediaApi(const UploadMediaModel& data);
  void AppBlockerApi(std::string_view appVersion, Slot<bool> success);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  using Form = std::vector<engine::net::HttpHeader>;
  using ReplyHandler = std::function<void(const RpcResponseModel& reply)>;
  template <class T>
  using RecordHandler = std::function<void(const RpcResponseModel& reply, const std::optional<T>& record)>;

  // The send step of one WebRPC call: sends and empties the pending list, at most once.
  void SendPending();
  // Posts the form; `onReply` hears a reply that reads as JSON, `onFailure` (when set) the failure text.
  engine::Routine PostForm(std::string url, Form form, ReplyHandler onReply, Failure onFailure);
  void StartPost(std::string url, Form form, ReplyHandler onReply, Failure onFailure = {});
  // The same, with the reply's Data read as T for `onRecord` (nothing when Data is missing); a Data that is
  // there but no T fails the request instead, logged and told to `onFailure`.
  template <class T>
  void StartRecordPost(std::string url, Form form, RecordHandler<T> onRecord, Failure onFailure = {});

  // Reply handlers (RpcResponses.cpp).
  void OnLoginOrRegister(const BaseDataModel& reply, bool IsLogin);
  void OnGetProfile(const BaseDataModel& reply);
  void OnLogout(const BaseDataModel& reply);
  void OnCurrentGame(const BaseDataModel& reply);
  void OnContactUsData(const BaseDataModel& reply);
  void OnCoinBalance(const BaseDataModel& reply);
  void OnPinChange(const BaseDataModel& reply);
  void OnKycData(const BaseDataModel& reply);
  void OnWithdrawalRequest(const BaseDataModel& reply);
  void OnConvertAmount(const BaseDataModel& reply);

  std::vector<engine::Subscription> relays_;
};

// Makes the kept object "RpcController" (the back-office API address from the settings), fills
// StartupLink's slots from the server link (CheckForMaintenanceAndUpdate, Connect through
// ServerManager::Instance, GetContactUsData, LoginUser) and sets ApplicationManager::onUpdateUserPeer and
// BrowserController::onGetUserData (GetUserData without a callback). The live controller when there is one.
// Call it after BuildServerManager.
RpcController& BuildRpcController(const Settings& settings);

}  // namespace ludo
