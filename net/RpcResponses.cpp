// SPDX-License-Identifier: MIT
// The reply dispatcher: one row per call name, the loader it hides and its handler.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/device/Analytics.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"
#include "net/RpcController.h"
#include "net/RpcSupport.h"
#include "net/ServerManager.h"

namespace ludo {
namespace {

using engine::json::AsString;
using engine::json::Json;
using Quillet::Extensions;
using rpc::CallIfSet;
using rpc::kPrivateRoomNameLength;
using rpc::ReadData;

constexpr std::string_view kMessageTitle = "Message";
constexpr std::string_view kOkButton = "Ok";
constexpr std::string_view kPurchaseEvent = "purchase";
// Kept in lower case because OnKycData lowers the server's status before it compares.
constexpr std::string_view kApproved = "approved";

// The two loaders are separate overlays, so a row names the one its request may have put up.
// Nothing suits calls that run without a loader, or whose handler leaves the screen as it is.
enum class Hides { Nothing, Loader, DataLoader, Both };

// Missing or unreadable Data becomes an empty list, so a handler built on this calls its slot for
// every true Status. Deliver differs: there the slot is not called when Data cannot be read.
template <class T>
std::vector<T> ListOrEmpty(const Json& data) {
  return ReadData<std::vector<T>>(data).value_or(std::vector<T>{});
}

void ToastMessage(const BaseDataModel& reply) {
  dialogs::ShowToast(AsString(reply.Message));
}

// Status true: Data read as T to the slot; Status false: the server's message as a toast.
template <class T, class Slot>
void Deliver(const BaseDataModel& reply, const Slot& slot) {
  if (!reply.Status) {
    ToastMessage(reply);
    return;
  }
  // A true Status with null or unreadable Data ends here without a toast and without the slot. A
  // caller that must hear about that case needs its own handler, as OnCoinBalance has.
  if (std::optional<T> value = ReadData<T>(reply.Data)) {
    CallIfSet(slot, *value);
  }
}

// The same, to an event.
template <class T, class Event>
void Raise(const BaseDataModel& reply, Event& event) {
  if (!reply.Status) {
    ToastMessage(reply);
    return;
  }
  if (std::optional<T> value = ReadData<T>(reply.Data)) {
    event.Raise(*value);
  }
}

// Passes both outcomes on and shows no toast itself, so the slot decides what the player sees. The
// message is a view meant for the length of the call: a slot that keeps the text must copy it.
void StatusToSlot(const BaseDataModel& reply, const RpcController::StatusCallback& slot) {
  CallIfSet(slot, reply.Status, std::string_view(AsString(reply.Message)));
}

// The profile holds the balance as text, hence the conversion: 12.5 is stored as "12.5". Only
// Coins is named in the update.
void StoreCoins(double coins) {
  PreferenceManager::UpdateUserProfile({.Coins = rpc::DecimalText(coins)});
}

void LoadScreen(std::string_view screen) {
  engine::App::Current().LoadScreen(std::string(screen));
}

// The preference is a bare number, so it is checked before use as an enum: a number with no
// PinColor name gives red. With nothing stored the lookup starts from 0.
PinColor StoredPinColor() {
  const std::int32_t stored = engine::storage::Storage::Prefs().GetInt(Constant::PK_PIN_COLOR, 0);
  return engine::json::EnumName(static_cast<PinColor>(stored)) ? static_cast<PinColor>(stored)
                                                               : PinColor::red;
}

// Two separate tests rather than an else, because Both has to pass each of them.
void HideFor(Hides hides) {
  if (hides == Hides::Loader || hides == Hides::Both) {
    dialogs::HideLoader();
  }
  if (hides == Hides::DataLoader || hides == Hides::Both) {
    dialogs::HideDataLoader();
  }
}

}  // namespace

// Takes one reply through fixed steps: log it, clean the call name, find its row, hide that row's
// loader, run its handler. The handlers look at Status themselves, so a refused reply takes the
// same path as a good one.
void RpcController::RpcResponse(const BaseDataModel& responseData) {
  const BaseDataModel& reply = responseData;
  // Logged before the name is checked, so replies with an empty or unknown name leave a trace too.
  // Each text from the server goes through Excerpt before it reaches the log.
  engine::LogInfo("RpcResponse::[" + engine::Excerpt(AsString(reply.Method)) +
                  "]::Status::" + (reply.Status ? "True" : "False") +
                  "::Message::" + engine::Excerpt(AsString(reply.Message)) +
                  "::Data::" + engine::Excerpt(engine::json::Dump(reply.Data)));
  const std::string_view method = engine::json::TrimBlanks(AsString(reply.Method));
  if (method.empty()) {
    engine::LogError("Something went wrong please check RPC response data");
    return;
  }
  using Handler = void (*)(RpcController&, const BaseDataModel&);
  // The name must be in lower case, since it is compared with a lowered copy of the reply's name;
  // a capital letter in it would never match. The handler is a plain function pointer, so its
  // lambda cannot capture: the controller and the reply arrive as arguments.
  struct Row {
    std::string_view name;
    Hides hides;
    Handler handler;
  };
  // Lambdas declared here share the member's access to the private handlers.
  static const std::array kRows{
      Row{RPC::LOGIN_USER, Hides::Loader,
          [](RpcController& c, const BaseDataModel& r) { c.OnLoginOrRegister(r, true); }},
      Row{RPC::REGISTER_USER, Hides::Loader,
          [](RpcController& c, const BaseDataModel& r) { c.OnLoginOrRegister(r, false); }},
      Row{RPC::GET_PROFILE, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) { c.OnGetProfile(r); }},
      Row{RPC::N_LOGOUT, Hides::Nothing, [](RpcController& c, const BaseDataModel& r) { c.OnLogout(r); }},
      Row{RPC::CURRENT_GAME, Hides::Loader,
          [](RpcController& c, const BaseDataModel& r) { c.OnCurrentGame(r); }},
      Row{RPC::GET_CONTACT_US_DATA, Hides::Nothing,
          [](RpcController& c, const BaseDataModel& r) { c.OnContactUsData(r); }},
      Row{RPC::GAME_RULES, Hides::DataLoader,
          [](RpcController&, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else if (auto rules = ReadData<std::vector<GameRulesModel>>(r.Data)) {
              PreferenceManager::SetGameRules(*rules);
            }
          }},
      Row{RPC::BANNER_LIST, Hides::Nothing,
          [](RpcController&, const BaseDataModel& r) {
            // A refusal is passed over without a toast. Null Data is not written either, so the
            // banners stored earlier stay in use.
            if (r.Status && !r.Data.is_null()) {
              PreferenceManager::SetBannerData(engine::json::Dump(r.Data));
            }
          }},
      Row{RPC::GIFT_LIST, Hides::DataLoader,
          [](RpcController&, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else if (!r.Data.is_null()) {
              // Stored as raw JSON text, not read into a record here, so a wrong shape shows only
              // when the text is read back. Null Data leaves the earlier list in place.
              PreferenceManager::SetGiftList(engine::json::Dump(r.Data));
            }
          }},
      Row{RPC::GET_USER_COIN_BALANCE, Hides::Nothing,
          [](RpcController& c, const BaseDataModel& r) { c.OnCoinBalance(r); }},
      Row{RPC::WITHDRAW_AMOUNT, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else if (auto model = ReadData<WithdrawAmountResModel>(r.Data)) {
              // The new balance is stored before either event is raised, so a subscriber that
              // reads the profile already finds it there.
              StoreCoins(model->Coins);
              c.EventWithdrawAmount.Raise();
              c.EventWithdrawRequestResponse.Raise(model->Coins, model->TdsAmt, AsString(r.Message));
            }
          }},
      Row{RPC::CONVERT_AMOUNT, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) { c.OnConvertAmount(r); }},
      Row{RPC::CLAIM_WELCOME_BONUS, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else if (auto model = ReadData<ClaimBonusModel>(r.Data)) {
              StoreCoins(model->Coins);
              // The same event follows a withdrawal, this bonus and a conversion, so its
              // subscribers hear of all three balance changes. It carries no amount: they have to
              // read the stored profile, which is why the coins are written first.
              c.EventWithdrawAmount.Raise();
            }
          }},
      Row{RPC::WITHDRAWAL_REQUEST, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) { c.OnWithdrawalRequest(r); }},
      Row{RPC::EDIT_PROFILE, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else if (auto model = ReadData<EditProfileResModel>(r.Data)) {
              PreferenceManager::UpdateUserProfile({.PPic = model->PPic,
                                                    .UName = model->UName,
                                                    .CountryId = model->CountryId,
                                                    .StateId = model->StateId,
                                                    .MobNo = model->MobNo,
                                                    .ReferredBy = model->ReferredBy,
                                                    .IsProfileLock = model->IsProfileLock,
                                                    .Email = model->Email});
              // Raised after the profile update, so a screen that redraws from the stored profile
              // shows the edited values.
              c.EventDelegateEditProfile.Raise(*model);
            }
          }},
      Row{RPC::PIN_CHANGE, Hides::Loader, [](RpcController& c, const BaseDataModel& r) { c.OnPinChange(r); }},
      Row{RPC::GET_KYC_DATA, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) { c.OnKycData(r); }},
      Row{RPC::RETRIEVE_PIN, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else if (auto model = ReadData<RetrievePinResModel>(r.Data)) {
              // Here success shows the server's message as well, unlike in Deliver, where only a
              // refusal does.
              ToastMessage(r);
              CallIfSet(c.OnResponseRetrievePin, *model);
            }
          }},
      Row{RPC::GET_ONLINE_GAME_BETLIST, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              // A refusal still calls the slot, with an empty list, so the listener can clear what
              // it shows instead of waiting. The toast then gives the reason.
              CallIfSet(c.OnResponseGetOnlineGameBetlist, std::vector<OnlineGameBetResModel>{});
              ToastMessage(r);
            } else if (auto list = ReadData<std::vector<OnlineGameBetResModel>>(r.Data)) {
              CallIfSet(c.OnResponseGetOnlineGameBetlist, *list);
            }
          }},
      Row{RPC::GET_UPI_TRANS_INFO, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              // As with the bet list, a refusal reaches the slot, here as a default UPITransInfo.
              // The slot therefore has to tell an empty record from a real one by its fields.
              CallIfSet(c.OnResponseUPITransectionInfo, UPITransInfo{});
              ToastMessage(r);
            } else if (auto model = ReadData<UPITransInfo>(r.Data)) {
              CallIfSet(c.OnResponseUPITransectionInfo, *model);
            }
          }},
      Row{RPC::MOBILE_REGISTRATION, Hides::Nothing,
          [](RpcController& c, const BaseDataModel& r) {
            StatusToSlot(r, c.OnResMobileRegistration);
            if (r.Status) {
              // Sent only once the number is accepted, and after the slot has run.
              c.UpdateDeviceInfo();
            }
          }},
      Row{RPC::MOBILE_VERIFICATION, Hides::Nothing,
          [](RpcController& c, const BaseDataModel& r) { StatusToSlot(r, c.OnResMobileVerification); }},
      Row{RPC::APPLY_COUPON, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) { StatusToSlot(r, c.OnResApplyCoupon); }},
      Row{RPC::VALIDATE_REFERRAL, Hides::Nothing,
          [](RpcController& c, const BaseDataModel& r) { StatusToSlot(r, c.OnResponseValidateReferral); }},
      Row{RPC::GET_ONLINE_PLAYERS, Hides::Loader,
          [](RpcController& c, const BaseDataModel& r) { Raise<OnlinePlayers>(r, c.EventGetOnlinePlayers); }},
      Row{RPC::GET_JACKPOT_CLAIM_TIME, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Raise<JackpotTimeModel>(r, c.EventJackpotClaimTime);
          }},
      Row{RPC::CLAIM_JACKPOT, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) { Raise<JackpotModel>(r, c.EventClaimJackpot); }},
      Row{RPC::ADD_MONEY, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else if (auto plan = ReadData<PlanModel>(r.Data)) {
              CallIfSet(c.OnResPaymentUrl, std::string_view(AsString(plan->PaymentUrl)));
            }
          }},
      Row{RPC::GET_GAME_WIN_DETAILS, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else {
              // The slot runs for every true Status: a player without wins gives an empty list,
              // and so does Data that cannot be read.
              CallIfSet(c.OnResponseGetGameWinDetails, ListOrEmpty<GameDetails>(r.Data));
            }
          }},
      Row{RPC::GET_MY_GAMES, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            if (!r.Status) {
              ToastMessage(r);
            } else {
              CallIfSet(c.OnResponseGetMyGames, ListOrEmpty<MyGames>(r.Data));
            }
          }},
      Row{RPC::GET_LEADERBOARD_LIST, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<LeaderboardDataModel>(r, c.OnResponseGetLeaderboardList);
          }},
      Row{RPC::LEADER_BOARD_PREVIOUS, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<std::vector<LeaderBoardPrevious>>(r, c.OnResponseGetLeaderboardPrevMonthData);
          }},
      Row{RPC::LEADER_BOARD_WIN, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<LeaderBoardWin>(r, c.OnResponseGetLeaderboardWinList);
          }},
      Row{RPC::LEADER_BOARD_RULES, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<NoticeModel>(r, c.OnResponseGetLeaderboardRules);
          }},
      Row{RPC::GET_NOTICE, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) { Deliver<NoticeModel>(r, c.OnResponseNoticeData); }},
      Row{RPC::GET_HEADLINES, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<std::vector<HeadlinesDataModel>>(r, c.OnResponseGetHeadlines);
          }},
      Row{RPC::GET_STATE_LIST, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<std::vector<StateModel>>(r, c.OnResponseGetStateList);
          }},
      Row{RPC::GET_SHOP_PLAN_NEW, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<ShopDataModel>(r, c.OnResponseGetShopPlan);
          }},
      Row{RPC::CHECK_FOR_UPDATE, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<UpdateAppModel>(r, c.OnResponseUpdateApp);
          }},
      Row{RPC::WITHDRAWAL_LIST, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<std::vector<WithdrawHistoryModel>>(r, c.OnResponseWithdrawlList);
          }},
      Row{RPC::WITHDRAW_CANCEL, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<WithdrawHistoryModel>(r, c.OnResponseCancelWithdraw);
          }},
      Row{RPC::GET_WITHDRAW_OTP, Hides::Both,
          [](RpcController& c, const BaseDataModel& r) { Deliver<OtpResModel>(r, c.OnResGetWithdrawOtp); }},
      Row{RPC::GET_OTP, Hides::Loader,
          [](RpcController& c, const BaseDataModel& r) { Deliver<OtpResModel>(r, c.OnResponseGetOtp); }},
      Row{RPC::PRIVATE_TABLE_GET, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<PvtTblInfoModel>(r, c.OnResponseGetPrivateGameInfo);
          }},
      Row{RPC::CREATE_PVT_TABLE, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            // The "Connecting" loader shown with the request would otherwise block the dialog for good:
            // a refused table enters no match to hide it.
            if (!r.Status) {
              dialogs::HideLoader();
            }
            Deliver<CreatePvtTblResModel>(r, c.OnResponseCreatePvtTable);
          }},
      Row{RPC::JOIN_PVT_TABLE, Hides::DataLoader,
          [](RpcController& c, const BaseDataModel& r) {
            Deliver<JoinPvtTblResModel>(r, c.OnResponseJoinPvtTable);
          }},
  };
  // Blanks around the name and the case of its letters do not matter: " Abc " is looked up as
  // "abc". The row names have to be written in that form.
  const std::string name = engine::json::ToLowerAscii(method);
  // The first match wins, so a second row with the same name would never run.
  const auto row = std::find_if(kRows.begin(), kRows.end(), [&name](const Row& r) { return r.name == name; });
  // A name without a row is ignored, and no loader is hidden for it. A new call therefore needs a
  // row here before its reply has any effect.
  if (row == kRows.end()) {
    return;
  }
  // Hidden before the handler runs and whatever the Status, so a handler or slot may put up a
  // loader of its own without this step closing it again.
  HideFor(row->hides);
  row->handler(*this, reply);
}

