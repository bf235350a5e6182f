// SPDX-License-Identifier: MIT
// The hub's match scripts: what a room's clients receive after they join and announce themselves, steps
// that wait for a client's event, random joins told to fail, scripts refused for their mistakes, and the
// demo fixtures' scripts, whose records the client must be able to read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "engine/json/Codec.h"
#include "match/MatchEventModels.h"
#include "net/HubModels.h"
#include "tests/tools/standin/RecordShape.h"
#include "tests/tools/standin/WireClient.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {
namespace {

using engine::json::Json;
using ::testing::HasSubstr;

// Runs a StandInProcess and talks to it over two paths: WireClients act as the players'
// connections, while the calls on server_ set scripts and read the hub's state back. The helpers
// take a client's calls one after another, so a test has to read records in the order they are
// sent; one left unread turns up in the next check.
class MatchScriptTest : public ::testing::Test {
 protected:
  // The tests call this themselves instead of sharing a SetUp, because one of them has to write
  // its fixtures file first. An empty path leaves the fixtures option empty.
  void StartServer(std::string fixturesFile = {}) {
    LaunchOptions options;
    options.connectionTimeout = 5;
    options.fixturesFile = std::move(fixturesFile);
    ASSERT_TRUE(server_.Start(options));
  }

  // A connected client of that user.
  WireClient& Client(const std::string& userId) {
    // Each client lives on the heap, so the reference handed out stays good when a later call
    // makes the vector grow. A test can therefore hold a host and a guest side by side.
    clients_.push_back(std::make_unique<WireClient>(server_));
    WireClient& client = *clients_.back();
    // EXPECT and not ASSERT here: gtest's fatal assertions need a function that returns void, and
    // this one returns the client.
    EXPECT_TRUE(client.Open());
    ludo::Actor actor;
    actor.UserId = userId;
    client.Invoke("ConnectUser", engine::json::ToJson(actor));
    // Takes the connect reply off the client's queue, so the next call a test reads belongs to
    // what the test itself did.
    const std::optional<WireClient::Call> connected = client.NextCall();
    EXPECT_TRUE(connected && connected->method == "OnConnectUser");
    return client;
  }

  // Joins (Method "1" by name, "2" at random) and gives the reply's method and room.
  // With `profile`, the player properties carry it as the client does.
  static std::pair<std::string, ludo::RoomInfo> Join(
      WireClient& client, const std::string& method, const std::string& room = {},
      const std::optional<ludo::UserProfileModel>& profile = {}, int maxPlayers = 4) {
    // The seat limit travels inside roomOptions, which is sent as JSON text within the JSON
    // arguments. The player properties are text as well, so the profile is written out to a string
    // before it goes into the map.
    ludo::RoomOptions options;
    options.MaxPlayers = maxPlayers;
    if (profile) {
      options.PlayerProperties =
          std::map<std::string, std::string>{{"profile", engine::json::Write(*profile)},
                                             {"HudData", R"({"GWon":"12"})"},
                                             {"IsNewJoiner", "True"}};
    }
    // Without a name roomName is sent as null, not as an empty string; that is how a random join
    // goes out.
    client.Invoke("JoinRoom", {{"Method", method},
                               {"lobby", "Stake10"},
                               {"roomName", room.empty() ? Json() : Json(room)},
                               {"Plugin", "LudoPlugin"},
                               {"IsPublicRoom", "True"},
                               {"roomOptions", engine::json::Write(options)}});
    const std::optional<WireClient::Call> call = client.NextCall();
    // Silence becomes the method "(none)" with an empty room, so the caller's comparison fails
    // with a readable value instead of reading an empty optional.
    if (!call) {
      return {"(none)", {}};
    }
    return {call->method, engine::json::FromJson<ludo::RoomInfo>(call->record)};
  }

  // Sends a game event in the envelope the hub expects: the event code goes as decimal text in
  // Method, so 16 is sent as "16", and the room and lobby ids come from the join's reply. A test
  // can aim at another room by changing the RoomId of a copy.
  static void SendEvent(WireClient& client, const ludo::RoomInfo& room, int code, const Json& data) {
    ludo::BaseDataModel event;
    event.Type = ludo::RequestType::EVENT;
    event.RoomId = room.RoomId;
    event.LobbyId = room.LobbyId;
    event.Method = std::to_string(code);
    event.Data = data;
    ASSERT_TRUE(client.Invoke("OnRequestEvent", engine::json::ToJson(event)));
  }

  // The next EventResponse's envelope; Method "(none)" when there is none.
  static ludo::BaseDataModel NextEvent(WireClient& client) {
    // A call other than EventResponse is used up too, and its name is put in Method. A failed
    // comparison then shows what came instead, say "OnRoomJoined" where "4" was due.
    const std::optional<WireClient::Call> call = client.NextCall();
    if (!call || call->method != "EventResponse") {
      ludo::BaseDataModel none;
      none.Method = call ? call->method : "(none)";
      return none;
    }
    return engine::json::FromJson<ludo::BaseDataModel>(call->record);
  }

  // The step the room's script will run next; -1 when none runs there.
  int MatchStep(const std::string& roomId) {
    // Steps are counted from 0, unlike in the refusal messages, which count from 1. When Matches()
    // gives nothing, the empty defaults leave the loop without a pass and the result is -1 as
    // well.
    for (const Json& match : server_.Matches().value_or(Json::object()).value("matches", Json::array())) {
      if (match["RoomId"] == roomId) {
        return match["step"].get<int>();
      }
    }
    return -1;
  }

