// SPDX-License-Identifier: MIT
// The tournament screen and its detail on the virtual clock, the API client's replies played by hand: the
// texts, the poll schedule, the cards and their countdowns, Play Now and the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/base/Culture.h"
#include "engine/json/Codec.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "lobby/tournament/TournamentDialogController.h"
#include "lobby/tournament/TournamentTexts.h"
#include "net/APIController.h"
#include "tests/lobby/LocalSetupFixture.h"

namespace ludo {
namespace {

using engine::json::Json;

// The first group of tests calls the text and rule functions directly, with no screen. The screen
// tests build the API client and the dialog together and close the loop by hand: a request is
// recognised by the line it writes to the log, and Reply() passes an envelope to the client, which
// brings it to the waiting dialog. TournamentDetailTest builds on the same fixture and adds the
// detail dialog with its tabs. Time moves only through the harness, so poll and countdown checks
// depend on how many seconds each test has let pass.
constexpr std::string_view kPanel = "Canvas/TournamentDialog/MainPanel";
// The detail is a dialog of its own beside the list on the canvas, so its paths do not start with
// kPanel.
constexpr std::string_view kDetail = "Canvas/TournamentDetailDialog/MainPanel";

// Makes a point in time, unlike a path helper. The parse result is dereferenced unchecked, so pass
// only well-formed literals.
DateTime At(std::string_view iso) {
  return *DateTime::Parse(iso);
}

// --- texts -------------------------------------------------------------------------------------------------

TEST(TournamentTextsTest, DatesUseATwelveHourClockWithAMOrPMWhateverTheCulture) {
  // Midnight and noon are the edge cases: hour 0 reads 12 AM and hour 12 reads 12 PM. The fraction
  // in 59.9 is cut off and not rounded up, and the Z does not shift the hour.
  const struct {
    std::string_view iso;
    std::string_view text;
  } cases[] = {{"2026-12-27T00:05:09", "27-12-26 12:05:09 AM"},
               {"2026-01-02T11:59:59.9", "02-01-26 11:59:59 AM"},
               {"2026-12-27T12:00:00", "27-12-26 12:00:00 PM"},
               {"2026-12-27T23:01:02Z", "27-12-26 11:01:02 PM"}};
  // A culture with its own date habits is set to prove that the format does not depend on it.
  engine::Culture::SetCurrent("en-IN");
  for (const auto& c : cases) {
    EXPECT_EQ(tournament::FormatDate(At(c.iso)), c.text) << c.iso;
  }
  // The culture is global, so it goes back to the empty name before other tests run.
  engine::Culture::SetCurrent("");
}

TEST(TournamentTextsTest, CardTextsAndThePlayNowRule) {
  // 93784 seconds are 86400 for one day, 7200 for two hours, 180 for three minutes and 4 left
  // over. Days are not padded, the other parts have two digits.
  EXPECT_EQ(tournament::CountdownText(tournament::CountdownPhase::Closes, 93784), "Closes In 1d 02h 03m 04s");
  EXPECT_EQ(tournament::CountdownText(tournament::CountdownPhase::WillStart, 5),
            "Will Start In 0d 00h 00m 05s");
  // The difference is -1.5 seconds. Cutting toward zero gives -1, where rounding down would give
  // -2.
  EXPECT_EQ(tournament::SecondsBetween(At("2026-12-27T10:00:01.5"), At("2026-12-27T10:00:00")), -1)
      << "toward zero";
  EXPECT_EQ(tournament::EntriesText(0, 50), "0 of 50 entries filled");
  EXPECT_EQ(tournament::EntriesText(50, 50), "All entries are full");
  EXPECT_EQ(tournament::MaxEntryText(1), "MAX ENTRY 1");
  // The plural text ends in a space, which is part of the expected string.
  EXPECT_EQ(tournament::MaxEntryText(3), "MAX ENTRIES 3 ");
  // An empty bar still shows a sliver of 0.03.
  EXPECT_FLOAT_EQ(tournament::EntriesFill(0, 50), 0.03f);
  // A total of zero must not be divided by; it gives the same minimum as no entries.
  EXPECT_FLOAT_EQ(tournament::EntriesFill(5, 0), 0.03f);
  EXPECT_FLOAT_EQ(tournament::EntriesFill(25, 50), 0.5f);
  // Zero takes the singular here; the plural starts at 2.
  EXPECT_EQ(tournament::EntriesPlayedText(0), "Played 0 Entry");
  EXPECT_EQ(tournament::EntriesPlayedText(1), "Played 1 Entry");
  EXPECT_EQ(tournament::EntriesPlayedText(2), "Played 2 Entries");

  // The first case may play, and each of the others breaks one condition of it: all 50 entries
  // taken, no entry allowed per player, or the time having reached the end. The last shows that
  // the end itself already counts as closed.
  const struct {
    std::int32_t entries, total, maxEntry;
    std::string_view now;
    bool canPlay;
  } cases[] = {{10, 50, 2, "2026-12-27T10:00:00", true},
               {50, 50, 2, "2026-12-27T10:00:00", false},
               {10, 50, 0, "2026-12-27T10:00:00", false},
               {10, 50, 2, "2026-12-27T12:00:00", false}};
  for (const auto& c : cases) {
    TournamentDetailsModel details;
    details.Entries = c.entries;
    details.TotalEntries = c.total;
    details.MaxEntry = c.maxEntry;
    details.EndTime = At("2026-12-27T12:00:00");
    details.CurrentTime = At(c.now);
    EXPECT_EQ(tournament::CanPlay(details), c.canPlay) << c.entries << " " << c.maxEntry << " " << c.now;
  }
}

// Both groups must keep their inner order, so this is a stable split and not a sort by name or
// rank.
TEST(TournamentTextsTest, TheLeaderboardPutsTheOwnRowsFirstInTheServersOrder) {
  std::vector<TournamentLeaderboardDataModel> rows(4);
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    rows[i].PlayerName = names[i];
    // Rows 1 and 3, B and D, are marked as the player's own, which gives BD followed by AC.
    rows[i].IsTop = i % 2 == 1;
  }
  std::string order;
  for (const auto& row : OwnRowsFirst(rows)) {
    order += *row.PlayerName;
  }
  EXPECT_EQ(order, "BDAC");
}

// --- the screen
// ----------------------------------------------------------------------------------------------

Json Live(std::string_view id, std::string_view start, std::string_view end, std::int32_t entries = 10) {
  // One entry of the live list. CurrentTime is fixed at ten o'clock, and the countdowns are
  // measured from it and not from the machine's clock, so a test sets the phase of a card by its
  // start and end alone. Only T1 is marked IsTop, which the card colours rely on.
  return Json{{"TId", std::string(id)},
              {"PrizePool", 25000},
              {"TotalEntries", 50},
              {"Entries", entries},
              {"Prize", 5000},
              {"MaxEntry", 3},
              {"EndTime", std::string(end)},
              {"StartTime", std::string(start)},
              {"CurrentTime", "2026-12-27T10:00:00"},
              {"IsTop", id == "T1"},
              {"EntryFee", 12.5},
              {"AssuredWinners", 40}};
}

// Holds the client and the screen that listens to it. Nothing is requested until a test calls
// InitDialog().
class TournamentScreenTest : public testing::LocalSetupTest {
 protected:
  // The members are initialised in the order of their declaration: the log capture, then the
  // client, then the screen.
  TournamentScreenTest() : api(BuildAPIController()), screen(BuildTournamentDialog(canvas)) {
    harness.Frames(1);
  }

