// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "net/ServerManager.h"
#include "net/quillet/Constant.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo::testing {
namespace {

// Drives the manager through its connection life: configuration, connecting, a lost network,
// offline mode, held sends, server switches, and the routing of incoming envelopes. Tests move the
// hub by hand with SetState or let SetOpenScript decide how the next opens end, and run the
// manager's timers with Frames and Seconds. Results are read from the shared dialogs, the toast
// lines in the log, the messages sent and the callback counts. Settings must be changed before
// Start, because the splash screen builds the manager from them. A switch makes a new hub, so
// Hub() is asked again after it.
constexpr std::string_view kDisconnected = "Disconnected from server!";
constexpr std::string_view kNoInternet = "Please check internet connection!";
constexpr std::string_view kSwitchFailed = "ConnectUser failed on GameServer!";

// ConnectionStateChanged as heard.
class StateChanges {
 public:
  std::size_t Count() const { return count_; }

 private:
  std::size_t count_ = 0;
  // Declared after count_, so the counter is ready before the handler can run. The handler keeps a
  // pointer to this object, so the object must stay where it was made.
  engine::Subscription subscription_ = SignalRConnection::ConnectionStateChanged.Subscribe(
      [this](const engine::hub::HubConnection&, ConnectionState, ConnectionState) { ++count_; });
};

TEST_F(ServerManagerTest, TheBuilderConfiguresTheManagerFromTheSettingsOnce) {
  // Changed before Start, as the screen builder passes settings_ to the manager when the screen
  // loads.
  settings_.IsAllowHttp = false;
  settings_.APIBaseURL = " http://api.example/ ";
  ServerManager& manager = Start();
  EXPECT_EQ(manager.GetServerAddress(), "127.0.0.1:5081//signalr");
  // The manager keeps the URL as written, spaces included, while the shared constant below holds
  // it trimmed.
  EXPECT_EQ(manager.APIBaseURL, " http://api.example/ ");
  EXPECT_EQ(Quillet::Constant::BaseURL(), "http://api.example/");
  EXPECT_EQ(Quillet::Constant::GameServerKey(), kGameServerKey);
  EXPECT_EQ(manager.TournamentAPIURL, kTournamentUrl);
  // A second build returns the manager that exists and makes no second hub, so calling the builder
  // again does no harm to a live connection.
  EXPECT_EQ(&BuildServerManager(TestSettings()), &manager);
  EXPECT_EQ(hubs_.Made().size(), 1u);
}

TEST_F(ServerManagerTest, ConnectWithANetworkShowsTheLoaderAndOpens) {
  ServerManager& manager = Start();
  int connected = 0;
  manager.Connect([&connected] { ++connected; }, {});
  EXPECT_TRUE(LoaderShows("Connecting"));
  EXPECT_EQ(Hub().OpenCount(), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info,
                            "ServerManager::Connect::State::Initial::Address::" + std::string(kHubUrl)));
  Hub().SetState(ConnectionState::Connected);
  // The callback waits for the Connected state; opening alone does not call it.
  EXPECT_EQ(connected, 1);

  harness_.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_EQ(ServerManager::Instance.Get(), &manager) << "kept across screen loads";
  EXPECT_EQ(Hub().State(), ConnectionState::Connected);
}

TEST_F(ServerManagerTest, WithoutANetworkTheTipsDialogOffersReconnectWithTheSameCallbacks) {
  ServerManager& manager = Start();
  // Set before Connect, which looks at the network first and does not open the hub without one.
  reachable_ = false;
  int connected = 0;
  manager.Connect([&connected] { ++connected; }, {});
  EXPECT_EQ(Hub().OpenCount(), 0);
  harness_.Frames(1);
  ASSERT_TRUE(harness_.IsActive("SharedDialogs/InfoDialog"));
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtTitle"), "Tips");
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/TxtMessage"), kNoInternet);
  EXPECT_EQ(harness_.TextOf("SharedDialogs/InfoDialog/MainPanel/BtnAction"), "Reconnect");
  // Time alone does not open the hub here; the player has to press the button.
  harness_.Seconds(1);
  EXPECT_EQ(Hub().OpenCount(), 0);
  EXPECT_EQ(connected, 0);

  reachable_ = true;
  harness_.Frames(1);
  // Takes the loader down first, so that the one found after the tap was shown by the new attempt.
  HideLoader();
  harness_.Tap("SharedDialogs/InfoDialog/MainPanel/BtnAction");
  EXPECT_EQ(Hub().OpenCount(), 1);
  EXPECT_TRUE(LoaderShows("Connecting"));
  Hub().SetState(ConnectionState::Connected);
  // The callback given to the first Connect is called, although the attempt that succeeded was
  // started by the button.
  EXPECT_EQ(connected, 1);
}

