// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/dialogs/ConfirmationDialogController.h"
#include "engine/device/ScreenCapture.h"
#include "engine/device/Share.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Object.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingScreenCapture.h"
#include "engine/testing/RecordingShare.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"
#include "match/wait/SearchingPlayer.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Plays joins, leaves, countdowns and button presses into the wait panel and the private room's
// dialog, then reads back their texts, sprites, positions and sounds. The two fixtures build the
// UI before a test body starts. A test then opens a dialog with a model, raises an event and steps
// the clock, because many of the effects land only on a later frame. Pictures, screen capture,
// sharing and the cache path are process-wide, so the fixture that replaces one puts it back in
// its destructor.
TableInfoModel Table(int maxPlayer, GameMode mode = GameMode::CLASSIC, double bet = 10) {
  TableInfoModel table;
  table.gameType = GameType::ONLINE;
  table.gameMode = mode;
  table.MaxPlayer = maxPlayer;
  table.BetAmount = bet;
  return table;
}

// A reference whose object is gone yields "<gone>", so a comparison fails with a readable text
// instead of dereferencing null.
std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
  return text.Get() ? text.Get()->text : "<gone>";
}

// The wait panel and the private room's dialog on the test canvas, on the virtual clock.
class WaitPanelTest : public CoreUiTest {
 protected:
  // Members are initialised before this body, so the fake pictures are installed and the panel is
  // built by the time the frame runs.
  WaitPanelTest() { harness.Frames(1); }
  ~WaitPanelTest() override { engine::render::Pictures::Reset(); }

  // Counts over the whole record, so a test interested in one stretch takes the count before it
  // and subtracts.
  long Played(std::string_view clip) const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [&](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == clip;
    });
  }

  // "inactive", "spinning" or "filled", per slot of the chosen layout.
  std::vector<std::string> Slots() const {
    // The list belongs to the layout InitDialog picked, so call this only after InitDialog.
    std::vector<std::string> states;
    for (const auto& slot : panel.searchingPlayers) {
      const SearchingPlayer& live = *slot.Get();
      // Activity is tested first: a search flag still set on an inactive slot reads as "inactive".
      states.push_back(!live.IsActive ? "inactive" : live.IsEnableSearching ? "spinning" : "filled");
    }
    return states;
  }

  // Must stay declared above panel: members are initialised in declaration order, and the panel
  // has to be built with the fake already in place.
  engine::testing::FakePictures& pictures =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  SearchingPanelController& panel = BuildSearchingPanel(canvas);
};

// All joins are applied before the first leave. The expected states cover every slot of the
// layout, not every player, so a table of three still lists four.
struct SlotCase {
  int players;
  std::vector<int> joins;  // HomeIndex of each join, in order
  std::vector<int> leaves;
  std::vector<std::string> slots;
};

// Two players: slot 1 spins at once and any other HomeIndex fills it. More: slot k filled starts k + 1,
// never past the table's count; a player leaving sets the slot spinning again.
TEST_F(WaitPanelTest, SlotsFollowJoinsAndLeaves) {
  // Traced for {4, {0, 1}, {1}}: join 0 fills slot 0 and starts slot 1, join 1 fills slot 1 and
  // starts slot 2. The leave then sets slot 1 spinning again while slot 2 keeps on, hence two
  // spinning slots side by side.
  const std::vector<SlotCase> cases = {
      {2, {}, {}, {"inactive", "spinning"}},
      {2, {0}, {}, {"filled", "spinning"}},
      {2, {0, 2}, {}, {"filled", "filled"}},
      {2, {3}, {}, {"inactive", "filled"}},
      {2, {0, 2}, {2}, {"filled", "spinning"}},
      {4, {}, {}, {"inactive", "inactive", "inactive", "inactive"}},
      {4, {0}, {}, {"filled", "spinning", "inactive", "inactive"}},
      {4, {0, 1, 2, 3}, {}, {"filled", "filled", "filled", "filled"}},
      {3, {0, 1, 2}, {}, {"filled", "filled", "filled", "inactive"}},
      {4, {0, 1}, {1}, {"filled", "spinning", "spinning", "inactive"}},
  };
  // One panel serves every case, so InitDialog also has to wipe the case before. {2, {3}} follows
  // a case with both slots filled and still expects slot 0 inactive.
  for (const SlotCase& test : cases) {
    SCOPED_TRACE(testing::Message() << test.players << " players, " << test.joins.size() << " joins");
    panel.InitDialog(Table(test.players));
    harness.Frames(1);
    for (const int home : test.joins) {
      panel.OnJoinPlayer(home, "3", "Player" + std::to_string(home));
    }
    for (const int home : test.leaves) {
      panel.OnLeftPlayer(home);
    }
    harness.Seconds(1);
    EXPECT_EQ(Slots(), test.slots);
    for (std::size_t k = 0; k < test.slots.size(); ++k) {
      if (test.slots[k] == "spinning") {
        // In {2, {0, 2}, {2}} slot 1 carried "Player2" until the leave, so this also checks that
        // the old name is taken away.
        EXPECT_EQ(TextOf(panel.searchingPlayers[k].Get()->TxtName), "???");
      }
    }
    // Three players use the four-slot layout, so only a table of exactly two shows this panel.
    EXPECT_EQ(panel.TwoPlayerPanel.Get()->ActiveSelf(), test.players == 2);
  }
}

