// SPDX-License-Identifier: MIT
// The tournament screens against the stand-in: the lists and the tabs over the tournament API, Play Now into
// the tournament's round on a second stand-in and back to the lobby, a full tournament, and the channel's
// failures ending in the empty states.
#include <gtest/gtest.h>

#include <string>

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

TEST_F(TournamentTest, TheChannelsFailuresEndInTheEmptyStates) {
  OpenLobby();
  OpenTournaments();
  const std::string noData = std::string(kScreen) + "TournamentLiveData/TxtNoDataFound";
  // Status false without Data, a body that is no JSON, then a down server: each an empty list.
  BaseDataModel refused;
  refused.Status = false;
  refused.Message = "Try later";
  const struct {
    std::optional<BaseDataModel> reply;
    int status;
  } faults[] = {{refused, 200}, {std::nullopt, 200}, {std::nullopt, 503}};
  for (const auto& fault : faults) {
    ASSERT_TRUE(server_.ScriptApi("livetournamentlist", fault.reply, fault.status));
    const long polls = ApiCalls(server_, "livetournamentlist");
    ApplicationManager::OnApplicationForground.Raise();
    ASSERT_TRUE(RunUntil([&] {
      return ApiCalls(server_, "livetournamentlist") > polls && harness_.IsActive(noData);
    })) << fault.status
        << log_.All();
    EXPECT_FALSE(harness_.IsActive(Card(0, ""))) << fault.status;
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
