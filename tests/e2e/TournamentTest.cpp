// SPDX-License-Identifier: MIT
// The tournament screens against the stand-in: the lists and the tabs over the tournament API, Play Now into
// the tournament's round on a second stand-in and back to the lobby, a full tournament, and the channel's
// failures ending in the empty states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/tournament/TournamentDialogController.h"
#include "match/LGameController.h"
#include "match/modes/TournyWinDialogController.h"
#include "net/ServerManager.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kScreen = "_LobbyCanvas/TournamentDialog/MainPanel/";
constexpr std::string_view kDetail = "_LobbyCanvas/TournamentDetailDialog/MainPanel/";

class TournamentTest : public MatchTest {
 protected:
  std::string Card(int index, std::string_view widget) const {
    return std::string(kScreen) + "TournamentLiveData/Cards/Content/Row" + std::to_string(index) +
           (widget.empty() ? "" : "/" + std::string(widget));
  }
  std::string Detail(std::string_view path) const { return std::string(kDetail) + std::string(path); }
  // The tournament screen open on the Live tab with its three cards.
  void OpenTournaments() {
    ASSERT_TRUE(RunUntil([&] {
      const ServerManager* manager = ServerManager::Instance.Get();
      return manager != nullptr && manager->APIBaseURL == server_.ClientSettings().TournamentAPIURL;
    })) << "the channel moves to the tournament API with the contact data";
    harness_.Tap("_LobbyCanvas/PlayButtons/BtnPlayTournament");
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Card(2, "")); })) << log_.All();
  }
  void OpenDetail(int card) {
    harness_.Tap(Card(card, "Buttons/BtnSeeDetails"));
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Detail("Footer")); })) << log_.All();
  }
  // The held requests of `method` (and of that tournament, when given), in arrival order.
  std::vector<std::uint64_t> Held(std::string_view method, std::string_view tid = {}) {
    std::vector<std::uint64_t> indexes;
    for (const standin::testing::HeldApiCall& call : server_.HeldApi()) {
      if (call.method == method && (tid.empty() || call.data.value("Tid", "") == tid)) {
        indexes.push_back(call.index);
      }
    }
    return indexes;
  }
  bool WaitHeld(std::string_view method, std::string_view tid = {}) {
    return RunUntil([&] { return !Held(method, tid).empty(); });
  }
  // Answers one held request and runs until the client has handled its reply.
  bool Release(std::uint64_t index, std::string_view method) {
    const auto handled = [&] {
      const std::string mark = "API RESPONSE-->" + std::string(method) + "-";
      return std::count_if(log_.Lines().begin(), log_.Lines().end(),
                           [&](const auto& line) { return line.text.starts_with(mark); });
    };
    const auto before = handled();
    return server_.ReleaseApi(index) && RunUntil([&] { return handled() > before; });
  }
  // Answers the held live-list poll; the data loader goes with its reply.
  bool ReleaseLivePoll() {
    return WaitHeld("livetournamentlist") &&
           Release(Held("livetournamentlist").front(), "livetournamentlist") &&
           RunUntil([&] { return !harness_.IsActive("SharedDialogs/DataLoaderDialog"); });
  }
  // T100's detail is open, the data loader up for requests held: a live poll's reply takes the loader away,
  // the player closes T100 (which polls at once) and opens T200, whose details are held.
  void MoveOnToT200() {
    ASSERT_TRUE(ReleaseLivePoll()) << log_.All();
    harness_.Tap(Detail("BtnClose"));
    ASSERT_TRUE(ReleaseLivePoll()) << "closing polls at once";
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Card(1, "")); }));
    harness_.Tap(Card(1, "Buttons/BtnSeeDetails"));
    ASSERT_TRUE(WaitHeld("tournamentdetails", "T200"));
  }
  long ApiCalls(standin::testing::StandInProcess& server, std::string_view method) {
    long count = 0;
    for (const standin::testing::ReceivedCall& call : server.Received()) {
      count += call.channel == "api" && call.method == method ? 1 : 0;
    }
    return count;
  }
};

