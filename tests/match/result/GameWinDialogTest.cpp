// SPDX-License-Identifier: MIT
// The result dialog on the virtual clock: its rows, its picture, the return to the lobby and the help link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PreferenceManager.h"
#include "core/outbound/WhatsAppOpener.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/result/CongratulationAnim.h"
#include "match/result/GameWinDialogController.h"
#include "match/result/WinParticles.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Opens the result dialog with made-up entries and checks what the player would see and when the
// match is left. Entry builds the data of one row, Show hands a list of them to the dialog, and
// the tests then read texts, sprites and confetti. Pictures and HTTP are fakes and time is
// virtual, so waits of 40 s cost nothing. The leave callback only counts, so leaves_ is how a test
// sees the return to the lobby. Within a test one dialog serves several showings, which brings out
// anything left over from the one before.
LWinningDataModel Entry(std::string userId, std::string name, int rank, double winAmt, int points = 0) {
  LWinningDataModel entry;
  entry.UserId = std::move(userId);
  entry.Name = std::move(name);
  entry.Rank = rank;
  entry.WinAmt = winAmt;
  entry.Points = points;
  return entry;
}

class GameWinDialogTest : public CoreUiTest {
 protected:
  static constexpr std::string_view kPanel = "Canvas/GameWinDialog/MainPanel/";

  // The body runs after the member initialisers, so the dialog is already built when the profile
  // and the avatars arrive. "u1" becomes the own user here, and the picture and confetti checks
  // depend on that id.
  GameWinDialogTest() {
    PreferenceManager::SetUserProfile(R"({"UserId":"u1","UName":"Me"})");
    pictures_.AddSprite("default/User/1");
    pictures_.AddSprite("default/User/4");
    harness.Frames(1);
  }
  // The fakes are installed in static slots rather than held by the fixture, so without this they
  // would still be in place for the next test.
  ~GameWinDialogTest() override {
    engine::net::Http::Reset();
    engine::render::Pictures::Reset();
  }

  void Show(const std::vector<LWinningDataModel>& list, GameMode mode = GameMode::CLASSIC,
            bool local = false) {
    // The player count 2 and the id "room-7" are fixed, however long the list is. The row test
    // reads them back as "2 Players" and "Game ID: room-7", the help test finds the id in the chat
    // text.
    dialog_.InitDialog(
        list, [this] { ++leaves_; }, static_cast<int>(mode), 2, "room-7", local);
    harness.Frames(2);
  }

  std::string Text(std::string_view path) { return harness.TextOf(std::string(kPanel) + std::string(path)); }
  // Gives an empty string when there is no picture or no sprite, so a missing one fails the
  // comparison instead of crashing the test.
  std::string StatusSprite() const {
    const engine::ui::Image* picture = dialog_.ImgWinningStatus.Get();
    return picture != nullptr && picture->sprite != nullptr ? picture->sprite->path : "";
  }
  // True needs both emitters playing; one of them stopped is enough for false.
  bool Confetti() const {
    return dialog_.winPartical_1.Get()->IsPlaying() && dialog_.winPartical_2.Get()->IsPlaying();
  }
  void TapBack() { harness.Tap(std::string(kPanel) + "Buttons/BtnBackToLobby"); }

  // Members are initialised in the order of declaration, so both fakes are in place before
  // BuildGameWinDialog runs. Keep dialog_ below them.
  engine::testing::FakePictures& pictures_ =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  engine::testing::FakeHttpTransport& http_ =
      engine::net::Http::Install(std::make_unique<engine::testing::FakeHttpTransport>());
  GameWinDialogController& dialog_ = BuildGameWinDialog(canvas);
  int leaves_ = 0;
};

