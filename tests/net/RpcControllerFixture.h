// SPDX-License-Identifier: MIT
// The remote-call controller as the program builds it, beside the game-server manager, with a recording
// analytics sink. Helpers read the remote calls the hub sent (name and Data, deciphered) and play the
// server's replies as RPC envelopes; every slot and event can be wired to one list of what was heard.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Analytics.h"
#include "engine/testing/RecordingAnalytics.h"
#include "net/RpcController.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo::testing {

// Builds the controller on top of the server-manager fixture and turns what it does into plain
// lists that tests can compare. StartRpc must run before a test uses the controller; SentCalls
// then reads the hub's traffic back, Reply feeds answers in, and Record fills heard_ in the order
// things were heard. The analytics sink is installed while the fixture is constructed and reset
// when it is destroyed.
inline constexpr std::string_view kBackOffice = "http://backoffice.example";
// Ends in a slash, while kBackOffice does not. Tests join their expected addresses by plain
// concatenation, so the difference matters there.
inline constexpr std::string_view kBaseUrl = "http://bo.example/";

// One remote call as the hub sent it.
struct SentCall {
  std::string method;
  std::string data;
  // Compares both members, which lets whole vectors of calls go into one EXPECT_EQ.
  bool operator==(const SentCall&) const = default;
};

// GoogleTest prints a failed comparison with this. It sits in the namespace of SentCall so that it
// is found by argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& out, const SentCall& call) {
  return out << call.method << " " << call.data;
}

class RpcControllerTest : public ServerManagerTest {
 protected:
  // The address has to be in the settings before StartRpc hands them to the controller.
  RpcControllerTest() { settings_.BackOfficeAPIURL = std::string(kBackOffice); }
  // Undoes the Install made by the analytics_ member, so the recording sink does not stay in place
  // for the next test.
  ~RpcControllerTest() override { engine::device::Analytics::Reset(); }

  // Started with the hub in `state`; the controller has run its Start.
  RpcController& StartRpc(ConnectionState state = ConnectionState::Connected) {
    Start();
    BuildRpcController(settings_);
    // Set after the build and before the frame, so the controller's first frame already sees the
    // wanted state.
    Hub().SetState(state);
    harness_.Frames(1);
    // Clears a loader shown while starting, so that tests which look at loaders begin with none.
    HideLoader();
    RpcController* controller = RpcController::Instance.Get();
    // ASSERT_NE cannot be used here, as it needs a function that returns void.
    EXPECT_NE(controller, nullptr);
    return *controller;
  }

  // The remote calls sent so far, in order.
  std::vector<SentCall> SentCalls() {
    std::vector<SentCall> calls;
    for (const SentMessage& message : Sent()) {
      // The hub sends other messages too; the envelopes of interest travel under this method.
      if (message.method != "OnRequestEvent") {
        continue;
      }
      const auto envelope = engine::json::Read<BaseDataModel>(message.json);
      // An envelope that cannot be read fails the test but is skipped, so the remaining calls are
      // still collected.
      EXPECT_TRUE(envelope);
      if (envelope && envelope->Type == RequestType::RPC) {
        // Data is dumped back to compact JSON text, so a call without data reads as "null" and
        // tests can compare it with a literal.
        calls.push_back({engine::json::AsString(envelope->Method), engine::json::Dump(envelope->Data)});
      }
    }
    return calls;
  }

  // How many remote calls of that name were sent.
  long SentCount(std::string_view method) {
    long count = 0;
    for (const SentCall& call : SentCalls()) {
      count += call.method == method ? 1 : 0;
    }
    return count;
  }

  // The server's remote-call reply, handed to the manager's routing at once.
  static void Reply(std::string_view method, bool status, std::string_view data = "null",
                    std::string_view message = "") {
    RaiseReply(RequestType::RPC, method, status, data, message);
  }
  void HideLoaders() {
    HideLoader();
    ApplicationDialogManager::Instance.Get()->HideDataLoader();
  }

