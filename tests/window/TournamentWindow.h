// SPDX-License-Identifier: MIT
// dialog_window's tournament shots: the lobby's tournament screen on its Live or Completed tab, and the
// detail of a live tournament on one of its tabs, each filled with sample replies played through the API
// client as the server would answer. Each returns the paths (under the lobby's canvas) that must show ink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Codec.h"
#include "lobby/tournament/TournamentDialogController.h"
#include "net/APIController.h"

namespace ludo::testing {

inline void PlayApiReply(std::string_view method, const engine::json::Json& data) {
  BaseDataModel envelope;
  envelope.Type = RequestType::API;
  envelope.Method = std::string(method);
  envelope.Status = true;
  envelope.Data = data;
  BuildAPIController().ApiResponse(envelope);
}

inline engine::json::Json SampleLive(std::string_view id, bool top, int entries, std::string_view start,
                                     std::string_view end) {
  return {{"TId", std::string(id)},
          {"PrizePool", top ? 25000 : 1500},
          {"TotalEntries", 50},
          {"Entries", entries},
          {"Prize", top ? 5000 : 500},
          {"MaxEntry", top ? 3 : 1},
          {"EndTime", std::string(end)},
          {"StartTime", std::string(start)},
          {"CurrentTime", "2026-12-27T10:00:00"},
          {"IsTop", top},
          {"EntryFee", top ? 10 : 2.5},
          {"AssuredWinners", top ? 40 : 20}};
}

// "live", "completed", or the detail's "details", "winnings", "leaderboard".
inline std::vector<std::string> OpenTournaments(std::string_view shot) {
  using engine::json::Json;
  TournamentDialogController& screen = *TournamentDialogController::Instance.Get();
  BuildAPIController();
  const std::string panel = "TournamentDialog/MainPanel/";
  if (shot == "live") {
    screen.InitDialog();
    // Two cards: the list's view holds them (the marks would find the buttons of a third out of view).
    // The first poll goes out on the next frame: ask now, so the reply below has its slot.
    screen.TournamentLiveData.Get()->GetData();
    PlayApiReply(ApiMethod::GET_LIVE_TOURNAMENT_LIST,
                 Json::array({SampleLive("T100", true, 37, "2026-12-27T09:00:00", "2026-12-28T11:02:03"),
                              SampleLive("T200", false, 0, "2026-12-27T12:30:00", "2026-12-27T18:00:00")}));
    // As if the next poll were out, so that the shot shows no data loader over the cards.
    screen.TournamentLiveData.Get()->IsFeatchingData = true;
    const std::string card = panel + "TournamentLiveData/Cards/Content/Row0/";
    return {panel + "TxtTitle",
            card + "Texts/TxtTournamentClosingTime",
            card + "Texts/TxtPrizePool",
            card + "Texts/TxtEntries",
            card + "Buttons/BtnEntry",
            card + "Buttons/BtnSeeDetails",
            panel + "TournamentLiveData/Cards/Content/Row1/Texts/TxtTournamentClosingTime"};
  }
  if (shot == "completed") {
    screen.InitDialog();
    screen.SetPanel(TournyMode::COMPLETED, false);
    PlayApiReply(ApiMethod::GET_COMPLETED_TOURNAMENT_LIST,
                 Json::array({{{"TId", "C900"},
                               {"PrizePool", 12000},
                               {"FirstPrize", 3000},
                               {"EntryAmt", 10},
                               {"WinAmt", 450},
                               {"EntriesPlayed", 2},
                               {"CompletedTime", "2026-12-20T21:15:30"}},
                              {{"TId", "C901"},
                               {"PrizePool", 600},
                               {"FirstPrize", 200},
                               {"EntryAmt", 5},
                               {"WinAmt", 0},
                               {"EntriesPlayed", 1},
                               {"CompletedTime", "2026-12-18T09:05:00"}}}));
    const std::string row = panel + "TournamentCompletedData/Rows/Content/Row0/";
    return {row + "Texts/TxtCompletedDateTime", row + "Texts/TxtPrizePoolAmt", row + "Side/TxtWinAmt",
            row + "Side/BtnSeeDetails"};
  }
  TournamentDetailDialog& detail = *screen.TournamentDetail.Get();
  const TournyPanel tab = shot == "winnings"      ? TournyPanel::WINNING
                          : shot == "leaderboard" ? TournyPanel::LEADERBOARD
                                                  : TournyPanel::DETAILS;
  detail.InitDialog("T100", tab, nullptr, true);
  PlayApiReply(
      ApiMethod::GET_TOURNAMENT_DETAILS,
      {{"TId", "T100"},
       {"PrizePool", 25000},
       {"TotalEntries", 100},
       {"Entries", 37},
       {"Prize", 5000},
       {"MaxEntry", 3},
       {"EndTime", "2026-12-28T11:02:03"},
       {"StartTime", "2026-12-27T09:00:00"},
       {"CurrentTime", "2026-12-27T10:00:00"},
       {"IsTop", true},
       {"EntryFee", 10},
       {"PlayStatus", "Play Now"},
       {"Notes", Json::array({"Each entry plays one solo round", "The best score of your entries counts"})}});
  const std::string dialog = "TournamentDetailDialog/MainPanel/";
  std::vector<std::string> inked{dialog + "TxtTournamentClosingTime", dialog + "Footer/BtnPlayNow"};
  if (tab == TournyPanel::WINNING) {
    PlayApiReply(ApiMethod::GET_TOURNAMENT_WINNING_LIST,
                 Json::array({{{"Rank", "1"}, {"Winning", 5000}},
                              {{"Rank", "2"}, {"Winning", 3000}},
                              {{"Rank", "3-10"}, {"Winning", 1000}}}));
    inked.push_back(dialog + "Winnings/Rows/Content/Row0/TxtSerialNo");
    inked.push_back(dialog + "Winnings/Rows/Content/Row2/TxtWinningAmt");
  } else if (tab == TournyPanel::LEADERBOARD) {
    Json rows = Json::array();
    const char* names[] = {"Ravi", "Demo Player", "Asha", "Demo Player"};
    const int scores[] = {90, 40, 75, 15};
    const int ranks[] = {1, 4, 2, 9};
    for (int i = 0; i < 4; ++i) {
      rows.push_back({{"IsTop", i % 2 == 1},
                      {"PlayerName", names[i]},
                      {"Entry", i + 1},
                      {"WinAmt", 0},
                      {"Score", scores[i]},
                      {"Rank", ranks[i]}});
    }
    PlayApiReply(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST,
                 {{"LeaderboardList", rows}, {"IsCompletedTournament", false}});
    inked.push_back(dialog + "Leaderboard/Rows/Content/Row0/TxtNameAndEntry");
    inked.push_back(dialog + "Leaderboard/Rows/Content/Row3/TxtScore");
  } else {
    inked.push_back(dialog + "Details/TxtTournamentIdRow/TxtTournamentId");
    inked.push_back(dialog + "Details/TxtPrizePoolRow/TxtPrizePool");
    inked.push_back(dialog + "Details/Notes/Content/Row0/TxtNote");
  }
  return inked;
}

}  // namespace ludo::testing