TEST_F(ServerManagerTest, TheCloseToastShowsOnceAfterEachConnect) {
  Start();
  // Each open the reconnect timer makes from here on goes to Connecting and then Closed, that is,
  // it fails.
  Hub().SetOpenScript({ConnectionState::Connecting, ConnectionState::Closed});
  // A first attempt that fails at start counts as a close after the start.
  Hub().SetState(ConnectionState::Connecting);
  Hub().SetState(ConnectionState::Closed);
  EXPECT_EQ(Toasts(kDisconnected), 1);
  // Long enough for at least three retries, each ending in a close that must not add a toast.
  harness_.Seconds(12);
  EXPECT_GE(Hub().OpenCount(), 3) << "the reconnect timer kept trying";
  EXPECT_EQ(Toasts(kDisconnected), 1) << "the attempts' closes show nothing";

  // Lets the next retry succeed. Being connected arms the toast again, so the close that follows
  // brings the count from 1 to 2.
  Hub().SetOpenScript({ConnectionState::Connecting, ConnectionState::Connected});
  harness_.Seconds(5);
  ASSERT_EQ(Hub().State(), ConnectionState::Connected);
  Hub().SetState(ConnectionState::Closed);
  EXPECT_EQ(Toasts(kDisconnected), 2);
}

TEST_F(ServerManagerTest, AStateOtherThanConnectedShowsTheConnectingLoaderUntilTheConnectionIsBack) {
  Start();
  StateChanges states;
  // Hidden first, so that a loader seen below comes from the state change and not from the start.
  HideLoader();
  Hub().SetState(ConnectionState::Connecting);
  EXPECT_TRUE(LoaderShows("Connecting"));
  // The change is also passed on to subscribers, once for the one state set.
  EXPECT_EQ(states.Count(), 1u);
  Hub().SetState(ConnectionState::Connected);
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "ServerManager::State Changed Connecting -> Connected"));

  // A reconnect, and a loader that whoever hears the state shows stays.
  const engine::Subscription showsItsOwn = SignalRConnection::ConnectionStateChanged.Subscribe(
      [](const engine::hub::HubConnection&, ConnectionState, ConnectionState state) {
        if (state == ConnectionState::Connected) {
          ApplicationDialogManager::Instance.Get()->ShowLoader("Synchronizing game data");
        }
      });
  Hub().SetState(ConnectionState::Reconnecting);
  EXPECT_TRUE(LoaderShows("Connecting"));
  Hub().SetState(ConnectionState::Connected);
  // The manager must be done with its own loader before subscribers hear of the state; if it hid
  // the loader afterwards, the one just shown here would go too.
  EXPECT_TRUE(LoaderShows("Synchronizing game data"));
}

TEST_F(ServerManagerTest, TheNetworkWatchShowsTheLoaderAndAToastEveryFiveSeconds) {
  Start();
  reachable_ = false;
  harness_.Seconds(1);
  // The first toast comes within a second of the loss and the next within five more, so six
  // seconds without a network give two.
  EXPECT_EQ(Toasts(kNoInternet), 1);
  EXPECT_TRUE(LoaderShows("Connecting"));
  harness_.Seconds(5);
  EXPECT_EQ(Toasts(kNoInternet), 2);
  reachable_ = true;
  // Six seconds would be enough for a third toast if the network were still away.
  harness_.Seconds(6);
  EXPECT_EQ(Toasts(kNoInternet), 2);
}