// CLASSICFIXTIME has a display name of its own while TWOGOTI shows as it is spelt. The stake keeps
// a fraction it has (12.5) and gains none it lacks (10, not 10.0). The second InitDialog must
// replace the first line.
TEST_F(WaitPanelTest, ConfigLineNamesTheModeAndTheStake) {
  panel.InitDialog(Table(2, GameMode::CLASSICFIXTIME, 12.5));
  EXPECT_EQ(TextOf(panel.TxtGameConfig), "Timer > Entry Amount :12.5");
  panel.InitDialog(Table(4, GameMode::TWOGOTI, 10));
  EXPECT_EQ(TextOf(panel.TxtGameConfig), "TWOGOTI > Entry Amount :10");
}

// Two frames run one behind the other through the avatars, modulo the avatars found; a filled slot stops
// on its frame in the window and moves no more; a resume starts a spinning slot over.
TEST_F(WaitPanelTest, SpinCyclesTheAvatarsStopsCleanlyAndStartsOverOnResume) {
  panel.InitDialog(Table(2));
  harness.Frames(1);
  SearchingPlayer& slot = *panel.searchingPlayers[1].Get();
  ASSERT_EQ(slot.AvtarImages.size(), 11u);
  slot.AvtarImages.resize(3);  // fewer than the eleven the spin counts through
  // The spin is restarted after the list shrinks, so that the sequence recorded below begins at
  // the first avatar of the short list.
  slot.Reset();
  // The avatars in the order the frames take them.
  std::vector<std::string> shown;
  // One remembered sprite per image, null at first, so a sprite is noted when it appears and not
  // again on each frame it stays.
  std::vector<const engine::ui::Sprite*> last(slot.images.size());
  for (int frame = 0; frame < 150; ++frame) {
    for (std::size_t k = 0; k < slot.images.size(); ++k) {
      const engine::ui::Sprite* sprite = slot.images[k].Get()->sprite.get();
      // This sees every step only because each image gets a new sprite at each turn: with three
      // avatars over two images, one takes 0, 2, 1 and the other 1, 0, 2. With two avatars each
      // image would keep the same sprite and the change would go unnoticed.
      if (sprite != nullptr && sprite != last[k]) {
        shown.push_back(sprite->path);
        last[k] = sprite;
      }
    }
    harness.Frames(1);
  }
  // Fatal on purpose, since the loop below indexes the first six entries.
  ASSERT_GE(shown.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    // The expected order is 0, 1, 2, 0, 1, 2, so the fifth sprite (k = 4) is avatar 1.
    EXPECT_EQ(shown[k], slot.AvtarImages[k % 3]->path) << k;
  }

  harness.App().SetPaused(true);
  harness.App().SetPaused(false);
  // No frame runs between the resume and these checks, so the start over has to happen within
  // SetPaused(false) itself.
  EXPECT_EQ(slot.i, 0);
  EXPECT_EQ(slot.index, 0);

  // The picture is registered before the slot asks for it; the avatar id "4" is the last part of
  // its path.
  pictures.AddSprite("default/User/4");
  slot.SetPlayerInfo("Asha Kumari Devi", "4");
  harness.Seconds(1);
  // After the stop, index names the image that rests in the window, and 1 - index is the other of
  // the two.
  engine::ui::Image& frame = *slot.images[static_cast<std::size_t>(slot.index)].Get();
  const engine::Vector2 window = slot.Positions[1].Get()->anchoredPosition;
  EXPECT_EQ(frame.Transform().anchoredPosition, window);
  EXPECT_EQ(frame.sprite->path, "default/User/4");
  // The name has 16 characters; the first ten, counting the space, are kept and "..." follows.
  EXPECT_EQ(TextOf(slot.TxtName), "Asha Kumar...");
  // Both positions are copied by value, so the exact comparisons a second later fail if either
  // image has drifted at all.
  const engine::Vector2 other =
      slot.images[1 - static_cast<std::size_t>(slot.index)].Get()->Transform().anchoredPosition;
  harness.Seconds(1);
  EXPECT_EQ(frame.Transform().anchoredPosition, window);
  EXPECT_EQ(slot.images[1 - static_cast<std::size_t>(slot.index)].Get()->Transform().anchoredPosition, other);
}