  // The client's requests of that method so far, by the log line each writes.
  std::vector<std::string> Requests(std::string_view method) const {
    // Keeps what follows the prefix, so the size of the result is the number of requests and each
    // element is the data one of them sent. The log is never cleared here, which makes the counts
    // run over the whole test.
    const std::string start = "Request API :: " + std::string(method) + " || Data :: ";
    std::vector<std::string> data;
    for (const auto& line : log_.Lines()) {
      if (line.text.find(start) != std::string::npos) {
        data.push_back(line.text.substr(line.text.find(start) + start.size()));
      }
    }
    return data;
  }

  // Plays a server reply by handing the envelope to the client, then runs one frame so the screen
  // can rebuild. A false status with a message stands for a refusal.
  void Reply(std::string_view method, const Json& data, bool status = true, std::string_view message = "") {
    BaseDataModel envelope;
    envelope.Type = RequestType::API;
    envelope.Method = std::string(method);
    envelope.Status = status;
    envelope.Message = std::string(message);
    envelope.Data = data;
    api.ApiResponse(envelope);
    harness.Frames(1);
  }

  std::string Card(std::size_t index, std::string_view widget) const {
    // An empty widget gives the path of the row itself, without a trailing slash, which is used
    // for its sprite and its active state.
    return std::string(kPanel) + "/TournamentLiveData/Cards/Content/Row" + std::to_string(index) +
           (widget.empty() ? "" : "/" + std::string(widget));
  }
  std::size_t ShownCards() const {
    // Counts from row 0 up to the first row that is not active, so it relies on the shown cards
    // having no gap between them.
    std::size_t shown = 0;
    while (harness.IsActive(Card(shown, ""))) {
      ++shown;
    }
    return shown;
  }

