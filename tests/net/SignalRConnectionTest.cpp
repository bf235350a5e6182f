// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/testing/EventRecorder.h"
#include "net/SignalRConnection.h"
#include "net/quillet/Constant.h"
#include "tests/net/HubFixture.h"

namespace ludo::testing {
namespace {

using engine::testing::EventRecorder;

// Drives SignalRConnection against a fake hub whose states are set by hand, with the network
// switched through reachable_ and time moved by harness_, so reconnect and network timers run
// without a server. A test makes a client, changes the hub's state or the network, lets frames
// pass and then reads the hub's counters, the log and the two lists kept here. Those lists are
// filled by subscriptions to static events, so they hear whichever client the test makes and grow
// until a test clears them. Hub() stands for the newest connection, which matters where a test
// makes several. Many checks depend on elapsed time, so adding or dropping a frame can shift what
// is due.
class SignalRConnectionTest : public HubTest {
 protected:
  // Reads the scene clock, in seconds, which is the same time that Frames and Seconds move
  // forward.
  double Now() { return harness_.App().Clock().Time(); }

  // The times at which InternetStateChange was raised, and with what.
  struct Heard {
    double time;
    InternetState state;
  };
  // Declared before the subscription that writes to it, so it is constructed first and destroyed
  // last.
  std::vector<Heard> heard_;
  engine::Subscription internet_ =
      SignalRConnection::InternetStateChange.Subscribe([this](InternetState state) {
        heard_.push_back({Now(), state});
      });

