// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/PreferenceManager.h"
#include "engine/base/TextFile.h"
#include "engine/device/Share.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingShare.h"
#include "lobby/OnlineGameStart.h"
#include "lobby/PrivateGameCodeDialogController.h"
#include "lobby/PrivateGameSettingsController.h"
#include "tests/lobby/LocalSetupFixture.h"

namespace ludo {
namespace {

// Covers the private-game dialog with its Create and Join tabs, and the separate dialog that
// shares a room code. On the Create tab the tests hand a stake list straight to the response
// handler, tap rows and read the chosen stake from tableInfo; on the Join tab they type on the
// keypad and read the code. The fixture stores a user with 500 coins and captures the log, which
// is how an opening of the shop is noticed. Sharing runs against a fake picture store and a
// recording share service.
constexpr std::string_view kPanel = "Canvas/PrivateGameSettingsDialog/MainPanel";
constexpr double kAnimationSeconds = 0.5;

std::string At(std::string_view path) {
  return std::string(kPanel) + "/" + std::string(path);
}

// The index counts the rows of the server's list, hidden free ones included, so it can differ from
// the position in Shown().
std::string Row(std::size_t index) {
  return At("PageCreate/Stakes/Content/Row" + std::to_string(index));
}

std::string Key(std::string_view key) {
  return At("PageJoin/Keypad/" + std::string(key));
}

// Builds one entry of a stake list. The id is the amount as text, so two bets with the same amount
// would also share their id.
OnlineGameBetResModel Bet(double BetAmt, double WinAmt) {
  OnlineGameBetResModel bet;
  bet.BetId = GeneralNumber(BetAmt);
  bet.BetAmt = BetAmt;
  bet.WinAmt = WinAmt;
  bet.OnlinePlayer = "0";
  return bet;
}

class PrivateGameSettingsTest : public testing::LocalSetupTest {
 protected:
  PrivateGameSettingsTest() : dialog(BuildPrivateGameSettingsDialog(canvas)) {
    // The coins matter to the Create button, which refuses stakes above them. The create test
    // overwrites this profile for each of its cases.
    EXPECT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"77","UName":"Asha","Coins":500})"));
  }

  // Shows the dialog and lets the opening animation finish before the caller goes on.
  void Open() {
    dialog.InitDialog();
    harness.Seconds(kAnimationSeconds);
  }

  // Calls the handler as if the server had answered, so no request has to be made, then runs a
  // frame for the rows to settle. An empty list stands for a refusal.
  void Reply(const std::vector<OnlineGameBetResModel>& bets) {
    dialog.OnResponseGetOnlineGameBetlist(bets);
    harness.Frames(1);
  }

  // Joins the two texts of each shown row with a space, so Bet(20, 36) reads "Entry: 20 36".
  // Hidden rows are not part of Shown() and drop out.
  std::vector<std::string> ShownStakes() {
    std::vector<std::string> shown;
    for (const engine::Ref<ItemPrivateGameBet>& row : dialog.Shown()) {
      shown.push_back(row.Get()->TxtBetAmount.Get()->text + " " + row.Get()->TxtWinAmount.Get()->text);
    }
    return shown;
  }

  // Counts the log lines that an attempt to open the shop leaves. The log keeps growing over a
  // test, so callers compare the count before and after a step.
  std::size_t ShopOpenings() const {
    const std::string all = log_.All();
    std::size_t count = 0;
    for (std::size_t at = all.find(kNoShop); at != std::string::npos; at = all.find(kNoShop, at + 1)) {
      ++count;
    }
    return count;
  }

  static constexpr std::string_view kNoShop = "The shop is not built yet";

  // Reads the text the player sees, which the keypad tests compare with the RoomCode the
  // controller holds.
  std::string TypedCode() { return harness.TextOf(At("PageJoin/Code/InputFieldPrivateTableCode/Text")); }

  // Declared before the dialog, so it is already capturing while the dialog is being built.
  engine::testing::LogCapture log_;
  PrivateGameSettingsController& dialog;
};