  engine::testing::LogCapture log_;
  APIController& api;
  TournamentDialogController& screen;
};

TEST_F(TournamentScreenTest, TheLiveListPollsAtOnceAndEvery30SecondsAndAReturnRestartsThePeriod) {
  // Reads the log again at each call, so the number is current wherever it is used.
  const auto polls = [&] { return Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size(); };
  // Each poll needs its answer before the next is due, because a tick is skipped while a request
  // is still out.
  const auto answer = [&] { Reply(ApiMethod::GET_LIVE_TOURNAMENT_LIST, Json::array()); };
  screen.InitDialog();
  harness.Frames(1);
  EXPECT_EQ(polls(), 1u) << "at once";
  answer();
  // The check is made just before and just after the 30 second mark, at 29.5 and 30.5, which pins
  // the tick between them.
  harness.Seconds(29.5);
  EXPECT_EQ(polls(), 1u);
  harness.Seconds(1);
  EXPECT_EQ(polls(), 2u) << "at 30";
  answer();
  harness.Seconds(10);  // 40.5
  // Raises the event the app sends when it comes back to the foreground, in the middle of a
  // period.
  ApplicationManager::OnApplicationForground.Raise();
  harness.Frames(1);
  EXPECT_EQ(polls(), 3u) << "the return polls at once";
  answer();
  // Under the old schedule a poll would fall due at 60. Its absence shows that the return replaced
  // the period and did not just add a poll.
  harness.Seconds(20);  // 60.5
  EXPECT_EQ(polls(), 3u) << "no tick at 60";
  harness.Seconds(10);  // 70.5
  EXPECT_EQ(polls(), 4u) << "at 40 + 30";
}

TEST_F(TournamentScreenTest, ATickWhileARequestIsOutIsSkippedUntilTheReplyOrItsTimeLimit) {
  screen.InitDialog();
  harness.Frames(1);
  ASSERT_EQ(Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size(), 1u);
  // No reply has been played, so the request from the opening still counts as running when the
  // tick comes.
  harness.Seconds(31);
  EXPECT_EQ(Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size(), 1u) << "withheld: the tick at 30 skips";
  // Closing keeps the flag; a reply after it builds nothing and frees the next poll.
  screen.HideDialog();
  // Played while the dialog is hidden: the running flag must be cleared, though no card may be
  // built from the data.
  Reply(ApiMethod::GET_LIVE_TOURNAMENT_LIST,
        Json::array({Live("T1", "2026-12-27T09:00:00", "2026-12-28T10:00:00")}));
  EXPECT_FALSE(screen.TournamentLiveData.Get()->IsFeatchingData);
  EXPECT_EQ(screen.TournamentLiveData.Get()->CardCount(), 0u);
  screen.InitDialog();
  harness.Frames(1);
  // The new poll at opening is possible only because the late reply cleared the flag.
  EXPECT_EQ(Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size(), 2u);
  // No reply ever (an "Alert" reply calls no slot): 60 s later a tick polls again.
  harness.Seconds(59);
  // The tick at 30 seconds falls within the limit and is skipped, and the one at 60 is not reached
  // yet.
  EXPECT_EQ(Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size(), 2u);
  // Brings the total since the request to 90 seconds, past the limit of 60, so a tick may poll
  // although no reply came.
  harness.Seconds(31);
  EXPECT_EQ(Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size(), 3u);
}

TEST_F(TournamentScreenTest, EachReplyRebuildsTheCardsInOrderWithTheirTextsAndCountdowns) {
  // Amounts are formatted by culture, so it is fixed before the cards are filled.
  engine::Culture::SetCurrent("");
  screen.InitDialog();
  harness.Frames(1);
  // At ten o'clock the four cards cover the phases: T1 is running, T2 starts in five seconds, T3
  // ended 1.5 seconds ago and T4 ends at this very moment.
  Reply(ApiMethod::GET_LIVE_TOURNAMENT_LIST,
        Json::array({Live("T1", "2026-12-27T09:00:00", "2026-12-28T12:03:04"),
                     Live("T2", "2026-12-27T10:00:05", "2026-12-27T10:01:00", 0),
                     Live("T3", "2026-12-27T09:00:00", "2026-12-27T09:59:58.5", 50),
                     Live("T4", "2026-12-27T09:00:00", "2026-12-27T10:00:00")}));
  ASSERT_EQ(ShownCards(), 4u);
  EXPECT_FALSE(harness.IsActive(std::string(kPanel) + "/TournamentLiveData/TxtNoDataFound"));
  EXPECT_EQ(harness.TextOf(Card(0, "Texts/TxtPrizePool")), "PRIZE POOL\n" + tournament::Money(25000));
  EXPECT_EQ(harness.TextOf(Card(0, "Texts/TxtMaxEntry")), "MAX ENTRIES 3 ");
  EXPECT_EQ(harness.TextOf(Card(0, "Texts/TxtAssuredWinners")), "ASSURED WINNERS\n40%");
  EXPECT_EQ(harness.TextOf(Card(0, "Buttons/BtnEntry")), ApplicationManager::GetRupeeSymbol() + "12.5");
  // T1 is marked IsTop and gets the blue body; T2 is not and gets the red one.
  EXPECT_EQ(harness.SpriteOf(Card(0, "")), "Tournament/t-body-blue");
  EXPECT_EQ(harness.SpriteOf(Card(1, "")), "Tournament/t-body-red");
  EXPECT_EQ(harness.TextOf(Card(1, "Texts/TxtEntries")), "0 of 50 entries filled");
  // No entries out of 50 would be an empty bar, so the minimum of 0.03 is shown.
  EXPECT_FLOAT_EQ(screen.TournamentLiveData.Get()->Card(1).SliderEntries.Get()->fillAmount, 0.03f);
  EXPECT_EQ(harness.TextOf(Card(2, "Texts/TxtEntries")), "All entries are full");

  const auto clock = [&](std::size_t card) {
    return harness.TextOf(Card(card, "Texts/TxtTournamentClosingTime"));
  };
  // From ten o'clock to 12:03:04 the next day is one day, two hours, three minutes and four
  // seconds.
  EXPECT_EQ(clock(0), "Closes In 1d 02h 03m 04s");
  EXPECT_EQ(clock(1), "Will Start In 0d 00h 00m 05s");
  EXPECT_EQ(clock(2), "") << "1.5 s past its end: no countdown";
  // Zero seconds left still shows a countdown, unlike T3, whose end has passed.
  EXPECT_EQ(clock(3), "Closes In 0d 00h 00m 00s");
  harness.Seconds(1);
  EXPECT_EQ(clock(0), "Closes In 1d 02h 03m 03s");
  EXPECT_EQ(clock(1), "Will Start In 0d 00h 00m 04s");
  // Six seconds have now passed. T2 started after five and ends 60 seconds after the reply's time,
  // so 54 are left.
  harness.Seconds(5);
  EXPECT_EQ(clock(1), "Closes In 0d 00h 00m 54s") << "from the start on, to the end";
  // T4 had nothing left to count, so its countdown must have stopped and not gone below zero.
  EXPECT_FALSE(screen.TournamentLiveData.Get()->Card(3).countdown.Get()->IsCounting());

  // The next reply replaces every card; nothing, or an empty list, shows the no-data text.
  screen.TournamentLiveData.Get()->OnCloseDetail();
  harness.Frames(1);
  // A refusal with null data has to clear the four cards, not leave the old list standing.
  Reply(ApiMethod::GET_LIVE_TOURNAMENT_LIST, Json(), false, "down");
  EXPECT_EQ(ShownCards(), 0u);
  EXPECT_TRUE(harness.IsActive(std::string(kPanel) + "/TournamentLiveData/TxtNoDataFound"));
}

TEST_F(TournamentScreenTest, TheCompletedTabListsItsRowsAndItsDetailAsksNotLive) {
  screen.InitDialog();
  harness.Frames(1);
  harness.Tap(std::string(kPanel) + "/Tabs/ToggleCompleted");
  harness.Frames(1);
  EXPECT_FALSE(harness.IsActive(std::string(kPanel) + "/TournamentLiveData"));
  // The completed list is fetched when its tab is chosen.
  ASSERT_EQ(Requests(ApiMethod::GET_COMPLETED_TOURNAMENT_LIST).size(), 1u);
  Reply(ApiMethod::GET_COMPLETED_TOURNAMENT_LIST,
        Json::array({Json{{"TId", "C1"},
                          {"PrizePool", 600},
                          {"FirstPrize", 200},
                          {"EntryAmt", 5},
                          {"WinAmt", 0},
                          {"EntriesPlayed", 2},
                          {"CompletedTime", "2026-12-18T21:05:00"}}}));
  const std::string row = std::string(kPanel) + "/TournamentCompletedData/Rows/Content/Row0";
  // 21:05 in the evening appears as 09:05 PM, with the day first and a two-digit year.
  EXPECT_EQ(harness.TextOf(row + "/Texts/TxtCompletedDateTime"), "Date 18-12-26 09:05:00 PM");
  EXPECT_EQ(harness.TextOf(row + "/Texts/TxtEntriesPlayed"), "Played 2 Entries");
  harness.Tap(row + "/Side/BtnSeeDetails");
  harness.Frames(1);
  ASSERT_TRUE(harness.IsActive(std::string(kDetail)));
  // Both tabs are tapped before the details have come; their own requests are checked after the
  // reply below.
  harness.Tap(std::string(kDetail) + "/Tabs/ToggleWinnings");
  harness.Tap(std::string(kDetail) + "/Tabs/ToggleLeaderboard");
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Json{{"TId", "C1"}, {"PrizePool", 600}});
  for (std::string_view method : {ApiMethod::GET_TOURNAMENT_DETAILS, ApiMethod::GET_TOURNAMENT_WINNING_LIST,
                                  ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST}) {
    // Without this, a method that was never requested would pass, as the loop below would have
    // nothing to check.
    ASSERT_FALSE(Requests(method).empty()) << method;
    for (const std::string& data : Requests(method)) {
      // Looks for the two fields side by side, so the check also depends on their order in the
      // request.
      EXPECT_NE(data.find(R"("IsLive":"False","Tid":"C1")"), std::string::npos) << method << " " << data;
    }
  }
}