  // Declared before clients_, so it is destroyed after them: the connections go first, then the
  // process they are connected to.
  StandInProcess server_;
  std::vector<std::unique_ptr<WireClient>> clients_;
};

// Uses the script the hub has by default, with no StartMatch. The host's single event 1 sets it
// off for the whole room, which is why both members are read in the same loop and only the host
// sends.
TEST_F(MatchScriptTest, AfterEventOneEveryMemberGetsTableSeatsPlayersAndStartInOrder) {
  StartServer();
  WireClient& host = Client("u-1");
  WireClient& guest = Client("u-2");
  // The host joins without a profile and the guest with one, so the players' record below covers
  // both ways of naming a member.
  const auto [created, room] = Join(host, "1", "table-a");
  ASSERT_EQ(created, "OnRoomJoined");
  ludo::UserProfileModel asha;
  asha.UserId = "u-2";
  asha.UName = "Asha";
  asha.PPic = "http://pics/asha.png";
  asha.Coins = 75;
  ASSERT_EQ(Join(guest, "1", "table-a", asha).first, "OnRoomJoined");

  SendEvent(host, room, 1, {{"UserId", "u-1"}});
  for (WireClient* client : {&host, &guest}) {
    const bool isHost = client == &host;
    std::vector<ludo::BaseDataModel> events;
    // Four records are read before anything is asserted. If one is missing, the list of methods
    // shows where, for example "2", "3", "5", "(none)".
    for (int i = 0; i < 4; ++i) {
      events.push_back(NextEvent(*client));
    }
    std::vector<std::string> methods;
    for (const ludo::BaseDataModel& event : events) {
      methods.push_back(engine::json::AsString(event.Method));
      EXPECT_EQ(event.Type, ludo::RequestType::EVENT);
      EXPECT_EQ(event.RoomId, room.RoomId);
      EXPECT_EQ(event.LobbyId, "Stake10");
    }
    // Fatal, because the lines below decode events[0], [1] and [2] as the table, the seats and the
    // players; in another order they would be read as the wrong models.
    ASSERT_THAT(methods, ::testing::ElementsAre("2", "3", "5", "106"));

    const auto table = engine::json::FromJson<ludo::TableInfoModel>(events[0].Data);
    EXPECT_EQ(table.RoomName, "table-a");
    EXPECT_EQ(table.RoomId, room.RoomId);
    EXPECT_EQ(table.MaxPlayer, 4);
    // Each member sees its own seat's colour.
    EXPECT_EQ(table.pinColor, isHost ? ludo::PinColor::red : ludo::PinColor::green);

    // Seats are numbered in the order of joining: the host has 0 and the guest 1.
    EXPECT_EQ(events[1].Data, Json::parse(R"([{"Pos":0},{"Pos":1}])"));

    const auto players = engine::json::FromJson<std::vector<ludo::LPlayerData>>(events[2].Data);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].UserId, "u-1");
    EXPECT_EQ(players[1].UserId, "u-2");
    // Without a profile in its join a member is named by its seat.
    EXPECT_EQ(players[0].Name, "Player 1");
    EXPECT_EQ(players[1].Pos, 1);
    EXPECT_EQ(players[1].Name, "Asha");
    EXPECT_EQ(players[1].PicUrl, "http://pics/asha.png");
    EXPECT_EQ(players[1].Coins, 75);
    // HudData is handed on as the text the client sent, not unpacked into the record.
    EXPECT_EQ(players[1].HudData, R"({"GWon":"12"})");
    EXPECT_EQ(players[1].state, ludo::PlayerState::ACTIVE);
    EXPECT_EQ(players[1].PawnData.size(), 4u);
  }
  // Polled rather than read once, since the records arrive on the clients' connections and the
  // step is asked for by a separate call to the server. A script that has run out is no longer
  // listed, hence -1.
  EXPECT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == -1; }));
  // The client's events are recorded as before.
  const std::optional<ReceivedCall> received = server_.WaitForReceived("OnRequestEvent");
  ASSERT_TRUE(received);
  EXPECT_EQ(received->json["Method"], "1");
}