TEST_F(ServerManagerTest, OfflineModeFromTheApplicationClosesQuietly) {
  ServerManager& manager = StartConnected();
  StateChanges states;
  // The loader is hidden first so that the check at the end would catch one shown after going
  // offline.
  HideLoader();
  ApplicationManager::SetOfflineMode(true);
  EXPECT_TRUE(manager.IsOfflineMode());
  EXPECT_EQ(Hub().CloseCount(), 1);
  reachable_ = false;
  // Long enough for both the reconnect timer and the network watch to have acted several times, as
  // they do in the tests above.
  harness_.Seconds(12);
  EXPECT_EQ(Hub().State(), ConnectionState::Closed);
  // The hub did go from Connected to Closed, but in offline mode that change is not passed on to
  // subscribers.
  EXPECT_EQ(states.Count(), 0u);
  EXPECT_EQ(Toasts(kDisconnected) + Toasts(kNoInternet), 0);
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  // Still zero because StartConnected sets the state directly and never opens the hub; a retry
  // would make it one.
  EXPECT_EQ(Hub().OpenCount(), 0);

  ApplicationManager::SetOfflineMode(false);
  EXPECT_FALSE(manager.IsOfflineMode());
}

TEST_F(ServerManagerTest, TheStoredContactDataPointTheApiChannelAtTheTournamentApi) {
  ServerManager& manager = Start();
  EXPECT_EQ(manager.APIBaseURL, kApiUrl);
  // Even an empty object moves the URL. The manager reacts to the store itself, with no frame in
  // between.
  PreferenceManager::SetContactUsData("{}");
  EXPECT_EQ(manager.APIBaseURL, kTournamentUrl);
  manager.RaiseAPI("livetournamentlist", Json{{"UserId", "7"}});
  // The request goes over HTTP, so it is made at once although the hub was never connected.
  ASSERT_EQ(http_.Requests().size(), 1u);
  EXPECT_EQ(http_.Requests()[0].url, kTournamentUrl);
}

TEST_F(ServerManagerTest, EnvelopesGoToTheConsumerOfTheirKind) {
  ServerManager& manager = Start();
  // Events are compared with this room, so it has to be set before the cases run.
  manager.ActiveRoom.LobbyId = "L1";
  manager.ActiveRoom.RoomId = "R1";
  std::vector<std::string> heard;
  manager.AttachRpc(
      [&heard](const BaseDataModel& e) { heard.push_back("rpc:" + engine::json::AsString(e.Method)); });
  manager.AttachEvent(
      [&heard](const BaseDataModel& e) { heard.push_back("event:" + engine::json::AsString(e.Method)); });
  manager.AttachApi(
      [&heard](const BaseDataModel& e) { heard.push_back("api:" + engine::json::AsString(e.Method)); });
  // An event is delivered only when it names the active room: R1 passes, while R2 and a missing
  // room are dropped. Remote calls and API replies ignore the room, and a global envelope reaches
  // none of the three consumers even with R1.
  const struct {
    RequestType type;
    engine::json::Text room;
    std::string_view method;
    std::vector<std::string> expected;
  } cases[] = {
      {RequestType::EVENT, "R1", "109", {"event:109"}},
      {RequestType::EVENT, "R2", "109", {}},
      {RequestType::EVENT, std::nullopt, "109", {}},
      {RequestType::RPC, "R2", "getprofile", {"rpc:getprofile"}},
      {RequestType::RPC, std::nullopt, "getprofile", {"rpc:getprofile"}},
      {RequestType::API, std::nullopt, "livetournamentlist", {"api:livetournamentlist"}},
      {RequestType::GLOBAL, "R1", "200", {}},
  };
  for (const auto& c : cases) {
    heard.clear();
    BaseDataModel envelope;
    envelope.Type = c.type;
    envelope.RoomId = c.room;
    envelope.Method = std::string(c.method);
    SignalRConnection::EventResponse.Raise(envelope);
    EXPECT_EQ(heard, c.expected) << c.method << " " << engine::json::AsString(c.room);
  }
  EXPECT_TRUE(Sent().empty()) << "a global envelope through EventResponse is not answered";

  manager.DetachRpc();
  manager.DetachEvent();
  // The API consumer is taken off by attaching null.
  manager.AttachApi(nullptr);
  heard.clear();
  for (const RequestType type : {RequestType::RPC, RequestType::EVENT, RequestType::API}) {
    BaseDataModel envelope;
    envelope.Type = type;
    // Names the active room, so the event would be delivered if its consumer were still attached.
    envelope.RoomId = "R1";
    SignalRConnection::EventResponse.Raise(envelope);
  }
  EXPECT_TRUE(heard.empty());
}