// Both sign-in replies share this path: read the profile, mark it, store it, send the device info,
// then connect to the game server. The response slots run only from the success callback of
// ConnectUser, so a true Status alone does not yet count as signed in.
void RpcController::OnLoginOrRegister(const BaseDataModel& reply, bool IsLogin) {
  if (!reply.Status) {
    // A refused login leaves the stored profile alone and reports through OnLoginFailed. A refused
    // registration clears the profile and goes back to the login screen instead.
    if (IsLogin) {
      ToastMessage(reply);
      CallIfSet(OnLoginFailed);
    } else {
      // Only what the failed sign-up wrote goes: the settings, contact data and push token stay.
      PreferenceManager::ResetUserProfile();
      LoadScreen(Constant::SCENE_LOGIN);
      ToastMessage(reply);
    }
    return;
  }
  std::optional<UserProfileModel> profile = ReadData<UserProfileModel>(reply.Data);
  if (!profile) {
    // Nothing to sign in with: the start-up must not wait for a profile that never comes.
    engine::LogError("RpcController: the " + std::string(IsLogin ? "login" : "registration") +
                     " reply carries no profile");
    if (IsLogin) {
      CallIfSet(OnLoginFailed);
    }
    return;
  }
  // Set before the write, because the stored text is made from this record. The profile is stored
  // before the connection is tried, and a failed connection does not remove it.
  profile->userType = UserType::Registered;
  PreferenceManager::SetUserProfile(engine::json::Write(*profile));
  UpdateDeviceInfo();
  ServerManager* manager = ServerManager::Instance.Get();
  if (manager == nullptr) {
    engine::LogError("RpcController: no game-server manager to connect the user");
    dialogs::ShowToast(Constant::MESSAGE_CONNET_USER_FAILED);
    if (IsLogin) {
      CallIfSet(OnLoginFailed);
    }
    return;
  }
  const std::string userId = AsString(profile->UserId);
  // The callbacks can run after this method has returned and the controller is gone. They hold
  // this handle instead of a bare pointer and test it before each use; the profile is captured as
  // a copy for the same reason.
  engine::Ref<RpcController> self(this);
  manager->ConnectUser(
      userId,
      [self, IsLogin, profile = *profile, userId] {
        engine::LogInfo("User Successfully connected!");
        RpcController* alive = self.Get();
        if (alive == nullptr) {
          return;
        }
        // The slot gets the profile first, then the running game is asked for. That reply goes to
        // OnCurrentGame, which can take the player straight back into a match. A new registration
        // skips this step.
        if (IsLogin) {
          CallIfSet(alive->OnResponseLoginUser, profile);
          alive->GetCurrentGame(userId);
        } else {
          CallIfSet(alive->OnResponseRegisterUser, profile);
        }
      },
      [self, IsLogin, profile = *profile] {
        engine::LogError("Failed to connect user!");
        // A user the hub refused cannot play: the caller hears a failed sign-in, not silence.
        dialogs::ShowToast(Constant::MESSAGE_CONNET_USER_FAILED);
        RpcController* alive = self.Get();
        if (alive == nullptr) {
          return;
        }
        // For a registration the server has already accepted the account and only the connection
        // failed, so the slot receives the profile and not just the news of a failure.
        if (IsLogin) {
          CallIfSet(alive->OnLoginFailed);
        } else {
          CallIfSet(alive->OnRegisterUserConnectFailed, profile);
        }
      });
}

