// SPDX-License-Identifier: MIT
#include "net/APIController.h"

#include <array>
#include <string>
#include <utility>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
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
using rpc::UserIdAndGuid;

// Sends the tournament requests and routes their replies. A request method stores its callback in
// a slot and hands a JSON body to RaiseAPI, which numbers the request and passes it to
// ServerManager. The answer comes back through ApiResponse, which drops a reply whose request has
// been replaced and otherwise finds the handler in a table by method name. Read requests answer
// straight into their slot, while a join and the current game have handlers of their own. Start
// has to attach ApiResponse to ServerManager before replies can come in.
constexpr std::string_view kTypeName = "APIController";
constexpr std::string_view kAlertTitle = "Alert";
constexpr std::string_view kOkButton = "Ok";
constexpr std::string_view kIsLive = "IsLive";
constexpr std::string_view kTid = "Tid";
// Said when a join is refused without a message of the server's.
constexpr std::string_view kJoinRefused = "Unable to join the tournament";

// Adds the tournament id to the body made by UserIdAndGuid. IsLive is optional because a join
// sends no such key: nullopt leaves it out, while true is sent as the text "True", not as a JSON
// boolean.
Json ForTournament(std::string_view tId, std::optional<bool> IsLive) {
  Json data = UserIdAndGuid();
  if (IsLive) {
    data[kIsLive] = *IsLive ? "True" : "False";
  }
  data[kTid] = std::string(tId);
  return data;
}

// Does not look at reply.Status: what counts is whether Data reads as a T. If it does not, the
// slot still hears nullopt, so a waiting caller learns that its request is over.
template <class T>
void Read(const BaseDataModel& reply, const APIController::Reply<T>& slot) {
  CallIfSet(slot, ReadData<T>(reply.Data));
}

}  // namespace

void APIController::OnEnable() {
  Instance = engine::Ref<APIController>(this);
  Owner().KeepAcrossScreens();
}

void APIController::Start() {
  // Nothing else here attaches ApiResponse, so the manager must exist by the time Start runs.
  if (ServerManager* manager = ServerManager::Instance.Get()) {
    manager->AttachApi(engine::BindWeak(this, &APIController::ApiResponse));
  }
}

// Common exit of all requests here. The callback must be in its slot before this call, since the
// reply is delivered through the slot and not through an argument.
void APIController::RaiseAPI(std::string_view method, Json data) {
  dialogs::ShowDataLoader();
  // The Guid is erased from a copy made for the log; data keeps it and is what goes to the server.
  Json logged = data;
  logged.erase(std::string(Constant::GUID));
  engine::LogInfo("Request API :: " + std::string(method) + " || Data :: " + engine::json::Dump(logged));
  if (ServerManager* manager = ServerManager::Instance.Get()) {
    // Numbering starts at 1 because ApiResponse reads 0 as "answers no request". If two
    // leaderboard requests get the numbers 4 and 5, latestRequest_ holds 5, and the reply to 4 is
    // dropped whether it comes first or last.
    const std::uint64_t number = ++requestCount_;
    // The key is lower-cased to match the lookup in ApiResponse, and it is recorded before the
    // manager is called so that a reply finds it however soon it comes.
    latestRequest_[engine::json::ToLowerAscii(method)] = number;
    manager->RaiseAPI(std::string(method), std::move(data), {}, 0, number);
  } else {
    engine::LogWarning("Request API :: " + std::string(method) + " dropped: the server link is not built");
  }
}

// Like the requests below, a second call before the reply replaces the callback; the request
// number then keeps the first reply from reaching the new caller.
void APIController::GetLiveTournamentList(Reply<LiveList> callback) {
  OnResponseGetLiveTournamentList = std::move(callback);
  RaiseAPI(ApiMethod::GET_LIVE_TOURNAMENT_LIST, UserIdAndGuid());
}

void APIController::GetCompletedTournamentList(Reply<CompletedList> callback) {
  OnResponseGetCompletedTournamentList = std::move(callback);
  RaiseAPI(ApiMethod::GET_COMPLETED_TOURNAMENT_LIST, UserIdAndGuid());
}

