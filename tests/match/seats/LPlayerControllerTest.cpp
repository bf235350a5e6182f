// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Object.h"
#include "engine/testing/FakePictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "match/board/BoardBuilder.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/dice/ActionTimeController.h"
#include "match/dice/DiceController.h"
#include "match/dice/HandIcon.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/SeatBuilder.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Drives one seat of a Ludo board through its public methods and checks the panels, texts, sounds
// and callbacks that result. The fixture builds a board and a seat on the test canvas, and most
// tests fill the seat with SetData before they start a turn, a timer or an effect. Nothing moves
// until the harness advances frames or seconds, so time limits are checked from both sides: just
// before the moment and just after it. Rolls and time-outs land in shared counters that the
// callbacks hold, and sounds are read back from the recorded audio entries.
constexpr std::string_view kSeat = "Canvas/Seat0";
constexpr std::string_view kHand = "Canvas/Seat0/HandIcon";
constexpr std::string_view kDice = "Canvas/Seat0/DicePanel/Dice";

// Members are built in declaration order, after the base has made the canvas: the fake pictures go
// in first, then the board, then the seat that takes the board's pawns. Reordering them would
// build the seat against the wrong picture source or against a board that does not exist yet.
class LPlayerControllerTest : public CoreUiTest {
 protected:
  // The body runs after all members are initialised, so this first frame already includes the
  // board and the seat.
  LPlayerControllerTest() { harness.Frames(1); }
  // The installed pictures are global and would outlast the test, so they are reset here to keep
  // the fake out of the next one.
  ~LPlayerControllerTest() override { engine::render::Pictures::Reset(); }

  // The spaces around the name are deliberate: they show that trimming comes before shortening.
  // The fraction in the coins shows that the card does not round them.
  LPlayerData Player(bool bot = false) const {
    LPlayerData data;
    data.UserId = "u7";
    data.Pos = 2;
    data.Name = "  Rajesh Kumar ";
    data.Coins = 150.5;
    data.IsBot = bot;
    data.state = PlayerState::ACTIVE;
    data.HudData = R"({"Earnings":"1200","GWon":"14"})";
    return data;
  }

  // Counts over the whole recording, not since the last call, so an expected value is a running
  // total for the test.
  long Played(std::string_view clip) const {
    return std::count_if(audio.Record().begin(), audio.Record().end(), [clip](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == clip;
    });
  }
  bool DiceTappable() const {
    return seat.diceController.Get()->Owner().GetComponent<engine::ui::Button>()->Interactable();
  }
  // The callback copies the shared pointer instead of capturing the fixture. The seat may keep the
  // callback after the fixture's own members are gone, and the vector then still exists.
  std::function<void(DiceRollData)> KeepRolls() {
    return [rolls = rolls](DiceRollData data) { rolls->push_back(data); };
  }
  // Shares its counter in the same way as KeepRolls, so a late time-out still has somewhere to
  // count.
  std::function<void()> CountTimeOuts() {
    return [timeOuts = timeOuts] { ++*timeOuts; };
  }
  // The rolling frames' waits are shorter than a frame: a few frames end any roll.
  void FinishRoll() { harness.Frames(6); }

  engine::testing::FakePictures& pictures =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  board::Board board = board::BuildBoard(canvas);
  // Only a reference: the fixture does not own the seat. Passing pawns[0] ties the seat to the
  // four pawns named Pawn0_0 to Pawn0_3.
  LPlayerController& seat = BuildSeat(canvas, "Seat0", board.pawns[0]);
  std::shared_ptr<std::vector<DiceRollData>> rolls = std::make_shared<std::vector<DiceRollData>>();
  std::shared_ptr<int> timeOuts = std::make_shared<int>(0);
};

TEST_F(LPlayerControllerTest, BuiltDefaultWithNoPlayerAndHiddenPanels) {
  EXPECT_FALSE(seat.IsPlayer());
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/ProfilePanel"));
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/TakeSeatPanel"));
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/DicePanel"));
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/SkipTurnPanel"));
  EXPECT_EQ(harness.SpriteOf("Canvas/Seat0/ProfilePanel/ImgProfilePic"), "default/User/user-profile");
}