// Three scripts run one after another in the same room, each started by StartMatch once the one
// before has ended. They cover an event that comes during the wait, just before it, and several
// steps ahead of it.
TEST_F(MatchScriptTest, AWaitForStepWaitsForThatEventOfTheRoom) {
  StartServer();
  // An empty name turns the default script off. Without this the room could run that script and
  // mix its records with those checked here.
  ASSERT_TRUE(server_.SetDefaultMatchScript(""));
  ASSERT_TRUE(server_.SetMatchScript("focus", Json::parse(R"([
      {"send": 4, "data": {"MsgType": "Flash", "Msg": "Waiting for players"}},
      {"waitFor": 16},
      {"delayMs": 20},
      {"send": 116}])")));
  WireClient& client = Client("u-1");
  const auto [created, room] = Join(client, "1", "table-b");
  ASSERT_EQ(created, "OnRoomJoined");
  // Nothing runs after the join alone, so what follows comes from the StartMatch below.
  EXPECT_EQ(MatchStep(*room.RoomId), -1);
  ASSERT_TRUE(server_.StartMatch("Stake10", *room.RoomId, "focus"));

  const ludo::BaseDataModel flash = NextEvent(client);
  EXPECT_EQ(flash.Method, "4");
  EXPECT_EQ(flash.Data, Json({{"MsgType", "Flash"}, {"Msg", "Waiting for players"}}));
  // Index 1 is the wait for 16: the send at index 0 is done and the script stands still.
  ASSERT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == 1; }));

  // Another event, or this one for another room, does not move it on.
  SendEvent(client, room, 8, Json::object());
  // A copy that keeps the lobby and differs only in RoomId, so the room is the one thing that can
  // make the hub ignore this 16.
  ludo::RoomInfo elsewhere = room;
  elsewhere.RoomId = "room-99";
  SendEvent(client, elsewhere, 16, Json::object());
  EXPECT_EQ(MatchStep(*room.RoomId), 1);

  SendEvent(client, room, 16, Json::object());
  const ludo::BaseDataModel answer = NextEvent(client);
  EXPECT_EQ(answer.Method, "116");
  EXPECT_EQ(answer.RoomId, room.RoomId);
  // A send step without "data" still carries an empty object, not null.
  EXPECT_EQ(answer.Data, Json::object());
  EXPECT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == -1; }));

  // An event that comes while the step before the wait is still due counts once.
  ASSERT_TRUE(server_.SetMatchScript(
      "early",
      Json::parse(R"([{"delayMs": 500}, {"waitFor": 16}, {"send": 4, "data": {}}, {"send": 116}])")));
  // The script's first step is a delay of 500 ms, which leaves time for the event to arrive and
  // for the step to be read before the wait is due.
  ASSERT_TRUE(server_.StartMatch("Stake10", *room.RoomId, "early"));
  SendEvent(client, room, 16, Json::object());
  // Index 0 is the delay, 1 the wait and 2 the send of event 4. Reading 2 before "4" has arrived
  // shows that the early 16 has already used up the wait.
  EXPECT_EQ(MatchStep(*room.RoomId), 2);
  EXPECT_EQ(NextEvent(client).Method, "4");
  EXPECT_EQ(NextEvent(client).Method, "116");
  EXPECT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == -1; }));

  // A player may act before the script reaches the wait (a pawn tapped before the roll's echo): the
  // earlier event counts for the later wait, once.
  ASSERT_TRUE(server_.SetMatchScript(
      "ahead", Json::parse(R"([{"send": 4, "data": {}}, {"waitFor": 8}, {"send": 108, "data": {}},
                                {"waitFor": 9}, {"send": 109, "data": {}}, {"waitFor": 9}, {"send": 116}])")));
  // By index: 0 sends 4, 1 waits for 8, 2 sends 108, 3 waits for 9, 4 sends 109, 5 waits for 9 and
  // 6 sends 116. The 8 and the 9 are sent back to back, so the 9 may come before the wait at 3 is
  // reached.
  ASSERT_TRUE(server_.StartMatch("Stake10", *room.RoomId, "ahead"));
  EXPECT_EQ(NextEvent(client).Method, "4");
  SendEvent(client, room, 8, Json::object());
  SendEvent(client, room, 9, Json::object());
  EXPECT_EQ(NextEvent(client).Method, "108");
  EXPECT_EQ(NextEvent(client).Method, "109");
  // One 9 was sent and the wait at index 3 took it, so the script must stop at 5. If an early
  // event were kept after use, this wait would fall through and 116 would come without the second
  // 9.
  EXPECT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == 5; })) << "the second wait for 9 waits";
  SendEvent(client, room, 9, Json::object());
  EXPECT_EQ(NextEvent(client).Method, "116");
}

// A room the server opens for a round (a tournament's) is joined by its ids and runs its script from the
// first player's event 1; an id that is open already, or an unknown script, is refused.
TEST_F(MatchScriptTest, AnOpenedRoomIsJoinedByItsIdsAndRunsItsScript) {
  // The script is registered before the room is opened, since OpenRoom refuses a name it does not
  // know, as the third call here shows.
  StartServer();
  ASSERT_TRUE(server_.SetMatchScript(
      "round", Json::parse(R"([{"waitFor": 1}, {"send": 28, "data": {"MoveLeft": 20}}])")));
  ASSERT_TRUE(server_.OpenRoom("TOURNAMENT", "round-1", "round")) << server_.LastControlError();
  EXPECT_FALSE(server_.OpenRoom("TOURNAMENT", "round-1", "round"));
  EXPECT_EQ(server_.LastControlError(), "the room round-1 of the lobby TOURNAMENT is open already");
  EXPECT_FALSE(server_.OpenRoom("TOURNAMENT", "round-2", "none"));
  EXPECT_EQ(server_.LastControlError(), "no match script is named \"none\"");

  WireClient& client = Client("u-1");
  // Built by hand because Join sends a lobby and a room name, while this way of joining, Method
  // "3", goes by LobbyId and RoomId.
  client.Invoke("JoinRoom", {{"Method", "3"}, {"LobbyId", "TOURNAMENT"}, {"RoomId", "round-1"}});
  const std::optional<WireClient::Call> joined = client.NextCall();
  ASSERT_TRUE(joined && joined->method == "OnRoomJoined");
  const auto room = engine::json::FromJson<ludo::RoomInfo>(joined->record);
  EXPECT_EQ(engine::json::AsString(room.RoomId), "round-1");
  // This event satisfies the script's opening wait for 1; the send of 28 comes after it.
  SendEvent(client, room, 1, Json::object());
  const ludo::BaseDataModel moves = NextEvent(client);
  EXPECT_EQ(moves.Method, "28");
  EXPECT_EQ(moves.Data, Json({{"MoveLeft", 20}}));
}

