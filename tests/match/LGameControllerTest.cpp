// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameScreen.h"
#include "match/LGameController.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/result/CongratulationAnim.h"
#include "match/result/GameStartController.h"
#include "match/result/GameWinDialogController.h"
#include "match/seats/LPlayerController.h"
#include "match/wait/ButtonReady.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// Checks the board controller on a virtual clock, without a server: seating, pawn placement,
// moves, bites, ready events and the result. A test stores a table and seats, loads the game
// screen, lets time pass, then reads the controller, its seats, home panels and pawns. Records,
// moves and answers that a server would send are handed straight to the controller's methods.
// Storage must be filled before the screen loads, and the clock must be moved on before a delayed
// effect is checked. Private and online rules are reached by changing the game type on a match
// opened as a local one.
constexpr std::string_view kMe = "u1";

// The state is left at its default, which does not count as active: the pawns of such a record are
// not placed. A test that needs pawns on the board sets ACTIVE and fills PawnData itself.
LPlayerData Record(std::string userId, int pos, std::string name = "Player") {
  LPlayerData data;
  data.UserId = std::move(userId);
  data.Pos = pos;
  data.Name = std::move(name);
  return data;
}

// The "_Game" screen on the virtual clock, opened on a stored table and stored local seats.
class LGameControllerTest : public CoreUiTest {
 protected:
  // Both screens have to be registered before a test loads the match. The lobby gets an empty
  // builder, since tests only ask whether it became the active screen. The profile's id is the
  // same as kMe, and that is what makes the seat of "u1" the own seat.
  LGameControllerTest() {
    harness.App().RegisterScreen(std::string(Constant::SCENE_GAME), GameScreen::Builder());
    harness.App().RegisterScreen(std::string(Constant::SCENE_LOBBY), [](engine::App&) {});
    PreferenceManager::SetUserProfile(R"({"UserId":"u1","UName":"Me"})");
  }
  // The fake pictures are installed globally, so they are taken out again after each test. This
  // body runs before the base fixture is torn down.
  ~LGameControllerTest() override { engine::render::Pictures::Reset(); }

  static TableInfoModel Table(GameType type, int maxPlayer, PinColor colour,
                              GameMode mode = GameMode::CLASSIC) {
    TableInfoModel table;
    table.gameType = type;
    table.gameMode = mode;
    table.MaxPlayer = maxPlayer;
    table.pinColor = colour;
    return table;
  }

  // Stores the table and seats, opens the match and lets the local start apply the seats.
  LGameController& Open(const TableInfoModel& table, const std::vector<LPlayerData>& seats) {
    // The table and the seats go into storage before the load, because the local start reads them
    // from there.
    PreferenceManager::SetTableInfo(engine::json::Write(table));
    PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
    harness.LoadScreen(Constant::SCENE_GAME);
    // The stored seats are applied only after this delay; the extra 0.05 s carries the clock past
    // it. With an empty list the match opens with nobody seated, and the test then hands in its
    // own records.
    harness.Seconds(LGameController::kLocalRecordsDelay + 0.05);
    // Taken from the instance after the load, so a test that opens several matches in a loop works
    // on the newest one through the returned reference.
    LGameController* match = LGameController::Instance.Get();
    EXPECT_NE(match, nullptr);
    return *match;
  }

  // As a number, so that tests can compare colours by arithmetic modulo 4.
  static int ColourOf(const board::HomePanel& home) { return static_cast<int>(home.HomeColor()); }