TEST_F(WaitPanelTest, RoomCountdownShowsMinutesAndSecondsOnceASecondThenStops) {
  // Whole hours are dropped: 3661 seconds are 61 minutes and 1 second, and 61 modulo 60 leaves
  // "01:01".
  const std::vector<std::pair<int, std::string>> texts = {
      {75, "01:15"}, {0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3661, "01:01"}};
  for (const auto& [seconds, text] : texts) {
    EXPECT_EQ(SearchingPanelController::TimerText(seconds), text) << seconds;
  }
  panel.InitDialog(Table(2));
  const long ticks = Played("ClockTick");
  panel.SetRoomTimer(75);
  harness.Frames(1);
  EXPECT_EQ(TextOf(panel.TxtTimer), "01:15");
  harness.Seconds(1);
  EXPECT_EQ(TextOf(panel.TxtTimer), "01:14");
  harness.Seconds(75);
  EXPECT_EQ(TextOf(panel.TxtTimer), "00:00");
  // A countdown from 75 shows 75 down to 0 inclusive, which is 76 texts with one tick each.
  EXPECT_EQ(Played("ClockTick") - ticks, 76);
  harness.Seconds(3);
  EXPECT_EQ(Played("ClockTick") - ticks, 76);

  panel.SetRoomTimer(10);  // a new countdown replaces the old
  harness.Frames(1);
  // A negative time ends the running countdown and writes nothing, so the text stays at "00:10"
  // two seconds later.
  panel.SetRoomTimer(-1);
  harness.Seconds(2);
  EXPECT_EQ(TextOf(panel.TxtTimer), "00:10");
}

// The toggle shows the stored status without firing; a change clicks, stores and starts or stops the music.
TEST_F(WaitPanelTest, MusicToggleFollowsTheStoredStatus) {
  // Stored before InitDialog, which takes the toggle's state from it.
  PreferenceManager::SetAudioStatus(1);
  panel.InitDialog(Table(2));
  harness.Frames(1);
  EXPECT_TRUE(panel.ToggleSound.Get()->IsOn());
  // Setting the toggle while the panel opens must not count as a press.
  EXPECT_EQ(Clicks(), 0);
  EXPECT_EQ(Played("SearchingPlayer"), 1);
  panel.ToggleSound.Get()->SetIsOn(false);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(PreferenceManager::GetAudioStatus());
  panel.SetActive(false);
  PreferenceManager::SetAudioStatus(0);
  panel.InitDialog(Table(2));
  harness.Frames(1);
  EXPECT_FALSE(panel.ToggleSound.Get()->IsOn());
  // Still the one play from the first opening: reopening with the sound off starts no music.
  EXPECT_EQ(Played("SearchingPlayer"), 1);
}

// The stakes fly only while the panel shows: coins of a slot leave 0.05 s apart, the callback comes 2 s
// later and the panel goes.
TEST_F(WaitPanelTest, GameStartCollectsTheStakesOfTheSlotsInUse) {
  panel.InitDialog(Table(2));
  harness.Frames(1);
  panel.OnJoinPlayer(0, "1", "Me");
  // On a two-player table HomeIndex 2 lands in slot 1, so both slots have a stake to give.
  panel.OnJoinPlayer(2, "2", "Asha");
  int started = 0;
  panel.OnGameStart([&] { ++started; });
  harness.Frames(2);
  EXPECT_TRUE(panel.CoinBox.Get()->Owner().ActiveSelf());
  const SearchingPlayer& slot = *panel.searchingPlayers[0].Get();
  // Each coin adds one gap to the slot's delay, so the total is gap times coins: ten coins at 0.05
  // s would give 0.5 s.
  EXPECT_FLOAT_EQ(slot.delay, SearchingPlayer::kCoinGap * static_cast<float>(slot.Coins.size()));
  // The two checks bracket the moment of the callback, at about 1.9 s and 2.1 s.
  harness.Seconds(SearchingPanelController::kCollectSeconds - 0.1);
  EXPECT_EQ(started, 0);
  harness.Seconds(0.2);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(panel.IsActive);
  EXPECT_FALSE(panel.Owner().ActiveSelf());
  for (const auto& coin : slot.Coins) {
    EXPECT_FALSE(coin.Get()->Owner().ActiveSelf());
  }
  // The panel is hidden by now, so this second start must be ignored and its callback never run.
  panel.OnGameStart([&] { ++started; });
  harness.Seconds(3);
  EXPECT_EQ(started, 1);
}