TEST_F(TournamentTest, PlayNowPlaysTheRoundOnTheTournamentsServerAndComesBackToTheLobby) {
  standin::testing::StandInProcess tournament;
  ASSERT_TRUE(tournament.Start(Launch()));
  ASSERT_TRUE(tournament.OpenRoom("TOURNAMENT", "tourny-round-1", "tournament"))
      << tournament.LastControlError();
  standin::testing::LaunchOptions options = Launch();
  options.tournamentServer = "127.0.0.1:" + std::to_string(tournament.Port());
  OpenLobby(options);
  OpenTournaments();
  EXPECT_EQ(harness_.TextOf(Card(0, "Texts/TxtTournamentClosingTime")), "Closes In 1d 01h 02m 03s");
  EXPECT_EQ(harness_.TextOf(Card(1, "Texts/TxtTournamentClosingTime")), "Will Start In 0d 02h 30m 00s");
  EXPECT_EQ(harness_.TextOf(Card(2, "Texts/TxtEntries")), "All entries are full");

  harness_.Tap(std::string(kScreen) + "Tabs/ToggleCompleted");
  const std::string row = std::string(kScreen) + "TournamentCompletedData/Rows/Content/Row0/";
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(row + "Texts"); })) << log_.All();
  EXPECT_EQ(harness_.TextOf(row + "Texts/TxtCompletedDateTime"), "Date 20-12-26 09:15:30 PM");
  harness_.Tap(std::string(kScreen) + "Tabs/ToggleLive");
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Card(2, "")); }));

  OpenDetail(0);
  EXPECT_EQ(harness_.TextOf(Detail("Footer/BtnPlayNow")), "Play Now");
  EXPECT_EQ(harness_.TextOf(Detail("Details/Notes/Content/Row0/TxtNote")),
            "#Each entry plays one solo round");
  harness_.Tap(Detail("Tabs/ToggleWinnings"));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Detail("Winnings/Rows/Content/Row2")); }));
  EXPECT_EQ(harness_.TextOf(Detail("Winnings/Rows/Content/Row2/TxtSerialNo")), "#3-10");
  harness_.Tap(Detail("Tabs/ToggleLeaderboard"));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Detail("Leaderboard/Rows/Content/Row3")); }));
  EXPECT_EQ(harness_.TextOf(Detail("Leaderboard/Rows/Content/Row0/TxtNameAndEntry")),
            "Demo Player - Entry 2");
  EXPECT_EQ(harness_.TextOf(Detail("Leaderboard/Rows/Content/Row2/TxtNameAndEntry")), "Ravi - Entry 1");

  harness_.Tap(Detail("Footer/BtnPlayNow"));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  const auto ended = [&] {
    return Match() != nullptr && Match()->tournyWinDialog.Get() != nullptr &&
           Match()->tournyWinDialog.Get()->Owner().ActiveInHierarchy();
  };
  ASSERT_TRUE(RunUntil(ended, 6000)) << log_.All();
  ASSERT_FALSE(Joins(tournament).empty());
  EXPECT_EQ(Joins(tournament)[0].first, "3") << "joined by the ids of the join's reply";
  EXPECT_TRUE(Joins(server_).empty());
  harness_.Tap("GameCanvas/TournyWinDialog/MainPanel/btnBackToLeaderboard");
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(Received("ConnectUser"), 2) << "back on the default server";
  EXPECT_EQ(log_.All().find("demo-session-0001"), std::string::npos) << "no Guid in any log line";
}