  // Every slot and event of the controller reports to heard_ as "Name:payload".
  void Record(RpcController& rpc) {
    // These three helpers make a handler from a name. The name is captured by value because the
    // handler outlives the helper's parameter. A status handler gives, for example,
    // "OnResMobileRegistration:True:OTP sent".
    auto status = [this](std::string name) {
      return [this, name](bool ok, std::string_view message) {
        heard_.push_back(name + ":" + (ok ? "True" : "False") + ":" + std::string(message));
      };
    };
    // Accepts any list type and notes its length, not its contents: a list of three gives
    // "Name:3".
    auto count = [this](std::string name) {
      return [this, name](const auto& list) { heard_.push_back(name + ":" + std::to_string(list.size())); };
    };
    // Takes any number of arguments of any type, so one helper fits slots with different
    // signatures; the payload is dropped.
    auto plain = [this](std::string name) {
      return [this, name](const auto&...) { heard_.push_back(name); };
    };
    // Slots hold one handler, so a test that assigns its own after Record replaces the one set
    // here.
    rpc.OnResMobileRegistration = status("OnResMobileRegistration");
    rpc.OnResApplyCoupon = status("OnResApplyCoupon");
    rpc.OnResMobileVerification = status("OnResMobileVerification");
    rpc.OnResponseValidateReferral = status("OnResponseValidateReferral");
    rpc.OnResPaymentUrl = [this](std::string_view url) {
      heard_.push_back("OnResPaymentUrl:" + std::string(url));
    };
    rpc.OnResponseGetHeadlines = count("OnResponseGetHeadlines");
    rpc.OnResponseGetStateList = count("OnResponseGetStateList");
    rpc.OnResponseGetGameRules = count("OnResponseGetGameRules");
    rpc.OnResponseGetLeaderboardPrevMonthData = count("OnResponseGetLeaderboardPrevMonthData");
    rpc.OnResponseGetOnlineGameBetlist = count("OnResponseGetOnlineGameBetlist");
    rpc.OnResponseWithdrawlList = count("OnResponseWithdrawlList");
    rpc.OnResponseGetGameWinDetails = count("OnResponseGetGameWinDetails");
    rpc.OnResponseGetMyGames = count("OnResponseGetMyGames");
    rpc.OnResponseNoticeData = [this](const NoticeModel& notice) {
      heard_.push_back("OnResponseNoticeData:" + engine::json::AsString(notice.Msg));
    };
    rpc.OnResponseGetLeaderboardRules = plain("OnResponseGetLeaderboardRules");
    rpc.OnResponseGetPrivateGameInfo = plain("OnResponseGetPrivateGameInfo");
    rpc.OnResponseGetShopPlan = plain("OnResponseGetShopPlan");
    rpc.OnResponseUPITransectionInfo = [this](const UPITransInfo& info) {
      heard_.push_back("OnResponseUPITransectionInfo:" + engine::json::AsString(info.Url));
    };
    rpc.OnResponseUpdateApp = plain("OnResponseUpdateApp");
    rpc.OnResponseChangePassword = plain("OnResponseChangePassword");
    rpc.OnResponseGetLeaderboardWinList = plain("OnResponseGetLeaderboardWinList");
    rpc.OnResponseGetLeaderboardList = plain("OnResponseGetLeaderboardList");
    rpc.OnResponseGetOtp = plain("OnResponseGetOtp");
    rpc.OnResponseRegisterUser = plain("OnResponseRegisterUser");
    rpc.OnRegisterUserConnectFailed = [this](const UserProfileModel& profile) {
      heard_.push_back("OnRegisterUserConnectFailed:" + engine::json::AsString(profile.UserId));
    };
    rpc.OnResponseLoginUser = plain("OnResponseLoginUser");
    rpc.OnLoginFailed = plain("OnLoginFailed");
    rpc.OnResponseRetrievePin = plain("OnResponseRetrievePin");
    rpc.OnResponseGetUserCoinBalance = [this](const UserCoinBalanceResModel& model) {
      heard_.push_back("OnResponseGetUserCoinBalance:" + engine::json::Dump(model.Coins));
    };
    rpc.OnResponseGetUserData = plain("OnResponseGetUserData");
    rpc.OnResponseCreatePvtTable = plain("OnResponseCreatePvtTable");
    rpc.OnResponseJoinPvtTable = plain("OnResponseJoinPvtTable");
    rpc.OnResGetWithdrawOtp = plain("OnResGetWithdrawOtp");
    rpc.OnResponseCancelWithdraw = plain("OnResponseCancelWithdraw");
    rpc.OnResponseGetKycData = [this](const KycModel& kyc) {
      heard_.push_back("OnResponseGetKycData:" + engine::json::AsString(kyc.KycStatus));
    };
    // Events hand out a subscription, which is kept in events_ so that it lasts as long as the
    // fixture.
    events_.push_back(rpc.EventGetOnlinePlayers.Subscribe([this](const OnlinePlayers& players) {
      heard_.push_back("EventGetOnlinePlayers:" + engine::json::AsString(players.Classic));
    }));
    events_.push_back(rpc.EventWithdrawAmount.Subscribe(plain("EventWithdrawAmount")));
    // Both numbers are dumped as JSON, so a whole amount keeps its decimal part: 20 and 1.5 give
    // "20.0:1.5:" before the message.
    events_.push_back(rpc.EventWithdrawRequestResponse.Subscribe(
        [this](double coins, double tds, std::string_view message) {
          heard_.push_back("EventWithdrawRequestResponse:" + engine::json::Dump(coins) + ":" +
                           engine::json::Dump(tds) + ":" + std::string(message));
        }));
    events_.push_back(rpc.EventConvertRequestResponse.Subscribe([this](std::string_view message) {
      heard_.push_back("EventConvertRequestResponse:" + std::string(message));
    }));
    events_.push_back(rpc.EventJackpotClaimTime.Subscribe(plain("EventJackpotClaimTime")));
    events_.push_back(rpc.EventClaimJackpot.Subscribe(plain("EventClaimJackpot")));
    events_.push_back(rpc.EventDelegateEditProfile.Subscribe(plain("EventDelegateEditProfile")));
    events_.push_back(rpc.EventUserProfileUpdated.Subscribe(plain("EventUserProfileUpdated")));
    events_.push_back(rpc.EventUpdateCoinAfterPurchase.Subscribe([this](double coins) {
      heard_.push_back("EventUpdateCoinAfterPurchase:" + engine::json::Dump(coins));
    }));
    events_.push_back(rpc.EventDelegateProfilePicUpdated.Subscribe([this](std::string_view url) {
      heard_.push_back("EventDelegateProfilePicUpdated:" + std::string(url));
    }));
  }

  std::vector<std::string> heard_;
  std::vector<engine::Subscription> events_;
  // The sink's ownership passes to Analytics, and this is a reference to it. As a member
  // initializer it runs before the test body, so the sink is there before StartRpc builds the
  // controller.
  engine::testing::RecordingAnalytics& analytics_ =
      engine::device::Analytics::Install(std::make_unique<engine::testing::RecordingAnalytics>());
};

}  // namespace ludo::testing