class TournamentDetailTest : public TournamentScreenTest {
 protected:
  // Initialised after the base fixture, so the screen that owns the detail has already been built.
  TournamentDetailDialog& detail = *screen.TournamentDetail.Get();

  // By default play is possible: 10 of 50 entries, three per player and two hours left. Passing 50
  // entries closes it by the full-entries rule, and another end moves the countdown.
  static Json Details(std::int32_t entries = 10, std::string_view end = "2026-12-27T12:00:00") {
    return Json{{"TId", "T1"},
                {"PrizePool", 25000},
                {"TotalEntries", 50},
                {"Entries", entries},
                {"Prize", 5000},
                {"MaxEntry", 3},
                {"EndTime", std::string(end)},
                {"StartTime", "2026-12-27T09:00:00"},
                {"CurrentTime", "2026-12-27T10:00:00"},
                {"EntryFee", 10},
                {"PlayStatus", "Play Now!"},
                {"Notes", Json::array({"One round", "Best score"})}};
  }
  static Json Leaderboard() {
    // B and D are the player's own rows, so the expected display order is B, D, A, C. Each row has
    // a win amount, which leaves it to the completed flag whether amounts are shown.
    Json rows = Json::array();
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      rows.push_back({{"IsTop", i % 2 == 1},
                      {"PlayerName", names[i]},
                      {"Entry", i + 1},
                      {"WinAmt", 100},
                      {"Score", 10 * i},
                      {"Rank", i + 1}});
    }
    return Json{{"LeaderboardList", rows}, {"IsCompletedTournament", false}};
  }
  // Reaches any widget of the detail dialog by its path below the panel, not only the tabs.
  std::string Tab(std::string_view path) const { return std::string(kDetail) + "/" + std::string(path); }
  std::vector<std::string> LeaderboardNames() const {
    std::vector<std::string> names;
    // Reads the rows in the order the list shows them, which differs from the order of the reply.
    for (const auto& row : detail.Leaderboard.Get()->shown) {
      names.push_back(row.PlayerName.value_or(""));
    }
    return names;
  }
};

