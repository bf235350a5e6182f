// SPDX-License-Identifier: MIT
// The tournament API client: what each request sends and logs, and where each reply goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/json/Codec.h"
#include "engine/net/Http.h"
#include "net/APIController.h"
#include "net/Encrypt.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

// Calls the client's methods against a fake HTTP transport and, separately, raises server replies
// directly without a request before them. StartApi comes first in each test, because it stores the
// profile, connects and builds the client. Record then points the response slots at heard_, so a
// reply's whole effect on them can be compared as one list of short strings. The loader, the
// toasts and the log are checked beside it.
class APIControllerTest : public ServerManagerTest {
 protected:
  // The order matters: the requests carry the stored profile's user and Guid, and Instance is read
  // only after the client is built and has run a frame.
  APIController& StartApi() {
    StoreProfile();
    StartConnected();
    BuildAPIController();
    harness_.Frames(1);
    return *APIController::Instance.Get();
  }

  // Every slot reports to heard_.
  void Record(APIController& api) {
    // The inner lambda takes any optional list type, so one helper serves slots with different
    // models. It copies name because it outlives this call. "none" means that no list came, while
    // an empty list reports 0.
    const auto count = [this](std::string name) {
      return [this, name](const auto& list) {
        heard_.push_back(name + ":" + (list ? std::to_string(list->size()) : "none"));
      };
    };
    api.OnResponseGetLiveTournamentList = count("live");
    api.OnResponseGetCompletedTournamentList = count("completed");
    api.OnResponseGetTournamentWinningList = count("winnings");
    api.OnResponseGetTournamentDetails = [this](const std::optional<TournamentDetailsModel>& d) {
      // A record without an id gives "details:", which stays distinct from "details:none" for no
      // record.
      heard_.push_back("details:" + (d ? d->TId.value_or("") : "none"));
    };
    api.OnResponseGetTournamentLeaderboard = [this](const std::optional<TournamentLeaderboardModel>& b) {
      heard_.push_back("leaderboard:" + (b ? std::to_string(b->LeaderboardList.size()) : "none"));
    };
    // This slot takes a game rather than an optional, so a join without one has to end in the
    // failed slot below.
    api.OnResponseJoinTournament = [this](const CurrentGameDataModel& game) {
      heard_.push_back("join:" + game.RoomId.value_or(""));
    };
    api.OnResponseJoinTournamentFailed = [this] { heard_.push_back("failed"); };
  }

  // data is raw JSON text, so the default is a JSON null and not an empty string.
  static void Reply(std::string_view method, bool status, std::string_view data = "null",
                    std::string_view message = "") {
    RaiseReply(RequestType::API, method, status, data, message);
  }

  std::vector<std::string> heard_;
};