TEST_F(MatchScriptTest, AFailingRandomJoinFailsOnceThenTheNextSucceeds) {
  const std::string file = ::testing::TempDir() + "match-script-fixtures.json";
  // The stream is a temporary, so it is closed, and its text written out, at the end of this
  // statement, before the server is started on the file.
  std::ofstream(file) << R"({"failRandomJoins": 1, "defaultMatchScript": "",
                            "matchScripts": {"hello": [{"send": 4}]}})";
  // The order matters: the first pass starts the server from the file and the second goes on with
  // that same server. By then the one failure from the fixtures is spent, so the control call has
  // to ask for another.
  for (const bool fromFixtures : {true, false}) {
    SCOPED_TRACE(fromFixtures ? "fixture flag" : "control call");
    if (fromFixtures) {
      StartServer(file);
    } else {
      ASSERT_TRUE(server_.FailRandomJoins(1));
    }
    WireClient& client = Client(fromFixtures ? "u-1" : "u-2");
    // A refused join still carries a record, which decodes as a RoomInfo holding just the reason
    // looked at here, Msg.
    const auto [failed, none] = Join(client, "2");
    EXPECT_EQ(failed, "OnRoomJoinFailed");
    EXPECT_EQ(none.Msg, "No room available");
    EXPECT_EQ(Join(client, "2").first, "OnRoomJoined");
  }
  const Json state = server_.Matches().value_or(Json());
  // Both failures have been used up: the count went from 1 to 0 in each pass.
  EXPECT_EQ(state["failRandomJoins"], 0);
  EXPECT_EQ(state["default"], "");
  // The fixtures add to the built-in "standard" script and do not replace it.
  EXPECT_EQ(state["scripts"], Json::array({"standard", "hello"}));
  // Two joins succeeded, yet no match is listed, because the fixtures set the default script to an
  // empty name.
  EXPECT_EQ(state["matches"], Json::array());
}

// The cases are well-formed JSON, so what is tested is the reading of the steps. One bad step
// refuses the whole script: in the third case step 1 is good and step 2 is the one named.
TEST_F(MatchScriptTest, ABadScriptIsRefusedWithWhy) {
  StartServer();
  struct Case {
    const char* steps;
    const char* why;
  };
  for (const Case& c : {
           Case{R"({"send": 2})", "a non-empty list of steps"},
           Case{R"([])", "a non-empty list of steps"},
           Case{R"([{"send": 2}, {"sned": 3}])", "step 2 has an unknown member \"sned\""},
           Case{R"([{"send": 2, "waitFor": 1}])", "step 1 wants exactly one of"},
           Case{R"([{"send": "2"}])", "step 1 wants \"send\" as an event code"},
           Case{R"([{"waitFor": 0}])", "step 1 wants \"waitFor\" as an event code"},
           Case{R"([{"delayMs": -5}])", "step 1 wants \"delayMs\" as a whole number"},
           Case{R"([{"waitFor": 1, "data": {}}])", "step 1 has \"data\" without \"send\""},
           Case{R"([{"whenever": 20}])", "step 1 wants exactly one of"},
           Case{R"([{"whenever": 20, "waitFor": 1}])", "step 1 has \"whenever\" without \"send\""},
           Case{R"([{"whenever": "20", "send": 120}])", "step 1 wants \"whenever\" as an event code"},
       }) {
    SCOPED_TRACE(c.steps);
    EXPECT_FALSE(server_.SetMatchScript("bad", Json::parse(c.steps)));
    // Two separate checks: the first for the part of the message that names the script, the second
    // for the reason, which differs from case to case.
    EXPECT_THAT(server_.LastControlError(), HasSubstr("the match script bad is refused"));
    EXPECT_THAT(server_.LastControlError(), HasSubstr(c.why));
  }
  // A refused script is not kept under its name, so it cannot be made the default afterwards.
  EXPECT_FALSE(server_.SetDefaultMatchScript("bad"));
  EXPECT_EQ(server_.LastControlError(), "no match script is named \"bad\"");
  // "standard" is a script the hub knows, so this refusal is about the room: no client has joined
  // one here.
  EXPECT_FALSE(server_.StartMatch("Stake10", "room-1", "standard"));
  EXPECT_EQ(server_.LastControlError(), "no room room-1 in the lobby Stake10");

  // A fixtures file with a bad script does not start.
  const std::string file = ::testing::TempDir() + "bad-match-script-fixtures.json";
  std::ofstream(file) << R"({"matchScripts": {"broken": [{"delayMs": "soon"}]}})";
  // A second process, because server_ is already running with good fixtures.
  StandInProcess refused;
  LaunchOptions options;
  options.fixturesFile = file;
  EXPECT_FALSE(refused.Start(options));
}

// Event 131's data: a list of whole numbers.
std::string IndexList(const Json& data) {
  // Gives an empty string for good data and a reason otherwise, as the Shape functions do, so it
  // fits into the same table. The test for empty is needed because all_of is true for an empty
  // list.
  if (!data.is_array() || data.empty() ||
      !std::all_of(data.begin(), data.end(), [](const Json& index) { return index.is_number_integer(); })) {
    return "not a list of indexes: " + engine::json::Dump(data);
  }
  return {};
}

// Reads the scripts from the fixtures file itself, not from the server. Tests use this to look up
// at which index a script waits, so those indexes need no upkeep when the demo script gains a
// step. A file without "matchScripts" gives an empty object.
Json DemoMatchScripts() {
  std::ifstream file(DEMO_FIXTURES);
  return Json::parse(file, nullptr, false).value("matchScripts", Json::object());
}