  // A local two-seat match with u1's pawn 0 on 10, four cells behind u12's lone pawn 0 on 40 of its own
  // path: corner 2 starts 26 track cells on, so its 40 is the track cell after corner 0's 13, an unsafe one.
  LGameController& OpenBeforeABite(GameMode mode) {
    // The match opens as CLASSIC without seats, and the wanted mode is put on the live table
    // afterwards. The cells meet like this: u1's 10 + 4 is 14; u12's 40, shifted by 26, is 66, and
    // on a track of 52 cells that is 14 again.
    LGameController& match = Open(Table(GameType::LOCAL, 2, PinColor::red), {});
    match.tableInfo.gameMode = mode;
    LPlayerData mine = Record("u1", 0);
    mine.state = PlayerState::ACTIVE;
    mine.PawnData = {{0, 10}, {1, -1}, {2, -1}, {3, -1}};
    LPlayerData other = Record("u12", 2);
    other.state = PlayerState::ACTIVE;
    other.PawnData = {{0, 40}, {1, -1}, {2, -1}, {3, -1}};
    match.SetPlayersData({mine, other});
    harness.Frames(2);
    return match;
  }

  // u1's pawn 0 moves on four cells, onto u12's pawn.
  static void BiteAhead(LGameController& match) {
    // A local move needs no target: it is reckoned from the pawn's place and the dice, here 10 + 4
    // = 14. The call only starts the walk, so the caller has to let time pass before it looks for
    // the bite.
    PawnClickData move;
    move.UserId = "u1";
    move.Index = 0;
    move.DiceNumber = 4;
    match.SetMovePawnData(move);
  }

  // As a member initializer this runs before the constructor's body, so the fake is in place
  // before any screen is registered or loaded.
  engine::testing::FakePictures& pictures =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
};

// One table to seat: positions holds the seat numbers taken, and mine is one of those numbers, not
// an index into the list.
struct SeatCase {
  int players;
  std::vector<int> positions;
  int mine;
  PinColor colour;
};

// The own seat takes corner 0 and the table's colour; the others follow clockwise in seat order, each in
// its corner's colour, its name on its corner's home panel.
TEST_F(LGameControllerTest, SeatsTakeCornersFromTheOwnSeatAndColoursFromTheTable) {
  const std::vector<SeatCase> cases = {
      {2, {0, 2}, 0, PinColor::red},       {2, {0, 2}, 2, PinColor::blue},
      {3, {0, 1, 2}, 1, PinColor::green},  {3, {0, 1, 2}, 2, PinColor::yellow},
      {4, {0, 1, 2, 3}, 3, PinColor::red}, {4, {0, 1, 2, 3}, 1, PinColor::yellow},
  };
  for (const SeatCase& test : cases) {
    SCOPED_TRACE(testing::Message() << test.players << " players, own seat " << test.mine << ", colour "
                                    << static_cast<int>(test.colour));
    std::vector<LPlayerData> seats;
    for (const int pos : test.positions) {
      // The other seats get ids from their number, so seat 2 is "u12"; only the own seat carries
      // the profile's id.
      seats.push_back(Record(pos == test.mine ? std::string(kMe) : "u" + std::to_string(10 + pos), pos,
                             "Name" + std::to_string(pos)));
    }
    LGameController& match = Open(Table(GameType::COMPUTER, test.players, test.colour), seats);
    const int table = static_cast<int>(test.colour);
    // All four corners are checked, since a home panel has its colour even where nobody sits. With
    // green on corner 0, for instance, the following corners take the next colour values, wrapping
    // after the fourth.
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_EQ(ColourOf(*match.GetHomePanel(corner)), (table + corner) % 4) << "corner " << corner;
    }
    for (const int pos : test.positions) {
      // With an empty user id the seat is looked up by its number alone.
      LPlayerController* seat = match.GetPlayer({}, pos);
      ASSERT_NE(seat, nullptr);
      // Turns the seats so that the own one lands on corner 0. Adding 4 keeps the value from going
      // negative: seen from seat 3, seat 0 gives (0 - 3 + 4) % 4 = 1, the next corner clockwise.
      const int corner = (pos - test.mine + 4) % 4;
      EXPECT_EQ(seat->HomePosition(), corner) << "seat " << pos;
      EXPECT_EQ(static_cast<int>(seat->PlayerColor()), (table + corner) % 4) << "seat " << pos;
      EXPECT_TRUE(seat->IsPlayer());
      EXPECT_EQ(seat->IsMine(), pos == test.mine);
      EXPECT_EQ(match.GetHomePanel(corner)->TxtName.Get()->text, "Name" + std::to_string(pos));
    }
    EXPECT_EQ(match.GetMePlayer(), match.GetPlayer({}, test.mine));
    EXPECT_EQ(match.GetPlayers().size(), test.positions.size());
    // The pawns of the seats no one sits at stay off the board, the others are in their yards.
    for (int pos = 0; pos < 4; ++pos) {
      const bool seated =
          std::find(test.positions.begin(), test.positions.end(), pos) != test.positions.end();
      // Players is indexed by seat number and holds the empty seats too, whereas GetPlayers,
      // counted above, returns just the taken ones.
      for (const engine::Ref<board::Pawn>& pawn : match.Players[static_cast<std::size_t>(pos)].Get()->Pawns) {
        EXPECT_EQ(pawn.Get()->Owner().ActiveInHierarchy(), seated)
            << "seat " << pos << " pawn " << pawn.Get()->ID();
      }
    }
  }
}