TEST_F(PrivateGameSettingsTest, RowsComeInTheServersOrderWithoutTheFreeStakes) {
  Open();
  EXPECT_TRUE(IsOn(dialog.ToggleCreatePrivateGame));
  EXPECT_TRUE(IsOn(dialog.ToggleTwoPlayers));
  EXPECT_TRUE(IsOn(dialog.ToggleClassic));
  // The key names the list that belongs to the current choice: private, the mode, then the player
  // count.
  EXPECT_EQ(StakeListKey(dialog.tableInfo), "PRIVATE_CLASSIC_2");
  // The free stake comes second and the amounts are not sorted, so the result shows both that zero
  // is left out and that the order is kept.
  Reply({Bet(20, 36), Bet(0, 0), Bet(10, 18), Bet(12.5, 22.5)});
  EXPECT_EQ(ShownStakes(), (std::vector<std::string>{"Entry: 20 36", "Entry: 10 18", "Entry: 12.5 22.5"}));
  EXPECT_FALSE(harness.IsActive(Row(1))) << "the free row is kept, hidden";
  // A shorter list reuses the rows and hides the rest; a refusal (an empty list) shows none.
  Reply({Bet(50, 90)});
  EXPECT_EQ(ShownStakes(), std::vector<std::string>{"Entry: 50 90"});
  Reply({});
  EXPECT_TRUE(ShownStakes().empty());
}

// Moving the choice from row A to row B: A reports its off before B its on, so B's stake stays.
TEST_F(PrivateGameSettingsTest, TheGroupReportsTheOldRowsOffBeforeTheNewRowsOnAndKeepsTheNewStake) {
  Open();
  Reply({Bet(10, 18), Bet(20, 36), Bet(50, 90)});
  std::vector<std::string> heard;
  std::vector<engine::Subscription> listening;
  for (const engine::Ref<ItemPrivateGameBet>& row : dialog.Shown()) {
    const std::string stake = row.Get()->TxtBetAmount.Get()->text;
    // The stake text is copied into the lambda because it is local to this loop pass, while heard
    // is shared by reference so that all rows write into one list in the order they report.
    listening.push_back(row.Get()->Toggle.Get()->onValueChanged.Subscribe(
        [&heard, stake](bool isOn) { heard.push_back(stake + (isOn ? " on" : " off")); }));
  }
  const long clicks = Clicks();
  harness.Tap(Row(0));
  EXPECT_EQ(dialog.tableInfo.BetAmount, 10);
  // One tap makes two reports. Were 50 to go on before 10 goes off, the late off could disturb the
  // stake just chosen.
  harness.Tap(Row(2));
  EXPECT_EQ(heard, (std::vector<std::string>{"Entry: 10 on", "Entry: 10 off", "Entry: 50 on"}));
  EXPECT_EQ(dialog.tableInfo.BetAmount, 50);
  // The three are 10 going on, 10 going off and 50 going on.
  EXPECT_EQ(Clicks() - clicks, 3) << "every change of a row clicks, off as well as on";
}

// A new list leaves the stake chosen on the table until another row is chosen; the mode comes with the
// row.
TEST_F(PrivateGameSettingsTest, AStakeChosenStaysAcrossANewListUntilAnotherRowIsChosen) {
  Open();
  Reply({Bet(10, 18), Bet(20, 36)});
  harness.Tap(Row(0));
  harness.Tap(At("PageCreate/PlayersCount/ToggleFourPlayers"));
  harness.Tap(At("PageCreate/GameMode/ToggleOneGoti"));
  // The One Goti toggle selects the QUICK mode on this dialog, and four players give the ending 4.
  EXPECT_EQ(StakeListKey(dialog.tableInfo), "PRIVATE_QUICK_4");
  EXPECT_EQ(dialog.tableInfo.BetAmount, 10);
  Reply({Bet(25, 90), Bet(100, 360)});
  EXPECT_EQ(dialog.tableInfo.BetAmount, 10) << "the stale stake";
  for (const engine::Ref<ItemPrivateGameBet>& row : dialog.Shown()) {
    EXPECT_FALSE(row.Get()->Toggle.Get()->IsOn()) << "a new list chooses no row";
  }
  // Choosing a row is what replaces the stale 10, here with the 100 of the second row.
  harness.Tap(Row(1));
  EXPECT_EQ(dialog.tableInfo.BetAmount, 100);
  EXPECT_EQ(dialog.tableInfo.gameMode, GameMode::QUICK);
  EXPECT_EQ(dialog.tableInfo.MaxPlayer, 4);
}

// One attempt to create a game: the coins owned, the rows tapped, and the toast and shop opening
// expected from it. An empty toast means that the attempt is not refused.
struct CreateCase {
  const char* label;
  double coins;
  std::vector<double> tapped;  // stakes of the rows tapped, in order
  const char* toast;
  bool shop;
};