TEST_F(APIControllerTest, EachRequestSendsItsKeysInOrderAndLogsThemWithoutTheGuid) {
  APIController& api = StartApi();
  // logged serves twice: as the data expected in the log line and, with the Guid added, as the
  // source of the expected request body. Booleans travel as the strings "True" and "False".
  // GetCurrentGame is given its own user and Guid instead of taking the profile's.
  const struct {
    std::function<void()> call;
    std::string_view method;
    std::string_view logged;
  } cases[] = {
      {[&] { api.GetLiveTournamentList({}); }, "livetournamentlist", R"({"UserId":"7"})"},
      {[&] { api.GetCompletedTournamentList({}); }, "completedtournamentlist", R"({"UserId":"7"})"},
      {[&] { api.GetTournamentDetails("T1", true, {}); }, "tournamentdetails",
       R"({"UserId":"7","IsLive":"True","Tid":"T1"})"},
      {[&] { api.GetTournamentWinningList("T1", false, {}); }, "tournamentwinninglist",
       R"({"UserId":"7","IsLive":"False","Tid":"T1"})"},
      {[&] { api.GetTournamentLeaderboardList("T2", true, {}); }, "tournamentleaderboardlist",
       R"({"UserId":"7","IsLive":"True","Tid":"T2"})"},
      {[&] { api.JoinTournament("T3", {}, {}); }, "jointournament", R"({"UserId":"7","Tid":"T3"})"},
      {[&] { api.GetCurrentGame("8", "g-8"); }, "currentgame", R"({"UserId":"8"})"},
  };
  for (const auto& c : cases) {
    const std::size_t before = http_.Requests().size();
    // Hidden first, so that a loader showing after the call was raised by this call and not by the
    // case before.
    ApplicationDialogManager::Instance.Get()->HideDataLoader();
    c.call();
    EXPECT_TRUE(DataLoaderShows()) << c.method;
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "Request API :: " + std::string(c.method) +
                                                          " || Data :: " + std::string(c.logged)))
        << c.method;
    harness_.Frames(1);
    // Fatal, because back() would otherwise return the request of an earlier case.
    ASSERT_EQ(http_.Requests().size(), before + 1) << c.method;
    const engine::net::HttpRequest& request = http_.Requests().back();
    EXPECT_EQ(request.url, kApiUrl) << "before the contact data, the configured channel";
    // What went out carries the Guid, between UserId and the rest.
    Json sent = *engine::json::Parse(c.logged);
    // The loop writes UserId again with the same value and adds the rest, so tournamentdetails
    // ends up as UserId, Guid, IsLive, Tid.
    Json data{{"UserId", sent["UserId"]}, {"Guid", c.method == "currentgame" ? "g-8" : std::string(kGuid)}};
    for (const auto& [key, value] : sent.items()) {
      data[key] = value;
    }
    BaseDataModel envelope;
    envelope.Method = std::string(c.method);
    envelope.Data = data;
    // The cipher text can be compared directly because encryption is repeatable for the same text
    // and key. Any difference in the JSON, the order of its keys included, changes the body. Form
    // encoding matters since Base64 may contain "+", "/" and "=".
    EXPECT_EQ(request.body, engine::net::FormEncode(
                                {{"Data", *Encrypt::ToEncrypt(engine::json::Write(envelope), kApiKey)}}))
        << c.method;
  }
  // Checked once at the end, over the log lines of all the requests together.
  EXPECT_EQ(LogLinesWith(kGuid), 0);
}

TEST_F(APIControllerTest, RepliesGoToTheSlotOfTheirMethod) {
  APIController& api = StartApi();
  Record(api);
  const std::string game =
      R"({"RoomName":"tourny-round-1","LobbyId":"TOURNAMENT","RoomId":"R1","MaxPlayer":1,"Bet":10,)"
      R"("gameMode":"TOURNAMENT","PluginUrl":"127.0.0.1:9","TId":"T1","LobbyName":"TOURNAMENT"})";
  // "LiveTournamentList" reaches the same slot as the lower-case name, so the method is matched
  // without regard to case. Data of the wrong shape, such as a string for the details, arrives as
  // no record. A failed read raises no toast even when it brings a message; only a refused join
  // does.
  const struct {
    std::string_view method;
    bool status;
    std::string data;
    std::string_view message;
    std::vector<std::string> expected;
    long toasts;
  } cases[] = {
      {"livetournamentlist", true, R"([{"TId":"T1"},{"TId":"T2"}])", "", {"live:2"}, 0},
      {"LiveTournamentList", true, "[]", "", {"live:0"}, 0},
      // A failed channel brings no Data: the read methods hear nothing.
      {"livetournamentlist", false, "null", "Timeout", {"live:none"}, 0},
      {"completedtournamentlist", true, R"([{"TId":"C1"}])", "", {"completed:1"}, 0},
      {"tournamentdetails", true, R"({"TId":"T1","Notes":["a"]})", "", {"details:T1"}, 0},
      {"tournamentdetails", true, R"("not a record")", "", {"details:none"}, 0},
      {"tournamentwinninglist", false, "null", "down", {"winnings:none"}, 0},
      {"tournamentleaderboardlist",
       true,
       R"({"LeaderboardList":[{"Rank":1}],"IsCompletedTournament":true})",
       "",
       {"leaderboard:1"},
       0},
      {"jointournament", true, game, "", {"join:R1"}, 0},
      {"jointournament", false, "null", "Full", {"failed"}, 1},
      // Status true without a game to enter is a refusal too.
      {"jointournament", true, "null", "Joined", {"failed"}, 1},
      {"unknownmethod", true, "[]", "", {}, 0},
  };
  for (const auto& c : cases) {
    heard_.clear();
    // Toasts are counted by the log lines they leave here, as a difference because the log grows
    // over all cases.
    const long toastsBefore = LogLinesWith("message dropped: ");
    // Shown before every reply, so that the check below can tell whether the reply hid it.
    dialogs::ShowDataLoader();
    Reply(c.method, c.status, c.data, c.message);
    EXPECT_EQ(heard_, c.expected) << c.method << " " << c.data;
    EXPECT_EQ(LogLinesWith("message dropped: ") - toastsBefore, c.toasts) << c.method;
    EXPECT_EQ(DataLoaderShows(), c.method == "unknownmethod")
        << c.method << ": the loader hides for a known one";
  }
  // The toast carries the server's own message, once for each refused join.
  EXPECT_EQ(Toasts("Full"), 1);
  EXPECT_EQ(Toasts("Joined"), 1);
}