// The seat cards are built with their coins line; a local table, which stakes none, hides it as it starts.
TEST_F(LGameControllerTest, LocalTablesShowNoCoinsOnTheSeatCards) {
  for (const GameType type : {GameType::COMPUTER, GameType::LOCAL}) {
    SCOPED_TRACE(testing::Message() << "game type " << static_cast<int>(type));
    PreferenceManager::SetTableInfo(engine::json::Write(Table(type, 4, PinColor::red)));
    // Loaded directly rather than through Open, because the coins line has to be gone one frame
    // after the load, before any seat record is applied.
    harness.LoadScreen(Constant::SCENE_GAME);
    const auto chips = [&](int pos) {
      return harness.App().Find("GameCanvas/Player" + std::to_string(pos) + "/ProfilePanel/Chips");
    };
    harness.Frames(1);
    for (int pos = 0; pos < 4; ++pos) {
      // A wrong path would give null, so the lookup is asserted before the object is used.
      ASSERT_NE(chips(pos), nullptr);
      EXPECT_FALSE(chips(pos)->ActiveSelf()) << "seat " << pos;
    }
  }
}

TEST_F(LGameControllerTest, TheLocalStartReadsTheStoredSeatsAfterAFifthOfASecond) {
  PreferenceManager::SetTableInfo(engine::json::Write(Table(GameType::LOCAL, 2, PinColor::red)));
  LPlayerData other = Record("u12", 2, "Asha");
  other.IsBot = true;
  PreferenceManager::SetPlayersGameData(engine::json::Write(std::vector{Record("u1", 0, "Ravi"), other}));
  harness.LoadScreen(Constant::SCENE_GAME);
  // Two frames bring the controller up but stay short of the 0.2 s, so the seats must still be
  // missing.
  harness.Frames(2);
  LGameController& match = *LGameController::Instance.Get();
  EXPECT_TRUE(match.GetPlayers().empty()) << "nothing before 0.2 s";
  harness.Seconds(0.2);
  ASSERT_EQ(match.GetPlayers().size(), 2u);
  EXPECT_EQ(match.GetPlayer("u12")->Name(), "Asha");
  EXPECT_TRUE(match.GetPlayer("u12")->IsBot());
  // Local records arrive inactive: no pawn is placed; the start animation makes the seats active.
  EXPECT_FALSE(match.IsTokenSet);
  EXPECT_EQ(match.GetActivePlayers().size(), 2u);
  EXPECT_FALSE(match.CurrentTurn) << "the first turn comes 3.5 s later";
  // This wait and the next one bracket the delay: the turn must be absent 0.1 s before it is due
  // and present shortly after.
  harness.Seconds(LGameController::kFirstTurnDelay - 0.1);
  EXPECT_FALSE(match.CurrentTurn);
  harness.Seconds(0.15);
  ASSERT_TRUE(match.CurrentTurn);
  EXPECT_EQ(match.CurrentTurn->UserId, "u1") << "seat 0 plays first";
  // Pass-and-play: the far corners read their names the other way up (the turn runs once a name shows).
  harness.Seconds(board::HomePanel::kNameTurnSeconds + 0.05);
  // The angle is reached by an animated turn, hence the tolerance.
  EXPECT_NEAR(match.GetHomePanel(2)
                  ->TxtName.Get()
                  ->Owner()
                  .GetComponent<engine::ui::RectTransform>()
                  ->localEulerAngles.z,
              180, 0.5);
}