// Each row by the entry, the mode and whether the game is local. A peer's name is shown as written: a tag in
// it styles nothing.
TEST_F(GameWinDialogTest, RowsShowRankNameScoreAndAmountByModeAndKindOfGame) {
  struct Case {
    LWinningDataModel entry;
    GameMode mode;
    bool local;
    std::string rank, name, score, amount;
    bool red;
  };
  // TURBO and CLASSICFIXTIME put the points in brackets, CLASSIC and QUICK show "-" even when the
  // entry has points. A gain gets a plus sign, and zero counts as a loss for the colour. A local
  // game leaves the amount empty and uncoloured.
  const std::vector<Case> cases{
      {Entry("u1", "Demo Player", 1, 18), GameMode::CLASSIC, false, "1", "Demo Player", "-", "+18", false},
      {Entry("u2", "Asha", 2, 0), GameMode::CLASSIC, false, "2", "Asha", "-", "0", true},
      {Entry("u2", "Asha", 2, -10), GameMode::QUICK, false, "2", "Asha", "-", "-10", true},
      {Entry("u1", "Ravi", 1, 17.5, 12), GameMode::TURBO, false, "1", "Ravi", "(12)", "+17.5", false},
      {Entry("u1", "Ravi", 1, 40, 12), GameMode::CLASSICFIXTIME, false, "1", "Ravi", "(12)", "+40", false},
      {Entry("u2", "Asha", 2, 0, 12), GameMode::CLASSIC, true, "2", "Asha", "-", "", false},
      {Entry("u2", "<size=300>Asha</size>", 2, 5), GameMode::CLASSIC, false, "2", "<size=300>Asha</size>",
       "-", "+5", false},
  };
  for (const Case& c : cases) {
    // A row that showed a loss before shows the next amount in its own colour: rows are reused.
    Show({Entry("u9", "Before", 1, -1), c.entry}, c.mode, c.local);
    const std::vector<WinnerItem*> rows = dialog_.ShownItems();
    // ASSERT rather than EXPECT, because rows[1] is read next and a shorter list would be indexed
    // past its end.
    ASSERT_EQ(rows.size(), 2u);
    const WinnerItem& row = *rows[1];
    const std::string label = c.entry.Name.value_or("") + " " + c.amount;
    EXPECT_EQ(row.txtRank.Get()->text, c.rank) << label;
    // The name with a size tag has to come back with the tag's own characters in it, which shows
    // that the tag was taken as text.
    EXPECT_EQ(row.txtName.Get()->PlainText(), c.name) << label;
    EXPECT_EQ(row.txtScore.Get()->text, c.score) << label;
    EXPECT_EQ(row.txtWinAmount.Get()->text, c.amount) << label;
    EXPECT_EQ(row.txtWinAmount.Get()->color == WinnerItem::kLossColor, c.red) << label;
    // Row 0 loses 1 in each case, so it is red except in the local one, where no amount is shown.
    EXPECT_EQ(rows[0]->txtWinAmount.Get()->color == WinnerItem::kLossColor, !c.local) << label;
  }
  // Read after the loop, so the mode is that of the last case, CLASSIC.
  EXPECT_EQ(Text("TxtGameMode"), "Game Mode: CLASSIC");
  EXPECT_EQ(Text("TxtPlayers"), "2 Players");
  EXPECT_EQ(Text("TxtWinners"), "1 Winner");
  EXPECT_EQ(Text("TxtGameId"), "Game ID: room-7");
}

TEST_F(GameWinDialogTest, FewerEntriesHideTheRowsOfAnEarlierShowing) {
  Show({Entry("u1", "A", 1, 1), Entry("u2", "B", 2, 0), Entry("u3", "C", 3, 0)});
  Show({Entry("u2", "B", 1, 0)});
  ASSERT_EQ(dialog_.ShownItems().size(), 1u);
  // Row 0 showed "A" before, so this also checks that a reused row takes the new entry's name.
  EXPECT_EQ(dialog_.ShownItems()[0]->txtName.Get()->text, "B");
  // Rows are numbered from 0: Row1 is the second row, used by the first showing and left over in
  // the second.
  EXPECT_FALSE(harness.IsActive(std::string(kPanel) + "Winners/Content/Row1"));
}

