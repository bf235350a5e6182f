// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PreferenceManager.h"
#include "core/outbound/WhatsAppOpener.h"
#include "engine/device/UrlOpener.h"
#include "engine/testing/PercentDecoded.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/Canvas.h"
#include "lobby/GameDetailsDialogController.h"
#include "lobby/MyGamesDialogController.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

using Strings = std::vector<std::string>;

// Tests the two history dialogs, the player's games and the wins of one category, against replies
// fed in by hand. Opening a dialog sends a request and shows the data loader; Reply then delivers
// the server's answer, and one frame later the rows are read from the dialog's content object.
// That object also holds the hidden row template, so the helpers skip inactive children. Support
// chats end up in a recording opener, where the test can read the address instead of a browser
// opening it.
constexpr std::string_view kMyGames = "Canvas/MyGamesDialog";
constexpr std::string_view kWins = "Canvas/GameDetailsDialog";
constexpr std::string_view kThreeGames = R"([
  {"Date":"2026-12-24","GameId":"G-1","Game":"Classic","Bet":"10","GameStatus":"Won"},
  {"Date":"2026-12-23","GameId":"G-2","Game":"Timer","Bet":"25","GameStatus":"Lost"},
  {"Date":"2026-12-22","GameId":"G-3","Game":"1 Goti","Bet":"50","GameStatus":"Won"}])";

// Both dialogs keep their rows at the same place below their root, so one helper serves them both.
std::string Content(std::string_view dialog) {
  return std::string(dialog) + "/MainPanel/Games/Content";
}

class GameHistoryTest : public testing::RpcControllerTest {
 protected:
  // The opener is installed globally and would otherwise carry over into the next test.
  ~GameHistoryTest() override { engine::device::UrlOpener::Reset(); }

  // The hub started first: its screen load would take a canvas made before it.
  engine::ui::RectTransform& Build() {
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    engine::Object::Create("Chat").AddComponent<WhatsAppOpener>("http://chat.example");
    // The chat address is expected to hold this number as digits alone: 919000000000, without the
    // plus sign and spaces.
    PreferenceManager::SetContactUsData(R"({"WhatsApp": "+91 90000 00000"})");
    // EXPECT is needed here because the ASSERT macros return without a value, which a function
    // returning a reference cannot do. The id 1001 turns up later in the support message.
    EXPECT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"1001","UName":"Demo Player"})"));
    return canvas;
  }

  void OpenMyGames() {
    // Half a second lets the opening animation finish. The request stays unanswered until the test
    // calls Reply.
    myGames.InitDialog();
    harness_.Seconds(0.5);
  }

  // The texts of each row shown, a row's five texts joined by "|".
  Strings Rows(std::string_view dialog, const Strings& texts) {
    Strings rows;
    engine::Object* content = harness_.Find(Content(dialog));
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
      engine::Object& row = content->Child(i);
      // The row template is an inactive child of the same content object and must not count as a
      // row.
      if (!row.ActiveSelf()) {
        continue;
      }
      std::string line;
      for (std::size_t t = 0; t < texts.size(); ++t) {
        // The names in texts are paths below the row, and their number sets the number of columns:
        // five for the games, four for the wins.
        line += (t == 0 ? "" : "|") + harness_.TextOf(Content(dialog) + "/" + row.Name() + "/" + texts[t]);
      }
      rows.push_back(line);
    }
    return rows;
  }
  Strings MyGameRows() {
    return Rows(kMyGames, {"Texts/TxtDate", "Texts/TxtGameId", "Texts/TxtGame", "Texts/TxtGameBet",
                           "Texts/TxtGameStatus"});
  }

  // Members are initialised in this order, which matters: the opener is in place before the
  // dialogs are built, and the canvas exists before it is passed to them.
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  engine::ui::RectTransform& canvas = Build();
  MyGamesDialogController& myGames = BuildMyGamesDialog(canvas);
  GameDetailsDialogController& wins = BuildGameDetailsDialog(canvas);
};

TEST_F(GameHistoryTest, MyGamesRowsShowTheirTextsAndTheTemplateStaysHidden) {
  OpenMyGames();
  EXPECT_EQ(SentCalls().back().method, "getmygames");
  Reply("getmygames", true, kThreeGames);
  harness_.Frames(1);
  EXPECT_EQ(MyGameRows(), (Strings{"Date:2026-12-24|Game ID: G-1|Game: Classic|Bet: 10|Status: Won",
                                   "Date:2026-12-23|Game ID: G-2|Game: Timer|Bet: 25|Status: Lost",
                                   "Date:2026-12-22|Game ID: G-3|Game: 1 Goti|Bet: 50|Status: Won"}));
  // Just the copies made from the template may show, not the template itself.
  EXPECT_FALSE(harness_.IsActive(Content(kMyGames) + "/ItemMyGame"));
}