TEST_F(LGameControllerTest, AHomePanelShowsTheMaskedNumberAndTheShortenedName) {
  struct Case {
    const char* name;
    const char* mobile;
    const char* expected;
  };
  // The last two digits of the number are masked whatever its length: "98765" becomes "987**". An
  // empty number leaves out its whole line, and a long name is cut to its first ten characters
  // with dots after them.
  const std::vector<Case> cases = {
      {"Rajeshwari Kumari", "9876543210", "98765432**\nRajeshwari..."},
      {"Rajeshwari Kumari", "", "Rajeshwari..."},
      {"Asha", "98765", "987**\nAsha"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.expected);
    LPlayerData other = Record("u12", 2, test.name);
    other.MobNo = test.mobile;
    LGameController& match = Open(Table(GameType::LOCAL, 2, PinColor::red), {Record("u1", 0), other});
    EXPECT_EQ(match.GetHomePanel(2)->TxtName.Get()->text, test.expected);
  }
}

TEST_F(LGameControllerTest, MoverLabelsFollowTheTableSize) {
  struct Case {
    int players;
    std::vector<std::string> labels;
  };
  // Two players sit opposite each other, on seats 0 and 2, so the second mover is seat 2 there but
  // seat 1 on larger tables. No seats are stored here: the labels come from the table's size, not
  // from who has sat down.
  const std::vector<Case> cases = {
      {2, {"1st Mover", "", "2nd Mover", ""}},
      {3, {"1st Mover", "2nd Mover", "3rd Mover", ""}},
      {4, {"1st Mover", "2nd Mover", "3rd Mover", "4th Mover"}},
  };
  for (const Case& test : cases) {
    LGameController& match = Open(Table(GameType::LOCAL, test.players, PinColor::red), {});
    for (int pos = 0; pos < 4; ++pos) {
      EXPECT_EQ(match.GetMoverPosition(pos), test.labels[pos]) << test.players << " players, seat " << pos;
    }
    // Seat 4 does not exist, and asking for it gives an empty label.
    EXPECT_EQ(match.GetMoverPosition(4), "");
  }
}

TEST_F(LGameControllerTest, ActiveRecordsPlacePawnsOnTheirPathWithTheCellsSafety) {
  LGameController& match = Open(Table(GameType::LOCAL, 2, PinColor::red), {});
  LPlayerData mine = Record("u1", 0);
  mine.state = PlayerState::ACTIVE;
  // One pawn for each outcome: -1 stays in the yard, 10 is an ordinary cell, 8 is a star cell, and
  // 70 lies beyond the path.
  mine.PawnData = {{0, -1}, {1, 10}, {2, 8}, {3, 70}};
  LPlayerData other = Record("u12", 2);
  other.state = PlayerState::ACTIVE;
  // A rank outweighs the record's own ACTIVE state: the seat ends as WIN, and the match takes over
  // the rank.
  other.WinRank = 2;
  // The capture has to exist before the records are applied, or the refusal of cell 70 would go
  // unheard.
  engine::testing::LogCapture log;
  // Seat 2 comes before seat 0, so the placement cannot lean on the order of the records.
  match.SetPlayersData({other, mine});
  harness.Frames(2);

  LPlayerController& seat = *match.GetPlayer("u1");
  const std::vector<board::Cell*> path = match.GetPath(seat.HomePosition());
  EXPECT_EQ(seat.Pawns[0].Get()->Position(), -1);
  EXPECT_EQ(seat.Pawns[1].Get()->Position(), 10);
  EXPECT_EQ(seat.Pawns[1].Get()->CellId(), path[10]->Id());
  EXPECT_FALSE(seat.Pawns[1].Get()->IsSafe());
  EXPECT_TRUE(seat.Pawns[2].Get()->IsSafe()) << "the star cell";
  EXPECT_EQ(path[8]->PawnList().size(), 1u);
  EXPECT_EQ(seat.Pawns[3].Get()->Position(), -1) << "a path index beyond the win box is refused";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no path cell 70"));
  EXPECT_TRUE(match.IsTokenSet);
  EXPECT_EQ(match.GameWinRank, 2);
  EXPECT_EQ(match.GetPlayer("u12")->State(), PlayerState::WIN);
  // Local games keep the board's pawns for the computer player.
  EXPECT_EQ(match.GameActivePawns.size(), 2u);
}