// A short picture name is a built-in avatar, anything longer the server's picture at that address: the
// seats' rule.
TEST_F(GameWinDialogTest, RowPicturesAreAvatarsOrTheServersPictures) {
  const std::string address = "http://127.0.0.1:5081/files/asha.png";
  http_.ReplyTo(address,
                engine::testing::FakeHttpTransport::Bytes(engine::testing::FakePictures::Picture(8, 8)));
  LWinningDataModel mine = Entry("u1", "Me", 1, 18);
  mine.PicUrl = "4";
  LWinningDataModel other = Entry("u2", "Asha", 2, 0);
  other.PicUrl = address;
  Show({mine, other});
  // Two more frames on top of those in Show, for the fetched picture to reach its row.
  harness.Frames(2);
  const std::vector<WinnerItem*> rows = dialog_.ShownItems();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->ImgProfilePic.Get()->sprite->path, "default/User/4");
  // One request for two rows: the built-in avatar "4" must not go to the network.
  ASSERT_EQ(http_.Requests().size(), 1u);
  EXPECT_EQ(http_.Requests()[0].url, address);
  ASSERT_NE(rows[1]->ImgProfilePic.Get()->sprite, nullptr);
  // rfind with position 0 matches only at the start, so this is a test for the prefix.
  EXPECT_EQ(rows[1]->ImgProfilePic.Get()->sprite->path.rfind("made:", 0), 0u) << "the fetched picture";
}

// The winner sees "you_win" and the confetti, everyone else "you_lose"; a local game the victory banner.
TEST_F(GameWinDialogTest, ThePictureFollowsTheOwnRank) {
  struct Case {
    std::string what;
    std::vector<LWinningDataModel> list;
    std::string sprite;
    bool confetti;
  };
  // The own entry is found by user id, not by its place in the list, and a player who is not
  // listed counts as a loser.
  const std::vector<Case> cases{
      {"first", {Entry("u1", "Me", 1, 18), Entry("u2", "Asha", 2, 0)}, "you_win", true},
      {"second", {Entry("u2", "Asha", 1, 18), Entry("u1", "Me", 2, 0)}, "you_lose", false},
      {"not listed", {Entry("u2", "Asha", 1, 18), Entry("u3", "Ravi", 2, 0)}, "you_lose", false},
      {"empty list", {}, "you_lose", false},
  };
  for (const Case& c : cases) {
    // The winning case runs first, so the next one also checks that a new showing ends confetti
    // that was still playing.
    Show(c.list);
    EXPECT_EQ(StatusSprite(), c.sprite) << c.what;
    EXPECT_EQ(Confetti(), c.confetti) << c.what;
    EXPECT_TRUE(harness.IsActive(std::string(kPanel) + "StatusBox/ImgWinningStatus")) << c.what;
    EXPECT_FALSE(harness.IsActive(std::string(kPanel) + "StatusBox/WinLosePanel")) << c.what;
  }

  // The own rank is 1 here too, yet a local game shows the panel instead of the picture and plays
  // no confetti.
  Show({Entry("u1", "Me", 1, 0), Entry("u2", "Asha", 2, 0)}, GameMode::CLASSIC, true);
  EXPECT_FALSE(harness.IsActive(std::string(kPanel) + "StatusBox/ImgWinningStatus"));
  EXPECT_FALSE(Confetti());
  ASSERT_TRUE(harness.IsActive(std::string(kPanel) + "StatusBox/WinLosePanel"));
  const CongratulationAnim& banner = *dialog_.WinLosePanel.Get();
  // Waits for the flight and the settling plus a margin of 0.1 s, as the position is then compared
  // exactly.
  harness.Seconds(CongratulationAnim::kFlySeconds + CongratulationAnim::kSettleSeconds + 0.1);
  EXPECT_EQ(banner.VictoryPanel.Get()->anchoredPosition, banner.destination.Get()->anchoredPosition);
  EXPECT_FLOAT_EQ(banner.VictoryPanel.Get()->localScale.x, 1);
}