TEST_F(TournamentDetailTest, PlayNowShowsByTheRuleAndJoinsWithTheStoredId) {
  // Set by the close callback, to tell leaving for the game from closing the dialog.
  bool closed = false;
  detail.InitDialog(
      "T1", TournyPanel::DETAILS, [&closed] { closed = true; }, true);
  harness.Frames(1);
  // Before any details have come there is nothing to judge the rule by, so the button's footer
  // stays hidden.
  EXPECT_FALSE(harness.IsActive(Tab("Footer")));
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Details(50));
  EXPECT_FALSE(harness.IsActive(Tab("Footer"))) << "the entries are full";
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Details());
  ASSERT_TRUE(harness.IsActive(Tab("Footer")));
  EXPECT_EQ(harness.TextOf(Tab("Footer/BtnPlayNow")), "Play Now!");
  // The details end at noon and their current time is ten, which leaves two hours.
  EXPECT_EQ(harness.TextOf(Tab("TxtTournamentClosingTime")), "Closes In 0d 02h 00m 00s");
  EXPECT_EQ(harness.TextOf(Tab("Details/TxtTournamentStartsRow/TxtTournamentStarts")),
            "27-12-26 09:00:00 AM");
  EXPECT_EQ(detail.Details.Get()->NoteCount(), 2u);

  harness.Tap(Tab("Footer/BtnPlayNow"));
  // The button is locked while the join is out, so a second tap cannot send another one.
  EXPECT_FALSE(detail.BtnPlayNow.Get()->Interactable());
  EXPECT_EQ(PreferenceManager::GetTournamentId(), "T1") << "stored at once";
  ASSERT_EQ(Requests(ApiMethod::JOIN_TOURNAMENT).size(), 1u);
  // A refused join unlocks the button again and shows the server's message.
  Reply(ApiMethod::JOIN_TOURNAMENT, Json(), false, "Full");
  EXPECT_TRUE(detail.BtnPlayNow.Get()->Interactable());
  EXPECT_EQ(LastToast(), "Full");

  harness.Tap(Tab("Footer/BtnPlayNow"));
  // The successful reply carries the room to join; its fields end up on the stored table, from
  // which the game screen starts.
  Reply(ApiMethod::JOIN_TOURNAMENT, Json{{"RoomName", "tourny-round-1"},
                                         {"LobbyId", "TOURNAMENT"},
                                         {"RoomId", "R1"},
                                         {"MaxPlayer", 1},
                                         {"Bet", 10},
                                         {"gameMode", "TOURNAMENT"},
                                         {"PluginUrl", "127.0.0.1:9"},
                                         {"TId", "T1"},
                                         {"LobbyName", "TOURNAMENT"}});
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_GAME);
  const std::optional<TableInfoModel> table = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->gameType, GameType::ONLINE);
  EXPECT_EQ(table->gameMode, GameMode::TOURNAMENT);
  EXPECT_TRUE(table->IsJoinRoom);
  EXPECT_EQ(table->pinColor, PinColor::red);
  EXPECT_EQ(table->RoomName, "tourny-round-1");
  EXPECT_EQ(table->LobbyId, "TOURNAMENT");
  EXPECT_EQ(table->PluginUrl, "127.0.0.1:9");
  // The reply does have a TId, but the table does not take it over; the tournament id is kept in
  // its own preference.
  EXPECT_FALSE(table->TId);
  EXPECT_TRUE(table->IsNewJoiner);
  EXPECT_EQ(PreferenceManager::GetTournamentId(), "T1");
  // Joining leaves the screen without running the close callback.
  EXPECT_FALSE(closed);
}