TEST_F(LGameControllerTest, AStandUpEmptiesTheSeatAndTakesItsPawnsOffTheBoard) {
  LGameController& match = Open(Table(GameType::LOCAL, 2, PinColor::red), {});
  LPlayerData other = Record("u12", 2);
  other.state = PlayerState::ACTIVE;
  other.PawnData = {{0, 10}, {1, -1}, {2, -1}, {3, -1}};
  match.SetPlayersData({Record("u1", 0), other});
  harness.Frames(2);
  LPlayerController& seat = *match.GetPlayer("u12");
  board::HomePanel& home = *match.GetHomePanel(seat.HomePosition());
  // Position 10 counts along u12's own path, so the cell is taken from the home panel of that
  // seat's corner.
  board::Cell& cell = *home.GetPath()[10];
  ASSERT_EQ(cell.PawnList().size(), 1u);

  match.StandUpPlayerResponse({"u12", 2});
  EXPECT_TRUE(home.ExitPlayerPanel.Get()->ActiveSelf());
  // Leaving the seat must clear both sides of the link, the cell's list and the pawn's position;
  // the pawn is also switched off, not merely sent home.
  EXPECT_TRUE(cell.PawnList().empty());
  EXPECT_EQ(seat.Pawns[0].Get()->Position(), -1);
  EXPECT_FALSE(seat.Pawns[0].Get()->Owner().ActiveSelf());
  EXPECT_FALSE(seat.IsPlayer());
  match.StandUpPlayerResponse({"", 3});  // nobody sits there: nothing happens
}

TEST_F(LGameControllerTest, ARecordForNoSeatIsLoggedAndIgnored) {
  LGameController& match = Open(Table(GameType::LOCAL, 2, PinColor::red), {});
  engine::testing::LogCapture log;
  // Seats run from 0 to 3, so position 4 is the first one out of range.
  match.SetPlayerData(Record("u9", 4));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid:::Player Position"));
  EXPECT_EQ(match.GetPlayer("u9"), nullptr);
}

TEST_F(LGameControllerTest, WithoutAStoredTableTheMatchGoesBackToTheLobby) {
  // Open is not used here, because it would store a table and so take away the condition under
  // test.
  harness.LoadScreen(Constant::SCENE_GAME);
  harness.Frames(3);
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_LOBBY);
}

TEST_F(LGameControllerTest, ThePlugInFollowsTheMode) {
  struct Case {
    GameMode mode;
    const char* plugin;
  };
  for (const Case& test : std::vector<Case>{{GameMode::CLASSIC, "LudoPlugin"},
                                            {GameMode::TURBO, "LudoPlugin"},
                                            {GameMode::CLASSICFIXTIME, "LudoPluginTimer"},
                                            {GameMode::DICE_TURBO, "MyOwnPlugin"}}) {
    TableInfoModel table = Table(GameType::LOCAL, 2, PinColor::red, test.mode);
    // A plug-in of the table's own shows which modes overwrite it: the two classic modes and TURBO
    // replace it with a fixed name, while DICE_TURBO keeps it.
    table.Plugin = "MyOwnPlugin";
    EXPECT_EQ(engine::json::AsString(Open(table, {}).tableInfo.Plugin), test.plugin);
  }
}