// Refreshes the stored profile. A refusal shows the message and unreadable Data does nothing; in
// both cases the stored profile stays as it was.
void RpcController::OnGetProfile(const BaseDataModel& reply) {
  if (!reply.Status) {
    ToastMessage(reply);
    return;
  }
  std::optional<UserProfileModel> profile = ReadData<UserProfileModel>(reply.Data);
  if (!profile) {
    return;
  }
  // An inactive account arrives with a true Status, so it needs its own test. The test stands
  // before the write, so such a profile is not stored and the player is signed out.
  if (!profile->IsActive) {
    PreferenceManager::ResetUserProfile();
    ToastMessage(reply);
    LoadScreen(Constant::SCENE_LOGIN);
    return;
  }
  // The whole profile is written anew from the reply, so the mark has to be set again, as at
  // sign-in.
  profile->userType = UserType::Registered;
  PreferenceManager::SetUserProfile(engine::json::Write(*profile));
  // Storing comes first: subscribers to this event get no argument and have to read the profile
  // from the store.
  EventUserProfileUpdated.Raise();
  CallIfSet(OnResponseGetUserData, *profile);
}

// Signs out whatever the Status says. On the login screen it returns at once, so a second logout
// reply neither reloads the screen nor shows another toast.
void RpcController::OnLogout(const BaseDataModel& reply) {
  if (engine::App::Current().ActiveScreen() == Constant::SCENE_LOGIN) {
    return;
  }
  PreferenceManager::ResetUserProfile();
  ToastMessage(reply);
  LoadScreen(Constant::SCENE_LOGIN);
}