// Leaving asks through the shared confirmation dialog, so the shared dialogs are built as well as
// the room's own. The cache path is pointed into the test's fresh folder, where the shared picture
// is expected.
class PrivateRoomTest : public CoreUiTest {
 protected:
  PrivateRoomTest() {
    BuildSharedDialogs();
    harness.Frames(1);
    ApplicationManager::CachePath = (folder_.Path() / "cache").string() + "/";
    std::filesystem::create_directory(ApplicationManager::CachePath);
  }
  ~PrivateRoomTest() override {
    ApplicationManager::CachePath = cachePath_;
    engine::device::ScreenCapture::Reset();
    engine::device::Share::Reset();
  }

  // Filled by position: room code, action time, player count, mode.
  static PrivateGameDataModel Room(int actionTime) { return {"PV4821", actionTime, "2", "CLASSIC"}; }

  // leaves is not reset here, so a test that opens the dialog twice sees the sum of both rounds.
  void Open(int actionTime) {
    dialog.InitDialog(Room(actionTime), [this] { ++leaves; });
    harness.Frames(1);
  }

  PrivateRoomInfoDialogController& dialog = BuildPrivateRoomInfoDialog(canvas);
  int leaves = 0;
  // Initialised before the constructor body overwrites CachePath, so it holds the value the
  // destructor must restore.
  const std::string cachePath_ = ApplicationManager::CachePath;
};