TEST_F(LGameControllerTest, TheHeaderNamesTheModeAndThePrize) {
  TableInfoModel table = Table(GameType::LOCAL, 2, PinColor::red, GameMode::QUICK);
  table.WinAmount = 17.5;
  LGameController& match = Open(table, {});
  EXPECT_EQ(match.TxtGameMode.Get()->text, "Game Mode: 1 Goti");
  EXPECT_EQ(match.TxtWinAmt.Get()->text, "17.5");
  table.gameMode = GameMode::DICE_TURBO;
  // The changed table is applied to the same running match, so the label left from QUICK can still
  // be seen.
  match.SetTableStructure(table);
  EXPECT_EQ(match.TxtGameMode.Get()->text, "Game Mode: 1 Goti") << "DICE_TURBO keeps the label";
}

TEST_F(LGameControllerTest, AMoveBackwardsOrPastTheWinBoxIsDropped) {
  LGameController& match = Open(Table(GameType::LOCAL, 2, PinColor::red), {});
  LPlayerData mine = Record("u1", 0);
  mine.state = PlayerState::ACTIVE;
  // Pawn 0 stands close enough to the end for a 3 to overshoot; pawn 1 has track on both sides, so
  // a target behind it is a real cell and is refused for its direction alone.
  mine.PawnData = {{0, 54}, {1, 20}, {2, -1}, {3, -1}};
  match.SetPlayersData({mine, Record("u12", 2)});
  harness.Frames(2);
  LPlayerController& seat = *match.GetPlayer("u1");
  engine::testing::LogCapture log;
  PawnClickData move;
  move.UserId = "u1";
  move.Index = 0;
  move.DiceNumber = 3;  // 54 + 3 is past the win box
  match.SetMovePawnData(move);
  // The server names targets online: one behind the pawn is refused the same way.
  match.tableInfo.gameType = GameType::ONLINE;
  move.Index = 1;
  // Online the target comes from ToPos; the dice number is still 3 from the first move and plays
  // no part, as the logged "from 20 to 18" shows.
  move.ToPos = 18;
  match.SetMovePawnData(move);
  // Gives a wrongly accepted move time to walk, so unchanged positions prove that none began.
  harness.Seconds(1);
  EXPECT_EQ(seat.Pawns[0].Get()->Position(), 54);
  EXPECT_EQ(seat.Pawns[1].Get()->Position(), 20);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no move from 54 to 57"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no move from 20 to 18"));
}

// The next turn waits for a bitten pawn to be back in its yard: until then it would still be offered at the
// cell where it was bitten.
TEST_F(LGameControllerTest, AfterABiteTheNextTurnWaitsForTheBittenPawnToBeHome) {
  LGameController& match = OpenBeforeABite(GameMode::CLASSIC);
  // Kept from before the bite, so the same pawn can be followed back to its yard.
  board::Pawn& victim = *match.GetPlayer("u12")->Pawns[0].Get();
  BiteAhead(match);
  harness.Seconds(4 * match.moveDelay + 0.1);  // the walk (each step starts on the next frame), the bite
  EXPECT_TRUE(match.IsPlayerBite);
  // The bite delay alone is over here, yet no turn may be set.
  harness.Seconds(match.biteDelay + 0.1);
  EXPECT_FALSE(match.CurrentTurn) << "the bitten pawn is still on its way";
  // The rest of the way home: the wait at the door, then the run into the yard, with a small
  // margin for frames.
  harness.Seconds(LGameController::kDoorWait + LGameController::kToYardSeconds + 0.15);
  EXPECT_EQ(victim.Position(), -1);
  ASSERT_TRUE(match.CurrentTurn);
  // The player who bit gets the turn again, not the one who was bitten.
  EXPECT_EQ(match.CurrentTurn->UserId, "u1");
}