  // ConnectionStateChanged, with the connection it named.
  struct StateChange {
    // Not owned, and kept only so that its address can be compared with the hub's.
    const engine::hub::HubConnection* connection;
    ConnectionState oldState;
    ConnectionState newState;
  };
  std::vector<StateChange> states_;
  engine::Subscription stateChanges_ = SignalRConnection::ConnectionStateChanged.Subscribe(
      [this](const engine::hub::HubConnection& connection, ConnectionState oldState,
             ConnectionState newState) {
        // The event hands over a reference; storing its address keeps identity without copying the
        // connection.
        states_.push_back({&connection, oldState, newState});
      });
};

TEST_F(SignalRConnectionTest, TheHubUrlIsTheAddressBetweenHttpAndTheDoubleSlashPath) {
  const struct {
    std::string_view address;
    bool IsAllowHttp;
    std::string_view url;
  } cases[] = {
      {"127.0.0.1:5081", true, "http://127.0.0.1:5081//signalr"},
      {"127.0.0.1:5081", false, "127.0.0.1:5081//signalr"},
      {"  games.example:80 \n", true, "http://games.example:80//signalr"},
      // An address that brings its own scheme keeps it.
      {"https://games.example", true, "https://games.example//signalr"},
  };
  for (const auto& c : cases) {
    SignalRConnection& client = MakeClient(c.address, c.IsAllowHttp);
    EXPECT_EQ(client.GetServerAddress(), c.url) << c.address;
    EXPECT_EQ(hubs_.Made().back().url, c.url);
    EXPECT_EQ(hubs_.Made().back().hub, "Event");
    EXPECT_EQ(client.ConnectionState(), ConnectionState::Initial) << "made, not opened";
    EXPECT_EQ(Hub().OpenCount(), 0);
  }
}

TEST_F(SignalRConnectionTest, EnablingCopiesTheTrimmedSettingsIntoTheLibrary) {
  engine::Object& object = engine::Object::Create("Client");
  // The object stays inactive while the fields are filled, so that SetActive(true) is the step
  // that copies them, with their final values.
  object.SetActive(false);
  auto& client = object.AddComponent<SignalRConnection>();
  client.serverAddress = " 127.0.0.1:5081 ";
  client.APIBaseURL = " http://api/ ";
  // The line break here and the tab below must be trimmed off, or they would become part of the
  // keys that messages are enciphered with.
  client.APIKey = std::string(kApiKey) + "\n";
  client.GameServerKey = "\t" + std::string(kGameServerKey);
  client.BrandName = " Pelmora ";
  object.SetActive(true);
  EXPECT_EQ(Quillet::Constant::BaseURL(), "http://api/");
  EXPECT_EQ(Quillet::Constant::APIKey(), kApiKey);
  EXPECT_EQ(Quillet::Constant::GameServerKey(), kGameServerKey);
  EXPECT_EQ(Quillet::Constant::BrandName(), "Pelmora");
  // The accessor gives the trimmed address, although the field was set with blanks on both sides.
  EXPECT_EQ(client.ServerAddress(), "127.0.0.1:5081");
  ExpectNoSecretInLog({kApiKey, kGameServerKey});
}

TEST_F(SignalRConnectionTest, IsAliveOnAConnectedConnectionAnswersBeforeReturningAndSendsNothing) {
  SignalRConnection& client = MakeClient();
  Hub().SetState(ConnectionState::Connected);
  int connected = 0;
  // The callback runs inside the call when the hub is already Connected. The empty second argument
  // is the failure callback, which is not needed here.
  client.IsAlive([&connected] { ++connected; }, {});
  EXPECT_EQ(connected, 1);
  // Two more frames show that the callback was not also left waiting for a later run.
  harness_.Frames(2);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(Hub().OpenCount() + Hub().ReconnectCount() + Hub().CloseCount(), 0);
  EXPECT_TRUE(Hub().Invocations().empty());
}

TEST_F(SignalRConnectionTest, IsAliveOpensAClosedConnectionAndReconnectsOneComingUp) {
  const struct {
    // The state IsAlive finds, followed by how often one call should open or reconnect the hub in
    // that state.
    ConnectionState state;
    int opens;
    int reconnects;
  } cases[] = {
      {ConnectionState::Closed, 1, 0},       {ConnectionState::Initial, 0, 1},
      {ConnectionState::Negotiating, 0, 1},  {ConnectionState::Connecting, 0, 1},
      {ConnectionState::Reconnecting, 0, 1},
  };
  for (const auto& c : cases) {
    SignalRConnection& client = MakeClient();
    // A fresh client is already Initial, so that row needs no state change.
    if (c.state != ConnectionState::Initial) {
      Hub().SetState(c.state);
    }
    int first = 0;
    int last = 0;
    // Neither call changes the state, so each asks the hub again: the Closed row ends with 2 opens
    // and 0 reconnects, the others with 0 and 2. There is a single slot for the success callback,
    // so the second call replaces the first one's.
    client.IsAlive([&first] { ++first; }, {});
    client.IsAlive([&last] { ++last; }, {});
    EXPECT_EQ(Hub().OpenCount(), 2 * c.opens) << engine::hub::ToString(c.state);
    EXPECT_EQ(Hub().ReconnectCount(), 2 * c.reconnects) << engine::hub::ToString(c.state);
    // The first Connected runs the waiting callback and empties the slot. Going through Closed to
    // Connected again proves that it does not run twice.
    Hub().SetState(ConnectionState::Connected);
    Hub().SetState(ConnectionState::Closed);
    Hub().SetState(ConnectionState::Connected);
    EXPECT_EQ(first, 0) << "the second caller took the slot";
    EXPECT_EQ(last, 1) << "once";
  }
}

TEST_F(SignalRConnectionTest, WithoutAnAddressConnectFailsAtOnceAndOnce) {
  // Two blanks trim to nothing, which counts as having no address.
  SignalRConnection& client = MakeClient("  ");
  std::vector<std::string> failures;
  client.Connect([] { ADD_FAILURE() << "no address, no connection"; },
                 [&failures](std::string_view message) { failures.emplace_back(message); });
  // The text is compared letter for letter, spelling included, so changing the message in the
  // client breaks this test.
  EXPECT_EQ(failures, std::vector<std::string>{"Invelid server address!"});
  // From Initial the call takes the reconnect path, which does not report the missing address, so
  // the list stays at one entry.
  client.IsAlive({}, [&failures](std::string_view message) { failures.emplace_back(message); });
  EXPECT_EQ(failures.size(), 1u) << "Initial: IsAlive asks the client to reconnect";
  // From Closed the call takes the opening path instead, which does report it, and still the hub
  // is never asked to open.
  Hub().SetState(ConnectionState::Closed);
  client.IsAlive({}, [&failures](std::string_view message) { failures.emplace_back(message); });
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_EQ(Hub().OpenCount(), 0);
}

TEST_F(SignalRConnectionTest, DisconnectCallsBackOnceWhenTheConnectionIsClosed) {
  SignalRConnection& client = MakeClient();
  Hub().SetState(ConnectionState::Closed);
  int disconnected = 0;
  // Nothing is left to close, so the callback runs inside the call and the hub gets no Close.
  client.Disconnect([&disconnected] { ++disconnected; });
  EXPECT_EQ(disconnected, 1) << "before returning";
  EXPECT_EQ(Hub().CloseCount(), 0);

  Hub().SetState(ConnectionState::Connected);
  // Now the hub has to close first: Close is counted at once, but the callback waits until the
  // closed state arrives in the next frame.
  client.Disconnect([&disconnected] { ++disconnected; });
  EXPECT_EQ(disconnected, 1);
  EXPECT_EQ(Hub().CloseCount(), 1);
  harness_.Frames(1);
  EXPECT_EQ(disconnected, 2);
  // A second trip through Closed would run the callback again if the slot had not been emptied.
  Hub().SetState(ConnectionState::Connected);
  Hub().SetState(ConnectionState::Closed);
  EXPECT_EQ(disconnected, 2) << "the slot ran once";
  EXPECT_TRUE(client.IsDisconnected());
}

TEST_F(SignalRConnectionTest, ANetworkGoneTwelveSecondsIsHeardEveryFiveSecondsAndOnceOnReturn) {
  MakeClient();
  // One frame with the network present comes first, so that the loss is a change and not the
  // starting state.
  harness_.Frames(1);
  reachable_ = false;
  const double lost = Now();
  harness_.Seconds(12);
  reachable_ = true;
  harness_.Frames(1);
  // Without the stop on return, further losses would be raised at 15.5 and 20.5 seconds; these 11
  // seconds reach 23, so they would show up as extra entries.
  harness_.Seconds(11);
  ASSERT_EQ(heard_.size(), 4u);
  // Seconds after the loss: the first notice comes after half a second, then one every five. The
  // next would be due at 15.5, but the network is back at 12, so three losses and one return make
  // the four entries.
  const double expected[] = {0.5, 5.5, 10.5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(heard_[i].state, InternetState::Disconnect);
    // The watch sees the loss at the next frame.
    EXPECT_NEAR(heard_[i].time - lost, expected[i], 2.0 / 60) << i;
  }
  EXPECT_EQ(heard_[3].state, InternetState::Connect);
  EXPECT_NEAR(heard_[3].time - lost, 12, 2.0 / 60);
}

TEST_F(SignalRConnectionTest, AClosedConnectionIsRetriedAfterOneSecondThenEveryFive) {
  SignalRConnection& client = MakeClient();
  EventRecorder<> reconnected(SignalRConnection::ReconnectedToServer);
  Hub().SetState(ConnectionState::Connected);
  Hub().SetState(ConnectionState::Closed);
  EXPECT_TRUE(client.IsInvoking(SignalRConnection::kOnCloseReconnect));
  // The waits are placed just around each due time. Counted from the close, they end at 0.95,
  // 1.05, 5.95, 6.05 and 11.05 seconds, so the opens due at 1, 6 and 11 are each caught by one
  // step.
  harness_.Seconds(0.95);
  EXPECT_EQ(Hub().OpenCount(), 0);
  harness_.Seconds(0.1);
  EXPECT_EQ(Hub().OpenCount(), 1);
  harness_.Seconds(4.9);
  EXPECT_EQ(Hub().OpenCount(), 1);
  harness_.Seconds(0.1);
  EXPECT_EQ(Hub().OpenCount(), 2);
  harness_.Seconds(5);
  EXPECT_EQ(Hub().OpenCount(), 3);

  // This time the server answers: the timer ends with the first state that is not Closed.
  Hub().SetOpenScript({ConnectionState::Connecting, ConnectionState::Connected});
  harness_.Seconds(5);
  EXPECT_EQ(Hub().OpenCount(), 4);
  EXPECT_EQ(client.ConnectionState(), ConnectionState::Connected);
  EXPECT_FALSE(client.IsInvoking(SignalRConnection::kOnCloseReconnect));
  // The recorder has listened since before the first Connected, so this one covers both that
  // connect and the retried one.
  EXPECT_EQ(reconnected.Count(), 1u);
  harness_.Seconds(10);
  EXPECT_EQ(Hub().OpenCount(), 4);
  // One line for each run of the timer, at 1, 6, 11 and 16 seconds; the ten quiet seconds after
  // the connect add none.
  EXPECT_EQ(LogLinesWith("###############################OnCloseReconnect"), 4);
}

TEST_F(SignalRConnectionTest, NoRetryWhileTheNetworkIsAwayTheFirstRunAfterItReturnsReconnects) {
  MakeClient();
  reachable_ = false;
  // The loss must be noticed before the hub closes, so that the retry timer starts with the
  // network already away.
  harness_.Frames(1);
  Hub().SetState(ConnectionState::Closed);
  // Covers the runs due at 1 and 6 seconds, and both pass without opening.
  harness_.Seconds(7);
  EXPECT_EQ(Hub().OpenCount(), 0);
  reachable_ = true;
  // The timer was not cancelled by the loss: its run at 11 seconds finds the network back and
  // opens the hub.
  harness_.Seconds(5);
  EXPECT_EQ(Hub().OpenCount(), 1);
}

TEST_F(SignalRConnectionTest, OfflineModeClosesAndThenNeitherRetriesNorRaises) {
  SignalRConnection& client = MakeClient();
  Hub().SetState(ConnectionState::Connected);
  // Drops the change to Connected, so that whatever is in the list afterwards came from going
  // offline.
  states_.clear();
  client.SetIsOfflineMode(true);
  EXPECT_TRUE(client.IsOfflineMode());
  EXPECT_EQ(Hub().CloseCount(), 1);
  reachable_ = false;
  // Long enough for several retries and network notices, had either still been active. The state
  // does become Closed, yet the event for it is held back.
  harness_.Seconds(20);
  EXPECT_EQ(client.ConnectionState(), ConnectionState::Closed);
  EXPECT_TRUE(states_.empty());
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(Hub().OpenCount(), 0);

  // Off again: only the flag; the connection stays closed until someone connects.
  reachable_ = true;
  client.SetIsOfflineMode(false);
  harness_.Seconds(10);
  EXPECT_EQ(Hub().OpenCount(), 0);
  EXPECT_TRUE(heard_.empty()) << "the network never went while the watch looked";
}

TEST_F(SignalRConnectionTest, TheNetworkToastTimerRaisesNothingOnceOfflineModeIsOn) {
  SignalRConnection& client = MakeClient();
  reachable_ = false;
  // Passes the half-second mark, so the first notice is out and the repeating timer is running
  // when offline mode is switched on.
  harness_.Seconds(1);
  ASSERT_EQ(heard_.size(), 1u);
  client.SetIsOfflineMode(true);
  // Reaches 12 seconds after the loss and so covers the repeats due at 5.5 and 10.5.
  harness_.Seconds(11);
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(SignalRConnectionTest, StateChangesAreRaisedWithTheConnectionAndBothStates) {
  SignalRConnection& client = MakeClient();
  EventRecorder<> reconnected(SignalRConnection::ReconnectedToServer);
  Hub().SetState(ConnectionState::Connecting);
  Hub().SetState(ConnectionState::Connected);
  ASSERT_EQ(states_.size(), 2u);
  // Compares addresses: listeners get the hub's own connection, not a copy.
  EXPECT_EQ(states_.back().connection, static_cast<const engine::hub::HubConnection*>(&Hub()));
  EXPECT_EQ(states_.back().oldState, ConnectionState::Connecting);
  EXPECT_EQ(states_.back().newState, ConnectionState::Connected);
  // The hub's own Reconnected is passed on through the static event. The count is one in total,
  // although the connection also became Connected above.
  Hub().Reconnected.Raise();
  EXPECT_EQ(reconnected.Count(), 1u);
  EXPECT_FALSE(client.IsDisconnected());
}

TEST_F(SignalRConnectionTest, SwitchServerMakesTheNewConnectionAndIsDefaultGoesBackToTheConfiguredOne) {
  SignalRConnection& client = MakeClient();
  Hub().SetState(ConnectionState::Connected);
  int initialised = 0;
  // The hub is connected, so the old connection has to close before the new one is made and the
  // callback runs, one frame later.
  client.SwitchServer(
      "10.0.0.9:6000", [&initialised] { ++initialised; }, false);
  EXPECT_EQ(initialised, 0) << "waits for the close";
  harness_.Frames(1);
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(client.GetServerAddress(), "http://10.0.0.9:6000//signalr");
  EXPECT_EQ(client.ConnectionState(), ConnectionState::Initial) << "not opened";
  // Handlers belong to a connection, so the nine must be bound again on the new one.
  EXPECT_EQ(Hub().HandlerCount(), 9u);

  // With true as the last argument the given address is not used: port 7000 appears nowhere and
  // the configured URL comes back. This connection was never opened, so there is no close to wait
  // for.
  client.SwitchServer(
      "10.0.0.9:7000", [&initialised] { ++initialised; }, true);
  EXPECT_EQ(initialised, 2) << "never opened: closed at once";
  EXPECT_EQ(client.GetServerAddress(), kHubUrl);
  // The first connection, the one for port 6000 and the configured one again.
  ASSERT_EQ(hubs_.Made().size(), 3u);
  harness_.Frames(2);
}

TEST_F(SignalRConnectionTest, ResetAttechEventsUnbindsEveryHandler) {
  SignalRConnection& client = MakeClient();
  // Checked before the reset as well, so that the zeros below prove an unbinding and not a client
  // that never bound anything.
  EXPECT_EQ(Hub().HandlerCount(), 9u);
  EXPECT_EQ(Hub().StateChanged.SubscriberCount(), 1u);
  client.ResetAttechEvents();
  EXPECT_EQ(Hub().HandlerCount(), 0u);
  for (const auto count : {Hub().Connected.SubscriberCount(), Hub().Closed.SubscriberCount(),
                           Hub().Error.SubscriberCount(), Hub().Reconnecting.SubscriberCount(),
                           Hub().Reconnected.SubscriberCount(), Hub().StateChanged.SubscriberCount()}) {
    EXPECT_EQ(count, 0u);
  }
}

TEST_F(SignalRConnectionTest, TheHandlersLeftToTheManagerLogInsteadOfFailing) {
  MakeClient();
  Hub().Reconnecting.Raise();
  ServerCalls("OnRoomJoined", R"({"Msg":"ok","LobbyId":"L","RoomId":"R"})");
  ServerCalls("OnLeaveRoom", R"({"Msg":"ok","LobbyId":"L","RoomId":"R"})");
  // The calls from the server are handled in a frame, so the log is read only after one has
  // passed.
  harness_.Frames(1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "OnReconnecting is not implemented"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "OnRoomJoined is not implemented"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "OnLeaveRoom is not implemented"));
  // The plain message is logged too, which shows that it was deciphered although the handler does
  // nothing with it.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "OnLeaveRoom:::\n{\"Msg\":\"ok\""));
}

TEST_F(SignalRConnectionTest, SetServerAddressStoresAndLogsWithoutRemaking) {
  SignalRConnection& client = MakeClient();
  client.SetServerAddress("10.1.1.1:1");
  EXPECT_EQ(client.ServerAddress(), "10.1.1.1:1");
  // GetServerAddress keeps giving the URL that the current connection was made with; only the
  // stored address has changed.
  EXPECT_EQ(client.GetServerAddress(), kHubUrl);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "ServerAddress::::10.1.1.1:1"));
}

}  // namespace
}  // namespace ludo::testing