TEST_F(LPlayerControllerTest, SetDataShowsThePlayer) {
  // The sprite is registered before SetData so that the lookup can find it; the short "5" in
  // PicUrl is resolved to "default/User/5".
  pictures.AddSprite("default/User/5");
  LPlayerData data = Player();
  data.PicUrl = "5";
  seat.SetData(data);
  harness.Frames(1);

  EXPECT_TRUE(seat.IsPlayer());
  EXPECT_EQ(seat.UserId(), "u7");
  EXPECT_EQ(seat.Position(), 2);
  EXPECT_EQ(seat.State(), PlayerState::ACTIVE);
  // "  Rajesh Kumar " is trimmed, cut to its first six characters and given three dots.
  EXPECT_EQ(harness.TextOf("Canvas/Seat0/ProfilePanel/Name"), "Rajesh...");
  EXPECT_EQ(harness.TextOf("Canvas/Seat0/ProfilePanel/Chips"), "150.5");
  EXPECT_EQ(harness.TextOf("Canvas/Seat0/ProfilePanel/Position"), "2");
  // The card shows the player's coins (the match hides them at local tables), never the seat's number.
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/ProfilePanel/Chips"));
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/ProfilePanel/Position"));
  EXPECT_EQ(seat.ProfilePicUrl(), "default/User/5");
  EXPECT_EQ(harness.SpriteOf("Canvas/Seat0/ProfilePanel/ImgProfilePic"), "default/User/5");
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/ProfilePanel"));
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/DicePanel"));
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/SkipTurnPanel"));
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/TakeSeatPanel"));
  EXPECT_EQ(seat.GetHudData().Earnings, "1200");
  EXPECT_EQ(seat.GetHudData().GWon, "14");

  seat.SetAsDefault();
  EXPECT_FALSE(seat.IsPlayer());
  EXPECT_EQ(seat.UserId(), "");
  EXPECT_EQ(harness.TextOf("Canvas/Seat0/ProfilePanel/Chips"), "0");
  EXPECT_EQ(harness.SpriteOf("Canvas/Seat0/ProfilePanel/ImgProfilePic"), "default/User/user-profile");
}

// The cut applies from six characters up, counted after trimming. "Suresh" has exactly six, so it
// loses nothing but still gets the dots, while " Ravi " trims to four and stays bare.
TEST_F(LPlayerControllerTest, NamesShowShortenedToSixCharacters) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {{"Abhishek123", "Abhish..."}, {"Suresh", "Suresh..."}, {" Ravi ", "Ravi"}};
  for (const auto& entry : cases) {
    seat.SetName(entry.name);
    EXPECT_EQ(harness.TextOf("Canvas/Seat0/ProfilePanel/Name"), entry.shown) << entry.name;
  }
}

// Text that does not parse leaves the fields unset instead of failing SetData, so readers of the
// HUD data must check for a value.
TEST_F(LPlayerControllerTest, TheHudDataOfTextThatIsNoRecordIsEmpty) {
  LPlayerData data = Player();
  data.HudData = "not json";
  seat.SetData(data);
  EXPECT_FALSE(seat.GetHudData().Earnings.has_value());
}

// The cases run on one seat and go up and then down, so marks shown for an earlier count must be
// hidden again. A count of 8 is capped at the five marks that exist.
TEST_F(LPlayerControllerTest, SkipMarksShowAtMostFive) {
  const struct {
    int count;
    int shown;
  } cases[] = {{3, 3}, {8, 5}, {0, 0}};
  seat.SetData(Player());
  for (const auto& entry : cases) {
    seat.SetMaxSkipTurn(entry.count);
    for (int index = 0; index < 5; ++index) {
      EXPECT_EQ(harness.IsActive("Canvas/Seat0/SkipTurnPanel/Skip" + std::to_string(index)),
                index < entry.shown)
          << entry.count << " marks, mark " << index;
    }
  }
  // The last case left all five marks hidden, yet their toggles still take and lose their state.
  // Indexes start at zero: SetSkipTurn(1) switches on the second mark and leaves the third off.
  seat.SetSkipTurn(0);
  seat.SetSkipTurn(1);
  EXPECT_TRUE(seat.SkipTurnToggles[1].Get()->IsOn());
  EXPECT_FALSE(seat.SkipTurnToggles[2].Get()->IsOn());
  seat.ResetSkipTurnOption();
  EXPECT_FALSE(seat.SkipTurnToggles[0].Get()->IsOn());
}