TEST_F(TournamentTest, AFullTournamentToastsAndPlayNowWorksAgain) {
  OpenLobby();
  OpenTournaments();
  // T300's details leave one seat; the join is refused all the same. Its card is scrolled into view.
  harness_.App()
      .Find(std::string(kScreen) + "TournamentLiveData/Cards")
      ->GetComponent<engine::ui::ScrollRect>()
      ->SetVerticalNormalizedPosition(0);
  RunFor(0.1);
  OpenDetail(2);
  harness_.Tap(Detail("Footer/BtnPlayNow"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Full"; })) << log_.All();
  EXPECT_TRUE(
      TournamentDialogController::Instance.Get()->TournamentDetail.Get()->BtnPlayNow.Get()->Interactable());
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);
  harness_.Tap(Detail("BtnClose"));
  const long polls = ApiCalls(server_, "livetournamentlist");
  ASSERT_TRUE(RunUntil([&] { return ApiCalls(server_, "livetournamentlist") > polls; }))
      << "closing the detail polls the live list at once";
}

// The player opens T100, and while its details are out (the return from the background asks again) closes
// it and opens T200. Whichever order the replies come in, the dialog shows T200's details, never T100's.
TEST_F(TournamentTest, DetailsRepliesInAnyOrderEndOnTheTournamentShown) {
  OpenLobby();
  OpenTournaments();
  const struct {
    const char* order;
    bool newestFirst;
  } cases[] = {{"newest first", true}, {"oldest first", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    ASSERT_TRUE(server_.HoldApi());
    harness_.Tap(Card(0, "Buttons/BtnSeeDetails"));
    ASSERT_TRUE(WaitHeld("tournamentdetails", "T100"));
    ApplicationManager::OnApplicationForground.Raise();
    ASSERT_TRUE(RunUntil([&] { return Held("tournamentdetails", "T100").size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(MoveOnToT200());

    std::vector<std::uint64_t> order = Held("tournamentdetails");
    ASSERT_EQ(order.size(), 3U);
    if (c.newestFirst) {
      std::reverse(order.begin(), order.end());
    }
    for (const std::uint64_t index : order) {
      ASSERT_TRUE(Release(index, "tournamentdetails")) << index;
      EXPECT_NE(harness_.TextOf(Detail("Details/TxtTournamentIdRow/TxtTournamentId")), "T100") << index;
      EXPECT_NE(harness_.TextOf(Detail("Footer/BtnPlayNow")), "Play Now") << "T100's caption, " << index;
    }
    EXPECT_EQ(harness_.TextOf(Detail("Details/TxtTournamentIdRow/TxtTournamentId")), "T200");
    EXPECT_EQ(harness_.TextOf(Detail("Details/TxtTournamentClosesRow/TxtTournamentCloses")),
              "27-12-26 06:00:00 PM");
    EXPECT_TRUE(harness_.IsActive(Detail("Footer")));
    EXPECT_EQ(harness_.TextOf(Detail("Footer/BtnPlayNow")), "Join Now");

    // Back to the list for the next order, nothing held.
    ASSERT_TRUE(server_.ReleaseAllApi());
    harness_.Tap(Detail("BtnClose"));
    ASSERT_TRUE(RunUntil([&] {
      return !harness_.IsActive("_LobbyCanvas/TournamentDetailDialog") &&
             !harness_.IsActive("SharedDialogs/DataLoaderDialog") && harness_.IsActive(Card(0, ""));
    }));
  }
}

// Leaderboard replies carry no tournament id: T100's, asked before the player moved on to T200 and
// answered in either order, must not fill T200's board (T200 has no rows). Each order on a fresh client.
class TournamentLeaderboardOrderTest : public TournamentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TournamentLeaderboardOrderTest, AnOlderReplyNeverFillsTheNextTournamentsBoard) {
  OpenLobby();
  OpenTournaments();
  OpenDetail(0);
  ASSERT_TRUE(server_.HoldApi());
  harness_.Tap(Detail("Tabs/ToggleLeaderboard"));
  ASSERT_TRUE(WaitHeld("tournamentleaderboardlist", "T100"));
  // The return from the background polls the live list.
  ApplicationManager::OnApplicationForground.Raise();
  ASSERT_NO_FATAL_FAILURE(MoveOnToT200());
  ASSERT_TRUE(Release(Held("tournamentdetails", "T200").front(), "tournamentdetails"));
  harness_.Tap(Detail("Tabs/ToggleLeaderboard"));
  ASSERT_TRUE(WaitHeld("tournamentleaderboardlist", "T200"));

  std::vector<std::uint64_t> order = Held("tournamentleaderboardlist");
  ASSERT_EQ(order.size(), 2U);
  if (GetParam()) {
    std::reverse(order.begin(), order.end());
  }
  for (const std::uint64_t index : order) {
    ASSERT_TRUE(Release(index, "tournamentleaderboardlist")) << index;
    RunFor(0.2);
    EXPECT_FALSE(harness_.IsActive(Detail("Leaderboard/Rows/Content/Row0")))
        << "T100's rows in T200's board after " << index;
  }
  EXPECT_EQ(harness_.TextOf(Detail("Details/TxtTournamentIdRow/TxtTournamentId")), "T200");
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/DataLoaderDialog")) << "the newest reply took the loader";
  ASSERT_TRUE(server_.ReleaseAllApi());
}

INSTANTIATE_TEST_SUITE_P(Orders, TournamentLeaderboardOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "NewestFirst" : "OldestFirst";
                         });

TEST_F(TournamentTest, TheChannelsFailuresEndInTheEmptyStates) {
  OpenLobby();
  OpenTournaments();
  const std::string noData = std::string(kScreen) + "TournamentLiveData/TxtNoDataFound";
  // Status false without Data, a body that is no JSON, a down server, then the list under another key:
  // each an empty list.
  BaseDataModel refused;
  refused.Status = false;
  refused.Message = "Try later";
  const struct {
    std::optional<BaseDataModel> reply;
    int status;
    bool wrongKey;
  } faults[] = {{refused, 200, false},
                {std::nullopt, 200, false},
                {std::nullopt, 503, false},
                {std::nullopt, 200, true}};
  for (const auto& fault : faults) {
    SCOPED_TRACE(std::to_string(fault.status) + (fault.wrongKey ? " under another key" : ""));
    ASSERT_TRUE(fault.wrongKey ? server_.ScriptApiWrongKey("livetournamentlist")
                               : server_.ScriptApi("livetournamentlist", fault.reply, fault.status));
    const long polls = ApiCalls(server_, "livetournamentlist");
    const std::size_t lines = log_.Lines().size();
    ApplicationManager::OnApplicationForground.Raise();
    ASSERT_TRUE(RunUntil([&] {
      return ApiCalls(server_, "livetournamentlist") > polls && harness_.IsActive(noData);
    })) << log_.All();
    EXPECT_FALSE(harness_.IsActive(Card(0, "")));
    if (fault.wrongKey) {
      const auto dropped = [](const engine::testing::LogCapture::Line& line) {
        return line.level == engine::LogLevel::Warning &&
               line.text.find("livetournamentlist") != std::string::npos &&
               line.text.find("deciphered") != std::string::npos;
      };
      EXPECT_TRUE(
          std::any_of(log_.Lines().begin() + static_cast<std::ptrdiff_t>(lines), log_.Lines().end(), dropped))
          << "the unreadable reply is a logged drop";
    }
    ASSERT_TRUE(server_.ClearApiScript("livetournamentlist"));
    ApplicationManager::OnApplicationForground.Raise();
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Card(2, "")); })) << "and back";
  }
  // An empty Method opens "Alert".
  BaseDataModel unnamed;
  unnamed.Status = true;
  unnamed.Message = "Session expired";
  unnamed.Method = "";
  ASSERT_TRUE(server_.ScriptApi("completedtournamentlist", unnamed));
  harness_.Tap(std::string(kScreen) + "Tabs/ToggleCompleted");
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("SharedDialogs/InfoDialog"); })) << log_.All();
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtTitle"), "Alert");
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtMessage"), "Session expired");
}

}  // namespace
}  // namespace ludo::testing