TEST_F(PrivateGameSettingsTest, CreateAsksForAStakeAndCoinsThatCoverIt) {
  // The limits are tested from both sides: 500.5 against 500 coins is refused and leads to the
  // shop, while 500 against 500 passes.
  const CreateCase cases[] = {
      {"NoStake", 500, {}, "Please select your bet amount!", false},
      {"AboveTheCoins", 500, {500.5}, "Insufficient coin to play game!", true},
      // The row's toggle switched off again leaves its stake on the table.
      {"ChosenAndUnchosen", 500, {20, 20}, "", false},
      {"EqualToTheCoins", 500, {500}, "", false},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(
        PreferenceManager::SetUserProfile(R"({"UserId":"77","Coins":)" + GeneralNumber(c.coins) + "}"));
    // Taken for each case, as the log still holds the shop line of an earlier one.
    const std::size_t shops = ShopOpenings();
    Open();
    Reply({Bet(20, 36), Bet(500, 900), Bet(500.5, 901)});
    for (double stake : c.tapped) {
      // Turns the stake into its row in the list above: 20 is row 0, 500 is row 1 and 500.5 is row
      // 2. The exact comparison works because all three values are exact in binary.
      harness.Tap(Row(stake == 20 ? 0 : stake == 500 ? 1 : 2));
    }
    harness.Tap(At("PageCreate/BtnCreate"));
    harness.Frames(1);
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(ShopOpenings() - shops, c.shop ? 1 : 0);
    harness.Tap(At("Buttons/BtnBack"));
    harness.Seconds(kAnimationSeconds);
    // Without this wait a case that expects no toast would still find the one before it, as
    // ChosenAndUnchosen follows a refusal.
    harness.Seconds(4);  // the toast goes
  }
}

// --- the keypad ------------------------------------------------------------------------------------------

struct KeypadCase {
  const char* label;
  std::vector<std::string> keys;  // "Btn_0" .. "Btn_9", "Btn_Bck", "Btn_Clear"
  const char* code;
};

// Digits("48") gives Btn_4 and Btn_8, the object names of the keys and not the digits themselves.
std::vector<std::string> Digits(std::string_view digits) {
  std::vector<std::string> keys;
  for (char digit : digits) {
    keys.push_back(std::string("Btn_") + digit);
  }
  return keys;
}

// Lets a case be written as digits plus a special key. The left list is taken by value, so it can
// be extended and returned without touching the caller's.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PrivateGameSettingsTest, TheKeypadTypesUpToTenDigitsTakesOneBackAndClears) {
  // Ten digits is the limit. In the second case the eleventh digit, 1, and the 0 after it are
  // dropped; in the fifth, Back makes room for one 5 and the second 5 is dropped.
  const KeypadCase cases[] = {
      {"EveryDigit", Digits("1234567890"), "1234567890"},
      {"NoEleventhDigitNorZero", Digits("48210937561") + Digits("0"), "4821093756"},
      {"BackTakesTheLastDigit", Digits("4821") + std::vector<std::string>{"Btn_Bck"}, "482"},
      {"BackOnNothingDoesNothing", std::vector<std::string>{"Btn_Bck"} + Digits("7"), "7"},
      {"BackThenTypeAgainWhenFull", Digits("1234567890") + std::vector<std::string>{"Btn_Bck"} + Digits("55"),
       "1234567895"},
      {"ClearEmpties", Digits("123") + std::vector<std::string>{"Btn_Clear"}, ""},
      {"ClearThenType", Digits("99") + std::vector<std::string>{"Btn_Clear"} + Digits("0"), "0"},
  };
  // Opened once for all cases; the tab switches at both ends of the loop give each case an empty
  // code.
  Open();
  for (const KeypadCase& c : cases) {
    SCOPED_TRACE(c.label);
    harness.Tap(At("Tabs/TabJoin"));
    harness.Frames(1);
    ASSERT_TRUE(harness.IsActive(At("PageJoin")));
    EXPECT_FALSE(harness.IsActive(At("PageCreate")));
    EXPECT_EQ(TypedCode(), "");
    const long clicks = Clicks();
    for (const std::string& key : c.keys) {
      harness.Tap(Key(key));
    }
    EXPECT_EQ(dialog.JoinPrivateTableDialog.Get()->RoomCode, c.code);
    EXPECT_EQ(TypedCode(), c.code);
    // Counted per key and not per accepted digit, so the dropped eleventh digit still adds a
    // click.
    EXPECT_EQ(Clicks() - clicks, static_cast<long>(c.keys.size()))
        << "every key clicks, also when it is full";
    // Away from the Join tab the code goes.
    harness.Tap(At("Tabs/TabCreate"));
    harness.Frames(1);
    EXPECT_FALSE(harness.IsActive(At("PageJoin")));
    EXPECT_EQ(dialog.JoinPrivateTableDialog.Get()->RoomCode, "");
  }
}