// With no method there is no slot to choose, so the message goes to the info dialog. The loader
// stays because the reply cannot be tied to the request that raised it.
TEST_F(APIControllerTest, AnEmptyMethodOpensTheAlertAndHidesNoLoader) {
  APIController& api = StartApi();
  Record(api);
  dialogs::ShowDataLoader();
  Reply("", false, "null", "Session expired");
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(DataLoaderShows());
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtTitle"), "Alert");
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtMessage"), "Session expired");
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/BtnAction"), "Ok");
}

TEST_F(APIControllerTest, ACurrentGameIsStoredInRedWithoutItsTournamentAndLoadsTheGame) {
  StartApi();
  // Cleared first, so the empty id checked at the end cannot be spoilt by one stored earlier.
  PreferenceManager::ResetTournamentId();
  // The room name decides the type: the all-digit name is expected as a private game and the
  // ONLINE_ name as an online one. An empty RoomId or null data gives no game to enter; type is
  // not read for those two.
  const struct {
    std::string data;
    bool loads;
    GameType type;
  } cases[] = {
      {R"({"RoomName":"4821093756","LobbyId":"L","RoomId":"R","TId":"T9","gameMode":"CLASSIC"})", true,
       GameType::PRIVATE},
      {R"({"RoomName":"ONLINE_CLASSIC_10","LobbyId":"L","RoomId":"R","TId":"T9","gameMode":"CLASSIC"})", true,
       GameType::ONLINE},
      {R"({"RoomName":"ONLINE_CLASSIC_10","LobbyId":"L","RoomId":""})", false, GameType::ONLINE},
      {"null", false, GameType::ONLINE},
  };
  for (const auto& c : cases) {
    // Back to the lobby each time, since a case that loads leaves the game screen active and would
    // hide a wrong load in the next one.
    harness_.LoadScreen(Constant::SCENE_LOBBY);
    harness_.Frames(1);
    Reply("currentgame", true, c.data);
    harness_.Frames(1);
    EXPECT_EQ(harness_.App().ActiveScreen(), c.loads ? Constant::SCENE_GAME : Constant::SCENE_LOBBY)
        << c.data;
    // The table stored by an earlier case is still there, so reading it here would say nothing
    // about this reply.
    if (!c.loads) {
      continue;
    }
    const std::optional<TableInfoModel> table = PreferenceManager::GetTableInfo();
    ASSERT_TRUE(table) << c.data;
    EXPECT_EQ(table->gameType, c.type) << c.data;
    // The reply names no colour and no join flags, so the values checked here are set by the
    // client.
    EXPECT_EQ(table->pinColor, PinColor::red);
    EXPECT_TRUE(table->IsJoinRoom);
    EXPECT_FALSE(table->IsNewJoiner);
    // The id travels with the table only; the separate tournament preference must stay empty, as
    // checked below.
    EXPECT_EQ(table->TId, "T9");
    EXPECT_EQ(PreferenceManager::GetTournamentId().value_or(""), "") << "the tournament id is not stored";
  }
}

}  // namespace
}  // namespace ludo::testing
