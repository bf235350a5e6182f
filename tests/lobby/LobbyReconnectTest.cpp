// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "lobby/LobbyHome.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo {
namespace {

// The lobby built on the screen that is up, as its builder does on "_Lobby".
class LobbyReconnectTest : public testing::ServerManagerTest {
 protected:
  // Builder(settings_) returns a callable that takes the app. Calling it directly builds the lobby
  // at once, with no screen registered or loaded in between.
  void BuildLobby() { LobbyHome::Builder(settings_)(harness_.App()); }
};

TEST_F(LobbyReconnectTest, BackFromALocalGameItConnectsTheHubAndThenTheUser) {
  StoreProfile();
  StartConnected();
  ApplicationManager::SetOfflineMode(true);
  harness_.Frames(1);
  ASSERT_NE(Hub().State(), testing::ConnectionState::Connected) << "offline mode leaves the hub";

  BuildLobby();
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
  // The frame gives the reconnect its turn before the hub reports Connected, and the next one
  // handles that state change. The two steps account for the two ConnectUser calls below.
  harness_.Frames(1);
  Hub().SetState(testing::ConnectionState::Connected);
  harness_.Frames(1);
  // The reconnect's own connect and the state change both connect the user.
  ASSERT_EQ(SentMethods(), (std::vector<std::string>{"ConnectUser", "ConnectUser"}));
  EXPECT_NE(Sent()[0].json.find(R"("UserId":"7")"), std::string::npos);
  ServerCalls("OnConnectUser", R"({"Msg":"connected","LobbyId":"LB"})");
  harness_.Frames(1);
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
}

TEST_F(LobbyReconnectTest, EveryConnectionThatComesUpConnectsTheSignedInUser) {
  StoreProfile();
  StartConnected();
  BuildLobby();
  harness_.Frames(1);
  // The hub was already up when the lobby was built, so no connection came up and nothing was
  // sent. The counts in the loop therefore start from zero.
  ASSERT_TRUE(Sent().empty());
  // The server forgot the connection: the client gives up reconnecting and opens a new one, twice.
  for (std::size_t outage = 1; outage <= 2; ++outage) {
    Hub().SetState(testing::ConnectionState::Reconnecting);
    Hub().SetState(testing::ConnectionState::Closed);
    // Time for the client to open its new connection; the hub is moved on to Connecting after
    // that.
    harness_.Seconds(1.1);
    Hub().SetState(testing::ConnectionState::Connecting);
    Hub().SetState(testing::ConnectionState::Connected);
    harness_.Frames(1);
    // Sent calls pile up over the loop, so the expected list holds one ConnectUser after the first
    // outage and two after the second. A missed or doubled call fails either way.
    ASSERT_EQ(SentMethods(), std::vector<std::string>(outage, "ConnectUser"));
    EXPECT_NE(Sent().back().json.find(R"("UserId":"7")"), std::string::npos);
    EXPECT_TRUE(harness_.IsActive("SharedDialogs/LoaderDialog")) << "until the user is connected";
    ServerCalls("OnConnectUser", R"({"Msg":"connected","LobbyId":"LB"})");
    harness_.Frames(1);
    EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  }
}

TEST_F(LobbyReconnectTest, WithoutAStoredProfileTheGuestIsNeverConnected) {
  StartConnected();
  BuildLobby();
  // The same drop and return as in the outage test, but with no StoreProfile() before it.
  Hub().SetState(testing::ConnectionState::Closed);
  Hub().SetState(testing::ConnectionState::Connected);
  harness_.Frames(1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LobbyReconnectTest, WithoutANetworkItStaysOffline) {
  StoreProfile();
  StartConnected();
  ApplicationManager::SetOfflineMode(true);
  harness_.Frames(1);
  // Cut after the hub has connected but before the lobby is built, so it is the lobby's own way
  // back online that finds no network.
  reachable_ = false;
  BuildLobby();
  harness_.Frames(1);
  EXPECT_TRUE(ApplicationManager::IsOfflineMode());
}

}  // namespace
}  // namespace ludo