// The Played report of a bite names where the pawn went, which is where the board has it afterwards.
TEST_F(LGameControllerTest, ABiteReportsWhereTheModeSendsTheBittenPawn) {
  // Here home is the position on the victim's own path after the bite: -1 is the yard, 0 the first
  // cell of that path. Only CLASSIC and DICE_TURBO send the pawn all the way back to the yard.
  const struct {
    GameMode mode;
    int home;
  } cases[] = {
      {GameMode::CLASSIC, -1}, {GameMode::DICE_TURBO, -1}, {GameMode::QUICK, 0},
      {GameMode::TWOGOTI, 0},  {GameMode::TURBO, 0},       {GameMode::CLASSICFIXTIME, 0},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(entry.mode));
    LGameController& match = OpenBeforeABite(entry.mode);
    // Declared before the subscription, so it outlives the handler that writes into it.
    std::vector<PlayStep> bites;
    const engine::Subscription steps = match.Played.Subscribe([&](const PlayStep& step) {
      // Other kinds of step are left out, so the count below is of bites alone.
      if (step.kind == PlayStep::Kind::Bite) {
        bites.push_back(step);
      }
    });
    BiteAhead(match);
    // The whole course in one wait: four steps of the walk, the bite, the door, and the way home.
    harness.Seconds(4 * match.moveDelay + match.biteDelay + LGameController::kDoorWait +
                    LGameController::kToYardSeconds + 0.4);
    ASSERT_EQ(bites.size(), 1u);
    EXPECT_EQ(bites[0].UserId, "u12");
    // Positions are reported on the bitten player's own path, so this is 40 and not the biter's 14
    // for the same cell.
    EXPECT_EQ(bites[0].From, 40);
    EXPECT_EQ(bites[0].To, entry.home);
    EXPECT_EQ(match.GetPlayer("u12")->Pawns[0].Get()->Position(), entry.home);
  }
}

TEST_F(LGameControllerTest, TheStartOfPlayHidesTheWaitingMessage) {
  LGameController& match =
      Open(Table(GameType::LOCAL, 2, PinColor::red), {Record("u1", 0), Record("u12", 2)});
  MsgModel wait;
  wait.MsgType = "Wait";
  wait.Msg = "Waiting for players";
  match.ShowToastMessage(wait);
  // Asserted first, because the check after the start would also pass if the message had never
  // been shown.
  ASSERT_TRUE(harness.IsActive("GameCanvas/GameMessage/GameWaitingToastPanel"));
  match.GameStartAnimation();
  EXPECT_FALSE(harness.IsActive("GameCanvas/GameMessage/GameWaitingToastPanel"));
}

TEST_F(LGameControllerTest, ASkipCountBeyondTheMarksTicksTheMarksThereAre) {
  LGameController& match =
      Open(Table(GameType::LOCAL, 2, PinColor::red), {Record("u1", 0), Record("u12", 2)});
  LPlayerController& seat = *match.GetPlayer("u12");
  engine::testing::LogCapture log;
  // The largest int as a count: ticking has to stop at the marks that exist, and without a warning
  // for the surplus.
  match.SetTurnSkip({"u12", 2, 2147483647});
  for (const engine::Ref<engine::ui::Toggle>& mark : seat.SkipTurnToggles) {
    EXPECT_TRUE(mark.Get()->IsOn());
  }
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no skip mark"));
}

}  // namespace
}  // namespace ludo