void APIController::GetTournamentDetails(std::string_view tId, bool IsLive,
                                         Reply<TournamentDetailsModel> callback) {
  OnResponseGetTournamentDetails = std::move(callback);
  RaiseAPI(ApiMethod::GET_TOURNAMENT_DETAILS, ForTournament(tId, IsLive));
}

void APIController::GetTournamentWinningList(std::string_view tId, bool IsLive, Reply<WinningList> callback) {
  OnResponseGetTournamentWinningList = std::move(callback);
  RaiseAPI(ApiMethod::GET_TOURNAMENT_WINNING_LIST, ForTournament(tId, IsLive));
}

void APIController::GetTournamentLeaderboardList(std::string_view tId, bool IsLive,
                                                 Reply<TournamentLeaderboardModel> callback) {
  OnResponseGetTournamentLeaderboard = std::move(callback);
  RaiseAPI(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST, ForTournament(tId, IsLive));
}

// Both slots are replaced together, so that success and refusal of one join reach the same caller.
void APIController::JoinTournament(std::string_view tId,
                                   std::function<void(const CurrentGameDataModel&)> callback,
                                   std::function<void()> failed) {
  OnResponseJoinTournament = std::move(callback);
  OnResponseJoinTournamentFailed = std::move(failed);
  RaiseAPI(ApiMethod::JOIN_TOURNAMENT, ForTournament(tId, std::nullopt));
}

// Takes no callback because OnCurrentGame acts on the reply itself, storing the table and loading
// the game screen.
void APIController::GetCurrentGame(std::string_view UserId, std::string_view Guid) {
  RaiseAPI(ApiMethod::CURRENT_GAME,
           Json{{Constant::USER_ID, std::string(UserId)}, {Constant::GUID, std::string(Guid)}});
}

// Drops a replaced reply first, then shows a message that names no method, then looks the method
// up. The loader is hidden in the last step alone, so the two early returns leave it as it is.
void APIController::ApiResponse(const BaseDataModel& responseData) {
  // Blanks around the name and its letter case are evened out here: " JoinTournament " becomes
  // "jointournament", the form used both as key of latestRequest_ and in kRows.
  const std::string method =
      engine::json::ToLowerAscii(engine::json::TrimBlanks(AsString(responseData.Method)));
  engine::LogInfo("API RESPONSE-->" + engine::Excerpt(method) + "--->\n" +
                  engine::Excerpt(engine::json::Dump(responseData.Data)));
  // A reply is dropped when it carries a number, its method has a recorded request and the two
  // numbers differ. A reply with number 0 passes this test.
  if (const auto latest = latestRequest_.find(method); responseData.requestNumber != 0 &&
                                                       latest != latestRequest_.end() &&
                                                       latest->second != responseData.requestNumber) {
    // The newer request's reply follows, and with it the loader goes.
    engine::LogInfo("API RESPONSE-->" + engine::Excerpt(method) + " answers a replaced request; dropped");
    return;
  }
  if (method.empty()) {
    if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
      dialogs->ShowInfoDialog(kAlertTitle, AsString(responseData.Message), kOkButton, [] {});
    }
    return;
  }
  using Handler = void (*)(APIController&, const BaseDataModel&);
  // The component comes in as an argument instead of a capture. The lambdas therefore convert to
  // plain function pointers, and the static table holds no pointer to an instance.
  struct Row {
    std::string_view name;
    Handler handler;
  };
  // Names are compared exactly with the lowered method, so a new row needs a lower-case name.
  // Being written inside a member function, the lambdas may call the private handlers.
  static const std::array kRows{
      Row{ApiMethod::GET_LIVE_TOURNAMENT_LIST,
          [](APIController& c, const BaseDataModel& r) { Read(r, c.OnResponseGetLiveTournamentList); }},
      Row{ApiMethod::GET_COMPLETED_TOURNAMENT_LIST,
          [](APIController& c, const BaseDataModel& r) { Read(r, c.OnResponseGetCompletedTournamentList); }},
      Row{ApiMethod::GET_TOURNAMENT_DETAILS,
          [](APIController& c, const BaseDataModel& r) { Read(r, c.OnResponseGetTournamentDetails); }},
      Row{ApiMethod::GET_TOURNAMENT_WINNING_LIST,
          [](APIController& c, const BaseDataModel& r) { Read(r, c.OnResponseGetTournamentWinningList); }},
      Row{ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST,
          [](APIController& c, const BaseDataModel& r) { Read(r, c.OnResponseGetTournamentLeaderboard); }},
      Row{ApiMethod::JOIN_TOURNAMENT,
          [](APIController& c, const BaseDataModel& r) { c.OnJoinTournament(r); }},
      Row{ApiMethod::CURRENT_GAME, [](APIController& c, const BaseDataModel& r) { c.OnCurrentGame(r); }},
  };
  for (const Row& row : kRows) {
    if (row.name == method) {
      // Hidden before the handler runs, so that a loader put up by the caller's callback is not
      // taken away again.
      dialogs::HideDataLoader();
      row.handler(*this, responseData);
      return;
    }
  }
  engine::LogWarning("API RESPONSE--> unknown method " + engine::Excerpt(method) + " dropped");
}