// Empty when every number that names a seat, pawn, cell, dice or rank anywhere in `data` is in its range.
// With `listIndexes` an "Index" is a place in a Turbo number list, which has no range of its own.
std::string OutOfRange(const Json& data, bool listIndexes = false) {
  // Both ends are included. Position and FromPos may be -1, the place of a pawn that has not
  // entered yet, while ToPos starts at 0 because a move ends on the board.
  static const std::map<std::string, std::pair<int, int>> kRanges{
      {"Pos", {0, 3}},    {"Index", {0, 3}}, {"Position", {-1, 56}}, {"FromPos", {-1, 56}},
      {"ToPos", {0, 56}}, {"Rank", {1, 4}},  {"DiceNumber", {1, 6}}, {"TurnSkiped", {1, 3}},
  };
  // Ends the recursion: a plain value has no members, and its own range was checked one level up,
  // where its name is known.
  if (!data.is_structured()) {
    return {};
  }
  for (const auto& [name, value] : data.items()) {
    // Pointing at end() means "no rule for this name", so a list index such as 12 passes while the
    // other names are still checked.
    const auto range = listIndexes && name == "Index" ? kRanges.end() : kRanges.find(name);
    // items() names an array's entries by their place, so the rule is applied to object members
    // alone. The type is tested before the bounds: a "3" sent as text is reported, not compared.
    if (range != kRanges.end() && data.is_object() &&
        (!value.is_number_integer() || value < range->second.first || value > range->second.second)) {
      return name + " " + engine::json::Dump(value);
    }
    // Goes down depth first and stops at the first wrong value. For {"PawnData":[{"Position":57}]}
    // it passes through the list and the pawn and gives "Position 57".
    if (std::string wrong = OutOfRange(value, listIndexes); !wrong.empty()) {
      return wrong;
    }
  }
  return {};
}

// Checks the script data without playing it: the server shows that the scripts load, and the
// file's own steps are then held against the client's models, the ranges and the seats.
TEST_F(MatchScriptTest, TheDemoScriptsLoadAndSendRecordsOfTheirEventsForTheSeatedPlayers) {
  StartServer();
  const Json scripts = DemoMatchScripts();
  // Looked up by name, because the loop further down checks whatever the file holds and would not
  // notice a script that has gone.
  for (const char* name : {"classic-two", "classic-rejoin", "wait-online", "wait-private", "classic-timer",
                           "tournament", "turbo", "private-host", "classic-social", "flash-messages"}) {
    EXPECT_TRUE(scripts.contains(name)) << name;
  }
  const Json state = server_.Matches().value_or(Json());
  EXPECT_EQ(state["default"], "standard");
  // Maps an event code to a function that returns an empty string when the data has the shape of
  // the client's record. Codes may share a model, as 19 and 120 do.
  const std::map<int, std::string (*)(const Json&)> kShapes{
      {3, Shape<ludo::PlayerPositionModel>},
      {4, Shape<ludo::MsgModel>},
      {5, Shape<ludo::LPlayerData>},
      {7, Shape<ludo::LTurnModel>},
      {12, Shape<ludo::TurnSkipDataModel>},
      {13, Shape<ludo::LWinningDataModel>},
      {14, Shape<ludo::PawnSelectenTimeDataModel>},
      {15, Shape<ludo::PrivateGameDataModel>},
      {19, Shape<ludo::ReadyDataModel>},
      {22, Shape<ludo::HandIdDataModel>},
      {23, Shape<ludo::SyncGameDataModel>},
      {108, Shape<ludo::DiceRollData>},
      {109, Shape<ludo::PawnClickData>},
      {2, Shape<ludo::TableInfoModel>},
      {26, Shape<ludo::GameTimerModel>},
      {28, Shape<ludo::MoveLeftDataModel>},
      {31, Shape<ludo::PlayerPointsDataModel>},
      {33, Shape<ludo::TournyTopPlayerInfo>},
      {34, Shape<ludo::TournyGameEndData>},
      {29, Shape<ludo::DiceNumbersDataModel>},
      {30, Shape<ludo::TurboTurnDataModel>},
      {131, IndexList},
      {120, Shape<ludo::ReadyDataModel>},
  };
  for (const auto& [name, steps] : scripts.items()) {
    // The stand-in started, so it read every script.
    EXPECT_THAT(state["scripts"], ::testing::Contains(name));
    // The seats of event 5 by user: every later record names one of them, at its seat.
    std::map<std::string, int> seats;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(name + " step " + std::to_string(i + 1));
      const Json& step = steps[i];
      // Steps without data have nothing to check here. The whenever steps are left out too; their
      // answers are tested by playing them.
      if (!step.contains("data") || step.contains("whenever")) {
        continue;
      }
      // A step with "data" must also have "send", or the script would have been refused, so the
      // code can be read without a test.
      const int code = step["send"].get<int>();
      const auto shape = kShapes.find(code);
      // Fatal, since the next line uses the entry. A demo script that sends data with a new event
      // code needs a row in kShapes first.
      ASSERT_NE(shape, kShapes.end()) << "no record known for event " << code;
      EXPECT_EQ(shape->second(step["data"]), "");
      // The Turbo list's indexes are no pawns.
      EXPECT_EQ(OutOfRange(step["data"], code == 29 || code == 30), "");
      // An event's data may be one record or a list of them. A single one is wrapped in a list so
      // that the same loop serves both.
      for (const Json& record : step["data"].is_array() ? step["data"] : Json::array({step["data"]})) {
        if (!record.is_object()) {
          continue;  // event 131's indexes
        }
        const std::string user = record.value("UserId", "");
        if (code == 5) {
          // Event 5 may come more than once as players take their seats, and each adds to the map.
          // The map starts empty for each script, so a user seated in one script does not count in
          // the next.
          seats[user] = record["Pos"].get<int>();
        } else if (!user.empty()) {
          ASSERT_TRUE(seats.contains(user)) << record;
          // A record without "Pos" falls back to the user's own seat and passes; one that has it
          // must name that seat.
          EXPECT_EQ(record.value("Pos", seats[user]), seats[user]) << record;
        }
      }
    }
  }
}