TEST_F(TournamentDetailTest, ClosingClearsTheIdAndTheTabsAndTheLiveListPollsAtOnce) {
  screen.InitDialog();
  harness.Frames(1);
  Reply(ApiMethod::GET_LIVE_TOURNAMENT_LIST,
        Json::array({Live("T1", "2026-12-27T09:00:00", "2026-12-28T10:00:00")}));
  harness.Tap(Card(0, "Buttons/BtnSeeDetails"));
  harness.Frames(1);
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Details());
  // Stores the tournament id, which gives the close below something to clear. The join itself is
  // left unanswered.
  harness.Tap(Tab("Footer/BtnPlayNow"));
  harness.Seconds(5);
  // Counted just before closing, so the poll made by the close stands out as exactly one more.
  const std::size_t polls = Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size();
  harness.Tap(Tab("BtnClose"));
  harness.Frames(1);
  // A cleared id may be stored as empty or be absent; both are accepted.
  EXPECT_EQ(PreferenceManager::GetTournamentId().value_or(""), "");
  // The texts go back to their placeholder, so old values cannot flash up at the next opening.
  EXPECT_EQ(harness.TextOf(Tab("Details/TxtPrizePoolRow/TxtPrizePool")), "Loading...");
  EXPECT_EQ(Requests(ApiMethod::GET_LIVE_TOURNAMENT_LIST).size(), polls + 1);
  // The next opening shows no prize pool of this one.
  detail.InitDialog("T2", TournyPanel::LEADERBOARD, nullptr, true);
  // The details must be empty until T2's own reply comes, or its leaderboard could show the prize
  // pool of T1.
  EXPECT_FALSE(detail.tournamentDetails);
}