TEST_F(ServerManagerTest, ARemoteCallConsumerThatFailsDoesNotStopTheNext) {
  ServerManager& manager = Start();
  int calls = 0;
  manager.AttachRpc([&calls](const BaseDataModel&) {
    // Fails on the first call only, so a count of two shows that the consumer stayed attached and
    // that the exception did not get out of Raise.
    if (++calls == 1) {
      throw std::runtime_error("bad reply");
    }
  });
  // Left at its defaults, which route it to the remote call consumer without a type being set.
  BaseDataModel envelope;
  SignalRConnection::EventResponse.Raise(envelope);
  SignalRConnection::EventResponse.Raise(envelope);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Please check the error::bad reply"));
}

TEST_F(ServerManagerTest, ABroadcastNamingAnotherRoomIsDropped) {
  ServerManager& manager = Start();
  manager.ActiveRoom.RoomId = "R1";
  std::vector<std::string> heard;
  manager.AttachPublicBrodcast(
      [&heard](const BroadcastDataModel& b) { heard.push_back(engine::json::AsString(b.Method)); });
  const struct {
    engine::json::Text room;
    bool delivered;
  } cases[] = {{"R1", true}, {"R2", false}, {std::nullopt, true}, {"", true}};
  // Only a different room is refused. A broadcast with no room or an empty one is delivered,
  // whereas an event without a room is dropped.
  for (const auto& c : cases) {
    heard.clear();
    BroadcastDataModel broadcast;
    broadcast.RoomId = c.room;
    broadcast.Method = "ChatMessage";
    SignalRConnection::BrodcastResponse.Raise(broadcast);
    EXPECT_EQ(heard.size(), c.delivered ? 1u : 0u) << engine::json::AsString(c.room);
  }
  manager.DetachEvent();
  heard.clear();
  BroadcastDataModel broadcast;
  broadcast.RoomId = "R1";
  SignalRConnection::BrodcastResponse.Raise(broadcast);
  EXPECT_TRUE(heard.empty()) << "DetachEvent clears the broadcast consumer too";
}

TEST_F(ServerManagerTest, TheScreenQueryIsAnsweredOnTheQueriedRoomWithTheActiveScreen) {
  StartConnected();
  // The screen loaded here is the one the answer must report, "_Lobby".
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  ServerCalls(
      "GlobalEventResponse",
      R"({"Type":"GLOBAL","Method":"200","Data":{"UserId":"7","Pos":2,"AppScreen":null,"LobbyId":"L",)"
      R"("RoomId":"R"}})");
  harness_.Frames(1);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].method, "OnGlobalEvent");
  // The answer repeats the query's data with AppScreen filled in, and takes its own RoomId and
  // LobbyId from that data; no room is active in this test.
  EXPECT_EQ(Sent()[0].json,
            R"({"Type":"GLOBAL","RoomId":"R","LobbyId":"L","Method":"200","Message":null,)"
            R"("Data":{"UserId":"7","Pos":2,"AppScreen":"_Lobby","LobbyId":"L","RoomId":"R"},)"
            R"("Status":false,"ActionCode":0})");
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "OnGlobalEventResponse::[PLAYER_SCREEN]:200:Data::{"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "RaiseGlobalEvent::[200]:{"));
}

TEST_F(ServerManagerTest, GlobalEventsThatAreNotAnsweredAreLoggedOrDropped) {
  StartConnected();
  // An answer needs code 200 together with a lobby id and a room id that are not blank. Code 2001
  // has both ids but is only logged, and a method that is missing, blank or not a number is
  // reported as a problem.
  const struct {
    std::string_view name;
    std::string_view json;
    std::string_view logged;
  } cases[] = {
      {"no room id", R"({"Type":"GLOBAL","Method":"200","Data":{"LobbyId":"L","RoomId":""}})",
       "[PLAYER_SCREEN]"},
      {"blank room id", R"({"Type":"GLOBAL","Method":"200","Data":{"LobbyId":"L","RoomId":"  "}})",
       "[PLAYER_SCREEN]"},
      {"no lobby id", R"({"Type":"GLOBAL","Method":"200","Data":{"RoomId":"R"}})", "[PLAYER_SCREEN]"},
      {"no data", R"({"Type":"GLOBAL","Method":"200"})", "[PLAYER_SCREEN]"},
      {"another code", R"({"Type":"GLOBAL","Method":"2001","Data":{"LobbyId":"L","RoomId":"R"}})",
       "[PLAYER_SCREEN_UPDATE]:2001"},
      {"blank method", R"({"Type":"GLOBAL","Method":" ","Data":{}})",
       "Something went wrong please check RPC response data"},
      {"no method", R"({"Type":"GLOBAL","Data":{}})", "Something went wrong please check RPC response data"},
      {"not a code", R"({"Type":"GLOBAL","Method":"screen","Data":{}})", "is not an event code"},
  };
  for (const auto& c : cases) {
    ServerCalls("GlobalEventResponse", c.json);
    harness_.Frames(1);
    // Sent() is not cleared between the cases, so one unexpected answer would fail the rest as
    // well.
    EXPECT_TRUE(Sent().empty()) << c.name;
    EXPECT_TRUE(log_.All().find(c.logged) != std::string::npos) << c.name;
  }
}