// Plays one whole game as user 1001. The client sends four events, 1, 8, 9 and 8, one for each of
// the script's waits; the other player's moves come from the script.
TEST_F(MatchScriptTest, ClassicTwoPlaysTheDemoAccountsGameToItsResult) {
  StartServer();
  ASSERT_TRUE(server_.SetDefaultMatchScript("classic-two"));
  // Where the script waits for the client.
  std::vector<int> waits;
  const Json steps = DemoMatchScripts()["classic-two"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].contains("waitFor")) {
      waits.push_back(static_cast<int>(i));
    }
  }
  // Fatal, because waits[1] to waits[3] are used below. waits[0] is the one that event 1 ends.
  ASSERT_EQ(waits.size(), 4u);
  WireClient& client = Client("1001");
  const auto [created, room] = Join(client, "1", "classic-room", std::nullopt, 2);
  ASSERT_EQ(created, "OnRoomJoined");
  // Reads exactly `count` events. A missing one gives "(none)" in the list instead of cutting it
  // short, so the comparison shows at which place the game went wrong.
  const auto methods = [&client](int count) {
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) {
      result.push_back(engine::json::AsString(NextEvent(client).Method));
    }
    return result;
  };

  SendEvent(client, room, 1, {{"UserId", "1001"}});
  EXPECT_THAT(methods(6), ::testing::ElementsAre("2", "3", "5", "106", "7", "7"));
  // Holding the step against the wait's index shows that the script really stops for the roll and
  // does not run on by itself.
  ASSERT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == waits[1]; }));
  SendEvent(client, room, 8, {{"DiceNumber", 6}});
  EXPECT_THAT(methods(2), ::testing::ElementsAre("108", "14"));
  ASSERT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == waits[2]; }));
  SendEvent(client, room, 9, {{"Index", 0}, {"DiceNumber", 6}});
  const ludo::BaseDataModel entry = NextEvent(client);
  ASSERT_EQ(entry.Method, "109");
  // Place 0 is where a pawn stands once it has entered the board.
  EXPECT_EQ(engine::json::FromJson<ludo::PawnClickData>(entry.Data).ToPos, 0);
  EXPECT_THAT(methods(2), ::testing::ElementsAre("7", "7"));
  ASSERT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == waits[3]; }));
  SendEvent(client, room, 8, {{"DiceNumber", 4}});
  // After this roll there are no more waits: the script plays on through the other player's turns
  // up to the result without anything from the client.
  EXPECT_THAT(methods(8), ::testing::ElementsAre("108", "109", "7", "108", "12", "7", "108", "109"));

  const ludo::BaseDataModel result = NextEvent(client);
  ASSERT_EQ(result.Method, "13");
  const auto ranks = engine::json::FromJson<std::vector<ludo::LWinningDataModel>>(result.Data);
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_EQ(ranks[0].UserId, "1001");
  EXPECT_EQ(ranks[0].Rank, 1);
  EXPECT_EQ(ranks[1].UserId, "2002");
  EXPECT_EQ(ranks[1].Rank, 2);
  EXPECT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == -1; }));
}