// Rebuilds the table record from the server's answer and opens the game screen, so a player with a
// running match returns to it. Without a readable game nothing is stored and the screen stays.
void RpcController::OnCurrentGame(const BaseDataModel& reply) {
  if (!reply.Status) {
    // A refusal without a message is passed over, as the toast would have no text.
    if (!Extensions::IsNullOrEmpty(reply.Message)) {
      ToastMessage(reply);
    }
    return;
  }
  const std::optional<CurrentGameDataModel> game = ReadData<CurrentGameDataModel>(reply.Data);
  // Both ids are required: with either one empty there is no room to return to.
  if (!game || Extensions::IsNullOrEmpty(game->RoomId) || Extensions::IsNullOrEmpty(game->LobbyId)) {
    return;
  }
  TableInfoModel table;
  table.gameMode = game->gameMode;
  // The length of the name decides the type: 10 characters or fewer means PRIVATE, 11 means
  // ONLINE. Characters are counted, not bytes, so a 10-character name of 30 bytes is still
  // private.
  table.gameType = engine::Utf8CharCount(AsString(game->RoomName)) <= kPrivateRoomNameLength
                       ? GameType::PRIVATE
                       : GameType::ONLINE;
  // The colour comes from this device's preference, not from the reply.
  table.pinColor = StoredPinColor();
  table.IsJoinRoom = true;
  table.MaxPlayer = game->MaxPlayer;
  table.BetAmount = game->Bet;
  table.RoomId = game->RoomId;
  table.LobbyId = game->LobbyId;
  table.RoomName = game->RoomName;
  table.LobbyName = game->LobbyName;
  table.IsNewJoiner = false;
  table.IsSearchingEnable = game->IsSearchingEnable;
  table.PluginUrl = game->PluginUrl;
  table.TId = game->TId;
  // Written before the screen is loaded, so the record is in place by the time the game screen
  // starts.
  PreferenceManager::SetTableInfo(engine::json::Write(table));
  LoadScreen(Constant::SCENE_GAME);
  if (!Extensions::IsNullOrEmpty(game->TId)) {
    PreferenceManager::SetTournamentId(AsString(game->TId));
  }
}