TEST_F(ServerManagerTest, EventNamesForTheLog) {
  EXPECT_EQ(ServerManager::GetEventName(200), "PLAYER_SCREEN");
  EXPECT_EQ(ServerManager::GetEventName(2001), "PLAYER_SCREEN_UPDATE");
  // A code without a name is logged as its number.
  EXPECT_EQ(ServerManager::GetEventName(7), "7");
}

TEST_F(ServerManagerTest, SendsMadeWhileTheConnectionComesUpAllGoOutInOrder) {
  ServerManager& manager = Start();
  int connected = 0;
  // Opens the hub, but its state stays short of Connected until the test sets it, so the three
  // sends below are held.
  manager.Connect([&connected] { ++connected; }, {});
  manager.RaiseEvent("getprofile", Json{{"UserId", "7"}}, 0, RequestType::RPC);
  manager.RaiseEvent("9", Json{{"PawnIndex", "2"}}, 0, RequestType::EVENT);
  manager.LeaveRoom([](const RoomInfo&) {});
  EXPECT_TRUE(Hub().Sent().empty());
  // Both raised events and the leave wait in one queue, which is why their order can be kept
  // across different hub methods.
  EXPECT_EQ(manager.PendingSendCount(), 3u);
  // This one change calls the connect callback and empties the queue, with no frame needed.
  Hub().SetState(ConnectionState::Connected);
  EXPECT_EQ(connected, 1) << "the held sends never take the connect callback's slot";
  ASSERT_EQ(SentMethods(), (std::vector<std::string>{"OnRequestEvent", "OnRequestEvent", "LeaveRoom"}));
  EXPECT_NE(Sent()[0].json.find(R"("Method":"getprofile")"), std::string::npos);
  EXPECT_NE(Sent()[1].json.find(R"("Method":"9")"), std::string::npos);
  EXPECT_EQ(manager.PendingSendCount(), 0u);

  // Null data is accepted, and with the connection up the message does not pass through the queue.
  manager.RaiseEvent("getprofile", Json(), 0, RequestType::RPC);
  EXPECT_EQ(Sent().size(), 4u) << "connected: at once";
}

TEST_F(ServerManagerTest, HeldSendsWaitThroughAFailedAttemptForTheNextConnect) {
  ServerManager& manager = Start();
  manager.RaiseEvent("first", Json(), 0, RequestType::RPC);
  Hub().SetState(ConnectionState::Connecting);
  manager.RaiseEvent("second", Json(), 0, RequestType::RPC);
  // A failed attempt keeps what is held: "first" from before it and "second" from during it are
  // both still there.
  Hub().SetState(ConnectionState::Closed);
  EXPECT_EQ(manager.PendingSendCount(), 2u);
  // Set before the timer fires, so that its first retry succeeds and sends both messages.
  Hub().SetOpenScript({ConnectionState::Connecting, ConnectionState::Connected});
  harness_.Seconds(1.5);  // the reconnect timer
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_NE(Sent()[0].json.find(R"("Method":"first")"), std::string::npos);
  EXPECT_NE(Sent()[1].json.find(R"("Method":"second")"), std::string::npos);
}

TEST_F(ServerManagerTest, OfflineModeDropsTheHeldSends) {
  ServerManager& manager = Start();
  // Two kinds of send, an event and a broadcast, so the warning must count 2.
  manager.RaiseEvent("getprofile", Json(), 0, RequestType::RPC);
  manager.PublicBrodcast("ChatMessage", "hi");
  ApplicationManager::SetOfflineMode(true);
  EXPECT_EQ(manager.PendingSendCount(), 0u);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "2 held sends are dropped"));
  ApplicationManager::SetOfflineMode(false);
  // Connecting after offline mode has ended shows that the sends are gone for good and not just
  // waiting.
  Hub().SetState(ConnectionState::Connected);
  EXPECT_TRUE(Hub().Sent().empty());
}