TEST_F(TournamentDetailTest, TheLeaderboardFillsWhenItsListAndItsReplyAreBothReadyInEitherOrder) {
  // The reply before the list's first frame.
  detail.InitDialog("T1", TournyPanel::LEADERBOARD, nullptr, true);
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Details());
  // The leaderboard is asked for only once the details are there, so this request follows the
  // reply above.
  ASSERT_EQ(Requests(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST).size(), 1u);
  Reply(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST, Leaderboard());
  harness.Frames(1);
  // The player's own rows come first and both groups keep the server's order.
  EXPECT_EQ(LeaderboardNames(), (std::vector<std::string>{"B", "D", "A", "C"}));
  EXPECT_EQ(harness.SpriteOf(Tab("Leaderboard/Rows/Content/Row0")), "Tournament/item-self");
  // B is the second row of the reply and carries entry 2, though it is shown at the top.
  EXPECT_EQ(harness.TextOf(Tab("Leaderboard/Rows/Content/Row0/TxtNameAndEntry")), "B - Entry 2");
  EXPECT_EQ(harness.TextOf(Tab("Leaderboard/Rows/Content/Row0/TxtWonAmt")), "") << "live: no amounts";
  detail.HideDialog();

  // The list ready first, the reply after; an empty board shows the prize pool.
  detail.InitDialog("T1", TournyPanel::LEADERBOARD, nullptr, true);
  // Gives the list its frames before any reply, the reverse of the first half.
  harness.Frames(2);
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Details());
  Json completed = Leaderboard();
  // The same rows, but from a finished tournament, for which the amounts won are shown.
  completed["IsCompletedTournament"] = true;
  Reply(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST, completed);
  EXPECT_EQ(LeaderboardNames(), (std::vector<std::string>{"B", "D", "A", "C"}));
  EXPECT_EQ(harness.TextOf(Tab("Leaderboard/Rows/Content/Row0/TxtWonAmt")),
            "Won - " + tournament::Money(100));
  harness.Tap(Tab("Tabs/ToggleDetails"));
  // Leaving the tab and coming back makes it ask again, so an empty list can be played as the next
  // reply.
  harness.Tap(Tab("Tabs/ToggleLeaderboard"));
  Reply(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST, Json{{"LeaderboardList", Json::array()}});
  // With no rows the text falls back to the prize pool, which comes from the details and not from
  // this reply.
  EXPECT_EQ(harness.TextOf(Tab("Leaderboard/TxtNoDataFound")), "Prize Pool: " + tournament::Money(25000));
}