void RpcController::OnContactUsData(const BaseDataModel& reply) {
  if (!reply.Status) {
    return;
  }
  // A good contact reply also sets off the request for the game rules, even when its own Data is
  // null. The rules come back as a separate reply through the GAME_RULES row.
  GetGameRules(nullptr);
  if (!reply.Data.is_null()) {
    PreferenceManager::SetContactUsData(engine::json::Dump(reply.Data));
  }
}

// Each way to fail calls OnGetUserCoinBalanceFailed, so a waiting caller hears an outcome. Only a
// refusal adds a toast; unreadable Data does not.
void RpcController::OnCoinBalance(const BaseDataModel& reply) {
  if (!reply.Status) {
    ToastMessage(reply);
    CallIfSet(OnGetUserCoinBalanceFailed);
    return;
  }
  const std::optional<UserCoinBalanceResModel> model = ReadData<UserCoinBalanceResModel>(reply.Data);
  if (!model) {
    CallIfSet(OnGetUserCoinBalanceFailed);
    return;
  }
  StoreCoins(model->Coins);
  engine::device::Analytics& analytics = engine::device::Analytics::Current();
  // Only coins the player bought count as a purchase. With CoinsPurchased at 250, the first event
  // carries the value "250" and the second is named "add_amount_250".
  if (model->IsAddedBySelf) {
    const std::string purchased = rpc::DecimalText(model->CoinsPurchased);
    analytics.LogEvent(kPurchaseEvent, {{"Currency", "INR"}, {"Value", purchased}});
    analytics.LogEvent("add_amount_" + purchased);
  }
  // Tested apart from IsAddedBySelf: a count of 1 sends the event, 0 or 2 does not.
  if (model->PaymentCount == 1) {
    analytics.LogEvent(Constant::EVENT_FIRST_PAYMENT);
  }
  // The slot receives the full record, the event only the balance. Both come after StoreCoins, so
  // the profile already agrees with them.
  CallIfSet(OnResponseGetUserCoinBalance, *model);
  EventUpdateCoinAfterPurchase.Raise(model->Coins);
}