namespace ludo {
namespace {

// The enable list is applied first, then the status answers in order. Of the results, ready is the
// state of the button and ownMark the mark on the own seat.
struct ReadyCase {
  std::vector<ReadyDataModel> enable;  // event 19
  std::vector<ReadyDataModel> status;  // events 120 after it
  bool shown;
  bool ready;
  bool ownMark;
};

// Event 19 shows the ready button while the own entry is not ready; 120 turns the own button and the
// seat's mark; a 120 for a user without a seat changes nothing.
TEST_F(LGameControllerTest, ReadyEventsDriveTheButtonAndTheMarks) {
  // The own entry decides: in the third case it is missing, so no button appears. In the fifth,
  // true and then false leave both the button and the mark off, since the last answer holds.
  const std::vector<ReadyCase> cases = {
      {{{"u1", false}, {"u12", true}}, {}, true, false, false},
      {{{"u1", true}}, {}, false, false, false},
      {{{"u12", false}}, {}, false, false, false},
      {{{"u1", false}}, {{"u1", true}}, true, true, true},
      {{{"u1", false}}, {{"u1", true}, {"u1", false}}, true, false, false},
      {{{"u1", false}}, {{"u99", true}}, true, false, false},
  };
  for (const ReadyCase& test : cases) {
    SCOPED_TRACE(testing::Message() << test.enable.size() << " entries, " << test.status.size()
                                    << " answers");
    LGameController& match =
        Open(Table(GameType::LOCAL, 2, PinColor::red), {Record("u1", 0), Record("u12", 2)});
    // Changed after Open, so that the seats still arrive by way of the local start while the ready
    // events meet a private table.
    match.tableInfo.gameType = GameType::PRIVATE;
    match.SetReadyButtonIsEnable(test.enable);
    for (const ReadyDataModel& answer : test.status) {
      match.SetReadyStatus(answer);
    }
    const ButtonReady& button = *match.BtnReady.Get();
    EXPECT_EQ(button.Owner().ActiveSelf(), test.shown);
    EXPECT_EQ(button.IsReady(), test.ready);
    EXPECT_EQ(match.GetMePlayer()->IsReady(), test.ownMark);
    // Without the channel a tap sends nothing, and the button stays as it is until 120.
    match.OnClickReady();
    EXPECT_EQ(button.IsReady(), test.ready);
  }
}

// A local match starts with the countdown banner and ends on the result dialog: no amounts, the victory
// banner, and "_Lobby" 40 s later.
TEST_F(LGameControllerTest, ALocalMatchCountsDownAtItsStartAndReturnsFromItsResultAfterFortySeconds) {
  LGameController& match =
      Open(Table(GameType::LOCAL, 2, PinColor::red), {Record("u1", 0), Record("u12", 2)});
  ASSERT_NE(match.GameStartPanel.Get(), nullptr);
  EXPECT_TRUE(match.GameStartPanel.Get()->Owner().ActiveInHierarchy()) << "the start counts down";
  harness.Seconds(4.8);
  EXPECT_FALSE(match.GameStartPanel.Get()->Owner().ActiveInHierarchy()) << "gone after about 4.7 s";

  LWinningDataModel first;
  first.UserId = "u1";
  first.Name = "Player";
  first.Rank = 1;
  // A copy of the first entry, so the two differ just in user and rank.
  LWinningDataModel second = first;
  second.UserId = "u12";
  second.Rank = 2;
  match.SetWinner({first, second});
  harness.Frames(2);
  GameWinDialogController& dialog = *match.GameWinDialog.Get();
  ASSERT_TRUE(dialog.Owner().ActiveInHierarchy());
  // The own user has rank 1, so the banner takes the place of the winning status picture, which
  // must stay hidden.
  EXPECT_TRUE(dialog.WinLosePanel.Get()->Owner().ActiveInHierarchy()) << "the victory banner";
  EXPECT_FALSE(dialog.ImgWinningStatus.Get()->Owner().ActiveInHierarchy());
  ASSERT_EQ(dialog.ShownItems().size(), 2u);
  // A free table still lists its players, but each amount is left as empty text.
  EXPECT_EQ(dialog.ShownItems()[0]->txtWinAmount.Get()->text, "");
  // Stops a second short of the return, and the next wait carries the clock past it, so both a
  // return that is too early and one that never comes are caught.
  harness.Seconds(GameWinDialogController::kFreeReturn - 1);
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_GAME);
  harness.Seconds(1.5);
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_LOBBY);
}

}  // namespace
}  // namespace ludo