TEST_F(LPlayerControllerTest, APersonsLocalTurnShowsTheHandAndWaitsForTheTap) {
  seat.SetData(Player());
  seat.SetTurn(4, KeepRolls());
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive(kHand));
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/DicePanel/LocalTurnPanel"));
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/DicePanel/ActionTime"));
  // Four times the bot's half-second delay passes without a roll, which shows that a person's turn
  // has no automatic roll.
  harness.Seconds(2);
  EXPECT_TRUE(rolls->empty());

  harness.Tap(kDice);
  FinishRoll();
  ASSERT_EQ(rolls->size(), 1u);
  // The report joins the seat's own user id and position with the number given to SetTurn; the
  // roll does not draw a number of its own.
  EXPECT_EQ((*rolls)[0].UserId, "u7");
  EXPECT_EQ((*rolls)[0].Pos, 2);
  EXPECT_EQ((*rolls)[0].DiceNumber, 4);
  EXPECT_FALSE(harness.IsActive(kHand));

  seat.HideTurn();
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/DicePanel/LocalTurnPanel"));
  // Hiding must also leave the panel at full scale, whatever size it had while it was shown.
  EXPECT_FLOAT_EQ(seat.LocalTurnPanel.Get()->localScale.x, 1);
}

TEST_F(LPlayerControllerTest, ABotsLocalTurnRollsByItselfHalfASecondLater) {
  seat.SetData(Player(true));
  seat.SetTurn(6, KeepRolls());
  harness.Frames(1);
  EXPECT_FALSE(harness.IsActive(kHand));
  EXPECT_FALSE(DiceTappable());
  // With the frame before it, about 0.47 s have passed, just short of the half second. The next
  // 0.1 s brings it to about 0.57 s, so the roll must have started by then.
  harness.Seconds(0.45);
  EXPECT_EQ(Played("DiceRoll"), 0);
  harness.Seconds(0.1);
  EXPECT_EQ(Played("DiceRoll"), 1);
  FinishRoll();
  ASSERT_EQ(rolls->size(), 1u);
  EXPECT_EQ((*rolls)[0].DiceNumber, 6);
}

// SetIsMine is not called, so the seat counts as another player's.
TEST_F(LPlayerControllerTest, AnOnlineTurnOnAnotherSeatShowsTheRingOnly) {
  seat.SetData(Player());
  seat.SetTurn(3, 10, 10, CountTimeOuts(), KeepRolls(), true);
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/DicePanel/ActionTime"));
  EXPECT_FALSE(harness.IsActive(kHand));
  EXPECT_FALSE(DiceTappable());
  // The 3 passed to SetTurn is held back: the dice does not report it before a roll.
  EXPECT_EQ(seat.diceController.Get()->DiceNumber(), 0);
}

TEST_F(LPlayerControllerTest, TheOwnOnlineTurnWarnsThenTimesOutOnceAndTakesNoMoreTaps) {
  seat.SetData(Player());
  seat.SetIsMine(true);
  seat.SetTurn(3, 4, 4, CountTimeOuts(), KeepRolls(), true);
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive(kHand));
  EXPECT_TRUE(DiceTappable());

  // About 3.2 of the 4 seconds are gone, late enough for the warning but too early for the
  // time-out. One more second crosses the limit, and the five after that would expose a repeated
  // report.
  harness.Seconds(3.2);
  EXPECT_EQ(Played("Warning"), 1);
  EXPECT_EQ(*timeOuts, 0);
  harness.Seconds(1);
  EXPECT_EQ(*timeOuts, 1);
  EXPECT_FALSE(DiceTappable());
  EXPECT_FALSE(harness.IsActive(kHand));
  harness.Seconds(5);
  EXPECT_EQ(*timeOuts, 1);
  // A time-out reports only itself; it does not roll for the player.
  EXPECT_TRUE(rolls->empty());
}