void RpcController::OnPinChange(const BaseDataModel& reply) {
  if (!reply.Status) {
    ToastMessage(reply);
    return;
  }
  const std::optional<ChangePinResModel> model = ReadData<ChangePinResModel>(reply.Data);
  if (!model) {
    return;
  }
  PreferenceManager::UpdateUserProfile({.Pin = model->Pin});
  // Any saved login takes the new PIN, or the next start signs in with the old one. Only what the reply
  // carries changes: a login saved by its LoginId after registration must keep it.
  if (std::optional<LoginReqModel> login = PreferenceManager::GetLoginCred()) {
    // A reply with a Pin but an empty MobNo changes the PIN alone.
    if (!Extensions::IsNullOrEmpty(model->MobNo)) {
      login->MobNo = model->MobNo;
    }
    if (!Extensions::IsNullOrEmpty(model->Pin)) {
      login->Pin = model->Pin;
    }
    PreferenceManager::SaveLoginCred(*login);
  }
  // Runs last, when the profile and any saved login already hold the new PIN.
  CallIfSet(OnResponseChangePassword, *model);
}

void RpcController::OnKycData(const BaseDataModel& reply) {
  if (!reply.Status) {
    ToastMessage(reply);
    return;
  }
  const KycModel model = ReadData<KycModel>(reply.Data).value_or(KycModel{});
  // The slot runs before the profile is marked below, so it should judge by the model it gets and
  // not by the stored IsKYC. Unreadable Data reaches it as a default KycModel.
  CallIfSet(OnResponseGetKycData, model);
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // Case is ignored, so "Approved" and "APPROVED" both pass. A profile already marked is not
  // written again, and no other status takes the mark away here.
  if (profile && !profile->IsKYC && engine::json::ToLowerAscii(AsString(model.KycStatus)) == kApproved) {
    PreferenceManager::UpdateUserProfile({.IsKYC = "true"});
  }
}