// 30 s after a result whose first entry has a prize, else 40 s (an empty list too), the dialog leaves the
// match once and stops the confetti.
TEST_F(GameWinDialogTest, TheReturnComesAfterThirtySecondsWithAPrizeElseForty) {
  struct Case {
    std::string what;
    std::vector<LWinningDataModel> list;
    double seconds;
  };
  // Only the first entry's amount counts, and anything but zero is a prize: -5 there gives 30 s,
  // while 18 on the second entry still gives 40 s.
  const std::vector<Case> cases{
      {"prize", {Entry("u1", "Me", 1, 18), Entry("u2", "Asha", 2, 0)}, 30},
      {"loss first", {Entry("u2", "Asha", 1, -5), Entry("u1", "Me", 2, 0)}, 30},
      {"no prize", {Entry("u1", "Me", 1, 0), Entry("u2", "Asha", 2, 18)}, 40},
      {"empty list", {}, 40},
  };
  for (const Case& c : cases) {
    leaves_ = 0;
    Show(c.list);
    // With a prize this checks at 29.5 s and again at 30.5 s. The half second on either side
    // leaves room for the two frames that Show has already run.
    harness.Seconds(c.seconds - 0.5);
    EXPECT_EQ(leaves_, 0) << c.what;
    harness.Seconds(1);
    EXPECT_EQ(leaves_, 1) << c.what;
    EXPECT_FALSE(Confetti()) << c.what;
    // At least 45.5 s have now passed since the showing, so a second return would have been
    // counted, whether it was set to 30 or 40 s.
    harness.Seconds(15);
    TapBack();
    EXPECT_EQ(leaves_, 1) << c.what << ": a tap after the return leaves nothing more";
  }
}

TEST_F(GameWinDialogTest, BackLeavesOnceAndStopsTheReturn) {
  Show({Entry("u1", "Me", 1, 18), Entry("u2", "Asha", 2, 0)});
  harness.Seconds(5);
  const long clicks = Clicks();
  TapBack();
  EXPECT_EQ(leaves_, 1);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FALSE(Confetti());
  TapBack();
  // 35 s after the showing, past the 30 s at which the prize of 18 would have brought the return.
  harness.Seconds(30);
  EXPECT_EQ(leaves_, 1) << "neither the second tap nor the timer leaves again";

  // A new showing may leave again.
  Show({Entry("u1", "Me", 1, 18)});
  // Leaving once is a rule for each showing: the new one starts its own 30 s, and the count goes
  // from 1 to 2.
  harness.Seconds(31);
  EXPECT_EQ(leaves_, 2);
}

TEST_F(GameWinDialogTest, HelpOpensTheSupportChatAboutTheGame) {
  auto& opener = engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  engine::Object::Create("OutboundChannels").AddComponent<WhatsAppOpener>("http://127.0.0.1:5081/chat/");
  // The number is written with a plus, a blank and a dash on purpose: the link below must carry
  // its digits alone.
  PreferenceManager::SetContactUsData(R"({"WhatsApp": "+91 90000-12345"})");
  harness.Frames(1);
  Show({Entry("u1", "Me", 1, 18)});
  harness.Tap(std::string(kPanel) + "Buttons/BtnNeedHelp");
  ASSERT_EQ(opener.Opened().size(), 1u);
  // Only the start of the link is compared, up to the message; the next check looks for the game
  // id in the rest.
  EXPECT_EQ(opener.Opened()[0].rfind("http://127.0.0.1:5081/chat/send?phone=919000012345&text=", 0), 0u);
  EXPECT_NE(opener.Opened()[0].find("room-7"), std::string::npos);
  EXPECT_EQ(leaves_, 0);
  // The fixture's destructor resets HTTP and pictures but not the opener, so this test does it
  // itself.
  engine::device::UrlOpener::Reset();
}

}  // namespace
}  // namespace ludo