TEST_F(LPlayerControllerTest, TheOwnOnlineRollReportsTheServersValue) {
  seat.SetData(Player());
  seat.SetIsMine(true);
  seat.SetTurn(5, 30, 30, CountTimeOuts(), KeepRolls(), true);
  harness.Frames(1);
  harness.Tap(kDice);
  FinishRoll();
  ASSERT_EQ(rolls->size(), 1u);
  EXPECT_EQ((*rolls)[0].DiceNumber, 5);
  EXPECT_EQ((*rolls)[0].Pos, 2);
  EXPECT_FALSE(harness.IsActive(kHand));
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/DicePanel/ActionTime"))
      << "the ring runs on until the turn ends";
}

// The last two numbers are the full time and the time left, and the time left decides. With 2 s
// left, nothing has fired after about 1.8 s, and the time-out has come by about 2.2 s.
TEST_F(LPlayerControllerTest, ThePawnChoiceTimerTimesOutAfterItsRemainingTime) {
  seat.SetData(Player());
  seat.SetDiceTimer(5, true, 10, 2, CountTimeOuts());
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive("Canvas/Seat0/DicePanel/ActionTime"));
  EXPECT_EQ(harness.SpriteOf(kDice), "GamePlay/Dice/dice_5");
  harness.Seconds(1.8);
  EXPECT_EQ(*timeOuts, 0);
  EXPECT_EQ(Played("Warning"), 0) << "another player's seat stays silent";
  harness.Seconds(0.4);
  EXPECT_EQ(*timeOuts, 1);
}

// The old timer had 1 s left, so 3 s without a time-out prove that SetTurn cancelled it. The ring
// is hidden too, because a local turn has no time limit.
TEST_F(LPlayerControllerTest, ANewTurnReplacesThePawnChoiceTimer) {
  seat.SetData(Player());
  seat.SetDiceTimer(5, false, 10, 1, CountTimeOuts());
  seat.SetTurn(2, KeepRolls());
  harness.Seconds(3);
  EXPECT_EQ(*timeOuts, 0);
  EXPECT_FALSE(harness.IsActive("Canvas/Seat0/DicePanel/ActionTime"));
}

TEST_F(LPlayerControllerTest, TheTurboTimeOutStopsTheWarningBeforeItReports) {
  seat.SetData(Player());
  seat.SetIsMine(true);
  // Shared rather than a plain local, so the callback can still write to it after the test body
  // has ended.
  auto stoppedFirst = std::make_shared<bool>(false);
  // The order is judged inside the callback, where the newest audio entry must already be the
  // stop. Checked afterwards, a stop that came too late would look the same. The empty check comes
  // first because back() on an empty record is undefined.
  seat.SetTurboDiceTimer(2, false, 4, 4, [stoppedFirst, this] {
    *stoppedFirst = !audio.Record().empty() &&
                    audio.Record().back().action == engine::audio::SilentAudio::Action::Stop &&
                    audio.Record().back().clip == "Warning";
  });
  harness.Seconds(4.2);
  EXPECT_EQ(Played("Warning"), 1);
  EXPECT_TRUE(*stoppedFirst);
}

