// SPDX-License-Identifier: MIT
// The tournament API client, reached through APIController::Instance. Each request stores its callbacks in
// the slot of its method (a later request replaces them; no reply clears them), shows the data loader,
// logs the request without its Guid and starts ServerManager's API routine, which posts to the channel's
// address (TournamentAPIURL once the contact data are stored). Every reply comes back as an API envelope to
// ApiResponse:
//   - an empty or missing Method opens "Alert" with the envelope's Message and hides no loader;
//   - a Method not named below (letter case ignored) is logged and dropped;
//   - otherwise the data loader hides and the method's slot hears its Data read as the record; a read
//     method's slot hears nothing (nullopt) when the Data is missing or of another shape (a failed channel);
//   - "jointournament" with Status true and a readable game goes to OnResponseJoinTournament; anything else
//     calls OnResponseJoinTournamentFailed, then toasts the server's message;
//   - "currentgame" stores the game as the table to play (always red, no tournament id kept) and loads
//     "_Game"; nothing happens when it names no room or lobby.
// Build it with BuildAPIController from the first screen; its object is kept across screen loads.
//
// Lifecycle:
//   OnEnable   Instance = this; keeps its top-most parent across screens.
//   Start      ServerManager::Instance's API consumer becomes ApiResponse (weakly bound).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/GameModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/TournamentModels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "net/HubModels.h"

namespace ludo {

// The channel's method names.
namespace ApiMethod {
inline constexpr std::string_view GET_LIVE_TOURNAMENT_LIST = "livetournamentlist";
inline constexpr std::string_view GET_COMPLETED_TOURNAMENT_LIST = "completedtournamentlist";
inline constexpr std::string_view GET_TOURNAMENT_DETAILS = "tournamentdetails";
inline constexpr std::string_view GET_TOURNAMENT_WINNING_LIST = "tournamentwinninglist";
inline constexpr std::string_view GET_TOURNAMENT_LEADERBOARD_LIST = "tournamentleaderboardlist";
inline constexpr std::string_view JOIN_TOURNAMENT = "jointournament";
inline constexpr std::string_view CURRENT_GAME = "currentgame";
}  // namespace ApiMethod

class APIController final : public engine::Component {
 public:
  // Nothing (nullopt) when the request failed or its Data could not be read.
  template <class T>
  using Reply = std::function<void(const std::optional<T>&)>;
  using LiveList = std::vector<TournamentLiveDataModel>;
  using CompletedList = std::vector<TournamentCompletedDataModel>;
  using WinningList = std::vector<TournamentWinningsDataModel>;

  // The live instance; empty before the first one became active.
  inline static engine::Ref<APIController> Instance;

  Reply<LiveList> OnResponseGetLiveTournamentList;
  Reply<CompletedList> OnResponseGetCompletedTournamentList;
  Reply<TournamentDetailsModel> OnResponseGetTournamentDetails;
  Reply<WinningList> OnResponseGetTournamentWinningList;
  Reply<TournamentLeaderboardModel> OnResponseGetTournamentLeaderboard;
  std::function<void(const CurrentGameDataModel&)> OnResponseJoinTournament;
  std::function<void()> OnResponseJoinTournamentFailed;

  void GetLiveTournamentList(Reply<LiveList> callback);
  void GetCompletedTournamentList(Reply<CompletedList> callback);
  // IsLive goes as "True" or "False".
  void GetTournamentDetails(std::string_view tId, bool IsLive, Reply<TournamentDetailsModel> callback);
  void GetTournamentWinningList(std::string_view tId, bool IsLive, Reply<WinningList> callback);
  void GetTournamentLeaderboardList(std::string_view tId, bool IsLive,
                                    Reply<TournamentLeaderboardModel> callback);
  void JoinTournament(std::string_view tId, std::function<void(const CurrentGameDataModel&)> callback,
                      std::function<void()> failed);
  // UserId and Guid as given; no slot.
  void GetCurrentGame(std::string_view UserId, std::string_view Guid);

  // One call per API envelope.
  void ApiResponse(const BaseDataModel& responseData);

 private:
  void OnEnable() override;
  void Start() override;
  // Shows the data loader, logs the request without its Guid and starts the channel.
  void RaiseAPI(std::string_view method, engine::json::Json data);
  void OnJoinTournament(const BaseDataModel& reply);
  void OnCurrentGame(const BaseDataModel& reply);

  // Each method's slot belongs to its latest request: a reply to an older one (HTTP replies come in any
  // order) would reach the wrong caller, T100's leaderboard shown for T200.
  std::map<std::string, std::uint64_t, std::less<>> latestRequest_;
  std::uint64_t requestCount_ = 0;
};

// The table a tournament's game is entered with: ONLINE, IsJoinRoom, red, the game's mode, seats, stake,
// ids, names, searching flag and server; no tournament id; the other members keep their defaults.
TableInfoModel TournamentTable(const CurrentGameDataModel& game);

// Makes the kept object "APIController" with its component; the live one when there is one.
APIController& BuildAPIController();

}  // namespace ludo