TEST_F(PrivateGameSettingsTest, OnlyTheTenDigitTextsTypeAndAJoinWithoutACodeToastsWithoutAClick) {
  Open();
  harness.Tap(At("Tabs/TabJoin"));
  JoinPrivateTableDialogController& keypad = *dialog.JoinPrivateTableDialog.Get();
  // Calls the handler directly, since no key carries these texts. The last one is a digit three
  // outside ASCII, which must not count as a digit.
  for (const char* text : {"a", "12", "", " ", "-1", "٣"}) {
    keypad.ManageKeypad(text);
  }
  EXPECT_EQ(keypad.RoomCode, "");
  keypad.ManageKeypad("7");
  EXPECT_EQ(TypedCode(), "7");
  harness.Tap(Key("Btn_Clear"));
  // Read after Clear, whose own click would otherwise be counted against the Join button.
  const long clicks = Clicks();
  harness.Tap(At("PageJoin/BtnJoin"));
  EXPECT_EQ(LastToast(), "Please enter room code!");
  EXPECT_EQ(Clicks(), clicks);
  // Closing the dialog empties the code as well.
  harness.Tap(Key("Btn_3"));
  harness.Tap(At("Buttons/BtnBack"));
  harness.Seconds(kAnimationSeconds);
  // The reference stays usable after the close, which hides the dialog but keeps its controller.
  EXPECT_EQ(keypad.RoomCode, "");
  Open();
  EXPECT_TRUE(harness.IsActive(At("PageCreate"))) << "each opening starts on the Create tab";
  EXPECT_FALSE(harness.IsActive(At("PageJoin")));
}

// --- the share-code dialog -------------------------------------------------------------------------------

TEST_F(PrivateGameSettingsTest, TheCodeIsSharedWithTheAppIconAsCapturePng) {
  // The reference points to the installed fake, so sprites can be added to it and later read back
  // through the share attachment.
  auto& pictures = engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  pictures.AddSprite("app_icon");
  auto& share = engine::device::Share::Install(std::make_unique<engine::testing::RecordingShare>());
  // The brand name and the link go into the subject and the text of the share, so they are stored
  // before the button is tapped.
  PreferenceManager::SetContactUsData(R"({"BrandName":"Pelmora","ShareLink":"https://example.com/get"})");
  PrivateGameCodeDialogController& code = BuildPrivateGameCodeDialog(canvas);
  code.InitDialog("4821093756");
  harness.Seconds(kAnimationSeconds);
  EXPECT_EQ(harness.TextOf("Canvas/PrivateGameCodeDialog/MainPanel/CodePanel/TxtGameCode"), "4821093756");

  harness.Tap("Canvas/PrivateGameCodeDialog/MainPanel/Buttons/BtnShare");
  // Stops the test if nothing was shared, because the next line reads the first entry.
  ASSERT_EQ(share.Shared().size(), 1u);
  const engine::device::ShareContent& shared = share.Shared()[0];
  EXPECT_EQ(shared.subject, "Let's Play Pelmora");
  EXPECT_EQ(shared.text, "Let's Play Pelmora, Enter room code: 4821093756\n https://example.com/get");
  EXPECT_EQ(shared.attachment.filename(), "capture.png");
  // The fake writes PNG and the sprite's name instead of image data, so the file's content shows
  // which picture was attached.
  EXPECT_EQ(engine::ReadWholeFile(shared.attachment.string()), "PNG app_icon");

  harness.Tap("Canvas/PrivateGameCodeDialog/MainPanel/Buttons/BtnClose");
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive("Canvas/PrivateGameCodeDialog"));
  EXPECT_EQ(Clicks(), 2);
  // Both services are installed globally, so they are reset to keep the fakes out of later tests.
  engine::device::Share::Reset();
  engine::render::Pictures::Reset();
}

}  // namespace
}  // namespace ludo