// Two members are needed to show who gets what: an answer to an event goes to its sender, while an
// ordinary send step goes to both.
TEST_F(MatchScriptTest, WheneverAnswersEachOfThatEventToItsSenderAndKeepsTheMatchGoing) {
  StartServer();
  ASSERT_TRUE(server_.SetDefaultMatchScript(""));
  ASSERT_TRUE(server_.SetMatchScript("ready", Json::parse(R"([
      {"whenever": 20, "send": 120},
      {"whenever": 10, "send": 110, "data": {"Note": "bye"}},
      {"waitFor": 20},
      {"send": 4, "data": {"MsgType": "Flash", "Msg": "first ready"}}])")));
  WireClient& client = Client("u-1");
  WireClient& other = Client("u-2");
  const auto [created, room] = Join(client, "1", "private-a");
  ASSERT_EQ(created, "OnRoomJoined");
  ASSERT_EQ(Join(other, "1", "private-a").first, "OnRoomJoined");
  ASSERT_TRUE(server_.StartMatch("Stake10", *room.RoomId, "ready"));
  // The whenever steps at index 0 and 1 do not hold the script up; it comes to rest at index 2,
  // the wait for 20.
  ASSERT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == 2; }));

  struct Case {
    Json data;
    std::string method;
    Json answer;
  };
  // A whenever step without data answers 20 with the sender's UserId and IsReady turned into a
  // boolean: the text "True" gives true, while "False" and "yes" give false. A step with data
  // sends that data instead, as 110 does.
  const std::vector<Case> cases{
      // The first 20 is answered and also ends the wait for it.
      {{{"UserId", "u-1"}, {"IsReady", "True"}}, "120", {{"UserId", "u-1"}, {"IsReady", true}}},
      {{{"UserId", "u-1"}, {"IsReady", "False"}}, "120", {{"UserId", "u-1"}, {"IsReady", false}}},
      {{{"UserId", "u-1"}, {"IsReady", "yes"}}, "120", {{"UserId", "u-1"}, {"IsReady", false}}},
      {{{"UserId", "u-1"}}, "110", {{"Note", "bye"}}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].data.dump());
    // The event to send is worked out from the answer expected: 10 for "110", and 20 for the
    // others.
    SendEvent(client, room, cases[i].method == "110" ? 10 : 20, cases[i].data);
    const ludo::BaseDataModel answer = NextEvent(client);
    EXPECT_EQ(answer.Method, cases[i].method);
    EXPECT_EQ(answer.RoomId, room.RoomId);
    EXPECT_EQ(answer.Data, cases[i].answer);
    // The first 20 does two things, in this order: it is answered with 120, then it ends the wait
    // so that 4 goes out. That 4 is the first record the other client sees, so the 120 did not
    // reach it.
    if (i == 0) {
      EXPECT_EQ(NextEvent(client).Method, "4");
      EXPECT_EQ(NextEvent(other).Method, "4");
    }
  }
  // The answers went to the sender alone; the script ran out of steps and still answers.
  EXPECT_EQ(MatchStep(*room.RoomId), 4);
  // Had the later answers also gone to this client, they would be next in its queue and the check
  // for u-2 below would fail.
  SendEvent(other, room, 20, {{"UserId", "u-2"}, {"IsReady", "True"}});
  const ludo::BaseDataModel answer = NextEvent(other);
  EXPECT_EQ(answer.Method, "120");
  EXPECT_EQ(answer.Data, Json({{"UserId", "u-2"}, {"IsReady", true}}));
}

// Both scripts seat 1001 first and 2002 later, but they end differently: wait-online goes on into
// a game, while wait-private stays in the room and answers the client's ready and leave events.
TEST_F(MatchScriptTest, TheWaitScriptsSeatPlayersOneByOneAndAnswerReadyAndLeave) {
  StartServer();
  const auto players = [](const ludo::BaseDataModel& event) {
    std::vector<std::string> users;
    for (const ludo::LPlayerData& player :
         engine::json::FromJson<std::vector<ludo::LPlayerData>>(event.Data)) {
      users.push_back(engine::json::AsString(player.UserId));
    }
    return users;
  };
  for (const char* script : {"wait-online", "wait-private"}) {
    SCOPED_TRACE(script);
    const bool isPrivate = std::string(script) == "wait-private";
    // Set before the join, so that the new room gets this script. The script's name serves as the
    // room's name too, which keeps the two passes in separate rooms.
    ASSERT_TRUE(server_.SetDefaultMatchScript(script));
    WireClient& client = Client("1001");
    const auto [created, room] = Join(client, "1", script, std::nullopt, 2);
    ASSERT_EQ(created, "OnRoomJoined");
    SendEvent(client, room, 1, {{"UserId", "1001"}});
    std::vector<ludo::BaseDataModel> events;
    // The counts match the lists checked below: six records up to the ready states for the private
    // room, eight up to the first turn for the online one.
    for (int i = 0; i < (isPrivate ? 6 : 8); ++i) {
      events.push_back(NextEvent(client));
    }
    std::vector<std::string> methods;
    for (const ludo::BaseDataModel& event : events) {
      methods.push_back(engine::json::AsString(event.Method));
    }
    if (isPrivate) {
      ASSERT_THAT(methods, ::testing::ElementsAre("2", "3", "5", "15", "5", "19"));
      EXPECT_THAT(players(events[2]), ::testing::ElementsAre("1001"));
      // The second event 5 carries the full list again, not just the newcomer.
      EXPECT_THAT(players(events[4]), ::testing::ElementsAre("1001", "2002"));
      const auto info = engine::json::FromJson<ludo::PrivateGameDataModel>(events[3].Data);
      EXPECT_LE(engine::json::AsString(info.RoomCode).size(), 10u);
      EXPECT_GT(info.ActionTime, 0);
      const auto ready = engine::json::FromJson<std::vector<ludo::ReadyDataModel>>(events[5].Data);
      ASSERT_EQ(ready.size(), 2u);
      EXPECT_EQ(ready[0].UserId, "1001");
      EXPECT_FALSE(ready[0].IsReady);
      // Three in a row, because an answer must not be used up by the first. The client sends the
      // flag as text and gets it back as a boolean.
      for (const char* isReady : {"True", "False", "True"}) {
        SendEvent(client, room, 20, {{"UserId", "1001"}, {"IsReady", isReady}});
        const ludo::BaseDataModel answer = NextEvent(client);
        EXPECT_EQ(answer.Method, "120");
        EXPECT_EQ(engine::json::FromJson<ludo::ReadyDataModel>(answer.Data).IsReady,
                  std::string(isReady) == "True");
      }
      SendEvent(client, room, 10, {{"UserId", "1001"}});
      EXPECT_EQ(NextEvent(client).Method, "110");
    } else {
      ASSERT_THAT(methods, ::testing::ElementsAre("2", "3", "15", "5", "5", "106", "7", "7"));
      EXPECT_GT(engine::json::FromJson<ludo::PrivateGameDataModel>(events[2].Data).ActionTime, 0);
      EXPECT_THAT(players(events[3]), ::testing::ElementsAre("1001"));
      EXPECT_THAT(players(events[4]), ::testing::ElementsAre("1001", "2002"));
    }
  }
}