TEST_F(ServerManagerTest, WithoutAServerAddressASendFailsAtOnce) {
  // Emptied before Start, so the manager is built without an address.
  settings_.ServerAddress = "";
  ServerManager& manager = Start();
  manager.RaiseEvent("getprofile", Json(), 0, RequestType::RPC);
  // Nothing is held, because no connection could ever come up to send it.
  EXPECT_EQ(manager.PendingSendCount(), 0u);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "ServerManager::Failed to connect server"));
  int failed = 0;
  RoomInfo room;
  room.RoomId = "R1";
  // The failure callback runs inside the call and gets no room, even though the request named R1.
  manager.ReJoinRoom(
      room, [](const RoomInfo&) { ADD_FAILURE(); },
      [&failed](const std::optional<RoomInfo>& info) {
        EXPECT_FALSE(info);
        ++failed;
      });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Hub().OpenCount() + Hub().ReconnectCount(), 0);
}

TEST_F(ServerManagerTest, ASwitchConnectsTheUserOnTheNewServerAndBack) {
  // The switch connects the user with the id from the stored profile, "7", which the sent message
  // is checked for.
  StoreProfile();
  ServerManager& manager = StartConnected();
  StateChanges states;
  int switched = 0;
  std::vector<std::string> failures;
  manager.SwitchServer(
      false, "games.example:7000", [&switched] { ++switched; },
      [&failures](std::string_view message) { failures.emplace_back(message); });
  // Set as soon as the call returns; it keeps the closing of the old connection from being treated
  // as a lost one.
  EXPECT_TRUE(manager.IsSwitchingServer);
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Info, "IsDefault::::False  SwitchServer::::games.example:7000"));
  // The new connection is opened within this frame, not inside SwitchServer.
  harness_.Frames(1);
  EXPECT_EQ(Toasts(kDisconnected), 0) << "no close toast during a switch";
  EXPECT_FALSE(manager.IsInvoking(SignalRConnection::kOnCloseReconnect));
  EXPECT_EQ(states.Count(), 0u);
  EXPECT_EQ(manager.GetServerAddress(), "http://games.example:7000//signalr");
  EXPECT_EQ(Hub().OpenCount(), 1);

  Hub().SetState(ConnectionState::Connected);
  // The flag drops once the new server is connected, but the caller is told only after the user
  // connect is answered, so the two must not be taken for the same moment.
  EXPECT_FALSE(manager.IsSwitchingServer);
  EXPECT_TRUE(LoaderShows("Connecting")) << "the switch's caller waits for the user connect";
  ASSERT_EQ(SentMethods(), std::vector<std::string>{"ConnectUser"});
  EXPECT_NE(Sent()[0].json.find(R"("UserId":"7")"), std::string::npos);
  // This reply completes the switch: it calls the success callback that has been waiting since
  // SwitchServer.
  ServerCalls("OnConnectUser", R"({"Msg":"connected","LobbyId":"LB"})");
  harness_.Frames(1);
  EXPECT_EQ(switched, 1);
  EXPECT_TRUE(failures.empty());

  manager.SwitchServer(true, "ignored:1", [&switched] { ++switched; }, {});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "IsDefault::::True  SwitchServer::::127.0.0.1:5081"));
  harness_.Frames(1);
  EXPECT_EQ(manager.GetServerAddress(), kHubUrl);
}

TEST_F(ServerManagerTest, DuringASwitchThatCannotConnectNothingNagsAndNothingRetries) {
  StoreProfile();
  ServerManager& manager = StartConnected();
  StateChanges states;
  manager.SwitchServer(false, "games.example:7000", [] { ADD_FAILURE(); }, {});
  harness_.Frames(1);
  // The new server fails in the way that otherwise brings a toast and starts the reconnect timer.
  Hub().SetState(ConnectionState::Connecting);
  Hub().SetState(ConnectionState::Closed);
  // Takes the network away too, so the watch has a reason to complain during the twelve seconds.
  reachable_ = false;
  harness_.Seconds(12);
  EXPECT_EQ(Toasts(kDisconnected) + Toasts(kNoInternet), 0);
  EXPECT_EQ(states.Count(), 0u);
  EXPECT_FALSE(manager.IsInvoking(SignalRConnection::kOnCloseReconnect));
  // One open is all the switch makes. With no retry and no failure reply the switch is still
  // pending at the end.
  EXPECT_EQ(Hub().OpenCount(), 1);
  EXPECT_TRUE(manager.IsSwitchingServer);
}