TEST_F(GameHistoryTest, EachReplyReplacesTheRowsAlsoAfterClosingAndAFailureKeepsThem) {
  // The steps run on one dialog and build on each other, so rows is the count after everything so
  // far: 3, 3, 1, 1, 0.
  struct Step {
    bool reopen;
    bool closeFirst;
    bool status;
    std::string_view data;
    std::size_t rows;
  };
  const Step steps[] = {
      {true, false, true, kThreeGames, 3},
      {true, false, true, kThreeGames, 3},              // opened twice: each game once
      {false, true, true, R"([{"GameId":"G-9"}])", 1},  // the reply after the close still rebuilds
      {true, false, false, "null", 1},                  // a refusal leaves the rows as they were
      {true, false, true, "null", 0},                   // no Data: no rows
  };
  for (const Step& step : steps) {
    if (step.closeFirst) {
      // Closing before the reply leaves the request open, so the answer reaches a dialog that is
      // already hidden.
      harness_.Tap(std::string(kMyGames) + "/MainPanel/BtnClose");
      harness_.Seconds(0.5);
    }
    if (step.reopen) {
      OpenMyGames();
    }
    Reply("getmygames", step.status, step.data, step.status ? "" : "Try later");
    harness_.Frames(1);
    EXPECT_EQ(MyGameRows().size(), step.rows) << step.data;
    // The extra one is the template. Unlike MyGameRows, this counts inactive children too, so old
    // rows that were merely hidden would be noticed.
    EXPECT_EQ(harness_.Find(Content(kMyGames))->ChildCount(), step.rows + 1) << "old rows destroyed";
  }
}

TEST_F(GameHistoryTest, EachHelpButtonOpensOneSupportChatAboutItsGame) {
  // Opening and filling the dialog twice would show up as two chats per tap if the first round's
  // click handlers were still attached.
  for (int opening = 0; opening < 2; ++opening) {
    OpenMyGames();
    Reply("getmygames", true, kThreeGames);
    harness_.Frames(1);
  }
  // Rows are numbered from zero, so Row1 is the second game, G-2.
  harness_.Tap(Content(kMyGames) + "/Row1/BtnNeedHelp");
  ASSERT_EQ(opener_.Opened().size(), 1u);
  const std::string head = "http://chat.example/send?phone=919000000000&text=";
  const std::string& address = opener_.Opened()[0];
  // This has to hold before the message is cut off behind the head: substr throws when the address
  // is shorter than that.
  ASSERT_EQ(address.substr(0, head.size()), head);
  EXPECT_EQ(engine::testing::PercentDecoded(address.substr(head.size())),
            "Hello Team,\nPlease check this Game Id: G-2 associated with my Player Id: 1001 as I have faced "
            "some issues in this game!");
}

TEST_F(GameHistoryTest, ClosingHidesTheDataLoaderEvenWithoutAReply) {
  OpenMyGames();
  EXPECT_TRUE(DataLoaderShows());  // over the dialog: closed as the back key closes it
  // No reply is given in this test, so hiding the dialog is what removes the loader.
  myGames.HideDialog();
  harness_.Seconds(0.5);
  EXPECT_FALSE(DataLoaderShows());
  EXPECT_FALSE(harness_.IsActive(kMyGames));

  wins.InitDialog(GameWinType::FOUR_PLAYER);
  harness_.Seconds(0.5);
  EXPECT_TRUE(DataLoaderShows());
  wins.HideDialog();
  harness_.Seconds(0.5);
  EXPECT_FALSE(DataLoaderShows());
}

TEST_F(GameHistoryTest, TheWinHistoryAsksForItsCategoryAndShowsTheValuesAsTheyCame) {
  struct Case {
    GameWinType type;
    std::string_view winType;
    std::string_view title;
  };
  const Case cases[] = {{GameWinType::TWO_PLAYER, "TWO_PLAYER", "2 Player Win"},
                        {GameWinType::FOUR_PLAYER, "FOUR_PLAYER", "4 Player Win"},
                        {GameWinType::PRIVATE, "PRIVATE", "Private Game Win"}};
  for (const Case& c : cases) {
    wins.InitDialog(c.type);
    harness_.Seconds(0.5);
    EXPECT_EQ(SentCalls().back().method, "getgamewindetails");
    // The request is searched as raw text. The closing quote is part of the search, so a longer
    // category name starting the same way would not match.
    EXPECT_NE(SentCalls().back().data.find(R"("WinType":")" + std::string(c.winType) + "\""),
              std::string::npos)
        << SentCalls().back().data;
    EXPECT_EQ(harness_.TextOf(std::string(kWins) + "/MainPanel/TxtTitle"), c.title);
    // The second win has no Date, which must give an empty first column, "|5|2|0". The amount
    // 18.50 keeps its final zero because the values are shown as text.
    Reply(
        "getgamewindetails", true,
        R"([{"Bet":"10","WinRank":"1","WinAmt":"18.50","Date":"24 Dec"},{"Bet":"5","WinRank":"2","WinAmt":"0"}])");
    harness_.Frames(1);
    EXPECT_EQ(Rows(kWins, {"TxtDate", "TxtGameBet", "TxtWinRank", "TxtWinAmount"}),
              (Strings{"24 Dec|10|1|18.50", "|5|2|0"}));
    // Each category starts from a closed dialog, as the same dialog object serves all three.
    harness_.Tap(std::string(kWins) + "/MainPanel/BtnClose");
    harness_.Seconds(0.5);
  }
}

}  // namespace
}  // namespace ludo