TEST_F(TournamentDetailTest, ATabChosenBeforeTheDetailsArriveIsFilledWithTheCountdownAndPlayNow) {
  detail.InitDialog("T1", TournyPanel::DETAILS, nullptr, true);
  harness.Frames(1);
  harness.Tap(Tab("Tabs/ToggleLeaderboard"));
  EXPECT_TRUE(Requests(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST).empty()) << "it waits for the prize pool";
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Details());
  // The arrival of the details releases the request that the chosen tab was waiting to make.
  EXPECT_EQ(Requests(ApiMethod::GET_TOURNAMENT_LEADERBOARD_LIST).size(), 1u);
  // The reply came while another tab was open, yet the footer and the countdown belong to the
  // whole dialog and must be filled too.
  EXPECT_TRUE(harness.IsActive(Tab("Footer")));
  EXPECT_EQ(harness.TextOf(Tab("TxtTournamentClosingTime")), "Closes In 0d 02h 00m 00s");

  // Back to Details before its fresh request is answered: the dialog's own request fills all of it.
  harness.Tap(Tab("Tabs/ToggleDetails"));
  // Returning to the Details tab asks afresh, although details are already held.
  EXPECT_EQ(Requests(ApiMethod::GET_TOURNAMENT_DETAILS).size(), 2u);
  // The end is moved one hour earlier, so the new countdown and closing text can only come from
  // this second reply.
  Reply(ApiMethod::GET_TOURNAMENT_DETAILS, Details(10, "2026-12-27T11:00:00"));
  EXPECT_EQ(harness.TextOf(Tab("TxtTournamentClosingTime")), "Closes In 0d 01h 00m 00s");
  EXPECT_EQ(harness.TextOf(Tab("Details/TxtTournamentClosesRow/TxtTournamentCloses")),
            "27-12-26 11:00:00 AM");
}

}  // namespace
}  // namespace ludo