TEST_F(LPlayerControllerTest, ABittenPawnWalksBackInBiteDelayThenReports) {
  board::HomePanel& home = *board.homes[0].Get();
  const std::vector<board::Cell*> path = home.GetPath();
  board::Pawn& pawn = *board.pawns[0][1].Get();
  // The pawn's position field and the cell's pawn list are separate records, so both are set to
  // place the pawn on cell 50.
  pawn.SetPosition(50);
  path[50]->AddPinToTile(pawn);
  harness.Seconds(0.2);
  auto reached = std::make_shared<int>(0);
  seat.BitePawn(pawn, path, {}, 0.3f, [reached] { ++*reached; });
  // The sound and the removal from the cell happen inside the call itself, before any frame runs.
  EXPECT_EQ(Played("BitePawn"), 1);
  EXPECT_TRUE(path[50]->PawnList().empty());

  // Fifty cells in 0.3 s at 60 frames a second: several cells a frame, at an even pace, done on time.
  harness.Seconds(0.15);
  // Half of the 0.3 s should bring the pawn halfway, to cell 25. A frame covers about 2.8 cells
  // (50 cells in 18 frames), so an exact hit cannot be expected. The tolerance is the x distance
  // of two cells, plus 1 for stretches where cells share the same x.
  const float midway = path[25]->Transform().Position().x;
  EXPECT_NEAR(pawn.Transform().Position().x, midway,
              std::abs(path[27]->Transform().Position().x - midway) + 1);
  int frames = 0;
  // The frame limit ends the test if the pawn never arrives. Nine frames should remain, as 0.15 s
  // at 60 a second.
  while (*reached == 0 && frames < 60) {
    harness.Frames(1);
    ++frames;
  }
  EXPECT_EQ(*reached, 1);
  EXPECT_LE(frames, 10) << "0.15 s more, and a frame";
  EXPECT_NEAR(pawn.Transform().Position().x, path[0]->Transform().Position().x, 0.01f);
  EXPECT_NEAR(pawn.Transform().Position().y, path[0]->Transform().Position().y, 0.01f);
  EXPECT_EQ(pawn.Position(), 50) << "the walk changes no pawn field";
  // Arrival does not enter the pawn in the first cell's list, so a caller cannot rely on BitePawn
  // for that.
  EXPECT_TRUE(path[0]->PawnList().empty());
}

// This pawn was never placed on the path. The bite is dropped before the sound, and the callback
// does not run even after more than three times the walk's length, so code that waits for it must
// not bite such a pawn.
TEST_F(LPlayerControllerTest, ABiteOfAPawnOffThePathIsDropped) {
  const std::vector<board::Cell*> path = board.homes[0].Get()->GetPath();
  auto reached = std::make_shared<int>(0);
  seat.BitePawn(*board.pawns[0][2].Get(), path, {}, 0.3f, [reached] { ++*reached; });
  harness.Seconds(1);
  EXPECT_EQ(*reached, 0);
  EXPECT_EQ(Played("BitePawn"), 0);
}

TEST_F(LPlayerControllerTest, TheExtraRollBannerRisesFadesAndGoes) {
  // Searches afresh on every call, because a banner found earlier may be gone once time has
  // passed. Hidden children and those already marked for destruction are left out.
  const auto banners = [this] {
    std::vector<engine::ui::RectTransform*> found;
    for (std::size_t i = 0; i < seat.Owner().ChildCount(); ++i) {
      engine::Object& child = seat.Owner().Child(i);
      if (child.Name() == "ExtraRollEffect" && child.ActiveSelf() && !child.IsDestroyRequested()) {
        found.push_back(child.GetComponent<engine::ui::RectTransform>());
      }
    }
    return found;
  };
  seat.SetExtraRollEffect(false);
  EXPECT_TRUE(banners().empty());

  seat.SetExtraRollEffect(true);
  ASSERT_EQ(banners().size(), 1u);
  // The rise is measured from this height, so the test does not depend on where the banner starts.
  // By 0.8 s it has climbed 190 and grown from half size to double.
  const float start = banners()[0]->anchoredPosition.y;
  EXPECT_FLOAT_EQ(banners()[0]->localScale.x, 0.5f);
  harness.Seconds(0.8);
  ASSERT_EQ(banners().size(), 1u);
  EXPECT_NEAR(banners()[0]->localScale.x, 2, 0.01);
  EXPECT_NEAR(banners()[0]->anchoredPosition.y - start, 190, 0.01);
  // This reaches 2.6 s, just before the fade ends at 2.7 s; the next step reaches 2.8 s, when the
  // banner must be gone.
  harness.Seconds(1.8);
  ASSERT_EQ(banners().size(), 1u) << "fading until 2.7 s";
  harness.Seconds(0.2);
  EXPECT_TRUE(banners().empty());
  EXPECT_FALSE(seat.ExtraRollEffect.Get()->Owner().ActiveSelf()) << "the template stays hidden";
}