TEST_F(ServerManagerTest, AFailedUserConnectOrConnectFailsTheSwitchWithOneMessage) {
  StoreProfile();
  ServerManager& manager = StartConnected();
  std::vector<std::string> failures;
  manager.SwitchServer(
      false, "games.example:7000", [] { ADD_FAILURE(); },
      [&failures](std::string_view message) { failures.emplace_back(message); });
  harness_.Frames(1);
  Hub().SetState(ConnectionState::Connected);
  ServerCalls("OnConnectUserFailed", R"({"Msg":"unknown user"})");
  harness_.Frames(1);
  // The caller gets the manager's fixed message exactly once; the server's own "unknown user" is
  // not passed on.
  EXPECT_EQ(failures, std::vector<std::string>{std::string(kSwitchFailed)});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "::ServerManager::Connect User Failed"));
}

TEST_F(ServerManagerTest, ASwitchToTheConfiguredServerWithoutAnAddressFails) {
  settings_.ServerAddress = "";
  ServerManager& manager = Start();
  std::vector<std::string> failures;
  manager.SwitchServer(
      true, "", [] { ADD_FAILURE(); },
      [&failures](std::string_view message) { failures.emplace_back(message); });
  // No frame is run, so the failure is reported inside the call.
  EXPECT_EQ(failures, std::vector<std::string>{std::string(kSwitchFailed)});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "::ServerManager::Failed to connect server"));
}

TEST_F(ServerManagerTest, AGameServerFromATableIsUsedOnlyAtAnAllowedHost) {
  ServerManager& manager = StartConnected();
  // The host alone decides. Scheme, port and letter case do not count, so "GAMES.example:9000"
  // passes. The whole host must match: "127.0.0.1.evil.example" is refused although it begins with
  // an allowed one, and so is an empty address.
  const struct {
    std::string_view address;
    bool allowed;
  } cases[] = {
      {"evil.example:5081", false},        {"http://evil.example/x", false}, {"", false},
      {"127.0.0.1.evil.example:1", false}, {"GAMES.example:9000", true},     {"http://127.0.0.1:6001", true},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, because every allowed switch adds a hub.
    const std::size_t made = hubs_.Made().size();
    std::vector<std::string> failures;
    manager.SwitchServer(false, std::string(c.address), {},
                         [&failures](std::string_view message) { failures.emplace_back(message); });
    harness_.Frames(1);
    if (c.allowed) {
      EXPECT_EQ(hubs_.Made().size(), made + 1) << c.address;
      EXPECT_TRUE(failures.empty()) << c.address;
      // Completes the connect, so that the next case starts from a connected manager that is not
      // switching.
      Hub().SetState(ConnectionState::Connected);
    } else {
      EXPECT_EQ(hubs_.Made().size(), made) << c.address;
      EXPECT_EQ(failures, std::vector<std::string>{std::string(kSwitchFailed)}) << c.address;
      EXPECT_FALSE(manager.IsSwitchingServer) << c.address;
      // The address is checked before anything is closed, so a refusal leaves the present
      // connection up.
      EXPECT_EQ(Hub().State(), ConnectionState::Connected) << c.address;
    }
  }
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "\"evil.example\" is not an allowed game server"));
}

TEST_F(ServerManagerTest, WithoutAllowedHostsOnlyTheConfiguredServersHostIsAllowed) {
  settings_.AllowedServerHosts.clear();
  ServerManager& manager = StartConnected();
  int refused = 0;
  manager.SwitchServer(false, "games.example:7000", {}, [&refused](std::string_view) { ++refused; });
  EXPECT_EQ(refused, 1);
  // The configured port is 5081, yet 7000 is accepted, since only the host is compared. The count
  // of refusals stays at one.
  manager.SwitchServer(false, "127.0.0.1:7000", {}, [&refused](std::string_view) { ++refused; });
  harness_.Frames(1);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(manager.GetServerAddress(), "http://127.0.0.1:7000//signalr");
}

}  // namespace
}  // namespace ludo::testing