void RpcController::OnWithdrawalRequest(const BaseDataModel& reply) {
  // Data is read and the coins stored only while the event has a subscriber. The toast and the
  // slot below run in every case, refused or not.
  if (reply.Status && EventDelegateClaimGiftRes.SubscriberCount() > 0) {
    if (const std::optional<UserCoinBalanceResModel> model = ReadData<UserCoinBalanceResModel>(reply.Data)) {
      StoreCoins(model->Coins);
      EventDelegateClaimGiftRes.Raise(*model);
    }
  }
  ToastMessage(reply);
  StatusToSlot(reply, OnResWithdrawGift);
}

void RpcController::OnConvertAmount(const BaseDataModel& reply) {
  if (!reply.Status) {
    // A refusal opens a dialog the player has to close, where most handlers use a toast. Without a
    // dialog manager nothing is shown.
    if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
      // The dialog's button closes it; nothing more to do.
      dialogs->ShowInfoDialog(kMessageTitle, AsString(reply.Message), kOkButton, {});
    }
    return;
  }
  const std::optional<ConvertAmountResModel> model = ReadData<ConvertAmountResModel>(reply.Data);
  if (!model) {
    return;
  }
  // Both balances go into one update, ahead of the two events, so subscribers never find one new
  // and the other old.
  PreferenceManager::UpdateUserProfile(
      {.Coins = rpc::DecimalText(model->Coins), .WinCoins = rpc::DecimalText(model->WinCoin)});
  EventWithdrawAmount.Raise();
  EventConvertRequestResponse.Raise(AsString(reply.Message));
}

}  // namespace ludo