// ActionTime .. 0, each a second, then the leave; a negative time leaves at once.
TEST_F(PrivateRoomTest, CountdownShowsEverySecondThenLeaves) {
  Open(3);
  EXPECT_EQ(TextOf(dialog.TxtRoomCode), "PV4821");
  EXPECT_EQ(TextOf(dialog.TxtGameMode), "CLASSIC");
  EXPECT_EQ(TextOf(dialog.TxtMaxPlayer), "2");
  std::vector<std::string> shown;
  // Reads at 0, 1, 2 and 3 seconds. The "0" also stays for a full second, so an ActionTime of 3
  // leaves after four seconds, in the last step of this loop.
  for (int second = 0; second < 4; ++second) {
    shown.push_back(TextOf(dialog.TxtTimer));
    EXPECT_EQ(leaves, 0);
    harness.Seconds(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(leaves, 1);
  harness.Seconds(0.5);  // the close animation
  EXPECT_FALSE(dialog.Owner().ActiveSelf());

  Open(-1);
  // Open has run a single frame, so the leave did not wait for a second to pass.
  EXPECT_EQ(leaves, 2);
  harness.Seconds(0.5);
  EXPECT_FALSE(dialog.Owner().ActiveSelf());
}

// "No" keeps the dialog and its countdown; "Yes" hides it and leaves.
TEST_F(PrivateRoomTest, LeaveAsksFirst) {
  Open(30);
  dialog.BtnBackToLobby.Get()->onClick.Raise();
  harness.Seconds(0.5);
  ConfirmationDialogController& confirm = *ApplicationDialogManager::Instance.Get()->ConfirmationDialog.Get();
  ASSERT_TRUE(confirm.Owner().ActiveSelf());
  EXPECT_EQ(TextOf(confirm.TxtMessage), PrivateRoomInfoDialogController::kLeaveMessage);
  confirm.BtnCancel.Get()->onClick.Raise();
  harness.Seconds(1);
  EXPECT_EQ(leaves, 0);
  EXPECT_TRUE(dialog.Owner().ActiveSelf());
  // About 1.5 s have gone since opening at 30, so "29" shows that the countdown ran on behind the
  // question.
  EXPECT_EQ(TextOf(dialog.TxtTimer), "29");

  dialog.BtnBackToLobby.Get()->onClick.Raise();
  harness.Seconds(0.5);
  confirm.BtnConfirm.Get()->onClick.Raise();
  harness.Seconds(0.5);
  // The 30 seconds are far from over, so this leave can come only from the "Yes".
  EXPECT_EQ(leaves, 1);
  EXPECT_FALSE(dialog.Owner().ActiveSelf());
}

TEST_F(PrivateRoomTest, ShareSendsTheScreenWithTheInvitation) {
  // The installed fakes stay in force until the fixture's destructor resets them; the references
  // are for use inside the test only.
  auto& capture =
      engine::device::ScreenCapture::Install(std::make_unique<engine::testing::RecordingScreenCapture>());
  auto& share = engine::device::Share::Install(std::make_unique<engine::testing::RecordingShare>());
  PreferenceManager::SetContactUsData(R"({"BrandName": "Pelmora"})");
  dialog.InviteDownloadURL = "http://get.example/ludo";
  Open(30);
  dialog.BtnShare.Get()->onClick.Raise();
  // The picture is taken and shared within two frames of the press, not necessarily inside the
  // click.
  harness.Frames(2);
  ASSERT_EQ(capture.Captured().size(), 1u);
  EXPECT_EQ(capture.Captured()[0], folder_.Path() / "cache" / "shared img.png");
  ASSERT_EQ(share.Shared().size(), 1u);
  EXPECT_EQ(share.Shared()[0].subject, "Let's Play Pelmora");
  EXPECT_EQ(
      share.Shared()[0].text,
      "I want to play Ludo Korvanta with you!Please install from\nhttp://get.example/ludo\nStart game and go "
      "to Private Mode and enter Room code: PV4821\nGame Mode: CLASSIC\nMax Player: 2");

  capture.SetFails(true);
  dialog.BtnShare.Get()->onClick.Raise();
  harness.Frames(2);
  // Still the one share from the first press: without a picture no invitation goes out.
  EXPECT_EQ(share.Shared().size(), 1u);
}

// Before the cache folder is known there is nowhere to put the picture: nothing is captured or shared.
TEST_F(PrivateRoomTest, ShareWithoutTheCacheFolderWritesNothing) {
  auto& capture =
      engine::device::ScreenCapture::Install(std::make_unique<engine::testing::RecordingScreenCapture>());
  auto& share = engine::device::Share::Install(std::make_unique<engine::testing::RecordingShare>());
  // Undoes the path the fixture's constructor set, before the dialog opens.
  ApplicationManager::CachePath.clear();
  engine::testing::LogCapture log;
  Open(30);
  dialog.BtnShare.Get()->onClick.Raise();
  harness.Frames(2);
  EXPECT_TRUE(capture.Captured().empty());
  EXPECT_TRUE(share.Shared().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no cache folder"));
}

// Not ready pulses on the ready face; ready stands still on the cancel face.
TEST_F(WaitPanelTest, ReadyButtonFaces) {
  ButtonReady& ready = BuildButtonReady(canvas, {});
  ready.SetActive(true);
  harness.Seconds(0.25);
  engine::ui::RectTransform& rect = *ready.Owner().GetComponent<engine::ui::RectTransform>();
  // The pulse is caught a quarter of a second in, when the button is larger than its rest size.
  EXPECT_GT(rect.localScale.x, 1.0f);
  EXPECT_FALSE(ready.IsReady());
  EXPECT_EQ(ready.Owner().GetComponent<engine::ui::Image>()->sprite->path, ButtonReady::ImgReady);
  EXPECT_EQ(ready.Button.Get()->Owner().GetComponentInChildren<engine::ui::Text>()->text,
            "Press To Play Game!");
  ready.SetIsReady(true);
  // Copied right after the change with no frame between, so an equal value half a second later
  // means that nothing animates the scale any more.
  const float scale = rect.localScale.x;
  harness.Seconds(0.5);
  EXPECT_EQ(rect.localScale.x, scale);
  EXPECT_EQ(ready.Owner().GetComponent<engine::ui::Image>()->sprite->path, ButtonReady::ImgCancel);
  EXPECT_EQ(ready.Button.Get()->Owner().GetComponentInChildren<engine::ui::Text>()->text, "Cancel To Play");
}

}  // namespace
}  // namespace ludo