TEST_F(LPlayerControllerTest, TheSeatColourTintsTheTurnPanelAndPaintsItsPawns) {
  seat.SetPlayerColor(PinColor::green);
  EXPECT_EQ(seat.PlayerColor(), PinColor::green);
  const engine::Color tint = seat.LocalTurnPanel.Get()->Owner().GetComponent<engine::ui::Image>()->color;
  EXPECT_EQ(tint, ApplicationManager::GetColor(PinColor::green));
  // The colour has to reach all four pawns handed to the seat when it was built, not only the
  // seat's own panel.
  for (int id = 0; id < 4; ++id) {
    EXPECT_EQ(harness.SpriteOf("Canvas/Board/Pawn0_" + std::to_string(id)),
              ApplicationManager::GetPawnSprite(PinColor::green));
  }
}

TEST_F(LPlayerControllerTest, AnAnchorHandsOutTheTurboPointerPairOnlyForTurbo) {
  auto& anchor = canvas.Owner().AddComponent<LPlayerPositionController>();
  anchor.PositionIndex = PositionIndex::_2;
  anchor.HandIconPosition =
      engine::Ref<engine::ui::RectTransform>(&engine::ui::CreateUiObject("Hand", canvas));
  anchor.TurboHandIconPosition =
      engine::Ref<engine::ui::RectTransform>(&engine::ui::CreateUiObject("TurboHand", canvas));
  EXPECT_EQ(anchor.Index(), 2);
  EXPECT_EQ(anchor.GetHandIconPosition(), anchor.HandIconPosition.Get());
  EXPECT_EQ(anchor.GetHandIconPosition(true), anchor.TurboHandIconPosition.Get());
  // No animation target was assigned to this anchor, so callers must be ready for null.
  EXPECT_EQ(anchor.GetHandIconAnimPosition(true), nullptr);
}

TEST_F(LPlayerControllerTest, TheProfileAndBothPointersTurnInAFifthOfASecond) {
  seat.SetData(Player());
  seat.SetProfileRotation(180);
  // Halfway through the 0.2 s the angle must still be short of 180, which rules out a jump; at
  // 0.25 s it must have arrived exactly.
  harness.Seconds(0.1);
  EXPECT_LT(seat.ProfilePanel.Get()->GetComponent<engine::ui::RectTransform>()->localEulerAngles.z, 180);
  harness.Seconds(0.15);
  EXPECT_FLOAT_EQ(seat.ProfilePanel.Get()->GetComponent<engine::ui::RectTransform>()->localEulerAngles.z,
                  180);
  for (const auto* hand : {seat.handIcon.Get(), seat.TurboHandIcon.Get()}) {
    const engine::Vector3 angles = hand->Owner().GetComponent<engine::ui::RectTransform>()->localEulerAngles;
    EXPECT_FLOAT_EQ(angles.x, 180);
    // The angle is compared as stored: a full turn stays 360 and is not wrapped to 0.
    EXPECT_FLOAT_EQ(angles.z, 360);
  }
}

TEST_F(LPlayerControllerTest, TheTakeSeatButtonOnlyClicks) {
  // Comes first because a newly built seat keeps its TakeSeatPanel hidden.
  seat.SetAsTakeSeat(false);
  harness.Frames(1);
  harness.Tap("Canvas/Seat0/TakeSeatPanel/BtnTakeSeat");
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace ludo