// Status is tested before Data is read, so a refusal that happens to carry a readable game still
// counts as failed. One of the two callbacks is chosen, not both.
void APIController::OnJoinTournament(const BaseDataModel& reply) {
  // A true Status without a game to enter is no join either.
  const std::optional<CurrentGameDataModel> game =
      reply.Status ? ReadData<CurrentGameDataModel>(reply.Data) : std::nullopt;
  if (game) {
    CallIfSet(OnResponseJoinTournament, *game);
    return;
  }
  CallIfSet(OnResponseJoinTournamentFailed);
  const std::string_view message = AsString(reply.Message);
  dialogs::ShowToast(message.empty() ? kJoinRefused : message);
}

// Both ids must be present before anything is stored; otherwise the player stays on the present
// screen.
void APIController::OnCurrentGame(const BaseDataModel& reply) {
  const std::optional<CurrentGameDataModel> game = ReadData<CurrentGameDataModel>(reply.Data);
  if (!game || Extensions::IsNullOrEmpty(game->RoomId) || Extensions::IsNullOrEmpty(game->LobbyId)) {
    return;
  }
  TableInfoModel table = TournamentTable(*game);
  // The kind of room is told by the length of its name, counted in characters and not bytes, so an
  // accented letter counts once. A name of exactly kPrivateRoomNameLength characters is still
  // PRIVATE; one more makes it ONLINE.
  table.gameType = engine::Utf8CharCount(AsString(game->RoomName)) <= kPrivateRoomNameLength
                       ? GameType::PRIVATE
                       : GameType::ONLINE;
  table.IsNewJoiner = false;
  table.TId = game->TId;
  // Must come before LoadScreen, which is given the screen's name alone: the table travels through
  // the preferences.
  PreferenceManager::SetTableInfo(engine::json::Write(table));
  engine::App::Current().LoadScreen(std::string(Constant::SCENE_GAME));
}

// Maps and nothing more: it neither stores the table nor loads a screen. OnCurrentGame sets
// gameType, IsNewJoiner and TId over the result, so a change to those three here does not show on
// that path.
TableInfoModel TournamentTable(const CurrentGameDataModel& game) {
  TableInfoModel table;
  table.gameType = GameType::ONLINE;
  table.IsJoinRoom = true;
  table.gameMode = game.gameMode;
  table.pinColor = PinColor::red;
  table.MaxPlayer = game.MaxPlayer;
  table.BetAmount = game.Bet;
  table.RoomId = game.RoomId;
  table.LobbyId = game.LobbyId;
  table.RoomName = game.RoomName;
  table.LobbyName = game.LobbyName;
  table.IsSearchingEnable = game.IsSearchingEnable;
  table.PluginUrl = game.PluginUrl;
  table.TId = std::nullopt;
  return table;
}

// Instance is filled by OnEnable, not here, so the test finds a component once it has been
// enabled.
APIController& BuildAPIController() {
  if (APIController* live = APIController::Instance.Get()) {
    return *live;
  }
  engine::Object& object = engine::Object::Create(std::string(kTypeName));
  return object.AddComponent<APIController>();
}

}  // namespace ludo