// The same user plays over two connections. The first starts the game and the second takes over in
// the middle of it, asks for the board twice and finishes the game.
TEST_F(MatchScriptTest, ClassicRejoinAnswersEventSixteenWithTheBoardAndTheTurnTwiceThenEnds) {
  StartServer();
  ASSERT_TRUE(server_.SetDefaultMatchScript("classic-rejoin"));
  const Json steps = DemoMatchScripts()["classic-rejoin"];
  std::vector<int> focusWaits;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Steps without "waitFor" give 0, which is no valid event code, so they cannot be taken for a
    // wait for 16.
    if (steps[i].value("waitFor", 0) == 16) {
      focusWaits.push_back(static_cast<int>(i));
    }
  }
  ASSERT_EQ(focusWaits.size(), 2u);
  WireClient& first = Client("1001");
  const auto [created, room] = Join(first, "1", "rejoin-room", std::nullopt, 2);
  ASSERT_EQ(created, "OnRoomJoined");
  // Takes the client as an argument, because the records are read from the first connection up to
  // the takeover and from the second after it.
  const auto methods = [](WireClient& client, int count) {
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) {
      result.push_back(engine::json::AsString(NextEvent(client).Method));
    }
    return result;
  };
  // Where event 23 puts each seat's pawns, by user.
  const auto pawns = [](const ludo::BaseDataModel& sync) {
    // The places stay in the order of the record, so the comparison also covers which pawn moved,
    // not just how many.
    std::map<std::string, std::vector<int>> board;
    for (const ludo::SyncGameDataModel& seat :
         engine::json::FromJson<std::vector<ludo::SyncGameDataModel>>(sync.Data)) {
      for (const ludo::LPawnDataModel& pawn : seat.PawnData) {
        board[engine::json::AsString(seat.UserId)].push_back(pawn.Position);
      }
    }
    return board;
  };
  using Board = std::map<std::string, std::vector<int>>;

  SendEvent(first, room, 1, {{"UserId", "1001"}});
  EXPECT_THAT(methods(first, 6), ::testing::ElementsAre("2", "3", "5", "106", "7", "7"));
  SendEvent(first, room, 8, {{"DiceNumber", "6"}});
  EXPECT_THAT(methods(first, 2), ::testing::ElementsAre("108", "14"));
  // The first connection has rolled but not chosen a pawn when the script stops here, so the
  // choice is still owed when the second one arrives.
  ASSERT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == focusWaits[0]; }));

  // A new connection of the same user takes the seat over and asks for the board: the pawn choice is
  // open again, for a joiner.
  WireClient& second = Client("1001");
  second.Invoke("ReJoinRoom", {{"LobbyId", *room.LobbyId}, {"RoomId", *room.RoomId}});
  // Takes the reply to the rejoin off the queue; otherwise NextEvent would give that instead of
  // 116.
  ASSERT_TRUE(second.NextCall());
  SendEvent(second, room, 16, {{"UserId", "1001"}});
  EXPECT_EQ(NextEvent(second).Method, "116");
  const ludo::BaseDataModel sync = NextEvent(second);
  ASSERT_EQ(sync.Method, "23");
  EXPECT_EQ(pawns(sync), (Board{{"1001", {-1, -1, -1, -1}}, {"2002", {-1, -1, -1, -1}}}));
  const ludo::BaseDataModel choice = NextEvent(second);
  ASSERT_EQ(choice.Method, "14");
  // The first connection has had a 14 already. This one is sent again for the client that came
  // back, and the flag marks it so.
  EXPECT_TRUE(engine::json::FromJson<ludo::PawnSelectenTimeDataModel>(choice.Data).IsJoiner);

  // The game goes on from where the first connection left it: this answers the 6 that the first
  // one rolled.
  SendEvent(second, room, 9, {{"Index", "0"}, {"DiceNumber", "6"}});
  EXPECT_THAT(methods(second, 3), ::testing::ElementsAre("109", "7", "7"));
  ASSERT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == focusWaits[1]; }));
  // The same connection comes back: the board with the entered pawn, and the turn again.
  SendEvent(second, room, 16, {{"UserId", "1001"}});
  EXPECT_EQ(NextEvent(second).Method, "116");
  EXPECT_EQ(pawns(NextEvent(second)), (Board{{"1001", {0, -1, -1, -1}}, {"2002", {-1, -1, -1, -1}}}));
  const ludo::BaseDataModel turn = NextEvent(second);
  ASSERT_EQ(turn.Method, "7");
  // The turn sent again must carry the dice of the roll still to come, the 4 that is sent below.
  EXPECT_EQ(engine::json::FromJson<ludo::LTurnModel>(turn.Data).DiceNumber, 4);
  EXPECT_EQ(NextEvent(second).Method, "7");

  SendEvent(second, room, 8, {{"DiceNumber", "4"}});
  // These are the records that end the classic-two game, down to the result, so the interruptions
  // have not changed how it goes on.
  EXPECT_THAT(methods(second, 9),
              ::testing::ElementsAre("108", "109", "7", "108", "12", "7", "108", "109", "13"));
  EXPECT_TRUE(WaitUntil([&] { return MatchStep(*room.RoomId) == -1; }));
  // The first connection lost its seat at the takeover.
  EXPECT_EQ(server_.Rooms().value_or(Json())["rooms"][0]["members"], Json::array({second.Id()}));
}

}  // namespace
}  // namespace standin::testing
